// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The help that F1 opens on every form, and its About box: the rules as the game plays
// them (the intro text on the main screen keeps its own, older words), the keys of every
// screen and the save, in the player's language.
#include <string>

#include "ui/platform.h"

namespace tarnivo {

struct HelpFacts {
  std::string version;    // "1.0.0"
  std::string save_file;  // this run's save file; empty where it is not known
};

ui::HelpText ComposeHelp(const HelpFacts& facts);

}  // namespace tarnivo
