// The plan data-set chooser on a plan data root: listed, proposed, sorted, dated and chosen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <fstream>

#include "estimator/plan_link/screens/frm_cad_in.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::plan_link::screens {
namespace {

namespace fs = std::filesystem;

class FrmCadInTest : public ::testing::Test {
 protected:
  // The sets are created out of name order, so a sorted list cannot come from creation order. Only
  // 甲 gets a drawing, named after its directory.
  FrmCadInTest() {
    for (const char* n : {"乙", "甲", "丙"}) fs::create_directories(dir.path() / n);
    std::ofstream(dir.path() / "甲" / "甲.dav") << "";
  }
  tests::TempDir dir;
  ui::ScriptedMessages boxes;
};

TEST_F(FrmCadInTest, ProposesTheProjectsSetAndReturnsTheChoice) {
  // The project name ends in the set's name after "Q80_", which is how 丙 gets proposed.
  Frm_CAD_In chooser(dir.path(), 1, QString(), QStringLiteral("Q80_丙"));
  chooser.show();
  EXPECT_EQ(chooser.windowTitle(), "伏図データ選択");
  EXPECT_EQ(chooser.vaSpread1->text(1, 1), "丙");  // in name order
  EXPECT_EQ(chooser.vaSpread1->activeCell().row, 1);  // the open project's set
  chooser.cmdDispDate->click();
  EXPECT_EQ(chooser.vaSpread1->text(3, 2).size(), 10);  // 甲 has its drawing
  EXPECT_EQ(chooser.vaSpread1->text(1, 2), "");  // 丙 has no drawing
  tests::saveScreenshot(chooser, "Frm_CAD_In");
  // The list starts ascending, so the first click reverses it and the second restores it.
  chooser.headingClick(1);  // descending
  EXPECT_EQ(chooser.vaSpread1->text(1, 1), "甲");
  chooser.headingClick(1);
  EXPECT_EQ(chooser.vaSpread1->text(1, 1), "丙");
  chooser.vaSpread1->setActiveCell({2, 1});
  chooser.cmdOk->click();
  QString name;
  EXPECT_EQ(chooser.result(name), 1);
  EXPECT_EQ(name, "乙");
}

TEST_F(FrmCadInTest, AnEmptyRowIsNoChoice) {
  Frm_CAD_In chooser(dir.path(), 2, QString(), QString());
  // Three sets fill rows 1 to 3, so row 10 is empty.
  chooser.vaSpread1->setActiveCell({10, 1});
  // The message has to be scripted before the click that raises it.
  boxes.expect({"", "データを選択してください.", ui::Icon::Exclamation});
  chooser.cmdOk->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Starting from "x" shows that result() clears the name when nothing was chosen, besides
  // returning 0.
  QString name = "x";
  EXPECT_EQ(chooser.result(name), 0);
  EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace estimator::plan_link::screens
