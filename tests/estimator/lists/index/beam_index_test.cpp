// The beam index: sections, main-bar ends, web and width-stop bars from the standards, the
// stirrup cases and the reference pass, as tables of list rows and the exact index rows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Adds no state of its own; it only ties the case tables below to the one test body.
class BeamIndex : public testing::TestWithParam<Case> {};

// Each case gets a new project, so no rows pass from one to the next. The arrange step is optional
// and runs before the build. The whole result is compared, so a surplus row or another row order
// fails as well.
TEST_P(BeamIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  if (c.arrange) c.arrange(p);
  EXPECT_EQ(tests::buildAndRead(p, "梁リスト", &Sakuin_Hari, "梁リスト索引", c.rows, c.columns), c.expected);
}

// A G beam on storey 1, which the index holds as element code 7 and storey code 2. The further
// fields are added behind these three.
Fields g(const char* mark, Fields more = {}) {
  Fields f{{"部位", "G "}, {"記号", mark}, {"階１", "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// The order runs from the top layers 1, 2, 3 to the bottom layers 3, 2, 1, and the expected counts
// must be read in that order.
const std::vector<std::string> kOuter{"主筋１外端上１", "主筋１外端上２", "主筋１外端上３",
                                      "主筋１外端下３", "主筋１外端下２", "主筋１外端下１"};
const std::vector<std::string> kInner{"主筋１内端上１", "主筋１内端上２", "主筋１内端上３",
                                      "主筋１内端下３", "主筋１内端下２", "主筋１内端下１"};
// Twelve columns, the outer end's six and then the inner end's six. When the inner end copies the
// outer, the second half of an expected row repeats the first.
std::vector<std::string> ends() {
  std::vector<std::string> c = kOuter;
  c.insert(c.end(), kInner.begin(), kInner.end());
  return c;
}

// The 24 columns fall into groups of 7, 7 and 3 for the outer ring at 外端, 中央 and 内端, then 3, 2 and
// 2 for the inner ring. The expected rows below are read in these groups.
const std::vector<std::string> kStirrups{
    "スター外端材種", "スター外端径", "スター外端形式", "スター外端本数", "スター外端ピッチ", "スター外端溶接個所",
    "スター外端長さ_外周", "スター中央材種", "スター中央径", "スター中央形式", "スター中央本数", "スター中央ピッチ",
    "スター中央溶接個所", "スター中央長さ_外周", "スター内端材種", "スター内端径", "スター内端溶接個所",
    "スター外端材種_内周", "スター外端径_内周", "スター外端長さ_内周", "スター中央材種_内周", "スター中央径_内周",
    "スター内端材種_内周", "スター内端径_内周"};

// Every one of the 39 stirrup fields given.
Fields allStirrups() {
  // Thirteen fields for each of three positions. The weld is given for the inner ring only, so the
  // outer ring's 溶接個所 has to come from the standards even in the case with all fields filled.
  Fields f;
  for (const char* pos : {"外端", "中央", "内端"}) {
    const std::string p = std::string("スター") + pos;
    f.insert(f.end(), {{p + "材種", "K"}, {p + "径", "13"}, {p + "形式", "3"}, {p + "本数", "4"}, {p + "ピッチ", "125"},
                       {p + "長さ_外周", "2100"}, {p + "材種_内周", "L"}, {p + "径_内周", "10"}, {p + "形式_内周", "1"},
                       {p + "本数_内周", "2"}, {p + "ピッチ_内周", "250"}, {p + "溶接_内周", "1"}, {p + "長さ_内周", "900"}});
  }
  return f;
}

// Blank ends take the mid-span counts, but one count given at the outer end stops that for the
// whole end: with 4 at mid-span and 6 outside, the row is 6 and zeros, and the inner end repeats
// it. Width-stop bars are half the web bars, whether these come from the depth (2 gives 1) or from
// the list (6 gives 3). Storeys 2 to 3 give two rows, codes 3 and 4. A top concrete of 0 counts as
// not given and becomes 50.
INSTANTIATE_TEST_SUITE_P(
    Sections, BeamIndex,
    testing::Values(
        Case{"sizes in metres, storey's horizontal concrete, element code by kind",
             {g("G1", {{"梁巾", " 300"}, {"梁成", " 650"}}),
              {{"部位", "FG"}, {"記号", "FG1"}, {"階１", "2"}, {"階２", "3"}},
              {{"部位", "X "}, {"記号", "X1"}, {"階１", "1"}}},
             {"部位コード", "階コード", "記号", "コンクリート強度", "型枠種別", "梁巾", "梁成", "ハンチ長", "ハンチ巾", "ハンチ成",
              "集計部位コード", "梁種別コード", "トップコン厚"},
             {{"7", "2", "G1", "B", "1", "0.3", "0.65", "0", "0", "0", "7", "1", "50"},
              {"3", "3", "FG1", "D", "1", "0", "0", "0", "0", "0", "3", "1", "50"},
              {"3", "4", "FG1", "D", "1", "0", "0", "0", "0", "0", "3", "1", "50"},
              {"0", "2", "X1", "B", "1", "0", "0", "0", "0", "0", "0", "1", "50"}}},
        Case{"main-bar grades: defaulted for a diameter, left out without one",
             {g("G1", {{"主筋１径", "25"}, {"主筋２径", "  "}}), g("G2", {{"主筋１材種", "Q"}})},
             {"主筋１材種", "主筋１径", "主筋２材種", "トップコン厚"},
             {{"5", "25", "NULL", "50"}, {"Q", "0", "NULL", "50"}}},
        Case{"mid-span counts copied to both ends",
             {g("G1", {{"主筋１中央上１", " 4"}, {"主筋１中央上２", " 2"}, {"主筋１中央上３", "  "}, {"主筋１中央下３", " 0"},
                       {"主筋１中央下２", " 2"}, {"主筋１中央下１", " 4"}})},
             ends(),
             {{"4", "2", "0", "0", "2", "4", "4", "2", "0", "0", "2", "4"}}},
        Case{"an outer end given alone: its own fields, and the inner end copies it",
             {g("G1", {{"主筋１中央上１", " 4"}, {"主筋１外端上１", " 6"}}), g("G2", {{"主筋１中央上１", " 4"}, {"主筋１外端上３", " 1"}})},
             ends(),
             {{"6", "0", "0", "0", "0", "0", "6", "0", "0", "0", "0", "0"},
              {"0", "0", "1", "0", "0", "0", "0", "0", "1", "0", "0", "0"}}},
        Case{"web bars by depth, width-stop bars half of them",
             {g("G1", {{"梁成", " 900"}}), g("G2", {{"梁成", " 500"}}), g("G3", {{"梁成", " 900"}, {"腹筋１本数", " 6"}}),
              {{"部位", "FG"}, {"記号", "FG1"}, {"階１", "1"}, {"梁成", " 900"}}},
             {"腹筋１径", "腹筋１本数", "腹筋１材種", "巾止本数", "巾止径", "巾止ピッチ"},
             {{"10", "2", "9", "1", "10", "1000"}, {"10", "0", "9", "0", "10", "1000"}, {"10", "6", "9", "3", "10", "1000"},
              {"13", "4", "8", "2", "13", "900"}}},
        Case{"second-layer support pitch in metres",
             {g("G1", {{"二段受ピッチ", "150"}}), g("G2")},
             {"二段受ピッチ", "二段受径", "二段受材種"},
             {{"1.5", "25", "5"}, {"1", "25", "5"}}},
        Case{"top concrete: the list's, else the calculation conditions'",
             {g("G1", {{"トップコン厚", "  80"}}), g("G2", {{"トップコン厚", "   0"}})},
             {"トップコン厚"},
             {{"80"}, {"50"}}}));

// With equal fields, the G and FB rows differ in their welds alone: 1, 0 and 3 against 6, 5 and 7.
// In the last case the ends take grade K, diameter 13 and pitch 100 from mid-span, while form 1
// and count 2 stay standard. The inner ring there has a diameter of 10 but no grade, so it gets
// grade 9, and both ends copy the pair.
INSTANTIATE_TEST_SUITE_P(
    Stirrups, BeamIndex,
    testing::Values(
        Case{"all blank: mid-span standards everywhere, inner ring empty",
             {g("G1")},
             kStirrups,
             {{"9", "10", "1", "2", "200", "0", "0", "9", "10", "1", "2", "200", "0", "0", "9", "10", "0", "NULL", "0", "0",
               "NULL", "0", "NULL", "0"}}},
        Case{"all filled: the list's own, welds from each position's standard",
             {g("G1", allStirrups()), [] {
                // Written out because g() fixes 部位 to G; the function is called on the spot so
                // that the row can stand in the list.
                Fields f{{"部位", "FB"}, {"記号", "FB1"}, {"階１", "1"}};
                const Fields s = allStirrups();
                f.insert(f.end(), s.begin(), s.end());
                return f;
              }()},
             kStirrups,
             {{"K", "13", "3", "4", "125", "1", "2100", "K", "13", "3", "4", "125", "0", "2100", "K", "13", "3", "L", "10",
               "900", "L", "10", "L", "10"},
              {"K", "13", "3", "4", "125", "6", "2100", "K", "13", "3", "4", "125", "5", "2100", "K", "13", "7", "L", "10",
               "900", "L", "10", "L", "10"}}},
        Case{"mid-span filled: the ends copy it item by item",
             {g("G1", {{"スター中央径", "13"}, {"スター中央ピッチ", "100"}, {"スター中央材種", "K"}, {"スター中央径_内周", "10"}})},
             kStirrups,
             {{"K", "13", "1", "2", "100", "0", "0", "K", "13", "1", "2", "100", "0", "0", "K", "13", "0", "9", "10", "0", "9",
               "10", "9", "10"}}}));

// B5 takes G3's sizes and grade but keeps its own element code 8, totalling code 8 and concrete F.
// Fields that are NULL in G3's row come out of the copy as an empty text or 0, so the copied rows
// are not identical to the source. In the last case B7 names G1 under G, code 7, but that mark was
// stored under code 0 and is not found.
INSTANTIATE_TEST_SUITE_P(
    References, BeamIndex,
    testing::Values(
        Case{"B5 copies G3 at storey 3 under its own code and totalling code",
             {{{"部位", "G "}, {"記号", "G3"}, {"階１", "2"}, {"梁巾", "400"}, {"主筋１径", "25"}, {"集計部位", "FG"}, {"主筋定着上端余長", "H   "}},
              {{"部位", "B "}, {"記号", "B5"}, {"階１", "4"}, {"階２", "5"}, {"参照部位", "G "}, {"参照記号", "G3"}, {"参照階", "2"}}},
             {"部位コード", "階コード", "記号", "コンクリート強度", "梁巾", "主筋１材種", "集計部位コード", "主筋２材種",
              "主筋定着上端余長", "スター外端形式_内周", "スター外端ピッチ_内周"},
             {{"7", "3", "G3", "D", "0.4", "6", "3", "NULL", "H   ", "NULL", "NULL"},
              {"8", "5", "B5", "F", "0.4", "6", "8", "", "H   ", "0", ""},
              {"8", "6", "B5", "F", "0.4", "6", "8", "", "H   ", "0", ""}}},
        Case{"a reference of the wrong element code finds nothing",
             {g("G3"), {{"部位", "B "}, {"記号", "B5"}, {"階１", "4"}, {"参照部位", "B "}, {"参照記号", "G3"}, {"参照階", "1"}}},
             {"部位コード", "記号"},
             {{"7", "G3"}}},
        // An unknown 部位 is written under code 0, but an unknown 参照部位 names no element code, so
        // it finds nothing, also where both hold the same mistyped letters.
        Case{"a reference of an unknown element kind finds nothing",
             {{{"部位", "GF"}, {"記号", "G1"}, {"階１", "1"}},
              {{"部位", "B "}, {"記号", "B5"}, {"階１", "2"}, {"参照部位", "GF"}, {"参照記号", "G1"}, {"参照階", "1"}},
              {{"部位", "B "}, {"記号", "B6"}, {"階１", "2"}, {"参照部位", "  "}, {"参照記号", "G1"}, {"参照階", "1"}},
              {{"部位", "B "}, {"記号", "B7"}, {"階１", "2"}, {"参照部位", "G "}, {"参照記号", "G1"}, {"参照階", "1"}}},
             {"部位コード", "階コード", "記号"},
             {{"0", "2", "G1"}}}));

TEST(BeamIndexBuild, ADroppedListColumnFailsNamingItAndKeepsTheIndex) {
  tests::IndexProject p;
  p.addListRow("梁リスト", g("G1"));
  tests::BuildRun run;
  // The first build has to succeed, or there would be no earlier index for the last check to
  // compare with.
  ASSERT_EQ(run(p, &Sakuin_Hari), BuildResult::Built);
  // Breaks the list table between the two builds, so the second one fails on a column it has to
  // read.
  p.conn().exec("ALTER TABLE 梁リスト DROP COLUMN 腹筋継手");
  try {
    run(p, &Sakuin_Hari);
    // Reached only when no exception came. FAIL records the failure and returns from the test; it
    // does not throw, so the handler below does not catch it.
    FAIL() << "the build went through";
  } catch (const IndexBuildError& e) {
    // The message must contain the dropped column's name, so that the error says what is missing
    // from the table.
    EXPECT_NE(std::string(e.what()).find("腹筋継手"), std::string::npos) << e.what();
  }
  // The row of the first build is still there, once, so the failed build neither emptied the index
  // nor added to it.
  EXPECT_EQ(p.read("梁リスト索引", {"記号"}), (TextRows{{"G1"}}));
}

}  // namespace
}  // namespace estimator::lists::index
