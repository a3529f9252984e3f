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

// One form of the game: its number, its description, and the place and factory of its
// screen. Each form is registered once, in the table of form_table.cpp.
struct FormEntry {
  int number;
  void (*describe)(ui::Form&);
  Place place;
  std::unique_ptr<Screen> (*make)(Services&, ui::Form&);
};
std::span<const FormEntry> FormTable();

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

  // Forms by number, created on first reference; an unregistered number throws.
  ui::Form& Form(int number);
  bool Exists(int number) const;

 private:
  struct Instance {
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<Screen> screen;
  };
  Screen& At(Place place) override;

  PlayerState state_;
  SaveSlot* slot_;
  ui::Runtime rt_;
  MoneyDisplay money_{state_};
  std::map<int, Instance> forms_;
  HelpFacts help_;
};

}  // namespace tarnivo
