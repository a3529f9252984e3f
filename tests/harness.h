#pragma once
// A whole game on the headless platform: virtual time, a save slot in memory, and
// helpers that act as the player does (clicks go through the same dispatch path as
// the Qt backend's).
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "state/save_slot.h"
#include "support/headless_platform.h"

namespace tarnivo::testing {

class Game {
 public:
  Game() : app(platform, slot) { platform.Attach(app.Rt()); }

  // Runs the program start: Form1 is created and shows the title screen.
  Game& Start() {
    app.Start();
    return *this;
  }
  // Start, then the title screen's START: the main screen is shown.
  Game& StartToMain() {
    Start();
    Click(6, "Command1");
    return *this;
  }

  ui::Form& F(int n) { return app.Form(n); }
  ui::Control& C(int form, const std::string& name, int index = -1) { return app.Form(form).Get(name, index); }
  const std::string& Caption(int form, const std::string& name, int index = -1) {
    return C(form, name, index).Caption();
  }
  bool Shown(int form, const std::string& name, int index = -1) { return C(form, name, index).Visible(); }

  // A player's click; fails the test when the control could not be clicked.
  void Click(int form, const std::string& name, int index = -1) {
    ui::Control& c = C(form, name, index);
    ASSERT_TRUE(app.Rt().Clickable(c)) << "Form" << form << "." << c.QualifiedName() << " is not clickable";
    app.Rt().UserClick(c);
  }
  void Type(int form, const std::string& name, const std::string& text) { app.Rt().UserText(C(form, name), text); }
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
