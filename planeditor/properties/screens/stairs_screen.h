#pragma once
// "階段 プロパティ": the step-slab and landing grids, 集計階 and 躯体区分, and the take-off tab.
#include "planeditor/properties/screens/property_screen.h"
#include "planeditor/properties/stairs_form.h"

namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab;

class frmEditSpPstairs : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPstairs(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPstairs() override;

  StairsForm& stairs() { return static_cast<StairsForm&>(form()); }
  // The grid of the step slabs or of the landings.
  ui::Grid* grid(bool landing) const { return landing ? vasStrLanding : vasStrStep; }

  ui::Grid* vasStrStep = nullptr;
  ui::Grid* vasStrLanding = nullptr;
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;

 private:
  void showRows();
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
