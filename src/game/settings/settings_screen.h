#pragma once
// Form3 settings: the main screen's colour theme, the bet unit, and the way on to
// the game, the shop and the noughts-and-crosses game.
#include <cstdint>

#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class SettingsScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Settings;

  SettingsScreen(Services& game, ui::Form& form);

  // Themes in the order 黒 赤 青 黄 緑 紫 水 白 (theme 0 is free).
  void ThemeClick(int theme);
  void UnitClick(int unit);  // in kUnits order
  void BackClick();
  void ShopClick();
  void TicTacToeClick();

  // What the shop sells shows up here.
  void OfferTheme(std::int32_t PlayerState::*colour, bool shown);
  void OfferUnit(int unit);
  void OfferTicTacToe();
  // The offers as a loaded game leaves them.
  void ShowLoaded() override;

 private:
  // Of the `count` marks from `first`, shows only the chosen one.
  void Mark(int first, int count, int chosen);

  ui::ControlArray<8> themes_;
  ui::ControlArray<5> units_;
  ui::ControlArray<13> marks_;  // "SET": 0..4 beside the units, 5..12 beside the themes
  ui::Control& back_;
  ui::Control& shop_;
  ui::Control& tictactoe_;
};

}  // namespace tarnivo
