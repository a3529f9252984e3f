// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The main reel screen's window (Form1): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include <array>

#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct MainForm {
  static constexpr const char* kId = "Form1";
  explicit MainForm(ui::Form& f);

  ui::Form& form;
  // Reels and their buttons.
  std::array<ui::ControlArray<3>, 3> cells;  // [row][column], rows top to bottom
  ui::ControlArray<3> reel_timers;
  ui::ControlArray<3> stops;
  ui::Control& start;
  ui::Control& keys;  // holds the focus while the reels spin
  // Betting and the result.
  ui::Control& bet;
  ui::Control& max;
  ui::Control& clear;
  ui::Control& stake;
  ui::Control& result;
  ui::Control& gain;
  ui::Control& money;
  ui::Control& unit;
  ui::ControlArray<8> markers;  // beside directions 1..8
  // Fever, pocket money and the clock.
  ui::Control& fever_sign;
  ui::Control& fever_timer;
  ui::Control& fever_end_timer;
  ui::Control& pocket_pay_timer;
  ui::Control& pocket_chain_timer;
  ui::Control& pocket_start_timer;
  ui::Control& clock_timer;
  ui::Control& date;
  ui::Control& time;
  // The commands around the reels.
  ui::Control& end;
  ui::Control& shop;
  ui::Control& settings;
  ui::Control& intro_button;
  ui::Control& intro;
  ui::Control& save;
  ui::Control& load;
  ui::Control& travel;
  // The hidden command.
  ui::Control& title;
  ui::Control& code_box;
  ui::Control& decide;
  // What a theme paints besides the above.
  ui::Control& heading;
  ui::ControlArray<12> row_guides;
  ui::ControlArray<8> diagonal_guides;
  ui::ControlArray<12> column_guides;  // no theme paints them
};

}  // namespace tarnivo
