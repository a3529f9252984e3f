// The twelve-reel hell level: charging ticks, the all-equal payout and the spin that
// keeps running behind the main screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/hell/hell_screen.h"
#include "harness.h"
#include "probe.h"

namespace tarnivo::testing {
namespace {

// A uniform value that the reel draw Int(r × 9) + 1 turns into digit d.
double ForDigit(int d) { return (d - 1 + 0.5) / 9.0; }

class HellTest : public ::testing::Test {
 protected:
  HellTest() {
    g.Start();
    g.S().Money = 80000;
    g.F(8).Show();
  }
  // Scripts the next tick's twelve draws to the same digit.
  void NextTickAll(int d) {
    for (int i = 0; i < HellScreen::kReels; ++i) g.platform.randoms.push_back(ForDigit(d));
  }
  bool Spinning() { return g.C(8, "Timer1").Enabled(); }

  Game g;
};

TEST_F(HellTest, EachTickChargesAThousandAndRedrawsTwelveReels) {
  g.Click(8, "Command2");
  EXPECT_EQ(g.Caption(8, "Label2"), "");  // nothing changes before the first tick
  const int reseeds = g.platform.Reseeds();
  g.Advance(3);
  EXPECT_EQ(g.Caption(8, "Label2"), "3000");
  EXPECT_EQ(g.S().Money, 77000);
  EXPECT_EQ(g.platform.Reseeds() - reseeds, 3);
  for (int i = 0; i < HellScreen::kReels; ++i) {
    const std::string& c = g.Caption(8, "Label1", i);
    ASSERT_EQ(c.size(), 1U);
    EXPECT_GE(c[0], '1');
    EXPECT_LE(c[0], '9');
  }
  g.Click(8, "Command3");
  EXPECT_EQ(g.Caption(8, "Label2"), "");
  EXPECT_FALSE(Spinning());
  g.Advance(50);
  EXPECT_EQ(g.S().Money, 77000);
}

class HellPayoutTest : public HellTest, public ::testing::WithParamInterface<int> {};

TEST_P(HellPayoutTest, TwelveEqualReelsPayAHundredTimesTheirNumberOnEveryStop) {
  const int d = GetParam();
  g.Click(8, "Command2");
  NextTickAll(d);
  g.Advance(1);
  g.Click(8, "Command3");
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"おめでとう！！！！！"});
  EXPECT_EQ(g.S().Money, 80000 - 1000 + 100 * d);
  // The unchanged reels are compared again and pay again.
  g.Click(8, "Command3");
  EXPECT_EQ(g.TakeMessages().size(), 1U);
  EXPECT_EQ(g.S().Money, 80000 - 1000 + 200 * d);
}

INSTANTIATE_TEST_SUITE_P(Digits, HellPayoutTest, ::testing::Values(1, 7, 9));

TEST_F(HellTest, AnyDifferentNeighbourPaysNothing) {
  for (int odd : {0, 5, 11}) {
    g.Click(8, "Command2");
    for (int i = 0; i < HellScreen::kReels; ++i) g.platform.randoms.push_back(ForDigit(i == odd ? 3 : 7));
    g.Advance(1);
    const std::int32_t before = g.S().Money;
    g.Click(8, "Command3");
    EXPECT_TRUE(g.TakeMessages().empty()) << "odd reel " << odd;
    EXPECT_EQ(g.S().Money, before);
  }
}

TEST_F(HellTest, StopBeforeTheFirstTickShowsAndPaysNothing) {
  g.Click(8, "Command3");
  g.Click(8, "Command2");
  g.Click(8, "Command3");  // started but not yet ticked: the reels are still empty
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(HellTest, StartWhileSpinningOnlyRestartsTheRunCost) {
  g.Click(8, "Command2");
  g.Advance(5);
  g.Click(8, "Command2");
  EXPECT_TRUE(Spinning());
  g.Advance(2);
  EXPECT_EQ(g.Caption(8, "Label2"), "2000");
  EXPECT_EQ(g.S().Money, 80000 - 7000);
}

TEST_F(HellTest, LeavingWhileSpinningKeepsChargingBehindTheMainScreen) {
  g.S().Money = 500;
  g.Click(8, "Command2");
  g.Advance(1);
  g.Click(8, "Command1");
  EXPECT_FALSE(g.F(8).Visible());
  EXPECT_TRUE(g.F(1).Visible());
  g.Advance(10);
  EXPECT_EQ(g.S().Money, 500 - 11000);  // no floor
  EXPECT_EQ(g.Caption(8, "Label2"), "11000");

  // Back on the screen the same run can be stopped.
  g.F(8).Show();
  g.Click(8, "Command3");
  g.Advance(10);
  EXPECT_EQ(g.S().Money, 500 - 11000);
}

TEST_F(HellTest, TheCloseBoxLeavesAsBackDoes) {
  g.Click(8, "Command2");
  ASSERT_TRUE(g.app.Rt().UserClose(g.F(8)));
  EXPECT_FALSE(g.F(8).Visible());
  EXPECT_TRUE(g.F(1).Visible());
  EXPECT_TRUE(Spinning());
}

TEST_F(HellTest, MoneyAndRunCostStopAtTheirBounds) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  g.Click(8, "Command2");
  g.S().Money = kMin + 500;
  Probe::RunSpend(g.app.Get<HellScreen>()) = kMax - 10;
  g.Advance(2);
  EXPECT_EQ(g.S().Money, kMin);
  EXPECT_EQ(Probe::RunSpend(g.app.Get<HellScreen>()), kMax);
  EXPECT_EQ(g.Caption(8, "Label2"), "2147483647");

  NextTickAll(9);
  g.Advance(1);
  g.S().Money = kMax - 100;
  g.Click(8, "Command3");
  EXPECT_EQ(g.S().Money, kMax);
}

}  // namespace
}  // namespace tarnivo::testing
