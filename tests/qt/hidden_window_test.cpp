// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A hidden window keeps none of its pixels (its native window with its backing store, its
// captions' looks), and is shown again as it was.
#include <QImage>
#include <QWindow>

#include "qt_fixture.h"
#include "ui/qt/caption_cache.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

TEST_F(QtTest, AHiddenWindowLetsGoOfItsPixelsAndIsShownAgainAsItWas) {
  Form& f = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Label1").At(300, 300, 1335, 1455).WithFont(72).Back(0xFFFFFF).WithCaption("7");
  });
  QWidget* window = Show(f);
  RunFor(30);
  const QImage before = window->grab().toImage();
  qtview::CaptionCache& looks = qtview::CaptionCache::Shared();
  const qsizetype kept = looks.LookCount();
  ASSERT_GT(kept, 0);

  rt.Run([&f] { f.Hide(); });
  RunFor(30);
  EXPECT_EQ(window->windowHandle(), nullptr);
  EXPECT_EQ(window->backingStore(), nullptr);
  EXPECT_LT(looks.LookCount(), kept);

  Show(f);
  RunFor(30);
  EXPECT_EQ(window->grab().toImage(), before);
}

}  // namespace
}  // namespace tarnivo::ui::testing
