#include "ui/testing/typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

QWidget* targetOr(QWidget* target) { return target ? target : QApplication::focusWidget(); }

int keyOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return int(c - 'a' + 'A');
  if (c >= 0x20 && c < 0x7F) return int(c);
  return Qt::Key_unknown;
}

void send(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent e(type, key, mods, text);
  QApplication::sendEvent(w, &e);
}

}  // namespace

void typeText(const QString& text, QWidget* target) {
  for (char32_t c : text.toUcs4()) {
    QWidget* w = targetOr(target);
    if (!w) return;
    const QString one = QString::fromUcs4(&c, 1);
    const Qt::KeyboardModifiers mods = (c >= 'A' && c <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    send(w, QEvent::KeyPress, keyOf(c), mods, one);
    send(w, QEvent::KeyRelease, keyOf(c), mods, one);
  }
}

void commitText(const QString& text, QWidget* target) {
  QWidget* w = targetOr(target);
  if (!w) return;
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

void composeText(const QString& text, QWidget* target) {
  QString shown;
  for (char32_t c : text.toUcs4()) {
    QWidget* w = targetOr(target);
    if (!w) return;
    shown += QString::fromUcs4(&c, 1);
    QInputMethodEvent e(shown, {});
    QApplication::sendEvent(w, &e);
  }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, QWidget* target) {
  QWidget* w = targetOr(target);
  if (!w) return;
  QString text;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
  else if (key == Qt::Key_Backspace) text = QStringLiteral("\b");
  else if (key == Qt::Key_Escape) text = QStringLiteral("\x1b");
  else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
  // A keyboard gives Ctrl with a letter as its control character (Ctrl+A "\x01"), as a key
  // filter sees it.
  else if (modifiers == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
    text = QString(QChar(char16_t(key - Qt::Key_A + 1)));
  send(w, QEvent::KeyPress, key, modifiers, text);
  send(w, QEvent::KeyRelease, key, modifiers, text);
}

QString enterFrom(QWidget* control, bool backwards) {
  if (!control) return {};
  control->setFocus();
  pressKey(Qt::Key_Return, backwards ? Qt::ShiftModifier : Qt::NoModifier, QApplication::focusWidget() ? nullptr : control);
  QWidget* f = QApplication::focusWidget();
  while (f && f->objectName().isEmpty()) f = f->parentWidget();
  return f ? f->objectName() : QString();
}

}  // namespace ui
