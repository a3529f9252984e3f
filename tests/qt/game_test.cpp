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
  QtGame() { platform.Attach(app.Rt()); app.Start(); }
  QtPlatform platform{QtOptions{.answerModalsAtOnce = true}};
  MemorySaveSlot slot;
  App app{platform, slot};
};

TEST_F(QtGame, EveryFormRendersAtItsSize) {
  for (const FormEntry& e : FormTable()) {
    const int n = e.number;
    app.Rt().Run([this, n] { app.Form(n); });
    ASSERT_TRUE(app.Exists(n));
    Form& form = app.Form(n);
    QWidget* window = platform.WindowOf(form);
    ASSERT_NE(window, nullptr);
    window->show();
    platform.Flush();
    const QPixmap shot = window->grab();
    EXPECT_FALSE(shot.isNull()) << "Form" << n;
    EXPECT_EQ(shot.size(), QSize(qtlook::Px(form.Width()), qtlook::Px(form.Height()))) << "Form" << n;
    EXPECT_FALSE(window->windowTitle().isEmpty()) << "Form" << n;
    window->hide();
  }
}

TEST_F(QtGame, TheTitleScreenComesFirst) {
  EXPECT_TRUE(platform.WindowOf(app.Form(6))->isVisible());
  EXPECT_FALSE(platform.WindowOf(app.Form(1))->isVisible());
  platform.WindowOf(app.Form(6))->hide();
}

struct ZoneCase {
  const char* format;
  const char* expected;
};

class TimeFormats : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeFormats, DropTheZoneAndKeepTheSeconds) {
  EXPECT_EQ(qtlook::WithoutZone(QString::fromUtf8(GetParam().format)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeFormats,
                         ::testing::Values(ZoneCase{"HH:mm:ss t", "HH:mm:ss"}, ZoneCase{"h:mm:ss AP t", "h:mm:ss AP"},
                                           ZoneCase{"H時mm分ss秒 t", "H時mm分ss秒"},
                                           ZoneCase{"t HH:mm:ss", "HH:mm:ss"},
                                           ZoneCase{"HH'h'mm:ss 'at' t", "HH'h'mm:ss 'at'"}));

TEST(QtServices, TheClockShowsSeconds) {
  QtPlatform platform;
  const std::string time = platform.TimeText();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d{1,2}\\D\\d{2}\\D\\d{2}")).match(QString::fromStdString(time)).hasMatch())
      << time;
  EXPECT_FALSE(platform.DateText().empty());
}

TEST(QtServices, ReseedingEveryTickNeverRepeatsASequence) {
  QtPlatform platform;
  std::set<std::pair<double, double>> firstDraws;
  for (int i = 0; i < 5000; ++i) {
    platform.Reseed();
    const double a = platform.Random();
    const double b = platform.Random();
    ASSERT_GE(a, 0.0);
    ASSERT_LT(a, 1.0);
    firstDraws.insert({a, b});
  }
  EXPECT_EQ(firstDraws.size(), 5000U);
}

}  // namespace
}  // namespace tarnivo::ui::testing
