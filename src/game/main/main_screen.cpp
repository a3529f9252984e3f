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
constexpr std::int32_t kJackpotNumber = 7;
constexpr std::int32_t kDebtLimit = -8000;
constexpr std::int32_t kPocketMoney = 1000;

struct Cell {
  int row, column;
};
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
  return static_cast<std::int64_t>(std::floor(u * static_cast<double>(span) + 1.0));
}

// Money / 100 to the nearest whole number, halves to the even neighbour.
std::int32_t HundredsHalfEven(std::int32_t money) {
  std::int32_t q = money / 100;
  const std::int32_t r = money % 100;  // same sign as money
  const std::int32_t away = money < 0 ? -1 : 1;
  const std::int32_t abs_r = r < 0 ? -r : r;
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

MainScreen::MainScreen(Services& game, ui::Form& form)
    : Screen(game, form),
      // Rows top, middle, bottom.
      cells_{{{form, {"Label1", "Label2", "Label3"}},
              {form, {"Label6", "Label7", "Label8"}},
              {form, {"Label9", "Label10", "Label11"}}}},
      reel_timers_(form, {"Timer1", "Timer2", "Timer3"}),
      stops_(form, {"Command2", "Command3", "Command4"}),
      start_(form["Command1"]),
      keys_(form["Picture1"]),
      bet_(form["Command5"]),
      max_(form["Command6"]),
      clear_(form["Command14"]),
      stake_(form["Label13"]),
      result_(form["Label4"]),
      gain_(form["Label37"]),
      money_(form["Label5"]),
      unit_(form["Label34"]),
      markers_(form, "Label15"),
      fever_sign_(form["Label23"]),
      fever_timer_(form["Timer4"]),
      fever_end_timer_(form["Timer5"]),
      pocket_pay_timer_(form["Timer6"]),
      pocket_chain_timer_(form["Timer7"]),
      pocket_start_timer_(form["Timer8"]),
      clock_timer_(form["Timer9"]),
      date_(form["Label35"]),
      time_(form["Label36"]),
      end_(form["Command7"]),
      shop_(form["Command8"]),
      settings_(form["Command9"]),
      intro_button_(form["Command10"]),
      intro_(form["Label25"]),
      save_(form["Command12"]),
      load_(form["Command18"]),
      travel_(form["Command13"]),
      title_(form["Label12"]),
      code_box_(form["Text1"]),
      decide_(form["Command11"]),
      heading_(form["Label14"]),
      row_guides_(form, {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Line10", "Line11",
                         "Line12", "Line13"}),
      diagonal_guides_(form, {"line26", "Line27", "Line28", "Line29", "Line30", "Line31", "Line32", "Line33"}) {
  game_.Money().Attach(MoneyDisplay::Where::Main, money_);
  form_.on_load = [this] { Load(); };
  WireReels();
  WireCommands();
  WireHiddenCommand();
}

void MainScreen::WireReels() {
  start_.on_click = [this] { StartClick(); };
  for (int c = 0; c < 3; ++c) {
    stops_[c].on_click = [this, c] { StopClick(c); };
    reel_timers_[c].on_timer = [this, c] { ReelTick(c); };
  }
  keys_.on_key_down = [this](int key) { KeyDown(key); };
  bet_.on_click = [this] { BetClick(); };
  max_.on_click = [this] { MaxClick(); };
  clear_.on_click = [this] { ClearClick(); };
  fever_timer_.on_timer = [this] { FeverTick(); };
  fever_end_timer_.on_timer = [this] { FeverEndTick(); };
  pocket_pay_timer_.on_timer = [this] { PocketPayTick(); };
  pocket_chain_timer_.on_timer = [this] { PocketChainTick(); };
  pocket_start_timer_.on_timer = [this] { PocketStartTick(); };
  clock_timer_.on_timer = [this] { ClockTick(); };
  // The window's close request is the END button.
  form_.on_close_request = [this] { EndClick(); };
}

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

void MainScreen::ShowBetUnit(std::int32_t unit) { unit_.SetCaption(FormatPlain(unit)); }

void MainScreen::ApplyTheme(const Theme& t) {
  form_.SetBackColor(t.background);
  for (ui::Control* c : {&result_, &money_}) c->SetForeColor(t.result_and_money);
  for (ui::Control* c : {&title_, &heading_}) c->SetForeColor(t.title_and_heading);
  for (ui::Control& marker : markers_) marker.SetForeColor(t.markers);
  for (ui::Control& line : row_guides_) line.SetBorderColor(t.row_guides);
  for (ui::Control& line : diagonal_guides_) line.SetBorderColor(t.diagonal_guides);
  for (ui::Control& stop : stops_) stop.SetBackColor(t.stop_buttons);
  for (ui::Control* c : {&date_, &time_}) c->SetForeColor(t.clock);
  fever_sign_.SetForeColor(t.fever);
}

void MainScreen::ShowMarkers(bool shown) {
  for (ui::Control& marker : markers_) marker.SetVisible(shown);
}

void MainScreen::ShowMarker(std::int64_t index) {
  if (index >= 0 && index < kMarkers) markers_[static_cast<std::size_t>(index)].SetVisible(true);
}

void MainScreen::ShowBetting() {
  start_.SetVisible(false);
  for (ui::Control& stop : stops_) stop.SetVisible(false);
  bet_.SetVisible(true);
  max_.SetVisible(true);
  clear_.SetVisible(true);
}

// --- Spin ---

void MainScreen::StartClick() {
  MaxUsed = 0;
  SequenceStep = 0;
  result_.SetCaption("");
  if (FirstSpinDone) {
    gain_.SetCaption("+0");
  } else {
    gain_.SetCaption("");
    FirstSpinDone = true;
  }
  for (ui::Control& timer : reel_timers_) timer.SetEnabled(true);
  for (ui::Control& stop : stops_) stop.SetVisible(true);
  start_.SetVisible(false);
  bet_.SetVisible(false);
  max_.SetVisible(false);
  clear_.SetVisible(false);
  game_.Rt().SetFocus(keys_);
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
    } else if (!fever_timer_.Enabled()) {
      n = DrawOneTo(u, s.ReelMax);
    } else {
      n = DrawOneTo(u, 3) + static_cast<std::int64_t>(s.ReelMax) - 3;
    }
    ReelValue[row][column] = ClampTo<std::int32_t>(n);
  }
  const auto c = static_cast<std::size_t>(column);
  for (std::size_t row = 0; row < 3; ++row) cells_[row][c].SetCaption(FormatPlain(ReelValue[row][c]));
  rt.Yield();
}

void MainScreen::StopClick(int column) {
  ui::Control& timer = reel_timers_[static_cast<std::size_t>(column)];
  const bool stops = timer.Enabled();
  timer.SetEnabled(false);
  // A column that stops while others spin says its numbers; the last one the whole spin.
  bool others_spin = false;
  for (const ui::Control& t : reel_timers_) others_spin = others_spin || t.Enabled();
  if (stops && others_spin) {
    static constexpr const char* kColumns[3] = {N_("左の列、{}"), N_("中の列、{}"), N_("右の列、{}")};
    std::array<std::int32_t, 3> numbers{};
    for (std::size_t row = 0; row < 3; ++row) numbers[row] = ReelValue[row][static_cast<std::size_t>(column)];
    game_.Rt().Announce(i18n::Fill(i18n::Tr(kColumns[column]), {SpokenNumbers(numbers)}));
  }
  JudgeSpin();
}

void MainScreen::KeyDown(int key_code) {
  if (!bet_.Visible()) {
    if (key_code == ui::kKeyLeft) stops_[0].RaiseClick();
    if (key_code == ui::kKeyDown) stops_[1].RaiseClick();
    if (key_code == ui::kKeyRight) stops_[2].RaiseClick();
  }
  if (start_.Visible() && key_code == ui::kKeySpace) start_.RaiseClick();
  if (bet_.Visible()) {
    if (key_code == ui::kKeyB) bet_.RaiseClick();
    if (key_code == ui::kKeyM) max_.RaiseClick();
    if (key_code == ui::kKeyControl) clear_.RaiseClick();
  }
}

// --- Betting ---

void MainScreen::BetClick() {
  PlayerState& s = game_.State();
  if (s.LimitBreak == 1) {
    SatAdd(s.BetDirections, 1);
    SatAdd(s.Money, -100);
    stake_.SetCaption(FormatPlain(SatMul(100, s.BetDirections)));
    // Only eight markers exist; a ninth and later bet lights none.
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  } else if (s.BetDirections >= kMarkers) {
    game_.Rt().MsgBox("これ以上賭けれません");
  } else {
    SatAdd(s.BetDirections, 1);
    stake_.SetCaption(FormatPlain(SatMul(s.BetUnit, s.BetDirections)));
    SatAdd(s.Money, -static_cast<std::int64_t>(s.BetUnit));
    ShowMarker(static_cast<std::int64_t>(s.BetDirections) - 1);
  }
  start_.SetVisible(true);
  ShowMoney();
  AnnounceStake();
}

void MainScreen::AnnounceStake() {
  const PlayerState& s = game_.State();
  ui::Runtime& rt = game_.Rt();
  if (stake_.Caption().empty()) {
    rt.Announce(i18n::Fill(i18n::Tr("賭けなし、{}"), {money_.Caption()}));
  } else {
    rt.Announce(i18n::Fill(i18n::Tr("{}方向に賭け、{}、{}"),
                           {FormatPlain(s.BetDirections), stake_.Caption(), money_.Caption()}));
  }
}

void MainScreen::MaxClick() {
  PlayerState& s = game_.State();
  AdvanceSequenceOnMax();
  if (s.LimitBreak == 1) {
    // The whole money is shown as the stake, but none of it is taken. Debt buys no
    // directions: a negative count would make CLEAR take money instead of returning it.
    s.BetDirections = std::max<std::int32_t>(0, HundredsHalfEven(s.Money));
    stake_.SetCaption(FormatPlain(s.Money));
    ShowMarkers(true);
  } else if (MaxUsed == 0) {
    SatAdd(s.Money, -SatMul(s.BetUnit, kMarkers - static_cast<std::int64_t>(s.BetDirections)));
    s.BetDirections = kMarkers;
    MaxUsed = 1;
    stake_.SetCaption(FormatPlain(SatMul(s.BetUnit, kMarkers)));
    ShowMarkers(true);
  }
  start_.SetVisible(true);
  ShowMoney();
  AnnounceStake();
}

void MainScreen::ClearClick() {
  PlayerState& s = game_.State();
  SatAdd(s.Money, SatMul(s.BetUnit, s.BetDirections));
  s.BetDirections = 0;
  MaxUsed = 0;
  stake_.SetCaption("");
  ShowMarkers(false);
  start_.SetVisible(false);
  ShowMoney();
  AnnounceStake();
}

// --- Payout ---

void MainScreen::JudgeSpin() {
  const PlayerState& s = game_.State();
  MoneyAtStop = s.Money;
  for (const ui::Control& timer : reel_timers_) {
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
                       {rows[0], rows[1], rows[2], result_.Caption(),
                        Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop), money})
          : i18n::Fill(i18n::Tr("{}／{}／{}、{}、{}"), {rows[0], rows[1], rows[2], result_.Caption(), money});
  if (fever_starts) text = i18n::Fill(i18n::Tr("{}、{}"), {text, fever_sign_.Caption()});
  game_.Rt().Announce(text);
}

void MainScreen::PayOut(const char* result, std::int64_t multiple, bool starts_fever) {
  PlayerState& s = game_.State();
  // A jackpot in a fever keeps the fever's end where it was: no new fever to announce.
  const bool fever_starts = starts_fever && !fever_timer_.Enabled();
  result_.SetCaption(result);
  SatAdd(s.Money, SatMul(SatMul(s.BetUnit, s.BetDirections), multiple));
  s.BetDirections = 0;
  stake_.SetCaption("");
  if (starts_fever) fever_timer_.SetEnabled(true);
  ShowMarkers(false);
  ShowMarker(WinDirection);
  ShowBetting();
  ShowMoney();
  gain_.SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
  AnnounceSpin(true, fever_starts);
}

void MainScreen::PayWin() { PayOut(N_("当たり!!"), SatMul(MatchedNumber, 2), false); }

void MainScreen::PayJackpot() { PayOut(N_("大当たり!!"), kJackpotNumber, true); }

void MainScreen::SettleMiss() {
  PlayerState& s = game_.State();
  result_.SetCaption("はずれ");
  s.BetDirections = 0;
  stake_.SetCaption("");
  ShowMarkers(false);
  ShowBetting();
  // Before the box that may end the run: the listener hears the spin that ended it.
  AnnounceSpin(false, false);
  if (s.Money <= kDebtLimit) {
    game_over_ = true;
    const std::int64_t yen = SatMul(static_cast<std::int64_t>(s.Money) - 8000, 90);
    game_.Rt().MsgBox(i18n::Fill(i18n::Tr("実際の場合、約{}円損しています。気を付けましょう"), {FormatPlain(yen)}));
    game_.Rt().End();
  }
  ShowMoney();
  gain_.SetCaption(Gain(static_cast<std::int64_t>(s.Money) - MoneyAtStop));
}

// --- Fever ---

void MainScreen::FeverTick() {
  fever_sign_.SetVisible(true);
  // Already running: its count goes on, so the fever ends 30 s after its first tick.
  fever_end_timer_.SetEnabled(true);
}

void MainScreen::FeverEndTick() {
  fever_timer_.SetEnabled(false);
  // The box says it: a listener hears a box's text once.
  game_.Rt().MsgBox("Fever 終了");
  fever_sign_.SetVisible(false);
  fever_end_timer_.SetEnabled(false);
}

// --- Pocket money: start -> chain -> pay, which pays and re-arms the start timer ---
// The chain's own steps switch the start timer off and on, so a switch-off from outside
// shows only in the PocketMoney flag, which SwitchPocketMoney sets together with the
// start timer. Once it is off the chain winds itself down without paying.

void MainScreen::StopPocketChain() {
  pocket_pay_timer_.SetEnabled(false);
  pocket_chain_timer_.SetEnabled(false);
}

void MainScreen::PocketPayTick() {
  PlayerState& s = game_.State();
  if (s.PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  SatAdd(s.Money, kPocketMoney);
  ShowMoney();
  game_.Rt().Announce(i18n::Fill(i18n::Tr("お小遣い {}、{}"), {Gain(kPocketMoney), money_.Caption()}));
  pocket_chain_timer_.SetEnabled(false);
  pocket_start_timer_.SetEnabled(true);
}

void MainScreen::PocketChainTick() {
  if (game_.State().PocketMoney != 1) {
    StopPocketChain();
    return;
  }
  pocket_pay_timer_.SetEnabled(true);
  pocket_start_timer_.SetEnabled(false);
}

void MainScreen::SwitchPocketMoney(bool on) {
  game_.State().PocketMoney = on ? 1 : 0;
  pocket_start_timer_.SetEnabled(on);
}

void MainScreen::PocketStartTick() { pocket_chain_timer_.SetEnabled(true); }

// --- Clock ---

void MainScreen::ClockTick() {
  ui::Platform& p = game_.Rt().GetPlatform();
  date_.SetCaption(p.DateText());
  time_.SetCaption(p.TimeText());
}

}  // namespace tarnivo
