// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Captions that change every millisecond (the reels) reach screen readers a few times a
// second, and the last change of a run is always told, soon after it.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

#include "ui/qt/view_support.h"

namespace tarnivo::ui::testing {
namespace {

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(QuietChanges, AChangeEveryMillisecondIsToldAFewTimesASecondAndTheLastAlways) {
  QObject context;
  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> told;
  qtview::QuietChanges quiet(&context, [&] { told.push_back(clock.elapsed()); });
  QTimer changes;
  changes.setTimerType(Qt::PreciseTimer);
  qint64 last_change = 0;
  QObject::connect(&changes, &QTimer::timeout, [&] {
    last_change = clock.elapsed();
    quiet.Changed();
  });
  changes.start(1);
  RunFor(2000);
  changes.stop();
  const std::size_t while_changing = told.size();
  RunFor(qtview::QuietChanges::kQuietMs + 200);
  // 2 s at one every 500 ms: the first at once and one at the end of each interval.
  EXPECT_GE(while_changing, 3U);
  EXPECT_LE(while_changing, 5U);
  ASSERT_FALSE(told.empty());
  EXPECT_GE(told.back(), last_change) << "the last change is told";
  EXPECT_LE(told.back() - last_change, qtview::QuietChanges::kQuietMs + 50);
  for (std::size_t i = 1; i < told.size(); ++i) {
    EXPECT_GE(told[i] - told[i - 1], qtview::QuietChanges::kQuietMs - 5) << "told " << i;
  }
  // Quiet since: the next change is told at once.
  const std::size_t before = told.size();
  quiet.Changed();
  EXPECT_EQ(told.size(), before + 1);
}

}  // namespace
}  // namespace tarnivo::ui::testing
