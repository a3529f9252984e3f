// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/label_view.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "ui/keys.h"
#include "ui/qt/caption_cache.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::qtview {

using qtlook::ToQColor;

LabelView::LabelView(Control& c, Host& host, QWidget* parent)
    : QWidget(parent), ControlView(c, host), spoken_(this, [this] {
        // A board cell's name tells what it holds: a listener on it hears the new mark.
        const bool named_by_caption = control_->AccessibleName().empty() || control_->AccessibleRole() == Role::Cell;
        QAccessibleEvent changed(this, named_by_caption ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      }) {
  // A label that takes clicks takes the keyboard too (Tab, then Space or Return).
  setFocusPolicy(c.Focusable() ? Qt::StrongFocus : Qt::NoFocus);
  if (!c.Transparent()) setAttribute(Qt::WA_OpaquePaintEvent);
  Setup(this);
  Refit();
  Apply();
}

void LabelView::Apply() {
  const Control& c = *control_;
  if (c.Caption() != applied_caption_) {
    applied_caption_ = c.Caption();
    SetCaption(ToQ(applied_caption_));
  }
  if (!colours_known_ || c.ForeColor() != applied_fore_ || c.BackColor() != applied_back_) {
    colours_known_ = true;
    applied_fore_ = c.ForeColor();
    applied_back_ = c.BackColor();
    SetColours(ToQColor(c.ForeColor(), palette().color(QPalette::WindowText), palette()),
               ToQColor(c.BackColor(), palette().color(QPalette::Window), palette()));
  }
  ApplyCommon(this);
}

void LabelView::SetCaption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  if (QAccessible::isActive()) spoken_.Changed();
  if (control_->AutoSized()) FitToCaption();
  Refit();
  update();
}

void LabelView::SetColours(const QColor& fore, const QColor& back) {
  if (fore == fore_ && back == back_) return;
  fore_ = fore;
  back_ = back;
  update();
}

void LabelView::FitToCaption() {
  // The advance, not the ink: drawn in a box one pixel short, the caption would wrap.
  // Measured in the font it is drawn in, in device pixels.
  const qreal dpr = devicePixelRatioF();
  const QFontMetrics fm(DeviceFont(font(), dpr));
  const QStringList lines = Lines(caption_).split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  const int frame = control_->HasBorder() ? 2 : 0;
  auto logical = [dpr](int device) { return static_cast<int>(std::ceil(device / dpr)); };
  resize(logical(width) + 1 + frame, logical(fm.height() * static_cast<int>(lines.size())) + frame);
}

QRect LabelView::FitRect() const {
  QRect r = control_->HasBorder() ? rect().adjusted(1, 1, -1, -1) : rect();
  // Fit to the part of the label inside its form: a label may run past the form's edge.
  // One wholly outside it (the credits, seen only in a widened window) fits as a whole.
  if (parentWidget() != nullptr && control_->Alignment() == Align::Left) {
    const QRect inside = r.intersected(QRect(-x(), -y(), parentWidget()->width(), parentWidget()->height()));
    if (!inside.isEmpty()) r = inside;
  }
  return r;
}

void LabelView::Refit() {
  draw_font_ = FittedFont(font(), CaptionCache::Shared().FitOf(font(), caption_, FitRect(), LabelFlags(*control_)));
}

CaptionStyle LabelView::Style() const {
  const Control& c = *control_;
  CaptionStyle s;
  s.font = draw_font_;
  s.pen = isEnabled() ? fore_ : palette().color(QPalette::Disabled, QPalette::WindowText);
  s.back = back_;
  s.transparent = c.Transparent();
  s.border = c.HasBorder();
  s.flags = LabelFlags(c);
  s.bold_face = qtlook::IsBoldFace(c.GetFont().face);
  return s;
}

bool LabelView::KeepsLooks() const { return OutlineSized(draw_font_, devicePixelRatioF()); }

void LabelView::paintEvent(QPaintEvent* e) {
  // Qt draws glyphs past its glyph cache as outlines, shaped again on every paint: such a
  // look is rendered once and shared. Smaller text is cheap to draw, and keeping its
  // looks would add a pixmap for every new caption (a run's cost, the money, the clock).
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  if (OutlineSized(draw_font_, dpr)) {
    const QPixmap look = CaptionCache::Shared().LookOf(Style(), size(), dpr, caption_, window());
    // A rectangle of the event at a time (a large label beneath the title's lights gets
    // many): Qt copies within a rectangular clip directly, and goes span by span, on its
    // thread pool, within any other.
    for (const QRect& r : e->region()) {
      p.setClipRect(r);
      DrawLook(p, QPoint(0, 0), look);
    }
  } else {
    PaintCaption(p, size(), Style(), caption_);
  }
  if (hasFocus()) {
    // A frame in the highlight colour: the style's dotted one is lost on a white cell.
    p.setClipping(false);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
  }
}

void LabelView::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    Refit();
    update();
  }
  if (e->type() == QEvent::PaletteChange) colours_known_ = false;
}

void LabelView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  e->accept();
}

void LabelView::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  e->accept();
  if (click) host_->Click(*control_);
}

void LabelView::keyPressEvent(QKeyEvent* e) {
  const int vk = qtlook::VirtualKey(e->key(), e->modifiers());
  if (!control_->Focusable() || (vk != kKeySpace && vk != kKeyReturn) || e->isAutoRepeat()) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  host_->Key(*control_, vk);
}

void LabelView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
  host_->FocusIn(*control_);
}

void LabelView::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

}  // namespace tarnivo::ui::qtview
