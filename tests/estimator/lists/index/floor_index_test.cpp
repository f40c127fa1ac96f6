// The general floor index: rows per run of storeys of equal concrete, the bottom-bar copy,
// floor-type defaults and support bars, as tables of list rows and the exact index rows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Builds the floor index on a small project and compares the rows written with the rows each case
// spells out. A case may first alter the project, then gives list rows and names the index columns
// to read back; only those columns are compared, in write order. One suite covers the splitting of
// storey ranges, the other single field values, and a separate test takes the running key beyond
// 16 bits.
class FloorIndex : public testing::TestWithParam<Case> {};

TEST_P(FloorIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  // Must come before the build, because the storeys are loaded into the cache when the builder is
  // run.
  if (c.arrange) c.arrange(p);
  EXPECT_EQ(tests::buildAndRead(p, "床一般リスト", &Sakuin_YukaIppan, "床一般リスト索引", c.rows, c.columns), c.expected);
}

// Storey "1" has code 2 and horizontal concrete B, so a diameter of 13 looks up grade 8. Extra
// fields are appended, not merged: repeating one of the three base fields would name its column
// twice in the INSERT.
Fields s(const char* mark, Fields more = {}) {
  Fields f{{"部位", " "}, {"記号", mark}, {"階１", "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Horizontal concrete 1, 1, 2, 1 on the four lowest storeys.
void concretes1121(tests::IndexProject& p) {
  const char* codes[] = {"1", "1", "2", "1"};
  for (int k = 1; k <= 4; ++k)
    p.conn().exec("UPDATE 階基準 SET コンクリート水平 = ?1 WHERE キー = ?2", {std::string(codes[k - 1]), std::int64_t{k}});
}

const std::vector<std::string> kRange{"キー", "部位コード", "階１コード", "階２コード", "記号", "コンクリート強度"};

// B1 to 3 are codes 1 to 4, so concretes 1, 1, 2, 1 split S1 into 1-2, 3 and 4: equal concrete
// joins only neighbouring storeys. In the last case, 2 down to 1 is turned into codes 2 to 3 and
// still splits.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FloorIndex,
    testing::Values(
        Case{"runs of equal concrete give one row each, keys running on",
             {{{"部位", " "}, {"記号", "S1"}, {"階１", "B1"}, {"階２", "3"}}, s("S2")},
             kRange,
             {{"1", "9", "1", "2", "S1", "1"}, {"2", "9", "3", "3", "S1", "2"}, {"3", "9", "4", "4", "S1", "1"},
              {"4", "9", "2", "2", "S2", "1"}},
             concretes1121},
        Case{"a given concrete covers the whole range in one row",
             {{{"部位", "T"}, {"記号", "S1"}, {"階１", "B1"}, {"階２", "3"}, {"コンクリート強度", "X"}}},
             kRange,
             {{"1", "2", "1", "4", "S1", "X"}},
             concretes1121},
        Case{"a range named downwards is ordered, with or without a given concrete",
             {{{"部位", "D"}, {"記号", "S1"}, {"階１", "3"}, {"階２", "B1"}, {"コンクリート強度", "X"}},
              {{"部位", "Q"}, {"記号", "S2"}, {"階１", "2"}, {"階２", "1"}}},
             kRange,
             {{"1", "13", "1", "4", "S1", "X"}, {"2", "0", "2", "2", "S2", "1"}, {"3", "0", "3", "3", "S2", "2"}},
             concretes1121}));

// S1's blank-text bottom fields take the top's 13 and 200; S3's are Null and give 0, and S2's
// typed 150 stays without a copied diameter. A typed bearing length of 30 wins over the
// conditions' 50. S4's support bar gets grade 8 from concrete B and diameter 13, not the
// standard's R. Diameter 16 has no grade row and gives a blank grade, a Null diameter a Null one.
INSTANTIATE_TEST_SUITE_P(
    Fields, FloorIndex,
    testing::Values(
        Case{"W copies blank bottom bars from the top, grades looked up",
             {s("S1", {{"ＳＷＥ", "W"}, {"短辺上中央径１", "13"}, {"短辺上中央径２", "  "}, {"短辺上中央ピッチ", "200"},
                       {"短辺下中央材種１", " "}, {"短辺下中央径１", "  "}, {"短辺下中央材種２", " "}, {"短辺下中央径２", "  "},
                       {"短辺下中央ピッチ", "   "}}),
              s("S2", {{"ＳＷＥ", "W"}, {"短辺上中央径１", "13"}, {"短辺下中央ピッチ", "150"}}),
              s("S3", {{"ＳＷＥ", "W"}, {"短辺上中央径１", "13"}})},
             {"短辺下中央径１", "短辺下中央径２", "短辺下中央ピッチ", "短辺下中央材種１", "短辺下中央材種２", "短辺上中央材種２"},
             {{"13", "0", "200", "8", "0", "NULL"}, {"0", "0", "150", "0", "0", "NULL"}, {"0", "0", "0", "0", "0", "NULL"}}},
        Case{"floor types: bearing length from the conditions",
             {s("S1", {{"床種別", "2"}}), s("S2"), s("S3", {{"床種別", "2"}, {"かかり代", "30"}})},
             {"床種別コード", "かかり代", "減厚分", "オムニア厚"},
             {{"2", "0.05", "0", "0"}, {"1", "0", "0", "0"}, {"2", "0.03", "0", "0"}},
             [](tests::IndexProject& p) { p.conn().exec("UPDATE 計算情報 SET かかり代２ = 50"); }},
        Case{"support bars: footing slabs take the footing-slab standard",
             {{{"部位", "T"}, {"記号", "S1"}, {"階１", "1"}},
              s("S2"),
              s("S3", {{"受筋材種", "K "}, {"受筋径", "16"}}),
              s("S4", {{"受筋有無", "1"}, {"受筋径", "13"}})},
             {"受筋有無", "受筋材種", "受筋径"},
             {{"1", "T", "13"}, {"0", " ", "0"}, {"1", "K", "16"}, {"1", "8", "13"}}},
        Case{"thickness, formwork, totalling, top grades",
             {s("S1", {{"厚", " 150"}, {"集計部位", "D "}, {"短辺上端部径１", "13"}, {"短辺上端部径２", "16"}}),
              s("S2'345678", {{"厚", "abc"}, {"集計部位", "G "}})},
             {"記号", "厚", "型枠種別", "集計部位コード", "短辺上端部材種１", "短辺上端部材種２", "短辺上端部材種１", "短辺数",
              "巾止筋タイプ", "記号印刷"},
             {{"S1", "0.15", "0", "0", "8", " ", "8", "1", " ", " "}, {"S2'34567", "0", "1", "7", "NULL", "NULL", "NULL", "1", " ", " "}}}));

}  // namespace
}  // namespace estimator::lists::index

namespace estimator::lists::index {
namespace {

// The running key goes on past 32,767: 331 marks over 99 storeys of alternating concrete give
// 32,769 rows.
TEST(FloorIndexBuild, TheRunningKeyCountsPastSixteenBits) {
  tests::IndexProject p;
  p.conn().exec("DELETE FROM 階基準");
  for (int k = 1; k <= 99; ++k)
    p.conn().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?2, 'A', ?3)",
                  {std::int64_t{k}, std::to_string(k), std::string(k % 2 ? "A" : "B")});
  // Neighbouring storeys differ in concrete, so no range is joined and each mark yields 99 rows.
  for (int m = 1; m <= 331; ++m) p.addListRow("床一般リスト", {{"部位", " "}, {"記号", "S" + std::to_string(m)}, {"階１", "1"}, {"階２", "99"}});
  tests::BuildRun run;
  ASSERT_EQ(run(p, &Sakuin_YukaIppan), BuildResult::Built);
  const auto rows = p.conn().query("SELECT COUNT(*), MIN(キー), MAX(キー) FROM 床一般リスト索引");
  // A key wrapped at 16 bits would turn negative after 32,767 and pull the minimum below 1.
  EXPECT_EQ(platform::db::asInt(rows[0][0]), 32769);
  EXPECT_EQ(platform::db::asInt(rows[0][1]), 1);
  EXPECT_EQ(platform::db::asInt(rows[0][2]), 32769);
}

}  // namespace
}  // namespace estimator::lists::index
