// The foundation index: sections in metres, the square defaults and the end codes, as tables
// of list rows and the exact index rows.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Builds the foundation index from each case's list rows and compares the named columns with exact
// expected text. Every case starts from a fresh project, and the cases cover unit conversion, end
// codes, square defaults and grade lookup.
class FoundationIndex : public testing::TestWithParam<Case> {};

TEST_P(FoundationIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  EXPECT_EQ(tests::buildAndRead(p, "基礎リスト", &Sakuin_Kiso, "基礎リスト索引", c.rows, c.columns), c.expected);
}

// Storey "1" gives code 2 and vertical concrete A, so diameter 13 looks up grade 1 here, where the
// floor index finds 8.
Fields f(const char* mark, Fields more = {}) {
  Fields out{{"記号", mark}, {"階１", "1"}};
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// The type tells which of the other three columns is filled: 1 the symbol, 2 the diameter
// multiple, 3 the length in metres, 0 none. A symbol must end the text: " S1" gives 1, but "S1 "
// gives type 0.
const std::vector<std::string> kBase{"端部ベースタイプ", "端部ベース記号", "端部ベース径倍", "端部ベース長さ"};

// The first long side copies the short one for a blank shape or A, not for G. The second does so
// only for shape B or, with no shape, when a second height is given: F6 stays 0, F7 gets 0.9. A
// typed grade such as Z is kept even without a diameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoundationIndex,
    testing::Values(
        Case{"common columns, millimetres and centimetres in metres",
             {f("F1", {{"断面短辺１", "1200"}, {"断面高さ１", " 800"}, {"他１長さ", "150"}, {"他１径", "13"}})},
             {"部位コード", "階コード", "記号", "コンクリート強度", "型枠種別", "形状コード", "断面短辺１", "断面高さ１", "他１長さ",
              "他１材種", "集計部位コード", "外周余長１", "ハカマ減指示", "縦筋指示", "記号印刷"},
             {{"1", "2", "F1", "A", "1", " ", "1.2", "0.8", "1.5", "1", "1", "   ", "0", " ", " "}}},
        Case{"end codes: symbol, diameter multiple, length, none",
             {f("F1", {{"端部ベース", " S1"}}), f("F2", {{"端部ベース", "40D"}}), f("F3", {{"端部ベース", "500"}}),
              f("F4", {{"端部ベース", "S1 "}}), f("F5", {{"端部ベース", " 5D"}}), f("F6", {{"端部ベース", "   "}}),
              f("F7", {{"端部ベース", "S2"}})},
             kBase,
             {{"1", "1", "0", "0"}, {"2", " ", "40", "0"}, {"3", " ", "0", "0.5"}, {"0", " ", "0", "0"}, {"2", " ", "5", "0"},
              {"0", " ", "0", "0"}, {"1", "2", "0", "0"}}},
        Case{"square defaults of the long sides by shape",
             {f("F1", {{"断面短辺１", "1500"}}), f("F2", {{"形状コード", "A"}, {"断面短辺１", "1500"}}),
              f("F3", {{"形状コード", "G"}, {"断面短辺１", "1500"}}),
              f("F4", {{"形状コード", "A"}, {"断面短辺２", "900"}}), f("F5", {{"形状コード", "B"}, {"断面短辺２", "900"}}),
              f("F6", {{"断面短辺２", "900"}}), f("F7", {{"断面短辺２", "900"}, {"断面高さ２", "300"}})},
             {"断面長辺１", "断面長辺２"},
             {{"1.5", "0"}, {"1.5", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0.9"}, {"0", "0"}, {"0", "0.9"}}},
        Case{"grades per bar with the half-width digit fields; outer extra length right-aligned",
             {f("F1", {{"ベース１短辺径1", "13"}, {"ベース１短辺材種2", "Z"}, {"ベース１長辺径2", "22"}, {"外周余長１", "5 "},
                       {"ハカマ減指示", "1"}, {"集計部位", "ZZ"}})},
             {"ベース１短辺材種１", "ベース１短辺径１", "ベース１短辺材種２", "ベース１長辺材種２", "ベース１斜筋材種", "外周余長１",
              "ハカマ減指示", "集計部位コード"},
             {{"1", "13", "Z", "2", " ", "  5", "1", "0"}}}));

}  // namespace
}  // namespace estimator::lists::index
