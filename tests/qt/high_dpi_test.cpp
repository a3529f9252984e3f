// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Renders that must look as they do at 1x on scaled screens too. The suite runs in the
// normal pass and again under QT_SCALE_FACTOR=1.5 and 2 (see CMakeLists.txt).
#include <QImage>
#include <QPixmap>

#include "qt_fixture.h"
#include "ui/palette.h"

namespace tarnivo::ui::testing {
namespace {

int DarkPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
  }
  return n;
}

class HighDpi : public QtTest {
 protected:
  QImage Grab(const Control& c) {
    platform.Flush();
    return W(c)->grab().toImage();
  }
  // The ink of a bold rendering against the same text at regular weight.
  double InkRatio(const Control& bold, const Control& regular) {
    const int thin = DarkPixels(Grab(regular));
    EXPECT_GT(thin, 0);
    return thin == 0 ? 0 : static_cast<double>(DarkPixels(Grab(bold))) / thin;
  }
};

TEST_F(HighDpi, BoldButtonCaptionsStayBold) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::CommandButton, "G1")
        .At(0, 0, 1695, 615)
        .WithCaption("BET")
        .WithFont(20.25, true)
        .Back(colors::kWhite)
        .GraphicalStyle();
    f.Add(Kind::CommandButton, "G2")
        .At(0, 700, 1695, 615)
        .WithCaption("BET")
        .WithFont(20.25)
        .Back(colors::kWhite)
        .GraphicalStyle();
    f.Add(Kind::CommandButton, "S1").At(1800, 0, 1815, 735).WithCaption("Shop").WithFont(21.75, true);
    f.Add(Kind::CommandButton, "S2").At(1800, 800, 1815, 735).WithCaption("Shop").WithFont(21.75);
    // Labels measure their fonts before the first paint, as the main screen's do; a font
    // measured at 1x is what Qt then scales without its bold.
    f.Add(Kind::Label, "L1").At(0, 1400, 1695, 615).WithCaption("BET").WithFont(20.25, true);
    f.Add(Kind::Label, "L2").At(1800, 1600, 1815, 615).WithCaption("Shop").WithFont(21.75, true);
  });
  Show(f);
  // Bold carries about half as much ink again as regular at 1x; drawn from a font
  // scaled by the painter it falls to under 1.3 at 2x.
  const qreal dpr = W(f["G1"])->devicePixelRatioF();
  EXPECT_GT(InkRatio(f["G1"], f["G2"]), 1.4) << "graphical button at " << dpr << "x";
  EXPECT_GT(InkRatio(f["S1"], f["S2"]), 1.4) << "standard button at " << dpr << "x";
}

TEST_F(HighDpi, TheBoldMinchoTitleIsEmboldened) {
  Form& f = MakeForm([](Form& f) {
    f.Size(7000, 2200);
    f.Add(Kind::Label, "Title")
        .At(0, 0, 6015, 855)
        .WithCaption("Tarnivo")
        .Face("HGP明朝B")
        .WithFont(48, false, true)
        .Back(colors::kWhite);
    f.Add(Kind::Label, "Plain")
        .At(0, 1000, 6015, 855)
        .WithCaption("Tarnivo")
        .Face("IPAPMincho")
        .WithFont(48, false, true)
        .Back(colors::kWhite);
  });
  Show(f);
  EXPECT_GT(InkRatio(f["Title"], f["Plain"]), 1.15) << "at " << W(f["Title"])->devicePixelRatioF() << "x";
}

// The outermost device pixels of a bordered label are the border's, with no line of
// the fill outside it: both the cached large-glyph looks and plain painting.
TEST_F(HighDpi, LabelBordersReachTheEdge) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Cell")
        .At(0, 0, 1335, 1455)
        .WithCaption("8")
        .WithFont(72)
        .Back(colors::kWhite)
        .Border()
        .Centered();
    f.Add(Kind::Label, "Stake").At(1500, 0, 1695, 615).WithFont(12).Back(colors::kWhite).Border().Centered();
  });
  Show(f);
  for (const char* name : {"Cell", "Stake"}) {
    const QImage img = Grab(f[name]);
    const int w = img.width(), h = img.height();
    const QPoint edges[] = {{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}};
    for (const QPoint& p : edges) {
      EXPECT_LT(qGray(img.pixel(p)), 100) << name << " at " << p.x() << "," << p.y() << " of " << w << "x" << h;
    }
  }
}

}  // namespace
}  // namespace tarnivo::ui::testing
