// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The browser platform: each form a window in the page, each control an element placed
// from its description, modal boxes as dialogs the handler awaits (Asyncify), and the
// game's timers run from one requestAnimationFrame loop. It holds no rules: it shows the
// model and passes the player's input to the runtime, as the Qt platform does.
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/platform.h"
#include "ui/random.h"
#include "ui/tick_scheduler.h"

namespace tarnivo::ui {

class Runtime;

class WebPlatform final : public Platform {
 public:
  WebPlatform();
  void Attach(Runtime& rt) { rt_ = &rt; }

  // --- Platform ---
  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& prompt) override;
  bool AskYesNo(const std::string& question) override;
  // The page's events run between frames; a handler cannot hand them the thread.
  void Yield() override {}
  void Quit() override;
  std::string DateText() override;
  std::string TimeText() override;
  void Announce(const std::string& text) override;
  void Reseed() override;
  double Random() override { return random_.Next(); }
  void FormCreated(Form& form) override;
  void FormVisibilityChanged(Form& form) override;
  void FormRaised(Form& form) override;
  void FormChanged(Form& form) override;
  void ControlChanged(Control& control) override;
  void TimerChanged(Control& timer) override;
  void FocusChanged(Control& control) override;

  // --- From the page (the ids are those FormCreated gave) ---
  // One display frame: every tick due by now at its own deadline, then the changes shown.
  void Frame();
  // Milliseconds until the timers next need a frame; -1 while none runs or a box holds them.
  double UntilNextWake() const;
  void Click(int id);
  void Text(int id, const std::string& text);
  void Key(int id, int virtual_key);
  void Focus(int id);
  // Tab (Shift+Tab) in a window: the focus moves in the model's tab order, as on the desktop;
  // past the last (before the first) control it leaves for the page's own buttons. From
  // them, the focus comes back to the window's first (last) control.
  enum class TabMove { Next, Back, First, Last };
  void Tab(int form_id, TabMove move);
  void Close(int form_id);
  std::uint64_t Ticks() const { return ticks_; }
  // The count of ticks delivered to one timer, by its form's and its own name ("Form1",
  // "Timer1"); null when there is no such timer yet. The count stays at that address, so
  // the page reads it while a handler waits in a box, when it may not call in.
  const double* TickCounter(const std::string& form, const std::string& timer);

 private:
  bool Live() const;
  // Opens a box of the page ("message", "question", "input") and waits for its answer.
  emscripten::val Box(const char* kind, const std::string& text);
  // Runs the ticks due before an input, so that it sees the state they left.
  bool CatchUp();
  void Flush();
  void SendControl(const Control& c, int id);
  Control* ControlOf(int id) const;
  // The form's controls a player can reach by Tab, in the game's order.
  std::vector<Control*> Reachable(Form& form) const;

  Runtime* rt_ = nullptr;
  TickScheduler scheduler_;
  RandomGenerator random_;
  std::vector<Form*> forms_;        // by form id
  std::vector<Control*> controls_;  // by control id
  std::unordered_map<const Control*, int> control_ids_;
  std::unordered_map<const Form*, int> form_ids_;
  std::unordered_set<const Form*> shown_;
  std::vector<Control*> dirty_;
  std::unordered_set<const Control*> dirty_set_;
  std::unordered_set<Control*> held_;          // changed while their window was hidden
  std::unordered_set<const Control*> timers_;  // enabled
  // How far apart two wakes may fall and still share one frame.
  static constexpr TickScheduler::Micros kGather = 20'000;
  std::uint64_t ticks_ = 0;
  std::unordered_map<const Control*, double> ticks_of_;  // nodes: stable addresses
  bool in_batch_ = false;
};

}  // namespace tarnivo::ui
