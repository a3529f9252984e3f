// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Process-level measurements on the real window system: timer ticks per second and
// CPU while the game's reels spin or the main screen idles, and the same for the
// baseline window. Runs on the current X display.
//
//   tarnivo_perf MODE [--seconds S] [--warmup-ms MS] [--xserver-pid PID]
//   MODE: spin | idle | hell | title | windows | minimal-spin | minimal-idle | peer-spin
//
// Prints "key value" lines: ticks_per_s_N for each counted timer, cpu_pct (process
// CPU time over wall time, all threads, in % of one core), user_pct, sys_pct,
// xserver_cpu_pct (when --xserver-pid is given), paints_per_s (paint events of all
// widgets), fps (frames put on the screen: update passes of a window that painted
// something, and the frames a look block shows itself), pushes_per_s (the game's pushes of model changes to the
// widgets), wakeups_per_s (voluntary context switches of all threads), wakeups_main_per_s (of the GUI thread alone),
// refresh_hz (QScreen::refreshRate) and peak_kb.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "careful_peer.h"
#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "minimal_window.h"
#include "state/save_slot.h"
#include "ui/qt/qt_platform.h"
#include "ui/qt/views.h"

namespace {

using tarnivo::App;
using tarnivo::ui::Control;

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Seconds(const timeval& tv) { return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6; }

// utime + stime of another process (all its threads), in seconds; -1 when unreadable.
double OtherCpuSeconds(long pid) {
  if (pid <= 0) return -1;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  // Fields after the command: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Voluntary context switches of the GUI thread (its task id is the process id).
long MainThreadWakeups() {
  std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::strtol(line.c_str() + 24, nullptr, 10);
  }
  return -1;
}

long PeakKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Counts the paints the whole application performs, and the frames: a window's update
// pass (QEvent::UpdateRequest, after which its backing store goes to the screen) that
// painted at least one widget.
class PaintCounter final : public QObject {
 public:
  std::uint64_t Paints() const { return paints_; }
  std::uint64_t Frames() const { return frames_; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::UpdateRequest) {
      ++pass_;
    } else if (e->type() == QEvent::Paint) {
      ++paints_;
      if (pass_ != counted_) {
        counted_ = pass_;
        ++frames_;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::uint64_t paints_ = 0;
  std::uint64_t frames_ = 0;
  std::uint64_t pass_ = 0;
  std::uint64_t counted_ = 0;
};

struct Counted {
  std::string name;
  std::function<std::uint64_t()> read;
};

// Wraps a timer's handler, after the game has wired it, with a tick counter.
std::function<std::uint64_t()> CountTicks(Control& timer) {
  auto count = std::make_shared<std::uint64_t>(0);
  std::function<void()> inner = timer.on_timer;
  timer.on_timer = [count, inner] {
    ++*count;
    if (inner) inner();
  };
  return [count] { return *count; };
}

struct Options {
  std::string mode;
  double seconds = 5;
  int warmup_ms = 1000;
  long xserver_pid = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: tarnivo_perf spin|idle|hell|title|windows|minimal-spin|minimal-idle|peer-spin [--seconds S] "
               "[--warmup-ms MS] "
               "[--xserver-pid PID]\n");
  return 2;
}

bool Click(App& app, Control& c) {
  if (!app.Rt().UserClick(c)) {
    std::fprintf(stderr, "could not click %s\n", c.QualifiedName().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (argc < 2) return Usage();
  o.mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--seconds")
      o.seconds = std::atof(v);
    else if (a == "--warmup-ms")
      o.warmup_ms = std::atoi(v);
    else if (a == "--xserver-pid")
      o.xserver_pid = std::atol(v);
    else
      return Usage();
  }
  if (o.seconds <= 0) return Usage();

  QApplication qapp(argc, argv);
  PaintCounter paints;
  qapp.installEventFilter(&paints);

  std::vector<Counted> counted;
  std::unique_ptr<tarnivo::bench::MinimalWindow> minimal;
  std::unique_ptr<tarnivo::bench::CarefulPeer> peer;
  std::unique_ptr<tarnivo::ui::QtPlatform> platform;
  tarnivo::MemorySaveSlot slot;
  std::unique_ptr<App> app;

  if (o.mode == "minimal-spin" || o.mode == "minimal-idle") {
    minimal = std::make_unique<tarnivo::bench::MinimalWindow>();
    minimal->Show();
    if (o.mode == "minimal-spin") minimal->StartTicking();
    tarnivo::bench::MinimalWindow* w = minimal.get();
    counted.push_back({"timer", [w] { return w->Ticks(); }});
  } else if (o.mode == "peer-spin") {
    peer = std::make_unique<tarnivo::bench::CarefulPeer>();
    peer->Show();
    peer->StartSpinning();
    tarnivo::bench::CarefulPeer* w = peer.get();
    for (int col = 0; col < 3; ++col) {
      counted.push_back({"col" + std::to_string(col + 1), [w, col] { return w->Ticks(col); }});
    }
  } else if (o.mode == "title") {
    // The first screen as the game opens, its lights blinking, nothing clicked.
    platform = std::make_unique<tarnivo::ui::QtPlatform>();
    app = std::make_unique<App>(*platform, slot);
    platform->Attach(app->Rt());
    app->Start();
    counted.push_back({"lights", CountTicks(app->Ui<tarnivo::TitleForm>().lights_timer)});
    counted.push_back({"logo", CountTicks(app->Ui<tarnivo::TitleForm>().logo_timer)});
  } else if (o.mode == "windows") {
    // Every window in turn, each shown until it has painted, as a player visits them;
    // then the main screen, idle. Peak memory is what this run is for.
    using tarnivo::Place;
    platform = std::make_unique<tarnivo::ui::QtPlatform>();
    app = std::make_unique<App>(*platform, slot);
    platform->Attach(app->Rt());
    app->Start();
    if (!Click(*app, app->Ui<tarnivo::TitleForm>().start)) return 1;  // the main screen
    Place shown = Place::Main;
    for (const Place next : {Place::Shop, Place::Settings, Place::Secret, Place::TicTacToe, Place::Rules, Place::Hell,
                             Place::Gems, Place::Main}) {
      app->Rt().Run([&app, &shown, next] {
        app->Form(next).Show();
        app->Form(shown).Hide();
      });
      shown = next;
      QEventLoop settle;
      QTimer::singleShot(300, &settle, &QEventLoop::quit);
      settle.exec();
    }
    counted.push_back({"clock", CountTicks(app->Ui<tarnivo::MainForm>().clock_timer)});
  } else if (o.mode == "spin" || o.mode == "idle" || o.mode == "hell") {
    platform = std::make_unique<tarnivo::ui::QtPlatform>();
    app = std::make_unique<App>(*platform, slot);
    platform->Attach(app->Rt());
    app->Start();
    tarnivo::MainForm& main = app->Ui<tarnivo::MainForm>();
    if (!Click(*app, app->Ui<tarnivo::TitleForm>().start)) return 1;  // the main screen
    if (o.mode == "hell") {
      app->Rt().Run([&app] {
        app->Form(tarnivo::Place::Main).Hide();
        app->Form(tarnivo::Place::Hell).Show();
      });
      counted.push_back({"hell", CountTicks(app->Ui<tarnivo::HellForm>().timer)});
      if (!Click(*app, app->Ui<tarnivo::HellForm>().start)) return 1;
    } else {
      for (std::size_t col = 0; col < 3; ++col) {
        counted.push_back({"col" + std::to_string(col + 1), CountTicks(main.reel_timers[col])});
      }
      if (o.mode == "spin" && (!Click(*app, main.bet) || !Click(*app, main.start))) return 1;
    }
    counted.push_back({"clock", CountTicks(main.clock_timer)});
  } else {
    return Usage();
  }

  std::vector<std::uint64_t> ticks0(counted.size());
  double cpu0 = 0, x0 = 0;
  rusage ru0{};
  std::uint64_t paints0 = 0, frames0 = 0, pushes0 = 0;
  long main0 = 0;
  std::chrono::steady_clock::time_point t0;

  QTimer::singleShot(o.warmup_ms, Qt::PreciseTimer, [&] {
    for (std::size_t i = 0; i < counted.size(); ++i) ticks0[i] = counted[i].read();
    paints0 = paints.Paints();
    frames0 = paints.Frames();
    if (platform) pushes0 = platform->Flushes();
    getrusage(RUSAGE_SELF, &ru0);
    main0 = MainThreadWakeups();
    x0 = OtherCpuSeconds(o.xserver_pid);
    cpu0 = CpuSeconds();
    t0 = std::chrono::steady_clock::now();
    QTimer::singleShot(static_cast<int>(o.seconds * 1000), Qt::PreciseTimer, [&] {
      const double cpu = CpuSeconds() - cpu0;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      rusage ru{};
      getrusage(RUSAGE_SELF, &ru);
      const double x = OtherCpuSeconds(o.xserver_pid);
      const long main1 = MainThreadWakeups();
      std::printf("mode %s\nseconds %.3f\n", o.mode.c_str(), wall);
      for (std::size_t i = 0; i < counted.size(); ++i) {
        std::printf("ticks_per_s_%s %.1f\n", counted[i].name.c_str(),
                    static_cast<double>(counted[i].read() - ticks0[i]) / wall);
      }
      std::printf("cpu_pct %.3f\n", 100 * cpu / wall);
      std::printf("user_pct %.3f\n", 100 * (Seconds(ru.ru_utime) - Seconds(ru0.ru_utime)) / wall);
      std::printf("sys_pct %.3f\n", 100 * (Seconds(ru.ru_stime) - Seconds(ru0.ru_stime)) / wall);
      if (x0 >= 0 && x >= 0) std::printf("xserver_cpu_pct %.3f\n", 100 * (x - x0) / wall);
      std::printf("paints_per_s %.1f\n", static_cast<double>(paints.Paints() - paints0) / wall);
      std::printf("fps %.1f\n", static_cast<double>(paints.Frames() - frames0) / wall);
      if (platform) std::printf("pushes_per_s %.1f\n", static_cast<double>(platform->Flushes() - pushes0) / wall);
      // A voluntary switch is counted as a thread goes to sleep: between the two readings,
      // one sleep per wake, and the last wake is this run's own end timer (the minimal
      // window, idle, showed exactly that one), which is not the program's.
      constexpr long kOwnWake = 1;
      std::printf("wakeups_per_s %.1f\n", static_cast<double>(ru.ru_nvcsw - ru0.ru_nvcsw - kOwnWake) / wall);
      std::printf("wakeups_main_per_s %.1f\n", static_cast<double>(main1 - main0 - kOwnWake) / wall);
      const QScreen* screen = QGuiApplication::primaryScreen();
      std::printf("refresh_hz %.2f\n", screen != nullptr ? screen->refreshRate() : 0.0);
      std::printf("peak_kb %ld\n", PeakKb());
      std::fflush(stdout);
      // The measurement is all this run is for; skip the teardown of a game in mid-spin.
      std::_Exit(0);
    });
  });
  return QApplication::exec();
}
