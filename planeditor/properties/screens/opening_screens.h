#pragma once
// "壁開口プロパティ" (openings by size and by fitting), "床開口 プロパティ" and "礎版開口
// プロパティ": single mode only, no id label.
#include <array>

#include "planeditor/properties/opening_forms.h"
#include "planeditor/properties/screens/property_screen.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace ui {
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class frmEditSpPopenwl : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPopenwl(FormContext& c, int enterKey, QWidget* parent = nullptr);
  OpenWallForm& wall() { return static_cast<OpenWallForm&>(form()); }

  QGroupBox* frmSpSize = nullptr;
  std::array<ui::TextBox*, 2> txtSpSize{};
  std::array<QRadioButton*, 15> optWopPosi{};
  ui::TextBox* txtOpenNum = nullptr;
  std::array<QComboBox*, 2> cmbMesh{};
  std::array<ui::TextBox*, 2> txtMeshNum{}, txtWeldNum{};

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
};

// The floor opening (14) and, without its placement buttons, the footing-slab opening (13).
class frmEditSpPopenflr : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPopenflr(FormContext& c, int kind, int enterKey, QWidget* parent = nullptr);
  OpenFloorForm& slab() { return static_cast<OpenFloorForm&>(form()); }

  std::array<ui::TextBox*, 2> txtOpSize{};
  QComboBox* cmbRfType = nullptr;
  ui::TextBox* txtRfRadi = nullptr;
  ui::TextBox* txtRfXval = nullptr;
  ui::TextBox* txtRfYval = nullptr;
  ui::TextBox* txtRfFval = nullptr;
  std::array<QRadioButton*, 9> optFop{};

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
};

}  // namespace planeditor::properties::screens
