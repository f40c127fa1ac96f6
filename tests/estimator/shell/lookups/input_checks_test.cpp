/*
 * Runs two checks against small project databases: whether the error list lets the calculation go
 * on, and which floor list rows get the "X" mark for having no bar data. The first only returns an
 * answer, while the second updates the table, so its test reads the rows back.
 */
#include "estimator/shell/lookups/input_checks.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

TEST(InputChecks, OnlyLevelsFAndEBlockTheCalculation) {
  struct Case {
    std::vector<const char*> levels;
    bool clear;
  };
  const Case cases[] = {{{}, true}, {{"W"}, true}, {{"W", "W"}, true}, {{"W", "E"}, false}, {{"F"}, false}};
  for (const auto& c : cases) {
    // A new database for each case keeps the error rows of one case out of the next.
    tests::ProjectDb db;
    db.conn().execScript("CREATE TABLE エラーリスト (エラーＮＯ int, レベル varchar(1) COLLATE jtext);");
    int n = 0;
    for (const char* l : c.levels) db.conn().exec("INSERT INTO エラーリスト VALUES (?1, ?2)", {std::int64_t{++n}, l});
    EXPECT_EQ(ErrorFE_Chk(db.conn()), c.clear) << c.levels.size() << " rows";
  }
}

TEST(InputChecks, FloorRowsWithoutAnyBarAreMarked) {
  tests::ProjectDb db;
  std::string cols;
  // Builds 4 x 3 x 5 = 60 columns that default to one blank, so a row inserted with only its key
  // and mark has no bar at all.
  for (const char* side : {"短辺上", "長辺上", "短辺下", "長辺下"})
    for (const char* zone : {"端部", "中央", "柱列"})
      for (const char* field : {"材種１", "径１", "材種２", "径２", "ピッチ"})
        cols += std::string(", ") + side + zone + field + " varchar(4) COLLATE jtext DEFAULT ' '";
  db.conn().execScript("CREATE TABLE 床一般リスト (キー int PRIMARY KEY, ＳＷＥ varchar(1) COLLATE jtext" + cols + ");");
  auto& c = db.conn();
  c.exec("INSERT INTO 床一般リスト (キー, ＳＷＥ) VALUES (1, ' '), (2, ' '), (3, ' '), (4, ' ')");
  // One filled field out of the 60 is enough to keep row 2 unmarked.
  c.exec("UPDATE 床一般リスト SET 長辺下柱列ピッチ = '200' WHERE キー = 2");
  c.exec("UPDATE 床一般リスト SET 短辺上端部材種１ = '' WHERE キー = 3");  // an empty field counts as blank
  c.exec("UPDATE 床一般リスト SET 短辺下中央径２ = NULL WHERE キー = 4");   // a Null field is not blank
  YukaList_SweMark(c);
  const auto rows = c.query("SELECT キー, ＳＷＥ FROM 床一般リスト ORDER BY キー");
  EXPECT_EQ(rows[0].text("ＳＷＥ"), "X");
  EXPECT_EQ(rows[1].text("ＳＷＥ"), " ");
  EXPECT_EQ(rows[2].text("ＳＷＥ"), "X");
  EXPECT_EQ(rows[3].text("ＳＷＥ"), " ");
}

}  // namespace
}  // namespace estimator::shell::lookups
