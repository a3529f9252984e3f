// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The widgets that show the model: one top-level window per form and one plain widget
// per control. Each view renders from the model when the platform pushes a change to
// it (at most once per display frame) and reports the player's acts to its host.
#include "ui/qt/accessibility.h"
#include "ui/qt/button_view.h"
#include "ui/qt/caption.h"
#include "ui/qt/form_window.h"
#include "ui/qt/label_view.h"
#include "ui/qt/line_view.h"
#include "ui/qt/picture_view.h"
#include "ui/qt/reel_view.h"
#include "ui/qt/text_views.h"
#include "ui/qt/view.h"
