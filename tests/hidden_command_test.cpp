// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "support/harness.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

using Messages = std::vector<std::string>;
// The limits of a signed 32-bit amount. The money here is held in that type, and a reward past
// either limit is expected to stop at it and not wrap.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Fixture for tests that begin on the main screen, as the title screen's START leaves it. Its
// helpers go through Game::Click, so a hidden or disabled control fails the test instead of being
// pressed silently.
class HiddenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { g.StartToMain(); }

  // Plays a stream of the player's events on the main screen:
  //   M MAX, B BET, T the title label, 1..8 the marker beside that number,
  //   S START and the three STOPs (a whole spin); spaces only group the stream.
  void Play(const std::string& events) {
    for (char e : events) {
      switch (e) {
        case 'M': g.Click(g.Ui<MainForm>().max); break;
        case 'B': g.Click(g.Ui<MainForm>().bet); break;
        case 'T': g.Click(g.Ui<MainForm>().title); break;
        case 'S':
          g.Click(g.Ui<MainForm>().start);
          g.Click(g.Ui<MainForm>().stops[0]);
          g.Click(g.Ui<MainForm>().stops[1]);
          g.Click(g.Ui<MainForm>().stops[2]);
          break;
        case ' ': break;
        // The digit is the number printed beside a marker and the array counts from zero, so '3'
        // clicks markers[2]. The range is checked first because a mistyped event would index
        // outside the array.
        default: ASSERT_TRUE(e >= '1' && e <= '8') << "unknown event " << e; g.Click(g.Ui<MainForm>().markers[e - '1']);
      }
      // A failed ASSERT inside Click returns from Click alone, so the stream has to be cut off
      // here or the remaining events would play on in a wrong state.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // Twelve accepted events: three MAX, the title, then eight markers in this order.
  void CompleteSequence() { Play("MMMT 36184725"); }
  // The box is not read back here: whether it is emptied or keeps the text depends on the answer,
  // and the tests check that themselves.
  void Decide(const std::string& text) {
    g.Type(g.Ui<MainForm>().code_box, text);
    g.Click(g.Ui<MainForm>().decide);
  }
  void IntroClicks(int n) {
    for (int i = 0; i < n; ++i) g.Click(g.Ui<MainForm>().intro_button);
  }
  MainScreen& Main() { return g.app.Get<MainScreen>(); }
  const std::string& Box() { return g.Ui<MainForm>().code_box.Text(); }

  Game g;
};

struct SequenceCase {
  const char* name;
  const char* events;
  // Counts accepted events: 1 to 3 for MAX, 4 for the title, 5 to 12 for the markers.
  std::int32_t step;  // SequenceStep afterwards
};
// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class SequenceTest : public HiddenCommandTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, EventStreamReachesItsStep) {
  Play(GetParam().events);
  ASSERT_FALSE(HasFatalFailure());

  // Only the last step unlocks, so the message, both controls and the stage must all change
  // together or not at all.
  const bool unlocked = GetParam().step == 12;
  EXPECT_EQ(Probe::SequenceStep(Main()), GetParam().step);
  EXPECT_EQ(g.TakeMessages() == Messages{"隠しコマンド入力画面解放"}, unlocked);
  EXPECT_EQ(g.Ui<MainForm>().code_box.Visible(), unlocked);
  EXPECT_EQ(g.Ui<MainForm>().decide.Visible(), unlocked);
  EXPECT_EQ(g.S().SecretStage, unlocked ? 1 : 0);
}

// An event that does not fit the current step is skipped without losing progress, while START goes
// back to 0. "MMMT 36 8" gives 3 + 1 + 2 = 6, and the 8 is ignored because 1 is due. In "MMMT 3618
// S M 4725" the spin clears step 8, M makes 1, and the markers are too early to count.
INSTANTIATE_TEST_SUITE_P(
    Streams, SequenceTest,
    ::testing::Values(SequenceCase{"Complete", "MMMT 36184725", 12},
                      SequenceCase{"ExtraMaxPressesAreNotCounted", "MMMMM T 36184725", 12},
                      SequenceCase{"WrongMarkerInTheMiddleIsIgnored", "MMMT 361 5 84725", 12},
                      SequenceCase{"EarlyAndRepeatedTitleClicksAreIgnored", "MMTMTT 36184725", 12},
                      SequenceCase{"MarkersBeforeTheTitleDoNothing", "MMM 36184725", 3},
                      SequenceCase{"MarkersOutOfOrderStall", "MMMT 36 8", 6},
                      SequenceCase{"StartInTheMiddleStartsOver", "MMMT 3618 S M 4725", 1},
                      SequenceCase{"StartInTheMiddleThenAWholeSequence", "MMMT 3618 S MMMT 36184725", 12},
                      SequenceCase{"BetsDoNotCountAsMax", "BBB M T 36184725", 1},
                      SequenceCase{"BetsBetweenMaxPressesChangeNothing", "BBB MMM T 36184725", 12},
                      SequenceCase{"ClicksAfterTheLastStepChangeNothing", "MMMT 36184725 T 3", 12}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(HiddenCommandTest, CompletingAgainAfterTheCodeWordRearmsThePassword) {
  CompleteSequence();
  Decide("星門");
  Decide("517326");
  ASSERT_EQ(Probe::PasswordStage(Main()), 5);
  EXPECT_EQ(g.S().SecretStage, 10);

  Play("S MMMT 36184725");  // step 12 holds until the next START
  EXPECT_EQ(g.S().SecretStage, 1);
  g.TakeMessages();
  // Read after the spin and the MAX presses, so whatever they did to the money is already in the
  // starting amount.
  const std::int32_t money = g.S().Money;
  Decide("星門");
  Decide("517326");
  EXPECT_EQ(g.TakeMessages(), (Messages{"え？", "おめでとう！！"}));
  // Worked out in 64 bits so that the expected value itself cannot wrap.
  EXPECT_EQ(g.S().Money, (static_cast<std::int64_t>(money) - 100) * 80);
}

TEST_F(HiddenCommandTest, TwentiethIntroClickRevealsTheBoxWithoutTheSequence) {
  IntroClicks(19);
  EXPECT_FALSE(g.Ui<MainForm>().code_box.Visible());
  EXPECT_TRUE(g.TakeMessages().empty());

  IntroClicks(1);
  EXPECT_EQ(g.TakeMessages(), Messages{"Shooting Star"});
  EXPECT_TRUE(g.Ui<MainForm>().code_box.Visible());
  EXPECT_TRUE(g.Ui<MainForm>().decide.Visible());
  EXPECT_EQ(g.S().SecretStage, 0);

  // Locked stage: the code word is not answered, and the box keeps it.
  Decide("星門");
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(Box(), "星門");
  EXPECT_EQ(Probe::PasswordStage(Main()), 0);

  // This code depends on the count of intro clicks and not on SecretStage, so it works while the
  // code word is still locked.
  Decide("下右上左下右上左QZ");
  EXPECT_TRUE(g.F(Place::Secret).Visible());
  EXPECT_TRUE(g.F(Place::Main).Visible());  // the main screen stays behind it
  EXPECT_EQ(Box(), "");
  EXPECT_TRUE(g.TakeMessages().empty());

  IntroClicks(20);  // later clicks only count
  EXPECT_TRUE(g.TakeMessages().empty());
}

TEST_F(HiddenCommandTest, SecretSettingsCodeNeedsTwentyIntroClicksAlsoAfterTheSequence) {
  CompleteSequence();
  IntroClicks(19);
  g.TakeMessages();

  Decide("下右上左下右上左QZ");
  // Exists is asked first, so the form is not looked up when it has not been created.
  EXPECT_FALSE(g.app.Exists(Place::Secret) && g.F(Place::Secret).Visible());
  // With one click too few the text falls through to the code-word test, which rejects it and
  // leaves it in the box.
  EXPECT_EQ(g.TakeMessages(), Messages{"違います"});
  EXPECT_EQ(Box(), "下右上左下右上左QZ");

  IntroClicks(1);
  EXPECT_EQ(g.TakeMessages(), Messages{"Shooting Star"});
  // Opens Form4, clears the box, and the code-word test then finds the box empty.
  Decide("下右上左下右上左QZ");
  EXPECT_TRUE(g.F(Place::Secret).Visible());
  EXPECT_EQ(g.TakeMessages(), Messages{"違います"});
  EXPECT_EQ(g.S().SecretStage, 1);
}

TEST_F(HiddenCommandTest, WrongWordIsAnsweredAndKept) {
  CompleteSequence();
  g.TakeMessages();
  // The first character of the code word alone, so a partial match must not count.
  Decide("星");
  EXPECT_EQ(g.TakeMessages(), Messages{"違います"});
  EXPECT_EQ(Box(), "星");
  EXPECT_EQ(g.S().SecretStage, 1);
  EXPECT_EQ(Probe::PasswordStage(Main()), 0);
}

TEST_F(HiddenCommandTest, PasswordPaysOnceAndStartsAFever) {
  CompleteSequence();
  g.TakeMessages();
  g.S().Money = 80000;
  // PasswordStage is still 0 here; the code word has to raise it to 1 before the password can pay.
  Decide("517326");  // not armed yet: only the code-word test answers
  EXPECT_EQ(g.TakeMessages(), Messages{"違います"});
  EXPECT_EQ(g.S().Money, 80000);

  Decide("星門");
  EXPECT_EQ(g.TakeMessages(), Messages{"え？"});
  EXPECT_EQ(Box(), "");
  EXPECT_EQ(g.S().SecretStage, 10);
  EXPECT_EQ(Probe::PasswordStage(Main()), 1);

  Decide("517326");
  EXPECT_EQ(g.TakeMessages(), Messages{"おめでとう！！"});
  // The reward is (money - 100) × 80: 79,900 × 80 = 6,392,000.
  EXPECT_EQ(g.S().Money, (80000 - 100) * 80);
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$6,392,000");
  EXPECT_TRUE(g.Ui<MainForm>().fever_timer.Enabled());
  EXPECT_EQ(Probe::PasswordStage(Main()), 5);
  EXPECT_EQ(Box(), "");
  // The timer is enabled at once, but the sign appears on its first tick, 1 ms later.
  g.Advance(1);
  EXPECT_TRUE(g.Ui<MainForm>().fever_sign.Visible());  // Fever!!!

  // Stage 5 marks the password as used, and SecretStage 10 keeps the code-word test quiet, so
  // nothing answers and the text stays.
  Decide("517326");
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().Money, (80000 - 100) * 80);
  EXPECT_EQ(Box(), "517326");
}

TEST_F(HiddenCommandTest, ReversedPasswordRepeatsAndSaturates) {
  CompleteSequence();
  Decide("星門");
  g.TakeMessages();
  g.S().Money = 80000;

  // Each entry multiplies the money by 160: 80,000 becomes 12,800,000, then 2,048,000,000, and the
  // third product exceeds 32 bits and stops at the maximum.
  const std::int32_t expected[] = {12800000, 2048000000, kMax32};
  for (std::int32_t money : expected) {
    Decide("623715");
    EXPECT_EQ(g.TakeMessages(), Messages{"あなたはあまのじゃくですね(笑)"});
    EXPECT_EQ(g.S().Money, money);
    EXPECT_EQ(Box(), "");
    // Unlike the password, the reversed one leaves the stage at 1, which is why it can be
    // repeated.
    EXPECT_EQ(Probe::PasswordStage(Main()), 1);
  }
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$2,147,483,647");
  EXPECT_TRUE(g.Ui<MainForm>().fever_timer.Enabled());
}

struct RewardCase {
  const char* name;
  const char* word;
  std::int32_t before;
  std::int32_t after;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardBoundsTest : public HiddenCommandTest, public ::testing::WithParamInterface<RewardCase> {};

// The password typed and decided while the reels spin, so the click arrives inside a
// reel tick's Yield; the "おめでとう！！" box stays open for 10 s.
TEST_F(HiddenCommandTest, FeverAfterALongBoxLastsThirtySecondsFromItsClose) {
  CompleteSequence();
  Decide("星門");
  g.TakeMessages();
  g.Type(g.Ui<MainForm>().code_box, "517326");
  g.Click(g.Ui<MainForm>().start);  // START: the reels tick and yield
  bool decided = false;
  g.platform.on_yield = [&] {
    if (decided) return;
    // Set before the click, because time advanced inside the message box can yield again and would
    // otherwise decide a second time.
    decided = true;
    g.Click(g.Ui<MainForm>().decide);
  };
  std::int64_t closed = -1;
  std::int64_t ended = -1;
  g.platform.on_message = [&](const std::string& text) {
    if (text == "おめでとう！！") {
      // Virtual time passes inside the handler, so the box counts as open for these 10 s and the
      // close is noted as the handler ends.
      g.Advance(10'000);
      closed = g.platform.Now();
    } else if (text == "Fever 終了") {
      ended = g.platform.Now();
    }
  };
  g.Advance(5);
  ASSERT_TRUE(decided);
  ASSERT_GE(closed, 10'000);
  // Longer than the 30 s fever, so its closing message falls within this stretch.
  g.Advance(40'000);
  ASSERT_GE(ended, 0);
  // The fever's first tick 1 ms after the close, its end 30 s after that.
  EXPECT_EQ(ended - closed, 30'001);
}

TEST_P(RewardBoundsTest, RewardStaysWithin32Bits) {
  CompleteSequence();
  Decide("星門");
  // Set after the sequence and the code word, so the MAX presses cannot disturb the starting
  // amount.
  g.S().Money = GetParam().before;
  Decide(GetParam().word);
  EXPECT_EQ(g.S().Money, GetParam().after);
}

// The password just fits with 26,843,545 × 80 = 2,147,483,600; one more dollar would pass the
// maximum. A debt grows: (-100 - 100) × 80 and -100 × 160 both give -16,000. At the lowest amount
// even the subtraction of 100 would leave the range.
INSTANTIATE_TEST_SUITE_P(Bounds, RewardBoundsTest,
                         ::testing::Values(RewardCase{"PasswordInDebt", "517326", -100, -16000},
                                           RewardCase{"PasswordAtTheTop", "517326", kMax32, kMax32},
                                           RewardCase{"PasswordAtTheBottom", "517326", kMin32, kMin32},
                                           RewardCase{"PasswordJustBelowOverflow", "517326", 26843645, 2147483600},
                                           RewardCase{"ReversedInDebt", "623715", -100, -16000},
                                           RewardCase{"ReversedDeepInDebt", "623715", kMin32 / 100, kMin32}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnivo::testing
