// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The reel cells a form description names as a group (the main screen's nine, the hell
// level's twelve), shown by one widget that paints the cells in its paintEvent from
// shared looks and asks Qt to update only the cells that change. Each cell stays a
// control of the model: it is clicked, and heard by screen readers, on its own.
#include <QAccessible>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/qt/caption.h"
#include "ui/qt/view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

class ReelView final : public QWidget {
 public:
  // cells: labels of the form the widget lies on, each opaque and of a fixed size.
  ReelView(const std::vector<Control*>& cells, Host& host, QWidget* form);
  ~ReelView() override;
  ReelView(const ReelView&) = delete;
  ReelView& operator=(const ReelView&) = delete;

  std::size_t CellCount() const { return cells_.size(); }
  // What the platform pushes a cell's changes through.
  View& CellView(std::size_t i) { return cells_[i]->view; }
  const Control& CellControl(std::size_t i) const { return *cells_[i]->control; }
  // The cell's place in this widget's coordinates.
  QRect CellRect(std::size_t i) const { return cells_[i]->rect; }
  const QString& CellCaption(std::size_t i) const { return cells_[i]->caption; }
  // The font a cell is described in, at the form's scale.
  const QFont& CellFont(std::size_t i) const { return cells_[i]->font; }
  // The cell that shows the control, or -1.
  int IndexOf(const Control& c) const;
  bool CellShown(std::size_t i) const { return cells_[i]->visible; }
  // The cell as screen readers see it: a child of the form's frame.
  QAccessibleInterface* CellAccessible(std::size_t i);
  // A cell's new number reaches screen readers once it has held for kSteadyMs: a spinning
  // column changes every frame and is told when it stops, not sixty times a second (the
  // game itself says that a spin started and what each column stopped on).
  static constexpr int kSteadyMs = 250;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  class Cell;
  class CellViewOf final : public ControlView {
   public:
    CellViewOf(Control& c, Host& host, ReelView& reel, std::size_t index)
        : ControlView(c, host), reel_(&reel), index_(index) {}
    QWidget* Widget() override { return reel_; }
    void Apply() override { reel_->ApplyCell(index_); }

   private:
    ReelView* reel_;
    std::size_t index_;
  };
  class Cell {
   public:
    Cell(Control& c, Host& host, ReelView& reel, std::size_t index);
    Control* control;
    CellViewOf view;
    QRect rect;
    QFont font;       // at the form's scale
    QFont draw_font;  // fitted to the caption
    QString caption;
    std::string applied_caption;
    QColor fore, back;
    bool visible = true;
    bool enabled = true;
    bool untold = false;    // a changed number screen readers have not been told of
    QElapsedTimer changed;  // since the number last changed
    QAccessible::Id accessible = 0;
  };

  void ApplyCell(std::size_t i);
  // Tells screen readers the numbers that have held long enough; waits for the others.
  void TellSteadyCells();
  // Shows the cells that are visible, and what lies beneath the others.
  void ApplyShown();
  CaptionStyle StyleOf(const Cell& c) const;
  int CellAt(const QPoint& at) const;

  Host* host_;
  std::vector<std::unique_ptr<Cell>> cells_;
  int pressed_ = -1;
  QTimer steady_;
};

}  // namespace tarnivo::ui::qtview
