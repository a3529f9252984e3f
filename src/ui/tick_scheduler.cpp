#include "ui/tick_scheduler.h"

#include <algorithm>

#include "ui/control.h"

namespace tarnivo::ui {

TickScheduler::TickScheduler(UntilNextSecond untilNextSecond) : untilNextSecond_(std::move(untilNextSecond)) {}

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
  e.order = nextOrder_++;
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

TickScheduler::Micros TickScheduler::NextAligned(Micros now) const {
  // The shown second changes at most once a second: wake just after it does.
  return now + untilNextSecond_() + kClockMargin;
}

TickScheduler::Micros TickScheduler::Following(const Entry& e, Micros now) const {
  return e.aligned ? NextAligned(now) : e.deadline + e.interval;
}

int TickScheduler::RunDue(Micros now, const std::function<void(Control&)>& fire) {
  if (Held()) return 0;
  ++wake_;
  int fired = 0;
  for (;;) {
    Entry* next = nullptr;
    for (Entry& e : entries_) {
      if (e.deadline > now) continue;
      if (e.wake == wake_ && e.ticksThisWake >= kMaxTicksPerWake) continue;
      if (next == nullptr || e.deadline < next->deadline || (e.deadline == next->deadline && e.order < next->order)) {
        next = &e;
      }
    }
    if (next == nullptr) break;
    if (next->wake != wake_) {
      next->wake = wake_;
      next->ticksThisWake = 0;
    }
    ++next->ticksThisWake;
    // The following tick is placed before the handler runs, so a handler that disables
    // and re-enables its timer restarts the count.
    next->deadline = Following(*next, now);
    Control& timer = *next->timer;
    ++fired;
    fire(timer);  // may change entries_: next is not used after this
    if (Held()) return fired;  // a box the handler left open: its close decides
  }
  SkipPast(now);
  return fired;
}

void TickScheduler::SkipPast(Micros now) {
  for (Entry& e : entries_) {
    if (e.deadline > now) continue;
    if (e.aligned) {
      e.deadline = NextAligned(now);
    } else {
      const Micros behind = now - e.deadline;
      e.deadline += (behind / e.interval + 1) * e.interval;
    }
  }
}

void TickScheduler::Hold() { ++holds_; }

void TickScheduler::Release(Micros now) {
  if (holds_ == 0 || --holds_ > 0) return;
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
