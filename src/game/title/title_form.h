// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The title window (Form6): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct TitleForm {
  static constexpr const char* kId = "Form6";
  explicit TitleForm(ui::Form& f);

  static constexpr int kLightsPerGroup = 20;

  ui::Form& form;
  ui::Control& start;
  ui::Control& end;
  ui::Control& settings;  // off the window's edge
  ui::Control& logo_timer;
  ui::Control& lights_timer;
  ui::Control& shadow;        // the logo's shadow, behind the two that blink
  ui::ControlArray<2> logos;  // red, yellow
  // Two groups of lights that take turns.
  ui::ControlArray<kLightsPerGroup> first_lights;
  ui::ControlArray<kLightsPerGroup> second_lights;
};

}  // namespace tarnivo
