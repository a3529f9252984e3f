#pragma once
// Form8 twelve-reel hell level: every tick of a spin costs $1000; twelve equal reels
// pay 100 times their number.
#include <cstdint>

#include "app/app.h"

namespace tarnivo {

class HellScreen final : public Screen {
 public:
  static constexpr int kReels = 12;
  static constexpr std::int64_t kTickCost = 1000;
  static constexpr std::int64_t kPayPerPoint = 100;

  HellScreen(App& app, ui::Form& form);

  std::int32_t RunSpend = 0;  // charged since the last START

  void BackClick();   // Command1
  void StartClick();  // Command2
  void StopClick();   // Command3
  void Tick();        // Timer1

 private:
  // The controls a 1 ms tick touches, looked up once.
  ui::Control* timer_ = nullptr;
  ui::Control* spend_label_ = nullptr;
  ui::Control* reels_[kReels] = {};
  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
