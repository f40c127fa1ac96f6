// The parapet list's simple-mode screen: opened by "R1 ﾊﾟﾗﾍﾟｯﾄ" in simple mode over the hidden
// sheet, its boxes written back into the mark's rows as they are left, the shape buttons, the
// boxes shape and layers grey, the section picture and guidance, the check before a mark is
// left, the detail dialog, and the save when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <QtTest/QTest>

#include "estimator/lists/common/list_table.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/frm_l14_h222.h"
#include "estimator/lists/parapet/screens/frm_l14_sub.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/parapet/simple_parapet.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace parapet = estimator::lists::parapet;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using parapet::screens::Frm_L14;
using parapet::screens::Frm_L14_H222;
using Fields = std::vector<std::pair<const char*, std::string>>;

class ParapetSimple : public SimpleFaceFixture<ScreenFixture, Frm_L14_H222, Frm_L14> {
 protected:
  ParapetSimple() {
    parapet::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({" 1", " 2", " 3"});
    const std::vector<Fields> of = {
        {{"記号", "P1"}, {"階１", " 1"}, {"コンクリート強度", "Q"}, {"形状コード", "A"}, {"厚", " 150"}, {"高さ１", " 600"},
         {"縦筋外材種１", "7"}, {"縦筋外径１", "13"}, {"アゴ縦筋タイプ", "3"}, {"定着縦", "40D"}, {"集計部位", "K "},
         {"ＳＥＱ", "  12"}},
        {{"記号", "P2"}, {"階１", " 2"}, {"形状コード", "E"}, {"ＳＷＴ", "S"}, {"縦筋内径１", "10"}, {"ＳＥＱ", "  13"}},
    };
    std::vector<common::ListMark> marks;
    for (std::size_t k = 0; k < of.size(); ++k) {
      common::ListMark m;
      m.key = int(k) + 1;
      m.values.assign(rec::storedFields(parapet::parapetRecordLayout()).size(), "");
      for (auto& [column, value] : of[k]) m.values[std::size_t(parapet::parapetTable().column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, parapet::parapetTable(), marks);
  }
  Frm_L14_H222* open() { return openFace("Com_L14_Click", "Frm_L14_H222", "Frm_L14"); }
  std::vector<common::ListMark> stored() { return common::readListTable(project, parapet::parapetTable()); }
  std::string value(std::size_t mark, const char* column) {
    return common::markValue(parapet::parapetTable(), stored()[mark], column);
  }
};

TEST_F(ParapetSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("パラペットリスト（簡易モード）"));
  EXPECT_EQ(lockHolder("パラペットリスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (4 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(2, 2), QStringLiteral("P2"));
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("150"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("12"));
  EXPECT_EQ(simple->picture(), "A_W1");
  EXPECT_FALSE(simple->box("imTxt_Danmen(4)")->isEnabled());  // shape A has no second chin width
  expectDeclaredBoxesGuided(parapet::kParapetGuideSection);

  expectGuidedBoxWrites(parapet::kParapetGuideSection, {
                                                           {"imTxt_Kigou", "記号", "pa", 1, 3, 10, "pa      "},
                                                           {"imTxt_Kai(1)", "階(1)", "2", 1, 13, 14, " 2"},
                                                           {"imTxt_Danmen(1)", "断面寸法", "45", 1, 22, 25, "  45"},
                                                           {"imTxt_Danmen(5)", "断面寸法", "50", 2, 29, 31, " 50"},
                                                           {"imTxt_TatekinShiji", "縦筋指示", "2", 2, 32, 32, "2"},
                                                           {"imTxt_Pitch(1)", "縦主筋(外側)", "200", 2, 39, 41, "200"},
                                                           {"imTxt_Honsuu(1)", "横主筋①", "4", 2, 45, 46, " 4"},
                                                           {"imTxt_Kei(9)", "下横補強筋①", "13", 2, 52, 53, "13"},
                                                           {"imTxt_Honsuu(6)", "ｺｰﾅｰ補強①", "2", 1, 76, 76, "2"},
                                                       });
  EXPECT_EQ(simple->picture(), "A_W2");
  EXPECT_EQ(cells(1, 15, 15), QStringLiteral("Q"));     // concrete carried
  EXPECT_EQ(cells(1, 33, 35), QStringLiteral("713"));   // the outer bars' grade carried
  EXPECT_EQ(cells(1, 64, 64), QStringLiteral("3"));     // the chin bars carried
  EXPECT_EQ(cells(2, 55, 57), QStringLiteral("40D"));   // the anchorage carried
  EXPECT_EQ(cells(1, 77, 78), QStringLiteral("K "));

  // A shape button sets the shape and writes it; B greys every chin size and Enter goes from
  // 高さ to 縦筋(SWT).
  simple->SSCmd_Keijou(1)->click();
  EXPECT_EQ(cells(1, 17, 17), QStringLiteral("B"));
  EXPECT_EQ(simple->picture(), "B_W");
  EXPECT_FALSE(simple->box("imTxt_Danmen(2)")->isEnabled());
  simple->box("imTxt_Danmen(1)")->setFocus();
  QTest::keyClick(simple->box("imTxt_Danmen(1)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Tatekin"));
  // Single bars grey the inner bars (kept); Enter from the outer pitch goes to the horizontal bars.
  typeInto("imTxt_Tatekin", QStringLiteral("s"));
  EXPECT_FALSE(simple->box("imTxt_Pitch(1)")->isEnabled());
  EXPECT_EQ(cells(2, 39, 41), QStringLiteral("200"));
  simple->box("imTxt_Pitch(0)")->setFocus();
  QTest::keyClick(simple->box("imTxt_Pitch(0)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Kei(4)"));
  simple->SSCmd_Keijou(3)->click();
  EXPECT_EQ(simple->picture(), "D_2");
  simple->SSCmd_Keijou(0)->click();
  frame.resize(1366, 768);
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L14_H222");

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L14")));
  EXPECT_EQ(lockHolder("パラペットリスト"), "");
  ASSERT_EQ(stored().size(), 2u);
  EXPECT_EQ(value(0, "記号"), "pa      ");
  EXPECT_EQ(value(0, "形状コード"), "A");
  EXPECT_EQ(value(0, "高さ１"), "  45");
  EXPECT_EQ(value(0, "ＳＷＴ"), "S");
  EXPECT_EQ(value(0, "縦筋内ピッチ"), "200");
  EXPECT_EQ(value(0, "定着縦"), "40D");
  EXPECT_EQ(value(1, "縦筋内径１"), "10");
}

TEST_F(ParapetSimple, TheCheckAsksBeforeAMarkIsLeft) {
  setCheck("1");
  ASSERT_TRUE(open());
  // Shape A without its chin asks "断面ｱｺﾞ巾①"; No keeps the mark with the focus on 巾①.
  {
    ui::ScriptedMessages boxes;
    boxes.expect(
        {QStringLiteral("入力エラー"), QString::fromStdString(guideFile.Guide_Read(parapet::kParapetCheckSection, "断面ｱｺﾞ巾①"))},
        ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({2, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("P1"));
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Danmen(2)"));
  // Chins of "010" and "80" are taken as whole numbers; with 高② given the mark may be left.
  for (auto [b, t] : {std::pair{"imTxt_Danmen(2)", "010"}, {"imTxt_Danmen(3)", "80"}, {"imTxt_Danmen(5)", "50"}})
    typeInto(b, QString::fromUtf8(t));
  EXPECT_TRUE(simple->TSS->moveTo({2, 1}));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("P2"));
  EXPECT_EQ(cells(1, 26, 28), QStringLiteral(" 10"));
}

// Of the take-off screens only the miscellaneous ones are offered, as on every simple face; the
// manual's item is hidden.
TEST_F(ParapetSimple, TheMenusOfferOnlyTheMiscTakeoffsAndTheManual) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

// The guide file's 配色05 paints the panels of the section's and the bars' boxes.
TEST_F(ParapetSimple, TheBoxPanelsTakeTheirColourAndTheCaptionsName) {
  setBoxPanelColour();
  ASSERT_TRUE(open());
  expectBoxPanelsColoured({{"SSPnl_Danmen_Panel", "imTxt_Danmen(5)"}, {"SSPnl_Fe_Panel", "imTxt_Kei(10)"}});
  // The section's sizes stand under 断面寸法(mm) as 厚, 高さ, 巾①, 高①, 巾②, 高②; each bar kind's
  // second set stands under its first (鉄筋① / 鉄筋②, ① / ②) with the heads 径 and 本数.
  QStringList captions;
  for (QLabel* l : simple->findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"断面寸法(mm)", "厚", "高さ", "巾①", "高①", "巾②", "高②", "鉄筋①", "鉄筋②", "①", "②", "径", "本数"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  for (const char* c : {"厚(mm)", "ｱｺﾞ巾①", "ｱｺﾞ巾②", "本数①", "本数②"}) EXPECT_FALSE(captions.contains(QString::fromUtf8(c))) << c;
  tests::showWholeFace(*simple);
  for (const auto& [first, second] : {std::pair{"imTxt_Kei(4)", "imTxt_Kei(5)"}, {"imTxt_Honsuu(2)", "imTxt_Honsuu(3)"},
                                      {"imTxt_Kei(8)", "imTxt_Kei(9)"}}) {
    const QPoint a = simple->box(first)->mapTo(simple, QPoint()), b = simple->box(second)->mapTo(simple, QPoint());
    EXPECT_EQ(a.x(), b.x()) << second;
    EXPECT_GT(b.y(), a.y()) << second;
  }
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L14_H222_colours");
  ASSERT_TRUE(simple->requestClose());
}

// Without a picture folder the drawn section shows the vertical bars as the instruction bends
// them: 1 straight, 2 across the top, 3 across and back down.
TEST_F(ParapetSimple, TheDrawnSectionShowsTheVerticalBarsInstruction) {
  ASSERT_TRUE(open());
  auto* panel = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"));
  ASSERT_TRUE(panel);
  std::vector<QImage> drawn;
  for (const char* instruction : {"1", "2", "3"}) {
    simple->box("imTxt_TatekinShiji")->setText(QString::fromLatin1(instruction));
    QApplication::processEvents();
    EXPECT_EQ(simple->picture(), std::string("A_W") + instruction);
    drawn.push_back(panel->grab().toImage());
  }
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
  EXPECT_NE(drawn[0], drawn[2]);
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L14_H222_instruction3");
  ASSERT_TRUE(simple->requestClose());
}

// The section's picture is the file of the workstation's GIF_PARAPET folder named by shape,
// layers and vertical-bar instruction, and the shape buttons show "Keijou_A.gif" …
// "Keijou_E.gif": names not there yet are made from the drawn pictures (each instruction its
// own), an office's own picture shows, and a file that cannot be shown is said with its path,
// the picture shown staying.
TEST_F(ParapetSimple, ThePicturesAreTheFilesOfTheFolderByShapeLayersAndInstruction) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_PARAPET");
  ASSERT_TRUE(open());
  std::vector<std::string> names = {"Keijou_A", "Keijou_B", "Keijou_C", "Keijou_D", "Keijou_E", "B_S", "B_W", "D_1", "D_2", "D_3"};
  for (const char* shape : {"A", "C", "E"})
    for (const char* layers : {"S", "W"})
      for (const char* instruction : {"1", "2", "3"}) names.push_back(std::string(shape) + "_" + layers + instruction);
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".gif"))) << name;
  const auto file = [&folder](const char* name) { return QImage(QString::fromStdString((folder / name).string())); };
  EXPECT_NE(file("A_W1.gif"), file("A_W2.gif"));
  EXPECT_NE(file("A_W2.gif"), file("A_W3.gif"));
  EXPECT_NE(file("D_1.gif"), file("D_3.gif"));
  // The office's own pictures of shape button C and of A, double, instruction 2; the name of
  // instruction 3 taken by a folder.
  QImage green(140, 160, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "A_W2.gif").string()), "PNG"));
  ASSERT_TRUE(green.scaled(40, 48).save(QString::fromStdString((folder / "Keijou_C.gif").string()), "PNG"));
  simple->Sub2_Show();
  const auto buttonCentre = [this](int i) {
    const QImage shown = simple->SSCmd_Keijou(i)->icon().pixmap(simple->SSCmd_Keijou(i)->iconSize()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(buttonCentre(2), QColor(Qt::green));
  EXPECT_NE(buttonCentre(1), QColor(Qt::green));
  EXPECT_EQ(simple->SSCmd_Keijou(2)->text(), QStringLiteral("C"));  // keeps its letter beside the picture
  std::filesystem::remove(folder / "A_W3.gif");
  std::filesystem::create_directory(folder / "A_W3.gif");
  auto* panel = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"));
  ASSERT_TRUE(panel);
  const auto centre = [panel] {
    const QImage shown = panel->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(simple->picture(), "A_W1");
  EXPECT_NE(centre(), QColor(Qt::green));
  simple->box("imTxt_TatekinShiji")->setText(QStringLiteral("2"));
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "A_W2");
  EXPECT_EQ(centre(), QColor(Qt::green));
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "A_W3.gif"));
    simple->box("imTxt_TatekinShiji")->setText(QStringLiteral("3"));
    QApplication::processEvents();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(simple->picture(), "A_W2");
  EXPECT_EQ(centre(), QColor(Qt::green));
  simple->box("imTxt_TatekinShiji")->setText(QStringLiteral("1"));
  QApplication::processEvents();
  EXPECT_EQ(simple->picture(), "A_W1");
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L14_H222_folder_pictures");
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(ParapetSimple, DetailOpensTheDialogInSimpleMode) {
  ASSERT_TRUE(open());
  simple->SSCmd_Syosai->click();
  auto* d = simple->window()->findChild<parapet::screens::Frm_L14_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("パラペットリスト（詳細）"));
  d->close();
  settle();
  EXPECT_TRUE(simple->isEnabled());
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
