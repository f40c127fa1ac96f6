#pragma once
// "パラペット プロパティ": the corner and chin-stop places, the connection symbols, 集計階,
// 躯体区分 and the face offsets on one page, and the miscellaneous take-off tab.
#include <array>

#include "planeditor/properties/parapet_form.h"
#include "planeditor/properties/screens/line_offset_frame.h"

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

class MiscTakeoffTab;

class frmEditSpPparapet : public LineMemberScreen {
  Q_OBJECT
 public:
  frmEditSpPparapet(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPparapet() override;

  ParapetForm& parapet() { return static_cast<ParapetForm&>(form()); }

  ui::TextBox* txtCorner = nullptr;
  ui::TextBox* txtAfrmNum = nullptr;
  std::array<ui::TextBox*, 2> txtConSp{};
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;

 private:
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
