#pragma once
// A label: the view of most captions, the reels and the amounts included.
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "ui/control.h"
#include "ui/qt/view.h"

namespace tarnivo::ui::qtview {

class LookBlock;

class LabelView final : public QLabel, public ControlView {
 public:
  LabelView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;
  const QFont& DrawFont() const { return draw_font_; }
  const QString& Caption() const { return caption_; }
  // Whether each look (caption, font, colours) is rendered once and kept for reuse.
  bool KeepsLooks() const;
  // Whether a look block may paint this label, when shown: opaque, of a fixed size.
  bool Gatherable() const;
  // Whether it is drawn from kept looks (KeepsLooks, as last measured).
  bool DrawsFromLooks() const { return large_glyphs_; }
  // Paints the part `piece` of the label placed at `at` (the painter's coordinates).
  void PaintPart(QPainter& p, const QPoint& at, const QRect& piece) const;
  // Puts the part `piece` (label coordinates) of a one-line caption into `target`, the
  // label's top left at `at` (pixels of a target at scale 1), from glyphs drawn once each
  // at each place within a pixel, where no two glyphs' ink meets: the pixels Qt's own
  // drawing gives. False, with the part left to be painted, where it cannot.
  bool ComposePart(QImage& target, const QPoint& at, const QRect& piece);
  // The label as it looks now at this pixel ratio; only for labels that keep their looks.
  const QImage& LookImage(qreal dpr);
  // The block that paints this label instead of the label itself, or none.
  void SetBlock(LookBlock* block) { block_ = block; }
  bool InBlock() const { return block_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QRect TextRect() const;
  void Render(QPainter& p) const;
  // Repaints part of the label, through its block when one paints it.
  void Repaint(const QRect& r);
  // Whether the caption is drawn from the glyphs looked up once, and what a change from
  // `before` to the caption repaints then.
  bool DrawsOneLine() const;
  QRect ChangedGlyphs(const QString& before) const;

  // An auto-sized label takes the size of its caption on one line.
  void FitToCaption();
  // A word that cannot wrap and is wider than the label (the substitute fonts have
  // wider digits than the originals) is drawn condensed rather than cut off.
  void Refit();
  struct Fit {
    int stretch = 100;
    int pixels = 0;  // a smaller pixel size, or 0 for the font's own
    bool operator==(const Fit&) const = default;
  };
  QRect FitRect() const;
  Fit Measure(const QString& caption) const;
  bool FitsOnOneLine(const QString& caption, int width);
  int InkMargin() const;
  std::pair<qreal, qreal> OneLinePlace(const QString& text, const QRect& r) const;
  void DrawOneLine(QPainter& p, const QRect& r) const;
  QColor fore_, back_;
  QFont draw_font_;
  QString font_key_;
  QString caption_;  // QLabel's text is left empty for labels of large glyphs
  bool large_glyphs_ = false;
  // Per caption, its kept look and the box that look inks; a reel's few digits are found
  // here on every frame without building the pixmap cache's key.
  struct KeptLook {
    QPixmap look;
    QImage image;  // the same pixels
    QRect ink;
  };
  QHash<QString, KeptLook> kept_;
  // The rows any kept look inks: a change repaints them all, so that the boxes of the
  // reels in a row share their top and bottom and make a simple region.
  QRect ink_rows_;
  const KeptLook& CurrentLook(qreal dpr);
  const KeptLook* current_ = nullptr;  // the caption's, while the look holds
  bool looks_stale_ = true;            // colours, size, font, state or pixel ratio changed
  void ForgetLook();
  // Returns whether it asked for a repaint.
  bool ApplyCaption(const QString& caption);
  // What the last push took from the model.
  std::string applied_caption_;
  Color applied_fore_ = 0, applied_back_ = 0;
  bool colours_known_ = false;
  QString look_prefix_;  // the pixmap cache key without the caption
  bool prefix_enabled_ = true;
  qreal prefix_dpr_ = 1;
  Fit last_fit_{-1, 0};
  QHash<QString, Fit> fit_of_;
  // The glyphs of the Latin-1 characters in font(), looked up once each: captions of
  // them that fit on one line are measured and drawn without text shaping.
  static constexpr quint32 kUnknownGlyph = 0xFFFFFFFF;
  struct Latin1Glyphs {
    QRawFont raw;
    std::array<quint32, 256> index;  // 0: not in the font
    std::array<float, 256> advance;
    // A glyph drawn alone on the background, by glyph and place within a pixel, and the
    // columns its ink takes (first > last: none); for ComposePart, in one look only.
    struct Cell {
      QImage image;
      int first = 0;
      int last = -1;
      bool whole = true;
    };
    QHash<quint64, Cell> cells;
    QRgb cells_fore = 0;
    QRgb cells_back = 0;
    QImage::Format cells_format = QImage::Format_Invalid;
    int cells_height = 0;
  };
  std::unique_ptr<Latin1Glyphs> glyphs_;
  LookBlock* block_ = nullptr;
  bool one_line_ = false;
  bool pressed_ = false;
};

}  // namespace tarnivo::ui::qtview
