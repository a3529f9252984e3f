// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The dispatcher: every event from the player or a timer enters the game through it.
// It keeps the toolkit's guarantees: after End no handler runs; no timer handler runs
// while a modal box is open; user input is not delivered while a modal box is open.
#include <functional>
#include <string>

#include "i18n/i18n.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/platform.h"

namespace tarnivo::ui {

// Thrown by End (and by MsgBox, InputBox and Yield once the run has ended) to unwind
// the running handler; caught at the dispatcher's entry points only.
struct EndOfRun {};

class Runtime {
 public:
  explicit Runtime(Platform& platform) : platform_(&platform) {}
  Platform& GetPlatform() const { return *platform_; }

  // --- Services for handlers ---
  // As with captions: a literal or catalogue entry (const char*) is shown in the chosen
  // language, any other text (composed, the player's) as it is.
  void MsgBox(const char* msgid) { MsgBox(std::string(i18n::Tr(msgid))); }
  void MsgBox(const std::string& text);
  std::string InputBox(const char* msgid) { return InputBox(std::string(i18n::Tr(msgid))); }
  std::string InputBox(const std::string& prompt);
  bool AskYesNo(const char* msgid) { return AskYesNo(std::string(i18n::Tr(msgid))); }
  bool AskYesNo(const std::string& question);  // true for はい
  // The help window, modal like a message box.
  void ShowHelp(const HelpText& help);
  void Yield();
  [[noreturn]] void End();
  void Reseed() { platform_->Reseed(); }
  double Rnd() { return platform_->Random(); }
  bool Ended() const { return ended_; }
  bool ModalOpen() const { return modal_depth_ > 0; }
  // Tells a screen reader what just happened; the text is in the player's language.
  void Announce(const std::string& text);
  void SetFocus(Control& c);
  Control* Focused() const { return focused_; }

  // --- Entry points for the platforms (real events) ---
  // Each returns false when the event was not delivered (ended, modal box open,
  // control not clickable).
  bool Run(const std::function<void()>& handler);  // a handler outside any control (start-up)
  bool UserClick(Control& c);
  bool UserText(Control& c, const std::string& text);
  // To the control holding the focus; Space and Return click a pressable label. F1 is
  // the help's on every form, whatever holds the focus.
  bool UserKey(int key_code);
  // Tab (Shift+Tab when backwards) on form: the focus moves to the next control of its
  // tab order that a player could click. False when there is none.
  bool UserTab(Form& form, bool backwards = false);
  bool UserClose(Form& f);
  bool TimerTick(Control& timer);
  // True when a player could click the control now: shown on a shown form, enabled.
  bool Clickable(const Control& c) const;

  // What F1 opens.
  std::function<void()> on_help;

 private:
  bool Dispatch(const std::function<void()>& handler, bool by_timer = false);

  Platform* platform_;
  bool ended_ = false;
  int modal_depth_ = 0;
  Control* focused_ = nullptr;
};

}  // namespace tarnivo::ui
