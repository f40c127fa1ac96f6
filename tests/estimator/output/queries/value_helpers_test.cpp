/*
 * Pins down the helpers that turn database values into report text and figures: formats, padding,
 * labels, sort keys, ratios and material names. Except for the material names, the tests call free
 * functions with literal values and need no database. The names are read from a project copy into
 * an object that has to be loaded before it can answer. Null and unknown codes give blanks, zeros
 * or stars rather than errors.
 */
#include "estimator/output/queries/value_helpers.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/run/run_fixture.h"

namespace {

namespace q = estimator::output::queries;
using platform::db::Value;
using platform::numeric::Currency;

TEST(ValueHelpers, Formats) {
  struct Case {
    Value value;
    const char* format;
    const char* expected;
  };
  // Halves round away from zero on the decimal value: the double 2.675 lies just below that number
  // in binary and still gives 2.68. Text counts by its leading number, so 12.5kg gives 12.5 and
  // abc gives 0. An empty negative section falls back on the first one with a minus sign, -1.5
  // giving -1.50.
  const std::vector<Case> cases{
      {Value(), "#0.00", ""},
      {std::int64_t{5}, "@@", " 5"},
      {std::string("ABC"), "@@", "ABC"},
      {Currency::parse("2.675"), "0.00", "2.68"},
      {2.675, "0.00", "2.68"},
      {Currency::parse("-0.004"), "0.00;-0.00; ", "-0.00"},
      {Currency(), "0.00;-0.00; ", " "},
      {Currency::parse("-1.5"), "0.00;;", "-1.50"},
      // An empty zero section prints an exact zero as nothing; a value that only rounds to zero
      // takes its sign's section, and a format of fewer sections formats a zero with the first.
      {Currency(), "0.00;-0.00;", ""},
      {std::int64_t{0}, "#,##0.000;-#,##0.000;", ""},
      {std::string("0"), "0.0;-0.0;", ""},
      {std::string("-0"), "0.0;-0.0;", ""},
      {Currency::parse("0.004"), "0.00;-0.00;", "0.00"},
      {Currency::parse("-0.004"), "0.00;-0.00;", "-0.00"},
      {Currency::parse("1.5"), "0.00;-0.00;", "1.50"},
      {Currency(), "0.00;-0.00", "0.00"},
      {Currency(), "0.00;;", ""},
      {Currency::parse("1234567.891"), "#,##0.00", "1,234,567.89"},
      {std::int64_t{7}, "###0", "7"},
      {std::int64_t{0}, "###0", "0"},
      {std::int64_t{0}, "###", ""},
      {std::int64_t{0}, "#0", "0"},
      {std::string("12.5kg"), "0.0", "12.5"},
      {std::string("abc"), "0.00", "0.00"},
      {Currency::parse("9.995"), "0.00", "10.00"},
      {Currency::parse("1.2"), "0.##", "1.2"},
  };
  for (const auto& c : cases) EXPECT_EQ(q::Fmt_Val(c.value, c.format), c.expected) << c.format << " " << q::NullToStr(c.value);
}

TEST(ValueHelpers, NullSafeReadingAndPadding) {
  EXPECT_EQ(q::NullToStr(Value()), "");
  EXPECT_DOUBLE_EQ(q::NullToVal(Value()), 0);
  EXPECT_DOUBLE_EQ(q::NullToVal(std::string("12.5m")), 12.5);
  EXPECT_DOUBLE_EQ(q::NullToVal(std::string("x1")), 0);
  EXPECT_DOUBLE_EQ(q::NullToAbs(std::string("-3")), 3);
  // The last argument picks the side of the blanks: 1 left, 0 right, while 2 adds none. Text
  // longer than the width is not cut.
  EXPECT_EQ(q::Str_Pad(std::string("ABC"), 5, 1), "  ABC");
  EXPECT_EQ(q::Str_Pad(std::string("ABC"), 5, 0), "ABC  ");
  EXPECT_EQ(q::Str_Pad(std::string("ABC"), 2, 1), "ABC");
  EXPECT_EQ(q::Str_Pad(std::string("ABC"), 5, 2), "ABC");
  // The width counts characters, not bytes: 鉄筋 is two, so one blank fills it to 3.
  EXPECT_EQ(q::Str_Pad(std::string("鉄筋"), 3, 0), "鉄筋 ");
}

TEST(ValueHelpers, Captions) {
  EXPECT_EQ(q::Zai_Caption(1), "型　枠");
  // A number may have no caption even between named ones: 7 is empty, 8 is not.
  EXPECT_EQ(q::Zai_Caption(7), "");
  EXPECT_EQ(q::Zai_Caption(8), "溶接継手");
  EXPECT_EQ(q::Ratio_Caption(9), "鉄筋 (ｔ)");
  EXPECT_EQ(q::Ratio_Caption(16), "");
  EXPECT_EQ(q::Tbl_Name(17), "壁式拾いPrtWk");
  EXPECT_EQ(q::Tbl_Name(26), "");
}

TEST(ValueHelpers, DivisionLabels) {
  EXPECT_EQ(q::PcKbn_Name(0, 2), "");
  EXPECT_EQ(q::PcKbn_Name(0, 1), "HR");
  EXPECT_EQ(q::PcKbn_Name(1, 3), "HP");
  EXPECT_EQ(q::PcKbn_Name(9, 5), "合計");
  EXPECT_EQ(q::Kbn_Title("", 1, 1), "分類:PC");
  EXPECT_EQ(q::Kbn_Title("", 1, 2), "区分:（PC）");
  // The name is trimmed and calls for 区分 even in mode 1, which without a name gives 分類.
  EXPECT_EQ(q::Kbn_Title(" 本体 ", 0, 1), "区分:本体（RC）");
  EXPECT_EQ(q::Kbn_Title("", 5, 1), "");
}

TEST(ValueHelpers, SizeLabels) {
  EXPECT_EQ(q::Tekkin_Name(std::int64_t{0}, std::int64_t{13}, false), "D13");
  EXPECT_EQ(q::Tekkin_Name(std::int64_t{3}, std::int64_t{25}, true), "N-T25");
  // A missing diameter shows as two stars, a missing bar type as one.
  EXPECT_EQ(q::Tekkin_Name(std::int64_t{1}, Value(), false), "S-D**");
  EXPECT_EQ(q::Tekkin_Name(Value(), std::int64_t{10}, false), "*10");
  q::SizeFields gas;
  gas.kind = std::int64_t{4};
  gas.gasSmall = std::int64_t{19};
  gas.gasLarge = std::int64_t{22};
  EXPECT_EQ(q::Tugite_Name(gas, false), "D19-D22");
  q::SizeFields mech;
  mech.kind = std::int64_t{7};
  mech.mechType = std::int64_t{3};
  mech.mechSmall = std::int64_t{22};
  // The kind picks the fields that are read: 4 the gas sizes, 7 the mechanical ones. N- stands
  // once before the pair, and the unset larger size becomes T**.
  EXPECT_EQ(q::Tugite_Name(mech, true), "N-T22-T**");
  q::SizeFields concrete;
  concrete.kind = std::int64_t{1};
  EXPECT_EQ(q::Tugite_Name(concrete, false), "");
}

TEST(ValueHelpers, SortKeyAndKeyComparison) {
  const std::string key = q::Sort_Key(std::int64_t{9}, std::string("S1"), std::int64_t{3}, std::int64_t{4});
  // Numbers are zero-filled to two digits and the mark is blank-filled, so comparing keys as text
  // follows the order of their parts.
  EXPECT_EQ(key, "09S1    S1  0304");
  EXPECT_EQ(q::Key_Comp(key, key), 1);
  const std::string later = q::Sort_Key(std::int64_t{9}, std::string("S1"), std::int64_t{3}, std::int64_t{5});
  // The result is 1 for equal keys, -1 when the first sorts earlier and 0 when it sorts later; 0
  // does not mean equal.
  EXPECT_EQ(q::Key_Comp(key, later), -1);
  EXPECT_EQ(q::Key_Comp(later, key), 0);
  EXPECT_EQ(q::Key_Comp(q::Sort_Key(std::int64_t{2}, std::string("F1"), std::int64_t{1}, std::int64_t{1}), key), -1);
}

TEST(ValueHelpers, RatioCellsWithoutFloorArea) {
  std::array<double, 13> r{};
  r[0] = 100;
  r[1] = 600;
  r[2] = 12;
  r[11] = 240;
  EXPECT_TRUE(q::Ratio_Calc(r, 0, 400, 0));
  // Cells 3 to 5 have no area to divide by and come out as 0, not as infinity.
  EXPECT_EQ(r[3], 0);
  EXPECT_EQ(r[4], 0);
  EXPECT_EQ(r[5], 0);
  // Cells 6 to 8 divide by 400, the third as 12 x 1000 / 400 = 30. Cells 9 and 10 divide by r[0]:
  // 600 / 100 and 12 x 1000 / 100. Cell 12 is 240 / 12.
  EXPECT_DOUBLE_EQ(r[6], 0.25);
  EXPECT_DOUBLE_EQ(r[7], 1.5);
  EXPECT_DOUBLE_EQ(r[8], 30);
  EXPECT_DOUBLE_EQ(r[9], 6);
  EXPECT_DOUBLE_EQ(r[10], 120);
  EXPECT_DOUBLE_EQ(r[12], 20);
}

TEST(ValueHelpers, MaterialNames) {
  tests::ProjectCopy project;
  auto& c = project.conn();
  c.exec("DELETE FROM 物件概要３鉄筋");
  c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('3', 'SD295'), ('A', 'SD390')");
  c.exec("DELETE FROM 物件概要３溶接");
  c.exec("INSERT INTO 物件概要３溶接 (溶接コード, 変更名称) VALUES ('4', 'フレア')");
  q::MaterialNames names;
  EXPECT_EQ(names.Zaisyu_Name("鉄筋", std::string("3")), "");  // not loaded
  ASSERT_TRUE(names.Zaisyu_Load(c, "鉄筋"));
  ASSERT_TRUE(names.Zaisyu_Load(c, "溶接"));
  EXPECT_FALSE(names.Zaisyu_Load(c, "石材"));
  // The number 10 finds the one-character code A, and a leading blank is skipped.
  EXPECT_EQ(names.Zaisyu_Name("鉄筋", std::string("10")), "SD390");
  EXPECT_EQ(names.Zaisyu_Name("鉄筋", std::string(" 3")), "SD295");
  EXPECT_EQ(names.Zaisyu_Name("鉄筋", std::string("B")), "");
  // The leading 4 of 45 is enough to find the welding name.
  EXPECT_EQ(names.Zaisyu_Name("溶接", std::string("45")), "フレア");
  names.Zaisyu_Clear();
  EXPECT_EQ(names.Zaisyu_Name("溶接", std::string("4")), "");
}

}  // namespace
