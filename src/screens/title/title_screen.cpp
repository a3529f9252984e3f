/*
 * Wires the form's load, click, timer and close events to member functions through callbacks that
 * capture this, so the screen has to outlive their use. START and settings show another form and
 * hide this one, while END and a close request share one handler. Two timers drive the blinking,
 * and the lights keep their turn in LightsPhase between ticks.
 */
#include "screens/title/title_screen.h"

#include "state/numbers.h"
#include "ui/palette.h"

namespace tarnivo {

namespace {
constexpr int kLightsPerGroup = 20;
using namespace ui::colors;
}  // namespace

TitleScreen::TitleScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_.onLoad = [this] { Load(); };
  form_["Command1"].onClick = [this] { StartClick(); };
  form_["Command2"].onClick = [this] { EndClick(); };
  form_["Command3"].onClick = [this] { SettingsClick(); };
  form_["Timer1"].onTimer = [this] { LogoTick(); };
  form_["Timer2"].onTimer = [this] { LightsTick(); };
  // No control box; a close request from the window manager is END.
  form_.onCloseRequest = [this] { EndClick(); };
}

void TitleScreen::Load() { LightsPhase = true; }

void TitleScreen::StartClick() {
  PlayerState& s = app_.State();
  SatAdd(s.StartCount, 1);
  // The count is already raised here: a START from 0 leaves PocketMoney alone, and the next, at 2,
  // sets it to 1.
  if (s.StartCount >= 2) {
    s.PocketMoney = 1;
    app_.Form1()["Timer8"].SetEnabled(true);
  }
  app_.Form1().Show();
  form_.Hide();
}

void TitleScreen::EndClick() { app_.Rt().End(); }

void TitleScreen::SettingsClick() {
  app_.Form4().Show();
  form_.Hide();
}

void TitleScreen::LogoTick() {
  ui::Control& red = form_("rogo", 1);
  ui::Control& yellow = form_("rogo", 2);
  if (!red.Visible()) {
    red.SetVisible(true);
    yellow.SetVisible(false);
  } else if (!yellow.Visible()) {
    yellow.SetVisible(true);
    red.SetVisible(false);
  }
}

void TitleScreen::LightsTick() {
  const char* lit = LightsPhase ? "Label1" : "Label2";
  const char* dark = LightsPhase ? "Label2" : "Label1";
  for (int i = 0; i < kLightsPerGroup; ++i) form_(lit, i).SetForeColor(kLightYellow);
  for (int i = 0; i < kLightsPerGroup; ++i) form_(dark, i).SetForeColor(kBlack);
  // Flipped last because both group names above are chosen from it.
  LightsPhase = !LightsPhase;
}

}  // namespace tarnivo
