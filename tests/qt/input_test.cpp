// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Keys and focus: the picture box's key codes, buttons pressed from the keyboard, and
// the runtime told where the focus is.
#include "qt_fixture.h"

namespace tarnivo::ui::testing {
namespace {

// A shown, active form that logs its input: keys holds the codes Picture1 received, clicked the
// names of the buttons pressed, both in order of arrival.
class KeyForm : public QtTest {
 protected:
  KeyForm() {
    form = &MakeForm([](Form& f) {
      f.Add(Kind::CommandButton, "Command1").At(150, 150, 1500, 600).WithCaption("START");
      f.Add(Kind::PictureBox, "Picture1").At(2000, 150, 15, 375).Back(0x00FFFFFF);
      f.Add(Kind::CommandButton, "Command3").At(18480, 14520, 615, 375).WithCaption("設定");  // off the window
    });
    Control& picture = (*form)["Picture1"];
    picture.on_key_down = [this](int k) { keys.push_back(k); };
    // Each handler copies the name pointer, which stays valid after the loop because it points to
    // a string literal.
    for (const char* name : {"Command1", "Command3"}) {
      (*form)[name].on_click = [this, name] { clicked.push_back(name); };
    }
    window = Show(*form);
    // A widget reports hasFocus only while its window is active, so the focus checks depend on
    // this wait. It is an EXPECT because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  }
  Form* form = nullptr;
  QWidget* window = nullptr;
  std::vector<int> keys;
  std::vector<std::string> clicked;
};

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int code;
};

class PictureKeys : public KeyForm, public ::testing::WithParamInterface<KeyCase> {};

// Only the last code is compared, since a modifier brings a key press of its own: for Shift+A,
// QTest presses Shift (16) before A (65).
TEST_P(PictureKeys, ReachKeyDownAsVirtualKeyCodes) {
  Control& picture = (*form)["Picture1"];
  rt.SetFocus(picture);
  ASSERT_TRUE(W(picture)->hasFocus());
  QTest::keyClick(W(picture), GetParam().key, GetParam().modifiers);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), GetParam().code);
}

// Letters give their capital's code with or without Shift: B alone is 66, Shift+A is 65. For
// letters, digits and Space the code equals Qt's own key value; arrows, Return, Control and Shift
// have large Qt values and must be translated.
INSTANTIATE_TEST_SUITE_P(Keys, PictureKeys,
                         ::testing::Values(KeyCase{Qt::Key_Left, {}, 37}, KeyCase{Qt::Key_Up, {}, 38},
                                           KeyCase{Qt::Key_Right, {}, 39}, KeyCase{Qt::Key_Down, {}, 40},
                                           KeyCase{Qt::Key_Space, {}, 32}, KeyCase{Qt::Key_Return, {}, 13},
                                           KeyCase{Qt::Key_Control, {}, 17}, KeyCase{Qt::Key_Shift, {}, 16},
                                           KeyCase{Qt::Key_B, {}, 66}, KeyCase{Qt::Key_M, {}, 77},
                                           KeyCase{Qt::Key_A, Qt::ShiftModifier, 65}, KeyCase{Qt::Key_Z, {}, 90},
                                           KeyCase{Qt::Key_0, {}, 48}, KeyCase{Qt::Key_9, {}, 57}));

// Only Picture1 has a key handler here, so an empty log shows that a key pressed on a button is
// not passed on to the picture.
TEST_F(KeyForm, KeysGoNowhereWithoutTheFocus) {
  rt.SetFocus((*form)["Command1"]);
  QTest::keyClick(W((*form)["Command1"]), Qt::Key_Left);
  EXPECT_TRUE(keys.empty());
}

class ButtonKeys : public KeyForm, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(ButtonKeys, PressAFocusedButtonEvenOffTheWindow) {
  // Tab walks the description's order: Command1, Picture1, then the button nobody sees.
  rt.SetFocus((*form)["Command1"]);
  // Each key goes to whichever widget Qt has focused at that moment, so a wrong tab order would
  // send the next key astray instead of being hidden by a fixed target.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(rt.Focused(), &(*form)["Picture1"]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(rt.Focused(), &(*form)["Command3"]);
  QTest::keyClick(QApplication::focusWidget(), GetParam());
  // Comparing the whole list checks both which button was pressed and that it was pressed just
  // once.
  EXPECT_EQ(clicked, std::vector<std::string>{"Command3"});
  EXPECT_TRUE(keys.empty());
}

// Return and the keypad's Enter are separate keys in Qt, so each has its own case.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeys, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter));

// Covers both directions: focus set through the runtime reaches the widget, and focus moved by a
// mouse click is reported back to the runtime.
TEST_F(KeyForm, GameFocusMovesTheWidgetFocus) {
  Control& picture = (*form)["Picture1"];
  rt.SetFocus(picture);
  EXPECT_TRUE(W(picture)->hasFocus());
  QTest::mouseClick(W((*form)["Command1"]), Qt::LeftButton);  // a click takes it away
  EXPECT_EQ(rt.Focused(), &(*form)["Command1"]);
  EXPECT_TRUE(W((*form)["Command1"])->hasFocus());
}

}  // namespace
}  // namespace tarnivo::ui::testing
