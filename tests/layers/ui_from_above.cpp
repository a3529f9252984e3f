// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Must not compile: tarnivo_ui sits below game.
#include "game/screen.h"
