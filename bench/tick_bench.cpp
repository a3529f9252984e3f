// The pure per-tick work of the 1 ms timers on the headless platform: what one tick
// costs the game before any Qt rendering.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/app.h"
#include "state/money_format.h"
#include "state/save_slot.h"
#include "support/headless_platform.h"

namespace tarnivo {
namespace {

// A started game without a real window. Each benchmark builds its own, so no state carries over
// from one to the next.
struct HeadlessGame {
  HeadlessGame() : app(platform, slot) {
    platform.Attach(app.Rt());
    app.Start();
  }
  // Clicks as a player would; false when the control is missing or not clickable.
  bool Click(int form, const char* name) {
    ui::Control* c = app.Form(form).Find(name);
    return c != nullptr && app.Rt().UserClick(*c);
  }
  // The platform and slot must stay declared before app: its constructor takes references to both,
  // and reverse destruction keeps them alive until app is gone.
  ui::HeadlessPlatform platform;
  MemorySaveSlot slot;
  App app;
};

// Runs the timer's handler through the dispatcher, as the Qt backend does.
void TickLoop(benchmark::State& state, HeadlessGame& g, ui::Control* timer) {
  // A timer that is missing, disabled or has no handler is reported as an error rather than timed
  // as a cheap tick.
  if (timer == nullptr || !timer->Enabled() || !timer->on_timer) {
    state.SkipWithError("the timer is not running");
    return;
  }
  // Only this loop is timed; building the game and clicking through its forms stay outside the
  // measurement.
  for (auto _ : state) g.app.Rt().TimerTick(*timer);
  state.SetItemsProcessed(state.iterations());
}

void BmReelTick(benchmark::State& state) {
  HeadlessGame g;
  if (!g.Click(6, "Command1") || !g.Click(1, "Command5") || !g.Click(1, "Command1")) {
    state.SkipWithError("could not start a spin (title START, BET, START)");
    return;
  }
  // The argument runs from 0 to 2, so argument 2 measures Timer3.
  TickLoop(state, g, g.app.Form(1).Find("Timer" + std::to_string(state.range(0) + 1)));
}
BENCHMARK(BmReelTick)->DenseRange(0, 2);

void BmReelTickFever(benchmark::State& state) {
  HeadlessGame g;
  // Set before the clicks, so the spin already starts with this value.
  g.app.State().ReelMax = 99;
  if (!g.Click(6, "Command1") || !g.Click(1, "Command5") || !g.Click(1, "Command1")) {
    state.SkipWithError("could not start a spin (title START, BET, START)");
    return;
  }
  ui::Control* fever = g.app.Form(1).Find("Timer4");
  // Timer4 is only switched on; the loop below ticks Timer1 alone, so the figure is for Timer1's
  // handler with Timer4 enabled.
  if (fever != nullptr) fever->SetEnabled(true);
  TickLoop(state, g, g.app.Form(1).Find("Timer1"));
}
BENCHMARK(BmReelTickFever);

void BmClockTick(benchmark::State& state) {
  HeadlessGame g;
  // The click's result is not tested here; TickLoop reports an error if Timer9 is not running
  // afterwards.
  g.Click(6, "Command1");
  TickLoop(state, g, g.app.Form(1).Find("Timer9"));
}
BENCHMARK(BmClockTick);

void BmHellTick(benchmark::State& state) {
  HeadlessGame g;
  // Form8 is shown directly instead of being reached through play; this first reference also
  // creates it.
  g.app.Rt().Run([&g] { g.app.Form(8).Show(); });
  if (!g.Click(8, "Command2")) {
    state.SkipWithError("could not start the hell reels (Form8 START)");
    return;
  }
  TickLoop(state, g, g.app.Form(8).Find("Timer1"));
}
BENCHMARK(BmHellTick);

void BmDollars(benchmark::State& state) {
  const std::int64_t v = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(Dollars(v));
}
// The last argument is the extreme case: the negation of INT64_MIN does not fit in 64 bits.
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
