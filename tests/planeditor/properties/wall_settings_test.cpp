// The wall's settings: the bar choices' coding and the area merge and apply.
#include "planeditor/properties/wall_settings.h"

#include <gtest/gtest.h>

namespace planeditor::properties {
namespace {

using model::member::I2;
using model::member::SpWallInf;

TEST(WallSettings, BarChoicesAsStored) {
  EXPECT_EQ(wallBarsOf(0), 0) << "自動";
  EXPECT_EQ(wallBarsOf(1), 1);
  EXPECT_EQ(wallBarsOf(2), 2) << "なし";
  // Only the stored coding turns -1 into 1. The shown coding passes -1 through, so the two
  // functions are not interchangeable.
  EXPECT_EQ(wallBarsOf(-1), 1) << "no choice counts as あり";
  EXPECT_EQ(wallBarsShown(2), 2);
  EXPECT_EQ(wallBarsShown(-1), -1);
}

TEST(WallSettings, TheAreaKeepsWhatTheWallsShare) {
  SpWallInf a, b;
  a.ConSpUD = {1, 2}, b.ConSpUD = {1, 3};
  a.Slit = {1, 0, 0}, b.Slit = {0, 0, 0};
  a.SlHo = {-1, 1, 0}, b.SlHo = {1, 1, 0};
  a.SlitLen = {"ab", "300", ""}, b.SlitLen = {"AB", "400", ""};
  a.Conc = "21", b.Conc = "21";
  a.Reinf.MStrike = {1, 0, 0, 0}, b.Reinf.MStrike = {0, 0, 0, 0};
  // The merge folds b into a, so a ends up holding the shared values. A difference becomes -1 for
  // a choice, 2 for a check and an empty text for a length, and the apply step below relies on
  // these marks.
  mergeWallSettings(a, b);
  EXPECT_EQ(a.ConSpUD, (std::array<I2, 2>{1, -1}));
  EXPECT_EQ(a.Slit[0], 2) << "a mixed check";
  EXPECT_EQ(a.SlHo[0], -1) << "compared even when none";
  EXPECT_EQ(a.SlitLen[0], "ab") << "case and width aside";
  EXPECT_EQ(a.SlitLen[1], "");
  EXPECT_EQ(a.Conc, "21");
  EXPECT_EQ(a.Reinf.MStrike[0], 1) << "the thickening is not compared";

  SpWallInf own;
  own.ConSpUD = {0, 4}, own.Slit = {1, 1, 1}, own.SlitLen = {"1", "2", "3"}, own.Reinf.MStrike = {0, 1, 0, 0};
  // Marked entries leave the wall's own value alone and the rest overwrite it: {1, -1} over {0, 4}
  // gives {1, 4}, and checks {2, 0, 0} over {1, 1, 1} give {1, 0, 0}.
  applyWallSettings(own, a);
  EXPECT_EQ(own.ConSpUD, (std::array<I2, 2>{1, 4}));
  EXPECT_EQ(own.Slit, (std::array<I2, 3>{1, 0, 0}));
  EXPECT_EQ(own.SlitLen, (std::array<std::string, 3>{"ab", "2", "3"}));
  EXPECT_EQ(own.Reinf.MStrike, (std::array<I2, 4>{0, 1, 0, 0})) << "its own thickening";
}

TEST(WallSettings, AnEmptiedThicknessMarksTheSideAbsent) {
  SpWallInf w;
  setWallThickness(w, 1, "60");
  EXPECT_EQ(w.Reinf.MStrike[1], 1);
  // Emptying clears the mark but leaves the old text, so MStrike has to be consulted before
  // MStrikeThk is used.
  setWallThickness(w, 1, "");
  EXPECT_EQ(w.Reinf.MStrike[1], 0);
  EXPECT_EQ(w.Reinf.MStrikeThk[1], "60") << "kept, unread";
}

}  // namespace
}  // namespace planeditor::properties
