#pragma once
// The Ａ５ coding sheet of the storey table screen: 83 one-character cells a line (1-2 the code
// letters "A5", 3-64 the sixteen fields, 65-79 spare, 80-83 SEQ), the typing class and the
// Enter and Shift+Enter moves of each field.
//
// Also the copy state the coding-sheet screens share: whether the last copy took whole lines,
// how many, and the sheet code of the screen it came from. Whole lines are pasted or inserted
// only on a screen of the same code; a block of cells goes anywhere.
#include <QString>

#include "estimator/shell/codingsheet/sheet_layout.h"

namespace estimator::project::screens_storey {

inline constexpr const char* kStoreySheetCode = "G7";

estimator::shell::codingsheet::SheetLayout storeySheetLayout();

struct SheetCopyState {
  bool wholeLines = false;
  int lines = 0;
  QString sheetCode;
};
// The program's one copy state.
SheetCopyState& sheetCopyState();

}  // namespace estimator::project::screens_storey
