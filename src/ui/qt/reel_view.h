#pragma once
// The labels of a form painted together, one pass a frame.
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarnivo::ui::qtview {

class LabelView;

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

}  // namespace tarnivo::ui::qtview
