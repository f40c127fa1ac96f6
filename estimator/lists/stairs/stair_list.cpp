/*
 * Describes the stairs record for the shared list codec and the coding sheet. The layout is the
 * base: the table points to it, and the headings take their field captions from it, so a cell
 * moved there moves in both. The upper and lower faces come from the same helpers, called with
 * other name parts, which keeps the two lines cell for cell alike over the bars. The layout, the
 * table and the headings are static and built on first use, each calling for what it needs.
 */
#include "estimator/lists/stairs/stair_list.h"

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::stairs {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

using Fields = std::vector<RecordField>;

// The flight's bars of one face (upper "上"/"１", lower "下"/"２"), cells 27-59.
void flightBars(Fields& out, const std::string& face, const std::string& set) {
  // The two bars take six cells each, 27-32 and 33-38. The through bar is named by face, the
  // zig-zag bar by number.
  barAndPitch(out, "通し筋" + face, 27);
  barAndPitch(out, "イナズマ" + set, 33);
  // Written out singly because the pair is uneven: the first bar carries a count in cell 42, the
  // second a pitch in 46-48.
  out.push_back(grade("段筋" + face + "材種１", 39));
  out.push_back(digits("段筋" + face + "径１", 40, 2));
  out.push_back(digits("段筋" + face + "本数", 42, 1));
  out.push_back(grade("段筋" + face + "材種２", 43));
  out.push_back(digits("段筋" + face + "径２", 44, 2));
  out.push_back(digits("段筋" + face + "ピッチ", 46, 3));
  // Grade 49, diameter 50-51, length 52-54, count 55.
  out.push_back(grade("縦補強" + set + "材種", 49));
  out.push_back(digits("縦補強" + set + "径", 50, 2));
  out.push_back(digits("縦補強" + set + "長さ", 52, 3));
  out.push_back(digits("縦補強" + set + "本数", 55, 1));
  barAndCount(out, "斜補強" + set, 56);
}

// The landing's bars of one face by short and long side, cells 64-81.
void landingBars(Fields& out, const std::string& face) {
  // Nine cells a side, 64-72 and 73-81: two grades, two diameters and the shared pitch.
  twoBarsAndPitch(out, "短辺" + face, 64);
  twoBarsAndPitch(out, "長辺" + face, 73);
}

// The place in the lines, 0 for X1 and 1 for X2, is the line number the locked cells and the
// headings go by.
RecordLayout makeLayout() {
  RecordLayout l;
  l.cells = kStairCells;
  // Cells 1-2 hold the line's code.
  l.firstInputCell = 3;
  RecordLine x1;
  x1.codeLetters = "X1";
  x1.lastInputCell = 83;
  x1.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      grade("コンクリート強度", 15),
      f("リスト指示", 16, 1, kLetters),
      digits("踏面", 17, 3),
      digits("蹴上", 20, 3),
      digits("厚", 23, 3),
      f("ＳＷ指示", 26, 1, kLetters),
  };
  flightBars(x1.fields, "上", "１");
  x1.fields.push_back(digits("踊り場厚", 60, 3));
  x1.fields.push_back(f("踊り場ＳＷ指示", 63, 1, kLetters));
  landingBars(x1.fields, "上");
  x1.fields.push_back(f("集計部位", 82, 2, kLetters));
  // SEQ lies past the last input cell, 83, so it is shown but not typed.
  x1.fields.push_back(seq(84));

  RecordLine x2;
  x2.codeLetters = "X2";
  x2.lastInputCell = 82;
  // The same cells the codec header calls black; a field added to X2 must stay out of them.
  x2.lockedCells = stairLockedCells(1);
  // Cells 3-14 are locked on this line, so input starts at the formwork.
  x2.firstInputCell = 15;
  x2.fields = {grade("型枠種別", 15)};
  flightBars(x2.fields, "下", "２");
  landingBars(x2.fields, "下");
  x2.fields.push_back(f("記号印刷", 82, 1, kPrintMark));
  l.lines = {x1, x2};
  return l;
}

}  // namespace

const std::vector<int>& stairLockedCells(int line) {
  static const std::vector<int> first;
  static const std::vector<int> second = cells({{3, 14}, {16, 26}, {60, 63}, {83, 83}});
  return line == 0 ? first : second;
}

const RecordLayout& stairRecordLayout() {
  static const RecordLayout layout = makeLayout();
  return layout;
}

const common::ListTable& stairTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = kStairTable;
    t.layout = &stairRecordLayout();
    t.fixedColumns = {{"区分Ｘ１", "X1"}, {"区分Ｘ２", "X2"}, {"空白１", " "}, {"空白２", " "}, {"空白３", " "}};
    // SEQ in 84-87 is left out on purpose of the test: a row holding only its number counts as
    // empty.
    t.content[0] = {{3, 83}};
    t.content[1] = {{3, 83}};
    // Only stored here and run later, when the table is complete. Calling it during this
    // initialisation would enter stairTable() again before its static exists.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(stairTable(), values); };
    return t;
  }();
  return table;
}

// Four rows: for each sheet line a row of groups, then a row of single fields. Spans are first and
// last cell, both included.
const std::vector<std::vector<common::HeadingCaption>>& stairHeading() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = [] {
    const RecordLayout& l = stairRecordLayout();
    // The bar captions of a line after its marker ("X1  上端": the flight's upper bars).
    const auto captions = [&](int line, const char* marker) {
      // The marker covers cells 3-14, which X2 has locked and X1 names in the row above.
      std::vector<common::HeadingCaption> out{{3, 14, marker}};
      // The flight's section sizes under 断面寸法.
      if (line == 0) out.insert(out.end(), {{17, 19, "踏面"}, {20, 22, "蹴上"}, {23, 25, "厚"}});
      for (const common::HeadingCaption& c : common::fieldCaptions(l.lines[std::size_t(line)])) out.push_back(c);
      return out;
    };
    // The bar groups; the vertical and diagonal bars are the bars in the wall (壁内補強筋), named so
    // over both on the first line and each on the second.
    const std::vector<common::HeadingCaption> groups = {
        {27, 32, "通し筋"}, {33, 38, "イナズマ筋"}, {39, 48, "段筋"}, {64, 72, "短辺方向"}, {73, 81, "長辺方向"}};
    std::vector<common::HeadingCaption> first = {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 12, "階(1)"}, {13, 14, "(2)"},
                                                 {15, 15, "ｺﾝｸ"}, {16, 16, "形状"}, {17, 25, "断面寸法"},
                                                 {26, 26, "SW"}, {49, 59, "壁内補強筋"}, {60, 62, "踊場厚"}, {63, 63, "SW"},
                                                 {82, 83, "集計部位"}, {84, 87, "ＳＥＱ"}};
    std::vector<common::HeadingCaption> second = {{1, 2, "区分"}, {15, 15, "型枠"}, {49, 55, "縦補強筋"}, {56, 59, "斜補強筋"},
                                                  {82, 82, "記号印刷"}};
    // Both lines carry the same bars in the same cells, so both get the same group captions.
    first.insert(first.end(), groups.begin(), groups.end());
    second.insert(second.end(), groups.begin(), groups.end());
    return std::vector<std::vector<common::HeadingCaption>>{first, captions(0, "X1  上端"), second,
                                                            captions(1, "X2  下端")};
  }();
  return heading;
}

}  // namespace estimator::lists::stairs
