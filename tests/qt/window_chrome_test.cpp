// What window managers show of the game's windows: the icon, and box titles whole.
#include <QInputDialog>
#include <QMessageBox>

#include "qt_fixture.h"
#include "ui/qt/look.h"

namespace tarnivo::ui::testing {
namespace {

TEST_F(QtTest, EveryWindowCarriesTheGameIcon) {
  EXPECT_FALSE(qtlook::GameIcon().pixmap(32).isNull()) << "the compiled-in icon does not load";
  Form& f = MakeForm([](Form&) {});
  // The icon comes with the first window's first frame, not before it.
  QWidget* w = Show(f);
  EXPECT_TRUE(QTest::qWaitFor([w] { return !w->windowIcon().pixmap(32).isNull(); }, 2000));
}

// Opens a box from a handler, reads what the box shows, then closes it.
struct Seen {
  int width = 0;
  bool icon = false;
};

class BoxChrome : public QtTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoxChrome, IsWideEnoughForItsTitle) {
  const bool input = GetParam();
  Form& f = MakeForm([](Form&) {});
  Show(f);
  Seen seen;
  QTimer::singleShot(30, [&seen] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    seen = {box->width(), !box->windowIcon().pixmap(32).isNull()};
    box->close();
  });
  // A short text, so the text alone would leave the box narrow.
  rt.Run([&] {
    if (input) {
      rt.InputBox("?");
    } else {
      rt.MsgBox("OK");
    }
  });
  EXPECT_GE(seen.width, qtlook::BoxWidthForTitle(QStringLiteral("Tarnivo")));
  EXPECT_TRUE(seen.icon);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxChrome, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InputBox" : "MessageBox"; });

}  // namespace
}  // namespace tarnivo::ui::testing
