// The sheet editor: load, calculate, save, the total ranges that follow inserted and deleted
// rows, the bottom rule, and a failing save that keeps everything on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/form_a08_view.h"
#include "estimator/data/schema.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/busy_pointer.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_edits.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::earthwork::screens {
namespace {

using namespace sheets;

class FormA08Test : public ::testing::Test, public tests::SheetDb {
 protected:
  FormA08Test() {
    tests::createTemplateTable(db, "土工事科目");
    db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称) VALUES ('20', '根切り')");
    key = allocateSheet(db, "土工事", prompt);
    db.exec("UPDATE 手拾い排他 SET ユーザー名 = 'tester' WHERE キー = ?1", {platform::db::val(key)});
  }
  std::unique_ptr<Form_A08> open(bool calculate = false) {
    auto f = std::make_unique<Form_A08>(ctx, "tester", SheetKey(key), QStringLiteral("土工事"), calculate);
    f->load();
    return f;
  }
  // Rows a to f, and g totalling rows 1 to 6, shown and active.
  std::unique_ptr<Form_A08> openSixRowsAndTheirTotal() {
    auto f = open();
    f->setRows({row("a", "1"), row("b", "1"), row("c", "1"), row("d", "1"), row("e", "1"), row("f", "1"),
                row("g", "", "", "1", "6")});
    f->resize(1300, 700);
    f->show();
    QApplication::setActiveWindow(f.get());
    QApplication::processEvents();
    return f;
  }
  static SheetRow row(const char* memo, const char* formula, const char* symbol = "", const char* from = "",
                      const char* to = "") {
    SheetRow r;
    r.memo = memo;
    r.formula = formula;
    r.symbol = symbol;
    r.from = from;
    r.to = to;
    return r;
  }
  int key = 0;
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
};

TEST_F(FormA08Test, CalculatesSavesAndShows) {
  SheetRow unknownAccount = row("  基礎", "");
  unknownAccount.account = 99;
  SheetRow known = row("根切り", "2*3");
  known.account = 20;
  writeSheet(db, SheetKey(key), {unknownAccount, known, row("", "3*4", "=GA"), row("小計", "", "", "1", "3")});
  auto f = open();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("汎用拾いデータ [土工事]"));
  EXPECT_EQ(f->grid()->rowCount(), 104);
  EXPECT_EQ(f->grid()->text(1, 12), QStringLiteral("P1"));
  EXPECT_EQ(f->grid()->text(40, 12), QStringLiteral("P1"));
  EXPECT_EQ(f->grid()->text(41, 12), QStringLiteral("P2"));
  EXPECT_EQ(f->grid()->text(1, 11), QString());
  EXPECT_EQ(f->grid()->text(2, 11), QStringLiteral("根切り"));
  ASSERT_TRUE(f->calculate());
  EXPECT_EQ(f->grid()->text(4, 8), QStringLiteral("18"));
  EXPECT_EQ(f->grid()->text(3, 7), QStringLiteral("12"));
  f->resize(1300, 700);
  f->show();
  tests::saveScreenshot(*f, QStringLiteral("Form_A08"));
  ASSERT_TRUE(f->save());
  const auto back = readSheet(db, SheetKey(key));
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].account, 0);  // an unknown account is saved as none
  EXPECT_EQ(back[1].account, 20);
  EXPECT_EQ(back[3].lineTotal, 18.0);
}

// The account saved is the entry chosen, also where two accounts share a name (two without a
// name both show " "): a row not touched keeps its code, a choice of the list its entry's code,
// rows copied whole take their codes with them.
TEST_F(FormA08Test, TheAccountSavedIsTheEntryChosen) {
  db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称) VALUES ('30', '残土'), ('40', '残土'), ('50', ''), ('60', '')");
  auto account = [](const char* memo, int code) {
    SheetRow r = row(memo, "1");
    r.account = code;
    return r;
  };
  writeSheet(db, SheetKey(key), {account("a", 30), account("b", 40), account("c", 50), account("d", 60), account("e", 0),
                                 account("f", 0)});
  auto f = open();
  f->resize(1300, 700);
  f->show();
  QApplication::setActiveWindow(f.get());
  QApplication::processEvents();
  // Entries: 0 none, 1 根切り (20), 2 残土 (30), 3 残土 (40), 4 " " (50), 5 " " (60).
  for (const auto& [r, entry] : {std::pair{5, 3}, std::pair{6, 2}}) {
    f->grid()->setActiveCell({r, 11});
    f->grid()->setEditMode(true);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list) << r;
    ASSERT_EQ(list->currentIndex(), 0) << r;
    for (int i = 0; i < entry; ++i) QTest::keyClick(list, Qt::Key_Down);  // the user's choice
    ASSERT_EQ(list->currentIndex(), entry) << r;
    f->grid()->commitEditor();
    f->grid()->setEditMode(false);
  }
  f->grid()->select(ui::Block::rows(2, 2));
  f->copySelection();
  // Row 8 picked as a click on its header picks it: the cursor on it.
  f->grid()->setActiveCell({8, 1});
  f->grid()->select(ui::Block::rows(8, 8));
  f->pasteSelection();
  ASSERT_TRUE(f->save());
  const auto back = readSheet(db, SheetKey(key));
  ASSERT_EQ(back.size(), 8u);
  const int wanted[] = {30, 40, 50, 60, 40, 30, 0, 40};
  for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].account, wanted[i]) << "row " << i + 1;
}

// 計算 writes its results under the busy pointer with the grid's redraw held off, 上書 saves
// under it; a calculation's stop is told with the ordinary pointer, and each gives it back.
TEST_F(FormA08Test, CalculateAndSaveWorkUnderTheBusyPointer) {
  auto f = open();
  struct Case {
    const char* what;
    std::vector<SheetRow> rows;
    QPushButton* button;
    const char* message;
  } cases[] = {
      {"計算", {row("", "2*3"), row("", "4")}, f->Command5, ""},
      {"計算 that stops", {row("", "2*3"), row("", "1/0")}, f->Command5, "0 で除算しました。 [ 2 行目 ]"},
      {"上書", {row("a", "1")}, f->Command2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f->setRows(c.rows);
    struct : ui::ScriptedMessages {
      int busyBoxes = 0;
      ui::Answer present(const ui::Message& m) override {
        if (tests::busyPointer()) ++busyBoxes;
        return ScriptedMessages::present(m);
      }
    } messages;
    if (*c.message) messages.expect({QString(), QString::fromUtf8(c.message), ui::Icon::Exclamation});
    tests::GridPointers cells(*f->grid());
    tests::StatementPointers statements(db.handle());
    c.button->click();
    EXPECT_TRUE(messages.verify()) << messages.report();
    EXPECT_EQ(messages.busyBoxes, 0);
    if (c.button == f->Command5) {
      EXPECT_TRUE(cells.allBusy()) << cells.busy << " of " << cells.changes;
      EXPECT_TRUE(cells.allHeld()) << cells.held << " of " << cells.changes;
    } else {
      EXPECT_TRUE(statements.allBusy()) << statements.busy << " of " << statements.statements;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// The memos the generators write (the earthwork import's totals, the pile rows) and the longest
// a user can type (its 34 bytes of full-width characters) show whole in the memo column, of the
// editor and of its heading list.
TEST_F(FormA08Test, EveryMemoShowsWholeInItsColumn) {
  const std::vector<SheetRow> rows = {row("           （根切り合計）", ""), row("  PPP1      φ1200～1500～2400", "1"),
                                      row("漢字漢字漢字漢字漢字漢字漢字漢字漢", ""), row("ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ", "")};
  for (const SheetRow& r : rows) EXPECT_LE(r.memo.size(), std::size_t(3 * 17)) << r.memo;
  writeSheet(db, SheetKey(key), rows);
  auto f = open();
  f->resize(1300, 700);
  f->show();
  QApplication::processEvents();
  EXPECT_EQ(tests::joined(tests::cutCells(*f->grid(), 10, 1)), "");
  tests::saveScreenshot(*f, QStringLiteral("Form_A08_generated_memos"));
  f->resetColumnWidths();
  EXPECT_EQ(tests::joined(tests::cutCells(*f->grid(), 10, 1)), "") << "after 列幅初期化";
  Form_A08_View list(*f->grid(), 1, f.get());
  list.show();
  QApplication::processEvents();
  EXPECT_EQ(tests::joined(tests::cutCells(*list.SS, 10, 1)), "");
}

TEST_F(FormA08Test, AnErrorStopsTheRunOnItsField) {
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("括弧論理エラー [ 2 行目 ]"), ui::Icon::Exclamation});
  writeSheet(db, SheetKey(key), {row("", "1"), row("", "2)+(3"), row("", "4")});
  auto f = open();
  EXPECT_FALSE(f->calculate());
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(f->grid()->activeCell().row, 2);
  EXPECT_EQ(f->grid()->activeCell().col, 2);
  EXPECT_EQ(f->grid()->text(3, 8), QString());
}

TEST_F(FormA08Test, RangesFollowDeletedAndInsertedRows) {
  auto f = open();
  EXPECT_EQ(f->grid()->rowCount(), 100);  // an empty sheet
  f->setRows({row("a", "1"), row("b", "1"), row("c", "1"), row("d", "1"), row("e", "1"), row("f", "1"),
              row("g", "", "", "7", "5")});
  f->deleteWholeRows(5, 2);
  EXPECT_EQ(f->grid()->text(5, 3), QStringLiteral("5"));
  EXPECT_EQ(f->grid()->text(5, 4), QStringLiteral("3"));
  f->insertBlankRows(1, 2);
  EXPECT_EQ(f->grid()->text(7, 3), QStringLiteral("7"));
  f->addRows();
  EXPECT_EQ(f->grid()->rowCount(), 207);  // 7 rows + 100, less 2, plus 2, plus 100
}

TEST_F(FormA08Test, CopiedRowsInsertedWithTheirRanges) {
  auto f = open();
  f->setRows({row("a", "1"), row("b", "2"), row("c", "", "", "1", "2")});
  f->grid()->select(ui::Block::rows(1, 2));
  f->copySelection();
  f->grid()->select(ui::Block::rows(3, 3));
  f->insertCopiedRows();
  EXPECT_EQ(f->grid()->text(3, 1), QStringLiteral("a"));
  EXPECT_EQ(f->grid()->text(4, 2), QStringLiteral("2"));
  EXPECT_EQ(f->grid()->text(5, 1), QStringLiteral("c"));
  EXPECT_EQ(f->grid()->text(5, 3), QStringLiteral("1"));  // below the insertion: unchanged
  // A cell copy does not paste into whole rows.
  f->grid()->select(ui::Block::cell(1, 1));
  f->copySelection();
  f->grid()->select(ui::Block::rows(6, 6));
  f->pasteSelection();
  EXPECT_EQ(f->grid()->text(6, 1), QString());
}

// Rows copied whole, then a block of rows picked downwards (row header 3 clicked, row header 5
// Shift+clicked: the cursor on row 5): 貼り付け goes in from the cursor's row, 行挿入(ｺﾋﾟｰ)
// inserts there, and the total ranges move from there. (Both went in at the block's first row.)
TEST_F(FormA08Test, CopiedRowsGoInAtTheCursorsRowOfABlockPickedDownwards) {
  struct Case {
    const char* name;
    void (Form_A08::*command)();
    std::vector<const char*> memos;  // column 1 of rows 1..7 after it
    const char* range;               // the total row's range after it
  };
  const Case cases[] = {{"貼り付け", &Form_A08::pasteSelection, {"a", "b", "c", "d", "a", "f", "g"}, "1-6"},
                        {"行挿入(ｺﾋﾟｰ)", &Form_A08::insertCopiedRows, {"a", "b", "c", "d", "a", "e", "f"}, "1-7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = openSixRowsAndTheirTotal();
    const auto header = [&f](int r, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickRowHeader(*f->grid()->view(), r, m); };
    header(1);
    f->copySelection();
    header(3);
    header(5, Qt::ShiftModifier);
    ASSERT_EQ(f->grid()->activeCell().row, 5);
    ((*f).*c.command)();
    for (std::size_t i = 0; i < c.memos.size(); ++i)
      EXPECT_EQ(f->grid()->text(int(i) + 1, 1).toStdString(), c.memos[i]) << "row " << i + 1;
    const int total = int(c.memos.size()) + (c.command == &Form_A08::pasteSelection ? 0 : 1);
    EXPECT_EQ((f->grid()->text(total, 3) + "-" + f->grid()->text(total, 4)).toStdString(), c.range);
  }
}

// Rows copied whole, then a row taken out of the rows picked by a Ctrl+click on its header: the
// cursor stays on that row, below or above the rows still picked. 貼り付け and 行挿入(ｺﾋﾟｰ) go in at
// the cursor's row there too, as 行挿入(ｺﾋﾟｰ) does on the coding sheets. (They went in at the first
// row still picked.)
TEST_F(FormA08Test, CopiedRowsGoInAtTheCursorsRowWhenACtrlClickTookItOutOfThePick) {
  struct Case {
    const char* name;
    void (Form_A08::*command)();
    int clicked, shiftClicked;       // the rows picked; the Ctrl+click takes the second out again
    std::vector<const char*> memos;  // column 1 of the rows after it
    const char* range;               // the total row's range after it
  };
  const Case cases[] = {
      {"貼り付け, cursor below", &Form_A08::pasteSelection, 3, 5, {"a", "b", "c", "d", "a", "f", "g"}, "1-6"},
      {"貼り付け, cursor above", &Form_A08::pasteSelection, 5, 3, {"a", "b", "a", "d", "e", "f", "g"}, "1-6"},
      {"行挿入(ｺﾋﾟｰ), cursor below", &Form_A08::insertCopiedRows, 3, 5, {"a", "b", "c", "d", "a", "e", "f", "g"}, "1-7"},
      {"行挿入(ｺﾋﾟｰ), cursor above", &Form_A08::insertCopiedRows, 5, 3, {"a", "b", "a", "c", "d", "e", "f", "g"}, "1-7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = openSixRowsAndTheirTotal();
    const auto header = [&f](int r, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickRowHeader(*f->grid()->view(), r, m); };
    header(1);
    f->copySelection();
    header(c.clicked);
    header(c.shiftClicked, Qt::ShiftModifier);
    header(c.shiftClicked, Qt::ControlModifier);
    ASSERT_EQ(f->grid()->activeCell().row, c.shiftClicked);
    ASSERT_FALSE(f->grid()->rowFullySelected(c.shiftClicked));
    ASSERT_EQ(ui::selectedWholeRows(*f->grid()).second, 2);
    ((*f).*c.command)();
    for (std::size_t i = 0; i < c.memos.size(); ++i)
      EXPECT_EQ(f->grid()->text(int(i) + 1, 1).toStdString(), c.memos[i]) << "row " << i + 1;
    const int total = int(c.memos.size());
    EXPECT_EQ((f->grid()->text(total, 3) + "-" + f->grid()->text(total, 4)).toStdString(), c.range);
  }
}

TEST_F(FormA08Test, BottomRuleAndEnterMoves) {
  auto f = open();
  f->grid()->setActiveCell({40, 1});
  f->toggleBottomRule();
  EXPECT_EQ(f->grid()->text(40, 13), QString());  // the page rule row keeps no rule of its own
  f->grid()->setActiveCell({39, 1});
  f->toggleBottomRule();
  EXPECT_EQ(f->grid()->text(39, 13), QString("1"));
  f->grid()->setActiveCell({1, 6});
  f->enterMove(false);
  EXPECT_EQ(f->grid()->activeCell().col, 9);
  f->grid()->setActiveCell({1, 11});
  f->enterMove(false);
  EXPECT_EQ(f->grid()->activeCell(), (ui::Cell{2, 1}));
  f->enterMove(true);
  EXPECT_EQ(f->grid()->activeCell(), (ui::Cell{1, 11}));
  f->Option1[1]->setChecked(true);
  f->enterMove(false);
  EXPECT_EQ(f->grid()->activeCell(), (ui::Cell{2, 11}));
}

TEST_F(FormA08Test, AFailedSaveKeepsTheEditorAndTheLock) {
  writeSheet(db, SheetKey(key), {row("old", "1")});
  auto f = open();
  f->setRows({row("bad", "1")});
  db.exec("CREATE TRIGGER refuse BEFORE INSERT ON " + sheetTable(SheetKey(key)) +
          " WHEN NEW.メモ = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("refused"), ui::Icon::Critical});
  EXPECT_FALSE(f->requestClose());
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(readSheet(db, SheetKey(key))[0].memo, "old");
  EXPECT_EQ(f->grid()->text(1, 1), QStringLiteral("bad"));
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {platform::db::val(key)})[0].text("ユーザー名"),
            "tester");
  db.exec("DROP TRIGGER refuse");
  bool closed = false;
  f->closed = [&] { closed = true; };
  EXPECT_TRUE(f->requestClose());
  EXPECT_TRUE(closed);
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {platform::db::val(key)})[0].text("ユーザー名"), "");
  f.release();  // deleted by the close
}

// The memo column takes what the sheet keeps, 34 Shift-JIS bytes, typed or pasted, and the save
// keeps all of it; a memo that is longer all the same (set by code) refuses the save, said with
// the cursor on it, instead of being cut.
TEST_F(FormA08Test, TheMemoCellTakesWhatTheSaveKeeps) {
  auto f = open();
  f->resize(1300, 700);
  f->show();
  QApplication::setActiveWindow(f.get());
  QApplication::processEvents();
  const QString a33(33, QLatin1Char('a'));
  struct Case {
    const char* what;
    QString typed, kept;
  } cases[] = {
      {"18 full-width characters: 17 fit", QString(18, QChar(u'あ')), QString(17, QChar(u'あ'))},
      {"35 ASCII characters: 34 fit", QString(35, QLatin1Char('b')), QString(34, QLatin1Char('b'))},
      {"a double-byte character needing byte 35", a33 + QStringLiteral("基"), a33},
      {"half-width kana take one byte each", QString(34, QChar(u'ﾃ')), QString(34, QChar(u'ﾃ'))},
      {"a mixed memo that fits", QStringLiteral("1F 基礎 FG1 (根切り)"), QStringLiteral("1F 基礎 FG1 (根切り)")},
  };
  int r = 0;
  for (const Case& c : cases) {
    ++r;
    f->grid()->setActiveCell({r, 1});
    f->grid()->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << c.what;
    ui::typeText(c.typed, editor);
    f->grid()->commitEditor();
    f->grid()->setEditMode(false);
    EXPECT_EQ(f->grid()->text(r, 1).toStdString(), c.kept.toStdString()) << c.what << " (typed)";
    f->grid()->pasteText(ui::Block::cell(r + 10, 1), c.typed);
    EXPECT_EQ(f->grid()->text(r + 10, 1).toStdString(), c.kept.toStdString()) << c.what << " (pasted)";
  }
  ASSERT_TRUE(f->save());
  const auto back = readSheet(db, SheetKey(key));
  r = 0;
  for (const Case& c : cases) {
    ++r;
    ASSERT_GE(back.size(), std::size_t(r + 10));
    EXPECT_EQ(back[std::size_t(r - 1)].memo, c.kept.toStdString()) << c.what << ": the save keeps the cell";
    EXPECT_EQ(back[std::size_t(r + 9)].memo, c.kept.toStdString()) << c.what << ": the save keeps the cell";
  }
  tests::saveScreenshot(*f, QStringLiteral("Form_A08_memo_widths"));

  f->grid()->setText(3, 1, QString(18, QChar(u'い')));
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("3行目の「メモ」が長すぎます（34バイトまで）。"), ui::Icon::Exclamation});
  EXPECT_FALSE(f->save());
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(f->grid()->activeCell(), (ui::Cell{3, 1}));
  EXPECT_EQ(f->grid()->text(3, 1).toStdString(), QString(18, QChar(u'い')).toStdString()) << "the text stays for the user to shorten";
  EXPECT_EQ(readSheet(db, SheetKey(key))[2].memo, cases[2].kept.toStdString()) << "the stored sheet as it was";
}

// ｸﾘｱ (Ctrl+K) in an open cell takes away the text selected in it, and only that; outside edit
// mode it clears the selected cells.
TEST_F(FormA08Test, ClearInAnOpenCellTakesItsSelectedText) {
  writeSheet(db, SheetKey(key), {row("根切り土量", "2*3"), row("埋戻し", "4*5")});
  auto f = open();
  f->resize(1300, 700);
  f->show();
  QApplication::setActiveWindow(f.get());
  QApplication::processEvents();
  struct Case {
    const char* what;
    int start, length;
    QString left;
  } cases[] = {
      {"two characters in the middle", 1, 2, QStringLiteral("根土量")},
      {"nothing selected", 2, 0, QStringLiteral("根切り土量")},
      {"all of it", 0, 5, QString()},
  };
  for (const Case& c : cases) {
    f->grid()->setText(1, 1, QStringLiteral("根切り土量"));
    f->grid()->setActiveCell({1, 1});
    f->grid()->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << c.what;
    if (c.length > 0) editor->setSelection(c.start, c.length);
    else editor->setCursorPosition(c.start);
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(editor->text().toStdString(), c.left.toStdString()) << c.what;
    f->grid()->commitEditor();
    f->grid()->setEditMode(false);
    EXPECT_EQ(f->grid()->text(1, 1).toStdString(), c.left.toStdString()) << c.what;
    EXPECT_EQ(f->grid()->text(1, 2), QStringLiteral("2*3")) << c.what << ": the row's other cells stay";
  }
  f->grid()->select(ui::Block{2, 1, 2, 2});
  QTest::keyClick(f->grid()->view(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(f->grid()->text(2, 1), QString());
  EXPECT_EQ(f->grid()->text(2, 2), QString());
}

// Ctrl+C (and Ctrl+X) in an open cell copy the text selected in it and record a copy of no
// whole rows: a paste into whole rows afterwards does nothing, as after any copy of cells.
TEST_F(FormA08Test, ACopyInAnOpenCellIsNoCopyOfWholeRows) {
  writeSheet(db, SheetKey(key), {row("根切り", "1"), row("埋戻し", "2"), row("", ""), row("", ""), row("残土処分", "3")});
  auto f = open();
  f->resize(1300, 700);
  f->show();
  QApplication::setActiveWindow(f.get());
  QApplication::processEvents();
  for (const Qt::Key key : {Qt::Key_C, Qt::Key_X}) {
    SCOPED_TRACE(key == Qt::Key_C ? "Ctrl+C" : "Ctrl+X");
    f->grid()->select(ui::Block::rows(1, 2));
    f->copySelection();
    ASSERT_TRUE(shell::codingsheet::sheetCopyState().wholeLines);
    f->grid()->setActiveCell({5, 1});
    f->grid()->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setSelection(0, 2);
    QTest::keyClick(editor, key, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("残土"));
    f->grid()->commitEditor();
    f->grid()->setEditMode(false);
    EXPECT_FALSE(shell::codingsheet::sheetCopyState().wholeLines);
    EXPECT_EQ(shell::codingsheet::sheetCopyState().records, 0);
    f->grid()->select(ui::Block::rows(10, 11));
    f->pasteSelection();
    EXPECT_EQ(f->grid()->text(10, 1), QString());
    f->grid()->setText(5, 1, QStringLiteral("残土処分"));
  }
}

// 行挿入(空白), 行挿入(ｺﾋﾟｰ) and 行削除 are enabled while whole rows are selected, whatever the
// last right click showed, so their keys work on rows selected afterwards.
TEST_F(FormA08Test, TheRowEntriesFollowTheSelection) {
  auto f = open();
  f->setRows({row("a", "1"), row("b", "2"), row("c", "3"), row("d", "4"), row("e", "5"), row("f", "6"), row("g", "7")});
  f->resize(1300, 700);
  f->show();
  QApplication::setActiveWindow(f.get());
  QApplication::processEvents();
  struct Case {
    const char* what;
    ui::Block selection;
    bool rows;
  } cases[] = {
      {"two whole rows", ui::Block::rows(5, 6), true},
      {"a block of cells", ui::Block{2, 1, 3, 4}, false},
      {"one cell", ui::Block::cell(4, 2), false},
      {"one whole row", ui::Block::rows(2, 2), true},
  };
  for (const Case& c : cases) {
    f->grid()->select(c.selection);
    for (QAction* a : {f->mnuInsBlank, f->mnuInsCopy, f->mnuDelete}) EXPECT_EQ(a->isEnabled(), c.rows) << c.what;
  }
  // A right click on cells, then rows selected: Ctrl+D deletes them.
  f->grid()->select(ui::Block::cell(1, 1));
  emit f->grid()->rightClicked(1, 1, f->mapToGlobal(QPoint(100, 100)));
  f->mnu_Edit->hide();
  f->grid()->select(ui::Block::rows(5, 6));
  f->grid()->view()->setFocus();
  QTest::keyClick(f->grid()->view(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(f->grid()->text(5, 1), QStringLiteral("g"));
  f->grid()->select(ui::Block::rows(1, 1));
  QTest::keyClick(f->grid()->view(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(f->grid()->text(1, 1), QString());
  EXPECT_EQ(f->grid()->text(2, 1), QStringLiteral("a"));
}

TEST_F(FormA08Test, UnitsComeFromTheUnitMasterInItsOrder) {
  platform::db::Connection master = platform::db::Connection::openFile(dir / "units.mdf", false);
  master.execScript(data::masterScript("ＲＣ単位マスター"));
  // More rows than the list takes; an empty name is no entry.
  for (int k = 1; k <= 110; ++k)
    master.exec("INSERT INTO 単位ﾏｽﾀｰ (キー, 単位名称) VALUES (?1, ?2)",
                {platform::db::val(k), platform::db::val(k == 2 ? std::string(" ") : "u" + std::to_string(k))});
  std::string opened;
  ctx.openMaster = [&](std::string_view database) {
    opened = database;
    return platform::db::Connection::openFile(dir / "units.mdf", false);
  };
  auto f = open();
  EXPECT_EQ(opened, "Q80_ＲＣ単位マスター");
  const QStringList units = f->grid()->style(1, 9).items;
  ASSERT_EQ(units.size(), Form_A08::kUnitRows - 1);
  EXPECT_EQ(units.front(), QStringLiteral("u1"));
  EXPECT_EQ(units.at(1), QStringLiteral("u3"));
  EXPECT_EQ(units.back(), QStringLiteral("u99"));
  EXPECT_EQ(f->grid()->style(1, 9).kind, ui::CellKind::Combo);
}

TEST_F(FormA08Test, WithoutTheMasterTheUnitIsTyped) {
  auto f = open();
  EXPECT_EQ(f->grid()->style(1, 9).kind, ui::CellKind::Text);
}

TEST_F(FormA08Test, TheHeadingListMovesTheEditor) {
  writeSheet(db, SheetKey(key), {row("根切り", ""), row("  内訳", "1"), row("　全角空白", "2"), row("", "3"),
                                 row("埋戻し", "")});
  auto f = open();
  {
    Form_A08_View list(*f->grid(), 1);
    ASSERT_EQ(list.lines().size(), 2u);
    EXPECT_EQ(list.lines()[0], (std::pair<int, QString>{1, QStringLiteral("根切り")}));
    EXPECT_EQ(list.lines()[1].first, 5);
    EXPECT_EQ(list.SS->rowCount(), Form_A08_View::kMinimumLines);
    EXPECT_EQ(list.SS->text(2, 2), QStringLiteral("5"));
    list.SS->setActiveCell({2, 1});
    EXPECT_EQ(list.choose(), 5);
    list.SS->setActiveCell({3, 1});
    EXPECT_EQ(list.choose(), 0);  // a blank line
    list.show();
    tests::saveScreenshot(list, QStringLiteral("Form_A08_View"));
  }
  f->resize(1300, 700);
  f->show();
  QApplication::processEvents();
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Form_A08_View"), 5);
  f->Command8->click();
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(f->grid()->activeCell(), (ui::Cell{5, 1}));
  EXPECT_EQ(f->grid()->topRow(), 5);
  EXPECT_TRUE(f->Command8->isVisibleTo(f.get()));
}

}  // namespace
}  // namespace estimator::earthwork::screens
