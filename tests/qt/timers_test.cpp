// The game's timers on Qt: counts that do not restart, no ticks while a box is open,
// no ticks on their own Yield's stack, repaints at most once a frame; and the deadline
// scheduler on virtual time.
#include <QElapsedTimer>
#include <QLabel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "qt_fixture.h"
#include "ui/qt/tick_scheduler.h"

namespace tarnivo::ui::testing {
namespace {

TEST_F(QtTest, EnablingAnEnabledTimerDoesNotRestartIt) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Timer, "Timer1").WithInterval(300, false); });
  Control& t = f["Timer1"];
  QElapsedTimer clock;
  qint64 firstTick = -1;
  t.onTimer = [&] {
    if (firstTick < 0) firstTick = clock.elapsed();
  };
  clock.start();
  t.SetEnabled(true);
  RunFor(200);
  t.SetEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstTick >= 0; }, 2000));
  EXPECT_GE(firstTick, 290);
  EXPECT_LT(firstTick, 480);  // a restart would have made it 500
}

TEST_F(QtTest, ATimerRestartedInItsOwnHandlerDoesNotRunOnItsOwnStack) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Timer, "Timer1").WithInterval(1, true); });
  Control& t = f["Timer1"];
  int depth = 0, deepest = 0, ticks = 0;
  t.onTimer = [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    t.SetEnabled(false);
    t.SetEnabled(true);
    rt.Yield();
    rt.Yield();
    --depth;
  };
  RunFor(200);
  t.SetEnabled(false);
  EXPECT_EQ(deepest, 1);
  EXPECT_GT(ticks, 20);
  EXPECT_LT(ticks, 400);
}

class MessageBoxKeys : public QtTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(MessageBoxKeys, TheBoxIsTitledTarnivoStopsTheTicksAndClosesWithTheKey) {
  int ticks = 0;
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label4").At(0, 0, 3000, 450);
    f.Add(Kind::CommandButton, "Command1").At(0, 600, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(1, true);
  });
  f["Timer1"].onTimer = [&] { ++ticks; };
  f["Command1"].onClick = [&] {
    f["Label4"].SetCaption("はずれ");
    rt.MsgBox("お金が足りません");
  };
  Show(f);
  RunFor(50);
  ASSERT_GT(ticks, 0);

  QString title, text, labelWhenOpen;
  int buttons = 0, ticksAtOpen = -1, ticksBeforeClose = -1;
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    labelWhenOpen = static_cast<QLabel*>(W(f["Label4"]))->text();
    ticksAtOpen = ticks;
    RunFor(100);
    ticksBeforeClose = ticks;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, GetParam());
  });
  QElapsedTimer open;
  open.start();
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);  // returns once the box is closed
  EXPECT_LT(open.elapsed(), 5000);

  EXPECT_EQ(title, QStringLiteral("Tarnivo"));
  EXPECT_EQ(text, QString::fromUtf8("お金が足りません"));
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(labelWhenOpen, QString::fromUtf8("はずれ"));  // flushed before the box
  EXPECT_EQ(ticksBeforeClose, ticksAtOpen);
  RunFor(50);
  EXPECT_GT(ticks, ticksBeforeClose);  // and they resume
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape));

TEST_F(QtTest, ClosingABoxWhileNoFormIsShownDoesNotEndTheApplication) {
  MakeForm([](Form&) {});
  bool stillRunning = false;
  QTimer::singleShot(0, [this] {
    QTimer::singleShot(30, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    rt.Run([this] { rt.MsgBox("セーブしました"); });
  });
  QTimer::singleShot(200, [&stillRunning] {
    stillRunning = true;
    QCoreApplication::quit();
  });
  QCoreApplication::exec();  // the application loop: only it quits on a last closed window
  EXPECT_TRUE(stillRunning);
}

struct InputCase {
  const char* name;
  const char* typed;
  Qt::Key closeKey;
  const char* answer;
};

class InputBoxes : public QtTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxes, ReturnTheTypedTextOrNothingWhenCancelled) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450); });
  std::string answer = "unset";
  f["Command1"].onClick = [&] { answer = rt.InputBox("コードを入力"); };
  Show(f);
  QString title, prompt;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    prompt = dialog->labelText();
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(GetParam().typed));
    QTest::keyClick(QApplication::focusWidget(), GetParam().closeKey);
  });
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Tarnivo"));
  EXPECT_EQ(prompt, QString::fromUtf8("コードを入力"));
  EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, InputBoxes,
                         ::testing::Values(InputCase{"Typed", "money", Qt::Key_Return, "money"},
                                           InputCase{"Cancelled", "money", Qt::Key_Escape, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtTest, CaptionsChangingEveryMillisecondRepaintAtMostOncePerFrame) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 1335, 1455).WithFont(72).Back(0x00FFFFFF).Centered();
    f.Add(Kind::Timer, "Timer1").WithInterval(1, false);
  });
  int ticks = 0;
  f["Timer1"].onTimer = [&] {
    f["Label1"].SetCaption(std::to_string(++ticks % 7 + 1));
    rt.Yield();
  };
  QWidget* label = W(f["Label1"]);
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  Show(f);
  label->installEventFilter(&counter);
  f["Timer1"].SetEnabled(true);
  RunFor(500);
  f["Timer1"].SetEnabled(false);
  label->removeEventFilter(&counter);
  EXPECT_GT(ticks, 200);
  EXPECT_GE(counter.paints, 5);
  EXPECT_LE(counter.paints, 500 / 16 + 6);
}

TEST_F(QtTest, AfterEndNothingReachesTheGame) {
  int clicks = 0, ticks = 0;
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450);
    f.Add(Kind::CommandButton, "Command2").At(0, 600, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(1, true);
  });
  f["Timer1"].onTimer = [&] { ++ticks; };
  f["Command2"].onClick = [&] { ++clicks; };
  f["Command1"].onClick = [&] {
    // A click already queued when the run ends is dropped.
    QMetaObject::invokeMethod(
        W(f["Command2"]), [this, &f] { static_cast<QPushButton*>(W(f["Command2"]))->click(); }, Qt::QueuedConnection);
    rt.End();
  };
  Show(f);
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  const int ticksAtEnd = ticks;
  // The application has been told to quit, so event loops return at once; pass the
  // pending events by hand.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 50) QCoreApplication::processEvents();
  EXPECT_TRUE(rt.Ended());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ticks, ticksAtEnd);
  EXPECT_FALSE(platform.WindowOf(f)->isVisible());
  // An application loop clears the quit request for the tests that follow.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

// --- the scheduler on virtual time ---

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() : rt(platform), form(rt, "FormS"), scheduler([this] { return 1'000'000 - wallUs % 1'000'000; }) {}
  Control& Timer(const char* name, int ms, bool aligned = false) {
    Control& t = form.Add(Kind::Timer, name).WithInterval(ms, false);
    if (aligned) t.AlignedToClock();
    return t;
  }
  // Runs wakes every stepUs until the time reaches endUs, as a late event loop would.
  void RunUntil(std::int64_t endUs, std::int64_t stepUs) {
    while (now < endUs) {
      now += stepUs;
      wallUs += stepUs;
      scheduler.RunDue(now, [this](Control& t) { fired.push_back(t.Name() + "@" + std::to_string(now / 1000)); });
    }
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : fired) n += s.rfind(name + "@", 0) == 0 ? 1 : 0;
    return n;
  }
  struct NullPlatform final : Platform {
    void ShowMessage(const std::string&) override {}
    std::string InputBox(const std::string&) override { return {}; }
    void Yield() override {}
    void Quit() override {}
    std::string DateText() override { return {}; }
    std::string TimeText() override { return {}; }
    void Reseed() override {}
    double Random() override { return 0; }
    void TimerChanged(Control&) override {}
  } platform;
  Runtime rt;
  Form form;
  std::int64_t now = 0;
  std::int64_t wallUs = 250'000;  // the wall clock is a quarter second into a second
  TickScheduler scheduler;
  std::vector<std::string> fired;
};

TEST_F(SchedulerTest, LateWakesCatchUpWithinABoundAndKeepTheRate) {
  Control& reel = Timer("Timer1", 1);
  scheduler.Enable(reel, now);
  RunUntil(1'000'000, 1'300);  // every wake 0.3 ms late
  // Every millisecond up to the last wake has had its tick.
  EXPECT_GE(Count("Timer1"), now / 1000 - 1);
  EXPECT_LE(Count("Timer1"), now / 1000);

  fired.clear();
  RunUntil(now + 50'000, 50'000);  // one wake after a 50 ms stall
  EXPECT_EQ(Count("Timer1"), TickScheduler::kMaxTicksPerWake);
  fired.clear();
  RunUntil(now + 1'000, 1'000);  // the missed ticks are skipped, not delivered later
  EXPECT_EQ(Count("Timer1"), 1);
}

TEST_F(SchedulerTest, DueTimersFireInDeadlineOrderTiesInEnableOrder) {
  Control& a = Timer("A", 2);
  Control& b = Timer("B", 1);
  Control& c = Timer("C", 2);
  scheduler.Enable(a, now);
  scheduler.Enable(b, now);
  scheduler.Enable(c, now);
  RunUntil(2'000, 2'000);
  EXPECT_EQ(fired, (std::vector<std::string>{"B@2", "A@2", "B@2", "C@2"}));
}

TEST_F(SchedulerTest, AHandlerMayDisableAndRestartTimers) {
  Control& a = Timer("A", 10);
  Control& b = Timer("B", 10);
  scheduler.Enable(a, now);
  scheduler.Enable(b, now);
  int aTicks = 0;
  now = 10'000;
  scheduler.RunDue(now, [&](Control& t) {
    if (&t == &a) {
      ++aTicks;
      scheduler.Disable(b);  // b was due too, but is now off
      scheduler.Disable(a);
      scheduler.Enable(a, now);  // a restarts its count
    }
  });
  EXPECT_EQ(aTicks, 1);
  EXPECT_FALSE(scheduler.Scheduled(b));
  EXPECT_EQ(scheduler.NextDeadline(), 20'000);
}

TEST_F(SchedulerTest, AClockTimerWakesOncePerShownSecond) {
  Control& clock = Timer("Timer9", 1, true);
  scheduler.Enable(clock, now);
  RunUntil(3'000'000, 500);
  // The first tick after 1 ms shows the time at once; then one per second boundary.
  EXPECT_EQ(fired, (std::vector<std::string>{"Timer9@1", "Timer9@751", "Timer9@1751", "Timer9@2751"}));
}

}  // namespace
}  // namespace tarnivo::ui::testing
