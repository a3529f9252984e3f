// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The composition root: owns the player state, the runtime, the money display and the
// forms with their screens, and is the screens' services and navigator. Nothing in the
// game includes it.
#include <map>
#include <memory>
#include <span>

#include "game/help/help.h"
#include "game/money_display.h"
#include "game/screen.h"
#include "state/player_state.h"
#include "state/save_slot.h"
#include "ui/runtime.h"

namespace tarnivo {

// One window of the game: the place code names it by, its description (which adds the
// controls to a new form and holds them by role) and its screen. Each is registered
// once, in the table of form_table.cpp, in the order of `Place`.
struct FormEntry {
  Place place;
  const char* id;  // the form's own name, its description's kId
  std::shared_ptr<void> (*describe)(ui::Form&);
  std::unique_ptr<Screen> (*make)(Services&, void* description);
};
std::span<const FormEntry> FormTable();
const FormEntry& FormOf(Place place);

class App final : public Services, public Navigator {
 public:
  App(ui::Platform& platform, SaveSlot& slot);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Creates the first form of the table, whose Load shows the title screen.
  void Start();
  // The version and the save file the help names (the slot alone does not know its place).
  void SetHelpFacts(HelpFacts facts) { help_ = std::move(facts); }

  ui::Runtime& Rt() override { return rt_; }
  PlayerState& State() override { return state_; }
  SaveSlot& Slot() override { return *slot_; }
  Navigator& Nav() override { return *this; }
  MoneyDisplay& Money() override { return money_; }

  // A window, created with its screen on first reference.
  ui::Form& Form(Place place) { return *Made(place).form; }
  bool Exists(Place place) const { return forms_.contains(place); }
  // A window's controls by role, for the tests and tools that act as the player does.
  template <typename Description>
  Description& Ui() {
    return *static_cast<Description*>(Made(PlaceOf(Description::kId)).description.get());
  }

 private:
  struct Instance {
    std::unique_ptr<ui::Form> form;
    std::shared_ptr<void> description;
    std::unique_ptr<Screen> screen;
  };
  Screen& At(Place place) override { return *Made(place).screen; }
  Instance& Made(Place place);
  static Place PlaceOf(const char* id);

  PlayerState state_;
  SaveSlot* slot_;
  ui::Runtime rt_;
  MoneyDisplay money_{state_};
  std::map<Place, Instance> forms_;
  HelpFacts help_;
};

}  // namespace tarnivo
