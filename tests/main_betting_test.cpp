// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// BET, MAX and CLEAR, in normal play and under the limit break.
#include <cstdint>
#include <limits>

#include "game/main/main_form.h"
#include "state/money_format.h"
#include "support/main_fixture.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

using MainBettingTest = MainTest;

// Presses BET, MAX and CLEAR on a new game with $80,000 and checks the stored state and the screen
// together. A press takes its stake from Money at once, so BetDirections counts what is already
// paid: CLEAR turns that count back into money, while a spin is judged on it and sets it to zero.
// The later tests set LimitBreak before betting, which changes the price, the limit and what MAX
// does.
TEST_F(MainBettingTest, BetTakesOneUnitPerPressAndLightsTheMarkersInOrder) {
  g.S().BetUnit = 300;
  Bet(3);
  EXPECT_EQ(g.S().BetDirections, 3);
  EXPECT_EQ(g.S().Money, 80000 - 900);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "900");
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$79,100");
  EXPECT_TRUE(g.Ui<MainForm>().start.Visible());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g.Ui<MainForm>().markers[i].Visible(), i < 3) << i;
}

// Three bets cost 300. MAX then pays for the five directions still open, 500 and not 800, so
// 79,700 becomes 79,200.
TEST_F(MainBettingTest, ThreeBetsThenMaxPaysOnlyTheRestAndANinthBetIsRefused) {
  Bet(3);
  EXPECT_EQ(g.S().Money, 79700);
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(g.S().Money, 79200);
  EXPECT_EQ(g.S().BetDirections, 8);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "800");
  EXPECT_EQ(ShownMarkers(), 8);
  // Empties the message list, so the check below sees just what the ninth press says.
  g.TakeMessages();
  g.Click(g.Ui<MainForm>().bet);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"これ以上賭けれません"});
  EXPECT_EQ(g.S().Money, 79200);
  EXPECT_EQ(g.S().BetDirections, 8);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "800");
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$79,200");
}

// With no direction left MAX has 8 - 8 = 0 units to take, yet it still sets MaxUsed.
TEST_F(MainBettingTest, EightBetsThenMaxTakesNothingMoreButMarksMaxUsed) {
  Bet(8);
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(g.S().Money, 79200);
  EXPECT_EQ(g.S().BetDirections, 8);
  EXPECT_EQ(Probe::MaxUsed(M()), 1);
}

// The second press takes nothing, while SequenceStep goes up regardless. START resets the step and
// the miss pays nothing, so the next MAX moves Money from 79,200 to 78,400.
TEST_F(MainBettingTest, MaxTwiceBetsOnceUntilTheNextStartButCountsBothPresses) {
  g.Click(g.Ui<MainForm>().max);
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(g.S().Money, 79200);
  EXPECT_EQ(Probe::SequenceStep(M()), 2);
  EXPECT_TRUE(g.Ui<MainForm>().start.Visible());
  SpinTo(kMissGrid);
  EXPECT_EQ(Probe::SequenceStep(M()), 0);
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(g.S().Money, 78400);
  EXPECT_EQ(Probe::SequenceStep(M()), 1);
}

// CLEAR refunds 8 x 100 and resets MaxUsed along with the count, which leaves MAX ready to take a
// full stake again.
TEST_F(MainBettingTest, MaxThenClearGivesTheStakeBackAndMaxBetsAgain) {
  g.Click(g.Ui<MainForm>().max);
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(g.S().Money, 80000);
  EXPECT_EQ(g.S().BetDirections, 0);
  EXPECT_EQ(Probe::MaxUsed(M()), 0);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "");
  EXPECT_EQ(ShownMarkers(), 0);
  EXPECT_FALSE(g.Ui<MainForm>().start.Visible());
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$80,000");
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(g.S().Money, 79200);
}

// BET does not ask for funds: 50 - 100 leaves a debt of 50, shown with the minus after the dollar
// sign.
TEST_F(MainBettingTest, BetMayTakeTheMoneyBelowZero) {
  g.S().Money = 50;
  Bet(1);
  EXPECT_EQ(g.S().Money, -50);
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$-50");
}

TEST_F(MainBettingTest, ClearAndPayoutUseTheUnitInForceAtThatMoment) {
  Bet(2);
  g.S().BetUnit = 500;  // changed on the settings screen
  // The price paid is not remembered. Two bets cost 200 at unit 100, but CLEAR at unit 500 returns
  // 2 x 500 = 1,000, which leaves 80,800.
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(g.S().Money, 80000 - 200 + 1000);
  Bet(1);  // 500 taken
  g.S().BetUnit = 1000;
  // One direction on a middle row of fours pays 1000 x 1 x 4 x 2 = 8,000 although the bet cost
  // 500, so 80,300 becomes 88,300.
  SpinTo({{{1, 2, 3}, {4, 4, 4}, {2, 3, 1}}});
  EXPECT_EQ(g.S().Money, 80800 - 500 + 1000 * 1 * 4 * 2);
}

TEST_F(MainBettingTest, AWinningMarkerStaysBesideTheNextBet) {
  Bet(2);
  SpinTo({{{1, 2, 3}, {4, 5, 6}, {3, 3, 3}}});  // bottom row, direction 1
  EXPECT_EQ(ShownMarkers(), 1);
  EXPECT_TRUE(g.Ui<MainForm>().markers[1].Visible());
  // The new bet lights marker 0 beside the old winner, so two markers show for one paid direction.
  // CLEAR must hide both.
  Bet(1);
  EXPECT_TRUE(g.Ui<MainForm>().markers[0].Visible());
  EXPECT_TRUE(g.Ui<MainForm>().markers[1].Visible());
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(ShownMarkers(), 0);
}

TEST_F(MainBettingTest, StakesAndRefundsSaturateAtTheMoneyBounds) {
  // A stake of 100 does not fit in the 50 left above the minimum. Money must stop at the bound,
  // not wrap round to a fortune.
  g.S().Money = std::numeric_limits<std::int32_t>::min() + 50;
  Bet(1);
  EXPECT_EQ(g.S().Money, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$-2,147,483,648");
  // The bet is still open, so CLEAR refunds 100 into a space of 50 and must stop at the maximum.
  g.S().Money = std::numeric_limits<std::int32_t>::max() - 50;
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(g.S().Money, std::numeric_limits<std::int32_t>::max());
}

// --- Limit break ---

TEST_F(MainBettingTest, LimitBreakBetTakesAHundredWithoutLimitAndLightsOnlyExistingMarkers) {
  // Under the limit break a bet costs a fixed 100 and ignores BetUnit: three cost 300, not 1,500.
  // Ten directions are accepted without a message, but there are just eight markers to light.
  g.S().LimitBreak = 1;
  g.S().BetUnit = 500;
  Bet(3);
  EXPECT_EQ(g.S().Money, 79700);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "300");
  Bet(7);
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().BetDirections, 10);
  EXPECT_EQ(g.S().Money, 79000);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "1000");
  EXPECT_EQ(ShownMarkers(), 8);
}

struct LimitMaxCase {
  std::int32_t money;
  std::int32_t directions;
};

class LimitBreakMaxTest : public MainTest, public ::testing::WithParamInterface<LimitMaxCase> {};

// MAX here sets BetDirections from Money / 100 and leaves Money alone, so a second press gives the
// same result. The stake caption shows the whole money, debts included, and the eight markers and
// START appear even when the count is 0.
TEST_P(LimitBreakMaxTest, BetsMoneyOverAHundredHalvesToEvenAndTakesNothing) {
  g.S().LimitBreak = 1;
  g.S().Money = GetParam().money;
  main.Max().Click();
  main.Max().Click();  // MaxUsed plays no part
  EXPECT_EQ(g.S().BetDirections, GetParam().directions);
  EXPECT_EQ(g.S().Money, GetParam().money);
  EXPECT_EQ(main.Stake().Caption(), std::to_string(GetParam().money));
  EXPECT_EQ(main.Money().Caption(), Dollars(GetParam().money));
  EXPECT_EQ(ShownMarkers(), 8);
  EXPECT_TRUE(main.Start().Shown());
}

// Ties go to the even number: 2.5 gives 2, 3.5 gives 4 and 1.5 gives 2, while 2.51 gives 3. Debts
// give 0, where plain rounding of -1.5 would give -2.
INSTANTIATE_TEST_SUITE_P(Money, LimitBreakMaxTest,
                         ::testing::Values(LimitMaxCase{80000, 800}, LimitMaxCase{250, 2}, LimitMaxCase{350, 4},
                                           LimitMaxCase{150, 2}, LimitMaxCase{251, 3}, LimitMaxCase{249, 2},
                                           LimitMaxCase{50, 0}, LimitMaxCase{-50, 0}, LimitMaxCase{-150, 0},
                                           LimitMaxCase{std::numeric_limits<std::int32_t>::min(), 0}));

TEST_F(MainBettingTest, LimitBreakMaxInDebtBetsNothingSoClearTakesNothing) {
  g.S().LimitBreak = 1;
  g.S().Money = -13800;
  g.Click(g.Ui<MainForm>().max);
  // A count of -138 would turn CLEAR's refund into a charge of 13,800, so a debt has to count as
  // 0.
  EXPECT_EQ(g.S().BetDirections, 0);
  EXPECT_EQ(g.Ui<MainForm>().stake.Caption(), "-13800");
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(g.S().Money, -13800);
}

TEST_F(MainBettingTest, LimitBreakMaxOnTheWholeMoneyPaysOutWithoutOverflow) {
  g.S().LimitBreak = 1;
  g.S().Money = std::numeric_limits<std::int32_t>::max();
  g.Click(g.Ui<MainForm>().max);
  // 2147483647 / 100 is 21474836.47, rounded down. A row of fives on that many directions comes to
  // over 21 billion, far past 32 bits, so the payout must stop at the maximum. Money is there
  // already, hence the gain of +0.
  EXPECT_EQ(g.S().BetDirections, 21474836);
  SpinTo({{{1, 2, 3}, {5, 5, 5}, {2, 3, 1}}});
  EXPECT_EQ(g.S().Money, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(g.Ui<MainForm>().gain.Caption(), "+0");
}

}  // namespace
}  // namespace tarnivo::testing
