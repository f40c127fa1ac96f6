#pragma once
// The "ずれ寸法" frame of the line members' screens: the face option and the two offset boxes,
// ずれ① copied into ずれ② as it is typed.
#include <QGroupBox>
#include <array>

#include "planeditor/properties/line_form.h"

class QRadioButton;

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

class LineOffsetFrame : public QGroupBox {
  Q_OBJECT
 public:
  LineOffsetFrame(LineForm& form, QWidget* parent);
  // The form's boxes and face shown; ずれ② disabled on an arc.
  void showValues();
  // The boxes as typed into the form.
  void store();

  std::array<QRadioButton*, 2> optOffDirect{};
  std::array<ui::TextBox*, 2> txtOffVal{};

 private:
  LineForm& form_;
  bool showing_ = false;
};

}  // namespace planeditor::properties::screens
