// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTime>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <utility>

#include "i18n/i18n.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/qt/fixed_size.h"
#include "ui/qt/look.h"
#include "ui/runtime.h"

namespace tarnivo::ui {

using namespace qtview;

namespace {

constexpr std::int64_t kYieldGapUs = 1000;

// The display's frame period; 60 Hz where the screen does not say.
std::int64_t FramePeriodUs() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal hz = screen != nullptr ? screen->refreshRate() : 0;
  return static_cast<std::int64_t>(std::llround(1e6 / (hz >= 20 && hz <= 1000 ? hz : 60.0)));
}

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TickScheduler::Micros UntilNextWallSecond() {
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return 1'000'000 - us % 1'000'000;
}

// A spacer in the box's layout holds it wide enough for its title: message and input
// boxes size themselves to their contents and override a minimum width.
void HoldWideForTitle(QWidget& box) {
  QLayout* layout = box.layout();
  if (layout == nullptr) {
    // An input box builds its layout when shown, around a label that exists already.
    if (auto* label = box.findChild<QLabel*>()) label->setMinimumWidth(qtlook::BoxWidthForTitle(box.windowTitle()));
    return;
  }
  auto* spacer =
      new QSpacerItem(qtlook::BoxWidthForTitle(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    layout->addItem(spacer);
  }
}

}  // namespace

QtPlatform::QtPlatform(QtOptions options) : options_(options), scheduler_(UntilNextWallSecond) {
  InstallAccessibility();
  qtview::KeepFixedSizeWindowsUnmaximised();
  // The run ends through End only, not when the last window (a message box shown while
  // every form is hidden, say) closes.
  QApplication::setQuitOnLastWindowClosed(false);
  // Message and input boxes in the Japanese system font's substitute.
  QApplication::setFont(qtlook::ToQFont(Font{"MS UI Gothic", 9.0, false, false, false}));
  // The offscreen platform (tests, screenshots) cannot raise windows and says so.
  can_raise_ = QGuiApplication::platformName() != QLatin1String("offscreen");
  frame_period_us_ = FramePeriodUs();
  master_.setSingleShot(true);
  master_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&master_, &QTimer::timeout, &master_, [this] { Wake(); });
  Reseed();
}

QtPlatform::~QtPlatform() {
  // Widgets going away move the focus about; nothing of that may reach the game.
  quitting_ = true;
  master_.stop();
  control_views_.clear();
  for (RecentView& r : recent_) r = RecentView{};
  form_views_.clear();
  unbuilt_.clear();
  dirty_.clear();
  windows_.clear();
}

bool QtPlatform::Live() const { return rt_ != nullptr && !quitting_ && !rt_->Ended(); }

// ---------------------------------------------------------------- forms and controls

void QtPlatform::FormCreated(Form& form) {
  Host& host = *this;
  auto window = std::make_unique<FormWindow>(form, host, options_.fit_to_screen);
  form_views_[&form] = window.get();
  windows_.push_back(std::move(window));
  // The controls get their widgets when the form is first shown or one of them is
  // asked for: the main screen is created hidden at start-up, and building its hundred
  // widgets then would hold up the title screen. A view renders from the model when
  // it is built, so the changes made before are not lost.
  unbuilt_.insert(&form);
  if (form.Visible()) FormVisibilityChanged(form);
}

void QtPlatform::BuildViews(const Form& form) {
  if (unbuilt_.erase(&form) == 0) return;
  // Before the first text is measured: the font database loads then, not before the
  // first window can map.
  qtlook::InstallFontSubstitutions();
  FormWindow* w = form_views_.at(&form);
  // The cells of a group (reels, lights) are shown by one view, made where its first cell
  // lies.
  std::unordered_map<const Control*, std::pair<std::size_t, std::size_t>> reel_cell;
  for (std::size_t g = 0; g < form.CellGroups().size(); ++g) {
    const std::vector<Control*>& cells = form.CellGroups()[g];
    for (std::size_t i = 0; i < cells.size(); ++i) reel_cell[cells[i]] = {g, i};
  }
  std::vector<ReelView*> reels(form.CellGroups().size(), nullptr);
  // Labels and lines lie beneath the windowed controls; within each layer a later
  // control lies on top. Qt stacks later children on top, so create in that order.
  // The tab order follows the creation order of the focusable controls, which keeps
  // the description's order.
  for (int pass = 0; pass < 2; ++pass) {
    for (Control& c : w->Model().Controls()) {
      const bool graphical = c.GetKind() == Kind::Label || c.GetKind() == Kind::Line;
      if (c.GetKind() == Kind::Timer || graphical != (pass == 0)) continue;
      View* v = nullptr;
      if (auto it = reel_cell.find(&c); it != reel_cell.end()) {
        const auto [g, i] = it->second;
        if (reels[g] == nullptr) reels[g] = new ReelView(form.CellGroups()[g], *this, w);
        control_views_[&c] = &reels[g]->CellView(i);
        continue;
      }
      switch (c.GetKind()) {
        case Kind::Label: v = new LabelView(c, *this, w); break;
        case Kind::Line: v = new LineView(c, *this, w); break;
        case Kind::CommandButton: v = new ButtonView(c, *this, w); break;
        case Kind::CheckBox: v = new CheckView(c, *this, w); break;
        case Kind::TextBox:
          if (c.Multiline()) {
            v = new TextAreaView(c, *this, w);
          } else {
            v = new LineEditView(c, *this, w);
          }
          break;
        case Kind::PictureBox: v = new PictureView(c, *this, w); break;
        case Kind::Timer: break;
      }
      control_views_[&c] = v;  // the window owns the widget
    }
  }
  // Tab walks the form's own order (the headless runtime walks the same).
  QWidget* previous = nullptr;
  for (Control* c : w->Model().TabOrder()) {
    QWidget* next = control_views_.at(c)->Widget();
    if (previous != nullptr) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

void QtPlatform::FormVisibilityChanged(Form& form) {
  auto it = form_views_.find(&form);
  if (it == form_views_.end()) return;
  FormWindow* w = it->second;
  if (form.Visible()) {
    // A form shown for the first time maps while its widgets are built and its texts
    // measured (the fonts load then); nothing is painted before the event loop runs
    // again, and by then the player sees the form as the model has it.
    const bool built = unbuilt_.count(&form) == 0;
    if (built) Flush();
    w->PlaceBeforeFirstShow();
    w->show();
    if (!built) {
      BuildViews(form);
      Flush();
    }
    // Rendering the icon at a window manager's sizes takes longer than the rest of the
    // start-up: it follows the first window's first frame rather than holding it up.
    if (!icon_set_) w->after_first_paint = [this] { SetIcon(); };
    w->KeepOnScreenAfterFirstShow();
    FocusFirst(w);
    BringToFront(w);
  } else {
    w->HideAndRelease();
  }
}

void QtPlatform::FocusFirst(qtview::FormWindow* w) {
  // Qt would give a window its first focus by the order its widgets were made in, which
  // may put the hidden command's title first; the form's own Tab order decides.
  if (w->focusWidget() != nullptr) return;
  for (Control* c : w->Model().TabOrder()) {
    QWidget* widget = control_views_.at(c)->Widget();
    if (c->Visible() && c->Enabled()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void QtPlatform::FormRaised(Form& form) {
  auto it = form_views_.find(&form);
  if (it != form_views_.end()) BringToFront(it->second);
}

void QtPlatform::EventHandled(bool by_timer) {
  // A handler that shows a form and then sets its captions must not paint the old
  // ones first: what a player's event or a shown window left goes to the widgets now.
  // Ticks that only change captions keep waiting for the frame.
  if ((!by_timer || shown_in_event_) && !quitting_) Flush();
  shown_in_event_ = false;
  SpeakAnnouncements();
}

void QtPlatform::Announce(const std::string& text) {
  if (!announcements_.empty()) announcements_ += ' ';
  announcements_ += text;
}

void QtPlatform::SpeakAnnouncements() {
  if (announcements_.empty()) return;
  const QString text = QString::fromStdString(std::exchange(announcements_, {}));
  if (!quitting_) qtview::Announce(text);
}

void QtPlatform::BringToFront(QWidget* window) {
  shown_in_event_ = true;
  if (can_raise_) window->raise();
  window->activateWindow();
}

void QtPlatform::RaiseShown() {
  if (quitting_) return;
  for (const auto& w : windows_) {
    if (!w->isVisible()) continue;
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    BringToFront(w.get());
  }
  if (QWidget* box = QApplication::activeModalWidget()) {
    box->raise();
    box->activateWindow();
  }
}

void QtPlatform::FormChanged(Form& form) {
  auto it = form_views_.find(&form);
  if (it != form_views_.end()) MarkDirty(it->second);
}

void QtPlatform::ControlChanged(Control& control) {
  // Called for every caption a reel tick sets: a direct-mapped cache in front of the map.
  RecentView& recent = recent_[(reinterpret_cast<std::uintptr_t>(&control) >> 4) % kRecentViews];
  if (recent.control != &control) {
    auto it = control_views_.find(&control);
    if (it == control_views_.end()) return;
    recent = RecentView{&control, it->second};
  }
  MarkDirty(recent.view);
}

void QtPlatform::MarkDirty(View* v) {
  if (v->dirty) return;
  v->dirty = true;
  dirty_.push_back(v);
  // A wake pushes its own changes when its batch is done.
  if (!in_wake_ && !quitting_) Reschedule();
}

void QtPlatform::Flush() {
  if (dirty_.empty()) return;
  std::vector<View*> batch;
  batch.swap(dirty_);
  for (View* v : batch) {
    v->dirty = false;
    v->Apply();
  }
  ++flushes_;
}

void QtPlatform::FocusChanged(Control& control) {
  BuildViews(control.Owner());
  auto it = control_views_.find(&control);
  if (it == control_views_.end()) return;
  View* v = it->second;
  // A control shown in the same handler must be shown before it can take the focus.
  if (v->dirty) {
    std::erase(dirty_, v);
    v->dirty = false;
    v->Apply();
  }
  v->Widget()->setFocus(Qt::OtherFocusReason);
}

QWidget* QtPlatform::WindowOf(const Form& form) {
  auto it = form_views_.find(&form);
  if (it == form_views_.end()) return nullptr;
  BuildViews(form);
  return it->second;
}

QWidget* QtPlatform::WidgetOf(const Control& control) {
  if (form_views_.count(&control.Owner()) != 0) BuildViews(control.Owner());
  auto it = control_views_.find(&control);
  return it == control_views_.end() ? nullptr : it->second->Widget();
}

// ---------------------------------------------------------------- the player's acts

// Before the game hears of an act of the player, it runs the ticks due by then, in order;
// an act that a box opened by one of those ticks came before is not delivered.

void QtPlatform::Click(Control& c) {
  if (Live() && CatchUp()) rt_->UserClick(c);
}

void QtPlatform::Text(Control& c, const std::string& text) {
  if (Live() && CatchUp() && rt_->UserText(c, text)) return;
  // Refused (a box is open, the run is over): the widget shows the model's text again.
  auto it = control_views_.find(&c);
  if (it != control_views_.end() && !quitting_) MarkDirty(it->second);
}

void QtPlatform::Key(Control& c, int virtual_key) {
  if (!Live() || !CatchUp()) return;
  rt_->SetFocus(c);  // keys go to the control holding the focus
  rt_->UserKey(virtual_key);
}

void QtPlatform::FormKey(Form& /*f*/, int virtual_key) {
  if (Live() && CatchUp()) rt_->UserKey(virtual_key);
}

void QtPlatform::FocusIn(Control& c) {
  if (Live()) rt_->SetFocus(c);
}

void QtPlatform::Close(Form& f) {
  if (Live() && CatchUp()) rt_->UserClose(f);
}

// ---------------------------------------------------------------- timers

void QtPlatform::TimerChanged(Control& timer) {
  if (timer.Enabled()) {
    scheduler_.Enable(timer, scheduler_.GameTime(SteadyMicros()));
  } else {
    scheduler_.Disable(timer);
  }
  Reschedule();
}

bool QtPlatform::RunBatch() {
  // A Yield inside a batch passes events, and so input, on the batch's own stack: that
  // input sees the ticks run so far, and no batch starts inside another.
  if (in_wake_ || scheduler_.Held()) return true;
  const std::uint64_t boxes = scheduler_.BoxesOpened();
  in_wake_ = true;
  last_event_pass_ = SteadyMicros();
  scheduler_.RunDue(last_event_pass_, [this](Control& t) {
    ++ticks_;
    rt_->TimerTick(t);
  });
  in_wake_ = false;
  return scheduler_.BoxesOpened() == boxes;
}

bool QtPlatform::CatchUp() {
  if (!RunBatch()) return false;
  Reschedule();
  return Live();
}

void QtPlatform::Wake() {
  // One wake per display frame at most: the ticks due so far, then their changes on screen.
  if (!Live()) return;
  RunBatch();
  Flush();
  Reschedule();
}

std::int64_t QtPlatform::FrameAt(std::int64_t t) const {
  // Frames fall on a fixed grid of the display's period, so they come evenly spaced.
  return (t + frame_period_us_ - 1) / frame_period_us_ * frame_period_us_;
}

void QtPlatform::Reschedule() {
  if (in_wake_) return;  // the wake reschedules when it is done
  if (!Live()) {
    master_.stop();
    return;
  }
  const std::int64_t now = SteadyMicros();
  // The frame in which the next tick falls due (nothing while a box holds the ticks),
  // or the next frame when changes wait to be shown.
  std::optional<std::int64_t> at;
  if (const auto next = scheduler_.NextWake(now)) at = FrameAt(*next);
  if (!dirty_.empty()) at = std::min(at.value_or(INT64_MAX), FrameAt(now));
  if (!at) {
    master_.stop();
    return;
  }
  // Keep an earlier planned wake; it reschedules anyway.
  if (master_.isActive() && planned_wake_ <= *at) return;
  const std::int64_t delay = *at - now;
  planned_wake_ = *at;
  master_.start(delay <= 0 ? 0 : static_cast<int>((delay + 999) / 1000));
}

// ---------------------------------------------------------------- modal boxes and services

void QtPlatform::BeforeBox() {
  // A box may be the first window, with the first text drawn.
  qtlook::InstallFontSubstitutions();
  SetIcon();
}

void QtPlatform::SetIcon() {
  if (icon_set_) return;
  icon_set_ = true;
  // Windows and boxes take the application's icon unless they have their own.
  QApplication::setWindowIcon(qtlook::GameIcon());
}

QWidget* QtPlatform::ModalParent() const {
  QWidget* active = QApplication::activeWindow();
  for (const auto& w : windows_) {
    if (w.get() == active) return active;
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->isVisible()) return it->get();
  }
  return nullptr;
}

int QtPlatform::ExecModal(QDialog& dialog) {
  // Qt runs timers inside the box's event loop; the game's ticks wait outside it and
  // each timer that fell due meanwhile ticks once when it closes.
  master_.stop();
  int result = 0;
  {
    TickScheduler::BoxHold hold(scheduler_, SteadyMicros);
    result = dialog.exec();
  }
  Reschedule();
  return result;
}

void QtPlatform::ShowMessage(const std::string& text) {
  Flush();
  SpeakAnnouncements();
  if (options_.answer_modals_at_once) {
    answered_.push_back(text);
    return;
  }
  BeforeBox();
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text),
                  QMessageBox::Ok, ModalParent());
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  // A message box sizes itself to its text and ignores a minimum width.
  HoldWideForTitle(box);
  ExecModal(box);
}

bool QtPlatform::AskYesNo(const std::string& question) {
  Flush();
  SpeakAnnouncements();
  if (options_.answer_modals_at_once) {
    answered_.push_back(question);
    return false;
  }
  BeforeBox();
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(question),
                  QMessageBox::Yes | QMessageBox::No, ModalParent());
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QString::fromUtf8(i18n::Tr("はい")));
  box.button(QMessageBox::No)->setText(QString::fromUtf8(i18n::Tr("いいえ")));
  // いいえ is the safe answer: Return on the default, Escape and the close box give it.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  HoldWideForTitle(box);
  ExecModal(box);
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

void QtPlatform::ShowHelp(const HelpText& help) {
  Flush();
  SpeakAnnouncements();
  if (options_.answer_modals_at_once) {
    answered_.push_back(help.body);
    return;
  }
  BeforeBox();
  QDialog dialog(ModalParent());
  dialog.setObjectName(QStringLiteral("help"));
  dialog.setWindowTitle(QString::fromStdString(help.title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QTextBrowser(&dialog);
  text->setPlainText(QString::fromStdString(help.body));
  text->setAccessibleName(dialog.windowTitle());
  // The application's font is the forms' small system face; the help is read at length.
  QFont font = text->font();
  font.setPointSizeF(font.pointSizeF() * 1.2);
  text->setFont(font);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* about = buttons->addButton(QString::fromStdString(help.about_button), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QString::fromStdString(help.close_button), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(about, &QPushButton::clicked, &dialog, [this, &dialog, &help] {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(help.about_title), QString::fromStdString(help.about),
                    QMessageBox::Ok, &dialog);
    box.setObjectName(QStringLiteral("about"));
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(qtlook::GameIcon().pixmap(64));
    box.setAccessibleDescription(box.text());
    HoldWideForTitle(box);
    ExecModal(box);
  });
  // Some forty characters a line and thirty lines where the screen has room; within the
  // screen's free area however large its scale.
  const QFontMetrics metrics(font);
  QSize want(metrics.averageCharWidth() * 2 * 40, metrics.lineSpacing() * 30);
  if (const QScreen* screen = dialog.screen()) {
    const QSize room = screen->availableGeometry().size() * 0.9 - QSize(0, qtlook::FrameAllowance().height());
    want = want.boundedTo(room);
  }
  dialog.resize(want);
  ExecModal(dialog);
}

std::string QtPlatform::InputBox(const std::string& prompt) {
  Flush();
  SpeakAnnouncements();
  if (options_.answer_modals_at_once) {
    answered_.push_back(prompt);
    return {};
  }
  BeforeBox();
  QInputDialog dialog(ModalParent());
  dialog.setWindowTitle(QCoreApplication::applicationName());
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(QString());
  HoldWideForTitle(dialog);
  if (ExecModal(dialog) != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

void QtPlatform::Yield() {
  // Input and due Qt timers; painting happens only when a frame has pushed changes.
  // The event loop has just run when a Yield follows a wake or another Yield closely
  // (three reel ticks in one wake yield three times), so such a Yield has nothing
  // to add and is skipped; a long handler still passes events every kYieldGapUs.
  const std::int64_t now = SteadyMicros();
  if (now - last_event_pass_ < kYieldGapUs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  last_event_pass_ = SteadyMicros();
}

void QtPlatform::Quit() {
  quitting_ = true;
  master_.stop();
  for (const auto& w : windows_) w->hide();
  QCoreApplication::exit(0);
}

std::string QtPlatform::DateText() { return qtlook::ClockDate(QLocale(), QDate::currentDate()).toStdString(); }

std::string QtPlatform::TimeText() { return qtlook::ClockTime(QLocale(), QTime::currentTime()).toStdString(); }

void QtPlatform::Reseed() {
  random_.Reseed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count()));
}

double QtPlatform::Random() { return random_.Next(); }

}  // namespace tarnivo::ui
