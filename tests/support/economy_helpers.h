// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Shared set-ups for the shop, settings, save and load tests.
#include <map>
#include <string>
#include <tuple>

#include "game/main/main_form.h"
#include "state/player_state.h"
#include "support/harness.h"

namespace tarnivo::testing {

// The program started and the title's START pressed: the main screen in front.
inline void InMain(Game& g) {
  g.StartToMain();
  g.TakeMessages();
}

// The main screen's Shop button.
inline void OpenShop(Game& g) {
  InMain(g);
  g.Click(g.Ui<MainForm>().shop);
}

// Everything a player can see of a form's controls, to compare before and after.
using ControlLook = std::tuple<std::string, bool, int, unsigned, unsigned, unsigned>;
inline std::map<std::string, ControlLook> Snapshot(ui::Form& f) {
  std::map<std::string, ControlLook> out;
  for (const ui::Control& c : f.Controls()) {
    out[c.QualifiedName()] = {c.Caption(), c.Visible(), c.Value(), c.ForeColor(), c.BackColor(), c.BorderColor()};
  }
  out["<form>"] = {f.Caption(), f.Visible(), 0, 0, f.BackColor(), 0};
  return out;
}

}  // namespace tarnivo::testing
