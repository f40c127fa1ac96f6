#pragma once
// Typing into widgets in headless tests. QTest::keyClicks cannot send text outside Latin-1, so
// these send the events a keyboard or an input method would: one key press and release per
// character carrying the character as its text, or one input-method commit.
#include <QString>
#include <Qt>

class QWidget;

namespace ui {

// Each character of `text` as a key press and release to `target` (default: the focus widget).
void typeText(const QString& text, QWidget* target = nullptr);
// `text` as one input-method commit (what a Japanese input method sends when a word is chosen).
void commitText(const QString& text, QWidget* target = nullptr);
// `text` as an input method shows it while it is composed, one more character an event, nothing
// committed yet (commitText ends the composition).
void composeText(const QString& text, QWidget* target = nullptr);
// One key press and release (Enter, F1, arrows, Ctrl+A ...) with the text a keyboard gives it:
// "\r" for Enter, "\b" Backspace, "\x1b" Escape, "\t" Tab, Ctrl with a letter its control
// character; none for the others.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* target = nullptr);
// Enter (Shift+Enter when `backwards`) in `control`, focused first: the object name of the
// control that has the focus then (an editable combo's line editor counts as its combo); empty
// for none.
QString enterFrom(QWidget* control, bool backwards = false);

}  // namespace ui
