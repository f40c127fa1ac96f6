#pragma once
// Frm_L14_Sub ("パラペットリストサブ"; "パラペットリスト（詳細）" in simple mode): one mark of the
// parapet list sheet beside the picture of its shape: the mark, storeys, concrete, formwork,
// shape and sizes (厚, 高さ, the chins' widths and heights), the layers (ＳＷＴ) and vertical-bar
// instruction, the outer and inner vertical bars, the horizontal, top and bottom bars, the
// chin's vertical and horizontal bars, the corner bars, the anchorages, 集計部位 and 記号のみ印刷.
// "基準値表示" shows the anchorages of the misc standards beside blank ones.
#include "estimator/lists/common/screens/mark_dialog.h"

namespace estimator::lists::parapet::screens {

class Frm_L14;
class ParapetSectionView;

class Frm_L14_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L14_Sub(project::screens::ScreenContext& context, Frm_L14& sheet, QWidget* parent = nullptr);

  ParapetSectionView* PIC = nullptr;  // the picture of the chosen shape

 protected:
  void afterRead() override;
  void controlChanged(const std::string& name) override;
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;

 private:
  void fillCodeLists();
  void drawShape();
  void layOut();
};

}  // namespace estimator::lists::parapet::screens
