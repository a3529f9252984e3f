// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The platform for tests: virtual time, a transcript of message boxes, scripted
// input-box answers and random values, and a record of the end of the run.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ui/platform.h"
#include "ui/tick_scheduler.h"

namespace tarnivo::ui {

class Runtime;

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform();

  // Must be called once the runtime exists, before time is advanced.
  void Attach(Runtime& rt) { rt_ = &rt; }

  // --- Platform ---
  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& prompt) override;
  bool AskYesNo(const std::string& question) override;
  void ShowHelp(const HelpText& help) override { helps.push_back(help); }
  void Yield() override;
  void Quit() override { quit_ = true; }
  std::string DateText() override { return date_; }
  std::string TimeText() override { return time_; }
  void Announce(const std::string& text) override { announcements.push_back(text); }
  void Reseed() override { ++reseeds_; }
  double Random() override;
  void TimerChanged(Control& timer) override;
  void FormVisibilityChanged(Form& form) override;
  void FormRaised(Form& form) override;

  // --- Virtual time ---
  // Runs the shipped scheduler on virtual time: every timer due within the next ms
  // milliseconds fires at its deadline, in time order (ties in the order the timers
  // were enabled). Advance(0) delivers the ticks a closed box left owed.
  void Advance(std::int64_t ms);
  std::int64_t Now() const { return now_us_ / 1000; }
  // Moves the clock on by ms in steps of one display frame and runs, at the end of each,
  // one batch of the ticks due by then, as the Qt platform does once a frame.
  void AdvanceInFrames(std::int64_t ms, std::int64_t frame_us);
  // Moves the clock on by ms waking as the Qt platform does: in the display frame (of
  // frame_us) where the scheduler's next wake falls, and never otherwise.
  void AdvanceAsDisplay(std::int64_t ms, std::int64_t frame_us);
  // The game's time in microseconds: that of the tick being delivered, else the clock's.
  std::int64_t GameTimeUs() const { return scheduler_.GameTime(now_us_); }
  // When the timer would next fire, or -1 when disabled.
  std::int64_t NextDue(const Control& timer) const;

  // --- Scripting ---
  std::vector<std::string> messages;       // every message box and question, in order
  std::vector<std::string> prompts;        // every input box prompt
  std::vector<HelpText> helps;             // every help window shown
  std::vector<std::string> announcements;  // what a screen reader was told, in order
  std::deque<std::string> answers;         // input box answers; empty text when exhausted
  std::deque<bool> yes_no_answers;         // answers to questions (true: はい); いいえ when exhausted
  std::deque<double> randoms;              // scripted uniform values; a seeded generator after
  // Runs while a message box is "open" (the box's text is the last of messages).
  std::function<void(const std::string&)> on_message;
  // Runs inside each Yield, as pending events would.
  std::function<void()> on_yield;
  void SetClock(std::string date, std::string time) {
    date_ = std::move(date);
    time_ = std::move(time);
  }

  // The shown forms from the back to the front, as Show and Hide stacked them.
  const std::vector<const Form*>& Stacking() const { return stacking_; }
  const Form* Front() const { return stacking_.empty() ? nullptr : stacking_.back(); }

  bool QuitCalled() const { return quit_; }
  int Reseeds() const { return reseeds_; }
  int Yields() const { return yields_; }
  std::uint64_t TimerFirings() const { return firings_; }
  void SeedFallback(std::uint64_t seed) { gen_.seed(seed); }

 private:
  void RunBatch();  // the ticks due at now_us_

  Runtime* rt_ = nullptr;
  // The virtual wall clock starts on a whole second.
  TickScheduler::Micros now_us_ = 0;
  TickScheduler scheduler_;
  std::vector<const Form*> stacking_;
  bool quit_ = false;
  int reseeds_ = 0;
  int yields_ = 0;
  std::uint64_t firings_ = 0;
  std::string date_ = "2026/12/22";
  std::string time_ = "13:00:00";
  std::mt19937_64 gen_{12345};
};

}  // namespace tarnivo::ui
