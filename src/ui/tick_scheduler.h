// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's timers on one deadline list. Each wake of the event loop runs one batch: every
// tick that has fallen due, earliest deadline first, as if each had run at its deadline
// (a timer enabled by a tick counts from that tick's deadline), and tells when the next
// wake is needed. Deadlines advance by the interval from the previous deadline, not from
// the wake, so a wake once a display frame still gives a 1 ms timer all its ticks; ticks
// more than kCatchUp behind (the process was stopped) are skipped, never queued without end;
// ticks the scheduler itself held back for a clock's wake are not "behind".
// A tick that opens a box ends its batch.
// While a modal box is open nothing fires; a timer that fell due meanwhile is owed one
// tick when the box closes, so a 30 s timer due under a box fires as the box closes.
// No Qt here: the Qt platform drives it with real time, the headless one with virtual time.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tarnivo::ui {

class Control;

class TickScheduler {
 public:
  using Micros = std::int64_t;
  // A batch delivers the ticks due within this long before its wake; older ones are skipped.
  static constexpr Micros kCatchUp = 250'000;
  // A clock-aligned timer fires this long after the wall-clock second changes, so the
  // shown time has certainly moved on.
  static constexpr Micros kClockMargin = 1000;
  // Timers of hidden forms up to this interval wait for a shown clock's wake.
  static constexpr int kLazyIntervalMs = 1000;
  // The longest such a wait can hold a tick: to the clock's wake after the next second.
  static constexpr Micros kLongestHold = 1'000'000 + kClockMargin;

  // Micros until the wall clock's next whole second (for clock-aligned timers).
  using UntilNextSecond = std::function<Micros()>;
  explicit TickScheduler(UntilNextSecond until_next_second);

  // Starts the timer's count from now. Called when Enabled flips to true.
  void Enable(Control& timer, Micros now);
  void Disable(Control& timer);
  bool Scheduled(const Control& timer) const;
  std::optional<Micros> DeadlineOf(const Control& timer) const;
  // The earliest deadline, or nothing when no timer runs or a box holds them.
  std::optional<Micros> NextDeadline() const;
  // When the process must next wake for the timers. While a clock is on screen, a timer
  // on a hidden form that ticks once a second or more often, and so shows nothing by
  // itself, waits for the clock's wake each second; its ticks then run in order at their
  // own deadlines (and input runs every tick due before it in any case). While no clock
  // is on screen and a shown form's timer runs, a hidden clock ticks at that timer's wakes.
  std::optional<Micros> NextWake(Micros now) const;

  // Fires the timers due at now, in deadline order (ties in the order they were
  // enabled). A handler may enable and disable timers, its own included. Stops after a
  // tick that opened a box: what else was due follows the box's rule.
  // Returns the number of ticks fired; none while a box holds them.
  int RunDue(Micros now, const std::function<void(Control&)>& fire);
  // The time the game is at: the deadline of the tick being delivered, else now. Timers
  // enabled from a tick start counting from its deadline, wherever the batch has got to.
  Micros GameTime(Micros now) const { return firing_ ? *firing_ : now; }

  // A modal box opened (boxes may nest).
  void Hold();
  // The box opened last closed at now. Every timer that fell due while it was open is
  // due once, at the latest of its own deadlines that has passed; the rest are skipped.
  // A tick that was being delivered goes on at now (its GameTime).
  void Release(Micros now);
  bool Held() const { return holds_ > 0; }
  // How many boxes have opened so far: a batch that changed it ended at the box.
  std::uint64_t BoxesOpened() const { return boxes_; }

  // Holds the ticks for as long as it lives: around a modal box's event loop.
  class BoxHold {
   public:
    BoxHold(TickScheduler& scheduler, std::function<Micros()> now) : scheduler_(scheduler), now_(std::move(now)) {
      scheduler_.Hold();
    }
    ~BoxHold() { scheduler_.Release(now_()); }
    BoxHold(const BoxHold&) = delete;
    BoxHold& operator=(const BoxHold&) = delete;

   private:
    TickScheduler& scheduler_;
    std::function<Micros()> now_;
  };

 private:
  struct Entry {
    Control* timer = nullptr;
    Micros deadline = 0;
    Micros interval = 1000;
    std::uint64_t order = 0;
    bool aligned = false;
  };
  Entry* Find(const Control& timer);
  const Entry* Find(const Control& timer) const;
  Micros Following(const Entry& e, Micros now) const;
  Micros NextAligned(Micros now) const;
  bool ClockShown() const;
  // A hidden form's frequent timer, whose wakes wait for the clock's while one is shown.
  bool MayWaitForClock(const Entry& e) const;
  // Moves deadlines older than kCatchUp (beyond any wait NextWake chose) into the window
  // a batch delivers.
  void LimitCatchUp(Micros now);

  UntilNextSecond until_next_second_;
  std::vector<Entry> entries_;
  std::uint64_t next_order_ = 0;
  std::optional<Micros> firing_;
  int holds_ = 0;
  std::uint64_t boxes_ = 0;  // boxes opened so far
};

}  // namespace tarnivo::ui
