// Keys, typing and the leave-cell veto.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

#include "tests/support/typed_and_pasted.h"
#include "tests/ui/grid/grid_fixture.h"
#include "ui/keys/accept_key.h"
#include "ui/testing/typing.h"

namespace ui::test {
namespace {

class GridTyping : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(5, 6);
    grid->setActiveCell({2, 2});
  }
  // A digits-only column, as the number fields of the coding sheets.
  void filterDigits() {
    grid->onKeyPress = [](KeyPress& k) {
      bool writes = false;
      const QChar out = keys::acceptKey(1, k.ch, &writes);
      if (out.isNull()) return KeyResult::Swallow;
      k.ch = out;
      return KeyResult::Pass;
    };
  }
  QWidget* target() const { return grid->view(); }
};

TEST_F(GridTyping, AOneCharacterCellTakesTypingDirectlyAndTheCursorStays) {
  QSignalSpy edited(grid, &Grid::cellEdited);
  typeText(QStringLiteral("7"), target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("7"));
  EXPECT_EQ(grid->activeCell(), (Cell{2, 2}));
  EXPECT_EQ(edited.count(), 1);
  typeText(QStringLiteral("k"), target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("k"));
  pressKey(Qt::Key_Backspace, Qt::NoModifier, target());
  EXPECT_EQ(grid->text(2, 2), QString());
}

TEST_F(GridTyping, ARefusedCharacterLeavesTheCellUnchanged) {
  filterDigits();
  grid->setText(2, 2, QStringLiteral("5"));
  QSignalSpy edited(grid, &Grid::cellEdited);
  for (const QString& refused : {QStringLiteral("a"), QStringLiteral("７"), QStringLiteral("柱"), QStringLiteral("-")}) {
    typeText(refused, target());
    EXPECT_EQ(grid->text(2, 2), QStringLiteral("5")) << refused.toStdString();
  }
  commitText(QStringLiteral("柱リスト"), target());  // an input method's commit is filtered too
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("5"));
  EXPECT_EQ(edited.count(), 0);
  typeText(QStringLiteral("8"), target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("8"));
}

TEST_F(GridTyping, AHookCanChangeTheCharacterOrHandleTheKeyItself) {
  grid->onKeyPress = [this](KeyPress& k) {
    if (k.ch == QLatin1Char('a')) {
      k.ch = QLatin1Char('A');
      return KeyResult::Pass;
    }
    if (k.ch == QLatin1Char('x')) {
      grid->setText(1, 1, QStringLiteral("x"));
      grid->setActiveCell({1, 2});
      return KeyResult::Handled;
    }
    return KeyResult::Pass;
  };
  typeText(QStringLiteral("a"), target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("A"));
  typeText(QStringLiteral("x"), target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("A"));
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("x"));
  EXPECT_EQ(grid->activeCell(), (Cell{1, 2}));
}

TEST_F(GridTyping, LockedCellsTakeNoTyping) {
  grid->setText(2, 2, QStringLiteral("L"));
  grid->setLocked(Block::cell(2, 2), true);
  typeText(QStringLiteral("q"), target());
  pressKey(Qt::Key_Backspace, Qt::NoModifier, target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("L"));
}

TEST_F(GridTyping, KeyDownCanSwallowAKeyBeforeItMovesOrTypes) {
  std::vector<int> seen;
  grid->onKeyDown = [&seen](const KeyDown& k) {
    seen.push_back(k.key);
    return k.key == Qt::Key_Right || k.key == Qt::Key_Q ? KeyResult::Swallow : KeyResult::Pass;
  };
  pressKey(Qt::Key_Right, Qt::NoModifier, target());
  EXPECT_EQ(grid->activeCell(), (Cell{2, 2}));
  typeText(QStringLiteral("q"), target());
  EXPECT_EQ(grid->text(2, 2), QString());
  pressKey(Qt::Key_Down, Qt::NoModifier, target());
  EXPECT_EQ(grid->activeCell(), (Cell{3, 2}));
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_Right, Qt::Key_Q, Qt::Key_Down}));
}

TEST_F(GridTyping, AKeyTheGridLeavesUnusedReachesTheHookOnce) {
  int seen = 0;
  grid->onKeyDown = [&seen](const KeyDown& k) {
    if (k.key == Qt::Key_F2) ++seen;
    return KeyResult::Pass;
  };
  pressKey(Qt::Key_F2, Qt::NoModifier, target());
  EXPECT_EQ(seen, 1);
  pressKey(Qt::Key_F2, Qt::NoModifier, grid);  // sent to the grid itself
  EXPECT_EQ(seen, 2);
}

struct MoveCase {
  const char* name;
  Cell from;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  Cell to;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) { return os << c.name; }

class GridMoves : public GridFixture, public ::testing::WithParamInterface<MoveCase> {
 protected:
  void SetUp() override { makeGrid(5, 6); }
};

TEST_P(GridMoves, KeysMoveOneCellAndStopAtTheEdges) {
  const MoveCase& c = GetParam();
  grid->setColumnHidden(4, true);
  grid->setActiveCell(c.from);
  pressKey(c.key, c.mods, grid->view());
  EXPECT_EQ(grid->activeCell(), c.to);
}

const MoveCase kMoves[] = {
    {"RightOneCell", {2, 2}, Qt::Key_Right, Qt::NoModifier, {2, 3}},
    {"RightOverAHiddenColumn", {2, 3}, Qt::Key_Right, Qt::NoModifier, {2, 5}},
    {"LeftOverAHiddenColumn", {2, 5}, Qt::Key_Left, Qt::NoModifier, {2, 3}},
    {"LeftStopsAtColumnOne", {2, 1}, Qt::Key_Left, Qt::NoModifier, {2, 1}},
    {"RightStopsAtTheLastColumn", {2, 6}, Qt::Key_Right, Qt::NoModifier, {2, 6}},
    {"UpStopsAtRowOne", {1, 3}, Qt::Key_Up, Qt::NoModifier, {1, 3}},
    {"DownStopsAtTheLastRow", {5, 3}, Qt::Key_Down, Qt::NoModifier, {5, 3}},
    {"EnterMovesDown", {2, 2}, Qt::Key_Return, Qt::NoModifier, {3, 2}},
    {"ShiftEnterMovesUp", {2, 2}, Qt::Key_Return, Qt::ShiftModifier, {1, 2}},
    {"TabMovesRight", {2, 2}, Qt::Key_Tab, Qt::NoModifier, {2, 3}},
    {"BacktabMovesLeft", {2, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 1}},
    {"HomeLeavesTheCursor", {2, 3}, Qt::Key_Home, Qt::NoModifier, {2, 3}},
    {"EndLeavesTheCursor", {2, 3}, Qt::Key_End, Qt::NoModifier, {2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GridMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTyping, DeleteLeavesAOneCharacterCellAlone) {
  grid->setText(2, 2, QStringLiteral("S"));
  pressKey(Qt::Key_Delete, Qt::NoModifier, target());
  EXPECT_EQ(grid->text(2, 2), QStringLiteral("S"));
}

// --- Leave-cell veto ------------------------------------------------------------------------

class GridLeaveCell : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(5, 6);
    grid->setActiveCell({2, 2});
    grid->onLeaveCell = [this](Cell from, Cell to) {
      asked.push_back({from, to});
      return allow;
    };
  }
  struct Ask {
    Cell from, to;
  };
  std::vector<Ask> asked;
  bool allow = false;
};

TEST_F(GridLeaveCell, AVetoedClickKeepsTheActiveCellAndTheSelection) {
  grid->select(Block{4, 4, 5, 5});
  click(3, 3);
  EXPECT_EQ(grid->activeCell(), (Cell{2, 2}));
  ASSERT_EQ(grid->selections().size(), 1u);
  EXPECT_EQ(grid->selections()[0], (Block{4, 4, 5, 5}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].from, (Cell{2, 2}));
  EXPECT_EQ(asked[0].to, (Cell{3, 3}));
}

TEST_F(GridLeaveCell, AVetoedKeyMoveKeepsTheActiveCell) {
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Tab}) {
    pressKey(k, Qt::NoModifier, grid->view());
    EXPECT_EQ(grid->activeCell(), (Cell{2, 2}));
  }
  EXPECT_EQ(asked.size(), 4u);
}

TEST_F(GridLeaveCell, AVetoedRowHeaderClickSelectsNothing) {
  QHeaderView* rows = grid->view()->verticalHeader();
  const QPoint p(rows->width() / 2, rows->sectionViewportPosition(3) + rows->sectionSize(3) / 2);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  EXPECT_EQ(grid->activeCell(), (Cell{2, 2}));
  EXPECT_TRUE(grid->selections().empty());
  EXPECT_FALSE(grid->rowFullySelected(4));
}

TEST_F(GridLeaveCell, AnAllowedMoveGoesAheadAndTheProgramsOwnMovesAskNothing) {
  allow = true;
  click(4, 5);
  EXPECT_EQ(grid->activeCell(), (Cell{4, 5}));
  ASSERT_EQ(asked.size(), 1u);
  grid->setActiveCell({1, 1});
  EXPECT_EQ(asked.size(), 1u);

  QHeaderView* rows = grid->view()->verticalHeader();
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(rows->width() / 2, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2));
  EXPECT_TRUE(grid->rowFullySelected(3));
  ASSERT_EQ(grid->selections().size(), 1u);
  EXPECT_TRUE(grid->selections()[0].wholeRows());
  EXPECT_EQ(grid->activeCell().row, 3);
}

TEST_F(GridLeaveCell, FocusLeavingTheGridAsksWithMinusOneAndAVetoTakesItBack) {
  auto* other = new QLineEdit(window.get());
  other->setGeometry(0, 0, 50, 20);
  other->show();
  grid->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid->view()->hasFocus());

  other->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].from, (Cell{2, 2}));
  EXPECT_EQ(asked[0].to, (Cell{-1, -1}));
  QApplication::processEvents();
  EXPECT_TRUE(grid->view()->hasFocus());

  allow = true;
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
}

// --- Other kinds of cell --------------------------------------------------------------------

class GridCellKinds : public GridFixture {
 protected:
  void SetUp() override {
    makeGrid(3, 4);
    CellStyle text;
    text.kind = CellKind::Text;
    text.maxLength = 6;
    text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    grid->setColumnStyle(1, text);
    CellStyle number;
    number.kind = CellKind::Number;
    number.minimum = 0;
    number.maximum = 999;
    number.decimals = 2;
    grid->setColumnStyle(2, number);
    CellStyle tick;
    tick.kind = CellKind::Check;
    grid->setColumnStyle(3, tick);
    CellStyle button;
    button.kind = CellKind::Button;
    button.caption = QStringLiteral("…");
    grid->setColumnStyle(4, button);
  }
};

TEST_F(GridCellKinds, ATextCellTakesJapaneseTypedOrComposed) {
  grid->setActiveCell({1, 1});
  typeText(QStringLiteral("梁"), grid->view());
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid->view());
  typeText(QStringLiteral("リスト"), editor);
  pressKey(Qt::Key_Return, Qt::NoModifier, editor);
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("梁リスト"));

  grid->setActiveCell({2, 1});
  EXPECT_TRUE(grid->view()->testAttribute(Qt::WA_InputMethodEnabled));
  commitText(QStringLiteral("柱リスト一覧表"), grid->view());  // longer than the cell takes
  pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
  EXPECT_EQ(grid->text(2, 1), QStringLiteral("柱リスト一覧"));
}

// Enter in a cell's editor closes it once: the grid's move closes it, and the close the editor's
// own Enter queued finds it gone without a word from the view.
std::vector<QString>* viewWarnings = nullptr;
void keepViewWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (viewWarnings && text.contains(QStringLiteral("does not belong to this view"))) viewWarnings->push_back(text);
}

TEST_F(GridCellKinds, EnterInAnEditorClosesItWithoutAViewWarning) {
  std::vector<QString> warnings;
  viewWarnings = &warnings;
  const QtMessageHandler before = qInstallMessageHandler(keepViewWarning);
  for (const Cell at : {Cell{1, 1}, Cell{1, 2}}) {
    grid->setActiveCell(at);
    typeText(QStringLiteral("1"), grid->view());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid->view());
    typeText(QStringLiteral("2"), editor);
    pressKey(Qt::Key_Return, Qt::NoModifier, editor);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(at.row, at.col), QStringLiteral("12"));
    EXPECT_EQ(grid->activeCell(), (Cell{at.row + 1, at.col}));
  }
  qInstallMessageHandler(before);
  viewWarnings = nullptr;
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
}

// A text cell edits as a box does: its editor opens with the value selected, so typing replaces
// it; every key typed or composed into it passes the hook as the first did (a refusal the hook
// marks leaves the cell as one whose entry may be unfinished); Ctrl+A is the editor's own; a
// stored value's padding gives way when typing would not fit; commitEditor keeps what is typed.
TEST_F(GridCellKinds, ATextCellsEditorPassesEveryKeyThroughTheHook) {
  grid->setText(1, 1, QStringLiteral("    70"));
  QString seen;
  grid->onKeyPress = [&](KeyPress& k) {
    seen += k.ch;
    if (k.ch == QLatin1Char('G')) {
      k.refused = true;
      return KeyResult::Swallow;
    }
    k.ch = k.ch.toUpper();
    return KeyResult::Pass;
  };
  grid->setActiveCell({1, 1});
  grid->setEditMode(true);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->selectedText(), QStringLiteral("    70"));
  typeText(QStringLiteral("Gb"), editor);
  EXPECT_EQ(seen, QStringLiteral("Gb"));
  EXPECT_EQ(editor->text(), QStringLiteral("B")) << "the first key the hook took replaced the value";
  EXPECT_FALSE(grid->refusedCell().valid()) << "taken after the refusal";
  typeText(QStringLiteral("G"), editor);
  EXPECT_EQ(grid->refusedCell(), (Cell{1, 1}));
  commitText(QStringLiteral("xG"), editor);
  EXPECT_EQ(editor->text(), QStringLiteral("BX")) << "composed text passes the hook too";
  pressKey(Qt::Key_A, Qt::ControlModifier, editor);
  EXPECT_EQ(editor->selectedText(), QStringLiteral("BX"));
  EXPECT_EQ(seen, QStringLiteral("GbGxG")) << "Ctrl+A never reached the hook";
  grid->commitEditor();
  EXPECT_EQ(grid->text(1, 1), QStringLiteral("BX"));
  grid->setActiveCell({2, 1});
  EXPECT_FALSE(grid->refusedCell().valid()) << "another cell, another entry";

  // A stored value's padding gives way for what is typed at the cursor.
  grid->onKeyPress = nullptr;
  grid->setText(2, 1, QStringLiteral("    70"));
  grid->setEditMode(true);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  editor->setCursorPosition(6);
  typeText(QStringLiteral("0"), editor);
  EXPECT_EQ(editor->text(), QStringLiteral("700"));
}

// In an open editor, which holds the value selected: a word composed over it and committed goes in
// as its keys would, what the hook takes replacing the value, a word it refuses whole leaving the
// value (the composition takes the selection away while it is shown).
TEST_F(GridCellKinds, AWordComposedInAnOpenEditorReplacesTheValueOnlyWithWhatTheHookTakes) {
  grid->onKeyPress = [](KeyPress& k) { return k.ch >= QLatin1Char('0') && k.ch <= QLatin1Char('9') ? KeyResult::Pass : KeyResult::Swallow; };
  struct Word {
    const char* composed;
    const char* cell;
  };
  for (const Word& w : {Word{"2あ", "2"}, Word{"あ", "70"}, Word{"１２", "70"}}) {
    SCOPED_TRACE(w.composed);
    grid->setText(1, 1, QStringLiteral("70"));
    grid->setActiveCell({1, 1});
    grid->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->selectedText(), QStringLiteral("70"));
    composeText(QString::fromUtf8(w.composed), editor);
    commitText(QString::fromUtf8(w.composed), editor);
    EXPECT_EQ(editor->text(), QString::fromUtf8(w.cell));
    grid->commitEditor();
    EXPECT_EQ(grid->text(1, 1), QString::fromUtf8(w.cell));
    grid->setActiveCell({2, 1});
  }
}

// A paste or a drop into an open editor passes the hook as the same text composed does, every
// way it comes (the keys, the editor's menu, a middle click where the display has a selection, a
// drop at the end of the value): what the hook refuses stays out and the value stays, not emptied.
TEST_F(GridCellKinds, APasteInAnOpenEditorPassesTheHookAsComposedTextDoes) {
  QString refused;
  grid->onKeyPress = [&](KeyPress& k) {
    if (k.ch >= QLatin1Char('0') && k.ch <= QLatin1Char('9')) return KeyResult::Pass;
    refused += k.ch;
    k.refused = true;
    return KeyResult::Swallow;
  };
  grid->setColumnWidthChars(1, 12);  // room past the value for the drop
  for (const char* text : {"ab", "a1", "12", "1a2"})
    for (const tests::Pasted way : tests::kPastedWays) {
      SCOPED_TRACE(std::string(text) + " by " + tests::pastedName(way));
      grid->setText(1, 1, QStringLiteral("70"));
      grid->setActiveCell({1, 1});
      grid->setEditMode(true);
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_TRUE(editor);
      // The keys and the menu paste over the value selected, as the editor opens; a middle click
      // and a drop put the cursor where they land, at the value's end.
      const bool over = way == tests::Pasted::CtrlV || way == tests::Pasted::ShiftInsert || way == tests::Pasted::Menu;
      refused.clear();
      const tests::Entered composed = tests::enteredInto(*editor, QStringLiteral("70"), QString::fromUtf8(text), true, over);
      const QString composedRefused = refused;
      refused.clear();
      const std::optional<tests::Entered> pasted = tests::pastedInto(*editor, QStringLiteral("70"), QString::fromUtf8(text), way, over);
      grid->commitEditor();
      if (!pasted) continue;  // no selection to paste on this display
      EXPECT_EQ(pasted->shown.toStdString(), composed.shown.toStdString());
      EXPECT_EQ(refused.toStdString(), composedRefused.toStdString());
      EXPECT_EQ(grid->text(1, 1).toStdString(), composed.shown.toStdString());
      grid->setActiveCell({2, 1});
    }
}

// A word composed, committed or pasted into a cell whose hook moves on at one of its characters
// (a point in a joint count) goes in as its keys typed one by one: what comes before the move
// stays in the cell it was typed in, what follows goes into the cell moved to, over the values
// the two held, on the cell as in its open editor.
TEST_F(GridCellKinds, AWordWhoseHookMovesOnGoesInAsItsKeysTypedOneByOne) {
  CellStyle text = grid->columnStyle(1);
  text.maxLength = 2;
  grid->setColumnStyle(2, text);
  grid->onKeyPress = [this](KeyPress& k) {
    const Cell at = grid->activeCell();
    if (at.col != 1 || k.ch != QLatin1Char('.')) return KeyResult::Pass;
    grid->moveTo({at.row, 2});
    return KeyResult::Swallow;
  };
  enum class Way { Typed, Committed, Composed, Pasted };
  const struct {
    Way way;
    bool open;  // into the editor opened first (the value selected), else on the closed cell
    const char* name;
  } ways[] = {{Way::Typed, false, "typed on the cell"},         {Way::Typed, true, "typed in the open editor"},
              {Way::Committed, false, "committed on the cell"}, {Way::Committed, true, "committed in the open editor"},
              {Way::Composed, true, "composed in the open editor"}, {Way::Pasted, true, "Ctrl+V in the open editor"}};
  const struct {
    const char* before1;
    const char* before2;
    const char* typedFirst;  // typed into the cell before the word
    const char* word;
    const char* cell1;
    const char* cell2;
  } cases[] = {
      {"", "", "", "1.5", "1", "5"},   {"7", "2", "", "1.5", "1", "5"},   {"", "", "", "12.", "12", ""},
      {"7", "2", "", "1.", "1", "2"},  {"7", "2", "", ".5", "7", "5"},    {"", "", "", "4..6", "4", ".6"},
      {"", "", "1", ".5", "1", "5"},   {"7", "2", "1", ".5", "1", "5"},
  };
  for (const auto& c : cases)
    for (const auto& w : ways) {
      if (*c.typedFirst && !w.open) continue;  // typing has opened the editor
      SCOPED_TRACE(std::string(c.typedFirst) + "+" + c.word + " " + w.name + " over " + c.before1 + "|" + c.before2);
      grid->setText(1, 1, QString::fromUtf8(c.before1));
      grid->setText(1, 2, QString::fromUtf8(c.before2));
      grid->setActiveCell({1, 1});
      grid->view()->setFocus();
      if (w.open) grid->setEditMode(true);
      if (*c.typedFirst) typeText(QString::fromUtf8(c.typedFirst), QApplication::focusWidget());
      const QString word = QString::fromUtf8(c.word);
      switch (w.way) {
        case Way::Typed:
          for (const QChar ch : word) typeText(QString(ch), QApplication::focusWidget());
          break;
        case Way::Committed: commitText(word, QApplication::focusWidget()); break;
        case Way::Composed:
          composeText(word, QApplication::focusWidget());
          commitText(word, QApplication::focusWidget());
          break;
        case Way::Pasted:
          QGuiApplication::clipboard()->setText(word);
          pressKey(Qt::Key_V, Qt::ControlModifier, QApplication::focusWidget());
          break;
      }
      grid->setEditMode(false);
      EXPECT_EQ(grid->text(1, 1).toStdString(), c.cell1);
      EXPECT_EQ(grid->text(1, 2).toStdString(), c.cell2);
      EXPECT_EQ(grid->activeCell(), (Cell{1, 2})) << "the cursor on the cell moved to";
    }
}

// A word far longer than any column goes in as its keys typed one by one, whatever the hook does
// with each of them: drops it unsaid, puts the text its code stands for into the cell, or moves
// on to the next row at a point, on the closed cell as in its open editor. Three repeats and
// tens of thousands go in alike. (Such a word ended the program.)
TEST_F(GridCellKinds, AWordFarLongerThanAnyColumnGoesInAsItsKeysTypedWhateverTheHookDoes) {
  enum class Hook { Drops, PutsItsText, MovesOnAtAPoint };
  Hook hook = Hook::Drops;
  grid->onKeyPress = [this, &hook](KeyPress& k) {
    const Cell at = grid->activeCell();
    switch (hook) {
      case Hook::Drops:
        return k.ch.isDigit() ? KeyResult::Pass : KeyResult::Swallow;
      case Hook::PutsItsText:
        if (k.ch != QLatin1Char('g')) return KeyResult::Pass;
        grid->setText(at.row, at.col, QStringLiteral("G:大梁"));
        return KeyResult::Swallow;
      case Hook::MovesOnAtAPoint:
        if (k.ch != QLatin1Char('.')) return KeyResult::Pass;
        grid->moveTo({at.row % grid->rowCount() + 1, at.col});
        return KeyResult::Swallow;
    }
    return KeyResult::Pass;
  };
  enum class Way { CommittedOnTheCell, TypedWord, CommittedInTheEditor, PastedInTheEditor, DroppedInTheEditor };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{Way::CommittedOnTheCell, "committed on the cell"},
              {Way::TypedWord, "entered as typed on the cell"},
              {Way::CommittedInTheEditor, "committed in the open editor"},
              {Way::PastedInTheEditor, "Ctrl+V in the open editor"},
              {Way::DroppedInTheEditor, "dropped in the open editor"}};
  const struct {
    Hook hook;
    const char* name;
    QString head, repeated, tail;
    int times;
    bool onTheCellOnly;  // the hook's text goes into a closed cell only
    const char* rows[3];  // column 1 as the word leaves it (row 1 active before)
  } cases[] = {
      {Hook::Drops, "a dropped", "", "a", "", 40000, false, {"70", "", ""}},
      {Hook::Drops, "東 dropped", "", "東", "", 40000, false, {"70", "", ""}},
      {Hook::Drops, "a dropped, then 12", "", "a", "12", 40000, false, {"12", "", ""}},
      {Hook::Drops, "1, then a dropped, then 2", "1", "a", "2", 40000, false, {"12", "", ""}},
      {Hook::PutsItsText, "g put as its text", "", "g", "", 40000, true, {"G:大梁", "", ""}},
      {Hook::MovesOnAtAPoint, "1. moving on", "", "1.", "", 20000, false, {"1", "1", "1"}},
  };
  for (const auto& c : cases)
    for (const auto& w : ways)
      for (const int n : {3, c.times}) {
        const bool dropped = w.way == Way::DroppedInTheEditor;
        const bool open = w.way == Way::CommittedInTheEditor || w.way == Way::PastedInTheEditor || dropped;
        if (open && c.onTheCellOnly) continue;
        // Each move makes an editor: the long word moves on by one way onto the cell and one in
        // its editor (the others go the same way).
        if (n > 3 && c.hook == Hook::MovesOnAtAPoint && w.way != Way::CommittedOnTheCell && w.way != Way::PastedInTheEditor) continue;
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(n) + " " + w.name);
        hook = c.hook;
        // A drop lands after the value: it goes onto a blank cell, which a word taken nothing of
        // leaves blank.
        const std::string first = dropped && std::string(c.rows[0]) == "70" ? "" : c.rows[0];
        for (int r = 1; r <= 3; ++r) grid->setText(r, 1, r == 1 && !dropped ? QStringLiteral("70") : QString());
        grid->setActiveCell({1, 1});
        grid->view()->setFocus();
        if (open) grid->setEditMode(true);
        const QString word = c.head + c.repeated.repeated(n) + c.tail;
        switch (w.way) {
          case Way::CommittedOnTheCell:
          case Way::CommittedInTheEditor: commitText(word, QApplication::focusWidget()); break;
          case Way::TypedWord: grid->typeWord(word); break;
          case Way::PastedInTheEditor:
            QGuiApplication::clipboard()->setText(word);
            pressKey(Qt::Key_V, Qt::ControlModifier, QApplication::focusWidget());
            break;
          case Way::DroppedInTheEditor: {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor);
            tests::dropText(*editor, word);
            break;
          }
        }
        grid->setEditMode(false);
        EXPECT_EQ(grid->text(1, 1).toStdString(), first) << "row 1";
        for (int r = 2; r <= 3; ++r) EXPECT_EQ(grid->text(r, 1).toStdString(), c.rows[r - 1]) << "row " << r;
        const int moves = c.hook == Hook::MovesOnAtAPoint ? n : 0;
        EXPECT_EQ(grid->activeCell(), (Cell{1 + moves % 3, 1})) << "the cursor where the moves left it";
        QApplication::processEvents();  // the editors closed go
      }
  grid->onKeyPress = nullptr;
}

// A hook may enter a word of its own for a character (a code spelled out): while a word goes in,
// the hook's word goes in where that character was, as its keys typed there, and the rest of the
// word after it, over the value as the keys go, on the closed cell as in its open editor and in a
// one-character cell alike. (It was left out, or went in after the rest.)
TEST_F(GridCellKinds, AWordAHookEntersWhileAWordGoesInGoesInWhereItsCharacterWas) {
  grid->setColumnStyle(3, CellStyle{});  // one-character cells
  grid->onKeyPress = [this](KeyPress& k) {
    if (k.ch != QLatin1Char('*')) return KeyResult::Pass;
    grid->typeWord(QStringLiteral("12"));
    return KeyResult::Swallow;
  };
  enum class Way { CommittedOnTheCell, TypedWord, CommittedInTheEditor, PastedInTheEditor };
  const struct {
    Way way;
    const char* name;
  } ways[] = {{Way::CommittedOnTheCell, "committed on the cell"},
              {Way::TypedWord, "entered as typed on the cell"},
              {Way::CommittedInTheEditor, "committed in the open editor"},
              {Way::PastedInTheEditor, "Ctrl+V in the open editor"}};
  const struct {
    int col;
    const char* word;
    const char* shown;
  } cases[] = {
      {1, "*", "12"}, {1, "*3", "123"}, {1, "a*3", "a123"}, {1, "*3*", "12312"},
      {3, "*", "2"},  {3, "a*", "2"},   {3, "*3", "3"},
  };
  for (const auto& c : cases)
    for (const auto& w : ways) {
      const bool open = w.way == Way::CommittedInTheEditor || w.way == Way::PastedInTheEditor;
      if (open && c.col != 1) continue;  // a one-character cell has no editor
      SCOPED_TRACE(std::string(c.word) + " into column " + std::to_string(c.col) + " " + w.name);
      grid->setText(1, c.col, QStringLiteral("v"));
      grid->setActiveCell({1, c.col});
      grid->view()->setFocus();
      if (open) grid->setEditMode(true);
      const QString word = QString::fromUtf8(c.word);
      switch (w.way) {
        case Way::CommittedOnTheCell:
        case Way::CommittedInTheEditor: commitText(word, QApplication::focusWidget()); break;
        case Way::TypedWord: grid->typeWord(word); break;
        case Way::PastedInTheEditor:
          QGuiApplication::clipboard()->setText(word);
          pressKey(Qt::Key_V, Qt::ControlModifier, QApplication::focusWidget());
          break;
      }
      grid->setEditMode(false);
      EXPECT_EQ(grid->text(1, c.col).toStdString(), c.shown);
      EXPECT_EQ(grid->activeCell(), (Cell{1, c.col}));
    }
  grid->onKeyPress = nullptr;
}

TEST_F(GridCellKinds, OneCharacterCellsKeepTheInputMethodOff) {
  grid->setColumnStyle(1, CellStyle{});
  grid->setActiveCell({1, 1});
  EXPECT_FALSE(grid->view()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(GridCellKinds, ANumberCellShowsItsDecimalsAndRefusesAValueOutOfRange) {
  grid->setText(1, 2, QStringLiteral("12.5"));
  EXPECT_EQ(grid->view()->model()->index(0, 1).data().toString(), QStringLiteral("12.50"));
  grid->setActiveCell({1, 2});
  typeText(QStringLiteral("1"), grid->view());
  QWidget* editor = QApplication::focusWidget();
  typeText(QStringLiteral("2345"), editor);  // the validator stops at 999
  pressKey(Qt::Key_Return, Qt::NoModifier, editor);
  EXPECT_EQ(grid->text(1, 2), QStringLiteral("123"));
}

TEST_F(GridCellKinds, AComboCellTakesOneOfItsItems) {
  CellStyle combo;
  combo.kind = CellKind::Combo;
  combo.items = QStringList{QStringLiteral("重ね"), QStringLiteral("ガス"), QStringLiteral("機械"), QStringLiteral("溶接")};
  grid->setColumnStyle(1, combo);
  grid->setActiveCell({2, 1});
  grid->setEditMode(true);
  auto* box = qobject_cast<QComboBox*>(grid->view()->indexWidget(grid->view()->model()->index(1, 0)));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 4);
  box->setCurrentIndex(2);
  grid->setEditMode(false);
  EXPECT_EQ(grid->text(2, 1), QStringLiteral("機械"));
  EXPECT_EQ(grid->view()->indexWidget(grid->view()->model()->index(1, 0)), nullptr);
}

// Of two items of one text the one picked is known, and picking it over its twin is an edit; a
// text put by the program forgets the item.
TEST_F(GridCellKinds, AComboCellKnowsWhichOfTwoEqualItemsWasPicked) {
  CellStyle combo;
  combo.kind = CellKind::Combo;
  combo.items = QStringList{QString(), QStringLiteral("普通"), QStringLiteral("鋼製"), QStringLiteral("普通")};
  grid->setColumnStyle(1, combo);
  grid->setText(2, 1, QStringLiteral("普通"));
  EXPECT_EQ(grid->comboItem(2, 1), -1);
  int edits = 0;
  QObject::connect(grid, &Grid::cellEdited, grid, [&edits] { ++edits; });
  auto pick = [this](int item) {
    grid->setActiveCell({2, 1});
    grid->setEditMode(true);
    auto* box = qobject_cast<QComboBox*>(grid->view()->indexWidget(grid->view()->model()->index(1, 0)));
    EXPECT_NE(box, nullptr);
    const int shown = box ? box->currentIndex() : -1;
    if (box) box->setCurrentIndex(item);
    grid->setEditMode(false);
    return shown;
  };
  EXPECT_EQ(pick(1), 1) << "the first item of the text";
  EXPECT_EQ(edits, 0) << "opened and closed: no edit";
  pick(3);
  EXPECT_EQ(grid->comboItem(2, 1), 3);
  EXPECT_EQ(grid->text(2, 1), QStringLiteral("普通"));
  EXPECT_EQ(edits, 1) << "the same text, another item";
  EXPECT_EQ(pick(3), 3) << "the editor opens on the item picked";
  EXPECT_EQ(edits, 1) << "nothing changed";
  grid->setText(2, 1, QStringLiteral("普通"));
  EXPECT_EQ(grid->comboItem(2, 1), -1);
}

TEST_F(GridCellKinds, AClickInTheFrozenBandGivesTheGridTheFocus) {
  auto* other = new QLineEdit(window.get());
  other->show();
  other->setFocus();
  grid->setFrozenColumns(2);
  QApplication::processEvents();
  QTableView* frozen = grid->frozenView();
  QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier,
                    frozen->visualRect(frozen->model()->index(2, 1)).center());
  EXPECT_EQ(grid->activeCell(), (Cell{3, 2}));
  EXPECT_TRUE(grid->view()->hasFocus());
}

TEST_F(GridCellKinds, ATickCellTogglesOnSpaceAndClickUnlessLocked) {
  grid->setActiveCell({1, 3});
  typeText(QStringLiteral(" "), grid->view());
  EXPECT_EQ(grid->text(1, 3), QStringLiteral("1"));
  EXPECT_EQ(grid->view()->model()->index(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  click(1, 3);
  EXPECT_EQ(grid->text(1, 3), QStringLiteral("0"));
  grid->setLocked(Block::cell(1, 3), true);
  typeText(QStringLiteral(" "), grid->view());
  EXPECT_EQ(grid->text(1, 3), QStringLiteral("0"));
}

TEST_F(GridCellKinds, AButtonCellReportsItsClick) {
  QSignalSpy pressed(grid, &Grid::buttonClicked);
  click(2, 4);
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed[0][0].toInt(), 2);
  EXPECT_EQ(pressed[0][1].toInt(), 4);
}

TEST_F(GridCellKinds, MouseSignalsCarryTheCellAndARightClickChangesNoSelection) {
  grid->select(Block{1, 1, 2, 2});
  QSignalSpy right(grid, &Grid::rightClicked);
  QSignalSpy dbl(grid, &Grid::doubleClicked);
  QTest::mouseClick(grid->view()->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(3, 2));
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right[0][0].toInt(), 3);
  EXPECT_EQ(right[0][1].toInt(), 2);
  EXPECT_EQ(grid->selections()[0], (Block{1, 1, 2, 2}));

  click(3, 3);
  QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(3, 3));
  ASSERT_EQ(dbl.count(), 1);
  EXPECT_EQ(dbl[0][0].toInt(), 3);
}

// Shift with the arrows and the Page keys: a plain move where the grid does not say otherwise;
// where it does, a block grown and shrunk from the cell it started on (whole rows where the grid
// picks rows whole, or when whole rows were selected), the active cell going with the keys, a
// refused move changing nothing, and any other move starting the next block afresh.
TEST_F(GridTyping, ShiftWithAMoveKeyGrowsABlockWhereTheGridSaysSo) {
  grid->setRowCount(30);
  struct Case {
    bool extend;
    bool wholeRows;
    bool startWithRow;  // row 2 selected whole before the keys
    std::vector<Block> afterDown, afterRight, afterUpUpUp;
  };
  const std::vector<Case> cases = {
      {false, false, false, {}, {}, {}},
      {true, false, false, {{2, 2, 3, 2}}, {{2, 2, 3, 3}}, {{1, 2, 2, 3}}},
      {true, false, true, {Block::rows(2, 3)}, {Block::rows(2, 3)}, {Block::rows(1, 2)}},
      {true, true, false, {Block::rows(2, 3)}, {Block::rows(2, 3)}, {Block::rows(1, 2)}},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.extend) + std::to_string(c.wholeRows) + std::to_string(c.startWithRow);
    grid->setShiftKeysExtendBlock(c.extend, c.wholeRows);
    grid->setActiveCell({2, 2});
    if (c.startWithRow) grid->select(Block::rows(2, 2));
    pressKey(Qt::Key_Down, Qt::ShiftModifier, target());
    EXPECT_EQ(grid->activeCell(), (Cell{3, 2})) << label;
    EXPECT_EQ(grid->selections(), c.afterDown) << label;
    pressKey(Qt::Key_Right, Qt::ShiftModifier, target());
    EXPECT_EQ(grid->activeCell(), (Cell{3, 3})) << label;
    EXPECT_EQ(grid->selections(), c.afterRight) << label;
    for (int i = 0; i < 3; ++i) pressKey(Qt::Key_Up, Qt::ShiftModifier, target());
    EXPECT_EQ(grid->activeCell(), (Cell{1, 3})) << label;  // past the start: the block turns round it
    EXPECT_EQ(grid->selections(), c.afterUpUpUp) << label;
  }
  // A plain move starts the next block where it lands; a Page key grows it by a page; a move the
  // leave-cell hook refuses keeps the block and the active cell.
  grid->setShiftKeysExtendBlock(true, true);
  pressKey(Qt::Key_Down, Qt::NoModifier, target());
  ASSERT_EQ(grid->activeCell(), (Cell{2, 3}));
  pressKey(Qt::Key_PageDown, Qt::ShiftModifier, target());
  ASSERT_EQ(grid->selections().size(), 1u);
  EXPECT_EQ(grid->selections().front().top, 2);
  EXPECT_GT(grid->selections().front().bottom, 3);
  const std::vector<Block> grown = grid->selections();
  const Cell at = grid->activeCell();
  grid->onLeaveCell = [](Cell, Cell) { return false; };
  pressKey(Qt::Key_Down, Qt::ShiftModifier, target());
  EXPECT_EQ(grid->selections(), grown);
  EXPECT_EQ(grid->activeCell(), at);
  grid->onLeaveCell = nullptr;
  // Ctrl or Alt with Shift only move.
  pressKey(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier, target());
  EXPECT_EQ(grid->activeCell(), (Cell{at.row - 1, at.col}));
  EXPECT_TRUE(grid->selections().empty());
}

}  // namespace
}  // namespace ui::test
