// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's random generator: xoshiro256**, a 64-bit generator cheap enough to reseed
// on every reel tick. No Qt and no clock here: the platform passes its clock reading.
#include <cstdint>

namespace tarnivo::ui {

class RandomGenerator {
 public:
  // Seeds from a clock reading mixed with a count of reseeds: two reseeds never share
  // a seed, even within one clock step.
  void Reseed(std::uint64_t clock_reading);
  double Next();  // uniform in [0, 1), never 1
  std::uint64_t Reseeds() const { return reseeds_; }

 private:
  std::uint64_t state_[4] = {};
  std::uint64_t reseeds_ = 0;
};

}  // namespace tarnivo::ui
