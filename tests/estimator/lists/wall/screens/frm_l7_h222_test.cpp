// The wall list's simple-mode screen: opened by "W1 壁" in simple mode over the hidden sheet, its
// boxes written back into the mark's rows as they are left, single bars greying the inner bars,
// the pictures and guidance of the focused box, the checks before a mark is left, the pitch
// refused above 9.99 m, the detail dialog, and the save when it closes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "estimator/lists/wall/screens/frm_l7_h222.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/lists/wall/screens/wall_dialogs.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_list.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace wall = estimator::lists::wall;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using wall::screens::Frm_L7;
using wall::screens::Frm_L7_H222;
using Fields = std::vector<std::pair<const char*, std::string>>;

class WallSimple : public SimpleFaceFixture<ScreenFixture, Frm_L7_H222, Frm_L7> {
 protected:
  WallSimple() {
    wall::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({" 1", " 2", " 3"});
    const std::vector<Fields> of = {
        {{"記号", "W18"}, {"階１", " 1"}, {"コンクリート強度", "Q"}, {"縦筋外材種１", "7"}, {"縦筋外径１", "10"}, {"厚", " 180"},
         {"キャップ定着長さ", "  35"}, {"巾止ピッチ", "150"}, {"ＳＥＱ", "  12"}},
        {{"記号", "W20"}, {"階１", " 2"}, {"ＳＷＴ", "S"}, {"縦筋内径１", "13"}, {"厚", " 200"}, {"ＳＥＱ", "  13"}},
    };
    std::vector<common::ListMark> marks;
    for (std::size_t k = 0; k < of.size(); ++k) {
      common::ListMark m;
      m.key = int(k) + 1;
      m.values.assign(rec::storedFields(wall::wallRecordLayout()).size(), "");
      for (auto& [column, value] : of[k]) m.values[std::size_t(wall::wallTable().column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, wall::wallTable(), marks);
  }
  Frm_L7_H222* open() { return openFace("Com_L7_Click", "Frm_L7_H222", "Frm_L7"); }
  std::vector<common::ListMark> stored() { return common::readListTable(project, wall::wallTable()); }
};

TEST_F(WallSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("壁リスト（簡易モード）"));
  EXPECT_EQ(lockHolder("壁リスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (4 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(1, 2), QStringLiteral("W18"));
  EXPECT_EQ(simple->TSS->text(1, 5), QStringLiteral("12"));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("W18"));
  EXPECT_EQ(simple->box("imTxt_Pitch(4)")->text(), QStringLiteral("1.50"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("12"));
  EXPECT_EQ(simple->sectionPicture(), "swt_w_1");
  expectDeclaredBoxesGuided(wall::kWallGuideSection);

  // Boxes write back as they are left; the cells the screen does not show stay.
  expectGuidedBoxWrites(wall::kWallGuideSection, {
                                                     {"imTxt_Kigou", "記号", "ew1", 1, 3, 10, "ew1     "},
                                                     {"imTxt_Kai(1)", "階(1)", "3", 1, 13, 14, " 3"},
                                                     {"imTxt_Kei(1)", "縦主筋外側", "13", 1, 21, 22, "13"},
                                                     {"imTxt_Pitch(0)", "縦主筋外側", "200", 1, 23, 25, "200"},
                                                     {"imTxt_Pitch(4)", "巾止筋", "0.2", 1, 38, 40, " 20"},
                                                     {"imTxt_Honsuu(3)", "ｺｰﾅｰ補強筋", "2", 2, 44, 44, "2"},
                                                     {"imtWLType", "壁種別", "2", 2, 7, 7, "2"},
                                                 });
  EXPECT_EQ(simple->box("imTxt_Pitch(4)")->text(), QStringLiteral("0.20"));
  EXPECT_EQ(cells(1, 15, 19), QStringLiteral("Q 710"));  // concrete and grade carried
  EXPECT_EQ(cells(1, 91, 94), QStringLiteral("  35"));
  EXPECT_EQ(simple->sectionPicture(), "swt_w_2");
  simple->box("imTxt_Honsuu(0)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->detailPicture(), "KK_KaiTate");

  // The wall-kind buttons set the kind and write it.
  simple->SSCmd_WLType(2)->click();
  EXPECT_EQ(cells(2, 7, 7), QStringLiteral("3"));
  // The kind and the precast thickness take the focus with their text selected.
  for (const char* b : {"imtWLType", "imtPcThick"}) {
    simple->box(b)->setText(QStringLiteral("3"));
    simple->box("imTxt_Kigou")->setFocus();
    simple->box(b)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(simple->box(b)->selectedText(), QStringLiteral("3")) << b;
  }

  // Single bars grey out the inner bars (kept), and Enter passes over them.
  typeInto("imTxt_Haikin", QStringLiteral("s"));
  EXPECT_EQ(cells(1, 16, 16), QStringLiteral("S"));
  EXPECT_FALSE(simple->box("imTxt_Kei(2)")->isEnabled());
  simple->box("imTxt_Pitch(0)")->setFocus();
  QTest::keyClick(simple->box("imTxt_Pitch(0)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Kei(4)"));
  simple->resize(simple->sizeHint());
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L7_H222");

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L7")));
  EXPECT_EQ(lockHolder("壁リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "記号"), "ew1     ");
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "巾止ピッチ"), " 20");
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "壁種別"), "3");
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "キャップ定着長さ"), "  35");
}

TEST_F(WallSimple, TheChecksAskBeforeAMarkIsLeftAndAPitchAbove999IsRefused) {
  setCheck("1");
  ASSERT_TRUE(open());
  // A second storey below the first asks "階(1)"; No keeps the mark.
  typeInto("imTxt_Kai(0)", QStringLiteral("3"));
  typeInto("imTxt_Kai(1)", QStringLiteral("1"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(wall::kWallCheckSection, "階(1)"))},
                 ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({2, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("W18"));
  typeInto("imTxt_Kai(1)", QString());
  // A pitch of 10 m is refused as the box is left and on closing; the sheet keeps its pitch.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("巾止筋ピッチは９．９９ｍ以下で入力")});
    typeInto("imTxt_Pitch(4)", QStringLiteral("10"));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(cells(1, 38, 40), QStringLiteral("150"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("巾止筋ピッチは９．９９ｍ以下で入力")});
    EXPECT_FALSE(simple->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  simple->box("imTxt_Pitch(4)")->setText(QStringLiteral("1.2"));
  // The frame's closing asks too; No keeps the face open.
  typeInto("imTxt_Kai(1)", QStringLiteral("1"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(wall::kWallCheckSection, "階(1)"))},
                 ui::Answer::No);
    EXPECT_FALSE(simple->requestClose(ui::Screen::CloseReason::Frame));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  typeInto("imTxt_Kai(1)", QString());
  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_EQ(common::markValue(wall::wallTable(), stored()[0], "巾止ピッチ"), "120");
}

TEST_F(WallSimple, DetailOpensTheDialogInSimpleMode) {
  ASSERT_TRUE(open());
  simple->SSCmd_Syosai->click();
  auto* d = simple->window()->findChild<wall::screens::Frm_L7_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("壁リスト（詳細）"));
  EXPECT_FALSE(d->Cmd_Next->isEnabled());
  EXPECT_FALSE(d->Command2->isEnabled());
  d->setText("Text4", QStringLiteral("250"));
  d->close();
  settle();
  EXPECT_EQ(simple->box("imTxt_Atsu")->text(), QStringLiteral("250"));
  ASSERT_TRUE(simple->requestClose());
}

// The guide file's 配色05 paints the panels of the section's and the bars' boxes; 配色04 is no
// colour of this screen: the wall-kind page keeps its own.
TEST_F(WallSimple, TheBoxPanelsTakeTheirScreenColourAndTheWallKindPageKeepsItsOwn) {
  guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色04", "&HFF");
  guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色05", "&HC0FFFF");
  ASSERT_TRUE(open());
  for (const char* name : {"SSPnl_Danmen_Panel", "SSPnl_Fe_Panel"}) {
    auto* panel = simple->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_TRUE(panel) << name;
    EXPECT_TRUE(panel->autoFillBackground()) << name;
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 192)) << name;
  }
  auto* tab = simple->findChild<QTabWidget*>(QStringLiteral("SSTab_KatamotiType"));
  ASSERT_TRUE(tab);
  EXPECT_NE(tab->widget(0)->palette().color(QPalette::Window), QColor(255, 0, 0));
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L7_H222_colours");
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
namespace {

// Of the take-off screens the face offers only Z9 雑 and Z9 雑２, as simple mode does; the lists
// S3, S4, W3 and Z1 are greyed, the manual's item hidden. Every take-off item was offered.
TEST_F(WallSimple, TheMenusOfferOnlyTheMiscTakeoffsOfSimpleMode) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace

namespace {

// The pictures are the files of the workstation's folder GIF_KABE by their names: the wall-kind
// buttons', the section of each arrangement and kind ("swt_t_3.gif"), the detail of each bar
// group ("KK_KaiTate.gif"). Names not there yet are made from the face's drawings; an office's
// own picture is shown in their place, and one that cannot be shown is said and the panel keeps
// its picture. The face drew every picture and read no folder.
TEST_F(WallSimple, ThePicturesAreTheFilesOfTheFolderByTheirNames) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_KABE");
  ASSERT_TRUE(open());
  std::vector<std::string> names = {"WL_RC", "WL_FullPC", "WL_HalfPC", "KK_Main", "KK_KaiTate", "KK_KaiYoko",
                                    "KK_KaiNaname", "KK_KonaUe", "KK_KonaSita", "KK_KonaTate"};
  for (const char* layers : {"s", "t", "w"})
    for (const char* kind : {"1", "2", "3"}) names.push_back(std::string("swt_") + layers + "_" + kind);
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".gif"))) << name;
  const auto file = [&folder](const char* name) { return QImage(QString::fromStdString((folder / name).string())); };
  EXPECT_NE(file("swt_s_1.gif"), file("swt_w_1.gif"));
  EXPECT_NE(file("swt_w_1.gif"), file("swt_w_3.gif"));
  EXPECT_NE(file("KK_Main.gif"), file("KK_KaiTate.gif"));
  // The office's own pictures of the full-PC button and of the staggered half-PC section.
  QImage green(120, 120, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "swt_t_3.gif").string()), "PNG"));
  ASSERT_TRUE(green.scaled(40, 40).save(QString::fromStdString((folder / "WL_FullPC.gif").string()), "PNG"));
  simple->Sub2_Show();
  const auto buttonCentre = [this](const char* name) {
    auto* b = simple->findChild<QPushButton*>(QString::fromUtf8(name));
    const QImage shown = b->icon().pixmap(b->iconSize()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(buttonCentre("SSCmd_WLType2"), QColor(Qt::green));
  EXPECT_NE(buttonCentre("SSCmd_WLType1"), QColor(Qt::green));
  const auto centre = [this](const char* name) {
    auto* panel = simple->findChild<QWidget*>(QString::fromUtf8(name));
    const QImage shown = panel->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_NE(centre("SSPnl_Danmen_Picture"), QColor(Qt::green));
  simple->box("imTxt_Haikin")->setText(QStringLiteral("T"));
  simple->box("imtWLType")->setText(QStringLiteral("3"));
  EXPECT_EQ(simple->sectionPicture(), "swt_t_3");
  EXPECT_EQ(centre("SSPnl_Danmen_Picture"), QColor(Qt::green));
  // A name taken by a folder cannot be shown: said, and the panel keeps its picture.
  const QImage before = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Kaikou"))->grab().toImage();
  std::filesystem::remove(folder / "KK_KaiTate.gif");
  std::filesystem::create_directory(folder / "KK_KaiTate.gif");
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "KK_KaiTate.gif"));
    simple->box("imTxt_Kei(8)")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Kaikou"))->grab().toImage(), before);
  simple->box("imTxt_Kei(9)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->detailPicture(), "KK_KaiYoko");
  EXPECT_NE(simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Kaikou"))->grab().toImage(), before);
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L7_H222_folder_pictures");
  simple->TSS->setFocus();
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
