// The import's detail conditions and its notes: opened on the stored row, stored on closing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "estimator/plan_link/screens/frm_cad_help.h"
#include "estimator/plan_link/screens/frm_cad_list_sub.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/column_font_checks.h"
#include "tests/support/screenshot.h"

namespace estimator::plan_link::screens {
namespace {

// Checks two dialogs of the plan import through their own widgets: the conditions dialog must
// write its choices to the オプション table when Command1 is clicked, and the notes dialog must show
// its six tabs in a column font. Both are also held to a screen height of 768.
TEST(FrmCadListSub, DetailConditionsStoredOnClosing) {
  tests::ExportProject p;
  Frm_CAD_List_Sub sub(p.conn());
  sub.show();
  EXPECT_EQ(sub.windowTitle(), "伏図ﾃﾞｰﾀ取込詳細条件");
  EXPECT_TRUE(sub.Option1[0]->isChecked());
  EXPECT_TRUE(sub.Check7->isChecked());
  EXPECT_FALSE(sub.Frame3->isVisible());
  tests::saveScreenshot(sub, "Frm_CAD_List_Sub");
  EXPECT_LE(sub.height(), 768);
  // Option1[0] starts checked, so this is a real change of choice, which floorDestChanged() must
  // report once the dialog is closed.
  sub.Option1[1]->setChecked(true);
  sub.Check4->setChecked(true);
  sub.Command1->click();
  EXPECT_TRUE(sub.floorDestChanged());
  // Read back from the table, so the check covers what was stored and not what the widgets show.
  const auto r = p.conn().query("SELECT Flg01, Flg06 FROM オプション");
  EXPECT_EQ(platform::db::asInt(r[0][0]), 1);
  EXPECT_EQ(platform::db::asInt(r[0][1]), 0);
}

TEST(FrmCadHelp, SixTabsOfNotes) {
  Frm_CAD_HELP help;
  help.show();
  EXPECT_EQ(help.windowTitle(), "伏図配置取込注意事項");
  ASSERT_EQ(help.SSTab1->count(), 6);
  EXPECT_EQ(help.SSTab1->tabText(0), "基礎");
  EXPECT_EQ(help.SSTab1->tabText(5), "その他");
  help.SSTab1->setCurrentIndex(3);  // the longest
  // The notes are indented by blanks under their headings.
  const auto labels = help.findChildren<QLabel*>();
  // An empty list would let the loop below pass without checking a single font.
  ASSERT_FALSE(labels.isEmpty());
  for (const QLabel* l : labels) tests::expectColumnFont(l->font(), l->text().left(12).toStdString());
  tests::saveScreenshot(help, "Frm_CAD_HELP");
  EXPECT_LE(help.width(), 1366);
  EXPECT_LE(help.height(), 768);
}

}  // namespace
}  // namespace estimator::plan_link::screens
