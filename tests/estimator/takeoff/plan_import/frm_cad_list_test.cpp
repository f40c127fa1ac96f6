// The import dialog on a fixture project: the element boxes, the preview and its ticks, the run
// and the closing without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "estimator/takeoff/plan_import/screens/frm_cad_list.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::takeoff::plan_import::screens {
namespace {

// Builds one tab-separated line of the column file, placed at X1 Y1. Nine tabs stand before the
// loop, which adds 92 more, so the line has 102 fields, those from the tenth on empty.
std::string columnLine(const char* id, const char* line, const char* storey) {
  std::string s = std::string(id) + "\t\tC\tC9\t" + line + "\t" + storey + "\t\tX1\tY1\t";
  for (int i = 10; i <= 101; ++i) s += "\t";
  return s + "\n";
}

class FrmCadList : public ::testing::Test {
 protected:
  FrmCadList() {
    p.threeStoreys();
    std::filesystem::create_directories(set);
    platform::text::writeCp932File(set / "断面リスト.csv", "C\tC9\t1\t600\t600\t\t\t\t\t1\n");
    int key = 0;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      p.row("柱拾い", {{"キー", std::to_string(++key)}, {"区分Ｃ９", "C9"}, {"Ｔ", "T"}, {"記号", "X" + n + " Y1"}});
      p.row("柱拾い", {{"キー", std::to_string(++key)}, {"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C" + n}, {"階１", " 1"}});
    }
  }
  // Reads the marks in key order, trimmed so that the padding of the stored field does not matter.
  std::vector<std::string> marks() {
    std::vector<std::string> m;
    for (const auto& r : p.conn().query("SELECT trim(記号) FROM 柱拾い ORDER BY キー")) m.push_back(platform::db::asText(r[0]));
    return m;
  }
  // Clicks the boxes instead of setting them, so the dialog's own reactions run. Going upwards, 床
  // (3) is unticked before 増打 (7), which avoids the message about the thickening. To keep 3 itself
  // ticked without that message, the floors must go to the slab data.
  void only(Frm_CAD_List& d, std::size_t element) {
    for (std::size_t i = 0; i < Frm_CAD_List::kElements; ++i)
      if (d.Check1[i]->isChecked() != (i == element)) d.Check1[i]->click();
  }
  tests::ExportProject p;
  // Taken from p's folder, so p must be declared first.
  std::filesystem::path set = p.dir().path() / "P";
  ui::ScriptedMessages boxes;
};

TEST_F(FrmCadList, OpensWithEveryElementToKeepProtectedRows) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.show();
  EXPECT_EQ(d.windowTitle(), "伏図データ取込 [P]");
  for (std::size_t i = 0; i < Frm_CAD_List::kElements; ++i) {
    EXPECT_TRUE(d.Check1[i]->isChecked());
    EXPECT_TRUE(d.keepProtected[i]->isChecked());
  }
  EXPECT_TRUE(d.Command5->isVisible());
  tests::saveScreenshot(d, "Frm_CAD_List");
  // The dialog has to fit a screen of 1366 by 768.
  EXPECT_LE(d.width(), 1366);
  EXPECT_LE(d.height(), 768);
}

// Unticking a kind changes its row's text, not its height: the rows below stay under the mouse.
TEST_F(FrmCadList, UntickingAKindMovesNoRow) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.show();
  QApplication::processEvents();
  // The positions are read once the pending layout events have run, and in the dialog's own
  // coordinates, so they can be compared with those after the clicks.
  std::vector<int> before;
  for (QCheckBox* c : d.Check1) before.push_back(c->mapTo(&d, QPoint(0, 0)).y());
  d.Check1[1]->click();
  d.Check1[4]->click();
  QApplication::processEvents();
  EXPECT_TRUE(d.notImported[1]->isVisible());
  for (std::size_t i = 0; i < Frm_CAD_List::kElements; ++i) EXPECT_EQ(d.Check1[i]->mapTo(&d, QPoint(0, 0)).y(), before[i]) << i;
  tests::saveGuidePicture(d, "Frm_CAD_List_kinds_unticked");
}

// "条件設定" edits the project's build-out standards, saved when the screen closes.
TEST_F(FrmCadList, ConditionsEditTheProjectsBuildoutStandards) {
  // With the stored standards gone, the 13 read back at the end can only come from the screen
  // opened here.
  p.conn().exec("DELETE FROM 壁フカシ基準");
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.show();
  bool opened = false;
  // Must be set up before the click: the button opens a modal dialog and click() does not return
  // until that closes. The timer fires inside the dialog's event loop, fills the field and closes
  // it.
  QTimer::singleShot(0, [&] {
    if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = w->objectName() == QStringLiteral("Frm_CAD_List_Sub2");
      if (auto* box = w->findChild<QLineEdit*>(QStringLiteral("縦筋固定径"))) box->setText(QStringLiteral("13"));
      tests::saveScreenshot(*w, "Frm_CAD_List_Sub2_from_import");
      // Closing both saves the standards and lets the click on the button return.
      w->close();
    }
  });
  d.Command5->click();
  // Stays false if no modal dialog was up when the timer fired, which tells that failure apart
  // from a value not saved.
  EXPECT_TRUE(opened);
  const auto r = p.conn().query("SELECT 縦筋固定径 FROM 壁フカシ基準 WHERE キー = 1");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(platform::db::asText(r[0][0]), "13");
}

TEST_F(FrmCadList, NothingTickedIsRefusedAfterTheQuestion) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  for (QCheckBox* c : d.Check1) c->click();  // 床 goes before 増打: no question
  // The boxes are expected in this order: the question first, and only after Yes the refusal for
  // want of a ticked element.
  boxes.expect({"", "指定した条件で", ui::Icon::Information, ui::Buttons::YesNo}, ui::Answer::Yes);
  boxes.expect({"", "取込みする部位を１つ以上チェックして下さい."});
  d.Command1->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(marks().size(), 10u);
}

TEST_F(FrmCadList, FloorsOneByOneKeepTheThickeningTicked) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  // With 床 still ticked, the click on 増打 brings this message and the box ends up ticked again.
  boxes.expect({"", "床一本拾い取込時は増打取込も選択してください。", ui::Icon::Information});
  d.Check1[7]->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(d.Check1[7]->isChecked());
  // Once the floors are unticked, the thickening can be unticked without a message; no further box
  // is scripted here.
  d.Check1[3]->click();
  d.Check1[7]->click();
  EXPECT_FALSE(d.Check1[7]->isChecked());
  d.Check1[3]->click();  // ticking the floors ticks the thickening
  EXPECT_TRUE(d.Check1[7]->isChecked());
}

// The footings' preview: the take-off row's columns and its list row's shape and sizes, within
// the screen (the grid scrolls across its columns).
TEST_F(FrmCadList, FootingPreviewShowsTheListSizes) {
  // The list row and the take-off row share the mark F1 and the storey F, which is how the preview
  // finds the sizes.
  p.row("基礎リスト", {{"キー", "1"}, {"記号", "F1"}, {"階１", "F "}, {"階２", ""}, {"形状コード", ""}, {"断面短辺１", " 1500"},
                        {"断面長辺１", " 1800"}, {"断面高さ１", " 800"}});
  p.row("基礎拾い", {{"キー", "1"}, {"区分Ｂ９", "B9"}, {"記号", "F1"}, {"階", "F "}, {"台数", "  2"}});
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.resize(1200, 600);
  d.show();
  d.ComBui[0]->click();
  ASSERT_TRUE(d.SSPanel1->isVisible());
  ASSERT_EQ(d.previewGrid->rowCount(), 1);
  EXPECT_EQ(d.previewGrid->columnCount(), 23);  // the tick, the row number and 21 columns
  // Two grid columns precede the preview's own, so grid column 17 is the fifteenth preview column.
  EXPECT_EQ(d.previewGrid->headerText(17), QStringLiteral("断面短辺１"));
  EXPECT_EQ(d.previewGrid->text(1, 17), QStringLiteral(" 1500"));
  tests::saveScreenshot(d, "Frm_CAD_List_footing_preview");
  EXPECT_LE(d.width(), 1366);
  EXPECT_TRUE(d.Command1->isVisible());
}

TEST_F(FrmCadList, TickedPreviewLinesStayAndTheImportFollows) {
  // The file name is the set's name, an underscore and the kind. Its single line brings in the new
  // column C9 at X1 Y1.
  platform::text::writeCp932File(set / "P_柱.csv", columnLine("1", "1", " 1"));
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.resize(1200, 600);
  d.show();
  only(d, 1);
  d.ComBui[1]->click();
  ASSERT_TRUE(d.SSPanel1->isVisible());
  // One preview row for each column line: ten stored rows make five.
  ASSERT_EQ(d.previewGrid->rowCount(), 5);
  EXPECT_EQ(d.previewGrid->text(2, 3).left(5), "X2 Y1");
  d.previewGrid->setText(2, 1, "1");
  // The tick buttons start from the active row. Rows 4 and 3 get ticked, row 2 already is and ends
  // the run, and row 1 stays without a tick.
  d.previewGrid->setActiveCell({4, 1});
  d.ComChk[2]->click();  // ▲ from row 4 stops at the ticked row 2
  EXPECT_EQ(d.previewGrid->text(3, 1), "1");
  EXPECT_EQ(d.previewGrid->text(1, 1), "0");
  tests::saveScreenshot(d, "Frm_CAD_List_preview");
  EXPECT_LE(d.width(), 1366);

  boxes.expect({"", "指定した条件で", std::nullopt, ui::Buttons::YesNo}, ui::Answer::Yes);
  boxes.expect({"", "伏図データ取込み終了", ui::Icon::Information});
  d.Command1->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(d.outcome().done);
  EXPECT_EQ(marks(), (std::vector<std::string>{"X2 Y1", "C2", "X3 Y1", "C3", "X4 Y1", "C4", "X1 Y1", "C9"}));
  // The preview had split the lines into the work tables, and the finished import has to leave
  // them empty.
  EXPECT_TRUE(p.conn().query("SELECT Key1 FROM 柱拾い1").empty());
}

TEST_F(FrmCadList, CancelAfterAPreviewLeavesTheTable) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.ComBui[1]->click();
  // Makes sure that the preview did fill the work table; otherwise the emptiness checked after the
  // cancel would prove nothing.
  EXPECT_FALSE(p.conn().query("SELECT Key1 FROM 柱拾い1").empty());
  d.Command2->click();
  EXPECT_TRUE(p.conn().query("SELECT Key1 FROM 柱拾い1").empty());
  EXPECT_TRUE(p.conn().query("SELECT Key1 FROM 柱拾い2").empty());
  EXPECT_EQ(marks().size(), 10u);
}

TEST_F(FrmCadList, ARangeRowThatCannotBeExpandedRefusesThePreview) {
  // The row runs from storey 1 to storey 30, and 30 is not among the project's storeys, so the
  // range has no upper end to expand to.
  p.row("柱拾い", {{"キー", "11"}, {"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C6"}, {"階１", " 1"}, {"階２", "30"}});
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  boxes.expect({"", "最上階に入力した階が階基準に登録されていない", ui::Icon::Critical});
  // The ranges are checked before anything is split, so a refusal leaves neither a panel nor
  // half-filled work tables.
  d.ComBui[1]->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(d.SSPanel1->isVisible());
  EXPECT_TRUE(p.conn().query("SELECT Key1 FROM 柱拾い1").empty());  // nothing split
}

TEST_F(FrmCadList, AnEmptyTableHasNoPreview) {
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  boxes.expect({"", "壁拾いデータはありません.", ui::Icon::Information});
  // Button 4 belongs to the walls, for which the fixture stores no rows.
  d.ComBui[4]->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(d.SSPanel1->isVisible());
}

TEST_F(FrmCadList, FloorsToTheSlabDataPreviewThoseTables) {
  // The option is stored before the dialog is built; Flg01 = 1 sends the floors to the slab data.
  p.conn().exec("INSERT INTO オプション (MainKey, Flg01) VALUES (1, 1)");
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  EXPECT_EQ(d.floorDest(), 1);
  boxes.expect({"", "スラブ資料拾いデータはありません."});
  d.ComBui[3]->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  d.Check1[7]->click();  // the thickening is free with the slab data
  EXPECT_FALSE(d.Check1[7]->isChecked());
}

// Every destination but the slab data sends the floors one by one, and with them the build-out.
TEST_F(FrmCadList, OnlySlabDataFreesTheThickening) {
  // The values are put into the SQL as text, which lets NULL stand beside the numbers.
  for (const char* stored : {"NULL", "0", "2", "9"}) {
    // All passes share one project, so the option row of the pass before must go before the next
    // is stored.
    p.conn().exec("DELETE FROM オプション");
    p.conn().exec(std::string("INSERT INTO オプション (MainKey, Flg01) VALUES (1, ") + stored + ")");
    Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
    boxes.expect({"", "床一本拾い取込時は増打取込も選択してください。", ui::Icon::Information});
    d.Check1[7]->click();
    EXPECT_TRUE(boxes.verify()) << stored << ": " << boxes.report();
    EXPECT_TRUE(d.Check1[7]->isChecked()) << stored;
  }
}

// While the rows a preview does not keep are deleted, the bar goes through the preview's rows
// and the status names the table they go from.
TEST_F(FrmCadList, DeletionTellsRowsAndTables) {
  // Besides choosing the tables, this lets only(d, 3) untick the thickening while the floors stay
  // ticked, without a message.
  p.conn().exec("INSERT INTO オプション (MainKey, Flg01) VALUES (1, 1)");
  p.row("スラブ拾い", {{"キー", "1"}, {"記号", "S1"}, {"階１", " 1"}});
  p.row("スラブ拾い", {{"キー", "2"}, {"記号", "S2"}, {"階１", " 1"}});
  p.row("礎版拾い", {{"キー", "1"}, {"記号", "FS1"}, {"階", "F "}});
  // Both floor files are empty: the import brings nothing in, so the tables can be checked for
  // emptiness at the end.
  platform::text::writeCp932File(set / "P_床.csv", "");
  platform::text::writeCp932File(set / "P_礎版.csv", "");
  Frm_CAD_List d(p.conn(), set, QStringLiteral("P"));
  d.show();
  only(d, 3);
  d.ComBui[3]->click();
  ASSERT_EQ(d.previewGrid->rowCount(), 3);
  std::vector<std::string> steps;
  // Connected after the preview, so only the import is heard. The filter keeps the steps whose
  // status speaks of deleting, leaving out bars that run to 100 and the return to 0.
  QObject::connect(d.PBar1, &QProgressBar::valueChanged, [&](int v) {
    if (d.Lbl_Run->text().contains(QStringLiteral("削除中")) && d.PBar1->maximum() != 100 && v > 0)
      steps.push_back(d.Lbl_Run->text().toStdString() + " " + std::to_string(v) + "/" + std::to_string(d.PBar1->maximum()));
  });
  boxes.expect({"", "指定した条件で", std::nullopt, ui::Buttons::YesNo}, ui::Answer::Yes);
  boxes.expect({"", "伏図データ取込み終了", ui::Icon::Information});
  d.Command1->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The count runs on across the tables: the slab rows are 1 and 2 of 3, and the single 礎版 row is
  // 3 of 3, not 1 of 1.
  EXPECT_EQ(steps, (std::vector<std::string>{"スラブ拾いデータ削除中 1/3", "スラブ拾いデータ削除中 2/3", "礎版拾いデータ削除中 3/3"}));
  EXPECT_TRUE(p.conn().query("SELECT キー FROM スラブ拾い").empty());
  EXPECT_TRUE(p.conn().query("SELECT キー FROM 礎版拾い").empty());
}

}  // namespace
}  // namespace estimator::takeoff::plan_import::screens
