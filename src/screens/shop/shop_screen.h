#pragma once
// Form2 shop.
#include "app/app.h"

namespace tarnivo {

class ShopScreen final : public Screen {
 public:
  ShopScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
