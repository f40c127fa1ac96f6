/*
 * Checks how Option_Read turns the オプション table into import options in three states: no table or no
 * row, a row with just its key, and a row with stored flags.
 */
#include <gtest/gtest.h>

#include "estimator/plan_link/import/import_run.h"
#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

class Options : public testing::Test {
 protected:
  tests::ExportProject p;
};

TEST_F(Options, NoTableOrNoRowGivesTheDefaults) {
  // The empty table has to be tried first, since the second pass drops it from the same project.
  for (bool dropTable : {false, true}) {
    if (dropTable) p.conn().exec("DROP TABLE オプション");
    const auto o = Option_Read(p.conn());
    EXPECT_EQ(o.floorDest, 0);
    EXPECT_FALSE(o.colWidthF || o.colWidthR || o.colWidthPR);
    EXPECT_FALSE(o.zBui || o.foundationsOnF || o.beamOverlapDepth || o.beamTopHeight || o.judgeSlabLevel);
    EXPECT_TRUE(o.slopeByAnchorage);
  }
}

TEST_F(Options, EmptyColumnsTurnTheColumnWidthOn) {
  p.conn().exec("INSERT INTO オプション (MainKey) VALUES (1)");
  // A row without values is not the same as no row: the three width options turn true, while the
  // other options checked here keep their defaults.
  const auto o = Option_Read(p.conn());
  EXPECT_TRUE(o.colWidthF && o.colWidthR && o.colWidthPR);
  EXPECT_FALSE(o.zBui || o.beamTopHeight || o.judgeSlabLevel);
  EXPECT_TRUE(o.slopeByAnchorage);
}

TEST_F(Options, StoredFlags) {
  p.conn().exec("INSERT INTO オプション (MainKey, Flg01, Flg02, Flg03, Flg05, Flg08, Flg09, Flg10) VALUES (1, 1, 1, 0, 0, 0, 1, 0)");
  const auto o = Option_Read(p.conn());
  EXPECT_EQ(o.floorDest, 1);
  EXPECT_FALSE(o.colWidthF);
  EXPECT_TRUE(o.colWidthR);
  EXPECT_TRUE(o.zBui);
  EXPECT_TRUE(o.beamTopHeight);
  EXPECT_FALSE(o.beamOverlapDepth);
  EXPECT_FALSE(o.slopeByAnchorage);
  EXPECT_TRUE(o.judgeSlabLevel);
}

}  // namespace
}  // namespace estimator::plan_link::import
