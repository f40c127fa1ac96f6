// The international switch dialog: the question, the refusal while another user has the project
// open, the switch and the program's flag after it, the disabled box of an international project.
#include <gtest/gtest.h>

#include "estimator/shell/db_objects.h"

#include <QApplication>

#include "estimator/project/connection_state.h"
#include "estimator/project/project_open.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/screens/overview/frm_g3_s5.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/typing.h"
#include "tests/support/scripted_prompt.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;
namespace p = estimator::project;

class InternationalSwitch : public OverviewFixture {
 protected:
  InternationalSwitch() {
    // The masters hold every country; the third one loses its hook lengths.
    f.catalogue().open(p::kHookMaster).exec("DELETE FROM 国際１８０ WHERE 国コード = 2");
  }
  std::int64_t rows5() { return platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５")[0][0]); }
};

TEST_F(InternationalSwitch, ADomesticProjectBecomesInternational) {
  os::Frm_G3_S5 d(project, host());
  d.show();
  EXPECT_FALSE(d.chk_InternationalTekKeiFlg->isChecked());
  EXPECT_FALSE(d.cbo_Country->isEnabled());
  EXPECT_EQ(d.cbo_Country->currentIndex(), 0);
  // Ticked and unticked again: nothing to do.
  d.chk_InternationalTekKeiFlg->click();
  d.chk_InternationalTekKeiFlg->click();
  EXPECT_FALSE(d.changed());
  d.chk_InternationalTekKeiFlg->click();
  EXPECT_TRUE(d.cbo_Country->isEnabled());
  d.cbo_Country->setCurrentIndex(1);
  tests::saveScreenshot(d, "Frm_G3_S5");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QStringLiteral("国内用の設定に戻すことが出来ません"), ui::Icon::Exclamation}, ui::Answer::Yes);
    d.closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(rows5(), 910);
  EXPECT_TRUE(flags.IntlBarFlag);
  EXPECT_TRUE(h::readInternationalRebar(project));
  // Opened again: the box stays ticked and disabled.
  os::Frm_G3_S5 again(project, host());
  EXPECT_TRUE(again.chk_InternationalTekKeiFlg->isChecked());
  EXPECT_FALSE(again.chk_InternationalTekKeiFlg->isEnabled());
  EXPECT_TRUE(again.cbo_Country->isEnabled());
  EXPECT_EQ(again.cbo_Country->currentIndex(), 1);
}

// Enter goes between the box and the country, Shift+Enter from the box and "閉じる" back, passing
// over a disabled one; where none is left the focus stays.
TEST_F(InternationalSwitch, EnterGoesBetweenTheBoxAndTheCountry) {
  os::Frm_G3_S5 d(project, host());
  d.show();
  QApplication::setActiveWindow(&d);
  QWidget* chk = d.chk_InternationalTekKeiFlg;
  QWidget* cbo = d.cbo_Country;
  QWidget* close = d.cmd_Close;
  struct Case {
    bool boxOn, countryOn;
    QWidget* from;
    bool back;
    QWidget* to;
  };
  const Case cases[] = {
      {true, true, chk, false, cbo},    {true, true, cbo, false, chk},    {true, true, cbo, true, chk},
      {true, true, chk, true, close},   {true, true, close, true, cbo},   {true, false, chk, false, chk},
      {true, false, close, true, chk},  {false, true, cbo, false, cbo},   {false, true, cbo, true, close},
      {false, true, close, true, cbo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from->objectName().toStdString() + (c.back ? " back" : "") + (c.boxOn ? "" : " box off") +
                 (c.countryOn ? "" : " country off"));
    chk->setEnabled(c.boxOn);
    cbo->setEnabled(c.countryOn);
    EXPECT_EQ(ui::enterFrom(c.from, c.back), c.to->objectName());
  }
}

// Enter on a button presses it, as the keyboard path of the ring ends on "閉じる".
TEST_F(InternationalSwitch, EnterPressesTheFocusedButton) {
  struct Case {
    bool cancel;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.cancel ? "cancel" : "close");
    os::Frm_G3_S5 d(project, host());
    d.show();
    QApplication::setActiveWindow(&d);
    QPushButton* b = c.cancel ? d.cmd_Cancel : d.cmd_Close;
    b->setFocus();
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, b);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), c.cancel ? QDialog::Rejected : QDialog::Accepted);
  }
}

TEST_F(InternationalSwitch, AnotherUserInTheProjectRefuses) {
  // The other user opens the project as every opener records it.
  auto basic = f.basicInfo();
  ScriptedPrompt otherPrompt;
  ASSERT_TRUE(p::HaitaCommon_OpenCheck(basic, "other", host().projectDbName, otherPrompt));
  const auto before = rows5();
  os::Frm_G3_S5 d(project, host());
  d.chk_InternationalTekKeiFlg->click();
  d.cbo_Country->setCurrentIndex(1);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QString(), ui::Icon::Exclamation}, ui::Answer::Yes);
    boxes.expect({QString(), QStringLiteral("ユーザー名： ｢other｣ が ｢物件データ："), ui::Icon::Exclamation});
    d.closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(rows5(), before);
  EXPECT_FALSE(flags.IntlBarFlag);
}

// A switch that fails writes nothing and leaves the flag: a country the masters lack, or a table
// the project lacks, which is told with the repair hint under the switch's own message, as every
// screen tells a missing table.
struct FailedSwitch {
  const char* name;
  int country;
  const char* sqlProject;  // "" none
  const char* cause;       // the line under the message; nullptr: not looked at
};
void PrintTo(const FailedSwitch& c, std::ostream* os) { *os << c.name; }
class InternationalSwitchFails : public InternationalSwitch, public ::testing::WithParamInterface<FailedSwitch> {};
TEST_P(InternationalSwitchFails, FailsAndWritesNothing) {
  const FailedSwitch& c = GetParam();
  if (*c.sqlProject) project.exec(c.sqlProject);
  const auto before = rows5();
  os::Frm_G3_S5 d(project, host());
  d.chk_InternationalTekKeiFlg->click();
  d.cbo_Country->setCurrentIndex(c.country);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QString(), ui::Icon::Exclamation}, ui::Answer::Yes);
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("正常に更新することができませんでした｡"), ui::Icon::Critical});
    d.closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_EQ(boxes.shown().size(), 2u);
    if (c.cause) {
      EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("正常に更新することができませんでした｡\n") + QString::fromUtf8(c.cause));
    }
  }
  EXPECT_TRUE(d.failed());
  EXPECT_EQ(rows5(), before);
  EXPECT_FALSE(flags.IntlBarFlag);
  EXPECT_FALSE(h::readInternationalRebar(project));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, InternationalSwitchFails,
    ::testing::Values(FailedSwitch{"ACountryWithoutMasters", 2, "", nullptr},
                      FailedSwitch{"AProjectWithoutItsHookTable", 0, "DROP TABLE 物件フック１８０", estimator::shell::kRepairHint.data()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InternationalSwitch, NoWritesOnNo) {
  const auto before = rows5();
  os::Frm_G3_S5 d(project, host());
  d.chk_InternationalTekKeiFlg->click();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QString(), ui::Icon::Exclamation}, ui::Answer::No);
    d.closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(rows5(), before);
  EXPECT_FALSE(h::readInternationalRebar(project));
}

}  // namespace
