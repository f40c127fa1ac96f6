/*
 * Turns the sheet's row images into the overview's list rows and cards. floorMarkList walks the
 * whole sheet, while floorCard takes the two rows of one mark; both read through cells() and keep
 * no state. In floorCard the 片持指示 code decides most of the result: it selects the picture, the set
 * of bars and whether 厚２ is shown.
 */
#include "estimator/lists/floor/floor_overview.h"

#include "estimator/shell/field_text.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::floor {

namespace {

// Cells first..last of a row image, a missing cell a blank.
std::string cells(const std::u32string& line, int first, int last) { return common::markCells(line, first, last - first + 1); }

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool blank(std::string_view s) { return shell::isBlankText(s); }

}  // namespace

std::vector<FloorListRow> floorMarkList(const std::vector<std::u32string>& rows) {
  std::vector<FloorListRow> out;
  // Two rows make a mark, and only the first is read: index 4 gives number 3.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    const std::u32string& s1 = rows[r];
    FloorListRow row;
    row.number = int(r / 2) + 1;
    row.part = shell::trimSpaces(cells(s1, 3, 3));
    row.mark = rightTrimmed(cells(s1, 4, 11));
    if (blank(row.mark)) row.mark.clear();
    const std::string from = cells(s1, 12, 13), to = cells(s1, 14, 15);
    row.from = blank(from) ? "" : from;
    row.to = blank(to) ? "" : to;
    row.seq = shell::trimSpaces(cells(s1, 133, 136));
    out.push_back(std::move(row));
  }
  return out;
}

FloorCard floorCard(const std::u32string& s1, const std::u32string& s2, int number) {
  FloorCard c;
  c.number = number;
  c.seq = shell::trimSpaces(cells(s1, 133, 136));
  const std::string part = shell::trimSpaces(cells(s1, 3, 3));
  const std::string mark = cells(s1, 4, 11);
  const bool footing = part == "T";
  // SEQ in 133-136 lies outside the range, so a mark holding nothing else still counts as empty.
  c.empty = blank(cells(s1, 3, 132)) && blank(cells(s2, 3, 132));
  if (!blank(mark)) {
    const std::string prefix = footing ? "FS " : part == "D" ? "D " : "S ";
    c.markLabel = (cells(s2, 131, 131) == "1" ? "" : prefix) + shell::trimSpaces(mark);
  } else if (c.empty) {
    // A mark with a blank 記号 but other text gets neither this label nor the red flag; its label
    // stays "".
    c.markLabel = "未 入 力";
    c.markMissing = true;
  }
  const std::string from = cells(s1, 12, 13), to = cells(s1, 14, 15);
  // 階２ shows only together with 階１; alone it leaves the text empty.
  if (!blank(from)) c.floors = from + (blank(to) ? "" : "階～" + to) + "階";

  const std::string swe = cells(s1, 17, 17);
  const std::string kata = shell::trimSpaces(cells(s2, 17, 17));
  // Only a single digit 1-5 makes a cantilever; a blank or another code keeps the straight or
  // footing picture.
  const bool cantilever = kata.size() == 1 && kata[0] >= '1' && kata[0] <= '5';
  if (cantilever) {
    c.picture = footing ? CardPicture::FootingCantilever : CardPicture::Cantilever;
    c.cantilever = cantileverBars(footing, swe);
    c.caption = c.cantilever.caption;
  } else {
    c.picture = footing ? CardPicture::Footing : CardPicture::Straight;
    // A cantilever code outside 1-5 shows the picture without bars.
    if (!c.empty && kata.empty()) c.bars = slabBars(PictureFace::Card, footing, swe);
    c.caption = c.bars.caption;
  }
  const std::string thick = cells(s2, 4, 7), thick2 = cells(s2, 8, 11);
  if (!blank(thick)) c.thickness = thick;
  // A 厚２ left on the sheet of a mark that is no cantilever is not shown.
  if (cantilever && !blank(thick2)) c.thickness2 = thick2;
  const std::string kind = cells(s1, 18, 18);
  // "3" gives 3; a blank or a letter gives -1.
  const int slabKind = kind[0] >= '0' && kind[0] <= '9' ? kind[0] - '0' : -1;
  // Every card shows its slab kind, a footing slab's too: the span's or the cantilever's set of
  // pictures by whether 片持指示 is blank (a code outside 1-5 counts as a cantilever here).
  c.overlay = slabKindOverlay(kata, swe, slabKind);
  return c;
}

}  // namespace estimator::lists::floor
