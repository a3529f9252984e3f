/*
 * Stores the app and form references and wires no handlers.
 */
#include "games/tictactoe/tictactoe_screen.h"

namespace tarnivo {

TicTacToeScreen::TicTacToeScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
