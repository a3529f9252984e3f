#pragma once
// Form7 rules of noughts and crosses.
#include "app/app.h"

namespace tarnivo {

class RulesScreen final : public Screen {
 public:
  RulesScreen(App& app, ui::Form& form);
};

}  // namespace tarnivo
