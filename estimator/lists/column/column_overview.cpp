/*
 * Turns pairs of sheet rows into the texts of the overview, without changing the rows. Both
 * functions cut fixed cell ranges out of the row images, so the numbers here repeat the positions
 * of the column record layout and must change with it. Blank cells mostly leave a text empty, so
 * the caller can show it as it is.
 */
#include "estimator/lists/column/column_overview.h"

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "platform/text/utf8.h"

namespace estimator::lists::column {

namespace {

using common::markCellRange;
using standards::PictureFace;
using standards::mainBarCount;
using standards::sectionPicture;

// Right-aligned in n characters (single-byte texts).
std::string right(const std::string& s, std::size_t n) {
  // Pads but does not cut: "1" in two becomes " 1", while a longer text comes back whole. The
  // count is in bytes, so a full-width character would count as several.
  const std::string t = shell::trimSpaces(s);
  return t.size() >= n ? t : std::string(n - t.size(), ' ') + t;
}
std::string left(const std::string& s, std::size_t n) {
  std::string t = shell::trimSpaces(s);
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

}  // namespace

std::vector<MarkListRow> markList(const std::vector<std::u32string>& rows) {
  std::vector<MarkListRow> out;
  // Rows come in pairs and the list needs the C1 row alone: r = 2 is the first row of mark 2.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    MarkListRow m;
    m.number = int(r / 2) + 1;
    m.mark = shell::trimRight(markCellRange(rows[r], 3, 10));
    if (m.mark.find_first_not_of(' ') == std::string::npos) m.mark.clear();
    const std::string from = markCellRange(rows[r], 11, 12), to = markCellRange(rows[r], 13, 14);
    m.from = shell::isBlankText(from) ? "" : right(from, 2);
    m.to = shell::isBlankText(to) ? "" : right(to, 2);
    m.seq = shell::trimSpaces(markCellRange(rows[r], 106, 109));
    out.push_back(std::move(m));
  }
  return out;
}

ColumnCard columnCard(const std::u32string& c1, const std::u32string& c2, int number, int card) {
  ColumnCard k;
  k.number = number;
  k.seq = shell::trimSpaces(markCellRange(c1, 106, 109));
  // ＳＥＱ is not part of the test, so a mark with just a sequence number still counts as not
  // entered.
  const bool empty = shell::isBlankText(markCellRange(c1, 3, 105)) && shell::isBlankText(markCellRange(c2, 3, 104));
  const std::string mark = markCellRange(c1, 3, 10);
  // A blank mark with something else entered gets neither label and keeps an empty text.
  if (!shell::isBlankText(mark)) k.markLabel = "C " + left(mark, 8);
  else if (empty) k.markLabel = "未 入 力", k.markMissing = true;
  const std::string from = markCellRange(c1, 11, 12), to = markCellRange(c1, 13, 14);
  // Without a first storey nothing is shown, even if the second one is filled.
  if (!shell::isBlankText(from)) k.floors = right(from, 2) + "階" + (shell::isBlankText(to) ? "" : "～" + left(to, 2) + "階");
  // One side is enough to show the size; the other then appears as four blanks.
  if (!shell::isBlankText(markCellRange(c1, 18, 25))) k.size = right(markCellRange(c1, 18, 21), 4) + "Ｘ" + right(markCellRange(c1, 22, 25), 4);
  if (!shell::isBlankText(markCellRange(c1, 27, 30))) k.mainBars = "D" + markCellRange(c1, 27, 28) + "-" + markCellRange(c1, 29, 30);
  if (!shell::isBlankText(markCellRange(c1, 56, 60))) k.hoop = "D" + markCellRange(c1, 56, 57) + "-@" + markCellRange(c1, 58, 60);
  const std::string type = shell::trimSpaces(markCellRange(c2, 15, 15));
  // A kind that is not a number leaves columnType at -1.
  if (const auto t = shell::parseNumericText(type)) k.columnType = int(*t);
  // Main bars ① and ② come from the C1 row, ③ from the same cells of the C2 row.
  const int count = mainBarCount(markCellRange(c1, 29, 30), markCellRange(c1, 34, 35), markCellRange(c2, 29, 30));
  const std::string shape = shell::trimSpaces(markCellRange(c1, 17, 17));
  k.picture = sectionPicture(PictureFace::Card, count, shape == "R" || shape == "r", markCellRange(c1, 54, 54), {}, card);
  return k;
}

}  // namespace estimator::lists::column
