// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "web/web_platform.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/runtime.h"
#include "ui/system_look.h"

// The page's side is the object page/start.js hands the module as Module.page: each
// message below is one of its methods, called with named fields (page/messages.js lists
// them). Strings cross as JavaScript strings (embind converts UTF-8 both ways).
using emscripten::val;

namespace tarnivo::ui {

namespace {

// Deadlines run on this clock, which counts from the page's start and does not jump when the wall
// clock is set.
TickScheduler::Micros NowMicros() { return static_cast<TickScheduler::Micros>(emscripten_get_now() * 1000.0); }

val Page() {
  static const val page = val::module_property("page");
  return page;
}

TickScheduler::Micros UntilNextWallSecond() {
  const auto us = static_cast<std::int64_t>(val::global("Date").call<double>("now") * 1000.0);
  return 1'000'000 - us % 1'000'000;
}

// A colour as CSS: the model's system colours as the browser's own; empty for the default.
std::string Css(Color c) {
  if (c == kDefaultColor) return {};
  if (IsSystemColor(c)) {
    const std::optional<SystemRole> role = SystemRoleOf(c);
    if (!role) return {};
    switch (*role) {
      case SystemRole::Window: return "Canvas";
      case SystemRole::WindowText: return "CanvasText";
      case SystemRole::Highlight: return "Highlight";
      case SystemRole::HighlightText: return "HighlightText";
      case SystemRole::ButtonFace: return "ButtonFace";
      case SystemRole::ButtonText: return "ButtonText";
      case SystemRole::GreyText: return "GrayText";
      default: return {};  // no CSS system colour plays the part
    }
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "rgb(%d,%d,%d)", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Label: return "label";
    case Kind::CommandButton: return "button";
    case Kind::CheckBox: return "check";
    case Kind::TextBox: return "text";
    case Kind::Line: return "line";
    case Kind::PictureBox: return "picture";
    case Kind::Timer: return "timer";
  }
  return "label";
}

const char* BorderName(BorderStyle b) {
  switch (b) {
    case BorderStyle::FixedDialog: return "dialog";
    case BorderStyle::FixedToolWindow: return "tool";
    case BorderStyle::Sizable: return "sizable";
    case BorderStyle::FixedSingle: break;
  }
  return "single";
}

const char* RoleName(Role r) {
  switch (r) {
    case Role::Button: return "button";
    case Role::Cell: return "cell";
    case Role::Text: return "text";
    case Role::Keys: return "keys";
    case Role::ReelCell: return "reel";
    case Role::Default: break;
  }
  return "";
}

const char* AlignName(Align a) {
  switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
  }
  return "left";
}

}  // namespace

WebPlatform::WebPlatform() : scheduler_(UntilNextWallSecond) { Reseed(); }

// False before a runtime is attached and after End. Callers ask again once handlers have run,
// since a handler may have ended the run.
bool WebPlatform::Live() const { return rt_ != nullptr && !rt_->Ended(); }

// ---------------------------------------------------------------- the model into the page

namespace {

// What a control is, once: where it lies, its face and the kind of element it becomes.
val DescriptionOf(const Control& c, int id) {
  val d = val::object();
  d.set("id", id);
  d.set("kind", std::string(KindName(c.GetKind())));
  d.set("name", c.QualifiedName());
  d.set("left", c.Left());
  d.set("top", c.Top());
  d.set("width", c.Width());
  d.set("height", c.Height());
  d.set("x1", c.X1());
  d.set("y1", c.Y1());
  d.set("x2", c.X2());
  d.set("y2", c.Y2());
  const Font& f = c.GetFont();
  const FaceSubstitute& face = SubstituteOf(f.face);
  d.set("family", std::string(face.ipa));
  d.set("serif", face.kind == FaceKind::Mincho);
  d.set("points", f.points);
  d.set("bold", f.bold || face.bold_face);
  d.set("italic", f.italic);
  d.set("strike", f.strike);
  d.set("align", std::string(AlignName(c.Alignment())));
  d.set("border", c.HasBorder());
  d.set("transparent", c.Transparent());
  d.set("graphical", c.Graphical());
  d.set("multiline", c.Multiline());
  d.set("lineWidth", c.BorderWidth());
  d.set("autoSize", c.AutoSized());
  d.set("accessibleName", c.AccessibleName());
  d.set("decorative", c.IsDecorative());
  d.set("role", std::string(RoleName(c.AccessibleRole())));
  d.set("pressable", c.Pressable());
  return d;
}

val FormStateOf(const Form& form) {
  val s = val::object();
  s.set("visible", form.Visible());
  s.set("back", Css(form.BackColor()));
  return s;
}

}  // namespace

void WebPlatform::FormCreated(Form& form) {
  const int form_id = static_cast<int>(forms_.size());
  forms_.push_back(&form);
  form_ids_[&form] = form_id;
  val d = val::object();
  d.set("name", form.Name());
  d.set("caption", form.Caption());
  d.set("width", form.Width());
  d.set("height", form.Height());
  d.set("left", form.Left());
  d.set("top", form.Top());
  d.set("centred", form.Centred());
  d.set("border", std::string(BorderName(form.Border())));
  d.set("closeBox", form.CloseBox());
  val controls = val::array();
  for (Control& c : form.Controls()) {
    if (c.GetKind() == Kind::Timer) continue;
    const int id = static_cast<int>(controls_.size());
    controls_.push_back(&c);
    control_ids_[&c] = id;
    controls.call<void>("push", DescriptionOf(c, id));
  }
  d.set("controls", controls);
  Page().call<void>("createForm", form_id, d);
  for (Control* c : controls_) {
    if (&c->Owner() == &form) SendControl(*c, control_ids_[c]);
  }
  FormVisibilityChanged(form);
}

void WebPlatform::FormVisibilityChanged(Form& form) {
  // What the form's controls show reaches the page before the window does.
  Flush();
  const auto it = form_ids_.find(&form);
  if (it == form_ids_.end()) return;
  if (form.Visible()) {
    for (auto held = held_.begin(); held != held_.end();) {
      if (&(*held)->Owner() == &form) {
        SendControl(**held, control_ids_[*held]);
        held = held_.erase(held);
      } else {
        ++held;
      }
    }
  }
  Page().call<void>("formState", it->second, FormStateOf(form));
  // A window that opens takes the focus to its first control in the game's order, as a
  // desktop window does.
  const bool opened = form.Visible() && shown_.insert(&form).second;
  if (!form.Visible()) shown_.erase(&form);
  if (opened && Live()) {
    const std::vector<Control*> order = Reachable(form);
    if (!order.empty()) rt_->SetFocus(*order.front());
  }
}

void WebPlatform::FormRaised(Form& form) {
  const auto it = form_ids_.find(&form);
  if (it != form_ids_.end()) Page().call<void>("raise", it->second);
}

void WebPlatform::FormChanged(Form& form) { FormVisibilityChanged(form); }

void WebPlatform::ControlChanged(Control& control) {
  // Shown at the end of the frame: a reel changes its captions a thousand times a second.
  if (dirty_set_.insert(&control).second) dirty_.push_back(&control);
}

void WebPlatform::SendControl(const Control& c, int id) {
  // The name a screen reader reads, where the model gives one (a board cell's tells what
  // it holds); empty: the caption names the control.
  const std::string spoken = c.AccessibleName().empty() ? std::string() : c.SpokenName();
  // The field names made JavaScript strings once: the reels send a state every frame.
  static const val kCaption("caption"), kVisible("visible"), kEnabled("enabled"), kFore("fore"), kBack("back"),
      kBorder("border"), kValue("value"), kSpoken("spoken");
  val s = val::object();
  s.set(kCaption, c.Caption());
  s.set(kVisible, c.Visible());
  s.set(kEnabled, c.Enabled());
  s.set(kFore, Css(c.ForeColor()));
  s.set(kBack, Css(c.BackColor()));
  s.set(kBorder, Css(c.BorderColor()));
  s.set(kValue, c.Value());
  s.set(kSpoken, spoken);
  Page().call<void>("control", id, s);
}

void WebPlatform::Flush() {
  for (Control* c : dirty_) {
    const auto it = control_ids_.find(c);
    if (it == control_ids_.end()) continue;
    // A hidden window's controls are sent as it shows: the title's lights go on changing
    // behind the main screen, a message each a frame for nothing.
    if (!c->Owner().Visible()) {
      held_.insert(c);
      continue;
    }
    SendControl(*c, it->second);
  }
  dirty_.clear();
  dirty_set_.clear();
}

void WebPlatform::FocusChanged(Control& control) {
  Flush();
  const auto it = control_ids_.find(&control);
  if (it != control_ids_.end()) Page().call<void>("focus", it->second);
}

// ---------------------------------------------------------------- time

void WebPlatform::TimerChanged(Control& timer) {
  if (timer.Enabled()) {
    scheduler_.Enable(timer, scheduler_.GameTime(NowMicros()));
    timers_.insert(&timer);
  } else {
    scheduler_.Disable(timer);
    timers_.erase(&timer);
  }
}

bool WebPlatform::CatchUp() {
  // Nothing can be run here inside a batch or under a box. True lets the event go on to the
  // runtime, which refuses input while a box is open.
  if (in_batch_ || scheduler_.Held()) return true;
  const std::uint64_t boxes = scheduler_.BoxesOpened();
  in_batch_ = true;
  scheduler_.RunDue(NowMicros(), [this](Control& t) {
    ++ticks_;
    ticks_of_[&t] += 1;
    rt_->TimerTick(t);
  });
  in_batch_ = false;
  // False when a tick opened a box or ended the run; the input that asked for the catch-up is then
  // dropped.
  return scheduler_.BoxesOpened() == boxes && Live();
}

void WebPlatform::Frame() {
  if (!Live()) return;
  CatchUp();
  if (Live()) Flush();
}

double WebPlatform::UntilNextWake() const {
  if (!Live()) return -1;
  const TickScheduler::Micros now = NowMicros();
  std::optional<TickScheduler::Micros> next = scheduler_.NextWake(now);
  if (!next) return -1;
  // Ticks due a moment apart share a frame (the title's lights and its logo): the earlier
  // waits for the later, still running at its own deadline in game time.
  const TickScheduler::Micros first = *next;
  for (const Control* t : timers_) {
    const std::optional<TickScheduler::Micros> at = scheduler_.DeadlineOf(*t);
    if (at && *at > *next && *at <= first + kGather) next = at;
  }
  return static_cast<double>(std::max<TickScheduler::Micros>(0, *next - now)) / 1000.0;
}

const double* WebPlatform::TickCounter(const std::string& form, const std::string& timer) {
  for (Form* f : forms_) {
    if (f->Name() != form) continue;
    const Control* c = f->Find(timer);
    if (c == nullptr || c->GetKind() != Kind::Timer) return nullptr;
    // A timer that has not ticked yet gets a counter of zero here. The page reads through the
    // pointer later, so the container must not move its elements as it grows.
    return &ticks_of_[c];
  }
  return nullptr;
}

// ---------------------------------------------------------------- input

Control* WebPlatform::ControlOf(int id) const {
  return id >= 0 && id < static_cast<int>(controls_.size()) ? controls_[static_cast<std::size_t>(id)] : nullptr;
}

void WebPlatform::Click(int id) {
  Control* c = ControlOf(id);
  // The order matters: Live guards rt_, and CatchUp runs the ticks that fell due before the click,
  // which may themselves disable or hide the control.
  if (c != nullptr && Live() && CatchUp()) rt_->UserClick(*c);
  if (Live()) Flush();
}

void WebPlatform::Text(int id, const std::string& text) {
  Control* c = ControlOf(id);
  if (c != nullptr && Live() && CatchUp()) rt_->UserText(*c, text);
  if (Live()) Flush();
}

void WebPlatform::Key(int id, int virtual_key) {
  Control* c = ControlOf(id);
  if (c == nullptr || !Live() || !CatchUp()) return;
  // UserKey sends to whichever control holds the focus, so the one the page names must take it
  // first.
  rt_->SetFocus(*c);
  rt_->UserKey(virtual_key);
  if (Live()) Flush();
}

void WebPlatform::Focus(int id) {
  Control* c = ControlOf(id);
  // No event handler runs for this, so no ticks are caught up. When the page echoes a focus set by
  // the game, SetFocus finds it unchanged and stops there.
  if (c != nullptr && Live()) rt_->SetFocus(*c);
}

std::vector<Control*> WebPlatform::Reachable(Form& form) const {
  std::vector<Control*> order = form.TabOrder();
  std::erase_if(order, [this](const Control* c) { return !rt_->Clickable(*c); });
  return order;
}

void WebPlatform::Tab(int form_id, TabMove move) {
  if (form_id < 0 || form_id >= static_cast<int>(forms_.size()) || !Live() || !CatchUp()) return;
  Form& form = *forms_[static_cast<std::size_t>(form_id)];
  const std::vector<Control*> order = Reachable(form);
  if (order.empty()) {
    // Nothing to reach in the window: the focus goes round the page's own buttons.
    Page().call<void>("tabOut", move == TabMove::Back || move == TabMove::Last);
    return;
  }
  switch (move) {
    case TabMove::First: rt_->SetFocus(*order.front()); break;
    case TabMove::Last: rt_->SetFocus(*order.back()); break;
    case TabMove::Next:
    case TabMove::Back: {
      const bool back = move == TabMove::Back;
      if (rt_->Focused() == (back ? order.front() : order.back())) {
        Page().call<void>("tabOut", back);
      } else {
        rt_->UserTab(form, back);
      }
      break;
    }
  }
  if (Live()) Flush();
}

void WebPlatform::Close(int form_id) {
  if (form_id < 0 || form_id >= static_cast<int>(forms_.size()) || !Live() || !CatchUp()) return;
  rt_->UserClose(*forms_[static_cast<std::size_t>(form_id)]);
  if (Live()) Flush();
}

// ---------------------------------------------------------------- boxes and services

// The page's box is a promise; the handler waits in it (Asyncify) with the timers held.
val WebPlatform::Box(const char* kind, const std::string& text) {
  Flush();
  TickScheduler::BoxHold hold(scheduler_, NowMicros);
  return Page().call<val>("box", std::string(kind), text).await();
}

void WebPlatform::ShowMessage(const std::string& text) { Box("message", text); }

bool WebPlatform::AskYesNo(const std::string& question) { return Box("question", question).as<bool>(); }

std::string WebPlatform::InputBox(const std::string& prompt) {
  const val answer = Box("input", prompt);
  return answer.isString() ? answer.as<std::string>() : std::string();
}

void WebPlatform::Quit() {
  Flush();
  Page().call<void>("quit");
}

std::string WebPlatform::DateText() { return Page().call<std::string>("clockText", true); }

std::string WebPlatform::TimeText() { return Page().call<std::string>("clockText", false); }

void WebPlatform::Announce(const std::string& text) { Page().call<void>("announce", text); }

void WebPlatform::Reseed() {
  // performance.now() in microseconds, mixed with the count of reseeds by the generator.
  random_.Reseed(static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
}

}  // namespace tarnivo::ui
