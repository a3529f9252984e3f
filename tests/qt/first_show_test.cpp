// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A form's widgets are built when it is first shown (the main screen is created hidden
// at start-up); whatever the game changed before that must show from the first frame.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

TEST_F(QtTest, ChangesBeforeTheFirstShowAreOnScreenAtOnce) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label5").At(0, 0, 3000, 450);
    f.Add(Kind::Label, "Label23").At(0, 450, 3000, 450).WithCaption("Fever!!!").Hidden();
    f.Add(Kind::CommandButton, "Command1").At(0, 900, 1500, 450).WithCaption("START").Hidden();
    f.Add(Kind::CommandButton, "Command5").At(1500, 900, 1500, 450).WithCaption("BET");
    f.Add(Kind::CheckBox, "Check1").At(0, 1500, 3000, 450).WithCaption("無限フィーバー");
    f.Add(Kind::TextBox, "Text1").At(0, 2100, 3000, 450);
  });
  f["Label5"].SetCaption("$80,000");
  f["Label23"].SetVisible(true);
  f["Command1"].SetVisible(true);
  f["Command5"].SetVisible(false);
  f["Check1"].SetValue(1);
  f["Text1"].SetText("bonus");

  Show(f);  // no frame has run: what shows was built from the model
  EXPECT_EQ(static_cast<qtview::LabelView*>(W(f["Label5"]))->Caption(), QStringLiteral("$80,000"));
  EXPECT_TRUE(W(f["Label23"])->isVisible());
  EXPECT_TRUE(W(f["Command1"])->isVisible());
  EXPECT_FALSE(W(f["Command5"])->isVisible());
  EXPECT_TRUE(static_cast<QCheckBox*>(W(f["Check1"]))->isChecked());
  EXPECT_EQ(static_cast<QLineEdit*>(W(f["Text1"]))->text(), QStringLiteral("bonus"));
}

// A handler shows a form and then changes it, as the main screen's Shop does: the form's
// first frame already shows the changes, whether a click or a tick did it.
class ShownThenChanged : public QtTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShownThenChanged, TheFirstFrameShowsWhatTheHandlerLeft) {
  const bool by_timer = GetParam();
  Form& main = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command8").At(0, 0, 1500, 450).WithCaption("Shop");
    f.Add(Kind::Timer, "Timer1").WithInterval(5, false);
  });
  Form& shop = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label10").At(0, 0, 3000, 450).WithCaption("$80000");
    f.Add(Kind::CommandButton, "Command2").At(0, 600, 1500, 450).WithCaption("出る");
  });
  const auto enter = [&] {
    main.Hide();
    shop.Show();
    shop["Label10"].SetCaption("$80,000");
    shop["Command2"].SetVisible(false);
  };
  main["Command8"].on_click = enter;
  main["Timer1"].on_timer = [&] {
    main["Timer1"].SetEnabled(false);
    enter();
  };
  Show(main);
  QWidget* window = platform.WindowOf(shop);
  if (by_timer) {
    main["Timer1"].SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 1000));
  } else {
    QTest::mouseClick(W(main["Command8"]), Qt::LeftButton);
  }
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(static_cast<qtview::LabelView*>(W(shop["Label10"]))->Caption(), QStringLiteral("$80,000"));
  EXPECT_FALSE(W(shop["Command2"])->isVisible());
  const QImage first = window->grab().toImage();
  RunFor(80);  // frames have run
  EXPECT_TRUE(first == window->grab().toImage()) << "the first frame differs from a later one";
}

INSTANTIATE_TEST_SUITE_P(By, ShownThenChanged, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Tick") : std::string("Click"); });

TEST_F(QtTest, TheFocusGivenToAControlOfAHiddenFormHoldsWhenItIsShown) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command5").At(0, 0, 1500, 450).WithCaption("BET");
    f.Add(Kind::PictureBox, "Picture1").At(0, 900, 15, 375);
  });
  rt.SetFocus(f["Picture1"]);
  QWidget* window = Show(f);
  window->activateWindow();
  EXPECT_EQ(window->focusWidget(), W(f["Picture1"]));
}

}  // namespace
}  // namespace tarnivo::ui::testing
