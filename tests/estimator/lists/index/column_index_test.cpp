// The column index: the common expansion over storeys, the column rules and the reference pass,
// as tables of list rows and the exact index rows they give.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using tests::Fields;
using tests::TextRows;

using Case = tests::IndexCase;

// Carries no members; the test body and the case tables below meet through it.
class ColumnIndex : public testing::TestWithParam<Case> {};

// Arrange comes before the rows are built because a setting such as the reference function has to
// be in place when the build reads it. Cases without one leave it empty, hence the check.
TEST_P(ColumnIndex, WritesExactlyTheExpectedRows) {
  const Case& c = GetParam();
  tests::IndexProject p;
  if (c.arrange) c.arrange(p);
  EXPECT_EQ(tests::buildAndRead(p, "柱リスト", &Sakuin_Hashira, "柱リスト索引", c.rows, c.columns), c.expected);
}

// Element code, storey code, mark and concrete, the columns most cases start with. A column has
// element code 6.
const std::vector<std::string> kKey{"部位コード", "階コード", "記号", "コンクリート強度"};

// Takes the first list by value, so adding to it leaves kKey unchanged for the other cases.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sets the value in every row of the table, as the statement has no condition. The number is bound
// as a 64-bit integer.
void referenceFunction(tests::IndexProject& p, int value) {
  p.conn().exec("UPDATE 計算情報 SET 参照機能 = ?1", {std::int64_t{value}});
}

// Storey names become codes: 1 to 3 give 2, 3 and 4, with concrete A, C and C. A blank concrete is
// filled in storey by storey and the bar grade follows it: diameter 22 gives 2 under A, 3 under C
// and 4 under E. An unknown storey still gives one row, with code 0 and a blank concrete, whereas
// a range running downwards gives none.
INSTANTIATE_TEST_SUITE_P(
    Storeys, ColumnIndex,
    testing::Values(
        Case{"second storey blank gives one row", {{{"記号", "C1"}, {"階１", "2"}}}, kKey, {{"6", "3", "C1", "C"}}},
        Case{"range includes both ends",
             {{{"記号", "C1"}, {"階１", "1"}, {"階２", "3"}}},
             kKey,
             {{"6", "2", "C1", "A"}, {"6", "3", "C1", "C"}, {"6", "4", "C1", "C"}}},
        Case{"a name held horizontally first resolves to that storey",
             {{{"記号", "C1"}, {"階１", "PH"}}},
             kKey,
             {{"6", "6", "C1", "E"}}},
        Case{"a long mark is cut to eight characters", {{{"記号", "C123456789"}, {"階１", "1"}}}, kKey,
             {{"6", "2", "C1234567", "A"}}},
        Case{"an apostrophe is kept", {{{"記号", "C'1"}, {"階１", "1"}}}, kKey, {{"6", "2", "C'1", "A"}}},
        Case{"a last storey below the first gives no rows", {{{"記号", "C1"}, {"階１", "3"}, {"階２", "1"}}}, kKey, {}},
        Case{"an unknown or blank storey gives storey code 0 with a blank concrete",
             {{{"記号", "C1"}, {"階１", "9"}}, {{"記号", "C2"}, {"階１", "  "}, {"階２", "  "}}},
             kKey,
             {{"6", "0", "C1", " "}, {"6", "0", "C2", " "}}},
        Case{"a blank concrete takes each storey's code and its grade",
             {{{"記号", "C1"}, {"階１", "1"}, {"階２", "4"}, {"主筋１径", "22"}, {"コンクリート強度", " "}}},
             with(kKey, {"主筋１材種"}),
             {{"6", "2", "C1", "A", "2"}, {"6", "3", "C1", "C", "3"}, {"6", "4", "C1", "C", "3"},
              {"6", "5", "C1", "E", "4"}}},
        Case{"a given concrete holds on every storey",
             {{{"記号", "C1"}, {"階１", "3"}, {"階２", "4"}, {"主筋１径", "13"}, {"コンクリート強度", "A"}}},
             with(kKey, {"主筋１材種"}),
             {{"6", "4", "C1", "A", "1"}, {"6", "5", "C1", "A", "1"}}}));

// A blank totalling element falls back to the column's own code 6, but an unknown one such as ZZ
// gives 0. The diamond type is X only under H hoops with no diamond data: a pitch of 150 alone
// turns it into D, and so does hoop type A. A blank diameter leaves the grade blank and the
// diameter 0. The number texts "x" and "abc" count as 0, and 1250 becomes 1.25.
INSTANTIATE_TEST_SUITE_P(
    Fields, ColumnIndex,
    testing::Values(
        Case{"sides in millimetres, a blank long side takes the short one",
             {{{"記号", "C1"}, {"階１", "1"}, {"断面短辺", " 600"}, {"断面長辺", "    "}},
              {{"記号", "C2"}, {"階１", "1"}, {"断面短辺", "600"}, {"断面長辺", "800"}}},
             {"断面短辺", "断面長辺", "型枠種別", "形状コード"},
             {{"0.6", "0.6", "1", " "}, {"0.6", "0.8", "1", " "}}},
        Case{"blank totalling element, column type and confinement count",
             {{{"記号", "C1"}, {"階１", "1"}, {"集計部位", "  "}},
              {{"記号", "C2"}, {"階１", "1"}, {"集計部位", "G "}, {"柱種別", "2"}, {"拘束筋本数", " 6"}},
              {{"記号", "C3"}, {"階１", "1"}, {"集計部位", "ZZ"}}},
             {"集計部位コード", "柱種別コード", "拘束筋本数"},
             {{"6", "1", "4"}, {"7", "2", "6"}, {"0", "1", "4"}}},
        Case{"hoops from the standard; diamond type X under H hoops when undescribed",
             {{{"記号", "C1"}, {"階１", "1"}, {"フープ一般タイプ", "H"}},
              {{"記号", "C2"}, {"階１", "1"}, {"フープ一般タイプ", "H"}, {"ダイヤピッチ", "150"}},
              {{"記号", "C3"}, {"階１", "1"}}},
             {"フープ一般タイプ", "フープ一般径", "フープ一般ピッチ", "フープ一般材種", "フープ一般長さ", "ダイヤタイプ",
              "ダイヤ径", "ダイヤピッチ", "フープ一般径_中子", "フープ仕口径_中子", "Ｓサブタイプ"},
             {{"H", "10", "100", "7", "0", "X", "10", "200", "10", "13", "X"},
              {"H", "10", "100", "7", "0", "D", "10", "150", "10", "13", "X"},
              {"A", "10", "100", "7", "0", "D", "10", "200", "10", "13", "X"}}},
        Case{"grades: given, defaulted, no diameter",
             {{{"記号", "C1"}, {"階１", "1"}, {"主筋１径", "22"}, {"主筋１材種", "Z"}, {"主筋２径", "13"}, {"主筋３径", "  "}}},
             {"主筋１材種", "主筋２材種", "主筋２径", "主筋３材種", "主筋３径"},
             {{"Z", "1", "13", " ", "0"}}},
        Case{"non-numeric numbers count as 0; lengths in metres",
             {{{"記号", "C1"}, {"階１", "1"}, {"主筋１本数", "x"}, {"補強１長さ", "1250"}, {"拘束筋長さ", "abc"}}},
             {"主筋１本数", "補強１長さ", "拘束筋長さ", "記号印刷"},
             {{"0", "1.25", "0", " "}}}));

// A copied grade is not worked out again: C5 has concrete E but keeps grade 3 from C1's row under
// C, where E would give 4. References resolve in whatever order the rows are stored, so C3 reaches
// C1 through C2. Two marks that refer to each other give no rows. With a key written twice the
// first row counts: C2 copies 0.5 and not 0.7, and C3 copies C2's own 0.9 and not the 0.5 that C2
// took by reference.
INSTANTIATE_TEST_SUITE_P(
    References, ColumnIndex,
    testing::Values(
        Case{"a mark copies the referenced row with its own storeys' concrete",
             {{{"記号", "C1"}, {"階１", "1"}, {"階２", "3"}, {"断面短辺", "600"}, {"主筋１径", "22"}},
              {{"記号", "C5"}, {"階１", "4"}, {"階２", "R"}, {"参照記号", "C1      "}, {"参照階", "2"}}},
             with(kKey, {"断面短辺", "主筋１材種"}),
             {{"6", "2", "C1", "A", "0.6", "2"},
              {"6", "3", "C1", "C", "0.6", "3"},
              {"6", "4", "C1", "C", "0.6", "3"},
              {"6", "5", "C5", "E", "0.6", "3"},
              {"6", "6", "C5", "E", "0.6", "3"},
              {"6", "7", "C5", "E", "0.6", "3"}}},
        Case{"reference function 1 keeps the referenced concrete",
             {{{"記号", "C1"}, {"階１", "2"}, {"断面短辺", "600"}},
              {{"記号", "C5"}, {"階１", "4"}, {"階２", "5"}, {"参照記号", "C1"}, {"参照階", "2"}}},
             with(kKey, {"断面短辺"}),
             {{"6", "3", "C1", "C", "0.6"}, {"6", "5", "C5", "C", "0.6"}, {"6", "6", "C5", "C", "0.6"}},
             [](tests::IndexProject& p) { referenceFunction(p, 1); }},
        Case{"a chain stored in reverse order resolves",
             {{{"記号", "C3"}, {"階１", "4"}, {"参照記号", "C2"}, {"参照階", "3"}},
              {{"記号", "C2"}, {"階１", "3"}, {"参照記号", "C1"}, {"参照階", "1"}},
              {{"記号", "C1"}, {"階１", "1"}, {"断面短辺", "500"}}},
             with(kKey, {"断面短辺"}),
             {{"6", "2", "C1", "A", "0.5"}, {"6", "4", "C2", "C", "0.5"}, {"6", "5", "C3", "E", "0.5"}}},
        Case{"a missing target or a cycle gives no rows",
             {{{"記号", "C1"}, {"階１", "1"}},
              {{"記号", "C2"}, {"階１", "2"}, {"参照記号", "C9"}, {"参照階", "1"}},
              {{"記号", "C3"}, {"階１", "2"}, {"参照記号", "C1"}, {"参照階", "4"}},
              {{"記号", "C4"}, {"階１", "2"}, {"参照記号", "C5"}, {"参照階", "2"}},
              {{"記号", "C5"}, {"階１", "2"}, {"参照記号", "C4"}, {"参照階", "2"}}},
             kKey,
             {{"6", "2", "C1", "A"}}},
        Case{"a reference matches a mark stored with leading blanks only with them",
             {{{"記号", " C1"}, {"階１", "1"}},
              {{"記号", "C2"}, {"階１", "1"}, {"参照記号", "C1"}, {"参照階", "1"}},
              {{"記号", "C3"}, {"階１", "1"}, {"参照記号", " C1"}, {"参照階", "1"}}},
             kKey,
             {{"6", "2", " C1", "A"}, {"6", "2", "C3", "A"}}},
        Case{"a key written twice is copied as it was written first",
             {{{"記号", "C1"}, {"階１", "1"}, {"断面短辺", "500"}},
              {{"記号", "C1"}, {"階１", "1"}, {"断面短辺", "700"}},
              {{"記号", "C2"}, {"階１", "1"}, {"断面短辺", "900"}},
              {{"記号", "C2"}, {"階１", "1"}, {"参照記号", "C1"}, {"参照階", "1"}},
              {{"記号", "C3"}, {"階１", "1"}, {"参照記号", "C2"}, {"参照階", "1"}}},
             with(kKey, {"断面短辺"}),
             {{"6", "2", "C1", "A", "0.5"},
              {"6", "2", "C1", "A", "0.7"},
              {"6", "2", "C2", "A", "0.9"},
              {"6", "2", "C2", "A", "0.5"},
              {"6", "2", "C3", "A", "0.9"}}}));

// A build that fails or is cancelled leaves the index as the last complete build wrote it.
TEST(ColumnIndexBuild, CancelAndFailureKeepThePreviousIndex) {
  tests::IndexProject p;
  p.addListRow("柱リスト", {{"記号", "C1"}, {"階１", "1"}});
  tests::BuildRun run;
  ASSERT_EQ(run(p, &Sakuin_Hashira), BuildResult::Built);
  // The state both later builds must leave behind, one row for C1.
  const TextRows before = p.read("柱リスト索引", kKey);
  ASSERT_EQ(before.size(), 1u);

  // Without a new list row, a build that wrongly went through would give the same index and pass
  // unnoticed.
  p.addListRow("柱リスト", {{"記号", "C2"}, {"階１", "1"}});
  run.progress.begin("", 1, true);
  run.progress.setCancelFlag(1);
  // A cancel is an ordinary result of the build, while the missing column further down is an
  // exception.
  EXPECT_EQ(run(p, &Sakuin_Hashira), BuildResult::Cancelled);
  EXPECT_EQ(p.read("柱リスト索引", kKey), before);

  // Clears the cancel, so that the next run is stopped by the missing column and not by the flag.
  run.progress.setCancelFlag(0);
  p.conn().exec("ALTER TABLE 柱リスト DROP COLUMN 拘束筋本数");
  EXPECT_THROW(run(p, &Sakuin_Hashira), IndexBuildError);
  // Still without C2, so neither the cancelled nor the failed build left part of its work in the
  // index.
  EXPECT_EQ(p.read("柱リスト索引", kKey), before);
}

}  // namespace
}  // namespace estimator::lists::index
