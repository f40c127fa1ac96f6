// The build-out settings screen: a setting button stores the shown setting unchecked and shows
// the chosen one, the default button moves the pointer row, OK refuses a failing check and
// stores nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "estimator/takeoff/buildout/screens/form_a04.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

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

// "現在の規定" names the setting the build-out uses: setting 1 when the pointer row names none.
TEST_F(SettingsScreen, TheDefaultShownIsTheSettingInForce) {
  bo::HukashiSetting s;
  s.set("主筋名称", "S1");
  bo::Save_Settei(project, 1, s);
  bo::Save_Settei(project, 2, s);
  bo::Save_Settei(project, 5, s);
  bo::Save_Settei(project, 12, s);
  struct Case {
    std::optional<std::string> pointer;  // nullopt: Null
    const char* shown;
  };
  const Case cases[] = {{std::nullopt, "設定１"}, {"", "設定１"},   {"x", "設定１"},     {"0", "設定１"},
                        {"3", "設定１"},          {"2", "設定２"}, {"5", "設定５"}, {"12", "設定１２"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer.value_or("Null"));
    project.exec("DELETE FROM 梁フカシ基準 WHERE キー = 0");
    project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)",
                 {c.pointer ? platform::db::Value(*c.pointer) : platform::db::Value(platform::db::Null{})});
    Form_A04 w(project);
    w.show();
    EXPECT_EQ(w.Lbl_Settei->text().toStdString(), c.shown);
  }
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

// A pitch or minimum thickness with a decimal part or a sign is a number: OK stores the setting
// as typed and closes, with no message.
TEST_F(SettingsScreen, OkTakesAPitchOrThicknessWithADecimalPartOrASign) {
  const struct {
    const char* pitch;
    const char* thickness;
  } cases[] = {{"150.5", "50"}, {"200", "50.5"}, {"+75", "+75"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pitch) + " " + c.thickness);
    project.exec("DELETE FROM 梁フカシ基準");
    Form_A04 w(project);
    w.show();
    choose(w, "主筋真数タイプ", 2);
    setText(w, "主筋真数ピッチ", c.pitch);
    setText(w, "最小フカシ厚", c.thickness);
    ui::ScriptedMessages boxes;
    w.Command1->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto stored = bo::Load_Settei(project, 1);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->value("主筋真数ピッチ").find(c.pitch), std::string::npos);
    EXPECT_NE(stored->value("最小フカシ厚").find(c.thickness), std::string::npos);
  }
}

// Enter goes round the 23 boxes in the screen's order, Shift+Enter back, and never presses a
// button: the shown setting stays.
TEST_F(SettingsScreen, EnterGoesRoundTheBoxesAndPressesNoButton) {
  Form_A04 w(project);
  w.show();
  QApplication::setActiveWindow(&w);
  w.SetteiBtn[2]->click();
  ASSERT_EQ(w.shownSetting(), 3);
  const char* order[] = {"主筋名称", "主筋固定径", "主筋定着", "主筋継手長さ", "主筋真数固定本数", "主筋真数梁巾",
                         "主筋真数小本数", "主筋真数大本数", "主筋真数ピッチ", "ＳＴ名称", "ＳＴ固定径", "ＳＴ長さ１",
                         "ＳＴ長さ２", "ＳＴ定着", "ＳＴ継手長さ", "ＳＴ真数ピッチ", "腹筋名称", "腹筋固定径", "腹筋定着",
                         "腹筋継手", "腹筋真数固定本数", "腹筋真数ピッチ", "最小フカシ厚"};
  const int n = int(std::size(order));
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(order[i]);
    QWidget* box = w.input(order[i]);
    ASSERT_TRUE(box);
    EXPECT_EQ(ui::enterFrom(box), QString::fromUtf8(order[(i + 1) % n]));
    EXPECT_EQ(ui::enterFrom(box, true), QString::fromUtf8(order[(i + n - 1) % n]));
  }
  // Any other modifier held goes back as Shift does.
  for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier}) {
    SCOPED_TRACE(int(m));
    QWidget* box = w.input("主筋定着");
    box->setFocus();
    ui::pressKey(Qt::Key_Return, m, box);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("主筋固定径"));
  }
  EXPECT_EQ(w.shownSetting(), 3);
  EXPECT_TRUE(w.isVisible());
}

// The second width line repeats the threshold typed into "W <" once that box is left; the
// frames carry their captions, the bar-length lines among them.
TEST_F(SettingsScreen, TheWidthThresholdIsRepeatedAndTheFramesCarryTheirCaptions) {
  Form_A04 w(project);
  w.show();
  QApplication::setActiveWindow(&w);
  auto* threshold = qobject_cast<QLineEdit*>(w.input("主筋真数梁巾"));
  ASSERT_TRUE(threshold);
  threshold->setFocus();
  threshold->setText(QStringLiteral("600"));
  w.input("主筋真数小本数")->setFocus();
  QApplication::processEvents();
  auto* echo = w.findChild<QLabel*>(QStringLiteral("Label20"));
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->text(), QStringLiteral("600"));
  QStringList captions;
  for (const QLabel* l : w.findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"・定着長さ →", "・継手長さ → Ｓ１", "・継手長さ →", "W <", "W >=", "固定 Ｄ", "最小ﾌｶｼ厚 =", "㎜", "本",
                        "本(不要は0)", "d+"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  EXPECT_EQ(captions.count(QStringLiteral("・長さ → ｺﾝｸﾘｰﾄ長")), 2);
  tests::saveScreenshot(w, "Form_A04_captions");
}

}  // namespace
