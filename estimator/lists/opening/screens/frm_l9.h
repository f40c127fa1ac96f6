#pragma once
// Frm_L9 ("建具開口リスト"): the opening list as a one-line coding sheet (W5, 60 cells) under its
// heading strip: typing by the field table, F2/F3 colours, F7 SEQ search ("W5"), the edit
// commands, "行追加" (100 rows), a delete never leaving fewer than 26 rows; "建具作成" appends the
// opening marks the wall take-off names that the list lacks. "上書" and every close replace
// 建具開口リスト in one transaction; lock 22, taken by the opener, is given back only after a save
// that succeeded.
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::opening::screens {

inline constexpr const char* kOpeningSheetCode = "L9";
inline constexpr int kOpeningLock = 22;

class Frm_L9 : public common::screens::ListSheet {
  Q_OBJECT
 public:
  explicit Frm_L9(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L9() override;

  static shell::codingsheet::SheetLayout openingSheetLayout();

  // "建具作成": asks first; Cancel changes nothing. The new marks are the sheet's until it saves.
  void createOpenings();

  QPushButton* Command4 = nullptr;  // 建具作成

 protected:
  // None: every close saves the sheet as it stands, a value typed and not ended by Enter too.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
};

}  // namespace estimator::lists::opening::screens
