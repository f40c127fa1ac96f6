#pragma once
// "柱基準　止め筋長さ設定" (FRM_HK_M9, master FRM_HM_M9): ① the stop-bar length where the foot of a
// bottom-storey column has more main bars than its head (as the head and foot bars, H0 × a ÷ b
// + c d, or a fixed length) and ② the anchorage at an intermediate storey of main bars that do
// not continue (beam depth plus the extra length, or plus a given length).
#include "estimator/standards/screens/option_rows.h"
#include "estimator/standards/screens/standards_page.h"

namespace estimator::standards::column::screens {

class ColumnStopBarPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ColumnStopBarPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  standards::screens::OptionRows* foot = nullptr;          // ①: Option1 to Option3
  standards::screens::OptionRows* intermediate = nullptr;  // ②: Option4, Option5
  ui::TextBox* Text1 = nullptr;  // a
  ui::TextBox* Text2 = nullptr;  // b
  ui::TextBox* Text3 = nullptr;  // c
  ui::TextBox* Text4 = nullptr;  // fixed length, m
  ui::TextBox* Text5 = nullptr;  // the given length of ②, m

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::column::screens
