#include "screens/title/title_screen.h"

namespace tarnivo {

TitleScreen::TitleScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
