// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form3 settings: the main screen's colour theme, the bet unit, and the way on to
// the game, the shop and the noughts-and-crosses game.
#include <cstdint>

#include "game/screen.h"
#include "game/settings/settings_form.h"
#include "ui/control_array.h"

namespace tarnivo {

class SettingsScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Settings;

  SettingsScreen(Services& game, SettingsForm& ui);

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

  SettingsForm& ui_;  // its window's controls
};

}  // namespace tarnivo
