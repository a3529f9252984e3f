#pragma once
// Form4 secret settings: three cheat switches with their ＯＮ/ＯＦＦ rows and the way back.
#include <cstdint>
#include <functional>

#include "app/app.h"

namespace tarnivo {

class SecretScreen final : public Screen {
 public:
  SecretScreen(App& app, ui::Form& form);

  void InfiniteFeverClick();  // Command1
  void PocketMoneyClick();    // Command2
  void LimitBreakClick();     // Command3
  void BackClick();           // Command4

 private:
  // Flips the flag, runs afterFlag with the new position, then shows the row's indicator.
  void Toggle(std::int32_t& flag, int row, const std::function<void(bool on)>& afterFlag = {});

  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
