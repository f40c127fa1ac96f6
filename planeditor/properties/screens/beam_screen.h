#pragma once
// "梁 プロパティ": the beam's levels, its face offsets from its line, the end types and
// haunches of both ends, and the miscellaneous take-off tab; for one beam or an area.
#include <array>

#include "planeditor/properties/beam_form.h"
#include "planeditor/properties/screens/line_offset_frame.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

class BeamPlusTabs;
class BeamSettingsTabs;
class MiscTakeoffTab;

class frmEditSpPbeam : public LineMemberScreen {
  Q_OBJECT
 public:
  frmEditSpPbeam(FormContext& c, int enterKey, QWidget* parent = nullptr);
  ~frmEditSpPbeam() override;

  BeamForm& beam() { return static_cast<BeamForm&>(form()); }
  // A level box left after typing.
  void leaveLevel(int index);

  // One end's haunch boxes and options.
  struct EndControls {
    QComboBox* type = nullptr;
    ui::TextBox* depth = nullptr;
    ui::TextBox* depthLen = nullptr;
    std::array<QRadioButton*, 3> depthMode{};
    ui::TextBox* width = nullptr;
    ui::TextBox* widthLen = nullptr;
    std::array<QRadioButton*, 3> widthMode{};
    ui::TextBox* bottom = nullptr;
  };

  std::array<ui::TextBox*, 2> txtSL{};
  std::array<EndControls, 2> ends;  // left, right
  BeamSettingsTabs* settings = nullptr;  // 拾い情報, 情報2
  BeamPlusTabs* plus = nullptr;          // 情報3, 増打設定, 階ｺﾋﾟｰ寄り
  MiscTakeoffTab* zatu = nullptr;

 protected:
  void showValues() override;
  std::optional<Refusal> check() override;

 private:
  void showEnds();
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
