// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The second baseline: what a careful Qt programmer writes first for three spinning
// reel columns. Nine 72-point labels; three 1 ms precise timers, one per column, each
// putting new digits into a model; a 16 ms frame timer that sets the text of the labels
// whose digit changed since the last frame. No processEvents anywhere.
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

#include "reel_cells.h"

namespace tarnivo::bench {

inline constexpr const char* kPeerTitle = "Tarnivo careful peer";

class CarefulPeer {
 public:
  CarefulPeer();
  CarefulPeer(const CarefulPeer&) = delete;
  CarefulPeer& operator=(const CarefulPeer&) = delete;

  void Show() { window_.show(); }
  void StartSpinning();
  std::uint64_t Ticks(int column) const { return columns_[static_cast<std::size_t>(column)].ticks; }
  std::uint64_t Frames() const { return frames_; }
  QWidget& Window() { return window_; }

 private:
  struct Column {
    QTimer timer;
    std::uint64_t ticks = 0;
  };
  void Tick(int column);
  void Frame();

  QWidget window_;
  std::array<QLabel*, 9> cells_{};
  std::array<int, 9> digits_{};
  std::array<int, 9> shown_{};
  std::array<Column, 3> columns_;
  QTimer frame_;
  std::uint64_t frames_ = 0;
  std::uint32_t random_ = 2463534242U;
};

}  // namespace tarnivo::bench
