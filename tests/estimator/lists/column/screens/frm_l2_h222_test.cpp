// The column list's simple-mode screen: opened by "C1 柱" in simple mode over the hidden sheet,
// its boxes written back into the mark's sheet rows as they are left, the picture buttons, the
// list commands, the simple check before a mark is left, and the save when it closes.
#include <gtest/gtest.h>

#include <filesystem>

#include <QMenu>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/screens/frm_l2_h222.h"
#include "estimator/lists/column/screens/frm_l2_sub.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "tests/estimator/lists/column/screens/column_fixture.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace col = estimator::lists::column;
namespace guide = estimator::shell::guide;
using col::screens::Frm_L2;
using col::screens::Frm_L2_H222;

class ColumnSimple : public SimpleFaceFixture<ColumnScreens, Frm_L2_H222, Frm_L2> {
 protected:
  ColumnSimple() {
    col::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    setStoreys({"F ", " 1", " 2", " 3"});
    storeMarks(3, [](int k) {
      if (k == 1)
        return Fields{{"記号", "C1"}, {"階１", " 1"}, {"階２", " 3"}, {"コンクリート強度", "Q"}, {"型枠種別", "2"},
                      {"断面短辺", "600 "}, {"断面長辺", " 600"}, {"主筋１径", "25"}, {"主筋１本数", "12"},
                      {"主筋２本数", " 8"}, {"フープ一般タイプ", "B"}, {"参照記号", "REF"}, {"フープ一般径_中子", "10"},
                      {"ＳＥＱ", "0007"}};
      if (k == 2) return Fields{{"記号", "C2"}, {"階１", " 3"}, {"階２", " 1"}, {"断面短辺", " 500"}, {"断面長辺", " 500"}};
      return Fields{{"記号", "C3"}, {"階１", " 2"}, {"ＳＥＱ", "0009"}};
    });
  }
  Frm_L2_H222* open() { return openFace("Com_L2_Click", "Frm_L2_H222", "Frm_L2"); }
};

TEST_F(ColumnSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("柱リスト（簡易モード）"));
  EXPECT_EQ(lockHolder("柱リスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (6 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(1, 2), QStringLiteral("C1"));
  EXPECT_EQ(simple->TSS->text(1, 5), QStringLiteral("0007"));
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C1"));
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("600"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("0007"));
  EXPECT_EQ(simple->picture().shownCount(), 20);
  EXPECT_EQ(simple->picture().ties.size(), 2u);  // hoop B

  // Storeys normalise on leaving; the whole mark is rewritten, unshown fields kept.
  typeInto("imTxt_Kai(0)", QStringLiteral("f"));
  EXPECT_EQ(cells(1, 11, 12), QStringLiteral("F "));
  typeInto("imTxt_Kai(1)", QStringLiteral("3"));
  EXPECT_EQ(cells(1, 13, 14), QStringLiteral(" 3"));
  EXPECT_EQ(cells(1, 15, 16), QStringLiteral("Q2"));
  EXPECT_EQ(cells(1, 18, 21), QStringLiteral(" 600"));  // stored left-aligned, back right-aligned
  EXPECT_EQ(cells(2, 3, 10), QStringLiteral("REF     "));
  EXPECT_EQ(cells(2, 56, 57), QStringLiteral("10"));
  EXPECT_EQ(cells(1, 106, 109), QStringLiteral("0007"));
  // A refused key is dropped; a one-digit diameter is right-aligned.
  typeInto("imTxt_Kei(0)", QStringLiteral("a9"));
  EXPECT_EQ(cells(1, 27, 28), QStringLiteral(" 9"));

  // Enter in X with Y blank copies X into Y.
  simple->box("imTxt_Danmen(1)")->clear();
  QLineEdit* x = simple->box("imTxt_Danmen(0)");
  x->setFocus();
  QTest::keyClick(x, Qt::Key_Return);
  EXPECT_EQ(simple->box("imTxt_Danmen(1)")->text(), QStringLiteral("600"));
  EXPECT_TRUE(simple->box("imTxt_Danmen(1)")->hasFocus());

  // The picture buttons: Z enables the general length, X greys the diamond diameter and pitch.
  simple->box("imTxt_Type(0)")->setFocus();
  simple->Cmd_hoopI(8)->click();
  EXPECT_EQ(simple->box("imTxt_Type(0)")->text(), QStringLiteral("Z"));
  EXPECT_TRUE(simple->box("imTxt_Nagasa(0)")->isEnabled());
  EXPECT_EQ(cells(1, 54, 54), QStringLiteral("Z"));
  simple->box("imTxt_Type(1)")->setFocus();
  simple->Cmd_hoopI(1)->click();  // the joint hoop's box was the last entered
  EXPECT_EQ(simple->box("imTxt_Type(1)")->text(), QStringLiteral("B"));
  simple->Cmd_hoopD(8)->click();
  EXPECT_EQ(simple->box("imTxt_Type(2)")->text(), QStringLiteral("X"));
  EXPECT_FALSE(simple->box("imTxt_Kei(4)")->isEnabled());
  EXPECT_FALSE(simple->box("imTxt_Pitch(2)")->isEnabled());
  simple->cmdPType(4)->click();
  EXPECT_EQ(simple->columnKindBadge(), 5);
  EXPECT_EQ(simple->picture().outlineWidth, 3);  // the full-size picture's outline
  EXPECT_EQ(cells(2, 15, 15), QStringLiteral("5"));
  simple->SSCheck_Keijou->setChecked(true);
  EXPECT_FALSE(simple->box("imTxt_Danmen(1)")->isEnabled());
  EXPECT_TRUE(simple->picture().circular);
  simple->SSCheck_Keijou->setChecked(false);

  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L2_H222");

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_EQ(lockHolder("柱リスト"), "");
  EXPECT_FALSE(frame.screens().find(QStringLiteral("Frm_L2")));
  const auto marks = col::readColumnList(project);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].value("階１"), "F ");
  EXPECT_EQ(marks[0].value("フープ一般タイプ"), "Z");
  EXPECT_EQ(marks[0].value("ダイヤタイプ"), "X");
  EXPECT_EQ(marks[0].value("柱種別"), "5");
  EXPECT_EQ(marks[0].value("参照記号"), "REF     ");
  EXPECT_EQ(marks[0].value("コンクリート強度"), "Q");
}

// Each box's class takes or refuses the keys, its guidance shows on entering it, and leaving it
// writes its cells.
TEST_F(ColumnSimple, EachBoxShowsItsGuidanceAndWritesItsCellsWhenLeft) {
  ASSERT_TRUE(open());
  expectGuidedBoxWrites("G柱ﾘｽﾄ", {{"imTxt_Kigou", "記号", "c9", 1, 3, 10, "c9      "},
                                   {"imTxt_Kai(0)", "階(1)", "fx", 1, 11, 12, "F "},
                                   {"imTxt_Kai(1)", "階(1)", "2", 1, 13, 14, " 2"},
                                   {"imTxt_Danmen(0)", "断面寸法", "4a5", 1, 18, 21, "  45"},
                                   {"imTxt_Type(0)", "ﾌｰﾌﾟ筋(一般)", "qr", 1, 54, 54, "Q"},
                                   {"imTxt_Pitch(1)", "ﾌｰﾌﾟ筋(仕口)", " 1", 1, 71, 73, "  1"},
                                   {"imTxt_Shiji", "補強筋①", "ah", 1, 44, 44, "H"}});
  // The column kind's box joins while its tab shows.
  simple->SSTab_HoopType->setCurrentIndex(2);
  expectGuidedBoxWrites("G柱ﾘｽﾄ", {{"imtPType", "柱種別", "x3", 2, 15, 15, "3"}});
  expectDeclaredBoxesGuided("G柱ﾘｽﾄ");
  // The round check box writes its shape code when it is left.
  simple->SSCheck_Keijou->setFocus();
  simple->SSCheck_Keijou->setChecked(true);
  simple->TSS->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(cells(1, 17, 17), QStringLiteral("R"));
  ASSERT_TRUE(simple->requestClose());
}

// The picture pages: the hoops in threes (A-G, I-Q, the spiral H after Q, Z last), the diamonds
// and the kinds in twos, each button under its letter and over its caption.
TEST_F(ColumnSimple, ThePictureButtonsStandUnderTheirLettersAsThePagesArrangeThem) {
  ASSERT_TRUE(open());
  struct Placed {
    int row = -1, column = -1;
    QString above, below;
  };
  const auto placeOf = [](QPushButton* b) {
    Placed p;
    for (QGridLayout* g : b->parentWidget()->findChildren<QGridLayout*>()) {
      for (int i = 0; i < g->count(); ++i) {
        QLayout* cell = g->itemAt(i)->layout();
        if (!cell || cell->indexOf(b) < 0) continue;
        int rowSpan = 0, columnSpan = 0;
        g->getItemPosition(i, &p.row, &p.column, &rowSpan, &columnSpan);
        const int at = cell->indexOf(b);
        if (auto* l = qobject_cast<QLabel*>(cell->itemAt(at - 1)->widget())) p.above = l->text();
        if (at + 1 < cell->count())
          if (auto* l = qobject_cast<QLabel*>(cell->itemAt(at + 1)->widget())) p.below = l->text();
      }
    }
    return p;
  };
  struct Case {
    char page;  // I hoop, D diamond, K kind
    int index;
    int row, column;
    const char* above;
    const char* below;
  };
  for (const Case& c : {Case{'I', 0, 0, 0, "A", ""}, Case{'I', 2, 0, 2, "C", ""}, Case{'I', 6, 2, 0, "G", ""},
                        Case{'I', 9, 2, 1, "I", ""}, Case{'I', 10, 2, 2, "J", ""}, Case{'I', 16, 4, 2, "P", ""},
                        Case{'I', 17, 5, 0, "Q", ""}, Case{'I', 7, 5, 1, "H", "ｽﾊﾟｲﾗﾙﾌｰﾌﾟ"}, Case{'I', 8, 5, 2, "Z", ""},
                        Case{'D', 0, 0, 0, "A", "斜2本"}, Case{'D', 3, 1, 1, "D", "X方向1本"},
                        Case{'D', 7, 3, 1, "H", "XY方向2本"}, Case{'D', 8, 4, 0, "X", ""},
                        Case{'D', 9, 4, 1, "Z", "特殊\nﾀﾞｲﾔﾌｰﾌﾟ"}, Case{'K', 0, 0, 0, "1", ""}, Case{'K', 3, 1, 1, "4", ""},
                        Case{'K', 4, 2, 0, "5", ""}}) {
    QPushButton* b = c.page == 'I' ? simple->Cmd_hoopI(c.index) : c.page == 'D' ? simple->Cmd_hoopD(c.index) : simple->cmdPType(c.index);
    const Placed p = placeOf(b);
    SCOPED_TRACE(std::string(1, c.page) + std::to_string(c.index));
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.above, QString::fromUtf8(c.above));
    EXPECT_EQ(p.below, QString::fromUtf8(c.below));
  }
  EXPECT_EQ(simple->cmdPType(2)->text(), QStringLiteral("ハーフPC"));
  for (int page = 0; page < 3; ++page) {
    simple->SSTab_HoopType->setCurrentIndex(page);
    tests::showWholeFace(*simple);
    tests::saveScreenshot(*simple, QStringLiteral("Frm_L2_H222_page%1").arg(page));
  }
  ASSERT_TRUE(simple->requestClose());
}

// Enter and Shift+Enter walk the ring, passing over the boxes the mark disables and the column
// kind while its tab is hidden.
TEST_F(ColumnSimple, EnterWalksTheBoxesTheMarkUses) {
  ASSERT_TRUE(open());
  simple->box("imTxt_Type(0)")->setText(QStringLiteral("Z"));
  simple->box("imTxt_Type(2)")->setText(QStringLiteral("X"));
  struct Case {
    const char* from;
    bool backward;
    bool kindTab;
    const char* to;
  };
  const Case cases[] = {
      {"imTxt_Type(2)", false, false, "imTxt_Shiji"},  // diamond X: no diameter, pitch or length
      {"imTxt_Shiji", true, false, "imTxt_Type(2)"},
      {"imTxt_Pitch(0)", false, false, "imTxt_Nagasa(0)"},  // type Z
      {"imTxt_Pitch(1)", false, false, "imTxt_Type(2)"},
      {"imTxt_Honsuu(2)", false, false, "imTxt_Kigou"},
      {"imTxt_Honsuu(2)", false, true, "imtPType"},
      {"imtPType", false, true, "imTxt_Kigou"},
      {"imTxt_Kigou", true, false, "imTxt_Honsuu(2)"},
      {"imTxt_Kai(1)", false, false, "imTxt_Danmen(0)"},
      {"imTxt_Danmen(1)", false, false, "SSCheck_Keijou"},
      {"SSCheck_Keijou", false, false, "imTxt_Kei(0)"},
      {"SSCheck_Keijou", true, false, "imTxt_Danmen(1)"},
  };
  const auto enterFrom = [this](const char* from, bool backward) {
    return ui::enterFrom(simple->findChild<QWidget*>(QString::fromUtf8(from)), backward);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.backward ? " back" : ""));
    simple->SSTab_HoopType->setCurrentIndex(c.kindTab ? 2 : 0);
    EXPECT_EQ(enterFrom(c.from, c.backward), QString::fromUtf8(c.to));
  }
  // Round: Y is passed over.
  simple->SSCheck_Keijou->setChecked(true);
  EXPECT_EQ(enterFrom("imTxt_Danmen(0)", false), QStringLiteral("SSCheck_Keijou"));
  ASSERT_TRUE(simple->requestClose());
}

// Enter and Shift+Enter alike in either section box copy X into a blank Y before the focus moves;
// a Y of its own stays.
TEST_F(ColumnSimple, EnterOrShiftEnterInTheSectionCopiesXIntoABlankY) {
  ASSERT_TRUE(open());
  struct Case {
    const char* from;
    bool backward;
    const char* y;      // Y before
    const char* after;  // Y after
    const char* to;
  };
  for (const Case& c : {Case{"imTxt_Danmen(0)", false, "", "600", "imTxt_Danmen(1)"},
                        Case{"imTxt_Danmen(0)", true, "", "600", "imTxt_Kai(1)"},
                        Case{"imTxt_Danmen(1)", true, "", "600", "imTxt_Danmen(0)"},
                        Case{"imTxt_Danmen(1)", false, " ", "600", "SSCheck_Keijou"},
                        Case{"imTxt_Danmen(1)", true, "500", "500", "imTxt_Danmen(0)"}}) {
    SCOPED_TRACE(std::string(c.from) + (c.backward ? " back" : ""));
    simple->box("imTxt_Danmen(0)")->setText(QStringLiteral("600"));
    simple->box("imTxt_Danmen(1)")->setText(QString::fromUtf8(c.y));
    EXPECT_EQ(ui::enterFrom(simple->findChild<QWidget*>(QString::fromUtf8(c.from)), c.backward), QString::fromUtf8(c.to));
    EXPECT_EQ(simple->box("imTxt_Danmen(1)")->text(), QString::fromUtf8(c.after));
  }
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(ColumnSimple, TheCheckAsksBeforeAMarkIsLeftAndNoKeepsIt) {
  setCheck("1");
  ASSERT_TRUE(open());
  ASSERT_TRUE(simple->TSS->moveTo({2, 1}));  // C1 is complete: no question
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C2"));
  {
    // C2 runs from 3 down to 1: the question names the highest storey; No keeps C2.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("階"), ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({3, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C2"));
    EXPECT_EQ(simple->TSS->activeCell().row, 2);
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー")}, ui::Answer::Yes);
    EXPECT_TRUE(simple->TSS->moveTo({3, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C3"));
  }
  {
    // C3 has no section: closing asks for X; No keeps the screen open with its lock.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("X方向")}, ui::Answer::No);
    EXPECT_FALSE(simple->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(lockHolder("柱リスト"), "admin");
  }
  // The guide file got the texts it lacked.
  EXPECT_NE(guideFile.Guide_Read("G柱ﾘｽﾄ", "柱種別"), std::string(guide::kGuideMissingText));
  setCheck("0");
  ui::ScriptedMessages none;
  ASSERT_TRUE(simple->requestClose());
  EXPECT_TRUE(none.verify()) << none.report();
}

// A SEQ search leaves the shown mark as a move in the list does, and the program's closing closes
// the screen as its own button does: the simple check asks first, No keeps the mark.
TEST_F(ColumnSimple, TheCheckAsksBeforeASeqSearchLeavesTheMarkAndBeforeTheProgramCloses) {
  setCheck("1");
  ASSERT_TRUE(open());
  ASSERT_TRUE(simple->TSS->moveTo({2, 1}));  // C1 is complete: no question
  ASSERT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C2"));
  // C2 runs from 3 down to 1; C3 carries SEQ 0009.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("0009");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("階"), ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::No);
    simple->SeqSerch(1);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C2"));
    EXPECT_EQ(simple->TSS->activeCell().row, 2);
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー")}, ui::Answer::Yes);
    simple->SeqSerch(1);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C3"));
    EXPECT_EQ(simple->TSS->activeCell().row, 3);
  }
  {
    // C3 has no section: the program's closing asks for X; No keeps the screen and its lock.
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("X方向")}, ui::Answer::No);
    EXPECT_FALSE(simple->requestClose(ui::Screen::CloseReason::Frame));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(lockHolder("柱リスト"), "admin");
  }
  ui::ScriptedMessages yes;
  yes.expect({QStringLiteral("入力エラー")}, ui::Answer::Yes);
  ASSERT_TRUE(simple->requestClose(ui::Screen::CloseReason::Frame));
  EXPECT_TRUE(yes.verify()) << yes.report();
}

// Of the take-off screens the simple screen offers only Z9 雑 and Z9 雑２; the lists S3, S4, W3
// and Z1 are greyed; ﾏﾆｭｱﾙ opens the screen's manual.
TEST_F(ColumnSimple, TheMenusOfferOnlyTheMiscTakeoffsAndTheManual) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/true);
  ASSERT_TRUE(simple->requestClose());
}

// 主筋① 径 "2" and Tab: no diameter of the list, refused saying what to type, the box keeping
// the focus and the sheet its "25"; a click on another mark keeps C1 without a second word, and
// closing refuses it too. "22" goes in.
TEST_F(ColumnSimple, ADiameterNoListHoldsIsRefusedAndTheMarkKeepsItsOwn) {
  ASSERT_TRUE(open());
  QApplication::setActiveWindow(simple->window());
  QLineEdit* d = simple->box("imTxt_Kei(0)");
  ASSERT_TRUE(d);
  {
    // A diameter the sheet holds already is shown and left as it is, without a word.
    ui::ScriptedMessages none;
    sheet->SS->setText(3, 28, QStringLiteral("2"));
    ASSERT_TRUE(simple->TSS->moveTo({2, 1}));
    EXPECT_EQ(d->text(), QStringLiteral(" 2"));
    d->setFocus();
    QTest::keyClick(d, Qt::Key_Tab);
    EXPECT_FALSE(d->hasFocus());
    ASSERT_TRUE(simple->TSS->moveTo({1, 1}));
    EXPECT_TRUE(none.verify()) << none.report();
  }
  d->setFocus();
  d->selectAll();
  QTest::keyClicks(d, QStringLiteral("2"));
  const ui::ExpectedMessage refusal{ui::kConfirmTitle,
                            QStringLiteral("「2」は「主筋①の径」の一覧にありません。\n「主筋①の径」には 6・9・10・13・16・19・22・25・"),
                            ui::Icon::Exclamation};
  {
    ui::ScriptedMessages boxes;
    boxes.expect(refusal);
    QTest::keyClick(d, Qt::Key_Tab);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d->hasFocus());
  EXPECT_EQ(cells(1, 27, 28), QStringLiteral("25"));
  tests::saveScreenshot(*simple->window(), "Frm_L2_H222_diameter");
  {
    ui::ScriptedMessages boxes;
    boxes.expect(refusal);
    const QRect second = simple->TSS->view()->visualRect(simple->TSS->view()->model()->index(1, 1));
    QTest::mouseClick(simple->TSS->view()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C1"));
  EXPECT_EQ(simple->TSS->activeCell().row, 1);
  EXPECT_EQ(cells(1, 27, 28), QStringLiteral("25"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect(refusal);
    EXPECT_FALSE(simple->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  {
    ui::ScriptedMessages none;
    d->end(false);
    QTest::keyClicks(d, QStringLiteral("2"));
    QTest::keyClick(d, Qt::Key_Tab);
    EXPECT_EQ(cells(1, 27, 28), QStringLiteral("22"));
    EXPECT_TRUE(simple->requestClose());
    EXPECT_TRUE(none.verify()) << none.report();
  }
  settle();
  EXPECT_EQ(col::readColumnList(project)[0].value("主筋１径"), "22");
}

TEST_F(ColumnSimple, ListCommandsRunOnTheSheetAndOnlyCopiesAsk) {
  setCheck("1");
  ASSERT_TRUE(open());
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("2行目から3行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    simple->TSS->select(ui::Block::rows(2, 3));
    simple->cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->TSS->text(1, 2), QStringLiteral("C1"));
  EXPECT_EQ(simple->TSS->text(2, 2), QString());
  const int before = simple->TSS->rowCount();
  {
    ui::ScriptedMessages none;
    simple->cmdAddRow->click();  // asks nothing, not even the check
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_EQ(simple->TSS->rowCount(), before + 50);
  // The SEQ search chooses the mark carrying it.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("0007");
  simple->SeqSerch(1);
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("C1"));
  setCheck("0");
  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_EQ(col::readColumnList(project).size(), 1u);
}

TEST_F(ColumnSimple, TheDetailDialogEditsTheShownMarkAndTheScreenLooksAgain) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(simple->openDetail);
  simple->SSCmd_Syosai->click();
  auto* dialog = simple->window()->findChild<col::screens::Frm_L2_Sub*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("柱リスト（詳細）"));
  EXPECT_FALSE(dialog->Cmd_Next->isEnabled());
  EXPECT_FALSE(simple->isEnabled());
  dialog->setText("断面短辺", QStringLiteral("800"));
  dialog->close();
  settle();
  EXPECT_TRUE(simple->isEnabled());
  EXPECT_EQ(simple->box("imTxt_Danmen(0)")->text(), QStringLiteral("800"));
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(ColumnSimple, TheScreenColoursOfTheGuideFilePaintTheirPanelsAndButtons) {
  // 配色06 red, 配色07 green as decimal, 配色08 blue; 配色01 the system button face keeps the
  // screen's own colour, and an unreadable 配色02 too.
  guideFile.Guide_Write(guide::kScreenSection, "配色06", "&HFF");
  guideFile.Guide_Write(guide::kScreenSection, "配色07", "65280");
  guideFile.Guide_Write(guide::kScreenSection, "配色08", "&HFF0000");
  guideFile.Guide_Write(guide::kScreenSection, "配色01", "&H8000000F");
  guideFile.Guide_Write(guide::kScreenSection, "配色02", "緑");
  ASSERT_TRUE(open());
  EXPECT_EQ(simple->SSCmd_Close->palette().color(QPalette::Button), QColor(255, 0, 0));
  EXPECT_EQ(simple->SSCmd_Syosai->palette().color(QPalette::Button), QColor(255, 0, 0));
  EXPECT_EQ(simple->cmdCut->palette().color(QPalette::Button), QColor(0, 255, 0));
  EXPECT_EQ(simple->cmdAddRow->palette().color(QPalette::Button), QColor(0, 255, 0));
  // 配色08 is the SEQ caption's, the number beside it keeps the panel's colour.
  ASSERT_TRUE(simple->SSPnl_SEQ_Lbl);
  EXPECT_EQ(simple->SSPnl_SEQ_Lbl->text(), QStringLiteral("SEQ"));
  EXPECT_TRUE(simple->SSPnl_SEQ_Lbl->autoFillBackground());
  EXPECT_EQ(simple->SSPnl_SEQ_Lbl->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_FALSE(simple->SSPnl_SEQ->autoFillBackground());
  EXPECT_FALSE(simple->SSPnl_Guid_String->parentWidget()->autoFillBackground());
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L2_H222_colours");
}

// 配色01 heads the four areas, the mark list's among them; 配色02 is also the section picture's
// ground; 配色03 the mark list's area; 配色05 the panels of the section's and the bars' boxes.
TEST_F(ColumnSimple, TheListHeadingThePictureGroundAndTheBoxPanelsTakeTheirScreenColours) {
  guideFile.Guide_Write(guide::kScreenSection, "配色01", "&HFFFF");
  guideFile.Guide_Write(guide::kScreenSection, "配色02", "&HFFC0C0");
  guideFile.Guide_Write(guide::kScreenSection, "配色03", "&HC0FFC0");
  guideFile.Guide_Write(guide::kScreenSection, "配色05", "&HC0FFFF");
  ASSERT_TRUE(open());
  auto* list = simple->findChild<QGroupBox*>(QStringLiteral("SSPnl_List_Form"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), QStringLiteral("柱リスト一覧"));
  EXPECT_TRUE(list->styleSheet().contains(QColor(255, 255, 0).name())) << list->styleSheet().toStdString();
  EXPECT_EQ(list->palette().color(QPalette::Window), QColor(192, 255, 192));
  auto* picture = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->grab().toImage().pixelColor(1, 1), QColor(192, 192, 255));
  for (const char* name : {"SSPnl_Danmen_Panel", "SSPnl_Fe_Panel"}) {
    auto* panel = simple->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_TRUE(panel) << name;
    EXPECT_TRUE(panel->autoFillBackground()) << name;
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 192)) << name;
  }
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L2_H222_panel_colours");
  ASSERT_TRUE(simple->requestClose());
}

// The buttons show the pictures of the workstation's folder: names not there yet are made from
// the drawn pictures, a picture of the office's own shows on its button, and a file that cannot
// be shown is said once, with its whole path, each time the mark is shown again.
TEST_F(ColumnSimple, TheButtonsShowThePicturesOfTheFolderAndAMissingOneIsSaid) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_HASHIRA");
  ASSERT_TRUE(open());
  for (const char* name : {"F_A.gif", "F_H.gif", "F_Z.gif", "F_I.gif", "F_Q.gif", "D_A.gif", "D_H.gif", "D_X.gif", "D_Z.gif",
                           "PT_RC.gif", "PT_fullPC.gif", "PT_halfPC.gif", "PT_SRC.gif", "PT_S.gif"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
  EXPECT_TRUE(simple->Cmd_hoopI(8)->text().isEmpty());  // Z shows its picture
  EXPECT_FALSE(simple->Cmd_hoopI(8)->icon().isNull());
  EXPECT_FALSE(simple->cmdPType(3)->icon().isNull());
  // The office's own picture of A; Z's name taken by a folder.
  QImage red(34, 34, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString((folder / "F_A.gif").string()), "PNG"));
  std::filesystem::remove(folder / "F_Z.gif");
  std::filesystem::create_directory(folder / "F_Z.gif");
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "F_Z.gif"));
    simple->Sub2_Show();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  const QImage shown = simple->Cmd_hoopI(0)->icon().pixmap(simple->Cmd_hoopI(0)->iconSize()).toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
  EXPECT_FALSE(simple->Cmd_hoopI(8)->icon().isNull());  // keeps the picture it had
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(ColumnSimple, AWindowSmallerThanTheDesignSizeScrollsTheScreen) {
  setCheck("0");
  // In a frame with room for it the screen opens at the size its contents ask for (above the
  // design size, which a 1366 x 768 screen's work area holds), without bars.
  frame.resize(1400, 1000);
  ASSERT_TRUE(open());
  QApplication::processEvents();
  EXPECT_EQ(simple->size(), QSize(1039, 611));
  EXPECT_FALSE(estimator::lists::common::screens::faceScrollArea(*simple)->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(estimator::lists::common::screens::faceScrollArea(*simple)->verticalScrollBar()->isVisible());
  tests::expectFaceScrolls(*simple, estimator::lists::common::screens::kFaceDesignTwips);
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace

namespace {

// A list command's button, clicked while a box of the shown mark is being typed into, takes the
// box's text along as leaving the box does, and no box left after the command writes the mark
// over the one that came up in its rows: 記号 "K7" typed over C1 (marks C1, C2, C3), then each
// button; the marks the sheet then holds, and the mark the boxes show. With the check on, C2's
// storeys (3 down to 1) are asked about, Yes puts the focus in 最上階 and goes on.
struct TypedCommandCase {
  const char* name;
  int shownMark;  // 1: C1 typed over as K7; 2: C2 with the check on

  std::vector<const char*> buttons;  // clicked in turn ("行削除" answered Yes)
  std::vector<const char*> marks;    // 記号 of sheet marks 1, 2, ...
  const char* shown;
};

void PrintTo(const TypedCommandCase& c, std::ostream* os) { *os << c.name; }

class ColumnSimpleTypedCommand : public ColumnSimple, public ::testing::WithParamInterface<TypedCommandCase> {};

TEST_P(ColumnSimpleTypedCommand, TakesTheBoxBeingTypedIntoAlongAndKeepsTheOtherMarks) {
  const TypedCommandCase& c = GetParam();
  if (c.shownMark == 2) setCheck("1");
  ASSERT_TRUE(open());
  QApplication::setActiveWindow(simple->window());
  if (c.shownMark == 2) {
    ASSERT_TRUE(simple->TSS->moveTo({2, 1}));
  }
  QLineEdit* e = simple->box("imTxt_Kigou");
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("K7"));
  ASSERT_TRUE(e->hasFocus());
  for (const char* caption : c.buttons) {
    QPushButton* b = nullptr;
    for (QPushButton* p : {simple->cmdCut, simple->cmdCopy, simple->cmdPaste, simple->cmdInsert, simple->cmdDelete, simple->cmdAddRow})
      if (p->text() == QString::fromUtf8(caption)) b = p;
    ASSERT_TRUE(b) << caption;
    ui::ScriptedMessages boxes;
    if (c.shownMark == 2 && b != simple->cmdDelete && b != simple->cmdAddRow)
      boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("階")}, ui::Answer::Yes);
    if (b == simple->cmdDelete)
      boxes.expect({QString(), QString::number(c.shownMark) + QStringLiteral("行目を削除します。よろしいですか？")}, ui::Answer::Yes);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(boxes.verify()) << caption << ": " << boxes.report();
  }
  for (std::size_t k = 0; k < c.marks.size(); ++k)
    EXPECT_EQ(cells(int(2 * k + 1), 3, 10).trimmed(), QString::fromUtf8(c.marks[k])) << "mark " << k + 1;
  EXPECT_EQ(cells(int(2 * c.marks.size() + 1), 3, 10).trimmed(), QString()) << "after the marks";
  EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
  setCheck("0");
  ASSERT_TRUE(simple->requestClose());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ColumnSimpleTypedCommand,
    ::testing::Values(TypedCommandCase{"cut", 1, {"切り取り"}, {"C2", "C3"}, "C2"},
                      TypedCommandCase{"copy_then_insert_copied", 1, {"コピー", "行挿入(ｺﾋﾟｰ)"}, {"K7", "K7", "C2", "C3"}, "K7"},
                      TypedCommandCase{"insert_blank", 1, {"行挿入(空白)"}, {"", "K7", "C2", "C3"}, ""},
                      TypedCommandCase{"delete", 1, {"行削除"}, {"C2", "C3"}, "C2"},
                      TypedCommandCase{"add", 1, {"行追加"}, {"K7", "C2", "C3"}, "K7"},
                      TypedCommandCase{"cut_after_a_finding_answered_yes", 2, {"切り取り"}, {"C1", "C3"}, "C3"}),
    [](const ::testing::TestParamInfo<TypedCommandCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The boxes the mark does not use stand disabled and grey (192, 192, 192), the others enabled in
// the window colour: the hoop lengths but for type Z, the diamond diameter and pitch for type X,
// the Y box of a round section, whose captions then read 直径 and mm with the Y and its mm greyed.
TEST_F(ColumnSimple, TheBoxesTheMarkDoesNotUseStandGrey) {
  ASSERT_TRUE(open());
  struct Case {
    const char* box;      // typed into ("" for none)
    const char* typed;
    bool round;
    const char* shown;    // the box looked at
    bool used;
  };
  const Case cases[] = {
      {"imTxt_Type(0)", "B", false, "imTxt_Nagasa(0)", false}, {"imTxt_Type(0)", "Z", false, "imTxt_Nagasa(0)", true},
      {"imTxt_Type(1)", "A", false, "imTxt_Nagasa(1)", false}, {"imTxt_Type(2)", "X", false, "imTxt_Kei(4)", false},
      {"imTxt_Type(2)", "X", false, "imTxt_Pitch(2)", false},  {"imTxt_Type(2)", "A", false, "imTxt_Kei(4)", true},
      {"imTxt_Type(2)", "A", false, "imTxt_Nagasa(2)", false}, {"", "", true, "imTxt_Danmen(1)", false},
      {"", "", false, "imTxt_Danmen(1)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " after " + c.box + " " + c.typed + (c.round ? " round" : ""));
    if (*c.box) simple->box(c.box)->setText(QString::fromUtf8(c.typed));
    simple->SSCheck_Keijou->setChecked(c.round);
    QLineEdit* e = simple->box(c.shown);
    e->clear();
    EXPECT_EQ(e->isEnabled(), c.used);
    if (QString::fromUtf8(c.shown) == QStringLiteral("imTxt_Danmen(1)")) {
      // Round: 直径 in mm, the Y and its mm greyed; square: X × Y mm.
      EXPECT_EQ(simple->xCaption->text(), c.round ? QStringLiteral("直径") : QStringLiteral("X"));
      EXPECT_EQ(simple->yCaption->text().startsWith(QStringLiteral("mm")), c.round) << simple->yCaption->text().toStdString();
      EXPECT_EQ(simple->yCaption->text().contains(QStringLiteral("×")), !c.round);
      ASSERT_TRUE(simple->yUnit);
      EXPECT_EQ(simple->yUnit->text(), QStringLiteral("mm"));
      EXPECT_EQ(simple->yUnit->isEnabled(), !c.round);
      if (c.round) {
        tests::showWholeFace(*simple);
        tests::saveScreenshot(*simple, "Frm_L2_H222_round");
      }
    }
    const QImage drawn = e->grab().toImage();
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), c.used ? QColor(Qt::white) : QColor(192, 192, 192));
  }
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
