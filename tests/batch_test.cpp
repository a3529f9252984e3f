// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Ticks run in catch-up batches once a display frame must come out as they do at their
// own deadlines: the same ticks, in the same order, at the same game times, and so the
// same money, fever and pocket money.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "support/harness.h"

namespace tarnivo::testing {
namespace {

// Plays a scripted scenario on a fresh seeded game, either straight through or in display frames,
// and records the ticks, messages and final money. The parameterised test plays each scenario both
// ways and demands equal records. The two tests after it play in frames only and check absolute
// figures: what a number of ticks costs, and when the fever ends. The step of 16,667 µs is no
// whole number of milliseconds, so frame edges fall between the deadlines of millisecond timers.
constexpr std::int64_t kFrameUs = 16'667;  // 60 Hz

// A timer as the record names it: its form's and its own name ("Form8.Timer1").
std::string IdOf(const ui::Control& timer) { return timer.Owner().Name() + "." + timer.Name(); }

// Every tick of every timer of the started game, as "<IdOf>@game time in µs".
struct Recorded {
  // In order of delivery; comparing two of these lists checks order and times as well as counts.
  std::vector<std::string> ticks;
  std::vector<std::string> messages;
  std::int32_t money = 0;
};

// One situation to play: set_up runs on the started game once its timers are recorded, then ms of
// game time pass.
struct Scenario {
  const char* name;
  std::function<void(Game&)> set_up;
  std::int64_t ms;
};
// GoogleTest finds this by its name and prints the scenario's name instead of the raw bytes of the
// struct.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

Recorded Play(const Scenario& s, bool in_frames) {
  Game g;
  // The same fixed seed for both ways of playing, set before the start, so that a difference in
  // money comes from the ticks and not from the draws.
  g.platform.SeedFallback(7);
  g.Start();
  Recorded r;
  for (const FormEntry& e : FormTable()) {
    for (ui::Control& c : g.F(e.place).Controls()) {
      if (c.GetKind() != ui::Kind::Timer) continue;
      // A copy, since on_timer is replaced next; calling the member from its own replacement would
      // recurse without end.
      std::function<void()> inner = c.on_timer;
      c.on_timer = [&r, &g, &c, inner] {
        // Recorded before the handler runs, so a tick stands ahead of whatever its handler sets
        // off.
        r.ticks.push_back(IdOf(c) + "@" + std::to_string(g.platform.GameTimeUs()));
        if (inner) inner();
      };
    }
  }
  s.set_up(g);
  if (in_frames) {
    g.platform.AdvanceInFrames(s.ms, kFrameUs);
  } else {
    g.Advance(s.ms);
  }
  r.messages = g.TakeMessages();
  r.money = g.S().Money;
  return r;
}

int Count(const Recorded& r, const std::string& timer) {
  int n = 0;
  // rfind from position 0 tests for a prefix; the "@" keeps "Form8.Timer1" from also counting
  // "Form8.Timer10@5000".
  for (const std::string& t : r.ticks) n += t.rfind(timer + "@", 0) == 0 ? 1 : 0;
  return n;
}

class Batches : public ::testing::TestWithParam<Scenario> {};

TEST_P(Batches, DeliverTheTicksOfEachDeadlineInOrderAtTheirGameTimes) {
  const Recorded at_deadlines = Play(GetParam(), false);
  const Recorded in_frames = Play(GetParam(), true);
  // Two empty records would be equal and prove nothing.
  ASSERT_FALSE(at_deadlines.ticks.empty());
  EXPECT_EQ(in_frames.ticks, at_deadlines.ticks);
  EXPECT_EQ(in_frames.messages, at_deadlines.messages);
  EXPECT_EQ(in_frames.money, at_deadlines.money);
}

INSTANTIATE_TEST_SUITE_P(Game, Batches,
                         ::testing::Values(Scenario{"ThreeColumns",
                                                    [](Game& g) {
                                                      g.Click(g.Ui<TitleForm>().start);
                                                      g.Click(g.Ui<MainForm>().bet);    // BET
                                                      g.Click(g.Ui<MainForm>().start);  // START
                                                    },
                                                    700},
                                           Scenario{"HellLevel",
                                                    [](Game& g) {
                                                      g.S().Money = 80000;
                                                      g.F(Place::Hell).Show();
                                                      g.Click(g.Ui<HellForm>().start);
                                                    },
                                                    900},
                                           // The fever's 30 s start at its first 1 ms tick; its end opens a box.
                                           Scenario{"FeverToItsEnd",
                                                    [](Game& g) {
                                                      g.Click(g.Ui<TitleForm>().start);
                                                      g.Ui<MainForm>().fever_timer.SetEnabled(true);
                                                    },
                                                    30'050},
                                           Scenario{"PocketMoney",
                                                    [](Game& g) {
                                                      g.Click(g.Ui<TitleForm>().start);
                                                      g.S().PocketMoney = 1;
                                                      g.Ui<MainForm>().pocket_start_timer.SetEnabled(true);
                                                    },
                                                    12'600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchMoney, TheHellLevelChargesExactlyItsTicks) {
  const Recorded r = Play(Scenario{"",
                                   [](Game& g) {
                                     g.S().Money = 80000;
                                     g.F(Place::Hell).Show();
                                     g.Click(g.Ui<HellForm>().start);
                                   },
                                   20},
                          true);
  // The played game ended with Play; this one only supplies the timers' names.
  Game ids;
  // One tick a millisecond at 1,000 each: 20 ms, longer than one frame, take 80,000 down to
  // 60,000.
  EXPECT_EQ(Count(r, IdOf(ids.Ui<HellForm>().timer)), 20);
  EXPECT_EQ(r.money, 80000 - 20 * 1000);
}

TEST(BatchFever, EndsThirtySecondsAfterItsFirstTickToTheMillisecond) {
  const Recorded r = Play(Scenario{"",
                                   [](Game& g) {
                                     g.Click(g.Ui<TitleForm>().start);
                                     g.Ui<MainForm>().fever_timer.SetEnabled(true);
                                   },
                                   30'050},
                          true);
  Game ids;
  // This name carries the "@" for the prefix search below; the next does not, as Count adds its
  // own.
  const std::string fever = IdOf(ids.Ui<MainForm>().fever_timer) + "@";
  const std::string fever_end = IdOf(ids.Ui<MainForm>().fever_end_timer);
  const auto first =
      std::find_if(r.ticks.begin(), r.ticks.end(), [&fever](const std::string& t) { return t.rfind(fever, 0) == 0; });
  ASSERT_NE(first, r.ticks.end());
  // The digits after "@" are µs: a first tick at 1000 puts the end at 30,001,000, within the
  // 30,050 ms played.
  const std::int64_t start = std::stoll(first->substr(first->find('@') + 1));
  EXPECT_EQ(Count(r, fever_end), 1);
  // The whole entry must match, so an end even 1 µs off fails.
  EXPECT_NE(std::find(r.ticks.begin(), r.ticks.end(), fever_end + "@" + std::to_string(start + 30'000'000)),
            r.ticks.end());
  EXPECT_EQ(r.messages, std::vector<std::string>{"Fever 終了"});
}

}  // namespace
}  // namespace tarnivo::testing
