#pragma once
// "梁基準 プレート部定着" (Frm_HRK_M15, master Frm_HRM_M15): how beam main bars are anchored at a
// plate, for the general and the top storey (a tab each) × the terminal and the horizontal end ×
// the top and the bottom bars: eight groups of 梁基準２, each one of six rules (a symbol S1-S4, a
// d-multiple, a length, or at least a·d and (b/c)·D, plus e·d or plus an S). Only the chosen
// rule's boxes are checked; every box is written (a number box 0 when it holds none), so the
// values of the other rules survive a change of rule.
#include <QTabWidget>
#include <array>
#include <tuple>
#include <vector>

#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::beam::screens {

class BeamPlatePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit BeamPlatePage(standards::screens::PageHost host, QWidget* parent = nullptr);

  static constexpr int kGroups = 8;
  QTabWidget* SSTab1 = nullptr;
  standards::screens::OptionRows* options(int group) const { return options_[static_cast<std::size_t>(group)]; }
  // Text1 to Text14 of a group.
  ui::TextBox* text(int group, int n) const { return texts_[static_cast<std::size_t>(group)][static_cast<std::size_t>(n - 1)]; }

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<Refusal> checkGroup(int group);

  std::array<standards::screens::OptionRows*, kGroups> options_{};
  std::array<std::array<ui::TextBox*, 14>, kGroups> texts_{};
  // Per option: the first and the last box of its own line, where Enter and Shift+Enter go.
  std::vector<std::tuple<QObject*, ui::TextBox*, ui::TextBox*>> optionLines_;
};

}  // namespace estimator::standards::beam::screens
