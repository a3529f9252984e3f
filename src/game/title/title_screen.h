// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form6 title screen: blinking lights and logo, START, END and the off-window 設定.
#include "game/screen.h"
#include "game/title/title_form.h"
#include "ui/control_array.h"

namespace tarnivo {

class TitleScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Title;

  TitleScreen(Services& game, TitleForm& ui);

  void Load();
  void StartClick();
  void EndClick();
  void SettingsClick();
  void LogoTick();
  void LightsTick();

 private:
  static constexpr int kLightsPerGroup = TitleForm::kLightsPerGroup;

  // True: the next lights tick lights the first group.
  bool LightsPhase = false;

  TitleForm& ui_;  // its window's controls
};

}  // namespace tarnivo
