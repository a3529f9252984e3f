// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form4 secret settings: three cheat switches with their ＯＮ/ＯＦＦ rows and the way back.
#include <cstdint>

#include "game/screen.h"
#include "game/secret/secret_form.h"
#include "ui/control_array.h"

namespace tarnivo {

class SecretScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Secret;

  SecretScreen(Services& game, SecretForm& ui);

  void InfiniteFeverClick();
  void PocketMoneyClick();
  void LimitBreakClick();
  void BackClick();

 private:
  static constexpr int kSwitches = SecretForm::kSwitches;

  // Flips the flag, then shows the row's indicator.
  void Toggle(std::int32_t& flag, int row);
  void ShowSwitch(int row, bool on);

  SecretForm& ui_;  // its window's controls
};

}  // namespace tarnivo
