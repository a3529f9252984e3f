// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Pasting into the text boxes: text is inserted and reaches the game as a Change;
// an empty clipboard or one holding no text changes nothing and crashes nothing.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>

#include "qt_fixture.h"

namespace tarnivo::ui::testing {
namespace {

// Puts each kind of clipboard content into single-line and multi-line text boxes through both
// paste shortcuts, and checks the resulting text and the change notifications. Cases builds the
// combinations, and the suite instantiation hands each one to the test body. There the box is
// filled, shown, focused and fully selected before Fill loads the clipboard and the key is sent.
// The clipboard is shared by the whole application, so a case must not rely on what an earlier one
// left there.
enum class Clip { Cleared, EmptyData, ImageOnly, EmptyText, Text };

struct PasteCase {
  // Points at a string literal, so it stays valid after Cases has returned.
  const char* name;
  bool multi_line;
  Clip clip;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void Fill(Clip clip) {
  QClipboard* board = QGuiApplication::clipboard();
  board->clear();
  switch (clip) {
    case Clip::Cleared: break;
    // The clipboard takes ownership of the QMimeData.
    case Clip::EmptyData: board->setMimeData(new QMimeData); break;  // an X11 clipboard nobody owns
    case Clip::ImageOnly: {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::red);
      board->setImage(image);
      break;
    }
    case Clip::EmptyText: board->setText(QString()); break;
    case Clip::Text: board->setText(QStringLiteral("星門")); break;
  }
}

class Paste : public QtTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, TakesTextOnly) {
  const PasteCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    Control& box = f.Add(Kind::TextBox, "Text1").At(150, 150, 3000, 1200);
    if (c.multi_line) box.MultiLine();
  });
  Control& box = f["Text1"];
  box.SetText("abc");
  std::vector<std::string> changes;
  // Connected after SetText, so the initial "abc" is not recorded as a change.
  box.on_change = [&] { changes.push_back(box.Text()); };
  QWidget* window = Show(f);
  window->activateWindow();
  // A widget has keyboard focus only while its window is active, so this wait comes before
  // SetFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  platform.Flush();
  rt.SetFocus(box);
  QWidget* w = W(box);
  ASSERT_TRUE(w->hasFocus());
  // Everything selected: a paste of nothing must not wipe it.
  if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
    area->selectAll();
  } else {
    qobject_cast<QLineEdit*>(w)->selectAll();
  }
  Fill(c.clip);

  QTest::keyClick(w, c.key, c.modifiers);

  if (c.clip == Clip::Text) {
    EXPECT_EQ(box.Text(), "星門");
    // Replacing the selected "abc" must be told once, with the final text, not as a deletion
    // followed by an insertion.
    EXPECT_EQ(changes, std::vector<std::string>{"星門"});
  } else {
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_TRUE(changes.empty());
  }
  QGuiApplication::clipboard()->clear();
}

std::vector<PasteCase> Cases() {
  std::vector<PasteCase> cases;
  const std::pair<const char*, Clip> clips[] = {{"Cleared", Clip::Cleared},
                                                {"EmptyData", Clip::EmptyData},
                                                {"ImageOnly", Clip::ImageOnly},
                                                {"EmptyText", Clip::EmptyText},
                                                {"Text", Clip::Text}};
  // Two box kinds, five clipboards and two shortcuts give 20 cases.
  for (const bool multi : {true, false}) {
    for (const auto& [name, clip] : clips) {
      cases.push_back({name, multi, clip, Qt::Key_V, Qt::ControlModifier});
      cases.push_back({name, multi, clip, Qt::Key_Insert, Qt::ShiftModifier});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Clipboards, Paste, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PasteCase>& i) {
                           // Test names must be unique and alphanumeric, for example
                           // MultiLineEmptyDataCtrlV.
                           return std::string(i.param.multi_line ? "MultiLine" : "SingleLine") + i.param.name +
                                  (i.param.key == Qt::Key_V ? "CtrlV" : "ShiftInsert");
                         });

}  // namespace
}  // namespace tarnivo::ui::testing
