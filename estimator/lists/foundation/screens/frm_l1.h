#pragma once
// Frm_L1 ("基礎リスト"): the foundation section list as a two-line coding sheet (B1/B2, 107
// cells a line) under its heading strip: typing by the field table, F2/F3 colours, F7 SEQ
// search ("B1"), the edit commands, "行追加" (50 marks); "上書" and every close replace 基礎リスト
// in one transaction, lock 14 taken by the opener and given back only after a save that
// succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::foundation::screens {

inline constexpr const char* kFoundationSheetCode = "L1";
inline constexpr int kFoundationLock = 14;
inline constexpr int kFoundationChoiceKey = 13;

class Frm_L1 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L1(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L1() override;

  static shell::codingsheet::SheetLayout foundationSheetLayout();

 protected:
  bool enterRule(ui::Cell at, bool shift) override;
  void afterTyped(ui::Cell at) override;
};

}  // namespace estimator::lists::foundation::screens
