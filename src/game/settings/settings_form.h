// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The settings window (Form3): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct SettingsForm {
  static constexpr const char* kId = "Form3";
  explicit SettingsForm(ui::Form& f);

  ui::Form& form;
  ui::ControlArray<8> themes;
  ui::ControlArray<5> units;
  ui::ControlArray<13> marks;  // "SET": 0..4 beside the units, 5..12 beside the themes
  ui::Control& back;
  ui::Control& shop;
  ui::Control& tictactoe;
};

}  // namespace tarnivo
