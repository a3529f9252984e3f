// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/button_view.h"

#include <qdrawutil.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/qt/caption.h"
#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::ToQColor;

// The view is filled from the model before clicked is connected. Mouse, Space and the click() in
// keyPressEvent all arrive through that one signal, so the host needs no second path for Enter.
ButtonView::ButtonView(Control& c, Host& host, QWidget* parent) : QPushButton(parent), ControlView(c, host) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  Setup(this);
  Apply();
  connect(this, &QAbstractButton::clicked, this, [this] { host_->Click(*control_); });
}

// Copies the model's state into the widget and can run again at any time: text and face are
// compared first, so an unchanged button causes no needless repaint or accessibility event.
void ButtonView::Apply() {
  const Control& c = *control_;
  const QString caption = ToQ(c.Caption());
  if (text() != caption) {
    setText(caption);
    setAccessibleName(SpokenName(c, caption));
  }
  if (c.Graphical()) {
    // Only graphical buttons paint their BackColor; standard ones keep the system's.
    const QColor face = ToQColor(c.BackColor(), palette().color(QPalette::Button), palette());
    if (face != face_) {
      face_ = face;
      update();
    }
  }
  ApplyDescription(this);
  ApplyCommon(this);
  // A hidden button gets no resize event until shown: fitted to its size here.
  Refit();
}

void ButtonView::paintEvent(QPaintEvent* e) {
  if (!control_->Graphical()) {
    // A caption wider than the button wraps onto more lines, as classic buttons do, and a
    // word too wide to wrap is condensed rather than cut; on a scaled screen the caption
    // is drawn here too, so that bold stays bold.
    const QRect text_rect = CaptionRect();
    // CaptionRect takes 3 pixels off each side, so a button 100 wide leaves 94: a caption of 94
    // stays on one line, one of 95 takes the wrapping path.
    const bool wraps = fontMetrics().horizontalAdvance(text()) > text_rect.width();
    if (!wraps && devicePixelRatioF() == 1) {
      QPushButton::paintEvent(e);
      return;
    }
    QStylePainter sp(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // With the text cleared the style draws only the button itself; otherwise the caption would
    // appear twice, once from the style and once from DrawCaption.
    opt.text.clear();
    sp.drawControl(QStyle::CE_PushButton, opt);
    QRect r = text_rect;
    if (!wraps) {
      // A single line uses the style's own contents rectangle and pressed shift, so it sits where
      // the style would have put it.
      r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
      if (isDown()) {
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
      }
    }
    DrawCaption(sp, r);
    return;
  }
  QPainter p(this);
  const QRect r = rect();
  const bool down = isDown();
  const QBrush face(face_);
  qDrawWinButton(&p, r, palette(), down, &face);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = r.adjusted(4, 4, -4, -4);
    focus.backgroundColor = face_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
  p.setFont(font());
  DrawCaption(p, CaptionRect().translated(down ? 1 : 0, down ? 1 : 0));
}

// Measures from font(), never from draw_font_, so repeated calls do not condense an already
// condensed font. With 94 pixels of room and a widest line of 110, the search starts at stretch 85
// and steps down until the line fits or 60 is reached.
void ButtonView::Refit() { draw_font_ = FittedFont(font(), FitAcross(font(), text(), CaptionRect(), kCaptionFlags)); }

void ButtonView::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  Refit();
}

void ButtonView::changeEvent(QEvent* e) {
  QPushButton::changeEvent(e);
  if (e->type() == QEvent::FontChange) Refit();
}

void ButtonView::DrawCaption(QPainter& p, const QRect& r) const {
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.setFont(draw_font_);
  DrawTextCrisp(p, r, kCaptionFlags, text());
}

void ButtonView::keyPressEvent(QKeyEvent* e) {
  // A focused button is pressed with Enter as well as with Space.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    e->accept();
    // Holding Enter clicks once: the repeats are accepted, so they go no further, but do nothing.
    if (!e->isAutoRepeat()) click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

void ButtonView::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  host_->FocusIn(*control_);
}

// ---------------------------------------------------------------- CheckView

CheckView::CheckView(Control& c, Host& host, QWidget* parent) : QCheckBox(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  Setup(this);
  Apply();
  // The signal comes although nextCheckState leaves the mark alone; the mark moves only when Apply
  // reads a new Value.
  connect(this, &QAbstractButton::clicked, this, [this] { host_->Click(*control_); });
}

void CheckView::Apply() {
  const Control& c = *control_;
  const QString caption = ToQ(c.Caption());
  if (text() != caption) {
    setText(caption);
    setAccessibleName(SpokenName(c, caption));
  }
  const bool checked = c.Value() != 0;
  // Any non-zero Value shows as checked, so 1 and 2 look alike. setChecked emits toggled but not
  // clicked, so a change made by the model does not return to the host as a click.
  if (isChecked() != checked) setChecked(checked);
  QPalette pal = palette();
  // Fallback colours come from the application's palette, because the widget's own may still hold
  // colours from an earlier Apply.
  const QPalette base = QGuiApplication::palette();
  pal.setColor(QPalette::Window, ToQColor(c.BackColor(), base.color(QPalette::Button), base));
  pal.setColor(QPalette::WindowText, ToQColor(c.ForeColor(), base.color(QPalette::WindowText), base));
  if (pal != palette()) setPalette(pal);
  ApplyDescription(this);
  ApplyCommon(this);
}

void CheckView::focusInEvent(QFocusEvent* e) {
  QCheckBox::focusInEvent(e);
  host_->FocusIn(*control_);
}

}  // namespace tarnivo::ui::qtview
