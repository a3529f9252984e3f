// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The virtual key codes a KeyDown handler receives (the classic Windows values).
namespace tarnivo::ui {

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyB = 66;
inline constexpr int kKeyM = 77;
inline constexpr int kKeyF1 = 112;

}  // namespace tarnivo::ui
