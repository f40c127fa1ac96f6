// The foundation list's simple-mode screen: opened by "B1 基礎" in simple mode over the hidden
// sheet, its boxes written back into the mark's rows as they are left, the shape buttons and
// the boxes each shape uses, the pictures and guidance of the focused box, the checks before a
// mark is left, the detail dialog, and the save when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/frm_l1_h222.h"
#include "estimator/lists/foundation/screens/frm_l1_sub.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fnd = estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
namespace guide = estimator::shell::guide;
using fnd::screens::Frm_L1;
using fnd::screens::Frm_L1_H222;
using Fields = std::vector<std::pair<const char*, std::string>>;

class FoundationSimple : public SimpleFaceFixture<ScreenFixture, Frm_L1_H222, Frm_L1> {
 protected:
  FoundationSimple() {
    fnd::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({"F ", " 1", " 2"});
    std::vector<common::ListMark> marks;
    const auto of = [](int k) {
      if (k == 1)
        return Fields{{"記号", "F1"}, {"階１", " 1"}, {"コンクリート強度", "Q"}, {"形状コード", "A"}, {"断面短辺１", "  600"},
                      {"断面長辺１", "  600"}, {"断面高さ１", " 500"}, {"ベース１短辺材種1", "7"}, {"集計部位", "GZ"},
                      {"記号印刷", "1"}, {"SEQ", "  12"}};
      if (k == 2) return Fields{{"記号", "F2"}, {"階１", " 1"}, {"形状コード", "B"}, {"断面短辺１", "  600"}, {"SEQ", "  13"}};
      return Fields{{"記号", "F3"}, {"階１", " 2"}, {"SEQ", "  14"}};
    };
    for (int k = 1; k <= 3; ++k) {
      common::ListMark m;
      m.key = k;
      m.values.assign(rec::storedFields(fnd::foundationRecordLayout()).size(), "");
      for (auto& [column, value] : of(k)) m.values[std::size_t(fnd::foundationTable().column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, fnd::foundationTable(), marks);
  }
  Frm_L1_H222* open() { return openFace("Com_L1_Click", "Frm_L1_H222", "Frm_L1"); }
  std::vector<common::ListMark> stored() { return common::readListTable(project, fnd::foundationTable()); }
};

TEST_F(FoundationSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("基礎リスト（簡易モード）"));
  EXPECT_EQ(lockHolder("基礎リスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (6 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(1, 2), QStringLiteral("F1"));
  EXPECT_EQ(simple->TSS->text(1, 3), QStringLiteral(" 1"));
  EXPECT_EQ(simple->TSS->text(1, 5), QStringLiteral("12"));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("F1"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("12"));
  EXPECT_EQ(simple->SSPnl_Keijou->text(), QStringLiteral("独立基礎"));
  EXPECT_FALSE(simple->box("imTxt_Danmen(3)")->isEnabled());  // A: no ②

  // Boxes write back as they are left; the cells the screen does not show stay.
  typeInto("imTxt_Kigou", QStringLiteral("ab"));
  EXPECT_EQ(cells(1, 3, 10), QStringLiteral("ab      "));
  typeInto("imTxt_Kai", QStringLiteral("f"));
  EXPECT_EQ(cells(1, 11, 12), QStringLiteral("F "));
  typeInto("imTxt_Kai", QStringLiteral("x2"));  // x refused
  EXPECT_EQ(cells(1, 11, 12), QStringLiteral(" 2"));
  EXPECT_EQ(cells(1, 15, 15), QStringLiteral("Q"));
  EXPECT_EQ(cells(1, 50, 50), QStringLiteral("7"));
  EXPECT_EQ(cells(1, 102, 107), QStringLiteral("GZ  12"));
  EXPECT_EQ(cells(2, 102, 102), QStringLiteral("1"));

  // Shape I from its button: the boxes it does not use grey out and keep their values.
  simple->SSCmd_Keijou(9)->click();
  EXPECT_EQ(simple->box("imTxt_Keijou")->text(), QStringLiteral("I"));
  EXPECT_EQ(cells(1, 17, 17), QStringLiteral("I"));
  EXPECT_EQ(simple->SSPnl_Keijou->text(), QStringLiteral("連続基礎"));
  EXPECT_FALSE(simple->box("imTxt_Danmen(1)")->isEnabled());
  EXPECT_EQ(simple->box("imTxt_Danmen(1)")->text(), QStringLiteral("600"));
  EXPECT_TRUE(simple->box("imTxt_Danmen(6)")->isEnabled());
  EXPECT_FALSE(simple->box("imTxt_Kei(12)")->isEnabled());
  EXPECT_FALSE(simple->SSCheck_Stirrup->isEnabled());
  // E: the focused size lights its picture.
  simple->SSCmd_Keijou(5)->click();
  simple->box("imTxt_Danmen(4)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->sectionPicture(), "E_G_4");
  simple->box("imTxt_Kei(0)")->setFocus();  // a bar box: the whole shape again
  QApplication::processEvents();
  EXPECT_EQ(simple->sectionPicture(), "E");
  EXPECT_EQ(simple->guidePicture(), "E_guid_1_tan");
  // G with シングル: the stirrup ticked writes row 2 cell 3, the end length shows the single picture.
  simple->SSCmd_Keijou(7)->click();
  simple->SSCheck_Stirrup->setChecked(true);
  EXPECT_EQ(simple->guidePicture(), "GH_Renzoku_single");
  simple->box("imTxt_Tanbu")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->guidePicture(), "GH_Renzoku_tatiagari_single");
  EXPECT_EQ(cells(2, 3, 3), QStringLiteral("1"));
  // Enter walks the boxes the shape uses: after ① 高さ of G comes ② 短辺.
  QLineEdit* h1 = simple->box("imTxt_Danmen(2)");
  h1->setFocus();
  QTest::keyClick(h1, Qt::Key_Return);
  EXPECT_TRUE(simple->box("imTxt_Danmen(3)")->hasFocus());

  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L1_H222");

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_EQ(lockHolder("基礎リスト"), "");
  EXPECT_FALSE(frame.screens().find(QStringLiteral("Frm_L1")));
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(fnd::foundationValue(marks[0], "記号"), "ab      ");
  EXPECT_EQ(fnd::foundationValue(marks[0], "形状コード"), "G");
  EXPECT_EQ(fnd::foundationValue(marks[0], "縦筋指示"), "1");
  EXPECT_EQ(fnd::foundationValue(marks[0], "断面長辺１"), "  600");
  EXPECT_EQ(fnd::foundationValue(marks[0], "コンクリート強度"), "Q");
  EXPECT_EQ(fnd::foundationValue(marks[0], "集計部位"), "GZ");
}

// Each box's class takes or refuses the keys, its guidance shows on entering it, and leaving it
// writes its cells (numbers right-aligned).
TEST_F(FoundationSimple, EachBoxShowsItsGuidanceAndWritesItsCellsWhenLeft) {
  ASSERT_TRUE(open());
  expectGuidedBoxWrites("G基礎ﾘｽﾄ", {{"imTxt_Kigou", "記号", "ab", 1, 3, 10, "ab      "},
                                     {"imTxt_Kai", "階(1)", "fr", 1, 11, 12, "F "},
                                     {"imTxt_Danmen(0)", "断面短辺①", "7x5", 1, 32, 36, "   75"},
                                     {"imTxt_Kei(0)", "ﾍﾞｰｽ筋①短辺", "1a3", 1, 51, 52, "13"},
                                     {"imTxt_Pitch(0)", "ﾍﾞｰｽ筋①短辺", "2 0", 1, 56, 58, " 20"},
                                     {"imTxt_Tanbu", "端部長さ", "dx5", 1, 18, 20, " D5"},
                                     {"imTxt_Honsuu(9)", "巾止筋②", "4", 2, 100, 101, " 4"},
                                     {"imTxt_Keijou", "形状", "kc", 1, 17, 17, "C"}});
  expectDeclaredBoxesGuided("G基礎ﾘｽﾄ");
  // The list shows no guidance.
  simple->TSS->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->SSPnl_Guid_String->text(), QString());
  ASSERT_TRUE(simple->requestClose());
}

// Enter and Shift+Enter walk the boxes the shape uses, wrapping at 記号; a count whose pitch is
// given is passed over.
TEST_F(FoundationSimple, EnterWalksTheBoxesTheShapeUses) {
  ASSERT_TRUE(open());
  struct Case {
    const char* shape;
    const char* from;
    bool backward;
    const char* pitch;  // the pitch box given a value, if any
    const char* to;
  };
  const Case cases[] = {
      {"A", "imTxt_Pitch(0)", false, "imTxt_Pitch(0)", "imTxt_Kei(4)"},  // over 本数 and the greyed 鉄筋②
      {"B", "imTxt_Pitch(0)", false, "imTxt_Pitch(0)", "imTxt_Kei(2)"},
      {"B", "imTxt_Pitch(0)", false, nullptr, "imTxt_Honsuu(0)"},
      {"I", "imTxt_Honsuu(7)", false, nullptr, "imTxt_Kigou"},  // I, J: nothing after 他の鉄筋②
      {"J", "imTxt_Honsuu(7)", false, nullptr, "imTxt_Kigou"},
      {"A", "imTxt_Honsuu(7)", false, nullptr, "imTxt_Kei(12)"},
      {"G", "imTxt_Pitch(7)", false, nullptr, "SSCheck_Stirrup"},  // G, H: no 本数
      {"G", "imTxt_Kigou", true, nullptr, "SSCheck_Stirrup"},
      {"G", "SSCheck_Stirrup", false, nullptr, "imTxt_Kigou"},
      {"I", "imTxt_Kigou", true, nullptr, "imTxt_Honsuu(7)"},
      {"A", "imTxt_Kigou", true, nullptr, "imTxt_Honsuu(9)"},
      {"A", "imTxt_Kigou", true, "imTxt_Pitch(7)", "imTxt_Pitch(7)"},
      {"A", "imTxt_Danmen(2)", false, nullptr, "imTxt_Kei(0)"},  // A: ② and ③ greyed
      {"I", "imTxt_Danmen(0)", false, nullptr, "imTxt_Danmen(2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + c.from + (c.backward ? " back" : ""));
    simple->box("imTxt_Keijou")->setText(QString::fromUtf8(c.shape));
    for (const char* p : {"imTxt_Pitch(0)", "imTxt_Pitch(7)"})
      simple->box(p)->setText(c.pitch && std::string(c.pitch) == p ? QStringLiteral("200") : QString());
    EXPECT_EQ(ui::enterFrom(simple->findChild<QWidget*>(QString::fromUtf8(c.from)), c.backward), QString::fromUtf8(c.to));
  }
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(FoundationSimple, TheChecksAskBeforeAMarkIsLeftAndNoKeepsIt) {
  setCheck("1");
  ASSERT_TRUE(open());
  // F1 (A) is complete: no question.
  ASSERT_TRUE(simple->TSS->moveTo({2, 1}));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("F2"));
  {
    // F2 is a B with ① 短辺 alone: No keeps it.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("長辺①"), ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({3, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("F2"));
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー")}, ui::Answer::Yes);
    EXPECT_TRUE(simple->TSS->moveTo({3, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("F3"));
  }
  {
    // F3 on storey 2 has no sizes: closing asks for ① 短辺; No keeps the screen and the lock.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("短辺①")}, ui::Answer::No);
    EXPECT_FALSE(simple->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(lockHolder("基礎リスト"), "admin");
    EXPECT_TRUE(simple->box("imTxt_Danmen(0)")->hasFocus());
  }
  {
    // 行削除 asks its own question only.
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目を削除します。よろしいですか？")}, ui::Answer::No);
    simple->cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The guide file got the texts it lacked.
  EXPECT_NE(guideFile.Guide_Read("G基礎ﾘｽﾄ", "縦筋指示"), std::string(guide::kGuideMissingText));
  EXPECT_NE(guideFile.Guide_Read("C基礎ﾘｽﾄ", "断面高さ③"), std::string(guide::kGuideMissingText));
  setCheck("0");
  ui::ScriptedMessages none;
  ASSERT_TRUE(simple->requestClose());
  EXPECT_TRUE(none.verify()) << none.report();
}

TEST_F(FoundationSimple, TheDetailDialogEditsTheMarkAndHandsBack) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(simple->openDetail);
  simple->SSCmd_Syosai->click();
  auto* d = simple->window()->findChild<fnd::screens::Frm_L1_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("基礎リスト（詳細）"));
  EXPECT_FALSE(d->Cmd_Next->isEnabled());
  EXPECT_FALSE(d->Command2->isEnabled());
  EXPECT_FALSE(simple->isEnabled());
  d->setText("Text3(0)", QStringLiteral("750"));
  d->close();
  settle();
  EXPECT_TRUE(simple->isEnabled());
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("750"));
  EXPECT_EQ(cells(1, 32, 36), QStringLiteral("  750"));
  ASSERT_TRUE(simple->requestClose());
}

// The guide file's 配色05 paints the panels of the section's and the bars' boxes, 配色08 the
// caption "SEQ" (not the number beside it).
TEST_F(FoundationSimple, TheBoxPanelsAndTheSeqCaptionTakeTheirScreenColours) {
  guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色05", "&HC0FFFF");
  guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色08", "&HFF0000");
  ASSERT_TRUE(open());
  for (const char* name : {"SSPnl_Danmen_Panel", "SSPnl_Fe_Panel"}) {
    auto* panel = simple->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_TRUE(panel) << name;
    EXPECT_TRUE(panel->autoFillBackground()) << name;
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 192)) << name;
    EXPECT_TRUE(panel->isAncestorOf(simple->box(name == std::string("SSPnl_Fe_Panel") ? "imTxt_Kei(0)" : "imTxt_Danmen(0)")))
        << name;
  }
  ASSERT_TRUE(simple->SSPnl_SEQ_Lbl);
  EXPECT_EQ(simple->SSPnl_SEQ_Lbl->text(), QStringLiteral("SEQ"));
  EXPECT_TRUE(simple->SSPnl_SEQ_Lbl->autoFillBackground());
  EXPECT_EQ(simple->SSPnl_SEQ_Lbl->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_FALSE(simple->SSPnl_SEQ->autoFillBackground());
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L1_H222_colours");
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(FoundationSimple, AWindowSmallerThanTheDesignSizeScrollsTheScreen) {
  setCheck("0");
  ASSERT_TRUE(open());
  tests::expectFaceScrolls(*simple, estimator::lists::common::screens::kFaceDesignTwips);
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
namespace {

// Of the take-off screens the face offers only Z9 雑 and Z9 雑２, as simple mode does; the lists
// S3, S4, W3 and Z1 are greyed, the manual's item hidden. Every take-off item was offered.
TEST_F(FoundationSimple, TheMenusOfferOnlyTheMiscTakeoffsOfSimpleMode) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace

namespace {

// The pictures are the files of the workstation's folder GIF_KISO by the names of the guidance:
// the shape buttons', the section of the shape and of each size it uses, the guide pictures of
// the boxes. Names not there yet are made from the face's drawings; an office's own picture is
// shown in their place, and one that cannot be shown is said and the panel keeps its picture.
// The face drew every picture and read no folder.
TEST_F(FoundationSimple, ThePicturesAreTheFilesOfTheFolderByTheirNames) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_KISO");
  ASSERT_TRUE(open());
  std::vector<std::string> names = {"0_3D", "0", "0_G_0", "0_guid_1_tan", "0_guid_1_tyo", "blank", "E_G_4", "J_G_6",
                                    "B_guid_2_tan", "G_guid_2_tyo", "0ABCDEF_Dokuritsu_tatiagari",
                                    "0ABCDEF_Dokuritsu_haba2", "IJ_Renzoku_hakama_tyo", "GH_Renzoku_tatiagari_single",
                                    "GH_Renzoku_haba_1_hoop", "GH_Renzoku_single", "GH_Renzoku_hoop"};
  for (char l = 'A'; l <= 'J'; ++l) names.insert(names.end(), {std::string(1, l) + "_3D", std::string(1, l)});
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".gif"))) << name;
  const auto file = [&folder](const char* name) { return QImage(QString::fromStdString((folder / name).string())); };
  EXPECT_NE(file("E.gif"), file("E_G_4.gif"));
  EXPECT_NE(file("A.gif"), file("B.gif"));
  // The office's own pictures of shape button A and of shape E with ② 長辺 lit.
  QImage green(230, 120, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "E_G_4.gif").string()), "PNG"));
  ASSERT_TRUE(green.scaled(52, 28).save(QString::fromStdString((folder / "A_3D.gif").string()), "PNG"));
  simple->Sub2_Show();
  const auto buttonCentre = [this](int i) {
    const QImage shown = simple->SSCmd_Keijou(i)->icon().pixmap(simple->SSCmd_Keijou(i)->iconSize()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(buttonCentre(1), QColor(Qt::green));
  EXPECT_NE(buttonCentre(2), QColor(Qt::green));
  auto* panel = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"));
  ASSERT_TRUE(panel);
  const auto centre = [panel] {
    const QImage shown = panel->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  simple->box("imTxt_Keijou")->setText(QStringLiteral("E"));
  EXPECT_EQ(simple->sectionPicture(), "E");
  EXPECT_NE(centre(), QColor(Qt::green));
  simple->box("imTxt_Danmen(4)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->sectionPicture(), "E_G_4");
  EXPECT_EQ(centre(), QColor(Qt::green));
  // A name taken by a folder cannot be shown: said, and the panel keeps its picture.
  std::filesystem::remove(folder / "E_G_0.gif");
  std::filesystem::create_directory(folder / "E_G_0.gif");
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "E_G_0.gif"));
    simple->box("imTxt_Danmen(0)")->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(centre(), QColor(Qt::green));
  simple->box("imTxt_Kei(8)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(simple->guidePicture(), "0ABCDEF_Dokuritsu_hakama");
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L1_H222_folder_pictures");
  simple->TSS->setFocus();
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
