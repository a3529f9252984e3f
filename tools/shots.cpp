// Renders every form to OUTDIR/Form1.png .. Form9.png, as the game shows it after
// start-up (the clock and the title's lights have ticked; modal boxes are answered at
// once and printed). Runs without a display: QT_QPA_PLATFORM defaults to offscreen.
//   tarnivo_shots OUTDIR [milliseconds to let the timers run, default 1200]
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
#include "ui/qt/qt_platform.h"
#include "ui/runtime.h"

namespace {

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
  const int settleMs = argc > 2 ? std::atoi(argv[2]) : 1200;
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
    return 1;
  }

  tarnivo::ui::QtPlatform platform(tarnivo::ui::QtOptions{.answerModalsAtOnce = true});
  tarnivo::MemorySaveSlot slot;
  tarnivo::App app(platform, slot);
  platform.Attach(app.Rt());
  app.Start();
  for (int n = 1; n <= 9 && !app.Rt().Ended(); ++n) {
    app.Rt().Run([&app, n] { app.Form(n); });
  }
  RunEventsFor(settleMs);

  int failures = 0;
  for (int n = 1; n <= 9; ++n) {
    if (!app.Exists(n)) {
      std::fprintf(stderr, "Form%d was not created\n", n);
      ++failures;
      continue;
    }
    QWidget* window = platform.WindowOf(app.Form(n));
    const bool wasVisible = window->isVisible();
    window->show();
    platform.Flush();
    RunEventsFor(30);
    const QPixmap shot = window->grab();
    const QString file = QDir(outDir).filePath(QStringLiteral("Form%1.png").arg(n));
    if (shot.isNull() || !shot.save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++failures;
    } else {
      std::printf("%s %dx%d \"%s\"\n", qPrintable(file), shot.width(), shot.height(),
                  qPrintable(window->windowTitle()));
    }
    if (!wasVisible) window->hide();
  }
  for (const std::string& m : platform.Answered()) std::printf("box: %s\n", m.c_str());
  return failures == 0 ? 0 : 1;
}
