/*
 * Describes the haunch list as data for the shared list code: which cells form which column, how a
 * table row is formatted and what the headings say. haunchTable points at the layout from
 * haunchRecordLayout, and haunchValue finds a column's value through that same layout, so field
 * names and their order matter to both. The layout and the table are each built once, on first
 * use.
 */
#include "estimator/lists/foundation/slab_haunch_list.h"

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::foundation {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

RecordLayout makeHaunchLayout() {
  RecordLayout l;
  l.cells = kHaunchCells;
  l.firstInputCell = 3;
  RecordLine s4;
  s4.codeLetters = "S4";
  s4.lastInputCell = 44;
  s4.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      f("コンクリート強度", 15, 1, kCode),
      f("型枠種別", 16, 1, kCode),
      n("底辺", 17, 3),
      n("高さ", 20, 3),
  };
  // Both sides share one pattern of offsets from their first cell. For the long side, 34 gives
  // grade 34, diameter 35, pitch 37, sub-bar grade 40, diameter 41 and count 43, ending at cell
  // 44, the line's last input cell.
  for (const auto& [side, at] : {std::pair{"短辺", 23}, {"長辺", 34}}) {
    const std::string s(side);
    s4.fields.push_back(RecordField{s + "ハンチ材種", at, 1, kCode, Justify::Never, {}, {}});
    s4.fields.push_back(RecordField{s + "ハンチ径", at + 1, 2, kDigits, Justify::Always, {}, {}});
    s4.fields.push_back(RecordField{s + "ハンチピッチ", at + 3, 3, kDigits, Justify::Always, {}, {}});
    s4.fields.push_back(RecordField{s + "副筋材種", at + 6, 1, kCode, Justify::Never, {}, {}});
    s4.fields.push_back(RecordField{s + "副筋径", at + 7, 2, kDigits, Justify::Always, {}, {}});
    s4.fields.push_back(RecordField{s + "副筋本数", at + 9, 2, kDigits, Justify::Always, {}, {}});
  }
  // Enter and Shift+Enter in the sequence number go back to the row's first field.
  s4.fields.push_back(RecordField{"ＳＥＱ", 80, 4, -1, Justify::Never, {0, 3}, {0, 3}});
  // Copies the line, so a field added to s4 after this would be lost.
  l.lines = {s4};
  return l;
}

}  // namespace

const RecordLayout& haunchRecordLayout() {
  static const RecordLayout layout = makeHaunchLayout();
  return layout;
}

const common::ListTable& haunchTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kHaunchTable;
    // The pointer stays valid because the layout is a function-local static.
    t.layout = &haunchRecordLayout();
    t.fixedColumns = {{"区分Ｓ４", "S4"}};
    t.content[0] = {{3, 42}};
    // Calls haunchTable again, so it may run only once the table is built; calling it inside this
    // initializer would re-enter the static's own initialization.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(haunchTable(), values); };
    return t;
  }();
  return table;
}

// Three heading rows of first cell, last cell and caption, each lower row splitting spans above
// it: 23-33 into 23-28 and 29-33, then into grade, diameter and pitch or count. The spans must
// follow makeHaunchLayout.
const std::vector<std::vector<common::HeadingCaption>>& haunchHeading() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = {
      {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 14, "階"}, {15, 15, "ｺﾝｸ"}, {16, 16, "型枠"}, {17, 22, "断面寸法"},
       {23, 33, "短 辺 方 向"}, {34, 44, "長 辺 方 向"}, {80, 83, "ＳＥＱ"}},
      {{11, 12, "(1)"}, {13, 14, "(2)"}, {17, 19, "底辺"}, {20, 22, "高さ"}, {23, 28, "ハンチ筋"}, {29, 33, "副  筋"},
       {34, 39, "ハンチ筋"}, {40, 44, "副  筋"}},
      {{23, 23, "材  種"}, {24, 25, "径"}, {26, 28, "ﾋﾟｯﾁ"}, {29, 29, "材  種"}, {30, 31, "径"}, {32, 33, "本数"},
       {34, 34, "材  種"}, {35, 36, "径"}, {37, 39, "ﾋﾟｯﾁ"}, {40, 40, "材  種"}, {41, 42, "径"}, {43, 44, "本数"}},
  };
  return heading;
}

// An unknown column, or a mark with fewer values than the layout has columns, gives an empty text.
// The sign is tested before the cast, since -1 would become a huge index.
std::string haunchValue(const common::ListMark& mark, std::string_view column) {
  const int i = shell::records::columnIndex(haunchRecordLayout(), column);
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

}  // namespace estimator::lists::foundation
