#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "harness.h"

namespace tarnivo::testing {
namespace {

TEST(AppTest, FirstReferenceCreatesAFormAndRunsLoadOnce) {
  Game g;
  EXPECT_FALSE(g.app.Exists(1));
  g.Start();
  EXPECT_TRUE(g.app.Exists(1));
  g.S().Money = 5;
  g.app.Form(1);  // a second reference does not run Load again
  EXPECT_EQ(g.S().Money, 5);
}

// Two entries under one number would hide one of the screens.
TEST(AppTest, EachFormIsRegisteredOnceUnderItsOwnNameAndOthersAreRefused) {
  Game g;
  g.Start();
  std::set<int> numbers;
  for (const FormEntry& e : FormTable()) {
    EXPECT_TRUE(numbers.insert(e.number).second) << "Form" << e.number << " registered twice";
    EXPECT_EQ(g.app.Form(e.number).Name(), "Form" + std::to_string(e.number));
  }
  EXPECT_THROW(g.app.Form(0), std::logic_error);
  EXPECT_THROW(g.app.Form(*numbers.rbegin() + 1), std::logic_error);
}

}  // namespace
}  // namespace tarnivo::testing
