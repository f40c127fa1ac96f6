/*
 * Holds the eleven take-off sheets as constant data and answers lookups on them. Each sheet has a
 * layout function that maps its cells to columns, and makeSheets joins that map with the sheet's
 * names, numbers and exceptions. The list is built once, on first use, and not changed afterwards,
 * so the references and pointers handed out stay valid while the program runs. Cells are counted
 * from 1, and the same cell numbers come back outside the layouts as blank tests, marker cells,
 * caption bands and cursor targets, so a field that moves has to be followed through all of them.
 */
#include "estimator/takeoff/takeoff_sheets.h"

namespace estimator::takeoff {

namespace {

using shell::records::Justify;
using shell::records::Move;
using shell::records::RecordField;
using shell::records::RecordLayout;
using shell::records::RecordLine;

// These letters fill the fifth argument of f in the maps below; a field that leaves it out is N.
constexpr Justify N = Justify::Never;
constexpr Justify A = Justify::Always;
// Used on the storey columns, which are two cells wide on every sheet.
constexpr Justify S = Justify::StoreyNumber;
// One field takes this: 梁成記号寸法 on C9.
constexpr Justify B = Justify::FirstBlank;
// Enter and Shift+Enter: {0, 0} is the next field's (the previous field's) first cell.
constexpr Move kNext{};
// Cell 3 is also the firstInputCell that layoutOf sets, so the two must stay equal for "start of
// the line" to mean the same in both.
constexpr Move kStart{0, 3};
// Cells the typing rules do not filter: any single-byte character, as typed.
constexpr int kAny = 100;

// Builds one map entry from the column, its first cell, its width and its typing class. A field
// ends at first + width - 1: 通り名 on B9, at 13 with width 12, ends at 24, and the next field starts
// at 25. Nothing checks for gaps or overlaps, so a changed width means renumbering every field
// after it by hand.
RecordField f(const char* column, int first, int width, int keyClass, Justify j = N, Move enter = kNext,
              Move shiftEnter = kNext) {
  return RecordField{column, first, width, keyClass, j, enter, shiftEnter};
}

// The sequence number: not filtered, Enter and Shift+Enter back to the line's first field.
RecordField seq(int first, int keyClass) { return f("ＳＥＱ", first, 4, keyClass, N, kStart, kStart); }

// Wraps a field list into a layout. lastField is the cell just before the four SEQ cells, so it
// equals cells - 4 on every sheet: B9 has 108 cells and passes 104. makeSheets repeats the same
// number as lastFieldCell, and both have to change together.
RecordLayout layoutOf(const char* code, int cells, int lastField, std::vector<RecordField> fields) {
  RecordLayout l;
  l.cells = cells;
  // Cells 1 and 2 hold the code letters, so a sheet's own fields begin at 3.
  l.firstInputCell = 3;
  // Each layout gets exactly one RecordLine. That holds for WZ too, whose two kinds of line share
  // one overlapping field list instead of having a RecordLine each.
  l.lines.push_back(RecordLine{code, std::move(fields), {}, lastField});
  return l;
}

RecordLayout b9Layout() {
  // The fields cover cells 3 to 108 without a gap; the last typed one, 躯体区分, fills 103 and 104,
  // and SEQ takes 105 to 108.
  return layoutOf("B9", 108, 104,
                  {f("記号", 3, 8, 100), f("階", 11, 2, 2, S), f("通り名", 13, 12, 0), f("台数", 25, 3, 1, A),
                   f("左端部タイプ", 28, 1, 3), f("左端部記号寸法", 29, 8, 100), f("左端部底差", 37, 3, 1, A),
                   f("芯寸法", 40, 5, 0, A), f("右端部タイプ", 45, 1, 3), f("右端部記号寸法", 46, 8, 100),
                   f("右端部底差", 54, 3, 1, A), f("型枠種別１", 57, 1, 13), f("型枠種別２", 58, 1, 13),
                   f("型枠種別３", 59, 1, 13), f("型枠種別４", 60, 1, 13), f("型枠種別５", 61, 1, 13),
                   f("型枠種別６", 62, 1, 13), f("型枠種別７", 63, 1, 13), f("型枠種別８", 64, 1, 13),
                   f("左端部小口型枠種別", 65, 1, 13), f("右端部小口型枠種別", 66, 1, 13), f("集計階", 67, 2, 2, S),
                   f("勾配基礎短辺", 69, 5, 1, A), f("勾配基礎長辺", 74, 5, 1, A), f("梁巾", 79, 5, 1, A),
                   f("左端部梁巾", 84, 5, 1, A), f("右端部梁巾", 89, 5, 1, A), f("ＩＤ", 94, 5, 1, A),
                   f("左端部小口型枠躯体区分", 99, 2, 1, A), f("右端部小口型枠躯体区分", 101, 2, 1, A),
                   f("躯体区分", 103, 2, 1, A), seq(105, 0)});
}

RecordLayout c9Layout() {
  // Several fields here override the normal cursor path. Enter on 記号 goes to cell 16 and so passes
  // over 通り名２, which can still be reached another way and also leaves to 16. Shift+Enter on 階１
  // returns to 記号 at 4. 集計階 and ＩＤ point at each other (75 and 56), because the spare cells 58 to
  // 74 between them are a field of their own and would otherwise be the next stop in both
  // directions.
  return layoutOf("C9", 95, 91,
                  {f("Ｔ", 3, 1, 14), f("記号", 4, 8, 100, N, {0, 16}), f("通り名２", 12, 4, 100, N, {0, 16}, kStart),
                   f("階１", 16, 2, 2, S, kNext, {0, 4}), f("階２", 18, 2, 2, S), f("台数", 20, 2, 1, A),
                   f("間柱", 22, 1, 3), f("階高", 23, 5, 1, A), f("基礎高", 28, 4, 1, A), f("梁成部位", 32, 2, 3),
                   f("梁成記号寸法", 34, 8, 100, B), f("床記号", 42, 8, 100), f("型枠Ｘ①", 50, 1, 13),
                   f("型枠Ｘ②", 51, 1, 13), f("型枠Ｙ①", 52, 1, 13), f("型枠Ｙ②", 53, 1, 13),
                   f("プレート柱頭", 54, 1, 17), f("プレート柱脚", 55, 1, 17), f("集計階", 56, 2, 13, S, {0, 75}),
                   // Spare cells: typed unfiltered, never stored.
                   f("", 58, 17, kAny, N, kStart, kStart), f("ＩＤ", 75, 5, 1, A, kNext, {0, 56}),
                   f("パネルゾーン高さ", 80, 5, 1, A), f("高所分高さ", 85, 5, 1, A), f("躯体区分", 90, 2, 1, A),
                   seq(92, kAny)});
}

RecordLayout g9Layout() {
  // The fields run from cell 3 to 300 without a gap, each starting where the one before ends. 記号
  // is ten cells wide here (6 to 15) and not eight as on the other sheets, which is why makeSheets
  // gives it a format of its own.
  std::vector<RecordField> v = {
      f("Ｔ", 3, 1, 14), f("部位", 4, 2, 0), f("記号", 6, 10, 100), f("階１", 16, 2, 10, S), f("階２", 18, 2, 10, S),
      f("通り倍数", 20, 2, 1, A), f("端部タイプ左", 22, 1, 3), f("端部タイプ右", 23, 1, 3), f("梁数", 24, 2, 1, A),
      // The mark-or-dimension fields justify only without an instruction letter before them: a
      // rule of the screen's, not of the field's own first cell.
      f("左端部指示", 26, 1, 3), f("左端部記号寸法", 27, 8, 100), f("スパン長", 35, 5, 1, A),
      f("梁間柱巾指示", 40, 1, 3), f("梁間柱巾記号寸法", 41, 8, 100), f("右端部指示", 49, 1, 3),
      f("右端部記号寸法", 50, 8, 100), f("スラブ取合", 58, 1, 1), f("スラブ記号厚", 59, 8, 100),
      f("礎版取合", 67, 1, 1), f("礎版記号厚", 68, 8, 100), f("リスト指示", 76, 1, 1), f("アンカー指示", 77, 1, 1),
      f("左端Ｈ", 78, 3, 1, A), f("左端Ｉ", 81, 4, 1, A), f("左端Ｊ", 85, 3, 1, A), f("左端Ｋ", 88, 4, 1, A),
      f("右端Ｈ", 92, 3, 1, A), f("右端Ｉ", 95, 4, 1, A), f("右端Ｊ", 99, 3, 1, A), f("右端Ｋ", 102, 4, 1, A),
      f("型枠側面①", 106, 1, 13), f("型枠側面②", 107, 1, 13), f("型枠底", 108, 1, 13), f("左基礎小口種別", 109, 1, 2),
      f("左柱梁小口種別", 110, 1, 2), f("左減分小口種別", 111, 2, 3), f("基礎接続区分左", 113, 2, 1, A),
      f("柱梁接続区分左", 115, 2, 1, A), f("柱梁接続ＰＣ左", 117, 1, 1), f("右基礎小口種別", 118, 1, 2),
      f("右柱梁小口種別", 119, 1, 2), f("右減分小口種別", 120, 2, 3), f("基礎接続区分右", 122, 2, 1, A),
      f("柱梁接続区分右", 124, 2, 1, A), f("柱梁接続ＰＣ右", 126, 1, 1), f("カットオフ左上", 127, 4, 18, A),
      f("カットオフ余長左上", 131, 4, 113, A), f("カットオフ左下", 135, 4, 18, A), f("カットオフ余長左下", 139, 4, 113, A),
      f("カットオフ右上", 143, 4, 18, A), f("カットオフ余長右上", 147, 4, 113, A), f("カットオフ右下", 151, 4, 18, A),
      f("カットオフ余長右下", 155, 4, 113, A), f("プレ最上階指示", 159, 1, 15), f("プレ左上", 160, 1, 15),
      f("プレ左下", 161, 1, 15), f("プレ右上", 162, 1, 15), f("プレ右下", 163, 1, 15), f("プレ柱巾左", 164, 4, 1, A),
      f("プレ柱巾右", 168, 4, 1, A), f("フカシ厚上", 172, 4, 1, A), f("フカシ厚下", 176, 4, 1, A),
      f("フカシ厚左", 180, 4, 1, A), f("フカシ厚右", 184, 4, 1, A), f("スリーブ記号１", 188, 8, 100),
      f("スリーブ記号２", 196, 8, 100), f("スリーブ記号３", 204, 8, 100), f("スリーブ記号４", 212, 8, 100),
      f("集計階", 220, 2, 2, S), f("ＩＤ", 222, 5, 1, A), f("トップコン厚", 227, 4, 1, A), f("ジョイント巾１", 231, 4, 1, A),
      f("ジョイント巾２", 235, 4, 1, A), f("ハーフPC用スラブ記号厚左", 239, 8, 113), f("ハーフPC用スラブ記号厚右", 247, 8, 113),
      f("ＰＣ部位左", 255, 2, 103), f("ＰＣ記号左", 257, 8, 100), f("ＰＣ部位右", 265, 2, 103), f("ＰＣ記号右", 267, 8, 100),
      f("高所分側面長さ", 275, 5, 1, A), f("高所分側面厚", 280, 5, 1, A), f("高所分底長さ", 285, 5, 1, A),
      f("高所分底厚", 290, 5, 1, A), f("躯体区分", 295, 2, 1, A), seq(297, kAny)};
  return layoutOf("G9", 300, 296, std::move(v));
}

RecordLayout s8Layout() {
  // 集計階 starts at 81, directly after the last cell that the sheet's blank test looks at.
  return layoutOf("S8", 93, 89,
                  {f("記号", 3, 8, 100), f("階", 11, 2, 2, S), f("場所名", 13, 12, 0), f("レベルコード", 25, 1, 1),
                   f("符号", 26, 1, 4), f("Ｘ方向", 27, 6, 1, A), f("Ｙ方向", 33, 6, 1, A), f("個所", 39, 2, 1, A),
                   f("梁下１巾", 41, 3, 1, A), f("梁下１長さ", 44, 5, 1, A), f("梁下１個所", 49, 2, 1, A),
                   f("梁下２巾", 51, 3, 1, A), f("梁下２長さ", 54, 5, 1, A), f("梁下２個所", 59, 2, 1, A),
                   f("基礎１Ｘ方向", 61, 4, 1, A), f("基礎１Ｙ方向", 65, 4, 1, A), f("基礎１個所", 69, 2, 1, A),
                   f("基礎２Ｘ方向", 71, 4, 1, A), f("基礎２Ｙ方向", 75, 4, 1, A), f("基礎２個所", 79, 2, 1, A),
                   f("集計階", 81, 2, 2, S), f("ＩＤ", 83, 5, 1, A), f("躯体区分", 88, 2, 1, A), seq(90, 0)});
}

RecordLayout s9Layout() {
  // The same outline as S8, but with two storey columns, so from 場所名 on the cell numbers of the
  // two sheets no longer agree and cannot be copied across.
  return layoutOf("S9", 101, 97,
                  {f("記号", 3, 8, 100), f("階１", 11, 2, 10, S), f("階２", 13, 2, 10, S), f("場所名", 15, 12, 0),
                   f("レベルコード", 27, 1, 1), f("符号", 28, 1, 4), f("Ｘ方向", 29, 6, 1, A), f("Ｙ方向", 35, 6, 1, A),
                   f("個所", 41, 2, 1, A), f("開口材種", 43, 1, 13), f("開口径", 44, 2, 1, A), f("開口X本数", 46, 1, 1),
                   f("開口Y本数", 47, 1, 1), f("開口斜本数", 48, 1, 1), f("梁１巾", 49, 3, 1, A), f("梁１長さ", 52, 5, 1, A),
                   f("梁１個所", 57, 2, 1, A), f("梁２巾", 59, 3, 1, A), f("梁２長さ", 62, 5, 1, A), f("梁２個所", 67, 2, 1, A),
                   f("柱１巾", 69, 3, 1, A), f("柱１長さ", 72, 5, 1, A), f("柱１個所", 77, 2, 1, A), f("柱２巾", 79, 3, 1, A),
                   f("柱２長さ", 82, 5, 1, A), f("柱２個所", 87, 2, 1, A), f("集計階", 89, 2, 2, S), f("ＩＤ", 91, 5, 1, A),
                   f("躯体区分", 96, 2, 1, A), seq(98, 0)});
}

RecordLayout s7Layout() {
  // The four edges Ｘ１, Ｘ２, Ｙ１ and Ｙ２ repeat one group of 1 + 2 + 8 = 11 cells, starting at 43, 54,
  // 65 and 76. A change to one group's widths shifts the groups after it.
  return layoutOf(
      "S7", 144, 140,
      {f("部位", 3, 1, 14), f("記号", 4, 8, 100), f("階１", 12, 2, 2, S), f("階２", 14, 2, 2, S), f("場所名", 16, 12, 0),
       f("符号", 28, 1, 4), f("Ｘ方向", 29, 6, 1, A), f("Ｙ方向", 35, 6, 1, A), f("個所", 41, 2, 1, A),
       f("Ｘ１定着指示", 43, 1, 2), f("Ｘ１部位", 44, 2, 3), f("Ｘ１寸法記号", 46, 8, 100), f("Ｘ２定着指示", 54, 1, 2),
       f("Ｘ２部位", 55, 2, 3), f("Ｘ２寸法記号", 57, 8, 100), f("Ｙ１定着指示", 65, 1, 2), f("Ｙ１部位", 66, 2, 3),
       f("Ｙ１寸法記号", 68, 8, 100), f("Ｙ２定着指示", 76, 1, 2), f("Ｙ２部位", 77, 2, 3), f("Ｙ２寸法記号", 79, 8, 100),
       f("開口材種", 87, 1, 13), f("開口径", 88, 2, 1, A), f("開口Ｘ本数", 90, 1, 1), f("開口Ｙ本数", 91, 1, 1),
       f("開口斜本数", 92, 1, 1), f("基礎Ｘ方向", 93, 4, 1, A), f("基礎Ｙ方向", 97, 4, 1, A), f("基礎個所", 101, 2, 1, A),
       f("型枠底", 103, 1, 13), f("型枠上", 104, 1, 13), f("型枠横", 105, 1, 13), f("集計階", 106, 2, 2, S),
       f("ＩＤ", 108, 5, 1, A), f("Ｘ１隣接床有無", 113, 1, 1), f("Ｘ２隣接床有無", 114, 1, 1), f("Ｙ１隣接床有無", 115, 1, 1),
       f("Ｙ２隣接床有無", 116, 1, 1), f("高所分底Ｘ", 117, 5, 1, A), f("高所分底Ｙ", 122, 5, 1, A),
       f("高所分側面厚さ", 127, 5, 1, A), f("高所分側面長さ", 132, 5, 1, A), f("短長逆転", 137, 1, 17),
       f("構造土間", 138, 1, 17), f("躯体区分", 139, 2, 1, A), seq(141, 0)});
}

RecordLayout w9Layout() {
  // The three 取合 pairs start at 141, 151 and 161. makeSheets lists these first cells again in
  // spacePadFields, so they have to be moved there as well.
  return layoutOf(
      "W9", 189, 185,
      {f("記号", 3, 8, 100), f("階１", 11, 2, 2, S), f("階２", 13, 2, 2, S), f("通り名", 15, 12, 0),
       f("建具記号", 27, 8, 100), f("接続上", 35, 1, 3), f("接続下", 36, 1, 3), f("接続左", 37, 1, 3),
       f("接続右", 38, 1, 3), f("符号", 39, 1, 4), f("個所", 40, 2, 1, A), f("面数", 42, 2, 1, A),
       f("コーナー個所", 44, 2, 1, A), f("スパン", 46, 6, 1, A), f("柱巾", 52, 4, 1, A), f("階高", 56, 5, 1, A),
       f("直上階部位", 61, 1, 3), f("直上階記号寸法", 62, 8, 100), f("ハンチ成", 70, 3, 1, A),
       f("ハンチ長さ", 73, 4, 1, A), f("直下階部位", 77, 2, 3), f("直下階記号寸法", 79, 8, 100),
       f("スリット個所", 87, 2, 1, A), f("スリット軸補強横個所", 89, 2, 1, A), f("スリット個所左", 91, 1, 15),
       f("スリット個所右", 92, 1, 15), f("スリット個所下", 93, 1, 15), f("スリット左自計", 94, 1, 1),
       f("スリット左長さ", 95, 6, 1, A), f("スリット厚左", 101, 2, 1, A), f("スリット右自計", 103, 1, 1),
       f("スリット右長さ", 104, 6, 1, A), f("スリット厚右", 110, 2, 1, A), f("スリット下自計", 112, 1, 1),
       f("スリット下長さ", 113, 6, 1, A), f("スリット厚下", 119, 2, 1, A), f("型枠上", 121, 1, 0), f("型枠左", 122, 1, 0),
       f("型枠右", 123, 1, 0), f("縦筋指示", 124, 1, 0), f("地下壁指示", 125, 1, 3), f("ワイヤ１種別", 126, 1, 0),
       f("ワイヤ１個所", 127, 1, 0), f("ワイヤ２種別", 128, 1, 0), f("ワイヤ２個所", 129, 1, 0),
       f("溶接縦タイプ", 130, 1, 1), f("溶接横タイプ", 131, 1, 1), f("型枠面①", 132, 1, 0), f("型枠面②", 133, 1, 0),
       f("集計階", 134, 2, 13, S), f("ＩＤ", 136, 5, 1, A), f("下取合部位", 141, 2, 3), f("下取合記号", 143, 8, 100),
       f("左取合部位", 151, 2, 3), f("左取合記号", 153, 8, 100), f("右取合部位", 161, 2, 3),
       f("右取合記号", 163, 8, 100), f("高所分高さ", 171, 5, 1, A), f("上床接続補強筋指示", 176, 1, 17),
       f("下床接続補強筋指示", 177, 1, 17), f("接続躯体区分上", 178, 2, 1, A), f("接続躯体区分左", 180, 2, 1, A),
       f("接続躯体区分右", 182, 2, 1, A), f("躯体区分", 184, 2, 1, A), seq(186, 0)});
}

// WZ: a line header (cell 3 "T") or a comment line keeps 通り名, 階１, 階２ and 通り倍数 in cells
// 4-25 where an element line keeps 記号, 建具記号, 個所 and 補正指示; both sets are listed, and the
// reader of wall_type cuts a line by its kind. The four end columns the sheet has no cells for
// lie past its last cell, so they are always stored blank.
RecordLayout wzLayout() {
  // Because the two sets overlap, a lookup by cell alone is ambiguous in 4 to 25: cell 20 belongs
  // to 階１ in a line header and to 個所 in an element line. The line's kind has to be known first.
  // From cell 26 on both kinds use the same fields.
  return layoutOf(
      "WZ", 113, 109,
      {f("Ｔ", 3, 1, 14), f("通り名", 4, 12, 0), f("階１", 20, 2, 2, S), f("階２", 22, 2, 0, S), f("通り倍数", 24, 2, 1, A),
       f("記号", 4, 8, 100), f("建具記号", 12, 8, 100), f("個所", 20, 2, 1, A), f("補正指示", 22, 1, 0),
       f("左端部タイプ", 26, 1, 3), f("左端部寸法", 27, 4, 1, A), f("スパン", 31, 5, 1, A), f("右端部タイプ", 36, 1, 3),
       f("右端部寸法", 37, 4, 1, A), f("階高", 41, 5, 1, A), f("直上接続指示", 46, 1, 3), f("直上接続部位", 47, 1, 3),
       f("直上接続記号寸法", 48, 8, 100), f("直上接続取合", 56, 1, 1), f("直下接続部位", 57, 2, 3),
       f("直下接続記号寸法", 59, 8, 100), f("形状", 67, 1, 3), f("計算指示", 68, 1, 2), f("材種", 69, 1, 13),
       f("径", 70, 2, 1, A), f("長さ", 72, 4, 1, A), f("定着長さ", 76, 3, 2, A), f("継手長さ", 79, 3, 2, A),
       f("継手個所", 82, 2, 1, A), f("ピッチ", 84, 3, 1, A), f("本数", 87, 2, 1, A), f("ワイヤー種別１", 89, 1, 1),
       f("ワイヤー個所１", 90, 1, 1), f("ワイヤー種別２", 91, 1, 1), f("ワイヤー個所２", 92, 1, 1), f("溶接縦筋", 93, 1, 1),
       f("溶接横筋", 94, 1, 1), f("左端部小口型枠種別", 95, 1, 13), f("右端部小口型枠種別", 96, 1, 13),
       f("集計階", 97, 2, 13, S), f("ＩＤ", 99, 5, 1, A), f("接続躯体区分左", 104, 2, 1, A),
       f("接続躯体区分右", 106, 2, 1, A), f("躯体区分", 108, 2, 1, A), seq(110, kAny), f("左端部部位", 114, 1, kAny),
       f("左端部記号寸法", 115, 4, kAny), f("右端部部位", 119, 1, kAny), f("右端部記号寸法", 120, 4, kAny)});
}

RecordLayout x9Layout() {
  // Cells 72-74 lie between the two data ranges and are never typed.
  return layoutOf("X9", 85, 81,
                  {f("記号", 3, 8, 100), f("階１", 11, 2, 2, S), f("階２", 13, 2, 2, S), f("場所名", 15, 12, 0),
                   f("接続指示", 27, 1, 1), f("長さ", 28, 5, 1, A), f("高さ", 33, 5, 1, A), f("巾", 38, 5, 1, A),
                   f("左", 43, 3, 1, A), f("右", 46, 3, 1, A), f("個所", 49, 2, 1, A), f("短辺接続指示", 51, 1, 1),
                   f("短辺長さ", 52, 5, 1, A), f("長辺接続指示", 57, 1, 1), f("長辺長さ", 58, 5, 1, A),
                   f("止型枠", 63, 5, 1, A), f("踊場個所", 68, 2, 1, A), f("集計階", 70, 2, 2, S),
                   f("ＩＤ", 75, 5, 1, A), f("躯体区分", 80, 2, 1, A), seq(82, 0)});
}

RecordLayout r9Layout() {
  // The bar details 55-79 are filled by the figure screen and the plan import, never typed; they
  // are kept as loaded so that saving the sheet does not lose them. Enter there (a click can put
  // the cursor in them) goes back to the line's first field, as from any cell without a field.
  const auto bar = [](const char* column, int first, int width) { return f(column, first, width, kAny, N, kStart, kStart); };
  // The bar entries are real fields so that their columns are stored. The cursor would therefore
  // stop in them after 集計階; the explicit moves 53 to 80 and 80 back to 53 carry it across. X9
  // needs no such moves, since its gap has no field in it.
  return layoutOf("R9", 90, 86,
                  {f("記号", 3, 8, 100), f("階１", 11, 2, 2, S), f("階２", 13, 2, 2, S), f("通り名", 15, 12, 0),
                   f("スパン長", 27, 5, 1, A), f("接続記号左", 32, 8, 100), f("接続記号右", 40, 8, 100),
                   f("パラ個所", 48, 2, 1, A), f("コーナー個所", 50, 2, 1, A), f("止め型枠", 52, 1, 1),
                   f("集計階", 53, 2, 2, S, {0, 80}), bar("名称", 55, 3), bar("材種", 58, 1), bar("径１", 59, 2),
                   bar("鉄筋符号", 61, 1), bar("鉄筋長さ", 62, 4), bar("定着長さ", 66, 3), bar("継手長さ", 69, 3),
                   bar("継手箇所", 72, 3), bar("真数", 75, 3), bar("個所", 78, 2), f("ＩＤ", 80, 5, 1, A, kNext, {0, 53}),
                   f("躯体区分", 85, 2, 1, A), seq(87, kAny)});
}

RecordLayout z8Layout() {
  // Cells 47-74 hold nothing.
  return layoutOf("Z8", 85, 81,
                  {f("部位", 3, 2, 30), f("記号", 5, 8, 100), f("階１", 13, 2, 2, S), f("階２", 15, 2, 2, S),
                   f("場所名", 17, 12, 0), f("符号", 29, 1, 4), f("長さ１", 30, 6, 1, A), f("長さ２", 36, 6, 1, A),
                   f("個所", 42, 2, 1, A), f("倍数", 44, 3, 1, A), f("ＩＤ", 75, 5, 1, A),
                   f("躯体区分", 80, 2, 1, A), seq(82, 0)});
}

// Fills the members that every sheet has to state; the rest keep their defaults until makeSheets
// assigns them. Eight text arguments and then three numbers follow each other, so the compiler
// does not notice two that are swapped. Sheets without a figure input pass choiceKey 0 and empty
// text for figureForm and commentWhere.
TakeoffSheet make(SheetId id, const char* code, const char* table, const char* codeColumn, const char* form,
                  const char* opener, const char* caption, const char* copyCode, const char* enablingCode, int lock,
                  int undoNumber, int choiceKey, const char* figureForm, const char* commentWhere, RecordLayout layout) {
  TakeoffSheet s;
  s.id = id;
  s.code = code;
  s.table = table;
  s.codeColumn = codeColumn;
  s.form = form;
  s.opener = opener;
  s.caption = caption;
  // copyCode and enablingCode are not interchangeable. They agree on B9, C9, G9, W9 and R9 but
  // differ on the others: S7 has H6 and H4, and H8 is the enabling code of WZ but the copy code of
  // X9.
  s.copyCode = copyCode;
  s.enablingCode = enablingCode;
  // The lock and the undo number are separate series, each without a repeat among the sheets: 25
  // is the lock of B9 and also the undo number of S8.
  s.lock = lock;
  s.undoNumber = undoNumber;
  s.choiceKey = choiceKey;
  s.figureForm = figureForm;
  s.commentWhere = commentWhere;
  s.layout = std::move(layout);
  return s;
}

// Builds the sheets in the order in which takeoffSheets lists them, so the order of the push_back
// calls is part of the result. Each block calls make, sets only what differs from the struct's
// defaults, and then moves the sheet into the list; a setting placed after that move would not
// reach the list.
std::vector<TakeoffSheet> makeSheets() {
  using F = Format;
  std::vector<TakeoffSheet> v;
  TakeoffSheet b9 = make(SheetId::B9, "B9", "基礎拾い", "区分Ｂ９", "Frm_H1", "Com_H1_Click", "基礎拾い", "H1", "H1", 25, 21, 1,
                  "Frm_H1_Sub", "substr(記号, 1, 2) = '**'", b9Layout());
  // The blank test stops at 66, before 集計階 at 67. A line that holds nothing but, say, a 集計階 or an
  // ＩＤ is therefore not a record.
  b9.lastFieldCell = 104, b9.blankTestLast = 66, b9.markerLoad = 83, b9.markerAdd = 83;
  // The names must match the column names of the layout exactly. A name that matches none raises
  // no error: the field is simply saved as it stands.
  b9.formats = {{"記号", F::Left}, {"階", F::Storey}};
  b9.codeCellsClass = 0;
  // Bands give their first and last cell, both inclusive, and sit on field borders: 28 to 39 spans
  // 左端部タイプ (28), 左端部記号寸法 (29 to 36) and 左端部底差 (37 to 39).
  b9.headingGroups = {{28, 39, "左端部"}, {45, 56, "右端部"}, {57, 66, "型枠種別"}, {69, 78, "勾配基礎"},
                      {79, 93, "梁巾"}, {99, 102, "小口型枠躯体区分"}};
  b9.insertBlankCaption = "行挿入(空白）(&H)", b9.insertCopiedCaption = "行挿入(ｺﾋﾟｰ）(&I)";
  v.push_back(std::move(b9));

  // In the SQL text the two stars of a comment line are tested in two columns, because cell 3 is
  // the whole of Ｔ and cell 4 is the first character of 記号. B9 can test one column, as both cells
  // lie in its 記号.
  TakeoffSheet c9 = make(SheetId::C9, "C9", "柱拾い", "区分Ｃ９", "Frm_H2", "Com_H2_Click", "柱拾い", "H2", "H2", 26, 22, 2,
                  "Frm_H2_Sub", "Ｔ = '*' AND substr(記号, 1, 1) = '*'", c9Layout());
  c9.lastFieldCell = 91, c9.blankTestLast = 47, c9.markerLoad = 95, c9.markerAdd = 83;
  // AnyButKind goes with the sheets whose cell 3 is a one-cell kind field: C9, G9, S7 and WZ. On
  // the others cell 3 is the start of a longer field.
  c9.lineHeaders = true, c9.commentKeys = CommentKeys::AnyButKind;
  c9.headingGroups = {{4, 15, "記号・通り名"}, {16, 19, "階"}, {32, 41, "梁成"}, {50, 53, "型枠"}, {54, 55, "ﾌﾟﾚｰﾄ"},
                      {80, 89, "高さ"}};
  c9.formats = {{"階１", F::Storey}, {"階２", F::StoreyRepeat}, {"梁成部位", F::LeftUpper}};
  v.push_back(std::move(c9));

  TakeoffSheet g9 = make(SheetId::G9, "G9", "梁拾い", "区分Ｇ９", "Frm_H3", "Com_H3_Click", "梁拾い", "H3", "H3", 27, 23, 3,
                  "Frm_H3_Sub", "Ｔ = '*' AND substr(部位, 1, 1) = '*'", g9Layout());
  g9.lastFieldCell = 296, g9.blankTestLast = 219, g9.markerLoad = 296, g9.markerAdd = 296;
  // Frozen columns end on a field border: 19 is the last cell of 階２ here, as 42 is of 個所 on S7 and
  // 26 is of 通り名 on W9. A value inside a field would split it between the fixed and the scrolling
  // part.
  g9.rowsPerRecordLoaded = 1, g9.frozenColumns = 19;
  g9.menuCaptions = {{"mnu_TIKAKABE", "W3  地下壁"}};
  g9.lineHeaders = true, g9.commentKeys = CommentKeys::AnyButKind;
  g9.headingGroups = {{4, 15, "部位・記号"}, {16, 19, "階"}, {22, 23, "端部ﾀｲﾌﾟ"}, {26, 57, "端部・梁間柱巾"},
                      {78, 105, "端部接続寸法"}, {106, 108, "型枠"}, {109, 126, "小口・接続区分"}, {127, 158, "ｶｯﾄｵﾌ"},
                      {159, 171, "ﾌﾟﾚｰﾄ"}, {172, 187, "ﾌｶｼ厚"}, {188, 219, "ｽﾘｰﾌﾞ記号"}, {239, 274, "ﾊｰﾌPC・PC"},
                      {275, 294, "高所分"}};
  // StoreyRepeat belongs to the second storey only, since it compares with the first; 階１ must stay
  // on plain Storey.
  g9.formats = {{"部位", F::LeftUpper}, {"記号", F::SpanMark}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}};
  v.push_back(std::move(g9));

  TakeoffSheet s7 = make(SheetId::S7, "S7", "床１本拾い", "区分Ｓ７", "Frm_H6", "Com_H6_Click", "床1本拾い", "H6", "H4", 28, 24, 4,
                  "Frm_H6_Sub", "部位 = '*' AND substr(記号, 1, 1) = '*'", s7Layout());
  // The blank test covers all cells up to the SEQ here, so a line with only an ＩＤ does count as a
  // record, unlike on B9.
  s7.lastFieldCell = 140, s7.blankTestLast = 140, s7.markerLoad = 116, s7.markerAdd = 116;
  s7.frozenColumns = 42, s7.commentKeys = CommentKeys::AnyButKind, s7.codeCellsClass = 0;
  s7.menuCaptions = {{"mnu_VOID", "V1 ﾎﾞｲﾄﾞ"}};
  s7.headingGroups = {{12, 15, "階"}, {43, 86, "辺の定着"}, {87, 92, "開口補強筋"}, {93, 102, "基礎"}, {103, 105, "型枠"},
                      {113, 116, "隣接床"}, {117, 136, "高所分"}};
  // 集計階 is listed here and on S8, S9 and X9. On the sheets that leave it out, such as W9, it is
  // stored as typed.
  s7.formats = {{"記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}, {"集計階", F::Storey}};
  v.push_back(std::move(s7));

  TakeoffSheet s8 = make(SheetId::S8, "S8", "礎版拾い", "区分Ｓ８", "Frm_H4", "Com_H4_Click", "礎版資料拾い", "H4", "H5", 29, 25, 0,
                  "", "", s8Layout());
  // A sheet that is not maximised opens at the default width of 1018 unless it sets its own, as WZ
  // does with 1057.
  s8.lastFieldCell = 89, s8.blankTestLast = 80, s8.markerLoad = 91, s8.markerAdd = 91, s8.maximised = false;
  s8.codeCellsClass = 0;
  s8.headingGroups = {{41, 60, "梁下"}, {61, 80, "基礎"}};
  s8.formats = {{"記号", F::Left}, {"階", F::Storey}, {"集計階", F::Storey}};
  s8.insertBlankCaption = "行挿入（空白）(&H)";
  v.push_back(std::move(s8));

  TakeoffSheet s9 = make(SheetId::S9, "S9", "スラブ拾い", "区分Ｓ９", "Frm_H5", "Com_H5_Click", "ｽﾗﾌﾞ資料拾い", "H5", "H6", 30, 26, 0,
                  "", "", s9Layout());
  s9.lastFieldCell = 97, s9.blankTestLast = 88, s9.markerLoad = 99, s9.markerAdd = 99, s9.maximised = false;
  s9.reselectOnMouseUp = false, s9.codeCellsClass = 0;
  s9.headingGroups = {{11, 14, "階"}, {43, 48, "開口補強筋"}, {49, 68, "外端梁上"}, {69, 88, "外端柱"}};
  s9.formats = {{"記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}, {"集計階", F::Storey}};
  s9.insertBlankCaption = "行挿入（空白）(&H)";
  v.push_back(std::move(s9));

  TakeoffSheet w9 = make(SheetId::W9, "W9", "壁拾い", "区分Ｗ９", "Frm_H7", "Com_H7_Click", "壁拾い", "H7", "H7", 31, 27, 7,
                  "Frm_H7_Sub", "substr(記号, 1, 2) = '**'", w9Layout());
  w9.lastFieldCell = 185, w9.blankTestLast = 133, w9.markerLoad = 185, w9.markerAdd = 185;
  w9.frozenColumns = 26;
  w9.headingGroups = {{11, 14, "階"}, {35, 38, "接続"}, {61, 69, "直上階"}, {70, 76, "ﾊﾝﾁ"}, {77, 86, "直下階"},
                      {87, 120, "ｽﾘｯﾄ"}, {121, 123, "型枠"}, {126, 129, "ﾜｲﾔ"}, {130, 131, "溶接"}, {132, 133, "型枠面"},
                      {141, 170, "取合"}, {176, 177, "床接続補強筋"}, {178, 183, "接続躯体区分"}};
  w9.formats = {{"記号", F::Left},       {"階１", F::Storey},     {"階２", F::StoreyRepeat},
                {"下取合部位", F::Left}, {"左取合部位", F::Left}, {"右取合部位", F::Left}};
  // The first cells of 下取合部位, 左取合部位 and 右取合部位, the same three fields that are saved trimmed and
  // left-aligned.
  w9.spacePadFields = {141, 151, 161};
  w9.voidListInMenu = false;
  w9.codeAndSeqLocked = true;
  w9.widthPixels = 1331;
  v.push_back(std::move(w9));

  TakeoffSheet wz = make(SheetId::WZ, "WZ", "壁式拾い", "区分ＷＺ", "Frm_H11", "Com_H11_Click", "壁式拾い", "H11", "H8", 32,
                  28, 0, "", "", wzLayout());
  // 96 is the last cell before 集計階 and lies past the overlapping cells, so one blank test serves
  // line headers and element lines alike.
  wz.lastFieldCell = 109, wz.blankTestLast = 96, wz.markerLoad = 109, wz.markerAdd = 109, wz.maximised = false;
  wz.lineHeaders = true, wz.commentKeys = CommentKeys::AnyButKind;
  // An element line's fields where a line header has its own.
  wz.headingGroups = {{4, 11, "記号"}, {12, 19, "建具記号"}, {20, 21, "個所"}, {22, 22, "補正"}};
  wz.formats = {{"記号", F::Left}, {"建具記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}};
  wz.codeAndSeqLocked = true;
  wz.widthPixels = 1057;
  v.push_back(std::move(wz));

  TakeoffSheet x9 = make(SheetId::X9, "X9", "階段拾い", "区分Ｘ９", "Frm_H8", "Com_H8_Click", "階段拾い", "H8", "H9", 33, 29, 9,
                  "Frm_H8_Sub", "substr(記号, 1, 2) = '**'", x9Layout());
  x9.lastFieldCell = 81, x9.blankTestLast = 69, x9.markerLoad = 85, x9.markerAdd = 85;
  // The range is the gap between 集計階, which ends at 71, and ＩＤ, which starts at 75.
  x9.untypedFirst = 72, x9.untypedLast = 74;
  x9.formats = {{"記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}, {"集計階", F::Storey}};
  x9.codeAndSeqLocked = true;
  v.push_back(std::move(x9));

  TakeoffSheet r9 = make(SheetId::R9, "R9", "パラペット拾い", "区分Ｒ９", "Frm_H14", "Com_H14_Click", "パラペット拾い", "H14",
                  "H14", 52, 30, 25, "Frm_H14_Sub", "substr(記号, 1, 2) = '**'", r9Layout());
  // 集計階 is stored as typed.
  r9.lastFieldCell = 86, r9.blankTestLast = 52, r9.markerLoad = 90, r9.markerAdd = 90;
  // This range must match the bar entries of r9Layout, 名称 at 55 to 個所 ending at 79. The blank test
  // ends at 52, so bar entries alone do not make a line a record.
  r9.untypedFirst = 55, r9.untypedLast = 79;
  r9.formats = {{"記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}};
  r9.codeAndSeqLocked = true;
  v.push_back(std::move(r9));

  TakeoffSheet z8 = make(SheetId::Z8, "Z8", "雑資料拾い", "区分Ｚ８", "Frm_H9", "Com_H9_Click", "雑資料拾い", "H9", "H10", 34, 31, 0,
                  "", "", z8Layout());
  // The blank test ends at 46 with 倍数, right before the unused cells.
  z8.lastFieldCell = 81, z8.blankTestLast = 46, z8.markerLoad = 85, z8.markerAdd = 85, z8.maximised = false;
  z8.untypedFirst = 47, z8.untypedLast = 74;
  z8.insertBlankCaption = "行挿入（空白）(&H)", z8.insertCopiedCaption = "行挿入(ｺﾋﾟｰ）(&I)";
  z8.formats = {{"部位", F::LeftUpper}, {"記号", F::Left}, {"階１", F::Storey}, {"階２", F::StoreyRepeat}};
  z8.codeAndSeqLocked = true;
  v.push_back(std::move(z8));

  // Runs last so that a sheet's own captions win: B9 and Z8 set both, S8 and S9 only the one for
  // blank rows. What is still empty gets the common text.
  for (TakeoffSheet& s : v) {
    if (s.insertBlankCaption.empty()) s.insertBlankCaption = "行挿入(空白)(&H)";
    if (s.insertCopiedCaption.empty()) s.insertCopiedCaption = "行挿入(ｺﾋﾟｰ)(&I)";
  }
  return v;
}

// A local static is built on the first call, so other static objects may use the sheets during
// start-up whatever the order of initialisation. It is const because callers keep pointers into
// it, which a change to the vector could invalidate.
const std::vector<TakeoffSheet>& sheets() {
  static const std::vector<TakeoffSheet> all = makeSheets();
  return all;
}

}  // namespace

// The first entry with exactly this name decides; a column without one is saved as it stands. The
// column need not exist on the sheet.
Format TakeoffSheet::formatOf(std::string_view column) const {
  for (const auto& [name, format] : formats)
    if (name == column) return format;
  return Format::AsIs;
}

// Searches by id and does not use the enum as an index, because the enum lists S7 after S9 while
// the table has it before S8.
const TakeoffSheet& takeoffSheet(SheetId id) {
  for (const TakeoffSheet& s : sheets())
    if (s.id == id) return s;
  // Reached only with a value outside the enum, as each enumerator has a sheet. The result is then
  // B9, so the caller always gets a usable reference.
  return sheets().front();
}

// Collects the addresses of the table's own elements once; the pointers are never null and must
// not be deleted.
const std::vector<const TakeoffSheet*>& takeoffSheets() {
  static const std::vector<const TakeoffSheet*> order = [] {
    std::vector<const TakeoffSheet*> out;
    for (const TakeoffSheet& s : sheets()) out.push_back(&s);
    return out;
  }();
  return order;
}

const std::vector<const TakeoffSheet*>& takeoffRecordSheets() { return takeoffSheets(); }

// Compares code, form and opener exactly, including case. The copy and enabling codes are not
// searched, so "Frm_H2" finds C9 but "H2" gives nullptr, and callers have to test the result.
const TakeoffSheet* findTakeoffSheet(std::string_view name) {
  for (const TakeoffSheet& s : sheets())
    if (s.code == name || s.form == name || s.opener == name) return &s;
  return nullptr;
}

// Index 2 is cell 3. The length test comes first, so a line shorter than four cells is no comment
// line and is not read past its end.
bool isCommentLine(std::u32string_view line) { return line.size() >= 4 && line[2] == U'*' && line[3] == U'*'; }

// Looks at the cell only, not at the sheet. On B9 a 記号 that begins with T also gives true, so the
// answer means a line header only where the sheet's lineHeaders is set.
bool isLineHeader(std::u32string_view line) { return line.size() >= 3 && line[2] == U'T'; }

}  // namespace estimator::takeoff
