// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "support/harness.h"

namespace tarnivo::testing {
namespace {

TEST(AppTest, FirstReferenceCreatesAFormAndRunsLoadOnce) {
  Game g;
  EXPECT_FALSE(g.app.Exists(Place::Main));
  g.Start();
  EXPECT_TRUE(g.app.Exists(Place::Main));
  g.S().Money = 5;
  g.app.Form(Place::Main);  // a second reference does not run Load again
  EXPECT_EQ(g.S().Money, 5);
}

// Two rows for one place or under one name would hide one of the screens.
TEST(AppTest, EachFormIsRegisteredOnceUnderItsOwnNameAndOthersAreRefused) {
  Game g;
  g.Start();
  std::set<Place> places;
  std::set<std::string> ids;
  for (const FormEntry& e : FormTable()) {
    EXPECT_TRUE(places.insert(e.place).second) << e.id << " registered twice";
    EXPECT_TRUE(ids.insert(e.id).second) << e.id << " registered twice";
    EXPECT_EQ(g.app.Form(e.place).Name(), e.id);
  }
  EXPECT_THROW(g.app.Form(static_cast<Place>(FormTable().size())), std::logic_error);
}

}  // namespace
}  // namespace tarnivo::testing
