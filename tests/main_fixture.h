#pragma once
// A game on the main screen, with helpers that spin the reels to chosen numbers by
// scripting the random values the reel ticks draw.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/main/main_screen.h"
#include "harness.h"

namespace tarnivo::testing {

using Grid = std::array<std::array<int, 3>, 3>;  // [row][column], rows top to bottom

class MainTest : public ::testing::Test {
 protected:
  MainTest() { g.StartToMain(); }

  MainScreen& M() { return g.app.Get<MainScreen>(); }
  ui::Control& Timer(int n) { return g.C(1, "Timer" + std::to_string(n)); }
  bool Spinning(int column) { return Timer(column + 1).Enabled(); }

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
    for (int i = 0; i < times; ++i) g.Click(1, "Command5");
  }
  // START, one tick of each column drawing grid, and the three STOPs.
  void SpinTo(const Grid& grid) {
    g.Click(1, "Command1");
    ScriptGrid(grid);
    g.Advance(1);
    g.Click(1, "Command2");
    g.Click(1, "Command3");
    g.Click(1, "Command4");
  }
  std::string Cell(int row, int column) {
    static const char* const kNames[3][3] = {
        {"Label1", "Label2", "Label3"}, {"Label6", "Label7", "Label8"}, {"Label9", "Label10", "Label11"}};
    return g.Caption(1, kNames[row][column]);
  }
  int ShownMarkers() {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += g.Shown(1, "Label15", i) ? 1 : 0;
    return n;
  }

  Game g;
};

// A grid that matches on no direction.
inline constexpr Grid kMissGrid = {{{1, 2, 3}, {4, 5, 6}, {2, 3, 1}}};

}  // namespace tarnivo::testing
