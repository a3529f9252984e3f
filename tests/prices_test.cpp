// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Every caption that shows a price shows what its click charges, in every language: the
// captions are built from the amounts the rules charge, and this walks them all.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "support/harness.h"
#include "support/roles.h"

namespace tarnivo::testing {
namespace {

constexpr std::int32_t kRich = 10000000;

// The amounts a caption shows: after "$" and, for the exploration, before "pt".
std::vector<std::int64_t> Amounts(const std::string& caption, const std::regex& pattern) {
  std::vector<std::int64_t> out;
  for (std::sregex_iterator it(caption.begin(), caption.end(), pattern), end; it != end; ++it) {
    out.push_back(std::stoll((*it)[1].str()));
  }
  return out;
}
const std::regex kDollars(R"(\$([0-9]+))");
const std::regex kPoints("([0-9]+) ?(pt|ｐｔ)");

struct Priced {
  const char* what;
  std::function<Seen(Game&)> caption;
  int nth;                             // which of the caption's prices is this click's
  std::function<void(Game&)> prepare;  // makes the offer clickable
  std::function<void(Game&)> buy;
};

void ToShop(Game& g) {
  g.StartToMain();
  MainRoles(g).Shop().Click();
}
void ToGems(Game& g) {
  g.StartToMain();
  MainRoles(g).Travel().Click();
}
// A search that finds the ruby's stone: its first number, drawn as Int(r × 100 + 1).
void FindRuby(Game& g) {
  g.platform.randoms.push_back((10 - 0.5) / 100.0);
  GemsRoles(g).Search().Click();
}

std::vector<Priced> Cases() {
  std::vector<Priced> cases;
  for (int k = 0; k < kColourCount; ++k) {
    cases.push_back({"colour", [k](Game& g) { return ShopRoles(g).ColourPrice(k); }, 0, ToShop,
                     [k](Game& g) {
                       ShopRoles(g).Colour(k).Click();
                       ShopRoles(g).BuyColours().Click();
                     }});
  }
  for (int level = 1; level <= 4; ++level) {
    cases.push_back({"bet limit", [level](Game& g) { return ShopRoles(g).BetLimit(level); }, 0,
                     [level](Game& g) {
                       ToShop(g);
                       g.S().Money = kRich;
                       for (int l = 1; l < level; ++l) ShopRoles(g).BetLimit(l).Click();
                     },
                     [level](Game& g) { ShopRoles(g).BetLimit(level).Click(); }});
  }
  cases.push_back({"noughts and crosses", [](Game& g) { return ShopRoles(g).TicTacToe(); }, 0,
                   [](Game& g) {
                     ToShop(g);
                     g.S().PurchaseCount = 9;  // the next purchase, the tenth, opens the offer
                     ShopRoles(g).HintBuy(0).Click();
                   },
                   [](Game& g) { ShopRoles(g).TicTacToe().Click(); }});
  for (auto caption : {&ShopRoles::ReelPrice, &ShopRoles::ReelHelp}) {
    cases.push_back({"reel number", [caption](Game& g) { return (ShopRoles(g).*caption)(); }, 0, ToShop,
                     [](Game& g) { ShopRoles(g).ReelPlus().Click(); }});
  }
  for (int hint = 0; hint < 2; ++hint) {
    cases.push_back({"hint", [hint](Game& g) { return ShopRoles(g).HintBuy(hint); }, 0, ToShop,
                     [hint](Game& g) { ShopRoles(g).HintBuy(hint).Click(); }});
  }
  cases.push_back({"search", [](Game& g) { return GemsRoles(g).Explanation(); }, 0, ToGems,
                   [](Game& g) { GemsRoles(g).Search().Click(); }});
  cases.push_back({"polish", [](Game& g) { return GemsRoles(g).Explanation(); }, 1,
                   [](Game& g) {
                     ToGems(g);
                     g.S().Money = kRich;
                     FindRuby(g);
                   },
                   [](Game& g) { GemsRoles(g).Polish(0).Click(); }});
  return cases;
}

class PricedCaption : public ::testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  PricedCaption() { EXPECT_TRUE(i18n::SetLanguage(std::get<0>(GetParam()))); }
  ~PricedCaption() override { i18n::SetLanguage("ja"); }
};

TEST_P(PricedCaption, ShowsWhatItsClickCharges) {
  const Priced c = Cases()[static_cast<std::size_t>(std::get<1>(GetParam()))];
  SCOPED_TRACE(c.what);
  Game g;
  c.prepare(g);
  g.S().Money = kRich;
  const std::string caption = c.caption(g).Caption();
  const std::vector<std::int64_t> dollars = Amounts(caption, kDollars);
  ASSERT_GT(dollars.size(), static_cast<std::size_t>(c.nth)) << caption;

  c.buy(g);
  const std::int64_t charged = kRich - g.S().Money;
  EXPECT_GT(charged, 0) << caption;
  EXPECT_EQ(dollars[static_cast<std::size_t>(c.nth)], charged) << caption;
  // The exploration shows the cost in points as well.
  const std::vector<std::int64_t> points = Amounts(caption, kPoints);
  if (!points.empty()) {
    EXPECT_EQ(points[static_cast<std::size_t>(c.nth)] * kDollarsPerPoint, charged) << caption;
  }
}

INSTANTIATE_TEST_SUITE_P(Captions, PricedCaption,
                         ::testing::Combine(::testing::Values("ja", "en"),
                                            ::testing::Range(0, static_cast<int>(Cases().size()))),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

// The table above holds every priced caption of every form: a price added to a caption
// without a row here fails.
class AllPricedCaptions : public ::testing::TestWithParam<const char*> {
 protected:
  AllPricedCaptions() { EXPECT_TRUE(i18n::SetLanguage(GetParam())); }
  ~AllPricedCaptions() override { i18n::SetLanguage("ja"); }
};

TEST_P(AllPricedCaptions, AreInTheTable) {
  Game g;
  g.StartToMain();
  // Each row reaches its control in a game of its own: compare them by form and name.
  std::set<std::string> table;
  for (const Priced& c : Cases()) {
    Game h;
    c.prepare(h);
    const ui::Control& control = c.caption(h).Get();
    table.insert(control.Owner().Name() + "." + control.QualifiedName());
  }
  std::set<std::string> found;
  for (const FormEntry& e : FormTable()) {
    g.app.Rt().Run([&g, &e] { g.app.Form(e.place); });
    for (const ui::Control& control : g.app.Form(e.place).Controls()) {
      const std::string& text = control.Caption();
      // A money label ("$80,000") shows money, not a price.
      if (std::regex_search(text, kDollars) && !std::regex_match(text, std::regex(R"(-?\$-?[0-9,]*)"))) {
        found.insert(g.app.Form(e.place).Name() + "." + control.QualifiedName());
      }
    }
  }
  EXPECT_EQ(found, table);
}

INSTANTIATE_TEST_SUITE_P(Languages, AllPricedCaptions, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tarnivo::testing
