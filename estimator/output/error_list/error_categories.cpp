/*
 * Maps the codes of error rows and the names of input forms to the categories of the error list.
 * The table in categories() is the base for categoryOf and categoryCaption, and its order is also
 * the order of the grid. screenCodeOf has a table of its own whose result can be passed to
 * categoryOf, so a form without a code ends up in その他.
 */
#include "estimator/output/error_list/error_categories.h"

#include <utility>

namespace estimator::output::error_list {

// The result is a view into the caller's text and is valid no longer than that text. Full-width
// blanks and tabs are kept.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

const std::vector<Category>& categories() {
  // The position here is the grid order and is not the index: 28 stands between 5 and 6. Look a
  // category up by its index field, never by subscript. Captions and codes are views of literals,
  // so they stay valid for the whole run.
  static const std::vector<Category> table = {
      {0, "基準・概要", {"A5"}},        {1, "基礎ﾘｽﾄ", {"B1", "B2"}},    {2, "基礎拾い", {"B9"}},
      {3, "柱ﾘｽﾄ", {"C1", "C2"}},      {4, "柱拾い", {"C9"}},           {5, "梁ﾘｽﾄ", {"G1", "G2"}},
      {28, "ｽﾘｰﾌﾞﾘｽﾄ", {"G5"}},        {6, "梁拾い", {"G9"}},           {7, "床一般ﾘｽﾄ", {"S1", "S2"}},
      {8, "床汎用ﾘｽﾄ", {"S3"}},        {9, "礎版ﾊﾝﾁﾘｽﾄ", {"S4"}},       {10, "床一本拾い", {"S7"}},
      {11, "礎版資料拾い", {"S8"}},    {12, "ｽﾗﾌﾞ資料拾い", {"S9"}},    {13, "壁ﾘｽﾄ", {"W1", "W2"}},
      {14, "地下壁ﾘｽﾄ", {"W3", "W4"}}, {15, "建具ﾘｽﾄ", {"W5"}},         {16, "壁拾い", {"W9"}},
      {17, "壁式拾い", {"WZ"}},        {18, "階段ﾘｽﾄ", {"X1", "X2"}},   {19, "階段拾い", {"X9"}},
      {20, "雑資料ﾘｽﾄ", {"Z1"}},       {21, "雑資料拾い", {"Z8"}},      {22, "雑拾い", {"Z9"}},
      {23, "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ", {"R1", "R2"}}, {24, "ﾊﾟﾗﾍﾟｯﾄ拾い", {"R9"}},    {25, "ﾎﾞｲﾄﾞﾘｽﾄ", {"V1"}},
      {26, "雑拾い２", {"ZA"}},        {kOtherCategory, "その他", {}},
  };
  return table;
}

// The comparison is exact after trimming, so case matters: " G9 " gives 6, "g9" gives 27. A blank
// code matches nothing and falls through to その他.
int categoryOf(std::string_view code) {
  const std::string_view c = trimBlanks(code);
  for (const Category& cat : categories())
    for (std::string_view k : cat.codes)
      if (k == c) return cat.index;
  return kOtherCategory;
}

// Searches by the index field and returns an empty view for a number outside the table.
std::string_view categoryCaption(int index) {
  for (const Category& cat : categories())
    if (cat.index == index) return cat.caption;
  return {};
}

std::string_view screenCodeOf(std::string_view form) {
  // Where a category has two codes, the first stands for both: Frm_L1 gives B1, not B2.
  // Frm_L4_H2VOID gives V1 although the other Frm_L4 forms give S1, so a prefix match would not
  // do.
  static constexpr std::pair<std::string_view, std::string_view> table[] = {
      {"Frm_G7", "A5"},       {"Frm_G7_Sub", "A5"},    {"Frm_H1", "B9"},        {"Frm_H1_Sub", "B9"},
      {"Frm_H2", "C9"},       {"Frm_H2_Sub", "C9"},    {"Frm_H3", "G9"},        {"Frm_H3_Sub", "G9"},
      {"Frm_H4", "S8"},       {"Frm_H5", "S9"},        {"Frm_H6", "S7"},        {"Frm_H6_Sub", "S7"},
      {"Frm_H7", "W9"},       {"Frm_H7_Sub", "W9"},    {"Frm_H8", "X9"},        {"Frm_H8_Sub", "X9"},
      {"Frm_H9", "Z8"},       {"Frm_H10", "Z9"},       {"Frm_H10A", "ZA"},      {"Frm_H11", "WZ"},
      {"Frm_H14", "R9"},      {"Frm_H14_Sub", "R9"},   {"Frm_L1", "B1"},        {"Frm_L1_H2", "B1"},
      {"Frm_L1_Sub", "B1"},   {"Frm_L2", "C1"},        {"Frm_L2_H2", "C1"},     {"Frm_L2_Sub", "C1"},
      {"Frm_L3", "G1"},       {"Frm_L3_H2", "G1"},     {"Frm_L3_Sub", "G1"},    {"Frm_L4", "S1"},
      {"Frm_L4_H2", "S1"},    {"Frm_L4_Sub", "S1"},    {"Frm_L4_H2VOID", "V1"}, {"Frm_L5", "S3"},
      {"Frm_L6", "S4"},       {"Frm_L7", "W1"},        {"Frm_L7_H2", "W1"},     {"Frm_L7_Sub", "W1"},
      {"Frm_L8", "W3"},       {"Frm_L8_H2", "W3"},     {"Frm_L8_Sub", "W3"},    {"Frm_L9", "W5"},
      {"Frm_L10", "X1"},      {"Frm_L10_H2", "X1"},    {"Frm_L10_Sub", "X1"},   {"Frm_L11", "Z1"},
      {"Frm_L14", "R1"},      {"Frm_L14_H2", "R1"},    {"Frm_L14_Sub", "R1"},   {"Frm_L15_H222", "G5"},
  };
  for (const auto& [f, code] : table)
    if (f == form) return code;
  return {};
}

}  // namespace estimator::output::error_list
