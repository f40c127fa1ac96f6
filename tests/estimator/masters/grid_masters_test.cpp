// The grid masters behind the project manager's ﾒﾝﾃﾅﾝｽ items: values placed by key (a missing row
// leaves the others in place and is written back as 0), every slice saved in one transaction
// (a failed save is shown and closes the screen, the master as it was and the number reset), a failed
// load opens nothing and resets the number, a conflicting activity refuses the item.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "estimator/masters/grid_masters.h"
#include "estimator/masters/screens/grid_master_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/office_users.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::GridMasterScreen;
using platform::db::Value;

// Tests the masters laid out as a grid of 35 materials by diameter, with one such slice per
// calculation standard or country where the master has them. The first group calls the read and
// save functions directly with a definition. The others open the screens from their menu commands,
// edit cells, close and read the tables back. Opening takes a processing number and a session on
// the master, closing writes the whole grid and gives both up, and a failure at either end has to
// give them up as well. A screen must be closed before its table is checked, because edits stay in
// memory until then.
class GridMasters : public ::testing::Test {
 protected:
  GridMasters() : basic(server.basicInfo()), host(server) {
    em::screens::registerManagerCommands(commands);
    parent.resize(400, 300);
  }
  ~GridMasters() override {
    // The screens are windows even though they have a parent, so they are found among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<ui::Screen*>(w)) {
        // Takes the boxes a screen may raise while it closes after a failed test. It is not
        // verified, so a box here adds no failure.
        ui::ScriptedMessages quiet;
        s->requestClose();
      }
    settle();
  }
  // Deletes the closed screens first, then runs whatever else is still queued.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Null when the command was refused or failed to load, which several tests expect.
  GridMasterScreen* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    return parent.findChild<GridMasterScreen*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly);
  }
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  // A new connection at each call. Used as a temporary it ends with its statement, so it is not
  // counted among the sessions that the tests compare with 0 and 1.
  platform::db::Connection open(std::string_view master) { return server.catalogue().open(master); }
  // The table name goes in double quotes as an identifier, since it cannot be bound.
  std::int64_t count(std::string_view master, const std::string& table) {
    return platform::db::asInt(open(master).query("SELECT COUNT(*) FROM \"" + table + "\"")[0][0]);
  }
  std::string value(std::string_view master, const std::string& sql) { return platform::db::asText(open(master).query(sql)[0][0]); }
  // Gives back the screen's answer once the deferred deletes have run. After a successful close
  // the pointer must not be used again.
  bool close(GridMasterScreen* screen) {
    const bool closed = screen->requestClose();
    settle();
    return closed;
  }

  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

// Engine: placing by key and the whole save, on every grid master.
struct DefCase {
  const char* name;
  // A function and not a reference, so that the definition is fetched when the test runs and not
  // while the parameters are being set up.
  const em::GridMasterDef& (*def)();
};
// Adds the definition to the fixture as a parameter, so one body runs against the six masters
// listed below.
class EveryGridMaster : public GridMasters, public testing::WithParamInterface<DefCase> {};

TEST_P(EveryGridMaster, AnEmptyTableReadsAsZerosAndIsWrittenWhole) {
  const em::GridMasterDef& def = GetParam().def();
  auto master = open(def.master);
  // Nothing is left to read, so the shape of the result has to come from the definition and the
  // names alone.
  master.exec(std::string("DELETE FROM \"") + def.table + "\"");
  auto names = open(estimator::project::kNameMaster);
  const em::GridMasterValues v = em::readGridMaster(def, master, em::slicesOf(def, names));
  const int d = static_cast<int>(em::diametersOf(def).size());
  ASSERT_FALSE(v.slices.empty());
  for (const auto& s : v.slices) {
    // Materials times diameters, with a place for a cell that has no row.
    ASSERT_EQ(s.values.size(), static_cast<std::size_t>(35 * d));
    for (const auto& x : s.values) EXPECT_EQ(x, platform::db::Currency());
  }
  em::saveGridMaster(def, master, v);
  // The full grid although the table was empty. For the unit weights that is 5 standards × 35
  // materials × 15 diameters = 2625 rows.
  EXPECT_EQ(count(def.master, def.table), static_cast<std::int64_t>(v.slices.size()) * 35 * d);
}

TEST_P(EveryGridMaster, AMissingMiddleRowLeavesTheOtherCellsInPlace) {
  const em::GridMasterDef& def = GetParam().def();
  auto master = open(def.master);
  auto names = open(estimator::project::kNameMaster);
  // The condition names neither standard nor country, so the 1.5 goes into every slice, as does
  // the gap made by the next statement.
  master.exec(std::string("UPDATE \"") + def.table + "\" SET " + def.valueColumn + " = 1.5 WHERE 材種コード = '5' AND 径 = 19");
  master.exec(std::string("DELETE FROM \"") + def.table + "\" WHERE 材種コード = '5' AND 径 = 16");
  const em::GridMasterValues v = em::readGridMaster(def, master, em::slicesOf(def, names));
  const auto& ds = em::diametersOf(def);
  // Looks the columns up by diameter, as the definitions may list different ones.
  const int at16 = int(std::find(ds.begin(), ds.end(), 16) - ds.begin());
  const int at19 = int(std::find(ds.begin(), ds.end(), 19) - ds.begin());
  for (std::size_t s = 0; s < v.slices.size(); ++s) {
    // Index 4 is material 5. Values placed in the order they arrive would slide the 1.5 one place
    // to the left once the row of 16 is gone, so both cells are checked.
    EXPECT_EQ(v.value(s, 4, at16), platform::db::Currency()) << s;
    EXPECT_EQ(v.value(s, 4, at19), platform::db::Currency::parse("1.5")) << s;
  }
}

// The names become part of the test names, for which googletest takes letters and digits.
INSTANTIATE_TEST_SUITE_P(Masters, EveryGridMaster,
                         testing::Values(DefCase{"LossRates", em::lossRateMaster}, DefCase{"InternationalLossRates", em::internationalLossRateMaster},
                                         DefCase{"UnitWeights", em::unitWeightMaster}, DefCase{"Hooks", em::hookMaster},
                                         DefCase{"InternationalUnitWeights", em::internationalUnitWeightMaster},
                                         DefCase{"InternationalHooks", em::internationalHookMaster}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each item holds its number while its screen is open and resets it when it closes; closing
// writes every cell of every slice.
struct ItemCase {
  // Ties a menu control to the form it opens, the number it holds meanwhile and the master behind
  // it.
  const char* name;
  const char* control;
  const char* form;
  int number;
  const em::GridMasterDef& (*def)();
};
class Items : public GridMasters, public testing::WithParamInterface<ItemCase> {};

TEST_P(Items, HoldTheirNumberAndWriteEveryCellOnClosing) {
  const ItemCase& c = GetParam();
  const em::GridMasterDef& def = c.def();
  GridMasterScreen* screen = run(c.control, c.form);
  ASSERT_TRUE(screen);
  // Application modal, so no other item can be started from the program while this one holds its
  // number.
  EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(number(), std::to_string(c.number));
  // Row 1 carries the diameters from column 4 on. The materials stand in rows 2 to 36, which makes
  // 35 with Ｚ as the last.
  EXPECT_EQ(screen->SS->text(1, 4), QStringLiteral("D6"));
  EXPECT_EQ(screen->SS->text(36, 1), QStringLiteral("Ｚ"));
  tests::saveScreenshot(*screen, c.form);
  // Taken now, because the screen no longer exists when the rows are counted.
  const std::size_t slices = screen->values().slices.size();
  screen->SS->setText(3, 5, QStringLiteral("1.5"));  // material 2, second diameter
  // The screen's own connection, the one session on the master while it is open.
  EXPECT_EQ(server.catalogue().sessions(def.master).size(), 1u);
  EXPECT_TRUE(close(screen));
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(server.catalogue().sessions(def.master).size(), 0u);
  // One cell was edited, yet the count is that of the whole grid over the slices, shown or not.
  EXPECT_EQ(count(def.master, def.table), static_cast<std::int64_t>(slices) * 35 * static_cast<std::int64_t>(em::diametersOf(def).size()));
  // Column 5 of the sheet is the second diameter, index 1, just as row 3 is material 2.
  const int second = em::diametersOf(def)[1];
  // The edit went into the slice shown on opening, whose code is 0. A master without slices has no
  // such column to ask for.
  const std::string key = def.key == em::SliceKey::None ? "" : def.key == em::SliceKey::Standard ? " AND 計算基準 = 0" : " AND 国コード = 0";
  EXPECT_EQ(value(def.master, std::string("SELECT ") + def.valueColumn + " FROM \"" + def.table + "\" WHERE 材種コード = '2' AND 径 = " +
                                  std::to_string(second) + key),
            "1.5");
}

TEST_P(Items, AFailedLoadOpensNothingAndResetsTheNumber) {
  const ItemCase& c = GetParam();
  const em::GridMasterDef& def = c.def();
  // The table is renamed, so the master opens but reading it fails. The failure then comes after
  // the connection exists, and the session count below shows that it was given up.
  open(def.master).exec(std::string("ALTER TABLE \"") + def.table + "\" RENAME TO 退避");
  ui::ScriptedMessages shown;
  shown.expect({ui::kErrorTitle, {}, ui::Icon::Critical});
  // A half-loaded screen must not appear: closing it would write its zeros over the master.
  EXPECT_FALSE(run(c.control, c.form));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(server.catalogue().sessions(def.master).size(), 0u);
}

// A master another user of the office left for that user alone (an older version's restore under
// a umask of 077 made it so) is said as the right missing, naming its file, not as a damaged file.
TEST_P(Items, AMasterTheUserMayNotOpenIsSaidAsTheMissingRight) {
  // Changing a file's owner and acting as another user needs rights and accounts that a machine
  // may not offer.
  SKIP_WITHOUT_OFFICE_USERS();
  const ItemCase& c = GetParam();
  const std::string db(c.def().master);
  const std::filesystem::path file = server.catalogue().fileOf(*server.catalogue().find(db));
  tests::giveToTheOffice(server.dir(), false);
  // Owned by user B with mode 0600, the file leaves user A no right through either group or
  // others.
  ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, tests::kUserB.group), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ui::ScriptedMessages shown;
  shown.expect({ui::kErrorTitle, QString::fromStdString("「" + db + ".mdf」を操作する権限がありません。"), ui::Icon::Critical});
  {
    // The borrowed identity is confined to this block, so the checks after it run as the test's
    // own user.
    const tests::ActingAs a(tests::kUserA);
    ASSERT_TRUE(a.ok());
    EXPECT_FALSE(run(c.control, c.form));
  }
  EXPECT_TRUE(shown.verify()) << shown.report();
  // The text must not speak of damage in any box, or the user would set about repairing a sound
  // file.
  for (const ui::Message& m : shown.shown()) EXPECT_FALSE(m.text.contains(QStringLiteral("破損"))) << m.text.toStdString();
  EXPECT_EQ(number(), "0");
}

TEST_P(Items, AConflictingActivityIsShownAndOpensNothing) {
  const ItemCase& c = GetParam();
  // Another user is put down as busy with 216, which the message words as repairing the masters.
  server.holds("佐藤", 216, "");
  ui::ScriptedMessages shown;
  shown.expect({{}, QStringLiteral("ユーザー名： ｢佐藤｣ が ｢マスター管理～修復 作業中｣ です。"), ui::Icon::Exclamation});
  EXPECT_FALSE(run(c.control, c.form));
  EXPECT_TRUE(shown.verify()) << shown.report();
  // The refused user's own number, which must not be left set by an item that did not open.
  EXPECT_EQ(number(), "0");
}

// Modal over the program with no other way out: a failed save is shown and the screen closes,
// the master as it was and the number reset.
TEST_P(Items, AFailedSaveIsShownAndClosesTheScreenTheMasterAsItWas) {
  const ItemCase& c = GetParam();
  const em::GridMasterDef& def = c.def();
  // The values joined into one string, compared after the failure to show that none changed.
  const std::string before = value(def.master, std::string("SELECT group_concat(") + def.valueColumn + ", ',') FROM \"" + def.table + "\"");
  // Material Z stands on the sheet's last row, so inserts for other materials can succeed before
  // this one aborts, and they have to be undone too.
  open(def.master).exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON \"") + def.table +
                        "\" WHEN NEW.材種コード = 'Z' BEGIN SELECT RAISE(ABORT, '書込めません'); END");
  GridMasterScreen* screen = run(c.control, c.form);
  ASSERT_TRUE(screen);
  // Without an edit a half-finished save could write the old values again and go unnoticed.
  screen->SS->setText(2, 4, QStringLiteral("7.5"));
  {
    // The domestic masters show the database's words; the international twins say the
    // registration failed.
    ui::ScriptedMessages shown;
    if (def.international)
      shown.expect({ui::kErrorTitle, QStringLiteral("登録処理に失敗しました"), ui::Icon::Critical});
    else
      shown.expect({ui::kErrorTitleHalf, QStringLiteral("書込めません"), ui::Icon::Critical});
    // True in spite of the failure. The screen is modal, so refusing to close would shut the user
    // in.
    EXPECT_TRUE(close(screen));
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_FALSE(parent.findChild<GridMasterScreen*>(QString::fromUtf8(c.form), Qt::FindDirectChildrenOnly));
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(server.catalogue().sessions(def.master).size(), 0u);
  EXPECT_EQ(value(def.master, std::string("SELECT group_concat(") + def.valueColumn + ", ',') FROM \"" + def.table + "\""), before);
}

// Opened, the screen starts on the first value cell with the focus in the grid.
TEST_P(Items, OpenOnTheFirstValueCellWithTheFocusInTheGrid) {
  const ItemCase& c = GetParam();
  GridMasterScreen* screen = run(c.control, c.form);
  ASSERT_TRUE(screen);
  // Row 1 and columns 1 to 3 are headings, which makes row 2, column 4 the first value: the first
  // material at D6.
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{2, 4}));
  ASSERT_TRUE(screen->focusWidget());
  // The focus may rest on the grid or on a child inside it, and either lets the user type at once.
  EXPECT_TRUE(screen->focusWidget() == screen->SS || screen->SS->isAncestorOf(screen->focusWidget())) << screen->focusWidget()->objectName().toStdString();
}

// The domestic masters hold 207 to 209 and their international twins 240 to 242.
INSTANTIATE_TEST_SUITE_P(
    GridMaster, Items,
    testing::Values(ItemCase{"UnitWeights", "mnu_MEdit(3)", "Frm_TJ_MS2", 207, em::unitWeightMaster},
                    ItemCase{"Hooks", "mnu_MEdit(4)", "Frm_FK_MS2", 208, em::hookMaster},
                    ItemCase{"LossRates", "mnu_MEdit(5)", "Frm_LP_MS2", 209, em::lossRateMaster},
                    ItemCase{"InternationalUnitWeights", "mnu_IEdit(0)", "Frm_TJ_MS2_IN", 240, em::internationalUnitWeightMaster},
                    ItemCase{"InternationalHooks", "mnu_IEdit(1)", "Frm_FK_MS2_IN", 241, em::internationalHookMaster},
                    ItemCase{"InternationalLossRates", "mnu_IEdit(2)", "Frm_LP_MS2_IN", 242, em::internationalLossRateMaster}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching the standard keeps the edits of the one shown before; closing writes all five.
TEST_F(GridMasters, SwitchingTheStandardKeepsItsEdits) {
  GridMasterScreen* screen = run("mnu_MEdit(3)", "Frm_TJ_MS2");
  ASSERT_TRUE(screen && screen->Combo1);
  // Index 3 is chosen below, so the list needs four entries at least.
  ASSERT_GE(screen->Combo1->count(), 4);
  screen->SS->setText(2, 4, QStringLiteral("12.345"));
  // The same cell gets another value under standard 3, so an edit that leaked between slices would
  // show in the comparisons.
  screen->Combo1->setCurrentIndex(3);
  EXPECT_NE(screen->SS->text(2, 4), QStringLiteral("12.345"));
  screen->SS->setText(2, 4, QStringLiteral("3.000"));
  screen->Combo1->setCurrentIndex(0);
  // Nothing has been saved yet, so the value comes back from the screen's memory.
  EXPECT_EQ(screen->SS->text(2, 4), QStringLiteral("12.345"));
  EXPECT_TRUE(close(screen));
  const auto kUnitWeight = estimator::project::kUnitWeightMaster;
  // 5 standards × 35 materials × 15 diameters, the three standards that were not edited included.
  EXPECT_EQ(count(kUnitWeight, "単重"), 2625);
  EXPECT_EQ(value(kUnitWeight, "SELECT 重量 FROM 単重 WHERE 計算基準 = 0 AND 材種コード = '1' AND 径 = 6"), "12.345");
  // Typed as 3.000 and read back as 3: trailing zeros do not survive the store.
  EXPECT_EQ(value(kUnitWeight, "SELECT 重量 FROM 単重 WHERE 計算基準 = 3 AND 材種コード = '1' AND 径 = 6"), "3");
}

// A row copy on a country changes only that country; the same code twice is refused by the
// dialog and changes nothing.
TEST_F(GridMasters, ARowCopyChangesOnlyTheCountryShown) {
  GridMasterScreen* screen = run("mnu_IEdit(0)", "Frm_TJ_MS2_IN");
  ASSERT_TRUE(screen && screen->Combo1);
  ASSERT_GE(screen->Combo1->count(), 4);
  // The fourth entry, whose rows are stored under country code 3.
  screen->Combo1->setCurrentIndex(3);
  screen->SS->setText(2, 4, QStringLiteral("9.999"));
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy1"), std::optional<estimator::project::header::screens::overview::CopyChoice>({0, 2}));
  screen->copyRow();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(screen->SS->text(4, 4), QStringLiteral("9.999"));
  const auto kUnitWeight = estimator::project::kUnitWeightMaster;
  // Read before closing, while the master still holds what was there at the start. Country 2
  // stands for the neighbours that the copy must leave alone.
  const std::string other = value(kUnitWeight, "SELECT 重量 FROM 国際単重 WHERE 国コード = 2 AND 材種コード = '3' AND 径 = 6");
  EXPECT_TRUE(close(screen));
  EXPECT_EQ(value(kUnitWeight, "SELECT 重量 FROM 国際単重 WHERE 国コード = 3 AND 材種コード = '3' AND 径 = 6"), "9.999");
  EXPECT_EQ(value(kUnitWeight, "SELECT 重量 FROM 国際単重 WHERE 国コード = 2 AND 材種コード = '3' AND 径 = 6"), other);
}

// Enter runs along the value cells and wraps at the ends; Shift+Enter the other way.
TEST_F(GridMasters, EnterWrapsAtTheEndsOfTheSheet) {
  GridMasterScreen* screen = run("mnu_MEdit(5)", "Frm_LP_MS2");
  ASSERT_TRUE(screen);
  ui::KeyPress enter{QChar('\r'), Qt::NoModifier};
  ui::KeyPress back{QChar('\r'), Qt::ShiftModifier};
  // The last cell: 35 materials below the heading row and 15 diameters from column 4 on give row
  // 36, column 18.
  screen->SS->setActiveCell({36, 18});
  screen->SS->onKeyPress(enter);
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{2, 4}));
  screen->SS->onKeyPress(back);
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{36, 18}));
  // The arrows wrap within their column: Down from the last row comes to row 2 of column 18, not
  // to the first cell as Enter does.
  screen->SS->onKeyDown({Qt::Key_Down, Qt::NoModifier});
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{2, 18}));
  screen->SS->onKeyDown({Qt::Key_Up, Qt::NoModifier});
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{36, 18}));
}

}  // namespace
