// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/hell/hell_screen.h"

#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {
constexpr std::int32_t kSpokenEveryTicks = 5000;  // 5 s of 1 ms ticks
}  // namespace

HellScreen::HellScreen(Services& game, HellForm& ui) : Screen(game, ui.form), ui_(ui) {
  ui_.back.on_click = [this] { BackClick(); };
  ui_.start.on_click = [this] { StartClick(); };
  ui_.stop.on_click = [this] { StopClick(); };
  ui_.timer.on_timer = [this] { Tick(); };
  // The tool window's close box leaves the screen as 戻る does.
  form_.on_close_request = [this] { BackClick(); };
}

void HellScreen::BackClick() {
  // A running spin goes on ticking (and charging) in the background.
  form_.Hide();
  game_.Nav().Show(Place::Main);
}

void HellScreen::StartClick() {
  RunSpend = 0;
  ui_.timer.SetEnabled(true);
  game_.Rt().Announce(i18n::Fill(i18n::Tr("{}、{}"), {i18n::Tr("回転"), Dollars(game_.State().Money)}));
}

void HellScreen::Tick() {
  if (!ui_.timer.Enabled()) return;
  SatAdd(game_.State().Money, -kTickCost);
  SatAdd(RunSpend, kTickCost);
  ui_.spend.SetCaption(FormatPlain(RunSpend));
  ui::Runtime& rt = game_.Rt();
  // The money drains every tick; a listener hears it every few seconds, not every tick.
  if (RunSpend % (kTickCost * kSpokenEveryTicks) == 0) {
    rt.Announce(i18n::Fill(i18n::Tr("使用額 {}、{}"), {FormatPlain(RunSpend), Dollars(game_.State().Money)}));
  }
  rt.Reseed();
  for (int i = 0; i < kReels; ++i) {
    const int digit = std::clamp(static_cast<int>(rt.Rnd() * 9) + 1, 1, 9);
    ui_.reels[static_cast<std::size_t>(i)].SetCaption(std::string(1, static_cast<char>('0' + digit)));
  }
  rt.Yield();
}

void HellScreen::StopClick() {
  ui_.spend.SetCaption("");
  ui_.timer.SetEnabled(false);
  const std::string& first = ui_.reels[0].Caption();
  bool all_equal = true;
  for (std::size_t i = 0; i + 1 < ui_.reels.size(); ++i)
    all_equal = all_equal && ui_.reels[i].Caption() == ui_.reels[i + 1].Caption();
  // Before the first tick every reel is empty: nothing to pay.
  const bool pays = all_equal && first.size() == 1 && first[0] >= '1' && first[0] <= '9';
  if (pays) {
    game_.Rt().MsgBox("おめでとう！！！！！");
    SatAdd(game_.State().Money, kPayPerPoint * (first[0] - '0'));
  }
  // The reels one by one, then the money.
  std::string digits;
  for (const ui::Control& reel : ui_.reels) {
    if (reel.Caption().empty()) continue;
    if (!digits.empty()) digits += ' ';
    digits += reel.Caption();
  }
  if (!digits.empty()) game_.Rt().Announce(i18n::Fill(i18n::Tr("{}、{}"), {digits, Dollars(game_.State().Money)}));
}

}  // namespace tarnivo
