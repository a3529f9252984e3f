// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/money_display.h"

#include "state/money_format.h"

namespace tarnivo {

// Each write ends in ShowAs, which looks the label up and skips a null one, so text shown before
// Attach is dropped, not kept: a label attached later needs its own Show.
void MoneyDisplay::Attach(Where where, ui::Control& label) { Label(where) = &label; }

void MoneyDisplay::Show(Where where) { ShowAs(where, Dollars(state_.Money)); }

void MoneyDisplay::ShowAs(Where where, const std::string& text) {
  if (ui::Control* label = Label(where)) label->SetCaption(text);
}

void MoneyDisplay::ShowEverywhere() { ShowEverywhereAs(Dollars(state_.Money)); }

void MoneyDisplay::ShowEverywhereAs(const std::string& text) {
  ShowAs(Where::Main, text);
  ShowAs(Where::Shop, text);
}

}  // namespace tarnivo
