// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/qt/caption_cache.h"
#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

namespace {

Qt::WindowFlags FlagsOf(const Form& f) {
  // Every form is a normal top-level window, whatever its description says of the task
  // bar or a tool window's frame: a tool or dialog window is transient, and window
  // managers leave it out of the task bar, the pager and Alt+Tab, so that a window
  // covered by another program could not be found again.
  Qt::WindowFlags flags = Qt::Window;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (f.CloseBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (f.MinBox()) flags |= Qt::WindowMinimizeButtonHint;
  if (f.MaxBox()) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

QRect AvailableArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect() : screen->availableGeometry();
}
}  // namespace

FormWindow::FormWindow(Form& form, Host& host, bool fit_to_screen)
    : QWidget(nullptr, FlagsOf(form)), form_(&form), host_(&host) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (fit_to_screen) {
    scale_ = qtlook::FitScale(QSize(Px(form.Width()), Px(form.Height())), qtlook::FrameAllowance(), AvailableArea());
  }
  const QSize client(Px(form.Width(), scale_), Px(form.Height(), scale_));
  if (form.Border() == BorderStyle::Sizable) {
    resize(client);
  } else {
    setFixedSize(client);
  }
  Apply();
}

void FormWindow::Apply() {
  const QString title = ToQ(form_->Caption());
  if (windowTitle() != title) {
    setWindowTitle(title);
    setAccessibleName(title);
  }
  const QColor back = ToQColor(form_->BackColor(), palette().color(QPalette::Window), palette());
  if (back != back_) {
    back_ = back;
    update();
  }
}

namespace {
// The frame's top-left corner that puts the frame on the available area, moved from
// where it is as far as needed: the right and bottom edges first, so that a window
// larger than the area shows its top-left corner.
QPoint OnArea(const QRect& frame, const QRect& avail) {
  return {std::max(std::min(frame.x(), avail.right() + 1 - frame.width()), avail.left()),
          std::max(std::min(frame.y(), avail.bottom() + 1 - frame.height()), avail.top())};
}
}  // namespace

QPoint FormWindow::FramePlace(const QMargins& frame, const QRect& avail) const {
  QRect framed;
  if (form_->Centred()) {
    QRect client(QPoint(), size());
    client.moveCenter(avail.center());
    framed = client.marginsAdded(frame);
  } else {
    framed = QRect(QPoint(Px(form_->Left(), scale_), Px(form_->Top(), scale_)), size().grownBy(frame));
  }
  return avail.isEmpty() ? framed.topLeft() : OnArea(framed, avail);
}

void FormWindow::PlaceBeforeFirstShow() {
  if (placed_) return;
  placed_ = true;
  const QRect avail = AvailableArea();
  if (form_->Centred() && avail.isEmpty()) return;
  const QMargins frame = qtlook::UsualFrame();
  const QPoint at = FramePlace(frame, avail);
  if (form_->Centred()) {
    setGeometry(QRect(at + QPoint(frame.left(), frame.top()), size()));
  } else {
    move(at);  // the frame's place, which Qt asks the window manager for as it maps
  }
}

void FormWindow::KeepOnScreenAfterFirstShow() {
  if (checked_) return;
  checked_ = true;
  settling_ = true;
  KeepOnArea();
}

void FormWindow::KeepOnArea() {
  const QRect avail = AvailableArea();
  if (avail.isEmpty()) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  QPoint at = OnArea(frame, avail);
  if (frame != client) {
    // Framed: the place as described, with the real frame, moved no further than needed.
    settling_ = false;
    at = FramePlace(QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                             frame.bottom() - client.bottom()),
                    avail);
  }
  if (at != frame.topLeft()) move(at);
}

void FormWindow::HideAndRelease() {
  hide();
  CaptionCache::Shared().ReleaseLooksOf(this);
  // Once control is back in the event loop that hid it: the click or key press that hid
  // it is still being delivered through its native window, and a deferred delete, unlike
  // a posted call, also waits out the nested loop of a message box shown meanwhile.
  auto* later = new QObject;
  QObject::connect(later, &QObject::destroyed, this, [this] {
    // Its own native window only: a message box on it keeps its own.
    if (isHidden()) destroy(true, false);
  });
  later->deleteLater();
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Framing moves the client area; the player's own moves come later and are kept.
  if (settling_) KeepOnArea();
}

void FormWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (settling_) {
    // A window manager frames a window before it is exposed: the last check.
    KeepOnArea();
    settling_ = false;
  }
  // A rectangle at a time: within a clip of many rectangles (the lights behind their
  // labels) Qt fills span by span, on its thread pool.
  for (const QRect& r : e->region()) {
    p.setClipRect(r);
    p.fillRect(r, back_);
  }
  // Once this frame is on the screen.
  if (after_first_paint) QTimer::singleShot(0, this, std::exchange(after_first_paint, nullptr));
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The game decides what a close request does; the window itself never closes.
  e->ignore();
  host_->Close(*form_);
}

}  // namespace tarnivo::ui::qtview

namespace tarnivo::ui::qtview {

// What the focused control left. F1 opens the help from every form. A window there is
// only to read (nothing in it takes the focus) closes by Escape as by its close box: a
// player without a mouse must get out of it too.
void FormWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && !e->isAutoRepeat()) {
    e->accept();
    host_->FormKey(*form_, qtlook::VirtualKey(e->key(), e->modifiers()));
    return;
  }
  if (e->key() == Qt::Key_Escape && form_->CloseBox() && form_->TabOrder().empty()) {
    e->accept();
    host_->Close(*form_);
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace tarnivo::ui::qtview
