#pragma once
// The row commands of a list screen whose grid rows are whole records of texts (column 1 the
// row number): add, insert blank, copy, insert copied, delete with a least row count, and the
// search of a SEQ column. Row numbers are 1-based, as the grid's.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace estimator::lists::common {

template <std::size_t N>
using TextRow = std::array<std::string, N>;

template <std::size_t N>
void numberGridRows(std::vector<TextRow<N>>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r][0] = std::to_string(r + 1);
}

// "行追加": count empty rows appended.
template <std::size_t N>
void addGridRows(std::vector<TextRow<N>>& rows, std::size_t count) {
  rows.resize(rows.size() + count);
  numberGridRows(rows);
}

// "行挿入(空白)": b - a + 1 empty rows before row a.
template <std::size_t N>
void insertBlankGridRows(std::vector<TextRow<N>>& rows, int a, int b) {
  if (a < 1 || b < a || std::size_t(a) > rows.size() + 1) return;
  rows.insert(rows.begin() + (a - 1), std::size_t(b - a + 1), TextRow<N>{});
  numberGridRows(rows);
}

// "コピー": rows a..b with the SEQ cell (0-based seqCell) cleared: a copy gets its number from
// the next check.
template <std::size_t N>
std::vector<TextRow<N>> copyGridRows(const std::vector<TextRow<N>>& rows, int a, int b, std::size_t seqCell) {
  std::vector<TextRow<N>> out;
  for (int r = std::max(a, 1); r <= b && std::size_t(r) <= rows.size(); ++r) {
    TextRow<N> copy = rows[std::size_t(r - 1)];
    copy[seqCell].clear();
    out.push_back(std::move(copy));
  }
  return out;
}

// "行挿入(ｺﾋﾟｰ)": the copied rows before row a.
template <std::size_t N>
void insertCopiedGridRows(std::vector<TextRow<N>>& rows, int a, const std::vector<TextRow<N>>& copied) {
  if (a < 1 || std::size_t(a) > rows.size() + 1) return;
  rows.insert(rows.begin() + (a - 1), copied.begin(), copied.end());
  numberGridRows(rows);
}

// "行削除": rows a..b removed, at least `least` rows kept.
template <std::size_t N>
void deleteGridRows(std::vector<TextRow<N>>& rows, int a, int b, std::size_t least) {
  a = std::max(a, 1);
  b = std::min<int>(b, int(rows.size()));
  if (b >= a) rows.erase(rows.begin() + (a - 1), rows.begin() + b);
  if (rows.size() < least) rows.resize(least);
  numberGridRows(rows);
}

// The first row whose SEQ cell equals the text exactly; 0 for none or an empty text.
template <std::size_t N>
int findGridSeq(const std::vector<TextRow<N>>& rows, const std::string& seq, std::size_t seqCell) {
  if (seq.empty()) return 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (rows[r][seqCell] == seq) return int(r) + 1;
  return 0;
}

}  // namespace estimator::lists::common
