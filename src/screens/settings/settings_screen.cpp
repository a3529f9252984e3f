#include "screens/settings/settings_screen.h"

namespace tarnivo {

SettingsScreen::SettingsScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
