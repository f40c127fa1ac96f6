// The maintenance re-creations of the sheet tables on the engine of the test's program (the
// embedded engine, or a server schema in the server-engine build): a table that already exists
// or is already gone neither stops the run nor is reported, and every other statement of the
// run still takes effect.
#include <gtest/gtest.h>

#include <functional>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/test_database.h"

namespace estimator::earthwork::sheets {
namespace {

using Recreate = std::vector<std::string> (*)(platform::db::Connection&);

std::vector<std::string> allSheetTables() {
  std::vector<std::string> names;
  for (int n = 1; n <= kSheetCount; ++n) {
    names.push_back(sheetTable(SheetKey(n)));
    names.push_back(accountTable(SheetKey(n)));
  }
  return names;
}

class SheetRecreation : public ::testing::Test {
 protected:
  SheetRecreation() { tests::createSheetTables(db); }
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "sheets"};
  platform::db::Connection db = store.open();
};

TEST_F(SheetRecreation, TablesAlreadyThereOrGoneNeitherStopNorShow) {
  struct Case {
    const char* what;
    std::vector<std::string> dropped;  // before the run
    Recreate run;
    std::vector<std::string> present, absent;  // after it
  } cases[] = {
      {"ﾃﾞｰﾀTBL作成, all there", {}, createSheetTables, allSheetTables(), {}},
      {"ﾃﾞｰﾀTBL作成, two missing", {"手拾い０５", "手拾い１２科目"}, createSheetTables, allSheetTables(), {}},
      {"ﾃﾞｰﾀTBL削除, one already gone", {"手拾い０３科目"}, dropSheetTables, {"手拾い一覧", "手拾い編集"}, allSheetTables()},
      {"一覧TBL再構築, the list there", {}, rebuildListTable, {"手拾い一覧"}, {}},
      {"一覧TBL再構築, the list missing", {"手拾い一覧"}, rebuildListTable, {"手拾い一覧"}, {}},
      {"編集TBL再構築, the buffer missing", {"手拾い編集"}, rebuildBufferTable, {"手拾い編集", "手拾い編集科目"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& t : c.dropped) db.exec("DROP TABLE " + t);
    EXPECT_EQ(c.run(db), std::vector<std::string>{});
    for (const std::string& t : c.present) EXPECT_TRUE(db.tableExists(t)) << t;
    for (const std::string& t : c.absent) EXPECT_FALSE(db.tableExists(t)) << t;
    if (c.run == rebuildListTable) {
      EXPECT_EQ(freeSheetCount(db), kSheetCount);
    }
    createSheetTables(db);  // the next case starts from every table
  }
}

// A statement that fails for another reason is still reported, and the rest of the run goes on.
TEST_F(SheetRecreation, OtherFailuresAreReportedAndTheRunGoesOn) {
  db.exec("DROP TABLE 手拾い１０");
  db.exec("CREATE VIEW 手拾い１０ AS SELECT 1 AS キー");  // the name held by what no DROP TABLE removes
  const auto failures = dropSheetTables(db);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("手拾い１０"), std::string::npos) << failures[0];
  EXPECT_FALSE(db.tableExists("手拾い２０科目"));
  db.exec("DROP VIEW 手拾い１０");
}

}  // namespace
}  // namespace estimator::earthwork::sheets
