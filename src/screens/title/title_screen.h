#pragma once
// Form6 title screen: blinking lights and logo, START, END and the off-window 設定.
#include "app/app.h"

namespace tarnivo {

class TitleScreen final : public Screen {
 public:
  TitleScreen(App& app, ui::Form& form);

  // True: the next lights tick lights the Label1 group.
  bool LightsPhase = false;

  void Load();
  void StartClick();     // Command1
  void EndClick();       // Command2
  void SettingsClick();  // Command3
  void LogoTick();       // Timer1
  void LightsTick();     // Timer2

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
