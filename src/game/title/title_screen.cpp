/*
 * Connects the title form's buttons and timers to handlers. START and the settings button show
 * another place and then hide this form, while END and a close request both end the run. The two
 * timers only animate: Load sets the phase that each lights tick uses and then flips.
 */
#include "game/title/title_screen.h"

#include "game/main/main_screen.h"
#include "state/numbers.h"
#include "ui/palette.h"

namespace tarnivo {

namespace {
using namespace ui::colors;
}  // namespace

TitleScreen::TitleScreen(Services& game, ui::Form& form)
    : Screen(game, form),
      start_(form["Command1"]),
      end_(form["Command2"]),
      settings_(form["Command3"]),
      logo_timer_(form["Timer1"]),
      lights_timer_(form["Timer2"]),
      logos_(form, "rogo", 1),
      first_lights_(form, "Label1"),
      second_lights_(form, "Label2") {
  form_.on_load = [this] { Load(); };
  start_.on_click = [this] { StartClick(); };
  end_.on_click = [this] { EndClick(); };
  settings_.on_click = [this] { SettingsClick(); };
  logo_timer_.on_timer = [this] { LogoTick(); };
  lights_timer_.on_timer = [this] { LightsTick(); };
  // No control box; a close request from the window manager is END.
  form_.on_close_request = [this] { EndClick(); };
}

void TitleScreen::Load() { LightsPhase = true; }

void TitleScreen::StartClick() {
  PlayerState& s = game_.State();
  SatAdd(s.StartCount, 1);
  // The count already includes this start: 0 becomes 1 and skips the switch, 1 becomes 2 and makes
  // it.
  if (s.StartCount >= 2) game_.Nav().Get<MainScreen>().SwitchPocketMoney(true);
  game_.Nav().Show(Place::Main);
  form_.Hide();
}

void TitleScreen::EndClick() { game_.Rt().End(); }

void TitleScreen::SettingsClick() {
  game_.Nav().Show(Place::Secret);
  form_.Hide();
}

void TitleScreen::LogoTick() {
  ui::Control& red = logos_[0];
  ui::Control& yellow = logos_[1];
  // With both logos hidden, red comes up first; with both visible, neither branch changes
  // anything.
  if (!red.Visible()) {
    red.SetVisible(true);
    yellow.SetVisible(false);
  } else if (!yellow.Visible()) {
    yellow.SetVisible(true);
    red.SetVisible(false);
  }
}

void TitleScreen::LightsTick() {
  const auto& lit = LightsPhase ? first_lights_ : second_lights_;
  const auto& dark = LightsPhase ? second_lights_ : first_lights_;
  for (ui::Control& light : lit) light.SetForeColor(kLightYellow);
  for (ui::Control& light : dark) light.SetForeColor(kBlack);
  // Flipped after painting, so the next tick swaps yellow and black between the groups.
  LightsPhase = !LightsPhase;
}

}  // namespace tarnivo
