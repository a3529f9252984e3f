// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/fixed_size.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace tarnivo::ui::qtview {
namespace {

constexpr char kFixedSize[] = "tarnivo-fixed-size";

bool Maximised(Qt::WindowStates s) { return (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0; }

class FixedSizeGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every event of the run passes here: the type is looked at first.
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) Watch(widget);
    } else if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
      // The compositor's word, on the window itself: the widget hears of it only when its
      // own state differs.
      auto* window = qobject_cast<QWindow*>(watched);
      const auto it = window == nullptr ? widgets_.end() : widgets_.find(window);
      if (it != widgets_.end() && *it != nullptr) Applied(**it, window->windowStates());
    }
    return false;
  }

 private:
  // The title bar asks for the state on the window itself: the size is let out before
  // the compositor's answer arrives, so that the window can take it.
  void Watch(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (window == nullptr || widgets_.contains(window)) return;
    widgets_.insert(window, widget);
    QObject::connect(window, &QObject::destroyed, this, [this, window] { widgets_.remove(window); });
    const QPointer<QWidget> w(widget);
    QObject::connect(window, &QWindow::windowStateChanged, widget, [w](Qt::WindowState state) {
      if (w == nullptr || !Maximised(state) || w->property(kFixedSize).isValid()) return;
      if (w->minimumSize() != w->maximumSize()) return;  // a sizable window may be maximised
      w->setProperty(kFixedSize, w->minimumSize());
      w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
  }

  // A maximised fixed window goes back once the configure that maximised it is done
  // with, and back at its size it is fixed again.
  static void Applied(QWidget& widget, Qt::WindowStates states) {
    const QVariant fixed = widget.property(kFixedSize);
    if (!fixed.isValid()) return;
    if (Maximised(states)) {
      const QPointer<QWidget> w(&widget);
      QTimer::singleShot(0, &widget, [w] {
        if (w != nullptr) w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
      });
      return;
    }
    widget.setProperty(kFixedSize, QVariant());
    widget.setFixedSize(fixed.toSize());
  }

  QHash<QWindow*, QPointer<QWidget>> widgets_;
};

}  // namespace

void KeepFixedSizeWindowsUnmaximised() {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
  static FixedSizeGuard* const kGuard = [] {
    auto* guard = new FixedSizeGuard(qApp);
    qApp->installEventFilter(guard);
    return guard;
  }();
  (void)kGuard;
}

}  // namespace tarnivo::ui::qtview
