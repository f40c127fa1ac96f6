#pragma once
// "柱基準 鉄筋設定" (Frm_HK_M3, master Frm_HM_M3): the column main bars' general and bottom-storey
// anchorages, joint length and position, extra lengths, the head and foot reinforcement rule and
// the general anchorage of the bottom storey. The groups are chosen in the type pickers; the
// joint position and the bottom-storey anchorage are typed in.
#include <array>

#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::column::screens {

class ColumnBarSettingsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ColumnBarSettingsPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  // Text1(0) to Text1(6): the groups' displays; Text1(4) is the joint position, typed in (m).
  std::array<ui::TextBox*, 7> Text1{};
  ui::TextBox* Text2 = nullptr;            // the head and foot rule
  ui::TextBox* txt_SaiIppanTei = nullptr;  // general anchorage of the bottom storey
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  std::optional<int> headFoot() const { return headFoot_; }

  // Opens the group's picker (double-click or F1 on its display); the joint position has none.
  void pickGroup(int index);
  void pickHeadFoot();

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, 7> groups_;
  std::optional<int> headFoot_;  // 柱頭柱脚タイプ
};

}  // namespace estimator::standards::column::screens
