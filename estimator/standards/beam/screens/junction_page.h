#pragma once
// "梁基準　基礎取合設定" (Frm_HRK_M14, master Frm_HRM_M14): the bars at the junction of beams and
// foundations in 梁基準２: 縦補強①, 縦補強② and 横補強, each with its range S < D ≦ E (m), grade,
// diameter and pitch (縦補強① a count instead), the second and third optionally as the stirrups,
// and an anchorage and a lap length each of two added parts (S1-S4, nD or mm; + mm). The grades
// are the project's in use, in the master every grade of the names master in 材種コード order.
#include <QCheckBox>
#include <array>

#include "estimator/standards/beam/screens/junction_picture.h"
#include "estimator/standards/screens/standards_page.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::beam::screens {

class JunctionPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit JunctionPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  std::array<ui::TextBox*, 6> Text1{};    // S and E of each row
  std::array<ui::TextBox*, 4> Text2{};    // 0 縦補強① count, 1 縦補強② pitch, 2 横補強 pitch, 3 縦補強① pitch
  std::array<ui::ComboBox*, 3> Combo1{};  // grade
  std::array<ui::ComboBox*, 3> Combo2{};  // diameter
  QCheckBox* chk_STP1 = nullptr;
  QCheckBox* chk_STP2 = nullptr;
  // The anchorage (0-5) and lap (6-11) parts: per row the first part and the mm.
  std::array<ui::TextBox*, 12> lengths{};
  JunctionPicture* Image1 = nullptr;

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace estimator::standards::beam::screens
