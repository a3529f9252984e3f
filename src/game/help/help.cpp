// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/help/help.h"

#include "i18n/i18n.h"

namespace tarnivo {

namespace {

using i18n::Fill;
using i18n::Tr;

// A section: its heading, then its paragraphs, a blank line between each.
void Section(std::string& body, const char* heading, std::initializer_list<std::string> paragraphs) {
  // The separator goes in front of a section, not after it, so the first heading starts the body
  // and the last paragraph ends it with no stray blank line.
  if (!body.empty()) body += "\n\n";
  // Only the heading is translated here. Paragraphs arrive already translated, because some have
  // had values filled into them and would no longer match a source text.
  body += Tr(heading);
  for (const std::string& p : paragraphs) body += "\n\n" + p;
}

}  // namespace

ui::HelpText ComposeHelp(const HelpFacts& facts) {
  std::string body;
  // These figures are written by hand and must follow the code: PayOut, kDebtLimit and the timer
  // intervals. At 100 per bet on 8 directions, three 6s pay 100 × 8 × 6 × 2 = 9,600, but three 7s
  // pay 100 × 8 × 7 = 5,600. The first pocket money comes after 2 + 1.5 + 1.5 = 5 seconds, from
  // the start, chain and pay timers in turn.
  Section(body, N_("■ 遊び方"),
          {Tr(N_("所持金 $80,000 から始まります。3×3 のリールに賭けられる方向は８つ（中段、下段、上段、左・中・右の列、"
                 "２本の斜め）。BET を押すたびに、盤の横の１から８の順に１方向ずつ、１BETあたりの金額（はじめは 100）"
                 "を賭けます。MAX は８方向すべてに賭け、CLEAR は賭け金を返します。賭け金は賭けたときに所持金から引かれ"
                 "ます。")),
           Tr(N_("START でリールが回り、各列の STOP で止まります。最後の列が止まると、賭けた方向を決まった順に調べ、"
                 "３つの数字がそろった最初の方向に配当があります：１BETあたりの金額 × 賭けた方向の数 × そろった数字 × "
                 "2。")),
           Tr(N_("７が３つそろうと大当たり：１BETあたりの金額 × 賭けた方向の数 × 7 が支払われ、30 秒間のフィーバーが"
                 "始まります。フィーバーの間、リールはいちばん大きい３つの数字だけを出します。ゲーム紹介の「１分間」"
                 "「方向×数字×100」とは違い、実際の配当とフィーバーはここに書いたとおりです。")),
           Tr(N_("所持金はマイナスにもなります。ただし所持金が $-8,000 以下ではずれると、ゲームはそこで終わります"
                 "（セーブはされません）。")),
           Tr(N_("おこづかい：入っている間は、5 秒後から 1.5 秒ごとに $1,000 がもらえます。")),
           Fill(Tr(N_("{} は、所持金を日本円にするといくらかを見せ、セーブして終わります。ウィンドウの閉じるボタンも"
                      "同じです。")),
                {Tr("END")}),
           Fill(Tr(N_("{} では背景の色、１BETの上限（200、300、500、1000）、リールの数字（99 まで）とヒントを買えます。"
                      "{} で、買った背景と１BETあたりの金額を選びます。{} は宝石を探して磨くゲーム、○×ゲームは二人で"
                      "遊ぶ○×で、どちらも地獄編につながります。")),
                {Tr("Shop"), Tr("設定"), Tr("旅に出る")})});
  // The main screen's keys hang on the bar's own on_key_down, hence the condition about focus. The
  // last paragraph passes いいえ twice because each {} takes the next value in order.
  Section(body, N_("■ キー"),
          {Tr(N_("どの画面でも：Tab と Shift+Tab でフォーカスを移し、Space か Return でフォーカスのあるものを押します。"
                 "F1 でこのヘルプを開きます。")),
           Tr(N_("メイン画面：リールの下のバーにフォーカスがある間（画面を開いたときと START の後）、Space でスタート、"
                 "← ↓ → で左・中・右の列をストップ、B でベット、M でマックス、Ctrl でクリアします。")),
           Tr(N_("○×ゲーム：Tab で盤のマスに移り、Space か Return で印を置きます。")),
           Fill(Tr(N_("メッセージは Return か Space で閉じます。{}／{} の問いでは Escape が {} です。")),
                {Tr("はい"), Tr("いいえ"), Tr("いいえ")})});
  std::string where = Fill(
      Tr(N_(
          "セーブの枠は１つ、ファイル SaveDate.txt です。{} でセーブし、{} でロードします。END でもセーブされます。")),
      {Tr("セーブ"), Tr("ロード")});
  std::string places =
      Tr(N_("デスクトップのメニューから起動すると ~/.local/share/tarnivo/SaveDate.txt（XDG_DATA_HOME の下）"
            "に、tarnivo --save-dir フォルダー ではそのフォルダーに、それ以外では起動したフォルダーに"
            "置かれます。"));
  // With no known path, the paragraph naming this run's file is dropped, not shown with nothing
  // after its colon.
  if (facts.save_file.empty()) {
    Section(body, N_("■ セーブ"), {where, places});
  } else {
    Section(body, N_("■ セーブ"), {where, Fill(Tr(N_("このゲームのセーブ：{}")), {facts.save_file}), places});
  }

  ui::HelpText help;
  help.title = Tr(N_("Tarnivo のヘルプ"));
  help.body = body;
  help.close_button = Tr(N_("閉じる"));
  help.about_button = Tr(N_("Tarnivo について"));
  help.about_title = help.about_button;
  help.about =
      Fill(Tr(N_("Tarnivo {}\n日本語で遊ぶスロットゲーム。\n\nMIT ライセンスのもとで配布しています"
                 "（/usr/share/doc/tarnivo/copyright）。\n\n画面の文字は IPA フォント（IPAゴシック、IPAPゴシック、"
                 "IPA明朝、IPAP明朝）で、IPA フォントライセンス v1.0 のもとで使っています。")),
           {facts.version});
  return help;
}

}  // namespace tarnivo
