#pragma once
// "壁 プロパティ": the wall's face offsets from its line, the storey height that differs from the
// storey table, 集計階 and 躯体区分, and the miscellaneous take-off tab; for one wall or an area.
#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/wall_form.h"

class QLabel;

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

class MiscTakeoffTab;
class WallSettingsTabs;

class frmEditSpPwall : public LineMemberScreen {
  Q_OBJECT
 public:
  frmEditSpPwall(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPwall() override;

  WallForm& wall() { return static_cast<WallForm&>(form()); }

  ui::TextBox* txtFlrHigh = nullptr;
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  WallSettingsTabs* settings = nullptr;
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void storeBoxes();
};

}  // namespace planeditor::properties::screens
