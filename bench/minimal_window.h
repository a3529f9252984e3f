// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The baseline the game is measured against: a bare Qt window of the main screen's
// size with nine 72-point cells and one 1 ms precise timer that sets one cell's text
// per tick, round the nine.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

#include "reel_cells.h"

namespace tarnivo::bench {

inline constexpr const char* kMinimalTitle = "Tarnivo minimal";

class MinimalWindow {
 public:
  MinimalWindow();
  MinimalWindow(const MinimalWindow&) = delete;
  MinimalWindow& operator=(const MinimalWindow&) = delete;

  void Show() { window_.show(); }
  void StartTicking() { timer_.start(); }
  void StopTicking() { timer_.stop(); }
  std::uint64_t Ticks() const { return ticks_; }
  QWidget& Window() { return window_; }

 private:
  void Tick();

  QWidget window_;
  std::array<QLabel*, 9> cells_{};
  QTimer timer_;
  std::uint64_t ticks_ = 0;
};

}  // namespace tarnivo::bench
