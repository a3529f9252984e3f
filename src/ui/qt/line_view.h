// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <QColor>
#include <QPoint>
#include <QWidget>

#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

// A line drawn on the form: transparent to the mouse, never focused.
class LineView final : public QWidget, public ControlView {
 public:
  LineView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPoint p1_, p2_;
  int pen_width_ = 1;
  QColor colour_;
};

}  // namespace tarnivo::ui::qtview
