#pragma once
// Frm_L2 ("柱リスト"): the column section list as a two-line coding sheet (C1/C2, 109 cells a
// line) under its heading strip. The marks of 柱リスト appear as record pairs; the user types,
// colours (F2/F3), searches (F7), inserts, copies and deletes marks, and the whole sheet
// replaces the table in one transaction on "上書" and on every close (the close-save cycle of the
// sheet screens, lock 15 taken by the opener and given back only after a save that succeeded).
// The other faces of the list (the overview cards, the simple-mode screen, the one-mark dialog)
// write into this sheet; only this screen writes the table.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::column::screens {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr const char* kColumnSheetCode = "L2";
inline constexpr int kColumnLock = 15;
inline constexpr int kColumnChoiceKey = 14;

class Frm_L2 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L2(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L2() override;

  // The sheet: the column record's field map and the screen's own settings.
  static shell::codingsheet::SheetLayout columnSheetLayout();

  // The C1 row of the mark of sheet row `row`.
  static int markRow(int row) { return row % 2 == 1 ? row : row - 1; }

 protected:
  // The C2 line ends at cell 105: its cells 106-109 stay empty.
  std::vector<std::u32string> markLines(const common::ListMark& mark) const override;
  // None: closing saves the sheet as it stands without a question, a value typed and not ended
  // by Enter too, as leaving its field by an arrow or the mouse keeps it.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
};

}  // namespace estimator::lists::column::screens
