#pragma once
// The wall lists' coding sheets, twins on the list sheet: Frm_L7 ("壁リスト", W1/W2, 100 cells a
// line, lock 20) and Frm_L8 ("地下壁リスト", W3/W4, 87 cells, lock 21). Typing by the field
// table, F2/F3 colours, F7 SEQ search ("W1", "W3"), the edit commands on whole marks, "行追加"
// (50 marks); a loaded table gets 49 blank marks after its own, a delete never leaves fewer than
// 44 rows. "上書" and every close replace the table in one transaction; the lock, taken by the
// opener, is given back only after a save that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::wall::screens {

// The sheet layout of a wall list: its codes, filler cell, undo number, row counts, the colour
// kept on the second line's first cell and the rules between groups of fields.
shell::codingsheet::SheetLayout wallSheetLayout(const WallListKind& kind);

class Frm_L7 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L7(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L7() override;

 protected:
  // None: every close saves the sheet as it stands, a value typed and not ended by Enter too.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
};

class Frm_L8 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L8(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L8() override;

 protected:
  // None: every close saves the sheet as it stands, a value typed and not ended by Enter too.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
  // A Backspace past 記号印刷 on a mark's second line goes back over the black cells to 75, the
  // last cell of the bars, as one from 記号印刷 itself does.
  int backspaceTarget(ui::Cell at, int computed) override;
};

}  // namespace estimator::lists::wall::screens
