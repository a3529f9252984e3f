#include "ui/qt/reel_view.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "ui/qt/label_view.h"
#include "ui/qt/repaint_batch.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

LookBlock::LookBlock(QWidget* form) : QWidget(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setProperty(kDecorative, true);
  hide();
}

void LookBlock::Review() {
  // From the top of the stack down: a label is painted here when nothing shown above it
  // (other than labels painted here) overlaps it, since the block lies over them all.
  std::vector<LabelView*> labels;
  std::vector<QRect> above;
  const QObjectList& kids = parentWidget()->children();
  for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
    auto* w = qobject_cast<QWidget*>(*it);
    if (w == nullptr || w == this || w->isWindow() || w->isHidden()) continue;
    const QRect r = w->geometry();
    auto* label = dynamic_cast<LabelView*>(w);
    const bool clear = std::none_of(above.begin(), above.end(), [&](const QRect& a) { return a.intersects(r); });
    if (label != nullptr && label->Gatherable() && clear) {
      labels.push_back(label);
    } else {
      above.push_back(r);
    }
  }
  // A block of one label would only add a widget.
  if (labels.size() < 2) labels.clear();
  std::reverse(labels.begin(), labels.end());
  QRect box;
  for (LabelView* l : labels) box |= l->geometry();
  QRegion mask;
  for (LabelView* l : labels) mask += l->geometry().translated(-box.topLeft());
  if (labels == labels_ && (labels.empty() || (box == geometry() && mask == this->mask()))) return;
  for (LabelView* l : labels_) l->SetBlock(nullptr);
  labels_ = std::move(labels);
  for (LabelView* l : labels_) l->SetBlock(this);
  // Hidden, the labels beneath paint themselves again.
  if (labels_.empty()) {
    hide();
    return;
  }
  setGeometry(box);
  setMask(mask);
  raise();
  show();
  update();
}

void LookBlock::Changed(const LabelView& label, const QRect& inLabel) {
  RepaintBatch::Request(this, inLabel.translated(label.pos() - pos()));
}

// The window's own pixels, where the block paints straight into them (not a grab) and
// each logical pixel is a whole number of device pixels.
struct LookBlock::Target {
  QImage* image = nullptr;
  QTransform to_device;  // block coordinates to the image's pixels
  int scale = 1;
};

namespace {
bool WholeScale(qreal s) { return s >= 1 && s == std::floor(s); }

LookBlock::Target TargetOf(QPainter& p, QWidget* w) {
  LookBlock::Target d;
  QBackingStore* store = w->backingStore();
  QPaintEngine* engine = p.paintEngine();
  if (store == nullptr || engine == nullptr || engine->paintDevice() != store->paintDevice()) return d;
  if (store->paintDevice()->devType() != QInternal::Image) return d;
  const QTransform t = p.deviceTransform();
  const qreal s = t.m11();
  if (t.type() > QTransform::TxScale || s != t.m22() || !WholeScale(s)) return d;
  d.image = static_cast<QImage*>(store->paintDevice());
  d.to_device = t;
  d.scale = static_cast<int>(s);
  return d;
}

bool SameBits(QImage::Format from, QImage::Format to) {
  // Qt keeps the unused byte of RGB32 at 0xff: the same bits as opaque (premultiplied) ARGB.
  return from == to ||
         (from == QImage::Format_RGB32 && (to == QImage::Format_ARGB32 || to == QImage::Format_ARGB32_Premultiplied));
}

// Copies the part `piece` (block coordinates) of a label's look at `at` row by row;
// false where the formats or the bounds do not allow it.
bool CopyRows(const LookBlock::Target& d, const QImage& look, const QPoint& at, const QRect& piece) {
  if (!SameBits(look.format(), d.image->format()) || look.depth() % 8 != 0 || look.devicePixelRatio() != d.scale) {
    return false;
  }
  const QRect to = d.to_device.mapRect(piece);
  const QRect from(QPoint((piece.left() - at.x()) * d.scale, (piece.top() - at.y()) * d.scale), to.size());
  if (!d.image->rect().contains(to) || !look.rect().contains(from)) return false;
  const int bytes = to.width() * (look.depth() / 8);
  const int offset = to.left() * (look.depth() / 8);
  const int source_offset = from.left() * (look.depth() / 8);
  // No detach: these are the pixels the window system shows.
  const qsizetype stride = d.image->bytesPerLine();
  const qsizetype source_stride = look.bytesPerLine();
  uchar* target = const_cast<uchar*>(d.image->constBits()) + to.top() * stride + offset;
  const uchar* source = look.constBits() + from.top() * source_stride + source_offset;
  for (int y = 0; y < to.height(); ++y, target += stride, source += source_stride) {
    std::memcpy(target, source, static_cast<std::size_t>(bytes));
  }
  return true;
}
}  // namespace

void LookBlock::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  Paint(
      TargetOf(p, this), [&p]() -> QPainter& { return p; }, e->region());
}

bool LookBlock::PaintNow(const QRegion& region) {
  // Qt's repaint of a widget builds a paint event, a painter and its state for the
  // whole pass; a frame of row copies and put-together captions needs none of it.
  QWidget* top = window();
  QWindow* handle = top->windowHandle();
  QBackingStore* store = backingStore();
  if (handle == nullptr || store == nullptr || !handle->isExposed() || !isVisible() || !top->updatesEnabled()) {
    return false;
  }
  // Scaled by a fraction, Qt's own pass rounds the region's edges as it knows best. A
  // backing store not yet of the window's size waits for Qt's own full repaint.
  const qreal s = devicePixelRatioF();
  if (!WholeScale(s) || store->size() != top->size()) return false;
  const QPoint offset = mapTo(top, QPoint());
  const QRegion in_window = region.translated(offset);
  store->beginPaint(in_window);
  QPaintDevice* device = store->paintDevice();
  Target d;
  if (device->devType() == QInternal::Image && static_cast<QImage*>(device)->devicePixelRatio() == s) {
    d.image = static_cast<QImage*>(device);
    d.scale = static_cast<int>(s);
    d.to_device = QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(s, s);
  }
  {
    // Only for the pieces a row copy cannot take (text drawn each time, other formats).
    std::optional<QPainter> painter;
    Paint(
        d,
        [&]() -> QPainter& {
          if (!painter) {
            painter.emplace(device);
            painter->translate(offset);
          }
          return *painter;
        },
        region);
  }
  store->endPaint();
  store->flush(in_window, handle);
  ++painted_now_;
  return true;
}

void LookBlock::Paint(const Target& d, const std::function<QPainter&()>& painter, const QRegion& region) {
  // Each look is copied only where it changed, one rectangle at a time. Straight into
  // the window's pixels where it can; else through the painter, clipped to each
  // rectangle, since Qt copies within a rectangular clip directly and goes span by
  // span within any other.
  const QRect changed = region.boundingRect();
  const qreal dpr = devicePixelRatioF();
  for (LabelView* l : labels_) {
    const QRect r = l->geometry().translated(-pos());
    if (!r.intersects(changed)) continue;
    const bool kept = l->DrawsFromLooks();
    const QImage* look = kept ? &l->LookImage(dpr) : nullptr;
    for (const QRect& part : region) {
      const QRect piece = part & r;
      if (piece.isEmpty()) continue;
      if (kept && d.image != nullptr && CopyRows(d, *look, r.topLeft(), piece)) continue;
      if (!kept && d.image != nullptr && d.scale == 1 &&
          l->ComposePart(*d.image, d.to_device.map(r.topLeft()), piece.translated(-r.topLeft()))) {
        continue;
      }
      QPainter& p = painter();
      if (!kept) {
        l->PaintPart(p, r.topLeft(), piece);
        continue;
      }
      p.setClipRect(piece);
      p.drawImage(r.topLeft(), *look);
    }
  }
}

}  // namespace tarnivo::ui::qtview
