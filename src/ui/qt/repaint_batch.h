#pragma once
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace tarnivo::ui::qtview {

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

}  // namespace tarnivo::ui::qtview
