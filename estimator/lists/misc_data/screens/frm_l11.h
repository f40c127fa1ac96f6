#pragma once
// Frm_L11 ("雑資料リスト"): the miscellaneous-data list as a one-line coding sheet (Z1, 83 cells)
// under its heading strip. Typing by the field table, F2/F3 colours, F7 SEQ search ("Z1"), the
// edit commands, "行追加" (100 rows); a loaded table gets twice its rows before the 99 blank ones,
// a delete never leaves fewer than 26 rows; no overview. "上書" and every close replace
// 雑資料リスト in one transaction; lock 24, taken by the opener, is given back only after a save
// that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::misc_data::screens {

class Frm_L11 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L11(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L11() override;

  static shell::codingsheet::SheetLayout miscDataSheetLayout();

 protected:
  // A loaded table gets twice its rows before the 99 blank ones.
  void afterLoad(std::size_t images) override;
};

}  // namespace estimator::lists::misc_data::screens
