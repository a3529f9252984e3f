/*
 * Runs the game without windows or a real clock: messages and prompts are recorded, answers and
 * random numbers come from queues filled beforehand, and time moves only in Advance. TimerChanged
 * keeps one slot for each enabled timer, and Advance fires the slots in order of due time through
 * the runtime.
 */
#include "ui/headless/headless_platform.h"

#include <limits>

#include "ui/control.h"
#include "ui/runtime.h"

namespace tarnivo::ui {

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::ShowMessage(const std::string& text) {
  messages.push_back(text);
  if (onMessage) onMessage(text);
}

std::string HeadlessPlatform::InputBox(const std::string& prompt) {
  prompts.push_back(prompt);
  if (answers.empty()) return {};
  std::string a = answers.front();
  answers.pop_front();
  return a;
}

void HeadlessPlatform::Yield() {
  ++yields_;
  if (onYield) onYield();
}

// Queued numbers are used up first, then the generator takes over.
double HeadlessPlatform::Random() {
  if (!randoms.empty()) {
    const double r = randoms.front();
    randoms.pop_front();
    return r;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
}

void HeadlessPlatform::TimerChanged(Control& timer) {
  if (timer.Enabled()) {
    // At least 1 ms, so each firing moves the due time forward and the loop in Advance can end.
    const int interval = timer.Interval() > 0 ? timer.Interval() : 1;
    slots_[&timer] = Slot{&timer, now_ + interval, next_order_++};
  } else {
    slots_.erase(&timer);
  }
}

std::int64_t HeadlessPlatform::NextDue(const Control& timer) const {
  auto it = slots_.find(const_cast<Control*>(&timer));
  return it == slots_.end() ? -1 : it->second.due;
}

void HeadlessPlatform::Advance(std::int64_t ms) {
  // With timers of 100 and 250 ms enabled at 0, Advance(300) fires at 100, 200, 250 and 300.
  const std::int64_t target = now_ + ms;
  while (rt_ != nullptr && !rt_->Ended()) {
    // Earliest due timer, ties by enable order.
    const Slot* next = nullptr;
    for (const auto& [ctl, slot] : slots_) {
      if (slot.due > target) continue;
      if (next == nullptr || slot.due < next->due || (slot.due == next->due && slot.order < next->order)) {
        next = &slot;
      }
    }
    if (next == nullptr) break;
    Control* timer = next->timer;
    // Set before the handler runs, so a 50 ms timer enabled during a tick at 100 is due at 150.
    now_ = next->due;
    // Schedule the following tick before the handler runs; a handler that disables
    // and re-enables the timer restarts its count (a new order number).
    slots_[timer].due = now_ + (timer->Interval() > 0 ? timer->Interval() : 1);
    ++firings_;
    rt_->TimerTick(*timer);
  }
  // When a tick ends the run, the clock stays at that tick.
  if (rt_ == nullptr || !rt_->Ended()) now_ = target;
}

}  // namespace tarnivo::ui
