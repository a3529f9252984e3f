#pragma once
// Form6 title screen.
#include "app/app.h"

namespace tarnivo {

class TitleScreen final : public Screen {
 public:
  TitleScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
