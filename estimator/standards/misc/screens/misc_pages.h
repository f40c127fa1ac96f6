#pragma once
// The miscellaneous standards pages (雑基準; project Frm_ZAT_Mn, master Frm_ZATM_Mn, one class
// for both): パラペット鉄筋設定 (M1, the parapet bars' anchorage and joint groups through the
// one-end type picker).
#include <array>

#include "estimator/standards/misc/misc_standards.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::misc::screens {

class ParapetBarsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ParapetBarsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::TextBox*, kMiscGroupCount> Text1{};
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, kMiscGroupCount> groups_;
  bool summed_ = false;
};

}  // namespace estimator::standards::misc::screens
