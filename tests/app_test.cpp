#include <gtest/gtest.h>

#include "harness.h"

namespace tarnivo::testing {
namespace {

TEST(AppTest, FirstReferenceCreatesAFormAndRunsLoadOnce) {
  Game g;
  EXPECT_FALSE(g.app.Exists(1));
  g.Start();
  EXPECT_TRUE(g.app.Exists(1));
  g.S().Money = 5;
  g.app.Form1();  // a second reference does not run Load again
  EXPECT_EQ(g.S().Money, 5);
}

}  // namespace
}  // namespace tarnivo::testing
