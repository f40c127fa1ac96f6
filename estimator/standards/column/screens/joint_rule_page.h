#pragma once
// "柱基準 鉄筋継手規則" (Frm_Hk_M1, master Frm_HM_M1): how many joints a column's main bars get
// per storey, the further joints per storey height, and the main-bar length from which a
// foundation column gets one. Four columns of 柱基準.
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::column::screens {

class ColumnJointRulePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ColumnJointRulePage(standards::screens::PageHost host, QWidget* parent = nullptr);

  ui::TextBox* Text1 = nullptr;  // joints in every storey
  ui::TextBox* Text2 = nullptr;  // storey height per further joints, m
  ui::TextBox* Text3 = nullptr;  // further joints per that height
  ui::TextBox* Text4 = nullptr;  // main-bar length of a foundation column with one joint, m

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::column::screens
