/*
 * Runs paid searches and polishing that raise five gems to level 5. A search matches a drawn
 * number against each gem's column: a hit opens an unfound gem at level 0, or gives a found one
 * the same PolishStep as a paid polish click. Every tenth step goes on to LevelUp, which shows the
 * new stage or turns the stone back to unfound. Levels and money live in the shared PlayerState,
 * found flags and polish counts in the screen, so Load opens columns from the levels alone.
 */
#include "games/gems/gems_screen.h"

#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

namespace {

struct Column {
  const char* nameLabel;
  int nameIndex;
  const char* polishButton;
  int polishIndex;
  const char* stageLabel;
  const char* bar;
  int firstNumber;
  std::array<int, 4> otherNumbers;
};

// Rows follow the gem index that Level switches on. All 25 numbers differ, so one draw hits at
// most one gem; a repeated number would let a single search hit two.
constexpr std::array<Column, GemsScreen::kGems> kColumns = {{
    {"Label1", 0, "Command7", 0, "Label12", "Label7", 10, {20, 30, 40, 50}},
    {"Label2", -1, "Command2", -1, "Label15", "Label8", 11, {21, 31, 41, 51}},
    {"Label3", -1, "Command3", -1, "Label16", "Label9", 66, {55, 77, 88, 99}},
    {"Label4", -1, "Command4", -1, "Label17", "Label10", 28, {25, 32, 35, 44}},
    {"Label5", -1, "Command5", -1, "Label18", "Label11", 52, {60, 70, 80, 90}},
}};

const Column& ColumnOf(int gem) { return kColumns[static_cast<std::size_t>(gem)]; }

constexpr const char* kNoMoney = N_("お金が足りません");

}  // namespace

GemsScreen::GemsScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_["Command9"].onClick = [this] { SearchClick(); };
  form_["Command6"].onClick = [this] { ExplainClick(); };
  form_["Text2"].onChange = [this] { QuestionChange(); };
  form_["Command1"].onClick = [this] { ExitClick(); };
  form_["Label19"].onClick = [this] { CompleteClick(); };
  // g is captured by value, so each button keeps its own gem after the loop.
  for (int g = 0; g < kGems; ++g) PolishButton(g).onClick = [this, g] { PolishClick(g); };
  form_.onLoad = [this] { Load(); };
}

// --- Column controls ---

std::int16_t& GemsScreen::Level(int gem) const {
  PlayerState& s = app_.State();
  // Callers write through the returned reference straight into the player state. An index outside
  // 0 to 3 falls to the last gem.
  switch (gem) {
    case 0: return s.RubyLevel;
    case 1: return s.SapphireLevel;
    case 2: return s.EmeraldLevel;
    case 3: return s.SugiliteLevel;
    default: return s.AmethystLevel;
  }
}

bool GemsScreen::IsComplete(int gem) const { return Level(gem) >= kComplete; }

bool GemsScreen::AllComplete() const {
  for (int g = 0; g < kGems; ++g) {
    if (!IsComplete(g)) return false;
  }
  return true;
}

ui::Control& GemsScreen::PolishButton(int gem) const {
  return form_(ColumnOf(gem).polishButton, ColumnOf(gem).polishIndex);
}
ui::Control& GemsScreen::Status(int gem) const { return form_("Label6", gem); }
ui::Control& GemsScreen::Stage(int gem, int level) const { return form_(ColumnOf(gem).stageLabel, level); }
ui::Control& GemsScreen::Bar(int gem, int i) const { return form_(ColumnOf(gem).bar, i); }
ui::Control& GemsScreen::NameLabel(int gem) const { return form_(ColumnOf(gem).nameLabel, ColumnOf(gem).nameIndex); }
ui::Control& GemsScreen::Star(int gem) const { return form_("Label13", gem); }

void GemsScreen::HideBars(int gem) {
  for (int i = 0; i < kBars; ++i) Bar(gem, i).SetVisible(false);
}

// An open column shows exactly one stage label. A load during the run may leave the
// shown stage out of step with the level, so the others are hidden, not just the one below.
void GemsScreen::ShowStage(int gem, int level) {
  for (int l = 0; l <= kComplete; ++l) Stage(gem, l).SetVisible(l == level);
}

void GemsScreen::ShowFinished(int gem) {
  Status(gem).SetVisible(true);
  ShowStage(gem, kComplete);
  NameLabel(gem).SetVisible(true);
  Star(gem).SetVisible(true);
  PolishButton(gem).SetVisible(false);
}

void GemsScreen::ShowPoints() { form_["Label14"].SetCaption(FormatPoints(app_.State().Money)); }

// --- Handlers ---

void GemsScreen::Load() {
  ShowPoints();
  // Level 0 is stored both for an unfound stone and for a found one not yet raised, so neither
  // branch opens its column.
  for (int g = 0; g < kGems; ++g) {
    const std::int16_t level = Level(g);
    // An edited save may hold any level: above 5 shows as finished, below 1 as closed.
    if (level >= kComplete) {
      ShowFinished(g);
      GemFound[static_cast<std::size_t>(g)] = 1;
    } else if (level >= 1) {
      PolishButton(g).SetVisible(true);
      Status(g).SetVisible(true);
      ShowStage(g, level);
      GemFound[static_cast<std::size_t>(g)] = 1;
    }
  }
}

void GemsScreen::SearchClick() {
  ui::Runtime& rt = app_.Rt();
  PlayerState& s = app_.State();
  if (AllComplete()) {
    rt.MsgBox("コンプリートしてます");
    return;
  }
  if (s.Money < kSearchCost) {
    rt.MsgBox(kNoMoney);
    return;
  }
  // A draw of 0.275 gives 28.5, cut to 28, the first number of gem 3; the clamp keeps the result
  // within the table's range of 1 to 100.
  SearchNumber = static_cast<std::int16_t>(std::clamp(static_cast<int>(rt.Rnd() * 100 + 1), 1, 100));
  SatAdd(s.Money, -kSearchCost);
  ShowPoints();

  bool anyHit = false;
  for (int g = 0; g < kGems; ++g) {
    const Column& c = ColumnOf(g);
    const bool other = std::find(c.otherNumbers.begin(), c.otherNumbers.end(), SearchNumber) != c.otherNumbers.end();
    // The first number of a finished gem finds nothing; its other numbers still hit it.
    const bool hit = other || (SearchNumber == c.firstNumber && !IsComplete(g));
    GemHit[static_cast<std::size_t>(g)] = hit ? 1 : 0;
    anyHit = anyHit || hit;
  }
  if (!anyHit) rt.MsgBox("何もありませんでした");

  for (int g = 0; g < kGems; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    if (GemHit[gi] != 1) continue;
    GemHit[gi] = 0;
    // With gem 0 finished, a draw of 20 ends here: the search stays paid, and the hit has already
    // suppressed the nothing-found message.
    if (IsComplete(g)) continue;
    if (GemFound[gi] == 0) {
      rt.MsgBox("石ころを見つけた！");
      // A found stone is level 0, whatever an edited save said below that.
      if (Level(g) < 0) Level(g) = 0;
      PolishButton(g).SetVisible(true);
      Status(g).SetVisible(true);
      ShowStage(g, 0);
      GemFound[gi] = 1;
    } else {
      PolishStep(g);  // already paid for by the search
    }
  }
}

void GemsScreen::ExplainClick() { form_["Text2"].SetText(form_["Text1"].Text()); }

void GemsScreen::QuestionChange() {
  ui::Control& box = form_["Text2"];
  // Each test reads the text as the previous step left it; setting it raises this
  // handler again at once, and none of the fixed texts is a phrase.
  if (box.Text() == "説明求む") box.SetText(form_["Text1"].Text());
  if (box.Text() == "宝石何があるの？") box.SetText(form_["Text3"].Text());
  if (box.Text() == "このゲーム面白いの？") {
    for (int k = 1; k <= 100; ++k) app_.Rt().MsgBox(i18n::Fill(i18n::Tr("いいえ　(あと{}回)"), {std::to_string(101 - k)}));
  }
  if (box.Text() == "こんにちは") box.SetText(form_["Text4"].Text());
}

void GemsScreen::ExitClick() {
  form_.Hide();
  ui::Form& main = app_.Form1();
  main.Show();
  main["Label5"].SetCaption(Dollars(app_.State().Money));
  // Set on the form just hidden, so the label is there when this screen is next shown; clicking it
  // runs CompleteClick.
  if (AllComplete()) form_["Label19"].SetVisible(true);
}

void GemsScreen::PolishClick(int gem) {
  PlayerState& s = app_.State();
  if (s.Money < kPolishCost) {
    app_.Rt().MsgBox(kNoMoney);
    return;
  }
  SatAdd(s.Money, -kPolishCost);
  ShowPoints();
  if (IsComplete(gem)) return;  // the charge stands
  PolishStep(gem);
}

void GemsScreen::PolishStep(int gem) {
  const auto gi = static_cast<std::size_t>(gem);
  SatAdd(PolishCount[gi], 1);
  // Steps 1 to 9 each light one more bar, step 1 showing bar 0 and step 9 bar 8. The tenth resets
  // the count and raises the level instead.
  if (PolishCount[gi] <= 9) {
    // The message names the stage by its label's caption; the clamp keeps an out-of-range level on
    // an existing label.
    const int level = std::clamp<int>(Level(gem), 0, kComplete);
    app_.Rt().MsgBox(i18n::Fill(i18n::Tr("{}の研磨度が上がった！"), {Stage(gem, level).Caption()}));
    Bar(gem, PolishCount[gi] - 1).SetVisible(true);
    return;
  }
  PolishCount[gi] = 0;
  SatAdd(Level(gem), 1);
  LevelUp(gem);
}

void GemsScreen::LevelUp(int gem) {
  ui::Runtime& rt = app_.Rt();
  const auto gi = static_cast<std::size_t>(gem);
  if (Level(gem) == 1) {
    // The first level-up tells a plain stone from a rough gem.
    rt.Reseed();
    // Draws below 0.5 give 1, a plain stone, and the rest give 2: 0.3 makes 1.6, cut to 1, and 0.7
    // makes 2.4, cut to 2.
    StoneDraw = static_cast<std::int16_t>(std::clamp(static_cast<int>(2 * rt.Rnd() + 1), 1, 2));
    if (StoneDraw == 1) {
      rt.MsgBox("ただの石ころのようだ");
      // Level, found flag and count all go back to the unfound state, so a later search can find
      // this gem again and its next first level-up draws anew.
      Level(gem) = 0;
      GemFound[gi] = 0;
      PolishCount[gi] = 0;
      PolishButton(gem).SetVisible(false);
      Status(gem).SetVisible(false);
      ShowStage(gem, -1);
      HideBars(gem);
      StoneDraw = 0;
      return;
    }
    rt.MsgBox("なにかの原石のようだ");
    ShowStage(gem, 1);
    HideBars(gem);
  }
  // A rough gem also falls through to here, so it gets the general state-change message after its
  // own and stage 1 is set again.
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
  app_.Form1().Show();
  form_.Hide();
  app_.Form8().Show();
}

}  // namespace tarnivo
