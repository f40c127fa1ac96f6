#pragma once
// The floor standards pages (床基準; project Frm_YK_Mn, master Frm_YM_Mn, one class for both):
// 鉄筋継手規則 (M1: per element the joints assumed per panel, the length step and the joints
// added per step).
#include <array>

#include "estimator/standards/floor/floor_standards.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::floor::screens {

class FloorJointRulePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorJointRulePage(standards::screens::PageHost host, QWidget* parent = nullptr);
  // Text1-Text3 slabs, Text4-Text6 footing slabs: count, step (m), added count.
  std::array<ui::TextBox*, 6> Text{};

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::floor::screens
