/*
 * Turns the stored sheet rows into what the overview shows: wallMarkList gives one line for each
 * mark, and wallCard gives the details of a single mark. Both work from the text of the rows and
 * the WallListKind passed in, and keep no state between calls. The kind supplies the SEQ position
 * and the content ranges, while the other cell numbers are written here and must follow the
 * layouts in wall_list.cpp.
 */
#include "estimator/lists/wall/wall_overview.h"

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::wall {

namespace {

namespace rec = shell::records;

using common::markCellRange;

// The width is counted in bytes, and text already that long comes back whole, never cut. `right`
// puts the blanks in front: "1" at width 2 becomes " 1".
std::string padded(std::string s, std::size_t n, bool right) {
  if (s.size() >= n) return s;
  return right ? std::string(n - s.size(), ' ') + s : s + std::string(n - s.size(), ' ');
}

// The line length is what tells the lists apart, 100 cells against 87, so changing `cells` in a
// kind would switch every branch in wallCard.
bool wallLikeKind(const WallListKind& kind) { return kind.cells == 100; }
int seqCell(const WallListKind& kind) { return kind.layout->seqCell(); }

}  // namespace

std::vector<WallListRow> wallMarkList(const WallListKind& kind, const std::vector<std::u32string>& rows) {
  std::vector<WallListRow> out;
  const int seq = seqCell(kind);
  // Marks are row pairs starting at even indexes, and only the upper row is read. Blank marks are
  // listed too, which keeps the number equal to the position: row index 4 gives mark 3.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    WallListRow m;
    m.number = int(r / 2) + 1;
    m.mark = shell::trimRight(markCellRange(rows[r], 3, 10));
    if (shell::isBlankText(m.mark)) m.mark.clear();
    const std::string from = markCellRange(rows[r], 11, 12), to = markCellRange(rows[r], 13, 14);
    m.from = shell::isBlankText(from) ? "" : from;
    m.to = shell::isBlankText(to) ? "" : to;
    m.seq = shell::trimSpaces(markCellRange(rows[r], seq, seq + 3));
    out.push_back(std::move(m));
  }
  return out;
}

std::string wallBarText(std::string_view d1, std::string_view d2, std::string_view pitch) { return common::barText(d1, d2, pitch); }

WallCard wallCard(const WallListKind& kind, const std::u32string& first, const std::u32string& second, int number) {
  const bool wall = wallLikeKind(kind);
  const common::ListTable& t = *kind.table;
  WallCard k;
  k.number = number;
  const int seq = seqCell(kind);
  k.seq = shell::trimSpaces(markCellRange(first, seq, seq + 3));
  // The same cells as the save's test of an empty mark.
  const bool empty = shell::isBlankText(markCellRange(first, t.content[0][0].first, t.content[0][0].last)) &&
                     shell::isBlankText(markCellRange(second, t.content[1][0].first, t.content[1][0].last));
  const int printCell = wall ? 95 : 82;
  const std::string mark = markCellRange(first, 3, 10);
  // An empty mark still carries its number and SEQ. A mark with other input but a blank 記号 takes
  // neither branch, so its label is not set and it is not flagged as missing.
  if (empty) {
    k.markLabel = "未 入 力";
    k.markMissing = true;
  } else if (!shell::isBlankText(mark)) {
    // The wall list's caption takes the mark left-aligned; the basement list's takes its cells as they stand.
    const std::string shown = wall ? shell::trimSpaces(mark) : mark;
    // A "1" in the print cell shows the mark alone; anything else puts the list's prefix before
    // it. On the wall list, mark "12" becomes "W 12", or "12" when the cell holds "1".
    const std::string label = shell::trimSpaces(markCellRange(second, printCell, printCell)) == "1" ? shown : (wall ? "W " : "BW ") + shown;
    k.markLabel = shell::trimSpaces(label);
  }
  // The wall list right-aligns the first storey; the basement list shows both as stored.
  std::string from = markCellRange(first, 11, 12), to = markCellRange(first, 13, 14);
  // Storeys "1" and "3" become " 1" and "3 ", giving " 1階～3 階". Blank storeys are padded to two
  // blanks and still count as blank below; without a first storey no range is shown, even if the
  // second is filled.
  if (wall) from = padded(shell::trimSpaces(from), 2, true), to = padded(shell::trimSpaces(to), 2, false);
  if (!shell::isBlankText(from)) k.floors = shell::isBlankText(to) ? from + "階" : from + "階～" + to + "階";
  if (!empty) {
    if (!wall) {
      k.layers = BarLayers::Double;
    } else {
      const std::string swt = shell::trimSpaces(markCellRange(first, 16, 16));
      // A blank ＳＷＴ counts as double, the same as "W"; an unknown letter gives None and so no
      // layer name.
      k.layers = swt == "S" ? BarLayers::Single
                 : swt.empty() || swt == "W" ? BarLayers::Double
                 : swt == "T" ? BarLayers::Staggered
                              : BarLayers::None;
    }
  }
  switch (k.layers) {
    case BarLayers::Single: k.layerName = "ｼﾝｸﾞﾙ"; break;
    case BarLayers::Double: k.layerName = "ﾀﾞﾌﾞﾙ"; break;
    case BarLayers::Staggered: k.layerName = "ﾁﾄﾞﾘ"; break;
    case BarLayers::None: break;
  }
  // This has to come after the switch, which has just named the double layer.
  if (!wall && k.layers == BarLayers::Double) k.layerName.clear();  // the basement list names no layers
  k.thickness = shell::trimSpaces(markCellRange(second, 3, 6));
  k.section = !empty;  // the arrangement is drawn whether the thickness is given or not
  // The wall list's main bars; the basement list's middle-zone bars.
  const int v = wall ? 18 : 29, h = wall ? 27 : 47;
  // `at` is the first bar's diameter, one cell into its block. With 18 this reads diameters 18-19
  // and 21-22 and pitch 23-25, passing over cell 20.
  const auto bars = [&](const std::u32string& line, int at) {
    return wallBarText(markCellRange(line, at, at + 1), markCellRange(line, at + 3, at + 4), markCellRange(line, at + 5, at + 7));
  };
  k.verticalOuter = bars(first, v);
  k.horizontalOuter = bars(first, h);
  k.verticalInner = bars(second, v);
  k.horizontalInner = bars(second, h);
  if (wall) {
    const std::string type = markCellRange(second, 7, 7);
    // Only "2" and "3" are taken over, as the numbers 2 and 3; any other content, "1" included,
    // leaves the field at its initial value.
    if (type == "2" || type == "3") k.wallKind = type[0] - '0';
  }
  return k;
}

}  // namespace estimator::lists::wall
