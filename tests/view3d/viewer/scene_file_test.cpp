// zav3d-view's scene files: the three item kinds, comments, and malformed lines that name their
// line number and load nothing.
#include "view3d/viewer/scene_file.h"

#include <gtest/gtest.h>

#include "view3d/scene/scene.h"
#include "tests/support/test_paths.h"

using namespace view3d::viewer;

namespace {

const std::string kGood =
    "# a comment\n"
    "\n"
    "plane\t0x00FF00\t1\t5\t40000\t4\t0,100,100,0\t0,0,100,100\t0,0,0,0\t0,0,1\t0xFFFFFF\t6\t6\tC1 柱\n"
    "line\t255\t999\t16\t0\t0\t0\t0\t1000\t0\t0\n"
    "text\t255\t999\t16\t0\t40\t40\t10\t0\t-20\t-1,1,0\tX1\n";

TEST(SceneFile, ReadsPlanesLinesAndTexts) {
  std::vector<SceneRecord> r;
  std::string error;
  ASSERT_TRUE(parseSceneText(kGood, r, error)) << error;
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, SceneRecord::Kind::Plane);
  EXPECT_EQ(r[0].lineNumber, 3);
  EXPECT_EQ(r[0].colour, 0x00FF00u);
  EXPECT_EQ(r[0].id, 40000);
  EXPECT_EQ(r[0].x, (std::vector<double>{0, 100, 100, 0}));
  EXPECT_EQ(r[0].text, "C1 柱");
  EXPECT_EQ(r[1].kind, SceneRecord::Kind::Line);
  // The x values of both ends are gathered in one list, start first.
  EXPECT_EQ(r[1].x, (std::vector<double>{0, 1000}));
  EXPECT_EQ(r[2].kind, SceneRecord::Kind::Text);
  EXPECT_EQ(r[2].pz, -20);
  EXPECT_EQ(r[2].vect, (std::vector<double>{-1, 1, 0}));

  view3d::scene::Scene s;
  // The callback turns a record's text into what the scene is given; here it passes the text on
  // unchanged, as a view into the string it receives.
  ASSERT_TRUE(addRecords(s, r, [](const std::string& t) { return std::string_view(t); }, error)) << error;
  // Three records make four items, because the plane brings its label, which is item 1.
  EXPECT_EQ(s.items().size(), 4u);
  EXPECT_EQ(s.items()[1].text, "C1 柱");
}

struct BadLine {
  const char* name;
  std::string line;
  std::string message;
};

class SceneFileRefuses : public testing::TestWithParam<BadLine> {};

// The bad line stands between two good blocks. The three records read before it must not remain in
// the result, so a caller never gets half a file.
TEST_P(SceneFileRefuses, NamingTheLineAndLoadingNothing) {
  const BadLine& c = GetParam();
  std::vector<SceneRecord> r;
  std::string error;
  EXPECT_FALSE(parseSceneText(kGood + c.line + "\n" + kGood, r, error));
  EXPECT_TRUE(r.empty());
  EXPECT_NE(error.find("line 6: "), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Each line breaks one rule. The short line has 10 of its 11 fields, the mismatched plane
// announces 5 points but lists 4, and storey 40000 exceeds the 16-bit limit of 32767.
INSTANTIATE_TEST_SUITE_P(
    Lines, SceneFileRefuses,
    testing::Values(BadLine{"unknownWord", "box\t1", "unknown item \"box\""},
                    BadLine{"shortLine", "line\t255\t999\t16\t0\t0\t0\t0\t1000\t0", "a line needs 11 fields"},
                    BadLine{"badNumber", "line\t255\t999\t16\t0\t0\t0\tzero\t1000\t0\t0", "not a number: \"zero\""},
                    BadLine{"countMismatch", "plane\t1\t1\t5\t1\t5\t0,1,1,0\t0,0,1,1\t0,0,0,0\t0,0,1\t0\t6\t6\tx",
                            "does not match"},
                    BadLine{"twoPoints", "plane\t1\t1\t5\t1\t2\t0,1\t0,0\t0,0\t0,0,1\t0\t6\t6\tx", "at least 3 points"},
                    BadLine{"storeyOutOfRange", "line\t255\t40000\t16\t0\t0\t0\t0\t1000\t0\t0", "in range"},
                    BadLine{"shortNormal", "text\t255\t999\t16\t0\t40\t40\t10\t0\t-20\t-1,1\tX1", "3 values"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFile, AMissingFileSaysSo) {
  std::vector<SceneRecord> r;
  std::string error;
  EXPECT_FALSE(readSceneFile("/nonexistent/x.scene", r, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Checks that the sample files parse and are not empty; their records are not added to a scene.
TEST(SceneFile, TheSamplesLoad) {
  for (const char* f : {"storeys.scene", "l_slab.scene"}) {
    std::vector<SceneRecord> r;
    std::string error;
    EXPECT_TRUE(readSceneFile((std::string(VUDADI_SOURCE_DIR) + "/tests/fixtures/zav3d/") + f, r, error)) << error;
    EXPECT_FALSE(r.empty());
  }
}

}  // namespace
