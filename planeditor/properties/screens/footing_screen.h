#pragma once
// "基礎プロパティ": the footing's place on its intersection (four offset boxes, the nine places
// against its column), its level below SL, the formwork kind of each face with a preview of the
// numbered faces, the totalling storey and division, and the miscellaneous take-off tab.
#include <array>

#include "planeditor/properties/footing_form.h"
#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/screens/property_screen.h"

class QCheckBox;
class QLabel;

namespace ui {
class Grid;
class TabPages;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab;

// The section's outline with its face numbers (cbProFnd).
class FootingPreview : public QWidget {
  Q_OBJECT
 public:
  explicit FootingPreview(QWidget* parent = nullptr);
  void draw(const model::start::SectionEntry* footing, double angle);
  const std::vector<platform::cad::Point>& outline() const { return outline_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<platform::cad::Point> outline_;
};

class frmEditSpPfoundation : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPfoundation(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPfoundation() override;

  int chkSlPlr() const override;
  FootingForm& footing() { return static_cast<FootingForm&>(form()); }
  // A box left after typing (the partner follows).
  void leaveOffset(bool xPair, int index);

  ui::TextBox* txtSL = nullptr;
  std::array<ui::TextBox*, 2> txtOffsetX{}, txtOffsetY{};
  QPushButton* cmdRestoreOff = nullptr;
  QCheckBox* chkSlPlrBox = nullptr;
  QLabel* lblPlrSet = nullptr;
  std::array<QPushButton*, 10> cmdPosAutoCalc{};
  ui::TextBox* txtSelNo = nullptr;
  FootingPreview* cbProFnd = nullptr;
  ui::Grid* vasPModel = nullptr;
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;
  bool chooseSection(int item) override;

 private:
  void showBoxes();
  void fillFormwork();
  void choosePlace(int n);
  // The faces' formwork items: the empty one, then the master's names.
  FormworkItems formwork_;
};

}  // namespace planeditor::properties::screens
