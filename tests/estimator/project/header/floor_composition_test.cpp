// The storey table rebuilt from the floor composition: names by the scheme, values carried over
// by name.
#include <gtest/gtest.h>

#include "estimator/project/header/floor_composition.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// Joins the two name columns with their padding, so a wrong blank fails as well: "F /  " is the
// vertical name "F " beside an empty horizontal name of two blanks.
std::vector<std::string> names(const std::vector<h::StoreyRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.vertical() + "/" + r.horizontalColumn());
  return out;
}

struct Composition {
  int basement, general, penthouse;
  std::vector<std::string> names;
};
class Compose : public ::testing::TestWithParam<Composition> {};
TEST_P(Compose, NamesTheStoreysByTheScheme) {
  // With an empty old table there is nothing to carry over, so the value checked below has to be
  // five blanks in each row.
  const auto rows = h::composeStoreys(GetParam().basement, GetParam().general, GetParam().penthouse, {});
  EXPECT_EQ(names(rows), GetParam().names);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].key, int(i) + 1);
    EXPECT_EQ(rows[i].seq, h::seqText(int(i) + 1));
    EXPECT_EQ(rows[i].values[2], "     ");
  }
}
// The rows number basement + general + penthouse + 2, for F at the bottom and the roof line at the
// top: 2 + 1 + 0 + 2 = 5. Basements count down towards the ground, B2 before B1. Without a
// penthouse the last row carries R; with one, R moves to the row of P1 and the last row becomes
// PR.
INSTANTIATE_TEST_SUITE_P(
    Counts, Compose,
    ::testing::Values(Composition{0, 0, 0, {"F /  ", "  /R "}},
                      Composition{2, 1, 0, {"F /  ", "B2/  ", "B1/  ", " 1/  ", "  /R "}},
                      Composition{1, 3, 1, {"F /  ", "B1/  ", " 1/  ", " 2/  ", " 3/  ", "P1/R ", "  /PR"}},
                      Composition{0, 10, 2, {"F /  ", " 1/  ", " 2/  ", " 3/  ", " 4/  ", " 5/  ", " 6/  ", " 7/  ", " 8/  ",
                                             " 9/  ", "10/  ", "P1/R ", "P2/  ", "  /PR"}}));

std::vector<h::StoreyRow> withHeights(std::vector<h::StoreyRow> rows) {
  // A different number in each row shows where a carried value came from: 1003 was at index 3 of
  // the old table.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].values[2] = h::padTo(std::to_string(1000 + int(i)), 5);
  return rows;
}

// Matching goes by name, not by position. The roof was at index 6 of the old table and is at index
// 4 of the new one, so it must show 1006; matching by position would give 1004.
TEST(FloorComposition, FewerGeneralStoreysKeepTheValuesOfThoseThatRemain) {
  const auto old = withHeights(h::composeStoreys(0, 5, 0, {}));  // F, 1..5, R
  const auto rows = h::composeStoreys(0, 3, 0, old);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].values[2], "1000 ");  // F
  EXPECT_EQ(rows[3].values[2], "1003 ");  // 3
  EXPECT_EQ(rows[4].values[2], "1006 ");  // roof R
}

// The old roof row had a blank vertical name and R. The new table has R only beside P1, and its
// last row is PR, so neither finds a match and the old 1003 is dropped.
TEST(FloorComposition, AFirstPenthouseLeavesTheNewTopRowsBlank) {
  const auto old = withHeights(h::composeStoreys(0, 2, 0, {}));  // F, 1, 2, R
  const auto rows = h::composeStoreys(0, 2, 1, old);               // F, 1, 2, P1/R, PR
  EXPECT_EQ(rows[3].values[2], "     ");
  EXPECT_EQ(rows[4].values[2], "     ");
  EXPECT_EQ(rows[2].values[2], "1002 ");
}

TEST(FloorComposition, RebuildsTheTableInOneTransactionAndStoresTheCounts) {
  tests::ServerFixture f;
  auto p = f.project();
  p.exec("INSERT INTO 物件概要１ (キー) VALUES (1)");
  // The arguments are basement, general and penthouse counts, then the store flag; 1 writes the
  // counts to the header row, which therefore has to be inserted first. The table gets 1 + 2 + 0 +
  // 2 = 5 rows.
  h::KaiKousei_Set(p, 1, 2, 0, 1);
  auto rows = h::readStoreyTable(p);
  ASSERT_EQ(rows.size(), 5u);
  const auto o1 = p.query("SELECT 階構成地下, 階構成一般, 階構成ペント FROM 物件概要１");
  EXPECT_EQ(o1[0].integer("階構成地下"), 1);
  EXPECT_EQ(o1[0].integer("階構成一般"), 2);
  // Null values of a storey are carried over as blanks.
  p.exec("UPDATE 階基準 SET 階高 = ' 3500', 面積 = NULL WHERE 階垂直 = ' 2'");
  // Storey 2 moves from index 3 (F, B1, 1, 2, R) to index 2 (F, 1, 2, 3, R), so its height is
  // found again only by name.
  h::KaiKousei_Set(p, 0, 3, 0, 0);
  rows = h::readStoreyTable(p);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2].vertical(), " 2");
  EXPECT_EQ(rows[2].values[2], " 3500");
  EXPECT_EQ(rows[2].values[3], "     ");
  // The store flag 0 leaves the counts to the caller.
  EXPECT_EQ(p.query("SELECT 階構成一般 FROM 物件概要１")[0].integer("階構成一般"), 2);
}

// The store flag is 1 but there is no header row to take the counts; that must not stop the
// rebuild, which gives F, 1 and R.
TEST(FloorComposition, WithoutAHeaderRowTheStoreysAreStillRebuilt) {
  tests::ServerFixture f;
  auto p = f.project();
  h::KaiKousei_Set(p, 0, 1, 0, 1);
  EXPECT_EQ(h::readStoreyTable(p).size(), 3u);
}

}  // namespace
