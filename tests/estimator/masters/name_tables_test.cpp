// The code-and-name masters: rows placed by code, stray codes dropped and missing ones written at
// the save, apostrophes kept, an empty structure or use name stored as one blank; the screens hold
// their number and write every table in one transaction. A failed save is shown and closes the
// screen, the tables as they were (the units master, with its cancel, keeps its input); a failed
// load shows the error's own words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "estimator/masters/name_tables.h"
#include "estimator/masters/screens/name_tables_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::NameTablesScreen;
using platform::db::Value;

// Each test breaks or fills the masters with SQL, opens a screen through its registered menu
// command, edits the grids and closes it, since closing is what saves. The outcome is read back
// with SQL, along with the number the screen holds while open. The order of the members matters:
// basic and host are built from server, so server is declared before them, and parent comes last
// so that it is destroyed first.
class NameTables : public ::testing::Test {
 protected:
  NameTables() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  // A test that stops at a failed ASSERT, or never closes its screen, leaves it under parent. It
  // is closed here, while the server and the connections still exist, with a message script in
  // place for whatever the close may show.
  ~NameTables() override {
    for (auto* s : parent.findChildren<ui::Screen*>()) {
      ui::ScriptedMessages quiet;
      s->requestClose();
    }
    // deleteLater only takes effect when its event is delivered, and no event loop runs here, so
    // the deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Runs the command a menu control is registered under and looks the screen up by object name
  // among the direct children of parent. The result is null when the command opened nothing, which
  // the failed-load test relies on. ctx ends with this call.
  NameTablesScreen* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    return parent.findChild<NameTablesScreen*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly);
  }
  // Closes as a user would, and so saves. The answer is taken before the deferred delete is
  // delivered; after a true result the screen is gone and s must not be used again.
  bool close(NameTablesScreen* s) {
    const bool closed = s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
  }
  // The number in the user's row of 排他共通: the screen's own while it is open, "0" once it has
  // closed or failed to load. The row must exist, since the first result is read unchecked.
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  platform::db::Connection names() { return server.catalogue().open(estimator::project::kNameMaster); }
  // Lets a connection opened within the call be queried. Inside, db has a name and is an lvalue,
  // so the call goes to the overload below and does not recurse; the temporary lives until the
  // caller's full expression ends.
  std::string one(platform::db::Connection&& db, const std::string& sql) { return one(db, sql); }
  std::string one(platform::db::Connection& db, const std::string& sql) { return platform::db::asText(db.query(sql)[0][0]); }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

TEST_F(NameTables, TheNamesMasterIsRewrittenByCodeWithApostrophesKept) {
  auto db = names();
  // Code '0' has no row in the grid, and neither has 79, as the exterior names begin at 80; 'C' is
  // a code the grid has but the table now lacks. The save must drop the first two and write the
  // third.
  db.exec("INSERT INTO 鉄筋名称 (材種コード, 標準名称, 変更名称, 鉄筋区分) VALUES ('0', 'x', 'x', 1)");
  db.exec("DELETE FROM 型枠名称 WHERE 型枠種別 = 'C'");
  db.exec("INSERT INTO 外構名称 (外構コード, 名称) VALUES (79, '外')");
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "210");
  ASSERT_EQ(s->gridCount(), 9);
  tests::saveScreenshot(*s, "Frm_Mei_MS");
  // Grids count from 0, their rows and columns from 1. The missing code still has its row, with an
  // empty name.
  EXPECT_EQ(s->grid(2)->text(12, 1), QStringLiteral("C"));
  EXPECT_EQ(s->grid(2)->text(12, 3), QString());
  // An apostrophe would end an SQL literal if the text were spliced into the statement.
  s->grid(0)->setText(1, 3, QStringLiteral("O'Neil"));
  // The grid shows the division as a word, the table stores a number: 異形 is read back as 1 below.
  s->grid(0)->setText(1, 4, QStringLiteral("異形"));
  EXPECT_TRUE(close(s));
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(one(names(), "SELECT 変更名称 || '/' || 鉄筋区分 FROM 鉄筋名称 WHERE 材種コード = '1'"), "O'Neil/1");
  EXPECT_EQ(one(names(), "SELECT COUNT(*) FROM 鉄筋名称"), "35");
  EXPECT_EQ(one(names(), "SELECT COUNT(*) FROM 型枠名称 WHERE 型枠種別 = 'C' AND 変更名称 = ''"), "1");
  EXPECT_EQ(one(names(), "SELECT COUNT(*) FROM 外構名称"), "20");
  EXPECT_EQ(one(names(), "SELECT COUNT(*) FROM 躯体区分名称"), "99");
}

// The structure divisions, countries and exterior names are named when their rewrite fails; the
// other tables show the database's words. The screen has no cancel: it closes, every table as it
// was and the number reset.
TEST_F(NameTables, AFailedSaveIsShownAndClosesTheScreenEveryTableAsItWas) {
  // One table is made to fail at a time. The title differs too: the three tables with a message of
  // their own use kErrorTitle, the database's words come under kErrorTitleHalf.
  const struct {
    const char* table;
    QString title, text;
  } cases[] = {{"外構名称", ui::kErrorTitle, QStringLiteral("外構名称登録エラー")},
               {"国名称", ui::kErrorTitle, QStringLiteral("国名称登録エラー")},
               {"躯体区分名称", ui::kErrorTitle, QStringLiteral("躯体区分名称登録エラー")},
               {"鉄筋名称", ui::kErrorTitleHalf, QStringLiteral("書込めません")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // RAISE(ABORT) undoes only the statement that failed and leaves the transaction open, so the
    // tables keep their rows only if the save itself rolls back.
    names().exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON ") + c.table + " BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    const std::string before = one(names(), "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'");
    NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
    ASSERT_TRUE(s);
    // In the first three cases the edited table is not the one that fails, so finding its old name
    // afterwards shows that one table's failure undoes the others as well.
    s->grid(0)->setText(1, 3, QStringLiteral("変更"));
    {
      ui::ScriptedMessages shown;
      shown.expect({c.title, c.text, ui::Icon::Critical});
      // The close is accepted although the save failed. Only the message tells the user that the
      // input was not stored.
      EXPECT_TRUE(close(s));
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    EXPECT_FALSE(parent.findChild<NameTablesScreen*>(QStringLiteral("Frm_Mei_MS"), Qt::FindDirectChildrenOnly));
    EXPECT_EQ(one(names(), "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'"), before);
    EXPECT_EQ(number(), "0");
    // The trigger is stored in the database, so it has to go before the next case creates one of
    // the same name.
    names().exec("DROP TRIGGER 失敗");
  }
}

// A name without a Shift-JIS form anywhere refuses the whole save, named by its table, column
// and code; no table is written.
TEST_F(NameTables, ANameWithoutAShiftJisFormRefusesTheSave) {
  // Works on the rows directly, without a screen, so that the check and the save can each be
  // called on the same edits.
  auto db = names();
  const auto& tables = em::nameMasterTables();
  std::vector<em::NameRows> rows;
  for (const auto& def : tables) rows.push_back(em::readNameTable(db, def));
  const std::string before = one(db, "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'");
  // A valid change in the first table, which must not be written when the last table is refused.
  rows.front()[0][1] = "変更";
  // Rows hold the names without their codes; the code follows from the position. Row 0 is code 80,
  // so row 1 is the 81 of the message, and value 0 is the column 名称.
  rows.back()[1][0] = "外€";
  std::vector<em::NameTableEdit> edits;
  // The edits point into tables and rows, so neither may grow or go away while edits is in use.
  // They are added in table order, which makes refused->table an index into tables too.
  for (std::size_t i = 0; i < tables.size(); ++i) edits.push_back({&tables[i], &rows[i]});
  const auto refused = em::checkNameTables(edits);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->table, tables.size() - 1);
  EXPECT_EQ(refused->row, 1u);
  EXPECT_EQ(refused->message, "外構名称 名称（ｺｰﾄﾞ 81）に Shift-JIS で表せない文字「€」(U+20AC) があります。"
                              "別の文字で入力してください。");
  // The save refuses the same edits by itself, so a caller that skipped the check still writes
  // nothing.
  EXPECT_THROW(em::saveNameTables(db, edits), std::invalid_argument);
  EXPECT_EQ(one(db, "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'"), before);
}

TEST_F(NameTables, TheStructureAndUseMastersStoreABlankForAnEmptyName) {
  auto structures = server.catalogue().open(estimator::project::kStructureMaster);
  structures.exec("DELETE FROM 構造ﾏｽﾀｰ");
  // A blank name, a name padded with blanks and a code beyond the nine the grid holds. Codes 3 to
  // 9 are missing.
  structures.exec("INSERT INTO 構造ﾏｽﾀｰ VALUES (1, ' '), (2, ' 鉄骨 '), (12, '外')");
  NameTablesScreen* s = run("mnu_MEdit(9)", "Frm_Kozo_Mst");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "213");
  tests::saveScreenshot(*s, "Frm_Kozo_Mst");
  // The stored blank is shown as an empty cell and padding is trimmed, so the user never sees the
  // blank that the save puts back.
  EXPECT_EQ(s->grid(0)->text(1, 2), QString());
  EXPECT_EQ(s->grid(0)->text(2, 2), QStringLiteral("鉄骨"));
  EXPECT_TRUE(close(s));
  auto after = server.catalogue().open(estimator::project::kStructureMaster);
  // Codes 1 to 9 are written whatever the table held: 12 is gone, and 9, which had no row, now has
  // one with a blank name.
  EXPECT_EQ(one(after, "SELECT COUNT(*) FROM 構造ﾏｽﾀｰ"), "9");
  EXPECT_EQ(one(after, "SELECT 構造名称 FROM 構造ﾏｽﾀｰ WHERE 構造ｺｰﾄﾞ = 1"), " ");
  EXPECT_EQ(one(after, "SELECT 構造名称 FROM 構造ﾏｽﾀｰ WHERE 構造ｺｰﾄﾞ = 9"), " ");
  NameTablesScreen* u = run("mnu_MEdit(8)", "Frm_Yoto_Mst");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->grid(0)->text(1, 1), QStringLiteral("01"));
  EXPECT_EQ(u->grid(0)->rowCount(), 99);
  EXPECT_TRUE(close(u));
  EXPECT_EQ(one(server.catalogue().open(estimator::project::kUsageMaster), "SELECT COUNT(*) FROM 用途ﾏｽﾀｰ"), "99");
}

// The structure and use masters show a failed rewrite with the database's words under the
// full-width title and close, their master as it was. The units master keeps the screen and its
// input: its "ｷｬﾝｾﾙ" closes without saving.
TEST_F(NameTables, AFailedSaveOfTheStructureOrUseMasterShowsTheErrorUnderItsTitle) {
  // kept tells the two behaviours apart: a screen that closes resets the number to "0", one that
  // stays still holds its own.
  const struct {
    const char* control;
    const char* form;
    std::string_view master;
    const char* table;
    const char* number;
    bool kept;
  } cases[] = {{"mnu_MEdit(9)", "Frm_Kozo_Mst", estimator::project::kStructureMaster, "構造ﾏｽﾀｰ", "213", false},
               {"mnu_MEdit(8)", "Frm_Yoto_Mst", estimator::project::kUsageMaster, "用途ﾏｽﾀｰ", "212", false},
               {"mnu_DEdit(3)", "Form_M04", estimator::project::kUnitMaster, "単位ﾏｽﾀｰ", "219", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto db = server.catalogue().open(c.master);
    db.exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON ") + c.table + " BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    // The joined rowids stand for the rows of the master: a delete that was not rolled back would
    // shorten the list.
    const std::string before = one(db, std::string("SELECT group_concat(rowid) FROM ") + c.table);
    NameTablesScreen* s = run(c.control, c.form);
    ASSERT_TRUE(s);
    s->grid(0)->setText(1, 2, QStringLiteral("変更"));
    {
      ui::ScriptedMessages shown;
      shown.expect({c.kept ? ui::kErrorTitleHalf : ui::kErrorTitle, QStringLiteral("書込めません"), ui::Icon::Critical});
      // The units screen is closed by its button and must survive the failure. The other two go
      // through close, after which s is no longer valid.
      if (c.kept) s->Com_Close->click();
      else EXPECT_TRUE(close(s));
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(one(db, std::string("SELECT group_concat(rowid) FROM ") + c.table), before);
    // Looked up again by name instead of through s, which may be deleted by now. s is used below
    // only where the screen was kept.
    EXPECT_EQ(bool(parent.findChild<NameTablesScreen*>(QString::fromUtf8(c.form), Qt::FindDirectChildrenOnly)), c.kept);
    EXPECT_EQ(number(), c.kept ? c.number : "0");
    db.exec("DROP TRIGGER 失敗");
    if (c.kept) {
      EXPECT_EQ(s->grid(0)->text(1, 2), QStringLiteral("変更"));
      // The way out that saves nothing. The number must be reset on this path as well.
      s->cancel->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(number(), "0");
    }
  }
}

// A load that fails shows the error's own words under "エラーメッセージ" and opens nothing.
TEST_F(NameTables, AFailedLoadShowsTheErrorsOwnWordsAndOpensNothing) {
  // For the names master the last table of the list is the broken one, so the tables that can
  // still be read must not be enough to open the screen.
  const struct {
    const char* control;
    const char* form;
    std::string_view master;
    const char* table;
    const em::NameTableDef* def;
  } cases[] = {{"mnu_MEdit(6)", "Frm_Mei_MS", estimator::project::kNameMaster, "外構名称", &em::nameMasterTables().back()},
               {"mnu_MEdit(9)", "Frm_Kozo_Mst", estimator::project::kStructureMaster, "構造ﾏｽﾀｰ", &em::structureMasterTable()},
               {"mnu_MEdit(8)", "Frm_Yoto_Mst", estimator::project::kUsageMaster, "用途ﾏｽﾀｰ", &em::useMasterTable()},
               {"mnu_DEdit(3)", "Form_M04", estimator::project::kUnitMaster, "単位ﾏｽﾀｰ", &em::unitMasterTable()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto db = server.catalogue().open(c.master);
    // Renaming makes the read fail while the rows are kept, so the table can be put back at the
    // end of the case.
    db.exec(std::string("ALTER TABLE ") + c.table + " RENAME TO 退避");
    std::string error;
    // The expected words come from the same read the screen depends on, so the test does not fix
    // the database's wording.
    try {
      em::readNameTable(db, *c.def);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Without an error here the comparison below would prove nothing.
    ASSERT_FALSE(error.empty());
    {
      ui::ScriptedMessages shown;
      shown.expect({ui::kErrorTitle, QString::fromStdString(error), ui::Icon::Critical});
      EXPECT_FALSE(run(c.control, c.form));
      EXPECT_TRUE(shown.verify()) << shown.report();
      ASSERT_EQ(shown.shown().size(), 1u);
      EXPECT_EQ(shown.shown()[0].text, QString::fromStdString(error));
    }
    // Nothing opened, so no close will reset the number; the failed load has to leave it at "0".
    EXPECT_EQ(number(), "0");
    db.exec(std::string("ALTER TABLE 退避 RENAME TO ") + c.table);
  }
}

// The structure divisions, countries and exterior names take what their columns hold: bytes, so
// half-width text may use them all and a full-width character takes two.
TEST_F(NameTables, TheStructureDivisionCountryAndExteriorNamesTakeTheirColumnsBytes) {
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  // Qt gives a widget the focus only in the active window; otherwise focusWidget() below would not
  // find the editor.
  QApplication::setActiveWindow(s);
  QApplication::processEvents();
  // The columns hold 8, 20 and 40 bytes for grids 8, 6 and 7. 外構名称長い is 12 bytes and is cut to
  // four characters, 8 bytes; ｶﾞｲｺｳ123 is exactly 8, its voicing mark counting as one; 21
  // full-width characters are 42 bytes and lose the last.
  const struct {
    int grid;
    QString typed, kept;
  } cases[] = {
      {8, QStringLiteral("ｶﾞｲｺｳ123"), QStringLiteral("ｶﾞｲｺｳ123")},
      {8, QStringLiteral("外構11"), QStringLiteral("外構11")},
      {8, QStringLiteral("外構名称長い"), QStringLiteral("外構名称")},
      {6, QStringLiteral("UNITED STATES"), QStringLiteral("UNITED STATES")},
      {6, QStringLiteral("アメリカ合衆国東海岸地域"), QStringLiteral("アメリカ合衆国東海岸")},
      {7, QString(40, QChar('A')), QString(40, QChar('A'))},
      {7, QString(21, QChar(0x8EAF)), QString(20, QChar(0x8EAF))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    ui::Grid* g = s->grid(c.grid);
    g->setActiveCell({3, 2});
    g->setFocus();
    g->setEditMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // Typed into the cell's editor rather than set with setText, so the text takes the path of a
    // user's keys.
    ui::typeText(c.typed, editor);
    g->commitEditor();
    g->setEditMode(false);
    EXPECT_EQ(g->text(3, 2).toStdString(), c.kept.toStdString());
  }
  EXPECT_TRUE(close(s));
  // Every case typed into row 3, so each table holds the last text of its grid. Row 3 is code 3
  // here, code 2 for the countries, which start at 0, and code 82 for the exterior names.
  EXPECT_EQ(one(names(), "SELECT 名称 FROM 躯体区分名称 WHERE 躯体区分コード = 3"), QString(20, QChar(0x8EAF)).toStdString());
  EXPECT_EQ(one(names(), "SELECT 国名称 FROM 国名称 WHERE 国コード = 2"), "アメリカ合衆国東海岸");
  EXPECT_EQ(one(names(), "SELECT 名称 FROM 外構名称 WHERE 外構コード = 82"), "外構名称");
}

// The wire meshes' rows are labelled 壁 (codes 1 to 3) and 床 (codes 4 to 6) left of their codes.
TEST_F(NameTables, TheWireMeshRowsAreLabelledWallAndFloor) {
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  // Grids are numbered from 0 but their object names from 1, so grid 3 is vaSpread4.
  ui::Grid* g = s->grid(3);
  ASSERT_EQ(g->objectName(), QStringLiteral("vaSpread4"));
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(g->text(r, 1), r <= 3 ? QStringLiteral("壁") : QStringLiteral("床"));
    EXPECT_EQ(g->text(r, 2), QString::number(r));
    EXPECT_TRUE(g->isLocked(r, 1));
  }
  EXPECT_EQ(g->activeCell(), (ui::Cell{1, 4}));
  EXPECT_EQ(g->headerText(4), QStringLiteral("変更名称"));
  // The label takes column 1, which moves the code to column 2 and the editable name to column 4.
  // Row 5 is saved under code 5.
  g->setText(5, 4, QStringLiteral("床メッシュ"));
  EXPECT_TRUE(close(s));
  EXPECT_EQ(one(names(), "SELECT 変更名称 FROM ワイヤー名称 WHERE ワイヤーコード = 5"), "床メッシュ");
}

TEST_F(NameTables, EnterRunsDownTheNameColumnAndOnIntoTheNextGrid) {
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  s->grid(0)->setActiveCell({1, 3});
  // The second argument is the direction, true for backwards. This grid has two input columns, so
  // Enter goes from name to division and then to the name in the next row.
  s->enter(0, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{1, 4}));
  s->enter(0, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{2, 3}));
  // The last cell of the last grid leads back to the first cell of the first, and backwards from
  // there to the last again.
  s->grid(8)->setActiveCell({20, 2});
  s->enter(8, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{1, 3}));
  s->enter(0, true);
  EXPECT_EQ(s->grid(8)->activeCell(), (ui::Cell{20, 2}));
}

}  // namespace
