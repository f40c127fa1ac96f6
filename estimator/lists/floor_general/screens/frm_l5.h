#pragma once
// Frm_L5 ("床汎用リスト"): the general-purpose floor list as a one-line coding sheet (S3, 83
// cells) under its heading strip; "行追加" adds 100 rows, a delete never leaves fewer than 26;
// "上書" and every close replace 床汎用リスト in one transaction, lock 18 taken by the opener
// and given back only after a save that succeeded. The list has no overview: "絵入力" stays off.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::floor_general::screens {

inline constexpr const char* kGeneralSheetCode = "L5";
inline constexpr int kGeneralLock = 18;

class Frm_L5 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L5(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L5() override;

  static shell::codingsheet::SheetLayout generalSheetLayout();

 protected:
  // A loaded table gets twice its rows before the 99 blank ones.
  void afterLoad(std::size_t images) override;
};

}  // namespace estimator::lists::floor_general::screens
