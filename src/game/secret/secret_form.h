// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The secret settings window (Form4): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct SecretForm {
  static constexpr const char* kId = "Form4";
  explicit SecretForm(ui::Form& f);

  static constexpr int kSwitches = 3;  // infinite fever, pocket money, limit break

  ui::Form& form;
  ui::ControlArray<kSwitches> switches;
  ui::Control& back;
  ui::ControlArray<kSwitches> on_marks;
  ui::ControlArray<kSwitches> off_marks;
  ui::Control& credits;  // right of the first visible area
};

}  // namespace tarnivo
