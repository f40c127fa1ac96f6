#pragma once
// The wall screen's controls beyond the offsets, the height, 集計階 and 躯体区分: on 配置情報 the
// intersection connections, the copy height and the connected members; on 拾い情報 the slits,
// options, junctions and the two formwork grids; the tabs 情報2, 増打設定 and 階ｺﾋﾟｰ寄り; and the
// picture window "縦筋指示" (FrmTATEKIN).
#include <QDialog>
#include <QObject>
#include <array>

#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/screens/box_tables.h"
#include "planeditor/properties/wall_form.h"

class QBoxLayout;
class QGridLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

// "縦筋指示": the six vertical-bar patterns drawn.
class FrmTATEKIN : public QDialog {
  Q_OBJECT
 public:
  explicit FrmTATEKIN(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class WallSettingsTabs : public QObject, private BoxTables {
  Q_OBJECT
 public:
  // place and takeoff: the layouts of the pages 配置情報 and 拾い情報; the three tabs are added.
  WallSettingsTabs(WallForm& form, QWidget* owner, QBoxLayout* place, QGridLayout* takeoff, ui::TabPages& tabs);
  ~WallSettingsTabs() override;
  void showValues();
  // The thickening cell still being typed into stored (OK).
  void store();

  std::array<QCheckBox*, 2> ckConPoint{};
  QCheckBox* ckCopyFixedLen = nullptr;
  std::array<QComboBox*, 2> cmbConSpUD{}, cmbConSpLR{};
  std::array<QCheckBox*, 3> ckSlit{};
  std::array<ui::TextBox*, 3> txtSlit{}, txtSlitATU{};
  std::array<QComboBox*, 3> cmbSlHo{};
  std::array<ui::TextBox*, 7> txtOption{};
  QComboBox* cmbVdirect = nullptr;
  QPushButton* Command1 = nullptr;
  QComboBox* cmbUpStair = nullptr;
  QComboBox* cmbDownStair = nullptr;
  ui::TextBox* txtUpStair = nullptr;
  ui::TextBox* txtDownStair = nullptr;
  ui::Grid* vasPModel = nullptr;
  ui::Grid* vasConPModel = nullptr;
  std::array<QComboBox*, 2> cmbFlrSupport{};
  ui::TextBox* txtKousyo = nullptr;
  std::array<ui::TextBox*, 3> txtConKubun{};
  std::array<QComboBox*, 3> cmbToriai{};
  std::array<ui::TextBox*, 3> txtToriai{};
  ui::Grid* vasMStrike = nullptr;
  std::array<QCheckBox*, 2> ckReinforced{};
  std::array<QComboBox*, 2> cmbRfType{};
  std::array<ui::TextBox*, 2> txtRfRadi{}, txtRfPitch{}, txtRfFix{};
  ui::TextBox* txtConc = nullptr;
  std::array<QRadioButton*, 3> optSCopy{};
  FormworkItems formwork;

 private:
  model::member::SpWallInf& wall() { return form_.wall(); }
  void colourCopy();
  WallForm& form_;
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
