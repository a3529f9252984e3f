// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The end of the desktop session, treated as the close box: SIGTERM, SIGHUP and SIGINT
// (logout, shutdown, Ctrl+C in a terminal) and a lost display save the game without a
// box and end the run with status 0. The handler only wakes the event loop through a
// pipe, so a save that is running finishes first and the signal's save follows it; a
// handler busy on the GUI thread delays it by as long as it runs.
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

#include "game/main/main_screen.h"
#include "ui/runtime.h"

namespace tarnivo {

// Set before anything else runs, for the whole run: the session's signals caught (but
// one ignored at start, as nohup leaves SIGHUP, stays ignored) and SIGXFSZ ignored, so
// that a file-size limit fails a write (the save's, or a line on stderr sent to a file)
// instead of ending the game.
void CatchSessionSignals();

class SessionEnd {
 public:
  using Outcome = MainScreen::UnaskedSave;
  // save: what the game keeps when it is ended from outside; file: the save's path, for
  // the line that says why it was left alone.
  SessionEnd(ui::Runtime& rt, std::function<Outcome()> save, std::string file);
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // 0, or 1 when the session's save failed (the reason is on stderr).
  int ExitStatus() const { return exit_status_; }

  // Qt's own way out when the display is lost: saves as a signal does and ends the
  // process, with saved_status when the save went well (1 when it failed).
  static void DisplayLost(int saved_status = 0);

 private:
  void OnSignal();
  // Saves and says on stderr what became of the file; false when the save failed.
  bool SaveAndTell();
  static void AtExit();

  ui::Runtime& rt_;
  std::function<Outcome()> save_;
  std::string file_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int exit_status_ = 0;
};

}  // namespace tarnivo
