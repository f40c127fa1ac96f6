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

// The box focused and set to `start`, the cursor at its end (nothing selected), or with `start`
// selected, as entering the box by Tab leaves it.
inline void startEntry(QWidget& box, const QString& start, bool selected = false) {
  box.setFocus();
  if (auto* c = qobject_cast<QComboBox*>(&box)) c->setEditText(start);
  else if (auto* e = qobject_cast<QLineEdit*>(&box)) e->setText(start);
  QLineEdit* edit = qobject_cast<QLineEdit*>(&box);
  if (auto* c = qobject_cast<QComboBox*>(&box)) edit = c->lineEdit();
  if (edit) selected ? edit->selectAll() : edit->deselect();
}

// What the box shows as entered. An editable combo's completer may offer the rest of an entry
// after what went in, selected: an offer, not what was entered (a key the filter changed goes in
// without one). The text selected from the start, as it stands, is what was selected before.
inline QString enteredText(QWidget& box, const QString& start = {}, bool selected = false) {
  QLineEdit* e = qobject_cast<QLineEdit*>(&box);
  if (auto* c = qobject_cast<QComboBox*>(&box)) e = c->lineEdit();
  if (e && e->hasSelectedText() && e->selectionEnd() == e->text().size() &&
      !(selected && e->text() == start && e->selectionStart() == 0))
    return e->text().left(e->selectionStart());
  return shownText(box);
}

// `text` typed key by key (`commit` false) or committed (true) into `box` (an editable combo's
// keys and commits go to the combo, as to the focus widget), which takes the focus and is set to
// `start` first (startEntry). Over a selection the input method shows the word as it is composed
// before it commits it, as an input method does.
inline Entered enteredInto(QWidget& box, const QString& start, const QString& text, bool commit, bool selected = false) {
  startEntry(box, start, selected);
  Entered out;
  {
    ui::ScriptedMessages said;
    if (commit && selected) ui::composeText(text, &box);
    if (commit) ui::commitText(text, &box);
    else ui::typeText(text, &box);
    for (const ui::Message& m : said.shown()) out.said << m.text;
  }
  out.shown = enteredText(box, start, selected);
  return out;
}

// Each of `texts`, committed into the box, shows as it shows typed there and is said as its first
// refusal typed (or not at all), after the cursor and over the box's text selected. The box ends
// as it began.
inline void expectCommitsAsTyped(QWidget& box, const QStringList& texts, const std::string& where) {
  const QString start = shownText(box);
  for (const bool selected : {false, true})
    for (const QString& t : texts) {
      const Entered typed = enteredInto(box, start, t, false, selected);
      const Entered committed = enteredInto(box, start, t, true, selected);
      const QString firstRefusal = typed.said.mid(0, 1).join(QString());
      const std::string how = selected ? " over the text selected" : "";
      EXPECT_TRUE(committed.shown == typed.shown)
          << where << " \"" << t.toStdString() << "\"" << how << ": committed shows \"" << committed.shown.toStdString()
          << "\", typed \"" << typed.shown.toStdString() << "\"";
      EXPECT_TRUE(committed.said.join(QStringLiteral(" / ")) == firstRefusal)
          << where << " \"" << t.toStdString() << "\"" << how << ": committed says \""
          << committed.said.join(QStringLiteral(" / ")).toStdString() << "\", typed \"" << firstRefusal.toStdString() << "\"";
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
