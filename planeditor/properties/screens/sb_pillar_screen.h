#pragma once
// "SB柱 プロパティ": foot and head offsets on their crosses, the foot height 柱脚Ｈ, the storey
// height; the column's take-off, thickening (without "自動") and storey-copy tabs; and the
// miscellaneous take-off tab.
#include <array>

#include "planeditor/properties/sb_pillar_form.h"
#include "planeditor/properties/screens/column_takeoff_tabs.h"
#include "planeditor/properties/screens/property_screen.h"

class QLabel;

namespace ui {
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab;

class frmEditSpPsbpillar : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPsbpillar(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPsbpillar() override;

  SBPillarForm& sb() { return static_cast<SBPillarForm&>(form()); }
  // A box of a pair (SBPillarForm::Pair) left after typing.
  void leaveOffset(int pair, int index);

  ui::TextBox* txtFlrHigh = nullptr;
  std::array<std::array<ui::TextBox*, 2>, 4> offsets{};  // txtOffsetX, txtOffsetY, txtOffsetXh, txtOffsetYh
  ui::TextBox* txtPlegHigh = nullptr;
  ColumnTakeoffTabs* tabs = nullptr;  // 拾い情報, 増打設定 and 階ｺﾋﾟｰ寄り
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  bool chooseSection(int item) override;

 private:
  void showBoxes();
};

}  // namespace planeditor::properties::screens
