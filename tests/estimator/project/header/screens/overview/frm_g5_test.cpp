// Overview page 5, opened through the frame's "物件概要５": the matrix of the project's set with
// the unticked strengths out of sight, the cells named and coloured by their codes, the green
// cursor, and the closing that writes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include <QScrollBar>
#include <QTableView>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g5_material.h"
#include "ui/testing/scripted_dialogs.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/widgets/twips.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

class Overview5Screen : public OverviewFixture {
 protected:
  Overview5Screen() {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', '2', 'C')");
    fill(false);
  }
  // Every strength and diameter of the set, SD295 (3) below D19, SD345 (4) from D19, L for D51.
  // One transaction: row by row, each insert would be a synced commit of its own.
  void fill(bool international) {
    platform::db::Transaction tx = project.begin();
    project.exec("DELETE FROM 物件概要５");
    auto insert = project.prepare("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?, ?, ?)");
    for (int s = 1; s <= 35; ++s)
      for (int d : h::projectDiameters(international)) {
        insert.bindAll({platform::db::val(h::Num_Chr(s)), platform::db::val(d),
                        platform::db::val(d == 51 ? "L" : d < 19 ? "3" : "4")});
        insert.execute();
        insert.reset();
      }
    tx.commit();
  }
  os::Frm_G5* open() { return openThrough<os::Frm_G5>("Com_G5_Click", "Frm_G5"); }
};

// Narrower than the page, the window scrolls the grids sideways; wide enough, it does not.
TEST_F(Overview5Screen, ANarrowWindowScrollsThePageSideways) {
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  s->hostWindow()->resize(700, 500);
  settle();
  EXPECT_TRUE(s->HScroll1->horizontalScrollBar()->isVisible());
  frame.resize(1300, 760);
  s->hostWindow()->resize(1100, 500);
  settle();
  EXPECT_FALSE(s->HScroll1->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview5Screen, ShowsTheTickedStrengthsInColour) {
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要５"), "admin");
  ui::Grid* g = s->dataGrid();
  EXPECT_EQ(g, s->vaSpread1);
  EXPECT_FALSE(s->vaSpread1_International->isVisible());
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
  g->moveTo({12, 2});
  EXPECT_EQ(g->backColour(12, 8), QColor(128, 0, 128));
  s->hostWindow()->resize(1100, 600);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5");
  const std::int64_t before = platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５")[0][0]);
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要５"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G5:1", "G5:0"}));
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５")[0][0]), before);
}

// The page's own window: the grids at their twip places; more than 20 strengths in sight give
// the name grid a vertical scroll bar and 255 twips more width, the international grid is 255
// twips higher for its horizontal bar; the page keeps its 35 rows.
TEST(Overview5Page, TheGridsPlacesFollowTheSetAndTheStrengthsInSight) {
  struct Case {
    int visible;
    bool international;
    int headerLeft, headerWidth, width, height, formWidth;
    bool vertical, horizontal;
  };
  const Case cases[] = {{12, false, 20, 14775, 14775, 5715, 15500, false, false},
                        {20, false, 20, 14775, 14775, 5715, 15500, false, false},
                        {35, false, 20, 14775, 15030, 5715, 15500, true, false},
                        {3, true, 0, 14550, 14550, 5970, 15300, false, true},
                        {35, true, 0, 14550, 14805, 5970, 15300, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visible) + (c.international ? " intl" : ""));
    const os::Overview5GridGeometry g = os::overview5GridGeometry(os::Overview5Place::Page, c.visible, c.international);
    EXPECT_EQ(g.rows, 35);
    EXPECT_EQ(g.headerLeft, c.headerLeft);
    EXPECT_EQ(g.headerTop, 720);
    EXPECT_EQ(g.headerWidth, c.headerWidth);
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, 975);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.verticalBar, c.vertical);
    EXPECT_EQ(g.horizontalBar, c.horizontal);
    EXPECT_EQ(g.formWidth, c.formWidth);
    EXPECT_EQ(g.formHeight, 8235);
  }
}

TEST_F(Overview5Screen, TheWindowPlacesItsGridsByTheStrengthsInSight) {
  const auto px = [](int twips) { return ui::twipsToPixels(twips); };
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->dataGrid();
  EXPECT_EQ(g->rowCount(), 35);
  EXPECT_EQ(g->geometry(), QRect(0, px(975), px(14775), px(5715)));
  EXPECT_EQ(s->headerGrid()->geometry(), QRect(px(20), px(720), px(14775), px(270)));
  EXPECT_EQ(g->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  ASSERT_TRUE(s->requestClose());
  settle();

  project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1");
  s = open();
  ASSERT_TRUE(s);
  g = s->dataGrid();
  EXPECT_EQ(ui::visibleRowCount(*g), 35);
  EXPECT_EQ(g->width(), px(15030));
  EXPECT_EQ(g->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  s->hostWindow()->resize(1060, 560);
  settle();
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5_all_strengths");
  ASSERT_TRUE(s->requestClose());
  settle();

  fill(true);
  flags.IntlBarFlag = true;
  s = open();
  ASSERT_TRUE(s);
  g = s->dataGrid();
  EXPECT_EQ(g->geometry(), QRect(0, px(975), px(14805), px(5970)));
  EXPECT_EQ(s->headerGrid()->geometry(), QRect(0, px(720), px(14550), px(270)));
  EXPECT_EQ(g->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview5Screen, AnInternationalProjectShowsThe26Diameters) {
  fill(true);
  flags.IntlBarFlag = true;
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->dataGrid();
  EXPECT_EQ(g, s->vaSpread1_International);
  EXPECT_FALSE(s->vaSpread1->isVisible());
  EXPECT_EQ(g->columnCount(), 28);
  EXPECT_EQ(s->headerGrid()->text(1, 27), QStringLiteral("D57"));
  EXPECT_EQ(g->text(1, 28), QStringLiteral("SD345"));
  s->hostWindow()->resize(1100, 600);
  settle();
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5_International");
  ASSERT_TRUE(s->requestClose());
}

// The international grid is wider than its place: scrolled sideways, every diameter's heading
// stays above its column. The heading line has one column ("ｺﾝｸﾘｰﾄ") over the grid's button and
// strength columns, so with the strength column alone at the left the grid steps on past it,
// or back to the start when it was scrolled back to it.
TEST_F(Overview5Screen, TheInternationalHeadingsFollowTheGridScrolledSideways) {
  fill(true);
  flags.IntlBarFlag = true;
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  s->hostWindow()->resize(1100, 600);
  settle();
  ui::Grid* grid = s->dataGrid();
  ui::Grid* heads = s->headerGrid();
  ASSERT_EQ(grid, s->vaSpread1_International);
  const auto headingAbove = [&](int col) {
    QTableView* g = grid->view();
    QTableView* h = heads->view();
    const int gridX = g->viewport()->mapToGlobal(g->visualRect(g->model()->index(0, col - 1)).topLeft()).x();
    const int headX = h->viewport()->mapToGlobal(h->visualRect(h->model()->index(0, col - 2)).topLeft()).x();
    return std::abs(headX - gridX) <= 2;
  };
  for (const int left : {3, 5, 7}) {
    grid->setLeftColumn(left);
    settle();
    ASSERT_EQ(grid->leftColumn(), left);
    EXPECT_EQ(heads->leftColumn(), left - 1) << "left " << left;
    for (const int col : {left, left + 2})
      EXPECT_TRUE(headingAbove(col)) << "left " << left << " column " << col << " "
                                     << heads->text(1, col - 1).toStdString();
  }
  // The strength column alone at the left: from the start the grid goes on to column 4, from
  // further right back to the start; at the start both are at their first column.
  struct Step {
    int from, to, left, headLeft;
  };
  for (const Step& t : {Step{1, 2, 4, 3}, Step{4, 2, 1, 1}, Step{3, 2, 1, 1}, Step{6, 1, 1, 1}}) {
    grid->setLeftColumn(t.from);
    settle();
    grid->setLeftColumn(t.to);
    settle();
    EXPECT_EQ(grid->leftColumn(), t.left) << t.from << " to " << t.to;
    EXPECT_EQ(heads->leftColumn(), t.headLeft) << t.from << " to " << t.to;
    if (t.left >= 3) {
      EXPECT_TRUE(headingAbove(t.left)) << t.from << " to " << t.to;
    }
  }
  tests::saveScreenshot(*s->hostWindow(), "Frm_G5_International_scrolled");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

using namespace tests;
namespace h = estimator::project::header;

class Overview5Dialogs : public Overview5Screen {
 protected:
  Overview5Dialogs() { project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4', '5')"); }
  std::string stored(const char* strength, int d) {
    return platform::db::asText(project.query("SELECT 材種コード FROM 物件概要５ WHERE コンクリート強度 = ?1 AND 径 = ?2",
                                              {platform::db::val(strength), platform::db::val(d)})[0][0]);
  }
  // "行コピー" with the copy dialog answered: the grid row `from` copied onto row `to`.
  static void copyRow(os::Frm_G5& s, int from, int to) {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5"), std::optional<os::CopyChoice>(os::CopyChoice{from, to}));
    s.copyRow();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
};

TEST_F(Overview5Dialogs, TheRowButtonAndTheDoubleClickTakeTheDialogsCodes) {
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->dataGrid();
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_G5_S1"), std::vector<std::string>(15, "5"));
    dialogs.expectRun(QStringLiteral("Frm_G5_S2"), std::string("3"));
    dialogs.expectRun(QStringLiteral("Frm_G5_S2"), std::string());  // cancelled
    s->bulkRow(12);
    s->singleCell(12, 8);
    s->singleCell(12, 9);
    // Unticked strengths and the label columns open nothing.
    s->bulkRow(3);
    s->singleCell(12, 2);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->code(12, 3), "5");
  EXPECT_EQ(g->text(12, 3), QStringLiteral("SD390"));
  EXPECT_EQ(g->backColour(12, 3), QColor(0, 0, 255));
  EXPECT_EQ(s->code(12, 8), "3");
  EXPECT_EQ(g->text(12, 8), QStringLiteral("SD295"));
  EXPECT_EQ(s->code(12, 9), "5");
  ASSERT_TRUE(s->requestClose());
}

// After the single dialog the cell shows its material's colour, also while it is the current
// cell, chosen or cancelled; the green comes back when the cursor moves in again.
TEST_F(Overview5Dialogs, TheSingleDialogLeavesTheCellInItsMaterialsColour) {
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->dataGrid();
  struct Case {
    std::string answer, code;
  };
  for (const Case& c : {Case{"5", "5"}, Case{"", "5"}}) {
    SCOPED_TRACE(c.answer.empty() ? "cancelled" : c.answer);
    g->setActiveCell({12, 8});
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_G5_S2"), c.answer);
    s->singleCell(12, 8);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(s->code(12, 8), c.code);
    const h::Rgb rgb = h::materialColour(c.code);
    EXPECT_EQ(g->backColour(12, 8), QColor(rgb.r, rgb.g, rgb.b));
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview5Dialogs, TheBulkDialogWritesTwoRanges) {
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  os::Frm_G5_S1 d({&project, "物件概要５"}, h::materialChoices(m), m.diameters, "C", os::strengthTitle("C", "Fc51"));
  d.show();
  EXPECT_EQ(d.Lbl_TITLE->text(), QStringLiteral("コンクリート C  Fc51"));
  EXPECT_EQ(d.I_NO_1->itemText(0), QStringLiteral(" ６"));
  EXPECT_EQ(d.endLabel->text(), QStringLiteral("～  Ｄ   51"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QStringLiteral("径が入力不正です"), ui::Icon::Exclamation});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  d.I_NO_1->setCurrentIndex(7);  // D25
  EXPECT_EQ(d.Lbl_I_NO_2->text(), QStringLiteral("28"));
  d.Cmb_ZAI[0]->setCurrentIndex(0);  // 3
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), QStringLiteral("材種が入力不正です"), ui::Icon::Exclamation});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  d.Cmb_ZAI[1]->setCurrentIndex(2);  // 5
  tests::saveScreenshot(d, "Frm_G5_S1");
  d.update();
  EXPECT_EQ(d.written().size(), 15u);
  EXPECT_EQ(stored("C", 25), "3");
  EXPECT_EQ(stored("C", 28), "5");
  EXPECT_EQ(stored("C", 51), "5");
  EXPECT_EQ(stored("1", 28), "4");
}

// The ends of range ① as the list shows them: the domestic list a blank and the number (one
// digit full-width), the international one the diameters as plain numbers.
TEST_F(Overview5Dialogs, TheRangeEndsAreListedAsEachSetShowsThem) {
  const struct Case {
    bool international;
    int item;
    const char* text;
  } cases[] = {{false, 0, " ６"}, {false, 2, " 10"}, {false, 14, " 51"},
               {true, 0, "6"},    {true, 1, "8"},    {true, 3, "10"},   {true, 25, "57"}};
  for (const Case& c : cases) {
    const h::BarMaterialMatrix m = h::readOverview5(project, c.international);
    os::Frm_G5_S1 d({&project, "物件概要５"}, h::materialChoices(m), h::projectDiameters(c.international), "C", QString());
    ASSERT_EQ(d.I_NO_1->count(), c.international ? 26 : 15);
    EXPECT_EQ(d.I_NO_1->itemText(c.item), QString::fromUtf8(c.text)) << (c.international ? "international " : "domestic ") << c.item;
  }
}

TEST_F(Overview5Dialogs, TheLastDiameterTakesTheWholeRow) {
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  os::Frm_G5_S1 d({&project, "物件概要５"}, h::materialChoices(m), m.diameters, "C", QString());
  d.I_NO_1->setCurrentIndex(14);
  EXPECT_EQ(d.Lbl_I_NO_2->text(), QString());
  EXPECT_FALSE(d.Cmb_ZAI[1]->isEnabled());
  d.Cmb_ZAI[0]->setCurrentIndex(2);
  d.update();
  EXPECT_EQ(stored("C", 6), "5");
  EXPECT_EQ(stored("C", 51), "5");
}

TEST_F(Overview5Dialogs, TheSingleDialogStartsOnTheFirstChoiceForAnUntickedMaterial) {
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  os::Frm_G5_S2 d({&project, "物件概要５"}, h::materialChoices(m), 51, "C", "L", QString());
  d.show();
  EXPECT_EQ(d.T_NO->text(), QStringLiteral("51"));
  EXPECT_EQ(d.Cmb_ZAI->currentIndex(), 0);
  tests::saveScreenshot(d, "Frm_G5_S2");
  d.update();
  EXPECT_EQ(d.result(), "3");
  EXPECT_EQ(stored("C", 51), "3");
}

TEST_F(Overview5Dialogs, AFailedSingleWriteKeepsTheDialogAndTheCode) {
  const h::BarMaterialMatrix m = h::readOverview5(project, false);
  os::Frm_G5_S2 d({&project, "物件概要５"}, h::materialChoices(m), 19, "C", "4", QString());
  d.show();
  d.Cmb_ZAI->setCurrentIndex(2);
  project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要５ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), "4");
  EXPECT_EQ(stored("C", 19), "4");
}

TEST_F(Overview5Dialogs, AnInternationalRowCopyWritesTheTargetsTwentySixDiameters) {
  fill(true);
  flags.IntlBarFlag = true;
  project.exec("UPDATE 物件概要５ SET 材種コード = '5' WHERE コンクリート強度 = '1'");
  project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = '3'");
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  copyRow(*s, 1, 3);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５ WHERE コンクリート強度 = '3' AND 材種コード = '5'")[0][0]), 26);
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要５ WHERE コンクリート強度 = '2' AND 材種コード = '5'")[0][0]), 0);
  EXPECT_EQ(s->code(3, 28), "5");
  EXPECT_EQ(s->dataGrid()->text(3, 28), QStringLiteral("SD390"));
  ASSERT_TRUE(s->requestClose());
}

// A diameter of the source row without a material (blank, NULL or a code that is none) copies as
// such: the target row's stored code follows its grid, none left behind.
TEST_F(Overview5Dialogs, ARowCopyCarriesADiameterWithoutAMaterial) {
  project.exec("UPDATE 物件概要５ SET 材種コード = ' ' WHERE コンクリート強度 = '1' AND 径 = 13");
  project.exec("UPDATE 物件概要５ SET 材種コード = NULL WHERE コンクリート強度 = '1' AND 径 = 22");
  project.exec("UPDATE 物件概要５ SET 材種コード = '?' WHERE コンクリート強度 = '1' AND 径 = 25");
  os::Frm_G5* s = open();
  ASSERT_TRUE(s);
  copyRow(*s, 1, 3);
  const std::vector<int> diameters = h::projectDiameters(false);
  for (int d : {13, 22, 25}) {
    EXPECT_EQ(QString::fromStdString(stored("3", d)).trimmed(), QString()) << d;
    const int col = 3 + int(std::find(diameters.begin(), diameters.end(), d) - diameters.begin());
    EXPECT_EQ(s->code(3, col), "") << d;
  }
  EXPECT_EQ(stored("3", 10), "3");
  EXPECT_EQ(stored("3", 19), "4");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
