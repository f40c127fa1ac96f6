/*
 * Builds the parapet list's static tables: the cell layout of the R1 and R2 lines, the table
 * description for the list codec and the heading captions. The layout comes first because the
 * other two read it: the table keeps a pointer to it, and the heading takes its field captions
 * from its lines. Each is a function-local static built on the first call and handed out by
 * reference, so callers share one copy.
 */
#include "estimator/lists/parapet/parapet_list.h"

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::parapet {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

using Fields = std::vector<RecordField>;

// The bars of one face, cells 33-54: vertical bars (outer "外" or inner "内"), horizontal bars
// with their count of two cells, top and bottom bars of the set "１" or "２".
void faceBars(Fields& out, const std::string& face, const std::string& set) {
  // The two vertical bars and their pitch fill cells 33-41, three cells for each bar and three for
  // the pitch, so the next field starts at 42.
  twoBarsAndPitch(out, "縦筋" + face, 33);
  out.push_back(grade("横筋" + set + "材種", 42));
  out.push_back(digits("横筋" + set + "径", 43, 2));
  out.push_back(digits("横筋" + set + "本数", 45, 2));
  barAndCount(out, "上部" + set, 47);
  barAndCount(out, "下部" + set, 51);
}

RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kParapetCells;
  l.firstInputCell = 3;
  RecordLine r1;
  r1.codeLetters = "R1";
  r1.lastInputCell = 78;
  r1.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      grade("コンクリート強度", 15),
      grade("型枠種別", 16),
      f("形状コード", 17, 1, kLetters),
      digits("厚", 18, 4),
      digits("高さ１", 22, 4),
      digits("アゴ巾１", 26, 3),
      digits("アゴ高１", 29, 3),
      f("ＳＷＴ", 32, 1, kLetters),
  };
  // Both lines get this block at the same cells; the face and set suffixes keep the field names
  // apart, as with 縦筋外 and 縦筋内.
  faceBars(r1.fields, "外", "１");
  twoBarsAndPitch(r1.fields, "アゴ縦筋", 55);
  r1.fields.push_back(digits("アゴ縦筋タイプ", 64, 1));
  r1.fields.push_back(digits("アゴ縦筋長さ", 65, 4));
  barAndCount(r1.fields, "アゴ横筋１", 69);
  barAndCount(r1.fields, "コーナー１", 73);
  r1.fields.push_back(f("集計部位", 77, 2, kLetters));
  r1.fields.push_back(seq(80));

  RecordLine r2;
  r2.codeLetters = "R2";
  r2.lastInputCell = 77;
  r2.lockedCells = parapetLockedCells(1);
  // Cells 3-25 of this line are locked, so its first input cell is 26 instead of the layout's 3.
  r2.firstInputCell = 26;
  r2.fields = {digits("アゴ巾２", 26, 3), digits("アゴ高２", 29, 3), digits("縦筋指示", 32, 1)};
  faceBars(r2.fields, "内", "２");
  r2.fields.push_back(f("定着縦", 55, 3, kName, Justify::Always));
  r2.fields.push_back(f("定着アゴ縦", 58, 3, kName, Justify::Always));
  barAndCount(r2.fields, "アゴ横筋２", 69);
  barAndCount(r2.fields, "コーナー２", 73);
  r2.fields.push_back(f("記号印刷", 77, 1, kPrintMark));
  // The braces copy both lines, so a field added to r1 or r2 after this would be missing from the
  // layout.
  l.lines = {r1, r2};
  return l;
}

}  // namespace

const std::vector<int>& parapetLockedCells(int line) {
  static const std::vector<int> first;
  static const std::vector<int> second = cells({{3, 25}, {61, 68}, {78, 78}});
  return line == 0 ? first : second;
}

const RecordLayout& parapetRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& parapetTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kParapetTable;
    t.layout = &parapetRecordLayout();
    t.fixedColumns = {{"区分Ｒ１", "R1"}, {"区分Ｒ２", "R2"}, {"空白１", "  "}, {"空白３", "  "}};
    t.content[0] = {{3, 78}};
    t.content[1] = {{3, 78}};
    // Calls parapetTable() again, so it may run only once the static table is built; a call from
    // inside the initialiser would re-enter it.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(parapetTable(), values); };
    return t;
  }();
  return table;
}

// Rows go in pairs, R1 then R2: captions by cell range, then the field captions. One caption may
// span several fields, as 64-68 does for the chin bars' type and length.
const std::vector<std::vector<common::HeadingCaption>>& parapetHeading() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = [] {
    const RecordLayout& l = parapetRecordLayout();
    return std::vector<std::vector<common::HeadingCaption>>{
        {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 12, "階(1)"}, {13, 14, "(2)"}, {15, 15, "ｺﾝｸ"}, {16, 16, "型枠"},
         {17, 17, "形状"}, {18, 21, "厚"}, {22, 25, "高さ①"}, {26, 28, "ｱｺﾞ巾①"}, {29, 31, "ｱｺﾞ高①"}, {32, 32, "SWT"},
         {33, 41, "縦筋（外）"}, {42, 46, "横筋①"}, {47, 50, "上部筋①"}, {51, 54, "下部筋①"}, {55, 63, "ｱｺﾞ縦筋"},
         {64, 68, "ｱｺﾞ縦筋"}, {69, 72, "ｱｺﾞ横筋①"}, {73, 76, "ｺｰﾅｰ筋①"}, {77, 78, "集計部位"}, {80, 83, "ＳＥＱ"}},
        common::fieldCaptions(l.lines[0]),
        {{1, 2, "区分"}, {26, 28, "ｱｺﾞ巾②"}, {29, 31, "ｱｺﾞ高②"}, {32, 32, "指示"}, {33, 41, "縦筋（内）"},
         {42, 46, "横筋②"}, {47, 50, "上部筋②"}, {51, 54, "下部筋②"}, {55, 57, "定着縦"}, {58, 60, "定着ｱｺﾞ"},
         {69, 72, "ｱｺﾞ横筋②"}, {73, 76, "ｺｰﾅｰ筋②"}, {77, 77, "記号印刷"}},
        common::fieldCaptions(l.lines[1]),
    };
  }();
  return heading;
}

}  // namespace estimator::lists::parapet
