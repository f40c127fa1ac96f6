#pragma once
// "梁基準 片持梁定着長さ" (Frm_HRK_M6, master Frm_HRM_M6): the anchorage of cantilever top and
// bottom bars (a symbol S1-S4, a d-multiple or a length in m; 梁基準) and, per beam kind, the
// length of the top bars at the upper and the lower end as a fraction n/m of the beam length
// (梁基準２). With anchorages summed a symbol may also be 0 or empty. A group without a chosen
// option leaves its type as stored (a Null one is written 0, as the standards copy writes it).
#include <array>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::beam::screens {

class CantileverPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit CantileverPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  struct Group {
    standards::screens::OptionRows* options = nullptr;  // Option1-3 (上端), Option4-6 (下端)
    ui::TextBox* symbol = nullptr;    // Text1, Text4
    ui::TextBox* multiple = nullptr;  // Text2, Text5
    ui::TextBox* length = nullptr;    // Text3, Text6
  };
  const Group& group(int i) const { return groups_[static_cast<std::size_t>(i)]; }  // 0 上端, 1 下端
  // The sixteen fraction boxes: per kind (基礎大梁, 基礎小梁, 大梁, 小梁) the upper end's n and m,
  // then the lower end's.
  ui::TextBox* fraction(int i) const { return fractions_[static_cast<std::size_t>(i)]; }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<Group, 2> groups_;
  std::array<ui::TextBox*, 16> fractions_{};
  std::array<bool, 2> typeNull_{};
  bool summed_ = false;
};

}  // namespace estimator::standards::beam::screens
