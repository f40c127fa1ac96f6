#pragma once
// "柱 プロパティ" for one column or an area of columns: placement (storey height, level
// difference, "基礎SL設定", the offset boxes and their link to the other storeys), take-off
// (type, footing height, beam depth, anchor plates, the faces' formwork, totalling storey, the
// GL concrete check, division, panel and high-place heights), the faces' thickening with their
// "自動" buttons and its bars and concrete, the storey-copy face and the miscellaneous take-off
// tab. In area mode mixed values show empty, unchosen or grey, and the thickening, its bars, the
// footing level and the miscellaneous entry are closed.
#include <array>

#include "planeditor/properties/column_form.h"
#include "planeditor/properties/screens/column_takeoff_tabs.h"
#include "planeditor/properties/screens/property_screen.h"

class QCheckBox;

namespace planeditor::properties::screens {

class MiscTakeoffTab;

class frmEditSpPpillar : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPpillar(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ColumnForm& column() { return static_cast<ColumnForm&>(form()); }
  void leaveOffset(bool xPair, int index);

  ui::TextBox* txtFlrHigh = nullptr;
  ui::TextBox* txtSL = nullptr;
  QPushButton* cmdSetFndSL = nullptr;
  std::array<ui::TextBox*, 2> txtOffsetX{}, txtOffsetY{};
  QCheckBox* chkOffsetFlr = nullptr;
  ColumnTakeoffTabs* tabs = nullptr;  // 拾い情報, 増打設定 and 階ｺﾋﾟｰ寄り
  MiscTakeoffTab* zatu = nullptr;
  // "自動" in the row (1 to 4) of the thickening grid.
  void autoThickening(int row);

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  bool chooseSection(int item) override;

 private:
  void showBoxes();
};

}  // namespace planeditor::properties::screens
