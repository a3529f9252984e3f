// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/secret/secret_screen.h"

#include "game/main/main_screen.h"

namespace tarnivo {

SecretScreen::SecretScreen(Services& game, SecretForm& ui) : Screen(game, ui.form), ui_(ui) {
  ui_.switches[0].on_click = [this] { InfiniteFeverClick(); };
  ui_.switches[1].on_click = [this] { PocketMoneyClick(); };
  ui_.switches[2].on_click = [this] { LimitBreakClick(); };
  ui_.back.on_click = [this] { BackClick(); };
  // No control box: a close request from the window manager is ignored.
  form_.on_close_request = [] {};
}

void SecretScreen::ShowSwitch(int row, bool on) {
  ui_.on_marks[static_cast<std::size_t>(row)].SetVisible(on);
  ui_.off_marks[static_cast<std::size_t>(row)].SetVisible(!on);
}

void SecretScreen::Toggle(std::int32_t& flag, int row) {
  flag = flag != 0 ? 0 : 1;
  ShowSwitch(row, flag != 0);
}

void SecretScreen::InfiniteFeverClick() { Toggle(game_.State().InfiniteFever, 0); }

void SecretScreen::PocketMoneyClick() {
  // The flag only records the switch; the payments run through the main screen's timers.
  const bool on = game_.State().PocketMoney == 0;
  game_.Nav().Get<MainScreen>().SwitchPocketMoney(on);
  ShowSwitch(1, on);
}

void SecretScreen::LimitBreakClick() { Toggle(game_.State().LimitBreak, 2); }

void SecretScreen::BackClick() {
  form_.Hide();
  game_.Nav().Show(Place::Main);
}

}  // namespace tarnivo
