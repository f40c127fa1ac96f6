// The sheet list operations: allocation, freeing, renumbering, the copy buffer and the paste of
// buffered sheets, and the maintenance re-creations; each one transaction.
#include <gtest/gtest.h>

#include <thread>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

using platform::db::Connection;
using platform::db::val;

namespace estimator::earthwork::sheets {
namespace {

class SheetListTest : public ::testing::Test, public tests::SheetDb {
 protected:
  // Allocates sheets named A, B, C, … and gives one row to each.
  void allocate(int count) {
    // Names restart at A on each call: allocate(3) followed by allocate(17) leaves two sheets each
    // named A, B and C.
    for (int i = 0; i < count; ++i) {
      const int key = allocateSheet(db, std::string(1, static_cast<char>('A' + i)), prompt);
      // A failed ASSERT here leaves only this helper; the calling test runs on.
      ASSERT_GT(key, 0);
      SheetRow r;
      r.memo = "row of " + std::string(1, static_cast<char>('A' + i));
      r.formula = "1+" + std::to_string(i);
      writeSheet(db, SheetKey(key), {r});
    }
  }
  // Names of the used sheets in 出力順, with their orders.
  std::vector<std::pair<std::string, int>> order() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : usedSheets(db)) out.emplace_back(e.name, e.order);
    return out;
  }
  // Gives the first match in list order, or 0 when no used sheet has the name; SheetKey refuses 0
  // by throwing, so a wrong name cannot reach another sheet.
  int keyOf(const std::string& name) {
    for (const auto& e : usedSheets(db))
      if (e.name == name) return e.key;
    return 0;
  }
  using Order = std::vector<std::pair<std::string, int>>;
};

TEST_F(SheetListTest, AllocationTakesTheLowestFreeKeyAfterTheUsedSheets) {
  allocate(3);
  EXPECT_EQ(order(), (Order{{"A", 1}, {"B", 2}, {"C", 3}}));
  auto r = db.query("SELECT 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = 1");
  EXPECT_EQ(r[0].text("拾い印刷タイトル"), kNewSheetTitle);
  // 3 + 17 fills all twenty keys, so the next allocation has to return 0 and show its one message.
  allocate(17);
  EXPECT_EQ(freeSheetCount(db), 0);
  EXPECT_EQ(allocateSheet(db, "X", prompt), 0);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, kTwentySheetsText);
}

TEST_F(SheetListTest, FreeingEmptiesTheSheetAndRenumbers) {
  allocate(5);
  const SheetKey third(keyOf("C"));
  // An account row and a lock holder are written directly, so that freeing has something to clear
  // in every table of the key.
  db.exec("INSERT INTO " + accountTable(third) + " (科目コード, 連番) VALUES (1, 1)");
  db.exec("UPDATE 手拾い排他 SET ユーザー名 = '一郎' WHERE キー = ?1", {val(third.value())});
  freeSheet(db, third);
  // The gap closes: D moves from 4 to 3 and E from 5 to 4, while their keys stay as they were.
  EXPECT_EQ(order(), (Order{{"A", 1}, {"B", 2}, {"D", 3}, {"E", 4}}));
  EXPECT_TRUE(readSheet(db, third).empty());
  EXPECT_TRUE(db.query("SELECT * FROM " + accountTable(third)).empty());
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {val(third.value())})[0].text("ユーザー名"), "");
  auto row = db.query("SELECT 使用, 出力順, 名称 FROM 手拾い一覧 WHERE キー = ?1", {val(third.value())});
  EXPECT_EQ(row[0].integer("使用"), 0);
  EXPECT_EQ(row[0].integer("出力順"), 0);
}

TEST_F(SheetListTest, CopiesStandAfterTheSheetOfThePosition) {
  allocate(5);
  copyToBuffer(db, "一郎", {SheetKey(keyOf("A")), SheetKey(keyOf("B")), SheetKey(keyOf("C"))});
  EXPECT_EQ(bufferCount(db, "一郎"), 3);
  EXPECT_EQ(bufferCount(db, "二郎"), 0);
  // Position 2 with three copies: A and B keep 1 and 2, the copies take 3 to 5, and C, D and E
  // move up by three to 6, 7 and 8.
  ASSERT_TRUE(insertBufferedSheets(db, "一郎", 2, 3, prompt));
  EXPECT_EQ(order(), (Order{{"A", 1}, {"B", 2}, {"A", 3}, {"B", 4}, {"C", 5}, {"C", 6}, {"D", 7}, {"E", 8}}));
  // The copies are sheets of their own, under new keys, with the rows they had.
  const auto used = usedSheets(db);
  // usedSheets comes in list order, so index 2 is the sheet at order 3, the copy of A.
  const SheetKey copyOfA(used[2].key);
  EXPECT_NE(copyOfA.value(), used[0].key);
  const auto rows = readSheet(db, copyOfA);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].memo, "row of A");
  EXPECT_EQ(used[2].printTitle, kNewSheetTitle);
  // The buffer is kept, and every working column is back at rest.
  EXPECT_EQ(bufferCount(db, "一郎"), 3);
  EXPECT_TRUE(db.query("SELECT * FROM 手拾い一覧 WHERE 出力順２ <> 0 OR 出力順新 <> 0").empty());
}

TEST_F(SheetListTest, CutAndInsertOnTheFirstLinePutsTheSheetsFirst) {
  allocate(4);
  // The keys are collected before anything is freed, because keyOf finds used sheets only.
  const std::vector<SheetKey> cut{SheetKey(keyOf("B")), SheetKey(keyOf("C"))};
  copyToBuffer(db, "一郎", cut);
  // The buffer holds the rows itself, so the sheets can be freed before the paste.
  for (SheetKey k : cut) freeSheet(db, k);
  // Position 0 stands before the first sheet. Freeing left A and D at 1 and 2; the two pasted
  // sheets push them to 3 and 4.
  ASSERT_TRUE(insertBufferedSheets(db, "一郎", 0, bufferCount(db, "一郎"), prompt));
  EXPECT_EQ(order(), (Order{{"B", 1}, {"C", 2}, {"A", 3}, {"D", 4}}));
}

TEST_F(SheetListTest, AnEmptySheetCopiesAsItsHeaderOnly) {
  const SheetKey key(allocateSheet(db, "空", prompt));
  db.exec("UPDATE 手拾い一覧 SET 拾い印刷タイトル = 'T' WHERE キー = ?1", {val(key.value())});
  copyToBuffer(db, "一郎", {key});
  auto buffered = db.query("SELECT キー２, 名称 FROM 手拾い編集 WHERE LOGIN = '一郎'");
  ASSERT_EQ(buffered.size(), 1u);
  // A sheet without rows still leaves one buffer record, with キー２ 0, which carries its name;
  // without it the paste would have no sheet to make.
  EXPECT_EQ(buffered[0].integer("キー２"), 0);
  EXPECT_EQ(db.query("SELECT * FROM 手拾い編集科目 WHERE LOGIN = '一郎'").size(), 1u);
  ASSERT_TRUE(insertBufferedSheets(db, "一郎", 1, 1, prompt));
  EXPECT_EQ(order(), (Order{{"空", 1}, {"空", 2}}));
  EXPECT_TRUE(readSheet(db, SheetKey(usedSheets(db)[1].key)).empty());
}

TEST_F(SheetListTest, APasteWithoutRoomWritesNothing) {
  allocate(19);
  // Nineteen allocations on a new list use keys 1 to 19, so 1 and 2 can be named directly. Two
  // copies then meet one free key.
  copyToBuffer(db, "一郎", {SheetKey(1), SheetKey(2)});
  EXPECT_FALSE(insertBufferedSheets(db, "一郎", 0, 2, prompt));
  EXPECT_TRUE(prompt.showedText(kTwentySheetsPasteText));
  // Still one free: the paste did not use up the last key for the first copy before refusing.
  EXPECT_EQ(freeSheetCount(db), 1);
}

TEST_F(SheetListTest, RebuildingTheListKeepsTheSheetRows) {
  allocate(2);
  EXPECT_TRUE(rebuildListTable(db).empty());
  // Rebuilding frees all twenty list rows but leaves the sheets' own tables alone, so key 1 is
  // free while its row is still stored.
  EXPECT_EQ(freeSheetCount(db), 20);
  EXPECT_EQ(readSheet(db, SheetKey(1)).size(), 1u);
  EXPECT_EQ(allocateSheet(db, "new", prompt), 1);
  // Allocation does not empty the sheet's table: the new sheet on key 1 shows the row written
  // before the rebuild.
  EXPECT_EQ(readSheet(db, SheetKey(1))[0].memo, "row of A");
}

TEST_F(SheetListTest, RecreationsGoOnPastTablesAlreadyThereOrGone) {
  // Inside this namespace the name means the maintenance function, which returns the failures as
  // texts, not the fixture's function in tests, which returns nothing.
  EXPECT_TRUE(createSheetTables(db).empty());  // all exist
  EXPECT_TRUE(dropSheetTables(db).empty());
  EXPECT_FALSE(db.tableExists("手拾い２０"));
  EXPECT_TRUE(dropSheetTables(db).empty());  // all gone
  EXPECT_TRUE(createSheetTables(db).empty());
  EXPECT_TRUE(db.tableExists("手拾い２０科目"));
  EXPECT_TRUE(rebuildBufferTable(db).empty());
  db.exec("DROP TABLE 手拾い編集");
  EXPECT_TRUE(rebuildBufferTable(db).empty());  // the drop fails, the creation does not
  EXPECT_TRUE(db.tableExists("手拾い編集"));
}

TEST_F(SheetListTest, TwoConnectionsAllocatingAtOnceGetDifferentKeys) {
  std::vector<int> keys[2];
  // Each thread has its own connection and prompt and appends to its own vector, so the threads
  // meet only in the database file. The vectors are read after both joins.
  auto run = [&](int who) {
    Connection c = Connection::openFile(dir / "p.mdf");
    tests::ScriptedPrompt p;
    for (int i = 0; i < 10; ++i) keys[who].push_back(allocateSheet(c, "S" + std::to_string(who), p));
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  std::vector<int> all(keys[0]);
  all.insert(all.end(), keys[1].begin(), keys[1].end());
  std::sort(all.begin(), all.end());
  // Ten allocations from each side must give exactly 1 to 20 once sorted; a key handed out twice,
  // or a refusal returning 0, would break the sequence.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], i + 1);
  std::vector<int> orders;
  for (const auto& e : usedSheets(db)) orders.push_back(e.order);
  std::sort(orders.begin(), orders.end());
  // The list orders are checked as well, since two allocations reading the same last order would
  // get different keys but an equal place.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(orders[static_cast<std::size_t>(i)], i + 1);
}

}  // namespace
}  // namespace estimator::earthwork::sheets
