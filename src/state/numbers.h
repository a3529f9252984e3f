// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Saturating arithmetic for the game's 32-bit and 16-bit counters.
// Signed overflow is undefined behaviour; every change of Money and the other
// counters goes through these so a result beyond a field's width clamps at its bound.
#include <cstdint>
#include <limits>

namespace tarnivo {

template <typename T>
constexpr T ClampTo(std::int64_t v) {
  constexpr std::int64_t kLo = std::numeric_limits<T>::min();
  constexpr std::int64_t kHi = std::numeric_limits<T>::max();
  return static_cast<T>(v < kLo ? kLo : (v > kHi ? kHi : v));
}

// Adds delta (any 64-bit amount, itself saturated) to a field, clamping at its bounds.
template <typename T>
constexpr void SatAdd(T& field, std::int64_t delta) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<std::int64_t>(field), delta, &sum)) {
    sum = delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  field = ClampTo<T>(sum);
}

// 64-bit product that saturates instead of overflowing (used for products of
// 32-bit values, which always fit, and for shown amounts).
constexpr std::int64_t SatMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) {
    return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return r;
}

}  // namespace tarnivo
