#pragma once
// The composition root: owns the player state, the runtime and the nine forms with
// their behaviour. A form is created on its first reference and its Load runs once.
#include <array>
#include <memory>

#include "state/player_state.h"
#include "state/save_slot.h"
#include "ui/runtime.h"

namespace tarnivo {

class App;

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

class MainScreen;
class ShopScreen;
class SettingsScreen;
class SecretScreen;
class TicTacToeScreen;
class TitleScreen;
class RulesScreen;
class HellScreen;
class GemsScreen;

class App {
 public:
  App(ui::Platform& platform, SaveSlot& slot);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates the main screen, whose Load shows the title screen.
  void Start();

  ui::Runtime& Rt() { return rt_; }
  PlayerState& State() { return state_; }
  SaveSlot& Slot() { return *slot_; }

  // Forms by number, created on first reference.
  ui::Form& Form(int number);
  ui::Form& Form1() { return Form(1); }
  ui::Form& Form2() { return Form(2); }
  ui::Form& Form3() { return Form(3); }
  ui::Form& Form4() { return Form(4); }
  ui::Form& Form5() { return Form(5); }
  ui::Form& Form6() { return Form(6); }
  ui::Form& Form7() { return Form(7); }
  ui::Form& Form8() { return Form(8); }
  ui::Form& Form9() { return Form(9); }
  bool Exists(int number) const;

  // Behaviour of each form (creates the form when needed).
  MainScreen& Main();
  ShopScreen& Shop();
  SettingsScreen& Settings();
  SecretScreen& Secret();
  TicTacToeScreen& TicTacToe();
  TitleScreen& Title();
  RulesScreen& Rules();
  HellScreen& Hell();
  GemsScreen& Gems();

 private:
  struct Entry {
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<Screen> screen;
  };
  template <typename T>
  T& ScreenOf(int number);

  PlayerState state_;
  SaveSlot* slot_;
  ui::Runtime rt_;
  std::array<Entry, 10> forms_;  // index 1..9
};

}  // namespace tarnivo
