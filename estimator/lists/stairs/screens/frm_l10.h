#pragma once
// Frm_L10 ("階段リスト"): the stairs list as a coding sheet of two-line marks (X1/X2, 87 cells)
// under its heading strip. Typing by the field table, F2/F3 colours, F7 SEQ search ("X1"), the
// edit commands on whole marks, "行追加" (50 marks); a loaded table gets 49 blank marks after its
// own, a delete never leaves fewer than 44 rows. "上書" and every close replace 階段リスト in one
// transaction; lock 23, taken by the opener, is given back only after a save that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::stairs::screens {

class Frm_L10 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L10(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L10() override;

  static shell::codingsheet::SheetLayout stairSheetLayout();
};

}  // namespace estimator::lists::stairs::screens
