// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A seeded random-input run of the whole game on the real Qt backend: clicks at random
// points of the shown windows, keys (Tab, Escape, the arrows, Ctrl+V, Shift+Insert,
// Alt+F4, ...), typed and pasted text with whatever the clipboard holds, and a new game
// after each End. Message and input boxes are answered by the same random hand, so the
// run never waits on one. It passes when nothing crashes, no sanitizer complains and
// the save file is always either missing or a whole save.
//
// TARNIVO_MONKEY_EVENTS and TARNIVO_MONKEY_SEED override the run; TARNIVO_MONKEY_TRACE=1
// prints every act (to find the act before a crash).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "state/disk_save_slot.h"
#include "state/save_codec.h"
#include "ui/qt/qt_platform.h"

namespace tarnivo::testing {
namespace {

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

struct KeyAct {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* name;
};

// The game's own keys, the keys that move about a window, and the paste keys.
const KeyAct kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_B, Qt::NoModifier, "B"},
    {Qt::Key_M, Qt::NoModifier, "M"},
    {Qt::Key_Control, Qt::NoModifier, "Ctrl"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
};
const KeyAct kPasteKeys[] = {{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                             {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"}};
// Texts a player types: the hidden command's words among noise.
const char* const kTexts[] = {"星門", "パスワード", "a", "7", "123456", "Shooting Star", "ｘ", "\t", " ", "zz"};

class Monkey {
 public:
  Monkey(std::uint64_t seed, int events, const std::string& save_path)
      : rng_(seed), budget_(events), save_path_(save_path), trace_(EnvInt("TARNIVO_MONKEY_TRACE", 0) != 0) {}

  // Plays games until the budget of events is spent.
  void Run() {
    while (spent_ < budget_ && !::testing::Test::HasFatalFailure()) {
      const int before = spent_;
      PlayOneGame();
      if (spent_ == before) {
        ADD_FAILURE() << "a game ended before the first act";
        return;
      }
    }
  }
  int Games() const { return games_; }
  int Spent() const { return spent_; }
  std::string Recent() const {
    std::string out;
    for (const std::string& a : recent_) out += "  " + a + "\n";
    return out;
  }

 private:
  void PlayOneGame() {
    ++games_;
    Note("game " + std::to_string(games_));
    DiskSaveSlot slot(save_path_);
    ui::QtPlatform platform;
    App app(platform, slot);
    platform.Attach(app.Rt());
    app_ = &app;
    // Pending acts die with the game they were meant for.
    QObject acts;
    acts_ = &acts;
    app.Start();
    if (!app.Rt().Ended()) {
      Schedule();
      QApplication::exec();
    }
    acts_ = nullptr;
    app_ = nullptr;
    CheckSaveFile(slot);
  }

  // A save is whole or absent, whatever was pressed while it was written.
  void CheckSaveFile(DiskSaveSlot& slot) {
    const SlotContent file = slot.Read(kSaveFileMaxBytes);
    if (file.status == SlotContent::Status::Missing) return;
    ASSERT_EQ(file.status, SlotContent::Status::Read) << Recent();
    EXPECT_TRUE(ParseSave(file.bytes, PlayerState{})) << "a broken save: " << file.bytes << "\n" << Recent();
  }

  // Each act is its own single-shot timer, set before the act: an act that opens a
  // box then finds the next act running inside the box's event loop.
  // The pause before it lets the game's timers run as they would between a player's
  // acts: mostly a few milliseconds, now and then long enough for the reels to spin.
  void Schedule() {
    const int pause = Chance(0.05) ? 20 + Pick(60) : Pick(3);
    QTimer::singleShot(pause, Qt::PreciseTimer, acts_, [this] { Step(); });
  }

  void Step() {
    if (app_ == nullptr || app_->Rt().Ended()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (spent_ >= budget_) {
      // Out of events: close what is open, then leave this game.
      if (modal != nullptr) {
        Schedule();
        Note("close the box at the end");
        modal->close();
      } else {
        QCoreApplication::exit(0);
      }
      return;
    }
    Schedule();
    ++spent_;
    if (modal != nullptr) {
      ActOnBox(modal);
    } else {
      ActOnWindow();
    }
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::vector<QWidget*> ShownWindows() const {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowHandle() != nullptr) shown.push_back(w);
    }
    return shown;
  }

  void ActOnWindow() {
    const std::vector<QWidget*> shown = ShownWindows();
    if (shown.empty()) {
      Note("no window shown");
      return;
    }
    QWidget* w = shown[static_cast<std::size_t>(Pick(static_cast<int>(shown.size())))];
    const int roll = Pick(100);
    if (roll < 30) {
      ClickAnywhere(w);
    } else if (roll < 55) {
      ClickAChild(w);
    } else if (roll < 78) {
      PressKey(w, kKeys[Pick(std::size(kKeys))]);
    } else if (roll < 86) {
      TypeText(w);
    } else if (roll < 92) {
      FillClipboard();
    } else if (roll < 99) {
      PressKey(w, kPasteKeys[Pick(std::size(kPasteKeys))]);
    } else {
      AltF4(w);
    }
  }

  // A box: mostly answered, sometimes typed into or clicked about first.
  void ActOnBox(QWidget* box) {
    const int roll = Pick(100);
    if (roll < 35) {
      PressKey(box, Chance(0.5) ? KeyAct{Qt::Key_Return, Qt::NoModifier, "Return"}
                                : KeyAct{Qt::Key_Escape, Qt::NoModifier, "Escape"});
    } else if (roll < 55) {
      ClickAChild(box);
    } else if (roll < 65) {
      ClickAnywhere(box);
    } else if (roll < 80) {
      TypeText(box);
    } else if (roll < 88) {
      PressKey(box, kPasteKeys[Pick(std::size(kPasteKeys))]);
    } else if (roll < 93) {
      PressKey(box, kKeys[Pick(std::size(kKeys))]);
    } else {
      AltF4(box);
    }
  }

  void ClickAt(QWidget* w, QPoint at, const std::string& what) {
    Note("click " + Name(w) + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + what);
    QPointer<QWindow> window(w->windowHandle());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    if (window) QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
  }

  void ClickAnywhere(QWidget* w) {
    ClickAt(w, QPoint(Pick(std::max(1, w->width())), Pick(std::max(1, w->height()))), "");
  }

  // A point inside one of the window's shown widgets, so small buttons get their share.
  void ClickAChild(QWidget* w) {
    std::vector<QWidget*> children;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->isVisible() && c->window() == w) children.push_back(c);
    }
    if (children.empty()) return ClickAnywhere(w);
    QWidget* c = children[static_cast<std::size_t>(Pick(static_cast<int>(children.size())))];
    const QPoint local(Pick(std::max(1, c->width())), Pick(std::max(1, c->height())));
    ClickAt(w, c->mapTo(w, local), " (" + c->objectName().toStdString() + " " + c->metaObject()->className() + ")");
  }

  // A key click event by event, each only while the window is still there: a window that
  // an event hides lets go of its native window once events are processed, which QTest
  // does after each event (a player's X server sends nothing to a window that is gone).
  static void KeyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    struct Modifier {
      Qt::KeyboardModifier flag;
      Qt::Key key;
    };
    constexpr Modifier kModifiers[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    QPointer<QWindow> window(w->windowHandle());
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii != 0 ? QString(QChar::fromLatin1(ascii)) : QString();
    Qt::KeyboardModifiers held;
    const auto send = [&](bool press, Qt::Key k, const QString& t) {
      if (window) QTest::simulateEvent(window, press, k, held, t, false);
    };
    for (const Modifier& m : kModifiers) {
      if (!(modifiers & m.flag)) continue;
      send(true, m.key, {});
      held |= m.flag;
    }
    send(true, key, text);
    send(false, key, text);
    for (auto it = std::rbegin(kModifiers); it != std::rend(kModifiers); ++it) {
      if (!(modifiers & it->flag)) continue;
      held &= ~it->flag;
      send(false, it->key, {});
    }
  }

  void PressKey(QWidget* w, const KeyAct& k) {
    Note(std::string("key ") + k.name + " to " + Name(w) + Focus(w));
    KeyClick(w, k.key, k.modifiers);
  }

  void TypeText(QWidget* w) {
    const QString text = QString::fromUtf8(kTexts[Pick(std::size(kTexts))]);
    Note("type \"" + text.toStdString() + "\" to " + Name(w) + Focus(w));
    QPointer<QWindow> window(w->windowHandle());
    for (const QChar ch : text) {
      if (!window) return;
      QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }

  // Text, empty data (an X11 clipboard nobody owns), an image, or nothing at all.
  void FillClipboard() {
    QClipboard* board = QGuiApplication::clipboard();
    switch (Pick(4)) {
      case 0:
        Note("clipboard: text");
        board->setText(QString::fromUtf8(kTexts[Pick(std::size(kTexts))]));
        break;
      case 1:
        Note("clipboard: empty data");
        board->setMimeData(new QMimeData);
        break;
      case 2: {
        Note("clipboard: image");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        board->setImage(image);
        break;
      }
      default:
        Note("clipboard: cleared");
        board->clear();
        break;
    }
  }

  // The window manager's Alt+F4: the key, then a close request to the window.
  void AltF4(QWidget* w) {
    Note("Alt+F4 to " + Name(w));
    QPointer<QWidget> alive(w);
    KeyClick(w, Qt::Key_F4, Qt::AltModifier);
    if (alive && alive->isVisible()) alive->close();
  }

  static std::string Name(QWidget* w) {
    const std::string title = w->windowTitle().toStdString();
    return std::string(w->metaObject()->className()) + (title.empty() ? "" : " \"" + title + "\"");
  }
  static std::string Focus(QWidget* w) {
    QWidget* f = w->focusWidget();
    return f ? std::string(" (focus ") + f->metaObject()->className() + ")" : "";
  }

  void Note(const std::string& act) {
    const std::string line = "#" + std::to_string(spent_) + " " + act;
    if (trace_) std::fprintf(stderr, "%s\n", line.c_str());
    recent_.push_back(line);
    if (recent_.size() > 30) recent_.pop_front();
  }

  std::mt19937_64 rng_;
  int budget_;
  int spent_ = 0;
  int games_ = 0;
  std::string save_path_;
  bool trace_;
  App* app_ = nullptr;
  QObject* acts_ = nullptr;
  std::deque<std::string> recent_;
};

class MonkeyRun : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyRun, CrashesNothingAndKeepsTheSaveWhole) {
  const auto seed = static_cast<std::uint64_t>(EnvInt("TARNIVO_MONKEY_SEED", static_cast<int>(GetParam())));
  const int events = EnvInt("TARNIVO_MONKEY_EVENTS", 2000);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::fprintf(stderr, "monkey: seed %llu, %d events\n", static_cast<unsigned long long>(seed), events);
  QElapsedTimer clock;
  clock.start();
  Monkey monkey(seed, events, dir.filePath(kSaveFileName).toStdString());
  monkey.Run();
  std::fprintf(stderr, "monkey: %d events in %d games, %lld ms\n", monkey.Spent(), monkey.Games(),
               static_cast<long long>(clock.elapsed()));
  EXPECT_EQ(monkey.Spent(), events);
  QGuiApplication::clipboard()->clear();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace tarnivo::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  return RUN_ALL_TESTS();
}
