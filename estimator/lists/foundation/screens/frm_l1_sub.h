#pragma once
// Frm_L1_Sub ("基礎リストサブ"; "基礎リスト（詳細）" over the simple-mode screen): one mark of the
// foundation list sheet in labelled controls beside the drawing of its shape. The shape picks
// the drawing, names the family ("独立基礎" / "連続基礎") and offers "スターラップ・縦筋" for G and
// H only (another shape writes it blank).
#include <QLabel>

#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/foundation/screens/shape_painter.h"

namespace estimator::lists::foundation::screens {

class Frm_L1;

class Frm_L1_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L1_Sub(project::screens::ScreenContext& context, Frm_L1& sheet, QWidget* parent = nullptr);

  FoundationShapeView* Picture1 = nullptr;  // the drawing of the shape
  QLabel* Label7 = nullptr;                  // 独立基礎 / 連続基礎
  QLabel* Label4 = nullptr;                  // スターラップ・縦筋

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;

 private:
  void shapeRule();
  void layOut();
};

}  // namespace estimator::lists::foundation::screens
