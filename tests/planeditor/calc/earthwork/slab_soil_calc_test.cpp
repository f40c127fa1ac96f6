// The floor and footing-slab lines of the earthwork files, field by field.
#include <gtest/gtest.h>

#include <filesystem>

#include "planeditor/calc/earthwork/slab_soil_calc.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"
#include "tests/support/test_paths.h"

namespace ce = planeditor::calc::earthwork;
namespace me = planeditor::model::earthwork;

namespace {

using tests::soil_text::fields;

// Facts of one slab with fixed bed thicknesses of 50 and 60 and an overdig of 100. The floor line
// takes its level from GL and the footing-slab line from BGL, so each test sets the one it reads
// and leaves the other at 0.
ce::SoilSlabFacts slab(const std::string& code, const std::string& symbol, double gl, double bgl) {
  ce::SoilSlabFacts s;
  s.Sect.KindCode = code;
  s.Sect.Symbol = symbol;
  s.GL = gl;
  s.BGL = bgl;
  s.Soil.ConThick = 50;
  s.Soil.GrvThick = 60;
  s.Soil.Over = 100;
  return s;
}

TEST(FloorSoilLine, SixFieldsTheLastEmpty) {
  const auto f = fields(ce::floorSoilLine(12, slab("S", "S1", 100, 0)));
  EXPECT_EQ(f, (std::vector<std::string>{" 12", "S1", " 100", " 50", " 60", ""})) << "five tabs, as the estimator reads";
  // A negative level puts its minus where a positive one has its blank.
  EXPECT_EQ(fields(ce::floorSoilLine(3, slab("S", "S2", -200, 0)))[2], "-200");
}

TEST(BaseFloorSoilLine, TheLevelIsWholeHalvesToEvenAndItsNegativeFollows) {
  struct Case {
    double bgl;
    const char *level, *minus;
  };
  // 150.5 and 151.5 both go to the even neighbour, 150 and 152. The opposite value is taken from
  // the rounded level, so the two fields always cancel out, and a level of 0 gives " 0" twice
  // without a minus.
  const Case cases[] = {{150.5, " 150", "-150"}, {151.5, " 152", "-152"}, {-200, "-200", " 200"}, {0, " 0", " 0"}};
  me::BaseFloorSizes sizes;
  // The four sizes land in fields 6, 7, 9 and 13, the last of them without a leading blank.
  sizes.values = {5650, 3850, 1.25, 0.5};
  for (const Case& c : cases) {
    const auto f = fields(ce::baseFloorSoilLine(12, slab("FS", "1", 0, c.bgl), sizes));
    ASSERT_EQ(f.size(), 15u) << c.bgl;  // 14 tabs
    EXPECT_EQ(f[2], c.level) << c.bgl;
    EXPECT_EQ(f[8], c.minus) << c.bgl;
  }
  const auto f = fields(ce::baseFloorSoilLine(12, slab("FS", "1", 0, 100), sizes));
  // The second field joins the section's code and its symbol, "FS" and "1".
  EXPECT_EQ(f, (std::vector<std::string>{" 12", "FS1", " 100", " 50", " 60", " 100", " 5650", " 3850", "-100", " 1.25",
                                         "", "1", "", "0.5", ""}));
}

TEST(BaseFloorSoilLine, SizesFromThePlanCalculationsFile) {
  const auto path = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv";
  me::BaseFloorSizes sizes;
  // The row is asked for by the slab's id together with the joined name "FS1", although the
  // section's symbol here is just "1".
  ASSERT_TRUE(me::readBaseFloorCsv(path, 31, "FS1", sizes));
  const auto f = fields(ce::baseFloorSoilLine(31, slab("FS", "1", 0, 100), sizes));
  EXPECT_EQ(f[6], " 5650");
  EXPECT_EQ(f[7], " 3850");
  EXPECT_EQ(f[9], " 0.86125");
  EXPECT_EQ(f[13], "0.616");
}

}  // namespace
