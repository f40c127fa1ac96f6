// The company's default calculation conditions: the screen on ＲＣ基本情報's first row of 計算情報
// and the project manager's way into it under processing number 400.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "estimator/plan_link/screens/frm_cad_list_sub2.h"
#include "estimator/project/connection_state.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/project/header/calculation_conditions.h"
#include "estimator/project/header/screens/frm_kihon2.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace ss = estimator::project::header::screens;

class DefaultsScreen : public ::testing::Test {
 protected:
  DefaultsScreen() : basic(f.basicInfo()) {}
  ~DefaultsScreen() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  ss::Frm_Kihon2* open() {
    // 基準設定 as the program's main gives it: the plan link's screen on the master.
    auto* s = new ss::Frm_Kihon2(f.catalogue(), [this](QWidget* parent) {
      estimator::plan_link::screens::openThickeningConditions(
          parent, estimator::plan_link::screens::masterStandards(f.catalogue()), estimator::shell::ui_bridge::messagePrompt());
    });
    s->display();
    return s->loadFailed() ? nullptr : s;
  }
  std::string column(const char* c) {
    const auto r = basic.query(std::string("SELECT ifnull(\"") + c + "\", 'NULL') AS v FROM 計算情報 ORDER BY キー LIMIT 1");
    return platform::db::asText(r[0]["v"]);
  }
  std::string processing(const std::string& user) {
    const auto r = basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(user)});
    return r.empty() ? "" : platform::db::asText(r[0]["処理番号"]);
  }
  void loggedIn(const std::string& user, int number) {
    basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', ?2)",
               {platform::db::Value(user), platform::db::Value(number)});
  }

  tests::ServerFixture f;
  platform::db::Connection basic;
};

TEST_F(DefaultsScreen, ShowsTheDefaultRowWithTheMasterListsAndSavesItOnClosing) {
  basic.exec("UPDATE 計算情報 SET スリット厚自動計算フラグ = NULL");
  ss::Frm_Kihon2* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("計算条件設定初期値"));
  EXPECT_EQ(s->OK->objectName(), QStringLiteral("OK"));
  EXPECT_EQ(s->OK->text(), QStringLiteral("閉じる"));
  // Every bar material of the name master, not a project's choice; always fifteen diameters.
  const auto names = f.catalogue().open(estimator::project::kNameMaster).query("SELECT count(*) AS n FROM 鉄筋名称");
  EXPECT_EQ(s->Hako_Zaisyu_Combo->count(), std::stoi(platform::db::asText(names[0]["n"])));
  EXPECT_GT(s->Hako_Zaisyu_Combo->count(), 3);
  EXPECT_EQ(s->Hako_Kei_Combo->count(), 15);
  EXPECT_EQ(s->Hako_Kei_Combo->itemText(14), QStringLiteral("51"));
  // A Null slit switch shows the fixed thickness.
  EXPECT_EQ(s->SlitOption->index(), 0);
  EXPECT_EQ(s->Text1[0]->text(), QStringLiteral("7.00"));
  tests::saveScreenshot(*s, "Frm_Kihon2");

  s->floorCalc->setIndex(0);
  s->checks.at("柱径違いフラグ")->setChecked(true);
  {
    // No reminder to calculate again: the defaults reach only projects made later.
    ui::ScriptedMessages boxes;
    s->closeButton();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(column("床計算"), "1");
  EXPECT_EQ(column("柱径違いフラグ"), "1");
  EXPECT_EQ(column("スリット厚自動計算フラグ"), "0");
}

TEST_F(DefaultsScreen, TheFoundationHaunchFrameAndTheMasterButtons) {
  ss::Frm_Kihon2* s = open();
  ASSERT_TRUE(s);
  bool haunch = false;
  for (QGroupBox* g : s->findChildren<QGroupBox*>()) haunch = haunch || g->title() == QStringLiteral("基礎梁ハンチ長");
  EXPECT_TRUE(haunch);
  EXPECT_EQ(s->Command3->text(), QStringLiteral("基準設定"));
  EXPECT_FALSE(s->fukashiFrame->isHidden());
  EXPECT_TRUE(s->Command2->parentWidget()->isHidden());
  ASSERT_TRUE(s->requestClose());
}

// 基準設定 edits the build-out standards of the standard-values master, not of a project.
TEST_F(DefaultsScreen, BuildoutStandardsOfTheMaster) {
  ss::Frm_Kihon2* s = open();
  ASSERT_TRUE(s);
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = w->objectName() == QStringLiteral("Frm_CAD_List_Sub2");
      if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("縦筋固定径"))) box->setText(QStringLiteral("13"));
      w->close();
    }
  });
  s->Command3->click();
  EXPECT_TRUE(opened);
  platform::db::Connection master = f.catalogue().open(estimator::project::kStandardValuesMaster);
  const auto r = master.query("SELECT 縦筋固定径 FROM 壁フカシ基準 WHERE キー = 1");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(platform::db::asText(r[0][0]), "13");
  ASSERT_TRUE(s->requestClose());
}

TEST_F(DefaultsScreen, ARefusedCheckKeepsTheScreenAndWritesNothing) {
  ss::Frm_KJ_Settei* s = open();
  ASSERT_TRUE(s);
  const std::string before = column("定尺計算有無");
  s->stockLength->setIndex(1);
  s->Text1[1]->setText(QStringLiteral("7.00"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("入力値が小さすぎます"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(column("定尺計算有無"), before);
  s->Text1[1]->setText(QStringLiteral("12.00"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("定尺計算有無"), "1");
}

// The defaults screen is modal over the manager and has no way out but its save: a failed save
// is said and the screen still closes, the default row as it was.
TEST_F(DefaultsScreen, AFailedSaveIsSaidAndTheScreenClosesWithTheRowAsItWas) {
  ss::Frm_Kihon2* s = open();
  ASSERT_TRUE(s);
  basic.exec("CREATE TRIGGER broken BEFORE UPDATE ON 計算情報 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string before = column("床計算");
  s->floorCalc->setIndex(0);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(column("床計算"), before);
  basic.exec("DROP TRIGGER broken");
}

// Processing number 400 against the activities that use or replace the defaults.
TEST_F(DefaultsScreen, TheOpenerTakesProcessingNumber400OrNamesTheHolder) {
  struct Case {
    int held;
    bool opens;
    const char* text;
  };
  for (const Case& c : {Case{2, false, "物件データの新規作成中"}, Case{215, false, "ＦＤＤ読込"},
                        Case{400, false, "計算条件設定初期値"}, Case{1, true, ""}}) {
    SCOPED_TRACE(c.held);
    basic.exec("DELETE FROM 排他共通");
    loggedIn("admin", 0);
    loggedIn("other", c.held);
    tests::ScriptedPrompt prompt;
    ui::ScriptedDialogs dialogs;
    if (c.opens) dialogs.expectRun(QStringLiteral("Frm_Kihon2"), true);
    EXPECT_EQ(ss::openConditionDefaults(basic, f.catalogue(), "admin", prompt, nullptr), c.opens);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    if (!c.opens) {
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_NE(prompt.shown[0].text.find("other"), std::string::npos);
      EXPECT_NE(prompt.shown[0].text.find(c.text), std::string::npos) << prompt.shown[0].text;
    }
    // Refused or closed, the user's entry is back at 0.
    EXPECT_EQ(processing("admin"), "0");
  }
}

}  // namespace
