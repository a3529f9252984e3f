// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "careful_peer.h"

#include <QString>

namespace tarnivo::bench {

// Ticks write new digits to the model and Frame later copies them to the labels, so a cell's text
// is set at most once per frame however many ticks came before. The timers are wired here but stay
// stopped until StartSpinning.
CarefulPeer::CarefulPeer() : cells_(MakeReelCells(window_, kPeerTitle)) {
  // Matches the zeros in shown_, which Frame compares against.
  for (QLabel* cell : cells_) cell->setText(QStringLiteral("0"));
  for (int c = 0; c < 3; ++c) {
    QTimer& t = columns_[static_cast<std::size_t>(c)].timer;
    t.setTimerType(Qt::PreciseTimer);
    t.setInterval(1);
    QObject::connect(&t, &QTimer::timeout, [this, c] { Tick(c); });
  }
  frame_.setTimerType(Qt::PreciseTimer);
  frame_.setInterval(16);
  QObject::connect(&frame_, &QTimer::timeout, [this] { Frame(); });
}

void CarefulPeer::StartSpinning() {
  for (Column& c : columns_) c.timer.start();
  frame_.start();
}

void CarefulPeer::Tick(int column) {
  ++columns_[static_cast<std::size_t>(column)].ticks;
  // xorshift32: the model's new digits for the column's three cells.
  for (int row = 0; row < 3; ++row) {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Row-major: row 2, column 1 is index 7. The remainder plus one keeps digits in 1 to 7.
    digits_[static_cast<std::size_t>(row * 3 + column)] = static_cast<int>(random_ % 7) + 1;
  }
}

void CarefulPeer::Frame() {
  ++frames_;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (digits_[i] == shown_[i]) continue;
    shown_[i] = digits_[i];
    cells_[i]->setText(QString::number(digits_[i]));
  }
}

}  // namespace tarnivo::bench
