#pragma once
// Form3 settings: the main screen's colour theme, the bet unit, and the way on to
// the game, the shop and the noughts-and-crosses game.
#include "app/app.h"

namespace tarnivo {

class SettingsScreen final : public Screen {
 public:
  SettingsScreen(App& app, ui::Form& form);

  // Themes in the order 黒 赤 青 黄 緑 紫 水 白 (theme 0 is free).
  void ThemeClick(int theme);  // Command4, Command3, Command5..Command10
  void UnitClick(int unit);    // Command12, Command11, Command13, Command14, Command15
  void BackClick();            // Command1
  void ShopClick();            // Command2
  void TicTacToeClick();       // Command16

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
