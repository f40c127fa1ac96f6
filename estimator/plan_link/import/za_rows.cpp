/*
 * Builds the fixed-width text rows of 雑拾いＡ and formats the numbers that go into them. ZaRows
 * appends a row, numbers it by its place and fills it with blanks or a title; the converters then
 * overwrite single fields. Fmt_Num gives number fields their rounding and width, and other import
 * rows use it too.
 */
#include "estimator/plan_link/import/za_rows.h"

#include <cmath>
#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

const std::array<ZaColumn, kZaFieldCount>& zaColumns() {
  static const std::array<ZaColumn, kZaFieldCount> kColumns = {{
      {"ＳＥＱ", 4}, {"区分Ｚ９", 2}, {"部位", 2}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"場所名", 12}, {"倍数", 2},
      {"コンクリート強度", 1}, {"コンクリート符号", 1}, {"コンクリートＨ", 4}, {"コンクリートＷ", 5}, {"コンクリートＬ", 5},
      {"コンクリート倍数", 2}, {"型枠種別", 1}, {"型枠符号", 1}, {"型枠Ｗ", 5}, {"型枠Ｌ", 5}, {"型枠倍数", 2},
      {"部材種別", 1}, {"名称", 3}, {"スパイラル指示", 1}, {"材種", 1}, {"径１", 2}, {"径２", 2}, {"鉄筋符号", 1},
      {"鉄筋長さ", 5}, {"定着長さ", 4}, {"継手長さ", 4}, {"継手箇所", 3}, {"真数", 3}, {"個所", 2}, {"鉄筋倍数", 2},
      {"ＩＤ", 5}, {"PC区分", 1}, {"躯体区分", 2},
  }};
  return kColumns;
}

// On a freshly added row the skipped ＩＤ is an empty text, not blanks, until a converter sets it.
void ZA_NewRow(ZaRow& row, std::int64_t n) {
  row.key = n;
  const auto& cols = zaColumns();
  for (int i = 0; i < kZaFieldCount; ++i) {
    if (i == kZaId) continue;
    row.f[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(cols[static_cast<std::size_t>(i)].width), ' ');
  }
  row[kZaKubun] = "ZA";
}

// Each title fills the 12 bytes of 場所名 exactly, half-width kana and voicing marks taking one byte
// each; a new title needs the same padding.
std::string zaTitle(int kind) {
  switch (kind) {
    case 1: return "ﾊﾘ ﾏｼｳﾁ     ";
    case 2: return "ｶﾍﾞ ﾏｼｳﾁ    ";
    case 3: return "ｵｷｽﾗﾌﾞ ｺｳｼﾞｮ";
    case 4: return "ﾕｶ ﾏｼｳﾁ     ";
    default: return "ﾊｼﾗ ﾏｼｳﾁ    ";
  }
}

void ZA_NewTitleRow(ZaRow& row, std::int64_t n, int kind) {
  ZA_NewRow(row, n);
  row[kZaBui] = "**";
  row[kZaKigou] = "********";
  row[kZaKai1] = "**";
  row[kZaKai2] = "**";
  row[kZaBasho] = zaTitle(kind);
}

// The reference lasts only until the next row is added, since the vector may then move its rows.
ZaRow& ZaRows::addRow() {
  rows_.emplace_back();
  ZA_NewRow(rows_.back(), static_cast<std::int64_t>(rows_.size()));
  return rows_.back();
}

ZaRow& ZaRows::addTitleRow(int kind) {
  rows_.emplace_back();
  ZA_NewTitleRow(rows_.back(), static_cast<std::int64_t>(rows_.size()), kind);
  return rows_.back();
}

// With n = 5, 1234.5 gives " 1235" and 123456 gives five blanks. A minus sign takes up a place as
// well.
std::string Fmt_Num(double value, int n) {
  const std::string blanks(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
  if (!std::isfinite(value)) return blanks;
  double whole = 0;
  try {
    whole = shell::Marume(value, 0, shell::kRoundHalfUp);
  } catch (const std::exception&) {
    return blanks;  // beyond any field's width anyway
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", whole);
  const std::string text = buf;
  if (static_cast<int>(text.size()) > n) return blanks;
  return std::string(static_cast<std::size_t>(n) - text.size(), ' ') + text;
}

// Text that is no number passes through unpadded, so "W20" in 5 stays three bytes long.
std::string Fmt_Num(std::string_view value, int n) {
  if (const auto v = shell::parseNumericText(value)) return Fmt_Num(*v, n);
  return shell::Left_B(shell::trimSpaces(value), n);
}

}  // namespace estimator::plan_link::import
