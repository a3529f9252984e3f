// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The twelve-reel hell level's window (Form8): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct HellForm {
  static constexpr const char* kId = "Form8";
  explicit HellForm(ui::Form& f);

  static constexpr int kReels = 12;

  ui::Form& form;
  ui::Control& back;
  ui::Control& start;
  ui::Control& stop;
  ui::Control& timer;
  ui::Control& spend;
  ui::ControlArray<kReels> reels;
};

}  // namespace tarnivo
