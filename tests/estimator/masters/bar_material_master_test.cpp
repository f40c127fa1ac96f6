// The standard-material masters: every cell its material's name on its colour, a cell dialog
// left unchanged writes nothing, a row copy writes the master and both grids, and the screens
// open without modality under 230 and 243.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include "estimator/masters/screens/bar_material_master_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
using em::screens::BarMaterialMasterScreen;
using platform::db::Value;

class BarMaterialMaster : public ::testing::Test {
 protected:
  BarMaterialMaster()
      : basic(server.basicInfo()), host(server), master(server.catalogue().open(estimator::project::kStandardValuesMaster)) {
    em::screens::registerManagerCommands(commands);
  }
  ~BarMaterialMaster() override {
    for (auto* s : parent.findChildren<ui::Screen*>()) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  BarMaterialMasterScreen* run(const char* control, const char* form) {
    pm::ManagerCommandContext ctx{host, basic, &parent};
    commands.all().at(control)(ctx);
    return parent.findChild<BarMaterialMasterScreen*>(QString::fromUtf8(form), Qt::FindDirectChildrenOnly);
  }
  std::string code(const char* table, const char* strength, int diameter) {
    return platform::db::asText(master.query(std::string("SELECT 材種コード FROM ") + table + " WHERE コンクリート強度 = ?1 AND 径 = ?2",
                                             {Value(std::string(strength)), Value(std::int64_t{diameter})})[0][0]);
  }
  std::string number() {
    return platform::db::asText(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())})[0][0]);
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  pm::ManagerCommands commands;
  platform::db::Connection master;
  QWidget parent;
};

TEST_F(BarMaterialMaster, EachCellShowsItsMaterialsColour) {
  master.exec("UPDATE 物件概要５ SET 材種コード = 'J' WHERE コンクリート強度 = '1' AND 径 = 6");
  master.exec("UPDATE 物件概要５ SET 材種コード = 'K' WHERE コンクリート強度 = '1' AND 径 = 9");
  master.exec("UPDATE 物件概要５ SET 材種コード = 'X' WHERE コンクリート強度 = '1' AND 径 = 10");
  BarMaterialMasterScreen* s = run("mnu_MEdit(10)", "Frm_KZ_MS");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowModality(), Qt::NonModal);
  EXPECT_EQ(number(), "230");
  tests::saveScreenshot(*s, "Frm_KZ_MS");
  EXPECT_EQ(s->vaSpread1->backColour(1, 3), QColor(255, 255, 0));
  EXPECT_EQ(s->vaSpread1->foreColour(1, 3), QColor(255, 255, 255));
  EXPECT_EQ(s->vaSpread1->backColour(1, 4), QColor(0, 0, 0));
  EXPECT_EQ(s->vaSpread1->backColour(1, 5), QColor(192, 192, 192));
  EXPECT_EQ(s->codes->text(1, 5), QStringLiteral("X"));
  s->requestClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(number(), "0");
}

TEST_F(BarMaterialMaster, AnUnchangedCellDialogWritesNothingAndARowCopyWritesBoth) {
  BarMaterialMasterScreen* s = run("mnu_IEdit(3)", "Frm_KZ_MS_IN");
  ASSERT_TRUE(s);
  EXPECT_EQ(number(), "243");
  EXPECT_EQ(s->vaSpread2->text(1, 27), QStringLiteral("D57"));
  tests::saveScreenshot(*s, "Frm_KZ_MS_IN");
  const std::string before = code("国際物件概要５", "2", 8);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_G5_S2"), before);
    s->singleCell(2, 4);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(code("国際物件概要５", "2", 8), before);
  master.exec("UPDATE 国際物件概要５ SET 材種コード = '5' WHERE コンクリート強度 = '3'");
  s->requestClose();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s = run("mnu_IEdit(3)", "Frm_KZ_MS_IN");
  ASSERT_TRUE(s);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5_M"), std::optional<estimator::project::header::screens::overview::CopyChoice>({3, 4}));
    s->copyRow();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(code("国際物件概要５", "4", 57), "5");
  EXPECT_EQ(s->codes->text(4, 28), QStringLiteral("5"));
  EXPECT_EQ(s->matrix().codes[3][25], "5");
}

// The cell just edited shows its material's colour, also while it is the active cell: the one
// chosen, or its old one when the dialog changed nothing.
TEST_F(BarMaterialMaster, TheCellEditedShowsItsMaterialsColour) {
  master.exec("UPDATE 物件概要５ SET 材種コード = 'K' WHERE コンクリート強度 = '2' AND 径 = 9");
  BarMaterialMasterScreen* s = run("mnu_MEdit(10)", "Frm_KZ_MS");
  ASSERT_TRUE(s);
  const struct {
    const char* chosen;
    QColor colour;
  } cases[] = {{"K", QColor(0, 0, 0)}, {"J", QColor(255, 255, 0)}};  // unchanged, then another
  for (const auto& c : cases) {
    s->vaSpread1->setActiveCell({2, 4});
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_G5_S2"), std::string(c.chosen));
    s->singleCell(2, 4);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(s->vaSpread1->activeCell(), (ui::Cell{2, 4}));
    EXPECT_EQ(s->codes->text(2, 4), QString::fromUtf8(c.chosen));
    EXPECT_EQ(s->vaSpread1->backColour(2, 4), c.colour) << c.chosen;
  }
}

}  // namespace

namespace {

// The international grid is wider than its window: scrolled sideways, every diameter's heading
// stays above its column (the heading line has one column where the grid has the strength's
// button and name).
TEST_F(BarMaterialMaster, TheHeadingsFollowTheGridScrolledSideways) {
  BarMaterialMasterScreen* s = run("mnu_IEdit(3)", "Frm_KZ_MS_IN");
  ASSERT_TRUE(s);
  s->resize(700, 600);
  s->show();
  QCoreApplication::processEvents();
  for (const int left : {5, 9, 12}) {
    s->vaSpread1->setLeftColumn(left);
    QCoreApplication::processEvents();
    ASSERT_EQ(s->vaSpread1->leftColumn(), left);
    for (const int col : {left, left + 2}) {
      QTableView* grid = s->vaSpread1->view();
      QTableView* heads = s->vaSpread2->view();
      const int gridX = grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(0, col - 1)).topLeft()).x();
      const int headX = heads->viewport()->mapToGlobal(heads->visualRect(heads->model()->index(0, col - 2)).topLeft()).x();
      EXPECT_NEAR(headX, gridX, 2) << "left " << left << " column " << col << " "
                                   << s->vaSpread2->text(1, col - 1).toStdString();
    }
  }
  // The strength column alone at the left, which no heading can stand over: from the start the
  // grid goes on to column 4, from further right back to the start, as page 5's grid does.
  struct Step {
    int from, to, left, headLeft;
  };
  for (const Step& t : {Step{1, 2, 4, 3}, Step{4, 2, 1, 1}, Step{3, 2, 1, 1}, Step{6, 1, 1, 1}}) {
    s->vaSpread1->setLeftColumn(t.from);
    QCoreApplication::processEvents();
    s->vaSpread1->setLeftColumn(t.to);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->vaSpread1->leftColumn(), t.left) << t.from << " to " << t.to;
    EXPECT_EQ(s->vaSpread2->leftColumn(), t.headLeft) << t.from << " to " << t.to;
  }
  tests::saveScreenshot(*s, "Frm_KZ_MS_IN_scrolled");
}

}  // namespace
