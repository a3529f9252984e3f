// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/line_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

LineView::LineView(Control& c, Host& host, QWidget* parent) : QWidget(parent), ControlView(c, host) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setProperty(kDecorative, true);
  const double s = ScaleOf(this);
  const QPoint a(Px(c.X1(), s), Px(c.Y1(), s));
  const QPoint b(Px(c.X2(), s), Px(c.Y2(), s));
  // A width of 0 counts as 1 before scaling, and a thin line shown scaled down stays at least one
  // pixel: 1 at scale 0.4 rounds to 0, then becomes 1.
  pen_width_ = std::max(1, static_cast<int>(std::lround(std::max(1, c.BorderWidth()) * s)));
  // The widget clips its painting, so the box leaves room for half the pen, the round caps and the
  // soft edge: a pen of 3 gives a margin of 2.
  const int margin = pen_width_ / 2 + 1;
  const QRect box = QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin);
  setGeometry(box);
  // The painter works from the widget's own corner, so the end points become relative to the box.
  p1_ = a - box.topLeft();
  p2_ = b - box.topLeft();
  ApplyCommon(this);
  Apply();
}

void LineView::Apply() {
  const QColor colour = ToQColor(control_->BorderColor(), palette().color(QPalette::WindowText), palette());
  // Only a new colour repaints; the end points and pen width stay as the constructor set them.
  if (colour != colour_) {
    colour_ = colour;
    update();
  }
  ApplyCommon(this);
}

void LineView::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour_, pen_width_, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(p1_, p2_);
}

}  // namespace tarnivo::ui::qtview
