// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Bold captions stay bold at every size: Qt emboldens a face without a bold cut only
// where it draws from its glyph cache, below 64 device pixels, so the large bold
// captions (the hell level's 72 pt reels, the exploration's 48 pt caption) are
// emboldened by the view. Also run at 150 % and 200 %, and on a real X server.
#include <QImage>

#include "qt_fixture.h"
#include "ui/qt/reel_view.h"

namespace tarnivo::ui::testing {
namespace {

// Columns with ink, and inked pixels, against a white background.
struct Ink {
  int columns = 0;
  int pixels = 0;
};

Ink InkOf(const QImage& img) {
  Ink ink;
  for (int x = 0; x < img.width(); ++x) {
    int column = 0;
    for (int y = 0; y < img.height(); ++y) column += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    ink.columns += column > 0 ? 1 : 0;
    ink.pixels += column;
  }
  return ink;
}

struct BoldCase {
  const char* what;
  double points;
  const char* caption;
  bool in_reels;
};

class BoldCaptions : public QtTest, public ::testing::WithParamInterface<BoldCase> {
 protected:
  QImage Grab(const Control& c) {
    QWidget* w = W(c);
    if (auto* reels = dynamic_cast<qtview::ReelView*>(w)) {
      return reels->grab(reels->CellRect(static_cast<std::size_t>(reels->IndexOf(c)))).toImage();
    }
    return w->grab().toImage();
  }
};

TEST_P(BoldCaptions, CarryMoreInkThanRegularOnes) {
  const BoldCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.Size(9000, 4800);
    for (const bool bold : {true, false}) {
      Control& l = f.Add(Kind::Label, bold ? "Bold" : "Regular")
                       .At(120, bold ? 120 : 2400, 8000, 1800)
                       .WithFont(c.points, bold)
                       .Back(0xFFFFFF)
                       .Fore(0x000000)
                       .WithCaption(c.caption);
      if (c.in_reels) f.GroupReels({&l});
    }
  });
  Show(f);
  platform.Flush();
  const Ink bold = InkOf(Grab(f["Bold"]));
  const Ink regular = InkOf(Grab(f["Regular"]));
  const qreal dpr = W(f["Bold"])->devicePixelRatioF();
  ASSERT_GT(regular.pixels, 100) << c.what;
  EXPECT_GT(bold.columns, regular.columns) << c.what << " at " << dpr << "x";
  EXPECT_GT(static_cast<double>(bold.pixels) / regular.pixels, 1.15) << c.what << " at " << dpr << "x";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoldCaptions,
                         ::testing::Values(BoldCase{"hell_reel", 72, "1234567890", true},
                                           BoldCase{"large_label", 72, "7", false},
                                           BoldCase{"complete_caption", 48, "Tarnivo", false},
                                           BoldCase{"small_label", 14.25, "$1,000", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarnivo::ui::testing
