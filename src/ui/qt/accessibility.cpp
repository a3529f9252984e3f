// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <utility>

#include "ui/qt/form_window.h"
#include "ui/qt/label_view.h"
#include "ui/qt/picture_view.h"
#include "ui/qt/reel_view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

namespace {

// A game window as screen readers see it: a frame, whose decorative controls are left
// out of its children, and whose reel cells are children of their own.
class FormAccessible final : public QAccessibleWidget {
 public:
  // A window with nothing to focus is there to be read: a dialog, whose labels screen
  // readers read out when it opens.
  explicit FormAccessible(FormWindow* w)
      : QAccessibleWidget(w, w->Model().TabOrder().empty() ? QAccessible::Dialog : QAccessible::Window), form_(w) {}
  // Such a window's text is its description: Orca reads a dialog's description as it opens.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description || role() != QAccessible::Dialog) return QAccessibleWidget::text(t);
    QStringList lines;
    for (const Control& c : form_->Model().Controls()) {
      if (c.GetKind() == Kind::Label && c.Visible() && !c.IsDecorative() && !c.Caption().empty()) {
        lines << ToQ(c.Caption());
      }
    }
    return lines.join(QLatin1Char(' '));
  }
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
  FormWindow* form_;
};

QAccessible::Role RoleOf(const Control& c, QAccessible::Role by_kind) {
  switch (c.AccessibleRole()) {
    case Role::Button: return QAccessible::Button;
    case Role::Cell: return QAccessible::Cell;
    case Role::Text:
    case Role::ReelCell: return QAccessible::StaticText;
    case Role::Keys: return QAccessible::Canvas;
    case Role::Default: break;
  }
  return by_kind;
}

// A label reads its caption when asked, so that captions changing every frame cost no
// stored name and no event while no screen reader listens. One that takes clicks can be
// pressed; a reel cell tells its number as its value.
class LabelAccessible final : public QAccessibleWidget, public ShownNumber {
 public:
  explicit LabelAccessible(LabelView* w)
      : QAccessibleWidget(w, RoleOf(w->Model(), QAccessible::StaticText)), label_(w) {}
  QString text(QAccessible::Text t) const override {
    const Control& c = label_->Model();
    if (t == QAccessible::Name) return SpokenName(c, label_->Caption());
    if (t == QAccessible::Description) {
      // Read when asked: a board cell's turn changes with every move, and an event for it
      // would be heard beside the move's announcement.
      if (const std::string d = c.Description(); !d.empty()) return ToQ(d);
      // A label named for what it is (a reel cell) tells its caption as its description; a
      // board cell's name holds its mark, and a marker's "●" says nothing.
      if (!c.AccessibleName().empty() && c.AccessibleRole() != Role::Cell && c.AccessibleRole() != Role::Button) {
        return label_->Caption();
      }
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (label_->Model().Focusable()) {
      s.focusable = true;
      s.focused = label_->hasFocus();
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return ValueFor(label_->Model());
    return QAccessibleWidget::interface_cast(t);
  }

  // --- Action: press is a click ---
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (label_->Model().Focusable()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name != pressAction() || !label_->Model().Focusable()) {
      QAccessibleWidget::doAction(name);
      return;
    }
    // After the reply: the click may open a modal box, whose loop would hold the reply.
    QPointer<LabelView> label = label_;
    QMetaObject::invokeMethod(
        label_,
        [label] {
          if (label && label->isEnabled() && label->isVisible()) label->Press();
        },
        Qt::QueuedConnection);
  }

 private:
  QString ShownCaption() const override { return label_->Caption(); }
  LabelView* label_;
};

// What the game announces is read out as text inserted, whole and selected, into the
// control holding the focus (the reels' key holder) or a child of no size of it: Orca reads
// text inserted into the focused control or its child when the insertion is selected, and
// keeps such insertions into the focused control itself even while a flood of events (the
// spinning reels) makes it drop the rest. A changed name or description would do in
// principle, but Qt 6.4's bridge sends the object instead of the text with those events,
// and Orca 43 cannot speak them.
constexpr char kAnnouncement[] = "tarnivo-announcement";

QString AnnouncementOf(const QObject* o) { return o->property(kAnnouncement).toString(); }

// The text interface of an announcement: the last text, all of it selected.
class AnnouncementText : public QAccessibleTextInterface {
 public:
  explicit AnnouncementText(const QObject* o) : object_(o) {}
  void selection(int index, int* start, int* end) const override {
    *start = 0;
    *end = index == 0 ? Length() : 0;
  }
  int selectionCount() const override { return Length() > 0 ? 1 : 0; }
  void addSelection(int /*start*/, int /*end*/) override {}
  void removeSelection(int /*index*/) override {}
  void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
  int cursorPosition() const override { return Length(); }
  void setCursorPosition(int /*position*/) override {}
  QString text(int start, int end) const override { return AnnouncementOf(object_).mid(start, end - start); }
  int characterCount() const override { return Length(); }
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = Length();
    return {};
  }

 private:
  int Length() const { return static_cast<int>(AnnouncementOf(object_).size()); }
  const QObject* object_;
};

class Announcement final : public QWidget {
 public:
  Announcement() {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
};

class AnnouncementAccessible final : public QAccessibleWidget, public AnnouncementText {
 public:
  explicit AnnouncementAccessible(Announcement* w) : QAccessibleWidget(w, QAccessible::Pane), AnnouncementText(w) {}
  // No name: a screen reader reads a table cell by its children's names, and would read
  // the announcement as the cell. The text is in the text interface, where it is inserted.
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
  }
  using AnnouncementText::text;
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
};

// The focus holder that takes keys: named for them, in the role its description gives;
// what the game announces is inserted into it.
class PictureAccessible final : public QAccessibleWidget, public AnnouncementText {
 public:
  explicit PictureAccessible(PictureView* w)
      : QAccessibleWidget(w, RoleOf(w->Model(), QAccessible::Client)), AnnouncementText(w) {}
  using AnnouncementText::text;
  using QAccessibleWidget::text;
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
};

QAccessibleInterface* AccessibleFor(const QString& /*className*/, QObject* object) {
  if (auto* form = dynamic_cast<FormWindow*>(object)) return new FormAccessible(form);
  if (auto* label = dynamic_cast<LabelView*>(object)) return new LabelAccessible(label);
  if (auto* picture = dynamic_cast<PictureView*>(object)) return new PictureAccessible(picture);
  if (auto* notice = dynamic_cast<Announcement*>(object)) return new AnnouncementAccessible(notice);
  return nullptr;
}

// What was announced while nothing had the focus.
QString& Waiting() {
  static QString text;
  return text;
}

// An announcement is heard once, as it is made: the control that held the focus forgets it
// when the focus leaves, so that coming back to it reads the control as it is now.
void ForgetAnnouncement(QWidget* old) {
  if (old == nullptr) return;
  QObject* target = old;
  if (dynamic_cast<PictureView*>(old) == nullptr) {
    // By its C++ type: the class has no meta-object of its own, so findChild<> would take any
    // child widget for it.
    const QObjectList& children = old->children();
    const auto notice = std::find_if(children.begin(), children.end(),
                                     [](QObject* c) { return dynamic_cast<Announcement*>(c) != nullptr; });
    if (notice == children.end()) return;
    target = *notice;
  }
  // Quietly: a removed text would be read out ("selection deleted").
  target->setProperty(kAnnouncement, QString());
}

}  // namespace

QVariant ShownNumber::currentValue() const {
  bool ok = false;
  const int n = ShownCaption().toInt(&ok);
  return ok ? QVariant(n) : QVariant();
}

void InstallAccessibility() {
  static bool done = false;
  if (done) return;
  done = true;
  QAccessible::installFactory(AccessibleFor);
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
    ForgetAnnouncement(old);
    // Said while no window had the focus (a box just closed): said where the focus returns,
    // once the focus has been told (Qt tells it after this signal), or a screen reader
    // takes it for a change elsewhere and stays silent.
    if (now != nullptr && !Waiting().isEmpty()) {
      QTimer::singleShot(0, now, [] {
        if (!Waiting().isEmpty()) Announce(std::exchange(Waiting(), QString()));
      });
    }
  });
}

void Announce(const QString& text) {
  if (text.isEmpty()) return;
  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
  if (focus == nullptr || !focus->isVisible()) {
    Waiting() = Waiting().isEmpty() ? text : Waiting() + QLatin1Char(' ') + text;
    return;
  }
  QObject* target = focus;
  if (dynamic_cast<PictureView*>(focus) == nullptr) {
    // One child per control that had the focus: a moved child would keep its old parent
    // in a screen reader's cache.
    auto* notice = focus->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
      notice = new Announcement;
      notice->setParent(focus);
      notice->setGeometry(0, 0, 0, 0);
      notice->show();
    }
    target = notice;
  }
  target->setProperty(kAnnouncement, text);
  QAccessibleTextInsertEvent inserted(target, 0, text);
  QAccessible::updateAccessibility(&inserted);
}

}  // namespace tarnivo::ui::qtview
