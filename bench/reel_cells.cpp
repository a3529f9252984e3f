// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "reel_cells.h"

#include <QFont>
#include <QPalette>

namespace tarnivo::bench {

// Same geometry as the main screen's reel grid (twips / 15).
std::array<QLabel*, 9> MakeReelCells(QWidget& window, const char* title) {
  window.setWindowTitle(title);
  window.setFixedSize(715, 640);
  QFont font = window.font();
  font.setPointSizeF(72);
  std::array<QLabel*, 9> cells{};
  for (int i = 0; i < 9; ++i) {
    auto* cell = new QLabel(&window);
    // Cell 5 is column 2, row 1: x = 96 + 192 = 288, y = 136 + 104 = 240.
    cell->setGeometry(96 + 96 * (i % 3), 136 + 104 * (i / 3), 89, 97);
    cell->setFont(font);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameShape(QFrame::Box);
    // Without this the label would not paint the white Window colour set below.
    cell->setAutoFillBackground(true);
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, Qt::white);
    cell->setPalette(p);
    cells[static_cast<std::size_t>(i)] = cell;
  }
  return cells;
}

}  // namespace tarnivo::bench
