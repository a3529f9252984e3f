// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A bounded, seeded stream of random player events over every screen, with the
// game's invariants checked after each event.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/main/main_form.h"
#include "support/harness.h"
#include "ui/control.h"
#include "ui/form.h"

namespace tarnivo::testing {
namespace {

// Words the screens react to, mixed with noise.
const std::array<const char*, 12> kWords = {
    "説明求む", "宝石何があるの？", "このゲーム面白いの？", "こんにちは", "星門",
    "517326",   "623715",           "下右上左下右上左QZ",   "",           "abc",
    "１２３",   "こんにちは\r\n"};
const std::array<int, 12> kKeys = {37, 38, 39, 40, 32, 66, 77, 17, 13, 65, 9, 48};

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : rng_(seed) {}

  // Runs events until count is reached, starting a new game whenever one ends.
  void Run(std::int64_t count) {
    while (events_ < count) {
      NewGame();
      while (events_ < count && !game_->Ended()) {
        Step();
        ++events_;
        Check();
        if (::testing::Test::HasFatalFailure()) return;
      }
      if (game_->Ended()) CheckNothingRunsAfterEnd();
    }
  }
  std::int64_t Games() const { return games_; }

 private:
  void NewGame() {
    game_ = std::make_unique<Game>();
    game_->platform.SeedFallback(rng_());
    // Every input box gets some answer, long names included.
    for (int i = 0; i < 64; ++i) game_->platform.answers.push_back(i % 3 == 0 ? std::string(20, 'x') : "P");
    game_->Start();
    limit_break_seen_ = false;
    ++games_;
  }

  std::vector<ui::Control*> Clickables() {
    std::vector<ui::Control*> out;
    for (const FormEntry& e : FormTable()) {
      if (!game_->app.Exists(e.place)) continue;
      for (ui::Control& c : game_->app.Form(e.place).Controls()) {
        if (game_->app.Rt().Clickable(c)) out.push_back(&c);
      }
    }
    return out;
  }

  void Step() {
    ui::Runtime& rt = game_->app.Rt();
    if (game_->platform.answers.size() < 8) game_->platform.answers.push_back("名前");
    const int kind = Pick(102);
    if (kind < 62) {
      auto cs = Clickables();
      if (cs.empty()) return;
      ui::Control& c = *cs[static_cast<std::size_t>(Pick(static_cast<int>(cs.size())))];
      if (&c == &game_->app.Ui<MainForm>().load) loaded_since_settle_ = true;
      rt.UserClick(c);
    } else if (kind < 74) {
      rt.UserKey(kKeys[static_cast<std::size_t>(Pick(static_cast<int>(kKeys.size())))]);
    } else if (kind < 80) {
      std::vector<ui::Control*> boxes;
      for (ui::Control* c : Clickables()) {
        if (c->GetKind() == ui::Kind::TextBox) boxes.push_back(c);
      }
      if (!boxes.empty()) {
        rt.UserText(*boxes[static_cast<std::size_t>(Pick(static_cast<int>(boxes.size())))],
                    kWords[static_cast<std::size_t>(Pick(static_cast<int>(kWords.size())))]);
      }
    } else if (kind < 100 || Pick(10) != 0) {
      game_->Advance(1 + Pick(40));
    } else {
      // Now and then long enough for a fever to end or pocket money to pay.
      game_->Advance(1000 + Pick(30000));
    }
    game_->platform.messages.clear();
  }

  void Check() {
    if (game_->Ended()) return;
    PlayerState& s = game_->S();
    if (s.LimitBreak != 0) limit_break_seen_ = true;
    // Under the limit-break cheat MAX bets Money / 100 directions, negative in debt.
    if (!limit_break_seen_ && game_->app.Exists(Place::Main)) CheckMarkers(s);
    if (game_->app.Exists(Place::Gems)) CheckGemColumns();
  }

  // In normal play the directions bet are lit; besides them at most the marker of
  // the last winning line stays shown. A load replaces the bet count without
  // touching the markers, so the check waits until the bet is settled again.
  void CheckMarkers(const PlayerState& s) {
    ASSERT_GE(s.BetDirections, 0);
    ASSERT_LE(s.BetDirections, 8);
    const auto& markers = game_->app.Ui<MainForm>().markers;
    int extra = 0;
    bool consistent = true;
    for (int i = 0; i < 8; ++i) {
      const bool shown = markers[static_cast<std::size_t>(i)].Visible();
      if (i < s.BetDirections && !shown) consistent = false;
      if (i >= s.BetDirections && shown) ++extra;
    }
    if (extra > 1) consistent = false;
    if (!consistent) {
      ASSERT_TRUE(loaded_since_settle_) << "markers disagree with BetDirections " << s.BetDirections;
      return;
    }
    if (s.BetDirections == 0) loaded_since_settle_ = false;
  }

  void CheckGemColumns() {
    GemsForm& gems = game_->app.Ui<GemsForm>();
    for (std::size_t g = 0; g < gems.stages.size(); ++g) {
      int shown = 0;
      for (const ui::Control& stage : gems.stages[g]) shown += stage.Visible() ? 1 : 0;
      ASSERT_EQ(shown, gems.status[g].Visible() ? 1 : 0) << "gem column " << g;
    }
  }

  void CheckNothingRunsAfterEnd() {
    ui::Runtime& rt = game_->app.Rt();
    for (ui::Control* c : Clickables()) ASSERT_FALSE(rt.UserClick(*c));
    const auto firings = game_->platform.TimerFirings();
    game_->Advance(5000);
    ASSERT_EQ(game_->platform.TimerFirings(), firings);
    ASSERT_TRUE(game_->platform.messages.empty());
  }

  int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

  std::mt19937_64 rng_;
  std::unique_ptr<Game> game_;
  std::int64_t events_ = 0;
  std::int64_t games_ = 0;
  bool limit_break_seen_ = false;
  bool loaded_since_settle_ = false;
};

TEST(SoakTest, AMillionRandomEventsKeepTheInvariants) {
  Soak soak(20261222);
  soak.Run(std::getenv("SOAK_EVENTS") ? std::atoll(std::getenv("SOAK_EVENTS")) : 1000000);
  RecordProperty("games", static_cast<int>(soak.Games()));
}

}  // namespace
}  // namespace tarnivo::testing
