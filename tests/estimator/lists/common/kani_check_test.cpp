// The simple screens' helpers: data beyond the field under check, and the storey names offered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/list_kinds.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::common;

// A mark of `lines` lines of `cells` blank cells, with characters put at cells.
std::vector<std::u32string> mark(int lines, int cells, std::initializer_list<std::tuple<int, int, char32_t>> at) {
  std::vector<std::u32string> out(std::size_t(lines), std::u32string(std::size_t(cells), U' '));
  for (auto [line, cell, ch] : at) out[std::size_t(line)][std::size_t(cell - 1)] = ch;
  return out;
}

struct HiddenCase {
  const char* kind;
  int line;   // where the one character stands
  int cell;
  int first;  // the field under check
  int last;
  int expected;
};

class HiddenFields : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenFields, CountsOnlyTheCellsOfTheKind) {
  const HiddenCase& c = GetParam();
  const ListKind* kind = findListKind(c.kind);
  ASSERT_TRUE(kind);
  const int cells = std::max(kind->cells, 630);
  EXPECT_EQ(HiddenFieldChk(c.kind, c.first, c.last, mark(kind->lines, cells, {{c.line, c.cell, U'X'}})), c.expected)
      << c.kind << " line " << c.line << " cell " << c.cell;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HiddenFields,
    ::testing::Values(
        HiddenCase{"壁", 0, 16, 3, 10, 0}, HiddenCase{"壁", 0, 15, 3, 10, 1},
        HiddenCase{"建具", 0, 37, 3, 10, 0}, HiddenCase{"建具", 0, 36, 3, 10, 1},
        HiddenCase{"基礎", 0, 5, 3, 10, 0},  // only the field under check holds something
        HiddenCase{"ボイド", 0, 600, 3, 10, 1},
        // A void mark is 615 cells: the check counts 3-615 but the field, nothing past it.
        HiddenCase{"ボイド", 0, 615, 3, 10, 1}, HiddenCase{"ボイド", 0, 620, 3, 10, 0}, HiddenCase{"ボイド", 0, 5, 4, 11, 0},
        // The column list counts the fields its simple screen shows.
        HiddenCase{"柱", 0, 14, 3, 10, 1}, HiddenCase{"柱", 0, 15, 3, 10, 0}, HiddenCase{"柱", 0, 16, 3, 10, 0},
        HiddenCase{"柱", 0, 17, 3, 10, 1}, HiddenCase{"柱", 0, 26, 3, 10, 0}, HiddenCase{"柱", 0, 27, 3, 10, 1},
        HiddenCase{"柱", 0, 44, 3, 10, 1}, HiddenCase{"柱", 0, 45, 3, 10, 0}, HiddenCase{"柱", 0, 91, 3, 10, 1},
        HiddenCase{"柱", 0, 92, 3, 10, 0}, HiddenCase{"柱", 0, 107, 3, 10, 0}, HiddenCase{"柱", 1, 15, 3, 10, 1},
        HiddenCase{"柱", 1, 3, 3, 10, 0}, HiddenCase{"柱", 1, 27, 3, 10, 0}, HiddenCase{"柱", 0, 11, 11, 12, 0},
        // The field under check is the first line's: the second line's same cells count (a wall
        // thickness in W2 3-6 makes a blank 記号 worth asking about).
        HiddenCase{"壁", 1, 3, 3, 10, 1}, HiddenCase{"基礎", 1, 3, 3, 10, 1}, HiddenCase{"梁", 1, 5, 5, 12, 1}));

TEST(HiddenFieldCheck, AKindNoListHasIsAnError) {
  EXPECT_THROW(HiddenFieldChk("屋根", 3, 10, {}), std::invalid_argument);
}

class StoreyList : public ::testing::Test {
 protected:
  StoreyList() {
    const char* rows[][2] = {{"F ", "  "}, {" 1", "  "}, {" 2", " 2"}};
    int key = 0;
    for (const auto& r : rows)
      db.conn().exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (?1, ?2, ?3)",
                     {std::int64_t{++key}, std::string(r[0]), std::string(r[1])});
  }
  // The same storeys as the open storey sheet shows them.
  static std::vector<std::u32string> sheet() {
    return {U"A5F     ", U"A5 1    ", U"A5 2 2  ", U"A5      "};
  }
  tests::ProjectCopy db;
};

TEST_F(StoreyList, ABeamListFromTheTableAndFromTheOpenSheet) {
  EXPECT_EQ(Kai_ListLoad("梁", std::nullopt, db.conn()), (std::vector<std::string>{"", "F ", " 1", " 2"}));
  // On the open sheet a storey above the foundation with no level name of its own is empty.
  EXPECT_EQ(Kai_ListLoad("梁", sheet(), db.conn()), (std::vector<std::string>{"", "F ", "", " 2", ""}));
}

TEST_F(StoreyList, AColumnListTakesTheVerticalNamesBothWays) {
  const std::vector<std::string> expected{"", "F ", " 1", " 2"};
  EXPECT_EQ(Kai_ListLoad("柱", std::nullopt, db.conn()), expected);
  EXPECT_EQ(Kai_ListLoad("柱", sheet(), db.conn()), expected);
  EXPECT_EQ(Kai_ListLoad("柱", std::vector<std::u32string>{U"A5      ", U"A5 1    "}, db.conn()),
            std::vector<std::string>{""});
  EXPECT_EQ(Kai_ListLoad("屋根", std::nullopt, db.conn()), std::vector<std::string>{""});
}

TEST_F(StoreyList, AStoreyIsValidWhenTrimmedItIsListed) {
  const auto list = Kai_ListLoad("柱", std::nullopt, db.conn());
  EXPECT_TRUE(storeyListed(list, "1 "));
  EXPECT_TRUE(storeyListed(list, "  "));
  EXPECT_FALSE(storeyListed(list, "3"));
}

}  // namespace
