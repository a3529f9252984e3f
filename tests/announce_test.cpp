// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What a listener is told: the bet, the judged spin, the fever, the payments, in the
// chosen language, each once and at the moment it happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "i18n/i18n.h"
#include "support/harness.h"
#include "support/main_fixture.h"

namespace tarnivo::testing {
namespace {

// The platform records what is announced, and the tests compare whole lines, so wording, order and
// number of announcements are all checked at once.
class AnnounceTest : public MainTest {
 protected:
  // The language outlives a test, and InEnglish changes it; the other tests here expect Japanese.
  ~AnnounceTest() override { i18n::SetLanguage("ja"); }
  // The swap empties the platform's list, so each call gives just what was said since the last
  // one.
  std::vector<std::string> Take() {
    std::vector<std::string> a;
    a.swap(g.platform.announcements);
    return a;
  }
  using Said = std::vector<std::string>;
};

TEST_F(AnnounceTest, BetMaxAndClearSayTheStakeAndTheMoney) {
  Bet(1);
  EXPECT_EQ(Take(), Said{"1方向に賭け、100、$79,900"});
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(Take(), Said{"8方向に賭け、800、$79,200"});
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(Take(), Said{"賭けなし、$80,000"});
}

// START says the reels spin; a column that stops says its numbers, top to bottom; the last
// one says the whole spin. A STOP pressed again says nothing new.
TEST_F(AnnounceTest, EachStopSaysItsColumnAndTheLastOneTheSpin) {
  Bet(1);
  Take();
  main.Start().Click();
  EXPECT_EQ(Take(), Said{"回転"});
  ScriptGrid({{{5, 7, 2}, {6, 6, 4}, {6, 7, 7}}});
  g.Advance(1);
  main.Stop(1).Click();
  EXPECT_EQ(Take(), Said{"中の列、7 6 7"});
  main.Stop(1).Click();
  main.Stop(0).Click();
  EXPECT_EQ(Take(), Said{"左の列、5 6 6"});
  main.Stop(2).Click();
  EXPECT_EQ(Take(), Said{"5 7 2／6 6 4／6 7 7、はずれ、$79,900"});
}

TEST_F(AnnounceTest, AWinSaysTheGainAndAJackpotTheFeverWhichEndsAloud) {
  Bet(1);
  Take();
  SpinTo({{{1, 2, 3}, {3, 3, 3}, {2, 1, 4}}});
  EXPECT_EQ(Take().back(), "1 2 3／3 3 3／2 1 4、当たり!!、+600、$80,500");
  Bet(1);
  Take();
  SpinTo({{{1, 2, 3}, {7, 7, 7}, {2, 1, 4}}});
  EXPECT_EQ(Take().back(), "1 2 3／7 7 7／2 1 4、大当たり!!、+700、$81,100、Fever!!!");
  // A jackpot within the fever starts none.
  g.Advance(10);
  Bet(1);
  Take();
  SpinTo({{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}});  // the fever draws its own numbers; seven stays seven
  EXPECT_EQ(Take().back(), "7 7 7／7 7 7／7 7 7、大当たり!!、+700、$81,700");
  g.Advance(31'000);
  // Its box says it, and a listener hears a box's text once.
  EXPECT_EQ(Take(), Said{});
  EXPECT_EQ(g.TakeMessages().back(), "Fever 終了");
}

// Each number its own word in ASCII digits, whatever the widest number on the reels.
TEST_F(AnnounceTest, NumbersOfTwoDigitsAreSpokenTheSameWay) {
  g.S().ReelMax = 12;
  Bet(1);
  Take();
  SpinTo({{{10, 2, 3}, {4, 12, 6}, {7, 8, 11}}});
  EXPECT_EQ(Take().back(), "10 2 3／4 12 6／7 8 11、はずれ、$79,900");
}

TEST_F(AnnounceTest, TheSpinThatEndsTheRunIsSpokenBeforeItsBox) {
  g.S().Money = -7900;
  Bet(1);
  Take();
  SpinTo(kMissGrid);
  EXPECT_EQ(Take().back(), "1 2 3／4 5 6／2 3 1、はずれ、$-8,000");
  EXPECT_TRUE(g.Ended());
}

TEST_F(AnnounceTest, InEnglish) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  Game en;
  en.StartToMain();
  en.Click(en.Ui<MainForm>().bet);
  EXPECT_EQ(en.platform.announcements, Said{"Lines bet: 1, stake 100, $79,900"});
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().start);
  for (int n : {5, 6, 6, 7, 6, 7, 2, 4, 7}) en.platform.randoms.push_back((n - 0.5) / 7);
  en.Advance(1);
  for (ui::Control& stop : en.Ui<MainForm>().stops) en.Click(stop);
  EXPECT_EQ(en.platform.announcements,
            (Said{"Spinning", "Left column, 5 6 6", "Middle column, 7 6 7", "5 7 2 / 6 6 4 / 6 7 7, Miss, $79,900"}));
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().bet);
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().start);
  for (int n : {1, 7, 2, 2, 7, 1, 3, 7, 4}) en.platform.randoms.push_back((n - 0.5) / 7);
  en.Advance(1);
  for (ui::Control& stop : en.Ui<MainForm>().stops) en.Click(stop);
  EXPECT_EQ(en.platform.announcements.back(), "1 2 3 / 7 7 7 / 2 1 4, Big win!!, +700, $80,500, Fever!!!");
}

TEST_F(AnnounceTest, PocketMoneySaysWhatItPaid) {
  M().SwitchPocketMoney(true);
  Take();
  std::vector<std::string> said;
  // Steps a second at a time until something is said; the limit of 200 makes a silent game fail
  // instead of looping forever.
  for (int i = 0; i < 200 && said.empty(); ++i) {
    g.Advance(1000);
    said = Take();
  }
  EXPECT_EQ(said, Said{"お小遣い +1,000、$81,000"});
}

// START and the stop are heard with the money; the money draining meanwhile every five
// seconds, not every tick.
TEST_F(AnnounceTest, TheHellLevelSaysTheMoneyAtStartEveryFiveSecondsAndWhenStopped) {
  g.F(Place::Hell).Show();
  g.Click(g.Ui<HellForm>().start);
  EXPECT_EQ(Take(), Said{"回転、$80,000"});
  g.Advance(4999);
  EXPECT_EQ(Take(), Said{});
  g.Advance(1);
  EXPECT_EQ(Take(), Said{"使用額 5000000、$-4,920,000"});
  g.Advance(5000);
  EXPECT_EQ(Take(), Said{"使用額 10000000、$-9,920,000"});
  for (int i = 0; i < 12; ++i) g.platform.randoms.push_back((i % 9 + 0.5) / 9);
  g.Advance(1);
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(Take(), Said{"1 2 3 4 5 6 7 8 9 1 2 3、$-9,921,000"});
}

}  // namespace
}  // namespace tarnivo::testing
