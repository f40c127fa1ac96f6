#pragma once
// Frm_L6 ("礎版ハンチリスト"): the footing-slab haunch list as a one-line coding sheet (S4, 83
// cells) under its heading strip; "行追加" adds 100 rows, a delete never leaves fewer than 44;
// "上書" and every close replace 礎版ハンチリスト in one transaction, lock 19 taken by the opener
// and given back only after a save that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::foundation::screens {

inline constexpr const char* kHaunchSheetCode = "L6";
inline constexpr int kHaunchLock = 19;
inline constexpr int kHaunchChoiceKey = 18;

class Frm_L6 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L6(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L6() override;

  static shell::codingsheet::SheetLayout haunchSheetLayout();

 protected:
  // A loaded table gets twice its rows before the 99 blank ones.
  void afterLoad(std::size_t images) override;
};

}  // namespace estimator::lists::foundation::screens
