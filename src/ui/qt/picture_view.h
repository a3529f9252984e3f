// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <QColor>
#include <QWidget>

#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

// A picture box: takes the keyboard focus and reports key presses.
class PictureView final : public QWidget, public ControlView {
 public:
  PictureView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  const bool holds_keys_;
  QColor back_;
  bool pressed_ = false;
};

}  // namespace tarnivo::ui::qtview
