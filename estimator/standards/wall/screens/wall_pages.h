#pragma once
// The wall standards pages (壁基準; project Frm_KBK_Mn, master Frm_KBM_Mn, one class for both):
// 鉄筋継手規則 (M1, the joints of a vertical bar per storey), 鉄筋設定 (M2, the eighteen
// anchorage and joint groups through the one-end type picker), the choice pages 縦主筋計算設定,
// 開口補強筋定着計算設定, 鉄筋本数割付範囲, 開口部見込型枠計測 and 小口型枠計測 (M3, M4, M8, M10,
// M12), the diameter and count pages 開口補強筋基準値 and コーナー補強筋基準値 (M5, M6) and
// 巾止筋基準値 (M7, the pitch in m stored as hundredths "000"), 壁式鉄筋設定 (M9) and
// 横補強筋設定 (M11).
//
// Wall choices store 0 for the first option; any other stored value, Null too, shows the second
// (the count rule and the reveal formwork excepted: a value of no option chooses none and stays).
#include <array>
#include <vector>

#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/type_group.h"
#include "estimator/standards/wall/wall_standards.h"
#include "ui/input/combo_box.h"

namespace estimator::standards::wall::screens {

const standards::screens::ChoicePageDef& mainBarPage();           // M3
const standards::screens::ChoicePageDef& openingAnchoragePage();  // M4
const standards::screens::ChoicePageDef& barCountPage();          // M8
const standards::screens::ChoicePageDef& openingRevealPage();     // M10
const standards::screens::ChoicePageDef& endFormworkPage();       // M12

// 壁式鉄筋設定 (M9): the hairpin anchorage (a multiple, a length or both) and the bottom
// anchorage of the vertical reinforcing bars (a multiple or a length), through Frm_K2_S4.
class WallTypeBarsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WallTypeBarsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::TextBox*, 2> Text1{};
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, 2> groups_;
};

// 横補強筋設定 (M11): the bars the wall calculation adds by itself (CRB1 where the wall meets a
// slab, CRB2 for upstand and downstand walls): how their diameter and count per side are found,
// and the floor connection bars.
class WallCrbPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WallCrbPage(standards::screens::PageHost host, QWidget* parent = nullptr);

  struct Crb {
    standards::screens::OptionRows* diameterRule = nullptr;  // 0-3
    standards::screens::OptionRows* countRule = nullptr;     // 0-1
    ui::ComboBox* grade = nullptr;
    ui::ComboBox* diameter = nullptr;
    std::array<ui::ComboBox*, 3> counts{};  // double, single, staggered
  };
  const Crb& crb(int i) const { return crb_.at(static_cast<std::size_t>(i)); }
  ui::TextBox* txt_Nagasa1 = nullptr;  // multiple of the diameter
  ui::TextBox* txt_Nagasa2 = nullptr;  // mm added
  ui::ComboBox* cbo_Zaishu = nullptr;
  ui::ComboBox* cbo_Kei = nullptr;
  ui::TextBox* txt_Pit = nullptr;  // mm

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  QWidget* crbFrame(int i);
  std::array<Crb, 2> crb_;
  std::vector<int> diameters_;
};

class WallJointRulePage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WallJointRulePage(standards::screens::PageHost host, QWidget* parent = nullptr);
  ui::TextBox* Text1 = nullptr;  // joints per storey, 0.0 to 9.9

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;
};

class WallBarSettingsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WallBarSettingsPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  std::array<ui::TextBox*, kWallGroupCount> Text1{};
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  std::array<TypeGroup, kWallGroupCount> groups_;
  bool summed_ = false;
};

// A page of rows of a bar diameter and a count of bars.
struct BarRowsDef {
  const char* form;
  const char* masterForm;
  const char* caption;
  struct Row {
    const char* label;
    const char* diameterColumn;
    const char* countColumn;
  };
  std::vector<Row> rows;
};
const BarRowsDef& openingBarsPage();  // M5
const BarRowsDef& cornerBarsPage();   // M6

class WallBarRowsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  WallBarRowsPage(const BarRowsDef& def, standards::screens::PageHost host, QWidget* parent = nullptr);
  std::vector<ui::ComboBox*> Combo1;  // diameter, by row
  std::vector<ui::TextBox*> Text1;    // count, by row

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  const BarRowsDef& def_;
  std::vector<int> diameters_;
};

class WallWidthStopPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  explicit WallWidthStopPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  ui::ComboBox* Combo1 = nullptr;  // diameter
  ui::TextBox* Text1 = nullptr;    // pitch, m

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override;
  void savePage(StandardsSave& save) override;

 private:
  std::vector<int> diameters_;
};

}  // namespace estimator::standards::wall::screens
