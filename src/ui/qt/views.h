#pragma once
// The widgets that show the model: one top-level window per form and one plain widget
// per control. Each view renders from the model when the platform pushes a change to
// it (at most once per display frame) and reports the player's acts to its host.
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/form.h"

namespace tarnivo::ui::qtview {

// What the views tell the platform. The platform forwards to the runtime while the
// run lasts and drops everything afterwards.
class Host {
 public:
  virtual ~Host() = default;
  virtual void Click(Control& c) = 0;
  virtual void Text(Control& c, const std::string& text) = 0;
  virtual void Key(Control& c, int virtualKey) = 0;
  virtual void FocusIn(Control& c) = 0;
  virtual void Close(Form& f) = 0;
};

// Makes game windows frames to screen readers and leaves decorative controls out of
// their children. Idempotent; needs a QApplication.
void InstallAccessibility();

// A model object with a widget that is refreshed from it.
class View {
 public:
  virtual ~View() = default;
  virtual QWidget* Widget() = 0;
  // Pushes the model's current properties to the widget.
  virtual void Apply() = 0;
  bool dirty = false;
};

class LookBlock;
class LabelView;

class FormWindow final : public QWidget, public View {
 public:
  // fitToScreen: a form larger than the screen's available area is scaled down.
  FormWindow(Form& form, Host& host, bool fitToScreen = true);
  // The factor of every place, size, font and line of the form (1: as described).
  double Scale() const { return scale_; }
  QWidget* Widget() override { return this; }
  void Apply() override;
  Form& Model() const { return *form_; }
  // Runs once, soon after the window's first paint.
  std::function<void()> afterFirstPaint;
  // Places the window before it is first shown: its client area centred on the
  // screen's available area, or its frame at its own place.
  void PlaceBeforeFirstShow();
  // Once shown (the frame is known), moves the window inside the available area where
  // it would fall outside it.
  void KeepOnScreenAfterFirstShow();
  // Once the controls' widgets are built: the opaque labels that nothing lies on are
  // painted together, one pass a frame.
  void GatherLooks();
  // A control's widget changed its place, size or visibility.
  void LayoutChanged();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Form* form_;
  LookBlock* block_ = nullptr;
  Host* host_;
  double scale_ = 1;
  QColor back_;
  bool placed_ = false;
  bool checked_ = false;
};

// The parts every control view shares: geometry, font, visible, enabled, focus report.
class ControlView : public View {
 public:
  ControlView(Control& c, Host& host) : control_(&c), host_(&host) {}
  Control& Model() const { return *control_; }

 protected:
  void Setup(QWidget* w);  // geometry, font, start state
  // The scale of the form window the control lies on.
  static double ScaleOf(const QWidget* w);
  void ApplyCommon(QWidget* w);  // visible, enabled
  Control* control_;
  Host* host_;
};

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

// One opaque widget over the opaque labels of a form (the reels, the amounts): it paints
// the changed parts of all of them in one pass a frame, where each label would take a
// paint event, a painter and Qt's region work of its own. Its mask is the union of the
// labels it paints, so what lies between them shows as before; clicks pass through to
// the labels, and screen readers see the labels, not the block.
class LookBlock final : public QWidget {
 public:
  explicit LookBlock(QWidget* form);
  // Takes the gatherable labels that no later sibling overlaps; after any change of
  // place, size or visibility on the form.
  void Review();
  // A part of a label the block paints has changed.
  void Changed(const LabelView& label, const QRect& inLabel);
  // Paints `region` (block coordinates) straight into the window's pixels and shows it;
  // false where it cannot, and nothing is done.
  bool PaintNow(const QRegion& region);
  // The frames PaintNow has shown, of all blocks: Qt's update passes do not see them.
  static std::uint64_t PaintedNow() { return painted_now_; }
  struct Target;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // `painter` opens the painter for the pieces a row copy cannot take.
  void Paint(const Target& t, const std::function<QPainter&()>& painter, const QRegion& region);

  std::vector<LabelView*> labels_;  // in stacking order, bottom first
  static inline std::uint64_t painted_now_ = 0;
};

// While one lives, the repaints the labels ask for collect per widget, and when the last
// ends each widget gets one region, built in order: a region of the reels' boxes is then
// cheap, where added as they come each box is merged into all the others. A window with
// one changed widget (the block, while the reels spin) repaints it there and then, so the
// frame posts no update request and takes no further turn of the event loop; Qt repaints
// each such call alone, so more widgets wait for the event loop and share one pass.
// Without a batch a repaint waits for the event loop, as QWidget::update.
class RepaintBatch {
 public:
  RepaintBatch() { ++depth_; }
  ~RepaintBatch();
  RepaintBatch(const RepaintBatch&) = delete;
  RepaintBatch& operator=(const RepaintBatch&) = delete;
  static void Request(QWidget* w, const QRect& r);

 private:
  struct Pending {
    QPointer<QWidget> window;
    struct Part {
      QPointer<QWidget> widget;
      std::vector<QRect> rects;  // in the widget's coordinates
    };
    std::vector<Part> parts;
  };
  static inline int depth_ = 0;
  static inline std::vector<Pending> pending_;
};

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
  void focusInEvent(QFocusEvent* e) override;
  // Every paste and drop comes here: only text is taken, as plain text.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool applying_ = false;
};

// A line drawn on the form: transparent to the mouse, never focused.
class LineView final : public QWidget, public ControlView {
 public:
  LineView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPoint p1_, p2_;
  int pen_width_ = 1;
  QColor colour_;
};

// A picture box: takes the keyboard focus and reports key presses.
class PictureView final : public QWidget, public ControlView {
 public:
  PictureView(Control& c, Host& host, QWidget* parent);
  QWidget* Widget() override { return this; }
  void Apply() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  QColor back_;
  bool pressed_ = false;
};

}  // namespace tarnivo::ui::qtview
