// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Must not compile: tarnivo_state sits below ui.
#include "ui/form.h"
