// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/reel_view.h"

#include <QAccessibleInterface>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

#include "ui/qt/accessibility.h"
#include "ui/qt/caption_cache.h"
#include "ui/qt/form_window.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;
using qtlook::ToQColor;

namespace {

// A parent that is not a FormWindow counts as unscaled.
double ScaleOfForm(const QWidget* form) {
  const FormWindow* f = dynamic_cast<const FormWindow*>(form);
  return f == nullptr ? 1 : f->Scale();
}

QRect PlaceOf(const Control& c, double s) {
  return {Px(c.Left(), s), Px(c.Top(), s), Px(c.Width(), s), Px(c.Height(), s)};
}

}  // namespace

// A cell as screen readers see it: a static text of the form's frame, with no widget of
// its own (as the cells of Qt's item views), that tells its number as its value.
class ReelCellAccessible final : public QAccessibleInterface, public ShownNumber {
 public:
  ReelCellAccessible(ReelView* reel, std::size_t index) : reel_(reel), index_(index) {}
  bool isValid() const override { return !reel_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return reel_ ? reel_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return reel_ ? QAccessible::queryAccessibleInterface(reel_->parentWidget()) : nullptr;
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!reel_) return {};
    const Control& c = reel_->CellControl(index_);
    const QString& caption = reel_->CellCaption(index_);
    if (t == QAccessible::Name) return SpokenName(c, caption);
    // A cell named for what it is tells its caption as its description.
    if (t == QAccessible::Description && !c.AccessibleName().empty()) return caption;
    return {};
  }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  QRect rect() const override {
    if (!reel_) return {};
    const QRect r = reel_->CellRect(index_);
    return {reel_->mapToGlobal(r.topLeft()), r.size()};
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!reel_) {
      s.invisible = true;
      return s;
    }
    s.invisible = !reel_->CellShown(index_) || !reel_->isVisible();
    s.disabled = !reel_->CellControl(index_).Enabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface && reel_) return ValueFor(reel_->CellControl(index_));
    return nullptr;
  }

 private:
  QString ShownCaption() const override { return reel_ ? reel_->CellCaption(index_) : QString(); }
  QPointer<ReelView> reel_;
  std::size_t index_;
};

ReelView::Cell::Cell(Control& c, Host& host, ReelView& reel, std::size_t index)
    : control(&c), view(c, host, reel, index) {}

ReelView::ReelView(const std::vector<Control*>& cells, Host& host, QWidget* form) : QWidget(form), host_(&host) {
  steady_.setSingleShot(true);
  connect(&steady_, &QTimer::timeout, this, [this] { TellSteadyCells(); });
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  const double s = ScaleOfForm(form);
  QRect box;
  bool decorative = true;
  for (Control* c : cells) {
    if (c->GetKind() != Kind::Label || c->AutoSized()) {
      throw std::logic_error("a cell of a group is a label of a fixed size: " + c->QualifiedName());
    }
    // A transparent cell (a light) shows the form's own background: nothing may lie
    // beneath it, and whatever comes later lies above it.
    for (const QObject* o : form->children()) {
      const auto* w = qobject_cast<const QWidget*>(o);
      if (c->Transparent() && w != nullptr && w != this && !w->isWindow() && w->geometry().intersects(PlaceOf(*c, s))) {
        throw std::logic_error("a light lies over another control: " + c->QualifiedName());
      }
    }
    decorative = decorative && c->IsDecorative();
    box |= PlaceOf(*c, s);
  }
  // Lights are left out of what screen readers see, as their labels would be.
  if (decorative) setProperty(kDecorative, true);
  setGeometry(box);
  for (Control* c : cells) {
    auto cell = std::make_unique<Cell>(*c, host, *this, cells_.size());
    cell->rect = PlaceOf(*c, s).translated(-box.topLeft());
    cell->font = qtlook::ToQFont(c->GetFont(), s);
    cell->draw_font = cell->font;
    cells_.push_back(std::move(cell));
  }
  for (std::size_t i = 0; i < cells_.size(); ++i) ApplyCell(i);
  ApplyShown();
}

ReelView::~ReelView() {
  // With no QObject behind a cell, Qt has no object's end to tell it that the interface is done
  // with, so each one registered is deleted by its id.
  for (const auto& c : cells_) {
    if (c->accessible != 0) QAccessible::deleteAccessibleInterface(c->accessible);
  }
}

QAccessibleInterface* ReelView::CellAccessible(std::size_t i) {
  Cell& c = *cells_[i];
  // Created on first request; an id of 0 means not yet registered. Qt owns the object from then
  // on.
  if (c.accessible == 0) c.accessible = QAccessible::registerAccessibleInterface(new ReelCellAccessible(this, i));
  return QAccessible::accessibleInterface(c.accessible);
}

void ReelView::ApplyCell(std::size_t i) {
  Cell& c = *cells_[i];
  const Control& m = *c.control;
  bool changed = false;
  if (m.Caption() != c.applied_caption) {
    c.applied_caption = m.Caption();
    const QString caption = ToQ(c.applied_caption);
    if (caption != c.caption) {
      c.caption = caption;
      const QRect text =
          m.HasBorder() ? QRect(QPoint(), c.rect.size()).adjusted(1, 1, -1, -1) : QRect(QPoint(), c.rect.size());
      c.draw_font = FittedFont(c.font, CaptionCache::Shared().FitOf(c.font, caption, text, LabelFlags(m)));
      if (QAccessible::isActive()) {
        c.untold = true;
        c.changed.start();
        if (!steady_.isActive()) steady_.start(kSteadyMs);
      }
      changed = true;
    }
  }
  const QColor fore = ToQColor(m.ForeColor(), palette().color(QPalette::WindowText), palette());
  const QColor back = ToQColor(m.BackColor(), palette().color(QPalette::Window), palette());
  if (fore != c.fore || back != c.back || m.Enabled() != c.enabled) {
    c.fore = fore;
    c.back = back;
    c.enabled = m.Enabled();
    changed = true;
  }
  if (m.Visible() != c.visible) {
    c.visible = m.Visible();
    ApplyShown();
  } else if (changed && c.visible) {
    update(c.rect);
  }
}

void ReelView::TellSteadyCells() {
  qint64 wait = kSteadyMs;
  bool waiting = false;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    Cell& c = *cells_[i];
    if (!c.untold) continue;
    const qint64 held = c.changed.elapsed();
    if (held < kSteadyMs) {
      wait = std::min(wait, kSteadyMs - held);
      waiting = true;
      continue;
    }
    c.untold = false;
    QAccessibleEvent told(CellAccessible(i), c.control->AccessibleName().empty() ? QAccessible::NameChanged
                                                                                 : QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&told);
  }
  if (waiting) steady_.start(static_cast<int>(wait));
}

void ReelView::ApplyShown() {
  // The widget covers only its shown cells: what lies between and beneath the others is
  // the form's, and Qt paints it as it would without the widget.
  QRegion shown;
  for (const auto& c : cells_) {
    if (c->visible) shown += c->rect;
  }
  if (shown.isEmpty()) {
    hide();
    return;
  }
  if (shown != mask()) setMask(shown);
  show();
  update();
}

CaptionStyle ReelView::StyleOf(const Cell& c) const {
  const Control& m = *c.control;
  CaptionStyle s;
  s.font = c.draw_font;
  s.pen = c.enabled ? c.fore : palette().color(QPalette::Disabled, QPalette::WindowText);
  // A light is drawn opaque on the form's background, which is all that lies beneath it.
  const auto* form = dynamic_cast<const FormWindow*>(parentWidget());
  s.back = m.Transparent() && form != nullptr ? form->Back() : c.back;
  s.border = m.HasBorder();
  s.flags = LabelFlags(m);
  s.bold_face = qtlook::IsBoldFace(m.GetFont().face);
  return s;
}

void ReelView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  for (const auto& c : cells_) {
    if (!c->visible || !e->region().intersects(c->rect)) continue;
    const CaptionStyle s = StyleOf(*c);
    // One cell at a time under a clip of its own: Qt copies a look within a rectangular
    // clip directly, and goes row by row (on its thread pool) within the event's region.
    p.setClipRect(c->rect);
    // The cells of a group cycle through a few captions and colours: each look is
    // rendered once, whatever the size of its glyphs.
    DrawLook(p, c->rect.topLeft(), CaptionCache::Shared().LookOf(s, c->rect.size(), dpr, c->caption, window()));
  }
}

int ReelView::IndexOf(const Control& c) const {
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i]->control == &c) return static_cast<int>(i);
  }
  return -1;
}

int ReelView::CellAt(const QPoint& at) const {
  // Searched from last to first because later cells are painted over earlier ones: where two
  // overlap, the upper one gets the click. Hidden and disabled cells let it through to the one
  // below.
  for (std::size_t i = cells_.size(); i-- > 0;) {
    const Cell& c = *cells_[i];
    if (c.visible && c.enabled && c.rect.contains(at)) return static_cast<int>(i);
  }
  return -1;
}

void ReelView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) pressed_ = CellAt(e->position().toPoint());
  e->accept();
}

void ReelView::mouseReleaseEvent(QMouseEvent* e) {
  const int at = CellAt(e->position().toPoint());
  // A click needs press and release on the same cell. The test for at >= 0 matters because -1
  // would otherwise equal a pressed_ of -1. Releasing any button forgets the press.
  const bool click = e->button() == Qt::LeftButton && at >= 0 && at == pressed_;
  pressed_ = -1;
  e->accept();
  // Called last, with pressed_ already reset, so whatever the click sets off finds no press
  // pending.
  if (click) host_->Click(*cells_[static_cast<std::size_t>(at)]->control);
}

void ReelView::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Colours from the palette (the model's system colours) follow it.
  if (e->type() == QEvent::PaletteChange) {
    for (std::size_t i = 0; i < cells_.size(); ++i) ApplyCell(i);
  }
}

}  // namespace tarnivo::ui::qtview
