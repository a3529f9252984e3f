// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/tick_scheduler.h"

#include <algorithm>

#include "ui/control.h"
#include "ui/form.h"

namespace tarnivo::ui {

TickScheduler::TickScheduler(UntilNextSecond until_next_second) : until_next_second_(std::move(until_next_second)) {}

TickScheduler::Entry* TickScheduler::Find(const Control& timer) {
  for (Entry& e : entries_) {
    if (e.timer == &timer) return &e;
  }
  return nullptr;
}

const TickScheduler::Entry* TickScheduler::Find(const Control& timer) const {
  for (const Entry& e : entries_) {
    if (e.timer == &timer) return &e;
  }
  return nullptr;
}

void TickScheduler::Enable(Control& timer, Micros now) {
  Disable(timer);
  Entry e;
  e.timer = &timer;
  e.interval = static_cast<Micros>(std::max(1, timer.Interval())) * 1000;
  e.deadline = now + e.interval;
  e.order = next_order_++;
  e.aligned = timer.ClockAligned();
  entries_.push_back(e);
}

void TickScheduler::Disable(Control& timer) {
  std::erase_if(entries_, [&timer](const Entry& e) { return e.timer == &timer; });
}

bool TickScheduler::Scheduled(const Control& timer) const { return Find(timer) != nullptr; }

std::optional<TickScheduler::Micros> TickScheduler::DeadlineOf(const Control& timer) const {
  const Entry* e = Find(timer);
  if (e == nullptr) return std::nullopt;
  return e->deadline;
}

std::optional<TickScheduler::Micros> TickScheduler::NextDeadline() const {
  if (Held()) return std::nullopt;
  std::optional<Micros> next;
  for (const Entry& e : entries_) {
    if (!next || e.deadline < *next) next = e.deadline;
  }
  return next;
}

std::optional<TickScheduler::Micros> TickScheduler::NextWake(Micros now) const {
  if (Held()) return std::nullopt;
  const bool clock_shown = ClockShown();
  const Micros second = NextAligned(now);  // where the clock wakes next
  // With no clock on screen, a hidden clock shows nothing by waking: it ticks at the wakes
  // of a shown form's timers (the title's lights), and input runs it first when due.
  const bool rides_along = !clock_shown && std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    return !e.aligned && e.timer->Owner().Visible();
  });
  std::optional<Micros> next;
  for (const Entry& e : entries_) {
    if (rides_along && e.aligned) continue;
    Micros at = e.deadline;
    if (clock_shown && at > now && MayWaitForClock(e)) {
      at = at <= second ? second : second + (at - second + 999'999) / 1'000'000 * 1'000'000;
    }
    if (!next || at < *next) next = at;
  }
  return next;
}

TickScheduler::Micros TickScheduler::NextAligned(Micros now) const {
  // The shown second changes at most once a second: wake just after it does.
  return now + until_next_second_() + kClockMargin;
}

TickScheduler::Micros TickScheduler::Following(const Entry& e, Micros now) const {
  return e.aligned ? NextAligned(now) : e.deadline + e.interval;
}

int TickScheduler::RunDue(Micros now, const std::function<void(Control&)>& fire) {
  if (Held()) return 0;
  LimitCatchUp(now);
  const std::uint64_t boxes = boxes_;
  int fired = 0;
  for (;;) {
    Entry* next = nullptr;
    for (Entry& e : entries_) {
      if (e.deadline > now) continue;
      if (next == nullptr || e.deadline < next->deadline || (e.deadline == next->deadline && e.order < next->order)) {
        next = &e;
      }
    }
    if (next == nullptr) break;
    // The following tick is placed before the handler runs, so a handler that disables
    // and re-enables its timer restarts the count.
    const Micros due = next->deadline;
    next->deadline = Following(*next, now);
    Control& timer = *next->timer;
    ++fired;
    const std::optional<Micros> outer = firing_;  // a test may advance time from a Yield
    firing_ = due;
    fire(timer);  // may change entries_: next is not used after this
    firing_ = outer;
    // A box the handler opened (and closed, or left open): its rule decides the rest.
    if (boxes_ != boxes) break;
  }
  return fired;
}

bool TickScheduler::ClockShown() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return e.aligned && e.timer->Owner().Visible(); });
}

bool TickScheduler::MayWaitForClock(const Entry& e) const {
  return !e.aligned && !e.timer->Owner().Visible() && e.timer->Interval() <= kLazyIntervalMs;
}

void TickScheduler::LimitCatchUp(Micros now) {
  const bool clock_shown = ClockShown();
  for (Entry& e : entries_) {
    // Ticks that NextWake held for the clock's wake are owed, not stalled: their window
    // is longer by the longest such hold.
    const Micros oldest = now - kCatchUp - (clock_shown && MayWaitForClock(e) ? kLongestHold : 0);
    if (e.deadline > oldest) continue;
    if (e.aligned) {
      e.deadline = now;  // the clock shows the time at once
      continue;
    }
    // The ticks of the last kCatchUp, and at least the latest that has passed: a 30 s
    // timer due under a long box keeps its one tick.
    const Micros latest = e.deadline + (now - e.deadline) / e.interval * e.interval;
    const Micros first_kept = e.deadline + ((oldest - e.deadline) / e.interval + 1) * e.interval;
    e.deadline = std::min(latest, first_kept);
  }
}

void TickScheduler::Hold() {
  ++holds_;
  ++boxes_;
}

void TickScheduler::Release(Micros now) {
  if (holds_ == 0) return;
  // The handler that opened the box goes on at the close's time: a timer it enables
  // next counts from there, not from the tick it ran in.
  if (firing_ && *firing_ < now) firing_ = now;
  if (--holds_ > 0) return;
  // One tick per timer, never the whole backlog: a 1 ms reel under a ten-second box
  // gets one tick, not ten thousand.
  for (Entry& e : entries_) {
    if (e.deadline > now) continue;
    if (e.aligned) {
      e.deadline = now;
    } else {
      e.deadline += (now - e.deadline) / e.interval * e.interval;
    }
  }
}

}  // namespace tarnivo::ui
