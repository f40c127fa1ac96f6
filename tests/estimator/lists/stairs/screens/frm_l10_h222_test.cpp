// The stairs list's simple-mode screen: opened by "X1 階段" in simple mode over the hidden
// sheet, its boxes written back into the mark's rows as they are left, single layers greying
// the bottom bars, the pictures and guidance of the focused box, the check before a mark is
// left, the detail dialog, and the save when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <QtTest/QTest>

#include "estimator/lists/common/list_table.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/frm_l10_h222.h"
#include "estimator/lists/stairs/screens/frm_l10_sub.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/stairs/simple_stair.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace stairs = estimator::lists::stairs;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using stairs::screens::Frm_L10;
using stairs::screens::Frm_L10_H222;
using Fields = std::vector<std::pair<const char*, std::string>>;

class StairSimple : public SimpleFaceFixture<ScreenFixture, Frm_L10_H222, Frm_L10> {
 protected:
  StairSimple() {
    stairs::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({" 1", " 2", " 3"});
    const std::vector<Fields> of = {
        {{"記号", "ST1"}, {"階１", " 1"}, {"コンクリート強度", "Q"}, {"踏面", "250"}, {"通し筋上材種", "7"}, {"通し筋上径", "13"},
         {"縦補強１長さ", "250"}, {"集計部位", "K "}, {"型枠種別", "1"}, {"ＳＥＱ", "  12"}},
        {{"記号", "ST2"}, {"階１", " 2"}, {"ＳＷ指示", "S"}, {"通し筋下径", "10"}, {"ＳＥＱ", "  13"}},
    };
    std::vector<common::ListMark> marks;
    for (std::size_t k = 0; k < of.size(); ++k) {
      common::ListMark m;
      m.key = int(k) + 1;
      m.values.assign(rec::storedFields(stairs::stairRecordLayout()).size(), "");
      for (auto& [column, value] : of[k]) m.values[std::size_t(stairs::stairTable().column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, stairs::stairTable(), marks);
  }
  Frm_L10_H222* open() { return openFace("Com_L10_Click", "Frm_L10_H222", "Frm_L10"); }
  std::vector<common::ListMark> stored() { return common::readListTable(project, stairs::stairTable()); }
  std::string value(std::size_t mark, const char* column) { return common::markValue(stairs::stairTable(), stored()[mark], column); }
};

TEST_F(StairSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("階段リスト（簡易モード）"));
  EXPECT_EQ(lockHolder("階段リスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (4 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(2, 2), QStringLiteral("ST2"));
  EXPECT_EQ(simple->TSS->text(1, 5), QStringLiteral("12"));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST1"));
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("250"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("12"));
  EXPECT_EQ(simple->picture(), "Main_WW");
  expectDeclaredBoxesGuided(stairs::kStairGuideSection);

  // Boxes write back as they are left; the cells the screen does not show stay.
  expectGuidedBoxWrites(stairs::kStairGuideSection, {
                                                        {"imTxt_Kigou", "記号", "st9", 1, 3, 10, "st9     "},
                                                        {"imTxt_Kai(1)", "階(1)", "3", 1, 13, 14, " 3"},
                                                        {"imTxt_Kai(0)", "階(1)", "f", 1, 11, 12, "F "},
                                                        {"imTxt_Danmen(1)", "断面寸法", "17", 1, 20, 22, " 17"},
                                                        {"imTxt_Pitch(1)", "通し筋上端", "200", 2, 30, 32, "200"},
                                                        {"imTxt_Honsuu(1)", "段筋上端", "2", 2, 42, 42, "2"},
                                                        {"imTxt_Danmen(3)", "踊場ｽﾗﾌﾞ厚", "180", 1, 60, 62, "180"},
                                                        {"imTxt_Kei(13)", "長辺下端", "10", 2, 77, 78, "10"},
                                                    });
  EXPECT_EQ(cells(1, 15, 15), QStringLiteral("Q"));        // concrete carried
  EXPECT_EQ(cells(1, 27, 29), QStringLiteral("713"));      // the through bars' grade carried
  EXPECT_EQ(cells(1, 52, 54), QStringLiteral("250"));      // the vertical reinforcement length carried
  EXPECT_EQ(cells(1, 82, 83), QStringLiteral("K "));
  EXPECT_EQ(cells(2, 15, 15), QStringLiteral("1"));
  simple->box("imTxt_Kei(3)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "Inazuma_WW");

  // A single flight greys its bottom through bars (kept) and Enter passes over them; a single
  // landing its two bottom rows, and Enter from the long side's top pitch goes round to 記号.
  typeInto("imTxt_Haikin(0)", QStringLiteral("s"));
  EXPECT_EQ(cells(1, 26, 26), QStringLiteral("S"));
  EXPECT_FALSE(simple->box("imTxt_Pitch(1)")->isEnabled());
  EXPECT_EQ(cells(2, 30, 32), QStringLiteral("200"));
  simple->box("imTxt_Pitch(0)")->setFocus();
  QTest::keyClick(simple->box("imTxt_Pitch(0)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Kei(2)"));
  typeInto("imTxt_Haikin(1)", QStringLiteral("S"));
  EXPECT_FALSE(simple->box("imTxt_Kei(13)")->isEnabled());
  simple->box("imTxt_Pitch(6)")->setFocus();
  QTest::keyClick(simple->box("imTxt_Pitch(6)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Kigou"));
  EXPECT_EQ(simple->picture(), "Main_SS");
  simple->box("imTxt_Kei(6)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "Tan_SS");
  frame.resize(1366, 768);
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L10_H222");

  // Another mark shows its own boxes, and the first keeps what was typed.
  ASSERT_TRUE(simple->TSS->moveTo({2, 1}));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST2"));
  EXPECT_EQ(simple->box("imTxt_Kei(1)")->text(), QStringLiteral("10"));
  EXPECT_FALSE(simple->box("imTxt_Kei(1)")->isEnabled());

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L10")));
  EXPECT_EQ(lockHolder("階段リスト"), "");
  ASSERT_EQ(stored().size(), 2u);
  EXPECT_EQ(value(0, "記号"), "st9     ");
  EXPECT_EQ(value(0, "蹴上"), " 17");
  EXPECT_EQ(value(0, "ＳＷ指示"), "S");
  EXPECT_EQ(value(0, "通し筋下ピッチ"), "200");
  EXPECT_EQ(value(0, "縦補強１長さ"), "250");
  EXPECT_EQ(value(0, "集計部位"), "K ");
  EXPECT_EQ(value(1, "通し筋下径"), "10");
}

TEST_F(StairSimple, TheCheckAsksBeforeAMarkIsLeft) {
  setCheck("1");
  ASSERT_TRUE(open());
  // 踏面 "012" becomes "12" before the check; a missing riser then asks "断面蹴上", and No keeps
  // the mark with the focus on the riser.
  typeInto("imTxt_Danmen(0)", QStringLiteral("012"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(stairs::kStairCheckSection, "断面蹴上"))},
                 ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({2, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST1"));
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("12"));
  EXPECT_EQ(cells(1, 17, 19), QStringLiteral(" 12"));
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Danmen(1)"));
  // A top storey before the lowest asks "階(1)"; Yes goes on to the other mark.
  for (auto [b, t] : {std::pair{"imTxt_Danmen(1)", "175"}, {"imTxt_Danmen(2)", "150"}, {"imTxt_Kai(0)", "3"}, {"imTxt_Kai(1)", "1"}})
    typeInto(b, QString::fromUtf8(t));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(stairs::kStairCheckSection, "階(1)"))},
                 ui::Answer::Yes);
    EXPECT_TRUE(simple->TSS->moveTo({2, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST2"));
}

// The SEQ search goes to the mark found without the simple check, even from a mark it would
// stop (ST1 has no riser), by F7 as from the error list.
TEST_F(StairSimple, TheSeqSearchFindsTheMarkWithoutTheCheck) {
  setCheck("1");
  ASSERT_TRUE(open());
  ui::ScriptedMessages none;
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("13");
  simple->SeqSerch(1);
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST2"));
  EXPECT_EQ(sheet->SS->activeCell().row, 3);
  // Leaving ST2 for a mark by the list still asks.
  typeInto("imTxt_Danmen(0)", QStringLiteral("150"));
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(stairs::kStairCheckSection, "断面蹴上"))},
               ui::Answer::No);
  EXPECT_FALSE(simple->TSS->moveTo({1, 1}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  setCheck("0");
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(StairSimple, AListCommandKeepsWhatABoxHoldsAndShowsTheMarkOfTheCursor) {
  ASSERT_TRUE(open());
  // Typed and not left: the command's button takes no focus, yet the mark keeps the text.
  QLineEdit* tread = simple->box("imTxt_Danmen(0)");
  tread->setFocus();
  tread->selectAll();
  QTest::keyClicks(tread, QStringLiteral("300"));
  simple->cmdInsert->click();
  // The blank mark goes in before it; the typed text stays with ST1, now the second mark.
  EXPECT_EQ(cells(1, 3, 19), QString(17, QLatin1Char(' ')));
  EXPECT_EQ(cells(3, 3, 10), QStringLiteral("ST1     "));
  EXPECT_EQ(cells(3, 17, 19), QStringLiteral("300"));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QString());
  // 行追加 with the second mark chosen: the boxes show the second mark, and a box left then
  // writes into its rows only.
  ASSERT_TRUE(simple->TSS->moveTo({3, 1}));
  simple->cmdAddRow->click();
  EXPECT_EQ(simple->TSS->rowCount(), (6 + 98 + 100) / 2);
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("ST2"));
  typeInto("imTxt_Danmen(1)", QStringLiteral("160"));
  EXPECT_EQ(cells(5, 20, 22), QStringLiteral("160"));
  EXPECT_EQ(cells(3, 3, 10), QStringLiteral("ST1     "));
  ASSERT_TRUE(simple->requestClose());
}

// Of the take-off screens only the miscellaneous ones are offered, as on every simple face; the
// manual's item is hidden.
TEST_F(StairSimple, TheMenusOfferOnlyTheMiscTakeoffsAndTheManual) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

// The guide file's 配色05 paints the panels of the section's and the bars' boxes.
TEST_F(StairSimple, TheBoxPanelsTakeTheirColour) {
  setBoxPanelColour();
  ASSERT_TRUE(open());
  expectBoxPanelsColoured({{"SSPnl_Danmen_Panel", "imTxt_Danmen(0)"}, {"SSPnl_Fe_Panel(0)", "imTxt_Kei(0)"}, {"SSPnl_Fe_Panel(1)", "imTxt_Kei(13)"}});
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L10_H222_colours");
  ASSERT_TRUE(simple->requestClose());
}

// The part's picture is the file of the workstation's GIF_KAIDAN folder named by part and
// layers: names not there yet are made from the drawn stairs when the screen opens, an office's
// own picture shows, and a file that cannot be shown is said with its path, the picture shown
// staying.
TEST_F(StairSimple, ThePicturesAreTheFilesOfTheFolderByPartAndLayers) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_KAIDAN");
  ASSERT_TRUE(open());
  for (const char* part : {"Main", "Toshi", "Inazuma", "DanU", "DanS", "Tan", "Tyo"})
    for (const char* layers : {"SS", "SW", "WS", "WW"}) {
      const std::string name = std::string(part) + "_" + layers + ".gif";
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
  EXPECT_NE(QImage(QString::fromStdString((folder / "Main_SW.gif").string())),
            QImage(QString::fromStdString((folder / "Main_WS.gif").string())));
  // The office's own picture of the through bars; the zigzag bars' name taken by a folder.
  QImage red(200, 135, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString((folder / "Toshi_WW.gif").string()), "PNG"));
  std::filesystem::remove(folder / "Inazuma_WW.gif");
  std::filesystem::create_directory(folder / "Inazuma_WW.gif");
  auto* panel = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"));
  ASSERT_TRUE(panel);
  const auto centre = [panel] {
    const QImage shown = panel->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  simple->box("imTxt_Kei(0)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "Toshi_WW");
  EXPECT_EQ(centre(), QColor(Qt::red));
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "Inazuma_WW.gif"));
    simple->box("imTxt_Kei(2)")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(simple->picture(), "Toshi_WW");
  EXPECT_EQ(centre(), QColor(Qt::red));
  simple->box("imTxt_Kei(6)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "Tan_WW");
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L10_H222_folder_pictures");
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(StairSimple, DetailOpensTheDialogInSimpleMode) {
  ASSERT_TRUE(open());
  simple->SSCmd_Syosai->click();
  auto* d = simple->window()->findChild<stairs::screens::Frm_L10_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("階段リスト（詳細）"));
  d->close();
  settle();
  EXPECT_TRUE(simple->isEnabled());
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
