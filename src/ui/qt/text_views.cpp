// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/text_views.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::ToQColor;

namespace {
// Only text is pasted into a text box; empty or non-text clipboard data is ignored.
bool HasPasteText(const QMimeData* source) {
  return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void ApplyTextColours(QWidget* w, const Control& c) {
  QPalette pal = w->palette();
  const QPalette base = QGuiApplication::palette();
  pal.setColor(QPalette::Base, ToQColor(c.BackColor(), base.color(QPalette::Base), base));
  pal.setColor(QPalette::Text, ToQColor(c.ForeColor(), base.color(QPalette::Text), base));
  if (pal != w->palette()) w->setPalette(pal);
}
}  // namespace

LineEditView::LineEditView(Control& c, Host& host, QWidget* parent) : QLineEdit(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(HorizontalOf(c.Alignment()) | Qt::AlignVCenter);
  setFrame(c.HasBorder());
  Setup(this);
  Apply();
  // Every change but the model's own: typing, and a text set from outside (an
  // accessibility tool's setTextContents is a setText, which emits no textEdited).
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!applying_) host_->Text(*control_, t.toStdString());
  });
}

void LineEditView::Apply() {
  const QString t = ToQ(control_->Text());
  if (text() != t) {
    applying_ = true;
    setText(t);
    applying_ = false;
  }
  ApplyTextColours(this, *control_);
  ApplyCommon(this);
}

void LineEditView::focusInEvent(QFocusEvent* e) {
  // Tab into a line edit selects its text, and Qt tells that selection and the caret before
  // it tells the focus; Orca then moves its focus along with the caret, silently, and says
  // nothing of the box. Taken as a focus of no particular reason, the box keeps its caret.
  QFocusEvent plain(e->type(), Qt::OtherFocusReason);
  QLineEdit::focusInEvent(&plain);
  host_->FocusIn(*control_);
}

void LineEditView::keyPressEvent(QKeyEvent* e) {
  // Qt would replace the selection with nothing; a paste of nothing changes nothing.
  if (e->matches(QKeySequence::Paste) && !HasPasteText(QGuiApplication::clipboard()->mimeData())) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

TextAreaView::TextAreaView(Control& c, Host& host, QWidget* parent) : QPlainTextEdit(parent), ControlView(c, host) {
  setFocusPolicy(Qt::StrongFocus);
  setTabChangesFocus(true);
  // Classic multi-line boxes have no scroll bars unless asked for; one asked for shows
  // while the text runs past the bottom.
  setVerticalScrollBarPolicy(c.VerticalScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!c.HasBorder()) setFrameStyle(QFrame::NoFrame);
  // A word longer than the box breaks where the line ends, as in a classic box, rather
  // than running out of sight at the right.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Setup(this);
  Apply();
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!applying_) host_->Text(*control_, toPlainText().toStdString());
  });
}

void TextAreaView::Apply() {
  const QString t = Lines(ToQ(control_->Text()));
  if (toPlainText() != t) {
    applying_ = true;
    setPlainText(t);
    applying_ = false;
  }
  ApplyTextColours(this, *control_);
  ApplyCommon(this);
}

void TextAreaView::paintEvent(QPaintEvent* e) {
  QPlainTextEdit::paintEvent(e);
  // Whole lines only: a line the bottom edge would cut is left out. (The caret's line is
  // always whole: the box scrolls by lines to keep it in sight.)
  const int bottom = viewport()->height();
  const QPointF offset = contentOffset();
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF block = blockBoundingGeometry(b).translated(offset);
    if (block.top() >= bottom) return;
    const QTextLayout* layout = b.layout();
    for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const qreal top = block.top() + line.y();
      if (top + line.ascent() + line.descent() > bottom) {
        QPainter p(viewport());
        p.fillRect(QRectF(0, top, viewport()->width(), bottom - top), palette().brush(QPalette::Base));
        return;
      }
    }
  }
}

void TextAreaView::focusInEvent(QFocusEvent* e) {
  QPlainTextEdit::focusInEvent(e);
  host_->FocusIn(*control_);
}

// Qt 6.4's own insertion reads the first format of the data unchecked and crashes on
// an empty clipboard (as X11 hands over when no program owns it).
bool TextAreaView::canInsertFromMimeData(const QMimeData* source) const { return HasPasteText(source); }

void TextAreaView::insertFromMimeData(const QMimeData* source) {
  if (HasPasteText(source)) insertPlainText(source->text());
}

}  // namespace tarnivo::ui::qtview
