// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form7 rules of noughts and crosses.
#include "game/screen.h"
#include "game/tictactoe/rules_form.h"

namespace tarnivo {

class RulesScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Rules;

  RulesScreen(Services& game, RulesForm& ui);
};

}  // namespace tarnivo
