// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The noughts-and-crosses rules window (Form7): text only, no control its screen uses.
// The description (the .cpp) adds its labels under the form's own names.
#include "ui/form.h"

namespace tarnivo {

struct RulesForm {
  static constexpr const char* kId = "Form7";
  explicit RulesForm(ui::Form& f);

  ui::Form& form;
};

}  // namespace tarnivo
