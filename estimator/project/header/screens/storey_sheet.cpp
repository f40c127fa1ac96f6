#include "estimator/project/header/screens/storey_sheet.h"

namespace estimator::project::screens_storey {

using estimator::shell::codingsheet::Justify;
using estimator::shell::codingsheet::Move;
using estimator::shell::codingsheet::RecordLine;
using estimator::shell::codingsheet::SheetField;
using estimator::shell::codingsheet::SheetLayout;

namespace {
// Key_Input classes of the fields.
constexpr int kDigits = 1;          // digits and blank
constexpr int kCodes = 2;           // digits, letters and blank
constexpr int kLetters = 3;         // letters and blank
constexpr int kMark = 100;          // any single-byte character, lower case kept
constexpr int kAny = 0;             // any single-byte character
}  // namespace

SheetLayout storeySheetLayout() {
  SheetLayout l;
  l.cells = 83;
  l.firstInputCell = 3;
  l.markerCell = 83;
  l.undoNumber = 7;
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  RecordLine line;
  line.codeLetters = QStringLiteral("A5");
  line.lastInputCell = 64;
  // The girder, beam and slab marks are right-justified only when they hold a depth (their kind
  // blank); the screen decides that itself, so they never justify here.
  line.fields = {
      SheetField{3, 2, kCodes, Justify::StoreyNumber, Move{0, 5}, Move{-1, 61}},  // 階垂直
      SheetField{5, 2, kCodes, Justify::StoreyNumber, Move{0, 7}, Move{0, 3}},    // 階水平
      SheetField{7, 5, kDigits, Justify::Always, Move{0, 12}, Move{0, 5}},        // 階高
      SheetField{12, 5, kDigits, Justify::Always, Move{0, 17}, Move{0, 7}},       // 面積
      SheetField{17, 1, kCodes, Justify::Never, Move{0, 18}, Move{0, 12}},        // コンクリート垂直
      SheetField{18, 1, kCodes, Justify::Never, Move{0, 19}, Move{0, 17}},        // コンクリート水平
      SheetField{19, 3, kDigits, Justify::Always, Move{0, 22}, Move{0, 18}},      // 基礎台数
      SheetField{22, 3, kDigits, Justify::Always, Move{0, 25}, Move{0, 19}},      // 柱台数
      SheetField{25, 2, kLetters, Justify::Never, Move{0, 27}, Move{0, 22}},      // 大梁部位
      SheetField{27, 8, kMark, Justify::Never, Move{0, 35}, Move{0, 25}},         // 大梁記号寸法
      SheetField{35, 4, kDigits, Justify::Always, Move{0, 39}, Move{0, 27}},      // 大梁延長
      SheetField{39, 2, kLetters, Justify::Never, Move{0, 41}, Move{0, 35}},      // 小梁部位
      SheetField{41, 8, kMark, Justify::Never, Move{0, 49}, Move{0, 39}},         // 小梁記号寸法
      SheetField{49, 4, kDigits, Justify::Always, Move{0, 53}, Move{0, 41}},      // 小梁延長
      SheetField{53, 8, kMark, Justify::Never, Move{0, 61}, Move{0, 49}},         // スラブ記号
      SheetField{61, 4, kDigits, Justify::Always, Move{1, 3}, Move{0, 53}},       // 壁延長
      SheetField{65, 19, kAny, Justify::Never, Move{1, 3}, Move{0, 3}},           // spare and SEQ: not saved
  };
  l.lines = {line};
  return l;
}

SheetCopyState& sheetCopyState() {
  static SheetCopyState state;
  return state;
}

}  // namespace estimator::project::screens_storey
