// What the main screen shows while each of its message boxes is open: the box comes
// at a fixed point among the handler's state changes and label refreshes, and the
// player sees the screen as it is at that point.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "main_fixture.h"
#include "probe.h"

namespace tarnivo::testing {
namespace {

// Runs a table of cases against the main screen, each pinning what is visible while one message
// box is open. A case first plays the game up to the press, then makes the press with a message
// hook installed; the hook samples the screen as text from inside the press, before its handler
// returns. That sample is compared as a whole string, so moving a refresh across the box changes
// the result. Several cases blank or hide controls beforehand so that a refresh made too early
// shows up.
class OpenBoxTest;

// Takes the fixture by reference because the steps are plain lambdas, not members; the class above
// is only declared, as the fixture itself needs this type for its parameter.
struct OpenBoxCase {
  // Becomes the last part of the test's name, so it must be unique and hold only characters
  // googletest accepts there.
  const char* name;
  // Compared for equality with the box's full text; other boxes raised by the same press are not
  // sampled.
  const char* message;
  // Brings the game to the press that opens the box (the fixture is on the main screen).
  std::function<void(OpenBoxTest&)> arrange;
  // The press that opens the box.
  std::function<void(OpenBoxTest&)> act;
  // What the screen shows while the box is open, as "control=value" pairs.
  std::function<std::string(OpenBoxTest&)> look;
  const char* expected;
};
// Without this overload googletest would print the case as raw bytes.
void PrintTo(const OpenBoxCase& c, std::ostream* os) { *os << c.name; }

// An index below 0 means a control without an index: Vis(g, "Label15", 0) gives
// "Label15(0)=hidden", Vis(g, "Command1") gives "Command1=hidden".
std::string Vis(Game& g, const char* name, int index = -1) {
  return std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : "") + "=" +
         (g.Shown(1, name, index) ? "shown" : "hidden");
}
std::string Cap(Game& g, const char* name) { return std::string(name) + "=" + g.Caption(1, name); }

// The using declarations make these fixture members public, since the case lambdas and the helpers
// below reach them from outside the class.
class OpenBoxTest : public MainTest, public ::testing::WithParamInterface<OpenBoxCase> {
 public:
  using MainTest::Bet;
  using MainTest::g;
  using MainTest::M;
  using MainTest::SpinTo;
  using MainTest::Timer;
};

// The click sequence up to its last marker: MAX three times, the title, seven markers.
void PlaySequence(OpenBoxTest& t) {
  for (int i = 0; i < 3; ++i) t.g.Click(1, "Command6");
  t.g.Click(1, "Label12");
  for (int marker : {2, 5, 0, 7, 3, 6, 1}) t.g.Click(1, "Label15", marker);
}

// The whole sequence, then the code word accepted: the password is armed.
void ArmPassword(OpenBoxTest& t) {
  PlaySequence(t);
  t.g.Click(1, "Label15", 4);
  t.g.Type(1, "Text1", "星門");
  t.g.Click(1, "Command11");
}

// Shared by both password cases: the typed text still in place and the fever timer off show that
// the message came first.
std::string RewardLook(OpenBoxTest& t) {
  return Cap(t.g, "Label5") + " fever=" + (t.Timer(4).Enabled() ? "on" : "off") + " text=" + t.g.C(1, "Text1").Text();
}

TEST_P(OpenBoxTest, ShowsTheScreenAsItIsAtThatStep) {
  const OpenBoxCase& c = GetParam();
  c.arrange(*this);
  // Drops messages raised while arranging, so the check after the press sees only its own.
  g.TakeMessages();
  std::vector<std::string> seen;
  g.platform.on_message = [&](const std::string& text) {
    if (text == c.message) seen.push_back(c.look(*this));
  };
  c.act(*this);
  EXPECT_EQ(g.TakeMessages().back(), c.message);
  // Fatal, because the next line needs an element; it also catches the box opening twice.
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen.front(), c.expected);
}

const OpenBoxCase kOpenBoxCases[] = {
    {"NinthBetIsRefusedBeforeStartAndMoneyAreRefreshed", "これ以上賭けれません",
     [](OpenBoxTest& t) {
       t.Bet(8);
       t.g.Click(1, "Command14");  // CLEAR: START hidden again, nothing bet
       t.Bet(8);
       // Puts the screen in a state the handler's refresh would undo: still hidden and empty at
       // the box means the refresh has not run yet.
       t.g.C(1, "Command1").SetVisible(false);
       t.g.C(1, "Label5").SetCaption("");
     },
     [](OpenBoxTest& t) { t.g.Click(1, "Command5"); },
     [](OpenBoxTest& t) { return Vis(t.g, "Command1") + " " + Cap(t.g, "Label5"); }, "Command1=hidden Label5="},
    {"DebtLimitShowsTheJudgedScreenWithTheMoneyNotYetRefreshed",
     "実際の場合、約-1440000円損しています。気を付けましょう",
     [](OpenBoxTest& t) {
       t.g.S().Money = -7900;
       t.Bet(1);
       // Blanked so that an empty Label5 beside a filled Label4 proves the result is judged before
       // the money is refreshed.
       t.g.C(1, "Label5").SetCaption("");
     },
     [](OpenBoxTest& t) { t.SpinTo(kMissGrid); },
     [](OpenBoxTest& t) {
       return Cap(t.g, "Label4") + " " + Cap(t.g, "Label13") + " " + Vis(t.g, "Label15", 0) + " " +
              Vis(t.g, "Command5") + " " + Vis(t.g, "Command2") + " " + Cap(t.g, "Label5") + " " + Cap(t.g, "Label37");
     },
     "Label4=はずれ Label13= Label15(0)=hidden Command5=shown Command2=hidden Label5= Label37="},
    {"SaveShowsLoadOnlyAfterItsMessage", "セーブしました",
     [](OpenBoxTest& t) { t.g.C(1, "Command18").SetVisible(false); }, [](OpenBoxTest& t) { t.g.Click(1, "Command12"); },
     [](OpenBoxTest& t) { return Vis(t.g, "Command18") + " saved=" + (t.g.slot.Content() ? "yes" : "no"); },
     "Command18=hidden saved=yes"},
    {"LoadRefreshesTheMoneyBeforeItsMessageAndHidesLoadAfterIt", "ロードしました",
     [](OpenBoxTest& t) { t.g.slot.SetContent("0,1234,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"); },
     [](OpenBoxTest& t) { t.g.Click(1, "Command18"); },
     [](OpenBoxTest& t) { return Cap(t.g, "Label5") + " " + Vis(t.g, "Command18"); }, "Label5=$1,234 Command18=shown"},
    {"SequenceMessageComesBeforeTheBoxIsRevealed", "隠しコマンド入力画面解放", [](OpenBoxTest& t) { PlaySequence(t); },
     [](OpenBoxTest& t) { t.g.Click(1, "Label15", 4); },
     [](OpenBoxTest& t) {
       return Vis(t.g, "Text1") + " " + Vis(t.g, "Command11") + " stage=" + std::to_string(t.g.S().SecretStage);
     },
     "Text1=hidden Command11=hidden stage=0"},
    {"TwentiethIntroClickRevealsTheBoxBeforeItsMessage", "Shooting Star",
     [](OpenBoxTest& t) {
       // Stops one short, leaving the twentieth click to the act step.
       for (int i = 0; i < 19; ++i) t.g.Click(1, "Command10");
     },
     [](OpenBoxTest& t) { t.g.Click(1, "Command10"); },
     [](OpenBoxTest& t) { return Vis(t.g, "Text1") + " " + Vis(t.g, "Command11"); }, "Text1=shown Command11=shown"},
    {"CodeWordMessageComesBeforeTheStagesAndTheBoxChange", "え？",
     [](OpenBoxTest& t) {
       PlaySequence(t);
       t.g.Click(1, "Label15", 4);
       t.g.Type(1, "Text1", "星門");
     },
     [](OpenBoxTest& t) { t.g.Click(1, "Command11"); },
     [](OpenBoxTest& t) {
       // Stage 1 comes from the finished sequence; password still 0 and the word still in the box
       // show that accepting it has changed nothing yet.
       return "text=" + t.g.C(1, "Text1").Text() + " stage=" + std::to_string(t.g.S().SecretStage) +
              " password=" + std::to_string(Probe::PasswordStage(t.M()));
     },
     "text=星門 stage=1 password=0"},
    {"PasswordMessageComesBeforeTheRewardAndTheFever", "おめでとう！！",
     [](OpenBoxTest& t) {
       ArmPassword(t);
       t.g.Type(1, "Text1", "517326");
     },
     [](OpenBoxTest& t) { t.g.Click(1, "Command11"); }, RewardLook, "Label5=$79,200 fever=off text=517326"},
    {"ReversedPasswordMessageComesBeforeTheReward", "あなたはあまのじゃくですね(笑)",
     [](OpenBoxTest& t) {
       ArmPassword(t);
       // The digits of 517326 read backwards.
       t.g.Type(1, "Text1", "623715");
     },
     [](OpenBoxTest& t) { t.g.Click(1, "Command11"); }, RewardLook, "Label5=$79,200 fever=off text=623715"},
    {"EndSumsUpBeforeSaving", "実際の場合、日本円で約7200000円獲得しています。おめでとう!!", [](OpenBoxTest&) {},
     [](OpenBoxTest& t) { t.g.Click(1, "Command7"); },
     [](OpenBoxTest& t) { return std::string("saved=") + (t.g.slot.Content() ? "yes" : "no"); }, "saved=no"},
};

INSTANTIATE_TEST_SUITE_P(Main, OpenBoxTest, ::testing::ValuesIn(kOpenBoxCases),
                         [](const ::testing::TestParamInfo<OpenBoxCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarnivo::testing
