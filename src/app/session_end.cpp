#include "app/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

SessionEnd::SessionEnd(ui::Runtime& rt, std::function<bool()> save) : rt_(rt), save_(std::move(save)) {
  current = this;
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("tarnivo: cannot watch for the end of the session");
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(wake_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { OnSignal(); });
  struct sigaction sa {};
  sa.sa_handler = OnSessionSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (const int s : kSessionSignals) ::sigaction(s, &sa, nullptr);
  // Qt ends the process with exit(1) when the X connection breaks and offers no signal
  // before it (aboutToQuit is not sent); the game is saved on that way out as well.
  static const bool kRegistered = std::atexit(AtExit) == 0;
  (void)kRegistered;
}

SessionEnd::~SessionEnd() {
  current = nullptr;
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (const int s : kSessionSignals) ::sigaction(s, &sa, nullptr);
}

void SessionEnd::OnSignal() {
  char drained[16];
  while (::read(wake_pipe[0], drained, sizeof drained) > 0) {
  }
  // Run and End unwind whatever handler is waiting below, a box's or a spin's.
  rt_.Run([this] {
    if (!save_()) {
      std::fputs("tarnivo: the session ended and the game could not be saved\n", stderr);
      exit_status_ = 1;
    }
    rt_.End();
  });
}

// The display is gone (the X server ended with the session): saved, this is the end of
// a session like the signals', with their status.
void SessionEnd::AtExit() {
  if (current == nullptr || current->rt_.Ended()) return;
  if (!current->save_()) {
    std::fputs("tarnivo: the game could not be saved on the way out\n", stderr);
    return;
  }
  ::_exit(0);
}

}  // namespace tarnivo
