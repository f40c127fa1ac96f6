#pragma once
// The beam screen's tabs 拾い情報 (slab and footing-slab connections, list order, anchorage,
// anchorage outside the column, formwork of the faces) and 情報2 (躯体区分, 集計階, connection
// formwork, anchor plates, connected member widths, cut-off lengths).
#include <QObject>
#include <QWidget>
#include <array>
#include <memory>

#include "planeditor/properties/beam_form.h"
#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/screens/box_tables.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace ui {
class Grid;
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

// The anchorage picture beside アンカー指示: the bars anchored at the top (1), the bottom (2) or
// both (3); the plain beam for any other choice.
class AnchorPicture : public QWidget {
  Q_OBJECT
 public:
  explicit AnchorPicture(QWidget* parent = nullptr);
  void setKind(int kind);
  int kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int kind_ = 0;
};

class BeamSettingsTabs : public QObject, private BoxTables {
  Q_OBJECT
 public:
  // Adds the two pages to the tabs.
  BeamSettingsTabs(BeamForm& form, ui::TabPages& tabs);
  ~BeamSettingsTabs() override;
  // The working record's values shown.
  void showValues();
  // The cut-off cell still being typed into stored (OK).
  void store();

  // 拾い情報
  std::array<QButtonGroup*, 2> optConFlr{}, optConFinf{};  // [0] スラブ接続, [1] 礎版接続
  std::array<ui::TextBox*, 2> txtConFinf{};
  std::array<QCheckBox*, 2> ckConFlr{};
  QButtonGroup* optList = nullptr;
  QComboBox* cmbAnc = nullptr;
  AnchorPicture* imgAnc = nullptr;
  std::array<ui::TextBox*, 2> txtFixPlr{};
  ui::Grid* vasPModel = nullptr;
  // 情報2
  ui::TextBox* txtKubun = nullptr;
  ui::TextBox* SumKai = nullptr;
  ui::Grid* vasConPModel = nullptr;
  ui::Grid* vaTPlate = nullptr;
  QCheckBox* chkTPlate = nullptr;
  std::array<ui::TextBox*, 2> txtPbm{};
  ui::Grid* vaCutOff = nullptr;

  FormworkItems faces;   // the side faces' items
  FormworkItems bottom;  // the bottom's, ending in its own "型枠無し"

 private:
  model::member::SpBeamInf& beam() { return form_.beam(); }
  BeamForm& form_;
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
