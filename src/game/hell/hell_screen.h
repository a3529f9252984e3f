#pragma once
// Form8 twelve-reel hell level: every tick of a spin costs $1000; twelve equal reels
// pay 100 times their number.
#include <cstdint>

#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class HellScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Hell;

  static constexpr int kReels = 12;
  static constexpr std::int64_t kTickCost = 1000;
  static constexpr std::int64_t kPayPerPoint = 100;

  HellScreen(Services& game, ui::Form& form);

  void BackClick();
  void StartClick();
  void StopClick();
  void Tick();

 private:
  friend struct testing::Probe;

  std::int32_t RunSpend = 0;  // charged since the last START
  ui::Control& back_;
  ui::Control& start_;
  ui::Control& stop_;
  ui::Control& timer_;
  ui::Control& spend_;
  ui::ControlArray<kReels> reels_;
};

}  // namespace tarnivo
