// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The top-level window of a form.
#include <QColor>
#include <QWidget>
#include <functional>

#include "ui/form.h"
#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

class FormWindow final : public QWidget, public View {
 public:
  // fit_to_screen: a form larger than the screen's available area is scaled down.
  FormWindow(Form& form, Host& host, bool fit_to_screen = true);
  // The factor of every place, size, font and line of the form (1: as described).
  double Scale() const { return scale_; }
  // The form's background colour.
  const QColor& Back() const { return back_; }
  QWidget* Widget() override { return this; }
  void Apply() override;
  Form& Model() const { return *form_; }
  // Runs once, soon after the window's first paint.
  std::function<void()> after_first_paint;
  // Places the window before it is first shown: its client area centred on the
  // screen's available area, or its frame at its own place; with room for a frame of
  // the usual size, moved onto the available area as far as needed.
  void PlaceBeforeFirstShow();
  // Once shown, and again when the window manager has framed it, moves the window, frame
  // included, onto the available area where it would run off it, as far as needed.
  void KeepOnScreenAfterFirstShow();
  // Hides the window and lets go of its pixels: its native window with its backing store
  // (X shared memory, some MB at 200 %) and its captions' looks. Shown again, it is
  // created and painted anew.
  void HideAndRelease();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Where the frame's top-left corner goes for a frame of these margins: the form's
  // place, or centred, moved onto the available area as far as needed.
  QPoint FramePlace(const QMargins& frame, const QRect& avail) const;
  void KeepOnArea();

  Form* form_;
  Host* host_;
  double scale_ = 1;
  QColor back_;
  bool placed_ = false;
  bool checked_ = false;
  // Shown for the first time, and not yet checked with the window manager's frame.
  bool settling_ = false;
};

}  // namespace tarnivo::ui::qtview
