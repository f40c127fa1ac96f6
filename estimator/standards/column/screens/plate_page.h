#pragma once
// "柱基準　プレート部定着設定" (Frm_HK_M10, master FRM_HM_M10): the anchorage of column main bars
// at plate parts, at the top storey (at least a d and b/c D) and at intermediate storeys (beam
// depth plus a d), and the hairpin bars of the column head: calculated or not, grade, diameter,
// pitch and anchorage (a d-multiple "40D" or a length in mm).
#include <QCheckBox>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::column::screens {

class ColumnPlatePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit ColumnPlatePage(standards::screens::PageHost host, QWidget* parent = nullptr);

  ui::TextBox* Text1 = nullptr;  // top storey: d
  ui::TextBox* Text2 = nullptr;  // top storey: numerator of D
  ui::TextBox* Text3 = nullptr;  // top storey: denominator of D
  ui::TextBox* Text6 = nullptr;  // intermediate storey: d
  QCheckBox* chkKanzashi = nullptr;
  ui::ComboBox* Combo1 = nullptr;  // grade
  ui::ComboBox* Combo2 = nullptr;  // diameter
  ui::TextBox* Text4 = nullptr;    // pitch
  ui::TextBox* Text5 = nullptr;    // anchorage

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

}  // namespace estimator::standards::column::screens
