#include "ui/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>

#include "ui/qt/form_window.h"
#include "ui/qt/label_view.h"
#include "ui/qt/reel_view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

namespace {

// A game window as screen readers see it: a frame, whose decorative controls are left
// out of its children, and whose reel cells are children of their own.
class FormAccessible final : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> kids = Children();
    return index >= 0 && index < kids.size() ? kids.at(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == nullptr ? -1 : static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> Children() const {
    QList<QAccessibleInterface*> kids;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w == nullptr || w->isWindow() || w->property(kDecorative).toBool()) continue;
      if (auto* reels = dynamic_cast<ReelView*>(w)) {
        for (std::size_t i = 0; i < reels->CellCount(); ++i) kids << reels->CellAccessible(i);
      } else if (QAccessibleInterface* kid = QAccessible::queryAccessibleInterface(w)) {
        kids << kid;
      }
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

}  // namespace tarnivo::ui::qtview
