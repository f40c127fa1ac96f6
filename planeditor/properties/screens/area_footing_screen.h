#pragma once
// "連続基礎 プロパティ": the level below SL, the face offsets, the end types with what they
// connect to, the divisions, the formwork of the faces and the connections on one page, and the
// miscellaneous take-off tab.
#include <array>

#include "planeditor/properties/area_footing_form.h"
#include "planeditor/properties/screens/line_offset_frame.h"

class QComboBox;

namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace planeditor::properties::screens {

class MiscTakeoffTab;

class frmEditSpPareafnd : public LineMemberScreen {
  Q_OBJECT
 public:
  frmEditSpPareafnd(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPareafnd() override;

  AreaFootingForm& footing() { return static_cast<AreaFootingForm&>(form()); }

  ui::TextBox* txtSL = nullptr;
  std::array<QComboBox*, 2> cmbEndSpType{};                // cmbEndSpLType, cmbEndSpRType
  std::array<std::array<ui::TextBox*, 2>, 2> txtConnect{};  // [end]: txtConnectL/R(0) mark, (1) size
  std::array<ui::TextBox*, 2> txtConKubun{};
  ui::TextBox* SumKai = nullptr;
  ui::TextBox* txtKubun = nullptr;
  ui::Grid* vasPModel = nullptr;
  ui::Grid* vasConPModel = nullptr;
  QWidget* imgEndType = nullptr;  // the end types' picture
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;

 private:
  // 片持 takes a size, every other end type a mark.
  void enableConnect(int end);
  std::array<std::array<QWidget*, 3>, 2> sizeLabels_{};  // [end]: 接続記号, 接続寸法, mm
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
