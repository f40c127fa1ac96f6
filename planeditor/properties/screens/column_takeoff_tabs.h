#pragma once
// The tabs the column and the set-back column screens share: 拾い情報 (type, footing height,
// beam depth, anchor plates, the faces' formwork beside the section, totalling storey, the GL
// concrete check, division, panel and high-place heights), 増打設定 (the faces' thickening beside
// the section, "鉄筋不要", the bars of two axial rows and the hoop row, the concrete code) and
// 階ｺﾋﾟｰ寄り (the place kept in a storey copy). A round section has face ① alone. In area mode
// mixed values show empty, unchosen or grey; the thickening, its bars and the previews are
// closed.
#include <QObject>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/properties/column_takeoff.h"
#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/property_form.h"
#include "planeditor/properties/screens/box_tables.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace ui {
class Grid;
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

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

class ColumnTakeoffTabs : public QObject, private BoxTables {
  Q_OBJECT
 public:
  // fields: the working record's take-off; copyFace: its storey-copy place. automatic: the
  // thickening's "自動" buttons (told through autoClicked) and Enter moving along the bar rows.
  ColumnTakeoffTabs(PropertyForm& form, ui::TabPages& tabs, ColumnFields fields, model::member::I2* copyFace,
                    bool automatic);
  ~ColumnTakeoffTabs() override;
  // The working record's values; the previews show the entry (none for an area) turned by angle.
  void showValues(bool round, const model::start::SectionEntry* preview, double angle);
  // The faces' grids laid out for a round section or another.
  void showFaces(bool round);
  // The boxes' texts into the working record (OK).
  void store();
  bool eventFilter(QObject* watched, QEvent* e) override;

  std::function<void(int row)> autoClicked;  // "自動" in the row (1 to 4)

  // 拾い情報
  std::array<QRadioButton*, 3> optPtype{};
  QButtonGroup* ptypes = nullptr;
  ui::TextBox* txtFndHigh = nullptr;
  ui::TextBox* txtBmSize = nullptr;
  ui::Grid* vaTPlate = nullptr;   // 定着ﾌﾟﾚｰﾄ at the head (row 1) and the foot (row 2)
  ui::Grid* vasPModel = nullptr;  // the formwork kind of each face
  ui::TextBox* SumKai = nullptr;
  QCheckBox* GLC_CHECK = nullptr;
  ui::TextBox* txtKubun = nullptr;
  ui::TextBox* txtPanel = nullptr;
  ui::TextBox* txtKousyo = nullptr;
  std::array<ColumnPreview*, 2> cbProPlr{};  // on 拾い情報 and on 増打設定
  // 増打設定
  ui::Grid* vasMStrike = nullptr;
  QCheckBox* ckReinforced = nullptr;
  QGroupBox* frmReinforce = nullptr;
  // The bars of the thickening: two axial rows (0, 1) and the hoop row (2), which has no count.
  std::array<QComboBox*, 3> cmbRfType{};
  std::array<ui::TextBox*, 3> txtRfRadi{}, txtRfPitch{}, txtRfFix{};
  std::array<ui::TextBox*, 2> txtRfNum{};
  ui::TextBox* txtConc = nullptr;
  // 階ｺﾋﾟｰ寄り
  std::array<QRadioButton*, 9> optSCopy{};
  QButtonGroup* faces = nullptr;

 private:
  void colourCopy();
  void showThickening(bool round);
  void showFormwork(bool round);
  void showBars();
  PropertyForm& form_;
  ColumnFields f_;
  model::member::I2* copyFace_;
  std::unique_ptr<FormworkItems> formwork_;
  std::vector<QWidget*> barOrder_;  // where Enter moves on in the bar rows
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
