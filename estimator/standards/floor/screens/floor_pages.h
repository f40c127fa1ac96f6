#pragma once
// The floor standards pages (床基準; project Frm_YK_Mn, master Frm_YM_Mn, one class for both):
// 鉄筋継手規則 (M1: per element the joints assumed per panel, the length step and the joints
// added per step) and 鉄筋設定 (M2: the anchorage, joint and extra-length groups of slabs and
// footing slabs over 床基準 and of void slabs over ボイド基準, written in one transaction, and
// the haunch bars' anchorage text).
#include <array>
#include <map>

#include "estimator/standards/floor/floor_standards.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"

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

class FloorBarSettingsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorBarSettingsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  // The shown box of a group (an anchorage or joint, or the deformed half of an extra length).
  ui::TextBox* box(int group) const { return boxes_.at(group); }
  ui::TextBox* txt_STeityaku = nullptr;  // haunch bars' top anchorage: S1-S4, nD or mm
  const TypeGroup& group(int number) const { return groups_.at(number); }
  void pickGroup(int number);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::map<int, TypeGroup> groups_;
  std::map<int, ui::TextBox*> boxes_;
  bool summed_ = false;
};

}  // namespace estimator::standards::floor::screens
