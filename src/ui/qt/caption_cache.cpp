// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/caption_cache.h"

#include <QPainter>

namespace tarnivo::ui::qtview {

namespace {
// Fits are a few numbers each: a bound only against captions that never repeat.
constexpr qsizetype kMaxFits = 4096;
}  // namespace

CaptionCache& CaptionCache::Shared() {
  static CaptionCache shared;
  return shared;
}

CaptionCache::CaptionCache(int look_kb) : looks_(look_kb) {}

Fit CaptionCache::FitOf(const QFont& font, const QString& caption, const QRect& box, int flags) {
  if (caption.isEmpty() || box.width() <= 0) return {};
  FitKey key{font, box.size(), flags, caption};
  if (auto known = fits_.constFind(key); known != fits_.constEnd()) return *known;
  if (FitsOnOneLine(font, caption, box.width())) return {};
  ++measured_;
  if (fits_.size() >= kMaxFits) fits_.clear();
  const Fit fit = MeasureFit(font, caption, box, flags);
  fits_.insert(std::move(key), fit);
  return fit;
}

bool CaptionCache::FitsOnOneLine(const QFont& font, const QString& caption, int width) {
  // A caption of Latin-1 characters whose advances add up to less than the width cannot
  // wrap or need squeezing, and adding up cached advances costs no text shaping.
  constexpr qreal kRoom = 2;  // for kerning
  std::shared_ptr<Latin1Advances>& known = advances_[font];
  if (!known) {
    known = std::make_shared<Latin1Advances>();
    known->raw = QRawFont::fromFont(font);
    known->index.fill(Latin1Advances::kUnknown);
  }
  Latin1Advances& g = *known;
  if (!g.raw.isValid()) return false;
  qreal sum = 0;
  for (const QChar ch : caption) {
    const char16_t u = ch.unicode();
    if (u < 0x20 || u >= 0x100) return false;
    if (g.index[u] == Latin1Advances::kUnknown) {
      const QList<quint32> index = g.raw.glyphIndexesForString(QString(ch));
      const QList<QPointF> advance = g.raw.advancesForGlyphIndexes(index);
      // A character the font lacks comes from a fallback font: leave it to Qt.
      g.index[u] = index.size() == 1 && advance.size() == 1 ? index[0] : 0;
      g.advance[u] = g.index[u] != 0 ? static_cast<float>(advance[0].x()) : 0;
    }
    if (g.index[u] == 0) return false;
    sum += g.advance[u];
    if (sum + kRoom > width) return false;
  }
  return true;
}

QPixmap CaptionCache::LookOf(const CaptionStyle& s, const QSize& size, qreal dpr, const QString& caption,
                             const QWidget* window) {
  const int flags = s.flags | (s.border ? 1 << 30 : 0) | (s.transparent ? 1 << 29 : 0) | (s.bold_face ? 1 << 28 : 0);
  LookKey key{s.font, s.pen.rgba(), s.transparent ? 0U : s.back.rgba(), size, flags, dpr, caption};
  if (Look* known = looks_.object(key)) {
    known->window = window;
    return known->pixmap;
  }
  if (size.isEmpty()) return {};
  ++rendered_;
  // In device pixels, drawn in device pixels (DrawLook).
  QPixmap look(size * dpr);
  // An opaque look is an opaque pixmap, which is copied rather than blended.
  look.fill(s.transparent ? QColor(Qt::transparent) : s.back);
  QPainter lp(&look);
  lp.scale(static_cast<qreal>(look.width()) / size.width(), static_cast<qreal>(look.height()) / size.height());
  PaintCaption(lp, size, s, caption);
  lp.end();
  const qsizetype kb = std::max<qsizetype>(1, static_cast<qsizetype>(look.width()) * look.height() * 4 / 1024);
  looks_.insert(std::move(key), new Look{look, window}, kb);
  return look;
}

void CaptionCache::ReleaseLooksOf(const QWidget* window) {
  for (const LookKey& key : looks_.keys()) {
    if (looks_.object(key)->window == window) looks_.remove(key);
  }
}

}  // namespace tarnivo::ui::qtview
