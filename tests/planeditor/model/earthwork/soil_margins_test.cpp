/*
 * Works through the soil root calculation in three stages: margins from a depth and the settings,
 * the outline those margins give around a footing, and slab sizes read from tab-separated CP932
 * text. The margin rule is H × alpha ÷ 2 + extension, with both factors taken from the band the
 * depth falls in. The tests share no state, and stand() builds fresh settings for each margin
 * case. Within the CSV test one sizes object goes from call to call, so values a read leaves alone
 * carry over into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "planeditor/model/earthwork/base_floor_csv.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::Point;

namespace {

// The band limits and extensions are in metres while depths and margins are in mm: 1.5 is the
// limit at 1500, and 0.3 adds 300. The first two limits are equal here, so no depth falls between
// them.
ew::SoilStandSetting stand(int unit = 0) {
  ew::SoilStandSetting s;
  s.soilGlLine = -300;
  s.rootSizeH = {1.5, 1.5, 5, 5};
  s.rootSizeAlpha = {0.3, 0.5, 0.6};
  s.rootSizeExt = {0.3, 0.5, 0.6};
  s.rootCalcUnit = static_cast<std::int16_t>(unit);
  s.rootStand[0] = {50, 60, 0, 0, 0, 0};
  return s;
}

}  // namespace

TEST(SoilMargins, BandsAndMargins) {
  struct Case {
    const char* what;
    int kind;
    double depth;
    bool useStandard;
    double conc, grv;
    int unit;
    double margin;
  };
  // GL −300 and a footing bottom at −1500: depth 1200; with the standard's 50 and 60, H = 1310.
  const Case cases[] = {
      {"H 1310, mm", 30, 1200, true, 0, 0, 0, 497},
      {"H 1310, cm", 30, 1200, true, 0, 0, 1, 500},
      {"rubble: H 1200", 30, 1200, false, 0, 0, 0, 480},
      {"band 1: 2000 × 0.5 ÷ 2 + 500", 31, 2000, false, 0, 0, 0, 1000},
      {"band 2: 6000 × 0.6 ÷ 2 + 600", 32, 6000, false, 0, 0, 0, 2400},
      {"kind 34: no margins", 34, 1200, true, 0, 0, 0, 0},
  };
  // The first case is 1310 × 0.3 ÷ 2 + 300 = 496.5, which becomes 497 in mm and 500 in whole cm.
  // Without the standard's thicknesses, 1200 gives 180 + 300 = 480.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The nines prove that the call overwrites all four margins, also for kind 34, where it
    // succeeds and sets them to 0.
    ew::SoilMargins m{9, 9, 9, 9};
    EXPECT_TRUE(ew::getSoilMarginDef(stand(c.unit), c.kind, c.depth, m, c.useStandard, c.conc, c.grv));
    EXPECT_EQ(m, (ew::SoilMargins{c.margin, c.margin, c.margin, c.margin}));
  }
  auto s = stand();
  // A limit belongs to the band it opens: 1499 is still band 0, 1500 already band 1.
  EXPECT_EQ(ew::getRootSizeBand(s, 1499), 0);
  EXPECT_EQ(ew::getRootSizeBand(s, 1500), 1);
  EXPECT_EQ(ew::getRootSizeBand(s, 5000), 2);
  s.rootSizeH = {1.5, 2, 5, 5};
  EXPECT_EQ(ew::getRootSizeBand(s, 1500), 0);  // between H1 and H2: the fall-back band
  EXPECT_EQ(ew::getRootSizeBand(s, 1800), 0);
  EXPECT_EQ(ew::getRootSizeBand(s, 2000), 1);
}

TEST(SoilOutline, FootRootAroundTheFooting) {
  const std::vector<Point> footing{{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}, {0, 0}};
  // The third margin goes above and the fourth below: 1500 + 400 = 1900 and 0 − 300 = −300.
  const ew::SoilMargins margins{500, 500, 400, 300};
  const auto out = ew::footRootOutline(footing, 0, margins);
  const std::vector<Point> want{{2500, 1900}, {2500, -300}, {-500, -300}, {-500, 1900}, {2500, 1900}};
  EXPECT_EQ(out, want);
  double w = 0, l = 0;
  // The outline starts at the upper right and runs down, so its first side is the 2200 and its
  // second the 3000 that lands in w.
  ASSERT_TRUE(ew::footRootSize(out, w, l));
  EXPECT_DOUBLE_EQ(w, 3000);
  EXPECT_DOUBLE_EQ(l, 2200);
  // A 2400 × 1800 root gives the second side first.
  ASSERT_TRUE(ew::footRootSize({{2400, 1800}, {2400, 0}, {0, 0}, {0, 1800}, {2400, 1800}}, w, l));
  EXPECT_DOUBLE_EQ(w, 2400);
  EXPECT_DOUBLE_EQ(l, 1800);
  EXPECT_FALSE(ew::footRootSize({{0, 0}, {1, 1}}, w, l));

  // Turned 30° about its centre: the same outline turned the same way.
  const double a = 30 * 3.14159265358979 / 180;
  auto turn = [&](Point p) {
    const double dx = p.x - 1000, dy = p.y - 750;
    return Point{1000 + dx * std::cos(a) - dy * std::sin(a), 750 + dx * std::sin(a) + dy * std::cos(a)};
  };
  std::vector<Point> turned;
  for (const auto& p : footing) turned.push_back(turn(p));
  const auto outTurned = ew::footRootOutline(turned, 30, margins);
  // Stops the test on a wrong count, since the loop indexes five points.
  ASSERT_EQ(outTurned.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(outTurned[i].x, turn(want[i]).x, 1e-6);
    EXPECT_NEAR(outTurned[i].y, turn(want[i]).y, 1e-6);
  }
  EXPECT_TRUE(ew::footRootOutline({{1, 1}}, 0, margins).empty());
}

TEST(BaseFloorCsv, SizesFromTheSlabsMainLine) {
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv";
  ew::BaseFloorSizes sizes;
  // Starting values that differ from the file's show that a matching line replaces all four.
  sizes.values = {1, 1, 7, 7};
  ASSERT_TRUE(ew::readBaseFloorCsv(golden, 31, "FS1", sizes));
  EXPECT_DOUBLE_EQ(sizes.values[0], 5650);
  EXPECT_DOUBLE_EQ(sizes.values[1], 3850);
  EXPECT_DOUBLE_EQ(sizes.values[2], 0.86125);
  EXPECT_DOUBLE_EQ(sizes.values[3], 0.616);
  EXPECT_TRUE(sizes.badFields.empty());

  // A slab without a main line, and no file at all: true, sizes 0, the volumes as they were.
  for (const auto& path : {golden, golden.parent_path() / "none_礎版.csv"}) {
    sizes.values = {1, 1, 7, 7};
    ASSERT_TRUE(ew::readBaseFloorCsv(path, 999, "FS1", sizes));
    EXPECT_EQ(sizes.values, (std::array<double, 4>{0, 0, 7, 7}));
  }

  tests::TempDir dir;
  // Fields 14 and 15 hold the two sizes, 59 and 60 the two volumes; the symbol in field 3 is the
  // one the reader is asked for.
  auto line = [](const std::string& id, const std::string& x) {
    std::vector<std::string> f(61);
    f[0] = id, f[1] = "0", f[2] = "FS", f[3] = "FS2", f[14] = x, f[15] = " 900", f[59] = "1.5", f[60] = "";
    std::string s;
    for (std::size_t i = 0; i < f.size(); ++i) s += (i ? "\t" : "") + f[i];
    return s;
  };
  platform::text::writeCp932Lines(dir / "a_礎版.csv", {line("4", "12x")});
  ASSERT_TRUE(ew::readBaseFloorCsv(dir / "a_礎版.csv", 4, "FS2", sizes));
  // The unreadable 12x leaves both sizes at 0, although field 15 holds 900, but the volume 1.5
  // still arrives. The empty last field turns the 7 left from the loop into 0 and isn't reported
  // as bad.
  EXPECT_EQ(sizes.values, (std::array<double, 4>{0, 0, 1.5, 0}));
  EXPECT_EQ(sizes.badFields, "X");
  platform::text::writeCp932Lines(dir / "b_礎版.csv", {line("x4", "100")});
  // An id that isn't a number fails the read, whereas an id that merely isn't found succeeds with
  // sizes 0.
  EXPECT_FALSE(ew::readBaseFloorCsv(dir / "b_礎版.csv", 4, "FS2", sizes));
}
