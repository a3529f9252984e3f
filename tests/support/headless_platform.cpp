// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "support/headless_platform.h"

#include <algorithm>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo::ui {

// Runs a game without a display, on a microsecond clock that moves only when told to. Boxes and
// random numbers are answered from queues the test fills, and shown texts are kept for it to read.
// The advance methods move the clock and pass due timers to the attached runtime through RunBatch.
// The scheduler's callback gives the time to the next whole second: 250,000 into a second it is
// 750,000, and exactly on one it is the full 1,000,000.
HeadlessPlatform::HeadlessPlatform() : scheduler_([this] { return 1'000'000 - now_us_ % 1'000'000; }) {}

void HeadlessPlatform::ShowMessage(const std::string& text) {
  // Lives until the method returns, so it spans the callback, and it reads the clock through a
  // function because that callback may advance time.
  TickScheduler::BoxHold hold(scheduler_, [this] { return now_us_; });
  messages.push_back(text);
  if (on_message) on_message(text);
}

std::string HeadlessPlatform::InputBox(const std::string& prompt) {
  TickScheduler::BoxHold hold(scheduler_, [this] { return now_us_; });
  prompts.push_back(prompt);
  if (answers.empty()) return {};
  std::string a = answers.front();
  answers.pop_front();
  return a;
}

bool HeadlessPlatform::AskYesNo(const std::string& question) {
  TickScheduler::BoxHold hold(scheduler_, [this] { return now_us_; });
  messages.push_back(question);
  if (on_message) on_message(question);
  if (yes_no_answers.empty()) return false;
  const bool yes = yes_no_answers.front();
  yes_no_answers.pop_front();
  return yes;
}

void HeadlessPlatform::Yield() {
  ++yields_;
  if (on_yield) on_yield();
}

double HeadlessPlatform::Random() {
  if (!randoms.empty()) {
    const double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
}

void HeadlessPlatform::FormVisibilityChanged(Form& form) {
  // Erasing first keeps each form in the list once, with the latest shown at the back.
  std::erase(stacking_, &form);
  if (form.Visible()) stacking_.push_back(&form);
}

void HeadlessPlatform::FormRaised(Form& form) {
  std::erase(stacking_, &form);
  stacking_.push_back(&form);
}

void HeadlessPlatform::TimerChanged(Control& timer) {
  if (timer.Enabled()) {
    scheduler_.Enable(timer, scheduler_.GameTime(now_us_));
  } else {
    scheduler_.Disable(timer);
  }
}

std::int64_t HeadlessPlatform::NextDue(const Control& timer) const {
  const auto due = scheduler_.DeadlineOf(timer);
  return due ? *due / 1000 : -1;
}

void HeadlessPlatform::Advance(std::int64_t ms) {
  // A box opened by a handler may advance time itself; time never runs backwards.
  const TickScheduler::Micros target = std::max(now_us_, now_us_ + ms * 1000);
  while (rt_ != nullptr && !rt_->Ended()) {
    const auto next = scheduler_.NextDeadline();
    // A handler can push the clock past the target, and timers due by that later time must run
    // too.
    if (!next || *next > std::max(target, now_us_)) break;
    now_us_ = std::max(now_us_, *next);
    RunBatch();
  }
  if (rt_ == nullptr || !rt_->Ended()) now_us_ = std::max(now_us_, target);
}

void HeadlessPlatform::RunBatch() {
  scheduler_.RunDue(now_us_, [this](Control& timer) {
    ++firings_;
    rt_->TimerTick(timer);
  });
}

void HeadlessPlatform::AdvanceInFrames(std::int64_t ms, std::int64_t frame_us) {
  const TickScheduler::Micros target = now_us_ + ms * 1000;
  while (rt_ != nullptr && !rt_->Ended() && now_us_ < target) {
    // The last step is cut to the target: 50 ms in frames of 16,000 stops at 16, 32, 48 and 50 ms.
    now_us_ = std::min(target, now_us_ + std::max<std::int64_t>(1, frame_us));
    RunBatch();
  }
}

void HeadlessPlatform::AdvanceAsDisplay(std::int64_t ms, std::int64_t frame_us) {
  const TickScheduler::Micros target = now_us_ + ms * 1000;
  const TickScheduler::Micros frame = std::max<std::int64_t>(1, frame_us);
  while (rt_ != nullptr && !rt_->Ended()) {
    const auto next = scheduler_.NextWake(now_us_);
    if (!next) break;
    // Rounds the wake time up to a frame edge: 20,000 with frames of 16,000 gives 32,000.
    const TickScheduler::Micros at = std::max(now_us_, (*next + frame - 1) / frame * frame);
    if (at > target) break;
    now_us_ = at;
    RunBatch();
  }
  if (rt_ == nullptr || !rt_->Ended()) now_us_ = std::max(now_us_, target);
}

}  // namespace tarnivo::ui
