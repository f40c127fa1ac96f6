#pragma once
// What the column list's overview shows of the sheet: one list row a mark (number, mark,
// storeys, SEQ) and ten section cards a page, each read from the mark's two row images (a
// character a cell, cells from 1).
#include <string>
#include <vector>

#include "estimator/standards/section_picture.h"

namespace estimator::lists::column {

struct MarkListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string mark;  // 記号 without trailing blanks
  std::string from;  // 階１ right-aligned in two; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

// The list rows of a sheet's row images (two a mark).
std::vector<MarkListRow> markList(const std::vector<std::u32string>& rows);

struct ColumnCard {
  int number = 0;
  std::string seq;
  std::string markLabel;  // "C " and the mark; "未 入 力" for a blank mark
  bool markMissing = false;  // the label in red
  std::string floors;     // " 1階～ 3階", " 1階"
  std::string size;       // " 600Ｘ 600"
  std::string mainBars;   // "D25-12"
  std::string hoop;       // "D13-@100"
  int columnType = -1;    // 柱種別 when numeric
  standards::SectionPicture picture;
};

// The card `card` (1-10) of the mark in rows c1 and c2.
ColumnCard columnCard(const std::u32string& c1, const std::u32string& c2, int number, int card);

// The first sheet row of the page holding sheet row `row` (20 rows, ten marks, a page).
inline int pageFirstRow(int row) { return row / 20 * 20 + 1; }

}  // namespace estimator::lists::column
