// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The main screen's date and time labels show the widest texts of every common locale
// whole, in the fonts the game really draws with.
#include <QFontMetrics>
#include <QLocale>

#include <memory>

#include "game/main/main_form.h"
#include "qt_fixture.h"
#include "ui/qt/look.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

class ClockFit : public QtTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The caption drawn widest in the label's own font.
  static QString Widest(const QStringList& texts, const QFont& font) {
    const QFontMetrics fm(font);
    QString widest;
    for (const QString& t : texts) {
      if (fm.horizontalAdvance(t) > fm.horizontalAdvance(widest)) widest = t;
    }
    return widest;
  }

  // Sets the caption and checks that the label draws it on one line inside itself.
  void ExpectWhole(Control& label, const QString& text) {
    label.SetCaption(text.toStdString());
    platform.Flush();
    auto* view = dynamic_cast<qtview::LabelView*>(W(label));
    ASSERT_NE(view, nullptr);
    const QFontMetrics fm(view->DrawFont());
    EXPECT_LE(fm.horizontalAdvance(text), view->width()) << label.Name() << " cuts \"" << text.toStdString() << "\"";
    const QRect laid = fm.boundingRect(QRect(0, 0, view->width(), 1 << 20), Qt::TextWordWrap, text);
    EXPECT_LT(laid.height(), 2 * fm.height()) << label.Name() << " wraps \"" << text.toStdString() << "\"";
  }
};

TEST_P(ClockFit, WidestTimeAndDateShowWhole) {
  const QLocale locale(QString::fromLatin1(GetParam()));
  std::unique_ptr<MainForm> main;
  Form& f = MakeForm([&main](Form& form) { main = std::make_unique<MainForm>(form); });
  Show(f);
  QStringList times;
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) times << qtlook::ClockTime(locale, QTime(h, m, m));
  }
  QStringList dates;
  for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) dates << qtlook::ClockDate(locale, d);
  Control& date = main->date;
  Control& time = main->time;
  ExpectWhole(time, Widest(times, W(time)->font()));
  ExpectWhole(date, Widest(dates, W(date)->font()));
  // Two texts, not one run: the widest date ends a space before the time begins, and
  // the widest time a few pixels inside the window's edge.
  auto right_end = [this](Control& label) {
    auto* view = dynamic_cast<qtview::LabelView*>(W(label));
    return view->x() + QFontMetrics(view->DrawFont()).horizontalAdvance(view->Caption());
  };
  const int gap = QFontMetrics(W(date)->font()).horizontalAdvance(QLatin1Char(' '));
  EXPECT_LE(right_end(date) + gap, W(time)->x()) << "\"" << date.Caption() << "\" runs into the time";
  EXPECT_LE(right_end(time) + 4, W(time)->parentWidget()->width())
      << "\"" << time.Caption() << "\" runs against the window's edge";
}

INSTANTIATE_TEST_SUITE_P(Locales, ClockFit,
                         ::testing::Values("C", "ja_JP", "en_US", "en_GB", "de_DE", "fr_FR", "zh_CN", "ko_KR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnivo::ui::testing
