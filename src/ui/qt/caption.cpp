// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/caption.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

namespace {
constexpr int kMinStretch = 60;

int PixelsOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

// Whether the face a font resolves to has a bold cut of its own. Qt emboldens a face
// without one only where it draws from its glyph cache, below 64 device pixels. Asked
// only as an outline-sized look is rendered, once per look.
bool HasBoldCut(const QFont& font) {
  const QString family = QFontInfo(font).family();
  bool bold = false;
  for (const QString& style : QFontDatabase::styles(family)) {
    bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
  }
  return bold;
}

bool Emboldens(const CaptionStyle& s, const QPainter& p) {
  if (s.bold_face) return true;
  return s.font.bold() && OutlineSized(s.font, p.deviceTransform().m22()) && !HasBoldCut(s.font);
}
}  // namespace

int LabelFlags(const Control& c) {
  return static_cast<int>(Qt::AlignTop | HorizontalOf(c.Alignment())) | Qt::TextWordWrap;
}

Fit MeasureFit(const QFont& font, const QString& caption, const QRect& r, int flags) {
  Fit fit = FitAcross(font, caption, r, flags);
  if (caption.isEmpty() || r.width() <= 0) return fit;
  const QFontMetrics fm(font);
  const QString lines = Lines(caption);
  const QRect wrapped = fm.boundingRect(QRect(0, 0, r.width(), 1 << 20), flags, lines);
  // Text that wraps past the bottom of a label one line high is squeezed onto that
  // line instead, so none of it is cut off (the substitute fonts run a little wider).
  if (wrapped.height() > r.height() && !lines.contains(QLatin1Char('\n')) && r.height() < 2 * fm.height()) {
    const int one_line = fm.horizontalAdvance(lines) + 1;
    if (one_line > r.width()) {
      fit.stretch = std::min(fit.stretch, std::max(kMinStretch, r.width() * 100 / one_line - 1));
      // Beyond what condensing can take (a clock in a wordy locale), a smaller size.
      if (one_line * kMinStretch / 100 > r.width() && font.pixelSize() > 0) {
        QFont f = font;
        f.setStretch(kMinStretch);
        int px = std::max(1, font.pixelSize() * r.width() * 100 / (one_line * kMinStretch));
        for (f.setPixelSize(px); px > 1 && QFontMetrics(f).horizontalAdvance(lines) >= r.width();
             f.setPixelSize(--px)) {
        }
        fit.pixels = px;
      }
    }
  } else if (wrapped.height() - 1 > r.height() && r.height() >= 2 * fm.height() && font.pixelSize() > 0) {
    // Text wrapped onto several lines whose last one would be cut (a fallback font's
    // taller line, a font drawn a little larger than designed) is set smaller, a pixel
    // at a time, until every line shows whole; at most by a fifth.
    QFont f = font;
    const int least = std::max(1, font.pixelSize() * 4 / 5);
    for (int px = font.pixelSize() - 1; px >= least; --px) {
      f.setPixelSize(px);
      if (QFontMetrics(f).boundingRect(QRect(0, 0, r.width(), 1 << 20), flags, lines).height() - 1 <= r.height()) {
        fit.pixels = px;
        break;
      }
    }
  }
  return fit;
}

Fit FitAcross(const QFont& font, const QString& caption, const QRect& r, int flags) {
  Fit fit;
  if (caption.isEmpty() || r.width() <= 0) return fit;
  const QString lines = Lines(caption);
  auto width_at = [&](const QFont& f) {
    return QFontMetrics(f).boundingRect(QRect(0, 0, r.width(), 1 << 20), flags, lines).width();
  };
  const int wide = width_at(font);
  if (wide <= r.width()) return fit;
  // Hinted advances do not shrink in proportion to the stretch: a step at a time from
  // the proportional guess until the widest line fits.
  QFont f = font;
  for (fit.stretch = std::max(kMinStretch, r.width() * 100 / wide); fit.stretch > kMinStretch; --fit.stretch) {
    f.setStretch(fit.stretch);
    if (width_at(f) <= r.width()) break;
  }
  return fit;
}

QFont FittedFont(const QFont& font, const Fit& fit) {
  QFont f = font;
  if (fit.stretch != 100) f.setStretch(fit.stretch);
  if (fit.pixels > 0) f.setPixelSize(fit.pixels);
  return f;
}

void PaintCaption(QPainter& p, const QSize& size, const CaptionStyle& s, const QString& caption) {
  const QRect rect(QPoint(), size);
  if (!s.transparent) p.fillRect(rect, s.back);
  if (s.border) DrawFrame(p, rect, QColor(0, 0, 0));
  if (caption.isEmpty()) return;
  p.setPen(s.pen);
  p.setFont(s.font);
  const QRect text = s.border ? rect.adjusted(1, 1, -1, -1) : rect;
  const QString lines = Lines(caption);
  if (!lines.contains(QLatin1Char('\n')) && Emboldens(s, p)) {
    DrawEmboldened(p, text, s.flags, lines);
  } else {
    DrawTextCrisp(p, text, s.flags, lines);
  }
}

void DrawLook(QPainter& p, const QPoint& at, const QPixmap& look) {
  // Laid out in device pixels, as the crisp text is: drawn through the painter's scale, a
  // look's place falls between device pixels at 150 %, and Qt then scales it span by span
  // instead of copying it.
  const QTransform t = p.deviceTransform();
  if (t.type() <= QTransform::TxTranslate) {
    p.drawPixmap(at, look);
    return;
  }
  const QPointF device = t.map(QPointF(at));
  p.save();
  p.setWorldTransform(t.inverted() * p.worldTransform());
  p.drawPixmap(QPoint(qRound(device.x()), qRound(device.y())), look);
  p.restore();
}

bool OutlineSized(const QFont& font, qreal dpr) {
  // Qt's raster engine draws glyphs from its glyph cache below 64 pixels and as
  // outlines from there on (QT_MAX_CACHED_GLYPH_SIZE).
  constexpr qreal kOutlineGlyphPx = 64;
  return PixelsOf(font) * dpr >= kOutlineGlyphPx;
}

}  // namespace tarnivo::ui::qtview
