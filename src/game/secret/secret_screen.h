#pragma once
// Form4 secret settings: three cheat switches with their ＯＮ/ＯＦＦ rows and the way back.
#include <cstdint>

#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class SecretScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Secret;

  SecretScreen(Services& game, ui::Form& form);

  void InfiniteFeverClick();
  void PocketMoneyClick();
  void LimitBreakClick();
  void BackClick();

 private:
  static constexpr int kSwitches = 3;  // infinite fever, pocket money, limit break

  // Flips the flag, then shows the row's indicator.
  void Toggle(std::int32_t& flag, int row);
  void ShowSwitch(int row, bool on);

  ui::ControlArray<kSwitches> switches_;
  ui::Control& back_;
  ui::ControlArray<kSwitches> on_marks_;
  ui::ControlArray<kSwitches> off_marks_;
};

}  // namespace tarnivo
