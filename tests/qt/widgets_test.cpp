// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Forms and controls as Qt widgets: places, window options, layers, clicks, text.
#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QSize>

#include "qt_fixture.h"
#include "ui/qt/look.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

// Checks the two directions between the model's controls and their Qt widgets: a form described in
// MakeForm's callback is read back from its widgets, and clicks, keys or text given to the widgets
// are read back from the model. Places and sizes in the model are twips, 15 to a pixel. A change
// made in the model reaches the widget later, so the tests call Flush or RunFor before they look
// at it. The last two tests call the colour and font functions directly, without a form.
TEST_F(QtTest, ControlsSitAtTheirPixelPlaces) {
  Form& f = MakeForm([](Form& f) {
    f.Size(10725, 9600);
    f.Add(Kind::Label, "Label1").At(1440, 2040, 1335, 1455);
    f.Add(Kind::CommandButton, "Command1").At(6000, 5160, 1695, 615);
    // 15 twips wide, which is exactly one pixel: the narrowest control here, and it must not
    // vanish.
    f.Add(Kind::PictureBox, "Picture1").At(6120, 2760, 15, 375);
    f.Add(Kind::TextBox, "Text1").At(600, 8880, 2655, 495);
    f.Add(Kind::Line, "Line1").From(1080, 4320, 1440, 4320).LineWidth(5);
  });
  QWidget* window = platform.WindowOf(f);
  // 10725 / 15 = 715 and 9600 / 15 = 640. QWidget's size leaves out the frame, so a title bar
  // takes nothing from the form.
  EXPECT_EQ(window->size(), QSize(715, 640));  // the client area
  EXPECT_EQ(W(f["Label1"])->geometry(), QRect(96, 136, 89, 97));
  EXPECT_EQ(W(f["Command1"])->geometry(), QRect(400, 344, 113, 41));
  EXPECT_EQ(W(f["Picture1"])->geometry(), QRect(408, 184, 1, 25));
  EXPECT_EQ(W(f["Text1"])->geometry(), QRect(40, 592, 177, 33));
  // A line's widget spans the line and half its width around it.
  const QRect line = W(f["Line1"])->geometry();
  EXPECT_TRUE(line.contains(QPoint(72, 288)) && line.contains(QPoint(96, 288)));
  // The line is 5 wide, so up to 3 pixels of margin are allowed across it.
  EXPECT_LE(line.height(), 8);
  // The widget is larger than the stroke it draws; letting the mouse through keeps it from taking
  // clicks meant for what lies beneath.
  EXPECT_TRUE(W(f["Line1"])->testAttribute(Qt::WA_TransparentForMouseEvents));
}

struct WindowCase {
  const char* name;
  BorderStyle border;
  // Put into the description; the first two are also the window hints expected in return.
  bool close_box, min_box, in_taskbar;
  // The expected kind of window and, below it, whether its size is expected to be fixed.
  Qt::WindowType type;
  bool fixed;
};

class WindowOptions : public QtTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowOptions, FollowTheDescription) {
  const WindowCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.WithBorder(c.border).WithCloseBox(c.close_box).WithMinMax(c.min_box, false).InTaskbar(c.in_taskbar);
  });
  QWidget* w = platform.WindowOf(f);
  const Qt::WindowFlags flags = w->windowFlags();
  // The low bits hold the window's type and the rest are hints, so the mask is needed before
  // comparing.
  EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
  EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close_box);
  EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.min_box);
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Qt has no flag for a fixed size: a window can't be resized when its smallest and largest sizes
  // are equal.
  EXPECT_EQ(w->minimumSize() == w->maximumSize(), c.fixed);
  // The callback sets no size, so neither the border nor the buttons may change the one the form
  // has.
  EXPECT_EQ(w->size(), QSize(300, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WindowOptions,
    // Off the task bar or a tool window in the description, each is a normal window that
    // a task bar lists.
    ::testing::Values(
        WindowCase{"FixedDialogOffTaskbar", BorderStyle::FixedDialog, false, false, false, Qt::Window, true},
        WindowCase{"FixedSingle", BorderStyle::FixedSingle, true, true, true, Qt::Window, true},
        WindowCase{"ToolWindowOffTaskbar", BorderStyle::FixedToolWindow, true, false, false, Qt::Window, true},
        WindowCase{"Sizable", BorderStyle::Sizable, true, false, true, Qt::Window, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtTest, CentredFormsCentreAndPlacedFormsStayOnTheScreen) {
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  Form& centred = MakeForm([](Form& f) { f.Size(6000, 4500).Centre(); });
  Form& placed = MakeForm([](Form& f) { f.Size(3000, 3000).PlaceAt(1500, 750); });
  // About 13333 pixels to the right and 200 above the top, so it has to be moved on both axes.
  Form& outside = MakeForm([](Form& f) { f.Size(3000, 3000).PlaceAt(200000, -3000); });
  // geometry() leaves out the frame, so it is the client area that is centred, not the window with
  // its title bar.
  EXPECT_EQ(Show(centred)->geometry().center(), avail.center());
  // 1500 / 15 = 100 and 750 / 15 = 50. pos() includes the frame, so the place given is that of the
  // frame's corner.
  EXPECT_EQ(Show(placed)->pos(), QPoint(100, 50));
  const QRect out = Show(outside)->frameGeometry();
  EXPECT_TRUE(avail.contains(out)) << out.x() << "," << out.y();
  // Moved no further than needed: it touches the right edge, where it ran out, and the top edge,
  // where it began too high.
  EXPECT_EQ(out.right(), avail.right());
  EXPECT_EQ(out.top(), avail.top());
}

TEST_F(QtTest, LabelsAndLinesLieBeneathWindowedControls) {
  // Added back to front, but the button still lies above the later label.
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(0, 0, 1500, 1500);
    f.Add(Kind::Label, "Label1").At(0, 0, 3000, 3000);
    f.Add(Kind::Label, "Label2").At(750, 750, 3000, 3000);
    f.Add(Kind::Line, "Line1").From(0, 600, 4500, 600);
  });
  QWidget* window = Show(f);
  // In pixels the button covers 0 to 99 both ways, the first label 0 to 199 and the second 50 to
  // 249. Here the button and the first label overlap, and the button wins although it was added
  // first.
  EXPECT_EQ(window->childAt(QPoint(10, 10)), W(f["Command1"]));
  EXPECT_EQ(window->childAt(QPoint(150, 150)), W(f["Label2"]));  // the later label on top
  // Left of the second label and below the button, so only the first label is there.
  EXPECT_EQ(window->childAt(QPoint(30, 150)), W(f["Label1"]));
  // The line runs at y = 600 / 15 = 40, across this point. childAt passes over widgets that are
  // transparent for the mouse and finds the label.
  EXPECT_EQ(window->childAt(QPoint(190, 40)), W(f["Label1"]));  // the line lets the mouse through
}

TEST_F(QtTest, ARealClickReachesTheHandler) {
  int clicks = 0;
  Form& f = MakeForm([&](Form& f) {
    f.Add(Kind::CommandButton, "Command1").At(150, 150, 1500, 600).WithCaption("START");
    f.Add(Kind::CommandButton, "Command2").At(150, 900, 1500, 600).Hidden();
  });
  f["Command1"].on_click = [&] { ++clicks; };
  f["Command2"].on_click = [&] { ++clicks; };
  Show(f);
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rt.Focused(), &f["Command1"]);  // a click takes the focus
  f["Command1"].SetEnabled(false);
  // Disabling changes the model only; the flush carries it to the widget before the next click.
  platform.Flush();
  QTest::mouseClick(W(f["Command1"]), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtTest, LabelClickAndCheckBoxToggleGoThroughTheModel) {
  int label_clicks = 0;
  std::vector<int> values;
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 1500, 600).WithCaption("Tarnivo");
    f.Add(Kind::CheckBox, "Check1").At(0, 1200, 3000, 450).WithCaption("無限フィーバー");
  });
  f["Label1"].on_click = [&] { ++label_clicks; };
  Control& check = f["Check1"];
  // Records the value as the handler sees it, which shows that the box has changed before Click is
  // raised.
  check.on_click = [&] { values.push_back(check.Value()); };
  Show(f);
  QTest::mouseClick(W(f["Label1"]), Qt::LeftButton);
  EXPECT_EQ(label_clicks, 1);
  auto* box = static_cast<QCheckBox*>(W(check));
  // A check box answers only on its mark and its text, not over its whole width, so the click is
  // aimed at the mark on the left.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  // Were both Qt and the model to toggle the box for one click, it would end up unchecked or raise
  // Click twice.
  EXPECT_EQ(values, std::vector<int>{1});  // toggled once, then Click
  platform.Flush();
  EXPECT_TRUE(box->isChecked());
  check.SetValue(0);  // from code: Click too
  platform.Flush();
  EXPECT_FALSE(box->isChecked());
  // Looked at after the flush: a widget update that came back as a click would have added a third
  // value.
  EXPECT_EQ(values, (std::vector<int>{1, 0}));
}

TEST_F(QtTest, TypingRaisesChangeAndCodeTextShowsInTheBox) {
  std::vector<std::string> seen;
  Form& f = MakeForm([](Form& f) { f.Add(Kind::TextBox, "Text1").At(0, 0, 3000, 450); });
  Control& text = f["Text1"];
  text.on_change = [&] { seen.push_back(text.Text()); };
  Show(f);
  // A text box of one line is a QLineEdit; a multi-line one is a QPlainTextEdit, as a later test
  // uses.
  auto* edit = static_cast<QLineEdit*>(W(text));
  QTest::keyClicks(edit, "ab");
  // One Change for each key, with the model's text already updated when the handler reads it.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab"}));
  text.SetText("");
  platform.Flush();
  EXPECT_TRUE(edit->text().isEmpty());
}

// Text put into a box other than by keys: a program's setText, or an accessibility
// tool (its setTextContents arrives as the accessible's replaceText or setText).
enum class Outside { SetText, AccessibleReplace, AccessibleValue, AreaSetPlainText };

const char* OutsideName(Outside way) {
  switch (way) {
    case Outside::SetText: return "SetText";
    case Outside::AccessibleReplace: return "AccessibleReplace";
    case Outside::AccessibleValue: return "AccessibleValue";
    case Outside::AreaSetPlainText: return "AreaSetPlainText";
  }
  // Reached only by a value outside the enumeration; without it the function would end with no
  // value to return.
  return "";
}

class TextFromOutside : public QtTest, public ::testing::WithParamInterface<Outside> {};

// None of these ways sends a key event, so the model can learn of the text only from the widget's
// own change of text.
TEST_P(TextFromOutside, ReachesTheModelAndRaisesChangeOnce) {
  const bool area = GetParam() == Outside::AreaSetPlainText;
  Form& f = MakeForm([area](Form& f) {
    // Only the plain text area needs a multi-line box; its greater height gives it room for
    // several lines.
    Control& t = f.Add(Kind::TextBox, "Text1").At(0, 0, 3000, area ? 1200 : 450);
    if (area) t.MultiLine();
  });
  Control& text = f["Text1"];
  std::vector<std::string> seen;
  text.on_change = [&] { seen.push_back(text.Text()); };
  Show(f);
  QWidget* w = W(text);
  const QString put = QString::fromUtf8("星門");
  switch (GetParam()) {
    case Outside::SetText: static_cast<QLineEdit*>(w)->setText(put); break;
    case Outside::AccessibleReplace:
      // The box is empty, so replacing the range from 0 to 0 simply inserts the text.
      QAccessible::queryAccessibleInterface(w)->editableTextInterface()->replaceText(0, 0, put);
      break;
    case Outside::AccessibleValue: QAccessible::queryAccessibleInterface(w)->setText(QAccessible::Value, put); break;
    case Outside::AreaSetPlainText: static_cast<QPlainTextEdit*>(w)->setPlainText(put); break;
  }
  EXPECT_EQ(text.Text(), "星門");
  // Exactly one Change, even though the text arrives in one piece of two characters.
  EXPECT_EQ(seen, std::vector<std::string>{"星門"});
  text.SetText("");  // the model's own change (its one Change) goes to the widget and stops there
  platform.Flush();
  // One for the text put in and one for SetText. A third would mean that the flush had come back
  // from the widget as if typed.
  EXPECT_EQ(seen.size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Ways, TextFromOutside,
                         ::testing::Values(Outside::SetText, Outside::AccessibleReplace, Outside::AccessibleValue,
                                           Outside::AreaSetPlainText),
                         [](const auto& info) { return std::string(OutsideName(info.param)); });

TEST_F(QtTest, TheCloseBoxAsksTheGameAndTheWindowStays) {
  int requests = 0;
  Form& f = MakeForm([](Form& f) { f.WithCloseBox(true); });
  f.on_close_request = [&] { ++requests; };
  QWidget* w = Show(f);
  // close() returns false when the window refuses the close event: the request goes to the game's
  // handler, and the window is left as it was.
  EXPECT_FALSE(w->close());
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(QtTest, ShowOfAShownFormActivatesIt) {
  Form& hell = MakeForm([](Form&) {});
  Form& main = MakeForm([](Form&) {});
  QWidget* hell_window = Show(hell);
  QWidget* main_window = Show(main);
  // Waits until the second window is active, so that the first can become active only through the
  // Show below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_window));
  hell.Show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(hell_window));
  EXPECT_TRUE(main_window->isVisible());
}

TEST_F(QtTest, AnAutoSizedLabelTakesItsCaptionsSize) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label12", 5)
        .At(1560, 3120, 1815, 375)
        .WithCaption("宝 石")
        .Border()
        .Centered()
        .WithFont(15.75, true)
        .AutoSize();
    f.Add(Kind::Label, "Label15", 0)
        .At(3600, 3120, 1815, 375)
        .WithCaption("石ころ")
        .Border()
        .Centered()
        .WithFont(15.75, true);
  });
  Show(f);
  QWidget* sized = W(f("Label12", 5));
  // Measured with the widget's own font, so the check holds whichever font the machine provides.
  const QFontMetrics fm(sized->font());
  const auto fits = [&](const char* caption) {
    const int advance = fm.horizontalAdvance(QString::fromUtf8(caption));
    // The border takes a pixel on each side, hence the 2. The width may have up to 2 more, the
    // height none.
    return sized->width() >= advance + 2 && sized->width() <= advance + 4 && sized->height() == fm.height() + 2;
  };
  EXPECT_TRUE(fits("宝 石")) << sized->width() << "x" << sized->height();
  EXPECT_LT(sized->width(), 121);  // not the description's 1815 twips
  // 1560 / 15 = 104 and 3120 / 15 = 208. The top left corner stays put when the size changes,
  // although the caption is centred.
  EXPECT_EQ(sized->pos(), QPoint(104, 208));
  f("Label12", 5).SetCaption("Lv.4 原石 and more");
  platform.Flush();
  EXPECT_TRUE(fits("Lv.4 原石 and more")) << sized->width() << "x" << sized->height();
  EXPECT_EQ(sized->pos(), QPoint(104, 208));
  // Without AutoSize the label keeps the size described: 1815 / 15 = 121 by 375 / 15 = 25.
  EXPECT_EQ(W(f("Label15", 0))->size(), QSize(121, 25));
}

TEST_F(QtTest, CaptionsColoursAndAccessibleNamesFollowTheModel) {
  Form& f = MakeForm([](Form& f) {
    f.WithCaption("START");
    f.Add(Kind::Label, "Label5").At(0, 0, 3000, 450).Fore(0x000000FF).TransparentBack();
    f.Add(Kind::CommandButton, "Command1").At(0, 600, 1500, 450).WithCaption("BET").Back(0x00FF77AA).GraphicalStyle();
    f.Add(Kind::CheckBox, "Check1").At(0, 1200, 3000, 450).WithCaption("お金");
  });
  QWidget* window = Show(f);
  f["Label5"].SetCaption("$80,000");
  f["Command1"].SetCaption("STOP");
  f["Check1"].SetValue(1);
  EXPECT_TRUE(static_cast<qtview::LabelView*>(W(f["Label5"]))->Caption().isEmpty());  // not before the frame
  // Several frames' time, so the changes arrive by the normal frame updates and not by a forced
  // flush.
  RunFor(60);
  EXPECT_EQ(static_cast<qtview::LabelView*>(W(f["Label5"]))->Caption(), QStringLiteral("$80,000"));

  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(W(f["Label5"]));
  ASSERT_NE(label, nullptr);
  // A label's accessible name must follow its caption, or a screen reader would go on reading the
  // old text.
  EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("$80,000"));
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(W(f["Command1"]));
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("STOP"));
  QAccessibleInterface* check = QAccessible::queryAccessibleInterface(W(f["Check1"]));
  EXPECT_TRUE(check->state().checked);
  EXPECT_EQ(check->text(QAccessible::Name), QString::fromUtf8("お金"));
  // The window's accessible name is the form's caption.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), QStringLiteral("START"));
}

TEST_F(QtTest, AWordTooWideForItsLabelIsCondensedNotCut) {
  Form& f = MakeForm([](Form& f) {
    // 2415 / 15 = 161 pixels, too narrow for the time at this size, and with no space at which it
    // could wrap.
    f.Add(Kind::Label, "Label36").At(0, 0, 2415, 615).WithFont(32.25).WithCaption("13:58:01");
    f.Add(Kind::Label, "Label14").At(0, 900, 855, 375).WithFont(14.25).WithCaption("BET額");
    // Wider than its label too, but this text can wrap over several lines, so it must not be
    // condensed.
    f.Add(Kind::Label, "Label25")
        .At(0, 1500, 2535, 3000)
        .WithFont(12)
        .WithCaption("「ＢＥＴ」を押すと、最大８方向へ賭けることができます。");
  });
  const auto draw_font = [&](const char* name) { return static_cast<qtview::LabelView*>(W(f[name]))->DrawFont(); };
  const QFont time = draw_font("Label36");
  EXPECT_LT(time.stretch(), 100);
  // Qt gives 0 for a font with no stretch set and 100 for normal width, so only 1 to 99 means
  // condensed.
  EXPECT_GT(time.stretch(), 0);
  EXPECT_LE(QFontMetrics(time).horizontalAdvance(QStringLiteral("13:58:01")), W(f["Label36"])->width());
  // Past the form's edge counts as outside the label.
  Form& edge = MakeForm([](Form& f) {
    f.Size(10725, 1000);
    // Starts at pixel 560 and is 161 wide, so it ends at 721, past the form's 715. That leaves 155
    // pixels to be seen.
    f.Add(Kind::Label, "Label36").At(8400, 0, 2415, 615).WithFont(32.25).WithCaption("13:58:01");
  });
  const QFont clipped = static_cast<qtview::LabelView*>(W(edge["Label36"]))->DrawFont();
  // The same caption, font and label width as before; only the form's edge can make it narrower.
  EXPECT_LT(clipped.stretch(), time.stretch());
  EXPECT_LE(QFontMetrics(clipped).horizontalAdvance(QStringLiteral("13:58:01")), qtlook::Px(10725 - 8400));
  // Text that fits or wraps keeps its width.
  EXPECT_TRUE(draw_font("Label14").stretch() == 0 || draw_font("Label14").stretch() == 100);
  EXPECT_TRUE(draw_font("Label25").stretch() == 0 || draw_font("Label25").stretch() == 100);
}

TEST(QtLook, ColoursAreBgrAndSystemColoursComeFromThePalette) {
  const QPalette pal = QGuiApplication::palette();
  // A colour that no other case gives, so getting it back shows that the fallback itself was used.
  const QColor fallback(1, 2, 3);
  // The lowest byte is red and the third one blue, the reverse of Qt's usual order: 0x0025FFFF has
  // red 255, green 255 and blue 0x25.
  EXPECT_EQ(qtlook::ToQColor(0x000000FF, fallback, pal), QColor(255, 0, 0));
  EXPECT_EQ(qtlook::ToQColor(0x00FF0000, fallback, pal), QColor(0, 0, 255));
  EXPECT_EQ(qtlook::ToQColor(0x0025FFFF, fallback, pal), QColor(255, 255, 0x25));
  EXPECT_EQ(qtlook::ToQColor(kDefaultColor, fallback, pal), fallback);
  // Not a colour value but a marker for a system colour, looked up in the palette passed in.
  EXPECT_EQ(qtlook::ToQColor(kSysHighlightText, fallback, pal), pal.color(QPalette::HighlightedText));
}

TEST(QtLook, JapaneseFacesResolveToIpaFonts) {
  // Comes first, because the families checked below depend on these substitutions.
  ui::qtlook::InstallFontSubstitutions();
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"}, {"HGP明朝B", "IPAPMincho"}};
  for (const auto& c : cases) {
    const QFont font = ui::qtlook::ToQFont(Font{c.face, 72.0, false, false, false});
    // QFontInfo tells which font is really used, where QFont itself would only repeat the face
    // asked for. The IPA fonts must therefore be installed.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.face;
    // 72 points at 96 dots per inch are 96 pixels, a factor of 4 / 3.
    EXPECT_EQ(font.pixelSize(), 96);
    EXPECT_GE(ui::qtlook::SubstitutesOf(QString::fromUtf8(c.face)).size(), 1);
  }
  // The forms' odd point sizes are whole pixels.
  EXPECT_EQ(ui::qtlook::ToQFont(Font{"ＭＳ Ｐゴシック", 20.25, true, true, true}).pixelSize(), 27);
  // 99.75 * 4 / 3 = 133, just as 20.25 * 4 / 3 = 27 above, so nothing is rounded.
  EXPECT_EQ(ui::qtlook::ToQFont(Font{"ＭＳ Ｐゴシック", 99.75, false, false, false}).pixelSize(), 133);
}

}  // namespace
}  // namespace tarnivo::ui::testing
