// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The help on F1: from every form, in a window that fits the screen whatever its scale,
// in each language; its About box.
#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

#include "game_fixture.h"
#include "i18n/i18n.h"

namespace tarnivo::ui::testing {
namespace {

// F1 where the player's focus is, on each form: the boxes answer at once and keep the help.
TEST_F(QtGameTest, F1OpensTheHelpOnEveryForm) {
  for (const FormEntry& e : FormTable()) {
    QWidget* w = Window(e.place);
    app.Rt().Run([this, &e] { app.Form(e.place).Show(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QWidget* target = w->focusWidget() != nullptr ? w->focusWidget() : w;
    const std::size_t before = platform.Answered().size();
    QTest::keyClick(target, Qt::Key_F1);
    ASSERT_EQ(platform.Answered().size(), before + 1) << "F1 on " << e.id;
    EXPECT_NE(platform.Answered().back().find("F1"), std::string::npos);
    app.Rt().Run([this, &e] { app.Form(e.place).Hide(); });
  }
}

struct Seen {
  bool open = false;
  QRect window, screen;
  int overflow = -1;  // how far the text runs past the window's width
  QString about;
};

class HelpWindow : public ::testing::TestWithParam<const char*> {
 protected:
  HelpWindow() {
    i18n::SetLanguage(GetParam());
    platform.Attach(app.Rt());
  }
  ~HelpWindow() override { i18n::SetLanguage("ja"); }
  QtPlatform platform;
  MemorySaveSlot slot;
  App app{platform, slot};
};

TEST_P(HelpWindow, FitsTheScreenAndLeadsToTheAboutBox) {
  app.SetHelpFacts({.version = "9.8.7", .save_file = "/home/player/SaveDate.txt"});
  Seen seen;
  // Read from inside the help's own loop, then About, then close both.
  WhenBoxOpens([&seen](QWidget* box) {
    auto* help = qobject_cast<QDialog*>(box);
    ASSERT_NE(help, nullptr);
    auto* text = help->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    seen.open = true;
    seen.window = help->frameGeometry();
    seen.screen = help->screen()->availableGeometry();
    seen.overflow = static_cast<int>(text->document()->size().width()) - text->viewport()->width();
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0) << "the whole help in one screen: too small to read?";
    WhenBoxOpens([&seen](QWidget* about) {
      auto* box = qobject_cast<QMessageBox*>(about);
      ASSERT_NE(box, nullptr);
      seen.about = box->text();
      box->accept();
    });
    for (QAbstractButton* b : help->findChildren<QAbstractButton*>()) {
      if (b->text() == QString::fromUtf8(i18n::Tr("Tarnivo について"))) b->click();
    }
    help->reject();
  });
  app.Rt().Run([this] { app.Rt().on_help(); });
  ASSERT_TRUE(seen.open);
  EXPECT_TRUE(seen.screen.contains(seen.window)) << "help at " << seen.window.x() << "," << seen.window.y() << " "
                                                 << seen.window.width() << "x" << seen.window.height();
  EXPECT_LE(seen.overflow, 0);
  EXPECT_TRUE(seen.about.contains(QStringLiteral("9.8.7"))) << seen.about.toStdString();
  EXPECT_TRUE(seen.about.contains(QStringLiteral("MIT")));
  EXPECT_TRUE(seen.about.contains(QStringLiteral("IPA")));
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindow, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnivo::ui::testing
