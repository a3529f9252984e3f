// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/view_support.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QTimer>
#include <QTransform>
#include <algorithm>

#include "ui/qt/form_window.h"

namespace tarnivo::ui::qtview {

Qt::Alignment HorizontalOf(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

QString Lines(QString s) {
  // CR LF goes first: were lone CRs replaced before it, "a\r\nb" would become "a\n\nb", with an
  // extra line.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

void DrawTextCrisp(QPainter& p, const QRect& r, int flags, const QString& text) {
  const QTransform t = p.deviceTransform();
  const qreal s = t.m11();
  // Only an even scale, with or without a translation, takes the device-pixel path; rotated,
  // sheared or unevenly scaled painters draw as usual.
  const bool scaled = t.type() == QTransform::TxScale && s == t.m22() && s > 0 && s != 1;
  if (!scaled) {
    p.drawText(r, flags, text);
    return;
  }
  const QFont f = DeviceFont(p.font(), s);
  p.save();
  // The world transform that cancels the device's scale (and any translation of the
  // painter, as when the reel view paints a cell): text is laid out in device pixels.
  p.setWorldTransform(t.inverted() * p.worldTransform());
  p.setFont(f);
  p.drawText(t.mapRect(QRectF(r)), flags, text);
  p.restore();
}

QFont DeviceFont(const QFont& font, qreal scale) {
  QFont f = font;
  if (scale == 1) return f;
  // A font sized in points reports a pixel size of -1, so its point size is scaled instead. In
  // pixels, 13 at 1.5 gives 19.5, rounded to 20; the floor of 1 keeps tiny sizes valid.
  if (f.pixelSize() > 0) {
    f.setPixelSize(std::max(1, qRound(f.pixelSize() * scale)));
  } else {
    f.setPointSizeF(f.pointSizeF() * scale);
  }
  return f;
}

void DrawEmboldened(QPainter& p, const QRect& r, int flags, const QString& text) {
  const QFontMetricsF fm(p.font());
  const qreal width = fm.horizontalAdvance(text);
  qreal x = r.left();
  if (flags & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
  if (flags & Qt::AlignRight) x = r.left() + r.width() - width;
  // Points become pixels at 96 dpi: 72 pt gives 96.
  const qreal px = p.font().pixelSize() > 0 ? p.font().pixelSize() : p.font().pointSizeF() * 96 / 72;
  // Raised by half the stroke, so the widened glyphs end where the plain ones did.
  QPainterPath path;
  path.addText(QPointF(x, r.top() + fm.ascent() - px / 48), p.font(), text);
  const QColor colour = p.pen().color();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The stroke is centred on the outline, so half of it widens each side: at 48 px it is 2 wide,
  // adds 1 all round, and the baseline above was raised by 1.
  p.setPen(QPen(colour, px / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(colour);
  p.drawPath(path);
  p.restore();
}

void DrawFrame(QPainter& p, const QRect& r, const QColor& colour) {
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
  // QRect's bottom() is top + height - 1, so this row still lies inside r; right() works the same
  // way.
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

QString SpokenName(const Control& c, const QString& caption) {
  if (c.AccessibleName().empty()) return caption;
  return ToQ(c.AccessibleRole() == Role::Cell ? c.SpokenName() : c.AccessibleName());
}

FormWindow* FormOf(const QWidget* w) { return w == nullptr ? nullptr : dynamic_cast<FormWindow*>(w->parentWidget()); }

void QuietChanges::Changed() {
  // A delayed send is already due and covers this change too.
  if (pending_) return;
  if (!since_.isValid() || since_.elapsed() >= kQuietMs) {
    Send();
    return;
  }
  pending_ = true;
  // A change 200 ms after the last send waits the remaining 300. The timer dies with context_, but
  // the lambda uses this object, which must therefore live as long as context_.
  QTimer::singleShot(static_cast<int>(kQuietMs - since_.elapsed()), context_, [this] {
    // Cleared before sending, so that a change raised inside send_ can schedule its own send.
    pending_ = false;
    Send();
  });
}

void QuietChanges::Send() {
  // Restarted before the callback: a change raised inside send_ is then delayed instead of
  // recursing.
  since_.start();
  ++sent_;
  send_();
}

}  // namespace tarnivo::ui::qtview
