// Overview page 5, opened through the frame's "物件概要５": the matrix of the project's set with
// the unticked strengths out of sight, the cells named and coloured by their codes, the green
// cursor, and the closing that writes nothing.
#include <gtest/gtest.h>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/overview/screens/frm_g5.h"
#include "tests/estimator/project/overview/screens/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Both tests start from the domestic set filled here in the constructor, with three strengths
// ticked. fill() and open() stay separate so that a test can replace the set and change the
// project flags before the screen is built.
class Overview5Screen : public OverviewFixture {
 protected:
  Overview5Screen() {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    // The codes are the single characters that Num_Chr gives for the strength numbers: C stands
    // for 12, so the ticked strengths are grid rows 1, 2 and 12.
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', '2', 'C')");
    fill(false);
  }
  // Every strength and diameter of the set, SD295 (3) below D19, SD345 (4) from D19, L for D51.
  void fill(bool international) {
    // Clearing first lets a test call fill() again after the constructor without mixing the two
    // diameter sets.
    project.exec("DELETE FROM 物件概要５");
    auto insert = project.prepare("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, ?)");
    for (int s = 1; s <= 35; ++s)
      for (int d : h::projectDiameters(international)) {
        insert.bindAll({platform::db::val(h::Num_Chr(s)), platform::db::val(d),
                        platform::db::val(d == 51 ? "L" : d < 19 ? "3" : "4")});
        insert.execute();
        insert.reset();
      }
  }
  os::Frm_G5* open() { return openThrough<os::Frm_G5>("Com_G5_Click", "Frm_G5"); }
};

TEST_F(Overview5Screen, ShowsTheTickedStrengthsInColour) {
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要５"), "admin");
  ui::Grid* g = s->dataGrid();
  EXPECT_EQ(g, s->vaSpread1);
  EXPECT_FALSE(s->vaSpread1_International->isVisible());
  // Two leading columns and 15 diameters. The header grid counts one column less than the data
  // grid: D6 is header column 2 but data column 3, D51 is 16 and 17.
  EXPECT_EQ(g->columnCount(), 17);
  EXPECT_EQ(s->headerGrid()->text(1, 2), QStringLiteral("D6"));
  EXPECT_EQ(s->headerGrid()->text(1, 16), QStringLiteral("D51"));
  EXPECT_EQ(ui::visibleRowCount(*g), 3);
  EXPECT_TRUE(ui::isRowHidden(*g, 3));
  EXPECT_EQ(g->text(12, 2), QStringLiteral("Fc51"));
  EXPECT_EQ(g->text(12, 3), QStringLiteral("SD295"));  // D6
  EXPECT_EQ(g->backColour(12, 3), QColor(128, 128, 0));
  EXPECT_EQ(g->text(12, 8), QStringLiteral("SD345"));  // D19
  EXPECT_EQ(g->backColour(12, 8), QColor(128, 0, 128));
  EXPECT_EQ(g->foreColour(12, 8), QColor(255, 255, 255));
  EXPECT_EQ(g->text(12, 17), QString());  // L: no slot names it
  EXPECT_EQ(g->backColour(12, 17), QColor(192, 192, 192));

  g->moveTo({12, 8});
  EXPECT_EQ(g->backColour(12, 8), QColor(0, 255, 0));
  // Leaving the cell must bring back the colour of its code, not the plain grey.
  g->moveTo({12, 2});
  EXPECT_EQ(g->backColour(12, 8), QColor(128, 0, 128));
  s->hostWindow()->resize(1100, 600);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5");
  // Counted while the screen is open, to compare with the rows left once it has closed.
  const std::int64_t before = platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５")[0][0]);
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要５"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G5:1", "G5:0"}));
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５")[0][0]), before);
}

TEST_F(Overview5Screen, AnInternationalProjectShowsThe26Diameters) {
  // The set and the flag must both be in place before open(), as the screen then shows the
  // international grid in place of the domestic one.
  fill(true);
  flags.IntlBarFlag = true;
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->dataGrid();
  EXPECT_EQ(g, s->vaSpread1_International);
  EXPECT_FALSE(s->vaSpread1->isVisible());
  EXPECT_EQ(g->columnCount(), 28);
  EXPECT_EQ(s->headerGrid()->text(1, 27), QStringLiteral("D57"));
  // Column 28 is D57, the last of the 26 diameters after the two leading columns.
  EXPECT_EQ(g->text(1, 28), QStringLiteral("SD345"));
  s->hostWindow()->resize(1100, 600);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5_International");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
