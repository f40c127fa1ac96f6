// The beam list's simple-mode screen over the hidden sheet: the mark's boxes read from and
// written into its rows, the totals, the simple check before a mark is left, the list commands
// and the close of both with one save.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h222.h"
#include "estimator/lists/beam/screens/frm_l3_sub.h"
#include "tests/estimator/lists/beam/screens/beam_fixture.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace beam = estimator::lists::beam;
namespace guide = estimator::shell::guide;
using beam::screens::Frm_L3;
using beam::screens::Frm_L3_H222;

class BeamSimple : public SimpleFaceFixture<BeamScreens, Frm_L3_H222, Frm_L3> {
 protected:
  BeamSimple() {
    beam::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    setStoreys({"F ", " 1", " 2", " 3"});
    storeMarks(3, [](int k) {
      if (k == 1)
        return Fields{{"部位", "G "}, {"記号", "G1"}, {"階１", " 1"}, {"梁巾", " 400"}, {"梁成", " 700"}, {"主筋１径", "25"},
                      {"主筋１中央上１", " 4"}, {"ハンチ巾", " 100"}, {"コンクリート強度", "Q"}, {"ＳＥＱ", "   7"}};
      return Fields{{"部位", "B "}, {"記号", "B" + std::to_string(k)}, {"階１", " 2"}, {"梁巾", " 300"}, {"梁成", " 600"}};
    });
  }
  Frm_L3_H222* open() { return openFace("Com_L3_Click", "Frm_L3_H222", "Frm_L3"); }
};

TEST_F(BeamSimple, EditsTheMarkInItsRowsAndClosingSavesBoth) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(s->windowTitle(), QStringLiteral("梁リスト（簡易モード）"));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral("G1"));
  const char* heads[] = {"No", "部位", "記号", "階1", "階2", "SEQ"};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(s->TSS->headerText(c), QString::fromUtf8(heads[c - 1])) << c;
  EXPECT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("G1"));
  EXPECT_EQ(s->box("imTxt_Danmen(0)")->text(), QStringLiteral("400"));
  EXPECT_EQ(s->imTxt_Danmen_Lbl[0]->text(), QStringLiteral("600"));  // 400 + 2 × 100
  EXPECT_EQ(s->SSPnl_SEQ->text(), QStringLiteral("7"));
  EXPECT_EQ(s->bars().layers[0][0], 4);
  typeInto("imTxt_Danmen(0)", QStringLiteral("450"));
  EXPECT_EQ(cells(1, 19, 22), QStringLiteral(" 450"));
  EXPECT_EQ(s->imTxt_Danmen_Lbl[0]->text(), QStringLiteral("650"));
  typeInto("imTxt_Kai(1)", QStringLiteral("3"));
  EXPECT_EQ(cells(1, 15, 16), QStringLiteral(" 3"));
  EXPECT_EQ(cells(1, 17, 17), QStringLiteral("Q"));  // a field the face does not show is kept
  s->box("imTxt_Keishiki(2)")->setFocus();
  s->SSCmd_Keishiki[3]->click();
  EXPECT_EQ(cells(1, 107, 107), QStringLiteral("4"));
  s->SSTab_StirrupKeishiki->setCurrentIndex(1);
  s->cmdBType[4]->click();
  EXPECT_EQ(cells(1, 27, 27), QStringLiteral("5"));
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L3_H222");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L3")));
  EXPECT_EQ(lockHolder("梁リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].value("梁巾"), " 450");
  EXPECT_EQ(marks[0].value("階２"), " 3");
  EXPECT_EQ(marks[0].value("梁種別"), "5");
  EXPECT_EQ(marks[0].value("コンクリート強度"), "Q");
}

TEST_F(BeamSimple, TheCheckAsksBeforeAMarkIsLeft) {
  setCheck("1");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  typeInto("imTxt_Bui", QStringLiteral(""));
  s->box("imTxt_Bui")->setText(QStringLiteral("C"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation}, ui::Answer::No);
    s->TSS->moveTo({2, 2});
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->activeCell().row, 1);
  EXPECT_EQ(QApplication::focusWidget(), s->box("imTxt_Bui"));  // No: the part box takes the focus
  // Yes to the part goes on without taking the focus to the part box.
  s->TSS->setFocus();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation}, ui::Answer::Yes);
    EXPECT_TRUE(s->Kani_Check());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_NE(QApplication::focusWidget(), s->box("imTxt_Bui"));
  s->box("imTxt_Bui")->setText(QStringLiteral("G"));
  s->TSS->moveTo({2, 2});
  EXPECT_EQ(s->TSS->activeCell().row, 2);
  EXPECT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("B2"));
  // The guide file got the check's texts it lacked.
  EXPECT_NE(guideFile.Guide_Read("C梁ﾘｽﾄ", "部位"), std::string(guide::kGuideMissingText));
  EXPECT_NE(guideFile.Guide_Read("G梁ﾘｽﾄ", "断面寸法"), std::string(guide::kGuideMissingText));
  // Deleting marks 2-3 asks first.
  s->TSS->select(ui::Block::rows(2, 3));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("2行目から3行目までを削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::Yes);
    s->List_Edit(5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->text(2, 3), QString());
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(stored().size(), 1u);
}

// The mark list's pop-up and its Ctrl keys run the list commands as the buttons do.
TEST_F(BeamSimple, TheMarkListsPopUpAndCtrlKeysRunTheCommands) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  QMenu* popup = nullptr;
  for (QMenu* m : s->findChildren<QMenu*>())
    if (m->title() == QStringLiteral("編集")) popup = m;
  ASSERT_TRUE(popup);
  QStringList entries;
  for (QAction* a : popup->actions()) entries << a->text();
  EXPECT_EQ(entries.size(), 5);
  for (const char* e : {"切り取り(&T)", "コピー(&C)", "行挿入(ｺﾋﾟｰ)(&I)", "行挿入(空白)(&H)", "行削除(&D)"})
    EXPECT_TRUE(entries.contains(QString::fromUtf8(e))) << e;
  s->show();
  s->activateWindow();
  s->TSS->setFocus();
  s->TSS->select(ui::Block::rows(3, 3));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目を削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::Yes);
    QTest::keyClick(s->TSS->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->text(3, 3), QString());
  ASSERT_TRUE(s->requestClose());
}

// The dots are the face's own count boxes: a second main-bar kind the face does not show adds
// none, at the centre or at the ends that copy it.
TEST_F(BeamSimple, TheDotsCountOnlyTheFacesBoxes) {
  setCheck("0");
  storeMarks(1, [](int) {
    return Fields{{"部位", "G "}, {"記号", "G1"}, {"階１", " 1"}, {"梁巾", " 400"}, {"梁成", " 700"},
                  {"主筋１中央上１", " 4"}, {"主筋１中央下３", " 2"}, {"主筋２中央上１", " 2"}, {"主筋２外端上１", " 3"},
                  {"主筋２中央下３", " 1"}};
  });
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s->bars().layers[std::size_t(k)][0], 4) << k;
    EXPECT_EQ(s->bars().third[std::size_t(k)][1], 2) << k;
  }
  ASSERT_TRUE(s->requestClose());
}

// A box takes only its own characters, upper-casing letters, but a key held with Ctrl is a
// shortcut and reaches the box: Ctrl+A selects, Ctrl+Z takes the typing back.
TEST_F(BeamSimple, TheBoxesFilterTypedKeysButNotShortcuts) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  QLineEdit* e = s->box("imTxt_Bui");
  ASSERT_TRUE(e);
  e->setFocus();
  e->clear();
  {
    ui::ScriptedMessages said;  // x and a refused, each said with what 部位 takes
    for (const char* refused : {"x", "a"})
      said.expect({ui::kConfirmTitle, QStringLiteral("「%1」は入力できません。\n「部位」には「B」「F」「G」・空白を入力して下さい。")
                                          .arg(QString::fromUtf8(refused))});
    QTest::keyClicks(e, QStringLiteral("xfa"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(e->text(), QStringLiteral("F"));  // f upper-cased
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(e->selectedText(), QStringLiteral("F"));
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e->text(), QString());
  ASSERT_TRUE(s->requestClose());
}

// Enter follows the boxes' ring: the beam-type boxes only while their tab is shown, the haunch
// boxes keep the key; a focused box shows its guidance.
TEST_F(BeamSimple, TheBoxTableGivesEnterOrderAndGuidance) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  struct Case {
    int tab;
    const char* from;
    Qt::KeyboardModifiers mods;
    const char* to;
  };
  for (const Case& c : {Case{0, "imTxt_Bui", Qt::NoModifier, "imTxt_Kigou"}, Case{0, "imTxt_Honsuu(11)", Qt::NoModifier, "imTxt_Kei(1)"},
                        Case{0, "imTxt_Pitch(3)", Qt::NoModifier, "imTxt_Bui"}, Case{0, "imTxt_Bui", Qt::ShiftModifier, "imTxt_Pitch(3)"},
                        Case{1, "imTxt_Pitch(3)", Qt::NoModifier, "imtBType"}, Case{1, "imtTopcon", Qt::NoModifier, "imTxt_Bui"},
                        Case{0, "imTxt_Hanti(1)", Qt::NoModifier, "imTxt_Hanti(1)"},
                        // The storeys lead to the two total sizes (F1 there opens the haunch dialog), then the section.
                        Case{0, "imTxt_Kai(1)", Qt::NoModifier, "imTxt_Danmen_Lbl(0)"},
                        Case{0, "imTxt_Danmen_Lbl(0)", Qt::NoModifier, "imTxt_Danmen_Lbl(1)"},
                        Case{0, "imTxt_Danmen_Lbl(1)", Qt::NoModifier, "imTxt_Danmen(0)"},
                        Case{0, "imTxt_Danmen(0)", Qt::ShiftModifier, "imTxt_Danmen_Lbl(1)"},
                        Case{0, "imTxt_Danmen_Lbl(0)", Qt::ShiftModifier, "imTxt_Kai(1)"}}) {
    s->SSTab_StirrupKeishiki->setCurrentIndex(c.tab);
    QWidget* from = s->findChild<QLineEdit*>(QString::fromUtf8(c.from));
    ASSERT_TRUE(from) << c.from;
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return, c.mods);
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<QLineEdit*>(QString::fromUtf8(c.to))) << c.from << " -> " << c.to;
  }
  // A stirrup-form button taking the focus empties the guidance.
  s->box("imTxt_Keishiki(0)")->setFocus();
  EXPECT_FALSE(s->SSPnl_Guid_String->text().isEmpty());
  s->SSCmd_Keishiki[2]->setFocus();
  EXPECT_TRUE(s->SSPnl_Guid_String->text().isEmpty());
  // A total size taking the focus leaves the guidance as it was.
  s->box("imTxt_Kai(1)")->setFocus();
  const QString storeyGuide = s->SSPnl_Guid_String->text();
  s->imTxt_Danmen_Lbl[0]->setFocus();
  EXPECT_EQ(s->SSPnl_Guid_String->text(), storeyGuide);
  // So does a third-layer count box, at every place.
  s->box("imTxt_Honsuu(1)")->setFocus();
  const QString outerGuide = s->SSPnl_Guid_String->text();
  for (int i = 0; i < 6; ++i) {
    s->box(QStringLiteral("imTxt_Honsuu3(%1)").arg(i).toStdString())->setFocus();
    EXPECT_EQ(s->SSPnl_Guid_String->text(), outerGuide) << "third layer " << i;
  }
  // A box taking the focus shows its declared guidance.
  s->box("imTxt_Kigou")->setFocus();
  EXPECT_EQ(s->SSPnl_Guid_String->text(), QStringLiteral("梁の記号を入力。\r\n半角８文字以内"));  // ■ a line break
  // Reached by Enter, F1 on the total width opens the haunch dialog.
  s->box("imTxt_Kai(1)")->setFocus();
  QTest::keyClick(s->box("imTxt_Kai(1)"), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  beam::screens::Frm_L3_HANTI* haunch = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<beam::screens::Frm_L3_HANTI*>(w)) haunch = h;
  ASSERT_TRUE(haunch);
  EXPECT_EQ(haunch->Text1[0]->text(), QStringLiteral("600"));
  haunch->close();
  settle();
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSimple, AWindowSmallerThanTheDesignSizeScrollsTheScreen) {
  setCheck("0");
  ASSERT_TRUE(open());
  tests::expectFaceScrolls(*simple, estimator::lists::common::screens::kFaceDesignTwips);
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(BeamSimple, ThePicturesDrawTheStirrupFormsAndTheInnerHoop) {
  setCheck("0");
  storeMarks(2, [](int k) {
    if (k == 2) return Fields{{"部位", "B "}, {"記号", "B2"}, {"階１", " 2"}};
    return Fields{{"部位", "G "},           {"記号", "G1"},           {"階１", " 1"},          {"梁巾", " 400"},
                  {"梁成", " 700"},         {"スター中央形式", "7"},  {"スター中央本数", "4"}, {"スター中央材種_内周", "A"},
                  {"スター中央径_内周", "10"}, {"スター中央長さ_内周", " 1500"}};
  });
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  // Only the centre has a stirrup: all three pictures draw it; only the centre has an inner hoop.
  const beam::StirrupPicture twoPiece = beam::stirrupPicture("7", "4");
  EXPECT_EQ(s->stirrups(), (std::array<beam::StirrupPicture, 3>{twoPiece, twoPiece, twoPiece}));
  EXPECT_EQ(s->innerHoops(), (std::array<bool, 3>{false, true, false}));
  EXPECT_TRUE(twoPiece.twoPiece);
  // The outer end's own form, chosen with its button: the inner end follows the outer end.
  s->box("imTxt_Keishiki(0)")->setFocus();
  s->SSCmd_Keishiki[4]->click();
  EXPECT_EQ(s->stirrups()[0], beam::stirrupPicture("5", ""));
  EXPECT_EQ(s->stirrups()[1], twoPiece);
  EXPECT_EQ(s->stirrups()[2], beam::stirrupPicture("5", ""));
  EXPECT_TRUE(s->stirrups()[0].welds);
  // The buttons carry drawn pictures under their file names.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(s->SSCmd_Keishiki[i]->icon().isNull()) << i;
    EXPECT_EQ(s->SSCmd_Keishiki[i]->property("picture").toString(), QStringLiteral("S_%1").arg(i + 1));
  }
  EXPECT_EQ(s->cmdBType[1]->property("picture").toString(), QStringLiteral("BT_fullPC"));
  EXPECT_FALSE(s->cmdBType[4]->icon().isNull());
  // Another mark: no inner hoop, no stirrups.
  s->TSS->moveTo({2, 2});
  ASSERT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("B2"));
  EXPECT_EQ(s->innerHoops(), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(s->stirrups()[1], beam::stirrupPicture("", ""));
  s->TSS->moveTo({1, 2});
  ASSERT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("G1"));
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L3_H222_stirrups");
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSimple, TheStandardWebBarsAreDrawnOnlyForATypedBeamTypeAndChangeNoCell) {
  setCheck("0");
  project.exec("DELETE FROM 梁基準");
  project.exec("INSERT INTO 梁基準 (キー, 腹般成長さ, 腹般本数) VALUES (1, '600', ' 2')");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("G1"));
  const auto rowsOf = [this] { return sheet->SS->blockTexts(ui::Block::rows(1, 2)); };
  const auto before = rowsOf();
  // G1 is 700 deep with an empty beam type and an empty web-bar box: no standard web bars.
  EXPECT_EQ(s->box("imtBType")->text(), QString());
  EXPECT_EQ(s->webBars(), 0);
  struct Step {
    const char* box;
    const char* text;
    int bars;
  };
  for (const Step& st : {Step{"imtBType", "1", 2}, Step{"imTxt_Honsuu(15)", "0", 0}, Step{"imTxt_Honsuu(15)", "", 2},
                         Step{"imtBType", "5", 0}, Step{"imtBType", "", 0}, Step{"imTxt_Honsuu(15)", "4", 4}}) {
    s->box(st.box)->setText(QString::fromUtf8(st.text));
    EXPECT_EQ(s->webBars(), st.bars) << st.box << " '" << st.text << "'";
  }
  s->box("imTxt_Honsuu(15)")->setText(QString());
  // Only drawn: the mark's rows hold what they held.
  s->SSP_PRN();
  EXPECT_EQ(rowsOf(), before);
  ASSERT_TRUE(s->requestClose());
}

// Without colour keys the pictures' panel is the plain face too, as every other panel.
TEST_F(BeamSimple, WithoutColourKeysThePicturePanelIsThePlainFace) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  for (const char* panel : {"SSPnl_Danmen_Picture", "SSPnl_Danmen_Form", "SSPnl_Fe_Form"}) {
    QWidget* w = s->findChild<QWidget*>(QString::fromLatin1(panel));
    ASSERT_TRUE(w) << panel;
    EXPECT_EQ(w->palette().color(QPalette::Window), s->palette().color(QPalette::Window)) << panel;
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSimple, TheScreenColoursOfTheGuideFilePaintTheirPanelsAndButtons) {
  setCheck("0");
  // 配色06 red, 配色07 green as decimal, 配色08 blue, 配色05 yellow; 配色01 the system button face
  // keeps the screen's own colour, and an unreadable 配色02 too.
  guideFile.Guide_Write(guide::kScreenSection, "配色06", "&HFF");
  guideFile.Guide_Write(guide::kScreenSection, "配色07", "65280");
  guideFile.Guide_Write(guide::kScreenSection, "配色08", "&HFF0000");
  guideFile.Guide_Write(guide::kScreenSection, "配色05", "&H00FFFF");
  guideFile.Guide_Write(guide::kScreenSection, "配色03", "&HC0C0C0");
  guideFile.Guide_Write(guide::kScreenSection, "配色01", "&H8000000F");
  guideFile.Guide_Write(guide::kScreenSection, "配色02", "緑");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SSCmd_Close->palette().color(QPalette::Button), QColor(255, 0, 0));
  EXPECT_EQ(s->SSCmd_Syosai->palette().color(QPalette::Button), QColor(255, 0, 0));
  EXPECT_EQ(s->cmdCut->palette().color(QPalette::Button), QColor(0, 255, 0));
  EXPECT_EQ(s->cmdAddRow->palette().color(QPalette::Button), QColor(0, 255, 0));
  // 配色08 is the SEQ caption's; the number beside it keeps its own colour.
  QWidget* seqCaption = s->findChild<QWidget*>(QStringLiteral("SSPnl_SEQ_Lbl"));
  ASSERT_TRUE(seqCaption);
  EXPECT_EQ(seqCaption->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_NE(s->SSPnl_SEQ->palette().color(QPalette::Window), QColor(0, 0, 255));
  for (const char* panel : {"SSPnl_Danmen_Panel", "SSPnl_Fe_Panel"}) {
    QWidget* w = s->findChild<QWidget*>(QString::fromLatin1(panel));
    ASSERT_TRUE(w) << panel;
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 255, 0)) << panel;
  }
  QWidget* list = s->findChild<QWidget*>(QStringLiteral("SSPnl_List_Form"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->palette().color(QPalette::Window), QColor(192, 192, 192));
  // Unreadable or the system's colour: the panel keeps its own.
  QWidget* section = s->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Form"));
  ASSERT_TRUE(section);
  EXPECT_FALSE(section->autoFillBackground());
  EXPECT_TRUE(section->styleSheet().isEmpty());
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L3_H222_colours");
  ASSERT_TRUE(s->requestClose());
}

// The screen carries the frame's element menus and the list's pop-up with its Ctrl keys;
// Shift+Enter in the list goes to 閉じる; only "詳細" opens the detail screen.
TEST_F(BeamSimple, TheListHasTheMenusPopupAndKeysOfTheFrame) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  QStringList captions;
  for (QAction* a : s->findChildren<QAction*>()) captions << a->text();
  for (const char* c : {"G5 ｽﾘｰﾌﾞ", "S1 床（一般）", "S7 床１本", "Z9 雑２", "ﾏﾆｭｱﾙ", "行削除(&D)"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  // "Z9 雑２" follows "Z9 雑" and, as every take-off item, stands offered; "ﾏﾆｭｱﾙ" is shown. Each
  // runs the frame's command.
  commands.clear();
  for (QMenu* m : s->menus()) {
    const QList<QAction*> items = m->actions();
    for (int i = 0; i < items.size(); ++i) {
      if (items[i]->text() == QStringLiteral("Z9 雑２")) {
        ASSERT_GT(i, 0);
        EXPECT_EQ(items[i - 1]->text(), QStringLiteral("Z9 雑"));
        EXPECT_TRUE(items[i]->isEnabled());
        items[i]->trigger();
      }
      if (items[i]->text() == QStringLiteral("ﾏﾆｭｱﾙ")) {
        EXPECT_TRUE(items[i]->isVisible());
        items[i]->trigger();
      }
      if (m->title().startsWith(QStringLiteral("拾い"))) {
        EXPECT_TRUE(items[i]->isEnabled()) << items[i]->text().toStdString();
      }
    }
  }
  EXPECT_EQ(commands, (QStringList{QStringLiteral("Com_H10A_Click"), QStringLiteral("mnu_HELP")}));
  s->TSS->setFocus();
  s->TSS->moveTo({2, 1});
  s->TSS->select(ui::Block::rows(2, 2));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("2行目を削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::No);
    QTest::keyClick(s->TSS->view(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  s->TSS->setFocus();
  QTest::keyClick(s->TSS->view(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), s->SSCmd_Close);
  emit s->TSS->doubleClicked(2, 2);
  settle();
  bool detail = false;
  for (QWidget* w : QApplication::topLevelWidgets()) detail = detail || qobject_cast<beam::screens::Frm_L3_Sub*>(w);
  EXPECT_FALSE(detail || s->window()->findChild<beam::screens::Frm_L3_Sub*>());
  EXPECT_TRUE(s->isEnabled());
  ASSERT_TRUE(s->requestClose());
}

// A third-layer count typed goes into its mark's rows when its box is left, as every count box's
// does: choosing another mark straight after it keeps it, at every place, top and bottom.
TEST_F(BeamSimple, AThirdLayerCountTypedStaysWithItsMarkWhenAnotherIsChosen) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  struct Case {
    int box, cell;  // imTxt_Honsuu3(box) and the first cell of its field on G1
  };
  for (const Case c : {Case{0, 39}, Case{1, 41}, Case{2, 51}, Case{3, 53}, Case{4, 63}, Case{5, 65}}) {
    const std::string box = "imTxt_Honsuu3(" + std::to_string(c.box) + ")";
    SCOPED_TRACE(box);
    s->TSS->moveTo({1, 1});
    typeInto(box.c_str(), QString::number(c.box + 2));
    EXPECT_EQ(s->box(box)->text(), QString::number(c.box + 2));
    s->TSS->moveTo({2, 1});  // mark 2, straight from the box
    EXPECT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("B2"));
    EXPECT_EQ(cells(1, c.cell, c.cell + 1), QStringLiteral(" %1").arg(c.box + 2));
    s->TSS->moveTo({1, 1});
    EXPECT_EQ(s->box(box)->text(), QStringLiteral(" %1").arg(c.box + 2));
  }
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto marks = stored();
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].value("主筋１外端上３"), " 2");
  EXPECT_EQ(marks[0].value("主筋１内端下３"), " 7");
}

// The mark takes only what a stored cell holds in one byte: "○" and "α" are refused.
TEST_F(BeamSimple, TheMarkTakesOnlySingleByteCharacters) {
  setCheck("0");
  Frm_L3_H222* s = open();
  ASSERT_TRUE(s);
  QLineEdit* e = s->box("imTxt_Kigou");
  ASSERT_TRUE(e);
  e->setFocus();
  e->clear();
  {
    ui::ScriptedMessages said;
    said.expect({ui::kConfirmTitle, QStringLiteral("「○」は入力できません。")});
    said.expect({ui::kConfirmTitle, QStringLiteral("「α」は入力できません。")});
    ui::typeText(QStringLiteral("g○1αｱ"), e);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(e->text(), QStringLiteral("g1ｱ"));
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
