// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A whole game on the headless platform: virtual time, a save slot in memory, and
// helpers that act as the player does (clicks go through the same dispatch path as
// the Qt backend's).
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "game/main/main_form.h"
#include "game/shop/shop_form.h"
#include "game/title/title_form.h"
#include "state/save_slot.h"
#include "support/headless_platform.h"

namespace tarnivo::testing {

class Game {
 public:
  Game() : app(platform, slot) { platform.Attach(app.Rt()); }

  // Runs the program start: the main screen's form is created and shows the title screen.
  Game& Start() {
    app.Start();
    return *this;
  }
  // Start, then the title screen's START: the main screen is shown.
  Game& StartToMain() {
    Start();
    Click(Ui<TitleForm>().start);
    return *this;
  }

  // A window, and its controls by role (`g.Ui<ShopForm>().leave`); both are made with
  // their screen on first reference, as the game makes them.
  ui::Form& F(Place place) { return app.Form(place); }
  template <typename Description>
  Description& Ui() {
    return app.Ui<Description>();
  }

  // A player's click; fails the test when the control could not be clicked.
  void Click(ui::Control& c) {
    ASSERT_TRUE(app.Rt().Clickable(c)) << c.QualifiedName() << " is not clickable";
    app.Rt().UserClick(c);
  }
  void Type(ui::Control& c, const std::string& text) { app.Rt().UserText(c, text); }
  void Key(int code) { app.Rt().UserKey(code); }
  void Advance(std::int64_t ms) { platform.Advance(ms); }

  // Messages shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> m;
    m.swap(platform.messages);
    return m;
  }
  bool Ended() { return app.Rt().Ended(); }

  PlayerState& S() { return app.State(); }

  ui::HeadlessPlatform platform;
  MemorySaveSlot slot;
  App app;
};

}  // namespace tarnivo::testing
