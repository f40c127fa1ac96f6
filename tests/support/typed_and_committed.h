#pragma once
// What a box makes of a text typed key by key and of the same text committed by an input method
// (a word chosen in it, one event), from the same start: the text it shows and what it says. A
// commit goes in as its keys would; what they would have refused is said once, in the words of
// the first refusal its keys get.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <string>

#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace tests {

// The text a box shows (an editable combo's edit text).
inline QString shownText(QWidget& box) {
  if (auto* c = qobject_cast<QComboBox*>(&box)) return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(&box)) return e->text();
  return {};
}

struct Entered {
  QString shown;
  QStringList said;
};

// The box focused and set to `start`, the cursor at its end (nothing selected).
inline void startEntry(QWidget& box, const QString& start) {
  box.setFocus();
  if (auto* c = qobject_cast<QComboBox*>(&box)) c->setEditText(start);
  else if (auto* e = qobject_cast<QLineEdit*>(&box)) e->setText(start);
  if (auto* e = qobject_cast<QLineEdit*>(&box)) e->deselect();
  if (auto* c = qobject_cast<QComboBox*>(&box); c && c->lineEdit()) c->lineEdit()->deselect();
}

// What the box shows as entered. An editable combo's completer may offer the rest of an entry
// after what went in, selected: an offer, not what was entered (a key the filter changed goes in
// without one).
inline QString enteredText(QWidget& box) {
  QLineEdit* e = qobject_cast<QLineEdit*>(&box);
  if (auto* c = qobject_cast<QComboBox*>(&box)) e = c->lineEdit();
  if (e && e->hasSelectedText() && e->selectionEnd() == e->text().size()) return e->text().left(e->selectionStart());
  return shownText(box);
}

// `text` typed key by key (`commit` false) or committed (true) into `box` (an editable combo's
// keys and commits go to the combo, as to the focus widget), which takes the focus and is set to
// `start` first, the cursor at its end (nothing selected).
inline Entered enteredInto(QWidget& box, const QString& start, const QString& text, bool commit) {
  startEntry(box, start);
  Entered out;
  {
    ui::ScriptedMessages said;
    if (commit) ui::commitText(text, &box);
    else ui::typeText(text, &box);
    for (const ui::Message& m : said.shown()) out.said << m.text;
  }
  out.shown = enteredText(box);
  return out;
}

// Each of `texts`, committed into the box, shows as it shows typed there and is said as its first
// refusal typed (or not at all). The box ends as it began.
inline void expectCommitsAsTyped(QWidget& box, const QStringList& texts, const std::string& where) {
  const QString start = shownText(box);
  for (const QString& t : texts) {
    const Entered typed = enteredInto(box, start, t, false);
    const Entered committed = enteredInto(box, start, t, true);
    const QString firstRefusal = typed.said.mid(0, 1).join(QString());
    EXPECT_TRUE(committed.shown == typed.shown)
        << where << " \"" << t.toStdString() << "\": committed shows \"" << committed.shown.toStdString() << "\", typed \""
        << typed.shown.toStdString() << "\"";
    EXPECT_TRUE(committed.said.join(QStringLiteral(" / ")) == firstRefusal)
        << where << " \"" << t.toStdString() << "\": committed says \"" << committed.said.join(QStringLiteral(" / ")).toStdString()
        << "\", typed \"" << firstRefusal.toStdString() << "\"";
  }
  if (auto* c = qobject_cast<QComboBox*>(&box)) c->setEditText(start);
  else if (auto* e = qobject_cast<QLineEdit*>(&box)) e->setText(start);
}

// Texts an input method commits: full-width digits and a full-width blank, kana of both widths,
// a kanji, letters, digits, and a word of several kinds.
inline const QStringList& committedTexts() {
  static const QStringList texts{QStringLiteral("１２"), QStringLiteral("　"),   QStringLiteral("あ"),  QStringLiteral("ｱ"),
                                 QStringLiteral("筋"),   QStringLiteral("a"),    QStringLiteral("12"), QStringLiteral("b2あ")};
  return texts;
}

// Every text of committedTexts() into each box and editable combo of `screen` that takes input
// now (a named one: the parts of a control have none), as expectCommitsAsTyped; how many boxes
// were tried.
inline int expectEveryBoxTakesCommitsAsTyped(QWidget& screen, const std::string& where) {
  int tried = 0;
  for (QWidget* w : screen.findChildren<QWidget*>()) {
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* c = qobject_cast<QComboBox*>(w);
    if (e && qobject_cast<QComboBox*>(e->parentWidget())) continue;  // its combo is the box
    if (c && !c->isEditable()) continue;
    if ((!e && !c) || !w->isVisibleTo(&screen) || !w->isEnabled() || (e && e->isReadOnly()) || w->objectName().isEmpty()) continue;
    expectCommitsAsTyped(*w, committedTexts(), where + " " + w->objectName().toStdString());
    ++tried;
  }
  return tried;
}

}  // namespace tests
