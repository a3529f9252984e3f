#include "minimal_window.h"

#include <QFont>
#include <QString>

namespace tarnivo::bench {

// Same geometry as the main screen's reel grid (twips / 15).
MinimalWindow::MinimalWindow() {
  window_.setWindowTitle(kMinimalTitle);
  window_.setFixedSize(715, 640);
  QFont font = window_.font();
  font.setPointSizeF(72);
  for (int i = 0; i < 9; ++i) {
    auto* cell = new QLabel(&window_);
    cell->setGeometry(96 + 96 * (i % 3), 136 + 104 * (i / 3), 89, 97);
    cell->setFont(font);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameShape(QFrame::Box);
    cell->setAutoFillBackground(true);
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, Qt::white);
    cell->setPalette(p);
    cells_[static_cast<std::size_t>(i)] = cell;
  }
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
