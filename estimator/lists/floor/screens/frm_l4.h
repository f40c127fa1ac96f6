#pragma once
// Frm_L4 ("床一般リスト"): the general floor list as a two-line coding sheet (S1/S2, 136 cells a
// line) under its heading strip: typing by the field table (the second line starts at cell 4
// and passes over its black cells), F2/F3 colours, F7 SEQ search ("S1"), the edit commands on
// whole marks, "行追加" (50 marks); "上書" and every close replace 床一般リスト in one
// transaction, lock 17 taken by the opener and given back only after a save that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::floor::screens {

inline constexpr const char* kFloorSheetCode = "L4";
inline constexpr int kFloorLock = 17;
inline constexpr int kFloorChoiceKey = 16;

class Frm_L4 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L4(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L4() override;

  static shell::codingsheet::SheetLayout floorSheetLayout();

 protected:
  ui::KeyResult keyRule(const ui::KeyDown& key) override;
  bool enterRule(ui::Cell at, bool shift) override;
  int keyClassRule(ui::Cell at, int fieldClass) override;
  void afterTyped(ui::Cell at) override;
  int backspaceTarget(ui::Cell at, int computed) override;
};

}  // namespace estimator::lists::floor::screens
