#pragma once
// "梁基準 ハンチ設定" (Frm_HRK_M7, master Frm_HRM_M7): the haunch type and the hanger bars (both
// picked) in 梁基準, and the haunch bars' anchorage of each beam kind (an anchorage text and a
// length added, mm) in 梁基準２; both rows written in one transaction.
#include <array>

#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::beam::screens {

class HaunchPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit HaunchPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  ui::TextBox* Text1 = nullptr;  // haunch type 1-4
  ui::TextBox* Text2 = nullptr;  // hanger bars 1-3
  // txt_HKisoObari1/2, txt_HKisoKobari1/2, txt_HObari1/2, txt_HKobari1/2: per kind the anchorage
  // and the length added.
  std::array<ui::TextBox*, 8> anchorages{};
  void pickHaunch();
  void pickHanger();

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::beam::screens
