// The element names: read in print order with the built-in rows where the table stops, every
// duplicate print order named, an empty printed name stored as the standard one, the rows
// rewritten in one transaction; master mode under 231, project mode on the project's copy.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/masters/element_names.h"
#include "estimator/masters/screens/element_names_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::ElementNamesScreen;
using platform::db::Value;

// Tests the rules for element names first as plain functions over rows in memory, then through the
// screen against the stored table. checkElementNames gives a list of refusals, with a text and a
// row counted from 0. The screen is opened by its menu command in master mode, where it holds
// number 231, or built directly on a project's connection in project mode. Closing is what saves:
// a refused row keeps the screen open, whereas a write that fails in the database is shown and
// lets it close.
TEST(ElementNames, DuplicateOrdersAreEachNamedAndABadOrderStopsTheCheck) {
  em::ElementNameRows rows = em::builtInElementNames();
  // Rows 0, 1 and 2 now share order 1. The first to hold it is not refused, so two refusals come
  // back, for rows 1 and 2.
  rows[1].order = "1";
  rows[2].order = "1";
  auto refusals = em::checkElementNames(rows);
  ASSERT_EQ(refusals.size(), 2u);
  EXPECT_EQ(refusals[0].text, "印刷順の値は重複出来ません。");
  EXPECT_EQ(refusals[0].row, 1);
  EXPECT_EQ(refusals[1].row, 2);
  rows = em::builtInElementNames();
  // Two bad orders, one out of range and one not a number, yet a single refusal: the check ends at
  // the first.
  rows[4].order = "16";
  rows[6].order = "x";
  refusals = em::checkElementNames(rows);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].text, "印刷順には1～15までの数値を入力してください。");
  // Row 6 still holds its x, but the empty order in row 4 comes first and has a message of its
  // own.
  rows[4].order = "";
  EXPECT_EQ(em::checkElementNames(rows).at(0).text, "印刷順に数値を入力してください。");
  rows = em::builtInElementNames();
  // Six full-width characters at two bytes each make the 12 bytes.
  rows[0].changed = "基礎基礎基礎";
  EXPECT_EQ(em::checkElementNames(rows).at(0).row, 0) << "12 bytes do not fit the column";
}

// Holds the server, the commands and a parent for the screens. Boxes are scripted inside the
// tests, around the step that should raise them.
class ElementNamesScreens : public ::testing::Test {
 protected:
  ElementNamesScreens() : basic(server.basicInfo()), host(server) { em::screens::registerManagerCommands(commands); }
  ~ElementNamesScreens() override {
    for (auto* s : parent.findChildren<ui::Screen*>()) {
      // A test that stopped half way may leave rows which are refused on closing. The script is
      // there to meet that box, and since it is not verified it adds no failure.
      ui::ScriptedMessages quiet;
      s->requestClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  QWidget parent;
};

TEST_F(ElementNamesScreens, TheMasterKeepsItsRowsInOrderAndFillsTheMissingOnes) {
  auto names = server.catalogue().open(estimator::project::kNameMaster);
  // Takes the last two of the fifteen rows away, so that the screen has to supply them.
  names.exec("DELETE FROM 部位名称 WHERE 部位コード > 13");
  pm::ManagerCommandContext ctx{host, basic, &parent};
  commands.all().at("mnu_MEdit(11)")(ctx);
  auto* s = parent.findChild<ElementNamesScreen*>(QStringLiteral("Frm_BuiMeisho_Mst"), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("部位名称ﾏｽﾀｰﾒﾝﾃﾅﾝｽ"));
  EXPECT_EQ(number(), "231");
  EXPECT_EQ(s->vaSpread1->cornerText(), QStringLiteral("No")) << "the row numbers stand under No";
  tests::saveScreenshot(*s, "Frm_BuiMeisho_Mst");
  // Index 14 is the fifteenth row, one of those deleted, so its name comes from the built-in list.
  EXPECT_EQ(s->rows()[14].standard, "雑Ｂ");
  // Column 4 is the printed name. Cleared here, it is stored below as the standard 基礎.
  s->vaSpread1->setText(1, 4, QString());
  // moveRow(true) from row 2 leaves the active cell on row 1, and code 2 is still stored with SEQ
  // 2 at the end.
  s->vaSpread1->setActiveCell({2, 4});
  s->moveRow(true);
  EXPECT_EQ(s->vaSpread1->activeCell().row, 1);
  // Column 5 is the print order. A second 1 makes the close fail with one box, and the same screen
  // is then mended and closed.
  s->vaSpread1->setText(3, 5, QStringLiteral("1"));
  {
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("入力エラー"), QStringLiteral("印刷順の値は重複出来ません。"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  s->vaSpread1->setText(3, 5, QStringLiteral("3"));
  EXPECT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(number(), "0");
  auto after = server.catalogue().open(estimator::project::kNameMaster);
  // Thirteen rows were stored and fifteen are written, the two supplied ones included.
  EXPECT_EQ(platform::db::asText(after.query("SELECT COUNT(*) FROM 部位名称")[0][0]), "15");
  EXPECT_EQ(platform::db::asText(after.query("SELECT 変更名称 FROM 部位名称 WHERE 部位コード = 1")[0][0]), "基礎");
  EXPECT_EQ(platform::db::asText(after.query("SELECT SEQ FROM 部位名称 WHERE 部位コード = 2")[0][0]), "2");
}

// Modal with no cancel: a failed write is shown and the screen closes, in either mode, the table
// as it was (and the master's number reset).
TEST_F(ElementNamesScreens, AFailedWriteIsShownAndClosesTheScreenTheTableAsItWas) {
  server.addProject("乙");
  platform::db::Connection project = server.catalogue().open("Q80_乙");
  // The two modes differ in how the screen is made and in whether a number is held. The failing
  // write and its outcome are checked by the same lines.
  for (const bool master : {true, false}) {
    SCOPED_TRACE(master ? "master" : "project");
    platform::db::Connection db = master ? server.catalogue().open(estimator::project::kNameMaster) : server.catalogue().open("Q80_乙");
    db.exec("CREATE TRIGGER 失敗 BEFORE INSERT ON 部位名称 BEGIN SELECT RAISE(ABORT, '書込めません'); END");
    // The printed names in one string, so that a lost row or a changed name shows.
    const std::string before = platform::db::asText(db.query("SELECT group_concat(変更名称) FROM 部位名称")[0][0]);
    ElementNamesScreen* s = nullptr;
    if (master) {
      pm::ManagerCommandContext ctx{host, basic, &parent};
      commands.all().at("mnu_MEdit(11)")(ctx);
      s = parent.findChild<ElementNamesScreen*>(QStringLiteral("Frm_BuiMeisho_Mst"), Qt::FindDirectChildrenOnly);
    } else {
      s = new ElementNamesScreen(ElementNamesScreen::Mode::Project, project, &parent);
      // Set by hand, as no command does it here. Without it the closed screen would stay a child
      // of parent and the lookup below would find it.
      s->setAttribute(Qt::WA_DeleteOnClose);
      ASSERT_TRUE(s->load());
    }
    ASSERT_TRUE(s);
    // An edit that would show in the joined names if part of the save were kept.
    s->vaSpread1->setText(6, 4, QStringLiteral("ハシラ"));
    {
      ui::ScriptedMessages shown;
      shown.expect({ui::kErrorTitle, QStringLiteral("書込めません"), ui::Icon::Critical});
      EXPECT_TRUE(s->requestClose());
      EXPECT_TRUE(shown.verify()) << shown.report();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(parent.findChild<ElementNamesScreen*>(QStringLiteral("Frm_BuiMeisho_Mst"), Qt::FindDirectChildrenOnly));
    EXPECT_EQ(platform::db::asText(db.query("SELECT group_concat(変更名称) FROM 部位名称")[0][0]), before);
    // Project mode takes no processing number, so there is none to give back.
    if (master) {
      EXPECT_EQ(number(), "0");
    }
    db.exec("DROP TRIGGER 失敗");
  }
}

TEST_F(ElementNamesScreens, TheProjectModeWorksOnTheProjectsCopy) {
  server.addProject("甲");
  platform::db::Connection project = server.catalogue().open("Q80_甲");
  {
    // Lives on the stack, so it must not delete itself on closing. It leaves parent's children
    // when the block ends.
    ElementNamesScreen s(ElementNamesScreen::Mode::Project, project, &parent);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("部位名設定"));
    s.vaSpread1->setText(6, 4, QStringLiteral("ハシラ"));
    // Nothing is expected, so verify() fails if closing shows a box.
    ui::ScriptedMessages shown;
    EXPECT_TRUE(s.requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  // Read through the connection that was handed to the screen. Row 6 of the grid is the row stored
  // with SEQ 6.
  EXPECT_EQ(platform::db::asText(project.query("SELECT 変更名称 FROM 部位名称 WHERE SEQ = 6")[0][0]), "ハシラ");
}

}  // namespace
