/*
 * Describes the two-line column record once and hands that description to the shared list code,
 * which does the reading, writing and conversion. The layout is the base: the table description
 * points to it, the field captions of the heading are derived from it, and the mark functions look
 * columns up in it. Each description is a function-local static, built on first use and then
 * shared by reference for the rest of the run. Field positions, locked cells and group captions
 * are written out separately, so a field that moves must be changed in each of them.
 */
#include "estimator/lists/column/column_list.h"

#include <algorithm>

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/record_fields.h"
#include "estimator/shell/field_text.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8.h"

namespace estimator::lists::column {

using platform::db::Connection;
using platform::db::Value;
using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

namespace {

using namespace common::record_fields;

// Each entry gives the column name, the first cell counted from 1 and the width in cells, so 断面短辺
// at 18 with width 4 takes cells 18 to 21. The names are the keys by which the mark dialog and
// ColumnMark::value find a field.
RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kColumnCells;
  // Cells 1 and 2 carry the line's 区分, so typing starts at 3.
  l.firstInputCell = 3;
  RecordLine c1;
  c1.codeLetters = "C1";
  // The last cell of 集計部位; ＳＥＱ at 106-109 lies beyond it although it is a field of this line.
  c1.lastInputCell = 105;
  c1.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      f("コンクリート強度", 15, 1, kCode),
      f("型枠種別", 16, 1, kCode),
      f("形状コード", 17, 1, kLetters),
      n("断面短辺", 18, 4),
      n("断面長辺", 22, 4),
      f("主筋１材種", 26, 1, kCode), n("主筋１径", 27, 2), n("主筋１本数", 29, 2),
      f("主筋２材種", 31, 1, kCode), n("主筋２径", 32, 2), n("主筋２本数", 34, 2),
      f("径違い１下材種", 36, 1, kCode), n("径違い１下径", 37, 2),
      f("径違い１上材種", 39, 1, kCode), n("径違い１上径", 40, 2), n("径違い１本数", 42, 2),
      f("補強１指示", 44, 1, kLetters), f("補強１材種", 45, 1, kCode), n("補強１径", 46, 2),
      n("補強１長さ", 48, 4), n("補強１本数", 52, 2),
      f("フープ一般タイプ", 54, 1, kLetters), f("フープ一般材種", 55, 1, kCode), n("フープ一般径", 56, 2),
      n("フープ一般ピッチ", 58, 3), n("フープ一般長さ", 61, 5), f("フープ一般溶接", 66, 1, kDigits),
      f("フープ仕口タイプ", 67, 1, kLetters), f("フープ仕口材種", 68, 1, kCode), n("フープ仕口径", 69, 2),
      n("フープ仕口ピッチ", 71, 3), n("フープ仕口長さ", 74, 5), f("フープ仕口溶接", 79, 1, kDigits),
      f("ダイヤタイプ", 80, 1, kLetters), f("ダイヤ材種", 81, 1, kCode), n("ダイヤ径", 82, 2),
      n("ダイヤピッチ", 84, 3), n("ダイヤ長さ", 87, 5),
      f("拘束筋材種", 92, 1, kCode), n("拘束筋径", 93, 2), n("拘束筋ピッチ", 95, 3), n("拘束筋長さ", 98, 4),
      n("拘束筋本数", 102, 2),
      f("集計部位", 104, 2, kLetters),
      // Enter and Shift+Enter in the sequence number go back to the line's first field.
      RecordField{"ＳＥＱ", 106, 4, -1, Justify::Never, {0, 3}, {0, 3}},
  };
  RecordLine c2;
  c2.codeLetters = "C2";
  c2.lastInputCell = 104;
  // The locked cells are the gaps between the fields listed below.
  c2.lockedCells = columnLockedCells();
  c2.fields = {
      f("参照記号", 3, 8, kMark),
      f("参照階", 11, 2, kName, Justify::StoreyNumber),
      f("柱種別", 15, 1, kDigits),
      f("主筋３材種", 26, 1, kCode), n("主筋３径", 27, 2), n("主筋３本数", 29, 2),
      f("径違い２下材種", 36, 1, kCode), n("径違い２下径", 37, 2),
      f("径違い２上材種", 39, 1, kCode), n("径違い２上径", 40, 2), n("径違い２本数", 42, 2),
      f("補強２指示", 44, 1, kLetters), f("補強２材種", 45, 1, kCode), n("補強２径", 46, 2),
      n("補強２長さ", 48, 4), n("補強２本数", 52, 2),
      f("フープ一般材種_中子", 55, 1, kCode), n("フープ一般径_中子", 56, 2), n("フープ一般長さ_中子", 61, 5),
      f("フープ仕口材種_中子", 68, 1, kCode), n("フープ仕口径_中子", 69, 2), n("フープ仕口長さ_中子", 74, 5),
      f("Ｓサブタイプ", 80, 1, kLetters), f("Ｓサブ材種", 81, 1, kCode), n("Ｓサブ径", 82, 2),
      n("Ｓサブピッチ", 84, 3), n("Ｓサブ長さ", 87, 5),
      f("記号印刷", 104, 1, kPrintMark),
  };
  // The order is relied on by index: lines[0] is C1 and lines[1] is C2 in the heading, in
  // columnMarkLines and in the mark dialog.
  l.lines = {c1, c2};
  return l;
}

}  // namespace

const RecordLayout& columnRecordLayout() {
  // Lives until the program ends, which is what lets columnTable keep a plain pointer to it.
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& columnTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kColumnTable;
    t.layout = &columnRecordLayout();
    // Columns with a constant text, which have no field in the layout.
    t.fixedColumns = {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}, {"空白１", "  "}, {"空白２", "     "}};
    // The cells that decide whether a mark is blank. ＳＥＱ is left out, so a mark holding nothing
    // but a sequence number counts as blank.
    t.content[0] = {{3, 105}};
    t.content[1] = {{3, 104}};
    // The call to columnTable() runs when a mark is formatted, after the static is complete;
    // calling it while the table is still being built would re-enter its own initialisation.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(columnTable(), values); };
    return t;
  }();
  return table;
}

const std::vector<int>& columnLockedCells() {
  // Both ends of a range are included: {13, 14} locks the two cells between 参照階, which ends at 12,
  // and 柱種別 at 15. A new C2 field needs its cells taken out of this list. Cells 106-109 are not
  // listed.
  static const std::vector<int> cells = [] {
    std::vector<int> out;
    for (auto [a, b] : {std::pair{13, 14}, {16, 25}, {31, 35}, {54, 54}, {58, 60}, {66, 67}, {71, 73}, {79, 79},
                        {92, 103}, {105, 105}})
      for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
  }();
  return cells;
}

std::string ColumnMark::value(std::string_view column) const {
  // The index is negative for an unknown name; a record with fewer values than the layout has
  // fields also gives "" instead of reading past its end.
  const int i = shell::records::columnIndex(columnRecordLayout(), column);
  return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : std::string();
}

std::vector<std::u32string> columnMarkLines(const common::ListMark& mark) {
  std::vector<std::u32string> lines = shell::records::encodeRecord(columnRecordLayout(), mark.values);
  // Cuts the C2 line after its last locked cell; the four cells beyond belong to ＳＥＱ on C1 alone.
  lines[1].resize(105);
  return lines;
}

namespace {

// The caption of a field under its group, by what the field holds.
std::string fieldCaption(std::string_view column) {
  // Names that need a caption of their own are matched whole, before the suffixes are tried.
  static const std::pair<std::string_view, std::string_view> own[] = {
      {"階１", "(1)"}, {"階２", "(2)"}, {"断面短辺", "X方向"}, {"断面長辺", "Y方向"}, {"参照記号", "記 号"}, {"参照階", "階"}};
  for (const auto& [c, caption] : own)
    if (column == c) return std::string(caption);
  // The first matching suffix wins, so the longer ones must stand ahead: 径違い１下径 also ends with 径
  // and would lose its 下 if that entry came first.
  static const std::pair<std::string_view, std::string_view> kinds[] = {
      {"下材種", "下材"}, {"下径", "下径"}, {"上材種", "上材"}, {"上径", "上径"}, {"材種", "材"}, {"径", "径"},
      {"本数", "本数"}, {"タイプ", "ﾀｲﾌﾟ"}, {"ピッチ", "ﾋﾟｯﾁ"}, {"長さ", "長さ"}, {"溶接", "溶接"}, {"指示", "指示"}};
  std::string_view name = column;
  // Inner ties share the captions of the outer hoops: フープ一般径_中子 is read as フープ一般径 and gives 径.
  if (name.ends_with("_中子")) name.remove_suffix(std::string_view("_中子").size());
  for (const auto& [suffix, caption] : kinds)
    if (name.ends_with(suffix)) return std::string(caption);
  // Fields such as 記号 or 形状コード end up here; the group caption above them is enough.
  return {};
}

// Turns the fields of a line into captions over their cells, leaving out those without one: 主筋１径
// becomes 径 over cells 27 to 28.
std::vector<HeadingCaption> fieldLine(const RecordLine& line) {
  std::vector<HeadingCaption> out;
  for (const RecordField& f : line.fields) {
    std::string caption = fieldCaption(f.column);
    if (!caption.empty()) out.push_back({f.first, f.last(), std::move(caption)});
  }
  return out;
}

}  // namespace

// Four lines in sheet order: the C1 groups, the C1 fields, the C2 groups, the C2 fields. The group
// lines are typed by hand and must follow the layout's cells, while the field lines follow it by
// themselves.
const std::vector<std::vector<HeadingCaption>>& columnHeading() {
  static const std::vector<std::vector<HeadingCaption>> heading = {
      {{1, 2, "区        分"}, {3, 10, "記 号"}, {11, 14, "階"}, {15, 15, "  コンク"}, {16, 16, "  型  枠"},
       {17, 17, "  形  状"}, {18, 25, "断面寸法"}, {26, 30, "C1 主筋①"}, {31, 35, "C1 主筋②"},
       {36, 43, "Ｃ１ 径違い①"}, {44, 53, "Ｃ１ 補強筋①"}, {54, 66, "Ｃ１ ﾌｰﾌﾟ筋(一般)外周"},
       {67, 79, "Ｃ１ ﾌｰﾌﾟ筋(仕口)外周"}, {80, 91, "Ｃ１ ﾀﾞｲﾔﾌｰﾌﾟ筋"}, {92, 103, "拘束筋"}, {104, 105, "集計部位"},
       {106, 109, "ＳＥＱ"}},
      fieldLine(columnRecordLayout().lines[0]),
      {{1, 2, "区        分"}, {3, 12, "参 照"}, {15, 15, "  柱種別"}, {26, 30, "C2 主筋③"},
       {36, 43, "Ｃ２ 径違い②"}, {44, 53, "Ｃ２ 補強筋②"}, {55, 65, "Ｃ２ ﾌｰﾌﾟ筋(一般)中子"},
       {68, 78, "Ｃ２ ﾌｰﾌﾟ筋(仕口)中子"}, {80, 91, "Ｃ２ ｽﾊﾟｲﾗﾙｻﾌﾞﾌｰﾌﾟ筋"}, {104, 104, "記号印刷"}},
      fieldLine(columnRecordLayout().lines[1]),
  };
  return heading;
}

namespace {

// ColumnMark adds no data to ListMark, so moving the base part carries the whole mark over; the
// marks passed in are left moved-from.
std::vector<ColumnMark> asColumnMarks(std::vector<common::ListMark>&& marks) {
  std::vector<ColumnMark> out(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) static_cast<common::ListMark&>(out[i]) = std::move(marks[i]);
  return out;
}

}  // namespace

std::vector<ColumnMark> columnMarksFromRows(const std::vector<std::u32string>& rows,
                                            const std::vector<std::optional<std::int32_t>>& colours) {
  // The shared code does the dropping, formatting and numbering from columnTable(); this call just
  // changes the type of the result.
  return asColumnMarks(common::listMarksFromRows(columnTable(), rows, colours));
}

std::vector<ColumnMark> readColumnList(Connection& project) {
  return asColumnMarks(common::readListTable(project, columnTable()));
}

void writeColumnList(Connection& project, const std::vector<ColumnMark>& marks) {
  common::writeListTable(project, columnTable(), marks);
}

}  // namespace estimator::lists::column
