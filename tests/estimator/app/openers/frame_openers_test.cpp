// The openers through the real main frame: screens the program does not have stay out of the
// menus, a registered screen opens under its lock and the enabling follows it, a second click
// does nothing, another user's lock refuses with its holder and activity, and closing releases.
#include <gtest/gtest.h>


#include <QApplication>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/shell/menus/menu_tables.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/project/project_register.h"
#include "platform/db/error.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "estimator/project/header/screens/overview/register_screens.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/masters/screens/element_names_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "ui/frame/screen.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::app::openers {

namespace menus = shell::menus;
namespace element_names = shell::element_names;
namespace {

using ::estimator::shell::window_helpers::qt;

// A screen that records the SEQs it was asked to seek.
struct Seeker : ui::Screen, project::screens::SeqTarget {
  using ui::Screen::Screen;
  bool seekSeq(const project::screens::SeqSeek& s) override {
    sought.push_back(s.seq);
    return true;
  }
  std::vector<std::string> sought;
};

class FrameOpenersTest : public ::testing::Test {
 protected:
  FrameOpenersTest() {
    server.addProject("甲");
    server.state().ProjectDbName = "Q80_甲";
    server.holds(server.user(), 1, "Q80_甲");
    server.login("佐藤");
  }
  // A stand-in screen behind an opener: shows the chosen form and counts the calls.
  void standIn(const char* opener) {
    openers.registerScreen(opener, [this](const OpenRequest& r) {
      shown.push_back(std::string(r.form));
      auto* s = new ui::Screen(QString::fromUtf8(r.form.data(), static_cast<qsizetype>(r.form.size())));
      project::screens::releaseOnClose(s, r);
      r.ctx.show(s);
      return true;
    });
  }
  void open() {
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<frame::MDIFrm_MENU>(ctx);
    // The calculation run and the error list are other parts' commands; a frame shows only the
    // commands somebody filled in, and these tests follow the enabling of their controls.
    for (const char* c : {"mnu_KKEISAN", "mnu_Errorlist"}) frame->setCommand(c, [] {});
    openers.install(*frame, ctx);
    frame->load();
  }
  platform::db::Connection project() { return server.catalogue().open("Q80_甲"); }
  std::string lock(const std::string& column) {
    auto rows = project().query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1");
    return rows.empty() ? "?" : platform::db::asText(rows[0][0]);
  }
  void holdLock(const std::string& column, const std::string& user) {
    project().exec("UPDATE 物件排他 SET \"" + column + "\" = ?1 WHERE キー = 1", {platform::db::Value(user)});
  }
  void closeAll() {
    for (const QString& n : frame->screens().names())
      for (QWidget* w : frame->screens().findAll(n))
        if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  tests::ManagerServer server;
  project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  std::unique_ptr<platform::db::Connection> projectConn;
  project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  FrameOpeners openers;
  std::vector<std::string> shown;
  std::unique_ptr<frame::MDIFrm_MENU> frame;
};

TEST_F(FrameOpenersTest, ScreensTheProgramDoesNotHaveStayOutOfTheMenusInBothModes) {
  open();
  auto& a = frame->actions();
  for (int pass = 0; pass < 2; ++pass) {
    for (const menus::MenuDef& m : menus::frameMenus())
      for (const menus::MenuItemDef& i : m.items) {
        if (i.command.starts_with("Com_")) {
          EXPECT_FALSE(a.isVisible(qt(i.name))) << i.name;
        }
      }
    for (const menus::ToolButtonDef& b : menus::frameToolButtons()) {
      if (b.command.starts_with("Com_")) {
        EXPECT_FALSE(a.isVisible(qt(b.key))) << b.key;
      }
    }
    for (const char* m : {"mnu_GAIYOU", "mnu_KIJYUN", "mnu_LIST", "mnu_HIROI"}) EXPECT_FALSE(a.isVisible(m)) << m;
    EXPECT_TRUE(a.isVisible("mnu_KEISAN"));
    EXPECT_TRUE(a.isVisible("mnu_KKEISAN"));
    frame->mnu_Mode_Change_Click();
    EXPECT_FALSE(a.isVisible("SSCommand1(0)"));
    EXPECT_FALSE(a.isVisible("SSCommand1(21)"));
    EXPECT_TRUE(frame->actions().widget("SSCommand1(12)")->isVisibleTo(frame->EasyPic) || !flags.SimpleMode);
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, ARegisteredScreenOpensUnderItsLockAndTheEnablingFollowsUntilItCloses) {
  standIn("Com_G2_Click");
  open();
  auto& a = frame->actions();
  EXPECT_TRUE(a.isVisible("mnu_B2"));
  EXPECT_TRUE(a.isVisible("btnA2"));
  EXPECT_TRUE(a.isVisible("mnu_GAIYOU"));
  EXPECT_FALSE(a.isVisible("mnu_B3"));
  EXPECT_FALSE(a.isVisible("mnu_LIST"));

  ASSERT_TRUE(a.trigger("mnu_B2"));
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_G2"}));
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G2"), 1);
  EXPECT_EQ(lock("概要２"), server.user());
  // Overview 2 open: only its own items stay usable; calculation and the mode switch are off.
  EXPECT_TRUE(a.isEnabled("btnA2"));
  EXPECT_TRUE(a.isEnabled("mnu_B2"));
  EXPECT_FALSE(a.isEnabled("btnCulc"));
  EXPECT_FALSE(a.isEnabled("mnu_KEISAN"));
  EXPECT_FALSE(a.isEnabled("btnMC"));
  EXPECT_TRUE(a.isEnabled("btnErr"));

  // A second click does nothing at all.
  ASSERT_TRUE(a.trigger("btnA2"));
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(frame->screens().count(), 1);

  closeAll();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G2"), 0);
  EXPECT_EQ(lock("概要２"), "");
  EXPECT_TRUE(a.isEnabled("btnCulc"));
  EXPECT_TRUE(a.isEnabled("mnu_KEISAN"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, ElementNamesEditedInTheProjectReachTheProgramWhenTheirScreenCloses) {
  masters::screens::registerScreens(openers);
  open();
  const std::string before = names.Bui_NameBySeq(6);
  ASSERT_FALSE(before.empty());
  frame->runCommand(QStringLiteral("Frm_BuiMeisho_Mst.Display"));  // 部位名設定 of overview page 3
  auto* s = frame->findChild<masters::screens::ElementNamesScreen*>(QStringLiteral("Frm_BuiMeisho_Mst"));
  ASSERT_TRUE(s);
  s->vaSpread1->setText(6, 4, QStringLiteral("ハシラ"));
  EXPECT_EQ(names.Bui_NameBySeq(6), before);  // nothing written while it is open
  ASSERT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(names.Bui_NameBySeq(6), "ハシラ");
  EXPECT_EQ(names.Bui_NameByCode(names.Bui_CodeBySeq(6)), "ハシラ");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

struct HeldCase {
  const char* opener;
  const char* command;
  const char* column;
  const char* text;
};

class OpenerRefusalTest : public FrameOpenersTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(OpenerRefusalTest, AnotherUsersLockRefusesWithItsHolderAndNothingOpens) {
  const HeldCase c = GetParam();
  standIn(c.opener);
  open();
  holdLock(c.column, "佐藤");
  boxes.expect({"", c.text, ui::Icon::Exclamation, ui::Buttons::Ok});
  frame->runCommand(c.command);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(frame->screens().count(), 0);
  EXPECT_EQ(openers.lastRefusal().holder, "佐藤");
  const OpenerDef* d = findOpener(c.opener);
  EXPECT_NE(lock(std::string(project::Haita_ColumnName(d->lock))), server.user());
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
}

INSTANTIATE_TEST_SUITE_P(
    Holders, OpenerRefusalTest,
    ::testing::Values(HeldCase{"Com_G2_Click", "Com_G2_Click", "概要２", "ユーザー名： ｢佐藤｣ が ｢概要２｣ 画面を編集中です。"},
                      HeldCase{"Com_G2_Click", "Com_G2_Click", "計算", "ユーザー名： ｢佐藤｣ が ｢計算｣ 処理中です。"},
                      HeldCase{"Com_H10A_Click", "Com_H10A_Click", "雑拾いＡ",
                               "ユーザー名： ｢佐藤｣ が ｢雑拾いA｣ 画面を編集中です。"},
                      HeldCase{"Com_H2_Click", "Com_H2_Click", "計算基準変更",
                               "物件データ： ｢佐藤｣ が ｢計算基準変更｣ 処理中です。"}));

// The error list's jump through the frame's binding: a screen not open opens under its lock and
// is handed the SEQ; one open is only asked to seek; a screen the program lacks is not built;
// a confirm that says no gives the lock back.
TEST_F(FrameOpenersTest, TheJumpOpensUnderTheLockOrSeeksTheOpenScreen) {
  ScreenContext* bound = nullptr;
  Seeker* shownSeeker = nullptr;
  std::vector<std::string> handed;
  openers.registerScreen("Com_G2_Click", [&](const OpenRequest& r) {
    bound = &r.ctx;
    auto* s = new Seeker(QStringLiteral("Frm_G2"));
    project::screens::releaseOnClose(s, r);
    r.ctx.show(s);
    shownSeeker = s;
    if (r.seek) handed.push_back(r.seek->seq);
    return true;
  });
  open();
  ASSERT_TRUE(frame->actions().trigger("mnu_B2"));
  ASSERT_TRUE(bound && bound->jumpTo);
  closeAll();
  using project::screens::JumpResult;
  project::screens::SeqSeek no{"9"};
  no.confirm = [] { return false; };
  EXPECT_EQ(bound->jumpTo("Com_G2_Click", no), JumpResult::Refused);
  EXPECT_EQ(lock("概要２"), "") << "the confirm said no";
  EXPECT_EQ(bound->jumpTo("Com_G2_Click", {"12"}), JumpResult::Moved);
  EXPECT_EQ(handed, (std::vector<std::string>{"12"}));
  EXPECT_EQ(lock("概要２"), server.user());
  EXPECT_EQ(bound->jumpTo("Com_G2_Click", {"7"}), JumpResult::Moved);
  EXPECT_EQ(handed.size(), 1u) << "open already: no second screen";
  ASSERT_TRUE(shownSeeker);
  EXPECT_EQ(shownSeeker->sought, (std::vector<std::string>{"7"}));
  EXPECT_EQ(bound->jumpTo("Com_L7_Click", {"1"}), JumpResult::NotBuilt);
  flags.SimpleMode = true;
  ASSERT_TRUE(bound->toDetailedMode);
  bound->toDetailedMode();
  EXPECT_FALSE(flags.SimpleMode);
  closeAll();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Simple mode's jumps: Z9 opens its detailed table, not the simple screen the menu opens; a
// screen already open that the jump may not move is brought forward without seeking.
TEST_F(FrameOpenersTest, InSimpleModeTheJumpOpensTheDetailedTableOrLeavesAnOpenScreensLine) {
  ScreenContext* bound = nullptr;
  Seeker* seeker = nullptr;
  openers.registerScreen("Com_H2_Click", [&](const OpenRequest& r) {
    bound = &r.ctx;
    seeker = new Seeker(QString::fromUtf8(r.form.data(), static_cast<qsizetype>(r.form.size())));
    project::screens::releaseOnClose(seeker, r);
    r.ctx.show(seeker);
    return true;
  });
  standIn("Com_H10_Click");
  open();
  flags.SimpleMode = true;
  frame->runCommand("Com_H10_Click");
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H10_222"})) << "the menu opens the simple screen";
  frame->runCommand("Com_H2_Click");
  ASSERT_TRUE(bound && bound->jumpTo && seeker);
  closeAll();
  shown.clear();
  using project::screens::JumpResult;
  project::screens::SeqSeek detailed{"5"};
  detailed.detailedScreens = true;
  EXPECT_EQ(bound->jumpTo("Com_H10_Click", detailed), JumpResult::Moved);
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H10"}));
  EXPECT_EQ(lock("雑拾い"), server.user());
  frame->runCommand("Com_H2_Click");
  ASSERT_TRUE(seeker);
  project::screens::SeqSeek stay{"9"};
  stay.seekOpenScreen = false;
  EXPECT_EQ(bound->jumpTo("Com_H2_Click", stay), JumpResult::Moved);
  EXPECT_TRUE(seeker->sought.empty());
  EXPECT_EQ(bound->jumpTo("Com_H2_Click", {"9"}), JumpResult::Moved);
  EXPECT_EQ(seeker->sought, (std::vector<std::string>{"9"}));
  closeAll();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, TheSecondMiscTakeOffChecks36AndHolds55UntilItCloses) {
  standIn("Com_H10A_Click");
  open();
  frame->runCommand("Com_H10A_Click");
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H10A"}));
  EXPECT_EQ(lock("雑拾いＡ"), server.user());
  closeAll();
  EXPECT_EQ(lock("雑拾いＡ"), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, CommentRowsTurnAFigureChoiceIntoTheTableScreenForGood) {
  standIn("Com_H2_Click");
  open();
  shell::menus::Gamen_FlagSet(*projectConn, 2, "1");
  project().exec("INSERT INTO 柱拾い (キー, Ｔ, 記号) VALUES (1, '*', '*C1')");
  boxes.expect({"確認", "コメント行が存在するので絵入力画面を開けません。表入力画面で開きます", ui::Icon::Exclamation});
  frame->runCommand("Com_H2_Click");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H2"}));
  EXPECT_EQ(shell::menus::Gamen_FlagGet(*projectConn, 2), 0);
  closeAll();
  frame->runCommand("Com_H2_Click");  // no message the second time
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H2", "Frm_H2"}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A screen opened through the frame reads the frame's tag colour as it stands at that moment,
// as a colour number.
TEST_F(FrameOpenersTest, AScreenReadsTheFramesTagColourAsItStands) {
  std::function<std::int32_t()> tagColour;
  openers.registerScreen("Com_H5_Click", [&tagColour](const OpenRequest& r) {
    tagColour = r.ctx.tagColour;
    auto* s = new ui::Screen(QStringLiteral("Frm_H5"));
    project::screens::releaseOnClose(s, r);
    r.ctx.show(s);
    return true;
  });
  open();
  frame->runCommand("Com_H5_Click");
  ASSERT_TRUE(tagColour);
  frame->setTagColour(QColor(255, 255, 0));
  EXPECT_EQ(tagColour(), 65535);
  frame->setTagColour(QColor(0, 128, 0));
  EXPECT_EQ(tagColour(), 32768);
  closeAll();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, WithoutCommentRowsTheFigureChoiceOpensTheFigureScreen) {
  standIn("Com_H2_Click");
  open();
  shell::menus::Gamen_FlagSet(*projectConn, 2, "1");
  project().exec("INSERT INTO 柱拾い (キー, Ｔ, 記号) VALUES (1, ' ', 'C1')");
  frame->runCommand("Com_H2_Click");
  EXPECT_EQ(shown, (std::vector<std::string>{"Frm_H2_Sub"}));
  EXPECT_EQ(shell::menus::Gamen_FlagGet(*projectConn, 2), 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The open test knows the table form only: a second click with the figure screen open passes it,
// and brings that one screen to the front instead of a second copy editing the same take-off.
TEST_F(FrameOpenersTest, ASecondClickBringsTheOpenFigureScreenToTheFront) {
  const struct {
    const char* opener;
    int key;
    const char* figure;
    const char* column;
  } cases[] = {{"Com_H1_Click", 1, "Frm_H1_Sub", "基礎拾い"}, {"Com_H2_Click", 2, "Frm_H2_Sub", "柱拾い"}};
  for (const auto& c : cases) standIn(c.opener);
  open();
  for (const auto& c : cases) {
    shown.clear();
    menus::Gamen_FlagSet(*projectConn, c.key, "1");
    frame->runCommand(c.opener);
    frame->runCommand(c.opener);
    EXPECT_EQ(shown, (std::vector<std::string>{c.figure})) << c.opener;
    EXPECT_EQ(frame->screens().findAll(c.figure).size(), 1) << c.opener;
    EXPECT_EQ(frame->screens().find(c.figure), frame->activeScreen()) << c.opener;
    EXPECT_EQ(lock(c.column), server.user()) << c.opener;
    closeAll();
    EXPECT_EQ(lock(c.column), "") << c.opener;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, AScreenThatFailsToOpenGivesItsLockBackAndSaysWhy) {
  openers.registerScreen("Com_G3_Click", [](const OpenRequest&) -> bool {
    throw platform::db::Error(platform::db::ErrorKind::NoRow, "物件概要３がありません");
  });
  open();
  boxes.expect({"エラーメッセージ", "物件概要３がありません", ui::Icon::Critical});
  frame->runCommand("Com_G3_Click");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lock("概要３"), "");
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
}

TEST_F(FrameOpenersTest, TheStoreyTableOpensUnderLock7ThroughItsOwnOpener) {
  project::header::screens::registerScreens(openers);
  open();
  auto& a = frame->actions();
  EXPECT_TRUE(a.isVisible("mnu_KKIJYUN"));
  EXPECT_TRUE(a.isVisible("btnA7"));
  EXPECT_TRUE(a.isVisible("mnu_GAIYOU"));
  EXPECT_FALSE(a.isVisible("mnu_B1"));
  ASSERT_TRUE(a.trigger("mnu_KKIJYUN"));
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 1);
  EXPECT_EQ(lock("階基準"), server.user());
  EXPECT_FALSE(a.isEnabled("btnCulc"));
  closeAll();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 0);
  EXPECT_EQ(lock("階基準"), "");
  EXPECT_TRUE(a.isEnabled("btnCulc"));
}

TEST_F(FrameOpenersTest, TheStoreyTableIsRefusedWhileAnotherUserEditsOverview1) {
  project::header::screens::registerScreens(openers);
  open();
  holdLock("概要１", "佐藤");
  boxes.expect({"", "ユーザー名： ｢佐藤｣ が ｢概要１｣ 画面を編集中です。", ui::Icon::Exclamation, ui::Buttons::Ok});
  frame->runCommand("Com_G7_Click");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 0);
  EXPECT_EQ(lock("階基準"), "");
}

TEST_F(FrameOpenersTest, TheCalculationConditionsOpenUnderLock37FromTheirMenuItem) {
  {
    // The row a new project takes from the basic information.
    auto p = project();
    p.attachDatabase("Q80_ＲＣ基本情報", "basic");
    p.exec("INSERT INTO 計算情報 SELECT * FROM basic.計算情報");
  }
  project::header::screens::registerScreens(openers);
  open();
  ASSERT_TRUE(frame->actions().trigger("mnu_JYOUKEN"));
  EXPECT_EQ(frame->Form_LoadCheck("Frm_KJ_Settei"), 1);
  EXPECT_EQ(lock("条件設定"), server.user());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrameOpenersTest, TheCalculationConditionsAreRefusedWhileAnotherUserHoldsALock) {
  project::header::screens::registerScreens(openers);
  open();
  holdLock("階基準", "佐藤");
  boxes.expect({"", "佐藤", ui::Icon::Exclamation});
  frame->runCommand("mnu_JYOUKEN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_KJ_Settei"), 0);
  EXPECT_EQ(lock("条件設定"), "");
}

TEST(FrameOpenersRegistryTest, ANameOutsideTheOpenerTableIsRefused) {
  FrameOpeners o;
  EXPECT_THROW(o.registerScreen("Com_X9_Click", [](const OpenRequest&) { return true; }), std::logic_error);
}

TEST(FrameOpenersRegistryTest, AFormThatIsNoneOfTheOpenersIsRefused) {
  FrameOpeners o;
  const auto show = [](const OpenRequest&) { return true; };
  EXPECT_THROW(o.registerForm("Com_X9_Click", "Frm_X9", show), std::logic_error);
  EXPECT_THROW(o.registerForm("Com_H2_Click", "Frm_G7", show), std::logic_error);
  EXPECT_NO_THROW(o.registerForm("Com_H2_Click", "Frm_H2_Sub", show));
  EXPECT_TRUE(o.canShow(*findOpener("Com_H2_Click"), "Frm_H2_Sub"));
  EXPECT_FALSE(o.canShow(*findOpener("Com_H2_Click"), "Frm_H2"));
}

// The program has the table form of a take-off only: its figure choice opens the table form,
// keeps the choice as it was, and the form shown is told the opener's lock and code.
TEST_F(FrameOpenersTest, AVariantTheProgramLacksOpensTheTableForm) {
  std::vector<std::string> requests;
  openers.registerForm("Com_H2_Click", "Frm_H2", [&requests](const OpenRequest& r) {
    requests.push_back(std::string(r.form) + " " + std::to_string(r.lock) + " " + std::string(r.code));
    auto* s = new ui::Screen(QStringLiteral("Frm_H2"));
    project::screens::releaseOnClose(s, r);
    r.ctx.show(s);
    return true;
  });
  open();
  menus::Gamen_FlagSet(*projectConn, 2, "1");
  frame->runCommand("Com_H2_Click");
  EXPECT_EQ(requests, (std::vector<std::string>{"Frm_H2 26 H2"}));
  EXPECT_EQ(menus::Gamen_FlagGet(*projectConn, 2), 1);
  EXPECT_EQ(lock("柱拾い"), server.user());
  EXPECT_FALSE(frame->actions().isEnabled("btnCulc"));
  closeAll();
  EXPECT_EQ(lock("柱拾い"), "");
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A screen that did not open (it has said why) gives its lock back and leaves the enabling as
// it was.
TEST_F(FrameOpenersTest, AScreenThatDidNotOpenGivesItsLockBack) {
  openers.registerScreen("Com_G4_Click", [](const OpenRequest&) { return false; });
  open();
  frame->runCommand("Com_G4_Click");
  EXPECT_EQ(lock("概要４"), "");
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// With a storey form screen in the program, screen choice 12 = 1 opens it under lock 7 and the
// storey table offers "絵入力".
TEST_F(FrameOpenersTest, WithAStoreyFormScreenTheStoreyChoiceOpensIt) {
  project::header::screens::registerScreens(openers);
  int formShown = 0;
  project::screens::ScreenContext* formContext = nullptr;
  openers.registerForm("Com_G7_Click", "Frm_G7_Sub", [&formShown, &formContext](const OpenRequest& r) {
    ++formShown;
    formContext = &r.ctx;
    auto* s = new ui::Screen(QStringLiteral("Frm_G7_Sub"));
    project::screens::releaseOnClose(s, r);
    r.ctx.show(s);
    return true;
  });
  open();
  frame->runCommand("Com_G7_Click");
  auto* table = qobject_cast<project::header::screens::Frm_G7*>(frame->screens().find("Frm_G7"));
  ASSERT_TRUE(table);
  EXPECT_TRUE(table->Command3->isEnabled());
  closeAll();
  menus::Gamen_FlagSet(*projectConn, menus::kChoiceStoreyTable, "1");
  frame->runCommand("Com_G7_Click");
  EXPECT_EQ(formShown, 1);
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7_Sub"), 1);
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 0);
  EXPECT_EQ(lock("階基準"), server.user());
  closeAll();
  EXPECT_EQ(lock("階基準"), "");
  // The form's "表入力" opens the table screen itself, in simple mode too.
  ASSERT_TRUE(formContext && formContext->openStoreyTable);
  flags.SimpleMode = true;
  formContext->openStoreyTable();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 1);
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7_Sub222"), 0);
  closeAll();
}

// A new project's frame runs 物件概要１ as it loads: page 1 opens under lock 1 and its enabling
// call is the frame's first, which keeps the commands of unbuilt screens out of sight.
// The stamp a screen asks for (the earthwork sheet's generators): a register out of reach is said
// in a plain box and the screen's action goes on, the register as it was.
TEST_F(FrameOpenersTest, AScreensStampOfARegisterOutOfReachIsSaidPlainlyAndGoesOn) {
  std::function<void()> touch;
  openers.registerScreen("Com_G2_Click", [this, &touch](const OpenRequest& r) {
    touch = r.ctx.touchRegister;
    auto* s = new ui::Screen("Frm_G2");
    project::screens::releaseOnClose(s, r);
    r.ctx.show(s);
    return true;
  });
  open();
  ASSERT_TRUE(frame->actions().trigger("mnu_B2"));
  ASSERT_TRUE(touch);
  boxes.expect({"", "ＲＣ基本情報", ui::Icon::None, ui::Buttons::Ok});
  {
    const auto away = server.basicInfoOutOfReach();
    EXPECT_NO_THROW(touch());
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0],
            platform::db::Value("2024/01/02"));
  touch();
  EXPECT_EQ(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0],
            platform::db::Value(project::DataTbl_DateText(project::localToday())));
  closeAll();
}

TEST_F(FrameOpenersTest, ANewProjectsFrameOpensOverviewPage1AndItsEnablingHidesUnbuiltCommands) {
  project::header::screens::overview::registerScreens(openers, [this] { return project::header::screens::overview::OverviewHost::of(ctx); });
  flags.NewProjectFlag = 1;
  open();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G1"), 1);
  EXPECT_EQ(lock("概要１"), server.user());
  EXPECT_TRUE(frame->actions().isVisible("mnu_B1"));
  EXPECT_TRUE(frame->actions().isVisible("mnu_B4"));  // page 4 has its screen now
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace estimator::app::openers
