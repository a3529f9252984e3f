// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The noughts-and-crosses window (Form5): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct TicTacToeForm {
  static constexpr const char* kId = "Form5";
  explicit TicTacToeForm(ui::Form& f);

  ui::Form& form;
  ui::ControlArray<9> cells;  // row by row from the top left
  ui::Control& turn;          // whose turn it is
  ui::Control& clear;
  ui::Control& end;
  ui::Control& lots;
  ui::Control& name_one_button;
  ui::Control& name_two_button;
  ui::Control& rules;
  ui::Control& name_one;
  ui::Control& name_two;
};

}  // namespace tarnivo
