// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Text boxes: one line and many.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

class LineEditView final : public QLineEdit, public ControlView {
 public:
  LineEditView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool applying_ = false;  // the model's own text going in
};

class TextAreaView final : public QPlainTextEdit, public ControlView {
 public:
  TextAreaView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Every paste and drop comes here: only text is taken, as plain text.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool applying_ = false;
};

}  // namespace tarnivo::ui::qtview
