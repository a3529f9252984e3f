#pragma once
// Form3 settings.
#include "app/app.h"

namespace tarnivo {

class SettingsScreen final : public Screen {
 public:
  SettingsScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
