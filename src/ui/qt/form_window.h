#pragma once
// The top-level window of a form.
#include <QColor>
#include <QWidget>
#include <functional>

#include "ui/form.h"
#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

class FormWindow final : public QWidget, public View {
 public:
  // fit_to_screen: a form larger than the screen's available area is scaled down.
  FormWindow(Form& form, Host& host, bool fit_to_screen = true);
  // The factor of every place, size, font and line of the form (1: as described).
  double Scale() const { return scale_; }
  QWidget* Widget() override { return this; }
  void Apply() override;
  Form& Model() const { return *form_; }
  // Runs once, soon after the window's first paint.
  std::function<void()> after_first_paint;
  // Places the window before it is first shown: its client area centred on the
  // screen's available area, or its frame at its own place.
  void PlaceBeforeFirstShow();
  // Once shown (the frame is known), moves the window inside the available area where
  // it would fall outside it.
  void KeepOnScreenAfterFirstShow();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Form* form_;
  Host* host_;
  double scale_ = 1;
  QColor back_;
  bool placed_ = false;
  bool checked_ = false;
};

}  // namespace tarnivo::ui::qtview
