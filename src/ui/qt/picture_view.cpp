// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/picture_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

PictureView::PictureView(Control& c, Host& host, QWidget* parent)
    : QWidget(parent), ControlView(c, host), holds_keys_(c.AccessibleRole() == Role::Keys) {
  // WA_OpaquePaintEvent, set below, promises Qt that paintEvent covers every pixel. The keys'
  // holder paints nothing without the focus, so with that promise its old bar could stay on
  // screen.
  setFocusPolicy(Qt::StrongFocus);
  // The keys' holder shows nothing but that it has the focus.
  if (!holds_keys_) setAttribute(Qt::WA_OpaquePaintEvent);
  Setup(this);
  Apply();
}

void PictureView::Apply() {
  const QColor back = ToQColor(control_->BackColor(), QGuiApplication::palette().color(QPalette::Button), palette());
  // back_ starts as an invalid colour, so the first Apply stores a real one before anything is
  // painted.
  if (back != back_) {
    back_ = back;
    update();
  }
  ApplyCommon(this);
}

void PictureView::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  if (holds_keys_) {
    // A bar in the highlight colour under the reels while their keys work.
    if (hasFocus()) p.fillRect(rect(), palette().color(QPalette::Highlight));
    return;
  }
  p.fillRect(rect(), back_);
  if (control_->HasBorder()) DrawFrame(p, rect(), QColor(0, 0, 0));
}

void PictureView::keyPressEvent(QKeyEvent* e) {
  const int vk = qtlook::VirtualKey(e->key(), e->modifiers());
  // The base class ignores the event, which lets Qt offer the key to the parent widget.
  if (vk < 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  host_->Key(*control_, vk);
}

void PictureView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  QWidget::mousePressEvent(e);
}

void PictureView::mouseReleaseEvent(QMouseEvent* e) {
  // A click needs the left button pressed here and released inside the box; dragging out before
  // the release cancels it.
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  // Cleared before the click is reported, since its handler may open a box that runs its own event
  // loop. The release of any button clears it.
  pressed_ = false;
  e->accept();
  if (click) host_->Click(*control_);
}

void PictureView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // Only the keys' holder looks different with the focus, so other boxes need no repaint.
  if (holds_keys_) update();
  host_->FocusIn(*control_);
}

void PictureView::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  // Takes the highlight bar away; the host is told only of focus gained, not lost.
  if (holds_keys_) update();
}

}  // namespace tarnivo::ui::qtview
