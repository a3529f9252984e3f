// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form8 twelve-reel hell level: every tick of a spin costs $1000; twelve equal reels
// pay 100 times their number.
#include <cstdint>

#include "game/hell/hell_form.h"
#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class HellScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Hell;

  static constexpr int kReels = HellForm::kReels;
  static constexpr std::int64_t kTickCost = 1000;
  static constexpr std::int64_t kPayPerPoint = 100;

  HellScreen(Services& game, HellForm& ui);

  void BackClick();
  void StartClick();
  void StopClick();
  void Tick();

 private:
  friend struct testing::Probe;

  std::int32_t RunSpend = 0;  // charged since the last START
  HellForm& ui_;              // its window's controls
};

}  // namespace tarnivo
