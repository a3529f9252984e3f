// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The player's money where the screens show it: the main screen's label and the shop's.
// The two screens attach their labels when their forms are made; every screen that shows
// money, its own or another's, does it through here.
#include <string>

#include "state/player_state.h"
#include "ui/control.h"

namespace tarnivo {

class MoneyDisplay {
 public:
  enum class Where { Main, Shop };

  explicit MoneyDisplay(const PlayerState& state) : state_(state) {}

  void Attach(Where where, ui::Control& label);

  // The money in the "###,##0" form.
  void Show(Where where);
  // Text another format made of it. A label whose form is not made yet shows nothing.
  void ShowAs(Where where, const std::string& text);
  // Both labels, the main screen's first.
  void ShowEverywhere();
  void ShowEverywhereAs(const std::string& text);

 private:
  ui::Control*& Label(Where where) { return where == Where::Main ? main_ : shop_; }

  const PlayerState& state_;
  ui::Control* main_ = nullptr;
  ui::Control* shop_ = nullptr;
};

}  // namespace tarnivo
