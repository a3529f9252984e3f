#pragma once
// The end of the desktop session, treated as the close box: SIGTERM, SIGHUP and SIGINT
// (logout, shutdown, Ctrl+C in a terminal) save the game without a box and end the run
// with status 0. The handler only wakes the event loop through a pipe, so a save that
// is running finishes first and the signal's save follows it.
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "ui/runtime.h"

namespace tarnivo {

class SessionEnd {
 public:
  // save: what the game keeps when it is ended from outside; false when it failed.
  SessionEnd(ui::Runtime& rt, std::function<bool()> save);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // 0, or 1 when the session's save failed (the reason is on stderr).
  int ExitStatus() const { return exit_status_; }

 private:
  void OnSignal();
  static void AtExit();

  ui::Runtime& rt_;
  std::function<bool()> save_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int exit_status_ = 0;
};

}  // namespace tarnivo
