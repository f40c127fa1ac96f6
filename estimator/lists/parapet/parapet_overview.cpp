/*
 * Turns the sheet's row images into display text, either one list row for each mark or a full
 * card, through helpers that cut out a cell range and right-align it. Nothing is kept between
 * calls. A card takes its section number from parapetCardType, while an empty mark keeps type 0,
 * which that function does not return.
 */
#include "estimator/lists/parapet/parapet_overview.h"

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::parapet {

namespace {

std::string cells(const std::u32string& line, int first, int last) { return common::markCells(line, first, last - first + 1); }

// Blank cells give an empty string instead of n spaces; "5" in two cells becomes " 5".
std::string rightIn(const std::string& s, int n) {
  const std::string t = shell::trimSpaces(s);
  return t.empty() ? std::string() : common::fieldCells(t, n, true);
}

}  // namespace

std::vector<ParapetListRow> parapetMarkList(const std::vector<std::u32string>& rows) {
  std::vector<ParapetListRow> out;
  // Two rows make a mark: r = 4 is mark 3. Just the first of them is read, so a last row without
  // its partner still gives an entry.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    ParapetListRow m;
    m.number = int(r / 2) + 1;
    m.mark = shell::trimRight(cells(rows[r], 3, 10));
    if (shell::isBlankText(m.mark)) m.mark.clear();
    m.from = rightIn(cells(rows[r], 11, 12), 2);
    m.to = rightIn(cells(rows[r], 13, 14), 2);
    m.seq = shell::trimSpaces(cells(rows[r], 80, 83));
    out.push_back(std::move(m));
  }
  return out;
}

int parapetCardType(const std::string& shape, bool secondChin) {
  if (shape == "B") return 2;
  const int plain = shape == "C" ? 3 : shape == "D" ? 4 : shape == "E" ? 5 : 1;
  // An unknown letter draws as A, and takes no second chin.
  if (plain == 1 && !shape.empty() && shape != "A") return 1;
  if (!secondChin) return plain;
  // A blank shape with a second chin gives 6, and D gives 4 + 4 = 8.
  return plain == 1 ? 6 : plain + 4;  // C, D, E: 7, 8, 9
}

ParapetCard parapetCard(const std::u32string& first, const std::u32string& second, int number) {
  ParapetCard k;
  k.number = number;
  k.seq = shell::trimSpaces(cells(first, 80, 83));
  const bool empty = shell::isBlankText(cells(first, 3, 79)) && shell::isBlankText(cells(second, 3, 79));
  if (empty) {
    k.markLabel = "未 入 力";
    k.markMissing = true;
  } else {
    k.type = parapetCardType(shell::trimSpaces(cells(first, 17, 17)), !shell::isBlankText(cells(second, 29, 31)));
    // Cells 3-6 decide whether there is a label, though the label itself is read from 3-10.
    if (!shell::isBlankText(cells(first, 3, 6))) {
      const bool markOnly = shell::trimSpaces(cells(second, 77, 77)) == "1";
      const std::string mark = common::Fmt_Left(cells(first, 3, 10), 8);  // left-aligned after the letter
      k.markLabel = shell::trimSpaces(markOnly ? mark : "P " + mark);
    }
    k.thickness = rightIn(cells(first, 18, 21), 4);
    k.height = rightIn(cells(first, 22, 25), 4);
    k.verticalOuter = common::barText(cells(first, 34, 35), cells(first, 37, 38), cells(first, 39, 41));
  }
  const std::string from = cells(first, 11, 12), to = cells(first, 13, 14);
  // A second storey without a first one is not shown.
  if (!shell::isBlankText(from)) k.floors = shell::isBlankText(to) ? from + "階" : from + "階～" + to + "階";
  k.single = shell::trimSpaces(cells(first, 32, 32)) == "S";
  return k;
}

}  // namespace estimator::lists::parapet
