// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/tictactoe/rules_screen.h"

namespace tarnivo {

RulesScreen::RulesScreen(Services& game, RulesForm& ui) : Screen(game, ui.form) {
  // Closing only hides it; 遊び方とルール shows it again as it was.
  form_.on_close_request = [this] { form_.Hide(); };
}

}  // namespace tarnivo
