#pragma once
// Form8 twelve-reel hell level.
#include "app/app.h"

namespace tarnivo {

class HellScreen final : public Screen {
 public:
  HellScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
