// The earthwork masters: the list masters close their keys up and drop blank lines, the grid
// grows by the spare rows, the ground work stores a cleared cell as 0, the units save only on
// "O K" and refuse a unit without a Shift-JIS form; each opens under its processing number from
// ﾒﾝﾃﾅﾝｽ → 土工事.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/earthwork_masters.h"
#include "estimator/masters/screens/earthwork_master_screens.h"
#include "estimator/masters/screens/name_tables_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using platform::db::Value;

// Opens the earthwork masters from their menu commands, edits cells, closes the screens and reads
// back both the tables and the processing number held in 排他共通. run() starts a command and finds
// its screen by type and object name, number() reads the hold, and all() reads a table through a
// fresh connection. The list masters and the ground work write while closing, so their tables are
// read after close(). The units write on Com_Close and drop their edits on cancel, and a refused
// unit keeps both the screen and its number.
class EarthworkMasters : public ::testing::Test {
 protected:
  EarthworkMasters() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  ~EarthworkMasters() override {
    // Screens that a failed assertion left open are closed here, while the server and its
    // connections still exist.
    for (auto* s : parent.findChildren<ui::Screen*>()) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Null when the command opened nothing, or a screen of another type or name. The object names
  // hold Japanese text in UTF-8, hence fromUtf8.
  template <class S>
  S* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    return parent.findChild<S*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly);
  }
  // Expects the screen to agree to close, then has it deleted. The pointer is dead afterwards, and
  // a test that goes on needs a new one from run().
  void close(ui::Screen* s) {
    EXPECT_TRUE(s->requestClose());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Reads 0 when the user holds no activity.
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  // Joins the first column of the result with bars, so keys and texts put together in SQL compare
  // as one string, such as 1:一|2: 三. An empty table reads as an empty string.
  std::string all(std::string_view master, const std::string& sql) {
    auto db = server.catalogue().open(master);
    std::string out;
    for (const auto r : db.query(sql)) out += (out.empty() ? "" : "|") + platform::db::asText(r[0]);
    return out;
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

TEST_F(EarthworkMasters, TheAdditionalDetailsCloseTheirKeysUp) {
  auto* s = run<em::screens::ListMastersScreen>("mnu_DEdit(4)", "Form_M05");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "220");
  // The rows are emptied first, so that what is stored comes from the four cells typed below.
  for (int r = 1; r <= s->grid(0)->rowCount(); ++r) s->grid(0)->setText(r, 1, QString());
  s->grid(0)->setText(1, 1, QStringLiteral("一"));
  s->grid(0)->setText(3, 1, QStringLiteral(" 三"));
  // Blanks alone count as an empty line. Rows 1, 3 and 7 therefore become keys 1, 2 and 3, with
  // the leading blank of the second and the apostrophe of the third kept.
  s->grid(0)->setText(5, 1, QStringLiteral("   "));
  s->grid(0)->setText(7, 1, QStringLiteral("七'"));
  tests::saveScreenshot(*s, "Form_M05");
  close(s);
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(all(estimator::project::kEarthworkMaster, "SELECT キー || ':' || メモ FROM 追加明細マスター ORDER BY キー"), "1:一|2: 三|3:七'");
  s = run<em::screens::ListMastersScreen>("mnu_DEdit(4)", "Form_M05");
  ASSERT_TRUE(s);
  // The three stored lines and a hundred spare rows.
  EXPECT_EQ(s->grid(0)->rowCount(), 103);
}

TEST_F(EarthworkMasters, TheNameListsGrowPastFifteenLines) {
  auto db = server.catalogue().open(estimator::project::kEarthworkMaster);
  db.exec("DELETE FROM 土工事材料名称マスター");
  db.exec("DELETE FROM 土工事規格名称マスター");
  // Twenty lines in one table and ten in the other, one on either side of fifteen.
  for (int k = 1; k <= 20; ++k) db.exec("INSERT INTO 土工事材料名称マスター VALUES (?1, 'm')", {Value(std::int64_t{k})});
  for (int k = 1; k <= 10; ++k) db.exec("INSERT INTO 土工事規格名称マスター VALUES (?1, 's')", {Value(std::int64_t{k})});
  auto* s = run<em::screens::ListMastersScreen>("mnu_DEdit(2)", "Form_土工事名称マスターメンテ");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "218");
  // The longer list gets 20 + 100 = 120 rows, while the ten lines of the second grid leave it at
  // 100.
  EXPECT_EQ(s->grid(0)->rowCount(), 120);
  EXPECT_EQ(s->grid(1)->rowCount(), 100);
  tests::saveScreenshot(*s, "Form_土工事名称マスターメンテ");
  close(s);
}

TEST_F(EarthworkMasters, TheGroundWorkStoresAClearedCellAsZeroAndEnterGoesRound) {
  auto* s = run<em::screens::GroundWorkScreen>("mnu_DEdit(0)", "Form_地業マスターメンテ");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "217");
  tests::saveScreenshot(*s, "Form_地業マスターメンテ");
  // Row 5, column 4 is the last cell of the round and row 1, column 2 the first, so one step
  // forward and one step back cross the seam both ways.
  s->SS->setActiveCell({5, 4});
  s->enter(false);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 2}));
  s->enter(true);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{5, 4}));
  // Column 2 is the concrete thickness and column 4 the projection, as the query on key 2 shows.
  // One is cleared and the other changed, so the stored 0 can be told from an untouched value.
  s->SS->setText(2, 2, QString());
  s->SS->setText(2, 4, QStringLiteral("150"));
  close(s);
  EXPECT_EQ(all(estimator::project::kEarthworkMaster, "SELECT 項目名称 || ':' || 捨てコンクリート厚 || ':' || 出幅 FROM 地業基準 WHERE キー = 2"),
            "基礎大梁:0:150");
  EXPECT_EQ(all(estimator::project::kEarthworkMaster, "SELECT COUNT(*) FROM 地業基準"), "5");
}

// Closing cannot be refused: a failed write is shown and the screen closes, the master as it was
// and the number reset.
TEST_F(EarthworkMasters, AFailedWriteIsShownAndClosesTheScreenTheMasterAsItWas) {
  // The name lists fail on the table behind their second grid, which is why both of their grids
  // are given a line below.
  const struct {
    const char* control;
    const char* form;
    const char* table;
    const char* number;
  } cases[] = {{"mnu_DEdit(4)", "Form_M05", "追加明細マスター", "220"},
               {"mnu_DEdit(2)", "Form_土工事名称マスターメンテ", "土工事規格名称マスター", "218"},
               {"mnu_DEdit(0)", "Form_地業マスターメンテ", "地業基準", "217"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto db = server.catalogue().open(estimator::project::kEarthworkMaster);
    // The trigger fires on INSERT, so a save that clears the table first has to bring the old rows
    // back for the comparison of row ids to hold.
    db.exec(std::string("CREATE TRIGGER 失敗 BEFORE INSERT ON ") + c.table + " BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    const std::string before = all(estimator::project::kEarthworkMaster, std::string("SELECT rowid FROM ") + c.table);
    // Asked for by the base type, because the three cases open two different screen classes.
    auto* s = run<ui::Screen>(c.control, c.form);
    ASSERT_TRUE(s);
    EXPECT_EQ(number(), c.number);
    // The list masters need a line to insert or the trigger would have nothing to fire on. The
    // ground work is left unedited, and the box expected below shows that closing writes it all
    // the same.
    if (auto* lists = qobject_cast<em::screens::ListMastersScreen*>(s)) {
      for (int i = 0; i < (std::string_view(c.form) == "Form_M05" ? 1 : 2); ++i) lists->grid(i)->setText(1, 1, QStringLiteral("行"));
    }
    {
      ui::ScriptedMessages shown;
      shown.expect({QString(), QStringLiteral("書込めません"), ui::Icon::Critical});
      close(s);
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    // The screen has to be gone in spite of the failure, as it offers no way to stay.
    EXPECT_FALSE(parent.findChild<ui::Screen*>(QString::fromUtf8(c.form), Qt::FindDirectChildrenOnly));
    EXPECT_EQ(number(), "0");
    EXPECT_EQ(all(estimator::project::kEarthworkMaster, std::string("SELECT rowid FROM ") + c.table), before);
    // The cases share one server, so the trigger must not outlive its own.
    db.exec("DROP TRIGGER 失敗");
  }
}

TEST_F(EarthworkMasters, TheUnitsSaveOnlyOnOk) {
  const std::string before = all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1");
  auto* s = run<em::screens::NameTablesScreen>("mnu_DEdit(3)", "Form_M04");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "219");
  tests::saveScreenshot(*s, "Form_M04");
  // The same text is typed twice, first cancelled and then confirmed, so the button alone makes
  // the difference in the table.
  s->grid(0)->setText(1, 2, QStringLiteral("ｍ  "));
  s->cancel->click();
  // Without this the next run() could find the cancelled screen, which has the same name and
  // parent.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1"), before);
  s = run<em::screens::NameTablesScreen>("mnu_DEdit(3)", "Form_M04");
  ASSERT_TRUE(s);
  s->grid(0)->setText(1, 2, QStringLiteral("ｍ  "));
  s->Com_Close->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The two trailing blanks are gone, while the full-width letter is stored as typed.
  EXPECT_EQ(all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1"), "ｍ");
  EXPECT_EQ(all(estimator::project::kUnitMaster, "SELECT COUNT(*) FROM 単位ﾏｽﾀｰ"), "99");
  EXPECT_EQ(number(), "0");
}

// "m³" has no Shift-JIS form (the master's export and the plan editor's files could not hold it):
// it is refused as soon as it is typed and again on "O K", stays in its cell to be mended, and
// the master is left as it was until it is.
TEST_F(EarthworkMasters, AUnitWithoutAShiftJisFormIsRefusedWhereItIsTyped) {
  const std::string before = all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ ORDER BY キー");
  auto* s = run<em::screens::NameTablesScreen>("mnu_DEdit(3)", "Form_M04");
  ASSERT_TRUE(s);
  ui::Grid* g = s->grid(0);
  // The message names the code of the line, the character and its code point, so the user can find
  // it in a long list.
  const QString message = QStringLiteral("単位名称（ｺｰﾄﾞ 2）に Shift-JIS で表せない文字「³」(U+00B3) があります。");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), message, ui::Icon::Critical});
    g->setActiveCell({2, 2});
    g->setText(2, 2, QStringLiteral("m³"));
    // The text was set from code, so the signal that ends a user's edit is sent by hand.
    emit g->cellEdited(2, 2);
    // Moves on as a user would, so that standing in row 2 afterwards is the refusal's doing.
    // Pending events are run before the checks.
    g->setActiveCell({5, 2});
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(g->activeCell(), (ui::Cell{2, 2})) << "back at the cell to mend";
    EXPECT_EQ(g->text(2, 2), QStringLiteral("m³")) << "nothing typed is lost";
    tests::saveScreenshot(*s, "Form_M04_refused");
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), message, ui::Icon::Critical});
    // Moves away again, or the active cell would be the right one even if the refusal on "O K" did
    // not go back to it.
    g->setActiveCell({7, 2});
    s->Com_Close->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The deferred deletes have been sent, so finding the same pointer means that the screen did not
  // close. The test stops here otherwise, since s and g are used again.
  ASSERT_EQ(parent.findChild<em::screens::NameTablesScreen*>("Form_M04", Qt::FindDirectChildrenOnly), s)
      << "the screen stays open";
  EXPECT_EQ(g->activeCell(), (ui::Cell{2, 2}));
  EXPECT_EQ(all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ ORDER BY キー"), before);
  EXPECT_EQ(number(), "219") << "still held";

  // Mended from code without the edit signal, so the check on "O K" has to read the cell afresh.
  g->setText(2, 2, QStringLiteral("m3"));
  s->Com_Close->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(all(estimator::project::kUnitMaster, "SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 2"), "m3");
  EXPECT_EQ(number(), "0");
}

}  // namespace
