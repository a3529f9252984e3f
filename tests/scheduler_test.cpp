// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The deadline scheduler both platforms run, on virtual time: order, catch-up, the
// clock's once-a-second wake, and the ticks held by a modal box.
#include "ui/tick_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo::ui {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() : rt(platform), form(rt, "FormS"), scheduler([this] { return 1'000'000 - wall_us % 1'000'000; }) {}
  Control& Timer(const char* name, int ms, bool aligned = false) {
    Control& t = form.Add(Kind::Timer, name).WithInterval(ms, false);
    if (aligned) t.AlignedToClock();
    return t;
  }
  // Runs wakes every stepUs until the time reaches endUs, as a late event loop would.
  void RunUntil(std::int64_t end_us, std::int64_t step_us) {
    while (now < end_us) {
      now += step_us;
      wall_us += step_us;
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
    bool AskYesNo(const std::string&) override { return false; }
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
  std::int64_t wall_us = 250'000;  // the wall clock is a quarter second into a second
  TickScheduler scheduler;
  std::vector<std::string> fired;
};

TEST_F(SchedulerTest, AWakeEachFrameDeliversEveryTickDueAndAStallOnlyAQuarterSecond) {
  Control& reel = Timer("Timer1", 1);
  scheduler.Enable(reel, now);
  RunUntil(1'000'000, 16'667);  // one wake per 60 Hz frame
  // Every millisecond up to the last wake has had its tick.
  EXPECT_EQ(Count("Timer1"), now / 1000);

  fired.clear();
  RunUntil(now + 2'000'000, 2'000'000);  // one wake after a two-second stall
  EXPECT_EQ(Count("Timer1"), TickScheduler::kCatchUp / 1000);
  fired.clear();
  RunUntil(now + 1'000, 1'000);  // the older ticks are skipped, not delivered later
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
  int a_ticks = 0;
  now = 10'000;
  scheduler.RunDue(now, [&](Control& t) {
    if (&t == &a) {
      ++a_ticks;
      scheduler.Disable(b);  // b was due too, but is now off
      scheduler.Disable(a);
      scheduler.Enable(a, now);  // a restarts its count
    }
  });
  EXPECT_EQ(a_ticks, 1);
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

// The title shown, the main screen's clock hidden: the process wakes for the lights only,
// and the clock still ticks at one of them after each second.
TEST_F(SchedulerTest, AHiddenClockTicksAtTheWakesOfAShownTimer) {
  Form title(rt, "FormT");
  title.Show();
  Control& lights = title.Add(Kind::Timer, "Timer2").WithInterval(500, false);
  Control& clock = Timer("Timer9", 1, true);
  scheduler.Enable(lights, now);
  scheduler.Enable(clock, now);
  std::vector<std::int64_t> wakes;
  while (now < 3'000'000) {
    now = *scheduler.NextWake(now);
    wall_us = 250'000 + now;
    wakes.push_back(now / 1000);
    scheduler.RunDue(now, [this](Control& t) { fired.push_back(t.Name() + "@" + std::to_string(now / 1000)); });
  }
  EXPECT_EQ(wakes, (std::vector<std::int64_t>{500, 1000, 1500, 2000, 2500, 3000}));
  EXPECT_EQ(Count("Timer9"), 4);  // at once, then after each second
  // Shown, the clock wakes on its own again, just after the second changes.
  form.Show();
  EXPECT_EQ(scheduler.NextWake(now), 3'500'000);
  scheduler.Disable(lights);
  EXPECT_EQ(scheduler.NextWake(now), 3'751'000);
}

// A box open from 5 ms to 45 ms over a 1 ms reel, a 30 ms timer due inside it, a
// 100 ms timer that is not, and the clock, whose second changes at 10 ms.
TEST_F(SchedulerTest, ABoxHoldsTheTicksAndOwesEachDueTimerOneAsItCloses) {
  wall_us = 990'000;
  Control& reel = Timer("Reel", 1);
  Control& fever = Timer("Fever", 30);
  Control& slow = Timer("Slow", 100);
  Control& clock = Timer("Clock", 1, true);
  for (Control* t : {&reel, &fever, &slow, &clock}) scheduler.Enable(*t, now);
  RunUntil(5'000, 1'000);
  fired.clear();

  scheduler.Hold();
  EXPECT_FALSE(scheduler.NextDeadline());  // no wake while the box is open
  RunUntil(45'000, 1'000);
  EXPECT_TRUE(fired.empty());
  scheduler.Release(now);

  EXPECT_LE(scheduler.NextDeadline(), now);  // due at once
  scheduler.RunDue(now, [this](Control& t) { fired.push_back(t.Name() + "@" + std::to_string(now / 1000)); });
  // Earliest own deadline first: the fever's passed one (30) before the reel's (45).
  EXPECT_EQ(fired, (std::vector<std::string>{"Fever@45", "Reel@45", "Clock@45"}));
  // The count keeps its phase: the 30 ms timer's next tick is at 60, not 75.
  EXPECT_EQ(scheduler.DeadlineOf(fever), 60'000);
  EXPECT_EQ(scheduler.DeadlineOf(slow), 100'000);
  EXPECT_EQ(scheduler.DeadlineOf(reel), 46'000);
}

// A batch at 10 ms over two 1 ms timers: A's tick at 3 ms opens a box that stays open
// until 40 ms. Nothing else of the batch runs before the box; as it closes, A and B owe
// one tick each.
TEST_F(SchedulerTest, ATickThatOpensABoxEndsItsBatch) {
  Control& a = Timer("A", 1);
  Control& b = Timer("B", 1);
  scheduler.Enable(a, now);
  scheduler.Enable(b, now);
  const auto record = [this](Control& t) {
    fired.push_back(t.Name() + "@" + std::to_string(scheduler.GameTime(now) / 1000));
  };
  now = 10'000;
  scheduler.RunDue(now, [&](Control& t) {
    record(t);
    if (&t == &a && scheduler.GameTime(now) == 3'000) {
      scheduler.Hold();
      scheduler.Release(40'000);
    }
  });
  EXPECT_EQ(fired, (std::vector<std::string>{"A@1", "B@1", "A@2", "B@2", "A@3"}));
  fired.clear();
  now = 40'000;
  scheduler.RunDue(now, record);
  EXPECT_EQ(fired, (std::vector<std::string>{"A@40", "B@40"}));
}

TEST_F(SchedulerTest, NestedBoxesReleaseOnlyWhenTheLastCloses) {
  Control& a = Timer("A", 10);
  scheduler.Enable(a, now);
  scheduler.Hold();
  scheduler.Hold();
  scheduler.Release(50'000);
  EXPECT_TRUE(scheduler.Held());
  EXPECT_EQ(scheduler.RunDue(50'000, [](Control&) {}), 0);
  scheduler.Release(80'000);
  EXPECT_EQ(scheduler.RunDue(80'000, [](Control&) {}), 1);
  EXPECT_EQ(scheduler.NextDeadline(), 90'000);
}

}  // namespace
}  // namespace tarnivo::ui
