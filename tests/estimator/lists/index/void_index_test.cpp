// The void-slab index: one row per storey with running keys, thicknesses, zone lengths and
// grades, as tables of list rows and the exact index rows.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Runs the void-slab builder over a fresh project for each case and compares the chosen index
// columns, as text, with exact rows. The expected tables fix the order of the rows too: list row
// by list row, and by rising storey within each.
class VoidIndex : public testing::TestWithParam<Case> {};

TEST_P(VoidIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  EXPECT_EQ(tests::buildAndRead(p, "ボイドリスト", &Sakuin_Void, "ボイドリスト索引", c.rows, c.columns), c.expected);
}

// A storey code is one above the number in the list, so 階１ 1 to 階２ 3 gives codes 2, 3 and 4, each
// row with both codes equal. Keys run on across list rows: V1 takes 1 to 3 and V2 takes 4 and 5.
// The zone default keeps its leading blank and also serves an absent field, as Ｌ４下端 shows. Unlike
// in the parapet index, a grade without a diameter is an empty text, not Null, and an absent print
// flag becomes one blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoidIndex,
    testing::Values(
        Case{"three storeys give three rows with consecutive keys; a range named downwards runs upwards",
             {{{"記号", "V1"}, {"階１", "1"}, {"階２", "3"}}, {{"記号", "V2"}, {"階１", "2"}, {"階２", "1"}}},
             {"キー", "部位コード", "階１コード", "階２コード", "記号", "コンクリート強度", "型枠種別", "集計部位コード"},
             {{"1", "9", "2", "2", "V1", "B", "1", "9"}, {"2", "9", "3", "3", "V1", "D", "1", "9"},
              {"3", "9", "4", "4", "V1", "D", "1", "9"}, {"4", "9", "2", "2", "V2", "B", "1", "9"},
              {"5", "9", "3", "3", "V2", "D", "1", "9"}}},
        Case{"thicknesses in metres, the average and width-stop lengths default to the void thickness",
             {{{"記号", "V1"}, {"階１", "1"}, {"ボイド厚", "250"}},
              {{"記号", "V2"}, {"階１", "1"}, {"ボイド厚", "250"}, {"平均厚", "180"}, {"巾止筋長さ", "200"}}},
             {"ボイド厚", "平均厚", "巾止筋長さ"},
             {{"0.25", "0.25", "0.25"}, {"0.25", "0.18", "0.2"}}},
        Case{"zone lengths: blank gives \" S/4\", given is trimmed",
             {{{"記号", "V1"}, {"階１", "1"}, {"Ｌ１上端", "    "}, {"Ｌ２下端", " 600"}}},
             {"Ｌ１上端", "Ｌ２下端", "Ｌ４下端"},
             {{" S/4", "600", " S/4"}}},
        Case{"grades per bar at a position; blank without a diameter is empty",
             {{{"記号", "V1"}, {"階１", "1"}, {"短辺上端Ａ径１", "25"}, {"巾止長辺Ｉ径", "10"}, {"受筋材種", "Q"}}},
             {"短辺上端Ａ材種１", "短辺上端Ａ径１", "短辺上端Ａ材種２", "巾止長辺Ｉ材種", "受筋材種", "肩筋材種", "記号印刷"},
             {{"5", "25", "", "9", "Q", "", " "}}}));

}  // namespace
}  // namespace estimator::lists::index
