#include "ui/qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

namespace {

Qt::WindowFlags FlagsOf(const Form& f) {
  Qt::WindowFlags flags;
  if (f.Border() == BorderStyle::FixedToolWindow) {
    flags = Qt::Tool;
  } else if (!f.IsInTaskbar()) {
    // A dialog-type window is transient for the application and left out of the task
    // bar by window managers; Qt has no direct flag for that.
    flags = Qt::Dialog;
  } else {
    flags = Qt::Window;
  }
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
    scale_ = qtlook::FitScale(QSize(Px(form.Width()), Px(form.Height())),
                              qtlook::FrameAllowance(form.Border() == BorderStyle::FixedToolWindow), AvailableArea());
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

void FormWindow::PlaceBeforeFirstShow() {
  if (placed_) return;
  placed_ = true;
  const QRect avail = AvailableArea();
  if (form_->Centred()) {
    if (avail.isEmpty()) return;
    QRect client(QPoint(), size());
    client.moveCenter(avail.center());
    setGeometry(client);
  } else {
    move(Px(form_->Left(), scale_), Px(form_->Top(), scale_));
  }
}

void FormWindow::KeepOnScreenAfterFirstShow() {
  if (checked_) return;
  checked_ = true;
  const QRect avail = AvailableArea();
  if (avail.isEmpty()) return;
  const QRect frame = frameGeometry();
  QPoint pos = frame.topLeft();
  // The right and bottom edges first, so that a window larger than the screen shows
  // its top-left corner.
  pos.setX(std::max(std::min(pos.x(), avail.right() + 1 - frame.width()), avail.left()));
  pos.setY(std::max(std::min(pos.y(), avail.bottom() + 1 - frame.height()), avail.top()));
  if (pos != frame.topLeft()) move(pos);
}

void FormWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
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
