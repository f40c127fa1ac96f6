#pragma once
// Frm_L3 ("梁リスト"): the beam section list as a two-line coding sheet (G1/G2, 151 cells a
// line) under its heading strip: typing by the field table (the weld cells and the black cells
// of G2 passed over), F2/F3 colours, F7 SEQ search ("G1"), the edit commands on whole marks,
// "行追加" (50 marks), "列固定" (the first 70 columns stay in view); "上書" and every close replace
// 梁リスト in one transaction, lock 16 taken by the opener and given back only after a save that
// succeeded. The other faces of the list write into this sheet; only it writes the table.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::beam::screens {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr const char* kBeamSheetCode = "L3";
inline constexpr int kBeamLock = 16;
inline constexpr int kBeamChoiceKey = 15;

class Frm_L3 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L3(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L3() override;

  static shell::codingsheet::SheetLayout beamSheetLayout();

  // The G1 row of the mark of sheet row `row`.
  static int markRow(int row) { return row % 2 == 1 ? row : row - 1; }

  // "列固定" / "列固定解除": 70 columns frozen, or none.
  void toggleFrozen();
  bool frozen() const { return frozen_; }

  QPushButton* Command3 = nullptr;  // 列固定

 protected:
  std::vector<std::u32string> markLines(const common::ListMark& mark) const override;
  ui::KeyResult keyRule(const ui::KeyDown& key) override;
  bool enterRule(ui::Cell at, bool shift) override;
  void afterTyped(ui::Cell at) override;
  int backspaceTarget(ui::Cell at, int computed) override;
  bool onLoad() override;

 private:
  bool frozen_ = false;
};

}  // namespace estimator::lists::beam::screens
