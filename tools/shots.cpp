// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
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
#include "game/gems/gems_form.h"
#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/shop/shop_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "game/title/title_form.h"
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

void Press(tarnivo::App& app, tarnivo::ui::Control& c) {
  app.Rt().Run([&c] { c.RaiseClick(); });
}

void PlayScene(tarnivo::App& app, tarnivo::MemorySaveSlot& slot) {
  using namespace tarnivo;
  slot.SetContent(kLateGame);
  Press(app, app.Ui<TitleForm>().start);
  auto& main = app.Ui<MainForm>();
  Press(app, main.load);
  for (int i = 0; i < 3; ++i) Press(app, main.bet);
  Press(app, main.start);
  RunEventsFor(400);
  for (ui::Control& stop : main.stops) Press(app, stop);
  for (ui::Control& reveal : app.Ui<ShopForm>().hint_reveals) Press(app, reveal);
  for (int k : {5, 1, 9, 3, 7}) Press(app, app.Ui<TicTacToeForm>().cells[static_cast<std::size_t>(k - 1)]);
  Press(app, app.Ui<HellForm>().start);
  RunEventsFor(300);
  Press(app, app.Ui<HellForm>().stop);
  Press(app, app.Ui<GemsForm>().explain);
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
    app.Rt().Run([&app, &e] { app.Form(e.place); });
  }
  RunEventsFor(settle_ms);

  int failures = 0;
  for (const tarnivo::FormEntry& e : tarnivo::FormTable()) {
    if (!app.Exists(e.place)) {
      std::fprintf(stderr, "%s was not created\n", e.id);
      ++failures;
      continue;
    }
    QWidget* window = platform.WindowOf(app.Form(e.place));
    const bool was_visible = window->isVisible();
    window->show();
    platform.Flush();
    RunEventsFor(30);
    const QPixmap shot = window->grab();
    const QString file = QDir(out_dir).filePath(QStringLiteral("%1.png").arg(QLatin1String(e.id)));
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
