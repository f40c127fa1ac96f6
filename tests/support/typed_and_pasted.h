#pragma once
// What a box makes of a text typed key by key and of the same text pasted or dropped into it,
// from the same start: the clipboard by Ctrl+V and by Shift+Insert and by the context menu's
// paste, the selection by a middle click (where the display has one), the text dropped at the
// end of the box's. Compared: the text it shows, what it says, and what the screen keeps once the
// box is left. A paste goes in as its keys would; what they would have refused is said once, in
// the words of the first refusal its keys get.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/typed_and_committed.h"
#include "ui/grid/grid.h"

namespace tests {

enum class Pasted { CtrlV, ShiftInsert, Menu, MiddleClick, Dropped };

inline const char* pastedName(Pasted way) {
  switch (way) {
    case Pasted::CtrlV: return "Ctrl+V";
    case Pasted::ShiftInsert: return "Shift+Insert";
    case Pasted::Menu: return "the menu's paste";
    case Pasted::MiddleClick: return "a middle click";
    case Pasted::Dropped: return "a drop";
  }
  return "";
}

inline constexpr Pasted kPastedWays[] = {Pasted::CtrlV, Pasted::ShiftInsert, Pasted::Menu, Pasted::MiddleClick, Pasted::Dropped};

// The line editor of a box or an editable combo.
inline QLineEdit* editorOf(QWidget& box) {
  if (auto* c = qobject_cast<QComboBox*>(&box)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(&box);
}

// A point at the right end of the box, past its text: a click or a drop there puts the cursor at
// the text's end.
inline QPoint endOf(const QLineEdit& e) { return {e.width() - 3, e.height() / 2}; }

// The entry of the box's context menu whose caption starts with `caption` (QLineEdit's own:
// "&Paste", "Cu&t", "Delete"), chosen as a right click at the end of the text opens the menu and
// a click on the entry closes it first. False when no menu came up.
inline bool chooseFromMenu(QWidget& box, const char* caption) {
  QLineEdit* e = editorOf(box);
  if (!e) return false;
  QContextMenuEvent right(QContextMenuEvent::Mouse, endOf(*e), e->mapToGlobal(endOf(*e)));
  QApplication::sendEvent(e, &right);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  QAction* chosen = nullptr;
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && a->text().startsWith(QLineEdit::tr(caption))) chosen = a;
  menu->close();
  QApplication::setActiveWindow(box.window());  // offscreen, the closed menu leaves none active
  if (chosen && chosen->isEnabled()) chosen->trigger();
  return true;
}

// `text` dragged over the box to its end and dropped there, as a drag from another program comes
// (offered to be copied or moved); no drop where the box does not take the drag.
inline void dropText(QLineEdit& e, const QString& text) {
  QMimeData data;
  data.setText(text);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(endOf(e), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &enter);
  if (!enter.isAccepted()) return;
  QDragMoveEvent move(endOf(e), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &move);
  if (!move.isAccepted()) return;
  QDropEvent drop(QPointF(endOf(e)), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&e, &drop);
}

// `text` pasted into `box` `way` from `start` (as enteredInto starts, `start` selected or the
// cursor after it). None where the way is not there: no selection on this display, no context
// menu.
inline std::optional<Entered> pastedInto(QWidget& box, const QString& start, const QString& text, Pasted way,
                                         bool selected = false) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (way == Pasted::MiddleClick && !clipboard->supportsSelection()) return std::nullopt;
  QLineEdit* e = editorOf(box);
  if (!e) return std::nullopt;
  startEntry(box, start, selected);
  Entered out;
  bool reached = true;
  {
    ui::ScriptedMessages said;
    switch (way) {
      case Pasted::CtrlV:
        clipboard->setText(text);
        ui::pressKey(Qt::Key_V, Qt::ControlModifier, &box);
        break;
      case Pasted::ShiftInsert:
        clipboard->setText(text);
        ui::pressKey(Qt::Key_Insert, Qt::ShiftModifier, &box);
        break;
      case Pasted::Menu:
        clipboard->setText(text);
        reached = chooseFromMenu(box, "&Paste");
        break;
      case Pasted::MiddleClick:
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(e, Qt::MiddleButton, Qt::NoModifier, endOf(*e));
        break;
      case Pasted::Dropped:
        dropText(*e, text);
        break;
    }
    for (const ui::Message& m : said.shown()) out.said << m.text;
  }
  if (!reached) return std::nullopt;
  out.shown = enteredText(box, start, selected);
  return out;
}

// The focus moved on from the box to the next control of its window that takes it, as Tab moves
// it, and the events that follow handled.
inline void leaveBox(QWidget& box) {
  for (QWidget* w = box.nextInFocusChain(); w && w != &box; w = w->nextInFocusChain())
    if (w->window() == box.window() && !box.isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      break;
    }
  QApplication::processEvents();
}

// Every row of every grid under `top` that holds anything, one line a row: what a screen keeps
// of its boxes (a list face's list and hidden sheet, the sheet a one-mark dialog writes).
inline QString gridsText(QWidget& top) {
  QString out;
  for (const ui::Grid* g : top.findChildren<ui::Grid*>()) {
    // The rows after the last that holds anything hold nothing: read at once up to it.
    const int last = g->lastRowWithData();
    if (last == 0 || g->columnCount() == 0) continue;
    const std::vector<QStringList> rows = g->blockTexts(ui::Block{1, 1, last, g->columnCount()});
    for (int r = 1; r <= last; ++r) {
      const QString row = rows[std::size_t(r - 1)].join(QLatin1Char('|')) + QLatin1Char('|');
      if (!row.trimmed().remove(QLatin1Char('|')).isEmpty()) out += g->objectName() + QString::number(r) + QLatin1Char(':') + row + QLatin1Char('\n');
    }
  }
  return out;
}

// What the screen keeps of a box's entry once the box is left (the function leaves it), with
// what it says then.
using Kept = std::function<QString(QWidget& box)>;

// The box left as Tab leaves it, then what is kept under `top` (gridsText) and what was said.
inline Kept keptIn(QWidget& top, std::function<void()> thenWrite = {}) {
  return [&top, thenWrite](QWidget& box) {
    ui::ScriptedMessages said;
    leaveBox(box);
    if (thenWrite) thenWrite();
    QString out = gridsText(top);
    for (const ui::Message& m : said.shown()) out += QStringLiteral("said: ") + m.text + QLatin1Char('\n');
    return out;
  };
}

// The first line where two texts differ, for a message.
inline std::string firstDifference(const QString& a, const QString& b) {
  const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const QString x = la.value(i), y = lb.value(i);
    if (x != y) return "\"" + x.toStdString() + "\" / \"" + y.toStdString() + "\"";
  }
  return {};
}

// Each of `texts`, pasted into the box every way, shows as it shows typed there, is said as its
// first refusal typed (or not at all) and leaves what it leaves typed (`kept`, when given). So too
// over the box's text selected, as entering it by Tab leaves it: the keys and the menu paste over
// it as typing does (a text refused whole leaves it), a middle click and a drop put the cursor
// where they land first (the end of the text), as the keys typed there. The box ends as it began.
inline void expectPastesAsTyped(QWidget& box, const QStringList& texts, const std::string& where, const Kept& kept = {}) {
  const QString start = shownText(box);
  for (const QString& t : texts) {
    const Entered typed = enteredInto(box, start, t, false);
    const QString typedKept = kept ? kept(box) : QString();
    const Entered typedOver = enteredInto(box, start, t, false, true);
    for (const bool over : {false, true})
      for (const Pasted way : kPastedWays) {
        const std::optional<Entered> pasted = pastedInto(box, start, t, way, over);
        if (!pasted) continue;
        // What is kept once the box is left is compared after the cursor; the selection changes
        // only what goes in, which the box shows.
        const QString pastedKept = kept && !over ? kept(box) : QString();
        const bool replaces = over && way != Pasted::MiddleClick && way != Pasted::Dropped;
        const Entered& as = replaces ? typedOver : typed;
        const QString firstRefusal = as.said.mid(0, 1).join(QString());
        const std::string what = where + " \"" + t.toStdString() + "\" by " + pastedName(way) + (over ? " over the text selected" : "");
        EXPECT_TRUE(pasted->shown == as.shown)
            << what << ": shows \"" << pasted->shown.toStdString() << "\", typed \"" << as.shown.toStdString() << "\"";
        EXPECT_TRUE(pasted->said.join(QStringLiteral(" / ")) == firstRefusal)
            << what << ": says \"" << pasted->said.join(QStringLiteral(" / ")).toStdString() << "\", typed \""
            << firstRefusal.toStdString() << "\"";
        if (!over) {
          EXPECT_TRUE(pastedKept == typedKept) << what << ": kept differs from typed: " << firstDifference(pastedKept, typedKept);
        }
      }
  }
  if (auto* c = qobject_cast<QComboBox*>(&box)) c->setEditText(start);
  else if (auto* e = qobject_cast<QLineEdit*>(&box)) e->setText(start);
}

// Texts pasted into every box of a screen: of committedTexts(), one of each kind the boxes' rules
// tell apart (the full-width blank, the kana and the kanji are refused or taken as the full-width
// digits are: no rule tells two double-byte characters apart), so that each box's keys are
// compared with every way of pasting in reasonable time.
inline const QStringList& pastedTexts() {
  static const QStringList texts{QStringLiteral("１２"), QStringLiteral("ｱ"), QStringLiteral("a"), QStringLiteral("12"),
                                 QStringLiteral("b2あ")};
  return texts;
}

// Every text of pastedTexts() pasted into each box and editable combo of `screen` that takes
// input now (a named one), as expectPastesAsTyped; how many boxes were tried.
inline int expectEveryBoxTakesPastesAsTyped(QWidget& screen, const std::string& where, const Kept& kept = {}) {
  int tried = 0;
  for (QWidget* w : screen.findChildren<QWidget*>()) {
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* c = qobject_cast<QComboBox*>(w);
    if (e && qobject_cast<QComboBox*>(e->parentWidget())) continue;  // its combo is the box
    if (c && !c->isEditable()) continue;
    if ((!e && !c) || !w->isVisibleTo(&screen) || !w->isEnabled() || (e && e->isReadOnly()) || w->objectName().isEmpty()) continue;
    expectPastesAsTyped(*w, pastedTexts(), where + " " + w->objectName().toStdString(), kept);
    ++tried;
  }
  return tried;
}

}  // namespace tests
