#pragma once
// A label: the view of every caption but the reels'.
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <array>
#include <memory>
#include <string>

#include "ui/control.h"
#include "ui/qt/caption.h"
#include "ui/qt/view.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

class LabelView final : public QLabel, public ControlView {
 public:
  LabelView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;
  const QFont& DrawFont() const { return draw_font_; }
  const QString& Caption() const { return caption_; }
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
  QRect TextRect() const;
  // An auto-sized label takes the size of its caption on one line.
  void FitToCaption();
  // A word that cannot wrap and is wider than the label (the substitute fonts have
  // wider digits than the originals) is drawn condensed rather than cut off.
  void Refit();
  QRect FitRect() const;
  bool FitsOnOneLine(const QString& caption, int width);
  void ApplyCaption(const QString& caption);

  QColor fore_, back_;
  QFont draw_font_;
  QString caption_;  // QLabel's own text stays empty: the view draws its caption itself
  // What the last push took from the model.
  std::string applied_caption_;
  Color applied_fore_ = 0, applied_back_ = 0;
  bool colours_known_ = false;
  Fit last_fit_{-1, 0};
  QHash<QString, Fit> fit_of_;
  // The advances of the Latin-1 characters in font(), looked up once each: a caption of
  // them whose advances add up to less than the label's width fits without measuring.
  static constexpr quint32 kUnknownGlyph = 0xFFFFFFFF;
  struct Latin1Advances {
    QRawFont raw;
    std::array<quint32, 256> index;  // 0: not in the font
    std::array<float, 256> advance;
  };
  std::unique_ptr<Latin1Advances> advances_;
  QuietChanges spoken_;
  bool pressed_ = false;
};

}  // namespace tarnivo::ui::qtview
