#pragma once
// The foundation standards pages (基礎基準): 鉄筋設定 (Frm_KK_M1, master Frm_KM_M1: the eight
// anchorage and joint groups and the corner bars' anchorage), ベース筋フック設定 (Frm_KK_M2: end
// hooks of the base bars, without and with an upstand), ハカマ補強筋設定 (Frm_KK_M3: whether the
// hakama reinforcement is worked out) and 勾配型枠設定 (Frm_KK_M4: the gradient above which a
// sloping face gets formwork).
#include <array>

#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::foundation::screens {

const standards::screens::ChoicePageDef& baseHookPage();
const standards::screens::ChoicePageDef& hakamaPage();

class FoundationBarSettingsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FoundationBarSettingsPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  // Text1(0) to Text1(7), the groups' displays, laid out in the order of their bars.
  std::array<ui::TextBox*, 8> Text1{};
  ui::TextBox* txtCorHokyoukinTei1 = nullptr;  // corner anchorage: S1-S4, nD or mm
  ui::TextBox* txtCorHokyoukinTei2 = nullptr;  // mm added to it
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, 8> groups_;
  bool summed_ = false;  // anchorages summed: a symbol may be 0 or none
};

class FoundationSlopePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FoundationSlopePage(standards::screens::PageHost host, QWidget* parent = nullptr);
  ui::TextBox* Text1 = nullptr;  // rise
  ui::TextBox* Text2 = nullptr;  // run

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::foundation::screens
