// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Judging a spin, the payouts, the debt limit, the fever, the pocket money and the clock.
#include <cstdint>
#include <limits>
#include <vector>

#include "game/main/main_form.h"
#include "game/secret/secret_form.h"
#include "game/title/title_form.h"
#include "state/money_format.h"
#include "support/main_fixture.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

// Plays rounds with scripted numbers and checks what follows from them: the payout and marker, the
// end of the game at the debt limit, and the fever that sevens set off. The stake leaves Money
// before the spin, so payouts are measured from the balance after betting. The fever, the pocket
// money and the clock run on timers, which the tests drive by advancing virtual time. Some tests
// advance it while a message box is open, to see how overdue timers behave once the box closes.
struct JudgeCase {
  const char* name;
  Grid grid;
  int directions;      // 8 is placed with MAX
  const char* result;  // Label4
  std::int32_t gain;   // paid on top of the stake already taken
  int marker;          // the one marker left shown, -1 for none
};

class JudgeSpinTest : public MainTest, public ::testing::WithParamInterface<JudgeCase> {};

// A win pays unit x directions bet x matching number x 2, and sevens pay the same without the
// doubling: 100 x 3 x 3 x 2 = 1,800 for threes with three bets, 100 x 1 x 7 = 700 for sevens with
// one. The number of bets both opens directions and multiplies the payout.
TEST_P(JudgeSpinTest, PaysTheFirstMatchingBetDirectionInTestOrder) {
  const JudgeCase& p = GetParam();
  // MAX takes the same 800 as eight single bets, so the expected gains do not depend on which way
  // the stake was placed.
  if (p.directions == 8) {
    main.Max().Click();
  } else {
    Bet(p.directions);
  }
  // Read between bet and spin, so the difference below is the payout alone. For three bets and a
  // gain of 1,800 the balance goes 80,000, 79,700, 81,500.
  const std::int32_t after_stake = g.S().Money;
  SpinTo(p.grid);
  EXPECT_EQ(main.Result().Caption(), p.result);
  EXPECT_EQ(g.S().Money - after_stake, p.gain);
  EXPECT_EQ(main.Gain().Caption(), "+" + FormatGrouped(p.gain));
  EXPECT_EQ(main.Money().Caption(), Dollars(g.S().Money));
  EXPECT_EQ(g.S().BetDirections, 0);
  EXPECT_EQ(main.Stake().Caption(), "");
  // Markers of losing bets go out with the judgement. Marker 0 is a real direction, which is why
  // -1 means none.
  EXPECT_EQ(ShownMarkers(), p.marker < 0 ? 0 : 1);
  if (p.marker >= 0) {
    EXPECT_TRUE(main.Marker(p.marker).Shown());
  }
  // The jackpot alone switches the fever timer on. The std::string wrapper makes this compare
  // text; two plain char pointers would compare addresses.
  EXPECT_EQ(g.Ui<MainForm>().fever_timer.Enabled(), std::string(p.result) == "大当たり!!");
  // Betting again, the reels' buttons away.
  EXPECT_TRUE(main.Bet().Shown());
  EXPECT_TRUE(main.Max().Shown());
  EXPECT_TRUE(main.Clear().Shown());
  EXPECT_FALSE(main.Start().Shown());
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(main.Stop(c).Shown()) << c;
}

// The rows fix which direction a marker index means: 0 is the middle row, 1 the bottom row, 2 the
// top row, 4 column one, 5 column three and 7 the rising diagonal. Test order differs from index
// order, since the top row wins over the middle row. One direction is paid even if more match: all
// fours at eight bets give 100 x 8 x 4 x 2 = 6,400 once.
INSTANTIATE_TEST_SUITE_P(
    Spins, JudgeSpinTest,
    ::testing::Values(
        JudgeCase{"TopRowBeforeMiddleRow", {{{3, 3, 3}, {5, 5, 5}, {1, 2, 4}}}, 3, "当たり!!", 1800, 2},
        JudgeCase{"TopRowNotBetWithTwo", {{{3, 3, 3}, {1, 2, 5}, {4, 4, 4}}}, 2, "当たり!!", 1600, 1},
        JudgeCase{"TopRowOnlyWithTwoMisses", {{{3, 3, 3}, {1, 2, 5}, {6, 1, 2}}}, 2, "はずれ", 0, -1},
        JudgeCase{"MiddleSevensJackpot", {{{1, 2, 3}, {7, 7, 7}, {4, 5, 6}}}, 1, "大当たり!!", 700, 0},
        JudgeCase{"AllSevensAtEight", {{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}}, 8, "大当たり!!", 5600, 2},
        JudgeCase{"AllFoursAtEight", {{{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}}, 8, "当たり!!", 6400, 2},
        JudgeCase{"ColumnOneBeforeColumnTwo", {{{2, 3, 1}, {2, 3, 4}, {2, 3, 5}}}, 5, "当たり!!", 2000, 4},
        JudgeCase{"ColumnOneNotBetWithFour", {{{2, 3, 1}, {2, 4, 5}, {2, 6, 1}}}, 4, "はずれ", 0, -1},
        JudgeCase{"ColumnThreeBeforeFallingDiagonal", {{{5, 1, 5}, {2, 5, 5}, {3, 4, 5}}}, 7, "当たり!!", 7000, 5},
        JudgeCase{"RisingDiagonalAtEight", {{{1, 2, 6}, {3, 6, 4}, {6, 5, 1}}}, 8, "当たり!!", 9600, 7},
        JudgeCase{"RisingDiagonalNotBetWithSeven", {{{1, 2, 6}, {3, 6, 4}, {6, 5, 1}}}, 7, "はずれ", 0, -1}),
    [](const ::testing::TestParamInfo<JudgeCase>& i) { return std::string(i.param.name); });

TEST(MainJudgeTest, SevensAreTheJackpotWhateverReelMaxAndHigherNumbersPayOrdinarily) {
  Game g;
  g.StartToMain();
  g.S().ReelMax = 99;
  g.Click(g.Ui<MainForm>().bet);
  MainScreen& m = g.app.Get<MainScreen>();
  // Writing the numbers and calling JudgeSpin directly leaves the reels and their draws out. The
  // bet has to be placed first, because the payout is multiplied by BetDirections.
  Probe::ReelValue(m) = {{{1, 2, 3}, {99, 99, 99}, {4, 5, 6}}};
  m.JudgeSpin();
  EXPECT_EQ(g.S().Money, 79900 + 100 * 99 * 2);
  Probe::ReelValue(m) = {{{1, 2, 3}, {7, 7, 7}, {4, 5, 6}}};
  // The first judgement set BetDirections back to 0, so without a new bet the sevens would match
  // no direction that was bet.
  g.Click(g.Ui<MainForm>().bet);
  m.JudgeSpin();
  EXPECT_EQ(g.Ui<MainForm>().result.Caption(), "大当たり!!");
}

// --- Debt limit ---

using MainDebtTest = MainTest;

TEST_F(MainDebtTest, AMissJustAboveTheLimitGoesOn) {
  // The stake counts towards the limit: -7,899 - 100 = -7,999, one dollar short of the -8,000 that
  // ends the game.
  g.S().Money = -7899;
  Bet(1);
  SpinTo(kMissGrid);
  EXPECT_FALSE(g.Ended());
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$-7,999");
  EXPECT_EQ(g.Ui<MainForm>().gain.Caption(), "+0");
}

TEST_F(MainDebtTest, AMissAtTheLimitTellsTheLossInYenAndEndsWithoutSaving) {
  // One dollar less than in the test above, so the stake lands exactly on -8,000 and the limit
  // includes that value. The loss told fits (Money - 8000) x 90 = -16,000 x 90 = -1,440,000.
  g.S().Money = -7900;
  Bet(1);
  SpinTo(kMissGrid);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"実際の場合、約-1440000円損しています。気を付けましょう"});
  EXPECT_TRUE(g.Ended());
  EXPECT_EQ(g.slot.Writes(), 0);
  // A new time is set after the end, so a clock tick that still ran would show up in the caption.
  g.platform.SetClock("2027/01/01", "0:00:00");
  g.Advance(1000);  // nothing runs after the end, not even the clock
  EXPECT_NE(g.Ui<MainForm>().time.Caption(), "0:00:00");
}

TEST_F(MainDebtTest, TheLossInYenIsExactBeyondThirtyTwoBits) {
  // The stake cannot lower Money further, so the loss is (-2,147,483,648 - 8,000) x 90 =
  // -193,274,248,320. That product needs 64-bit arithmetic.
  g.S().Money = std::numeric_limits<std::int32_t>::min();
  Bet(1);
  SpinTo(kMissGrid);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"実際の場合、約-193274248320円損しています。気を付けましょう"});
  EXPECT_TRUE(g.Ended());
}

// The limit ends the game on a miss. Here the twos pay 100 x 1 x 2 x 2 = 400, and play goes on at
// -19,700 although that is far below -8,000.
TEST_F(MainDebtTest, AWinBelowTheLimitGoesOn) {
  g.S().Money = -20000;
  Bet(1);
  SpinTo({{{1, 2, 3}, {2, 2, 2}, {4, 5, 6}}});
  EXPECT_FALSE(g.Ended());
  EXPECT_EQ(g.S().Money, -20100 + 400);
}

// --- Fever ---

using MainFeverTest = MainTest;

// Sevens merely enable fever_timer. Its first tick shows the sign and starts fever_end_timer, so
// the 30 seconds count from that tick and not from the judgement.
TEST_F(MainFeverTest, SevensStartAThirtySecondFeverFromItsFirstTick) {
  Bet(1);
  SpinTo({{{1, 2, 3}, {7, 7, 7}, {4, 5, 6}}});
  EXPECT_TRUE(g.Ui<MainForm>().fever_timer.Enabled());
  EXPECT_FALSE(g.Ui<MainForm>().fever_sign.Visible());
  g.Advance(1);  // the fever's first tick
  EXPECT_TRUE(g.Ui<MainForm>().fever_sign.Visible());
  EXPECT_TRUE(g.Ui<MainForm>().fever_end_timer.Enabled());
  const std::int64_t end = g.platform.Now() + 30000;
  EXPECT_EQ(g.platform.NextDue(g.Ui<MainForm>().fever_end_timer), end);

  // Sevens during the fever pay but do not lengthen it; the fever draws 5..7 at ReelMax 7.
  g.Advance(10000);
  Bet(1);
  // The buttons are pressed one by one here because SpinTo computes its random values for the
  // normal draw, and the fever maps them to another range.
  g.Click(g.Ui<MainForm>().start);
  // One tick of three columns draws nine values. With 5, 6 and 7 equally wide, 0.9 falls in the
  // top third and gives 7.
  for (int i = 0; i < 9; ++i) g.platform.randoms.push_back(0.9);
  g.Advance(1);
  EXPECT_EQ(Probe::ReelValue(M())[1][1], 7);
  g.Click(g.Ui<MainForm>().stops[0]);
  g.Click(g.Ui<MainForm>().stops[1]);
  g.Click(g.Ui<MainForm>().stops[2]);
  EXPECT_EQ(g.Ui<MainForm>().result.Caption(), "大当たり!!");
  // The due time is compared as an absolute value, so a restart of the end timer by the second
  // jackpot would be noticed.
  EXPECT_EQ(g.platform.NextDue(g.Ui<MainForm>().fever_end_timer), end);

  // Checks inside a callback that never runs would pass unseen, so this flag proves that the box
  // appeared.
  bool checked_inside_box = false;
  // Runs while the box is open. The fever timer must already be off by then, while the sign stays
  // until the box has closed.
  g.platform.on_message = [&](const std::string& text) {
    if (text != "Fever 終了") return;
    EXPECT_FALSE(g.Ui<MainForm>().fever_timer.Enabled());
    EXPECT_TRUE(g.Ui<MainForm>().fever_sign.Visible());
    checked_inside_box = true;
  };
  g.TakeMessages();
  // Stops one millisecond before the end, where nothing may be said yet; the next millisecond
  // brings the message.
  g.Advance(end - 1 - g.platform.Now());
  EXPECT_TRUE(g.TakeMessages().empty());
  g.Advance(1);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"Fever 終了"});
  EXPECT_TRUE(checked_inside_box);
  EXPECT_FALSE(g.Ui<MainForm>().fever_sign.Visible());
  EXPECT_FALSE(g.Ui<MainForm>().fever_timer.Enabled());
  EXPECT_FALSE(g.Ui<MainForm>().fever_end_timer.Enabled());
}

// The セーブ button's "セーブしました" box, kept open for ms of virtual time.
void SaveWithBoxOpenFor(Game& g, std::int64_t ms) {
  // The time moves inside the message callback, so timers come due while the box is still open.
  g.platform.on_message = [&g, ms](const std::string& text) {
    if (text == "セーブしました") g.Advance(ms);
  };
  g.Click(g.Ui<MainForm>().save);
  // Removes the callback before returning, as it refers to the caller's game and would act again
  // on a later save.
  g.platform.on_message = nullptr;
  // Expecting this single message also shows that no other box, such as the fever's end, opened on
  // top of it.
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"セーブしました"});
}

TEST_F(MainFeverTest, AFeverThatEndsUnderABoxEndsAsTheBoxCloses) {
  Bet(1);
  SpinTo({{{1, 2, 3}, {7, 7, 7}, {4, 5, 6}}});
  g.Advance(20000);
  // About 20 s of the fever have passed, so 15 s more under the box go beyond its end at 30 s. The
  // sign is still shown directly afterwards.
  SaveWithBoxOpenFor(g, 15000);  // across the fever's 30 s
  EXPECT_TRUE(g.Ui<MainForm>().fever_sign.Visible());
  // Advancing by 0 lets overdue timers run without moving the time.
  g.Advance(0);
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"Fever 終了"});
  EXPECT_FALSE(g.Ui<MainForm>().fever_sign.Visible());
  EXPECT_FALSE(g.Ui<MainForm>().fever_end_timer.Enabled());
}

TEST_F(MainTest, SpinningReelsTickOnceAfterALongBoxNotInABurst) {
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(10);
  SaveWithBoxOpenFor(g, 10000);
  // A reel tick reseeds once, so the reseed counter serves as a tick counter. The box covers
  // 10,000 ms at one tick per column and millisecond, and those missed ticks must be dropped.
  const int reseeds = g.platform.Reseeds();
  g.Advance(0);
  EXPECT_EQ(g.platform.Reseeds() - reseeds, 3);  // one tick per column
  g.Advance(1);
  EXPECT_EQ(g.platform.Reseeds() - reseeds, 6);
}

TEST_F(MainFeverTest, InfiniteFeverShowsNoFeverSign) {
  // Infinite fever is a flag in the state and does not go through fever_timer, so there is neither
  // a sign nor an end to wait for.
  g.S().InfiniteFever = 1;
  Bet(1);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(100);
  EXPECT_FALSE(g.Ui<MainForm>().fever_timer.Enabled());
  EXPECT_FALSE(g.Ui<MainForm>().fever_sign.Visible());
}

// --- Pocket money ---

struct PocketCase {
  const char* name;
  std::int64_t switch_off_at;  // ms after the switch-on
};

// The payments come from a chain of timers that starts with pocket_start_timer. The cases differ
// in how far the chain has got when it is switched off.
class PocketMoneyTest : public MainTest, public ::testing::WithParamInterface<PocketCase> {
 protected:
  void SwitchOn() {
    g.S().PocketMoney = 1;
    g.Ui<MainForm>().pocket_start_timer.SetEnabled(true);
  }
  // Turns off the flag and the first timer, but not the later ones. Those may still be running and
  // have to stop without paying.
  void SwitchOff() {
    g.S().PocketMoney = 0;
    g.Ui<MainForm>().pocket_start_timer.SetEnabled(false);
  }
  // Times (ms after now) at which Money rose during the next ms milliseconds.
  std::vector<std::int64_t> PaymentsDuring(std::int64_t ms) {
    std::vector<std::int64_t> at;
    // Steps by single milliseconds to learn the exact time of a payment. t starts at 1 because the
    // time advances before Money is compared.
    for (std::int64_t t = 1; t <= ms; ++t) {
      const std::int32_t before = g.S().Money;
      g.Advance(1);
      if (g.S().Money != before) {
        EXPECT_EQ(g.S().Money - before, 1000);
        at.push_back(t);
      }
    }
    return at;
  }
};

TEST_F(PocketMoneyTest, PaysFiveSecondsAfterSwitchOnThenEveryOneAndAHalf) {
  SwitchOn();
  // 5,000 ms and then five steps of 1,500 ms reach 12,500 ms; six payments of 1,000 lift 80,000 to
  // 86,000.
  EXPECT_EQ(PaymentsDuring(12500), (std::vector<std::int64_t>{5000, 6500, 8000, 9500, 11000, 12500}));
  EXPECT_EQ(g.S().Money, 86000);
  EXPECT_EQ(main.Money().Caption(), "$86,000");
}

TEST_P(PocketMoneyTest, NoPaymentAfterSwitchOffAndAFreshStartAfterSwitchOn) {
  SwitchOn();
  g.Advance(GetParam().switch_off_at);
  // Read only now, as payments may have come already: by 7,200 ms there were two, at 5,000 and
  // 6,500.
  const std::int32_t money = g.S().Money;
  SwitchOff();
  EXPECT_TRUE(PaymentsDuring(20000).empty());
  EXPECT_EQ(g.S().Money, money);
  SwitchOn();
  // The full 5 s wait returns, so nothing of the first chain may be left to pay early.
  EXPECT_EQ(PaymentsDuring(8000), (std::vector<std::int64_t>{5000, 6500, 8000}));
}

// The payment due at 5 s falls under a box open from 4 s to 7.1 s: it comes as the box
// closes (the one due at 6.5 s is not added), and the next keeps the 1.5 s rhythm.
TEST_F(PocketMoneyTest, APaymentDueUnderABoxComesOnceAsTheBoxCloses) {
  SwitchOn();
  g.Advance(4000);
  SaveWithBoxOpenFor(g, 3100);
  EXPECT_EQ(g.S().Money, 80000);
  g.Advance(0);
  EXPECT_EQ(g.S().Money, 81000);
  // The time is now 7,100 ms after the switch-on. The rhythm of 5,000, 6,500, 8,000 and 9,500 goes
  // on, so the next payments are 900 and 2,400 ms away.
  EXPECT_EQ(PaymentsDuring(3000), (std::vector<std::int64_t>{900, 2400}));
}

TEST(PocketMoneySwitchTest, TheSecretSwitchStartsAndStopsThePayments) {
  Game g;
  g.Start();
  g.Click(g.Ui<TitleForm>().settings);      // the title's hidden 設定
  g.Click(g.Ui<SecretForm>().switches[1]);  // おこづかい on
  g.Advance(5000);
  EXPECT_EQ(g.S().Money, 81000);
  // Moves 100 ms past the first payment, so the switch goes off in the middle of the chain and the
  // payment due at 6.5 s must not come.
  g.Advance(100);
  g.Click(g.Ui<SecretForm>().switches[1]);  // off while Timer6 runs
  g.Advance(30000);
  EXPECT_EQ(g.S().Money, 81000);
  EXPECT_FALSE(g.Ui<MainForm>().pocket_pay_timer.Enabled());
}

// Off at every stage of the chain: before the first payment, with Timer8 re-armed,
// with Timer7 running beside Timer8, and with Timer8 switched off by the chain itself.
INSTANTIATE_TEST_SUITE_P(Stages, PocketMoneyTest,
                         ::testing::Values(PocketCase{"BeforeFirstPayment", 2500}, PocketCase{"AfterAPayment", 5100},
                                           PocketCase{"ChainHalfway", 7200}, PocketCase{"Timer8OffByChain", 8600}),
                         [](const ::testing::TestParamInfo<PocketCase>& i) { return std::string(i.param.name); });

// --- Clock ---

TEST_F(MainTest, TheClockShowsThePlatformsDateAndTimeEveryTick) {
  // The texts are shown as the platform gives them, so the hour 9 keeps its single digit.
  g.platform.SetClock("2027/01/02", "9:08:07");
  g.Advance(1);
  EXPECT_EQ(g.Ui<MainForm>().date.Caption(), "2027/01/02");
  EXPECT_EQ(g.Ui<MainForm>().time.Caption(), "9:08:07");
  EXPECT_TRUE(g.Ui<MainForm>().clock_timer.ClockAligned());
}

}  // namespace
}  // namespace tarnivo::testing
