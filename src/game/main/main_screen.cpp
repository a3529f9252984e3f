// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/main/main_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"
#include "ui/keys.h"

namespace tarnivo {

namespace {

constexpr int kMarkers = 8;
// Also the jackpot's payout multiple: three sevens return 7 times the stake and start the fever,
// while three sixes return 12 times through PayWin.
constexpr std::int32_t kJackpotNumber = 7;
// Reaching the limit is enough: SettleMiss compares with <=, so exactly -8000 ends the game.
constexpr std::int32_t kDebtLimit = -8000;
constexpr std::int32_t kPocketMoney = 1000;

struct Cell {
  int row, column;
};
// The index is the direction's place in the betting order and also its marker's number, so a
// direction is covered when index < BetDirections.
struct Direction {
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
  // With u = 0.5 and span 7 the sum is 4.5, which gives 4.
  return static_cast<std::int64_t>(std::floor(u * static_cast<double>(span) + 1.0));
}

// Money / 100 to the nearest whole number, halves to the even neighbour.
std::int32_t HundredsHalfEven(std::int32_t money) {
  // Division truncates toward zero, so the rounding step must go away from zero on either side.
  // 250 leaves q = 2, r = 50 and stays 2; 350 leaves q = 3 and becomes 4; -350 leaves q = -3 and
  // becomes -4.
  std::int32_t q = money / 100;
  const std::int32_t r = money % 100;  // same sign as money
  const std::int32_t away = money < 0 ? -1 : 1;
  const std::int32_t abs_r = r < 0 ? -r : r;
  // The oddness test is != 0 because a negative odd q gives a remainder of -1.
  if (abs_r > 50 || (abs_r == 50 && q % 2 != 0)) q += away;
  return q;
}

// Numbers as a listener hears them: each its own word in ASCII digits, which every speech
// engine says in every language (full-width digits run together are said as nothing or as
// one long number).
std::string SpokenNumbers(const std::array<std::int32_t, 3>& numbers) {
  return FormatPlain(numbers[0]) + ' ' + FormatPlain(numbers[1]) + ' ' + FormatPlain(numbers[2]);
}

}  // namespace

MainScreen::MainScreen(Services& game, MainForm& ui) : Screen(game, ui.form), ui_(ui) {
  game_.Money().Attach(MoneyDisplay::Where::Main, ui_.money);
  form_.on_load = [this] { Load(); };
  WireReels();
  WireCommands();
  WireHiddenCommand();
}

void MainScreen::WireReels() {
  ui_.start.on_click = [this] { StartClick(); };
  for (int c = 0; c < 3; ++c) {
    ui_.stops[c].on_click = [this, c] { StopClick(c); };
    ui_.reel_timers[c].on_timer = [this, c] { ReelTick(c); };
  }
  ui_.keys.on_key_down = [this](int key) { KeyDown(key); };
  ui_.bet.on_click = [this] { BetClick(); };
  ui_.max.on_click = [this] { MaxClick(); };
  ui_.clear.on_click = [this] { ClearClick(); };
  ui_.fever_timer.on_timer = [this] { FeverTick(); };
  ui_.fever_end_timer.on_timer = [this] { FeverEndTick(); };
  ui_.pocket_pay_timer.on_timer = [this] { PocketPayTick(); };
  ui_.pocket_chain_timer.on_timer = [this] { PocketChainTick(); };
  ui_.pocket_start_timer.on_timer = [this] { PocketStartTick(); };
  ui_.clock_timer.on_timer = [this] { ClockTick(); };
  // The spin's keys work as soon as the screen opens; Tab still starts from BET.
  form_.on_show = [this] { game_.Rt().SetFocus(ui_.keys); };
  // The window's close request is the END button.
  form_.on_close_request = [this] { EndClick(); };
}

// Sets the values of a fresh game, then hands over to the title screen with this form hidden.
void MainScreen::Load() {
  PlayerState& s = game_.State();
  s.ReelMax = 7;
  s.BetDirections = 0;
  s.Money = 80000;
  s.BetUnit = 100;
  ShowMoney();
  game_.Nav().Show(Place::Title);
  form_.Hide();
}

void MainScreen::ShowMoney() { game_.Money().Show(MoneyDisplay::Where::Main); }

void MainScreen::ShowBetUnit(std::int32_t unit) { ui_.unit.SetCaption(FormatPlain(unit)); }

void MainScreen::ApplyTheme(const Theme& t) {
  form_.SetBackColor(t.background);
  for (ui::Control* c : {&ui_.result, &ui_.money}) c->SetForeColor(t.result_and_money);
  for (ui::Control* c : {&ui_.title, &ui_.heading}) c->SetForeColor(t.title_and_heading);
  for (ui::Control& marker : ui_.markers) marker.SetForeColor(t.markers);
  for (ui::Control& line : ui_.row_guides) line.SetBorderColor(t.row_guides);
  for (ui::Control& line : ui_.diagonal_guides) line.SetBorderColor(t.diagonal_guides);
  for (ui::Control& stop : ui_.stops) stop.SetBackColor(t.stop_buttons);
  for (ui::Control* c : {&ui_.date, &ui_.time}) c->SetForeColor(t.clock);
  ui_.fever_sign.SetForeColor(t.fever);
}

void MainScreen::ShowMarkers(bool shown) {
  for (ui::Control& marker : ui_.markers) marker.SetVisible(shown);
}

void MainScreen::ShowMarker(std::int64_t index) {
  if (index >= 0 && index < kMarkers) ui_.markers[static_cast<std::size_t>(index)].SetVisible(true);
}

void MainScreen::ShowBetting() {
  ui_.start.SetVisible(false);
  for (ui::Control& stop : ui_.stops) stop.SetVisible(false);
  ui_.bet.SetVisible(true);
  ui_.max.SetVisible(true);
  ui_.clear.SetVisible(true);
}

// --- Spin ---

void MainScreen::StartClick() {
  MaxUsed = 0;
  SequenceStep = 0;
  ui_.result.SetCaption("");
  if (FirstSpinDone) {
    ui_.gain.SetCaption("+0");
  } else {
    ui_.gain.SetCaption("");
    FirstSpinDone = true;
  }
  for (ui::Control& timer : ui_.reel_timers) timer.SetEnabled(true);
  for (ui::Control& stop : ui_.stops) stop.SetVisible(true);
  ui_.start.SetVisible(false);
  ui_.bet.SetVisible(false);
  ui_.max.SetVisible(false);
  ui_.clear.SetVisible(false);
  game_.Rt().SetFocus(ui_.keys);
  game_.Rt().Announce(i18n::Tr("回転"));
}

void MainScreen::ReelTick(int column) {
  ui::Runtime& rt = game_.Rt();
  const PlayerState& s = game_.State();
  rt.Reseed();
  for (int row = 0; row < 3; ++row) {
    const double u = rt.Rnd();
    std::int64_t n = 0;
    if (s.InfiniteFever == 1) {
      n = 4 + DrawOneTo(u, 3);
    } else if (!ui_.fever_timer.Enabled()) {
      n = DrawOneTo(u, s.ReelMax);
    } else {
      n = DrawOneTo(u, 3) + static_cast<std::int64_t>(s.ReelMax) - 3;
    }
    ReelValue[row][column] = ClampTo<std::int32_t>(n);
  }
  const auto c = static_cast<std::size_t>(column);
  for (std::size_t row = 0; row < 3; ++row) ui_.cells[row][c].SetCaption(FormatPlain(ReelValue[row][c]));
  rt.Yield();
}

void MainScreen::StopClick(int column) {
  ui::Control& timer = ui_.reel_timers[static_cast<std::size_t>(column)];
  const bool stops = timer.Enabled();
  timer.SetEnabled(false);
  // A column that stops while others spin says its numbers; the last one the whole spin.
  bool others_spin = false;
  for (const ui::Control& t : ui_.reel_timers) others_spin = others_spin || t.Enabled();
  if (stops && others_spin) {
    static constexpr const char* kColumns[3] = {N_("左の列、{}"), N_("中の列、{}"), N_("右の列、{}")};
    std::array<std::int32_t, 3> numbers{};
    for (std::size_t row = 0; row < 3; ++row) numbers[row] = ReelValue[row][static_cast<std::size_t>(column)];
    game_.Rt().Announce(i18n::Fill(i18n::Tr(kColumns[column]), {SpokenNumbers(numbers)}));
  }
  JudgeSpin();
}

void MainScreen::KeyDown(int key_code) {
  if (!ui_.bet.Visible()) {
    if (key_code == ui::kKeyLeft) ui_.stops[0].RaiseClick();
    if (key_code == ui::kKeyDown) ui_.stops[1].RaiseClick();
    if (key_code == ui::kKeyRight) ui_.stops[2].RaiseClick();
  }
  if (ui_.start.Visible() && key_code == ui::kKeySpace) ui_.start.RaiseClick();
  if (ui_.bet.Visible()) {
    if (key_code == ui::kKeyB) ui_.bet.RaiseClick();
    if (key_code == ui::kKeyM) ui_.max.RaiseClick();
    if (key_code == ui::kKeyControl) ui_.clear.RaiseClick();
  }
}

// --- Betting ---

void MainScreen::BetClick() {
  PlayerState& s = game_.State();
  if (s.LimitBreak == 1) {
    SatAdd(s.BetDirections, 1);
    SatAdd(s.Money, -100);
    ui_.stake.SetCaption(FormatPlain(SatMul(100, s.BetDirections)));
    // Only eight markers exist; a ninth and later bet lights none.
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  } else if (s.BetDirections >= kMarkers) {
    game_.Rt().MsgBox("これ以上賭けれません");
  } else {
    SatAdd(s.BetDirections, 1);
    ui_.stake.SetCaption(FormatPlain(SatMul(s.BetUnit, s.BetDirections)));
    SatAdd(s.Money, -static_cast<std::int64_t>(s.BetUnit));
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  }
  ui_.start.SetVisible(true);
  ShowMoney();
  AnnounceStake();
}

void MainScreen::AnnounceStake() {
  const PlayerState& s = game_.State();
  ui::Runtime& rt = game_.Rt();
  if (ui_.stake.Caption().empty()) {
    rt.Announce(i18n::Fill(i18n::Tr("賭けなし、{}"), {ui_.money.Caption()}));
  } else {
    rt.Announce(i18n::Fill(i18n::Tr("{}方向に賭け、{}、{}"),
                           {FormatPlain(s.BetDirections), ui_.stake.Caption(), ui_.money.Caption()}));
  }
}

void MainScreen::MaxClick() {
  PlayerState& s = game_.State();
  AdvanceSequenceOnMax();
  if (s.LimitBreak == 1) {
    // The whole money is shown as the stake, but none of it is taken. Debt buys no
    // directions: a negative count would make CLEAR take money instead of returning it.
    s.BetDirections = std::max<std::int32_t>(0, HundredsHalfEven(s.Money));
    ui_.stake.SetCaption(FormatPlain(s.Money));
    ShowMarkers(true);
  } else if (MaxUsed == 0) {
    SatAdd(s.Money, -SatMul(s.BetUnit, kMarkers - static_cast<std::int64_t>(s.BetDirections)));
    s.BetDirections = kMarkers;
    MaxUsed = 1;
    ui_.stake.SetCaption(FormatPlain(SatMul(s.BetUnit, kMarkers)));
    ShowMarkers(true);
  }
  ui_.start.SetVisible(true);
  ShowMoney();
  AnnounceStake();
}

void MainScreen::ClearClick() {
  PlayerState& s = game_.State();
  SatAdd(s.Money, SatMul(s.BetUnit, s.BetDirections));
  s.BetDirections = 0;
  MaxUsed = 0;
  ui_.stake.SetCaption("");
  ShowMarkers(false);
  ui_.start.SetVisible(false);
  ShowMoney();
  AnnounceStake();
}

// --- Payout ---

void MainScreen::JudgeSpin() {
  const PlayerState& s = game_.State();
  MoneyAtStop = s.Money;
  for (const ui::Control& timer : ui_.reel_timers) {
    if (timer.Enabled()) return;
  }
  for (const Direction& d : kTestOrder) {
    if (d.index >= s.BetDirections) continue;
    const std::int32_t n = ReelValue[d.cells[0].row][d.cells[0].column];
    if (ReelValue[d.cells[1].row][d.cells[1].column] != n || ReelValue[d.cells[2].row][d.cells[2].column] != n)
      continue;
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

void MainScreen::AnnounceSpin(bool won, bool fever_starts) {
  const PlayerState& s = game_.State();
  std::string rows[3];
  for (std::size_t r = 0; r < 3; ++r) rows[r] = SpokenNumbers(ReelValue[r]);
  const std::string money = Dollars(s.Money);
  std::string text =
      won ? i18n::Fill(i18n::Tr("{}／{}／{}、{}、{}、{}"),
                       {rows[0], rows[1], rows[2], ui_.result.Caption(),
                        Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop), money})
          : i18n::Fill(i18n::Tr("{}／{}／{}、{}、{}"), {rows[0], rows[1], rows[2], ui_.result.Caption(), money});
  if (fever_starts) text = i18n::Fill(i18n::Tr("{}、{}"), {text, ui_.fever_sign.Caption()});
  game_.Rt().Announce(text);
}

void MainScreen::PayOut(const char* result, std::int64_t multiple, bool starts_fever) {
  PlayerState& s = game_.State();
  // A jackpot in a fever keeps the fever's end where it was: no new fever to announce.
  const bool fever_starts = starts_fever && !ui_.fever_timer.Enabled();
  ui_.result.SetCaption(result);
  SatAdd(s.Money, SatMul(SatMul(s.BetUnit, s.BetDirections), multiple));
  s.BetDirections = 0;
  ui_.stake.SetCaption("");
  if (starts_fever) ui_.fever_timer.SetEnabled(true);
  ShowMarkers(false);
  ShowMarker(WinDirection);
  ShowBetting();
  ShowMoney();
  ui_.gain.SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
  AnnounceSpin(true, fever_starts);
}

// The number itself sets the prize: three 4s pay 8 times the stake.
void MainScreen::PayWin() { PayOut(N_("当たり!!"), SatMul(MatchedNumber, 2), false); }

void MainScreen::PayJackpot() { PayOut(N_("大当たり!!"), kJackpotNumber, true); }

void MainScreen::SettleMiss() {
  PlayerState& s = game_.State();
  ui_.result.SetCaption("はずれ");
  s.BetDirections = 0;
  ui_.stake.SetCaption("");
  ShowMarkers(false);
  ShowBetting();
  // Before the box that may end the run: the listener hears the spin that ended it.
  AnnounceSpin(false, false);
  if (s.Money <= kDebtLimit) {
    game_over_ = true;
    const std::int64_t yen = SatMul(static_cast<std::int64_t>(s.Money) - 8000, 90);
    game_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、約{}円損しています。気を付けましょう"),
                                 {FormatPlain(yen), FormatGrouped(-yen)}));
    game_.Rt().End();
  }
  ShowMoney();
  ui_.gain.SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
}

// --- Fever ---

void MainScreen::FeverTick() {
  ui_.fever_sign.SetVisible(true);
  // Already running: its count goes on, so the fever ends 30 s after its first tick.
  ui_.fever_end_timer.SetEnabled(true);
}

void MainScreen::FeverEndTick() {
  ui_.fever_timer.SetEnabled(false);
  // The box says it: a listener hears a box's text once.
  game_.Rt().MsgBox("Fever 終了");
  ui_.fever_sign.SetVisible(false);
  ui_.fever_end_timer.SetEnabled(false);
}

// --- Pocket money: start -> chain -> pay, which pays and re-arms the start timer ---
// The chain's own steps switch the start timer off and on, so a switch-off from outside
// shows only in the PocketMoney flag, which SwitchPocketMoney sets together with the
// start timer. Once it is off the chain winds itself down without paying.

void MainScreen::StopPocketChain() {
  ui_.pocket_pay_timer.SetEnabled(false);
  ui_.pocket_chain_timer.SetEnabled(false);
}

void MainScreen::PocketPayTick() {
  PlayerState& s = game_.State();
  if (s.PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  SatAdd(s.Money, kPocketMoney);
  ShowMoney();
  game_.Rt().Announce(i18n::Fill(i18n::Tr("お小遣い {}、{}"), {Gain(kPocketMoney), ui_.money.Caption()}));
  ui_.pocket_chain_timer.SetEnabled(false);
  ui_.pocket_start_timer.SetEnabled(true);
}

void MainScreen::PocketChainTick() {
  if (game_.State().PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  ui_.pocket_pay_timer.SetEnabled(true);
  ui_.pocket_start_timer.SetEnabled(false);
}

void MainScreen::SwitchPocketMoney(bool on) {
  game_.State().PocketMoney = on ? 1 : 0;
  ui_.pocket_start_timer.SetEnabled(on);
}

void MainScreen::PocketStartTick() { ui_.pocket_chain_timer.SetEnabled(true); }

// --- Clock ---

void MainScreen::ClockTick() {
  ui::Platform& p = game_.Rt().GetPlatform();
  ui_.date.SetCaption(p.DateText());
  ui_.time.SetCaption(p.TimeText());
}

}  // namespace tarnivo
