// The error count of the pile take-off rows against the pile list.
#include <gtest/gtest.h>

#include "estimator/checks/piles/pile_counts.h"
#include "tests/support/temp_dir.h"

namespace estimator::checks::piles {
namespace {

using platform::db::Connection;
using platform::db::Value;

class PileCountsTest : public ::testing::Test {
 protected:
  PileCountsTest() : db(Connection::openFile(dir.path() / "p.mdf", false)) {
    db.exec("CREATE TABLE 杭拾い (キー int, 杭名 varchar(4), ＧＬ下 varchar(4), 基礎深さ varchar(4), 本数 varchar(3))");
    db.exec("CREATE TABLE 杭リスト (キー int, 記号 varchar(8))");
    db.exec("CREATE TABLE エラーリスト (区分 varchar(2), エラーNO varchar(6))");
    db.exec("INSERT INTO 杭リスト VALUES (1, 'P1  '), (2, 'P2'), (3, NULL)");
    db.exec("INSERT INTO エラーリスト VALUES ('P9', 'x'), ('C9', 'y')");
  }
  void take(int key, const char* name, const char* gl, const char* depth, const char* count) {
    auto v = [](const char* s) { return s ? Value(std::string(s)) : Value(); };
    db.exec("INSERT INTO 杭拾い VALUES (?1, ?2, ?3, ?4, ?5)", {Value(std::int64_t{key}), v(name), v(gl), v(depth), v(count)});
  }
  tests::TempDir dir;
  Connection db;
};

TEST_F(PileCountsTest, FindingsOfOneRow) {
  struct Case {
    const char *name, *gl, *depth, *count;
    long errors;
  } cases[] = {
      {"P1", "  10", "  20", "  3", 0},     // a sound row
      {"P2  ", "   5", "   5", "  1", 0},   // trailing blanks of the name do not count
      {"    ", "    ", "    ", "   ", 0},   // blanks only: no row
      {nullptr, nullptr, nullptr, nullptr, 0},
      {"    ", "  10", "    ", "   ", 2},   // no name: missing and not listed
      {"P1", "    0", "  20", "  3", 0},    // a lone 0 depth is accepted as it is
      {"P1", "   0", "  20", "  3", 1},     // ... only in its five-character form
      {"P1", " 1 0", "  20", "  3", 1},     // a blank inside the number
      {"P1", "  10", "  20", "  0", 1},     // a zero count
      {"P1", "  10", "  20", "   ", 1},     // no count with a name
      {"P9", "  10", "  20", "  3", 1},     // a pile the list does not have
      {"P1", "10  ", "  2x", " 3 ", 3},     // three malformed numbers
  };
  for (const Case& c : cases) {
    db.exec("DELETE FROM 杭拾い");
    take(1, c.name, c.gl, c.depth, c.count);
    EXPECT_EQ(Kui_ErrCount(db, 1), c.errors) << (c.name ? c.name : "null") << "/" << (c.gl ? c.gl : "null");
  }
}

TEST_F(PileCountsTest, RowsAddUpAndTheOldPileErrorsGo) {
  take(2, "P9", "  10", "  20", "  3");
  take(1, "P1", "  10", "  20", "  3");
  take(3, "    ", "  10", "    ", "   ");
  EXPECT_EQ(Kui_ErrCount(db, 1), 3);
  const auto kinds = db.query("SELECT 区分 FROM エラーリスト");
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(platform::db::asText(kinds[0][0]), "C9");
}

TEST_F(PileCountsTest, NothingToCountLeavesTheErrorListAlone) {
  EXPECT_EQ(Kui_ErrCount(db, 1), 0);
  EXPECT_EQ(db.query("SELECT * FROM エラーリスト").size(), 2u);
}

TEST_F(PileCountsTest, TheGridOfTheScreenIsReadByColumns) {
  // Columns 3-6 the name, 7-10 below ground, 11-14 the depth, 15-17 the count; an empty cell
  // is a blank.
  std::vector<std::vector<std::string>> grid = {
      {"", "", "P", "1", "", "", "", "", "1", "0", "", "", "2", "0", "", "", "3"},
      {"", "", "P", "7", "", "", "", "", "1", "0", "", "", "2", "0", "", "", "3"},
  };
  auto cells = [&](int row, int col) { return grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]; };
  const auto rows = Kui_HiroiRead(cells, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "P1  ");
  EXPECT_EQ(rows[0].belowGround, "  10");
  EXPECT_EQ(rows[0].count, "  3");
  EXPECT_EQ(Kui_ErrCount(db, 0, cells, 2), 1);
}

TEST_F(PileCountsTest, OldListsNameTheirPilesInTheirOwnColumn) {
  db.exec("DROP TABLE 杭リスト");
  db.exec("CREATE TABLE 杭リスト (キー int, 杭名 varchar(4))");
  db.exec("INSERT INTO 杭リスト VALUES (1, 'K1')");
  EXPECT_EQ(Kui_ListRead(db), (std::vector<std::string>{"K1"}));
  EXPECT_EQ(Kui_NamePos({"A", "B", "B"}, "B"), 2);
  EXPECT_EQ(Kui_NamePos({"A"}, "a"), 0);
}

}  // namespace
}  // namespace estimator::checks::piles
