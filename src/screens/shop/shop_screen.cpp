#include "screens/shop/shop_screen.h"

namespace tarnivo {

ShopScreen::ShopScreen(App& app, ui::Form& form) : app_(app), form_(form) { (void)app_; (void)form_; }

}  // namespace tarnivo
