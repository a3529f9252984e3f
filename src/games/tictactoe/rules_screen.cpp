#include "games/tictactoe/rules_screen.h"

namespace tarnivo {

RulesScreen::RulesScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
