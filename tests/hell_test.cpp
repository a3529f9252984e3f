// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The twelve-reel hell level: charging ticks, the all-equal payout and the spin that
// keeps running behind the main screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/hell/hell_form.h"
#include "game/hell/hell_screen.h"
#include "support/harness.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

// A uniform value that the reel draw Int(r × 9) + 1 turns into digit d.
double ForDigit(int d) { return (d - 1 + 0.5) / 9.0; }

class HellTest : public ::testing::Test {
 protected:
  HellTest() {
    g.Start();
    g.S().Money = 80000;
    g.F(Place::Hell).Show();
  }
  // Scripts the next tick's twelve draws to the same digit.
  void NextTickAll(int d) {
    for (int i = 0; i < HellScreen::kReels; ++i) g.platform.randoms.push_back(ForDigit(d));
  }
  bool Spinning() { return g.Ui<HellForm>().timer.Enabled(); }

  Game g;
};

TEST_F(HellTest, EachTickChargesAThousandAndRedrawsTwelveReels) {
  g.Click(g.Ui<HellForm>().start);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "");  // nothing changes before the first tick
  const int reseeds = g.platform.Reseeds();
  g.Advance(3);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "3000");
  EXPECT_EQ(g.S().Money, 77000);
  EXPECT_EQ(g.platform.Reseeds() - reseeds, 3);
  for (int i = 0; i < HellScreen::kReels; ++i) {
    const std::string& c = g.Ui<HellForm>().reels[i].Caption();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_GE(c[0], '1');
    EXPECT_LE(c[0], '9');
  }
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "");
  EXPECT_FALSE(Spinning());
  g.Advance(50);
  EXPECT_EQ(g.S().Money, 77000);
}

class HellPayoutTest : public HellTest, public ::testing::WithParamInterface<int> {};

TEST_P(HellPayoutTest, TwelveEqualReelsPayAHundredTimesTheirNumberOnEveryStop) {
  const int d = GetParam();
  g.Click(g.Ui<HellForm>().start);
  NextTickAll(d);
  g.Advance(1);
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"おめでとう！！！！！"});
  EXPECT_EQ(g.S().Money, 80000 - 1000 + 100 * d);
  // The unchanged reels are compared again and pay again.
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(g.TakeMessages().size(), 1U);
  EXPECT_EQ(g.S().Money, 80000 - 1000 + 200 * d);
}

INSTANTIATE_TEST_SUITE_P(Digits, HellPayoutTest, ::testing::Values(1, 7, 9));

TEST_F(HellTest, AnyDifferentNeighbourPaysNothing) {
  for (int odd : {0, 5, 11}) {
    g.Click(g.Ui<HellForm>().start);
    for (int i = 0; i < HellScreen::kReels; ++i) g.platform.randoms.push_back(ForDigit(i == odd ? 3 : 7));
    g.Advance(1);
    const std::int32_t before = g.S().Money;
    g.Click(g.Ui<HellForm>().stop);
    EXPECT_TRUE(g.TakeMessages().empty()) << "odd reel " << odd;
    EXPECT_EQ(g.S().Money, before);
  }
}

TEST_F(HellTest, StopBeforeTheFirstTickShowsAndPaysNothing) {
  g.Click(g.Ui<HellForm>().stop);
  g.Click(g.Ui<HellForm>().start);
  g.Click(g.Ui<HellForm>().stop);  // started but not yet ticked: the reels are still empty
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(HellTest, StartWhileSpinningOnlyRestartsTheRunCost) {
  g.Click(g.Ui<HellForm>().start);
  g.Advance(5);
  g.Click(g.Ui<HellForm>().start);
  EXPECT_TRUE(Spinning());
  g.Advance(2);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "2000");
  EXPECT_EQ(g.S().Money, 80000 - 7000);
}

TEST_F(HellTest, LeavingWhileSpinningKeepsChargingBehindTheMainScreen) {
  g.S().Money = 500;
  g.Click(g.Ui<HellForm>().start);
  g.Advance(1);
  g.Click(g.Ui<HellForm>().back);
  EXPECT_FALSE(g.F(Place::Hell).Visible());
  EXPECT_TRUE(g.F(Place::Main).Visible());
  g.Advance(10);
  EXPECT_EQ(g.S().Money, 500 - 11000);  // no floor
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "11000");

  // Back on the screen the same run can be stopped.
  g.F(Place::Hell).Show();
  g.Click(g.Ui<HellForm>().stop);
  g.Advance(10);
  EXPECT_EQ(g.S().Money, 500 - 11000);
}

TEST_F(HellTest, TheCloseBoxLeavesAsBackDoes) {
  g.Click(g.Ui<HellForm>().start);
  ASSERT_TRUE(g.app.Rt().UserClose(g.F(Place::Hell)));
  EXPECT_FALSE(g.F(Place::Hell).Visible());
  EXPECT_TRUE(g.F(Place::Main).Visible());
  EXPECT_TRUE(Spinning());
}

TEST_F(HellTest, MoneyAndRunCostStopAtTheirBounds) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  g.Click(g.Ui<HellForm>().start);
  g.S().Money = kMin + 500;
  Probe::RunSpend(g.app.Get<HellScreen>()) = kMax - 10;
  g.Advance(2);
  EXPECT_EQ(g.S().Money, kMin);
  EXPECT_EQ(Probe::RunSpend(g.app.Get<HellScreen>()), kMax);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), "2147483647");

  NextTickAll(9);
  g.Advance(1);
  g.S().Money = kMax - 100;
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(g.S().Money, kMax);
}

}  // namespace
}  // namespace tarnivo::testing
