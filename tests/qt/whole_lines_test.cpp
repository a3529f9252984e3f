// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Wrapped text shows whole lines only or fits its box: the exploration's help in its
// text box, and every label of the nine forms whose caption wraps, in both languages.
// Runs again at 150 % and 200 % and on 800x600 (see CMakeLists.txt).
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <string>

#include "game/gems/gems_form.h"
#include "game_fixture.h"
#include "ui/qt/label_view.h"
#include "ui/qt/language.h"

namespace tarnivo::ui::testing {
namespace {

class WholeLines : public QtGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  WholeLines() { EXPECT_TRUE(UseLanguage(GetParam())); }
  ~WholeLines() override { UseLanguage("ja"); }
  QWidget* ShowForm(Place n) {
    QWidget* w = Window(n);
    Form& f = app.Form(n);
    app.Rt().Run([&f] { f.Show(); });
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    platform.Flush();
    return w;
  }
};

TEST_P(WholeLines, TheExplorationsHelpShowsWholeLinesOnly) {
  ShowForm(Place::Gems);
  GemsForm& f = app.Ui<GemsForm>();
  QTest::mouseClick(platform.WidgetOf(f.explain), Qt::LeftButton);  // 説明
  platform.Flush();
  auto* area = qobject_cast<QPlainTextEdit*>(platform.WidgetOf(f.question));
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->toPlainText().toStdString().substr(0, 6), f.explanation.Text().substr(0, 6));
  QWidget* view = area->viewport();
  const qreal room = view->width() - 2 * area->document()->documentMargin();
  // The bottom of the last line that shows whole; no line runs past the right.
  qreal whole = 0;
  for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next()) {
    for (int i = 0; i < b.layout()->lineCount(); ++i) {
      const QTextLine line = b.layout()->lineAt(i);
      EXPECT_LE(line.naturalTextWidth(), room + 0.5)
          << b.text().toStdString() << " runs past the right: " << line.naturalTextWidth() << " of " << room;
      QTextCursor at(b);
      at.setPosition(b.position() + line.textStart());
      const qreal bottom = area->cursorRect(at).top() + line.ascent() + line.descent();
      if (bottom <= view->height()) whole = std::max(whole, bottom);
    }
  }
  ASSERT_GT(whole, 0);
  // Below it, the box's own colour only: no part of a cut line.
  const QImage image = view->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  const QRgb back = area->palette().color(QPalette::Base).rgb();
  int inked = 0;
  for (int y = static_cast<int>(std::ceil(whole * dpr)) + 1; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != back ? 1 : 0;
  }
  EXPECT_EQ(inked, 0) << "a cut line shows below y " << whole << " of " << view->height();
}

TEST_P(WholeLines, EveryWrappedLabelFitsItsBox) {
  int wrapped = 0;
  for (const FormEntry& e : FormTable()) {
    QWidget* w = ShowForm(e.place);
    for (const Control& c : app.Form(e.place).Controls()) {
      auto* v = dynamic_cast<qtview::LabelView*>(platform.WidgetOf(c));
      if (v == nullptr || v->Caption().isEmpty()) continue;
      const QFontMetrics fm(v->DrawFont());
      const QRect box = c.HasBorder() ? v->rect().adjusted(1, 1, -1, -1) : v->rect();
      if (box.height() < 2 * fm.height()) continue;  // one line high: squeezed onto it instead
      const QRect laid =
          fm.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::AlignTop | Qt::TextWordWrap, v->Caption());
      if (laid.height() <= fm.height() + 1) continue;
      ++wrapped;
      // Qt's bounding box runs one pixel below the last line.
      EXPECT_LE(laid.height() - 1, box.height())
          << e.id << "." << c.QualifiedName() << " \"" << c.Caption() << "\" cuts its last line";
    }
    w->hide();
  }
  EXPECT_GE(wrapped, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeLines, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnivo::ui::testing
