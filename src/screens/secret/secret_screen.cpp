#include "screens/secret/secret_screen.h"

namespace tarnivo {

SecretScreen::SecretScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
