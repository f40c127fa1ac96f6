// The master edition: the project manager's items take their processing number by the shared
// lock table's check-and-take and reset it when their screen goes; the master menus list the
// master standards and open their pages modal on the chosen standard's row through a master
// connection of the page's own; every page closes unchanged on a fresh master; a project made
// from an edited standard carries the edit; the joint-zone dialog, the master hoop pickers and
// the per-country joint screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "estimator/project/frame_context.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/standards/beam/screens/international_joint_page.h"
#include "estimator/standards/beam/screens/junction_page.h"
#include "estimator/standards/column/screens/hoop_pages.h"
#include "estimator/standards/column/screens/international_joint_page.h"
#include "estimator/standards/column/screens/joint_hoop_dialog.h"
#include "estimator/standards/column/screens/joint_rule_page.h"
#include "estimator/standards/column/screens/main_joint_page.h"
#include "estimator/standards/menus/master_menus.h"
#include "estimator/standards/screens/hoop_pickers.h"
#include "estimator/standards/screens/master_menu.h"
#include "estimator/standards/screens/spiral_joint_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace pm = estimator::project::manager::screens;
namespace sc = estimator::project::standards_copy;
using estimator::standards::screens::MasterStandardsMenu;
using estimator::standards::screens::StandardsPage;
using platform::db::Value;

using Host = tests::ManagerTestHost;

// Fixture with a test server, the registered menu commands and a parent widget for the screens.
// Tests open screens through run() and read the stored rows back through connections of their own,
// so what they compare is what was really written.
class MasterEdition : public ::testing::Test {
 protected:
  MasterEdition() : basic(server.basicInfo()), host(server) {
    estimator::standards::menus::registerMasterCommands(commands);
    parent.resize(400, 300);
  }
  ~MasterEdition() override {
    // A test that stops at a failed ASSERT leaves its screens open. They are closed here, while
    // the server, the connections and the parent they use still exist, because members are
    // destroyed only after this body.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
    settle();
  }
  // Screens that delete themselves with deleteLater() go away only when the deferred deletes are
  // delivered. No event loop runs between the steps of a test, so they are sent by hand; session
  // counts taken after a close depend on it.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Runs the manager's item; the screen it showed, or nullptr.
  template <class S = ui::Screen>
  S* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    // The result is nullptr both when the command was refused and when the form is of another type
    // than S. The search stays with direct children, so a form nested in another screen is not
    // taken for the one just opened.
    return qobject_cast<S*>(parent.findChild<ui::Screen*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly));
  }
  // The index in the control name picks the menu, and the form name has to match it, or the lookup
  // in run() finds nothing and the caller gets nullptr.
  MasterStandardsMenu* columnMenu() { return run<MasterStandardsMenu>("mnu_buiM(1)", "Frm_HM_Menu"); }
  MasterStandardsMenu* foundationMenu() { return run<MasterStandardsMenu>("mnu_buiM(0)", "Frm_KM_Menu"); }
  MasterStandardsMenu* beamMenu() { return run<MasterStandardsMenu>("mnu_buiM(2)", "Frm_HRM_Menu"); }
  MasterStandardsMenu* wallMenu() { return run<MasterStandardsMenu>("mnu_buiM(4)", "Frm_KBM_Menu"); }
  MasterStandardsMenu* miscMenu() { return run<MasterStandardsMenu>("mnu_buiM(6)", "Frm_ZATM_Menu"); }
  MasterStandardsMenu* stairMenu() { return run<MasterStandardsMenu>("mnu_buiM(5)", "Frm_KDM_Menu"); }
  MasterStandardsMenu* floorMenu() { return run<MasterStandardsMenu>("mnu_buiM(3)", "Frm_YM_Menu"); }
  // Reads the processing number the test's own user holds at this moment; "0" means none. The user
  // must have a row in 排他共通, since the first row is taken without a check.
  std::string number() {
    return platform::db::asText(
        basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  // Opens a new connection on each call. Used as a temporary it is gone at the end of the
  // statement and does not count in masterSessions(); kept in a variable it does, so counts before
  // and after must be taken with the same variables alive.
  platform::db::Connection master() { return server.catalogue().open(estimator::project::kPartStandardMaster); }
  std::size_t masterSessions() { return server.catalogue().sessions(estimator::project::kPartStandardMaster).size(); }
  // A table name cannot be a bound parameter, so it is joined into the text in brackets; the
  // standard is bound.
  platform::db::Rows masterRow(const std::string& table, int standard) {
    return master().query("SELECT * FROM [" + table + "] WHERE 計算基準 = ?1", {Value(std::int64_t{standard})});
  }
  // Gives the rows as text in the order of 径, so that whole sets can be compared as strings: 径 6
  // with 継手タイプ 2 and 径 9 with 3 give "6:2 9:3". The sort sits in the inner query so that the rows
  // reach group_concat in order, and no rows give an empty string.
  std::string joints(int standard, int element = 6) {
    return platform::db::asText(master().query(
        "SELECT ifnull(group_concat(径 || ':' || 継手タイプ, ' '), '') FROM (SELECT * FROM 部位径別継手設定 "
        "WHERE 部位コード = ?2 AND 計算基準 = ?1 ORDER BY 径)",
        {Value(std::int64_t{standard}), Value(std::int64_t{element})})[0][0]);
  }
  // Every element's joint rows of the standard.
  std::string allJoints(int standard) {
    std::string all;
    // The bar keeps the elements apart, so a row that moved from one element to its neighbour
    // would still change the text.
    for (int element : {3, 4, 6, 7, 8}) all += joints(standard, element) + "|";
    return all;
  }
  // The ASSERTs leave this helper only, not the test that calls it. They keep the loop from
  // reading a row that does not exist. Values are compared as text, column by column, with the
  // column name in the failure.
  static void expectSameRow(const platform::db::Rows& before, const platform::db::Rows& after) {
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    for (std::size_t i = 0; i < before.columns().size(); ++i)
      EXPECT_EQ(platform::db::asText(before[0][i]), platform::db::asText(after[0][i])) << before.columns()[i];
  }
  // Closes a screen that is expected to have nothing to say: the empty script makes any message a
  // failure. The cast is unchecked, so the widget must be a ui::Screen, and after a successful
  // close the pointer must not be used again, because settle() delivers the deletion.
  static bool close(QWidget* screen) {
    ui::ScriptedMessages shown;
    const bool closed = static_cast<ui::Screen*>(screen)->requestClose();
    EXPECT_TRUE(shown.verify()) << shown.report();
    settle();
    return closed;
  }

  // The server must stay first: basic and host are built from it, and members are destroyed in
  // reverse order, so the parent with its screens goes first and the server last.
  tests::ManagerServer server;
  platform::db::Connection basic;
  Host host;
  pm::ManagerCommands commands;
  QWidget parent;
};

// Each item holds its number while its screen is open, resets it when the screen closes, and is
// refused while another user does a conflicting activity.
struct ItemCase {
  // One menu item: the name becomes the last part of the test's name, the control is the key of
  // the command, the form is the object name of the screen it opens.
  const char* name;
  const char* control;
  const char* form;
  int number;
};

class Items : public MasterEdition, public testing::WithParamInterface<ItemCase> {};

TEST_P(Items, HoldTheirNumberUntilTheScreenCloses) {
  const ItemCase& c = GetParam();
  ui::Screen* screen = run(c.control, c.form);
  ASSERT_TRUE(screen);
  // The screen is a child of the parent widget, which is how run() finds it, and still has to be a
  // window of its own that blocks the application.
  EXPECT_TRUE(screen->isWindow());
  EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(number(), std::to_string(c.number));
  tests::saveScreenshot(*screen, c.form);
  EXPECT_TRUE(close(screen));
  // close() has already delivered the deferred deletion, so the number is read after the screen is
  // really gone.
  EXPECT_EQ(number(), "0");
}

TEST_P(Items, AreRefusedWhileAnotherUserSavesTheMasters) {
  const ItemCase& c = GetParam();
  // The number is held under another user's name. number() looks at the test's own user, so the 0
  // at the end shows that the refused item kept nothing for itself.
  server.holds("佐藤", 214, "");
  ui::ScriptedMessages shown;
  shown.expect({{}, QStringLiteral("ユーザー名： ｢佐藤｣ が ｢マスター管理～ＦＤＤ保存 作業中｣ です。"), ui::Icon::Exclamation});
  EXPECT_FALSE(run(c.control, c.form));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(number(), "0");
}

TEST_P(Items, AreRefusedWhenTheLockTableCannotBeRead) {
  const ItemCase& c = GetParam();
  // With the table renamed the check cannot run, and the item must refuse instead of opening
  // without a number. number() cannot be asked afterwards, as it reads the same table.
  basic.exec("ALTER TABLE 排他共通 RENAME TO 排他共通_x");
  ui::ScriptedMessages shown;
  shown.expect({{}, {}, ui::Icon::Critical});
  EXPECT_FALSE(run(c.control, c.form));
  EXPECT_TRUE(shown.verify()) << shown.report();
}

// The mnu_buiM items open a menu of standards; the two mnu_IEdit items open a joint screen
// directly. Both sorts follow the same rule for the number.
INSTANTIATE_TEST_SUITE_P(Master, Items,
                         testing::Values(ItemCase{"Foundation", "mnu_buiM(0)", "Frm_KM_Menu", 200},
                                         ItemCase{"Column", "mnu_buiM(1)", "Frm_HM_Menu", 201},
                                         ItemCase{"Beam", "mnu_buiM(2)", "Frm_HRM_Menu", 202},
                                         ItemCase{"Floor", "mnu_buiM(3)", "Frm_YM_Menu", 203},
                                         ItemCase{"Wall", "mnu_buiM(4)", "Frm_KBM_Menu", 204},
                                         ItemCase{"Stair", "mnu_buiM(5)", "Frm_KDM_Menu", 205},
                                         ItemCase{"Misc", "mnu_buiM(6)", "Frm_ZATM_Menu", 221},
                                         ItemCase{"International", "mnu_IEdit(4)", "Frm_HM_M2_IN", 244},
                                         ItemCase{"BeamInternational", "mnu_IEdit(5)", "Frm_HRM_M2_IN", 245}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterEdition, TheMenuListsTheStandardsWithTheFirstChosen) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("柱基準マスターメンテナンス"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command13"));
  EXPECT_EQ(menu->Combo1->count(), 5);
  EXPECT_EQ(menu->Combo1->currentIndex(), 0);
  EXPECT_EQ(menu->buttonCount(), 10);
  // The third entry is chosen to see that chosen() follows the box: its number and its code are
  // both 2 in this data, so the two assertions cannot tell one from the other.
  menu->Combo1->setCurrentIndex(2);
  EXPECT_EQ(menu->chosen().masterNumber, 2);
  EXPECT_EQ(menu->chosen().masterCode, 2);
  // The size limits are on the size hint, so they hold whatever size the window really gets on the
  // test's display.
  EXPECT_LE(menu->sizeHint().width(), 1366);
  EXPECT_LE(menu->sizeHint().height(), 700);
}

// The names master decides whether a menu can open at all.
TEST_F(MasterEdition, WithoutStandardsNoMenuOpensAndTheNumberIsReset) {
  // The rows go before the menu is asked for. An empty list is reported as an exclamation, unlike
  // the unreadable table of the next test, which is a critical error.
  server.catalogue().open(estimator::project::kNameMaster).exec("DELETE FROM 計算基準名称");
  ui::ScriptedMessages shown;
  shown.expect({{}, QStringLiteral("計算基準名称に基準がありません。"), ui::Icon::Exclamation});
  EXPECT_FALSE(columnMenu());
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(number(), "0");
}

TEST_F(MasterEdition, AnUnreadableNamesMasterOpensNoMenu) {
  // Dropping the table makes the query itself fail, where deleting its rows would give an empty
  // result.
  server.catalogue().open(estimator::project::kNameMaster).exec("DROP TABLE 計算基準名称");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("計算基準名称"), ui::Icon::Critical});
  EXPECT_FALSE(foundationMenu());
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(number(), "0");
}

// Every page of both master menus, opened on each standard and closed untouched, leaves that
// standard's row as it was and gives its master connection back.
struct PageCase {
  // One button of one menu with the table its page writes to; the menu is named by the word that
  // ClosesUnchanged compares, and the button counts from 0.
  const char* menu;
  const char* table;
  int button;
  const char* table2 = nullptr;  // a page that edits a second table's row too
};

class FreshMaster : public MasterEdition, public testing::WithParamInterface<PageCase> {};

TEST_P(FreshMaster, ClosesUnchanged) {
  const PageCase& c = GetParam();
  const std::string which = c.menu;
  // A word that matches none of the comparisons ends at the foundation menu, so a new menu needs
  // its own branch here as well as its rows in pageCases().
  MasterStandardsMenu* menu = which == "column" ? columnMenu()
                              : which == "beam" ? beamMenu()
                              : which == "wall" ? wallMenu()
                              : which == "floor" ? floorMenu()
                              : which == "misc" ? miscMenu()
                              : which == "stair" ? stairMenu()
                                                : foundationMenu();
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->button(c.button)->isEnabled());
  // The index in the box serves also as the 計算基準 value of the rows, which works because the
  // standards of the test data are numbered from 0 without a gap.
  for (int standard = 0; standard < menu->Combo1->count(); ++standard) {
    SCOPED_TRACE(standard);
    menu->Combo1->setCurrentIndex(standard);
    const auto before = masterRow(c.table, standard);
    // Without a second table this is just a copy of the first row, and it is not compared later.
    const auto before2 = c.table2 ? masterRow(c.table2, standard) : before;
    const std::string jointsBefore = allJoints(standard);
    // Counted after the rows have been read and before the page opens, so the page's own
    // connection is the whole difference: one more while it is open, none after it has closed.
    const std::size_t sessions = masterSessions();
    StandardsPage* page = nullptr;
    {
      // The block ends this script before close() sets up its own, so a message at loading and a
      // message at closing are told apart.
      ui::ScriptedMessages none;  // a page that cannot load says so
      page = menu->openPage(c.button);
      EXPECT_TRUE(none.verify()) << none.report();
    }
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isWindow());
    EXPECT_EQ(page->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(page->target().isMaster());
    EXPECT_EQ(page->target().masterNumber, standard);
    EXPECT_EQ(masterSessions(), sessions + 1);
    // One standard is enough for the picture; the page is captured before the close destroys it.
    if (standard == 2) tests::saveScreenshot(*page, page->formName());
    EXPECT_TRUE(close(page));
    EXPECT_EQ(masterSessions(), sessions);
    expectSameRow(before, masterRow(c.table, standard));
    if (c.table2) expectSameRow(before2, masterRow(c.table2, standard));
    // The joint rows are checked for every button, not just for the joint pages, so a page that
    // touches them by the way is found too.
    EXPECT_EQ(allJoints(standard), jointsBefore);
  }
}

// The loops give 10 + 4 + 15 + 12 + 2 + 5 + 6 = 54 cases, and each of them walks through all the
// standards. The upper bounds are the number of buttons tested in each menu; a page added to a
// menu needs its bound raised to be covered.
std::vector<PageCase> pageCases() {
  std::vector<PageCase> out;
  for (int b = 0; b < 10; ++b) out.push_back({"column", "柱基準", b});
  for (int b = 0; b < 4; ++b) out.push_back({"foundation", "基礎基準", b});
  for (int b = 0; b < 15; ++b) out.push_back({"beam", "梁基準", b, "梁基準２"});
  for (int b = 0; b < 12; ++b) out.push_back({"wall", "壁基準", b});
  for (int b = 0; b < 2; ++b) out.push_back({"misc", "雑基準", b});
  for (int b = 0; b < 5; ++b) out.push_back({"stair", "階段基準", b});
  for (int b = 0; b < 6; ++b) out.push_back({"floor", "床基準", b, "ボイド基準"});
  return out;
}

// The name joins the menu and the button, such as beam14. No menu word ends in a digit, so two
// cases cannot get the same name.
INSTANTIATE_TEST_SUITE_P(Buttons, FreshMaster, testing::ValuesIn(pageCases()), [](const auto& info) {
  return std::string(info.param.menu) + std::to_string(info.param.button);
});

TEST_F(MasterEdition, APageThatCannotLoadGivesItsConnectionBack) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(4);
  // The row is deleted after the menu has listed the standard, so the choice is still there while
  // its data is gone, and the failure comes in the loading of the page.
  master().exec("DELETE FROM 柱基準 WHERE 計算基準 = 4");
  const std::size_t sessions = masterSessions();
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(menu->openPage(0));
  EXPECT_TRUE(shown.verify()) << shown.report();
  // The page got a connection before it could fail, so the count is compared to show that the
  // failing path closes it as well.
  EXPECT_EQ(masterSessions(), sessions);
}

// The joint rows of the main-bar joint page are the chosen standard's, by its コード; the other
// standards' rows stay.
TEST_F(MasterEdition, MainJointsEditTheChosenStandardsRowsOnly) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(2);
  // Standard 0 is the witness: its rows are taken before the edit and must be the same text after
  // it.
  const std::string first = joints(0);
  auto* page = qobject_cast<estimator::standards::column::screens::ColumnMainJointPage*>(menu->openPage(1));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->diameters().size(), 15u);
  // The position in the box is the stored type. Cell 0 is the smallest diameter, 6, so position 2
  // is saved as 継手タイプ 2 and the text of standard 2 begins with "6:2 ".
  page->cell(0)->setCurrentIndex(2);
  EXPECT_TRUE(close(page));
  EXPECT_EQ(joints(2).substr(0, 4), "6:2 ");
  EXPECT_EQ(joints(0), first);
  // Fifteen diameters must still give fifteen rows: a save that added rows beside the old ones
  // would pass the comparison of the first row.
  EXPECT_EQ(platform::db::asText(
                master().query("SELECT count(*) FROM 部位径別継手設定 WHERE 部位コード = 6 AND 計算基準 = 2")[0][0]),
            "15");
}

// The beam kinds' joint rows likewise, under the chosen standard's コード.
TEST_F(MasterEdition, BeamMainJointsEditTheChosenStandardsRowsOnly) {
  // The value is stored before the page opens, so it shows that loading puts element 4 into row 1
  // of the grid, where it is read back below.
  master().exec("UPDATE 部位径別継手設定 SET 継手タイプ = 2 WHERE 部位コード = 4 AND 径 = 6 AND 計算基準 = 3");
  MasterStandardsMenu* menu = beamMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(3);
  const std::string first = allJoints(0);
  auto* page = qobject_cast<estimator::standards::screens::MainJointPage*>(menu->openPage(1));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->formName(), QStringLiteral("Frm_HRM_M2"));
  ASSERT_EQ(page->diameters().size(), 15u);
  EXPECT_EQ(page->cell(1, 0)->currentIndex(), 2);
  // Row 3 is element 8 and column 1 the second diameter, 9, so the saved text reads "6:0 9:3 ",
  // while the value stored for element 4 stays "6:2 ".
  page->cell(3, 1)->setCurrentIndex(3);
  EXPECT_TRUE(close(page));
  EXPECT_EQ(joints(3, 8).substr(0, 8), "6:0 9:3 ");
  EXPECT_EQ(joints(3, 4).substr(0, 4), "6:2 ");
  EXPECT_EQ(allJoints(0), first);
  // Four elements with 15 diameters each make 60 rows, so the save has neither doubled nor lost
  // any.
  EXPECT_EQ(platform::db::asText(master().query(
                "SELECT count(*) FROM 部位径別継手設定 WHERE 部位コード IN (3, 4, 7, 8) AND 計算基準 = 3")[0][0]),
            "60");
}

// The master cantilever page takes the anchorage addition flag from the basic information,
// through a connection of its own.
TEST_F(MasterEdition, CantileverSymbolsFollowTheBasicInformationsFlag) {
  MasterStandardsMenu* menu = beamMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(1);
  for (const bool summed : {false, true}) {
    SCOPED_TRACE(summed);
    // The symbol is put back to 0 in both rounds, because the first round ends by saving 1 in its
    // place.
    master().exec("UPDATE 梁基準 SET 片上定着タイプ = 1, 片上定着記号 = '0' WHERE 計算基準 = 1");
    basic.exec(std::string("UPDATE 計算情報 SET 梁定着計算加算フラグ = ") + (summed ? "1" : "0"));
    // The page reads the flag while it opens and must have closed that connection by the time
    // openPage() returns, so the count is the same with the page open.
    const std::size_t sessions = server.catalogue().sessions(estimator::project::kBasicInfo).size();
    StandardsPage* page = menu->openPage(5);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->formName(), QStringLiteral("Frm_HRM_M6"));
    EXPECT_EQ(server.catalogue().sessions(estimator::project::kBasicInfo).size(), sessions);
    ui::ScriptedMessages shown;
    // With the flag off the symbol 0 is refused and the page stays open; with it on the same
    // symbol passes without a message.
    if (!summed) shown.expect({{}, QStringLiteral("記号入力が不正です"), ui::Icon::Exclamation});
    EXPECT_EQ(page->requestClose(), summed);
    EXPECT_TRUE(shown.verify()) << shown.report();
    if (!summed) {
      // The refused page needs a valid symbol before it can close, and it has to be gone before
      // the next round opens it again.
      page->findChild<ui::TextBox*>(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
      EXPECT_TRUE(close(page));
    }
    // The round with the flag on closed its page through requestClose() directly, so its deletion
    // is still waiting here.
    settle();
  }
  // The last round ran with the flag on, so the 0 it began with is the value that stays stored.
  EXPECT_EQ(platform::db::asText(masterRow("梁基準", 1)[0]["片上定着記号"]), "0");
}

// The master pages open the master copies of their pickers, which take the anchorage addition
// flag from the basic information (a symbol 0 passes while it is on).
struct MasterPickerCase {
  const char* menu;
  int button;
  const char* field;
  const char* form;
  int row;             // the picker's row chosen
  const char* typed;   // into that row's box
  const char* shown;   // in the field afterwards
};
// Lets the test framework print a failing case as menu, button and field instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const MasterPickerCase& c) { return os << c.menu << c.button << c.field; }
class MasterPickers : public MasterEdition, public testing::WithParamInterface<MasterPickerCase> {};

TEST_P(MasterPickers, AreTheMasterCopiesUnderTheBasicInformationsFlag) {
  const MasterPickerCase& c = GetParam();
  // The flag must be on before the page and its picker are opened: the cases that type 0 expect it
  // to be taken and shown as S0.
  basic.exec("UPDATE 計算情報 SET 梁定着計算加算フラグ = 1");
  const std::string which = c.menu;
  MasterStandardsMenu* menu = which == "column" ? columnMenu()
                              : which == "beam" ? beamMenu()
                              : which == "wall" ? wallMenu()
                              : which == "floor" ? floorMenu()
                              : which == "misc" ? miscMenu()
                              : which == "stair" ? stairMenu()
                                                : foundationMenu();
  ASSERT_TRUE(menu);
  StandardsPage* page = menu->openPage(c.button);
  ASSERT_TRUE(page);
  QApplication::setActiveWindow(page);
  auto* field = page->findChild<ui::TextBox*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(field);
  QString opened;
  // The double click does not return until the picker has closed, so the steps in the picker are
  // queued beforehand and run inside its own event loop. The captured locals live on, as the test
  // waits in the double click meanwhile.
  QTimer::singleShot(0, [&] {
    auto* picker = qobject_cast<estimator::standards::screens::TypePicker*>(QApplication::activeModalWidget());
    // When no picker came up the name stays empty, and the comparison of the form name below
    // reports it.
    if (!picker) return;
    opened = picker->objectName();
    picker->options->setIndex(c.row);
    // A row may have no box of its own, in which case choosing it is all there is to do.
    if (ui::TextBox* box = picker->rows(0).chosenBox()) box->setText(QString::fromUtf8(c.typed));
    picker->Command1->click();
    // If the picker refuses the input it stays visible and would hold the test in the double click
    // for good. Closing it by the other button lets the test go on and fail at the field's text.
    if (picker->isVisible()) picker->Command2->click();
  });
  ui::ScriptedMessages none;
  QTest::mouseDClick(field, Qt::LeftButton);
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(opened, QString::fromUtf8(c.form));
  EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
  EXPECT_TRUE(close(page));
}

// The column case shows the text being shaped on its way back: 1.5 typed into row 2 returns as
// "1.50m". The index at the end of the name, as in beam2_2, keeps the names apart.
INSTANTIATE_TEST_SUITE_P(
    Pages, MasterPickers,
    testing::Values(MasterPickerCase{"foundation", 0, "Text1(0)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"column", 2, "Text1(0)", "Frm_K2M_S1", 2, "1.5", "1.50m"},
                    MasterPickerCase{"beam", 2, "Text1(2)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"beam", 7, "Text1(1)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"wall", 1, "Text1(0)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"floor", 1, "Text1(0)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"floor", 2, "Text1(3)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"misc", 0, "Text1(13)", "Frm_K3M_S1", 0, "0", "S0"},
                    MasterPickerCase{"stair", 0, "Text1(19)", "Frm_K3M_S1", 0, "0", "S0"}),
    [](const auto& info) { return std::string(info.param.menu) + std::to_string(info.param.button) + "_" +
                                  std::to_string(info.index); });

// The master column bar page's head and foot rule comes from the master copy of its picker.
TEST_F(MasterEdition, TheMasterColumnHeadFootPickerIsTheMasterCopy) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  StandardsPage* page = menu->openPage(2);
  ASSERT_TRUE(page);
  QApplication::setActiveWindow(page);
  ui::ScriptedDialogs dialogs;
  // The picker answers with a number. The field shows the rule as text, H0×2÷3, while the row
  // stores the 2; no standard is chosen in the menu, so it is the row of standard 0.
  dialogs.expectRun(QStringLiteral("Frm_K2M_S2"), std::optional<int>(2));
  auto* field = page->findChild<ui::TextBox*>(QStringLiteral("Text2"));
  ASSERT_TRUE(field);
  QTest::mouseDClick(field, Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(field->text(), QStringLiteral("H0×2÷3"));
  EXPECT_TRUE(close(page));
  EXPECT_EQ(platform::db::asText(masterRow("柱基準", 0)[0]["柱頭柱脚タイプ"]), "2");
}

// The master junction page says its faults in the master's words and lists every grade of the
// names master.
TEST_F(MasterEdition, TheMasterJunctionPageUsesItsOwnMessages) {
  MasterStandardsMenu* menu = beamMenu();
  ASSERT_TRUE(menu);
  auto* page = qobject_cast<estimator::standards::beam::screens::JunctionPage*>(menu->openPage(13));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->formName(), QStringLiteral("Frm_HRM_M14"));
  // The focus is checked further down, and focusWidget() reports a widget only within the active
  // window.
  QApplication::setActiveWindow(page);
  const std::string grades = platform::db::asText(
      server.catalogue().open(estimator::project::kNameMaster).query("SELECT count(*) FROM 鉄筋名称")[0][0]);
  // The expected count is read from the names master itself, so the test does not depend on how
  // many grades the data holds.
  EXPECT_EQ(std::to_string(page->Combo1[0]->count()), grades);
  EXPECT_EQ(page->Combo2[0]->count(), 15);
  // The first value may not be above the second: 3 and 2 are refused and the focus goes to the
  // first box, while 1 and 2 let the page close.
  page->Text1[0]->setText(QStringLiteral("3"));
  page->Text1[1]->setText(QStringLiteral("2"));
  ui::ScriptedMessages shown;
  shown.expect({{}, QStringLiteral("判断基準不等号エラー"), ui::Icon::Exclamation});
  EXPECT_FALSE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[0]);
  page->Text1[0]->setText(QStringLiteral("1"));
  EXPECT_TRUE(close(page));
}

TEST_F(MasterEdition, AProjectMadeFromTheEditedStandardCarriesTheEdit) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(2);
  auto* page = qobject_cast<estimator::standards::column::screens::ColumnJointRulePage*>(menu->openPage(0));
  ASSERT_TRUE(page);
  // The edit reaches the master only when the page closes, so the close must come before the copy
  // further down.
  page->Text1->setText(QStringLiteral("7"));
  EXPECT_TRUE(close(page));

  const std::string db = server.addProject("基準確認");
  platform::db::Connection project = server.catalogue().open(db);
  sc::CatalogueMasters masters(server.catalogue());
  platform::progress::NullProgress progress;
  sc::CopyJob job(project, masters, progress);
  {
    // The copy writes into the project inside a transaction held by the caller; without the commit
    // nothing of it would stay.
    auto tx = project.begin(platform::db::TxMode::Immediate);
    sc::copyOneRowTable(job, sc::columnStandards(), 2);
    tx.commit();
  }
  EXPECT_EQ(platform::db::asText(project.query("SELECT 継手個所1 FROM 柱基準 WHERE キー = 1")[0][0]), "7");
  // Standard 0 must not hold 7 as well, otherwise a copy of the wrong standard would pass the
  // comparison above.
  EXPECT_NE(platform::db::asText(masterRow("柱基準", 0)[0]["継手個所1"]), "7");
}

// The master hoop page opens the master copies of the pickers; the joint-zone button its dialog.
TEST_F(MasterEdition, TheMasterHoopPageOpensTheMasterCopies) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  auto* page = qobject_cast<estimator::standards::column::screens::ColumnHoopPage*>(menu->openPage(3));
  ASSERT_TRUE(page);
  QApplication::setActiveWindow(page);
  ui::ScriptedDialogs dialogs;
  // Two dialogs are scripted, and the verify() at the end also fails if one of them was never run.
  // The first answers with a letter, the second just with true.
  dialogs.expectRun(QStringLiteral("Frm_K2M_S3"), std::optional<QChar>(QLatin1Char('Q')));
  dialogs.expectRun(QStringLiteral("Frm_K2M_S3H"), true);
  // Row 1 of the page belongs to the column フープ仕口タイプ, which is where the picked Q has to be found
  // after the close.
  page->pickType(1);
  EXPECT_EQ(page->row(1).type->text(), QStringLiteral("Q"));
  page->Command2->click();
  EXPECT_EQ(QApplication::focusWidget(), page->Command2);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(close(page));
  EXPECT_EQ(platform::db::asText(masterRow("柱基準", 0)[0]["フープ仕口タイプ"]), "Q");
}

// The master copies draw the same types under the caption their caller gives.
TEST(MasterPickers, HaveNoCaptionOfTheirOwn) {
  estimator::standards::screens::Frm_K2M_S3 hoops;
  estimator::standards::screens::Frm_K2M_S3D diamonds;
  EXPECT_EQ(hoops.objectName(), QStringLiteral("Frm_K2M_S3"));
  EXPECT_TRUE(hoops.windowTitle().isEmpty());
  EXPECT_EQ(diamonds.objectName(), QStringLiteral("Frm_K2M_S3D"));
  // The button and letter pair is the one from the ordinary picker, 17 and Q, so both share the
  // gap that Z makes at index 8.
  ASSERT_TRUE(hoops.Command1(17));
  hoops.Command1(17)->click();
  EXPECT_EQ(hoops.letter(), QChar(QLatin1Char('Q')));
  // The caption is set here as a calling page would do it, for the sake of the picture; the form
  // itself comes without one.
  diamonds.setWindowTitle(QStringLiteral("ダイヤフープ筋 タイプ"));
  tests::saveScreenshot(diamonds, "Frm_K2M_S3D");
}

TEST_F(MasterEdition, TheMasterDiamondPageOpensItsMasterCopy) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  auto* page = qobject_cast<estimator::standards::column::screens::ColumnDiamondHoopPage*>(menu->openPage(4));
  ASSERT_TRUE(page);
  ui::ScriptedDialogs dialogs;
  // An empty optional stands for a cancelled picker, which must leave the type in the row as it
  // was. The page is left open and is closed by the fixture's destructor.
  dialogs.expectRun(QStringLiteral("Frm_K2M_S3D"), std::optional<QChar>());
  const QString before = page->row(0).type->text();
  page->pickType(0);
  EXPECT_EQ(page->row(0).type->text(), before);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

}  // namespace

namespace {

using estimator::standards::column::screens::ColumnInternationalJointPage;
using estimator::standards::column::screens::JointHoopDialog;

// The joint-zone dialog reads its option from the row it is given and writes it on every close.
struct JointHoopCase {
  const char* name;
  // The text goes into the UPDATE as it stands, so the quotes belong to the value: '5' is stored
  // from a text literal, 2 from a number and NULL as no value.
  const char* stored;  // SQL literal
  int shown;
  int chosen;     // -1: left as shown
  const char* written;
};

class JointHoop : public MasterEdition, public testing::WithParamInterface<JointHoopCase> {};

TEST_P(JointHoop, ShowsTheStoredOptionAndWritesTheChosenOne) {
  const JointHoopCase& c = GetParam();
  // The dialog works on this connection, so it is declared first and outlives the dialog.
  platform::db::Connection m = master();
  m.exec(std::string("UPDATE 柱基準 SET フープ補強タイプ = ") + c.stored + " WHERE 計算基準 = 3");
  JointHoopDialog dialog(m, estimator::standards::StandardsTarget::master(3, 3), &parent);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("Frm_K2M_S3H"));
  // The option is read from the row by load(), so it has to run before the checked button can be
  // looked at.
  ASSERT_TRUE(dialog.load());
  EXPECT_TRUE(dialog.Option1(c.shown)->isChecked());
  if (c.chosen >= 0) dialog.Option1(c.chosen)->setChecked(true);
  tests::saveScreenshot(dialog, "Frm_K2M_S3H");
  dialog.Command1->click();
  EXPECT_EQ(platform::db::asText(masterRow("柱基準", 3)[0]["フープ補強タイプ"]), c.written);
}

// A stored 5 or NULL matches no option and is shown as option 0. As the dialog writes on closing,
// the row then holds 0 although nothing was chosen.
INSTANTIATE_TEST_SUITE_P(Cases, JointHoop,
                         testing::Values(JointHoopCase{"Five", "'5'", 0, -1, "0"}, JointHoopCase{"Null", "NULL", 0, -1, "0"},
                                         JointHoopCase{"Two", "2", 2, -1, "2"}, JointHoopCase{"Chosen", "0", 0, 3, "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MasterEdition, TheJointHoopDialogClosesOnAFailedWriteLeavingTheValue) {
  platform::db::Connection m = master();
  m.exec("UPDATE 柱基準 SET フープ補強タイプ = 1 WHERE 計算基準 = 0");
  JointHoopDialog dialog(m, estimator::standards::StandardsTarget::master(0, 0), &parent);
  ASSERT_TRUE(dialog.load());
  dialog.Option1(2)->setChecked(true);
  // The trigger comes after the UPDATE that sets the starting value and after the loading; made
  // earlier it would refuse that UPDATE itself.
  m.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 柱基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
  // Leaving by reject() writes too, so this way out must report the failure, close the dialog and
  // leave the 1 in the row.
  dialog.reject();
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(platform::db::asText(masterRow("柱基準", 0)[0]["フープ補強タイプ"]), "1");
}

// The per-country joints: sets by 国コード, a listed country without rows all gas-welded, the
// rows of a country the list does not name kept; switching countries keeps the edits.
class International : public MasterEdition {
 protected:
  // Gives one digit for each diameter in the order of 径, so the position in the text is the column
  // of the grid: "32" at the start means type 3 in cell 0 and type 2 in cell 1. This relies on the
  // types having a single digit.
  std::string kinds(int country, int element = 6) {
    return platform::db::asText(master().query(
        "SELECT ifnull(group_concat(継手タイプ, ''), '') FROM (SELECT * FROM 国際部位径別継手設定 WHERE 部位コード = ?2 "
        "AND 国コード = ?1 ORDER BY 径)",
        {Value(std::int64_t{country}), Value(std::int64_t{element})})[0][0]);
  }
  ColumnInternationalJointPage* open() { return run<ColumnInternationalJointPage>("mnu_IEdit(4)", "Frm_HM_M2_IN"); }
};

TEST_F(International, SetsAreKeptByCountryCode) {
  // This connection is to the names master, so holding it open does not change what
  // masterSessions() counts.
  platform::db::Connection names = server.catalogue().open(estimator::project::kNameMaster);
  // A list with a gap: codes 0, 2 and 7; 7 has no rows, 1 and 3 are not listed.
  names.exec("DELETE FROM 国名称 WHERE 国コード NOT IN (0, 2)");
  names.exec("INSERT INTO 国名称 (国コード, 国名称) VALUES (7, 'ＮＥＷ')");
  // Countries 1 and 3 have just been taken off the list. Their rows are noted here to show that
  // saving the listed countries does not clear them.
  const std::string first = kinds(1), unlisted = kinds(3);
  master().exec("UPDATE 国際部位径別継手設定 SET 継手タイプ = 3 WHERE 国コード = 2 AND 部位コード = 6 AND 径 = 6");
  ColumnInternationalJointPage* page = open();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->cbo_Country->count(), 3);
  // The position in the box is not the code: with the codes 0, 2 and 7 position 1 is code 2 and
  // position 2 is code 7. Code that mixed them up would load country 1 here.
  page->cbo_Country->setCurrentIndex(1);  // code 2
  EXPECT_EQ(page->cell(0)->currentText(), QStringLiteral("溶接"));
  page->cell(1)->setCurrentIndex(2);
  page->cbo_Country->setCurrentIndex(2);  // code 7, no rows
  for (int c = 0; c < page->spd_Tugite->columnCount(); ++c) EXPECT_EQ(page->cell(c)->currentIndex(), 1) << c;
  page->cbo_Country->setCurrentIndex(1);
  // The edit was made before the switch to code 7 and nothing has been saved since, so the screen
  // itself must have kept it.
  EXPECT_EQ(page->cell(1)->currentIndex(), 2);
  // Counted with the screen still open, so one session fewer is right after the close.
  const std::size_t sessions = masterSessions();
  EXPECT_TRUE(close(page));
  EXPECT_EQ(masterSessions(), sessions - 1);
  // The 3 was stored before the screen opened and the 2 was chosen in it, so loaded and edited
  // values are saved together.
  EXPECT_EQ(kinds(2).substr(0, 2), "32");
  // Country 7 had no rows; the close writes one for each of the 26 diameters, all with the type
  // shown, 1.
  EXPECT_EQ(kinds(7), std::string(26, '1'));
  EXPECT_EQ(kinds(1), first);
  EXPECT_EQ(kinds(3), unlisted);
  EXPECT_EQ(number(), "0");
}

// The modal screen has no other way out: a failed write says so in its own words and the screen
// closes, the rows as they were, the number reset.
TEST_F(International, AFailedWriteIsToldAndTheScreenClosesTheRowsAsTheyWere) {
  const std::string before = kinds(0);
  ColumnInternationalJointPage* page = open();
  ASSERT_TRUE(page);
  page->cell(0)->setCurrentIndex(3);
  // Just country 2 is refused, so rows of country 0 may already have been replaced when the
  // failure comes. Finding them unchanged shows that the save is undone as a whole.
  master().exec("CREATE TRIGGER refuse BEFORE INSERT ON 国際部位径別継手設定 WHEN NEW.国コード = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::size_t sessions = masterSessions();
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("更新処理に失敗しました。"), ui::Icon::Critical});
  // Called directly and not through close(), which counts any message as a failure. That is why
  // settle() follows by hand.
  EXPECT_TRUE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  settle();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(kinds(0), before);
  EXPECT_EQ(masterSessions(), sessions - 1);
  EXPECT_EQ(number(), "0");
}

// The closing runs under the busy pointer: a box coming in the middle of it finds the pointer
// taken over (and shows the ordinary one over it); the pointer is free again afterwards.
TEST_F(International, TheClosingRunsUnderTheBusyPointer) {
  ColumnInternationalJointPage* page = open();
  ASSERT_TRUE(page);
  master().exec("CREATE TRIGGER refuse BEFORE INSERT ON 国際部位径別継手設定 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // Notes the state of the pointer at the moment the message is presented, then hands the message
  // to the script, which checks and answers it as usual.
  struct PointerSeen : ui::ScriptedMessages {
    bool busy = false;
    ui::Answer present(const ui::Message& message) override {
      busy = QApplication::overrideCursor() != nullptr;
      return ScriptedMessages::present(message);
    }
  } shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_TRUE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(shown.busy);
  // The pointer has to be given back on the failing path as well, or the application would keep
  // showing it as busy.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Shift+Enter moves the active cell one column to the left, in the first column of the first row
// nowhere; in the beam's grid from a row's first column to the last of the row above.
TEST_F(International, ShiftEnterMovesTheCellLeft) {
  ColumnInternationalJointPage* page = open();
  ASSERT_TRUE(page);
  // Key events and the focus checks need the page to be the active window.
  QApplication::setActiveWindow(page);
  page->cell(4)->setFocus();
  QTest::keyClick(page->cell(4), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->cell(3));
  // The grid's own current column has to move along with the focus, since both say which cell is
  // active.
  EXPECT_EQ(page->spd_Tugite->currentColumn(), 3);
  page->cell(0)->setFocus();
  QTest::keyClick(page->cell(0), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->cell(0));
  // The column screen is closed before the beam's is opened, so its processing number is free
  // again when the second item asks for one.
  EXPECT_TRUE(close(page));
  auto* beam = run<estimator::standards::beam::screens::BeamInternationalJointPage>("mnu_IEdit(5)", "Frm_HRM_M2_IN");
  ASSERT_TRUE(beam);
  QApplication::setActiveWindow(beam);
  // The grid has 26 columns, so going left from column 0 of row 2 leads to column 25 of row 1, and
  // the next step within that row to column 24.
  beam->cell(2, 0)->setFocus();
  QTest::keyClick(beam->cell(2, 0), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), beam->cell(1, 25));
  QTest::keyClick(beam->cell(1, 25), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), beam->cell(1, 24));
  beam->cell(0, 0)->setFocus();
  QTest::keyClick(beam->cell(0, 0), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), beam->cell(0, 0));
  EXPECT_TRUE(close(beam));
}

// A master page is modal with no other way out: a failed write is shown and the page closes, its
// standard's row as it was and its connection given back.
TEST_F(MasterEdition, AFailedWriteIsShownAndThePageClosesTheRowAsItWas) {
  MasterStandardsMenu* menu = columnMenu();
  ASSERT_TRUE(menu);
  menu->Combo1->setCurrentIndex(1);
  const auto before = masterRow("柱基準", 1);
  auto* page = qobject_cast<estimator::standards::column::screens::ColumnJointRulePage*>(menu->openPage(0));
  ASSERT_TRUE(page);
  page->Text1->setText(QStringLiteral("3"));
  // The trigger is made over a second connection once the page has loaded, so it is the write at
  // the closing that fails.
  master().exec("CREATE TRIGGER refuse BEFORE UPDATE ON 柱基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::size_t sessions = masterSessions();
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
  EXPECT_TRUE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  settle();
  expectSameRow(before, masterRow("柱基準", 1));
  // The count was taken with the page open; one fewer means that the failed write did not keep the
  // connection alive.
  EXPECT_EQ(masterSessions(), sessions - 1);
  // The page was a child of the menu, so finding none shows that it was destroyed and not merely
  // hidden.
  EXPECT_FALSE(menu->findChild<estimator::standards::column::screens::ColumnJointRulePage*>());
}

// The beam kinds' sets: a grid row each, kept per country by 国コード like the column's; the
// column's rows stay.
TEST_F(International, BeamSetsAreKeptByCountryCodeForEveryKind) {
  platform::db::Connection names = server.catalogue().open(estimator::project::kNameMaster);
  names.exec("DELETE FROM 国名称 WHERE 国コード NOT IN (0, 2)");
  // Two witnesses: the column's rows, element 6, of a listed country, and the rows of element 7
  // for country 1, which is no longer on the list.
  const std::string column = kinds(2), unlisted = kinds(1, 7);
  // Diameter 8 is the second in the order, so the value is expected in cell(1, 1) of the grid and
  // at position 1 of the stored text.
  master().exec("UPDATE 国際部位径別継手設定 SET 継手タイプ = 3 WHERE 国コード = 2 AND 部位コード = 4 AND 径 = 8");
  auto* page = run<estimator::standards::beam::screens::BeamInternationalJointPage>("mnu_IEdit(5)", "Frm_HRM_M2_IN");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("国際梁基準 主筋継手タイプ"));
  ASSERT_EQ(page->spd_Tugite->rowCount(), 4);
  EXPECT_LE(page->sizeHint().width(), 1366);
  page->cbo_Country->setCurrentIndex(1);  // code 2
  EXPECT_EQ(page->cell(1, 1)->currentText(), QStringLiteral("溶接"));
  page->cell(3, 0)->setCurrentIndex(2);
  page->cbo_Country->setCurrentIndex(0);
  // An edit in country 0 between two visits to country 2 shows that each country keeps its own set
  // until the close saves them.
  page->cell(0, 25)->setCurrentIndex(0);
  page->cbo_Country->setCurrentIndex(1);
  EXPECT_EQ(page->cell(3, 0)->currentIndex(), 2);
  tests::saveScreenshot(*page, "Frm_HRM_M2_IN");
  EXPECT_TRUE(close(page));
  EXPECT_EQ(kinds(2, 8).substr(0, 1), "2");
  EXPECT_EQ(kinds(2, 4)[1], '3');  // D8 as stored
  // Cell (0, 25) is the last diameter of element 3, so the text from position 25 on is that one
  // digit.
  EXPECT_EQ(kinds(0, 3).substr(25), "0");
  // Every element must still have its 26 rows in country 0, also those whose cells were not
  // touched.
  for (int element : {3, 4, 7, 8}) EXPECT_EQ(kinds(0, element).size(), 26u) << element;
  EXPECT_EQ(kinds(2), column);
  EXPECT_EQ(kinds(1, 7), unlisted);
  EXPECT_EQ(number(), "0");
}

}  // namespace

namespace {

// On the master spiral joint page the labels of the lines not chosen are disabled: a click on
// one chooses nothing; a click on an enabled one chooses its line.
TEST_F(MasterEdition, SpiralJointDisabledLabelsTakeNoClicks) {
  // The stored type counts from 1 and the option index from 0, so a stored 1 is shown as index 0.
  master().exec("UPDATE 梁基準 SET スパイラル継手タイプ = 1 WHERE 計算基準 = 0");
  MasterStandardsMenu* menu = beamMenu();
  ASSERT_TRUE(menu);
  auto* page = qobject_cast<estimator::standards::screens::SpiralJointPage*>(menu->openPage(11));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options->index(), 0);
  QLabel* none = page->findChild<QLabel*>(QStringLiteral("Label5"));
  ASSERT_TRUE(none);
  // Label5 belongs to a line that is not chosen at first, so it starts disabled and the click on
  // it must leave the index at 0.
  EXPECT_FALSE(none->isEnabled());
  QTest::mouseClick(none, Qt::LeftButton);
  EXPECT_EQ(page->options->index(), 0);
  // Choosing index 2 enables Label5. The click on Label1 after it must not take the choice back to
  // the first line.
  page->options->setIndex(2);
  ASSERT_TRUE(none->isEnabled());
  QTest::mouseClick(page->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
  EXPECT_EQ(page->options->index(), 2);
  QTest::mouseClick(none, Qt::LeftButton);
  EXPECT_EQ(page->options->index(), 2);
  tests::saveScreenshot(*page, "Frm_HRM_M12");
  EXPECT_TRUE(close(page));
}

}  // namespace
