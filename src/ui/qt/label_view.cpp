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
#include "ui/qt/look.h"

namespace tarnivo::ui::qtview {

using qtlook::ToQColor;

namespace {
constexpr qsizetype kMaxFits = 256;
}  // namespace

LabelView::LabelView(Control& c, Host& host, QWidget* parent)
    : QLabel(parent), ControlView(c, host), spoken_(this, [this] {
        // A board cell's name tells what it holds: a listener on it hears the new mark.
        const bool named_by_caption = control_->AccessibleName().empty() || control_->AccessibleRole() == Role::Cell;
        QAccessibleEvent changed(this, named_by_caption ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      }) {
  setTextFormat(Qt::PlainText);
  // A label that takes clicks takes the keyboard too (Tab, then Space or Return).
  setFocusPolicy(c.Focusable() ? Qt::StrongFocus : Qt::NoFocus);
  if (!c.Transparent()) setAttribute(Qt::WA_OpaquePaintEvent);
  Setup(this);
  Refit();
  Apply();
}

void LabelView::Apply() {
  const Control& c = *control_;
  // The model's own text first: most pushes leave a label's caption or colours as they were.
  if (c.Caption() != applied_caption_) {
    applied_caption_ = c.Caption();
    ApplyCaption(ToQ(applied_caption_));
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
      update();
    }
  }
  ApplyCommon(this);
}

void LabelView::ApplyCaption(const QString& caption) {
  if (caption_ == caption) return;
  // The view draws its caption itself: QLabel's own text, layout and repaint would only
  // add cost to the captions that change every frame, so QLabel's text stays empty.
  caption_ = caption;
  if (QAccessible::isActive()) spoken_.Changed();
  if (control_->AutoSized()) FitToCaption();
  Refit();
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

QRect LabelView::TextRect() const { return control_->HasBorder() ? rect().adjusted(1, 1, -1, -1) : rect(); }

QRect LabelView::FitRect() const {
  QRect r = TextRect();
  // Fit to the part of the label inside its form: a label may run past the form's edge.
  // One wholly outside it (the credits, seen only in a widened window) fits as a whole.
  if (parentWidget() != nullptr && control_->Alignment() == Align::Left) {
    const QRect inside = r.intersected(QRect(-x(), -y(), parentWidget()->width(), parentWidget()->height()));
    if (!inside.isEmpty()) r = inside;
  }
  return r;
}

bool LabelView::FitsOnOneLine(const QString& caption, int width) {
  // A caption of Latin-1 characters whose advances add up to less than the width cannot
  // wrap or need squeezing, and adding up cached advances costs no text shaping: the
  // captions that change on every frame (amounts, a run's cost) are such.
  constexpr qreal kRoom = 2;  // for kerning
  if (!advances_) {
    advances_ = std::make_unique<Latin1Advances>();
    advances_->raw = QRawFont::fromFont(font());
    advances_->index.fill(kUnknownGlyph);
  }
  Latin1Advances& g = *advances_;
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

void LabelView::Refit() {
  // The reels cycle through a few captions many times a second: remember each fit.
  auto known = fit_of_.constFind(caption_);
  Fit fit;
  if (known != fit_of_.constEnd()) {
    fit = *known;
  } else if (const QRect r = FitRect(); caption_.isEmpty() || r.width() <= 0 || FitsOnOneLine(caption_, r.width())) {
    // Fits as it is; such captions (amounts) seldom repeat, so they are not remembered.
  } else {
    fit = MeasureFit(font(), caption_, r, LabelFlags(*control_));
    if (fit_of_.size() >= kMaxFits) fit_of_.clear();
    fit_of_.insert(caption_, fit);
  }
  if (fit == last_fit_) return;
  last_fit_ = fit;
  draw_font_ = FittedFont(font(), fit);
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
    const CaptionStyle s = Style();
    const QPixmap look = LookOf(LookKeyOf(font(), s, size(), dpr), last_fit_, s, size(), dpr, caption_);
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
  QLabel::changeEvent(e);
  // Fits measured in another font no longer hold.
  if (e->type() == QEvent::FontChange) {
    advances_.reset();
    fit_of_.clear();
    last_fit_ = Fit{-1, 0};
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
