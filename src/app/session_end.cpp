// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "i18n/i18n.h"

namespace tarnivo {
namespace {

constexpr std::array kSessionSignals{SIGTERM, SIGHUP, SIGINT};
int wake_pipe[2] = {-1, -1};
SessionEnd* current = nullptr;

void OnSessionSignal(int signo) {
  const int saved_errno = errno;
  const char byte = static_cast<char>(signo);
  // A full pipe already holds a wake-up.
  if (::write(wake_pipe[1], &byte, 1) < 0) {
  }
  errno = saved_errno;
}

}  // namespace

void CatchSessionSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  if (wake_pipe[0] >= 0) return;
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("tarnivo: cannot watch for the end of the session");
    return;
  }
  struct sigaction sa {};
  sa.sa_handler = OnSessionSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  // The handlers stay to the end of the process: a second signal in the teardown after
  // the save must not end the game by its default action, with its status.
  for (const int s : kSessionSignals) {
    struct sigaction before {};
    if (::sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &sa, nullptr);
  }
}

SessionEnd::SessionEnd(ui::Runtime& rt, std::function<Outcome()> save, std::string file)
    : rt_(rt), save_(std::move(save)), file_(std::move(file)) {
  current = this;
  CatchSessionSignals();
  if (wake_pipe[0] < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(wake_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { OnSignal(); });
  // Qt ends the process with exit(1) when the X connection breaks and offers no signal
  // before it (aboutToQuit is not sent); the game is saved on that way out as well.
  static const bool kRegistered = std::atexit(AtExit) == 0;
  (void)kRegistered;
}

SessionEnd::~SessionEnd() { current = nullptr; }

bool SessionEnd::SaveAndTell() {
  switch (save_()) {
    case Outcome::Saved:
    case Outcome::NotNeeded: return true;
    case Outcome::KeptOthers:
      std::fprintf(stderr, "tarnivo: %s\n",
                   i18n::Fill(i18n::Tr(N_("セッションが終わりました。{} はこのゲームが読み込みもセーブもしていない"
                                          "ので、そのままにしました。")),
                              {file_})
                       .c_str());
      return true;
    case Outcome::Failed: break;
  }
  std::fprintf(stderr, "tarnivo: %s\n", i18n::Tr(N_("セッションが終わりましたが、ゲームをセーブできませんでした。")));
  return false;
}

void SessionEnd::OnSignal() {
  char drained[16];
  while (::read(wake_pipe[0], drained, sizeof drained) > 0) {
  }
  // Run and End unwind whatever handler is waiting below, a box's or a spin's.
  rt_.Run([this] {
    if (!SaveAndTell()) exit_status_ = 1;
    rt_.End();
  });
}

void SessionEnd::DisplayLost(int saved_status) {
  if (current == nullptr || current->rt_.Ended()) return;
  const bool saved = current->SaveAndTell();
  current = nullptr;  // once, whichever way out comes next
  std::fflush(stderr);
  ::_exit(saved ? saved_status : 1);
}

// The display is gone (the X server ended with the session): saved, this is the end of
// a session like the signals', with their status.
void SessionEnd::AtExit() { DisplayLost(); }

}  // namespace tarnivo
