/*
 * Converts storey rows between fixed-width text fields and the cells of two grids, and writes them
 * back. Loading goes through storeyGridRow or simpleStoreyLines, which turn strength codes into
 * list texts and carry the row key and further fields along in later cells. Saving goes through
 * storedStoreyValues or simpleStoredValues, which restore codes and padding, and finds the record
 * by the carried key. Both directions need the same StoreyLists, because a strength text is turned
 * back by looking it up there. The cursor moves and the simple grid's size are worked out from
 * line and column numbers alone.
 */
#include "estimator/project/header/storey_form.h"

#include <cstdlib>

#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/transaction_scope.h"

namespace estimator::project::header {

namespace {

// Counts code points, not bytes, so a Japanese character takes one place when a field is padded.
std::size_t chars(const std::string& s) { return shell::records::codePoints(s).size(); }

// A text that reads wholly as a number.
std::optional<double> strictNumber(const std::string& s) {
  // Spaces around the number are accepted, but nothing may follow it: " 12 " gives 12, while "12a"
  // and a blank give no value.
  const std::string t = shell::trimSpaces(s);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

std::string numberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);  // every digit a field of 8 can hold
  return buf;
}

// Mode 0 turns a code into its text, 1 a text into its code, 2 a code into its list index, and any
// other mode an index into its code. Codes are compared without their spaces, so a blank value
// finds the blank entry of the list.
std::string kindConv(const std::vector<ListEntry>& list, const std::string& value, int mode) {
  switch (mode) {
    case 0:
      for (const ListEntry& e : list)
        if (shell::trimSpaces(e.code) == shell::trimSpaces(value)) return e.text;
      return {};
    case 1:
      for (const ListEntry& e : list)
        if (e.text == value) return e.code;
      return " ";
    case 2:
      for (std::size_t i = 0; i < list.size(); ++i)
        if (shell::trimSpaces(list[i].code) == shell::trimSpaces(value)) return std::to_string(i);
      return "-1";
    default: {
      const auto n = strictNumber(value);
      // The sign is tested before the cast, because a negative double has no defined value as
      // std::size_t.
      if (!n || *n < 0 || std::size_t(*n) >= list.size()) return {};
      return list[std::size_t(*n)].code;
    }
  }
}

}  // namespace

// Spaces go in front of a short value, so "12" at width 5 becomes "   12"; a value that already
// fills the width is left to padTo.
std::string alignRight(const std::string& value, int width) {
  const std::size_t n = chars(value);
  if (n >= std::size_t(width)) return padTo(value, width);
  return std::string(std::size_t(width) - n, ' ') + value;
}

std::string alignLeft(const std::string& value, int width) { return padTo(value, width); }

StoreyLists readStoreyLists(platform::db::Connection& project) {
  StoreyLists lists;
  for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(project, shell::lookups::ConcreteChoice::Selected))
    lists.strengths.push_back({r.strength, r.strength + ":" + r.changedName});
  lists.girders = {{"FG", "FG:基礎大梁"}, {"G ", "G: 大梁"}, {"  ", " : 寸法"}};
  lists.beams = {{"FB", "FB:基礎小梁"}, {"B ", "B: 小梁"}, {"  ", " : 寸法"}};
  return lists;
}

// Differs from kindConv in that mode 2 searches by text, any other mode turns an index into a
// text, and codes are compared with their spaces.
std::string Con_Conv(const StoreyLists& lists, const std::string& value, int mode) {
  const auto& list = lists.strengths;
  switch (mode) {
    case 0:
      for (const ListEntry& e : list)
        if (e.code == value) return e.text;
      // A code missing from the list is shown as it stands. Mode 1 then takes the first character
      // of that cell, so a one-letter code survives loading and saving.
      return value;
    case 1: {
      for (const ListEntry& e : list)
        if (e.text == value) return e.code;
      if (shell::trimSpaces(value).empty()) return " ";
      const std::u32string cps = shell::records::codePoints(value);
      return shell::records::utf8Text(cps.substr(0, 1));
    }
    case 2:
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].text == value) return std::to_string(i);
      return "-1";
    default: {
      const auto n = strictNumber(value);
      if (!n || *n < 0 || std::size_t(*n) >= list.size()) return {};
      return list[std::size_t(*n)].text;
    }
  }
}

std::string GBui_Conv(const StoreyLists& lists, const std::string& value, int mode) { return kindConv(lists.girders, value, mode); }
std::string BBui_Conv(const StoreyLists& lists, const std::string& value, int mode) { return kindConv(lists.beams, value, mode); }

// Without a kind the mark is a size: a number other than 0 is set right in 8 places, so "600" gets
// five spaces in front. Zero, a non-numeric text, and any mark with a kind are returned as stored.
std::string markCell(const std::string& kind, const std::string& mark) {
  if (shell::trimSpaces(kind).empty()) {
    const auto n = strictNumber(mark);
    if (n && *n != 0) return alignRight(numberText(*n), 8);
  }
  return mark;
}

std::string markTyped(const std::string& kind, const std::string& value) {
  if (!shell::trimSpaces(kind).empty()) return alignLeft(value, 8);
  const std::string t = shell::trimSpaces(value);
  if (t.empty()) return std::string(8, ' ');
  const auto n = strictNumber(t);
  // A number is written anew, so "0600" becomes 600 set right in 8 places; other text comes back
  // trimmed but not padded.
  return n ? alignRight(numberText(*n), 8) : t;
}

StoreyGridRow storeyGridRow(const StoreyRow& row, const StoreyLists& lists) {
  const auto& v = row.values;
  StoreyGridRow c;
  c[0] = shell::trimSpaces(v[0]).empty() ? v[1] : v[0];
  c[1] = shell::trimSpaces(v[2]);
  c[2] = shell::trimSpaces(v[3]);
  c[3] = Con_Conv(lists, v[4], 0);
  c[4] = Con_Conv(lists, v[5], 0);
  c[5] = v[8];
  c[6] = markCell(v[8], v[9]);
  c[7] = v[11];
  c[8] = markCell(v[11], v[12]);
  c[9] = v[14];
  // The key travels as text in cell 10, where updateStoreyRow reads it back. Cells 11 to 15 carry
  // fields that storedStoreyValues returns unchanged unless they are empty.
  c[10] = std::to_string(row.key);
  c[11] = v[6];
  c[12] = v[7];
  c[13] = v[10];
  c[14] = v[13];
  c[15] = v[15];
  c[16] = v[0];
  c[17] = v[1];
  c[18] = shell::trimSpaces(row.seq);
  return c;
}

int storeyGridColumnOf(std::string_view column) {
  // By field index (階垂直 0 ... 壁延長 15), as storeyGridRow lays the cells out.
  static constexpr std::array<int, kStoreyFieldCount> columns{1, 1, 2, 3, 4, 5, 12, 13, 6, 7, 14, 8, 9, 15, 10, 16};
  const int i = storeyFieldIndex(shell::trimSpaces(column));
  // The columns count from 1 while the cells of storeyGridRow count from 0: field 4 gives column
  // 4, which is cell 3. An unknown field name gives 0.
  return i < 0 ? 0 : columns[std::size_t(i)];
}

// Counts by the storey name: names starting with B go to 0, numbers to 1, names starting with P to
// 2. Rows named B1, F, 1, 2, P1 and a blank roof give 1, 2, 1, since F and the blank fall in no
// group.
std::array<int, 3> storeyComposition(const std::vector<StoreyRow>& rows) {
  std::array<int, 3> counts{};
  for (const StoreyRow& r : rows) {
    const std::string name = shell::trimSpaces(r.vertical());
    if (name.empty()) continue;
    if (strictNumber(name)) ++counts[1];
    else if (name[0] == 'B') ++counts[0];
    else if (name[0] == 'P') ++counts[2];
  }
  return counts;
}

std::array<std::string, kStoreyFieldCount> storedStoreyValues(const StoreyGridRow& c, const StoreyLists& lists) {
  const auto right = [](const std::string& cell, int width) {
    const std::string t = shell::trimSpaces(cell);
    return t.empty() ? std::string(std::size_t(width), ' ') : alignRight(t, width);
  };
  // The cell is not trimmed here, so a size that markCell set right keeps its leading spaces.
  const auto left = [](const std::string& cell, int width) {
    return cell.empty() ? std::string(std::size_t(width), ' ') : alignLeft(cell, width);
  };
  const auto asIs = [](const std::string& cell, int width) { return cell.empty() ? std::string(std::size_t(width), ' ') : cell; };
  // Entries 0 and 1, the storey's names, are left as empty strings; the grid's name cells are not
  // turned back.
  std::array<std::string, kStoreyFieldCount> v;
  v[2] = right(c[1], 5);
  v[3] = right(c[2], 5);
  v[4] = Con_Conv(lists, c[3], 1);
  v[5] = Con_Conv(lists, c[4], 1);
  v[6] = asIs(c[11], 3);
  v[7] = asIs(c[12], 3);
  v[8] = left(c[5], 2);
  v[9] = left(c[6], 8);
  v[10] = asIs(c[13], 4);
  v[11] = left(c[7], 2);
  v[12] = left(c[8], 8);
  v[13] = asIs(c[14], 4);
  v[14] = left(c[9], 8);
  v[15] = asIs(c[15], 4);
  return v;
}

std::array<std::string, kStoreyFieldCount> storedRoofValues(const StoreyGridRow& roof, const StoreyLists& lists) {
  std::array<std::string, kStoreyFieldCount> v;
  const std::array<int, kStoreyFieldCount> widths{2, 2, 5, 5, 1, 1, 3, 3, 2, 8, 4, 2, 8, 4, 8, 4};
  for (std::size_t i = 2; i < v.size(); ++i) v[i] = std::string(std::size_t(widths[i]), ' ');
  // The roof keeps just this one value from its cells; the loop above has filled its other fields
  // from 2 on with spaces of their width.
  v[5] = Con_Conv(lists, roof[4], 1);
  return v;
}

void updateStoreyRow(platform::db::Connection& project, const StoreyGridRow& cells, const StoreyLists& lists,
                     const std::optional<StoreyGridRow>& roof) {
  // A caller that holds a transaction (a paste of several rows) keeps it.
  platform::db::TransactionScope tx(project, platform::db::TxMode::Deferred);
  // Both keys come from cell 10 of their row, and both updates run before the single commit, so a
  // storey and its roof are saved together.
  updateStoreyValues(project, std::atoi(cells[10].c_str()), storedStoreyValues(cells, lists));
  if (roof) updateStoreyValues(project, std::atoi((*roof)[10].c_str()), storedRoofValues(*roof, lists));
  tx.commit();
}

namespace {

// The girder level at the top of a storey, "" for the roof row.
std::string topLevel(const std::vector<StoreyRow>& rows, std::size_t i) {
  const std::string name = shell::trimSpaces(rows[i].vertical());
  if (name.empty()) return {};
  if (name == "F") return "FG";
  // The top of a basement belongs to the level above it: B3 gives B2G, and B1 gives 1G.
  if (name[0] == 'B') {
    const int n = std::atoi(name.c_str() + 1);
    return n <= 1 ? "1G" : "B" + std::to_string(n - 1) + "G";
  }
  if (name[0] == 'P') {
    // Rows run from the bottom up with the roof last, so the row just before the last is the
    // highest. With P1, P2 and the roof at the end, P2 gives PRG and P1 gives 2PG.
    if (i + 2 == rows.size()) return "PRG";
    return std::to_string(std::atoi(name.c_str() + 1) + 1) + "PG";
  }
  // An ordinary storey: the highest one carries the roof girders.
  const bool highest = i + 1 >= rows.size() || shell::trimSpaces(rows[i + 1].vertical()).empty() || shell::trimSpaces(rows[i + 1].vertical())[0] == 'P';
  // Highest means that the next row is missing, blank or starts with P. With 1, 2, 3 and P1,
  // storey 3 gives RG and storey 2 gives 3G.
  if (highest) return "RG";
  return std::to_string(std::atoi(name.c_str()) + 1) + "G";
}

// The kind decides the side: a size without a kind is set right, a mark with one is set left, and
// a blank mark is stored as 0 set right in 8 places.
std::string depthOrMark(const std::string& kind, const std::string& mark) {
  const std::string t = shell::trimSpaces(mark);
  if (t.empty()) return "       0";
  const std::string v = shell::trimSpaces(kind).empty() ? alignRight(t, 8) : alignLeft(t, 8);
  return shell::trimSpaces(v).empty() ? "       0" : v;
}

}  // namespace

std::vector<SimpleStoreyLine> simpleStoreyLines(const std::vector<StoreyRow>& rows, const StoreyLists& lists) {
  std::vector<SimpleStoreyLine> lines;
  for (std::size_t k = rows.size(); k-- > 0;) {
    const StoreyRow& r = rows[k];
    const auto& v = r.values;
    SimpleStoreyLine c;
    const std::string level = topLevel(rows, k);
    c[0] = (shell::trimSpaces(v[0]).empty() ? v[1] : v[0]) + "階" + (level.empty() ? "" : "／ " + level);
    c[1] = shell::trimSpaces(v[2]);
    c[2] = shell::trimSpaces(v[3]);
    c[3] = Con_Conv(lists, v[4], 0);
    c[4] = Con_Conv(lists, v[5], 0);
    c[5] = v[8];
    c[6] = shell::trimSpaces(v[9]);
    c[7] = v[11];
    c[8] = shell::trimSpaces(v[12]);
    // The list is still empty only while the roof line is built, so the roof alone gets no S.
    c[9] = lines.empty() ? "" : "S";
    c[10] = shell::trimSpaces(v[14]).empty() ? "" : v[14];
    // The key sits in cell 11 here, not in 10 as in storeyGridRow, because the S cell moves the
    // later cells on by one. The two cell layouts must not be mixed when saving.
    c[11] = std::to_string(r.key);
    c[12] = v[6];
    c[13] = v[7];
    c[14] = v[10];
    c[15] = v[13];
    c[16] = v[15];
    c[17] = v[0];
    c[18] = v[1];
    c[19] = shell::trimSpaces(r.seq);
    lines.push_back(c);
  }
  return lines;
}

std::array<std::string, kStoreyFieldCount> simpleStoredValues(const SimpleStoreyLine& c, bool roof, const StoreyLists& lists) {
  // The first listed strength stands in for a blank strength cell; with no strengths listed, a
  // space does.
  const std::string first = lists.strengths.empty() ? " " : lists.strengths.front().code;
  const auto right = [](const std::string& cell, int width, const std::string& empty) {
    const std::string t = shell::trimSpaces(cell);
    return t.empty() ? empty : alignRight(t, width);
  };
  const auto asIs = [](const std::string& cell, int width) { return cell.empty() ? std::string(std::size_t(width), ' ') : cell; };
  std::array<std::string, kStoreyFieldCount> v;
  v[2] = right(c[1], 5, "     ");
  v[3] = right(c[2], 5, roof ? "     " : "    1");
  // The roof may keep field 4 blank, but field 5 falls back to the first strength on every line,
  // the roof included.
  v[4] = shell::trimSpaces(c[3]).empty() ? (roof ? " " : first) : Con_Conv(lists, c[3], 1);
  v[5] = shell::trimSpaces(c[4]).empty() ? first : Con_Conv(lists, c[4], 1);
  v[6] = asIs(c[12], 3);
  v[7] = asIs(c[13], 3);
  v[8] = roof || c[5].empty() ? "  " : alignLeft(c[5], 2);
  // Field 8 must be set before this, because depthOrMark reads the kind from it to choose the
  // side; fields 11 and 12 depend on each other in the same way.
  v[9] = roof ? std::string(8, ' ') : depthOrMark(v[8], c[6]);
  v[10] = asIs(c[14], 4);
  v[11] = roof || c[7].empty() ? "  " : alignLeft(c[7], 2);
  v[12] = roof ? std::string(8, ' ') : depthOrMark(v[11], c[8]);
  v[13] = asIs(c[15], 4);
  v[14] = roof ? std::string(8, ' ') : shell::trimSpaces(c[10]).empty() ? "       0" : alignLeft(c[10], 8);
  v[15] = asIs(c[16], 4);
  return v;
}

void saveSimpleStoreys(platform::db::Connection& project, const std::vector<SimpleStoreyLine>& lines, const StoreyLists& lists) {
  platform::db::Transaction tx = project.begin();
  // The first line is saved as the roof, whatever its name cell says, so the lines must keep the
  // order simpleStoreyLines gave them.
  for (std::size_t i = 0; i < lines.size(); ++i)
    updateStoreyValues(project, std::atoi(lines[i][11].c_str()), simpleStoredValues(lines[i], i == 0, lists));
  tx.commit();
}

// Lines and columns count from 1. Of the roof's columns 2 to 11, only 5 is open.
bool simpleLockedCell(GridCell c) { return c.line == 1 && ((c.col >= 2 && c.col <= 4) || (c.col >= 6 && c.col <= 11)); }

bool simpleCarries(GridCell to, int lines) {
  // The last line has no line below it from which a value could be carried up.
  if (to.line >= lines) return false;
  if (to.line == 1) return to.col == 5 || to.col == 6;
  return true;
}

// The flag up chooses between moving along a line and moving up a column. A first target is worked
// out from the geometry alone, and one that lands on a locked roof cell is then replaced.
GridCell simpleEnterMove(GridCell from, bool up, bool backwards, int lines) {
  const int r = from.line, c = from.col, n = lines;
  GridCell to = from;
  if (!up) {
    if (!backwards) {
      if (c <= 4) to = {r, c + 1};
      else if (c == 5) to = r == 1 ? from : GridCell{r, 7};
      else if (c == 7 || c == 9) to = {r, c + 2};
      else if (c == 11) to = r == 2 ? GridCell{1, 5} : r > 1 ? GridCell{r - 1, 2} : from;
      else to = {r, c + 1};
    } else {
      // The way back mirrors this: column 2 leads to column 11 of the line below, and on the last
      // line the cursor stays.
      if (c <= 2) to = r < n ? GridCell{r + 1, 11} : from;
      else if (c == 11 || c == 9 || c == 7) to = {r, c - 2};
      else if (c == 5 && r == 1) to = {2, 11};
      else to = {r, c - 1};
    }
  } else if (!backwards) {
    // Above the roof the move wraps to the last line of the next column.
    if (r != 1) to = {r - 1, c};
    else if (c < 10) to = {n, c + 1};
  } else {
    if (r != n) to = {r + 1, c};
    else if (c == 11) to = {2, 9};
    else if (c == 9) to = {2, 7};
    else if (c == 7) to = {1, 5};
    else if (c >= 3) to = {1, c - 1};
  }
  if (to == from || !simpleLockedCell(to)) return to;
  // A locked cell of the roof line: the next column from the bottom when leaving line 2, else
  // the previous column on line 2, else the girder column of the last line.
  if (r == 2) {
    if (c == 11) return {2, 11};
    const int next = c == 5 ? 7 : c == 7 ? 9 : c == 9 ? 11 : c + 1;
    return {n, next};
  }
  if (backwards || c != 5) return {2, std::max(2, c - 1)};
  return {n, 7};
}

std::string compositionRangeMessage(int box) {
  switch (box) {
    case 0: return "地下階は、０から９の範囲で入力してください。";
    case 1: return "一般階は、０から８０の範囲で入力してください。";
    default: return "ＰＨ階は、０から５の範囲で入力してください。";
  }
}

// The counts must come in the order storeyComposition returns them. Only the row with the smallest
// key is written, and an empty table is left empty.
void Kousei_Save(platform::db::Connection& project, const std::array<int, 3>& counts) {
  project.exec("UPDATE 物件概要１ SET 階構成地下 = ?, 階構成一般 = ?, 階構成ペント = ? WHERE キー = (SELECT min(キー) FROM 物件概要１)",
               {platform::db::val(counts[0]), platform::db::val(counts[1]), platform::db::val(counts[2])});
}

// Steps to the nearest keyed column on the chosen side, so 5 goes right to 7 and 7 goes left to 5;
// at either end the column is returned unchanged.
int simpleArrowColumn(int col, bool right) {
  static constexpr std::array<int, 7> kKeyed{2, 3, 4, 5, 7, 9, 11};
  if (right) {
    for (int c : kKeyed)
      if (c > col) return c;
    return col;
  }
  for (auto it = kKeyed.rbegin(); it != kKeyed.rend(); ++it)
    if (*it < col) return *it;
  return col;
}

SimpleGridPlace simpleGridPlace(int lines) {
  if (lines >= 20) return {kSimpleGridTop, kSimpleGridDesignHeight};
  SimpleGridPlace p;
  const double extra = lines == 0 ? 0 : lines <= 5 ? 30 : 0;
  // One row more than the lines is counted, and 0.5 is added so that the cast rounds: 10 lines
  // give 271.5 * 11 + 0.5 = 2987.
  p.height = static_cast<int>(271.5 * (lines + 1) + extra + 0.5);
  // The top moves down by 290 for each line fewer. At 19 lines the added part is 5510 - 5510 = 0,
  // which meets the fixed place used from 20 lines on; at 10 lines it is 2610.
  p.top = kSimpleGridTop + 5510 - 290 * lines;
  return p;
}

}  // namespace estimator::project::header
