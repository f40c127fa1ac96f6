#pragma once
// "柱 プロパティ" for one column or an area of columns: placement (storey height, level
// difference, "基礎SL設定", the offset boxes and their link to the other storeys), take-off
// (type, footing height, beam depth, totalling storey, division), the faces' thickening with
// their "自動" buttons, the storey-copy face and the miscellaneous take-off tab. In area mode
// mixed values show empty, unchosen or grey, and the thickening, the footing level and the
// miscellaneous entry are closed.
#include <array>

#include "planeditor/properties/column_form.h"
#include "planeditor/properties/screens/property_screen.h"

class QButtonGroup;
namespace ui {
class Grid;
}
class QCheckBox;
class QRadioButton;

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
  std::array<QRadioButton*, 3> optPtype{};
  ui::TextBox* txtFndHigh = nullptr;
  ui::TextBox* txtBmSize = nullptr;
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  std::array<QRadioButton*, 9> optSCopy{};
  QButtonGroup* ptypes = nullptr;
  QButtonGroup* faces = nullptr;
  ui::Grid* vasMStrike = nullptr;
  MiscTakeoffTab* zatu = nullptr;
  // "自動" in the row (1 to 4) of the thickening grid.
  void autoThickening(int row);

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  bool chooseSection(int item) override;

 private:
  void showBoxes();
  void showThickening();
};

}  // namespace planeditor::properties::screens
