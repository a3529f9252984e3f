// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The main screen's start state, START, the reel ticks, STOP and the keys.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "support/main_fixture.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

// Checks one round of the main screen from loading to judgement: what is shown at the start, what
// START resets, how the reel ticks draw and which STOP ends the spin. START hides the betting
// buttons and starts three column timers, a STOP halts one of them, and the judgement comes when
// none is left running. Numbers are made predictable by queuing random values after START and
// before the next tick. The last tests go the same way with keys, whose effect depends on whether
// a round is spinning.
TEST(MainStartTest, LoadShowsTheTitleAndAFreshMainScreenBehindIt) {
  Game g;
  g.Start();
  EXPECT_TRUE(g.F(Place::Title).Visible());
  EXPECT_FALSE(g.F(Place::Main).Visible());
  EXPECT_EQ(g.S().Money, 80000);
  EXPECT_EQ(g.S().ReelMax, 7);
  EXPECT_EQ(g.S().BetUnit, 100);
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$80,000");
  MainForm& m = g.Ui<MainForm>();
  for (const auto& row : m.cells) {
    for (const ui::Control& cell : row) EXPECT_EQ(cell.Caption(), "") << cell.QualifiedName();
  }
  for (ui::Control* shown : {&m.bet, &m.max, &m.clear}) EXPECT_TRUE(shown->Visible()) << shown->QualifiedName();
  for (ui::Control* hidden : {&m.start, &m.stops[0], &m.stops[1], &m.stops[2]})
    EXPECT_FALSE(hidden->Visible()) << hidden->QualifiedName();
}

TEST(MainStartTest, TheWindowsCloseRequestActsAsEnd) {
  Game g;
  g.StartToMain();
  // Closing the window takes the same way as END: it tells the winnings, 80,000 x 90 = 7,200,000
  // yen, saves once and ends the game.
  g.app.Rt().UserClose(g.F(Place::Main));
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"実際の場合、日本円で約7200000円獲得しています。おめでとう!!"});
  EXPECT_EQ(g.slot.Writes(), 1);
  EXPECT_TRUE(g.Ended());
}

using MainSpinTest = MainTest;

TEST_F(MainSpinTest, StartSwitchesToSpinningAndClearsTheRoundState) {
  Bet(1);
  // Gives the counters and the result non-empty values first; otherwise the checks for 0 and an
  // empty caption would pass even if START reset nothing.
  Probe::SequenceStep(M()) = 2;
  Probe::MaxUsed(M()) = 1;
  g.Ui<MainForm>().result.SetCaption("はずれ");
  g.Click(g.Ui<MainForm>().start);
  EXPECT_EQ(Probe::SequenceStep(M()), 0);
  EXPECT_EQ(Probe::MaxUsed(M()), 0);
  EXPECT_EQ(g.Ui<MainForm>().result.Caption(), "");
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(Spinning(c));
  MainForm& m = g.Ui<MainForm>();
  for (const ui::Control& shown : m.stops) EXPECT_TRUE(shown.Visible()) << shown.QualifiedName();
  for (ui::Control* hidden : {&m.start, &m.bet, &m.max, &m.clear})
    EXPECT_FALSE(hidden->Visible()) << hidden->QualifiedName();
  // The focus has to move to the control that receives the keys, or the arrows could not stop the
  // reels.
  EXPECT_EQ(g.app.Rt().Focused(), &g.Ui<MainForm>().keys);
}

// The gain stays blank until a round has been played. The first round is therefore stopped
// completely, which also brings the betting buttons back for the second bet.
TEST_F(MainSpinTest, FirstStartLeavesTheGainEmptyLaterStartsShowPlusZero) {
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  EXPECT_EQ(g.Ui<MainForm>().gain.Caption(), "");
  g.Click(g.Ui<MainForm>().stops[0]);
  g.Click(g.Ui<MainForm>().stops[1]);
  g.Click(g.Ui<MainForm>().stops[2]);
  // Plants an old gain, so that +0 can come only from START overwriting it.
  g.Ui<MainForm>().gain.SetCaption("+1,400");
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  EXPECT_EQ(g.Ui<MainForm>().gain.Caption(), "+0");
}

TEST_F(MainSpinTest, EachTickReseedsDrawsAndShowsItsColumnBeforeYielding) {
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  int yields = 0;
  // Called at the yield in a reel tick, the point where another event could be handled. The
  // numbers and their labels must already agree there.
  g.platform.on_yield = [&] {
    ++yields;
    // Whatever a STOP handled here finds, the labels agree with the stored numbers.
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        // A column that has not ticked yet still shows empty cells and has nothing to compare.
        if (!Cell(r, c).empty()) {
          EXPECT_EQ(Cell(r, c), std::to_string(Probe::ReelValue(M())[r][c]));
        }
      }
    }
  };
  const int reseeds = g.platform.Reseeds();
  g.Advance(10);
  // Ten milliseconds with three columns make 30 ticks, and a tick yields once and reseeds once.
  EXPECT_EQ(yields, 30);
  EXPECT_EQ(g.platform.Reseeds() - reseeds, 30);
}

TEST_F(MainSpinTest, OnlyTheStopThatLeavesNoColumnRunningJudges) {
  // next_permutation visits all six orders only when it starts from the sorted one.
  std::array<int, 3> order = {0, 1, 2};
  do {
    Bet(1);
    g.Click(g.Ui<MainForm>().start);
    // A few ticks fill the cells, so the text kept below is a real number and not an empty
    // caption.
    g.Advance(3);
    const auto& stops = g.Ui<MainForm>().stops;
    g.Click(stops[static_cast<std::size_t>(order[0])]);
    g.Click(stops[static_cast<std::size_t>(order[1])]);
    EXPECT_FALSE(Spinning(order[0]));
    EXPECT_TRUE(Spinning(order[2]));
    // A column that stopped keeps what it showed while the last one runs on.
    const std::string kept = Cell(0, order[0]);
    g.Advance(3);
    EXPECT_EQ(Cell(0, order[0]), kept);
    g.Click(stops[static_cast<std::size_t>(order[0])]);  // pressing a stopped column again judges nothing
    // A judgement sets BetDirections to 0 and fills the result, so 1 and an empty caption show
    // that none took place.
    EXPECT_EQ(g.S().BetDirections, 1);
    EXPECT_EQ(g.Ui<MainForm>().result.Caption(), "");
    g.Click(stops[static_cast<std::size_t>(order[2])]);
    EXPECT_EQ(g.S().BetDirections, 0);
    EXPECT_NE(g.Ui<MainForm>().result.Caption(), "");
    EXPECT_TRUE(g.Ui<MainForm>().bet.Visible());
    EXPECT_FALSE(g.Ui<MainForm>().stops[0].Visible());
  } while (std::next_permutation(order.begin(), order.end()));
}

// --- The draw rules ---

struct DrawCase {
  // The lowest and highest numbers are the inclusive ends of the range that the other fields
  // should lead to.
  const char* name;
  int reel_max;
  bool fever;
  int infinite_fever;
  int lowest;
  int highest;
};

class ReelDrawTest : public MainTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ReelDrawTest, ExtremeDrawsGiveTheRulesRange) {
  const DrawCase& p = GetParam();
  g.S().ReelMax = p.reel_max;
  g.S().InfiniteFever = p.infinite_fever;
  // The running fever timer is what marks a fever for the draw, so it can be switched on without a
  // jackpot.
  if (p.fever) g.Ui<MainForm>().fever_timer.SetEnabled(true);
  Bet(1);
  main.Start().Click();
  for (int c = 0; c < 3; ++c) {
    // A column draws from top to bottom, so 0.0 lands in row 0 and gives the lowest number, while
    // 0.9999999 lands in row 2 and gives the highest. The 0.5 just uses up the middle draw.
    for (double u : {0.0, 0.5, 0.9999999}) g.platform.randoms.push_back(u);
  }
  g.Advance(1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(Probe::ReelValue(M())[0][c], p.lowest);
    EXPECT_EQ(Probe::ReelValue(M())[2][c], p.highest);
    EXPECT_EQ(Cell(0, c), std::to_string(p.lowest));
    EXPECT_EQ(Cell(2, c), std::to_string(p.highest));
  }
  // Unscripted draws stay in the range too.
  g.Advance(200);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_GE(Probe::ReelValue(M())[r][c], p.lowest);
      EXPECT_LE(Probe::ReelValue(M())[r][c], p.highest);
    }
  }
}

// A normal draw covers 1 to ReelMax and a fever the top three numbers, such as 97 to 99 or 8 to
// 10. Infinite fever gives 5 to 7 whatever ReelMax is and goes before an ordinary fever. At
// ReelMax 7 both give the same range, so the cases at 99 tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReelDrawTest,
    ::testing::Values(DrawCase{"Normal", 7, false, 0, 1, 7}, DrawCase{"NormalAt99", 99, false, 0, 1, 99},
                      DrawCase{"Fever", 7, true, 0, 5, 7}, DrawCase{"FeverAt99", 99, true, 0, 97, 99},
                      DrawCase{"FeverAt10", 10, true, 0, 8, 10}, DrawCase{"InfiniteAt99", 99, false, 1, 5, 7},
                      DrawCase{"InfiniteDuringFever", 99, true, 1, 5, 7}),
    [](const ::testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.name); });

// --- Keys ---

TEST_F(MainSpinTest, DuringASpinArrowsStopTheirColumnsAndOtherKeysDoNothing) {
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(2);
  const std::int32_t money = g.S().Money;
  // B, M, Ctrl, Space and Up: the betting and start keys must not touch a stake that is already in
  // play.
  for (int key : {66, 77, 17, 32, 38}) g.Key(key);
  EXPECT_EQ(g.S().BetDirections, 1);
  EXPECT_EQ(g.S().Money, money);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(Spinning(c));
  // Left, Down and Right stop columns one, two and three, and the last of them brings the
  // judgement.
  g.Key(37);
  EXPECT_FALSE(Spinning(0));
  EXPECT_TRUE(Spinning(1));
  g.Key(40);
  EXPECT_FALSE(Spinning(1));
  EXPECT_TRUE(Spinning(2));
  g.Key(39);
  EXPECT_FALSE(Spinning(2));
  EXPECT_EQ(g.S().BetDirections, 0);  // judged
  EXPECT_TRUE(g.Ui<MainForm>().bet.Visible());
}

TEST_F(MainSpinTest, WhileBettingBMAndCtrlBetButArrowsJudgeNothing) {
  // A round is played first because START is what gives the key control its focus.
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  g.Key(37);
  g.Key(40);
  g.Key(39);  // judged; Picture1 keeps the focus
  g.Key(66);
  EXPECT_EQ(g.S().BetDirections, 1);
  EXPECT_TRUE(g.Ui<MainForm>().start.Visible());
  // All columns stand still here, so an arrow handled like a STOP would find none running and
  // judge the open bet.
  for (int key : {37, 40, 39}) g.Key(key);
  EXPECT_EQ(g.S().BetDirections, 1);  // a stray judgement would have cleared the bet
  // M works as MAX and fills the bet up to 8; Ctrl then works as CLEAR, which also hides START.
  g.Key(77);
  EXPECT_EQ(g.S().BetDirections, 8);
  g.Key(17);
  EXPECT_EQ(g.S().BetDirections, 0);
  EXPECT_FALSE(g.Ui<MainForm>().start.Visible());
  g.Key(32);  // START is hidden
  EXPECT_FALSE(Spinning(0));
}

TEST_F(MainSpinTest, SpaceStartsOnlyWhileStartIsShown) {
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  g.Key(37);
  g.Key(40);
  g.Key(39);
  // No bet has been placed since the judgement, so START is hidden and Space must do nothing.
  g.Key(32);
  EXPECT_FALSE(Spinning(0));
  // One bet brings START back, and the same key now starts the reels.
  g.Key(66);
  g.Key(32);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(Spinning(c));
  EXPECT_FALSE(g.Ui<MainForm>().bet.Visible());
}

}  // namespace
}  // namespace tarnivo::testing
