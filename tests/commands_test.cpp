// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The main screen's commands: END, Shop, 設定, 旅に出る and the intro button.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "support/economy_helpers.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;

// Gives each test a new Game prepared by InMain. The tests press controls through g.Click and read
// the outcome from the forms, the state, the save slot and the messages. TakeMessages also empties
// the list, so a second call returns only what came after the first.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { InMain(g); }
  Game g;
};

struct EndCase {
  const char* name;
  std::int32_t money;
  std::string message;
};

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base beside the one from CommandsTest.
class EndTest : public CommandsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, SumsUpInYenSavesAndEnds) {
  g.S().Money = GetParam().money;
  // Stays "unset" if no message box opens, which fails the check below; an empty text means the
  // box opened while the slot still held nothing.
  std::string saved_while_open = "unset";
  g.platform.on_message = [&](const std::string&) { saved_while_open = g.slot.Content().value_or(""); };
  g.Click(g.Ui<MainForm>().end);
  EXPECT_EQ(g.TakeMessages(), Msgs{GetParam().message});
  EXPECT_EQ(saved_while_open, "");  // the save comes after the message is closed
  ASSERT_TRUE(g.slot.Content());
  // The search for a comma starts at index 2, past the leading "0,". In "0,80000,0,..." it finds
  // index 7, so the first 8 characters, "0,80000,", are compared.
  EXPECT_EQ(g.slot.Content()->substr(0, g.slot.Content()->find(',', 2) + 1),
            "0," + std::to_string(GetParam().money) + ",");
  EXPECT_TRUE(g.Ended());
  EXPECT_TRUE(g.platform.QuitCalled());
}

// A gain is the money times 90: 80000 gives 7200000. For a debt, 8000 is taken off first: (-100 -
// 8000) * 90 = -729000. Both ends of the 32-bit range give results that need a wider type. The
// least value is written as -2147483647 - 1 because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Money, EndTest,
    ::testing::Values(EndCase{"AtStart", 80000, "実際の場合、日本円で約7200000円獲得しています。おめでとう!!"},
                      EndCase{"InDebt", -100, "実際の場合、日本円で約-729000円損しています。気を付けましょう"},
                      EndCase{"One", 1, "実際の場合、日本円で約90円獲得しています。おめでとう!!"},
                      // Beyond 32 bits, shown exactly.
                      EndCase{"Most", 2147483647, "実際の場合、日本円で約193273528230円獲得しています。おめでとう!!"},
                      EndCase{"Least", -2147483647 - 1,
                              "実際の場合、日本円で約-193274248320円損しています。気を付けましょう"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, EndAtZeroFirstWarnsThenSaysGoodbye) {
  g.S().Money = 0;
  g.Click(g.Ui<MainForm>().end);
  EXPECT_EQ(g.TakeMessages(), Msgs{"まだ続けることができますよ?"});
  EXPECT_FALSE(g.Ended());
  EXPECT_FALSE(g.slot.Content());
  // Money is still 0, so the different answer shows that the game remembers having warned once.
  g.Click(g.Ui<MainForm>().end);
  EXPECT_EQ(g.TakeMessages(), Msgs{"ぜひまたプレイしてください!"});
  EXPECT_TRUE(g.Ended());
  EXPECT_TRUE(g.slot.Content());
}

// After a failed save END asks; はい leaves without saving, いいえ (also the answer of
// Escape and the close box) goes back to the game with nothing changed.
struct FailedEndCase {
  const char* name;
  // The answers given to the yes/no question. An empty list stands for a box closed without an
  // answer, which must act like a no.
  std::deque<bool> answers;
  bool ended;
};

class FailedEndTest : public CommandsTest, public ::testing::WithParamInterface<FailedEndCase> {};

TEST_P(FailedEndTest, AsksWhetherToLeaveWithoutSaving) {
  // Not a valid save line, just a mark that shows whether the failed write touched the old
  // content.
  g.slot.SetContent(std::string("earlier"));
  g.slot.SetFailWrites(true);
  g.platform.yes_no_answers = GetParam().answers;
  const std::int32_t money = g.S().Money;
  g.Click(g.Ui<MainForm>().end);
  EXPECT_EQ(g.TakeMessages(), (Msgs{"実際の場合、日本円で約7200000円獲得しています。おめでとう!!",
                                    "セーブに失敗しました", "セーブせずに終了しますか？"}));
  EXPECT_EQ(g.Ended(), GetParam().ended);
  EXPECT_EQ(g.platform.QuitCalled(), GetParam().ended);
  EXPECT_EQ(g.slot.Content(), "earlier");
  EXPECT_EQ(g.S().Money, money);
  // After a yes the game is over. After a no it must still be playable, so the rest presses END
  // again with a working slot and expects a normal ending without the question.
  if (GetParam().ended) return;
  EXPECT_TRUE(g.F(Place::Main).Visible());
  g.slot.SetFailWrites(false);  // room on the disk again
  g.Click(g.Ui<MainForm>().end);
  EXPECT_EQ(g.TakeMessages(), Msgs{"実際の場合、日本円で約7200000円獲得しています。おめでとう!!"});
  EXPECT_TRUE(g.Ended());
}

INSTANTIATE_TEST_SUITE_P(Answers, FailedEndTest,
                         ::testing::Values(FailedEndCase{"Yes", {true}, true}, FailedEndCase{"No", {false}, false},
                                           FailedEndCase{"Closed", {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, TheCloseBoxAsksTooAfterAFailedSave) {
  g.slot.SetFailWrites(true);
  g.platform.yes_no_answers = {true};
  g.app.Rt().UserClose(g.F(Place::Main));
  EXPECT_EQ(g.TakeMessages().back(), "セーブせずに終了しますか？");
  EXPECT_TRUE(g.Ended());
}

TEST_F(CommandsTest, EndDuringASpinEndsWithoutJudging) {
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(2);
  g.Click(g.Ui<MainForm>().end);
  EXPECT_TRUE(g.Ended());
  // The bet of 100 is already paid when the line is saved: 80000 - 100 = 79900.
  EXPECT_EQ(g.slot.Content(), "0,79900,0,0,7,0,0,0,0,0,0,0,0,1,100,0,0,0,0,0,0,0,0\r\n");
  g.Advance(100);  // nothing runs after the end
  EXPECT_EQ(g.S().BetDirections, 1);
}

TEST_F(CommandsTest, ShopShowsTheCurrentMoneyEachTimeItIsEntered) {
  g.Click(g.Ui<MainForm>().shop);
  EXPECT_TRUE(g.F(Place::Shop).Visible());
  EXPECT_FALSE(g.F(Place::Main).Visible());
  g.Click(g.Ui<ShopForm>().leave);
  // Set directly in the state while the shop is hidden, so the label can only be right if entering
  // the shop refreshes it.
  g.S().Money = -8000;
  g.Click(g.Ui<MainForm>().shop);
  EXPECT_EQ(g.Ui<ShopForm>().money.Caption(), "$-8,000");
}

TEST_F(CommandsTest, SettingsSwapsTheScreens) {
  g.Click(g.Ui<MainForm>().settings);
  EXPECT_TRUE(g.F(Place::Settings).Visible());
  EXPECT_FALSE(g.F(Place::Main).Visible());
}

TEST_F(CommandsTest, TravelShowsTheMoneyAsPoints) {
  // A point is 100 of money, and halves round away from zero: 250 gives 3 and -250 gives -3, where
  // cutting off the fraction would give 2 and -2.
  for (auto [money, points] : {std::pair{80000, "800pt"}, {250, "3pt"}, {-250, "-3pt"}}) {
    g.S().Money = money;
    g.Click(g.Ui<MainForm>().travel);
    EXPECT_TRUE(g.F(Place::Gems).Visible());
    EXPECT_FALSE(g.F(Place::Main).Visible());
    EXPECT_EQ(g.Ui<GemsForm>().points.Caption(), points);
    // The windows are swapped back by hand so that the next round can press travel on the main
    // screen again.
    g.F(Place::Gems).Hide();
    g.F(Place::Main).Show();
  }
}

TEST_F(CommandsTest, TheIntroCoversTheRightColumnAndGivesBackLoad) {
  MainForm& m = g.Ui<MainForm>();
  ui::Control* covered[] = {&m.shop, &m.travel, &m.save, &m.load, &m.settings};
  g.slot.SetContent(std::string("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"));
  // A successful load hides its own button. One of the five covered controls is therefore already
  // hidden when the intro opens, and closing the intro must show that one too.
  g.Click(g.Ui<MainForm>().load);
  ASSERT_FALSE(g.Ui<MainForm>().load.Visible());
  g.Click(g.Ui<MainForm>().intro_button);
  EXPECT_TRUE(g.Ui<MainForm>().intro.Visible());
  for (ui::Control* c : covered) EXPECT_FALSE(c->Visible()) << c->QualifiedName();
  g.Click(g.Ui<MainForm>().intro_button);
  EXPECT_FALSE(g.Ui<MainForm>().intro.Visible());
  for (ui::Control* c : covered) EXPECT_TRUE(c->Visible()) << c->QualifiedName();
}

TEST_F(CommandsTest, TheTwentiethIntroClickAloneRevealsTheHiddenCommand) {
  // Drops messages left from the setup, so that the empty list below speaks for the nineteen
  // clicks alone.
  g.TakeMessages();
  for (int i = 1; i <= 19; ++i) g.Click(g.Ui<MainForm>().intro_button);
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_FALSE(g.Ui<MainForm>().code_box.Visible());
  bool intro_shown_on_twentieth = false;
  // Reads the intro at the moment the box opens, since a look after the click could not tell
  // whether it was hidden before or after the message.
  g.platform.on_message = [&](const std::string&) { intro_shown_on_twentieth = g.Ui<MainForm>().intro.Visible(); };
  g.Click(g.Ui<MainForm>().intro_button);  // the twentieth hides the intro again
  EXPECT_EQ(g.TakeMessages(), Msgs{"Shooting Star"});
  EXPECT_FALSE(intro_shown_on_twentieth);
  EXPECT_TRUE(g.Ui<MainForm>().code_box.Visible());
  EXPECT_TRUE(g.Ui<MainForm>().decide.Visible());
  g.Click(g.Ui<MainForm>().intro_button);
  EXPECT_TRUE(g.TakeMessages().empty());
  // The count goes on past twenty, so the reveal depends on reaching exactly that number and does
  // not repeat on click 21.
  EXPECT_EQ(Probe::IntroClicks(g.app.Get<MainScreen>()), 21);
}

TEST_F(CommandsTest, TheCommandsStayUsableDuringASpin) {
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(2);
  g.Click(g.Ui<MainForm>().intro_button);
  // The second click closes the intro again; while it is open, save, shop and settings are hidden.
  g.Click(g.Ui<MainForm>().intro_button);
  g.Click(g.Ui<MainForm>().save);
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().leave);
  g.Click(g.Ui<MainForm>().settings);
  g.Click(g.Ui<SettingsForm>().back);
  // A running timer and a visible stop button show that the spin is still under way after the
  // visits to the other windows.
  EXPECT_TRUE(g.Ui<MainForm>().reel_timers[2].Enabled());
  EXPECT_TRUE(g.Ui<MainForm>().stops[2].Visible());
}

}  // namespace
}  // namespace tarnivo::testing
