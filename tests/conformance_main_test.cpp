// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What the main screen shows while each of its message boxes is open: the box comes
// at a fixed point among the handler's state changes and label refreshes, and the
// player sees the screen as it is at that point.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "support/main_fixture.h"
#include "support/probe.h"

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

// A control's state as "role=value".
std::string Vis(const char* role, const Seen& c) { return std::string(role) + "=" + (c.Shown() ? "shown" : "hidden"); }
std::string Cap(const char* role, const Seen& c) { return std::string(role) + "=" + c.Caption(); }

class OpenBoxTest : public MainTest, public ::testing::WithParamInterface<OpenBoxCase> {
 public:
  using MainTest::Bet;
  using MainTest::g;
  using MainTest::M;
  using MainTest::main;
  using MainTest::SpinTo;
};

// The click sequence up to its last marker: MAX three times, the title, seven markers.
void PlaySequence(OpenBoxTest& t) {
  for (int i = 0; i < 3; ++i) t.main.Max().Click();
  t.main.Title().Click();
  for (int marker : {2, 5, 0, 7, 3, 6, 1}) t.main.Marker(marker).Click();
}

// The whole sequence, then the code word accepted: the password is armed.
void ArmPassword(OpenBoxTest& t) {
  PlaySequence(t);
  t.main.Marker(4).Click();
  t.main.CodeBox().Type("星門");
  t.main.Decide().Click();
}

std::string RewardLook(OpenBoxTest& t) {
  return Cap("money", t.main.Money()) + " fever=" + (t.g.Ui<MainForm>().fever_timer.Enabled() ? "on" : "off") +
         " text=" + t.main.CodeBox().Get().Text();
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
       t.main.Clear().Click();  // START hidden again, nothing bet
       t.Bet(8);
       t.main.Start().Get().SetVisible(false);
       t.main.Money().Get().SetCaption("");
     },
     [](OpenBoxTest& t) { t.main.Bet().Click(); },
     [](OpenBoxTest& t) { return Vis("start", t.main.Start()) + " " + Cap("money", t.main.Money()); },
     "start=hidden money="},
    {"DebtLimitShowsTheJudgedScreenWithTheMoneyNotYetRefreshed",
     "実際の場合、約-1440000円損しています。気を付けましょう",
     [](OpenBoxTest& t) {
       t.g.S().Money = -7900;
       t.Bet(1);
       t.main.Money().Get().SetCaption("");
     },
     [](OpenBoxTest& t) { t.SpinTo(kMissGrid); },
     [](OpenBoxTest& t) {
       return Cap("result", t.main.Result()) + " " + Cap("stake", t.main.Stake()) + " " +
              Vis("marker0", t.main.Marker(0)) + " " + Vis("bet", t.main.Bet()) + " " + Vis("stop0", t.main.Stop(0)) +
              " " + Cap("money", t.main.Money()) + " " + Cap("gain", t.main.Gain());
     },
     "result=はずれ stake= marker0=hidden bet=shown stop0=hidden money= gain="},
    {"SaveShowsLoadOnlyAfterItsMessage", "セーブしました",
     [](OpenBoxTest& t) { t.main.Load().Get().SetVisible(false); }, [](OpenBoxTest& t) { t.main.Save().Click(); },
     [](OpenBoxTest& t) { return Vis("load", t.main.Load()) + " saved=" + (t.g.slot.Content() ? "yes" : "no"); },
     "load=hidden saved=yes"},
    {"LoadRefreshesTheMoneyBeforeItsMessageAndHidesLoadAfterIt", "ロードしました",
     [](OpenBoxTest& t) { t.g.slot.SetContent("0,1234,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"); },
     [](OpenBoxTest& t) { t.main.Load().Click(); },
     [](OpenBoxTest& t) { return Cap("money", t.main.Money()) + " " + Vis("load", t.main.Load()); },
     "money=$1,234 load=shown"},
    {"SequenceMessageComesBeforeTheBoxIsRevealed", "隠しコマンド入力画面解放", [](OpenBoxTest& t) { PlaySequence(t); },
     [](OpenBoxTest& t) { t.main.Marker(4).Click(); },
     [](OpenBoxTest& t) {
       return Vis("code box", t.main.CodeBox()) + " " + Vis("decide", t.main.Decide()) +
              " stage=" + std::to_string(t.g.S().SecretStage);
     },
     "code box=hidden decide=hidden stage=0"},
    {"TwentiethIntroClickRevealsTheBoxBeforeItsMessage", "Shooting Star",
     [](OpenBoxTest& t) {
       for (int i = 0; i < 19; ++i) t.main.IntroButton().Click();
     },
     [](OpenBoxTest& t) { t.main.IntroButton().Click(); },
     [](OpenBoxTest& t) { return Vis("code box", t.main.CodeBox()) + " " + Vis("decide", t.main.Decide()); },
     "code box=shown decide=shown"},
    {"CodeWordMessageComesBeforeTheStagesAndTheBoxChange", "え？",
     [](OpenBoxTest& t) {
       PlaySequence(t);
       t.main.Marker(4).Click();
       t.main.CodeBox().Type("星門");
     },
     [](OpenBoxTest& t) { t.main.Decide().Click(); },
     [](OpenBoxTest& t) {
       return "text=" + t.main.CodeBox().Get().Text() + " stage=" + std::to_string(t.g.S().SecretStage) +
              " password=" + std::to_string(Probe::PasswordStage(t.M()));
     },
     "text=星門 stage=1 password=0"},
    {"PasswordMessageComesBeforeTheRewardAndTheFever", "おめでとう！！",
     [](OpenBoxTest& t) {
       ArmPassword(t);
       t.main.CodeBox().Type("517326");
     },
     [](OpenBoxTest& t) { t.main.Decide().Click(); }, RewardLook, "money=$79,200 fever=off text=517326"},
    {"ReversedPasswordMessageComesBeforeTheReward", "あなたはあまのじゃくですね(笑)",
     [](OpenBoxTest& t) {
       ArmPassword(t);
       t.main.CodeBox().Type("623715");
     },
     [](OpenBoxTest& t) { t.main.Decide().Click(); }, RewardLook, "money=$79,200 fever=off text=623715"},
    {"EndSumsUpBeforeSaving", "実際の場合、日本円で約7200000円獲得しています。おめでとう!!", [](OpenBoxTest&) {},
     [](OpenBoxTest& t) { t.main.End().Click(); },
     [](OpenBoxTest& t) { return std::string("saved=") + (t.g.slot.Content() ? "yes" : "no"); }, "saved=no"},
};

INSTANTIATE_TEST_SUITE_P(Main, OpenBoxTest, ::testing::ValuesIn(kOpenBoxCases),
                         [](const ::testing::TestParamInfo<OpenBoxCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarnivo::testing
