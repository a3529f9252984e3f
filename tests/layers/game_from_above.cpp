// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Must not compile: tarnivo_game sits below app.
#include "app/app.h"
