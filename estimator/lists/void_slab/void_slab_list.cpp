/*
 * Holds the record map of the void-slab list, the table built on it, and the operations on the
 * editor's rows. A loaded mark is encoded by the layout into a row of 615 one-character cells. The
 * row commands then work on a vector of such rows, and a save turns them back into marks through
 * voidTable. Cell and row numbers are 1-based throughout, so code that indexes a string or vector
 * subtracts one. rowCells and putRowCells do the reading and writing of single cells for the
 * functions here and take care of short rows.
 */
#include "estimator/lists/void_slab/void_slab_list.h"

#include <algorithm>

#include "estimator/lists/common/record_fields.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::void_slab {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;
namespace rec = shell::records;

using namespace common::record_fields;

constexpr int kStorey = 10;  // digits, blank, B, F, P, R

RecordField right(std::string column, int first, int width) { return n(std::move(column), first, width); }

// Builds the one record line of a mark. The fields cover cells 3-609 with neither a gap nor an
// overlap, so moving or widening one means shifting those after it and the cell formulas in the
// header.
RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kVoidCells;
  l.firstInputCell = 3;
  RecordLine v1;
  v1.codeLetters = "V1";
  v1.lastInputCell = 605;
  auto& fs = v1.fields;
  fs = {
      f("部位", 3, 1, kLetters),
      f("記号", 4, 8, kMark),
      f("階１", 12, 2, kStorey, Justify::StoreyNumber),
      f("階２", 14, 2, kStorey, Justify::StoreyNumber),
      right("ボイド厚", 16, 4),
      right("平均厚", 20, 4),
      f("型枠種別", 24, 1, kCode),
      f("コンクリート強度", 25, 1, kCode),
      f("片持指示", 26, 1, kDigits),
  };
  // Names are made of position, zone letter and part. With p = 1 and z = 2 the zone starts at 27 +
  // 99 + 22 = 148: 短辺下端Ｃ材種１ is cell 148, 径１ 149-150, 本数１ 151, the second bar 152-155 and ピッチ
  // 156-158. Zone Ｄ follows at 159.
  for (int p = 0; p < 4; ++p)
    for (int z = 0; z < 9; ++z) {
      const std::string base = std::string(kBarPositions[p]) + zoneLetter(z);
      const int s = barZoneCell(p, z);
      fs.push_back(f(base + "材種１", s, 1, kCode));
      fs.push_back(right(base + "径１", s + 1, 2));
      fs.push_back(right(base + "本数１", s + 3, 1));
      fs.push_back(f(base + "材種２", s + 4, 1, kCode));
      fs.push_back(right(base + "径２", s + 5, 2));
      fs.push_back(right(base + "本数２", s + 7, 1));
      fs.push_back(right(base + "ピッチ", s + 8, 3));
    }
  // A width-stop zone has one bar, so six cells are enough. With d = 1 and z = 0 it starts at 423
  // + 54 = 477: grade 477, diameter 478-479, pitch 480-482.
  for (int d = 0; d < 2; ++d)
    for (int z = 0; z < 9; ++z) {
      const std::string base = std::string(kWidthStops[d]) + zoneLetter(z);
      const int s = widthStopZoneCell(d, z);
      fs.push_back(f(base + "材種", s, 1, kCode));
      fs.push_back(right(base + "径", s + 1, 2));
      fs.push_back(right(base + "ピッチ", s + 3, 3));
    }
  const char* const ends[8] = {"Ｌ１上端", "Ｌ２上端", "Ｌ３上端", "Ｌ４上端", "Ｌ１下端", "Ｌ２下端", "Ｌ３下端", "Ｌ４下端"};
  // Four cells each: Ｌ１上端 is 531-534 and Ｌ４下端, with i = 7, is 559-562, just before the first
  // hold-down bar at 563.
  for (int i = 0; i < 8; ++i) fs.push_back(f(ends[i], 531 + 4 * i, 4, 19, Justify::Always));
  // The pitch here is four cells wide, not three as in the zones above. For k = 3 the bar starts
  // at 584, with the diameter in 585-586 and the pitch in 587-590, which ends right before 巾止筋長さ.
  for (int k = 0; k < 4; ++k) {
    const std::string base = std::string("おさえ") + kBarPositions[k];
    fs.push_back(f(base + "材種", holdDownCell(k), 1, kCode));
    fs.push_back(right(base + "径", holdDownCell(k) + 1, 2));
    fs.push_back(right(base + "ピッチ", holdDownCell(k) + 3, 4));
  }
  fs.push_back(right("巾止筋長さ", 591, 4));
  fs.push_back(f("受筋有無", 595, 1, kCode));
  fs.push_back(f("受筋材種", 596, 1, kCode));
  fs.push_back(right("受筋径", 597, 2));
  fs.push_back(right("受筋本数", 599, 1));
  fs.push_back(f("肩筋材種", 600, 1, kCode));
  fs.push_back(right("肩筋径", 601, 2));
  fs.push_back(f("記号印刷", 603, 1, kPrintMark));
  fs.push_back(f("集計部位", 604, 2, kLetters));
  // ＳＥＱ lies beyond lastInputCell (605), so it is part of the record but not of its input range.
  fs.push_back(RecordField{"ＳＥＱ", 606, 4, -1, Justify::Never, {0, 3}, {0, 3}});
  // The line is copied into the layout here, so a field pushed after this would not reach it.
  l.lines = {v1};
  return l;
}

using common::trimmedCells;

}  // namespace

// A zone outside 0-8 gives an empty text and does not read past the array.
std::string zoneLetter(int zone) {
  static const char* const letters[9] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
  return zone >= 0 && zone < 9 ? letters[zone] : "";
}

// Built at the first call and then shared. voidTable keeps its address, so the layout has to stay
// a static object.
const RecordLayout& voidRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

// The format function calls voidTable() again. That works because it is only stored here: run
// while the static is still being built, it would enter the same initialisation a second time.
const common::ListTable& voidTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kVoidTable;
    t.layout = &voidRecordLayout();
    // Cells 610-615 hold nothing any face can type: a row is kept for its cells 3-609.
    t.content[0] = {{3, kVoidWrittenCells}};
    t.colourColumn = false;
    t.format = [](std::vector<std::string>& values) {
      // Whatever 部位 held is replaced. The index is used without a check, so the name must stay the
      // same as in makeLayout.
      values[std::size_t(voidTable().column("部位"))] = "V";
      common::formatMarkAndStoreys(voidTable(), values);
    };
    return t;
  }();
  return table;
}

// An unknown column, or a mark with fewer values than the table has columns, gives an empty text.
std::string voidValue(const common::ListMark& mark, std::string_view column) {
  const int i = voidTable().column(column);
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

VoidRow blankVoidRow() { return U"V1" + VoidRow(std::size_t(kVoidCells - 2), U' '); }

// The result has exactly `width` characters: cells past the row's end and zero characters come
// back as blanks, so callers can compare it with a fixed text.
std::u32string rowCells(const VoidRow& row, int first, int width) {
  std::u32string out;
  for (int c = first; c < first + width; ++c) {
    const std::size_t at = std::size_t(c - 1);
    out.push_back(at < row.size() && row[at] != 0 ? row[at] : U' ');
  }
  return out;
}

// Brings a short row up to 615 cells first and drops what would fall past the end. Only as many
// cells as the text is long are written, so clearing a field takes a text of blanks in its full
// width.
void putRowCells(VoidRow& row, int first, std::u32string_view text) {
  if (row.size() < std::size_t(kVoidCells)) row.resize(std::size_t(kVoidCells), U' ');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t at = std::size_t(first - 1) + i;
    if (at < row.size()) row[at] = text[i];
  }
}

std::vector<VoidRow> voidRowsOf(const std::vector<common::ListMark>& marks) {
  std::vector<VoidRow> rows;
  rows.reserve(marks.size() + kVoidBlankRowsAfterLoad);
  for (const common::ListMark& m : marks) {
    // The layout has a single line, so the first encoded line is the whole mark. The resize then
    // gives it the same length as a blank row.
    VoidRow r = rec::encodeRecord(voidRecordLayout(), m.values).front();
    r.resize(std::size_t(kVoidCells), U' ');
    rows.push_back(std::move(r));
  }
  rows.insert(rows.end(), std::size_t(kVoidBlankRowsAfterLoad), blankVoidRow());
  return rows;
}

std::vector<common::ListMark> voidMarksOf(const std::vector<VoidRow>& rows) {
  return common::listMarksFromRows(voidTable(), rows, {});
}

void addVoidRows(std::vector<VoidRow>& rows) { rows.insert(rows.end(), std::size_t(kVoidRowsPerAdd), blankVoidRow()); }

// `first` may be one past the last row, which appends. When `last` lies before `first`, one row is
// still inserted.
void insertBlankVoidRows(std::vector<VoidRow>& rows, int first, int last) {
  first = std::clamp(first, 1, int(rows.size()) + 1);
  rows.insert(rows.begin() + (first - 1), std::size_t(std::max(1, last - first + 1)), blankVoidRow());
}

std::vector<VoidRow> copyVoidRows(const std::vector<VoidRow>& rows, int first, int last) {
  std::vector<VoidRow> out;
  for (int r = std::max(1, first); r <= last && r <= int(rows.size()); ++r) out.push_back(rows[std::size_t(r - 1)]);
  return out;
}

// The SEQ cells are blanked in a second copy, so the caller's copied rows stay as they were and
// can be inserted again.
void insertCopiedVoidRows(std::vector<VoidRow>& rows, int first, const std::vector<VoidRow>& copied) {
  first = std::clamp(first, 1, int(rows.size()) + 1);
  std::vector<VoidRow> copies = copied;
  for (VoidRow& r : copies) putRowCells(r, 606, U"    ");
  rows.insert(rows.begin() + (first - 1), copies.begin(), copies.end());
}

// Rows outside the list are ignored, and an empty range changes nothing. The refill goes to the
// end: deleting 10 of 50 rows leaves 40, and 4 blank rows bring the list back to 44.
void deleteVoidRows(std::vector<VoidRow>& rows, int first, int last) {
  first = std::max(1, first);
  last = std::min(last, int(rows.size()));
  if (first > last) return;
  rows.erase(rows.begin() + (first - 1), rows.begin() + last);
  if (rows.size() < std::size_t(kVoidMinimumRows)) rows.resize(std::size_t(kVoidMinimumRows), blankVoidRow());
}

std::vector<std::string> voidListLine(const VoidRow& row, int number) {
  const auto storey = [&](int first) {
    const std::u32string t = rowCells(row, first, 2);
    return t == U"  " ? std::string() : rec::utf8Text(t);
  };
  std::string mark = rec::utf8Text(rowCells(row, 4, 8));
  // Only the right side is trimmed, so a leading blank in the mark stays visible. For an all-blank
  // mark the search gives npos, and npos + 1 is 0, so the whole text is erased.
  mark.erase(mark.find_last_not_of(' ') + 1);
  return {std::to_string(number), trimmedCells(rowCells(row, 3, 1)) == "V" ? "S" : "", mark, storey(12), storey(14),
          trimmedCells(rowCells(row, 606, 4))};
}

int findVoidSeq(const std::vector<VoidRow>& rows, std::string_view seq) {
  // Compared as numbers, as every sheet's SEQ search does: "12" finds "0012".
  const auto number = [](const std::string& t) {
    // Nine digits is the longest text that is sure to fit an int, so stoi cannot overflow. Empty
    // or non-digit text becomes -1.
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(t);
  };
  const int wanted = number(shell::trimSpaces(seq));
  // Leaving here keeps a blank search text from matching the rows without a SEQ, which also give
  // -1. Of several rows with the same number the first is found.
  if (wanted < 0) return 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (number(trimmedCells(rowCells(rows[r], 606, 4))) == wanted) return int(r) + 1;
  return 0;
}

}  // namespace estimator::lists::void_slab
