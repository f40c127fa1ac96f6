#pragma once
// The floor standards pages (床基準; project Frm_YK_Mn, master Frm_YM_Mn, one class for both):
// 鉄筋継手規則 (M1: per element the joints assumed per panel, the length step and the joints
// added per step) and 鉄筋設定 (M2: the anchorage, joint and extra-length groups of slabs and
// footing slabs over 床基準 and of void slabs over ボイド基準, written in one transaction, and
// the haunch bars' anchorage text), 片持スラブ設定 (M3: the cantilever slabs' four groups) and
// 開口補強筋 (M4: the opening bars' anchorage and joint, each a symbol, a multiple or a length),
// 礎版巾止筋 (M5: the footing slabs' width-stop bars) and 受筋計算設定 (M6: the support bars of
// slabs and footing slabs and their anchorage).
#include <array>
#include <map>

#include "estimator/standards/floor/floor_standards.h"
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"
#include "ui/input/combo_box.h"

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

class FloorCantileverPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorCantileverPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::TextBox*, 4> Text1{};
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, 4> groups_;
  bool summed_ = false;
};

class FloorOpeningBarsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorOpeningBarsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  // Anchorage then joint: the type rows (symbol, multiple, length) and their boxes.
  std::array<standards::screens::OptionRows*, 2> options{};
  std::array<ui::TextBox*, 6> Text{};  // Text1-Text3 anchorage, Text4-Text6 joint

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

class FloorWidthStopPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorWidthStopPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  standards::screens::OptionRows* options = nullptr;  // なし 0, あり 1
  ui::ComboBox* Combo2 = nullptr;  // grade
  ui::ComboBox* Combo1 = nullptr;  // diameter
  ui::TextBox* Text2 = nullptr;    // pitch, m
  ui::TextBox* Text3 = nullptr;    // reference thickness, mm

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  void showChoice(int chosen);
  std::vector<QLabel*> captions_;
  std::vector<int> diameters_;
};

class FloorSupportBarsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit FloorSupportBarsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  struct Kind {
    standards::screens::OptionRows* options = nullptr;  // なし 0, あり 1
    ui::ComboBox* grade = nullptr;
    ui::ComboBox* diameter = nullptr;
  };
  // Slabs, footing slabs.
  std::array<Kind, 2> kinds{};
  standards::screens::OptionRows* anchorage = nullptr;  // 主筋と同じ 0, 両側定着 1

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::vector<int> diameters_;
};

}  // namespace estimator::standards::floor::screens
