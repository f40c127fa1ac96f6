#pragma once
// The column screen's form in single mode: the offset boxes along the column's own axes (a
// column turned by a quarter swaps its section's sizes), the storey height and the level
// difference, "基礎SL設定" from the footing under it, the take-off type, the storey-copy face
// and its link to the other storeys, and undefined columns.
#include <optional>
#include <string>

#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

class ColumnForm : public PropertyForm {
 public:
  explicit ColumnForm(FormContext& c);

  bool SetInitialSpart() override;
  void leaveOffset(bool xPair, int index);
  bool chooseSection(int item, std::string* refusal = nullptr);
  // "基礎SL設定": the footing's level, rounded and without its sign, as the storey height.
  bool footingLevelEnabled() const { return footingLevel_.has_value(); }
  void takeFootingLevel();
  std::optional<FormRefusal> confirmChecks();

  OffsetPair x, y;
  Sizes sizes;
  bool turned = false;
  bool undefined = false;

 protected:
  bool readMore(MemberRead& r) override;
  void chosenMore(int item) override;

 private:
  void moveCentre();
  std::optional<double> footingLevel_;
};

}  // namespace planeditor::properties
