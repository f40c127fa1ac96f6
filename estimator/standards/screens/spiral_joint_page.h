#pragma once
// The spiral joint page of a standards table (柱基準, 梁基準): a joint for every given weight of
// spiral bar with a lap of so many diameters, joints by the general joint rule with a lap, or
// no joints (スパイラル継手タイプ 1 to 3, スパイラル重量, スパイラル継手, スパイラル継手２). Nothing
// chosen writes "no joints".
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::screens {

struct SpiralJointDef {
  const char* form;
  const char* masterForm;
  const char* caption;
  const char* masterCaption;
  const char* table;
};

class SpiralJointPage : public StandardsPage {
  Q_OBJECT
 public:
  SpiralJointPage(const SpiralJointDef& def, PageHost host, QWidget* parent = nullptr);

  OptionRows* options = nullptr;  // Option1(0) to Option1(2)
  ui::TextBox* Text1 = nullptr;  // kg per joint
  ui::TextBox* Text2 = nullptr;  // d per joint, by weight
  ui::TextBox* Text3 = nullptr;  // d per joint, by the joint rule

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::string table_;
};

}  // namespace estimator::standards::screens
