#pragma once
// The miscellaneous standards pages (雑基準; project Frm_ZAT_Mn, master Frm_ZATM_Mn, one class
// for both): パラペット鉄筋設定 (M1, the parapet bars' anchorage and joint groups through the
// one-end type picker) and パラペット計算設定 (M2, the parapet's calculation choices and the
// vertical bar count corrections by corner places).
#include <array>
#include <vector>

#include "estimator/standards/misc/misc_standards.h"
#include "estimator/standards/screens/option_rows.h"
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

class ParapetCalculationPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ParapetCalculationPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  // 接続記号フラグ, 交差部計算, 縦フラグ, 横フラグ, アゴ縦フラグ, アゴ横フラグ, コーナー長さタイプ.
  std::array<standards::screens::OptionRows*, 7> options{};
  std::array<ui::TextBox*, 3> imText1{};  // the count corrections without, with one, with two places
  // The frames the input span length disables.
  std::vector<QWidget*> spanFrames;

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::misc::screens
