// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/gems/gems_screen.h"

#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {

// The search numbers that hit each gem: the first finds its stone, the others polish it.
struct Column {
  int first_number;
  std::array<int, 4> other_numbers;
};

constexpr std::array<Column, GemsScreen::kGems> kColumns = {{
    {10, {20, 30, 40, 50}},
    {11, {21, 31, 41, 51}},
    {66, {55, 77, 88, 99}},
    {28, {25, 32, 35, 44}},
    {52, {60, 70, 80, 90}},
}};

const Column& ColumnOf(int gem) { return kColumns[static_cast<std::size_t>(gem)]; }

constexpr const char* kNoMoney = N_("お金が足りません");

}  // namespace

GemsScreen::GemsScreen(Services& game, GemsForm& ui) : Screen(game, ui.form), ui_(ui) {
  ui_.search.on_click = [this] { SearchClick(); };
  ui_.explain.on_click = [this] { ExplainClick(); };
  ui_.question.on_change = [this] { QuestionChange(); };
  ui_.exit.on_click = [this] { ExitClick(); };
  // The window's close box leaves as the exit button does.
  form_.on_close_request = [this] { ExitClick(); };
  ui_.complete.on_click = [this] { CompleteClick(); };
  for (int g = 0; g < kGems; ++g) ui_.polish[static_cast<std::size_t>(g)].on_click = [this, g] { PolishClick(g); };
  form_.on_load = [this] { Load(); };
  // A polish button is heard with the stage shown above it.
  for (std::size_t g = 0; g < kGems; ++g) {
    for (ui::Control& stage : ui_.stages[g]) ui_.polish[g].DescribedBy(stage);
  }
}

// --- Column controls ---

std::int16_t& GemsScreen::Level(int gem) const {
  PlayerState& s = game_.State();
  switch (gem) {
    case 0: return s.RubyLevel;
    case 1: return s.SapphireLevel;
    case 2: return s.EmeraldLevel;
    case 3: return s.SugiliteLevel;
    default: return s.AmethystLevel;
  }
}

bool GemsScreen::IsComplete(int gem) const { return Level(gem) == kComplete; }

bool GemsScreen::AllComplete() const {
  for (int g = 0; g < kGems; ++g) {
    if (!IsComplete(g)) return false;
  }
  return true;
}

void GemsScreen::HideBars(int gem) {
  for (ui::Control& bar : ui_.bars[static_cast<std::size_t>(gem)]) bar.SetVisible(false);
}

// An open column shows exactly one stage label. A load during the run may leave the
// shown stage out of step with the level, so the others are hidden, not just the one below.
void GemsScreen::ShowStage(int gem, int level) {
  const auto& stages = ui_.stages[static_cast<std::size_t>(gem)];
  for (int l = 0; l < GemsForm::kStages; ++l) stages[static_cast<std::size_t>(l)].SetVisible(l == level);
}

void GemsScreen::ShowFinished(int gem) {
  const auto g = static_cast<std::size_t>(gem);
  ui_.status[g].SetVisible(true);
  ShowStage(gem, kComplete);
  ui_.names[g].SetVisible(true);
  ui_.stars[g].SetVisible(true);
  ui_.polish[g].SetVisible(false);
}

void GemsScreen::ShowPoints() { ui_.points.SetCaption(FormatPoints(game_.State().Money)); }

// What a listener hears after a search or a polish: the gem, its stage and how far its
// polish has come (the bars a sighted player sees), and the points left.
void GemsScreen::AnnounceGem(int gem) {
  const auto g = static_cast<std::size_t>(gem);
  const std::string& name = ui_.names[g].Caption();
  std::string said;
  if (GemFound[g] == 0) {
    said = i18n::Fill(i18n::Tr("{}、{}"), {name, ui_.points.Caption()});
  } else if (IsComplete(gem)) {
    said = i18n::Fill(i18n::Tr("{}、{}、{}"), {name, ui_.stages[g][kComplete].Caption(), ui_.points.Caption()});
  } else {
    const int level = std::clamp<int>(Level(gem), 0, kComplete);
    said = i18n::Fill(i18n::Tr("{}、{}、研磨度 {}/10、{}"),
                      {name, ui_.stages[g][static_cast<std::size_t>(level)].Caption(), FormatPlain(PolishCount[g]),
                       ui_.points.Caption()});
  }
  game_.Rt().Announce(said);
}

// --- Handlers ---

void GemsScreen::Load() {
  ShowPoints();
  for (int g = 0; g < kGems; ++g) {
    const std::int16_t level = Level(g);
    // An edited save may hold any level: one outside 1..5 shows as closed, and is not
    // complete.
    if (level == kComplete) {
      ShowFinished(g);
      GemFound[static_cast<std::size_t>(g)] = 1;
    } else if (level >= 1 && level < kComplete) {
      ui_.polish[static_cast<std::size_t>(g)].SetVisible(true);
      ui_.status[static_cast<std::size_t>(g)].SetVisible(true);
      ShowStage(g, level);
      GemFound[static_cast<std::size_t>(g)] = 1;
    }
  }
}

void GemsScreen::SearchClick() {
  ui::Runtime& rt = game_.Rt();
  PlayerState& s = game_.State();
  if (AllComplete()) {
    rt.MsgBox("コンプリートしてます");
    return;
  }
  if (s.Money < kSearchCost) {
    rt.MsgBox(kNoMoney);
    return;
  }
  SearchNumber = static_cast<std::int16_t>(std::clamp(static_cast<int>(rt.Rnd() * 100 + 1), 1, 100));
  SatAdd(s.Money, -kSearchCost);
  ShowPoints();

  bool any_hit = false;
  for (int g = 0; g < kGems; ++g) {
    const Column& c = ColumnOf(g);
    const bool other = std::find(c.other_numbers.begin(), c.other_numbers.end(), SearchNumber) != c.other_numbers.end();
    // The first number of a finished gem finds nothing; its other numbers still hit it.
    const bool hit = other || (SearchNumber == c.first_number && !IsComplete(g));
    GemHit[static_cast<std::size_t>(g)] = hit ? 1 : 0;
    any_hit = any_hit || hit;
  }
  if (!any_hit) {
    rt.MsgBox("何もありませんでした");
    rt.Announce(ui_.points.Caption());
  }

  for (int g = 0; g < kGems; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    if (GemHit[gi] != 1) continue;
    GemHit[gi] = 0;
    if (IsComplete(g)) continue;
    if (GemFound[gi] == 0) {
      rt.MsgBox("石ころを見つけた！");
      // A found stone is level 0, whatever an edited save said outside 0..5.
      if (Level(g) < 0 || Level(g) > kComplete) Level(g) = 0;
      ui_.polish[gi].SetVisible(true);
      ui_.status[gi].SetVisible(true);
      ShowStage(g, 0);
      GemFound[gi] = 1;
    } else {
      PolishStep(g);  // already paid for by the search
    }
    AnnounceGem(g);
  }
}

void GemsScreen::ExplainClick() { ui_.question.SetText(ui_.explanation.Text()); }

void GemsScreen::QuestionChange() {
  // Each test reads the text as the previous step left it; setting it raises this
  // handler again at once, and none of the fixed texts is a phrase.
  if (ui_.question.Text() == "説明求む") ui_.question.SetText(ui_.explanation.Text());
  if (ui_.question.Text() == "宝石何があるの？") ui_.question.SetText(ui_.gem_list.Text());
  if (ui_.question.Text() == "このゲーム面白いの？") {
    for (int k = 1; k <= 100; ++k)
      game_.Rt().MsgBox(i18n::Fill(i18n::Tr("いいえ　(あと{}回)"), {std::to_string(101 - k)}));
  }
  if (ui_.question.Text() == "こんにちは") ui_.question.SetText(ui_.sigh.Text());
}

void GemsScreen::ExitClick() {
  form_.Hide();
  game_.Nav().Show(Place::Main);
  game_.Money().Show(MoneyDisplay::Where::Main);
  if (AllComplete()) ui_.complete.SetVisible(true);
}

void GemsScreen::PolishClick(int gem) {
  PlayerState& s = game_.State();
  if (s.Money < kPolishCost) {
    game_.Rt().MsgBox(kNoMoney);
    return;
  }
  SatAdd(s.Money, -kPolishCost);
  ShowPoints();
  if (!IsComplete(gem)) PolishStep(gem);  // else the charge stands
  AnnounceGem(gem);
}

void GemsScreen::PolishStep(int gem) {
  const auto gi = static_cast<std::size_t>(gem);
  SatAdd(PolishCount[gi], 1);
  if (PolishCount[gi] <= 9) {
    const int level = std::clamp<int>(Level(gem), 0, kComplete);
    game_.Rt().MsgBox(
        i18n::Fill(i18n::Tr("{}の研磨度が上がった！"), {ui_.stages[gi][static_cast<std::size_t>(level)].Caption()}));
    ui_.bars[gi][static_cast<std::size_t>(PolishCount[gi] - 1)].SetVisible(true);
    return;
  }
  PolishCount[gi] = 0;
  SatAdd(Level(gem), 1);
  LevelUp(gem);
}

void GemsScreen::LevelUp(int gem) {
  ui::Runtime& rt = game_.Rt();
  const auto gi = static_cast<std::size_t>(gem);
  if (Level(gem) == 1) {
    // The first level-up tells a plain stone from a rough gem.
    rt.Reseed();
    StoneDraw = static_cast<std::int16_t>(std::clamp(static_cast<int>(2 * rt.Rnd() + 1), 1, 2));
    if (StoneDraw == 1) {
      rt.MsgBox("ただの石ころのようだ");
      Level(gem) = 0;
      GemFound[gi] = 0;
      PolishCount[gi] = 0;
      ui_.polish[gi].SetVisible(false);
      ui_.status[gi].SetVisible(false);
      ShowStage(gem, -1);
      HideBars(gem);
      StoneDraw = 0;
      return;
    }
    rt.MsgBox("なにかの原石のようだ");
    ShowStage(gem, 1);
    HideBars(gem);
  }
  const int level = std::clamp<int>(Level(gem), 1, kComplete);
  if (level == kComplete) {
    rt.MsgBox("完成した");
    ShowFinished(gem);
  } else {
    rt.MsgBox("状態変化");
    ShowStage(gem, level);
  }
  HideBars(gem);
  StoneDraw = 0;
}

void GemsScreen::CompleteClick() {
  game_.Nav().Show(Place::Main);
  form_.Hide();
  game_.Nav().Show(Place::Hell);
}

}  // namespace tarnivo
