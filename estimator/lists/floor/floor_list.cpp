/*
 * Builds the record map of a floor mark and derives the sheet's table description and heading from
 * it. makeLayout runs once, at the first floorRecordLayout call, and takes its black cells from
 * floorLockedCells; floorTable and floorHeading are likewise built once and draw on that same
 * layout. barPositions and barPositionCell serve both the layout and the heading, which keeps the
 * bar names over their cells. The content ranges, locked cells and group captions are written out
 * by hand, so a field that moves has to be moved there too.
 */
#include "estimator/lists/floor/floor_list.h"

#include <utility>

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::floor {

namespace {

using shell::records::Justify;
using shell::records::Move;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using common::record_fields::f;
using common::record_fields::kCode;
using common::record_fields::kDigits;
using common::record_fields::kLetters;
using common::record_fields::kMark;
using common::record_fields::kName;
using common::record_fields::n;
constexpr int kOne = common::record_fields::kPrintMark;  // blank or "1"
constexpr int kFootingSlab = 5;                          // blank or "T"
constexpr int kYesNo = 15;                               // blank, "0" or "1"
constexpr int kEndZone = 19;                             // digits, "/", "L", "S"

// The order is the order on the sheet: a position's place here decides its index in barPositions
// and so its cells.
const char* const kPositions[] = {"端部", "中央", "柱列"};

// One bar position: two bars (grade, diameter) and their pitch, nine cells from `at`.
void bars(std::vector<RecordField>& out, const std::string& prefix, int at, int gradeClass) {
  // With `at` 24 the first bar takes 24 and 25-26, the second 27 and 28-29, the pitch 30-32; the
  // next position then starts at 33.
  out.push_back(f(prefix + "材種１", at, 1, gradeClass));
  out.push_back(n(prefix + "径１", at + 1, 2));
  out.push_back(f(prefix + "材種２", at + 3, 1, gradeClass));
  out.push_back(n(prefix + "径２", at + 4, 2));
  out.push_back(n(prefix + "ピッチ", at + 6, 3));
}

// A haunch of 26 cells from 101: shape, depth, length, diagonal bars, tie bars.
void haunch(std::vector<RecordField>& out, const std::string& side) {
  // Both haunches use the same cells because each lies on its own line; the side in the name keeps
  // the columns apart.
  const std::string p = side + "ハンチ";
  out.push_back(f(p + "形状", 101, 1, kDigits));
  out.push_back(n(p + "成", 102, 3));
  out.push_back(n(p + "長さ", 105, 3));
  // The diagonal bars fill 108-116, so the tie bars start at 117 and end at 126, just before the
  // next field at 127.
  bars(out, p + "斜め筋", 108, kCode);
  out.push_back(f(p + "つなぎ筋材種１", 117, 1, kCode));
  out.push_back(n(p + "つなぎ筋径１", 118, 2));
  out.push_back(n(p + "つなぎ筋本数１", 120, 2));
  out.push_back(f(p + "つなぎ筋材種２", 122, 1, kCode));
  out.push_back(n(p + "つなぎ筋径２", 123, 2));
  out.push_back(n(p + "つなぎ筋本数２", 125, 2));
}

RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kFloorCells;
  // This holds for the first line; on the second, cell 3 is locked and input starts at 4, which is
  // why moves into that line name cell 4.
  l.firstInputCell = 3;
  RecordLine s1;
  s1.codeLetters = "S1";
  s1.lastInputCell = 132;
  s1.fields = {
      f("部位", 3, 1, kFootingSlab),
      f("記号", 4, 8, kMark),
      f("階１", 12, 2, kName, Justify::StoreyNumber),
      f("階２", 14, 2, kName, Justify::StoreyNumber),
      f("コンクリート強度", 16, 1, kCode),
      f("ＳＷＥ", 17, 1, kLetters),
      f("床種別", 18, 1, kDigits),
      n("かかり代", 19, 2),
      n("減厚分", 21, 3),
  };
  // Six positions of nine cells fill 24-77, and the spans follow at 78 without a gap.
  const std::vector<std::string> top = barPositions(false);
  for (std::size_t i = 0; i < top.size(); ++i) bars(s1.fields, top[i], barPositionCell(int(i)), kCode);
  for (RecordField fld : {n("芯寸法短辺", 78, 5), n("芯寸法長辺", 83, 5), f("短辺数", 88, 1, kDigits),
                          f("受筋有無", 89, 1, kYesNo), f("受筋材種", 90, 1, kCode), n("受筋径", 91, 2),
                          f("巾止筋タイプ", 93, 1, kLetters), f("巾止筋材種", 94, 1, kCode), n("巾止筋径", 95, 2),
                          n("巾止筋ピッチ", 97, 4)})
    s1.fields.push_back(std::move(fld));
  haunch(s1.fields, "短辺");
  s1.fields.push_back(f("端部範囲", 127, 4, kEndZone, Justify::Always));
  RecordField tally = f("集計部位", 131, 2, kLetters);
  tally.enter = Move{1, 4};  // on to the mark's second line, whose first input cell is 4
  s1.fields.push_back(std::move(tally));
  // Enter and Shift+Enter in the sequence number go back to the line's first field.
  s1.fields.push_back(RecordField{"ＳＥＱ", 133, 4, -1, Justify::Never, {0, 3}, {0, 3}});

  RecordLine s2;
  s2.codeLetters = "S2";
  s2.lastInputCell = 131;
  // The fields below leave these cells free, except that 片持梁巾指示 sits on locked cell 96.
  s2.lockedCells = floorLockedCells();
  s2.fields = {
      n("厚", 4, 4),
      n("厚２", 8, 4),
      f("型枠種別", 16, 1, kCode),
      f("片持指示", 17, 1, kDigits),
      f("メッシュ材種", 18, 1, kDigits),
      n("オムニア厚", 21, 3),
  };
  // The bottom bars take the same cells as the top bars one line above, so each position reads as
  // a column of the sheet.
  const std::vector<std::string> bottom = barPositions(true);
  for (std::size_t i = 0; i < bottom.size(); ++i) bars(s2.fields, bottom[i], barPositionCell(int(i)), kCode);
  RecordField cantileverDia = n("片持補強筋径", 91, 2);
  cantileverDia.enter = Move{0, 97};  // 片持梁巾指示 (96) lies under the black cells
  RecordField anchorage = f("片持上端定着長さ", 97, 4, kName);
  // The way back has to skip cell 96 as well, so Shift+Enter returns to the diameter at 91.
  anchorage.shiftEnter = Move{0, 91};
  for (RecordField fld : {n("内法寸法短辺", 78, 5), n("内法寸法長辺", 83, 5), f("長辺数", 88, 1, kDigits),
                          f("片持補強筋材種", 90, 1, kDigits), cantileverDia, f("片持梁巾指示", 96, 1, kDigits), anchorage})
    s2.fields.push_back(std::move(fld));
  haunch(s2.fields, "長辺");
  s2.fields.push_back(f("構造土間", 127, 1, kOne));
  s2.fields.push_back(f("記号印刷", 131, 1, kOne));
  l.lines = {s1, s2};
  return l;
}

// Derives the small captions of one line from its column names. A name that matches no test gets
// no caption, such as 記号, which the group row already labels.
std::vector<common::HeadingCaption> fieldLine(const RecordLine& line) {
  std::vector<common::HeadingCaption> out;
  for (const RecordField& fld : line.fields) {
    std::string_view c = fld.column;
    std::string caption;
    // Grades, diameters and bar counts are searched for anywhere in the name because a digit may
    // follow, as in 材種１. 長さ also asks for ハンチ, so 片持上端定着長さ gets no caption here.
    if (c.find("材種") != std::string_view::npos) caption = "材";
    else if (c.find("径") != std::string_view::npos) caption = "径";
    else if (c.find("ピッチ") != std::string_view::npos) caption = "ﾋﾟｯﾁ";
    else if (c.find("本数") != std::string_view::npos) caption = "本";
    else if (c.ends_with("成")) caption = "成";
    else if (c.ends_with("長さ") && c.find("ハンチ") != std::string_view::npos) caption = "長さ";
    else if (c.ends_with("形状")) caption = "形";
    if (!caption.empty()) out.push_back({fld.first, fld.last(), caption});
  }
  return out;
}

}  // namespace

// The short side's three positions come first, then the long side's: index 0 is 短辺上端部 and index 3
// 長辺上端部, or the same with 下 for the bottom bars.
std::vector<std::string> barPositions(bool bottom) {
  std::vector<std::string> out;
  for (const char* side : {"短辺", "長辺"})
    for (const char* at : kPositions) out.push_back(std::string(side) + (bottom ? "下" : "上") + at);
  return out;
}

// Index 0 gives 24 and index 5 gives 69. The index is not checked, so callers keep to 0-5.
int barPositionCell(int index) { return 24 + 9 * index; }

const RecordLayout& floorRecordLayout() {
  // The static lives until the program ends, so floorTable can hold its address.
  static const RecordLayout layout = makeLayout();
  return layout;
}

const std::vector<int>& floorLockedCells() {
  static const std::vector<int> cells = [] {
    std::vector<int> out;
    // Both ends of a pair count: {12, 15} yields 12, 13, 14 and 15. makeLayout calls this while
    // the layout is being built, so nothing here may ask for the layout.
    for (auto [a, b] : {std::pair{3, 3}, {12, 15}, {19, 20}, {89, 89}, {93, 96}, {128, 130}, {132, 132}})
      for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
  }();
  return cells;
}

const common::ListTable& floorTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kFloorTable;
    t.layout = &floorRecordLayout();
    t.fixedColumns = {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}, {"空白１", " "}, {"空白２", " "}};
    // Every field counts, the haunches and the tail of both lines too; the black cells do not.
    t.content[0] = {{3, 132}};
    // These are the stretches between the locked cells, but 96 is in both sets, since it holds a
    // field that counts as content.
    t.content[1] = {{4, 11}, {16, 18}, {21, 88}, {90, 92}, {96, 127}, {131, 131}};
    // floorTable() is called only when the formatter runs. Calling it while the table is still
    // being built would re-enter the initialisation of its own static.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(floorTable(), values); };
    return t;
  }();
  return table;
}

const std::vector<std::vector<common::HeadingCaption>>& floorHeading() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = [] {
    // Rows 0 and 2 hold the group captions of S1 and S2, rows 1 and 3 the field captions beneath
    // them.
    std::vector<std::vector<common::HeadingCaption>> h(4);
    h[0] = {{1, 2, "区分"}, {3, 3, "部位"}, {4, 11, "記 号"}, {12, 13, "階(1)"}, {14, 15, "(2)"}, {16, 16, "コンク"},
            {17, 17, "SWE"}, {18, 18, "種別"}, {19, 20, "かかり"}, {21, 23, "減厚"}};
    h[2] = {{1, 2, "区分"}, {4, 7, "厚"}, {8, 11, "厚２"}, {16, 16, "型枠"}, {17, 17, "片持"}, {18, 18, "ﾒｯｼｭ"},
            {21, 23, "ｵﾑﾆｱ"}};
    // Pass 0 adds the top positions to row 0, pass 1 the bottom ones to row 2; each caption spans
    // nine cells, the first 24-32.
    for (int bottom = 0; bottom < 2; ++bottom) {
      const std::vector<std::string> names = barPositions(bottom == 1);
      for (std::size_t i = 0; i < names.size(); ++i)
        h[std::size_t(2 * bottom)].push_back({barPositionCell(int(i)), barPositionCell(int(i)) + 8, names[i]});
    }
    // Appended after the bar positions, these keep the captions of a row in ascending cell order.
    for (auto& c : std::vector<common::HeadingCaption>{{78, 82, "芯 短辺"}, {83, 87, "芯 長辺"}, {88, 88, "数"},
                                                       {89, 92, "受 筋"}, {93, 100, "巾 止 筋"}, {101, 126, "短辺ハンチ"},
                                                       {127, 130, "端部範囲"}, {131, 132, "集計部位"}, {133, 136, "ＳＥＱ"}})
      h[0].push_back(std::move(c));
    for (auto& c : std::vector<common::HeadingCaption>{{78, 82, "内法 短辺"}, {83, 87, "内法 長辺"}, {88, 88, "数"},
                                                       {90, 92, "片持補強"}, {97, 100, "片持定着"}, {101, 126, "長辺ハンチ"},
                                                       {127, 127, "土間"}, {131, 131, "記号印刷"}})
      h[2].push_back(std::move(c));
    // Field captions come from the layout and follow a field that moves.
    h[1] = fieldLine(floorRecordLayout().lines[0]);
    h[3] = fieldLine(floorRecordLayout().lines[1]);
    return h;
  }();
  return heading;
}

std::string floorValue(const common::ListMark& mark, std::string_view column) {
  const int i = shell::records::columnIndex(floorRecordLayout(), column);
  // A negative index or a mark with fewer values than the layout has columns gives "" instead of a
  // read past the end.
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

}  // namespace estimator::lists::floor
