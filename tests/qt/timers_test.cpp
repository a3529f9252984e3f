// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The game's timers on Qt: counts that do not restart, no ticks while a box is open,
// no ticks on their own Yield's stack, repaints at most once a frame.
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

// Builds small forms, hooks handlers that record into local variables, then lets real time pass
// with RunFor or sends clicks and keys to the widgets, and compares what was recorded. Boxes are
// modal: the click that opens one returns only after it has closed, so the code that reads and
// closes it is handed to WhenBoxOpens or a QTimer before the click. Timing is checked against
// wall-clock ranges, wide enough for a busy machine yet narrow enough to tell the wrong behaviour
// apart.
TEST_F(QtTest, EnablingAnEnabledTimerDoesNotRestartIt) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Timer, "Timer1").WithInterval(300, false); });
  Control& t = f["Timer1"];
  QElapsedTimer clock;
  qint64 first_tick = -1;
  // The timer goes on ticking, so only the first time is kept; -1 stands for no tick yet.
  t.on_timer = [&] {
    if (first_tick < 0) first_tick = clock.elapsed();
  };
  clock.start();
  t.SetEnabled(true);
  RunFor(200);
  // 200 ms into a 300 ms count. Left alone, the count ends at 300; begun again here, it would end
  // at 500, outside the range checked below.
  t.SetEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first_tick >= 0; }, 2000));
  EXPECT_GE(first_tick, 290);
  EXPECT_LT(first_tick, 480);  // a restart would have made it 500
}

// The handler starts its timer afresh and then yields, so a new 1 ms count is pending while Yield
// runs. A tick delivered there would enter the handler a second time and raise the depth to 2.
TEST_F(QtTest, ATimerRestartedInItsOwnHandlerDoesNotRunOnItsOwnStack) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Timer, "Timer1").WithInterval(1, true); });
  Control& t = f["Timer1"];
  int depth = 0, deepest = 0, ticks = 0;
  t.on_timer = [&] {
    ++ticks;
    // The depth goes up on entry and down on exit, so the deepest value is the greatest number of
    // calls nested in one another.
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
  // The lower bound shows that the timer survives being restarted in its handler; the upper one,
  // twice the 200 ticks that 200 ms hold, that the restarts cause no flood.
  EXPECT_GT(ticks, 20);
  EXPECT_LT(ticks, 400);
}

class MessageBoxKeys : public QtTest, public ::testing::WithParamInterface<Qt::Key> {};

// The callback runs inside the box's own event loop, so what it reads is the state while the box
// is open. The checks wait until the click has returned.
TEST_P(MessageBoxKeys, TheBoxIsTitledTarnivoStopsTheTicksAndClosesWithTheKey) {
  int ticks = 0;
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label4").At(0, 0, 3000, 450);
    f.Add(Kind::CommandButton, "Command1").At(0, 600, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(1, true);
  });
  f["Timer1"].on_timer = [&] { ++ticks; };
  f["Command1"].on_click = [&] {
    f["Label4"].SetCaption("はずれ");
    rt.MsgBox("お金が足りません");
  };
  Show(f);
  RunFor(50);
  // The timer must be seen running first, or a count that stands still under the box would prove
  // nothing.
  ASSERT_GT(ticks, 0);

  QString title, text, label_when_open;
  int buttons = 0, ticks_at_open = -1, ticks_before_close = -1;
  WhenBoxOpens([&](QWidget* opened) {
    auto* box = qobject_cast<QMessageBox*>(opened);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    label_when_open = static_cast<qtview::LabelView*>(W(f["Label4"]))->Caption();
    ticks_at_open = ticks;
    // Long enough for about 100 ticks of the 1 ms timer, so an unchanged count means they were
    // held back.
    RunFor(100);
    ticks_before_close = ticks;
    // The key goes where the player's would, to the widget with the focus, and to the box itself
    // if none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, GetParam());
  });
  QElapsedTimer open;
  open.start();
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);  // returns once the box is closed
  EXPECT_LT(open.elapsed(), 5000);

  EXPECT_EQ(title, QStringLiteral("Tarnivo"));
  EXPECT_EQ(text, QString::fromUtf8("お金が足りません"));
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(label_when_open, QString::fromUtf8("はずれ"));  // flushed before the box
  EXPECT_EQ(ticks_before_close, ticks_at_open);
  RunFor(50);
  EXPECT_GT(ticks, ticks_before_close);  // and they resume
}

// Return and Space press the focused button. Escape works because the box has a single button,
// which Qt then takes as the one to escape with.
INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape));

// A 300 ms timer falls due 300 ms into a box kept open for 500 ms: it ticks once as the
// box closes, and then at 600 ms as its count says; never a burst.
TEST_F(QtTest, ATimerDueUnderABoxTicksOnceAsTheBoxCloses) {
  // The timer starts disabled, so that its count and the clock can begin together further down.
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(300, false);
  });
  QElapsedTimer clock;
  std::vector<qint64> ticks;
  f["Timer1"].on_timer = [&] { ticks.push_back(clock.elapsed()); };
  f["Command1"].on_click = [&] { rt.MsgBox("セーブしました"); };
  Show(f);
  qint64 closed_at = -1;
  // A plain QTimer, not one of the game's, so it still fires while the box is open. The time is
  // taken before the key is sent, so a tick caused by the closing can't be earlier than it.
  QTimer::singleShot(500, [&] {
    closed_at = clock.elapsed();
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
  });
  clock.start();
  f["Timer1"].SetEnabled(true);
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  // The tick due at 300 ms has not come even now that the click has returned; it needs the event
  // loop that RunFor runs next.
  EXPECT_TRUE(ticks.empty());
  RunFor(50);
  ASSERT_EQ(ticks.size(), 1U);
  EXPECT_GE(ticks[0], closed_at);
  EXPECT_LT(ticks[0], closed_at + 50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() == 2; }, 1000));
  f["Timer1"].SetEnabled(false);
  // The count runs on from the enabling: 300, then 600. Had it begun again when the box closed at
  // about 500, the second tick would come near 800.
  EXPECT_GE(ticks[1], 599);
  EXPECT_LT(ticks[1], 680);
}

// The form is never shown, so the box is the only visible window. Closing it closes the last
// window, at which Qt by default ends the application loop.
TEST_F(QtTest, ClosingABoxWhileNoFormIsShownDoesNotEndTheApplication) {
  MakeForm([](Form&) {});
  bool still_running = false;
  // Queued, so that it runs inside the loop started by exec below.
  QTimer::singleShot(0, [this] {
    WhenBoxOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    rt.Run([this] { rt.MsgBox("セーブしました"); });
  });
  // If closing the box ended the loop, exec would return before these 200 ms are over and the flag
  // would stay false.
  QTimer::singleShot(200, [&still_running] {
    still_running = true;
    QCoreApplication::quit();
  });
  QCoreApplication::exec();  // the application loop: only it quits on a last closed window
  EXPECT_TRUE(still_running);
}

struct InputCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* typed;
  Qt::Key close_key;
  const char* answer;
};

class InputBoxes : public QtTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxes, ReturnTheTypedTextOrNothingWhenCancelled) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450); });
  // Differs from both expected answers, so an empty result can only have come from InputBox.
  std::string answer = "unset";
  f["Command1"].on_click = [&] { answer = rt.InputBox("コードを入力"); };
  Show(f);
  QString title, prompt;
  WhenBoxOpens([&](QWidget* opened) {
    auto* dialog = qobject_cast<QInputDialog*>(opened);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    prompt = dialog->labelText();
    // The keys go to whatever has the focus, so this also needs the dialog to open with its text
    // field focused.
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(GetParam().typed));
    QTest::keyClick(QApplication::focusWidget(), GetParam().close_key);
  });
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Tarnivo"));
  EXPECT_EQ(prompt, QString::fromUtf8("コードを入力"));
  EXPECT_EQ(answer, GetParam().answer);
}

// The cancelled case types the text too, which shows that Escape discards it.
INSTANTIATE_TEST_SUITE_P(Answers, InputBoxes,
                         ::testing::Values(InputCase{"Typed", "money", Qt::Key_Return, "money"},
                                           InputCase{"Cancelled", "money", Qt::Key_Escape, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Answer { ReturnKey, EscapeKey, CloseBox, ClickYes, ClickNo };

struct QuestionCase {
  const char* name;
  Answer act;
  // The expected result of AskYesNo.
  bool yes;
};

class QuestionBoxes : public QtTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionBoxes, AskWithHaiAndIieAndOnlyHaiSaysYes) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450); });
  // Neither yes nor no, so a question that never returned can't pass as a no.
  int answer = -1;
  f["Command1"].on_click = [&] { answer = rt.AskYesNo("セーブせずに終了しますか？") ? 1 : 0; };
  Show(f);
  QString title, text, default_caption;
  QStringList captions;
  WhenBoxOpens([&](QWidget* opened) {
    auto* box = qobject_cast<QMessageBox*>(opened);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    for (QAbstractButton* b : box->buttons()) captions << b->text();
    // The order of the buttons depends on the platform's style, so they are compared sorted: い
    // comes before は.
    captions.sort();
    // With no default button the caption stays empty and the comparison below fails, instead of a
    // null pointer being read.
    default_caption = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
    switch (GetParam().act) {
      case Answer::ReturnKey: QTest::keyClick(box, Qt::Key_Return); break;
      case Answer::EscapeKey: QTest::keyClick(box, Qt::Key_Escape); break;
      // Closing the box without choosing a button has to count as no.
      case Answer::CloseBox: box->close(); break;
      case Answer::ClickYes: box->button(QMessageBox::Yes)->click(); break;
      case Answer::ClickNo: box->button(QMessageBox::No)->click(); break;
    }
  });
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Tarnivo"));
  EXPECT_EQ(text, QString::fromUtf8("セーブせずに終了しますか？"));
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("いいえ"), QString::fromUtf8("はい")}));
  EXPECT_EQ(default_caption, QString::fromUtf8("いいえ"));
  EXPECT_EQ(answer, GetParam().yes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuestionBoxes,
                         ::testing::Values(QuestionCase{"Return", Answer::ReturnKey, false},
                                           QuestionCase{"Escape", Answer::EscapeKey, false},
                                           QuestionCase{"Closed", Answer::CloseBox, false},
                                           QuestionCase{"Hai", Answer::ClickYes, true},
                                           QuestionCase{"Iie", Answer::ClickNo, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtTest, CaptionsChangingEveryMillisecondRepaintAtMostOncePerFrame) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 1335, 1455).WithFont(72).Back(0x00FFFFFF).Centered();
    f.Add(Kind::Timer, "Timer1").WithInterval(1, false);
  });
  int ticks = 0;
  f["Timer1"].on_timer = [&] {
    // Runs through 2, 3 and so on to 7, then 1, so each tick sets a caption that differs from the
    // one before.
    f["Label1"].SetCaption(std::to_string(++ticks % 7 + 1));
    rt.Yield();
  };
  QWidget* label = W(f["Label1"]);
  // Counts the label's paint events as they pass. Returning false lets them through, so the label
  // is still drawn.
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
  // More than 200 ticks against at most 500 / 16 + 6 = 37 paints: the ticks are not slowed to the
  // frame rate, only the painting is.
  EXPECT_GT(ticks, 200);
  EXPECT_GE(counter.paints, 5);
  EXPECT_LE(counter.paints, 500 / 16 + 6);
}

// Ticks wait for the next display frame, but never past an act of the player: a click
// or a key sees every tick due before it, whichever point between two frames it falls on.
struct ActCase {
  const char* name;
  // True for a key press on the picture box, false for a mouse click on the button.
  bool key;
};
// Found by GoogleTest when it prints a parameter; without it the struct is shown as raw bytes, a
// pointer among them.
void PrintTo(const ActCase& c, std::ostream* os) { *os << c.name; }

class PlayerActs : public QtTest, public ::testing::WithParamInterface<ActCase> {};

TEST_P(PlayerActs, SeeEveryTickDueBeforeThem) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450);
    f.Add(Kind::PictureBox, "Picture1").At(0, 600, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(1, false);
    f.Add(Kind::Timer, "Timer2").WithInterval(2, false);
  });
  int fast = 0, slow = 0;
  f["Timer1"].on_timer = [&] { ++fast; };
  f["Timer2"].on_timer = [&] { ++slow; };
  QElapsedTimer clock;
  // Both counters and the time in microseconds, taken together inside the act's own handler.
  struct Seen {
    int fast, slow;
    qint64 us;
  };
  std::vector<Seen> seen;
  const auto act = [&] { seen.push_back({fast, slow, clock.nsecsElapsed() / 1000}); };
  f["Command1"].on_click = act;
  f["Picture1"].on_key_down = [&](int) { act(); };
  Show(f);
  clock.start();
  f["Timer1"].SetEnabled(true);
  f["Timer2"].SetEnabled(true);
  // Five acts at odd times, so they fall at different points between frames.
  for (int at : {101, 127, 152, 181, 209}) {
    // Qt's default coarse timers may be off by 5 %, which would blur the chosen times; precise
    // ones keep to the millisecond.
    QTimer::singleShot(at, Qt::PreciseTimer, [&] {
      if (GetParam().key) {
        QTest::keyClick(W(f["Picture1"]), Qt::Key_Left);
      } else {
        QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
      }
    });
  }
  RunFor(250);
  ASSERT_EQ(seen.size(), 5U);
  for (const Seen& s : seen) {
    // The ticks due by the act: one per elapsed millisecond, less a little slack for a
    // busy machine (a frame's wait would be up to 16), half as many of the 2 ms one.
    const qint64 ms = s.us / 1000;
    // An act at 127400 us counts as 127 ms and must have seen 124 to 127 ticks. Ticks held back
    // for a whole frame would fall below that.
    EXPECT_GE(s.fast, ms - 3) << "at " << s.us << " us";
    EXPECT_LE(s.fast, ms) << "at " << s.us << " us";
    // Measured against the fast timer, not the clock: with 125 fast ticks, 61 or 62 slow ones are
    // right.
    EXPECT_GE(s.slow, s.fast / 2 - 1);
    EXPECT_LE(s.slow, s.fast / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Acts, PlayerActs, ::testing::Values(ActCase{"Click", false}, ActCase{"Key", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtTest, AfterEndNothingReachesTheGame) {
  int clicks = 0, ticks = 0;
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 450);
    f.Add(Kind::CommandButton, "Command2").At(0, 600, 1500, 450);
    f.Add(Kind::Timer, "Timer1").WithInterval(1, true);
  });
  f["Timer1"].on_timer = [&] { ++ticks; };
  f["Command2"].on_click = [&] { ++clicks; };
  f["Command1"].on_click = [&] {
    // A click already queued when the run ends is dropped.
    QMetaObject::invokeMethod(
        W(f["Command2"]), [this, &f] { static_cast<QPushButton*>(W(f["Command2"]))->click(); }, Qt::QueuedConnection);
    // The click on the second button was posted before this, so it is already waiting in the queue
    // when the run ends.
    rt.End();
  };
  Show(f);
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  const int ticks_at_end = ticks;
  // The application has been told to quit, so event loops return at once; pass the
  // pending events by hand.
  QElapsedTimer waited;
  // 50 ms would hold about 50 ticks of a timer still running, and is ample for the queued click to
  // arrive.
  waited.start();
  while (waited.elapsed() < 50) QCoreApplication::processEvents();
  EXPECT_TRUE(rt.Ended());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ticks, ticks_at_end);
  EXPECT_FALSE(platform.WindowOf(f)->isVisible());
  // An application loop clears the quit request for the tests that follow.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

}  // namespace
}  // namespace tarnivo::ui::testing
