/*
 * Describes the one-line records of the general floor list: which cells each column takes, how the
 * table stores them and which captions stand above them. The layout is the base: the table points
 * to it and generalValue finds columns through it. The heading repeats the cell ranges by hand, so
 * a field that moves has to be moved there as well. Layout, table and heading are each built on
 * first use and then shared.
 */
#include "estimator/lists/floor_general/floor_general_list.h"

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::floor_general {

namespace {

using shell::records::Justify;
using shell::records::Move;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

constexpr int kAny = 0;        // any single-byte character, upper-cased: bar item names
constexpr int kBlankOrT = 5;   // 部位: blank (slab) or "T" (footing slab)
constexpr int kStorey = 10;    // digits, blank, B, F, P, R

// The input fields follow one another without a gap from cell 3 to cell 60, so widening one means
// shifting all that come after it. For example, 厚 at 19 with width 4 ends at 22 and 資料面積 starts at
// 23. The sequence number at 80 to 83 lies outside the input cells.
RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kGeneralCells;
  l.firstInputCell = 3;
  RecordLine s3;
  s3.codeLetters = "S3";
  s3.lastInputCell = 60;
  RecordField mark = f("記号", 4, 8, kMark);
  mark.shiftEnter = Move{0, 3};  // Shift+Enter in the mark goes back to 部位, never up a line
  s3.fields = {
      f("部位", 3, 1, kBlankOrT),
      mark,
      f("階１", 12, 2, kStorey, Justify::StoreyNumber),
      f("階２", 14, 2, kStorey, Justify::StoreyNumber),
      f("コンクリート強度", 16, 1, kCode),
      f("型枠種別", 17, 1, kCode),
      f("片持指示", 18, 1, kDigits),
      n("厚", 19, 4),
      n("資料面積", 23, 6),
      n("小口型枠", 29, 5),
      f("名称", 34, 3, kAny),
      f("材種", 37, 1, kCode),
      n("径", 38, 2),
      n("鉄筋長さ", 40, 5),
      f("定着長さ", 45, 3, kName, Justify::Always),
      f("継手長さ", 48, 3, kName, Justify::Always),
      f("継手箇所", 51, 2, kDigits),  // tenths: "1 " stays as typed
      n("真数", 53, 3),
      n("倍数", 56, 2),
      f("集計部位", 58, 2, kLetters),
      f("記号印刷", 60, 1, kPrintMark),
  };
  // Enter and Shift+Enter in the sequence number go back to the line's first field.
  s3.fields.push_back(RecordField{"ＳＥＱ", 80, 4, -1, Justify::Never, {0, 3}, {0, 3}});
  l.lines = {s3};
  return l;
}

}  // namespace

const RecordLayout& generalRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& generalTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kGeneralTable;
    // The pointer stays valid because the layout is a static that is never rebuilt.
    t.layout = &generalRecordLayout();
    t.fixedColumns = {{"区分Ｓ３", "S3"}};
    // The same range as the layout's first and last input cells; the two have to change together.
    t.content[0] = {{3, 60}};
    // Calls generalTable() again, which is fine once the table exists, but the function must not
    // run while the table is still being built: re-entering a static's initialisation is
    // undefined.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(generalTable(), values); };
    return t;
  }();
  return table;
}

const std::vector<std::vector<common::HeadingCaption>>& generalHeading() {
  // The second and third rows divide captions of the row above: 階 over cells 12 to 15 splits into
  // (1) at 12 to 13 and (2) at 14 to 15.
  static const std::vector<std::vector<common::HeadingCaption>> heading = {
      {{1, 2, "区        分"}, {3, 3, "  部       位", true}, {4, 11, "記 号"}, {12, 15, "階"},
       {16, 16, "  コンクリＩト強度", true}, {17, 17, "  型  枠  種  別", true}, {18, 18, "  片  持  指  示", true},
       {19, 22, "厚"}, {23, 28, "資料面積"}, {29, 33, "小口型枠"}, {34, 57, "鉄            筋"},
       {58, 59, "　集　計　部　位", true}, {60, 60, "　記　号　印　刷", true}, {80, 83, "ＳＥＱ"}},
      {{12, 13, "(1)"}, {14, 15, "(2)"}, {34, 36, "名 称"}, {37, 37, "  材  種"}, {38, 39, "径"}, {40, 44, "長 さ"},
       {45, 47, "定着"}, {48, 50, "継手"}, {51, 52, "個所"}, {53, 55, "真数"}, {56, 57, "倍数"}},
      {{45, 47, "長 さ"}, {48, 50, "長 さ"}},  // the anchorage and lap lengths under their names
  };
  return heading;
}

std::string generalValue(const common::ListMark& mark, std::string_view column) {
  const int i = shell::records::columnIndex(generalRecordLayout(), column);
  // A negative index, or a mark with fewer values than the layout has columns, gives an empty text
  // instead of reading past the end.
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

}  // namespace estimator::lists::floor_general
