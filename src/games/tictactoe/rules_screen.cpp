#include "games/tictactoe/rules_screen.h"

namespace tarnivo {

RulesScreen::RulesScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  (void)app_;
  // Closing only hides it; 遊び方とルール shows it again as it was.
  form_.onCloseRequest = [this] { form_.Hide(); };
}

}  // namespace tarnivo
