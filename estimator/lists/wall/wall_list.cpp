/*
 * Describes the two wall lists as data: which cells each field occupies, what the heading rows
 * say, which cells are black and how a mark maps to its table. The layout comes first; the
 * heading, the table and the list kind are derived from it or point to it. Each is a
 * function-local static built on first use, so the order in which callers ask does not matter and
 * the stored addresses stay valid. The two rows of a mark are always index 0 and index 1, in
 * layouts, headings and content ranges alike.
 */
#include "estimator/lists/wall/wall_list.h"

#include <utility>

#include "estimator/lists/common/record_fields.h"

namespace estimator::lists::wall {

namespace {

using shell::records::Justify;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

using namespace common::record_fields;

using Fields = std::vector<RecordField>;

// Top and bottom bars: type, grade, diameter, pitch, length (11 cells); `zone` is the basement
// list's end or middle zone ("" on the wall list, whose type is not zoned).
void topAndBottom(Fields& out, const std::string& face, const std::string& zone, int at) {
  // Takes ten cells from `at`; the caller adds the type digit itself. With `at` 54 the grade is
  // cell 54, the diameter 55-56, the pitch 57-59 and the length 60-63. Face and zone go into the
  // field names, so 外 with 端部 gives 上下外端部径, distinct from the 中央 field of the same line.
  const std::string name = "上下" + face + zone;
  out.push_back(grade(name + "材種", at));
  out.push_back(digits(name + "径", at + 1, 2));
  out.push_back(digits(name + "ピッチ", at + 3, 3));
  out.push_back(digits(name + "長さ", at + 6, 4));
}

// --- 壁リスト ----------------------------------------------------------------------------------

RecordLayout makeWallLayout() {
  // Cells count from 1. The code letters hold 1-2, so input starts at 3, and the last input cell,
  // 96, stops just before SEQ at 97-100. A field that is moved or widened also needs its group
  // caption in makeWallHeading, the black cells and the fixed cell numbers in wallCard changed,
  // because those are written out separately.
  RecordLayout l;
  l.cells = 100;
  l.firstInputCell = 3;
  RecordLine w1;
  w1.codeLetters = "W1";
  w1.lastInputCell = 96;
  w1.lockedCells = wallLockedCells(0);
  w1.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      grade("コンクリート強度", 15),
      f("ＳＷＴ", 16, 1, kLetters),
  };
  twoBarsAndPitch(w1.fields, "縦筋外", 17);
  twoBarsAndPitch(w1.fields, "横筋外", 26);
  barAndPitch(w1.fields, "巾止", 35);
  barAndCount(w1.fields, "開口縦", 41);
  barAndCount(w1.fields, "開口横", 45);
  barAndCount(w1.fields, "開口斜", 49);
  w1.fields.push_back(digits("上下外タイプ", 53, 1));
  topAndBottom(w1.fields, "外", "", 54);
  barAndCount(w1.fields, "スリット縦", 64);
  barAndPitch(w1.fields, "スリット横", 68);
  w1.fields.push_back(f("縦筋上定着長さ１", 74, 3, kCode, Justify::Always));
  w1.fields.push_back(digits("縦筋上定着長さ２", 77, 4));
  w1.fields.push_back(grade("キャップ垂直材種１", 82));
  w1.fields.push_back(digits("キャップ垂直径１", 83, 2));
  w1.fields.push_back(grade("キャップ垂直材種２", 85));
  w1.fields.push_back(digits("キャップ垂直径２", 86, 2));
  w1.fields.push_back(digits("キャップ垂直ピッチ", 88, 3));
  w1.fields.push_back(f("キャップ定着長さ", 91, 4, kCode, Justify::Always));
  w1.fields.push_back(f("集計部位", 95, 2, kLetters));
  w1.fields.push_back(seq(97));

  RecordLine w2;
  w2.codeLetters = "W2";
  w2.lastInputCell = 95;
  w2.lockedCells = wallLockedCells(1);
  w2.fields = {
      digits("厚", 3, 4),
      digits("壁種別", 7, 1),
      digits("PC厚", 8, 3),
      grade("型枠種別", 15),
      f("耐力壁指示", 16, 1, kLetters),
  };
  // The inner face's bars start at the same cells as the outer face's on W1, 17 and 26. wallCard
  // relies on this: it reads both rows with one pair of offsets.
  twoBarsAndPitch(w2.fields, "縦筋内", 17);
  twoBarsAndPitch(w2.fields, "横筋内", 26);
  barAndCount(w2.fields, "コーナー上", 41);
  barAndCount(w2.fields, "コーナー下", 45);
  barAndCount(w2.fields, "コーナー縦", 49);
  w2.fields.push_back(digits("上下内タイプ", 53, 1));
  topAndBottom(w2.fields, "内", "", 54);
  barAndCount(w2.fields, "スリット軸補強横", 64);
  barAndPitch(w2.fields, "スリット水平", 68);
  w2.fields.push_back(f("縦筋下定着長さ１", 74, 3, kCode, Justify::Always));
  w2.fields.push_back(digits("縦筋下定着長さ２", 77, 4));
  // Cell 81 is a field on this line only; on W1 it is black.
  w2.fields.push_back(digits("縦筋梁成", 81, 1));
  w2.fields.push_back(grade("キャップ水平材種１", 82));
  w2.fields.push_back(digits("キャップ水平径１", 83, 2));
  w2.fields.push_back(grade("キャップ水平材種２", 85));
  w2.fields.push_back(digits("キャップ水平径２", 86, 2));
  w2.fields.push_back(digits("キャップ水平ピッチ", 88, 3));
  w2.fields.push_back(f("記号印刷", 95, 1, kPrintMark));
  // The order is significant: index 0 is the mark's upper row, and the headings and the table's
  // content ranges use the same index.
  l.lines = {w1, w2};
  return l;
}

// --- 地下壁リスト --------------------------------------------------------------------------------

// One face of the basement wall: Ｌ, Ｈ, anchorage, the vertical and horizontal bars by zone, the
// top and bottom bars by zone.
void basementFace(Fields& out, const std::string& face) {
  // Both lines call this, so the outer and inner faces share their cells. Each bar block is nine
  // cells long, which gives the starts 19, 28, 37 and 46 and ends at 54. One type digit at 55
  // precedes both zones' top and bottom bars, 56-65 and 66-75.
  out.push_back(digits("Ｌ" + face, 16, 1));
  out.push_back(digits("Ｈ" + face, 17, 1));
  out.push_back(digits("アンカー" + face, 18, 1));
  twoBarsAndPitch(out, "縦筋" + face + "端部", 19);
  twoBarsAndPitch(out, "縦筋" + face + "中央", 28);
  twoBarsAndPitch(out, "横筋" + face + "端部", 37);
  twoBarsAndPitch(out, "横筋" + face + "中央", 46);
  out.push_back(digits("上下" + face + "タイプ", 55, 1));
  topAndBottom(out, face, "端部", 56);
  topAndBottom(out, face, "中央", 66);
}

RecordLayout makeBasementLayout() {
  RecordLayout l;
  l.cells = 87;
  l.firstInputCell = 3;
  RecordLine w3;
  w3.codeLetters = "W3";
  w3.lastInputCell = 83;
  w3.fields = {
      f("記号", 3, 8, kMark),
      f("階１", 11, 2, kName, Justify::StoreyNumber),
      f("階２", 13, 2, kName, Justify::StoreyNumber),
      grade("コンクリート強度", 15),
  };
  basementFace(w3.fields, "外");
  barAndPitch(w3.fields, "巾止", 76);
  w3.fields.push_back(f("集計部位", 82, 2, kLetters));
  w3.fields.push_back(seq(84));

  RecordLine w4;
  w4.codeLetters = "W4";
  w4.lastInputCell = 82;
  w4.lockedCells = basementWallLockedCells(1);
  w4.fields = {digits("厚", 3, 4), grade("型枠種別", 15)};
  basementFace(w4.fields, "内");
  w4.fields.push_back(f("記号印刷", 82, 1, kPrintMark));
  l.lines = {w3, w4};
  return l;
}

// --- headings --------------------------------------------------------------------------------

std::vector<std::vector<common::HeadingCaption>> makeWallHeading() {
  // Four heading rows: group captions and then field captions for W1, and the same pair for W2.
  // The group captions are literal {first cell, last cell, text} entries and must be kept in step
  // with the layout by hand, while the field captions are taken from the layout itself.
  const RecordLayout& l = wallRecordLayout();
  return {
      {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 12, "階(1)"}, {13, 14, "(2)"}, {15, 15, "ｺﾝｸ"}, {16, 16, "SWT"},
       {17, 25, "縦筋（外）"}, {26, 34, "横筋（外）"}, {35, 40, "巾止筋"}, {41, 44, "開口 縦"}, {45, 48, "開口 横"},
       {49, 52, "開口 斜"}, {53, 63, "上下端部筋（外）"}, {64, 67, "ｽﾘｯﾄ 縦"}, {68, 73, "ｽﾘｯﾄ 横"},
       {74, 80, "縦筋上定着"}, {82, 90, "ｷｬｯﾌﾟ 垂直"}, {91, 94, "ｷｬｯﾌﾟ定着"}, {95, 96, "集計部位"}, {97, 100, "ＳＥＱ"}},
      common::fieldCaptions(l.lines[0]),
      {{1, 2, "区分"}, {3, 6, "厚"}, {7, 7, "種別"}, {8, 10, "PC厚"}, {15, 15, "型枠"}, {16, 16, "耐力"},
       {17, 25, "縦筋（内）"}, {26, 34, "横筋（内）"}, {41, 44, "ｺｰﾅｰ 上"}, {45, 48, "ｺｰﾅｰ 下"}, {49, 52, "ｺｰﾅｰ 縦"},
       {53, 63, "上下端部筋（内）"}, {64, 67, "ｽﾘｯﾄ軸補強"}, {68, 73, "ｽﾘｯﾄ 水平"}, {74, 80, "縦筋下定着"},
       {81, 81, "梁成"}, {82, 90, "ｷｬｯﾌﾟ 水平"}, {95, 95, "記号印刷"}},
      common::fieldCaptions(l.lines[1]),
  };
}

std::vector<std::vector<common::HeadingCaption>> makeBasementHeading() {
  // The same four-row arrangement for W3 and W4. Here the type digit at 55 has a caption of its
  // own, whereas the wall list counts its type cell, 53, in the group 53-63.
  const RecordLayout& l = basementWallRecordLayout();
  return {
      {{1, 2, "区分"}, {3, 10, "記 号"}, {11, 12, "階(1)"}, {13, 14, "(2)"}, {15, 15, "ｺﾝｸ"}, {16, 16, "Lo"},
       {17, 17, "Ho"}, {18, 18, "ｱﾝｶｰ"}, {19, 27, "縦筋（外）端部"}, {28, 36, "縦筋（外）中央"},
       {37, 45, "横筋（外）端部"}, {46, 54, "横筋（外）中央"}, {55, 55, "ﾀｲﾌﾟ"}, {56, 65, "上下筋(外)端部"},
       {66, 75, "上下筋(外)中央"}, {76, 81, "巾止筋"}, {82, 83, "集計部位"}, {84, 87, "ＳＥＱ"}},
      common::fieldCaptions(l.lines[0]),
      {{1, 2, "区分"}, {3, 6, "厚"}, {15, 15, "型枠"}, {16, 16, "Lo"}, {17, 17, "Ho"}, {18, 18, "ｱﾝｶｰ"},
       {19, 27, "縦筋（内）端部"}, {28, 36, "縦筋（内）中央"}, {37, 45, "横筋（内）端部"}, {46, 54, "横筋（内）中央"},
       {55, 55, "ﾀｲﾌﾟ"}, {56, 65, "上下筋(内)端部"}, {66, 75, "上下筋(内)中央"}, {82, 82, "記号印刷"}},
      common::fieldCaptions(l.lines[1]),
  };
}

}  // namespace

const std::vector<int>& wallLockedCells(int line) {
  // Ranges include both ends, so {81, 81} is the single cell 81. Any line other than 0 gets the
  // second row's cells.
  static const std::vector<int> first = cells({{81, 81}});
  static const std::vector<int> second = cells({{11, 14}, {35, 40}, {91, 94}, {96, 96}});
  return line == 0 ? first : second;
}

const std::vector<int>& basementWallLockedCells(int line) {
  static const std::vector<int> first;
  static const std::vector<int> second = cells({{7, 14}, {76, 81}, {83, 83}});
  return line == 0 ? first : second;
}

// The static keeps one layout at a fixed address, which wallTable and wallList store as a pointer.
const RecordLayout& wallRecordLayout() {
  static const RecordLayout layout = makeWallLayout();
  return layout;
}

const RecordLayout& basementWallRecordLayout() {
  static const RecordLayout layout = makeBasementLayout();
  return layout;
}

const common::ListTable& wallTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = "壁リスト";
    t.layout = &wallRecordLayout();
    t.fixedColumns = {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}, {"空白１", "  "}, {"空白２", "  "}};
    // These ranges match each line's input cells, leaving out the code letters and SEQ. wallCard
    // reads the same ranges to decide whether a mark is empty, so a change here also changes what
    // the overview shows as not entered.
    t.content[0] = {{3, 96}};
    t.content[1] = {{3, 95}};
    // The formatter fetches the table through wallTable() because the local `t` is gone by the
    // time it runs. It must not be called inside this initialiser: entering wallTable() again
    // while its static is still being built is undefined behaviour.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(wallTable(), values); };
    return t;
  }();
  return table;
}

const common::ListTable& basementWallTable() {
  static const common::ListTable table = [] {
    common::ListTable t;
    t.table = "地下壁リスト";
    t.layout = &basementWallRecordLayout();
    t.fixedColumns = {{"区分Ｗ３", "W3"}, {"区分Ｗ４", "W4"}, {"空白１", "  "}};
    t.content[0] = {{3, 83}};
    t.content[1] = {{3, 82}};
    // As on the wall list, the table is looked up when the formatter runs, not while it is being
    // built.
    t.format = [](std::vector<std::string>& values) { common::formatMarkAndStoreys(basementWallTable(), values); };
    return t;
  }();
  return table;
}

const WallListKind& wallList() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = makeWallHeading();
  // The values are positional and follow the member order of WallListKind: cells, marker cell,
  // undo number, lock, choice key. Swapped numbers would still compile; 20, for instance, is the
  // lock here but the choice key of the basement list.
  static const WallListKind kind{"壁リスト", "L7", "W1", 100, 83, 7, 20, 19,
                                 &wallRecordLayout(), &wallTable(), &heading};
  return kind;
}

const WallListKind& basementWallList() {
  static const std::vector<std::vector<common::HeadingCaption>> heading = makeBasementHeading();
  static const WallListKind kind{"地下壁リスト", "L8", "W3", 87, 87, 8, 21, 20,
                                 &basementWallRecordLayout(), &basementWallTable(), &heading};
  return kind;
}

}  // namespace estimator::lists::wall
