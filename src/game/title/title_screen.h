#pragma once
// Form6 title screen: blinking lights and logo, START, END and the off-window 設定.
#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class TitleScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Title;

  TitleScreen(Services& game, ui::Form& form);

  void Load();
  void StartClick();
  void EndClick();
  void SettingsClick();
  void LogoTick();
  void LightsTick();

 private:
  static constexpr int kLightsPerGroup = 20;

  // True: the next lights tick lights the first group.
  bool LightsPhase = false;

  ui::Control& start_;
  ui::Control& end_;
  ui::Control& settings_;  // off the window's edge
  ui::Control& logo_timer_;
  ui::Control& lights_timer_;
  ui::ControlArray<2> logos_;  // red, yellow
  // Two groups of lights that take turns.
  ui::ControlArray<kLightsPerGroup> first_lights_;
  ui::ControlArray<kLightsPerGroup> second_lights_;
};

}  // namespace tarnivo
