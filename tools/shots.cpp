// Renders every form to OUTDIR/Form1.png .. Form9.png, as the game shows it after
// start-up (the clock and the title's lights have ticked; modal boxes are answered at
// once and printed). Runs without a display: QT_QPA_PLATFORM defaults to offscreen.
//   tarnivo_shots OUTDIR [milliseconds to let the timers run, default 1200] [--scene] [--lang CODE]
// With --scene the screens are shot in play: a saved late game is loaded, a spin is
// played, the side games are under way (the pictures of the README).
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "state/save_slot.h"
#include "ui/form.h"
#include "ui/qt/language.h"
#include "ui/qt/qt_platform.h"
#include "ui/runtime.h"

namespace {

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// A late game: 500000 dollars, every colour and bet limit, the hints and the side game
// bought, gems at various levels.
constexpr const char* kLateGame = "11,500000,10,1,12,2,2,2,2,2,2,0,2,0,100,4,1,1,5,3,1,0,2\r\n";

void Press(tarnivo::App& app, int form, const char* name, int index = -1) {
  tarnivo::ui::Control& c = app.Form(form).Get(name, index);
  app.Rt().Run([&c] { c.RaiseClick(); });
}

void PlayScene(tarnivo::App& app, tarnivo::MemorySaveSlot& slot) {
  slot.SetContent(kLateGame);
  Press(app, 6, "Command1");   // title START
  Press(app, 1, "Command18");  // load
  for (int i = 0; i < 3; ++i) Press(app, 1, "Command5");
  Press(app, 1, "Command1");
  RunEventsFor(400);
  for (const char* stop : {"Command2", "Command3", "Command4"}) Press(app, 1, stop);
  Press(app, 2, "Command6");  // reveal both hints
  Press(app, 2, "Command7");
  for (const char* cell : {"Label5", "Label1", "Label9", "Label3", "Label7"}) Press(app, 5, cell);
  Press(app, 8, "Command2");
  RunEventsFor(300);
  Press(app, 8, "Command3");
  Press(app, 9, "Command6");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  const QString out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
  const int settle_ms = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 1200;
  bool scene = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    scene = scene || a == "--scene";
    if (a == "--lang" && (i + 1 == argc || !tarnivo::ui::UseLanguage(argv[++i]))) {
      std::fprintf(stderr, "--lang needs a language this build ships\n");
      return 2;
    }
  }
  if (!QDir().mkpath(out_dir)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(out_dir));
    return 1;
  }

  tarnivo::ui::QtPlatform platform(tarnivo::ui::QtOptions{.answer_modals_at_once = true, .fit_to_screen = false});
  tarnivo::MemorySaveSlot slot;
  tarnivo::App app(platform, slot);
  platform.Attach(app.Rt());
  app.Start();
  if (scene) PlayScene(app, slot);
  for (const tarnivo::FormEntry& e : tarnivo::FormTable()) {
    if (app.Rt().Ended()) break;
    const int n = e.number;
    app.Rt().Run([&app, n] { app.Form(n); });
  }
  RunEventsFor(settle_ms);

  int failures = 0;
  for (const tarnivo::FormEntry& e : tarnivo::FormTable()) {
    const int n = e.number;
    if (!app.Exists(n)) {
      std::fprintf(stderr, "Form%d was not created\n", n);
      ++failures;
      continue;
    }
    QWidget* window = platform.WindowOf(app.Form(n));
    const bool was_visible = window->isVisible();
    window->show();
    platform.Flush();
    RunEventsFor(30);
    const QPixmap shot = window->grab();
    const QString file = QDir(out_dir).filePath(QStringLiteral("Form%1.png").arg(n));
    if (shot.isNull() || !shot.save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++failures;
    } else {
      std::printf("%s %dx%d \"%s\"\n", qPrintable(file), shot.width(), shot.height(),
                  qPrintable(window->windowTitle()));
    }
    if (!was_visible) window->hide();
  }
  for (const std::string& m : platform.Answered()) std::printf("box: %s\n", m.c_str());
  return failures == 0 ? 0 : 1;
}
