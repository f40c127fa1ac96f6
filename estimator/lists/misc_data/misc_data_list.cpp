/*
 * Defines the cell layout, the table description and the two heading rows of a list whose rows are
 * single Z1 lines of 83 cells. Each is built on first use and then shared by reference for the
 * rest of the run. The table points at the layout, and its format step looks the table up again to
 * find a column by name. Cell numbers stand in both the layout and the heading, so a moved field
 * has to be changed in each place that names its cells.
 */
#include "estimator/lists/misc_data/misc_data_list.h"

#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::misc_data {

namespace {

using shell::records::Justify;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

// Any single-byte character, letters upper-cased.
constexpr int kAny = 0;

// A field gives its first cell and its width: 長さ１ at 18 with width 5 takes 18 to 22, and 長さ２
// follows at 23.
RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kMiscDataCells;
  l.firstInputCell = 3;
  RecordLine z1;
  z1.codeLetters = "Z1";
  z1.lastInputCell = 72;
  z1.fields = {
      f("部位", 3, 2, kLetters),
      f("記号", 5, 8, kMark),
      f("階１", 13, 2, kName, Justify::StoreyNumber),
      f("階２", 15, 2, kName, Justify::StoreyNumber),
      digits("単位", 17, 1),
      digits("長さ１", 18, 5),
      digits("長さ２", 23, 5),
      grade("コンクリート強度", 28),
      digits("コンクリート数量", 29, 6),
      grade("型枠種別", 35),
      digits("型枠数量", 36, 6),
      grade("部材種別", 42),
      f("名称", 43, 3, kAny),
      f("スパイラル指示", 46, 1, kLetters),
      grade("材種", 47),
      digits("径１", 48, 2),
      digits("径２", 50, 2),
      digits("鉄筋長さ", 52, 5),
      f("定着長さ", 57, 3, kCode, Justify::Always),
      f("継手長さ", 60, 3, kCode, Justify::Always),
      // Laps in tenths: the cells stay as typed.
      f("継手箇所", 63, 3, kDigits),
      digits("真数", 66, 3),
      digits("個所", 69, 2),
      digits("倍数", 71, 2),
      seq(80),
  };
  l.lines = {z1};
  return l;
}

}  // namespace

const RecordLayout& miscDataRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& miscDataTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kMiscDataTable;
    t.layout = &miscDataRecordLayout();
    t.fixedColumns = {{"区分Ｚ１", "Z1"}};
    t.content[0] = {{3, 72}};
    t.format = [](std::vector<std::string>& values) {
      // Fetched when a row is formatted, not while the table is built: calling miscDataTable()
      // during the initialisation of its own static would enter that initialisation again.
      const common::ListTable& self = miscDataTable();
      std::string& part = values[std::size_t(self.column("部位"))];
      part = common::Fmt_LeftUpper(part, 2);
      common::formatMarkAndStoreys(self, values);
    };
    return t;
  }();
  return table;
}

// A caption holds its first cell, last cell and text, so 基準寸法 at 18 to 27 spans both five-cell
// length fields.
const std::vector<std::vector<common::HeadingCaption>>& miscDataHeading() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = {
      {{1, 2, "区分"}, {3, 4, "部位"}, {5, 12, "記 号"}, {13, 16, "階"}, {17, 17, "単位"}, {18, 27, "基準寸法"},
       {28, 34, "コンクリート"}, {35, 41, "型  枠"}, {42, 42, "部材"}, {43, 45, "名称"}, {46, 46, "ｽﾊﾟｲﾗﾙ"},
       {47, 47, "材種"}, {48, 51, "径"}, {52, 56, "鉄筋"}, {57, 59, "定着"}, {60, 65, "継  手"}, {66, 68, "真数"},
       {69, 70, "個所"}, {71, 72, "倍数"}, {80, 83, "ＳＥＱ"}},
      {{13, 14, "(1)"}, {15, 16, "(2)"}, {17, 17, "指示"}, {18, 22, "長さ１"}, {23, 27, "長さ２"}, {28, 28, "強度"},
       {29, 34, "数量"}, {35, 35, "種別"}, {36, 41, "数量"}, {42, 42, "種別"}, {48, 49, "①"}, {50, 51, "②"},
       {52, 56, "長さ"}, {57, 59, "長さ"}, {60, 62, "長さ"}, {63, 65, "個所"}},
  };
  return heading;
}

}  // namespace estimator::lists::misc_data
