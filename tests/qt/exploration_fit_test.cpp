// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The exploration as a player sees it, in both languages and at every scale (the suite
// runs again at 150 % and 200 %, see CMakeLists.txt): each gem's labels show their whole
// caption, and every line of the help can be brought into view.
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <string>

#include "game/gems/gems_form.h"
#include "game_fixture.h"
#include "ui/qt/label_view.h"
#include "ui/qt/language.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::testing {
namespace {

// The device pixels that differ plainly from back, bounded; a vertical line running the
// whole height (a column separator behind a transparent label) is not the caption's.
QRect InkBox(const QImage& img, QRgb back) {
  auto inked = [back](QRgb p) {
    return std::max({std::abs(qRed(p) - qRed(back)), std::abs(qGreen(p) - qGreen(back)),
                     std::abs(qBlue(p) - qBlue(back))}) > 80;
  };
  QRect box;
  for (int x = 0; x < img.width(); ++x) {
    int column = 0;
    for (int y = 0; y < img.height(); ++y) column += inked(img.pixel(x, y)) ? 1 : 0;
    if (column == 0 || column == img.height()) continue;
    for (int y = 0; y < img.height(); ++y) {
      if (inked(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

class ExplorationFit : public QtGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // At its described size, as on a screen with room for it (at 150 % the test's screen
  // has none, and the window would be shown scaled down).
  ExplorationFit() : QtGameTest(QtOptions{.answer_modals_at_once = true, .fit_to_screen = false}) {
    EXPECT_TRUE(UseLanguage(GetParam()));
  }
  ~ExplorationFit() override { UseLanguage("ja"); }

  GemsForm& Exploration() {
    QWidget* w = Window(Place::Gems);
    GemsForm& gems = app.Ui<GemsForm>();
    app.Rt().Run([&gems] { gems.form.Show(); });
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    platform.Flush();
    return gems;
  }

  // The label's caption as the window shows it, against the same caption drawn in the
  // same font with room to spare: as wide and as tall.
  void ExpectWhole(const Control& c, const QImage& window, qreal dpr) {
    auto* v = dynamic_cast<qtview::LabelView*>(platform.WidgetOf(c));
    ASSERT_NE(v, nullptr) << c.QualifiedName();
    QRect shown = QRect(v->geometry().topLeft() * dpr, v->size() * dpr);
    const int frame = static_cast<int>(std::ceil(dpr));
    if (c.HasBorder()) shown.adjust(frame, frame, -frame, -frame);
    // The colour inside the top left corner, clear of the caption.
    const QColor back =
        c.Transparent() ? v->parentWidget()->palette().color(QPalette::Window) : QColor(window.pixel(shown.topLeft()));
    const QRect ink = InkBox(window.copy(shown), back.rgb());

    QImage whole(v->size() * 4 * dpr, QImage::Format_RGB32);
    whole.setDevicePixelRatio(dpr);
    whole.fill(back);
    QPainter p(&whole);
    p.setPen(Qt::black);
    p.setFont(v->DrawFont());
    qtview::DrawTextCrisp(p, QRect(QPoint(4, 4), v->size() * 3), Qt::AlignLeft | Qt::AlignTop, v->Caption());
    p.end();
    const QRect full = InkBox(whole, back.rgb());

    const std::string what = c.QualifiedName() + " \"" + c.Caption() + "\" at " + std::to_string(dpr) + "x";
    ASSERT_FALSE(full.isEmpty()) << what;
    // To a logical pixel: the tip of a glyph's anti-aliased edge.
    const int edge = frame;
    EXPECT_GE(ink.width(), full.width() - edge) << what << " is cut across: " << ink.width() << " of " << full.width();
    EXPECT_GE(ink.height(), full.height() - edge)
        << what << " is cut at the top or bottom: " << ink.height() << " of " << full.height() << " rows";
  }
};

TEST_P(ExplorationFit, EveryGemLabelShowsItsWholeCaption) {
  GemsForm& gems = Exploration();
  // Every stage of every column in turn, with the names and stars of finished gems.
  for (std::size_t level = 0; level < GemsForm::kStages; ++level) {
    const bool finished = level + 1 == GemsForm::kStages;
    app.Rt().Run([&] {
      for (std::size_t g = 0; g < GemsForm::kGems; ++g) {
        for (std::size_t l = 0; l < GemsForm::kStages; ++l) gems.stages[g][l].SetVisible(l == level);
        gems.status[g].SetVisible(true);
        gems.stars[g].SetVisible(finished);
        gems.names[g].SetVisible(finished);
      }
    });
    platform.Flush();
    const QImage shot = platform.WindowOf(gems.form)->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    for (std::size_t g = 0; g < GemsForm::kGems; ++g) {
      ExpectWhole(gems.stages[g][level], shot, dpr);
      ExpectWhole(gems.status[g], shot, dpr);
      if (finished) {
        ExpectWhole(gems.names[g], shot, dpr);
        ExpectWhole(gems.stars[g], shot, dpr);
      }
    }
  }
}

TEST_P(ExplorationFit, EveryLineOfTheHelpCanBeScrolledIntoView) {
  GemsForm& gems = Exploration();
  QTest::mouseClick(platform.WidgetOf(gems.explain), Qt::LeftButton);  // 説明
  platform.Flush();
  QApplication::processEvents();
  auto* area = qobject_cast<QPlainTextEdit*>(platform.WidgetOf(gems.question));
  ASSERT_NE(area, nullptr);
  QScrollBar* bar = area->verticalScrollBar();
  QTextCursor end(area->document());
  end.movePosition(QTextCursor::End);
  end.movePosition(QTextCursor::PreviousBlock);  // the text ends in a line break
  const std::string last = end.block().text().toStdString();
  ASSERT_FALSE(last.empty());
  if (area->cursorRect(end).bottom() >= area->viewport()->height()) {
    // Too long for the box: a scroll bar the player sees takes it to the last line.
    ASSERT_TRUE(bar->isVisible()) << "\"" << last << "\" lies below the box with no scroll bar";
    EXPECT_TRUE(area->geometry().contains(bar->mapTo(area, bar->rect().bottomRight())));
    bar->setValue(bar->maximum());
    QApplication::processEvents();
  }
  const QRect line = area->cursorRect(end);
  EXPECT_GE(line.top(), 0);
  EXPECT_LE(line.bottom(), area->viewport()->height()) << "\"" << last << "\" is not in view";
  // And it is drawn there: ink on its row of the box.
  const QImage view = area->viewport()->grab().toImage();
  const qreal dpr = view.devicePixelRatio();
  const QRect row(0, line.top() * dpr, view.width(), line.height() * dpr);
  EXPECT_FALSE(InkBox(view.copy(row), area->palette().color(QPalette::Base).rgb()).isEmpty())
      << "\"" << last << "\" is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Languages, ExplorationFit, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnivo::ui::testing
