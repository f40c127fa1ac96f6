/*
 * Describes a foundation mark as two lines of cells and derives the sheet's table, locked cells
 * and heading from that description. makeFoundationLayout assembles the fields of both lines,
 * using shared helpers for the bar blocks that sit in the same cells on each. The table points to
 * the finished layout, the last heading row is computed from its first line, and foundationValue
 * looks values up through it. Each of these objects is a function-local static, built on first
 * use, so the order in which they call one another matters.
 */
#include "estimator/lists/foundation/foundation_list.h"

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::foundation {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using common::record_fields::f;
using common::record_fields::kCode;
using common::record_fields::kDigits;
using common::record_fields::kLetters;
using common::record_fields::kMark;
// The cell rule of a print mark serves both check cells of line B2, ハカマ減指示 as well as 記号印刷.
constexpr int kOne = common::record_fields::kPrintMark;

// A number: right-justified on Enter when it has more than one cell (this list's own rule).
RecordField n(const char* column, int first, int width) {
  return f(column, first, width, kDigits, width > 1 ? Justify::Always : Justify::Never);
}
// An end length: a code of digits and letters, right-justified.
RecordField e(const char* column, int first, int width) { return f(column, first, width, kCode, Justify::Always); }

// The base bars of one set, in the cells of either line.
void baseBars(std::vector<RecordField>& out, const std::string& set) {
  // Column names are put together from set, side and part: set "１" with 短辺 and 材種1 gives
  // ベース１短辺材種1. They must match the names in the dialog's field table exactly.
  const auto col = [&set](const char* tail) { return "ベース" + set + tail; };
  // Each side fills 11 cells with the same offsets: the short side takes 50-60 and the long side
  // 61-71, and the diagonal bars follow in 72-76. Widening one part means moving everything after
  // it.
  for (const auto& [side, at] : {std::pair{"短辺", 50}, {"長辺", 61}}) {
    out.push_back(RecordField{col((std::string(side) + "材種1").c_str()), at, 1, kCode, Justify::Never, {}, {}});
    out.push_back(RecordField{col((std::string(side) + "径1").c_str()), at + 1, 2, kDigits, Justify::Always, {}, {}});
    out.push_back(RecordField{col((std::string(side) + "材種2").c_str()), at + 3, 1, kCode, Justify::Never, {}, {}});
    out.push_back(RecordField{col((std::string(side) + "径2").c_str()), at + 4, 2, kDigits, Justify::Always, {}, {}});
    out.push_back(RecordField{col((std::string(side) + "ピッチ").c_str()), at + 6, 3, kDigits, Justify::Always, {}, {}});
    out.push_back(RecordField{col((std::string(side) + "本数").c_str()), at + 9, 2, kDigits, Justify::Always, {}, {}});
  }
  out.push_back(RecordField{col("斜筋材種"), 72, 1, kCode, Justify::Never, {}, {}});
  out.push_back(RecordField{col("斜筋径"), 73, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{col("斜筋本数"), 75, 2, kDigits, Justify::Always, {}, {}});
}

// Hakama bars, other bars and width-stop bars of one line.
void otherBars(std::vector<RecordField>& out, const char* hakamaSide, const char* set) {
  // The side enters only the hakama names and the set only the other two groups, because line B1
  // carries the short side with set 1 and line B2 the long side with set 2. The cells, 77-101, are
  // the same for both.
  const std::string h = std::string("ハカマ") + hakamaSide, o = std::string("他") + set, w = std::string("巾止") + set;
  out.push_back(RecordField{h + "材種", 77, 1, kCode, Justify::Never, {}, {}});
  out.push_back(RecordField{h + "径", 78, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{h + "ピッチ", 80, 3, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{h + "本数", 83, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{o + "材種", 85, 1, kCode, Justify::Never, {}, {}});
  out.push_back(RecordField{o + "径", 86, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{o + "長さ", 88, 4, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{o + "本数", 92, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{w + "材種", 94, 1, kCode, Justify::Never, {}, {}});
  out.push_back(RecordField{w + "径", 95, 2, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{w + "ピッチ", 97, 3, kDigits, Justify::Always, {}, {}});
  out.push_back(RecordField{w + "本数", 100, 2, kDigits, Justify::Always, {}, {}});
}

RecordLayout makeFoundationLayout() {
  RecordLayout l;
  l.cells = kFoundationCells;
  l.firstInputCell = 3;
  RecordLine b1;
  b1.codeLetters = "B1";
  b1.lastInputCell = 103;
  b1.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kCode, Justify::StoreyNumber),
      f("階２", 13, 2, kCode, Justify::StoreyNumber),
      f("コンクリート強度", 15, 1, kCode),
      f("型枠種別", 16, 1, kCode),
      f("形状コード", 17, 1, kLetters),
      e("端部ベース", 18, 3), e("端部ベース２", 21, 4), e("端部ハカマ曲げ", 25, 3), e("端部ハカマ曲げ２", 28, 4),
      n("断面短辺１", 32, 5), n("断面長辺１", 37, 5), n("断面高さ１", 42, 4), n("断面高さ３", 46, 4),
  };
  // The blocks are appended between the hand-written fields so that the list runs in cell order:
  // up to 49, then 50-76, 77-101, 102-103 and SEQ.
  baseBars(b1.fields, "１");
  otherBars(b1.fields, "短辺", "１");
  b1.fields.push_back(f("集計部位", 102, 2, kLetters));
  // Enter and Shift+Enter in the sequence number go back to the line's first field.
  b1.fields.push_back(RecordField{"SEQ", 104, 4, -1, Justify::Never, {0, 3}, {0, 3}});
  RecordLine b2;
  b2.codeLetters = "B2";
  b2.lastInputCell = 102;
  // This call runs while the layout's static is still being built. It works because
  // foundationLockedCells does not use the layout; making it do so would re-enter that
  // initialisation.
  b2.lockedCells = foundationLockedCells();
  b2.fields = {
      f("縦筋指示", 3, 1, kDigits),
      f("コーナー材種", 14, 1, kCode),
      n("コーナー径", 15, 2),
      f("ハカマ減指示", 17, 1, kOne),
      e("外周余長１", 18, 3), e("外周余長２", 21, 4), e("端部ハカマ定着", 25, 3), e("端部ハカマ定着２", 28, 4),
      n("断面短辺２", 32, 5), n("断面長辺２", 37, 5), n("断面高さ２", 42, 4),
  };
  baseBars(b2.fields, "２");
  otherBars(b2.fields, "長辺", "２");
  b2.fields.push_back(f("記号印刷", 102, 1, kOne));
  // The order matters: index 0 is B1 and index 1 is B2, as the table's content ranges and the
  // heading assume.
  l.lines = {b1, b2};
  return l;
}

std::vector<common::HeadingCaption> fieldLine(const RecordLine& line) {
  std::vector<common::HeadingCaption> out;
  // A caption is chosen by the part of the column name that matches and spans the field's own
  // cells, so ベース１短辺径1 puts "径" over 51-52. Fields without a match, such as 記号, get none.
  for (const RecordField& fld : line.fields) {
    std::string_view c = fld.column;
    std::string caption;
    if (c.find("材種") != std::string_view::npos) caption = "材  種";
    else if (c.find("径") != std::string_view::npos) caption = "径";
    else if (c.find("ピッチ") != std::string_view::npos) caption = "ﾋﾟｯﾁ";
    else if (c.find("本数") != std::string_view::npos) caption = "本  数";
    else if (c.starts_with("他") && c.ends_with("長さ")) caption = "長さ";
    if (!caption.empty()) out.push_back({fld.first, fld.last(), caption});
  }
  return out;
}

}  // namespace

const RecordLayout& foundationRecordLayout() {
  static const RecordLayout layout = makeFoundationLayout();
  return layout;
}

const std::vector<int>& foundationLockedCells() {
  static const std::vector<int> cells = [] {
    std::vector<int> out;
    // The pairs are closed ranges, giving 10 + 4 + 1 = 15 locked cells.
    for (auto [a, b] : {std::pair{4, 13}, {46, 49}, {103, 103}})
      for (int c = a; c <= b; ++c) out.push_back(c);
    return out;
  }();
  return cells;
}

const common::ListTable& foundationTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kFoundationTable;
    // Keeping a pointer is sound because the layout is a static that is never rebuilt.
    t.layout = &foundationRecordLayout();
    t.fixedColumns = {{"区分B1", "B1"}, {"区分B2", "B2"}, {"空白１", "  "}};
    t.content[0] = {{3, 103}};
    t.content[1] = {{3, 103}};
    // The lambda asks for the table again instead of capturing the local t. It may run only after
    // the table is complete, since a call during this initialisation would re-enter it.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(foundationTable(), values); };
    return t;
  }();
  return table;
}

// The bottom row is taken from line B1 alone, yet it also fits the bars of B2, since the shared
// helpers put both sets in the same cells. The corner bar exists on B2 only, so its captions are
// written out by hand in the fourth row.
const std::vector<std::vector<common::HeadingCaption>>& foundationHeading() {
  // The groups over both lines; each line's own parts of them; the lengths' and the base bars'
  // sub-groups; the bars' field captions.
  static const std::vector<std::vector<common::HeadingCaption>> heading = {
      {{1, 2, "区        分"}, {3, 10, "記 号"}, {11, 14, "階"}, {15, 15, "コンク"}, {16, 16, "型  枠"},
       {17, 17, "形  状"}, {18, 31, "端  部  長  さ"}, {32, 49, "断  面  寸  法"}, {50, 76, "ベ   ー   ス   筋"},
       {77, 84, "ハカマ筋"}, {85, 93, "他の鉄筋"}, {94, 101, "巾止筋"}, {102, 103, "集計部位"}, {104, 107, "ＳＥＱ"}},
      {{11, 12, "(1)"}, {13, 14, "(2)"}, {18, 24, "ﾍﾞｰｽ筋(立上)"}, {25, 31, "ﾊｶﾏ筋(曲げ)"}, {32, 36, "短辺①"},
       {37, 41, "長辺①"}, {42, 45, "高さ①"}, {46, 49, "高さ③"}, {50, 76, "B1 鉄筋①"}, {77, 84, "Ｂ１ 短辺方向"},
       {85, 93, "Ｂ１ 鉄筋①"}, {94, 101, "Ｂ１ 鉄筋①"}},
      {{3, 3, "縦筋指示"}, {14, 16, "ｺｰﾅｰ"}, {17, 17, "－立上"}, {18, 24, "ﾍﾞｰｽ筋(外周)"}, {25, 31, "ﾊｶﾏ筋(定着)"},
       {32, 36, "短辺②"}, {37, 41, "長辺②"}, {42, 45, "高さ②"}, {50, 76, "B2 鉄筋②"}, {77, 84, "Ｂ２ 長辺方向"},
       {85, 93, "Ｂ２ 鉄筋②"}, {94, 101, "Ｂ２ 鉄筋②"}, {102, 102, "記号印刷"}},
      {{14, 14, "材種"}, {15, 16, "径"}, {18, 20, "長さ①"}, {21, 24, "長さ②"}, {25, 27, "長さ①"}, {28, 31, "長さ②"},
       {50, 60, "短  辺  方  向"}, {61, 71, "長  辺  方  向"}, {72, 76, "斜  筋"}},
      fieldLine(foundationRecordLayout().lines[0]),
  };
  return heading;
}

std::string foundationValue(const common::ListMark& mark, std::string_view column) {
  // Both bounds are checked: an unknown column has a negative index, and a mark may hold fewer
  // values than the layout has columns.
  const int i = shell::records::columnIndex(foundationRecordLayout(), column);
  return i >= 0 && std::size_t(i) < mark.values.size() ? mark.values[std::size_t(i)] : std::string();
}

}  // namespace estimator::lists::foundation
