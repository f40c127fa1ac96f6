#pragma once
// Frm_L7_Sub ("壁リストサブ"; "壁リスト（詳細）" in simple mode): one mark of the wall list sheet in
// labelled controls beside the sketch of its bar layers: the mark, storeys, thickness, concrete,
// formwork, layers (ＳＷＴ), bearing wall, wall kind and PC thickness; the main bars of both
// faces, the cap bars, opening, width-stop and corner bars, the top and bottom bars, slit bars,
// the anchorage lengths, 集計部位 and 記号のみ印刷. The width-stop pitch is typed in metres; a
// pitch above 9.99 m is refused on every way the mark goes back into the sheet.
#include <QLabel>

#include "estimator/lists/common/screens/mark_dialog.h"

namespace estimator::lists::wall::screens {

class Frm_L7;
class WallSectionView;

class Frm_L7_Sub : public common::screens::MarkDialog {
  Q_OBJECT
 public:
  Frm_L7_Sub(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent = nullptr);

  WallSectionView* Picture1 = nullptr;  // the sketch of the bar layers

 protected:
  void readMark(const std::vector<std::u32string>& lines) override;
  bool writeMark(std::vector<std::u32string>& lines) override;
  std::vector<std::pair<std::string, std::string>> shownDefaults(const common::List_DefDisp& tables) override;
  void afterRead() override;
  void controlChanged(const std::string& name) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillCodeLists();
  void drawSketch();
  void layOut();
};

}  // namespace estimator::lists::wall::screens
