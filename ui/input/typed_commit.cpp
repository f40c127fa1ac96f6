#include "ui/input/typed_commit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>

namespace ui {

namespace {

// The commit takeCommit is passing on: the filters it goes through again let it by.
const QEvent* passing = nullptr;

// The line editor of a box or of an editable combo.
QLineEdit* editorOf(QObject& target) {
  if (auto* e = qobject_cast<QLineEdit*>(&target)) return e;
  if (auto* c = qobject_cast<QComboBox*>(&target)) return c->lineEdit();
  return nullptr;
}

bool readOnly(QObject& target) {
  const QLineEdit* e = editorOf(target);
  return e && e->isReadOnly();
}

// A one-line box takes a text as far as its first line break, as ui::TextBox does.
QString lineOf(const QString& text) {
  static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
  const qsizetype cut = text.indexOf(lineBreak);
  return cut < 0 ? text : text.left(cut);
}

// A pasted or dropped text sent on as a commit, for the filters to judge.
void sendAsCommit(QObject& target, const QString& text) {
  const QString line = lineOf(text);
  if (line.isEmpty()) return;  // nothing to paste changes nothing, as no key typed would
  QInputMethodEvent commit;
  commit.setCommitString(line);
  QCoreApplication::sendEvent(&target, &commit);
}

// The platform's first key for a standard key, pressed and released on `target`.
void sendKey(QObject& target, QKeySequence::StandardKey key) {
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
  if (bindings.isEmpty() || bindings.first().isEmpty()) return;
  const QKeyCombination k = bindings.first()[0];
  QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
  QCoreApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, k.key(), k.keyboardModifiers());
  QCoreApplication::sendEvent(&target, &release);
}

// The key of a line editor's standard context-menu entry that changes its text; none for the
// others (copy, select all).
std::optional<QKeySequence::StandardKey> editingKey(const QAction& a) {
  const struct {
    const char* name;
    const char* caption;
    QKeySequence::StandardKey key;
  } entries[] = {{"edit-undo", "&Undo", QKeySequence::Undo},   {"edit-redo", "&Redo", QKeySequence::Redo},
                 {"edit-cut", "Cu&t", QKeySequence::Cut},       {"edit-paste", "&Paste", QKeySequence::Paste},
                 {"edit-delete", "Delete", QKeySequence::Delete}};
  for (const auto& entry : entries)
    if (a.objectName() == QLatin1String(entry.name) || a.text().startsWith(QLineEdit::tr(entry.caption))) return entry.key;
  return std::nullopt;
}

// The line editor's own menu, its editing entries given to `target` as their keys.
void popUpMenu(QObject& target, QLineEdit& e, const QPoint& globalPos) {
  QMenu* menu = e.createStandardContextMenu();
  const QPointer<QObject> to(&target);
  for (QAction* a : menu->actions()) {
    const std::optional<QKeySequence::StandardKey> key = editingKey(*a);
    if (!key) continue;
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QObject::connect(a, &QAction::triggered, &e, [to, k = *key] {
      if (to) sendKey(*to, k);
    });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

// Dropped text, judged by the filters as a commit.
void drop(QObject& target, QLineEdit& e, QDropEvent& d) {
  QPoint at = d.position().toPoint();
  if (auto* w = qobject_cast<QWidget*>(&target); w && w != &e) at = e.mapFrom(w, at);
  takeDrop(e, d, at, [&target](const QString& text) { sendAsCommit(target, text); });
}

// The box's text and selection as a composition found them, while it is shown.
const char* const kComposedOver = "ui.composedOver";

}  // namespace

void takeDrop(QLineEdit& box, QDropEvent& drop, const QPoint& at, const std::function<void(const QString&)>& take) {
  // The drag over the box ends as the box's own drop ends it (its drop cursor put away).
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(&box, &leave);
  box.setFocus(Qt::MouseFocusReason);
  box.setCursorPosition(box.cursorPositionAt(at));
  const QString before = box.text();
  take(drop.mimeData()->text());
  if (box.text() == before) {
    drop.ignore();
  } else if (drop.possibleActions() & Qt::CopyAction) {
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
  } else {
    drop.acceptProposedAction();
  }
}

void noteComposition(QLineEdit& box, const QInputMethodEvent& event) {
  if (&event == passing || !event.commitString().isEmpty() || box.isReadOnly()) return;
  if (event.preeditString().isEmpty()) box.setProperty(kComposedOver, QVariant());  // given up
  else if (box.hasSelectedText())
    box.setProperty(kComposedOver, QVariantList{box.text(), box.selectionStart(), int(box.selectedText().size())});
}

void commitEnded(QLineEdit& box, bool tookNothing) {
  const QVariantList was = box.property(kComposedOver).toList();
  box.setProperty(kComposedOver, QVariant());
  if (!tookNothing || was.size() != 3) return;
  const QString text = was[0].toString();
  const int start = was[1].toInt(), length = was[2].toInt();
  // Only a box that stands as the composition left it: anything else was an edit of the user's.
  if (box.text() != QString(text).remove(start, length)) return;
  box.setText(text);
  box.setSelection(start, length);
}

std::optional<JudgedCommit> judgedCommit(const QEvent& event, const TypedRule& rule) {
  if (event.type() != QEvent::InputMethod || &event == passing) return std::nullopt;
  const QString commit = static_cast<const QInputMethodEvent&>(event).commitString();
  if (commit.isEmpty()) return std::nullopt;
  JudgedCommit out;
  for (const char32_t c : commit.toUcs4()) {
    if (c < 0x20 || c == 0x7F) continue;
    if (const std::optional<char32_t> taken = rule(c)) {
      out.taken += QString::fromUcs4(&*taken, 1);
    } else if (!out.refused && c <= 0xFFFF) {
      out.refused = QChar(char16_t(c));
    }
  }
  return out;
}

std::optional<JudgedCommit> takeCommit(QObject& target, QEvent& event, const TypedRule& rule,
                                       const std::function<void()>& beforeTaking) {
  if (readOnly(target)) return std::nullopt;
  QLineEdit* box = editorOf(target);
  if (box && event.type() == QEvent::InputMethod) noteComposition(*box, static_cast<const QInputMethodEvent&>(event));
  std::optional<JudgedCommit> judged = judgedCommit(event, rule);
  if (!judged) return judged;
  if (!judged->taken.isEmpty() && beforeTaking) beforeTaking();
  const auto& original = static_cast<const QInputMethodEvent&>(event);
  QInputMethodEvent cut(original.preeditString(), original.attributes());
  // A commit of nothing the rule takes changes nothing, as its keys would not: what it was to
  // replace stays.
  if (judged->taken.isEmpty()) cut.setCommitString(QString());
  else cut.setCommitString(judged->taken, original.replacementStart(), original.replacementLength());
  const QEvent* outer = passing;
  passing = &cut;
  QCoreApplication::sendEvent(&target, &cut);
  passing = outer;
  // What went in replaced the selection, as its first key would; a composition that goes on
  // after a commit of nothing still holds what it took.
  if (box && (!judged->taken.isEmpty() || original.preeditString().isEmpty())) commitEnded(*box, judged->taken.isEmpty());
  event.accept();
  return judged;
}

bool takePaste(QObject& target, QEvent& event) {
  QLineEdit* e = editorOf(target);
  if (!e || e->isReadOnly()) return false;
  switch (event.type()) {
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent&>(event).matches(QKeySequence::Paste)) return false;
      sendAsCommit(target, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
      break;
    case QEvent::MouseButtonRelease:
      // The selection pasted where the middle button was pressed (the press put the cursor there).
      if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
      e->deselect();
      sendAsCommit(target, QGuiApplication::clipboard()->text(QClipboard::Selection));
      break;
    case QEvent::ContextMenu:
      popUpMenu(target, *e, static_cast<QContextMenuEvent&>(event).globalPos());
      break;
    case QEvent::Drop: {
      auto& d = static_cast<QDropEvent&>(event);
      if (!d.mimeData() || !d.mimeData()->hasText()) return false;
      // Moving text within the box changes neither its characters nor its length.
      if (d.source() == e && d.dropAction() == Qt::MoveAction) return false;
      drop(target, *e, d);
      return true;
    }
    default:
      return false;
  }
  event.accept();
  return true;
}

}  // namespace ui
