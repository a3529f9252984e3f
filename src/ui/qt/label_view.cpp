#include "ui/qt/label_view.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ui/keys.h"
#include "ui/qt/look.h"
#include "ui/qt/reel_view.h"
#include "ui/qt/repaint_batch.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

LabelView::LabelView(Control& c, Host& host, QWidget* parent) : QLabel(parent), ControlView(c, host) {
  setTextFormat(Qt::PlainText);
  // A label that takes clicks takes the keyboard too (Tab, then Space or Return).
  setFocusPolicy(c.Focusable() ? Qt::StrongFocus : Qt::NoFocus);
  if (!c.Transparent()) setAttribute(Qt::WA_OpaquePaintEvent);
  Setup(this);
  Refit();
  large_glyphs_ = KeepsLooks();
  Apply();
}

void LabelView::Apply() {
  const Control& c = *control_;
  bool repainted = false;
  // The model's own text first: most pushes leave a label's caption or colours as they were.
  if (c.Caption() != applied_caption_) {
    applied_caption_ = c.Caption();
    repainted = ApplyCaption(ToQ(applied_caption_));
  }
  if (!colours_known_ || c.ForeColor() != applied_fore_ || c.BackColor() != applied_back_) {
    colours_known_ = true;
    applied_fore_ = c.ForeColor();
    applied_back_ = c.BackColor();
    const QColor fore = ToQColor(c.ForeColor(), palette().color(QPalette::WindowText), palette());
    const QColor back = ToQColor(c.BackColor(), palette().color(QPalette::Window), palette());
    if (fore != fore_ || back != back_) {
      fore_ = fore;
      back_ = back;
      ForgetLook();
      if (!repainted) Repaint(rect());
    }
  }
  ApplyCommon(this);
}

void LabelView::ForgetLook() {
  looks_stale_ = true;
  look_prefix_.clear();
  current_ = nullptr;
}

bool LabelView::ApplyCaption(const QString& caption) {
  const Control& c = *control_;
  if (caption_ != caption) {
    // The view draws its caption itself and repaints only what a change touches:
    // QLabel's own text, layout and repaint of the whole label would only add cost to
    // the captions that change every frame, so QLabel's text stays empty.
    const bool was_one_line = !large_glyphs_ && DrawsOneLine();
    const QString before = std::exchange(caption_, caption);
    // The look on the screen, while the looks hold (every frame paints the reels); a
    // shown look is never stale, and nothing but a paint lets kept looks go.
    const KeptLook* was = current_;
    current_ = nullptr;
    if (QAccessible::isActive()) {
      // A board cell's name tells what it holds: a listener on it hears the new mark.
      const bool named_by_caption = c.AccessibleName().empty() || c.AccessibleRole() == Role::Cell;
      QAccessibleEvent changed(this, named_by_caption ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&changed);
    }
    if (c.AutoSized()) FitToCaption();
    Refit();
    if (large_glyphs_) {
      // Only the pixels either look inks change; the rest of the cell is the same.
      const auto now = kept_.constFind(caption);
      if (was != nullptr && !looks_stale_ && now != kept_.constEnd()) {
        current_ = &*now;
        QRect box = was->ink.united(now->ink);
        if (!box.isEmpty()) box = QRect(box.left(), ink_rows_.top(), box.width(), ink_rows_.height());
        Repaint(box);
      } else {
        Repaint(rect());
      }
    } else if (was_one_line && DrawsOneLine() && !c.AutoSized()) {
      Repaint(ChangedGlyphs(before));
    } else {
      Repaint(rect());
    }
    return true;
  }
  return false;
}

void LabelView::Repaint(const QRect& r) {
  if (block_ != nullptr) {
    block_->Changed(*this, r);
  } else {
    RepaintBatch::Request(this, r);
  }
}

void LabelView::FitToCaption() {
  // The advance, not the ink: drawn in a box one pixel short, the caption would wrap.
  const QFontMetrics fm(font());
  const QStringList lines = Lines(caption_).split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  const int frame = control_->HasBorder() ? 2 : 0;
  const QSize was = size();
  resize(width + 1 + frame, fm.height() * static_cast<int>(lines.size()) + frame);
  ForgetLook();
  if (size() != was) NoteLayout(this);
}

QRect LabelView::TextRect() const { return control_->HasBorder() ? rect().adjusted(1, 1, -1, -1) : rect(); }

namespace {
// Like a classic label: top-aligned, wrapping at the label's width.
int LabelFlags(const Control& c) {
  return static_cast<int>(Qt::AlignTop | HorizontalOf(c.Alignment())) | Qt::TextWordWrap;
}
constexpr int kMinStretch = 60;
constexpr qsizetype kMaxFits = 256;
// Looks a label of large glyphs holds on to (some 34 KB each at 72 pt).
constexpr qsizetype kMaxKeptLooks = 16;
}  // namespace

QRect LabelView::FitRect() const {
  QRect r = TextRect();
  // Fit to the part of the label inside its form: a label may run past the form's edge.
  if (parentWidget() != nullptr && control_->Alignment() == Align::Left) {
    r = r.intersected(QRect(-x(), -y(), parentWidget()->width(), parentWidget()->height()));
  }
  return r;
}

bool LabelView::FitsOnOneLine(const QString& caption, int width) {
  // A caption of Latin-1 characters whose advances add up to less than the width cannot
  // wrap or need squeezing, and adding up cached advances costs no text shaping: the
  // captions that change on every frame (amounts, a run's cost) are such.
  constexpr qreal kRoom = 2;                                   // for kerning
  if (font().underline() || font().strikeOut()) return false;  // glyphs alone lack the lines
  if (!glyphs_) {
    glyphs_ = std::make_unique<Latin1Glyphs>();
    glyphs_->raw = QRawFont::fromFont(font());
    glyphs_->index.fill(kUnknownGlyph);
  }
  Latin1Glyphs& g = *glyphs_;
  if (!g.raw.isValid()) return false;
  qreal sum = 0;
  for (const QChar ch : caption) {
    const char16_t u = ch.unicode();
    if (u < 0x20 || u >= 0x100) return false;
    if (g.index[u] == kUnknownGlyph) {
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

int LabelView::InkMargin() const {
  // Ink may reach past a glyph's advance (side bearings, slant).
  return std::max(2, static_cast<int>(std::ceil(glyphs_->raw.ascent() / 4)));
}

std::pair<qreal, qreal> LabelView::OneLinePlace(const QString& text, const QRect& r) const {
  // Where a one-line caption starts, aligned in r, and its width: its advances added up.
  qreal width = 0;
  for (const QChar ch : text) width += glyphs_->advance[ch.unicode()];
  qreal left = r.left();
  if (control_->Alignment() == Align::Center) left += (r.width() - width) / 2;
  if (control_->Alignment() == Align::Right) left += r.width() - width;
  return {left, width};
}

void LabelView::DrawOneLine(QPainter& p, const QRect& r) const {
  const Latin1Glyphs& g = *glyphs_;
  const qreal left = OneLinePlace(caption_, r).first;
  // Under a clip (a changed part of the caption) only the glyphs whose ink can reach it
  // are drawn: Qt blends every glyph of a run, clipped or not.
  qreal from = -std::numeric_limits<qreal>::infinity();
  qreal to = std::numeric_limits<qreal>::infinity();
  if (p.hasClipping()) {
    const QRectF clip = p.clipBoundingRect();
    from = clip.left() - left - InkMargin();
    to = clip.right() - left + InkMargin();
  }
  QList<quint32> index;
  QList<QPointF> position;
  index.reserve(caption_.size());
  position.reserve(caption_.size());
  qreal x = 0;
  for (const QChar ch : caption_) {
    const qreal advance = g.advance[ch.unicode()];
    if (x + advance >= from && x <= to) {
      index.append(g.index[ch.unicode()]);
      position.append(QPointF(x, 0));
    }
    x += advance;
  }
  QGlyphRun run;
  run.setRawFont(g.raw);
  run.setGlyphIndexes(index);
  run.setPositions(position);
  p.drawGlyphRun(QPointF(left, r.top() + g.raw.ascent()), run);
}

namespace {
// The box of the pixels inside `inner` (the frame is the same for every caption) that
// differ from the background, in logical pixels: what a change of caption repaints.
QRect InkOf(const QImage& look, qreal dpr, const QRect& inner, QRgb back) {
  if (look.isNull()) return {};
  const QImage img = look.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect area = QRect(std::floor(inner.left() * dpr), std::floor(inner.top() * dpr),
                           std::ceil(inner.width() * dpr), std::ceil(inner.height() * dpr))
                         .intersected(img.rect());
  int left = img.width(), right = -1, top = img.height(), bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      if (row[x] == back) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  const auto lo = [dpr](int v) { return static_cast<int>(std::floor(v / dpr)); };
  const auto hi = [dpr](int v) { return static_cast<int>(std::ceil((v + 1) / dpr)); };
  return QRect(QPoint(lo(left), lo(top)), QPoint(hi(right) - 1, hi(bottom) - 1));
}
}  // namespace

bool LabelView::ComposePart(QImage& target, const QPoint& at, const QRect& piece) {
  const Control& c = *control_;
  const QImage::Format f = target.format();
  if (!DrawsOneLine() || c.HasBorder() || c.Transparent() || back_.alpha() != 255 ||
      (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  if (!target.rect().contains(piece.translated(at)) || !rect().contains(piece)) return false;
  Latin1Glyphs& g = *glyphs_;
  const QColor pen = isEnabled() ? fore_ : palette().color(QPalette::Disabled, QPalette::WindowText);
  if (g.cells_fore != pen.rgba() || g.cells_back != back_.rgba() || g.cells_format != target.format() ||
      g.cells_height != height() || g.cells.size() > 512) {
    g.cells.clear();
    g.cells_fore = pen.rgba();
    g.cells_back = back_.rgba();
    g.cells_format = target.format();
    g.cells_height = height();
  }
  // The same places as DrawOneLine, summed in its order.
  const QRect r = TextRect();
  const qreal left = OneLinePlace(caption_, r).first;
  const qreal baseline = r.top() + g.raw.ascent();
  const int margin = InkMargin();
  // The background first, then each glyph's inked columns over it. No detach: the target
  // may be the pixels the window system shows.
  const QRgb back = back_.rgba();
  uchar* const bits = const_cast<uchar*>(target.constBits());
  const qsizetype stride = target.bytesPerLine();
  const auto row_of = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
  for (int y = piece.top(); y <= piece.bottom(); ++y) {
    QRgb* row = row_of(y + at.y());
    std::fill(row + at.x() + piece.left(), row + at.x() + piece.right() + 1, back);
  }
  int inked_to = std::numeric_limits<int>::min();
  qreal x = 0;
  for (const QChar ch : caption_) {
    const char16_t u = ch.unicode();
    const qreal place = left + x;
    x += g.advance[u];
    const int whole = static_cast<int>(std::floor(place));
    const qreal within = place - whole;
    // Places are sums of advances in 64ths of a pixel (halved when centred): exact.
    const qreal steps = within * 65536;
    if (steps != std::floor(steps)) return false;
    const quint64 key = (static_cast<quint64>(g.index[u]) << 32) | static_cast<quint32>(steps);
    auto cell = g.cells.constFind(key);
    if (cell == g.cells.constEnd()) {
      Latin1Glyphs::Cell made;
      made.image = QImage(static_cast<int>(std::ceil(g.advance[u])) + 2 * margin + 2, height(), target.format());
      made.image.fill(back_);
      QPainter cp(&made.image);
      cp.setPen(pen);
      QGlyphRun run;
      run.setRawFont(g.raw);
      run.setGlyphIndexes({g.index[u]});
      run.setPositions({QPointF(0, 0)});
      cp.drawGlyphRun(QPointF(margin + within, baseline), run);
      cp.end();
      const QRect ink = InkOf(made.image, 1, made.image.rect(), back);
      if (!ink.isEmpty()) {
        made.first = ink.left();
        made.last = ink.right();
      }
      // Ink at the cell's edge may have been cut off: Qt draws such a glyph.
      made.whole = ink.isEmpty() || (made.first > 0 && made.last < made.image.width() - 1);
      cell = g.cells.insert(key, made);
    }
    if (!cell->whole) return false;
    if (cell->first > cell->last) continue;
    const int from = whole - margin + cell->first;
    const int to = whole - margin + cell->last;
    if (to < piece.left() || from > piece.right()) continue;
    // Where two glyphs' ink meets, Qt blends one over the other.
    if (from <= inked_to) return false;
    inked_to = to;
    const int a = std::max(from, piece.left());
    const int b = std::min(to, piece.right());
    const uchar* const cell_bits = cell->image.constBits();
    const qsizetype cell_stride = cell->image.bytesPerLine();
    for (int y = piece.top(); y <= piece.bottom(); ++y) {
      const auto* src = reinterpret_cast<const QRgb*>(cell_bits + y * cell_stride);
      QRgb* row = row_of(y + at.y());
      std::copy(src + (a - whole + margin), src + (b - whole + margin) + 1, row + at.x() + a);
    }
  }
  return true;
}

bool LabelView::DrawsOneLine() const {
  // As Render decides; a scaled screen lays out its own glyphs.
  return one_line_ && last_fit_ == Fit{} && glyphs_ && !qtlook::IsBoldFace(control_->GetFont().face) &&
         devicePixelRatioF() == 1;
}

QRect LabelView::ChangedGlyphs(const QString& before) const {
  // Glyphs are placed by adding up their advances (DrawOneLine): a caption that keeps its
  // start in place repaints from its first changed glyph to the end of the longer one,
  // or, where both end alike from the same place on (digits of one width), to that end.
  const Latin1Glyphs& g = *glyphs_;
  const QRect r = TextRect();
  const auto [left, width] = OneLinePlace(before, r);
  const auto [now_left, now_width] = OneLinePlace(caption_, r);
  if (left != now_left) return rect();
  qsizetype k = 0;
  qreal x = 0;
  for (; k < before.size() && k < caption_.size() && before[k] == caption_[k]; ++k) x += g.advance[before[k].unicode()];
  qreal end = std::max(width, now_width);
  if (before.size() == caption_.size()) {
    qsizetype m = before.size();
    while (m > k && before[m - 1] == caption_[m - 1]) --m;
    // Summed in DrawOneLine's order, so that equal means the same places.
    qreal was = x, now = x;
    for (qsizetype i = k; i < m; ++i) {
      was += g.advance[before[i].unicode()];
      now += g.advance[caption_[i].unicode()];
    }
    if (was == now) end = was;
  }
  const int margin = InkMargin();
  const int from = static_cast<int>(std::floor(left + x)) - margin;
  const int to = static_cast<int>(std::ceil(left + end)) + margin;
  return QRect(from, 0, to - from, height()).intersected(rect());
}

void LabelView::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  // Fits measured in another font no longer hold.
  if (e->type() == QEvent::FontChange) {
    glyphs_.reset();
    fit_of_.clear();
    last_fit_ = Fit{-1, 0};
    Refit();
    large_glyphs_ = KeepsLooks();
    ForgetLook();
    update();
    NoteLayout(this);
  }
  if (e->type() == QEvent::PaletteChange) colours_known_ = false;
  // Qt repaints the label itself on these, and the block lies over it.
  if (block_ != nullptr &&
      (e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)) {
    Repaint(rect());
  }
}

void LabelView::Refit() {
  // The reels cycle through a few captions many times a second: remember each fit.
  const QString& caption = caption_;
  auto known = fit_of_.constFind(caption);
  Fit fit;
  one_line_ = false;
  if (known != fit_of_.constEnd()) {
    fit = *known;
  } else if (const QRect r = FitRect(); !caption.isEmpty() && r.width() > 0 && FitsOnOneLine(caption, r.width())) {
    one_line_ = true;  // drawn from the cached glyphs too; such captions seldom repeat
  } else {
    fit = Measure(caption);
    if (fit_of_.size() >= kMaxFits) fit_of_.clear();
    fit_of_.insert(caption, fit);
  }
  if (fit == last_fit_) return;
  last_fit_ = fit;
  draw_font_ = font();
  if (fit.stretch != 100) draw_font_.setStretch(fit.stretch);
  if (fit.pixels > 0) draw_font_.setPixelSize(fit.pixels);
  font_key_ = draw_font_.key();
  // Only the key of looks to come: each kept look was drawn in its own caption's fit
  // (a reel's "12" is condensed, its "5" not, and the two alternate all through a spin).
  look_prefix_.clear();
  current_ = nullptr;
}

LabelView::Fit LabelView::Measure(const QString& caption) const {
  Fit fit;
  const QRect r = FitRect();
  if (caption.isEmpty() || r.width() <= 0) return fit;
  const QFontMetrics fm(font());
  const QString lines = Lines(caption);
  const QRect wrapped = fm.boundingRect(QRect(0, 0, r.width(), 1 << 20), LabelFlags(*control_), lines);
  if (wrapped.width() > r.width()) fit.stretch = std::max(kMinStretch, r.width() * 100 / wrapped.width());
  // Text that wraps past the bottom of a label one line high is squeezed onto that
  // line instead, so none of it is cut off (the substitute fonts run a little wider).
  if (wrapped.height() > r.height() && !lines.contains(QLatin1Char('\n')) && r.height() < 2 * fm.height()) {
    const int oneLine = fm.horizontalAdvance(lines) + 1;
    if (oneLine > r.width()) {
      fit.stretch = std::min(fit.stretch, std::max(kMinStretch, r.width() * 100 / oneLine - 1));
      // Beyond what condensing can take (a clock in a wordy locale), a smaller size.
      if (oneLine * kMinStretch / 100 > r.width() && font().pixelSize() > 0) {
        QFont f = font();
        f.setStretch(kMinStretch);
        int px = std::max(1, font().pixelSize() * r.width() * 100 / (oneLine * kMinStretch));
        for (f.setPixelSize(px); px > 1 && QFontMetrics(f).horizontalAdvance(lines) >= r.width();
             f.setPixelSize(--px)) {
        }
        fit.pixels = px;
      }
    }
  } else if (wrapped.height() - 1 > r.height() && r.height() >= 2 * fm.height() && font().pixelSize() > 0) {
    // Text wrapped onto several lines whose last one would be cut (a fallback font's
    // taller line, a font drawn a little larger than designed) is set smaller, a pixel
    // at a time, until every line shows whole; at most by a fifth.
    QFont f = font();
    const int least = std::max(1, font().pixelSize() * 4 / 5);
    for (int px = font().pixelSize() - 1; px >= least; --px) {
      f.setPixelSize(px);
      if (QFontMetrics(f).boundingRect(QRect(0, 0, r.width(), 1 << 20), LabelFlags(*control_), lines).height() - 1 <=
          r.height()) {
        fit.pixels = px;
        break;
      }
    }
  }
  return fit;
}

void LabelView::Render(QPainter& p) const {
  const Control& c = *control_;
  if (!c.Transparent()) p.fillRect(rect(), back_);
  if (c.HasBorder()) DrawFrame(p, rect(), QColor(0, 0, 0));
  if (caption_.isEmpty()) return;
  p.setPen(isEnabled() ? fore_ : palette().color(QPalette::Disabled, QPalette::WindowText));
  const bool bold = qtlook::IsBoldFace(c.GetFont().face);
  // The cached glyphs are laid out in logical pixels: scaled screens lay out their own.
  if (one_line_ && last_fit_ == Fit{} && !bold && p.deviceTransform().type() <= QTransform::TxTranslate) {
    DrawOneLine(p, TextRect());
    return;
  }
  p.setFont(draw_font_);
  const QString lines = Lines(caption_);
  if (bold && !lines.contains(QLatin1Char('\n'))) {
    DrawEmboldened(p, TextRect(), LabelFlags(c), lines);
  } else {
    DrawTextCrisp(p, TextRect(), LabelFlags(c), lines);
  }
}

bool LabelView::KeepsLooks() const {
  // Qt's raster engine draws glyphs from its glyph cache below 64 pixels and as
  // outlines from there on (QT_MAX_CACHED_GLYPH_SIZE).
  constexpr qreal kOutlineGlyphPx = 64;
  const int px = draw_font_.pixelSize() > 0 ? draw_font_.pixelSize() : QFontInfo(draw_font_).pixelSize();
  return px * devicePixelRatioF() >= kOutlineGlyphPx;
}

void LabelView::paintEvent(QPaintEvent* e) {
  // Large glyphs are drawn as outlines by Qt, not from its glyph cache, and the reels
  // repaint every frame; so each look of a label with large glyphs is rendered once
  // and kept. Smaller text is cheap to draw, and keeping its looks would add a pixmap
  // for every new caption (a run's cost, the money, the clock) until the cache is full.
  QPainter p(this);
  if (KeepsLooks()) {
    p.drawPixmap(0, 0, CurrentLook(devicePixelRatioF()).look);
  } else {
    // A part of the label (changed glyphs) as a clip the drawing can see.
    if (e->rect() != rect()) p.setClipRect(e->rect());
    Render(p);
  }
  if (hasFocus()) {
    // A frame in the highlight colour: the style's dotted one is lost on a white cell.
    p.setClipping(false);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
  }
}

const QImage& LabelView::LookImage(qreal dpr) { return CurrentLook(dpr).image; }

const LabelView::KeptLook& LabelView::CurrentLook(qreal dpr) {
  const bool enabled = isEnabled();
  if (current_ != nullptr && enabled == prefix_enabled_ && dpr == prefix_dpr_) return *current_;
  if (looks_stale_ || enabled != prefix_enabled_ || dpr != prefix_dpr_) {
    looks_stale_ = false;
    prefix_enabled_ = enabled;
    prefix_dpr_ = dpr;
    kept_.clear();
    ink_rows_ = QRect();
    look_prefix_.clear();
  }
  if (look_prefix_.isEmpty()) {
    // Everything but the caption, built when it changes rather than on every paint.
    const QChar sep(0x1F);
    const int flags = LabelFlags(*control_) | (control_->HasBorder() ? 1 << 30 : 0);
    look_prefix_ = QStringLiteral("tarnivo-label") + sep + font_key_ + sep + QString::number(fore_.rgba()) + sep +
                   QString::number(control_->Transparent() ? 0U : back_.rgba()) + sep + QString::number(width()) + sep +
                   QString::number(height()) + sep + QString::number(flags) + sep + QString::number(enabled ? 1 : 0) +
                   sep + QString::number(dpr) + sep;
  }
  auto kept = kept_.constFind(caption_);
  if (kept == kept_.constEnd()) {
    const QString key = look_prefix_ + caption_;
    QPixmap look;
    if (!QPixmapCache::find(key, &look)) {
      look = QPixmap(size() * dpr);
      look.setDevicePixelRatio(dpr);
      // Opaque labels get an opaque pixmap, which is copied rather than blended.
      look.fill(control_->Transparent() ? QColor(Qt::transparent) : back_);
      QPainter lp(&look);
      Render(lp);
      lp.end();
      QPixmapCache::insert(key, look);
    }
    // Labels of the same look share its pixels; each learns its inked box once per caption.
    // Only a few looks are held here (a reel's digits): other captions go through the cache.
    if (kept_.size() >= kMaxKeptLooks) kept_.clear();
    const QRgb back = control_->Transparent() ? 0 : back_.rgba();
    const QImage image = look.toImage();
    kept = kept_.insert(caption_, KeptLook{look, image, InkOf(image, dpr, TextRect(), back)});
    ink_rows_ |= kept->ink;
  }
  current_ = &*kept;
  return *current_;
}

// A focusable label paints itself: its focus frame is not one of the kept looks.
bool LabelView::Gatherable() const {
  return !control_->Transparent() && !control_->AutoSized() && !control_->Focusable();
}

void LabelView::PaintPart(QPainter& p, const QPoint& at, const QRect& piece) const {
  p.save();
  p.translate(at);
  p.setClipRect(piece.translated(-at));
  Render(p);
  p.restore();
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
    QLabel::keyPressEvent(e);
    return;
  }
  e->accept();
  host_->Key(*control_, vk);
}

void LabelView::focusInEvent(QFocusEvent* e) {
  QLabel::focusInEvent(e);
  update();
  host_->FocusIn(*control_);
}

void LabelView::focusOutEvent(QFocusEvent* e) {
  QLabel::focusOutEvent(e);
  update();
}

}  // namespace tarnivo::ui::qtview
