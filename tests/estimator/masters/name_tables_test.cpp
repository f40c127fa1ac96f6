// The code-and-name masters: rows placed by code, stray codes dropped and missing ones written at
// the save, apostrophes kept, an empty structure or use name stored as one blank; the screens hold
// their number, write every table in one transaction and keep their input when that fails.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/name_tables.h"
#include "estimator/masters/screens/name_tables_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::NameTablesScreen;
using platform::db::Value;

class NameTables : public ::testing::Test {
 protected:
  NameTables() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  ~NameTables() override {
    for (auto* s : parent.findChildren<ui::Screen*>()) {
      ui::ScriptedMessages quiet;
      s->requestClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  NameTablesScreen* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    return parent.findChild<NameTablesScreen*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly);
  }
  bool close(NameTablesScreen* s) {
    const bool closed = s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
  }
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  platform::db::Connection names() { return server.catalogue().open(estimator::project::kNameMaster); }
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
  db.exec("INSERT INTO 鉄筋名称 (材種コード, 標準名称, 変更名称, 鉄筋区分) VALUES ('0', 'x', 'x', 1)");
  db.exec("DELETE FROM 型枠名称 WHERE 型枠種別 = 'C'");
  db.exec("INSERT INTO 外構名称 (外構コード, 名称) VALUES (79, '外')");
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "210");
  ASSERT_EQ(s->gridCount(), 9);
  tests::saveScreenshot(*s, "Frm_Mei_MS");
  EXPECT_EQ(s->grid(2)->text(12, 1), QStringLiteral("C"));
  EXPECT_EQ(s->grid(2)->text(12, 3), QString());
  s->grid(0)->setText(1, 3, QStringLiteral("O'Neil"));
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
// other tables show the database's words.
TEST_F(NameTables, AFailedSaveKeepsEveryTableAndTheInput) {
  const struct {
    const char* table;
    QString title, text;
  } cases[] = {{"外構名称", ui::kErrorTitle, QStringLiteral("外構名称登録エラー")},
               {"国名称", ui::kErrorTitle, QStringLiteral("国名称登録エラー")},
               {"躯体区分名称", ui::kErrorTitle, QStringLiteral("躯体区分名称登録エラー")},
               {"鉄筋名称", ui::kErrorTitleHalf, QStringLiteral("書込めません")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    names().exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON ") + c.table + " BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    const std::string before = one(names(), "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'");
    NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
    ASSERT_TRUE(s);
    s->grid(0)->setText(1, 3, QStringLiteral("変更"));
    {
      ui::ScriptedMessages shown;
      shown.expect({c.title, c.text, ui::Icon::Critical});
      EXPECT_FALSE(s->requestClose());
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    EXPECT_EQ(one(names(), "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'"), before);
    EXPECT_EQ(s->grid(0)->text(1, 3), QStringLiteral("変更"));
    EXPECT_EQ(number(), "210");
    names().exec("DROP TRIGGER 失敗");
    EXPECT_TRUE(close(s));
    names().exec("UPDATE 鉄筋名称 SET 変更名称 = ?1 WHERE 材種コード = '1'", {platform::db::Value(before)});
  }
}

// A name without a Shift-JIS form anywhere refuses the whole save, named by its table, column
// and code; no table is written.
TEST_F(NameTables, ANameWithoutAShiftJisFormRefusesTheSave) {
  auto db = names();
  const auto& tables = em::nameMasterTables();
  std::vector<em::NameRows> rows;
  for (const auto& def : tables) rows.push_back(em::readNameTable(db, def));
  const std::string before = one(db, "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'");
  rows.front()[0][1] = "変更";
  rows.back()[1][0] = "外€";
  std::vector<em::NameTableEdit> edits;
  for (std::size_t i = 0; i < tables.size(); ++i) edits.push_back({&tables[i], &rows[i]});
  const auto refused = em::checkNameTables(edits);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->table, tables.size() - 1);
  EXPECT_EQ(refused->row, 1u);
  EXPECT_EQ(refused->message, "外構名称 名称（ｺｰﾄﾞ 81）に Shift-JIS で表せない文字「€」(U+20AC) があります。"
                              "別の文字で入力してください。");
  EXPECT_THROW(em::saveNameTables(db, edits), std::invalid_argument);
  EXPECT_EQ(one(db, "SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '1'"), before);
}

TEST_F(NameTables, TheStructureAndUseMastersStoreABlankForAnEmptyName) {
  auto structures = server.catalogue().open(estimator::project::kStructureMaster);
  structures.exec("DELETE FROM 構造ﾏｽﾀｰ");
  structures.exec("INSERT INTO 構造ﾏｽﾀｰ VALUES (1, ' '), (2, ' 鉄骨 '), (12, '外')");
  NameTablesScreen* s = run("mnu_MEdit(9)", "Frm_Kozo_Mst");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "213");
  tests::saveScreenshot(*s, "Frm_Kozo_Mst");
  EXPECT_EQ(s->grid(0)->text(1, 2), QString());
  EXPECT_EQ(s->grid(0)->text(2, 2), QStringLiteral("鉄骨"));
  EXPECT_TRUE(close(s));
  auto after = server.catalogue().open(estimator::project::kStructureMaster);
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
// full-width title; their master stays as it was and the screen keeps the input.
TEST_F(NameTables, AFailedSaveOfTheStructureOrUseMasterShowsTheErrorUnderItsTitle) {
  const struct {
    const char* control;
    const char* form;
    std::string_view master;
    const char* table;
  } cases[] = {{"mnu_MEdit(9)", "Frm_Kozo_Mst", estimator::project::kStructureMaster, "構造ﾏｽﾀｰ"},
               {"mnu_MEdit(8)", "Frm_Yoto_Mst", estimator::project::kUsageMaster, "用途ﾏｽﾀｰ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto db = server.catalogue().open(c.master);
    db.exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON ") + c.table + " BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    const std::string before = one(db, std::string("SELECT group_concat(rowid) FROM ") + c.table);
    NameTablesScreen* s = run(c.control, c.form);
    ASSERT_TRUE(s);
    s->grid(0)->setText(1, 2, QStringLiteral("変更"));
    {
      ui::ScriptedMessages shown;
      shown.expect({ui::kErrorTitle, QStringLiteral("書込めません"), ui::Icon::Critical});
      EXPECT_FALSE(s->requestClose());
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    EXPECT_EQ(one(db, std::string("SELECT group_concat(rowid) FROM ") + c.table), before);
    EXPECT_EQ(s->grid(0)->text(1, 2), QStringLiteral("変更"));
    db.exec("DROP TRIGGER 失敗");
    EXPECT_TRUE(close(s));
  }
}

TEST_F(NameTables, EnterRunsDownTheNameColumnAndOnIntoTheNextGrid) {
  NameTablesScreen* s = run("mnu_MEdit(6)", "Frm_Mei_MS");
  ASSERT_TRUE(s);
  s->grid(0)->setActiveCell({1, 3});
  s->enter(0, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{1, 4}));
  s->enter(0, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{2, 3}));
  s->grid(8)->setActiveCell({20, 2});
  s->enter(8, false);
  EXPECT_EQ(s->grid(0)->activeCell(), (ui::Cell{1, 3}));
  s->enter(0, true);
  EXPECT_EQ(s->grid(8)->activeCell(), (ui::Cell{20, 2}));
}

}  // namespace
