#pragma once
// The sleeve screen's form: the section is all a user changes. A new section brings its
// entry's two values with it, as placing a sleeve does, on one member or on each of an area.
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

class SleeveForm : public PropertyForm {
 public:
  explicit SleeveForm(FormContext& c);

 protected:
  bool lay(SpEditInf& member, int index) override;
  void chosenMore(int item) override;
};

}  // namespace planeditor::properties
