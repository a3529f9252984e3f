#pragma once
// Form4 secret settings.
#include "app/app.h"

namespace tarnivo {

class SecretScreen final : public Screen {
 public:
  SecretScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
