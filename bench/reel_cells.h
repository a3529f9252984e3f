// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The reel grid both baselines draw: a window of the main screen's size with nine
// 72-point cells where the main screen has its reels.
#include <QLabel>
#include <QWidget>

#include <array>

namespace tarnivo::bench {

std::array<QLabel*, 9> MakeReelCells(QWidget& window, const char* title);

}  // namespace tarnivo::bench
