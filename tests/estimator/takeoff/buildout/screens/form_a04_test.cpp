// The build-out settings screen: a setting button stores the shown setting unchecked and shows
// the chosen one, the default button moves the pointer row, OK refuses a failing check and
// stores nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/takeoff/buildout/screens/form_a04.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_fixture.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace bo = estimator::takeoff::buildout;
using bo::screens::Form_A04;

class SettingsScreen : public ::testing::Test {
 protected:
  SettingsScreen() : project(f.project()) { project.exec("DELETE FROM 梁フカシ基準"); }
  static void setText(Form_A04& w, const char* column, const char* text) {
    qobject_cast<QLineEdit*>(w.input(column))->setText(QString::fromUtf8(text));
  }
  static void choose(Form_A04& w, const char* column, int option) {
    qobject_cast<QComboBox*>(w.input(column))->setCurrentIndex(option);
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(SettingsScreen, SettingButtonsStoreUncheckedAndTheDefaultMoves) {
  Form_A04 w(project);
  w.show();
  EXPECT_EQ(w.shownSetting(), 1);
  EXPECT_EQ(w.Lbl_Settei->text(), QStringLiteral("設定１"));
  setText(w, "主筋名称", "G1U");
  choose(w, "主筋真数タイプ", 2);  // by pitch, no pitch: fails OK, still stored by a switch
  setText(w, "主筋固定径", "5");
  w.SetteiBtn[2]->click();
  EXPECT_EQ(w.shownSetting(), 3);
  const auto one = bo::Load_Settei(project, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->value("主筋名称"), "G1U");
  EXPECT_EQ(one->value("主筋固定径"), " 5");
  EXPECT_EQ(one->option("主筋真数タイプ"), 2);
  setText(w, "主筋名称", "G3");
  w.SetteiDefBtn->click();
  EXPECT_EQ(bo::defaultSettingNumber(project), 3);
  EXPECT_EQ(w.Lbl_Settei->text(), QStringLiteral("設定３"));
  w.SetteiBtn[0]->click();
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.input("主筋名称"))->text(), QStringLiteral("G1U"));
  tests::saveScreenshot(w, "Form_A04");
}

TEST_F(SettingsScreen, OkRefusesAFailingCheckAndStoresNothing) {
  Form_A04 w(project);
  w.show();
  choose(w, "主筋真数タイプ", 2);
  setText(w, "主筋真数ピッチ", "0");
  setText(w, "最小フカシ厚", "50");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ピッチ入力エラー"), ui::Icon::Critical, ui::Buttons::Ok});
  w.Command1->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(bo::Load_Settei(project, 1));
  EXPECT_TRUE(w.isVisible());
  setText(w, "主筋真数ピッチ", "200");
  w.Command1->click();
  EXPECT_EQ(bo::Load_Settei(project, 1)->value("主筋真数ピッチ"), "200");
}

}  // namespace
