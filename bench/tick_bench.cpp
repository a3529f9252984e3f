// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The pure per-tick work of the 1 ms timers on the headless platform: what one tick
// costs the game before any Qt rendering.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/app.h"
#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "state/money_format.h"
#include "state/save_slot.h"
#include "support/headless_platform.h"

namespace tarnivo {
namespace {

// Measures single timer ticks and the money formatters. Each tick benchmark builds its own game,
// brings it by clicks or a direct Show to the state it needs, and hands one timer to TickLoop,
// which times only the dispatcher calls. If that timer is not running, the benchmark reports an
// error instead of a figure. The formatter benchmarks need no game.
struct HeadlessGame {
  HeadlessGame() : app(platform, slot) {
    platform.Attach(app.Rt());
    app.Start();
  }
  // Clicks as a player would; false when the control is not clickable.
  bool Click(ui::Control& c) { return app.Rt().UserClick(c); }
  MainForm& Main() { return app.Ui<MainForm>(); }
  // Short-circuits, so a click that fails stops the ones after it.
  bool StartSpin() { return Click(app.Ui<TitleForm>().start) && Click(Main().bet) && Click(Main().start); }
  // Platform and slot are declared before app because its constructor takes references to both;
  // they also outlive it on destruction.
  ui::HeadlessPlatform platform;
  MemorySaveSlot slot;
  App app;
};

// Runs the timer's handler through the dispatcher, as the Qt backend does.
void TickLoop(benchmark::State& state, HeadlessGame& g, ui::Control* timer) {
  if (timer == nullptr || !timer->Enabled() || !timer->on_timer) {
    state.SkipWithError("the timer is not running");
    return;
  }
  for (auto _ : state) g.app.Rt().TimerTick(*timer);
  state.SetItemsProcessed(state.iterations());
}

void BmReelTick(benchmark::State& state) {
  HeadlessGame g;
  if (!g.StartSpin()) {
    state.SkipWithError("could not start a spin (title START, BET, START)");
    return;
  }
  TickLoop(state, g, &g.Main().reel_timers[static_cast<std::size_t>(state.range(0))]);
}
// Three runs, with range(0) as 0, 1 and 2, one per reel timer.
BENCHMARK(BmReelTick)->DenseRange(0, 2);

void BmReelTickFever(benchmark::State& state) {
  HeadlessGame g;
  g.app.State().ReelMax = 99;
  if (!g.StartSpin()) {
    state.SkipWithError("could not start a spin (title START, BET, START)");
    return;
  }
  // Switched on directly rather than through play. The loop still ticks only reel timer 0.
  g.Main().fever_timer.SetEnabled(true);
  TickLoop(state, g, &g.Main().reel_timers[0]);
}
BENCHMARK(BmReelTickFever);

void BmClockTick(benchmark::State& state) {
  HeadlessGame g;
  // The result is not checked here; TickLoop reports an error if the clock timer is not enabled.
  g.Click(g.app.Ui<TitleForm>().start);
  TickLoop(state, g, &g.Main().clock_timer);
}
BENCHMARK(BmClockTick);

void BmHellTick(benchmark::State& state) {
  HeadlessGame g;
  g.app.Rt().Run([&g] { g.app.Form(Place::Hell).Show(); });
  if (!g.Click(g.app.Ui<HellForm>().start)) {
    state.SkipWithError("could not start the hell reels (START)");
    return;
  }
  TickLoop(state, g, &g.app.Ui<HellForm>().timer);
}
BENCHMARK(BmHellTick);

void BmDollars(benchmark::State& state) {
  const std::int64_t v = state.range(0);
  // DoNotOptimize keeps the compiler from dropping a call whose result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(Dollars(v));
}
// INT64_MIN is the edge case: its magnitude does not fit in std::int64_t.
BENCHMARK(BmDollars)->Arg(0)->Arg(80000)->Arg(-8000)->Arg(2147483647)->Arg(INT64_MIN);

void BmFormatPlain(benchmark::State& state) {
  const std::int64_t v = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(FormatPlain(v));
}
BENCHMARK(BmFormatPlain)->Arg(7)->Arg(123000)->Arg(-2147483647);

void BmFormatPoints(benchmark::State& state) {
  const std::int64_t v = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(FormatPoints(v));
}
BENCHMARK(BmFormatPoints)->Arg(80000)->Arg(-150);

}  // namespace
}  // namespace tarnivo
