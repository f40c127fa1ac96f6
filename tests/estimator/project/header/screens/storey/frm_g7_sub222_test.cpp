// The simple-mode storey screen, opened through the frame's "階基準" in the simple input mode:
// lines from the roof down, the labels with their girder levels, the Enter moves of both
// directions with the upward carry, the stored defaults, the closing check and "詳細".
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "estimator/project/header/floor_composition.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/header/storey_form.h"
#include "estimator/project/header/screens/storey/frm_g7_sub222.h"
#include "estimator/project/header/screens/storey/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "platform/config/ini_file.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/planted_pictures.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "ui/widgets/twips.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;
namespace sst = estimator::project::header::screens::storey;
using C = h::GridCell;

// Enter and Shift+Enter of both directions on a grid of 6 lines (R, 4 storeys, F).
TEST(SimpleStoreyMoves, FollowTheDirectionTable) {
  struct Case {
    C from;
    bool up, back;
    C to;
  };
  const Case cases[] = {
      {{6, 2}, false, false, {6, 3}},  {{6, 5}, false, false, {6, 7}},  {{1, 5}, false, false, {1, 5}},
      {{3, 7}, false, false, {3, 9}},  {{3, 11}, false, false, {2, 2}}, {{2, 11}, false, false, {1, 5}},
      {{3, 2}, false, true, {4, 11}},  {{3, 7}, false, true, {3, 5}},   {{1, 5}, false, true, {2, 11}},
      {{3, 4}, false, true, {3, 3}},   {{6, 2}, true, false, {5, 2}},   {{1, 5}, true, false, {6, 6}},
      {{1, 11}, true, false, {1, 11}}, {{3, 3}, true, true, {4, 3}},    {{6, 11}, true, true, {2, 9}},
      {{6, 7}, true, true, {1, 5}},    {{6, 2}, true, true, {6, 2}},
      // Locked cells of the roof line: from line 2 up to the bottom of the next column.
      {{2, 2}, true, false, {6, 3}},   {{2, 7}, true, false, {6, 9}},   {{2, 11}, true, false, {2, 11}},
      {{2, 5}, true, false, {1, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(h::simpleEnterMove(c.from, c.up, c.back, 6), c.to)
        << c.from.line << "," << c.from.col << (c.up ? " up" : " right") << (c.back ? " back" : "");
}

TEST(SimpleStoreyLines, LabelTheGirderLevelAndStoreTheDefaults) {
  const std::vector<h::StoreyRow> rows = h::composeStoreys(1, 2, 2, {});  // F B1 1 2 P1 P2 PR
  h::StoreyLists lists;
  lists.strengths = {{"C", "C:Fc24"}};
  const auto lines = h::simpleStoreyLines(rows, lists);
  ASSERT_EQ(lines.size(), 7u);
  std::vector<std::string> labels;
  for (const auto& l : lines) labels.push_back(l[0]);
  EXPECT_EQ(labels, (std::vector<std::string>{"PR階", "P2階／ PRG", "P1階／ 2PG", " 2階／ RG", " 1階／ 2G", "B1階／ 1G", "F 階／ FG"}));
  EXPECT_EQ(lines[0][9], "");
  EXPECT_EQ(lines[1][9], "S");
  h::SimpleStoreyLine l = lines[3];
  l[6] = "60";
  l[8] = "G1";
  l[7] = "B ";
  const auto v = h::simpleStoredValues(l, false, lists);
  EXPECT_EQ(v[3], "    1");
  EXPECT_EQ(v[4], "C");
  EXPECT_EQ(v[5], "C");
  EXPECT_EQ(v[9], "      60");
  EXPECT_EQ(v[12], "G1      ");
  EXPECT_EQ(v[14], "       0");
  const auto roof = h::simpleStoredValues(lines[0], true, lists);
  EXPECT_EQ(roof[3], "     ");
  EXPECT_EQ(roof[4], " ");
  EXPECT_EQ(roof[5], "C");
  EXPECT_EQ(roof[9], "        ");
}

class SimpleStoreyScreen : public ScreenFixture {
 protected:
  SimpleStoreyScreen() {
    h::writeNewOverview1(project, {"", "", "", "", ""}, {"", "", "", "", ""});
    h::KaiKousei_Set(project, 0, 3, 0, 1);  // R, 3, 2, 1, F
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('2', 'C')");
    ctx.simpleMode = [] { return true; };
    guide = {std::filesystem::path(dir.path().toStdString()) / "VODIRIDA.ini",
             std::filesystem::path(dir.path().toStdString()) / "GIF_KAIKIJUN"};
    sst::registerSimpleScreen(openers, [this] { return guide; });
  }
  sst::Frm_G7_Sub222* open() { return openThrough<sst::Frm_G7_Sub222>("Com_G7_Click", "Frm_G7_Sub222"); }
  std::string stored(int key, const char* column) {
    return project.query(std::string("SELECT ") + column + " AS v FROM 階基準 WHERE キー = ?", {platform::db::val(key)})[0].text("v");
  }
  QTemporaryDir dir;
  sst::StoreyGuide guide;
};

TEST_F(SimpleStoreyScreen, OpensOnTheFoundationHeightAndCarriesItUp) {
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(s->lines(), 5);
  EXPECT_EQ(s->spdFloorBase->text(1, 1), QStringLiteral("R 階"));
  EXPECT_EQ(s->spdFloorBase->text(2, 1), QStringLiteral(" 3階／ RG"));
  EXPECT_EQ(s->spdFloorBase->text(5, 1), QStringLiteral("F 階／ FG"));
  EXPECT_TRUE(s->spdFloorBase->isLocked(1, 2));
  EXPECT_FALSE(s->spdFloorBase->isLocked(1, 5));
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{5, 2}));
  EXPECT_EQ(s->guidePicture(), QStringLiteral("kiso_kaidaka.gif"));
  EXPECT_TRUE(std::filesystem::exists(guide.pictureFolder / "tujou_hari.gif"));
  EXPECT_EQ(s->vaSpread2->text(2, 1), QStringLiteral("C"));
  // Our guide texts were written into the settings file.
  EXPECT_NE(s->SSPnl_Guid_String->toPlainText().indexOf(QStringLiteral("高さ")), -1);

  s->spdFloorBase->setText(5, 2, "1500");
  for (int i = 0; i < 4; ++i) s->enterMove(false);
  EXPECT_EQ(s->spdFloorBase->text(4, 2), QStringLiteral("1500"));
  EXPECT_EQ(s->spdFloorBase->text(2, 2), QStringLiteral("1500"));
  // From the top storey Enter goes on at the bottom of the area column.
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{5, 3}));
  EXPECT_EQ(s->spdFloorBase->text(1, 2), QString());

  // A click on a strength fills the selected strength cells.
  s->spdFloorBase->setActiveCell({2, 4});
  s->spdFloorBase->select(ui::Block{2, 4, 4, 4});
  s->strengthChosen(2);
  EXPECT_EQ(s->spdFloorBase->text(3, 4), QStringLiteral("C:Fc51"));
  s->spdFloorBase->setActiveCell({3, 7});
  s->hostWindow()->resize(1060, 640);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G7_Sub222");
  s->spdFloorBase->setText(3, 7, "     600");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("階基準"), "");
  EXPECT_EQ(buttons.back(), "G7:0");
  EXPECT_EQ(stored(4, "階高"), " 1500");
  EXPECT_EQ(stored(4, "面積"), "    1");
  // Grid line 2 is storey 3 (キー 4); the foundation's empty strength takes the first ticked one.
  EXPECT_EQ(stored(4, "コンクリート垂直"), "C");
  EXPECT_EQ(stored(1, "コンクリート垂直"), "2");
  EXPECT_EQ(stored(3, "大梁記号寸法"), "     600");
  EXPECT_EQ(stored(3, "スラブ記号"), "       0");
  EXPECT_EQ(stored(5, "面積"), "     ");
  EXPECT_EQ(stored(5, "コンクリート垂直"), " ");
}

// A strength word far longer than the cell, committed by an input method onto the closed cell or
// into its editor, goes in as its keys typed: each key puts its strength in, the last one stays,
// nothing is said; three keys and tens of thousands alike. (Such a word ended the program.)
TEST_F(SimpleStoreyScreen, AStrengthWordFarLongerThanTheCellGoesInAsItsKeys) {
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->spdFloorBase;
  for (const int col : {4, 5})
    for (const bool open : {false, true})
      for (const int n : {3, 35000}) {
        SCOPED_TRACE(std::to_string(col) + " " + std::to_string(n) + (open ? " in the open editor" : " on the closed cell"));
        g->setText(2, col, QString());
        g->setActiveCell({2, col});
        g->view()->setFocus();
        g->setEditMode(open);
        QWidget* editor = g->view()->indexWidget(g->view()->currentIndex());
        ASSERT_EQ(editor != nullptr, open);
        ui::ScriptedMessages quiet;  // nothing is said
        ui::commitText(QStringLiteral("d").repeated(n) + QStringLiteral("c"), open ? editor : g->view());
        g->setEditMode(false);
        EXPECT_TRUE(quiet.shown().empty());
        EXPECT_EQ(g->text(2, col), QStringLiteral("C:Fc51"));
        EXPECT_EQ(g->activeCell(), (ui::Cell{2, col}));
      }
  for (int line = 1; line <= 5; ++line) g->setText(line, 2, "3000");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(stored(4, "コンクリート垂直"), "C");
  EXPECT_EQ(stored(4, "コンクリート水平"), "C");
}

// A depth typed under a blank kind becomes its number right-aligned in the 8 characters, a 0
// too, and is stored so.
TEST_F(SimpleStoreyScreen, ADepthTypedIsItsNumberRightAligned) {
  struct Case {
    const char* typed;
    const char* cell;
    const char* stored;
  };
  for (const Case& c : {Case{"0", "       0", "       0"}, Case{"00", "       0", "       0"}, Case{"0600", "     600", "     600"},
                        Case{"", "        ", "       0"}}) {
    SCOPED_TRACE(c.typed);
    sst::Frm_G7_Sub222* s = open();
    ASSERT_TRUE(s);
    for (int col : {7, 9}) {
      s->spdFloorBase->setText(3, col - 1, QString());
      s->spdFloorBase->setText(3, col, QString::fromUtf8(c.typed));
      emit s->spdFloorBase->cellEdited(3, col);
      EXPECT_EQ(s->spdFloorBase->text(3, col), QString::fromUtf8(c.cell)) << col;
    }
    ASSERT_TRUE(s->requestClose());
    settle();
    EXPECT_EQ(stored(3, "大梁記号寸法"), c.stored);
    EXPECT_EQ(stored(3, "小梁記号寸法"), c.stored);
  }
}

TEST_F(SimpleStoreyScreen, ABlankHeightAsksOnceBeforeClosing) {
  estimator::shell::guide::GuideSettings(guide.guideFile).SimpleCheck_Set(true);
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  s->spdFloorBase->setText(4, 2, "3000");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("階高が入力されていない階があります。"), ui::Icon::Exclamation,
                  ui::Buttons::YesNo},
                 ui::Answer::No);
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored(2, "階高"), "     ");
  estimator::shell::guide::GuideSettings(guide.guideFile).SimpleCheck_Set(false);
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored(2, "階高"), " 3000");
}

// The check runs only with the switch on: a switch missing from the settings file is off.
TEST_F(SimpleStoreyScreen, ACheckSwitchMissingOrOffAsksNothing) {
  for (const char* value : {"", "0"}) {
    SCOPED_TRACE(value);
    const platform::config::IniFile ini(guide.guideFile);
    sst::Frm_G7_Sub222* s = open();
    ASSERT_TRUE(s);
    if (*value) ini.write("画面", "簡易ﾁｪｯｸ", value);
    else ini.deleteKey("画面", "簡易ﾁｪｯｸ");
    s->spdFloorBase->setText(4, 2, "3000");
    ui::ScriptedMessages boxes;
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(stored(2, "階高"), " 3000");
    project.exec("UPDATE 階基準 SET 階高 = '     '");
    settle();
  }
}

TEST_F(SimpleStoreyScreen, ASaveThatFailsKeepsTheScreenAndTheTable) {
  estimator::shell::guide::GuideSettings(guide.guideFile).SimpleCheck_Set(false);
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  s->spdFloorBase->setText(5, 2, "900");
  s->spdFloorBase->setText(2, 2, "3100");
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 階基準 WHEN new.キー = 4 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored(1, "階高"), "     ");
  EXPECT_EQ(s->spdFloorBase->text(5, 2), QStringLiteral("900"));
  EXPECT_EQ(lockHolder("階基準"), "admin");
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored(1, "階高"), "  900");
}

TEST_F(SimpleStoreyScreen, DetailOpensTheFormScreenWithTheLockKept) {
  estimator::shell::guide::GuideSettings(guide.guideFile).SimpleCheck_Set(false);
  int formOpened = 0;
  ctx.openStoreyForm = [&formOpened] { ++formOpened; };
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  s->spdFloorBase->setText(5, 2, "800");
  s->SSCommand1[2]->click();
  settle();
  EXPECT_EQ(formOpened, 1);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7_Sub222")));
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(stored(1, "階高"), "  800");
}

}  // namespace

namespace {

// Left and Right count only the value columns; Left from 2 and Right from 11 stay.
TEST(SimpleStoreyMoves, ArrowsCountOnlyTheValueColumns) {
  struct Case {
    int col;
    bool right;
    int to;
  };
  const Case cases[] = {{2, false, 2}, {2, true, 3},  {5, true, 7},  {7, false, 5}, {6, false, 5}, {6, true, 7},
                        {9, true, 11}, {11, true, 11}, {11, false, 9}, {10, false, 9}, {1, true, 2}};
  for (const Case& c : cases) EXPECT_EQ(h::simpleArrowColumn(c.col, c.right), c.to) << c.col << (c.right ? " right" : " left");
}

// Fewer than 20 lines: the grid as high as its lines and sitting low; 20 and more: its design.
TEST(SimpleStoreyGrid, SitsLowUntilTwentyLines) {
  struct Case {
    int lines, top, height;
  };
  const Case cases[] = {{0, 5870, 272}, {1, 5580, 573}, {5, 4420, 1659}, {6, 4130, 1901}, {19, 360, 5430}, {20, 360, 5730}, {40, 360, 5730}};
  for (const Case& c : cases) {
    const h::SimpleGridPlace p = h::simpleGridPlace(c.lines);
    EXPECT_EQ(p.top, c.top) << c.lines;
    EXPECT_EQ(p.height, c.height) << c.lines;
  }
}

TEST_F(SimpleStoreyScreen, TheGridSitsOnItsLinesAndTheArrowsShowTheGuideOfTheCellReached) {
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 700);
  frame.show();
  s->hostWindow()->resize(1060, 640);
  // The layout places the grid's room once the resize has gone through.
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->gridArea->height() > 300; }, 2000));
  // Five lines: 1659 twips high, 4420 twips from the top, which the grid's room begins at 360.
  EXPECT_EQ(s->spdFloorBase->geometry().top(), ui::twipsToPixels(4420 - 360));
  EXPECT_EQ(s->spdFloorBase->height(), ui::twipsToPixels(1659));
  s->spdFloorBase->setFocus();
  s->spdFloorBase->setActiveCell({3, 5});
  ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->spdFloorBase->view());
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{3, 7}));
  EXPECT_EQ(s->guidePicture(), QStringLiteral("tujou_hari.gif"));
  ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->spdFloorBase->view());
  ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->spdFloorBase->view());
  ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->spdFloorBase->view());
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{3, 11}));
  EXPECT_EQ(s->guidePicture(), QStringLiteral("tujou_slab.gif"));
  ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->spdFloorBase->view());
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{4, 11}));
  EXPECT_EQ(s->guidePicture(), QStringLiteral("kisoue_slab.gif"));
  s->spdFloorBase->setActiveCell({4, 2});
  ui::pressKey(Qt::Key_Left, Qt::NoModifier, s->spdFloorBase->view());
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{4, 2}));
  tests::saveScreenshot(*s->hostWindow(), "Frm_G7_Sub222_lines");
  for (int line = 2; line <= 5; ++line) s->spdFloorBase->setText(line, 2, "3000");
  ASSERT_TRUE(s->requestClose());
}

// The guide pictures are the screen's own regular files of the folder: a link planted under a
// picture's name is replaced, never written through, and a picture that does not load is drawn
// again at the opening; one that stops loading while the screen is open is said as a missing one
// and the picture shown stays.
TEST_F(SimpleStoreyScreen, GuidePicturesAreRegularFilesAndADamagedOneIsSaidMissing) {
  namespace fs = std::filesystem;
  const fs::path folder = guide.pictureFolder;
  fs::create_directories(folder);
  const tests::PlantedPictures links(folder, "kisoue_slab.gif", "tujou_hari.gif", "tujou_slab.gif");
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  links.expectDrawnAgain(folder, {"kisoue_slab.gif", "tujou_hari.gif", "tujou_slab.gif"});

  frame.resize(1100, 700);
  frame.show();
  s->hostWindow()->resize(1060, 640);
  s->spdFloorBase->setFocus();
  s->spdFloorBase->setActiveCell({3, 5});
  const QString before = s->guidePicture();
  const qint64 shown = s->SSPnl_Guid_Picture->pixmap().cacheKey();
  std::ofstream(folder / "tujou_hari.gif", std::ios::trunc) << "damaged";
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QString::fromStdString((folder / "tujou_hari.gif").string()) +
                                 QStringLiteral(" ファイルが存在しないため図表示できません。正しくインストールしてください。"),
                  ui::Icon::Critical});
    ui::pressKey(Qt::Key_Right, Qt::NoModifier, s->spdFloorBase->view());
    EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{3, 7}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->guidePicture(), before);
  EXPECT_EQ(s->SSPnl_Guid_Picture->pixmap().cacheKey(), shown);
  for (int line = 2; line <= 5; ++line) s->spdFloorBase->setText(line, 2, "3000");
  ASSERT_TRUE(s->requestClose());
}

// A click on one cell starts typing into it; the column's rules still hold for what is typed.
TEST_F(SimpleStoreyScreen, AClickStartsTypingModeUnderTheColumnsRules) {
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 700);
  frame.show();
  s->hostWindow()->resize(1060, 640);
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->gridArea->height() > 300; }, 2000));
  QTableView* v = s->spdFloorBase->view();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(3, 1)).center());
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{4, 2}));
  EXPECT_TRUE(s->spdFloorBase->editMode());
  auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
  ASSERT_TRUE(editor);
  {
    ui::ScriptedMessages said;  // each letter said with what the height takes
    for (const char* refused : {"a", "x"})
      said.expect({ui::kConfirmTitle, QStringLiteral("「%1」は入力できません。\nこの欄には数字・空白を入力して下さい。").arg(QString::fromUtf8(refused))});
    ui::typeText(QStringLiteral("3a5x0"), editor);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(editor->text(), QStringLiteral("350"));
  // Enter takes the typed height along and carries it up.
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, editor);
  EXPECT_EQ(s->spdFloorBase->text(4, 2), QStringLiteral("350"));
  EXPECT_EQ(s->spdFloorBase->text(3, 2), QStringLiteral("350"));
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{3, 2}));
  // A press ends the typing mode.
  QTest::mousePress(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 6)).center());
  EXPECT_FALSE(s->spdFloorBase->editMode());
  QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(2, 6)).center());
  // A mark column with a blank kind takes digits only, upper case elsewhere.
  auto* mark = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
  ASSERT_TRUE(mark);
  {
    ui::ScriptedMessages said;
    said.expect({ui::kConfirmTitle, QStringLiteral("「g」は入力できません。\n部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。")});
    ui::typeText(QStringLiteral("g6"), mark);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(mark->text(), QStringLiteral("6"));
  s->spdFloorBase->setEditMode(false);
  for (int line = 2; line <= 5; ++line) s->spdFloorBase->setText(line, 2, "3000");
  ASSERT_TRUE(s->requestClose());
}

// A press turns block selection off: what was selected before (the lines a release selected
// included) goes, so Ctrl adds no second block and Shift extends from the active cell.
TEST_F(SimpleStoreyScreen, APressDropsTheBlocksSelectedBefore) {
  sst::Frm_G7_Sub222* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 700);
  frame.show();
  s->hostWindow()->resize(1060, 640);
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->gridArea->height() > 300; }, 2000));
  QTableView* v = s->spdFloorBase->view();
  const auto at = [v](int r, int c) { return v->visualRect(v->model()->index(r - 1, c - 1)).center(); };
  ui::Grid* g = s->spdFloorBase;
  // Whole lines picked by their headers stay selected across every column.
  QHeaderView* rows = v->verticalHeader();
  const QPoint line3(rows->width() / 2, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, line3);
  ASSERT_TRUE(g->rowFullySelected(3));
  // Ctrl with a press: the lines go, the cell pressed is the one selection, typed into.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, at(5, 4));
  EXPECT_FALSE(g->rowFullySelected(3));
  std::vector<ui::Block> blocks = g->selections();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks.front(), ui::Block::cell(5, 4));
  EXPECT_TRUE(g->editMode());
  // Shift with a press: one block from the active cell; the earlier block is gone.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 2));
  g->setEditMode(false);
  g->select(ui::Block{6, 5, 6, 7});
  QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3, 3));
  blocks = g->selections();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks.front(), (ui::Block{2, 2, 3, 3}));
  EXPECT_FALSE(g->editMode());
  for (int line = 2; line <= 5; ++line) g->setText(line, 2, "3000");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
