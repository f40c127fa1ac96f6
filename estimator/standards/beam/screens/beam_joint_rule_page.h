#pragma once
// "梁基準 鉄筋継手規則" (Frm_HRK_M1, master Frm_HRM_M1): the joint-count rule of each beam kind
// (基礎大梁, 基礎小梁, 大梁, 小梁): so many joints per beam, so many more per length of the beam or
// the bar, and a fixed count from a length on. The first four values are in 梁基準, the last two
// in 梁基準２; the close writes both rows in one transaction.
#include <array>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::beam::screens {

class BeamJointRulePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit BeamJointRulePage(standards::screens::PageHost host, QWidget* parent = nullptr);

  // Text1 to Text20: per kind count 1, length 1, count 2, length 2, count 3.
  ui::TextBox* text(int number) const { return texts_.at(static_cast<std::size_t>(number - 1)); }
  // Combo1 to Combo4: the basis (梁長 0, 鉄筋 1).
  ui::ComboBox* combo(int kind) const { return combos_.at(static_cast<std::size_t>(kind)); }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<ui::TextBox*, 20> texts_{};
  std::array<ui::ComboBox*, 4> combos_{};
};

}  // namespace estimator::standards::beam::screens
