// The project list's sort state as stored and replayed, the sort itself and the search, as
// tables of cases.
#include <gtest/gtest.h>

#include "estimator/project/project_list.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

struct RestoreCase {
  const char* label;
  std::optional<std::string> sort, click;
  std::array<int, 4> ordersAfter;  // after the replayed click
  int column;
  const char* storedAfter;
};

class SortRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SortRestoreTest, TheReplayedColumnEndsInItsStoredOrder) {
  const RestoreCase& c = GetParam();
  SortState s = SortState::beforeReplay(c.sort, c.click);
  s.click(s.lastColumn);
  EXPECT_EQ(s.orders, c.ordersAfter);
  EXPECT_EQ(s.lastColumn, c.column);
  EXPECT_EQ(s.sortText(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortRestoreTest,
    ::testing::Values(
        // The defaults sort by 更新日付 descending.
        RestoreCase{"nothingStored", std::nullopt, std::nullopt, {2, 2, 2, 2}, 3, "2222"},
        RestoreCase{"defaultsStored", "1121", "3", {2, 2, 2, 2}, 3, "2222"},
        // Only the replayed column keeps its stored digit; the others wait flipped.
        RestoreCase{"nameAscending", "2122", "2", {1, 1, 1, 1}, 2, "1111"},
        RestoreCase{"numberDescending", "2111", "1", {2, 2, 2, 2}, 1, "2222"},
        RestoreCase{"stateAscending", "1111", "4", {2, 2, 2, 1}, 4, "2221"},
        RestoreCase{"aLetter", "12a1", "2", {2, 2, 2, 2}, 3, "2222"},
        RestoreCase{"threeDigits", "121", "2", {2, 2, 2, 2}, 3, "2222"},
        RestoreCase{"fiveDigits", "12121", "2", {2, 2, 2, 2}, 3, "2222"},
        RestoreCase{"clickNotNumeric", "1111", "x", {2, 2, 2, 2}, 3, "2222"},
        RestoreCase{"clickPadded", "1111", " 2 ", {2, 1, 2, 2}, 2, "2122"},
        // A digit other than 1 counts as descending stored.
        RestoreCase{"otherDigits", "9090", "1", {2, 1, 1, 1}, 1, "2111"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SortStateTest, TheNextClickOnAWaitingColumnSortsItInItsStoredOrder) {
  SortState s = SortState::beforeReplay("1121", "3");
  s.click(3);
  EXPECT_TRUE(s.click(2));
  EXPECT_EQ(s.order(2), 1);  // 工事名称 ascending
  EXPECT_EQ(s.clickText(), "2");
  EXPECT_FALSE(s.click(0));  // the row header sorts nothing
  EXPECT_FALSE(s.click(5));
  EXPECT_EQ(s.lastColumn, 2);
}

TEST(SortStateTest, StoredInTheLayoutFile) {
  tests::TempDir dir;
  platform::config::IniFile ini(dir / "ZOVEZIZAZ.ini");
  SortState s;
  s.orders = {1, 2, 1, 2};
  s.lastColumn = 4;
  ASSERT_TRUE(writeSortState(ini, s));
  EXPECT_EQ(ini.readString("MAINMENU", "SORT"), "1212");
  EXPECT_EQ(ini.readString("MAINMENU", "CLICK"), "4");
  const SortState back = readSortState(ini);  // before its replay: the opposites
  EXPECT_EQ(back.orders, (std::array<int, 4>{2, 1, 2, 1}));
  EXPECT_EQ(back.lastColumn, 4);
}

std::vector<ProjectListRow> sample() {
  return {{"3", "b", "2024/01/05", ""}, {"1", "Ａ", "2023/12/31", "編集中"}, {"2", "a", "2024/01/05", ""},
          {"", "c", "", ""}};
}
std::vector<std::string> names(const std::vector<ProjectListRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.name);
  return out;
}

struct SortCase {
  const char* label;
  int col, order;
  std::vector<std::string> names;
};
class SortRowsTest : public ::testing::TestWithParam<SortCase> {};
TEST_P(SortRowsTest, SortsByOneColumnKeepingTiesInOrder) {
  auto rows = sample();
  sortProjectRows(rows, GetParam().col, GetParam().order);
  EXPECT_EQ(names(rows), GetParam().names);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SortRowsTest,
    ::testing::Values(SortCase{"numberUp", 1, 1, {"c", "Ａ", "a", "b"}},
                      SortCase{"numberDown", 1, 2, {"b", "a", "Ａ", "c"}},
                      // Full-width Ａ and a compare equal, as the database compares them; then exactly.
                      SortCase{"nameUp", 2, 1, {"a", "Ａ", "b", "c"}},
                      SortCase{"nameDown", 2, 2, {"c", "b", "Ａ", "a"}},
                      SortCase{"dateDown", 3, 2, {"b", "a", "Ａ", "c"}},
                      SortCase{"dateUp", 3, 1, {"c", "Ａ", "b", "a"}},
                      SortCase{"stateDown", 4, 2, {"Ａ", "b", "a", "c"}},
                      SortCase{"noColumn", 7, 1, {"b", "Ａ", "a", "c"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct SearchCase {
  const char* label;
  int mode;
  const char* text;
  int start;
  int row;
};
class RowSelectTest : public ::testing::TestWithParam<SearchCase> {};
TEST_P(RowSelectTest, FindsTheFirstMatchingRowFromTheStartRow) {
  const std::vector<std::string> list = {"A棟", "B棟", "CA", "a", "DA", "A  ", "BA"};
  EXPECT_EQ(BukkenListRowSelect(list, 50, GetParam().mode, GetParam().text, GetParam().start), GetParam().row);
}
INSTANTIATE_TEST_SUITE_P(Cases, RowSelectTest,
                         ::testing::Values(SearchCase{"containsFromTop", 1, "A", 1, 1},
                                           SearchCase{"containsFromFive", 1, "A", 5, 5},
                                           SearchCase{"containsAgain", 1, "A", 6, 6},
                                           SearchCase{"containsThenNext", 1, "A", 7, 7},
                                           SearchCase{"noMoreMatch", 1, "A", 8, 0},
                                           SearchCase{"caseCounts", 1, "a", 1, 4},
                                           SearchCase{"kanji", 1, "棟", 2, 2},
                                           SearchCase{"noMatch", 1, "Z", 1, 0},
                                           SearchCase{"equalsTrimmed", 0, "A", 1, 6},
                                           SearchCase{"equalsTextTrimmed", 0, "a  ", 1, 4},
                                           SearchCase{"equalsIsNotContains", 2, "B", 1, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ListRowsTest, AtLeastFiftyRows) {
  EXPECT_EQ(listRowCount(0), 50);
  EXPECT_EQ(listRowCount(49), 50);
  EXPECT_EQ(listRowCount(50), 50);
  EXPECT_EQ(listRowCount(600), 600);
}

}  // namespace
}  // namespace estimator::project
