// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The real platform: every form a top-level Qt window, every control a plain widget,
// the game's timers on one precise master timer, modal boxes from Qt.
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/platform.h"
#include "ui/qt/views.h"
#include "ui/random.h"
#include "ui/tick_scheduler.h"

class QDialog;
class QWidget;

namespace tarnivo::ui {

class Runtime;

struct QtOptions {
  // Modal boxes return at once (message boxes as if OK was pressed, input boxes as if
  // cancelled); their texts are kept in QtPlatform::Answered(). For tools.
  bool answer_modals_at_once = false;
  // Forms larger than the screen's available area are shown scaled down to fit. Off
  // for pictures of the forms as described, whatever the screen.
  bool fit_to_screen = true;
};

class QtPlatform final : public Platform, private qtview::Host {
 public:
  // Needs a QApplication.
  explicit QtPlatform(QtOptions options = {});
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // Must be called once the runtime exists, before the first form is created.
  void Attach(Runtime& rt) { rt_ = &rt; }

  // --- Platform ---
  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& prompt) override;
  bool AskYesNo(const std::string& question) override;
  void ShowHelp(const HelpText& help) override;
  void Yield() override;
  void Quit() override;
  std::string DateText() override;
  std::string TimeText() override;
  void Reseed() override;
  double Random() override;
  void FormCreated(Form& form) override;
  void FormVisibilityChanged(Form& form) override;
  void FormRaised(Form& form) override;
  void FormChanged(Form& form) override;
  void ControlChanged(Control& control) override;
  void TimerChanged(Control& timer) override;
  void FocusChanged(Control& control) override;
  void EventHandled(bool by_timer) override;
  void Announce(const std::string& text) override;

  // Brings every shown window, and an open box, to the front (another start of the game
  // asks for it), un-minimised.
  void RaiseShown();

  // --- For tools and tests ---
  // Pushes every pending model change to the widgets now.
  void Flush();
  // The form's window and a control's widget; asking builds the form's widgets.
  QWidget* WindowOf(const Form& form);
  QWidget* WidgetOf(const Control& control);
  const std::vector<std::string>& Answered() const { return answered_; }
  std::uint64_t Ticks() const { return ticks_; }      // timer ticks delivered
  std::uint64_t Flushes() const { return flushes_; }  // frames pushed to the widgets

 private:
  // Host: the player's acts, forwarded while the run lasts.
  void Click(Control& c) override;
  void Text(Control& c, const std::string& text) override;
  void Key(Control& c, int virtual_key) override;
  void FormKey(Form& f, int virtual_key) override;
  void FocusIn(Control& c) override;
  void Close(Form& f) override;
  bool Live() const;

  void BuildViews(const Form& form);
  void BringToFront(QWidget* window);
  // Gives a window shown without a focus the first control of its Tab order that is shown.
  void FocusFirst(qtview::FormWindow* w);
  void MarkDirty(qtview::View* v);
  // Runs the ticks due now; false when one of them opened a box.
  bool RunBatch();
  // Before an act of the player: the ticks due so far; false when it must not be delivered.
  bool CatchUp();
  void Wake();
  std::int64_t FrameAt(std::int64_t t) const;  // the first frame at or after t
  void Reschedule();
  QWidget* ModalParent() const;
  void SetIcon();  // once, for every window
  void BeforeBox();
  // What one event announced, said at once when it has been handled (a later text would
  // cut off an earlier one) and before a box opens.
  void SpeakAnnouncements();
  std::string announcements_;
  // Runs a modal box's own event loop with the game's ticks held; returns its result.
  int ExecModal(QDialog& dialog);

  QtOptions options_;
  Runtime* rt_ = nullptr;
  bool quitting_ = false;
  bool can_raise_ = true;
  bool icon_set_ = false;

  std::vector<std::unique_ptr<qtview::FormWindow>> windows_;
  std::unordered_map<const Form*, qtview::FormWindow*> form_views_;
  std::unordered_map<const Control*, qtview::View*> control_views_;
  // Forms whose controls have no widgets yet.
  std::unordered_set<const Form*> unbuilt_;
  struct RecentView {
    const Control* control = nullptr;
    qtview::View* view = nullptr;
  };
  static constexpr std::size_t kRecentViews = 64;
  RecentView recent_[kRecentViews];

  // Changed views wait for the next frame.
  std::vector<qtview::View*> dirty_;
  std::uint64_t flushes_ = 0;
  // A form was shown or raised by the event being handled.
  bool shown_in_event_ = false;

  // One single-shot master timer wakes the process once per display frame at most: the
  // ticks due by then run as one batch and their changes go to the screen.
  std::int64_t frame_period_us_ = 16'667;
  TickScheduler scheduler_;
  QTimer master_;
  bool in_wake_ = false;
  std::int64_t planned_wake_ = 0;
  std::uint64_t ticks_ = 0;
  std::int64_t last_event_pass_ = 0;

  RandomGenerator random_;
  std::vector<std::string> answered_;
};

}  // namespace tarnivo::ui
