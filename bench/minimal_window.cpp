// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "minimal_window.h"

#include <QString>

namespace tarnivo::bench {

MinimalWindow::MinimalWindow() : cells_(MakeReelCells(window_, kMinimalTitle)) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void MinimalWindow::Tick() {
  // Each cell gets a different digit on every visit, so every set is a real change.
  const std::uint64_t n = ticks_++;
  cells_[n % 9]->setText(QString::number(static_cast<int>((n / 9) % 7) + 1));
}

}  // namespace tarnivo::bench
