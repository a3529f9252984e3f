// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The shop's window (Form2): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "game/shop/shop_items.h"
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct ShopForm {
  static constexpr const char* kId = "Form2";
  explicit ShopForm(ui::Form& f);

  static constexpr std::size_t kColourRows = shop::kColours.size();

  ui::Form& form;
  // One row per colour, in kColours order: its box, its price, and in the price's place
  // once sold, the struck-through name and "sold out".
  ui::ControlArray<kColourRows> ticks;
  ui::ControlArray<kColourRows> prices;
  ui::ControlArray<kColourRows> names;
  ui::ControlArray<kColourRows> sold_outs;
  ui::Control& purchase;
  ui::Control& leave;
  ui::Control& settings;
  ui::ControlArray<shop::kBetLimits.size()> bet_limits;  // levels 1..4
  ui::Control& reel_price;
  ui::Control& reel_plus;
  ui::Control& reel_reset;
  ui::Control& reel_range;
  ui::Control& reel_help;
  ui::Control& tictactoe;
  ui::Control& money;
  // One of each per hint, in kHints order: buying, then the button that shows it.
  ui::ControlArray<shop::kHints.size()> hint_buys;
  ui::ControlArray<shop::kHints.size()> hint_reveals;
  ui::ControlArray<shop::kHints.size()> hint_texts;
};

}  // namespace tarnivo
