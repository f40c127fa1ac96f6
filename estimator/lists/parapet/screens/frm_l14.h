#pragma once
// Frm_L14 ("パラペットリスト"): the parapet list as a coding sheet of two-line marks (R1/R2, 83
// cells) under its heading strip. Typing by the field table, F2/F3 colours, F7 SEQ search ("R1"),
// the edit commands on whole marks, "行追加" (50 marks); a loaded table gets 49 blank marks after
// its own, a delete never leaves fewer than 44 rows. "上書" and every close replace パラペットリスト
// in one transaction; lock 51, taken by the opener, is given back only after a save that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::parapet::screens {

class Frm_L14 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L14(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L14() override;

  static shell::codingsheet::SheetLayout parapetSheetLayout();
};

}  // namespace estimator::lists::parapet::screens
