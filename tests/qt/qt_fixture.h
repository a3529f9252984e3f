// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A runtime on the real Qt platform with small forms of the tests' own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/form.h"
#include "ui/qt/qt_platform.h"
#include "ui/runtime.h"

namespace tarnivo::ui::testing {

// Acts on the modal box once it is open and has the focus. A fixed delay races the box's
// opening on a loaded machine, and a box that nothing closes hangs the test; a box that
// never opens leaves the watch to end itself after a few seconds.
inline void WhenBoxOpens(std::function<void(QWidget*)> act) {
  auto* watch = new QTimer(qApp);
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(watch, &QTimer::timeout, watch, [watch, waited, act = std::move(act)] {
    QWidget* box = QApplication::activeModalWidget();
    QWidget* focus = QApplication::focusWidget();
    const bool ready = box != nullptr && focus != nullptr && (focus == box || box->isAncestorOf(focus));
    if (!ready && waited->elapsed() < 5000) return;
    watch->stop();
    watch->deleteLater();
    delete waited;
    if (ready)
      act(box);
    else
      ADD_FAILURE() << "no box opened";
  });
  watch->start(10);
}

class QtTest : public ::testing::Test {
 protected:
  QtTest() : rt(platform) { platform.Attach(rt); }
  ~QtTest() override {
    for (auto& f : forms) {
      if (QWidget* w = platform.WindowOf(*f)) w->hide();
    }
  }

  // Describes a form, creates its window and starts its enabled timers, as the
  // composition root does.
  Form& MakeForm(const std::function<void(Form&)>& describe) {
    forms.push_back(std::make_unique<Form>(rt, "FormT" + std::to_string(forms.size())));
    Form& f = *forms.back();
    f.Size(4500, 3000).Centre();
    describe(f);
    platform.FormCreated(f);
    for (Control& c : f.Controls()) {
      if (c.GetKind() == Kind::Timer && c.Enabled()) platform.TimerChanged(c);
    }
    return f;
  }

  // Shows the form and waits until it is on the (offscreen) screen.
  QWidget* Show(Form& f) {
    f.Show();
    QWidget* w = platform.WindowOf(f);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return w;
  }

  // Runs the event loop for ms milliseconds (QTest::qWait sleeps between its passes,
  // which would starve 1 ms timers).
  static void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }

  QWidget* W(const Control& c) { return platform.WidgetOf(c); }

  QtPlatform platform;
  Runtime rt;
  std::vector<std::unique_ptr<Form>> forms;
};

}  // namespace tarnivo::ui::testing
