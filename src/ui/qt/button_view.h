#pragma once
// Command buttons and check boxes.
#include <QCheckBox>
#include <QColor>
#include <QPushButton>

#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

class ButtonView final : public QPushButton, public ControlView {
 public:
  ButtonView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  // The caption centred and wrapped in r, in the button-text colour.
  void DrawCaption(QPainter& p, const QRect& r) const;
  QColor face_;
};

class CheckView final : public QCheckBox, public ControlView {
 public:
  CheckView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  // The model toggles the mark (the runtime sets Value, which raises Click), so the
  // widget never toggles itself.
  void nextCheckState() override {}
  void focusInEvent(QFocusEvent* e) override;
};

}  // namespace tarnivo::ui::qtview
