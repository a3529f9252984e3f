#include "games/hell/hell_screen.h"

namespace tarnivo {

HellScreen::HellScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
