// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The retained model of one classic forms control. The game reads and writes these
// properties; a view (the Qt backend) is told of every change and renders from them.
#include <functional>
#include <string>
#include <vector>

#include "ui/color.h"

namespace tarnivo::ui {

class Form;
class Runtime;

enum class Kind { Label, CommandButton, CheckBox, TextBox, Line, PictureBox, Timer };
enum class Align { Left, Center, Right };
// What a screen reader calls a control. Default: by its kind (a label is static text, a
// button a push button, ...).
enum class Role { Default, Button, Cell, Text, Keys, ReelCell };

struct Font {
  std::string face = "ＭＳ Ｐゴシック";
  double points = 9.0;
  bool bold = false;
  bool italic = false;
  bool strike = false;
};

class Control {
 public:
  Control(Form& owner, Kind kind, std::string name, int index);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Identity.
  Kind GetKind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  std::string QualifiedName() const;    // "Label15(3)" or "Command5"
  Form& Owner() const { return *owner_; }

  // --- Run-time properties (the game changes these) ---
  const std::string& Caption() const { return caption_; }
  // The game's own text, a literal or a catalogue entry: shown in the chosen language.
  void SetCaption(const char* msgid);
  // Any other text is shown as it is: what the player typed or the save holds, a number,
  // a text already composed from a translated pattern. Nothing is looked up twice.
  void SetCaption(const std::string& text);
  // TextBox text; setting a different text raises Change at once, on the same stack.
  const std::string& Text() const { return caption_; }
  void SetText(const std::string& t);
  // The control's own flag: true on a hidden form too.
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  // For a timer, enabling an enabled timer changes nothing (its count keeps running).
  void SetEnabled(bool e);
  Color ForeColor() const { return fore_; }
  void SetForeColor(Color c);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  Color BorderColor() const { return border_color_; }
  void SetBorderColor(Color c);
  // CheckBox value 0 or 1; setting a different value from code raises Click.
  int Value() const { return value_; }
  void SetValue(int v);

  // --- Static description (set once by the form description) ---
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int X1() const { return left_; }
  int Y1() const { return top_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  const Font& GetFont() const { return font_; }
  Align Alignment() const { return align_; }
  bool HasBorder() const { return has_border_; }
  bool Transparent() const { return transparent_; }
  bool Graphical() const { return graphical_; }
  bool Multiline() const { return multiline_; }
  // A multi-line box with a vertical scroll bar, shown while its text runs past the bottom.
  bool VerticalScrollBar() const { return vertical_scroll_bar_; }
  int Interval() const { return interval_; }
  int BorderWidth() const { return border_width_; }
  bool ClockAligned() const { return clock_aligned_; }
  bool AutoSized() const { return auto_sized_; }
  // What a screen reader calls the control; empty: its caption.
  const std::string& AccessibleName() const { return accessible_name_; }
  // The name a screen reader reads: the accessible name, else the caption; a board cell
  // adds what it holds ("マス（中央）、○").
  std::string SpokenName() const;
  Role AccessibleRole() const;
  // What a sighted player reads beside the control (its price, the mark of the current
  // choice, a level): the captions of the shown controls it is described by, in order.
  std::string Description() const;
  // A label that takes clicks: it takes the keyboard focus, Space and Return click it.
  bool Pressable() const { return pressable_; }
  // Reachable by Tab: the windowed controls and the pressable labels.
  bool Focusable() const;
  // Lines, lights and shapes: nothing a player reads or uses.
  bool IsDecorative() const { return decorative_ || kind_ == Kind::Line; }

  // Fluent setters used by the form descriptions.
  Control& At(int left, int top, int width, int height);
  Control& From(int x1, int y1, int x2, int y2);  // Line
  Control& WithCaption(std::string c);
  Control& WithFont(double points, bool bold = false, bool italic = false);
  Control& Face(std::string face);
  Control& Strike();
  Control& Fore(Color c);
  Control& Back(Color c);
  Control& LineColor(Color c);
  Control& LineWidth(int w);
  Control& Border(bool b = true);
  Control& TransparentBack();
  Control& AlignTo(Align a);
  Control& Centered() { return AlignTo(Align::Center); }
  Control& Hidden();
  Control& GraphicalStyle();
  Control& MultiLine();
  Control& WithVerticalScrollBar();
  Control& WithInterval(int ms, bool enabled);
  // Ticks whose only effect is showing the clock: a view may deliver them when the
  // shown second changes rather than every interval.
  Control& AlignedToClock();
  // A label whose size follows its caption (one line, from its left and top); the
  // description's width and height hold only until the view measures the caption.
  Control& AutoSize();
  Control& WithAccessibleName(std::string name);
  Control& WithRole(Role role);
  // A label the player clicks; it is a button to a screen reader unless a role is given.
  Control& TakesClicks();
  Control& Decorative();
  // beside's caption, while beside is shown, is part of this control's description;
  // a change of it is a change of this control.
  Control& DescribedBy(Control& beside);

  // --- Events: the behaviour classes set these ---
  std::function<void()> on_click;
  std::function<void()> on_change;
  std::function<void(int key_code)> on_key_down;
  std::function<void()> on_timer;

  // Raise an event from game code (a handler acting as a click of another control).
  void RaiseClick();
  void RaiseChange();
  void RaiseKeyDown(int key);

 private:
  void Touched();
  Runtime& Rt() const;

  Form* owner_;
  Kind kind_;
  std::string name_;
  int index_;

  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  Color fore_ = kDefaultColor;
  Color back_ = kDefaultColor;
  Color border_color_ = kDefaultColor;
  int value_ = 0;

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0, x2_ = 0, y2_ = 0;
  Font font_;
  Align align_ = Align::Left;
  bool has_border_ = false;
  bool transparent_ = false;
  bool graphical_ = false;
  bool multiline_ = false;
  bool vertical_scroll_bar_ = false;
  int interval_ = 0;
  int border_width_ = 1;
  bool clock_aligned_ = false;
  bool auto_sized_ = false;
  std::string accessible_name_;
  Role role_ = Role::Default;
  bool pressable_ = false;
  bool decorative_ = false;
  std::vector<Control*> described_by_;
  std::vector<Control*> describes_;
};

}  // namespace tarnivo::ui
