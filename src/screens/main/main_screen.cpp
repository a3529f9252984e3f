/*
 * Runs a slot-machine round from bet to payout, plus the timers for fever, pocket money and the
 * clock. Bets take money at once and raise BetDirections; START enables three timers whose ticks
 * draw the numbers column by column. Each stop switches one timer off and calls JudgeSpin, which
 * settles the round once all three are off, through PayOut or SettleMiss. Both set BetDirections
 * back to 0 and bring the betting buttons back. Money, the bet and the reel range live in the
 * shared PlayerState, so changes made on other screens act here directly.
 */
#include "screens/main/main_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {

constexpr int kMarkers = 8;
constexpr std::int32_t kJackpotNumber = 7;
constexpr std::int32_t kDebtLimit = -8000;
constexpr std::int32_t kPocketMoney = 1000;

// The reel cells by [row][column]; rows top, middle, bottom.
const char* const kCell[3][3] = {{"Label1", "Label2", "Label3"},
                                 {"Label6", "Label7", "Label8"},
                                 {"Label9", "Label10", "Label11"}};
const char* const kReelTimer[3] = {"Timer1", "Timer2", "Timer3"};
const char* const kStopButton[3] = {"Command2", "Command3", "Command4"};

struct Cell {
  int row, column;
};
struct Direction {
  // Place in the betting order and also the number of the Label15 marker. A direction is in play
  // while index < BetDirections, so three bets cover 0, 1 and 2: middle, bottom and top row.
  int index;
  Cell cells[3];
};
// The order in which a judged spin tests the directions: the top row comes first
// although the middle row is the first one bet.
constexpr Direction kTestOrder[kMarkers] = {
    {2, {{0, 0}, {0, 1}, {0, 2}}},  // top row
    {0, {{1, 0}, {1, 1}, {1, 2}}},  // middle row
    {1, {{2, 0}, {2, 1}, {2, 2}}},  // bottom row
    {4, {{0, 0}, {1, 0}, {2, 0}}},  // column 1
    {3, {{0, 1}, {1, 1}, {2, 1}}},  // column 2
    {5, {{0, 2}, {1, 2}, {2, 2}}},  // column 3
    {6, {{0, 0}, {1, 1}, {2, 2}}},  // falling diagonal
    {7, {{0, 2}, {1, 1}, {2, 0}}},  // rising diagonal
};

// floor(u * span + 1) for u in [0, 1): 1..span.
std::int64_t DrawOneTo(double u, std::int32_t span) {
  return static_cast<std::int64_t>(std::floor(u * static_cast<double>(span) + 1.0));
}

// Money / 100 to the nearest whole number, halves to the even neighbour.
std::int32_t HundredsHalfEven(std::int32_t money) {
  // Division truncates toward zero, so any correction moves q away from zero. 250 has q = 2, even,
  // and stays 2; 350 has q = 3, odd, and becomes 4; -350 becomes -4.
  std::int32_t q = money / 100;
  const std::int32_t r = money % 100;  // same sign as money
  const std::int32_t away = money < 0 ? -1 : 1;
  const std::int32_t absR = r < 0 ? -r : r;
  if (absR > 50 || (absR == 50 && q % 2 != 0)) q += away;
  return q;
}

}  // namespace

MainScreen::MainScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_.onLoad = [this] { Load(); };
  WireReels();
  WireCommands();
  WireHiddenCommand();
}

void MainScreen::WireReels() {
  // ReelTick, JudgeSpin and ClockTick use these pointers without a null check, so the lookups must
  // be done before a timer runs, and the controls must stay where they are.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) cell_[r][c] = &form_[kCell[r][c]];
  }
  for (int c = 0; c < 3; ++c) reel_timer_[c] = &form_[kReelTimer[c]];
  fever_timer_ = &form_["Timer4"];
  date_label_ = &form_["Label35"];
  time_label_ = &form_["Label36"];
  form_["Command1"].onClick = [this] { StartClick(); };
  for (int c = 0; c < 3; ++c) {
    form_[kStopButton[c]].onClick = [this, c] { StopClick(c); };
    form_[kReelTimer[c]].onTimer = [this, c] { ReelTick(c); };
  }
  form_["Picture1"].onKeyDown = [this](int key) { KeyDown(key); };
  form_["Command5"].onClick = [this] { BetClick(); };
  form_["Command6"].onClick = [this] { MaxClick(); };
  form_["Command14"].onClick = [this] { ClearClick(); };
  form_["Timer4"].onTimer = [this] { FeverTick(); };
  form_["Timer5"].onTimer = [this] { FeverEndTick(); };
  form_["Timer6"].onTimer = [this] { PocketPayTick(); };
  form_["Timer7"].onTimer = [this] { PocketChainTick(); };
  form_["Timer8"].onTimer = [this] { PocketStartTick(); };
  form_["Timer9"].onTimer = [this] { ClockTick(); };
  // The window's close request is the END button.
  form_.onCloseRequest = [this] { EndClick(); };
}

// Sets the values of a new game; loading a save later replaces them in the same PlayerState. Form6
// takes over the display, and this form stays hidden until another screen shows it.
void MainScreen::Load() {
  PlayerState& s = app_.State();
  s.ReelMax = 7;
  s.BetDirections = 0;
  s.Money = 80000;
  s.BetUnit = 100;
  form_["Label5"].SetCaption(Dollars(s.Money));
  app_.Form6().Show();
  form_.Hide();
}

void MainScreen::ShowMoney() { form_["Label5"].SetCaption(Dollars(app_.State().Money)); }

void MainScreen::ShowMarkers(bool shown) {
  for (int i = 0; i < kMarkers; ++i) form_("Label15", i).SetVisible(shown);
}

void MainScreen::ShowMarker(std::int64_t index) {
  if (index >= 0 && index < kMarkers) form_("Label15", static_cast<int>(index)).SetVisible(true);
}

void MainScreen::ShowBetting() {
  form_["Command1"].SetVisible(false);
  for (const char* stop : kStopButton) form_[stop].SetVisible(false);
  form_["Command5"].SetVisible(true);
  form_["Command6"].SetVisible(true);
  form_["Command14"].SetVisible(true);
}

// --- Spin ---

void MainScreen::StartClick() {
  MaxUsed = 0;
  SequenceStep = 0;
  form_["Label4"].SetCaption("");
  if (FirstSpinDone) {
    form_["Label37"].SetCaption("+0");
  } else {
    form_["Label37"].SetCaption("");
    FirstSpinDone = true;
  }
  for (const char* timer : kReelTimer) form_[timer].SetEnabled(true);
  for (const char* stop : kStopButton) form_[stop].SetVisible(true);
  form_["Command1"].SetVisible(false);
  form_["Command5"].SetVisible(false);
  form_["Command6"].SetVisible(false);
  form_["Command14"].SetVisible(false);
  // KeyDown is attached to Picture1, so the keys need the focus there to reach it.
  app_.Rt().SetFocus(form_["Picture1"]);
}

void MainScreen::ReelTick(int column) {
  ui::Runtime& rt = app_.Rt();
  const PlayerState& s = app_.State();
  rt.Reseed();
  for (int row = 0; row < 3; ++row) {
    const double u = rt.Rnd();
    std::int64_t n = 0;
    // Infinite fever takes precedence over the other two cases and gives 5..7 whatever ReelMax is.
    if (s.InfiniteFever == 1) {
      n = 4 + DrawOneTo(u, 3);
    } else if (!fever_timer_->Enabled()) {
      n = DrawOneTo(u, s.ReelMax);
    } else {
      // Timed fever keeps to the three highest numbers: ReelMax 7 gives 5..7, while ReelMax 20
      // gives 18..20, which has no 7 and so no jackpot.
      n = DrawOneTo(u, 3) + static_cast<std::int64_t>(s.ReelMax) - 3;
    }
    ReelValue[row][column] = ClampTo<std::int32_t>(n);
  }
  for (int row = 0; row < 3; ++row) cell_[row][column]->SetCaption(FormatPlain(ReelValue[row][column]));
  rt.Yield();
}

void MainScreen::StopClick(int column) {
  // The timer must be off before JudgeSpin looks, or the last stop would not settle the round.
  form_[kReelTimer[column]].SetEnabled(false);
  JudgeSpin();
}

void MainScreen::KeyDown(int keyCode) {
  // Command5 is hidden from START until the round is settled, so its visibility tells which keys
  // count: the stops during a spin, the betting keys between spins.
  if (!form_["Command5"].Visible()) {
    if (keyCode == 37) form_["Command2"].RaiseClick();
    if (keyCode == 40) form_["Command3"].RaiseClick();
    if (keyCode == 39) form_["Command4"].RaiseClick();
  }
  if (form_["Command1"].Visible() && keyCode == 32) form_["Command1"].RaiseClick();
  if (form_["Command5"].Visible()) {
    if (keyCode == 66) form_["Command5"].RaiseClick();
    if (keyCode == 77) form_["Command6"].RaiseClick();
    if (keyCode == 17) form_["Command14"].RaiseClick();
  }
}

// --- Betting ---

void MainScreen::BetClick() {
  PlayerState& s = app_.State();
  if (s.LimitBreak == 1) {
    SatAdd(s.BetDirections, 1);
    SatAdd(s.Money, -100);
    form_["Label13"].SetCaption(FormatPlain(SatMul(100, s.BetDirections)));
    // Only eight markers exist; a ninth and later bet lights none.
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  } else if (s.BetDirections >= kMarkers) {
    app_.Rt().MsgBox("これ以上賭けれません");
  } else {
    // There is no balance test, so a bet may take the money below zero. At BetUnit 200 the third
    // bet shows 600, takes 200 and lights marker 2.
    SatAdd(s.BetDirections, 1);
    form_["Label13"].SetCaption(FormatPlain(SatMul(s.BetUnit, s.BetDirections)));
    SatAdd(s.Money, -static_cast<std::int64_t>(s.BetUnit));
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  }
  form_["Command1"].SetVisible(true);
  ShowMoney();
}

void MainScreen::MaxClick() {
  PlayerState& s = app_.State();
  AdvanceSequenceOnMax();
  // Money 12350 makes 124 directions: 123 hundreds with 50 left over, and 123 is odd.
  if (s.LimitBreak == 1) {
    // The whole money is shown as the stake, but none of it is taken. Debt buys no
    // directions: a negative count would make CLEAR take money instead of returning it.
    s.BetDirections = std::max<std::int32_t>(0, HundredsHalfEven(s.Money));
    form_["Label13"].SetCaption(FormatPlain(s.Money));
    ShowMarkers(true);
  } else if (MaxUsed == 0) {
    // Charges for the directions still missing, so it must run before BetDirections is
    // overwritten: with 3 bets at unit 100 it takes 500, and the stake shown is 800.
    SatAdd(s.Money, -SatMul(s.BetUnit, kMarkers - static_cast<std::int64_t>(s.BetDirections)));
    s.BetDirections = kMarkers;
    MaxUsed = 1;
    form_["Label13"].SetCaption(FormatPlain(SatMul(s.BetUnit, kMarkers)));
    ShowMarkers(true);
  }
  form_["Command1"].SetVisible(true);
  ShowMoney();
}

void MainScreen::ClearClick() {
  PlayerState& s = app_.State();
  SatAdd(s.Money, SatMul(s.BetUnit, s.BetDirections));
  s.BetDirections = 0;
  MaxUsed = 0;
  form_["Label13"].SetCaption("");
  ShowMarkers(false);
  form_["Command1"].SetVisible(false);
  ShowMoney();
}

// --- Payout ---

void MainScreen::JudgeSpin() {
  const PlayerState& s = app_.State();
  // Taken at each stop, when the stake has already gone. Label37 therefore shows the payout
  // itself, not the payout less the stake, and pocket money paid before the last stop is left out.
  MoneyAtStop = s.Money;
  for (const ui::Control* timer : reel_timer_) {
    if (timer->Enabled()) return;
  }
  // The first match ends the search, so a round pays for one direction at most. With three bets,
  // 3-3-3 on top hides 7-7-7 in the middle; with two bets the top row is skipped and the jackpot
  // counts.
  for (const Direction& d : kTestOrder) {
    if (d.index >= s.BetDirections) continue;
    const std::int32_t n = ReelValue[d.cells[0].row][d.cells[0].column];
    if (ReelValue[d.cells[1].row][d.cells[1].column] != n || ReelValue[d.cells[2].row][d.cells[2].column] != n) continue;
    WinDirection = static_cast<std::int16_t>(d.index);
    if (n == kJackpotNumber) {
      PayJackpot();
    } else {
      MatchedNumber = n;
      PayWin();
    }
    return;
  }
  SettleMiss();
}

void MainScreen::PayOut(const char* result, std::int64_t multiple, bool startsFever) {
  PlayerState& s = app_.State();
  form_["Label4"].SetCaption(result);
  // Unit 100, 8 directions and a multiple of 10 pay 8000. BetDirections is a factor, so more
  // directions raise the prize although one direction wins. It must be read before the reset
  // below.
  SatAdd(s.Money, SatMul(SatMul(s.BetUnit, s.BetDirections), multiple));
  s.BetDirections = 0;
  form_["Label13"].SetCaption("");
  if (startsFever) form_["Timer4"].SetEnabled(true);
  ShowMarkers(false);
  ShowMarker(WinDirection);
  ShowBetting();
  ShowMoney();
  form_["Label37"].SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
}

// A matched 5 pays ten times the stake.
void MainScreen::PayWin() { PayOut(N_("当たり!!"), SatMul(MatchedNumber, 2), false); }

void MainScreen::PayJackpot() { PayOut(N_("大当たり!!"), kJackpotNumber, true); }

void MainScreen::SettleMiss() {
  PlayerState& s = app_.State();
  form_["Label4"].SetCaption("はずれ");
  s.BetDirections = 0;
  form_["Label13"].SetCaption("");
  ShowMarkers(false);
  ShowBetting();
  // Bets and payouts do not test the debt. A lost round at -8000 or below ends the game, so a win
  // can still climb back from there.
  if (s.Money <= kDebtLimit) {
    const std::int64_t yen = SatMul(static_cast<std::int64_t>(s.Money) - 8000, 90);
    app_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、約{}円損しています。気を付けましょう"), {FormatPlain(yen)}));
    app_.Rt().End();
  }
  ShowMoney();
  form_["Label37"].SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
}

// --- Fever ---

void MainScreen::FeverTick() {
  form_["Label23"].SetVisible(true);
  // Already running: its count goes on, so the fever ends 30 s after its first tick.
  form_["Timer5"].SetEnabled(true);
}

void MainScreen::FeverEndTick() {
  // Goes off first, because its tick would show Label23 and enable Timer5 again. ReelTick also
  // leaves the timed fever range from here on, before the message appears.
  form_["Timer4"].SetEnabled(false);
  app_.Rt().MsgBox("Fever 終了");
  form_["Label23"].SetVisible(false);
  form_["Timer5"].SetEnabled(false);
}

// --- Pocket money: Timer8 -> Timer7 -> Timer6, which pays and re-arms Timer8 ---
// The chain's own steps switch Timer8 off and on, so a switch-off from outside shows
// only in the PocketMoney flag, which is set together with Timer8. Once it is off the
// chain winds itself down without paying.

void MainScreen::StopPocketChain() {
  // Timer8 needs no call here: the switch turned it off along with the flag, and the chain's ticks
  // do not enable it while the flag is off.
  form_["Timer6"].SetEnabled(false);
  form_["Timer7"].SetEnabled(false);
}

void MainScreen::PocketPayTick() {
  PlayerState& s = app_.State();
  if (s.PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  SatAdd(s.Money, kPocketMoney);
  form_["Label5"].SetCaption(Dollars(s.Money));
  form_["Timer7"].SetEnabled(false);
  form_["Timer8"].SetEnabled(true);
}

void MainScreen::PocketChainTick() {
  if (app_.State().PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  form_["Timer6"].SetEnabled(true);
  form_["Timer8"].SetEnabled(false);
}

void MainScreen::PocketStartTick() { form_["Timer7"].SetEnabled(true); }

// --- Clock ---

void MainScreen::ClockTick() {
  ui::Platform& p = app_.Rt().GetPlatform();
  date_label_->SetCaption(p.DateText());
  time_label_->SetCaption(p.TimeText());
}

}  // namespace tarnivo
