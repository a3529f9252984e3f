#pragma once
// The game's timers on one deadline list. Each wake of the event loop fires every timer
// that is due, earliest deadline first, and tells when the next wake is needed. Deadlines
// advance by the interval from the previous deadline, not from the wake, so late wakes do
// not slow a 1 ms timer down; a timer that has fallen far behind catches up by a bounded
// number of ticks and then skips the rest (ticks are dropped, never queued without end).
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
  // At most this many ticks of one timer in one wake.
  static constexpr int kMaxTicksPerWake = 2;
  // A clock-aligned timer fires this long after the wall-clock second changes, so the
  // shown time has certainly moved on.
  static constexpr Micros kClockMargin = 1000;

  // Micros until the wall clock's next whole second (for clock-aligned timers).
  using UntilNextSecond = std::function<Micros()>;
  explicit TickScheduler(UntilNextSecond untilNextSecond);

  // Starts the timer's count from now. Called when Enabled flips to true.
  void Enable(Control& timer, Micros now);
  void Disable(Control& timer);
  bool Scheduled(const Control& timer) const;
  std::optional<Micros> DeadlineOf(const Control& timer) const;
  // The earliest deadline, or nothing when no timer runs or a box holds them.
  std::optional<Micros> NextDeadline() const;

  // Fires the timers due at now, in deadline order (ties in the order they were
  // enabled). A handler may enable and disable timers, its own included.
  // Returns the number of ticks fired; none while a box holds them.
  int RunDue(Micros now, const std::function<void(Control&)>& fire);

  // A modal box opened (boxes may nest).
  void Hold();
  // The box opened last closed at now. Every timer that fell due while it was open is
  // due once, at the latest of its own deadlines that has passed; the rest are skipped.
  void Release(Micros now);
  bool Held() const { return holds_ > 0; }

  // Holds the ticks for as long as it lives: around a modal box's event loop.
  class BoxHold {
   public:
    BoxHold(TickScheduler& scheduler, std::function<Micros()> now)
        : scheduler_(scheduler), now_(std::move(now)) {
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
    std::uint64_t wake = 0;  // the wake of the last tick
    int ticksThisWake = 0;
    bool aligned = false;
  };
  Entry* Find(const Control& timer);
  const Entry* Find(const Control& timer) const;
  Micros Following(const Entry& e, Micros now) const;
  Micros NextAligned(Micros now) const;
  // Moves every deadline that passed before now to its next place after now, keeping
  // the phase.
  void SkipPast(Micros now);

  UntilNextSecond untilNextSecond_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t wake_ = 0;
  int holds_ = 0;
};

}  // namespace tarnivo::ui
