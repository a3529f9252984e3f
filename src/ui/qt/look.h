// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// How the model's fonts, colours and key codes meet Qt's.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QMargins>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <Qt>

#include "ui/color.h"
#include "ui/control.h"

namespace tarnivo::ui::qtlook {

// The game's icon, compiled in (every window carries it).
QIcon GameIcon();

// The least width of a box titled title: window managers cut a title that does not
// fit beside their buttons ("Ta...o"), so a box is at least this wide.
int BoxWidthForTitle(const QString& title);

// Twips to logical pixels (15 twips per pixel; Qt scales for high-DPI screens), at a
// form's scale: 1 for a form that fits its screen, less for one shown scaled down.
int Px(int twips, double scale = 1);

// The one factor by which a form is scaled down so that its client area with the
// frame around it fits inside available; 1 when it fits as it is (forms never grow).
double FitScale(QSize client, QSize frame, QRect available);
// Room kept for a window manager's frame (borders and title bar) before the real
// frame is known: generous, as an underestimate would leave the bottom row off screen.
QSize FrameAllowance();
// The same room split into borders and a title bar, the frame a window is placed for
// before its window manager has framed it.
QMargins UsualFrame();

// Maps the Japanese Windows faces the forms name onto the IPA fonts, each followed by
// another installed Japanese font. Idempotent; needs a QGuiApplication.
void InstallFontSubstitutions();
// The substitutes installed for a face (empty for a face without any).
QStringList SubstitutesOf(const QString& face);

// Whether a face is a bold cut whose substitute has none (it is drawn emboldened).
bool IsBoldFace(const std::string& face);

// The model's font at its size in pixels: the forms' point sizes are whole pixels at
// 96 dpi, and a pixel size keeps text in step with the layout, which is in pixels too.
QFont ToQFont(const Font& f, double scale = 1);

// &H00BBGGRR& to QColor; a system colour to the palette's role; kDefaultColor to
// fallback.
QColor ToQColor(Color c, const QColor& fallback, const QPalette& palette);

// A key press as a Windows virtual-key code, or -1 for keys the game never sees.
int VirtualKey(int qt_key, Qt::KeyboardModifiers modifiers);

// A time format with seconds: the format itself when it shows them, else with ":ss"
// after its minutes (the short formats of most locales stop at the minutes).
QString WithSeconds(const QString& time_format);
// The clock's texts: the locale's short time with seconds ("11:16:08 AM" in en_US),
// and its short date ("2026/12/23" in ja_JP). Long formats run too wide for the labels.
QString ClockTime(const QLocale& locale, const QTime& time);
QString ClockDate(const QLocale& locale, const QDate& date);

}  // namespace tarnivo::ui::qtlook
