// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A label: the view of every caption but the reels'. Its properties are the model's
// caption and colours and the font fitted to the caption; paintEvent draws them.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>

#include "ui/control.h"
#include "ui/qt/caption.h"
#include "ui/qt/view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

class LabelView final : public QWidget, public ControlView {
 public:
  LabelView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // The label's font, condensed or made smaller where the caption would not fit.
  const QFont& DrawFont() const { return draw_font_; }
  void SetColours(const QColor& fore, const QColor& back);
  // Whether its looks are rendered once and shared (glyphs Qt draws as outlines).
  bool KeepsLooks() const;
  // A press from a screen reader's action: a click.
  void Press() { host_->Click(*control_); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  CaptionStyle Style() const;
  // An auto-sized label takes the size of its caption on one line.
  void FitToCaption();
  // The font fitted to the caption in the part of the label inside its form.
  void Refit();
  QRect FitRect() const;

  QString caption_;
  QColor fore_, back_;
  QFont draw_font_;
  // What the last push took from the model: most pushes leave a label as it was.
  std::string applied_caption_;
  Color applied_fore_ = 0, applied_back_ = 0;
  bool colours_known_ = false;
  QuietChanges spoken_;
  bool pressed_ = false;
};

}  // namespace tarnivo::ui::qtview
