#pragma once
// Form5 noughts and crosses.
#include "app/app.h"

namespace tarnivo {

class TicTacToeScreen final : public Screen {
 public:
  TicTacToeScreen(App& app, ui::Form& form);

 private:
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
