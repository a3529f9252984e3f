#include "games/gems/gems_screen.h"

namespace tarnivo {

GemsScreen::GemsScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
