/*
 * Carries the model's changes to the page and the page's events to the runtime. Forms and controls
 * are known to the page by their index in forms_ and controls_, given out in FormCreated. Control
 * changes collect in dirty_ and go out together in Flush, at the end of a frame or input call and
 * before a box, a focus move or a form's change of state. Clicks, text, keys, tabs and closes
 * first run the ticks already due through CatchUp, so the game sees events in time order. The
 * runtime must be attached before any of them has an effect.
 */
#include "web/web_platform.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "i18n/i18n.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/runtime.h"

// The page's side lives in page/tarnivo.js (globalThis.tarnivoPage). Texts cross as UTF-8;
// a string the page returns is malloc'ed there and freed here.

// clang-format off
EM_JS(void, JsCreateForm, (int id, const char* json), { tarnivoPage.createForm(id, JSON.parse(UTF8ToString(json))); });
// JavaScript receives a 32-bit integer as signed, so a colour with its top bit set would arrive
// negative; >>> 0 makes it unsigned again.
EM_JS(void, JsFormState, (int id, int visible, unsigned back), { tarnivoPage.formState(id, visible, back >>> 0); });
EM_JS(void, JsRaise, (int id), { tarnivoPage.raise(id); });
EM_JS(void, JsControl, (int id, const char* caption, int visible, int enabled, unsigned fore, unsigned back,
                        unsigned border, int value, const char* spoken), {
  tarnivoPage.control(id, UTF8ToString(caption), visible, enabled, fore >>> 0, back >>> 0, border >>> 0, value,
                      UTF8ToString(spoken));
});
EM_JS(void, JsFocus, (int id), { tarnivoPage.focus(id); });
EM_JS(void, JsQuit, (), { tarnivoPage.quit(); });
EM_JS(void, JsAnnounce, (const char* text), { tarnivoPage.announce(UTF8ToString(text)); });
// lengthBytesUTF8 leaves out the closing NUL, hence the extra byte.
EM_JS(char*, JsClockText, (int date), {
  const s = tarnivoPage.clockText(date);
  const n = lengthBytesUTF8(s) + 1;
  const p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(double, JsWallMs, (), { return Date.now(); });
// kind 0: message, 1: yes/no (1 for はい), 2: input box (the answer's length, -1 when cancelled).
EM_ASYNC_JS(int, JsBox, (int kind, const char* text), { return await tarnivoPage.box(kind, UTF8ToString(text)); });
EM_JS(void, JsTakeAnswer, (char* out, int size), { stringToUTF8(tarnivoPage.takeAnswer(), out, size); });
// clang-format on

namespace tarnivo::ui {

namespace {

// Deadlines run on this clock, which counts from the page's start and does not jump when the wall
// clock is set.
TickScheduler::Micros NowMicros() { return static_cast<TickScheduler::Micros>(emscripten_get_now() * 1000.0); }

// At 250 ms past a second this gives 750,000. Exactly on a second it gives a full 1,000,000, never
// 0, so a clock timer does not fire twice for one second.
TickScheduler::Micros UntilNextWallSecond() {
  const auto us = static_cast<std::int64_t>(JsWallMs() * 1000.0);
  return 1'000'000 - us % 1'000'000;
}

void AppendJson(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // the < 0x20 test below; as unsigned they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

void Field(std::string& out, const char* name, std::string_view value) {
  out += '"';
  out += name;
  out += "\":";
  AppendJson(out, value);
  out += ',';
}

void Field(std::string& out, const char* name, double value) {
  out += '"';
  out += name;
  out += "\":";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  out += buf;
  out += ',';
}

void EndObject(std::string& out) {
  // Each Field leaves a comma behind it, and JSON.parse rejects one before a closing brace.
  if (!out.empty() && out.back() == ',') out.pop_back();
  out += '}';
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

void WebPlatform::FormCreated(Form& form) {
  // The id must equal the position in forms_, because Tab and Close index the list with it;
  // controls_ and ControlOf work the same way.
  const int form_id = static_cast<int>(forms_.size());
  forms_.push_back(&form);
  form_ids_[&form] = form_id;
  std::string json = "{";
  Field(json, "name", form.Name());
  Field(json, "caption", form.Caption());
  Field(json, "width", form.Width());
  Field(json, "height", form.Height());
  Field(json, "left", form.Left());
  Field(json, "top", form.Top());
  Field(json, "centred", form.Centred() ? 1 : 0);
  Field(json, "border", BorderName(form.Border()));
  Field(json, "closeBox", form.CloseBox() ? 1 : 0);
  json += "\"controls\":[";
  for (Control& c : form.Controls()) {
    // Timers get no id, so Flush passes over them if they are ever marked as changed.
    if (c.GetKind() == Kind::Timer) continue;
    const int id = static_cast<int>(controls_.size());
    // The address is kept for later events, so a form's controls must stay where they are once it
    // has been announced.
    controls_.push_back(&c);
    control_ids_[&c] = id;
    json += '{';
    Field(json, "id", id);
    Field(json, "kind", KindName(c.GetKind()));
    Field(json, "name", c.QualifiedName());
    Field(json, "left", c.Left());
    Field(json, "top", c.Top());
    Field(json, "width", c.Width());
    Field(json, "height", c.Height());
    Field(json, "x1", c.X1());
    Field(json, "y1", c.Y1());
    Field(json, "x2", c.X2());
    Field(json, "y2", c.Y2());
    const Font& f = c.GetFont();
    Field(json, "face", f.face);
    Field(json, "points", f.points);
    Field(json, "bold", f.bold ? 1 : 0);
    Field(json, "italic", f.italic ? 1 : 0);
    Field(json, "strike", f.strike ? 1 : 0);
    Field(json, "align", AlignName(c.Alignment()));
    Field(json, "border", c.HasBorder() ? 1 : 0);
    Field(json, "transparent", c.Transparent() ? 1 : 0);
    Field(json, "graphical", c.Graphical() ? 1 : 0);
    Field(json, "multiline", c.Multiline() ? 1 : 0);
    Field(json, "lineWidth", c.BorderWidth());
    Field(json, "autoSize", c.AutoSized() ? 1 : 0);
    Field(json, "accessibleName", c.AccessibleName());
    Field(json, "decorative", c.IsDecorative() ? 1 : 0);
    Field(json, "role", RoleName(c.AccessibleRole()));
    Field(json, "pressable", c.Pressable() ? 1 : 0);
    EndObject(json);
    json += ',';
  }
  // With no controls the last character is '[' and nothing is removed.
  if (json.back() == ',') json.pop_back();
  json += "]}";
  JsCreateForm(form_id, json.c_str());
  // The JSON holds the fixed properties; captions, colours, values and the like follow here, once
  // the page has the elements to put them on. controls_ spans every form, hence the owner test.
  for (Control* c : controls_) {
    if (&c->Owner() == &form) SendControl(*c, control_ids_[c]);
  }
  JsFormState(form_id, form.Visible() ? 1 : 0, form.BackColor());
}

void WebPlatform::FormVisibilityChanged(Form& form) {
  // What the form's controls show reaches the page before the window does.
  Flush();
  const auto it = form_ids_.find(&form);
  if (it != form_ids_.end()) JsFormState(it->second, form.Visible() ? 1 : 0, form.BackColor());
}

void WebPlatform::FormRaised(Form& form) {
  const auto it = form_ids_.find(&form);
  if (it != form_ids_.end()) JsRaise(it->second);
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
  JsControl(id, c.Caption().c_str(), c.Visible() ? 1 : 0, c.Enabled() ? 1 : 0, c.ForeColor(), c.BackColor(),
            c.BorderColor(), c.Value(), spoken.c_str());
}

void WebPlatform::Flush() {
  for (Control* c : dirty_) {
    const auto it = control_ids_.find(c);
    // A control without an id belongs to a form not yet created on the page; dropping it loses
    // nothing, as FormCreated sends the current state of each control it lists.
    if (it != control_ids_.end()) SendControl(*c, it->second);
  }
  dirty_.clear();
  dirty_set_.clear();
}

void WebPlatform::FocusChanged(Control& control) {
  // A browser gives no focus to a hidden or disabled element, so a waiting change that shows or
  // enables this one has to arrive first.
  Flush();
  const auto it = control_ids_.find(&control);
  if (it != control_ids_.end()) JsFocus(it->second);
}

// ---------------------------------------------------------------- time

void WebPlatform::TimerChanged(Control& timer) {
  if (timer.Enabled()) {
    // Inside a tick the count starts at that tick's deadline. If a tick due at 5,000 runs in a
    // batch at 16,000 and enables a 10 ms timer, that timer is due at 15,000 and still fires in
    // the same batch.
    scheduler_.Enable(timer, scheduler_.GameTime(NowMicros()));
  } else {
    scheduler_.Disable(timer);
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

void WebPlatform::Tab(int form_id, bool backwards) {
  if (form_id < 0 || form_id >= static_cast<int>(forms_.size()) || !Live() || !CatchUp()) return;
  rt_->UserTab(*forms_[static_cast<std::size_t>(form_id)], backwards);
}

void WebPlatform::Close(int form_id) {
  if (form_id < 0 || form_id >= static_cast<int>(forms_.size()) || !Live() || !CatchUp()) return;
  rt_->UserClose(*forms_[static_cast<std::size_t>(form_id)]);
  if (Live()) Flush();
}

// ---------------------------------------------------------------- boxes and services

void WebPlatform::ShowMessage(const std::string& text) {
  // The page makes no other call until the box closes, so changes still waiting would stay unseen
  // behind it.
  Flush();
  // Lives until the function returns, so the ticks are released at the time the box closed, not
  // when it opened.
  TickScheduler::BoxHold hold(scheduler_, NowMicros);
  JsBox(0, text.c_str());
}

bool WebPlatform::AskYesNo(const std::string& question) {
  Flush();
  TickScheduler::BoxHold hold(scheduler_, NowMicros);
  return JsBox(1, question.c_str()) == 1;
}

std::string WebPlatform::InputBox(const std::string& prompt) {
  Flush();
  TickScheduler::BoxHold hold(scheduler_, NowMicros);
  const int size = JsBox(2, prompt.c_str());
  // An empty answer (0) and a cancelled box (-1) both come back as an empty string.
  if (size <= 0) return {};
  // stringToUTF8 also writes a closing NUL: an answer of 3 bytes needs a buffer of 4 and is cut
  // back to 3 below. The size must therefore count UTF-8 bytes, not characters.
  std::string answer(static_cast<std::size_t>(size) + 1, '\0');
  JsTakeAnswer(answer.data(), size + 1);
  answer.resize(static_cast<std::size_t>(size));
  return answer;
}

void WebPlatform::Quit() {
  // End marks the run as ended before calling this, so the usual flush after a handler is skipped
  // and the last changes go out here.
  Flush();
  JsQuit();
}

std::string WebPlatform::DateText() {
  char* s = JsClockText(1);
  std::string out(s);
  std::free(s);
  return out;
}

std::string WebPlatform::TimeText() {
  char* s = JsClockText(0);
  std::string out(s);
  std::free(s);
  return out;
}

// Goes out at once, ahead of control changes still waiting in dirty_.
void WebPlatform::Announce(const std::string& text) { JsAnnounce(text.c_str()); }

void WebPlatform::Reseed() {
  // performance.now() in microseconds, mixed with the count of reseeds by the generator.
  random_.Reseed(static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
}

}  // namespace tarnivo::ui
