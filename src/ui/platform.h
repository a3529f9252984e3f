// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Everything outside the game: the window system, modal boxes, the clock, the random
// generator. The game never reads the real clock or a global generator directly.
#include <string>

namespace tarnivo::ui {

class Control;
class Form;

// The help window's texts, in the player's language.
struct HelpText {
  std::string title;
  std::string body;  // plain text: sections of paragraphs, each section under its heading
  std::string close_button;
  std::string about_button;  // opens the About box
  std::string about_title;
  std::string about;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Modal boxes: return when the player has closed them.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual std::string InputBox(const std::string& prompt) = 0;  // empty when cancelled
  // A question with はい and いいえ; true for はい. いいえ is the default, and closing the
  // box answers いいえ too.
  virtual bool AskYesNo(const std::string& question) = 0;
  // The help, scrollable, with a way to the About box; a platform without a window of
  // its own for it shows the help as a message.
  virtual void ShowHelp(const HelpText& help) { ShowMessage(help.body + "\n\n" + help.about); }
  // Process pending input and timers (not a forced repaint).
  virtual void Yield() = 0;
  // The run is over: stop the event loop. Called once.
  virtual void Quit() = 0;

  virtual std::string DateText() = 0;
  virtual std::string TimeText() = 0;
  // Tells a screen reader what just happened (an outcome, a payment) without moving the
  // focus. The text is already in the player's language.
  virtual void Announce(const std::string& /*text*/) {}

  virtual void Reseed() = 0;
  virtual double Random() = 0;  // uniform in [0, 1)

  // View notifications.
  virtual void FormCreated(Form& /*form*/) {}
  virtual void FormVisibilityChanged(Form& /*form*/) {}
  virtual void FormRaised(Form& /*form*/) {}  // Show of a shown form
  virtual void FormChanged(Form& /*form*/) {}
  virtual void ControlChanged(Control& /*control*/) {}
  virtual void TimerChanged(Control& timer) = 0;  // Enabled flipped
  virtual void FocusChanged(Control& /*control*/) {}
  // One event has been handled (a tick when byTimer): a view shows what its handler
  // left before any window it showed paints.
  virtual void EventHandled(bool /*byTimer*/) {}
};

}  // namespace tarnivo::ui
