// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The gem exploration window (Form9): its controls by role. The description (the .cpp) adds them with
// their places and looks under the form's own names, which stay ids only there.
#include <array>

#include "ui/control_array.h"
#include "ui/form.h"

namespace tarnivo {

struct GemsForm {
  static constexpr const char* kId = "Form9";
  explicit GemsForm(ui::Form& f);

  static constexpr int kGems = 5;
  static constexpr int kStages = 6;  // levels 0..5
  static constexpr int kBars = 10;

  ui::Form& form;
  // One column per gem: ruby, sapphire, emerald, sugilite, amethyst.
  ui::ControlArray<kGems> polish;
  ui::ControlArray<kGems> status;
  ui::ControlArray<kGems> names;
  ui::ControlArray<kGems> stars;
  std::array<ui::ControlArray<kStages>, kGems> stages;
  std::array<ui::ControlArray<kBars>, kGems> bars;
  ui::Control& points;
  ui::Control& search;
  ui::Control& exit;
  ui::Control& complete;
  // The question box and the answers it can show.
  ui::Control& explain;
  ui::Control& question;
  ui::Control& explanation;
  ui::Control& gem_list;
  ui::Control& sigh;
};

}  // namespace tarnivo
