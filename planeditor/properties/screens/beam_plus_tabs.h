#pragma once
// The beam screen's tabs 情報3 (work at height, PC joints, slab thicknesses, the connected
// members' divisions), 増打設定 (the four faces' thickening with "自動", its total target, the
// bars, the bar pattern and concrete code) and 階ｺﾋﾟｰ寄り (the face kept in a storey copy).
#include <QObject>
#include <array>
#include <functional>
#include <vector>

#include "planeditor/properties/beam_form.h"
#include "planeditor/properties/screens/box_tables.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QLabel;

namespace ui {
class Grid;
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class BeamPlusTabs : public QObject, private BoxTables {
  Q_OBJECT
 public:
  // levels: the level boxes' texts as they stand, for the bottom and top "自動".
  BeamPlusTabs(BeamForm& form, ui::TabPages& tabs, std::function<std::array<std::string, 2>()> levels);
  ~BeamPlusTabs() override;
  void showValues();
  // The thickening cell still being typed into stored (OK).
  void store();
  // "自動" of a thickening row (0 to 3).
  void autoRow(int row);
  bool eventFilter(QObject* watched, QEvent* e) override;

  // 情報3
  std::array<ui::TextBox*, 2> txtKousyoLen{}, txtKousyoThick{};  // [0] 側面, [1] 底
  std::array<ui::TextBox*, 2> txtJyoint{}, txtHPC{};
  ui::TextBox* txtTopCon = nullptr;
  std::array<ui::TextBox*, 3> txtConKubunL{}, txtConKubunR{};
  // 増打設定
  ui::Grid* vasMStrike = nullptr;
  QComboBox* cmbCalSpPls = nullptr;
  QCheckBox* ckReinforced = nullptr;
  QGroupBox* frmReinforce = nullptr;
  std::array<QComboBox*, 5> cmbRfType{};  // 1.–3., ｽﾀｰﾗｯﾌﾟ, 腹筋
  std::array<ui::TextBox*, 5> txtRfRadi{}, txtRfNum{}, txtRfFix{};  // txtRfNum[3] is the stirrup pitch
  ui::TextBox* txtTkPtn = nullptr;
  ui::TextBox* txtConc = nullptr;
  // 階ｺﾋﾟｰ寄り
  std::array<QRadioButton*, 3> optSCopy{};

 private:
  model::member::SpBeamInf& beam() { return form_.beam(); }
  void showThickening();
  void colourCopy();
  BeamForm& form_;
  std::function<std::array<std::string, 2>()> levels_;
  bool showing_ = false;
  std::vector<QWidget*> barOrder_;  // Enter moves along the bar boxes in this order
};

}  // namespace planeditor::properties::screens
