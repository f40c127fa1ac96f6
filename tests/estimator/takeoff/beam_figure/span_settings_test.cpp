// The span boxes' characters and the settings lists of the beam figure screen: which keys a
// column takes, the entry a stored code shows.
#include <gtest/gtest.h>

#include "estimator/takeoff/beam_figure/span_settings.h"
#include "tests/estimator/shell/lookups/project_db.h"

namespace {

namespace bf = estimator::takeoff::beam_figure;
namespace fg = estimator::takeoff::figure;

struct KeyCase {
  const char* name;
  const char* column;
  // Matters for the size-or-mark boxes: 右端部記号寸法 takes only the digits of "12ab" while this is
  // true, but all of "c1ab" once it is false.
  bool instructionBlank;
  const char* typed;
  const char* taken;  // what the box takes of `typed`, upper-casing included
};
// GoogleTest prints the parameter through this operator, so a failure names the case.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }
class SpanKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SpanKeys, TakeTheColumnsCharacters) {
  const KeyCase& c = GetParam();
  const fg::KeyRule rule = bf::spanKeys(c.column, c.instructionBlank);
  std::string taken;
  // Keys go in one at a time, as if typed. A refused key is dropped and the ones after it still
  // count, so "1a 2" leaves "1 2". What is added is the key the rule returns, not the one typed,
  // which is how "c" ends up as "C".
  for (const char* p = c.typed; *p; ++p)
    if (const auto k = fg::acceptKey(rule, char32_t(*p))) taken += char(*k);
  EXPECT_EQ(taken, c.taken);
}

// Several cases differ only in what they drop: 梁数 keeps a blank but カットオフ左上 does not, and
// カットオフ余長左上 turns "ab" into capitals where the half-PC mark keeps "aB" as typed.
INSTANTIATE_TEST_SUITE_P(
    Columns, SpanKeys,
    testing::Values(KeyCase{"mark_keeps_case", "記号", true, "g1-a", "g1-a"},
                    KeyCase{"count_digits", "梁数", true, "1a 2", "1 2"},
                    KeyCase{"span_digits", "スパン長", true, "60.0x", "600"},
                    KeyCase{"instruction_letters", "左端部指示", true, "cdxlmru1 ", "CDLMRU "},
                    KeyCase{"column_instruction", "梁間柱巾指示", true, "ab", ""},
                    KeyCase{"size_while_blank", "右端部記号寸法", true, "12ab", "12"},
                    KeyCase{"mark_after_instruction", "右端部記号寸法", false, "c1ab", "c1ab"},
                    KeyCase{"slab_mark", "スラブ記号厚", true, "s1", "s1"},
                    KeyCase{"haunch_point", "左端Ｉ", true, "0.25a", "0.25"},
                    KeyCase{"cutoff_slash_no_blank", "カットオフ左上", true, "1/4 x", "1/4"},
                    KeyCase{"id_slash", "ＩＤ", true, "12 /", "12/"},
                    KeyCase{"extra_capitals", "カットオフ余長左上", true, "ab 1.", "AB 1"},
                    KeyCase{"half_pc_either_case", "ハーフPC用スラブ記号厚左", true, "aB1.", "aB1"},
                    KeyCase{"pc_mark_any", "ＰＣ記号左", true, "c-1", "c-1"},
                    KeyCase{"high_place_digits", "高所分底厚", true, "1 a", "1 "},
                    KeyCase{"sleeve_any", "スリーブ記号１", true, "sv-1", "sv-1"},
                    KeyCase{"double_byte_refused", "記号", true, "\xEF\xBC\xA7", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Formwork codes first, then divisions. The positions expected in the cases below depend on this
// order: "A" is the second formwork code, so it is entry 2 behind a leading blank entry and entry
// 1 in the list without one.
bf::SettingCodes codes() {
  return {{{"1", "1:普通"}, {"A", "A:打放"}, {"10", "10:x"}}, {{"1", "1:本体"}, {"12", "12:別棟"}}};
}

struct ListCase {
  const char* name;
  bf::SettingList list;
  const char* stored;
  // Index into the list's entries, or -1 when no entry is to be shown.
  int shown;
};
std::ostream& operator<<(std::ostream& os, const ListCase& c) { return os << c.name; }
class SettingLists : public testing::TestWithParam<ListCase> {};

TEST_P(SettingLists, ShowTheStoredCode) {
  const ListCase& c = GetParam();
  const auto entries = bf::settingEntries(c.list, codes());
  // The entries must come from the same list as the index call, since each list has its own
  // leading entries and its own way of matching a code.
  EXPECT_EQ(bf::settingIndex(c.list, entries, c.stored), c.shown);
}

using L = bf::SettingList;
// Blank and unknown codes are told apart, and not alike in each list. Formwork shows nothing for a
// blank but entry 0 for "Z"; FormworkNoBlank does the reverse, 0 for a blank and -1 for "Z".
// Reduction falls back to entry 0 for an unknown code, while Division and PcPart show nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingLists,
    testing::Values(ListCase{"side_blank_none", L::Formwork, " ", -1}, ListCase{"side_code", L::Formwork, "A", 2},
                    ListCase{"side_unknown_blank_entry", L::Formwork, "Z", 0},
                    ListCase{"bottom_none_entry", L::FormworkOrNone, "0", 1}, ListCase{"bottom_code", L::FormworkOrNone, "1", 2},
                    ListCase{"end_blank_first", L::FormworkNoBlank, " ", 0}, ListCase{"end_code", L::FormworkNoBlank, "A", 1},
                    ListCase{"end_unknown", L::FormworkNoBlank, "Z", -1},
                    ListCase{"reduction_two_chars", L::Reduction, "FB", 3}, ListCase{"reduction_one", L::Reduction, "C ", 1},
                    ListCase{"reduction_unknown_auto", L::Reduction, "X", 0},
                    ListCase{"division_right_aligned", L::Division, "12", 2}, ListCase{"division_one", L::Division, " 1", 1},
                    ListCase{"division_blank", L::Division, "  ", -1}, ListCase{"division_not_number", L::Division, "1A", -1},
                    ListCase{"division_unknown", L::Division, " 5", -1},
                    ListCase{"pc_part", L::PcPart, "G ", 2}, ListCase{"pc_part_unknown", L::PcPart, "X", -1},
                    ListCase{"plate_none", L::Plate, " ", 0}, ListCase{"plate_on", L::Plate, "1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingLists, StoreTheirColumnsForm) {
  const auto divisions = bf::settingEntries(L::Division, codes());
  // The blank entry plus the two divisions of codes().
  ASSERT_EQ(divisions.size(), 3u);
  EXPECT_EQ(divisions[0].value, "  ");
  // A division is stored right-aligned in two characters, so code "1" becomes " 1"; the blank
  // entry is two blanks for the same width.
  EXPECT_EQ(divisions[1].value, " 1");
  EXPECT_EQ(divisions[2].text, "12:別棟");
  const auto bottom = bf::settingEntries(L::FormworkOrNone, codes());
  // This entry belongs to the list itself and is not among codes(), which pushes the first
  // formwork code to index 2.
  EXPECT_EQ(bottom[1].text, "0:なし");
  EXPECT_EQ(bottom[2].value, "1");
  // Part codes are padded on the right, the opposite of the divisions' alignment.
  EXPECT_EQ(bf::settingEntries(L::PcPart, codes())[1].value, "C ");
}

}  // namespace

namespace {

// The screen lists the divisions as the other figure screens do: a name of blanks, ideographic
// ones included, is no division.
TEST(SpanSettingCodes, DivisionsAsTheOtherFigureScreens) {
  tests::ProjectDb db;
  // All three divisions have 選択区分 1, so only the name, a single ideographic space, can set code 4
  // apart. The formwork table stays empty because this test looks at the divisions alone.
  db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３型枠 (型枠種別 varchar(2), 変更名称 varchar(20), 選択区分 tinyint);
CREATE TABLE 物件概要３躯体区分 (躯体区分コード tinyint, 躯体区分名称 varchar(80), 選択区分 tinyint);
INSERT INTO 物件概要３躯体区分 VALUES (1, '本体', 1), (4, '　', 1), (12, '別棟', 1);
)SQL");
  const bf::SettingCodes codes = bf::readSettingCodes(db.conn());
  // Three rows were inserted and one is left out. The count must hold before the entries are
  // indexed.
  ASSERT_EQ(codes.divisions.size(), 2u);
  EXPECT_EQ(codes.divisions[0].text, "1:本体");
  // Code 12 comes right after code 1, so the blank-named row between them was skipped without
  // ending the reading or leaving a gap.
  EXPECT_EQ(codes.divisions[1].value, "12");
}

}  // namespace
