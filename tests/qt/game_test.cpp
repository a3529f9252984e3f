// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The whole game on the Qt platform: every form renders, the clock and random services.
#include <QPixmap>
#include <QRegularExpression>
#include <set>

#include "app/app.h"
#include "qt_fixture.h"
#include "state/save_slot.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

// The game started on the Qt platform, its boxes answered at once.
struct QtGame : ::testing::Test {
  // Start already puts the title window up, so the platform is attached to the runtime before it.
  QtGame() {
    platform.Attach(app.Rt());
    app.Start();
  }
  // Members are built in this order and destroyed in reverse: platform and slot exist before app's
  // constructor receives them, and app goes first at the end.
  QtPlatform platform{QtOptions{.answer_modals_at_once = true}};
  MemorySaveSlot slot;
  App app{platform, slot};
};

TEST_F(QtGame, EveryFormRendersWhole) {
  for (const FormEntry& e : FormTable()) {
    const Place n = e.place;
    // Asking for a form creates it if need be, and the request goes through the runtime's Run. The
    // Exists check after it confirms that the form was built.
    app.Rt().Run([this, n] { app.Form(n); });
    ASSERT_TRUE(app.Exists(n));
    Form& form = app.Form(n);
    QWidget* window = platform.WindowOf(form);
    ASSERT_NE(window, nullptr);
    window->show();
    platform.Flush();
    const QPixmap shot = window->grab();
    EXPECT_FALSE(shot.isNull()) << e.id;
    EXPECT_EQ(shot.size(), window->size()) << e.id;  // the sizes: fit_screen_test.cpp
    EXPECT_FALSE(window->windowTitle().isEmpty()) << e.id;
    window->hide();
  }
}

TEST_F(QtGame, TheTitleScreenComesFirst) {
  EXPECT_TRUE(platform.WindowOf(app.Form(Place::Title))->isVisible());
  EXPECT_FALSE(platform.WindowOf(app.Form(Place::Main))->isVisible());
  // The fixture hides no windows when it is destroyed, so the test puts the title away itself.
  platform.WindowOf(app.Form(Place::Title))->hide();
}

struct SecondsCase {
  const char* format;
  const char* expected;
};

class TimeFormats : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(TimeFormats, GainSecondsAfterTheMinutes) {
  EXPECT_EQ(qtlook::WithSeconds(QString::fromUtf8(GetParam().format)), QString::fromUtf8(GetParam().expected));
}

// The seconds go straight after the minute field, so "h:mm AP" becomes "h:mm:ss AP" with the
// marker still last, and a format that has seconds stays as it is. Quoted letters are not fields:
// the m in 'um' is text, which leaves "'um' H 'Uhr'" without minutes, and ":ss" goes to the very
// end.
INSTANTIATE_TEST_SUITE_P(Locales, TimeFormats,
                         ::testing::Values(SecondsCase{"HH:mm", "HH:mm:ss"}, SecondsCase{"h:mm AP", "h:mm:ss AP"},
                                           SecondsCase{"AP h:mm", "AP h:mm:ss"}, SecondsCase{"HH:mm:ss", "HH:mm:ss"},
                                           SecondsCase{"HH'h'mm", "HH'h'mm:ss"},
                                           SecondsCase{"'um' H 'Uhr'", "'um' H 'Uhr':ss"}));

TEST(QtServices, ClockTextsFollowTheLocale) {
  const QTime t(11, 16, 8);
  const QDate d(2026, 12, 23);
  EXPECT_EQ(qtlook::ClockTime(QLocale(QStringLiteral("ja_JP")), t), QStringLiteral("11:16:08"));
  EXPECT_EQ(qtlook::ClockTime(QLocale(QStringLiteral("en_US")), t), QStringLiteral("11:16:08 AM"));
  EXPECT_EQ(qtlook::ClockTime(QLocale(QStringLiteral("de_DE")), t), QStringLiteral("11:16:08"));
  EXPECT_EQ(qtlook::ClockDate(QLocale(QStringLiteral("ja_JP")), d), QStringLiteral("2026/12/23"));
}

TEST(QtServices, TheClockShowsSeconds) {
  QtPlatform platform;
  const std::string time = platform.TimeText();
  // The pattern is not anchored, so an AM/PM marker on either side of the time passes, as does any
  // single non-digit separator.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("\\d{1,2}\\D\\d{2}\\D\\d{2}")).match(QString::fromStdString(time)).hasMatch())
      << time;
  EXPECT_FALSE(platform.DateText().empty());
}

// Each pass reseeds and records its first two draws as a pair. The set drops duplicates, so 5000
// entries at the end mean that no two reseeds began with the same pair, even when they follow each
// other without a pause.
TEST(QtServices, ReseedingEveryTickNeverRepeatsASequence) {
  QtPlatform platform;
  std::set<std::pair<double, double>> first_draws;
  for (int i = 0; i < 5000; ++i) {
    platform.Reseed();
    const double a = platform.Random();
    const double b = platform.Random();
    ASSERT_GE(a, 0.0);
    ASSERT_LT(a, 1.0);
    first_draws.insert({a, b});
  }
  EXPECT_EQ(first_draws.size(), 5000U);
}

}  // namespace
}  // namespace tarnivo::ui::testing
