#pragma once
// "梁基準 スターラップ基準値" (Frm_HRK_M11, master Frm_HRM_M11): the standard stirrups of ordinary
// and foundation beams at the outer end, middle and inner end: form (picked, with its bar count
// and weld places), diameter and pitch; and the distance from the column face at which they are
// laid out.
#include <array>
#include <vector>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::beam::screens {

class StirrupPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit StirrupPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  std::array<ui::TextBox*, 6> Text1{};    // form
  std::array<ui::ComboBox*, 6> Combo1{};  // diameter
  std::array<ui::TextBox*, 6> Text2{};    // pitch, mm
  ui::TextBox* Text3 = nullptr;           // layout start from the column face, mm
  // An entry's bar count and weld places, as the picker left them.
  const std::string& count(int entry) const { return counts_.at(static_cast<std::size_t>(entry)); }
  const std::string& welds(int entry) const { return welds_.at(static_cast<std::size_t>(entry)); }
  void pickForm(int entry);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<std::string, 6> counts_, welds_;
  std::vector<int> diameters_;
};

}  // namespace estimator::standards::beam::screens
