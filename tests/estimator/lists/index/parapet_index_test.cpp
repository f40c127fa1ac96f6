// The parapet index: fixed defaults, the vertical-bar instruction by shape and ledge bars, as
// tables of list rows and the exact index rows.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Builds the parapet index from small tables of list rows and compares chosen columns of the
// result with exact texts. Each case gets a fresh project, so rows and keys of one case can't
// reach another. The expected rows stand in the order of the list rows, and Null is written as the
// text NULL. A separate test covers the build that has to stop.
class ParapetIndex : public testing::TestWithParam<Case> {};

TEST_P(ParapetIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  EXPECT_EQ(tests::buildAndRead(p, "パラペットリスト", &Sakuin_Parapet, "パラペットリスト索引", c.rows, c.columns), c.expected);
}

// Fields of a list row on one storey, the extra ones after the mark and 階１. A case names just the
// fields its rule depends on; the others stay unset.
Fields r(const char* mark, Fields more = {}) {
  Fields f{{"記号", mark}, {"階１", "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Without a shape the row becomes A with instruction 2, but a ledge bar diameter of 10 turns that
// into 1. Shape B also gives 1, unless the row states its own instruction, as P5 does with 3. A
// missing ledge height 2 repeats height 1 (200 gives 0.2 twice), while a missing thickness gives
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParapetIndex,
    testing::Values(
        Case{"shape and vertical-bar instruction",
             {r("P1"), r("P2", {{"アゴ縦筋径１", "10"}}), r("P3", {{"形状コード", "E"}}), r("P4", {{"形状コード", "B"}}),
              r("P5", {{"形状コード", "B"}, {"縦筋指示", "3"}})},
             {"部位コード", "形状コード", "縦筋指示", "型枠種別", "ＳＷＴ", "アゴ縦筋タイプ", "集計部位コード"},
             {{"14", "A", "2", "1", "W", "0", "14"},
              {"14", "A", "1", "1", "W", "0", "14"},
              {"14", "E", "2", "1", "W", "0", "14"},
              {"14", "B", "1", "1", "W", "0", "14"},
              {"14", "B", "3", "1", "W", "0", "14"}}},
        Case{"section in metres, ledge height 2 from ledge height 1",
             {r("P1", {{"厚", "120"}, {"高さ１", "1100"}, {"アゴ高１", "200"}}), r("P2", {{"アゴ高１", "200"}, {"アゴ高２", "150"}})},
             {"厚", "高さ１", "アゴ高１", "アゴ高２"},
             {{"0.12", "1.1", "0.2", "0.2"}, {"0", "0", "0.2", "0.15"}}},
        Case{"grades: Null looked up, none without a diameter; print flag and anchorage as stored",
             {r("P1", {{"縦筋外径１", "13"}, {"定着縦", "S1 "}}), r("P2", {{"記号印刷", " "}})},
             {"縦筋外材種１", "縦筋外材種２", "記号印刷", "定着縦", "定着アゴ縦"},
             {{"1", "NULL", "NULL", "S1 ", "NULL"}, {"NULL", "NULL", " ", "NULL", "NULL"}}}));

// FAIL leaves the test at once, so a build that goes through can't pass unnoticed. The message has
// to carry the list, the mark, the field and the bad value, so that a user can find the row.
TEST(ParapetIndexBuild, AnInstructionThatIsNotANumberStopsTheBuildNamingIt) {
  tests::IndexProject p;
  p.addListRow("パラペットリスト", r("P1", {{"縦筋指示", "X"}}));
  tests::BuildRun run;
  try {
    run(p, &Sakuin_Parapet);
    FAIL() << "the build went through";
  } catch (const IndexBuildError& e) {
    const std::string what = e.what();
    for (const char* part : {"パラペットリスト", "P1", "縦筋指示", "X"}) EXPECT_NE(what.find(part), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace estimator::lists::index
