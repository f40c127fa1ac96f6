#pragma once
// What the foundation list's overview shows of the sheet: one list row a mark (number, mark,
// storeys, SEQ) and twelve cards a page, each read from the mark's two row images (a character
// a cell, cells from 1, an empty cell a blank).
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::foundation {

struct FoundationListRow {
  int number = 0;    // n: sheet rows 2n - 1 and 2n
  std::string mark;  // 記号 without trailing blanks
  std::string from;  // 階１ right-aligned in two; "" when blank
  std::string to;
  std::string seq;   // trimmed
};

std::vector<FoundationListRow> foundationMarkList(const std::vector<std::u32string>& rows);

struct FoundationCard {
  int number = 0;
  std::string seq;
  std::string markLabel;     // "F " and the mark; the mark alone when 記号印刷 is "1"; "未 入 力" for an empty mark
  bool markMissing = false;  // the label in red
  std::string floors;        // " 1階", " 1階～3 階"
  std::string shape;         // 形状コード trimmed: "" or A-J draw a shape
  bool drawn = false;        // a shape is drawn (never for an empty mark or another code)
  std::string shortBars;     // ベース１短辺: "D13   -@200", "D13,16- 8"
  std::string longBars;      // ベース１長辺
};

FoundationCard foundationCard(const std::u32string& b1, const std::u32string& b2, int number);

// The text of one base-bar row from its raw cells: "D" d1 "," d2 then "-" count or "-@" pitch
// when diameter 2 is given; "D" d1 then "   -" count or "   -@" pitch when only diameter 1 is;
// else blank.
std::string baseBarText(std::string_view d1, std::string_view d2, std::string_view pitch, std::string_view count);

// The first sheet row of the page holding sheet row `row` (24 rows, twelve marks, a page).
inline int foundationPageFirstRow(int row) { return row / 24 * 24 + 1; }

}  // namespace estimator::lists::foundation
