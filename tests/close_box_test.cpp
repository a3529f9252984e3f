// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A side window's close box does what its own way back does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "support/harness.h"

namespace tarnivo::testing {
namespace {

// Opens a side window in two separate games, leaves it by its own button in one and by the close
// box in the other, and compares what the two games show and say afterwards. A WayBack row gives
// the window, its button and the window expected next, while CloseBox supplies the opening and the
// list of shown windows.
struct WayBack {
  const char* name;
  Place place;
  std::function<ui::Control&(Game&)> button;  // the window's own way back
  Place lands_on;                             // the window shown after it
};

class CloseBox : public ::testing::TestWithParam<WayBack> {
 protected:
  // Which windows are shown.
  static std::vector<bool> ShownForms(Game& g) {
    // Exists is asked before F, so a form the app does not have counts as hidden. Both games walk
    // FormTable in the same order, which lets the lists be compared entry by entry.
    std::vector<bool> shown;
    for (const FormEntry& e : FormTable()) shown.push_back(g.app.Exists(e.place) && g.F(e.place).Visible());
    return shown;
  }
  static void Open(Game& g, Place place) {
    g.StartToMain();
    // With Main left visible, the rows that land on Main would pass without the window doing
    // anything.
    g.F(Place::Main).Hide();
    g.F(place).Show();
  }
};

TEST_P(CloseBox, LeavesAsItsWayBackDoes) {
  const WayBack& c = GetParam();
  Game by_button;
  Open(by_button, c.place);
  by_button.Click(c.button(by_button));
  Game by_close;
  Open(by_close, c.place);
  ASSERT_TRUE(by_close.app.Rt().UserClose(by_close.F(c.place)));
  EXPECT_FALSE(by_close.F(c.place).Visible());
  // Equal lists would also come from two ways that land on the same wrong window, so the row's own
  // target is checked as well.
  EXPECT_TRUE(by_close.F(c.lands_on).Visible());
  EXPECT_EQ(ShownForms(by_close), ShownForms(by_button));
  EXPECT_EQ(by_close.TakeMessages(), by_button.TakeMessages());
}

INSTANTIATE_TEST_SUITE_P(
    SideWindows, CloseBox,
    ::testing::Values(
        WayBack{"Shop", Place::Shop, [](Game& g) -> ui::Control& { return g.Ui<ShopForm>().leave; }, Place::Main},
        WayBack{"Settings", Place::Settings, [](Game& g) -> ui::Control& { return g.Ui<SettingsForm>().back; },
                Place::Main},
        WayBack{"TicTacToe", Place::TicTacToe, [](Game& g) -> ui::Control& { return g.Ui<TicTacToeForm>().end; },
                Place::Hell},
        WayBack{"Gems", Place::Gems, [](Game& g) -> ui::Control& { return g.Ui<GemsForm>().exit; }, Place::Main}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnivo::testing
