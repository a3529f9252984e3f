// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Timers keep their rate whatever is on screen, driven as the Qt platform wakes: once a
// display frame at most, and for a hidden form's frequent timer only at the shown clock's
// wake. A timer enabled after a box counts from the box's close.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/hell/hell_form.h"
#include "game/hell/hell_screen.h"
#include "game/main/main_form.h"
#include "support/harness.h"
#include "support/headless_platform.h"
#include "support/probe.h"
#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo::testing {
namespace {

constexpr std::int64_t kFrameUs = 16'667;  // a 60 Hz display

class HiddenTimerRate : public ::testing::TestWithParam<int> {};

// A clock shown on one form, a timer of the given interval on a hidden one, for 10 s.
TEST_P(HiddenTimerRate, EveryTickFallsDueBehindAShownClock) {
  const int interval = GetParam();
  ui::HeadlessPlatform platform;
  ui::Runtime rt(platform);
  platform.Attach(rt);
  ui::Form shown(rt, "FormA");
  ui::Form hidden(rt, "FormB");
  ui::Control& clock = shown.Add(ui::Kind::Timer, "Timer9").WithInterval(1, false).AlignedToClock();
  ui::Control& timer = hidden.Add(ui::Kind::Timer, "Timer1").WithInterval(interval, false);
  int ticks = 0;
  int clock_ticks = 0;
  timer.on_timer = [&ticks] { ++ticks; };
  clock.on_timer = [&clock_ticks] { ++clock_ticks; };
  shown.Show();
  clock.SetEnabled(true);
  timer.SetEnabled(true);

  platform.AdvanceAsDisplay(10'000, kFrameUs);
  // Wakes come at the clock's seconds, so the last tick or two may still be held.
  EXPECT_GE(ticks, 10'000 / interval - 1000 / interval - 1);
  EXPECT_LE(ticks, 10'000 / interval);
  EXPECT_GE(clock_ticks, 10);
  platform.AdvanceAsDisplay(1'100, kFrameUs);
  EXPECT_GE(ticks, 10'000 / interval);
}

// The reels' 1 ms, the title's 500 ms, the slowest that waits for the clock.
INSTANTIATE_TEST_SUITE_P(Intervals, HiddenTimerRate, ::testing::Values(1, 500, 1000));

TEST(HiddenHellLevel, ChargesAThousandATickAtAThousandTicksASecondBehindTheMainScreen) {
  Game g;
  g.StartToMain();
  g.S().Money = 80000;
  g.F(Place::Hell).Show();
  g.Click(g.Ui<HellForm>().start);
  g.Advance(1);
  g.Click(g.Ui<HellForm>().back);  // 戻る while it spins
  ASSERT_TRUE(g.F(Place::Main).Visible());
  ASSERT_FALSE(g.F(Place::Hell).Visible());
  ASSERT_TRUE(g.Ui<MainForm>().clock_timer.Enabled());  // the main screen's clock

  const std::uint64_t before = g.platform.TimerFirings();
  const std::int32_t money = g.S().Money;
  g.platform.AdvanceAsDisplay(5'000, kFrameUs);
  const std::int64_t charged = static_cast<std::int64_t>(money) - g.S().Money;
  // 5 s at 1000 ticks a second, less the ticks still held for the clock's next wake.
  EXPECT_GE(charged, 1000LL * 4'000);
  EXPECT_EQ(charged % 1000, 0);
  EXPECT_GE(g.platform.TimerFirings() - before, static_cast<std::uint64_t>(charged / 1000));
  g.platform.AdvanceAsDisplay(1'100, kFrameUs);
  EXPECT_GE(static_cast<std::int64_t>(money) - g.S().Money, 1000LL * 5'000);
  EXPECT_EQ(g.Ui<HellForm>().spend.Caption(), std::to_string(80000LL - g.S().Money));
}

}  // namespace
}  // namespace tarnivo::testing
