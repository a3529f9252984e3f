// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A game on the main screen, with helpers that spin the reels to chosen numbers by
// scripting the random values the reel ticks draw.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "support/harness.h"
#include "support/roles.h"

namespace tarnivo::testing {

using Grid = std::array<std::array<int, 3>, 3>;  // [row][column], rows top to bottom

class MainTest : public ::testing::Test {
 protected:
  MainTest() { g.StartToMain(); }

  MainScreen& M() { return g.app.Get<MainScreen>(); }
  bool Spinning(int column) { return g.Ui<MainForm>().reel_timers[static_cast<std::size_t>(column)].Enabled(); }

  // The value u that makes the normal draw floor(u * ReelMax + 1) give n.
  double U(int n) { return (n - 0.5) / g.app.State().ReelMax; }
  // Queues the nine values the next tick of all three columns draws: column by column,
  // top to bottom within a column.
  void ScriptGrid(const Grid& grid) {
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r)
        g.platform.randoms.push_back(U(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    }
  }
  void Bet(int times) {
    for (int i = 0; i < times; ++i) main.Bet().Click();
  }
  // START, one tick of each column drawing grid, and the three STOPs.
  void SpinTo(const Grid& grid) {
    main.Start().Click();
    ScriptGrid(grid);
    g.Advance(1);
    for (int c = 0; c < 3; ++c) main.Stop(c).Click();
  }
  std::string Cell(int row, int column) { return main.Cell(row, column).Caption(); }
  int ShownMarkers() {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += main.Marker(i).Shown() ? 1 : 0;
    return n;
  }

  Game g;
  MainRoles main{g};
};

// A grid that matches on no direction.
inline constexpr Grid kMissGrid = {{{1, 2, 3}, {4, 5, 6}, {2, 3, 1}}};

}  // namespace tarnivo::testing
