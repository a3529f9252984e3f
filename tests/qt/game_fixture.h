// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The whole game on the Qt platform, its boxes answered at once.
#include "app/app.h"
#include "qt_fixture.h"
#include "state/save_slot.h"
#include "support/places.h"

namespace tarnivo::ui::testing {

class QtGameTest : public ::testing::Test {
 protected:
  // A test of the forms as described, whatever the screen, passes fit_to_screen = false.
  explicit QtGameTest(QtOptions options = QtOptions{.answer_modals_at_once = true}) : platform(options) {
    platform.Attach(app.Rt());
    app.Start();
  }
  ~QtGameTest() override {
    for (const FormEntry& e : FormTable()) {
      if (app.Exists(e.place)) platform.WindowOf(app.Form(e.place))->hide();
    }
  }
  // The form's window, the form created first if need be.
  QWidget* Window(Place place) {
    app.Rt().Run([this, place] { app.Form(place); });
    return platform.WindowOf(app.Form(place));
  }
  QtPlatform platform;
  MemorySaveSlot slot;
  App app{platform, slot};
};

}  // namespace tarnivo::ui::testing
