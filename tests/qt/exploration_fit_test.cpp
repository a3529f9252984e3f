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

  Form& Exploration() {
    QWidget* w = Window(9);
    Form& f = app.Form(9);
    app.Rt().Run([&f] { f.Show(); });
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    platform.Flush();
    return f;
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
  Form& f = Exploration();
  const char* stages[] = {"Label12", "Label15", "Label16", "Label17", "Label18"};
  const char* names[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
  // Every stage of every column in turn, with the names and stars of finished gems.
  for (int level = 0; level <= 5; ++level) {
    app.Rt().Run([&] {
      for (int g = 0; g < 5; ++g) {
        for (int l = 0; l <= 5; ++l) f.Get(stages[g], l).SetVisible(l == level);
        f.Get("Label6", g).SetVisible(true);
        f.Get("Label13", g).SetVisible(level == 5);
        f.Get(names[g], g == 0 ? 0 : -1).SetVisible(level == 5);
      }
    });
    platform.Flush();
    QWidget* window = platform.WindowOf(f);
    const QImage shot = window->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    for (int g = 0; g < 5; ++g) {
      ExpectWhole(f.Get(stages[g], level), shot, dpr);
      ExpectWhole(f.Get("Label6", g), shot, dpr);
      if (level == 5) {
        ExpectWhole(f.Get(names[g], g == 0 ? 0 : -1), shot, dpr);
        ExpectWhole(f.Get("Label13", g), shot, dpr);
      }
    }
  }
}

TEST_P(ExplorationFit, EveryLineOfTheHelpCanBeScrolledIntoView) {
  Form& f = Exploration();
  QTest::mouseClick(platform.WidgetOf(f["Command6"]), Qt::LeftButton);  // 説明
  platform.Flush();
  QApplication::processEvents();
  auto* area = qobject_cast<QPlainTextEdit*>(platform.WidgetOf(f["Text2"]));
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
