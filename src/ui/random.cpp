// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/random.h"

namespace tarnivo::ui {

namespace {
std::uint64_t SplitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

std::uint64_t Rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

// The count is raised before mixing, so the first reseed mixes in 1, not 0. Each state word is the
// mix of the one before it, so one 64-bit seed fills all four. Call this before the first Next,
// which returns 0 every time from the zero-initialised state.
void RandomGenerator::Reseed(std::uint64_t clock_reading) {
  ++reseeds_;
  std::uint64_t x = SplitMix64(clock_reading) ^ SplitMix64(reseeds_ * 0xD1B54A32D192ED03ULL);
  for (std::uint64_t& word : state_) {
    x = SplitMix64(x);
    word = x;
  }
}

double RandomGenerator::Next() {
  std::uint64_t* s = state_;
  // The output comes from s[1] as it stands before the steps below change it.
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  // 53 random bits: exactly uniform in [0, 1).
  return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace tarnivo::ui
