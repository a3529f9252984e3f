// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The forms toolkit's semantics that the game relies on.
#include <gtest/gtest.h>

#include "support/headless_platform.h"
#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo::ui {
namespace {

// Checks the event rules of the forms runtime: when Click, Change and Timer handlers run, and what
// stops them. Each test gets a new runtime and a form that starts hidden, adds controls, and hangs
// lambdas on them that count or record calls. Advance then moves the timers' time, UserClick plays
// the player, and on_message acts while a message box is open.
class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() : rt(platform), form(rt, "FormT") { platform.Attach(rt); }
  // Declaration order matters: rt is built from platform and form from rt, and they are destroyed
  // in reverse.
  HeadlessPlatform platform;
  Runtime rt;
  Form form;
};

TEST_F(ToolkitTest, VisibleIsTheControlsOwnFlagEvenOnAHiddenForm) {
  Control& label = form.Add(Kind::Label, "Label1");
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(rt.Clickable(label));  // but a player cannot click it
  form.Show();
  EXPECT_TRUE(rt.Clickable(label));
}

TEST_F(ToolkitTest, EnablingAnEnabledTimerKeepsItsCount) {
  Control& t = form.Add(Kind::Timer, "Timer1").WithInterval(1000, false);
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.SetEnabled(true);
  platform.Advance(600);
  t.SetEnabled(true);  // no restart
  // 600 + 400 reaches the 1000 interval exactly; had the second SetEnabled restarted the count,
  // ticks would still be 0 here.
  platform.Advance(400);
  EXPECT_EQ(ticks, 1);
  t.SetEnabled(false);
  t.SetEnabled(true);  // a real restart
  platform.Advance(999);
  EXPECT_EQ(ticks, 1);
  platform.Advance(1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ToolkitTest, TimersFireWhileTheirFormIsHidden) {
  Control& t = form.Add(Kind::Timer, "Timer1").WithInterval(10, false);
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.SetEnabled(true);
  form.Hide();
  // Ticks fall at 10, 20, up to 100, the last one included.
  platform.Advance(100);
  EXPECT_EQ(ticks, 10);
}

TEST_F(ToolkitTest, CheckBoxFromCodeRaisesClickOnlyOnChange) {
  Control& c = form.Add(Kind::CheckBox, "Check1");
  int clicks = 0;
  c.on_click = [&] { ++clicks; };
  c.SetValue(1);
  c.SetValue(1);
  EXPECT_EQ(clicks, 1);
  form.Show();
  std::vector<int> seen;
  // The box holds 1 by now, so seeing 0 proves that the value changes before the handler runs.
  c.on_click = [&] { seen.push_back(c.Value()); };
  rt.UserClick(c);  // toggles first, then Click
  EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(ToolkitTest, SettingTextRaisesChangeAtOnceNested) {
  Control& t = form.Add(Kind::TextBox, "Text1");
  std::vector<std::string> seen;
  t.on_change = [&] {
    seen.push_back(t.Text());
    // The condition ends the recursion: the nested call sees "b" and sets nothing.
    if (t.Text() == "a") t.SetText("b");  // nested on the same stack
  };
  t.SetText("a");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  t.SetText("b");  // same text: no Change
  EXPECT_EQ(seen.size(), 2U);
}

TEST_F(ToolkitTest, AfterEndNoHandlerRuns) {
  form.Show();
  Control& b = form.Add(Kind::CommandButton, "Command1");
  Control& t = form.Add(Kind::Timer, "Timer1").WithInterval(1, false);
  int after = 0;
  bool reached = false;
  b.on_click = [&] {
    rt.End();
    reached = true;  // never: End unwinds the handler
  };
  t.on_timer = [&] { ++after; };
  t.SetEnabled(true);
  rt.UserClick(b);
  EXPECT_FALSE(reached);
  EXPECT_TRUE(platform.QuitCalled());
  // The 1 ms timer is still enabled, so without End this would tick.
  platform.Advance(10);
  EXPECT_FALSE(rt.UserClick(b));
  EXPECT_EQ(after, 0);
}

TEST_F(ToolkitTest, EndInsideAMessageBoxStopsTheHandlerThatOpenedIt) {
  form.Show();
  Control& b = form.Add(Kind::CommandButton, "Command1");
  bool continued = false;
  b.on_click = [&] {
    rt.MsgBox("x");
    continued = true;
  };
  // Runs while MsgBox is still on the stack of the click handler, so End in this inner Run has to
  // unwind the outer handler too.
  platform.on_message = [&](const std::string&) { rt.Run([&] { rt.End(); }); };
  rt.UserClick(b);
  EXPECT_FALSE(continued);
}

TEST_F(ToolkitTest, NoTimerHandlerRunsUnderABoxAndEachDueTimerTicksOnceAsItCloses) {
  form.Show();
  Control& b = form.Add(Kind::CommandButton, "Command1");
  Control& fast = form.Add(Kind::Timer, "Timer1").WithInterval(1, false);
  Control& slow = form.Add(Kind::Timer, "Timer2").WithInterval(100, false);
  int fast_ticks = 0, slow_ticks = 0;
  fast.on_timer = [&] { ++fast_ticks; };
  slow.on_timer = [&] { ++slow_ticks; };
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  b.on_click = [&] { rt.MsgBox("wait"); };
  // Time passes under the open box: fast falls due many times over, slow gets only halfway to 100.
  platform.on_message = [&](const std::string&) { platform.Advance(50); };
  rt.UserClick(b);
  EXPECT_EQ(fast_ticks, 0);
  platform.Advance(0);  // the box has closed: one tick, not fifty
  EXPECT_EQ(fast_ticks, 1);
  EXPECT_EQ(slow_ticks, 0);  // not due yet
  platform.Advance(1);
  EXPECT_EQ(fast_ticks, 2);
}

}  // namespace
}  // namespace tarnivo::ui
