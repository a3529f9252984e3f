#pragma once
// Form9 gem exploration.
#include "app/app.h"

namespace tarnivo {

class GemsScreen final : public Screen {
 public:
  GemsScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
