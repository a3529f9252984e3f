// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/title/title_screen.h"

#include "game/main/main_screen.h"
#include "state/numbers.h"
#include "ui/palette.h"

namespace tarnivo {

namespace {
using namespace ui::colors;
}  // namespace

// The handlers capture this, so the screen must stay at its address for as long as the form can
// call them.
TitleScreen::TitleScreen(Services& game, TitleForm& ui) : Screen(game, ui.form), ui_(ui) {
  form_.on_load = [this] { Load(); };
  ui_.start.on_click = [this] { StartClick(); };
  ui_.end.on_click = [this] { EndClick(); };
  ui_.settings.on_click = [this] { SettingsClick(); };
  ui_.logo_timer.on_timer = [this] { LogoTick(); };
  ui_.lights_timer.on_timer = [this] { LightsTick(); };
  // No control box; a close request from the window manager is END.
  form_.on_close_request = [this] { EndClick(); };
}

// True matches the colours the form starts with: the second group is yellow, so the first tick
// lights the first group.
void TitleScreen::Load() { LightsPhase = true; }

void TitleScreen::StartClick() {
  PlayerState& s = game_.State();
  SatAdd(s.StartCount, 1);
  // The count is raised before the test: the start that takes it from 0 to 1 leaves pocket money
  // alone, the next one, reaching 2, switches it on.
  if (s.StartCount >= 2) game_.Nav().Get<MainScreen>().SwitchPocketMoney(true);
  game_.Nav().Show(Place::Main);
  form_.Hide();
}

void TitleScreen::EndClick() { game_.Rt().End(); }

void TitleScreen::SettingsClick() {
  game_.Nav().Show(Place::Secret);
  form_.Hide();
}

// Keeps no phase of its own but reads it from the controls: whichever logo is hidden is shown and
// the other hidden.
void TitleScreen::LogoTick() {
  ui::Control& red = ui_.logos[0];
  ui::Control& yellow = ui_.logos[1];
  if (!red.Visible()) {
    red.SetVisible(true);
    yellow.SetVisible(false);
  } else if (!yellow.Visible()) {
    yellow.SetVisible(true);
    red.SetVisible(false);
  }
}

void TitleScreen::LightsTick() {
  const auto& lit = LightsPhase ? ui_.first_lights : ui_.second_lights;
  const auto& dark = LightsPhase ? ui_.second_lights : ui_.first_lights;
  for (ui::Control& light : lit) light.SetForeColor(kLightYellow);
  for (ui::Control& light : dark) light.SetForeColor(kBlack);
  // Flipped last, since both choices above must see the same phase.
  LightsPhase = !LightsPhase;
}

}  // namespace tarnivo
