// The wall and basement-wall indexes: standards for blank width-stop, opening and corner bars,
// Null fields left Null, the inner faces of basement walls, as tables of list rows and the
// exact index rows.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

// Checks the wall and basement-wall indexes with one test body, each case carrying its list,
// builder and index table along with its rows. The helpers below fill in those three, so a case
// states just its fields, the columns to read and the expected texts. Most cases turn on the
// difference between a blank field, which often takes a standard, and an absent one, which often
// stays Null. A last test covers a build that stops on a bad value.
struct WallIndexCase {
  const char* name;
  const char* list;
  BuildResult (*builder)(BuildServices&);
  const char* index;
  std::vector<Fields> rows;
  std::vector<std::string> columns;
  TextRows expected;
};
// Lets the test framework show a case by its name in place of the bytes of the struct. It has to
// stay in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& os, const WallIndexCase& c) { return os << c.name; }

class WallIndex : public testing::TestWithParam<WallIndexCase> {};

TEST_P(WallIndex, WritesExactlyTheExpectedRows) {
  const WallIndexCase& c = GetParam();
  tests::IndexProject p;
  EXPECT_EQ(tests::buildAndRead(p, c.list, c.builder, c.index, c.rows, c.columns), c.expected);
}

// Gives the mark and 階１ first and then the fields of the case. A field left out here is Null in
// the list, which the cases keep apart from a field given as blanks.
Fields w(const char* mark, Fields more = {}) {
  Fields f{{"記号", mark}, {"階１", "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// The name is kept as a bare pointer while the case lives on in the registered suite, so pass a
// string literal.
WallIndexCase wall(const char* name, std::vector<Fields> rows, std::vector<std::string> columns, TextRows expected) {
  return {name, "壁リスト", &Sakuin_Kabe, "壁リスト索引", std::move(rows), std::move(columns), std::move(expected)};
}
WallIndexCase basement(const char* name, std::vector<Fields> rows, std::vector<std::string> columns, TextRows expected) {
  return {name, "地下壁リスト", &Sakuin_ChikaKabe, "地下壁リスト索引", std::move(rows), std::move(columns), std::move(expected)};
}

// PC厚 75 gives 0.08 because metres are rounded to two decimals. With arrangement S a blank
// width-stop diameter becomes 0 and its grade stays blank; with W it becomes 10 with grade 7. A
// blank pitch gives 1000 in both. A blank opening count takes 2 and a blank lower corner count 5,
// but absent counts stay Null. Anchorage codes are padded on the left to three characters, the
// cap's to four, and an absent cap code becomes S2.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallIndex,
    testing::Values(
        wall("thickness, precast thickness and wall type",
             {w("W1", {{"厚", "150"}, {"PC厚", " 75"}, {"壁種別", " "}}), w("W2", {{"PC厚", "150"}, {"壁種別", "2"}}),
              w("W3", {{"PC厚", "   "}})},
             {"部位コード", "コンクリート強度", "厚", "PC厚", "壁種別コード", "型枠種別", "記号印刷"},
             {{"10", "A", "0.15", "0.08", "1", "NULL", " "}, {"10", "A", "0", "0.15", "2", "NULL", " "},
              {"10", "A", "0", "0", "1", "NULL", " "}}),
        wall("options: blank takes the default, Null stays Null",
             {w("W1", {{"型枠種別", " "}, {"ＳＷＴ", " "}, {"耐力壁指示", " "}, {"記号印刷", " "}})},
             {"型枠種別", "ＳＷＴ", "耐力壁指示", "記号印刷"},
             {{"1", "W", " ", " "}}),
        wall("width-stop bars by arrangement",
             {w("W1", {{"ＳＷＴ", "S"}, {"巾止径", "  "}, {"巾止材種", " "}, {"巾止ピッチ", "    "}}),
              w("W2", {{"ＳＷＴ", "W"}, {"巾止径", "  "}, {"巾止材種", " "}}),
              w("W3", {{"ＳＷＴ", " "}, {"巾止径", "13"}, {"巾止ピッチ", " 300"}})},
             {"巾止径", "巾止材種", "巾止ピッチ"},
             {{"0", " ", "1000"}, {"10", "7", "1000"}, {"13", "NULL", "300"}}),
        wall("opening and corner bars from the standard; a Null count stays Null",
             {w("W1", {{"開口縦本数", "  "}, {"開口縦材種", " "}, {"コーナー下本数", " "}}), w("W2", {{"開口縦径", "22"}, {"開口縦本数", " 5"}})},
             {"開口縦径", "開口縦材種", "開口縦本数", "開口横本数", "コーナー下径", "コーナー下本数", "コーナー縦径"},
             {{"13", "1", "2", "NULL", "22", "5", "13"}, {"22", "NULL", "5", "NULL", "22", "NULL", "13"}}),
        wall("grades: a Null grade stays Null, a Null cap grade is looked up",
             {w("W1", {{"縦筋外径１", "13"}, {"キャップ垂直径１", "13"}, {"縦筋内径１", "13"}, {"縦筋内材種１", " "}})},
             {"縦筋外材種１", "キャップ垂直材種１", "縦筋内材種１", "縦筋外材種２"},
             {{"NULL", "1", "1", "NULL"}}),
        wall("anchorage codes right-aligned",
             {w("W1", {{"縦筋上定着長さ１", "   "}, {"縦筋下定着長さ１", "S2"}, {"キャップ定着長さ", "S3"}}), w("W2")},
             {"縦筋上定着長さ１", "縦筋下定着長さ１", "キャップ定着長さ"},
             {{"   ", " S2", "  S3"}, {"   ", "   ", "  S2"}})));

// Inner faces copy the outer ones only while nothing inside is described. In the first case the
// inner end takes diameter 13 and pitch 200, and its blank outer grade is looked up as 1.
// Describing any one inner field ends the copying for both zones: in B2 of the second case a pitch
// of 150 alone leaves both inner diameters at 0. An absent width-stop diameter becomes 10 with
// grade 7, whereas a given 13 with a blank grade gets 1.
INSTANTIATE_TEST_SUITE_P(
    BasementWalls, WallIndex,
    testing::Values(
        basement("outer faces only: the inner zones repeat them, grades included",
                 {w("B1", {{"厚", "250"}, {"縦筋外端部径１", "13"}, {"縦筋外端部材種１", " "}, {"縦筋外端部ピッチ", "200"}, {"縦筋外中央径１", "10"},
                           {"縦筋外中央材種１", "K"}})},
                 {"厚", "縦筋内端部径１", "縦筋内端部材種１", "縦筋内端部材種２", "縦筋内端部ピッチ", "縦筋内中央径１", "縦筋内中央材種１",
                  "縦筋外端部材種２", "壁種別コード", "PC厚"},
                 {{"0.25", "13", "1", " ", "200", "10", "K", "NULL", "1", "0"}}),
        basement("inner end blank with the inner centre described: no end bars",
                 {w("B1", {{"縦筋外端部径１", "13"}, {"縦筋内中央径１", "13"}, {"縦筋内中央材種１", " "}}), w("B2", {{"縦筋外端部径１", "13"}, {"縦筋内端部ピッチ", "150"}})},
                 {"縦筋内端部径１", "縦筋内端部材種１", "縦筋内端部ピッチ", "縦筋内中央径１", "縦筋内中央材種１"},
                 {{"0", " ", "0", "13", "1"}, {"0", "NULL", "150", "0", " "}}),
        basement("end-zone divisors and width-stop bars",
                 {w("B1", {{"Ｌ外", " "}, {"Ｈ外", "3"}, {"巾止材種", " "}}), w("B2", {{"巾止径", "13"}, {"巾止材種", " "}, {"巾止ピッチ", " 500"}})},
                 {"Ｌ外", "Ｈ外", "Ｌ内", "巾止径", "巾止材種", "巾止ピッチ", "記号印刷", "集計部位コード"},
                 {{"4", "3", "NULL", "10", "7", "1000", " ", "5"}, {"NULL", "NULL", "NULL", "13", "1", "500", " ", "5"}})));

// The project is declared outside the try block so that its index can still be read after the
// exception.
TEST(WallIndexBuild, AWidthStopDiameterThatIsNotANumberStopsTheBuildNamingIt) {
  tests::IndexProject p;
  p.addListRow("壁リスト", w("W1", {{"巾止径", "1X"}}));
  tests::BuildRun run;
  try {
    run(p, &Sakuin_Kabe);
    FAIL() << "the build went through";
  } catch (const IndexBuildError& e) {
    const std::string what = e.what();
    for (const char* part : {"壁リスト", "W1", "巾止径", "1X"}) EXPECT_NE(what.find(part), std::string::npos) << what;
  }
  // Reached only after the expected exception, since FAIL returns early. A stopped build must
  // leave no rows behind in the index.
  EXPECT_TRUE(p.read("壁リスト索引", {"記号"}).empty());
}

}  // namespace
}  // namespace estimator::lists::index
