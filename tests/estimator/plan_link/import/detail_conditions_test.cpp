/*
 * Loads the detail conditions from the オプション table of a test project, saves them and reads the
 * columns back. One test covers the defaults, the other a stored value outside the usual pair.
 */
#include "estimator/plan_link/import/detail_conditions.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

TEST(DetailConditions, ANewRowStoredBackUnchanged) {
  tests::ExportProject p;
  auto c = loadDetailConditions(p.conn());
  EXPECT_EQ(c.floorDest, 0);
  EXPECT_TRUE(c.anchorF && c.anchorR && c.anchorPR && c.slopeByAnchorage);
  EXPECT_FALSE(c.zBui || c.foundationsOnF || c.beamOverlapDepth || c.beamTopHeight || c.judgeSlabLevel);
  saveDetailConditions(p.conn(), c);
  const auto r = p.conn().query("SELECT Opt01, Opt02, Opt03, Flg05, Flg06, Flg07, Flg08, Flg09, Flg10, count(*) FROM オプション");
  EXPECT_EQ(platform::db::asText(r[0][0]), "X");
  EXPECT_EQ(platform::db::asText(r[0][1]), "S");
  EXPECT_EQ(platform::db::asText(r[0][2]), "S");
  // Positions in the SELECT: 3 to 6 are Flg05 to Flg08, 7 is Flg09, 8 is Flg10 and 9 the row
  // count, which must be 1 after the save.
  for (std::size_t i : {3, 4, 5, 6, 8}) EXPECT_EQ(platform::db::asInt(r[0][i]), 1);
  EXPECT_EQ(platform::db::asInt(r[0][7]), 0);
  EXPECT_EQ(platform::db::asInt(r[0][9]), 1);
}

TEST(DetailConditions, AnyOtherStoredValueShowsTickedAndIsStoredAsTicked) {
  tests::ExportProject p;
  // Ticked is stored as 0 in these two columns. The 2 also loads as true, so saving replaces it
  // with 0 instead of writing it back.
  p.conn().exec("INSERT INTO オプション (MainKey, Flg02, Flg05) VALUES (1, 2, 2)");
  auto c = loadDetailConditions(p.conn());
  EXPECT_TRUE(c.anchorF);
  EXPECT_TRUE(c.zBui);
  saveDetailConditions(p.conn(), c);
  const auto r = p.conn().query("SELECT Flg02, Flg05 FROM オプション");
  EXPECT_EQ(platform::db::asInt(r[0][0]), 0);
  EXPECT_EQ(platform::db::asInt(r[0][1]), 0);
}

}  // namespace
}  // namespace estimator::plan_link::import
