// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace tarnivo::ui {

// Colours are &H00BBGGRR& values. Values with the high bit set name a system colour
// (&H8000000E& is the highlight-text colour); kDefaultColor leaves the toolkit's own.
using Color = std::uint32_t;
inline constexpr Color kDefaultColor = 0xFFFFFFFFU;
inline constexpr Color kSysHighlightText = 0x8000000EU;
inline constexpr bool IsSystemColor(Color c) { return c != kDefaultColor && (c & 0x80000000U) != 0; }

inline constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}
inline constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace tarnivo::ui
