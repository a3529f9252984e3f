// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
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
  // The font the caption is drawn in: the button's, condensed where a word is too wide
  // to wrap and would be cut.
  const QFont& DrawFont() const { return draw_font_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // The room the caption is laid out in, and how it is laid out there.
  QRect CaptionRect() const { return rect().adjusted(3, 3, -3, -3); }
  static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  void Refit();
  // The caption centred and wrapped in r, in the button-text colour.
  void DrawCaption(QPainter& p, const QRect& r) const;
  QColor face_;
  QFont draw_font_;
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
