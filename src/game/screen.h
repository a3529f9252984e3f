// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// What every screen stands on: its form, and the few services of the game around it
// (the player state, the runtime, the save slot, the navigator and the money display).
// The composition root implements them; a screen never sees it.
#include "game/money_display.h"
#include "state/player_state.h"
#include "state/save_slot.h"
#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo {

class Services;
namespace testing {
struct Probe;  // the tests' reach into a screen's form-level variables
}  // namespace testing

// The screens, as another screen names the one it opens. Each screen class says which
// it is (`kPlace`), and the form table gives each one its form.
enum class Place { Main, Shop, Settings, Secret, TicTacToe, Title, Rules, Hell, Gems };

// One form's behaviour. It owns the form's controls: another screen changes them only
// through the owner's methods.
class Screen {
 public:
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void Show() { form_.Show(); }
  void Hide() { form_.Hide(); }
  // After a load replaced the player state: shows what the loaded game holds where this
  // screen's own Load does not (its offers and rows). Most screens have nothing to redo.
  virtual void ShowLoaded() {}

 protected:
  Screen(Services& game, ui::Form& form) : game_(game), form_(form) {}

  Services& game_;
  ui::Form& form_;
};

// The way from one screen to another. A form is made on its first reference and its
// Load runs then.
class Navigator {
 public:
  // Opening a screen, and redoing it after a load, need only its place, not its class.
  void Show(Place place) { At(place).Show(); }
  void ShowLoaded(Place place) { At(place).ShowLoaded(); }
  // A screen whose own methods this one calls; the caller includes that screen's header.
  template <typename T>
  T& Get() {
    return static_cast<T&>(At(T::kPlace));
  }

 protected:
  ~Navigator() = default;
  virtual Screen& At(Place place) = 0;
};

// What a screen uses of the game around it.
class Services {
 public:
  virtual ui::Runtime& Rt() = 0;
  virtual PlayerState& State() = 0;
  virtual SaveSlot& Slot() = 0;
  virtual Navigator& Nav() = 0;
  virtual MoneyDisplay& Money() = 0;

 protected:
  ~Services() = default;
};

}  // namespace tarnivo
