// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What screen readers get of the game's windows: frames whose usable controls are all
// named, each for what it is, without the decorative ones.
#include <QAccessible>
#include <QMessageBox>

#include "game/main/main_form.h"
#include "game/shop/shop_form.h"
#include "game_fixture.h"

namespace tarnivo::ui::testing {
namespace {

struct Node {
  QAccessible::Role role;
  QString name;
};

std::vector<Node> ChildrenOf(QWidget* window) {
  std::vector<Node> out;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
  for (int i = 0; i < top->childCount(); ++i) {
    QAccessibleInterface* c = top->child(i);
    out.push_back({c->role(), c->text(QAccessible::Name)});
  }
  return out;
}

int Count(const std::vector<Node>& nodes, const QString& name) {
  return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&](const Node& n) { return n.name == name; }));
}

class Accessibility : public QtGameTest, public ::testing::WithParamInterface<Place> {};

// Every form: a frame (a dialog, whose labels are read out, when nothing in it takes the
// focus), and every control a player can use has a name; nothing decorative (lines and the
// title's lights are drawn without a name) is listed.
TEST_P(Accessibility, FormsAreFramesWithNamedControls) {
  QWidget* w = Window(GetParam());
  const bool only_to_read = app.Form(GetParam()).TabOrder().empty();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), only_to_read ? QAccessible::Dialog : QAccessible::Window);
  EXPECT_EQ(only_to_read, GetParam() == Place::Rules) << "a window to read that is not the rules";
  for (const Node& n : ChildrenOf(w)) {
    const bool usable = n.role == QAccessible::Button || n.role == QAccessible::CheckBox ||
                        n.role == QAccessible::EditableText || n.role == QAccessible::Client;
    if (usable) {
      EXPECT_FALSE(n.name.isEmpty()) << FormOf(GetParam()).id << ": an unnamed control of role " << n.role;
    }
    EXPECT_NE(n.name, QString::fromUtf8("●")) << FormOf(GetParam()).id << ": a light is listed";
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, Accessibility, ::testing::ValuesIn(tarnivo::testing::Places()));

TEST_F(Accessibility, ControlsSayWhatTheyAre) {
  const auto main = ChildrenOf(Window(Place::Main));
  for (const char* stop : {"STOP（左）", "STOP（中）", "STOP（右）"})
    EXPECT_EQ(Count(main, QString::fromUtf8(stop)), 1) << stop;
  EXPECT_EQ(Count(main, QStringLiteral("STOP")), 0);
  EXPECT_EQ(Count(main, QString::fromUtf8("リール：Space スタート、← ↓ → ストップ、B ベット、M マックス、Ctrl クリア")),
            1);
  EXPECT_EQ(Count(main, QStringLiteral("BET")), 1);  // captions name the rest
  const auto shop = ChildrenOf(Window(Place::Shop));
  for (const char* colour :
       {"背景（赤）", "背景（青）", "背景（黄）", "背景（緑）", "背景（紫）", "背景（水）", "背景（白）"}) {
    EXPECT_EQ(Count(shop, QString::fromUtf8(colour)), 1) << colour;
  }
  EXPECT_EQ(Count(shop, QString::fromStdString(app.Ui<ShopForm>().ticks[0].Caption())), 0);  // its own caption
  // Captions stay as they were.
  EXPECT_EQ(static_cast<QAbstractButton*>(platform.WidgetOf(app.Ui<MainForm>().stops[0]))->text(),
            QStringLiteral("STOP"));
}

TEST_F(Accessibility, DecorativeControlsAreLeftOut) {
  QWidget* title = Window(Place::Title);
  const auto nodes = ChildrenOf(title);
  EXPECT_EQ(Count(nodes, QString::fromUtf8("●")), 0);
  EXPECT_EQ(Count(nodes, QStringLiteral("START")), 1);
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(title);
  for (int i = 0; i < top->childCount(); ++i) EXPECT_EQ(top->indexOfChild(top->child(i)), i);
  // The main screen's guide lines are no children either: none of its children is a line.
  QWidget* main = Window(Place::Main);
  for (const Control& c : app.Form(Place::Main).Controls()) {
    if (c.GetKind() != Kind::Line) continue;
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(platform.WidgetOf(c));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main)->indexOfChild(line), -1) << c.Name();
  }
}

}  // namespace
}  // namespace tarnivo::ui::testing
