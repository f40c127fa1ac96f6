/*
 * Checks the fixed-width texts that ZA rows are made of: first Fmt_Num, which fits a value into a
 * column, then the blank row and the title rows built to those column widths. Widths count
 * Shift-JIS bytes, not characters.
 */
#include "estimator/plan_link/import/za_rows.h"

#include <gtest/gtest.h>

#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {
namespace {

struct FmtCase {
  const char* name;
  const char* value;
  int width;
  const char* expected;
};

class FmtNum : public testing::TestWithParam<FmtCase> {};

TEST_P(FmtNum, Formats) { EXPECT_EQ(Fmt_Num(std::string_view(GetParam().value), GetParam().width), GetParam().expected); }

// Numbers are rounded half away from zero and right-aligned, and turn to blanks when too wide,
// never cut. Other text is trimmed and cut but not padded. 柱梁 takes 2 + 2 bytes, so in 3 only 柱
// fits.
INSTANTIATE_TEST_SUITE_P(Cases, FmtNum,
                         testing::Values(FmtCase{"HalfUp", "12.5", 3, " 13"}, FmtCase{"NegativeHalf", "-2.5", 3, " -3"},
                                         FmtCase{"TooWide", "12345", 4, "    "}, FmtCase{"ExactWidth", "1234.4", 4, "1234"},
                                         FmtCase{"SpacedNumber", "  45 ", 5, "   45"}, FmtCase{"TextCut", "ABCDEFGH", 5, "ABCDE"},
                                         FmtCase{"TextShortUnpadded", " AB ", 5, "AB"},
                                         FmtCase{"FullWidthNotSplit", "柱梁", 3, "柱"}, FmtCase{"Blank", "   ", 3, ""},
                                         FmtCase{"Huge", "1e30", 5, "     "}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FmtNum, NumberOverloadMatchesText) {
  EXPECT_EQ(Fmt_Num(4500.4, 5), " 4500");
  EXPECT_EQ(Fmt_Num(123456.0, 5), "     ");
  // Rounding to zero must drop the sign, or "-0" would fill the column.
  EXPECT_EQ(Fmt_Num(-0.4, 2), " 0");
}

TEST(ZaRow, BlankRowHasEveryWidthAndKeepsItsId) {
  ZaRow row;
  row[kZaId] = "   12";
  ZA_NewRow(row, 7);
  EXPECT_EQ(row.key, 7);
  EXPECT_EQ(row[kZaKubun], "ZA");
  // The id set before the call must survive, as ZA_NewRow blanks the other columns around it.
  EXPECT_EQ(row[kZaId], "   12");
  int total = 0;
  for (int i = 0; i < kZaFieldCount; ++i) {
    const int width = zaColumns()[static_cast<std::size_t>(i)].width;
    total += width;
    if (i != kZaId && i != kZaKubun) {
      EXPECT_EQ(row.f[static_cast<std::size_t>(i)], std::string(static_cast<std::size_t>(width), ' ')) << i;
    }
  }
  EXPECT_EQ(total, 108);
}

TEST(ZaRow, TitlesAreTwelveBytesByKind) {
  ZaRows rows;
  rows.addRow();
  const ZaRow& t = rows.addTitleRow(0);
  // The plain row added before took key 1.
  EXPECT_EQ(t.key, 2);
  EXPECT_EQ(t[kZaBui], "**");
  EXPECT_EQ(t[kZaKigou], "********");
  EXPECT_EQ(t[kZaKai1], "**");
  EXPECT_EQ(t[kZaKai2], "**");
  EXPECT_EQ(t[kZaBasho], "ﾊｼﾗ ﾏｼｳﾁ    ");
  // Half-width kana take one byte each in Shift-JIS: 3 + 1 + 4 and four blanks make 12. An unknown
  // kind such as 9 falls back to title 0.
  for (int kind : {0, 1, 2, 3, 4, 9}) EXPECT_EQ(shell::Len_B(zaTitle(kind)), 12) << kind;
  EXPECT_EQ(zaTitle(4), "ﾕｶ ﾏｼｳﾁ     ");
  EXPECT_EQ(zaTitle(9), zaTitle(0));
}

}  // namespace
}  // namespace estimator::plan_link::import
