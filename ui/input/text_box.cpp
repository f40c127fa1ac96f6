/*
 * A text field that checks everything the user enters against a key class, a filter and a length
 * limit. Keys, input method commits, pastes and drops pass through admissibleMakingRoom, which
 * finds the part that may enter; noticeRefused then reports a refused character, the part is
 * inserted, and settleRefusal records whether a half-typed value is left. That order matters,
 * because the insertion itself updates editedSinceEntry_, which settleRefusal reads. Text set by
 * the program is not checked. Entering and leaving the box reset this state, except when a pop-up
 * or another window takes the focus.
 */
#include "ui/input/text_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <algorithm>

#include "platform/text/cp932.h"
#include "ui/input/number_format.h"
#include "ui/input/refusal.h"
#include "ui/input/typed_commit.h"
#include "ui/keys/accept_key.h"

namespace ui {

namespace {

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// A single-line box takes the first line of a multi-line text, as the original edit boxes did.
QString firstLine(const QString& text) {
  const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  return cut < 0 ? text : text.left(cut);
}

}  // namespace

// Only ordinary blanks at the two ends go. The cursor keeps its place in the remaining text: "  12
// " with the cursor at 4 becomes "12" with the cursor at 2.
bool dropPadding(QLineEdit& box) {
  const QString t = box.text();
  qsizetype lead = 0, end = t.size();
  while (lead < end && t[lead] == QLatin1Char(' ')) ++lead;
  while (end > lead && t[end - 1] == QLatin1Char(' ')) --end;
  if (lead == 0 && end == t.size()) return false;
  const qsizetype cursor = std::clamp<qsizetype>(box.cursorPosition() - lead, 0, end - lead);
  box.setText(t.mid(lead, end - lead));
  box.setCursorPosition(int(cursor));
  return true;
}

bool makeRoomForTyping(QLineEdit& box) {
  // With a selection the typed key replaces text, so no room needs to be made.
  if (box.hasSelectedText() || box.isReadOnly() || box.text().size() < box.maxLength()) return false;
  return dropPadding(box);
}

bool leftForAnotherInput(const QFocusEvent& event) {
  const Qt::FocusReason reason = event.reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
  // While a focus-out event is handled, the application's focus widget is already the one that
  // gained the focus; it is null when nothing did.
  QWidget* now = QApplication::focusWidget();
  return now && !qobject_cast<QAbstractButton*>(now);
}

int sjisByteLength(const QString& text) {
  int n = 0;
  // Going by code points keeps a surrogate pair one character instead of two.
  for (char32_t c : text.toUcs4()) n += platform::text::cp932Width(c);
  return n;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
  // Any edit of the user's after a refusal (typing on, deleting) is the user acting on it.
  connect(this, &QLineEdit::textEdited, this, [this] {
    editedSinceEntry_ = true;
    // insertingAfterRefusal_ is set while the accepted part of a partly refused input goes in;
    // that insertion is no answer to the refusal and must not clear it.
    if (!insertingAfterRefusal_) refusalPending_ = false;
  });
}

void TextBox::setKeyClass(int keyClass) {
  keyClass_ = keyClass;
  // A filter set earlier is dropped here, so one that should work together with a key class has to
  // be set after it.
  filter_ = nullptr;
  // Every class refuses double-byte characters, so an input method has nothing to offer here.
  setInputMethodAllowed(false);
}

void TextBox::setLimit(int n, Unit unit) {
  // 0 stands for no limit, as admissible checks the length only when limit_ is above 0.
  limit_ = n < 0 ? 0 : n;
  unit_ = unit;
}

int TextBox::measure(const QString& text) const {
  return unit_ == Unit::SjisBytes ? sjisByteLength(text) : int(text.toUcs4().size());
}

QString TextBox::formattedText() const { return formatText(text(), format_); }

void TextBox::setFormattedText(const QString& t) { setText(formatText(t, format_)); }

QColor TextBox::shadeColour(Shade shade) {
  switch (shade) {
    case Shade::Normal: return QColor(Qt::white);
    case Shade::FromStandard: return QColor(255, 255, 192);
    case Shade::NotChosen: return QColor(255, 192, 192);
  }
  return QColor(Qt::white);
}

void TextBox::setShade(Shade shade) {
  shade_ = shade;
  QPalette p = palette();
  p.setColor(QPalette::Base, shadeColour(shade));
  setPalette(p);
}

QString TextBox::admissible(const QString& incoming) const {
  QString base = text();
  // The selection will be replaced by the input, so its length does not count against the limit.
  if (hasSelectedText()) base.remove(selectionStart(), selectedText().size());
  int used = measure(base);
  QString out;
  for (char32_t c : firstLine(incoming).toUcs4()) {
    if (isControl(c)) continue;
    if (keyClass_ >= 0) {
      // A key class can also exchange a character for another; the filter and the limit then see
      // the exchanged one.
      const QChar mapped = c > 0xFFFF ? QChar() : ui::keys::acceptKey(keyClass_, QChar(char16_t(c)));
      if (mapped.isNull()) continue;
      c = mapped.unicode();
    }
    if (filter_ && (c > 0xFFFF || !filter_(QChar(char16_t(c))))) continue;
    const int w = unit_ == Unit::SjisBytes ? platform::text::cp932Width(c) : 1;
    // Refused characters are skipped, but the first one too long ends the input. With one byte
    // free, "あ1" gives nothing: "あ" needs two, and the "1" behind it must not slip in alone.
    if (limit_ > 0 && used + w > limit_) break;
    used += w;
    out += QString::fromUcs4(&c, 1);
  }
  return out;
}

void TextBox::settleRefusal() {
  // A refusal counts as pending only in a value the user was typing: a refused key in a box left
  // as it was leaves nothing half-typed.
  if (refusedNow_) refusalPending_ = editedSinceEntry_;
  refusedNow_ = false;
}

bool TextBox::takes(QChar ch) const {
  return !(keyClass_ >= 0 && ui::keys::acceptKey(keyClass_, ch).isNull()) && !(filter_ && !filter_(ch));
}

// Reports the first refused character only, so a long paste brings one message. Characters lost to
// the limit are not reported, because takes() does not look at the length.
void TextBox::noticeRefused(const QString& text) {
  for (char32_t c : firstLine(text).toUcs4()) {
    if (isControl(c) || c > 0xFFFF) continue;
    const QChar ch{static_cast<char16_t>(c)};
    if (takes(ch)) continue;
    refusedNow_ = true;
    if (refusalNotice_) refusalNotice_(ch);
    else refuseTyped(ch, accessibleName(), [this](QChar k) { return takes(k); });
    return;
  }
}

// May change the box, not just compute: with a limit of 5, typing "3" into "   12" first finds no
// room, then drops the blanks and returns "3" with the box at "12". The caller has to insert the
// result to complete the edit.
QString TextBox::admissibleMakingRoom(const QString& incoming) {
  const QString part = admissible(incoming);
  if (hasSelectedText() || part.size() >= firstLine(incoming).size()) return part;
  const QString before = text();
  const int cursor = cursorPosition();
  if (!dropPadding(*this)) return part;
  const QString more = admissible(incoming);
  if (more.size() > part.size()) return more;
  // Nothing more fits without them: the box stays as it was.
  setText(before);
  setCursorPosition(cursor);
  return part;
}

QString TextBox::insertTyped(const QString& incoming) {
  if (isReadOnly()) return QString();
  const QString part = admissibleMakingRoom(incoming);
  noticeRefused(incoming);
  // Nothing taken changes nothing, as keys refused would not: the selection stays.
  insertingAfterRefusal_ = true;
  if (!part.isEmpty()) insert(part);
  insertingAfterRefusal_ = false;
  settleRefusal();
  return part;
}

void TextBox::replaceTyped(const QString& text) {
  if (isReadOnly()) return;
  if (firstLine(text).isEmpty()) {
    clear();
    return;
  }
  // Selecting all makes the new text replace the old one and frees the whole limit. If nothing of
  // it is admissible, the old text stays, selected.
  selectAll();
  insertTyped(text);
}

void TextBox::takePasted(const QString& text) { insertTyped(text); }

void TextBox::pasteFiltered() {
  takePasted(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12 &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // The signal carries 1 to 12. Shift does not prevent it; with Ctrl or Alt the key goes on as
    // any other.
    emit functionKey(key - Qt::Key_F1 + 1);
    event->accept();
    return;
  }
  // Paste is caught before QLineEdit sees it, as its own paste would bypass the filter and the
  // refusal message.
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) pasteFiltered();
    event->accept();
    return;
  }
  const QString typed = event->text();
  bool printable = !typed.isEmpty();
  for (char32_t c : typed.toUcs4())
    if (isControl(c)) printable = false;
  if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !isReadOnly()) {
    const QString part = admissibleMakingRoom(typed);
    // A text that may enter whole is left to QLineEdit below. Only a shortened or exchanged one is
    // inserted here, and its event ends here.
    if (part != typed) {
      noticeRefused(typed);
      insertingAfterRefusal_ = true;
      if (!part.isEmpty()) insert(part);
      insertingAfterRefusal_ = false;
      settleRefusal();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  // Without a commit there is only composition text, which is not checked until it is committed.
  if (commit.isEmpty() || isReadOnly()) {
    noteComposition(*this, *event);
    QLineEdit::inputMethodEvent(event);
    return;
  }
  const QString part = admissibleMakingRoom(commit);
  if (part == commit) {
    QLineEdit::inputMethodEvent(event);
    commitEnded(*this, false);
    return;
  }
  noticeRefused(commit);
  // The event is rebuilt with the same composition text and replacement range, so only the
  // committed characters differ.
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(part, event->replacementStart(), event->replacementLength());
  insertingAfterRefusal_ = true;
  QLineEdit::inputMethodEvent(&cut);
  if (!part.isEmpty() || event->preeditString().isEmpty()) commitEnded(*this, part.isEmpty());
  insertingAfterRefusal_ = false;
  settleRefusal();
  event->accept();
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Coming back from a pop-up or another window is no new entry into the box.
  const Qt::FocusReason reason = event->reason();
  // The early return also keeps the cursor and selection as they were before the pop-up or window
  // switch.
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
  refusalPending_ = false;
  editedSinceEntry_ = false;
  if (!selectAllOnFocus_) return;
  selectAll();
  // A click that brought the focus would put the cursor where it landed; select again after it.
  selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  selectOnRelease_ = false;
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
  // A button taking the focus (閉じる, 上書) is no move on to another value: the refusal stays for
  // the close to ask about.
  if (leftForAnotherInput(*event)) refusalPending_ = false;
  if (!format_.isEmpty()) {
    const QString formatted = formattedText();
    // Setting the text only when it differs avoids a needless change signal. left() comes after
    // this, so its receivers read the formatted text, whereas QLineEdit's own editingFinished is
    // sent by the base handler above, before formatting.
    if (formatted != text()) setText(formatted);
  }
  emit left();
}

void TextBox::mousePressEvent(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) {
      // Without this the pasted text would replace the selection; a middle click is meant to add
      // to the text.
      deselect();
      takePasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
  if (selectOnRelease_) {
    selectOnRelease_ = false;
    // A selection made by dragging with that first click is kept.
    if (!hasSelectedText()) selectAll();
  }
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(pasteText)) {
      // The menu's standard Paste would put the text in unchecked, so its connections are removed
      // and pasteFiltered takes their place.
      disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, &TextBox::pasteFiltered);
    }
  }
  // popup() returns at once while the menu is still open, so the menu has to delete itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TextBox::dragEnterEvent(QDragEnterEvent* event) {
  if (isReadOnly() || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
  // Moving text within the box changes neither its characters nor its length.
  if (event->source() == this && event->dropAction() == Qt::MoveAction) {
    QLineEdit::dropEvent(event);
    return;
  }
  if (isReadOnly() || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  // Text from elsewhere, or copied within the box, is handed to takePasted and so meets the same
  // checks as a paste.
  takeDrop(*this, *event, event->position().toPoint(), [this](const QString& text) {
    selectOnRelease_ = false;  // the drop is no click whose release would select the text
    takePasted(text);
  });
}

}  // namespace ui
