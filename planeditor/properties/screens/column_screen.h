#pragma once
// "柱 プロパティ" for one column or an area of columns: placement (storey height, level
// difference, "基礎SL設定", the offset boxes and their link to the other storeys), take-off
// (type, footing height, beam depth, anchor plates, the faces' formwork, totalling storey, the
// GL concrete check, division, panel and high-place heights), the faces' thickening with their
// "自動" buttons and its bars and concrete, the storey-copy face and the miscellaneous take-off
// tab. In area mode mixed values show empty, unchosen or grey, and the thickening, its bars, the
// footing level and the miscellaneous entry are closed.
#include <array>
#include <memory>
#include <vector>

#include "planeditor/properties/column_form.h"
#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/screens/property_screen.h"

class QButtonGroup;
namespace ui {
class Grid;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace planeditor::properties::screens {

class MiscTakeoffTab;

// The column's section as the column stood when its screen opened (cbProPlr): its outline, a
// rectangle or a circle, with the numbers of its faces outside their middles, turned by the
// column's angle.
class ColumnPreview : public QWidget {
  Q_OBJECT
 public:
  explicit ColumnPreview(QWidget* parent = nullptr);
  // Nothing for no entry (an undefined column, an area).
  void draw(const model::start::SectionEntry* column, double angle);
  bool round() const { return round_; }
  // The outline's corners (a rectangle's four, from its upper left clockwise; none for a circle)
  // and the face numbers' places, in the section's own units about its centre.
  const std::vector<platform::cad::Point>& corners() const { return corners_; }
  const std::vector<std::pair<std::string, platform::cad::Point>>& labels() const { return labels_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  bool round_ = false;
  double radius_ = 0;
  std::vector<platform::cad::Point> corners_;
  std::vector<std::pair<std::string, platform::cad::Point>> labels_;
};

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
  ui::Grid* vaTPlate = nullptr;   // 定着ﾌﾟﾚｰﾄ at the head (row 1) and the foot (row 2)
  ui::Grid* vasPModel = nullptr;  // the formwork kind of each face
  QCheckBox* GLC_CHECK = nullptr;
  ui::TextBox* txtPanel = nullptr;
  ui::TextBox* txtKousyo = nullptr;
  std::array<ColumnPreview*, 2> cbProPlr{};  // on 拾い情報 and on 増打設定
  QCheckBox* ckReinforced = nullptr;
  QGroupBox* frmReinforce = nullptr;
  // The bars of the thickening: two axial rows (0, 1) and the hoop row (2), which has no count.
  std::array<QComboBox*, 3> cmbRfType{};
  std::array<ui::TextBox*, 3> txtRfRadi{}, txtRfPitch{}, txtRfFix{};
  std::array<ui::TextBox*, 2> txtRfNum{};
  ui::TextBox* txtConc = nullptr;
  MiscTakeoffTab* zatu = nullptr;
  // "自動" in the row (1 to 4) of the thickening grid.
  void autoThickening(int row);

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  bool chooseSection(int item) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void showBoxes();
  void showThickening();
  void showFormwork();
  void showBars();
  std::unique_ptr<FormworkItems> formwork_;
  std::vector<QWidget*> barOrder_;  // where Enter moves on in the bar rows
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
