#pragma once
// The "ずれ寸法" frame of the line members' screens: the face option and the two offset boxes,
// ずれ① copied into ずれ② as it is typed, and (but for the beam's) the picture of what they
// measure, following the face option.
#include <QGroupBox>
#include <array>

#include "planeditor/properties/line_form.h"
#include "planeditor/properties/screens/property_screen.h"

class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

class OffsetPicture;

class LineOffsetFrame : public QGroupBox, private BoxTables {
  Q_OBJECT
 public:
  LineOffsetFrame(LineForm& form, QWidget* parent);
  // The form's boxes and face shown; ずれ② disabled on an arc.
  void showValues();
  // The boxes as typed into the form.
  void store();

  std::array<QRadioButton*, 2> optOffDirect{};
  std::array<ui::TextBox*, 2> txtOffVal{};
  OffsetPicture* imgOffset = nullptr;

 private:
  LineForm& form_;
  bool showing_ = false;
};

// A line member's screen: the "配置情報" page begins with the length and the offset frame; the
// undecided item refuses to be chosen anew.
class LineMemberScreen : public PropertyScreen {
  Q_OBJECT
 public:
  LineMemberScreen(std::unique_ptr<LineForm> form, const QString& caption, const QString& sectionLabel, int enterKey,
                   QWidget* parent);
  LineForm& line() { return static_cast<LineForm&>(form()); }

  LineOffsetFrame* shift = nullptr;  // optOffDirect, txtOffVal
  QLabel* lblSpLeng = nullptr;

 protected:
  // The "配置情報" page with its layout, the length row and the offset frame in it.
  QWidget* placePage(QVBoxLayout*& layout);
  // The length (nothing in area mode) and the offset frame.
  void showPlace();
  bool chooseSection(int item) override;
};

}  // namespace planeditor::properties::screens
