/*
 * Converts take-off rows between three forms: the texts of grid cells (MiscRow), padded field
 * values (MiscRecord) and database rows. Loading runs readMisc, then miscRows; saving runs
 * miscRecords, then writeMisc. Two constant lists hold the layout: storedColumns gives the order
 * and width of the table's fields and the grid column behind them, miscGridColumns describes the
 * grid's columns by position. A record's values match storedColumns by index, so both directions
 * depend on that order. The padding follows the alignment, which is settled from a row's texts
 * alone.
 */
#include "estimator/takeoff/misc/misc_takeoff.h"

#include <algorithm>

#include "estimator/lists/common/list_format.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/transaction_scope.h"
#include "platform/db/value.h"

namespace estimator::takeoff::misc {

namespace rec = shell::records;
using platform::db::Value;

namespace {

using G = MiscGroup;

// Where a stored column comes from: a grid column (0: none; 31 stands for 31 and 32 joined).
struct StoredColumn {
  const char* name;
  int width;
  int gridColumn;
};

// The position here is the index into MiscRecord::values and the order of the INSERT list, so a
// new column has to keep the rest in step. The widths agree with the grid's: 継手箇所 takes 3
// characters, 2 from grid column 31 and 1 from column 32.
const std::vector<StoredColumn>& storedColumns() {
  static const std::vector<StoredColumn> v = {
      {"ＳＥＱ", 4, 38},         {"区分Ｚ９", 2, 0},       {"部位", 2, 2},           {"記号", 8, 3},
      {"階１", 2, 4},            {"階２", 2, 5},           {"場所名", 12, 6},        {"倍数", 2, 9},
      {"コンクリート強度", 1, 10}, {"コンクリート符号", 1, 11}, {"コンクリートＨ", 4, 12}, {"コンクリートＷ", 5, 13},
      {"コンクリートＬ", 5, 14},  {"コンクリート倍数", 2, 15}, {"型枠種別", 1, 16},      {"型枠符号", 1, 17},
      {"型枠Ｗ", 5, 18},          {"型枠Ｌ", 5, 19},         {"型枠倍数", 2, 20},      {"部材種別", 1, 21},
      {"名称", 3, 22},            {"スパイラル指示", 1, 23},  {"材種", 1, 24},          {"径１", 2, 25},
      {"径２", 2, 26},            {"鉄筋符号", 1, 27},       {"鉄筋長さ", 5, 28},      {"定着長さ", 4, 29},
      {"継手長さ", 4, 30},        {"継手箇所", 3, 31},       {"真数", 3, 33},          {"個所", 2, 36},
      {"鉄筋倍数", 2, 0},         {"ＩＤ", 5, 37},           {"躯体区分", 2, 7},       {"PC区分", 1, 8},
      {"真数長さ", 6, 34},        {"真数ピッチ", 4, 35},
  };
  return v;
}

// Returns the index of a stored column by its exact UTF-8 name, or -1. miscRecords indexes with
// the results for 階１ and 階２ unchecked, so both names must stay in the list.
int columnAt(std::string_view name) {
  const auto& v = storedColumns();
  for (std::size_t i = 0; i < v.size(); ++i)
    if (name == v[i].name) return int(i);
  return -1;
}

std::string sqlName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The text with each double-byte character as a blank, cut or padded to `width` characters.
std::string fitted(std::string_view text, int width, bool padLeft) {
  // Most fields are ASCII: cut or pad the bytes directly.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // One byte is one character here. The text is cut before the padding is counted, so the
    // subtraction on unsigned sizes can't wrap: "12" at width 5 padded on the left gets 3 blanks.
    std::string out(text.substr(0, std::min(text.size(), std::size_t(width))));
    out.insert(padLeft ? out.begin() : out.end(), std::size_t(width) - out.size(), ' ');
    return out;
  }
  // Counts by code point, not by UTF-8 byte, since a byte cut could split a character. A replaced
  // character leaves one blank, so the text after it keeps its place.
  std::u32string cps = rec::codePoints(text);
  for (char32_t& c : cps)
    if (!rec::singleByteChar(c)) c = U' ';
  if (cps.size() > std::size_t(width)) cps.resize(std::size_t(width));
  const std::u32string pad(std::size_t(width) - cps.size(), U' ');
  return rec::utf8Text(padLeft ? pad + cps : cps + pad);
}

// A length as the row format takes it for a number: "40D" (a number and D) or "S2", "2S1" (a
// number or nothing, S and 1-4).
bool lengthNumber(const std::string& trimmed) {
  if (trimmed.empty()) return false;
  if (shell::isNumericText(trimmed)) return true;
  const std::size_t n = trimmed.size();
  if (trimmed.back() == 'D') return shell::isNumericText(trimmed.substr(0, n - 1));
  // "2S1": the second last character is S, the last lies in 1-4, and the "2" before them must be
  // numeric. "S2" leaves nothing before the S, which also passes.
  if (n >= 2 && trimmed[n - 2] == 'S' && trimmed[n - 1] >= '1' && trimmed[n - 1] <= '4') {
    const std::string before = shell::trimSpaces(trimmed.substr(0, n - 2));
    return before.empty() || shell::isNumericText(before);
  }
  return false;
}

}  // namespace

const MiscTableKind& miscTable(MiscTable which) {
  static const MiscTableKind z9{"雑拾い", "Z9"};
  static const MiscTableKind za{"雑拾いＡ", "ZA"};
  return which == MiscTable::Z9 ? z9 : za;
}

// Column c sits at index c-1, and the list must hold kMiscColumns entries: miscNumber,
// alignedRight and miscRecords index it with that constant as their one upper bound.
const std::vector<MiscGridColumn>& miscGridColumns() {
  static const std::vector<MiscGridColumn> v = {
      {"区分Ｚ９", 2, G::Text, -1, ""},
      {"部位", 2, G::Text, 30, "部位"},
      {"記号", 8, G::Text, 100, "記号"},
      {"階１", 2, G::Storey, 2, "階(1)"},
      {"階２", 2, G::Storey, 2, "階(2)"},
      {"場所名", 12, G::Text, 0, "場所名"},
      {"躯体区分", 2, G::Number, 1, "躯体区分"},
      {"PC区分", 1, G::Text, 1, "PC区分"},
      {"倍数", 2, G::Number, 1, "総倍数"},
      {"コンクリート強度", 1, G::Text, 13, "ｺﾝｸﾘｰﾄ強度"},
      {"コンクリート符号", 1, G::Text, 4, "ｺﾝｸﾘｰﾄ符号"},
      {"コンクリートＨ", 4, G::Number, 1, "ｺﾝｸﾘｰﾄ高さ"},
      {"コンクリートＷ", 5, G::Number, 1, "ｺﾝｸﾘｰﾄ巾"},
      {"コンクリートＬ", 5, G::Number, 1, "ｺﾝｸﾘｰﾄ長さ"},
      {"コンクリート倍数", 2, G::Number, 1, "ｺﾝｸﾘｰﾄ個所"},
      {"型枠種別", 1, G::Text, 13, "型枠種別"},
      {"型枠符号", 1, G::Text, 4, "型枠符号"},
      {"型枠Ｗ", 5, G::Number, 1, "型枠巾"},
      {"型枠Ｌ", 5, G::Number, 1, "型枠長さ"},
      {"型枠倍数", 2, G::Number, 1, "型枠個所"},
      {"部材種別", 1, G::Text, 2, "鉄筋部材種別"},
      {"名称", 3, G::Text, 0, "鉄筋名称"},
      {"スパイラル指示", 1, G::Text, 3, "鉄筋ｽﾊﾟｲﾗﾙ"},
      {"材種", 1, G::Text, 13, "鉄筋材種"},
      {"径１", 2, G::Number, 1, "鉄筋径①"},
      {"径２", 2, G::Number, 1, "鉄筋径②"},
      {"鉄筋符号", 1, G::Text, 4, "鉄筋符号"},
      {"鉄筋長さ", 5, G::Number, 1, "鉄筋長さ"},
      {"定着長さ", 4, G::Length, 2, "鉄筋定着長さ"},
      {"継手長さ", 4, G::Length, 2, "鉄筋継手長さ"},
      {"継手箇所", 2, G::Number, 1, "継手個所"},
      {"継手箇所", 1, G::Number, 1, "継手個所"},
      {"真数", 3, G::Number, 1, "真数"},
      {"真数長さ", 6, G::Number, 1, "真数長さ"},
      {"真数ピッチ", 4, G::Number, 1, "真数ピッチ"},
      {"個所", 2, G::Number, 1, "個所"},
      {"ＩＤ", 5, G::Number, 1, "ＩＤ"},
      {"ＳＥＱ", 4, G::Text, -1, ""},
  };
  return v;
}

const std::string& MiscRow::cell(int column) const {
  static const std::string none;
  return column >= 1 && std::size_t(column) <= cells.size() ? cells[std::size_t(column - 1)] : none;
}

// Compares exactly: "**" with a blank after it is a data row.
bool isMiscComment(const MiscRow& row) { return row.cell(2) == "**"; }

bool miscNumber(const MiscRow& row, int column) {
  if (column < 1 || column > kMiscColumns) return false;
  const std::string t = shell::trimSpaces(row.cell(column));
  switch (miscGridColumns()[std::size_t(column - 1)].group) {
    case G::Text: return false;
    case G::Number: return t.empty() || shell::isNumericText(t);
    case G::Length: return t.empty() || lengthNumber(t);
    case G::Storey: return shell::isNumericText(t);
  }
  return false;
}

// A number cell stays on the right even with a word in it, while a storey follows its text: "3"
// goes right, "RF" left.
bool alignedRight(const MiscRow& row, int column) {
  if (column < 1 || column > kMiscColumns || isMiscComment(row)) return false;
  switch (miscGridColumns()[std::size_t(column - 1)].group) {
    case G::Text: return false;
    case G::Number:
    case G::Length: return true;
    case G::Storey: return miscNumber(row, column);
  }
  return false;
}

std::string MiscRecord::value(std::string_view column) const {
  const int i = columnAt(column);
  return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : std::string();
}

const std::vector<std::string>& miscColumnNames() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> out;
    for (const StoredColumn& c : storedColumns()) out.emplace_back(c.name);
    return out;
  }();
  return v;
}

std::vector<MiscRecord> miscRecords(MiscTable which, const std::vector<MiscRow>& rows) {
  const auto& columns = miscGridColumns();
  std::vector<MiscRecord> out;
  for (const MiscRow& row : rows) {
    // Each cell padded to its edit length as it is aligned: a text in a number cell where it
    // shows, a number trimmed first.
    std::vector<std::string> cell(std::size_t(kMiscColumns) + 1);
    // Set by a cell that still has something in it once fitted has run, so a row of nothing but
    // double-byte characters counts as empty.
    bool any = false;
    for (int c = 1; c <= kMiscColumns; ++c) {
      const bool right = alignedRight(row, c);
      // " 12" in a 5-wide number cell is trimmed and stored as "   12"; a text such as "A " keeps
      // its trailing blank and is stored as "   A ".
      const std::string text = right && miscNumber(row, c) ? shell::trimSpaces(row.cell(c)) : row.cell(c);
      cell[std::size_t(c)] = fitted(text, columns[std::size_t(c - 1)].width, right);
      if (c != 1 && c != kMiscColumns && !shell::isBlankText(cell[std::size_t(c)])) any = true;
    }
    if (!any) continue;
    const bool comment = isMiscComment(row);
    MiscRecord r;
    r.key = int(out.size()) + 1;
    r.colour = row.colour;
    for (const StoredColumn& s : storedColumns()) {
      std::string v;
      // Both cells are already at full width, so "3" and "5" join as " 35", with the tenths in the
      // third place where miscRows looks for them.
      if (s.gridColumn == 31) v = cell[31] + cell[32];
      else if (s.gridColumn > 0) v = cell[std::size_t(s.gridColumn)];
      else if (std::string_view(s.name) == "区分Ｚ９") v = miscTable(which).code;
      else v = std::string(std::size_t(s.width), ' ');
      r.values.push_back(std::move(v));
    }
    if (!comment) {
      // Comment rows skip this because their text runs across the storey fields. 階１ is formatted
      // first, as 階２ is compared with its formatted value.
      std::string& first = r.values[std::size_t(columnAt("階１"))];
      std::string& last = r.values[std::size_t(columnAt("階２"))];
      first = lists::common::Kai_Format(first);
      last = shell::Same_Blank(lists::common::Kai_Format(last), first);
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<MiscRow> miscRows(const std::vector<MiscRecord>& records) {
  std::vector<MiscRow> out;
  out.reserve(records.size());
  const auto& stored = storedColumns();
  for (const MiscRecord& r : records) {
    MiscRow row;
    row.cells.assign(std::size_t(kMiscColumns), std::string());
    row.colour = r.colour;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      const StoredColumn& s = stored[i];
      const std::string v = i < r.values.size() ? r.values[i] : std::string();
      std::string_view name = s.name;
      if (name == "区分Ｚ９") {
        row.cells[0] = shell::trimRight(v);
      } else if (s.gridColumn == 31) {
        // Whole part and tenths: the value's first two characters and its third.
        std::u32string cps = rec::codePoints(v);
        // Pads or cuts to exactly three characters so that both substr calls stay in range: " 35"
        // gives " 3" and "5", and an empty value two empty cells.
        cps.resize(3, U' ');
        row.cells[30] = shell::trimRight(rec::utf8Text(cps.substr(0, 2)));
        row.cells[31] = shell::trimRight(rec::utf8Text(cps.substr(2, 1)));
      } else if (s.gridColumn == kMiscColumns) {
        row.cells[std::size_t(s.gridColumn - 1)] = v;
      } else if (name == "真数長さ" || name == "真数ピッチ") {
        row.cells[std::size_t(s.gridColumn - 1)] = shell::trimSpaces(v);
      } else if (s.gridColumn > 0) {
        // Leading blanks stay, since in a comment row they are part of the line; the screen's row
        // format trims the numbers of data rows. 鉄筋倍数 has no grid column and reaches no branch, so
        // its stored value isn't shown.
        row.cells[std::size_t(s.gridColumn - 1)] = shell::trimRight(v);
      }
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<MiscRecord> readMisc(platform::db::Connection& project, MiscTable which) {
  const platform::db::Rows rows = project.query("SELECT * FROM " + sqlName(miscTable(which).table) + " ORDER BY キー");
  std::vector<int> at;
  // Positions are looked up by name, so the table's own column order doesn't matter. A negative
  // position makes the value an empty string, which keeps the record's values in line with
  // storedColumns.
  for (const StoredColumn& s : storedColumns()) at.push_back(rows.columnIndex(s.name));
  const int keyAt = rows.columnIndex("キー"), colourAt = rows.columnIndex("行色属性");
  std::vector<MiscRecord> out;
  out.reserve(rows.size());
  for (const platform::db::Rows::Row r : rows) {
    MiscRecord m;
    m.key = keyAt >= 0 ? int(platform::db::asInt(r[std::size_t(keyAt)])) : 0;
    for (int i : at) {
      const Value& v = i >= 0 ? r[std::size_t(i)] : Value();
      m.values.push_back(platform::db::isNull(v) ? std::string() : platform::db::asText(v));
    }
    const Value& colour = colourAt >= 0 ? r[std::size_t(colourAt)] : Value();
    if (!platform::db::isNull(colour)) m.colour = std::int32_t(platform::db::asInt(colour));
    out.push_back(std::move(m));
  }
  return out;
}

void writeMisc(platform::db::Connection& project, MiscTable which, const std::vector<MiscRecord>& records) {
  constexpr std::int32_t kWhite = 16777215;
  const MiscTableKind& kind = miscTable(which);
  const auto& stored = storedColumns();
  const int codeAt = columnAt("区分Ｚ９");
  // Taken before the DELETE, so the emptied table and the new rows take effect together at commit.
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM " + sqlName(kind.table));
  // The key and colour come first here, and the loop below must push its values in this same
  // order, since the marks are bound by position.
  std::string names = "キー, 行色属性", marks = "?, ?";
  for (const StoredColumn& s : stored) {
    names += ", " + sqlName(s.name);
    marks += ", ?";
  }
  platform::db::Statement insert =
      project.prepare("INSERT INTO " + sqlName(kind.table) + " (" + names + ") VALUES (" + marks + ")");
  std::vector<Value> values;
  values.reserve(stored.size() + 2);
  for (const MiscRecord& r : records) {
    values.clear();
    values.push_back(platform::db::val(r.key));
    Value colour = platform::db::Null{};
    // White, like no colour at all, is stored as Null, so a row painted white loads without a
    // colour.
    if (r.colour && *r.colour != kWhite) colour = std::int64_t{*r.colour};
    values.push_back(std::move(colour));
    for (std::size_t i = 0; i < stored.size(); ++i) {
      std::string_view v = i < r.values.size() ? std::string_view(r.values[i]) : std::string_view();
      // The table's code, whatever the row was loaded with.
      if (int(i) == codeAt) v = kind.code;
      values.push_back(fitted(v, stored[i].width, false));
    }
    insert.executeWith(values);
  }
  tx.commit();
}

}  // namespace estimator::takeoff::misc
