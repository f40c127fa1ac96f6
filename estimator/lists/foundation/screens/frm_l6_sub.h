#pragma once
// Frm_L6_Sub ("礎版ハンチリストサブ"): one row of the footing-slab haunch sheet in labelled
// controls beside the drawing of the haunch; written back into the row (never the table) on
// "▲"/"▼", on "上書" before the sheet saves, and when it closes.
#include "estimator/lists/common/screens/mark_dialog.h"

namespace estimator::lists::foundation::screens {

class Frm_L6;

class Frm_L6_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L6_Sub(project::screens::ScreenContext& context, Frm_L6& sheet, QWidget* parent = nullptr);

  QWidget* Picture1 = nullptr;  // the haunch with the typed 高さ and 底辺

 protected:
  void controlChanged(const std::string& name) override;
};

}  // namespace estimator::lists::foundation::screens
