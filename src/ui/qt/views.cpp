#include "ui/qt/views.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "ui/qt/look.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

namespace {

Qt::Alignment HorizontalOf(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// Classic captions break lines at CR LF; a lone CR or LF breaks too.
QString Lines(QString s) {
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Text in device pixels when the painter scales (high-DPI screens): Qt draws a font
// scaled by the painter without its synthesised bold, so bold captions in a face
// without a bold cut would come out regular at 2x.
void DrawTextCrisp(QPainter& p, const QRect& r, int flags, const QString& text) {
  const QTransform t = p.deviceTransform();
  const qreal s = t.m11();
  const bool scaled = t.type() == QTransform::TxScale && s == t.m22() && s > 0 && s != 1;
  if (!scaled) {
    p.drawText(r, flags, text);
    return;
  }
  QFont f = p.font();
  if (f.pixelSize() > 0) {
    f.setPixelSize(std::max(1, qRound(f.pixelSize() * s)));
  } else {
    f.setPointSizeF(f.pointSizeF() * s);
  }
  p.save();
  // The world transform that cancels the device's scale (and any translation of the
  // painter, as when the look block paints a label): text is laid out in device pixels.
  p.setWorldTransform(t.inverted() * p.worldTransform());
  p.setFont(f);
  p.drawText(t.mapRect(QRectF(r)), flags, text);
  p.restore();
}

// Single-line text drawn as outlines widened by a stroke, as FreeType emboldens: Qt
// draws glyphs of 64 device pixels and more as outlines and emboldens only the smaller
// ones, so a large title in a bold face without a bold cut would come out thin.
void DrawEmboldened(QPainter& p, const QRect& r, int flags, const QString& text) {
  const QFontMetricsF fm(p.font());
  const qreal width = fm.horizontalAdvance(text);
  qreal x = r.left();
  if (flags & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
  if (flags & Qt::AlignRight) x = r.left() + r.width() - width;
  const qreal px = p.font().pixelSize() > 0 ? p.font().pixelSize() : p.font().pointSizeF() * 96 / 72;
  // Raised by half the stroke, so the widened glyphs end where the plain ones did.
  QPainterPath path;
  path.addText(QPointF(x, r.top() + fm.ascent() - px / 48), p.font(), text);
  const QColor colour = p.pen().color();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, px / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(colour);
  p.drawPath(path);
  p.restore();
}

// A one-pixel frame just inside r. Filled rather than stroked: a stroked rectangle at
// 1.5x lands half a device pixel inside the edge and leaves a hairline of the fill.
void DrawFrame(QPainter& p, const QRect& r, const QColor& colour) {
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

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

// What a screen reader calls the control: its own accessible name, else the caption.
QString SpokenName(const Control& c, const QString& caption) {
  return c.AccessibleName().empty() ? caption : ToQ(c.AccessibleName());
}

constexpr char kDecorative[] = "tarnivo-decorative";

// A game window as screen readers see it: a frame, whose decorative controls are left
// out of its children.
class FormAccessible final : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> kids = Children();
    return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids.at(index)) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == nullptr ? -1 : static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Children() const {
    QList<QWidget*> kids;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && !w->property(kDecorative).toBool()) kids << w;
    }
    return kids;
  }
};

// A label reads its caption when asked, so that captions changing every frame cost no
// stored name and no event while no screen reader listens.
class LabelAccessible final : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LabelView* w) : QAccessibleWidget(w, QAccessible::StaticText), label_(w) {}
  QString text(QAccessible::Text t) const override {
    const Control& c = label_->Model();
    if (t == QAccessible::Name) return SpokenName(c, label_->Caption());
    // A label named for what it is (a board cell) tells its caption as its description.
    if (t == QAccessible::Description && !c.AccessibleName().empty()) return label_->Caption();
    return QAccessibleWidget::text(t);
  }

 private:
  LabelView* label_;
};

QAccessibleInterface* AccessibleFor(const QString& /*className*/, QObject* object) {
  if (auto* form = dynamic_cast<FormWindow*>(object)) return new FormAccessible(form);
  if (auto* label = dynamic_cast<LabelView*>(object)) return new LabelAccessible(label);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(AccessibleFor);
}

// ---------------------------------------------------------------- FormWindow

namespace {
QRect AvailableArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRect() : screen->availableGeometry();
}
}  // namespace

FormWindow::FormWindow(Form& form, Host& host, bool fitToScreen)
    : QWidget(nullptr, FlagsOf(form)), form_(&form), host_(&host) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (fitToScreen) {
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

void FormWindow::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.fillRect(rect(), back_);
  // Once this frame is on the screen.
  if (afterFirstPaint) QTimer::singleShot(0, this, std::exchange(afterFirstPaint, nullptr));
}

void FormWindow::GatherLooks() {
  if (block_ == nullptr) block_ = new LookBlock(this);
  block_->Review();
}

void FormWindow::LayoutChanged() {
  if (block_ != nullptr) block_->Review();
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The game decides what a close request does; the window itself never closes.
  e->ignore();
  host_->Close(*form_);
}

// ---------------------------------------------------------------- ControlView

namespace {
// The form window a control's widget lies on, or none.
FormWindow* FormOf(const QWidget* w) { return w == nullptr ? nullptr : dynamic_cast<FormWindow*>(w->parentWidget()); }

// A control's widget moved, resized, showed or hid: the form's block looks again.
void NoteLayout(const QWidget* w) {
  if (FormWindow* form = FormOf(w)) form->LayoutChanged();
}
}  // namespace

double ControlView::ScaleOf(const QWidget* w) {
  const FormWindow* form = FormOf(w);
  return form == nullptr ? 1 : form->Scale();
}

void ControlView::Setup(QWidget* w) {
  const Control& c = *control_;
  const double s = ScaleOf(w);
  w->setGeometry(Px(c.Left(), s), Px(c.Top(), s), Px(c.Width(), s), Px(c.Height(), s));
  w->setFont(qtlook::ToQFont(c.GetFont(), s));
  if (c.IsDecorative()) w->setProperty(kDecorative, true);
  if (!c.AccessibleName().empty()) w->setAccessibleName(ToQ(c.AccessibleName()));
  ApplyCommon(w);
}

void ControlView::ApplyCommon(QWidget* w) {
  w->setEnabled(control_->Enabled());
  const bool hidden = w->isHidden();
  w->setVisible(control_->Visible());
  if (w->isHidden() != hidden) NoteLayout(w);
}

// ---------------------------------------------------------------- LabelView

LabelView::LabelView(Control& c, Host& host, QWidget* parent) : QLabel(parent), ControlView(c, host) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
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
      QAccessibleEvent changed(this,
                               c.AccessibleName().empty() ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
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

bool LabelView::Gatherable() const { return !control_->Transparent() && !control_->AutoSized(); }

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

// ---------------------------------------------------------------- LookBlock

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

RepaintBatch::~RepaintBatch() {
  if (--depth_ > 0) return;
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (Pending& p : pending) {
    for (Pending::Part& part : p.parts) {
      if (part.widget.isNull()) continue;
      std::sort(part.rects.begin(), part.rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
      });
      QRegion region;
      for (const QRect& r : part.rects) region += r;
      // Qt paints a repaint at once, alone: only a window's single change goes so.
      if (p.parts.size() == 1) {
        auto* block = dynamic_cast<LookBlock*>(part.widget.data());
        if (block == nullptr || !block->PaintNow(region)) part.widget->repaint(region);
      } else {
        part.widget->update(region);
      }
    }
  }
}

void RepaintBatch::Request(QWidget* w, const QRect& r) {
  if (r.isEmpty()) return;
  if (depth_ == 0) {
    w->update(r);
    return;
  }
  QWidget* window = w->window();
  auto it = std::find_if(pending_.begin(), pending_.end(), [window](const Pending& p) { return p.window == window; });
  if (it == pending_.end()) it = pending_.insert(pending_.end(), Pending{window, {}});
  auto part = std::find_if(it->parts.begin(), it->parts.end(), [w](const Pending::Part& p) { return p.widget == w; });
  if (part == it->parts.end()) part = it->parts.insert(it->parts.end(), Pending::Part{w, {}});
  part->rects.push_back(r);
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

// ---------------------------------------------------------------- ButtonView

ButtonView::ButtonView(Control& c, Host& host, QWidget* parent) : QPushButton(parent), ControlView(c, host) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  Setup(this);
  Apply();
  connect(this, &QAbstractButton::clicked, this, [this] { host_->Click(*control_); });
}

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
  ApplyCommon(this);
}

void ButtonView::paintEvent(QPaintEvent* e) {
  if (!control_->Graphical()) {
    // A caption wider than the button wraps onto more lines, as classic buttons do; on
    // a scaled screen the caption is drawn here too, so that bold stays bold.
    const QRect textRect = rect().adjusted(3, 3, -3, -3);
    const bool wraps = fontMetrics().horizontalAdvance(text()) > textRect.width();
    if (!wraps && devicePixelRatioF() == 1) {
      QPushButton::paintEvent(e);
      return;
    }
    QStylePainter sp(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    sp.drawControl(QStyle::CE_PushButton, opt);
    QRect r = textRect;
    if (!wraps) {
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
  DrawCaption(p, r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0));
}

void ButtonView::DrawCaption(QPainter& p, const QRect& r) const {
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.setFont(font());
  DrawTextCrisp(p, r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}

void ButtonView::keyPressEvent(QKeyEvent* e) {
  // A focused button is pressed with Enter as well as with Space.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
    e->accept();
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
  if (isChecked() != checked) setChecked(checked);
  QPalette pal = palette();
  const QPalette base = QGuiApplication::palette();
  pal.setColor(QPalette::Window, ToQColor(c.BackColor(), base.color(QPalette::Button), base));
  pal.setColor(QPalette::WindowText, ToQColor(c.ForeColor(), base.color(QPalette::WindowText), base));
  if (pal != palette()) setPalette(pal);
  ApplyCommon(this);
}

void CheckView::focusInEvent(QFocusEvent* e) {
  QCheckBox::focusInEvent(e);
  host_->FocusIn(*control_);
}

// ---------------------------------------------------------------- LineEditView

namespace {
// Only text is pasted into a text box; empty or non-text clipboard data is ignored.
bool HasPasteText(const QMimeData* source) {
  return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void ApplyTextColours(QWidget* w, const Control& c) {
  QPalette pal = w->palette();
  const QPalette base = QGuiApplication::palette();
  pal.setColor(QPalette::Base, ToQColor(c.BackColor(), base.color(QPalette::Base), base));
  pal.setColor(QPalette::Text, ToQColor(c.ForeColor(), base.color(QPalette::Text), base));
  if (pal != w->palette()) w->setPalette(pal);
}
}  // namespace

LineEditView::LineEditView(Control& c, Host& host, QWidget* parent) : QLineEdit(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(HorizontalOf(c.Alignment()) | Qt::AlignVCenter);
  setFrame(c.HasBorder());
  Setup(this);
  Apply();
  // Every change but the model's own: typing, and a text set from outside (an
  // accessibility tool's setTextContents is a setText, which emits no textEdited).
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!applying_) host_->Text(*control_, t.toStdString());
  });
}

void LineEditView::Apply() {
  const QString t = ToQ(control_->Text());
  if (text() != t) {
    applying_ = true;
    setText(t);
    applying_ = false;
  }
  ApplyTextColours(this, *control_);
  ApplyCommon(this);
}

void LineEditView::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  host_->FocusIn(*control_);
}

void LineEditView::keyPressEvent(QKeyEvent* e) {
  // Qt would replace the selection with nothing; a paste of nothing changes nothing.
  if (e->matches(QKeySequence::Paste) && !HasPasteText(QGuiApplication::clipboard()->mimeData())) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

TextAreaView::TextAreaView(Control& c, Host& host, QWidget* parent) : QPlainTextEdit(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setTabChangesFocus(true);
  // Classic multi-line boxes have no scroll bars unless asked for.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!c.HasBorder()) setFrameStyle(QFrame::NoFrame);
  Setup(this);
  Apply();
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!applying_) host_->Text(*control_, toPlainText().toStdString());
  });
}

void TextAreaView::Apply() {
  const QString t = Lines(ToQ(control_->Text()));
  if (toPlainText() != t) {
    applying_ = true;
    setPlainText(t);
    applying_ = false;
  }
  ApplyTextColours(this, *control_);
  ApplyCommon(this);
}

void TextAreaView::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  host_->FocusIn(*control_);
}

// Qt 6.4's own insertion reads the first format of the data unchecked and crashes on
// an empty clipboard (as X11 hands over when no program owns it).
bool TextAreaView::canInsertFromMimeData(const QMimeData* source) const { return HasPasteText(source); }

void TextAreaView::insertFromMimeData(const QMimeData* source) {
  if (HasPasteText(source)) insertPlainText(source->text());
}

// ---------------------------------------------------------------- LineView

LineView::LineView(Control& c, Host& host, QWidget* parent) : QWidget(parent), ControlView(c, host) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setProperty(kDecorative, true);
  const double s = ScaleOf(this);
  const QPoint a(Px(c.X1(), s), Px(c.Y1(), s));
  const QPoint b(Px(c.X2(), s), Px(c.Y2(), s));
  pen_width_ = std::max(1, static_cast<int>(std::lround(std::max(1, c.BorderWidth()) * s)));
  const int margin = pen_width_ / 2 + 1;
  const QRect box = QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin);
  setGeometry(box);
  p1_ = a - box.topLeft();
  p2_ = b - box.topLeft();
  ApplyCommon(this);
  Apply();
}

void LineView::Apply() {
  const QColor colour = ToQColor(control_->BorderColor(), palette().color(QPalette::WindowText), palette());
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

// ---------------------------------------------------------------- PictureView

PictureView::PictureView(Control& c, Host& host, QWidget* parent) : QWidget(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  Setup(this);
  Apply();
}

void PictureView::Apply() {
  const QColor back = ToQColor(control_->BackColor(), QGuiApplication::palette().color(QPalette::Button), palette());
  if (back != back_) {
    back_ = back;
    update();
  }
  ApplyCommon(this);
}

void PictureView::paintEvent(QPaintEvent* /*e*/) {
  QPainter p(this);
  p.fillRect(rect(), back_);
  if (control_->HasBorder()) DrawFrame(p, rect(), QColor(0, 0, 0));
}

void PictureView::keyPressEvent(QKeyEvent* e) {
  const int vk = qtlook::VirtualKey(e->key(), e->modifiers());
  if (vk < 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  e->accept();
  host_->Key(*control_, vk);
}

void PictureView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = true;
  QWidget::mousePressEvent(e);
}

void PictureView::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  e->accept();
  if (click) host_->Click(*control_);
}

void PictureView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  host_->FocusIn(*control_);
}

}  // namespace tarnivo::ui::qtview
