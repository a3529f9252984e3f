#pragma once
// The composition root: owns the player state, the runtime and the forms with their
// behaviour. A form is created on its first reference and its Load runs once.
#include <map>
#include <memory>
#include <span>
#include <typeinfo>

#include "state/player_state.h"
#include "state/save_slot.h"
#include "ui/runtime.h"

namespace tarnivo {

class App;
namespace testing {
struct Probe;  // the tests' reach into a screen's form-level variables
}  // namespace testing

// One form's behaviour. It owns the form's controls: another screen changes them only
// through the owner's methods.
class Screen {
 public:
  Screen(App& app, ui::Form& form) : app_(app), form_(form) {}
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void Show() { form_.Show(); }
  void Hide() { form_.Hide(); }

 protected:
  App& app_;
  ui::Form& form_;
};

// One form of the game: its number, its description and its screen's factory. Each
// form is registered once, in the table of form_table.cpp.
struct FormEntry {
  int number;
  void (*describe)(ui::Form&);
  std::unique_ptr<Screen> (*make)(App&, ui::Form&);
  const std::type_info* screen;
};
std::span<const FormEntry> FormTable();

class App {
 public:
  App(ui::Platform& platform, SaveSlot& slot);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates the first form of the table, whose Load shows the title screen.
  void Start();

  ui::Runtime& Rt() { return rt_; }
  PlayerState& State() { return state_; }
  SaveSlot& Slot() { return *slot_; }

  // Forms by number, created on first reference; an unregistered number throws.
  ui::Form& Form(int number);
  bool Exists(int number) const;

  // A screen's behaviour by its class (creates the form when needed).
  template <typename T>
  T& Get() {
    return static_cast<T&>(ScreenOf(typeid(T)));
  }

 private:
  struct Instance {
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<Screen> screen;
  };
  Screen& ScreenOf(const std::type_info& screen);

  PlayerState state_;
  SaveSlot* slot_;
  ui::Runtime rt_;
  std::map<int, Instance> forms_;
};

}  // namespace tarnivo
