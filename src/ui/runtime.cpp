// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/runtime.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/keys.h"

namespace tarnivo::ui {

namespace {
// Restores the modal depth however the box is left.
struct ModalScope {
  explicit ModalScope(int& d) : depth(d) { ++depth; }
  ~ModalScope() { --depth; }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
  // A counter, not a flag: when an inner box closes, the depth goes from 2 to 1 and input stays
  // blocked for the outer one.
  int& depth;
};
}  // namespace

void Runtime::MsgBox(const std::string& text) {
  if (ended_) throw EndOfRun{};
  {
    ModalScope scope(modal_depth_);
    platform_->ShowMessage(text);
  }
  // If the run ended while the box was open, the calling handler is unwound here instead of
  // carrying on.
  if (ended_) throw EndOfRun{};
}

std::string Runtime::InputBox(const std::string& prompt) {
  if (ended_) throw EndOfRun{};
  std::string answer;
  {
    ModalScope scope(modal_depth_);
    answer = platform_->InputBox(prompt);
  }
  if (ended_) throw EndOfRun{};
  return answer;
}

bool Runtime::AskYesNo(const std::string& question) {
  if (ended_) throw EndOfRun{};
  bool yes = false;
  {
    ModalScope scope(modal_depth_);
    yes = platform_->AskYesNo(question);
  }
  if (ended_) throw EndOfRun{};
  return yes;
}

void Runtime::ShowHelp(const HelpText& help) {
  if (ended_) throw EndOfRun{};
  {
    ModalScope scope(modal_depth_);
    platform_->ShowHelp(help);
  }
  if (ended_) throw EndOfRun{};
}

void Runtime::Yield() {
  if (ended_) throw EndOfRun{};
  // No ModalScope here: input and ticks that arrive during the yield can still be dispatched, so
  // another handler may run inside the one that yielded.
  platform_->Yield();
  if (ended_) throw EndOfRun{};
}

void Runtime::End() {
  if (!ended_) {
    // Set before Quit, so anything Quit calls back into already finds the run ended. Later calls
    // skip Quit but still throw.
    ended_ = true;
    platform_->Quit();
  }
  throw EndOfRun{};
}

namespace {

// Text as a speech engine can say it: full-width digits (which espeak-ng says nothing
// for) as ASCII ones, and the spaces, ideographic spaces and line breaks that lay a caption
// out as one space each.
std::string Speakable(const std::string& text) {
  // A gap is only remembered in space and written before the next visible character, so trailing
  // blanks are dropped; "A \r\n B " becomes "A B".
  std::string out;
  bool space = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // U+3000 is E3 80 80; U+FF10..U+FF19 are EF BC 90..99.
    const bool ideographic_space = b == 0xE3 && text.compare(i, 3, "\xE3\x80\x80") == 0;
    if (b == ' ' || b == '\r' || b == '\n' || b == '\t' || ideographic_space) {
      // Stays false while nothing has been written, which drops leading blanks.
      space = !out.empty();
      i += ideographic_space ? 3 : 1;
      continue;
    }
    if (space) out += ' ';
    space = false;
    // The length test keeps a cut-off sequence from being read past the end; its bytes are copied
    // singly below. EF BC 93 gives '0' + 3, which is '3'.
    if (b == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
      const auto d = static_cast<unsigned char>(text[i + 2]);
      if (d >= 0x90 && d <= 0x99) {
        out += static_cast<char>('0' + (d - 0x90));
        i += 3;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

void Runtime::Announce(const std::string& text) {
  // Returns quietly where the box calls throw, so announcing never unwinds a handler.
  if (ended_) return;
  const std::string spoken = Speakable(text);
  if (!spoken.empty()) platform_->Announce(spoken);
}

void Runtime::SetFocus(Control& c) {
  if (focused_ == &c) return;
  // Stored before the platform is told, so Focused() already gives the new control during
  // FocusChanged.
  focused_ = &c;
  platform_->FocusChanged(c);
}

// Only EndOfRun is caught; any other exception passes to the caller. The result is true even when
// the handler ended the run, but EventHandled is then skipped.
bool Runtime::Dispatch(const std::function<void()>& handler, bool by_timer) {
  if (ended_ || !handler) return false;
  try {
    handler();
  } catch (const EndOfRun&) {
    // The run is over; the handler has been unwound.
  }
  if (!ended_) platform_->EventHandled(by_timer);
  return true;
}

bool Runtime::Run(const std::function<void()>& handler) { return Dispatch(handler); }

bool Runtime::Clickable(const Control& c) const {
  return c.Visible() && c.Enabled() && c.Owner().Visible() && c.GetKind() != Kind::Timer && c.GetKind() != Kind::Line;
}

bool Runtime::UserClick(Control& c) {
  if (ended_ || modal_depth_ > 0 || !Clickable(c)) return false;
  const Kind k = c.GetKind();
  // Focus moves before the handler runs, so the handler sees the clicked control as focused. A
  // click on any other kind leaves the focus where it was.
  if (k == Kind::CommandButton || k == Kind::CheckBox || k == Kind::TextBox || k == Kind::PictureBox) {
    SetFocus(c);
  }
  if (k == Kind::CheckBox) {
    // The mark toggles first; setting the value raises Click.
    return Dispatch([&c] { c.SetValue(c.Value() == 0 ? 1 : 0); });
  }
  return Dispatch([&c] { c.RaiseClick(); });
}

bool Runtime::UserText(Control& c, const std::string& text) {
  if (ended_ || modal_depth_ > 0 || !Clickable(c) || c.GetKind() != Kind::TextBox) return false;
  return Dispatch([&c, &text] { c.SetText(text); });
}

bool Runtime::UserKey(int key_code) {
  if (key_code == kKeyF1) return !ended_ && modal_depth_ == 0 && Dispatch(on_help);
  if (ended_ || modal_depth_ > 0 || focused_ == nullptr || !Clickable(*focused_)) return false;
  Control* c = focused_;
  if (c->Pressable() && (key_code == kKeySpace || key_code == kKeyReturn)) {
    return Dispatch([c] { c->RaiseClick(); });
  }
  return Dispatch([c, key_code] { c->RaiseKeyDown(key_code); });
}

bool Runtime::UserTab(Form& form, bool backwards) {
  if (ended_ || modal_depth_ > 0 || !form.Visible()) return false;
  std::vector<Control*> order = form.TabOrder();
  // Filtered first, so the wrap-around below counts only controls that can take the focus.
  std::erase_if(order, [this](const Control* c) { return !Clickable(*c); });
  if (order.empty()) return false;
  auto at = std::find(order.begin(), order.end(), focused_);
  std::size_t next = 0;
  // Reached when nothing is focused, or when the focused control is on another form or no longer
  // clickable.
  if (at == order.end()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    const std::size_t i = static_cast<std::size_t>(at - order.begin());
    // Adding size - 1 steps back without taking an unsigned index below zero: of three controls,
    // backwards from 0 gives (0 + 2) % 3 = 2, and forwards from 2 gives 0.
    next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
  }
  SetFocus(*order[next]);
  return true;
}

bool Runtime::UserClose(Form& f) {
  if (ended_ || modal_depth_ > 0) return false;
  // The form is not hidden here; closing is left to its handler, and a form without one reports
  // false.
  return Dispatch(f.on_close_request);
}

bool Runtime::TimerTick(Control& timer) {
  // The scheduler holds ticks while a box is open; this guards any other way in.
  if (ended_ || modal_depth_ > 0 || !timer.Enabled()) return false;
  // Only Enabled is checked, not Clickable, so timers on hidden forms still tick. The true reaches
  // EventHandled, which lets the platform tell ticks from the player's acts.
  return Dispatch(timer.on_timer, true);
}

}  // namespace tarnivo::ui
