#pragma once
// "床 プロパティ" (floor slab, kind 4) and "礎版 プロパティ" (footing slab, kind 3): the level,
// the slope and its window (floor slabs only), the placement type and the wall connection; the
// four edges' connections, the formwork of the three faces, 集計階, 短長逆転, 躯体区分 and, on a
// floor slab, the high places and the PC or deck slabs beside it; and the take-off tab.
#include <QDialog>
#include <array>

#include "planeditor/properties/slab_form.h"
#include "planeditor/properties/slab_slope.h"
#include "planeditor/properties/screens/property_screen.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform::cad::view {
class DrawingView;
}
namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab;

// "床傾斜設定": the slab's outline in a drawing of its own, the labels SL①± and SL②± on the
// chosen pair of edges (a click on an edge switches the pair), and the two levels.
class frmEditSpFlrSlope : public QDialog {
  Q_OBJECT
 public:
  explicit frmEditSpFlrSlope(QWidget* parent = nullptr);
  ~frmEditSpFlrSlope() override;
  // The slab's outline from the plan with the frame and levels to start from; false when the
  // outline cannot be read (the window then closes at once).
  bool SetInitialInf(const platform::cad::Document& plan, const std::string& group, int frame,
                     const std::array<std::string, 2>& levels);
  // A click at the drawing point: an edge of a pair makes its frame the chosen one.
  void clickAt(platform::cad::Point p);

  bool gs_bSubRet = false;
  int gs_nSlopeFrm = 0;
  std::array<std::string, 2> gs_cSLvalue{};
  platform::cad::view::DrawingView* CADBslope = nullptr;
  std::array<ui::TextBox*, 2> txtSL{};
  QPushButton* cmdOK = nullptr;
  QPushButton* CmdCancel = nullptr;

  // Whether the labels of that frame's edges are shown.
  bool labelsShown(int frame) const;

 private:
  void showLabels();
  platform::cad::Document drawing_;
  SlopeOutline outline_;
  std::array<std::array<platform::cad::ElementNo, 2>, 2> labels_{};  // [frame][SL①, SL②]
};

class frmEditSpPfloor : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPfloor(FormContext& c, int enterKey, QWidget* parent = nullptr)
      : frmEditSpPfloor(c, model::member::kFloor, enterKey, parent) {}
  ~frmEditSpPfloor() override;

  SlabForm& slab() { return static_cast<SlabForm&>(form()); }
  // "傾斜設定": the slope window over the slab; its OK's frame and levels into the record.
  void openSlope();
  // The result of a slope window shown: taken when it was confirmed.
  void takeSlope(const frmEditSpFlrSlope& w);

  std::array<QRadioButton*, 3> optConWl{};
  std::array<QRadioButton*, 2> optPutType{};
  std::array<QRadioButton*, 2> optFlrTyp{};
  QLabel* lblSL = nullptr;
  ui::TextBox* txtSL = nullptr;
  QPushButton* cmdSlopeDisp = nullptr;
  std::array<QComboBox*, 4> cmbFixTyp{};
  std::array<QComboBox*, 4> cmbFixSp{};
  std::array<ui::TextBox*, 4> txtFixInf{};
  QCheckBox* ckPrecedence = nullptr;
  ui::Grid* vasPModel = nullptr;
  ui::TextBox* SumKai = nullptr;
  QCheckBox* chkLineRev = nullptr;
  ui::TextBox* txtKubun = nullptr;
  std::array<ui::TextBox*, 4> txtKousyo{};  // 長さ, 厚, Ｘ, Ｙ
  std::array<QComboBox*, 4> cmbPCDekki{};
  MiscTakeoffTab* zatu = nullptr;

 protected:
  frmEditSpPfloor(FormContext& c, int kind, int enterKey, QWidget* parent);
  void showValues() override;
  std::optional<Refusal> check() override;

 private:
  void showLevel();
  std::array<QButtonGroup*, 3> groups_{};  // 壁接続時, タイプ, 高低
  bool showing_ = false;
};

// The footing slab: the floor slab's screen without the slope, the high places and the PC or
// deck slabs, and two wall connections.
class frmEditSpPbaseflr : public frmEditSpPfloor {
  Q_OBJECT
 public:
  frmEditSpPbaseflr(FormContext& c, int enterKey, QWidget* parent = nullptr)
      : frmEditSpPfloor(c, model::member::kBaseFloor, enterKey, parent) {}
};

}  // namespace planeditor::properties::screens
