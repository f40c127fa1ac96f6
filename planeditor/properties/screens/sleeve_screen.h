#pragma once
// "スリーブプロパティ": the sleeve's section is all it changes.
#include "planeditor/properties/screens/property_screen.h"

namespace planeditor::properties::screens {

class frmEditSpPSleeve : public PropertyScreen {
  Q_OBJECT
 public:
  frmEditSpPSleeve(FormContext& c, int enterKey, QWidget* parent = nullptr);
};

}  // namespace planeditor::properties::screens
