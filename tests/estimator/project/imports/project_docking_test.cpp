// Docking another project into the open one: the items as data, replace and append rules, the
// key limit, the duplicate filter, columns by name, and an item rolled back on failure. The
// other project lies on the test's engine (a server schema in the server-engine build).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "estimator/project/imports/docking/docking_summary.h"
#include "estimator/project/imports/docking/project_docking.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

namespace estimator::project::imports::docking {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;

std::set<std::string> itemTables() {
  std::set<std::string> t;
  for (const DockingItem& i : dockingItems())
    for (const DockStep& s : i.steps) t.insert(s.table);
  return t;
}

class Docking : public ::testing::Test {
 protected:
  Docking() {
    for (const std::string& t : itemTables()) {
      tests::createTemplateTable(target, t);
      tests::createTemplateTable(other, t);
    }
  }
  DockingOutcome dock(std::set<int> boxes, bool skipDuplicates = false) {
    ProjectDocking d(target, other);
    return d.run(boxes, skipDuplicates, [this](const std::string& name, int percent) { progress.push_back({name, percent}); });
  }
  std::vector<std::string> marks(db::Connection& c, const std::string& table, const std::string& column = "記号") {
    std::vector<std::string> out;
    for (const auto& r : c.query("SELECT キー, " + column + " FROM " + table + " ORDER BY キー"))
      out.push_back(std::to_string(db::asInt(r[0])) + ":" + db::asText(r[1]));
    return out;
  }
  void listRow(db::Connection& c, const std::string& table, int key, const std::string& mark, const std::string& f1 = "1 ",
               const std::string& f2 = "1 ") {
    if (!c.columnNames(table).empty() && c.query("SELECT * FROM " + table + " LIMIT 0").columnIndex("階１") < 0) {
      c.exec("INSERT INTO " + table + " (キー, 記号) VALUES (?1, ?2)", {db::val(key), db::val(mark)});
      return;
    }
    c.exec("INSERT INTO " + table + " (キー, 記号, 階１, 階２) VALUES (?1, ?2, ?3, ?4)",
           {db::val(key), db::val(mark), db::val(f1), db::val(f2)});
  }

  tests::TempDir dir;
  db::Connection target = db::Connection::openFile(dir / "Q80_open.mdf", false);
  tests::TestDatabase otherDb{dir.path(), "other"};
  db::Connection other = otherDb.open();
  std::vector<std::pair<std::string, int>> progress;
};

TEST(DockingItems, ThirtySevenBoxesInTheirOrder) {
  const auto& items = dockingItems();
  ASSERT_EQ(items.size(), 37u);
  std::set<int> boxes;
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].order, static_cast<int>(i) + 1);
    boxes.insert(items[i].box);
    EXPECT_EQ(items[i].keyColumns.empty(), items[i].order < 11 || items[i].order > 24) << items[i].caption;
  }
  EXPECT_EQ(boxes.size(), 37u);
  EXPECT_EQ(*boxes.begin(), 3);
  EXPECT_EQ(*boxes.rbegin(), 39);
  EXPECT_EQ(outlineTables().size(), 16u);
  // Only the standards, outline, conditions and storeys ask first.
  for (int box = 1; box <= 40; ++box) EXPECT_EQ(overwritesStandards(box), box >= 3 && box <= 12) << box;
  EXPECT_EQ(items[19].keyColumns, std::vector<std::string>{"記号"});  // 建具開口リスト
  EXPECT_EQ(items[23].keyColumns, std::vector<std::string>{"記号"});  // スリーブリスト
  EXPECT_EQ(items[12].keyColumns.size(), 4u);                        // 梁リスト: 部位 too
}

TEST_F(Docking, NothingTickedDoesNothing) {
  listRow(other, "柱リスト", 1, "C1");
  const DockingOutcome r = dock({});
  EXPECT_EQ(r.ticked, 0);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(marks(target, "柱リスト").empty());
}

TEST_F(Docking, AnEmptyTableOfTheOtherLeavesTheOpenOnes) {
  target.exec("INSERT INTO 基礎基準 (キー) VALUES (1)");
  listRow(target, "柱リスト", 1, "C1");
  target.exec("INSERT INTO 物件概要１ (キー) VALUES (5)");
  listRow(other, "壁リスト", 4, "W1");
  const DockingOutcome r = dock({7, 14, 3, 19});
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 基礎基準")[0][0], db::Value(std::int64_t{1}));
  EXPECT_EQ(marks(target, "柱リスト"), std::vector<std::string>{"1:C1"});
  EXPECT_EQ(target.query("SELECT キー FROM 物件概要１")[0][0], db::Value(std::int64_t{5}));
  // The outline counts at its start, the wall list when it copies: 2 of 4.
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0], (std::pair<std::string, int>{"物件概要", 25}));
  EXPECT_EQ(progress[1], (std::pair<std::string, int>{"壁リスト", 50}));
}

TEST_F(Docking, AppendedRowsGetKeysAfterTheLastAndAnEmptySeq) {
  target.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 記号) VALUES (7, '   7', 'A')");
  other.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 記号) VALUES (30, '  30', 'Y'), (2, '   2', 'X')");
  const DockingOutcome r = dock({25});
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(marks(target, "柱拾い"), (std::vector<std::string>{"7:A", "8:X", "9:Y"}));
  EXPECT_EQ(target.query("SELECT ＳＥＱ FROM 柱拾い WHERE キー = 8")[0][0], db::Value(std::string()));
}

TEST_F(Docking, TheKeyLimitKeepsTheRowsBeforeItAndTheRunGoesOn) {
  target.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (9990, 'A')");
  for (int k = 1; k <= 20; ++k) other.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (?1, 'B')", {db::val(k)});
  other.exec("INSERT INTO 梁拾い (キー, 記号) VALUES (1, 'G')");
  const DockingOutcome r = dock({25, 26});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_FALSE(r.messages[0].critical);
  EXPECT_EQ(r.messages[0].text, "柱拾いのＳＥＱが９９９９を超えたため、処理をスキップします。");
  const auto rows = marks(target, "柱拾い");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.back(), "9999:B");
  EXPECT_EQ(marks(target, "梁拾い"), std::vector<std::string>{"1:G"});
}

TEST_F(Docking, TheDuplicateFilterComparesTheKeyColumnsOfEachList) {
  struct Case {
    const char* table;
    int box;
    std::vector<std::string> expected;
  } cases[] = {
      {"柱リスト", 14, {"1:C1", "2:C1", "3:C2"}},  // C1 1F-1F is there; C1 of 2F and C2 come
      {"建具開口リスト", 21, {"1:C1", "2:C2"}},     // the mark alone (no storeys)
      {"スリーブリスト", 39, {"1:C1", "2:C2"}},
  };
  for (const Case& c : cases) {
    listRow(target, c.table, 1, "C1");
    listRow(other, c.table, 1, "C1      ");  // trailing blanks do not count
    listRow(other, c.table, 2, "C1", "2 ", "2 ");
    listRow(other, c.table, 3, "C2");
    dock({c.box}, true);
    EXPECT_EQ(marks(target, c.table), c.expected) << c.table;
  }
  // Take-off tables are never filtered.
  target.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'C1')");
  other.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'C1')");
  dock({25}, true);
  EXPECT_EQ(marks(target, "柱拾い").size(), 2u);
}

// The filter takes two marks (and storeys, parts) for equal where the project's own "=" does:
// letter case and character width do not count, so the row the next calculation would refuse as
// a duplicate mark never comes in.
TEST_F(Docking, TheDuplicateFilterComparesAsTheDatabaseDoes) {
  struct Case {
    const char* mark;
    const char* storey;
    bool equal;
  } cases[] = {
      {"c1", "1 ", true},  {"Ｃ１", "1 ", true}, {"ｃ１", "1 ", true}, {"C1", "１", true},
      {"C1  ", "1", true}, {"C10", "1 ", false}, {"C１0", "1 ", false}, {"C1", "2 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark + std::string(" ") + c.storey);
    target.exec("DELETE FROM 柱リスト");
    other.exec("DELETE FROM 柱リスト");
    listRow(target, "柱リスト", 1, "C1");
    listRow(other, "柱リスト", 1, c.mark, c.storey, c.storey);
    // What the project's database itself takes for equal.
    const bool dbEqual =
        db::asInt(target.query("SELECT count(*) FROM 柱リスト WHERE 記号 = ?1 AND 階１ = ?2 AND 階２ = ?2",
                               {db::val(std::string(c.mark)), db::val(std::string(c.storey))})[0][0]) == 1;
    EXPECT_EQ(dbEqual, c.equal);
    dock({14}, true);
    EXPECT_EQ(marks(target, "柱リスト").size(), c.equal ? 1u : 2u);
  }
  // A beam list's part too.
  target.exec("DELETE FROM 梁リスト");
  other.exec("DELETE FROM 梁リスト");
  target.exec("INSERT INTO 梁リスト (キー, 部位, 記号, 階１, 階２) VALUES (1, 'FG', 'G1', '1 ', '1 ')");
  other.exec("INSERT INTO 梁リスト (キー, 部位, 記号, 階１, 階２) VALUES (1, 'ｆｇ', 'g1', '1', '1')");
  dock({15}, true);
  EXPECT_EQ(marks(target, "梁リスト").size(), 1u);
}

TEST_F(Docking, TheStoreyTableIsReplacedAndRenumberedFromOne) {
  target.exec("INSERT INTO 階基準 (キー, 階高) VALUES (1, 'old'), (2, 'old')");
  other.exec("INSERT INTO 階基準 (キー, 階高) VALUES (5, 'b'), (3, 'a'), (9, 'c')");
  dock({6});
  EXPECT_EQ(marks(target, "階基準", "階高"), (std::vector<std::string>{"1:a", "2:b", "3:c"}));
}

TEST_F(Docking, StandardsReplaceOneRowAndTheirFollowUps) {
  target.exec("INSERT INTO 梁基準 (キー) VALUES (1)");
  target.exec("INSERT INTO 梁基準２ (キー) VALUES (7)");
  target.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, 19, 0), (3, 19, 0)");
  other.exec("INSERT INTO 梁基準 (キー) VALUES (2)");
  // No 梁基準２ row in the other: 梁基準 alone, the joints stay.
  dock({9});
  EXPECT_EQ(target.query("SELECT キー FROM 梁基準")[0][0], db::Value(std::int64_t{2}));
  EXPECT_EQ(target.query("SELECT キー FROM 梁基準２")[0][0], db::Value(std::int64_t{7}));
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 部位径別継手設定")[0][0], db::Value(std::int64_t{2}));
  // 柱基準 replaces the joint rows of code 6 only.
  other.exec("INSERT INTO 柱基準 (キー) VALUES (1)");
  other.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, 22, 1), (4, 22, 2)");
  dock({8});
  auto joints = [this] {
    std::vector<std::string> out;
    for (const auto& r : target.query("SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 ORDER BY 部位コード, 径"))
      out.push_back(db::asText(r[0]) + "/" + db::asText(r[1]) + "/" + db::asText(r[2]));
    return out;
  };
  EXPECT_EQ(joints(), (std::vector<std::string>{"3/19/0", "6/22/1"}));
  other.exec("INSERT INTO 梁基準２ (キー) VALUES (3)");
  dock({9});
  EXPECT_EQ(joints(), (std::vector<std::string>{"4/22/2", "6/22/1"}));
  EXPECT_EQ(target.query("SELECT キー FROM 梁基準２")[0][0], db::Value(std::int64_t{3}));
}

// The closing text says a replace item whose other table was empty replaced nothing, and one
// that came over replaced what stood there.
TEST_F(Docking, TheClosingTextSaysWhatEachItemReplaced) {
  target.exec("INSERT INTO 基礎基準 (キー) VALUES (1)");
  target.exec("INSERT INTO 壁基準 (キー) VALUES (1)");
  other.exec("INSERT INTO 壁基準 (キー) VALUES (2)");
  listRow(other, "柱リスト", 1, "C1");
  const std::set<int> boxes{7, 11, 14, 25};
  const auto before = dockedRowCounts(target, boxes);
  const DockingOutcome r = dock(boxes);
  EXPECT_EQ(dockingSummary(boxes, before, dockedRowCounts(target, boxes), r),
            "ドッキングが終了しました。\n基礎基準：置き換えなし\n壁基準：置き換え（1 行）\n柱リスト：1 行追加\n柱拾い：追加なし");
  // Nothing came over at all.
  const std::set<int> empty{7};
  EXPECT_EQ(dockingSummary(empty, before, before, dock(empty)),
            "ドッキングが終了しました。\n基礎基準：置き換えなし\n取り込んだデータはありません。");
}

// When the other project cannot say whether it has a table, the run stops there: the items
// before it stay, the rest are not run, and the stop is said as such.
TEST_F(Docking, AFailedTableCheckStopsTheRun) {
  // A project whose file is spoilt after it was opened.
  const fs::path broken = dir / "broken.mdf";
  db::Connection unreadable = db::Connection::openFile(broken, false);
  unreadable.exec("CREATE TABLE 基礎拾い (キー INTEGER)");
  {
    std::ofstream out(broken, std::ios::binary | std::ios::trunc);
    out << std::string(8192, 'x');
  }
  target.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'C1')");
  std::vector<DockMessage> said;
  ProjectDocking d(target, unreadable);
  const DockingOutcome r = d.run({38, 24}, false, {}, [&](const DockMessage& m) { said.push_back(m); });
  EXPECT_TRUE(r.stopped);
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(said.back().stopsRun);
  EXPECT_EQ(said.size(), 1u);  // 基礎拾い after it never ran
  EXPECT_EQ(r.done, 0);
  EXPECT_EQ(marks(target, "柱リスト"), std::vector<std::string>{"1:C1"});
}

TEST_F(Docking, WithoutTheVoidStandardTheVoidListIsSkipped) {
  other.exec("DROP TABLE ボイド基準");
  other.exec("INSERT INTO ボイドリスト (キー, 記号) VALUES (1, 'V1')");
  other.exec("INSERT INTO 床基準 (キー) VALUES (4)");
  const DockingOutcome r = dock({38, 10});
  EXPECT_TRUE(r.messages.empty());
  EXPECT_TRUE(marks(target, "ボイドリスト").empty());
  EXPECT_EQ(target.query("SELECT キー FROM 床基準")[0][0], db::Value(std::int64_t{4}));
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].second, 50);  // the bar ends below 100
}

TEST_F(Docking, ColumnsAreMatchedByName) {
  // The other's columns in another order, one the open project lacks, one it lacks itself.
  other.exec("DROP TABLE 柱リスト");
  other.exec("CREATE TABLE 柱リスト (記号 varchar(8), 追加列 varchar(2), 階２ varchar(2), キー int, 階１ varchar(2))");
  other.exec("INSERT INTO 柱リスト (記号, 追加列, 階２, キー, 階１) VALUES ('C9', 'zz', '3 ', 4, '2 ')");
  const DockingOutcome r = dock({14});
  EXPECT_TRUE(r.messages.empty()) << r.messages[0].text;
  const auto rows = target.query("SELECT キー, 記号, 階１, 階２, 区分Ｃ１ FROM 柱リスト");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("記号"), "C9");
  EXPECT_EQ(rows[0].text("階１"), "2 ");
  EXPECT_EQ(rows[0].text("階２"), "3 ");
  EXPECT_TRUE(db::isNull(rows[0]["区分Ｃ１"]));
}

TEST_F(Docking, AFailureRollsThatItemBackAndTheRunGoesOn) {
  target.exec("INSERT INTO 床基準 (キー) VALUES (1)");
  target.exec("INSERT INTO ボイド基準 (キー) VALUES (1)");
  other.exec("INSERT INTO 床基準 (キー) VALUES (2)");
  other.exec("INSERT INTO ボイド基準 (キー) VALUES (2)");
  target.exec("CREATE TRIGGER refuse BEFORE INSERT ON ボイド基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  for (int k = 1; k <= 3; ++k) other.exec("INSERT INTO 梁拾い (キー, 記号) VALUES (?1, 'G')", {db::val(k)});
  target.exec("CREATE TRIGGER refuse2 BEFORE INSERT ON 梁拾い WHEN NEW.キー = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  other.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'C')");
  const DockingOutcome r = dock({10, 26, 25});
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0].text.rfind("レコードエラー(ボイド基準)", 0), 0u) << r.messages[0].text;
  EXPECT_EQ(r.messages[1].text.rfind("レコードエラー(梁拾い)", 0), 0u) << r.messages[1].text;
  // Both items as they were, 床基準 included; the next item ran.
  EXPECT_EQ(target.query("SELECT キー FROM 床基準")[0][0], db::Value(std::int64_t{1}));
  EXPECT_EQ(target.query("SELECT キー FROM ボイド基準")[0][0], db::Value(std::int64_t{1}));
  EXPECT_TRUE(marks(target, "梁拾い").empty());
  EXPECT_EQ(marks(target, "柱拾い"), std::vector<std::string>{"1:C"});
}

// A docking killed outright after any of its items leaves the open project as it was, so that
// docking again adds the rows once, as a docking that was never killed does.
TEST_F(Docking, AKilledDockingLeavesTheOpenProjectAsItWas) {
  for (int k = 1; k <= 10; ++k) other.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (?1, 'C')", {db::val(k)});
  for (int k = 1; k <= 6; ++k) other.exec("INSERT INTO 梁拾い (キー, 記号) VALUES (?1, 'G')", {db::val(k)});
  target.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'A')");
  for (const char* point : {"docking.item#1", "docking.item#2", "docking.items"}) {
    const tests::ChildEnd end = tests::runKilledAt(point, [&] {
      // The child's own connections: the parent's stay as they are.
      db::Connection t = db::Connection::openFile(dir / "Q80_open.mdf", false);
      db::Connection o = otherDb.open();
      ProjectDocking(t, o).run({25, 26}, false, {});
    });
    ASSERT_EQ(end, tests::ChildEnd::Killed) << point;
    EXPECT_EQ(target.query("SELECT COUNT(*) FROM 柱拾い")[0][0], db::Value(std::int64_t{1})) << point;
    EXPECT_EQ(target.query("SELECT COUNT(*) FROM 梁拾い")[0][0], db::Value(std::int64_t{0})) << point;
  }
  const DockingOutcome r = dock({25, 26});
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 柱拾い")[0][0], db::Value(std::int64_t{11}));
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 梁拾い")[0][0], db::Value(std::int64_t{6}));
}

TEST_F(Docking, WhatIsWrittenIntoTheOtherMeanwhileStaysOutOfTheRun) {
  // The embedded engine's writer waits for the run's read to end; the server's writes go on.
  if (!tests::kOnServer) GTEST_SKIP() << "a writer of the embedded engine waits for the run";
  other.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'C')");
  other.exec("INSERT INTO 梁拾い (キー, 記号) VALUES (1, 'G')");
  db::Connection writer = otherDb.open();
  bool wrote = false;
  ProjectDocking d(target, other);
  d.run({25, 26}, false, [&](const std::string&, int) {
    if (wrote) return;
    writer.exec("INSERT INTO 梁拾い (キー, 記号) VALUES (2, 'late')");
    wrote = true;
  });
  EXPECT_TRUE(wrote);
  EXPECT_EQ(marks(target, "梁拾い"), std::vector<std::string>{"1:G"});
}

TEST_F(Docking, AnOutlineTableThatFailsEndsThatTableOnly) {
  other.exec("INSERT INTO 物件概要１ (キー) VALUES (1)");
  other.exec("DROP TABLE 物件概要２");
  other.exec("INSERT INTO 物件概要６ (キー) VALUES (6)");
  const DockingOutcome r = dock({3});
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].text.rfind("参照ＤＢオープンエラー(物件概要２)", 0), 0u) << r.messages[0].text;
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 物件概要１")[0][0], db::Value(std::int64_t{1}));
  EXPECT_EQ(target.query("SELECT COUNT(*) FROM 物件概要６")[0][0], db::Value(std::int64_t{1}));
}

}  // namespace
}  // namespace estimator::project::imports::docking
