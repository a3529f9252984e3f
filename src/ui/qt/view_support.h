// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// What the views share inside the backend: text and drawing helpers, and the way from a
// control's widget to its form, and the pace of what screen readers are told.
#include <QColor>
#include <QElapsedTimer>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ui/control.h"

namespace tarnivo::ui::qtview {

class FormWindow;

Qt::Alignment HorizontalOf(Align a);

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// Classic captions break lines at CR LF; a lone CR or LF breaks too.
QString Lines(QString s);

// Text in device pixels when the painter scales (high-DPI screens): Qt draws a font
// scaled by the painter without its synthesised bold, so bold captions in a face
// without a bold cut would come out regular at 2x.
void DrawTextCrisp(QPainter& p, const QRect& r, int flags, const QString& text);
// The font DrawTextCrisp lays text out in at a device scale. Its hinted advances are
// not the logical ones times the scale (at 150 % they run a little wider): a box sized
// to its text measures it in this font.
QFont DeviceFont(const QFont& font, qreal scale);

// Single-line text drawn as outlines widened by a stroke, as FreeType emboldens: Qt
// draws glyphs of 64 device pixels and more as outlines and emboldens only the smaller
// ones, so a large title in a bold face without a bold cut would come out thin.
void DrawEmboldened(QPainter& p, const QRect& r, int flags, const QString& text);

// A one-pixel frame just inside r. Filled rather than stroked: a stroked rectangle at
// 1.5x lands half a device pixel inside the edge and leaves a hairline of the fill.
void DrawFrame(QPainter& p, const QRect& r, const QColor& colour);

// What a screen reader calls the control: its own accessible name, else the caption.
QString SpokenName(const Control& c, const QString& caption);

// The property that leaves a widget out of what screen readers see.
inline constexpr char kDecorative[] = "tarnivo-decorative";

// The form window a control's widget lies on, or none.
FormWindow* FormOf(const QWidget* w);

// A name or description that changes many times a second reaches screen readers at
// most once every kQuietMs: the first change at once, the last of a run of changes when
// the interval ends, so what stops changing is heard as it ends.
class QuietChanges {
 public:
  static constexpr int kQuietMs = 500;
  // send: tells screen readers; context: the object whose life bounds a delayed send.
  // Called only while a screen reader listens (QAccessible::isActive), it costs nothing
  // otherwise.
  QuietChanges(QObject* context, std::function<void()> send) : context_(context), send_(std::move(send)) {}
  void Changed();
  // Changes told so far, of all sources (for tests and the bench).
  static std::uint64_t Sent() { return sent_; }

 private:
  void Send();
  QObject* context_;
  std::function<void()> send_;
  QElapsedTimer since_;
  bool pending_ = false;
  static inline std::uint64_t sent_ = 0;
};

}  // namespace tarnivo::ui::qtview
