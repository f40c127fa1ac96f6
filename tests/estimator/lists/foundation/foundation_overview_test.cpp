// What the foundation overview shows of a mark: its list row and its card's texts.
#include <gtest/gtest.h>

#include "estimator/lists/foundation/foundation_overview.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::foundation;
namespace rec = estimator::shell::records;

std::vector<std::u32string> overviewMarkRows(std::initializer_list<std::tuple<int, int, const char*>> at) {
  std::vector<std::u32string> rows{U"B1" + std::u32string(105, U' '), U"B2" + std::u32string(105, U' ')};
  for (auto [line, cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) rows[std::size_t(line)][std::size_t(cell - 1) + i] = t[i];
  }
  return rows;
}

FoundationCard card(std::initializer_list<std::tuple<int, int, const char*>> at) {
  const auto rows = overviewMarkRows(at);
  return foundationCard(rows[0], rows[1], 1);
}

TEST(FoundationCards, MarkFloorsShapeAndBars) {
  const FoundationCard empty = card({{0, 104, "0007"}});
  EXPECT_EQ(empty.markLabel, "未 入 力");
  EXPECT_TRUE(empty.markMissing);
  EXPECT_FALSE(empty.drawn);
  EXPECT_EQ(empty.seq, "0007");

  const FoundationCard f1 = card({{0, 3, "F1"}, {0, 11, " 1"}, {0, 17, "C"}, {0, 51, "13"}, {0, 56, "200"},
                                  {0, 62, "13"}, {0, 65, "16"}, {0, 70, " 8"}});
  EXPECT_EQ(f1.markLabel, "F F1");
  EXPECT_FALSE(f1.markMissing);
  EXPECT_EQ(f1.floors, " 1階");
  EXPECT_TRUE(f1.drawn);
  EXPECT_EQ(f1.shape, "C");
  EXPECT_EQ(f1.shortBars, "D13   -@200");
  EXPECT_EQ(f1.longBars, "D13,16- 8");

  EXPECT_EQ(card({{0, 3, "F2"}, {1, 102, "1"}}).markLabel, "F2");  // 記号印刷: the mark alone
  EXPECT_EQ(card({{0, 3, "F3"}, {0, 11, " 1"}, {0, 13, " 3"}}).floors, " 1階～3 階");
  const FoundationCard noMark = card({{0, 32, " 900"}});
  EXPECT_EQ(noMark.markLabel, "");  // data but no mark: an empty mark line and the drawing
  EXPECT_TRUE(noMark.drawn);
  EXPECT_FALSE(card({{0, 3, "F4"}, {0, 17, "K"}}).drawn);  // no drawing of another code
  EXPECT_EQ(baseBarText("  ", "  ", "200", "  "), "");
}

TEST(FoundationCards, ListRowsAndPages) {
  std::vector<std::u32string> rows;
  for (const auto& m : {overviewMarkRows({{0, 3, "F1  "}, {0, 11, "1 "}, {0, 104, "  12"}}), overviewMarkRows({})})
    rows.insert(rows.end(), m.begin(), m.end());
  const auto list = foundationMarkList(rows);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].mark, "F1");
  EXPECT_EQ(list[0].from, " 1");
  EXPECT_EQ(list[0].to, "");
  EXPECT_EQ(list[0].seq, "12");
  EXPECT_EQ(list[1].number, 2);
  EXPECT_EQ(list[1].mark, "");
  // Pages of twelve marks: mark 49 (row 97) starts a page of its own; mark 14 is on page 2.
  EXPECT_EQ(foundationPageFirstRow(97), 97);
  EXPECT_EQ(foundationPageFirstRow(27), 25);
  EXPECT_EQ(foundationPageFirstRow(1), 1);
  EXPECT_EQ(foundationPageFirstRow(23), 1);
}

}  // namespace
