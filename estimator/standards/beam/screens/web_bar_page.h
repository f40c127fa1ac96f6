#pragma once
// "梁基準 腹筋基準値" (Frm_HRK_M8, master Frm_HRM_M8): the web bars of ordinary and foundation
// beams: anchorage and joint rules (picked; the anchorages may take half the column width), the
// depth from which beams get them, their diameter and count; and how their joints are counted in
// continuous beams (梁基準２). Both rows are written in one transaction.
#include <array>
#include <vector>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::beam::screens {

class WebBarPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WebBarPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  std::array<ui::TextBox*, 4> Text1{};    // 定着, 継手 of 一般梁, then of 基礎梁
  ui::TextBox* Text2 = nullptr;           // depth, ordinary beams
  ui::TextBox* Text3 = nullptr;           // depth, foundation beams
  ui::TextBox* Text4 = nullptr;           // count, ordinary beams
  ui::TextBox* Text5 = nullptr;           // count, foundation beams
  std::array<ui::ComboBox*, 2> Combo1{};  // diameter
  standards::screens::OptionRows* continuous = nullptr;  // Option1(0) as the main bars, Option1(1) by the rule
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, 4> groups_;
  std::vector<int> diameters_;
  bool summed_ = false;
};

}  // namespace estimator::standards::beam::screens
