// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The named colours the forms and themes use (&H00BBGGRR&).
#include "ui/color.h"

namespace tarnivo::ui::colors {

inline constexpr Color kBlack = 0x00000000;
inline constexpr Color kDarkGrey = 0x00404040;
inline constexpr Color kWhite = 0x00FFFFFF;
inline constexpr Color kRed = 0x000000FF;
inline constexpr Color kBlue = 0x00FF0000;
inline constexpr Color kYellow = 0x0000FFFF;
inline constexpr Color kLightYellow = 0x0025FFFF;
inline constexpr Color kGreen = 0x0000FF00;
inline constexpr Color kDarkGreen = 0x0000C000;
inline constexpr Color kPurple = 0x00C000C0;
inline constexpr Color kAqua = 0x00FFFF00;
// Red 255, green 128, blue 0; read as RRGGBB it would be a blue.
inline constexpr Color kOrange = 0x000080FF;
inline constexpr Color kPaleBlue = 0x00FF8080;
inline constexpr Color kPink = 0x00FFC0FF;

}  // namespace tarnivo::ui::colors
