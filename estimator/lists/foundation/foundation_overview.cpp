/*
 * Turns raw sheet rows into what an overview shows: foundationMarkList gives one short entry per
 * mark, and foundationCard gives the labels and bar texts of a single mark. Both cut their values
 * straight out of fixed cell ranges, so a change to the cells in the record layout has to be
 * repeated here.
 */
#include "estimator/lists/foundation/foundation_overview.h"

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::foundation {

namespace {

namespace rec = shell::records;

using common::markCellRange;

// A storey right-aligned in two characters.
std::string right2(std::string_view s) {
  // Padding goes by trimmed length: "5" becomes " 5", while two or more characters are kept whole.
  const std::string t = shell::trimSpaces(s);
  return t.size() >= 2 ? t : std::string(2 - t.size(), ' ') + t;
}
std::string left2(std::string_view s) {
  const std::string t = shell::trimSpaces(s);
  return t.size() >= 2 ? t : t + std::string(2 - t.size(), ' ');
}

}  // namespace

std::vector<FoundationListRow> foundationMarkList(const std::vector<std::u32string>& rows) {
  std::vector<FoundationListRow> out;
  // Rows come in B1/B2 pairs and only the first of each is read. Row index 4 therefore gives mark
  // number 3.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    const std::u32string& b1 = rows[r];
    FoundationListRow row;
    row.number = int(r / 2) + 1;
    row.mark = shell::trimRight(markCellRange(b1, 3, 10));
    if (shell::isBlankText(row.mark)) row.mark.clear();
    const std::string from = markCellRange(b1, 11, 12), to = markCellRange(b1, 13, 14);
    row.from = shell::isBlankText(from) ? "" : right2(from);
    row.to = shell::isBlankText(to) ? "" : right2(to);
    row.seq = shell::trimSpaces(markCellRange(b1, 104, 107));
    out.push_back(std::move(row));
  }
  return out;
}

std::string baseBarText(std::string_view d1, std::string_view d2, std::string_view pitch, std::string_view count) {
  // A given count takes precedence over the pitch. With d1 "13", d2 blank, pitch "200" and no
  // count, the result is "D13   -@200".
  const std::string tail = shell::isBlankText(count) ? "-@" + std::string(pitch) : "-" + std::string(count);
  if (!shell::isBlankText(d2)) return "D" + std::string(d1) + "," + std::string(d2) + tail;
  if (!shell::isBlankText(d1)) return "D" + std::string(d1) + "   " + tail;
  return "";
}

FoundationCard foundationCard(const std::u32string& b1, const std::u32string& b2, int number) {
  FoundationCard c;
  c.number = number;
  c.seq = shell::trimSpaces(markCellRange(b1, 104, 107));
  const bool empty = shell::isBlankText(markCellRange(b1, 3, 103)) && shell::isBlankText(markCellRange(b2, 3, 102));
  const std::string mark = shell::trimSpaces(markCellRange(b1, 3, 10));
  if (empty) {
    c.markLabel = "未 入 力";
    c.markMissing = true;
  } else if (!mark.empty()) {
    // A "1" in 記号印刷 shows the mark alone; otherwise "F " is put before it.
    c.markLabel = markCellRange(b2, 102, 102) == "1" ? mark : "F " + mark;
  }
  const std::string from = markCellRange(b1, 11, 12), to = markCellRange(b1, 13, 14);
  // Without a first storey no range is shown. Storeys 1 and 3 give " 1階～3 階", padded on the outer
  // sides.
  if (!shell::isBlankText(from)) c.floors = shell::isBlankText(to) ? right2(from) + "階" : right2(from) + "階～" + left2(to) + "階";
  c.shape = shell::trimSpaces(markCellRange(b1, 17, 17));
  // A blank shape still counts as drawn, provided the mark has some input.
  c.drawn = !empty && (c.shape.empty() || (c.shape.size() == 1 && c.shape[0] >= 'A' && c.shape[0] <= 'J'));
  // The grade cells 50 and 53 are left out, and only bar set 1 of line B1 is shown.
  c.shortBars = baseBarText(markCellRange(b1, 51, 52), markCellRange(b1, 54, 55), markCellRange(b1, 56, 58), markCellRange(b1, 59, 60));
  c.longBars = baseBarText(markCellRange(b1, 62, 63), markCellRange(b1, 65, 66), markCellRange(b1, 67, 69), markCellRange(b1, 70, 71));
  return c;
}

}  // namespace estimator::lists::foundation
