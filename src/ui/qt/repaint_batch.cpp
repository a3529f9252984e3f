/*
 * Collects the rectangles to repaint by window and widget while a batch is open, and hands them to
 * Qt when the outermost batch ends. The state is static, so nested batches share one list.
 */
#include "ui/qt/repaint_batch.h"

#include <algorithm>

#include "ui/qt/reel_view.h"

namespace tarnivo::ui::qtview {

RepaintBatch::~RepaintBatch() {
  if (--depth_ > 0) return;
  std::vector<Pending> pending;
  // The shared list is emptied first, because a repaint runs paint code at once and a request made
  // there must not alter the list being walked.
  pending.swap(pending_);
  for (Pending& p : pending) {
    for (Pending::Part& part : p.parts) {
      if (part.widget.isNull()) continue;
      std::sort(part.rects.begin(), part.rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
      });
      QRegion region;
      for (const QRect& r : part.rects) region += r;
      // Qt paints a repaint at once, alone: only a window's single change goes so.
      if (p.parts.size() == 1) {
        // A LookBlock may paint the region itself; if it declines, the ordinary repaint does it.
        auto* block = dynamic_cast<LookBlock*>(part.widget.data());
        if (block == nullptr || !block->PaintNow(region)) part.widget->repaint(region);
      } else {
        part.widget->update(region);
      }
    }
  }
}

void RepaintBatch::Request(QWidget* w, const QRect& r) {
  if (r.isEmpty()) return;
  if (depth_ == 0) {
    w->update(r);
    return;
  }
  QWidget* window = w->window();
  // Two labels in one window thus share an entry with two parts, and both wait for the event loop.
  auto it = std::find_if(pending_.begin(), pending_.end(), [window](const Pending& p) { return p.window == window; });
  if (it == pending_.end()) it = pending_.insert(pending_.end(), Pending{window, {}});
  auto part = std::find_if(it->parts.begin(), it->parts.end(), [w](const Pending::Part& p) { return p.widget == w; });
  if (part == it->parts.end()) part = it->parts.insert(it->parts.end(), Pending::Part{w, {}});
  part->rects.push_back(r);
}

}  // namespace tarnivo::ui::qtview
