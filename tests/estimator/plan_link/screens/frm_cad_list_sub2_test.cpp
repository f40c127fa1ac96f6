// The build-out standards screen: the beam settings and their pointer row, each tab's stored
// forms, one transaction per tab, and the two modes apart.
#include "estimator/plan_link/screens/frm_cad_list_sub2.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/screenshot.h"

namespace estimator::plan_link::screens {
namespace {

enum { kColumns = 0, kBeams = 1, kFloors = 2, kWalls = 3 };

class Sub2Test : public testing::Test {
 protected:
  void SetUp() override {
    for (auto* p : {&project, &master})
      for (const char* t : {"柱フカシ基準", "梁フカシ基準", "壁フカシ基準", "床フカシ基準"}) p->conn().exec(std::string("DELETE FROM ") + t);
  }
  Frm_CAD_List_Sub2& open(int mode = 0) {
    ThickeningStandardsSource src = projectStandards(mode == 0 ? project.conn() : master.conn());
    src.mode = mode;
    screen = std::make_unique<Frm_CAD_List_Sub2>(src, prompt);
    return *screen;
  }
  QLineEdit* text(int tab, const char* column) { return static_cast<QLineEdit*>(screen->field(tab, column)); }
  QRadioButton* option(int tab, const char* column, int i) {
    return screen->field(tab, column)->findChildren<QRadioButton*>()[static_cast<qsizetype>(i)];
  }
  std::string stored(tests::ExportProject& p, const char* sql) {
    const auto r = p.conn().query(sql);
    return r.empty() ? std::string("(none)") : platform::db::asText(r[0][0], "(null)");
  }
  tests::ExportProject project, master;
  tests::ScriptedPrompt prompt;
  std::unique_ptr<Frm_CAD_List_Sub2> screen;
};

TEST_F(Sub2Test, EmptyBeamTableGetsItsPointerRowAndShowsSettingOne) {
  auto& s = open();
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0"), "1");
  EXPECT_EQ(s.Lbl_Settei->text(), QStringLiteral("設定１"));
  EXPECT_TRUE(s.SetteiBtn[0]->styleSheet().contains(QStringLiteral("ffff00")));
  EXPECT_TRUE(s.SetteiBtn[2]->styleSheet().isEmpty());
}

TEST_F(Sub2Test, SwitchingSettingsSavesTheShownOneFirst) {
  auto& s = open();
  text(kBeams, "主筋名称")->setText(QStringLiteral("D'1"));
  s.settingClicked(3);
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 1"), "D'1");
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 梁フカシ基準 WHERE キー = 3"), "0");  // written at the next save
  EXPECT_TRUE(s.SetteiBtn[2]->styleSheet().contains(QStringLiteral("ffff00")));
  text(kBeams, "主筋名称")->setText(QStringLiteral("SD3"));
  s.settingClicked(1);
  EXPECT_EQ(text(kBeams, "主筋名称")->text(), QStringLiteral("D'1"));
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 3"), "SD3");
}

TEST_F(Sub2Test, TheShownSettingBecomesTheDefault) {
  auto& s = open();
  s.settingClicked(4);
  s.makeDefault();
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0"), "4");
  EXPECT_EQ(s.Lbl_Settei->text(), QStringLiteral("設定４"));
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 梁フカシ基準 WHERE キー = 4"), "1");
  s.accept();
  open();  // opens on setting 1 whatever the default
  EXPECT_EQ(screen->shownSetting(), 1);
  EXPECT_EQ(screen->Lbl_Settei->text(), QStringLiteral("設定４"));
}

TEST_F(Sub2Test, ClosingStoresEachTabInItsForm) {
  project.row("柱フカシ基準", {{"キー", "1"}, {"主筋径タイプ", "5"}, {"主筋真数柱巾", "old"}});
  auto& s = open();
  EXPECT_TRUE(option(kColumns, "主筋径タイプ", 0)->isChecked());  // a code of no option shows the first
  text(kColumns, "主筋固定径")->setText(QStringLiteral("9"));
  text(kColumns, "主筋鉄筋名称")->setText(QStringLiteral("D"));
  text(kColumns, "主筋径増打厚")->setText(QStringLiteral("150"));
  text(kFloors, "主筋固定径")->setText(QStringLiteral("9"));
  text(kFloors, "主筋鉄筋名称")->setText(QStringLiteral("D"));
  static_cast<QCheckBox*>(s.field(kFloors, "補強筋外周タイプ"))->setChecked(false);
  s.accept();
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 柱フカシ基準"), " 9");
  EXPECT_EQ(stored(project, "SELECT 主筋鉄筋名称 FROM 柱フカシ基準"), "D  ");
  EXPECT_EQ(stored(project, "SELECT 主筋径タイプ FROM 柱フカシ基準"), "0");
  EXPECT_EQ(stored(project, "SELECT 主筋真数柱巾 FROM 柱フカシ基準"), " 150");  // one box, two columns
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 床フカシ基準"), "9");
  EXPECT_EQ(stored(project, "SELECT 主筋鉄筋名称 FROM 床フカシ基準"), "D");
  EXPECT_EQ(stored(project, "SELECT 補強筋外周タイプ FROM 床フカシ基準"), "0");
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 壁フカシ基準 WHERE キー = 1"), "1");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Sub2Test, NullOuterTypeShowsTicked) {
  project.row("床フカシ基準", {{"キー", "1"}, {"補強筋床厚タイプ", "1"}});
  auto& s = open();
  EXPECT_TRUE(static_cast<QCheckBox*>(s.field(kFloors, "補強筋外周タイプ"))->isChecked());
  EXPECT_TRUE(static_cast<QCheckBox*>(s.field(kFloors, "補強筋床厚タイプ"))->isChecked());
}

TEST_F(Sub2Test, AFailedSaveKeepsTheStoredRowAndSaysSo) {
  project.row("柱フカシ基準", {{"キー", "1"}, {"主筋固定径", "19"}});
  project.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱フカシ基準 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto& s = open();
  text(kColumns, "主筋固定径")->setText(QStringLiteral("22"));
  s.accept();
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 柱フカシ基準"), "19");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_TRUE(prompt.showedText("柱フカシ基準 を保存できませんでした"));
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 壁フカシ基準"), "1");  // the other tabs saved
}

TEST_F(Sub2Test, TheModesKeepToTheirOwnTables) {
  for (int mode : {0, 1}) {
    tests::ExportProject& own = mode == 0 ? project : master;
    tests::ExportProject& other = mode == 0 ? master : project;
    auto& s = open(mode);
    text(kWalls, "縦筋固定径")->setText(QString::number(10 + mode));
    s.accept();
    EXPECT_EQ(stored(own, "SELECT 縦筋固定径 FROM 壁フカシ基準"), std::to_string(10 + mode));
    if (mode == 0) EXPECT_EQ(stored(other, "SELECT count(*) FROM 壁フカシ基準"), "0");
    else EXPECT_EQ(stored(other, "SELECT 縦筋固定径 FROM 壁フカシ基準"), "10");
  }
}

TEST_F(Sub2Test, EveryTabFitsTheScreen) {
  for (int mode : {0, 1}) {
    auto& s = open(mode);
    s.show();
    for (int tab = 0; tab < s.SSTab1->count(); ++tab) {
      s.SSTab1->setCurrentIndex(tab);
      s.adjustSize();
      EXPECT_LE(s.width(), 1366);
      EXPECT_LE(s.height(), 768);
      EXPECT_TRUE(s.Command1->isVisible());
      tests::saveScreenshot(s, QStringLiteral("Frm_CAD_List_Sub2_mode%1_tab%2").arg(mode).arg(tab));
    }
    s.accept();
  }
}

}  // namespace
}  // namespace estimator::plan_link::screens
