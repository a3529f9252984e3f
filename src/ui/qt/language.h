// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's language for the Qt backend: the game's catalogue and Qt's own strings (the
// buttons of message and input boxes, a text box's context menu) follow the same choice.
#include <string_view>

namespace tarnivo::ui {

// Needs a QApplication (it sets the process locale, which the catalogue then overrides).
// False, and nothing changed, for a language this build does not ship.
bool UseLanguage(std::string_view code);

}  // namespace tarnivo::ui
