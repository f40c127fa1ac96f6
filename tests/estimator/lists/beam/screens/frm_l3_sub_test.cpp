// The beam detail screen over the overview: one mark's controls read from and written to its
// sheet rows, the moves, the second-layer pitch refused on every path that writes, the haunch
// and stirrup dialogs, the standard values, and the save of "上書".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <iostream>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"
#include "estimator/lists/beam/screens/frm_l3_sub.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/standards/screens/stirrup_picker.h"
#include "tests/estimator/lists/beam/screens/beam_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "tests/support/typed_numbers.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace beam = estimator::lists::beam;
using beam::screens::Frm_L3;
using beam::screens::Frm_L3_H2;
using beam::screens::Frm_L3_HANTI;
using beam::screens::Frm_L3_Sub;
using beam::screens::Frm_L3_Sub_STRP;

class BeamDetail : public BeamScreens {
 protected:
  BeamDetail() {
    estimator::shell::menus::Gamen_FlagSet(project, 15, "1");
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('A', 'SD295', 1), ('B', 'SD345', 1), ('C', 'SD390', 0)");
    project.exec("DELETE FROM 梁基準");
    project.exec("INSERT INTO 梁基準 (キー, 腹地成長さ, 腹地本数, 巾止地径, 巾止地ピッチ) VALUES (1, '700', ' 4', '10', '100')");
    storeMarks(3, [](int k) {
      Fields f{{"部位", k == 1 ? " G" : "FB"}, {"記号", "G" + std::to_string(k)}, {"階１", " 1"}, {"梁巾", " 400"},
               {"梁成", " 800"}, {"ＳＥＱ", "   " + std::to_string(k)}};
      if (k == 1)
        for (auto& p : Fields{{"梁種別", "7"}, {"主筋１材種", "C"}, {"主筋１径", "25"}, {"主筋１中央上１", " 4"},
                              {"スター中央径", "10"}, {"スター中央ピッチ", "200"}, {"スター中央溶接_外周", "1"},
                              {"二段受ピッチ", "150"}})
          f.push_back(p);
      return f;
    });
  }
  Frm_L3_Sub* openDetail(int mark) {
    openers.open(*estimator::app::openers::findOpener("Com_L3_Click"), ctx);
    overview = qobject_cast<Frm_L3_H2*>(frame.screens().find(QStringLiteral("Frm_L3_H2")));
    sheet = qobject_cast<Frm_L3*>(frame.screens().find(QStringLiteral("Frm_L3")));
    if (!overview || !overview->openDetail) return nullptr;
    overview->openDetail(mark);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Frm_L3_Sub*>(w)) return d;
    return overview->window()->findChild<Frm_L3_Sub*>();
  }
  QString cells(int row, int first, int last) const {
    QString out;
    for (int c = first; c <= last; ++c) out += sheet->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : sheet->SS->text(row, c);
    return out;
  }
  template <class D>
  D* dialogOf(QWidget* owner) {
    QApplication::processEvents();
    if (owner->parentWidget())
      if (D* d = owner->parentWidget()->findChild<D*>()) return d;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w)) return d;
    return nullptr;
  }

  Frm_L3_H2* overview = nullptr;
  Frm_L3* sheet = nullptr;
};

// The count and diameter boxes take a typed number as typed: "4" and Tab is 4 bars, drawn as 4.
TEST_F(BeamDetail, ATypedBarCountStaysAsTyped) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  EXPECT_GE(tests::expectTypedNumbersStay(*d), 2 * 18);  // the main-bar counts at least
  // The centre's top first layer: "3" and Tab draws three bars, not thirty.
  auto* top = d->findChild<QComboBox*>(QStringLiteral("Combo9(4)"));
  ASSERT_TRUE(top);
  top->setFocus();
  top->setEditText(QString());
  QTest::keyClicks(top->lineEdit(), QStringLiteral("3"));
  QTest::keyClick(top->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(top->currentText(), QStringLiteral(" 3"));
  EXPECT_EQ(d->bars().layers[1][0], 3);
  tests::saveGuidePicture(*d, "Frm_L3_Sub_typed_count");
}

TEST_F(BeamDetail, ShowsTheMarkAndWritesItBackOnMovingAndClosing) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  EXPECT_FALSE(overview->isEnabled());
  EXPECT_EQ(d->text("Combo6"), QStringLiteral("G "));
  EXPECT_EQ(d->text("Text6"), QStringLiteral("G1"));
  EXPECT_EQ(d->text("cmbBType"), QStringLiteral("7"));       // not a listed type: kept as it is
  EXPECT_EQ(d->text("Combo1(4)"), QStringLiteral("C"));      // not selected: the bare code
  EXPECT_EQ(d->text("Text4(1)"), QStringLiteral("1.50"));
  EXPECT_EQ(d->text("Text3(1)"), QStringLiteral("D10-@200"));
  EXPECT_EQ(d->SeqLabel->text(), QStringLiteral("1"));
  EXPECT_EQ(d->bars().layers[0][0], 4);  // the blank ends repeat the centre
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  d->setText("Text1(0)", QStringLiteral("45"));
  d->setText("Combo1(0)", QStringLiteral("B SD345"));
  d->Cmd_Next->click();
  EXPECT_EQ(sheet->SS->activeCell().row, 3);
  EXPECT_EQ(cells(1, 3, 4), QStringLiteral("G "));
  EXPECT_EQ(cells(1, 19, 22), QStringLiteral("  45"));
  EXPECT_EQ(cells(1, 27, 27), QStringLiteral("7"));
  EXPECT_EQ(cells(1, 71, 71), QStringLiteral("B"));
  EXPECT_EQ(cells(1, 103, 103), QStringLiteral("1"));  // the stirrups are the dialog's
  EXPECT_EQ(cells(2, 123, 125), QStringLiteral("150"));
  EXPECT_EQ(d->text("Text6"), QStringLiteral("G2"));
  EXPECT_EQ(overview->TSS->activeCell().row, 2);  // the overview follows
  d->Cmd_Pre->click();
  EXPECT_EQ(sheet->SS->activeCell().row, 1);
  ASSERT_TRUE(d->requestClose());
  settle();
  EXPECT_TRUE(overview->isEnabled());
  ASSERT_TRUE(overview->requestClose());
  settle();
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].value("梁巾"), "  45");
  EXPECT_EQ(marks[0].value("部位"), "G ");
}

TEST_F(BeamDetail, APitchAboveNineNinetyNineIsRefusedOnEveryPathThatWrites) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->setText("Text4(1)", QStringLiteral("12.5"));
  d->setText("Text6", QStringLiteral("NEW"));
  const ui::ExpectedMessage refusal{QStringLiteral("入力エラー"), QStringLiteral("二段受筋ピッチは９．９９ｍ以下で入力"), ui::Icon::Critical};
  {
    ui::ScriptedMessages boxes;
    boxes.expect(refusal);
    d->Cmd_Next->click();
    boxes.expect(refusal);
    d->Command2->click();  // 上書
    boxes.expect(refusal);
    EXPECT_FALSE(d->requestClose());
    boxes.expect(refusal);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(sheet->SS->activeCell().row, 1);
  EXPECT_EQ(cells(1, 5, 7), QStringLiteral("G1 "));  // nothing written
  EXPECT_EQ(cells(2, 123, 125), QStringLiteral("150"));
  EXPECT_EQ(stored()[0].value("二段受ピッチ"), "150");
  d->setText("Text4(1)", QStringLiteral("0.5"));
  d->Command2->click();
  EXPECT_EQ(stored()[0].value("二段受ピッチ"), " 50");
  EXPECT_EQ(stored()[0].value("記号"), "NEW     ");
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, EscapeClosesLikeTheCloseBoxAndWritesTheMarkBack) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->setText("Text6", QStringLiteral("NEW"));
  QTest::keyClick(d, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(overview->isEnabled());
  EXPECT_EQ(cells(1, 5, 7), QStringLiteral("NEW"));
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, TheHaunchDialogWorksOutTheHaunchOrRefuses) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  EXPECT_FALSE(d->isEnabled());
  h->Text1[0]->setText(QStringLiteral("398"));
  h->Text1[1]->setText(QStringLiteral("900"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("梁巾が不正です。"), ui::Icon::Exclamation});
    h->Command1->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(d->text("Text5(1)"), QString());  // nothing written
  h->Text1[0]->setText(QStringLiteral("451"));
  d->show();
  h->show();
  QApplication::processEvents();
  tests::saveScreenshot(*h, "Frm_L3_HANTI");
  h->Command1->click();
  settle();
  EXPECT_TRUE(d->isEnabled());
  EXPECT_EQ(d->text("Text5(1)"), QStringLiteral("26"));
  EXPECT_EQ(d->text("Text5(2)"), QStringLiteral("100"));
  EXPECT_EQ(static_cast<QLineEdit*>(d->findChild<QLineEdit*>(QStringLiteral("imTxt_Danmen_Lbl(0)")))->text(), QStringLiteral("452"));
  ASSERT_TRUE(d->requestClose());
  settle();
  EXPECT_EQ(cells(2, 19, 26), QStringLiteral("  26 100"));
  ASSERT_TRUE(overview->requestClose());
}

// Enter and Shift+Enter go round the detail screen's and the stirrup dialog's boxes, and between
// the haunch dialog's two.
TEST_F(BeamDetail, EnterGoesRoundTheDetailStirrupAndHaunchBoxes) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  const auto enterFrom = [](QWidget* dialog, const char* from, bool back) {
    return ui::enterFrom(dialog->findChild<QWidget*>(QString::fromUtf8(from)), back);
  };
  struct Move {
    const char* from;
    bool back;
    const char* to;
  };
  QApplication::setActiveWindow(d);
  for (const Move& m : {Move{"Combo6", false, "Text6"}, {"Combo6", true, "chkSignOnly"}, {"chkSignOnly", false, "Combo6"},
                        {"Combo5(1)", false, "imTxt_Danmen_Lbl(0)"}, {"Text1(1)", false, "Combo1(4)"},
                        {"Combo2(4)", false, "Combo9(0)"}, {"Combo9(1)", false, "Combo10(0)"},
                        {"Combo10(1)", false, "Combo9(2)"}, {"Combo9(11)", false, "Combo1(5)"},
                        {"Combo9(12)", true, "Combo2(5)"}, {"Combo9(23)", false, "Text3(0)"}, {"Text3(2)", false, "Combo7"},
                        {"cmbHoriz", false, "Combo1(0)"}, {"Combo3(2)", false, "Text4(0)"}, {"Text4(1)", false, "Text5(3)"},
                        {"txtCutOff(0)", false, "Text5(4)"}, {"txtReinforce2(1)", false, "Combo4"}}) {
    SCOPED_TRACE(std::string(m.from) + (m.back ? " back" : ""));
    EXPECT_EQ(enterFrom(d, m.from, m.back), QString::fromUtf8(m.to));
  }
  d->openStirrups(1);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  st->show();
  QApplication::setActiveWindow(st);
  for (const Move& m : {Move{"Combo1", false, "Combo2"}, {"Text1", false, "Text2"}, {"Text2", false, "Text6"},
                        {"Text6", false, "Combo3"}, {"Text7", false, "Combo1"}, {"Combo1", true, "Text7"},
                        {"Combo3", true, "Text6"}}) {
    SCOPED_TRACE(std::string(m.from) + (m.back ? " back" : ""));
    EXPECT_EQ(enterFrom(st, m.from, m.back), QString::fromUtf8(m.to));
  }
  st->close();
  settle();
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  h->show();
  QApplication::setActiveWindow(h);
  for (const Move& m : {Move{"Text1(0)", false, "Text1(1)"}, {"Text1(1)", false, "Text1(0)"}, {"Text1(0)", true, "Text1(1)"}}) {
    SCOPED_TRACE(std::string(m.from) + (m.back ? " back" : ""));
    EXPECT_EQ(enterFrom(h, m.from, m.back), QString::fromUtf8(m.to));
  }
  h->close();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// The haunch dialog's and the stirrup dialog's boxes take what an input method commits as they
// take its characters typed: digits in the sizes, pitch and lengths, a blank alone in the form.
TEST_F(BeamDetail, TheHaunchAndStirrupBoxesTakeACommitAsItsKeys) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  const QStringList texts{QStringLiteral("１２"), QStringLiteral("12"), QStringLiteral("a"), QStringLiteral("あ1"), QStringLiteral(" ")};
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  for (QLineEdit* e : {h->Text1[0], h->Text1[1]}) tests::expectCommitsAsTyped(*e, texts, "HANTI " + e->objectName().toStdString());
  h->Text1[0]->setText(QString());
  ui::commitText(QStringLiteral("４５1"), h->Text1[0]);
  EXPECT_EQ(h->Text1[0]->text(), QStringLiteral("1"));
  h->close();
  settle();
  d->openStirrups(1);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  for (QLineEdit* e : {st->Text1, st->Text2, st->Text6, st->Text7})
    tests::expectCommitsAsTyped(*e, texts, "STRP " + e->objectName().toStdString());
  st->Text2->setText(QString());
  ui::commitText(QStringLiteral("２００"), st->Text2);
  EXPECT_EQ(st->Text2->text(), QString());
  st->close();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// So do they what is pasted or dropped.
TEST_F(BeamDetail, TheHaunchAndStirrupBoxesTakeAPasteAsItsKeys) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  const QStringList texts{QStringLiteral("１２"), QStringLiteral("12"), QStringLiteral("a"), QStringLiteral("あ1"), QStringLiteral(" ")};
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  for (QLineEdit* e : {h->Text1[0], h->Text1[1]}) tests::expectPastesAsTyped(*e, texts, "HANTI " + e->objectName().toStdString());
  h->close();
  settle();
  d->openStirrups(1);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  for (QLineEdit* e : {st->Text1, st->Text2, st->Text6, st->Text7})
    tests::expectPastesAsTyped(*e, texts, "STRP " + e->objectName().toStdString());
  st->close();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, TheStirrupDialogWritesItsZoneAndClearsTheWeld) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  const QString outerEnd = cells(1, 76, 89), innerEnd = cells(1, 104, 117);
  d->openStirrups(1);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->windowTitle(), QStringLiteral("スターラップ 中央"));
  EXPECT_EQ(st->Combo2->currentText(), QStringLiteral("10"));
  EXPECT_EQ(st->Text2->text(), QStringLiteral("200"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_K3_S8"),
                      std::optional<estimator::standards::screens::StirrupPick>(estimator::standards::screens::StirrupPick{5, QStringLiteral("4")}));
    st->pickForm();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(st->Text1->text(), QStringLiteral("5"));
  EXPECT_EQ(st->Label2->text(), QStringLiteral("4"));
  st->Combo2->setEditText(QStringLiteral(" 9"));
  d->show();
  st->show();
  QApplication::processEvents();
  tests::saveScreenshot(*st, "Frm_L3_Sub_STRP");
  // The boxes are named by their captions, the count too ("本" beside it).
  QStringList captions;
  for (const QLabel* l : st->findChildren<QLabel*>()) captions << l->text();
  for (const char* c : {"外　周", "内　周", "材種", "径", "形式", "ピッチ", "本", "長さ", "mm"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  st->Command1->click();
  settle();
  EXPECT_EQ(cells(1, 90, 103), QStringLiteral("  954200      "));
  EXPECT_EQ(cells(1, 76, 89), outerEnd);
  EXPECT_EQ(cells(1, 104, 117), innerEnd);
  EXPECT_EQ(d->text("Text3(1)"), QStringLiteral("D 9-@200"));
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, TheStandardValuesShowOverBlankFields) {
  Frm_L3_Sub* d = openDetail(2);  // FB, depth 800
  ASSERT_TRUE(d);
  d->Command3->click();
  ASSERT_TRUE(d->panel("SSPanel3(0)"));
  EXPECT_EQ(d->panel("SSPanel3(0)")->text(), QStringLiteral("4"));
  ASSERT_TRUE(d->panel("SSPanel3(2)"));
  EXPECT_EQ(d->panel("SSPanel3(2)")->text(), QStringLiteral("2"));
  ASSERT_TRUE(d->panel("SSPanel2(2)"));
  EXPECT_EQ(d->panel("SSPanel2(2)")->text(), QStringLiteral("10"));
  ASSERT_TRUE(d->panel("SSPanel6"));
  EXPECT_EQ(d->panel("SSPanel6")->text(), QStringLiteral("FB 基礎小梁"));
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L3_Sub");
  d->Command4->click();
  EXPECT_EQ(d->panel("SSPanel3(0)"), nullptr);
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, EnterMovesRoundTheFieldsOfTheScreenAndOfTheStirrupDialog) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  QApplication::setActiveWindow(d);
  QApplication::processEvents();
  const auto enter = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, m);
    QApplication::processEvents();
  };
  const auto focused = [](QWidget* w) { return w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())); };
  d->control("Combo6")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Text6")));
  enter();
  EXPECT_TRUE(focused(d->control("Combo5(0)")));
  d->control("Text1(1)")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Combo1(4)")));
  d->control("Combo2(4)")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Combo9(0)")));
  d->control("Combo9(1)")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Combo10(0)")));
  d->control("chkSignOnly")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Combo6")));
  enter(Qt::ShiftModifier);
  EXPECT_TRUE(focused(d->control("chkSignOnly")));
  // The total boxes take part too; their Enter does not open the haunch dialog.
  d->control("imTxt_Danmen_Lbl(0)")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("imTxt_Danmen_Lbl(1)")));
  EXPECT_TRUE(d->isEnabled());
  // The mark typed into the mark box stays (left-aligned in its eight cells once left); Enter is
  // no character of it.
  d->control("Text6")->setFocus();
  enter(Qt::ShiftModifier);
  EXPECT_TRUE(focused(d->control("Combo6")));
  EXPECT_EQ(d->text("Text6"), QStringLiteral("G1      "));

  d->openStirrups(0);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  st->show();
  QApplication::setActiveWindow(st);
  QApplication::processEvents();
  st->Text6->setFocus();
  enter();
  EXPECT_TRUE(focused(st->Combo3));
  st->Text7->setFocus();
  enter();
  EXPECT_TRUE(focused(st->Combo1));
  enter(Qt::ShiftModifier);
  EXPECT_TRUE(focused(st->Text7));
  st->Text1->setFocus();
  enter();
  EXPECT_TRUE(focused(st->Text2));
  st->Command1->click();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, AnInternationalProjectOffersTheInternationalDiameters) {
  project.exec("DELETE FROM 物件概要１");
  project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  for (const char* name : {"Combo2(0)", "Combo2(3)", "Combo2(5)"}) {
    auto* c = qobject_cast<QComboBox*>(d->control(name));
    ASSERT_TRUE(c) << name;
    EXPECT_EQ(c->count(), 27) << name;
    EXPECT_GE(c->findText(QStringLiteral("57")), 1) << name;
    EXPECT_GE(c->findText(QStringLiteral("36")), 1) << name;  // no standard size
  }
  EXPECT_EQ(d->text("Combo2(4)"), QStringLiteral("25"));  // the stored diameter chosen from the list
  d->openStirrups(1);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->Combo2->count(), 27);
  EXPECT_EQ(st->Combo4->count(), 27);
  EXPECT_EQ(st->Combo2->currentText(), QStringLiteral("10"));
  st->Command1->click();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

TEST_F(BeamDetail, TheStoreyListsAreFilledAgainWhenTheScreenBecomesActive) {
  project.exec("DELETE FROM 階基準");
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, ' 1', '  '), (2, ' 2', '  ')");
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  auto* floor = qobject_cast<QComboBox*>(d->control("Combo5(0)"));
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->count(), 3);
  EXPECT_EQ(floor->currentText(), QStringLiteral(" 1"));
  // A storey added meanwhile is offered once the screen is active again; the box keeps its storey.
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (3, ' 3', '  ')");
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(d, &activate);
  EXPECT_EQ(floor->count(), 4);
  EXPECT_GE(floor->findText(QStringLiteral(" 3")), 1);
  EXPECT_EQ(floor->currentText(), QStringLiteral(" 1"));
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
  settle();
  EXPECT_EQ(stored()[0].value("階１"), " 1");
}

// The storey lists take each storey's level name, else its storey name: from the open storey
// table as it stands (saved or not; two blanks first, up to its first blank row), else from the
// stored table (an empty entry first). A storey without a level name lists its storey name
// either way.
TEST_F(BeamDetail, TheStoreyListsNameEachStoreyFromTheOpenStoreyTableOrTheStoredOne) {
  project.exec("DELETE FROM 階基準");
  project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F ', '  '), (2, ' 1', '  '), (3, ' 2', ' 2')");
  const auto entries = [](QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  {
    Frm_L3_Sub* d = openDetail(1);
    ASSERT_TRUE(d);
    for (const char* box : {"Combo5(0)", "Combo5(1)"})
      EXPECT_EQ(entries(qobject_cast<QComboBox*>(d->control(box))),
                (QStringList{QString(), QStringLiteral("F "), QStringLiteral(" 1"), QStringLiteral(" 2")}))
          << box;
    ASSERT_TRUE(d->requestClose());
    settle();
    ASSERT_TRUE(overview->requestClose());
    settle();
  }
  auto* storeys = openThrough<QWidget>("Com_G7_Click", "Frm_G7");
  ASSERT_TRUE(storeys);
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  const QStringList open{QStringLiteral("  "), QStringLiteral("F "), QStringLiteral(" 1"), QStringLiteral(" 2")};
  for (const char* box : {"Combo5(0)", "Combo5(1)"})
    EXPECT_EQ(entries(qobject_cast<QComboBox*>(d->control(box))), open) << box;
  EXPECT_EQ(d->text("Combo5(0)"), QStringLiteral(" 1"));
  // A level name typed into the open table, not saved, is offered once the screen is active again.
  auto* table = qobject_cast<estimator::shell::codingsheet::SheetScreen*>(storeys);
  ASSERT_TRUE(table);
  table->SS->setText(2, 5, QStringLiteral("M"));
  table->SS->setText(2, 6, QStringLiteral("1"));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(d, &activate);
  EXPECT_EQ(entries(qobject_cast<QComboBox*>(d->control("Combo5(1)"))),
            (QStringList{QStringLiteral("  "), QStringLiteral("F "), QStringLiteral("M1"), QStringLiteral(" 2")}));
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L3_Sub_storeys");
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
  settle();
}

TEST_F(BeamDetail, AStandardValueGoesWhenItsFieldIsGivenAValue) {
  Frm_L3_Sub* d = openDetail(2);  // FB, depth 800
  ASSERT_TRUE(d);
  d->show();
  QApplication::setActiveWindow(d);
  d->Command3->click();
  ASSERT_TRUE(d->panel("SSPanel2(2)"));
  ASSERT_TRUE(d->panel("SSPanel3(0)"));
  ASSERT_TRUE(d->panel("SSPanel3(2)"));
  ASSERT_TRUE(d->panel("SSPanel6"));
  // Choosing a diameter entry: its panel goes, the others stay.
  auto* stopDiameter = qobject_cast<QComboBox*>(d->control("Combo2(2)"));
  stopDiameter->setFocus();
  QTest::keyClick(stopDiameter, Qt::Key_Down);
  EXPECT_FALSE(stopDiameter->currentText().isEmpty());
  EXPECT_EQ(d->panel("SSPanel2(2)"), nullptr);
  EXPECT_TRUE(d->panel("SSPanel6"));
  // A web-bar count given.
  d->setText("Combo3(0)", QStringLiteral(" 2"));
  EXPECT_EQ(d->panel("SSPanel3(0)"), nullptr);
  EXPECT_TRUE(d->panel("SSPanel3(2)"));
  // 集計部位 chosen.
  auto* total = qobject_cast<QComboBox*>(d->control("Cmb_BUI"));
  total->setFocus();
  QTest::keyClick(total, Qt::Key_Down);
  EXPECT_EQ(d->panel("SSPanel6"), nullptr);
  // A pitch panel clicked: it goes and its box takes the focus.
  if (QLabel* pitch = d->panel("SSPanel4(0)")) {
    QTest::mouseClick(pitch, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(d->panel("SSPanel4(0)"), nullptr);
    EXPECT_TRUE(d->control("Text4(0)")->hasFocus());
  } else {
    ADD_FAILURE() << "no pitch panel";
  }
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// A control keeps its text tidied when it is left: the kind and the mark left-aligned in their
// fields, a storey as the sheet holds it, the second-layer pitch with two decimals, a typed beam
// type as its entry; a second digit typed into the beam type empties it.
TEST_F(BeamDetail, TheKindMarkStoreysPitchAndBeamTypeAreTidiedWhenLeft) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  struct Case {
    const char* control;
    const char* keys;
    const char* left;
  };
  for (const Case& t : {Case{"Combo5(0)", "f", "F "}, Case{"Combo5(1)", "3", " 3"}, Case{"Combo5(1)", "b1", "B1"},
                        Case{"cmbBType", "4", "4 SRC"}, Case{"cmbBType", "45", ""}, Case{"Text4(1)", "12.5", "12.50"},
                        Case{"Text4(1)", "0.5", "0.50"}, Case{"Combo6", "g", "G "}, Case{"Text6", " g1", "g1      "}}) {
    QWidget* w = d->control(t.control);
    ASSERT_TRUE(w) << t.control;
    w->setFocus();
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(QString());
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    ui::typeText(QString::fromUtf8(t.keys), w);
    d->control("Text1(0)")->setFocus();
    EXPECT_EQ(d->text(t.control), QString::fromUtf8(t.left)) << t.control << " " << t.keys;
  }
  d->control("Text4(1)")->setFocus();
  static_cast<QLineEdit*>(d->control("Text4(1)"))->setText(QStringLiteral("1.5"));
  ASSERT_TRUE(d->requestClose());
  settle();
  EXPECT_EQ(cells(1, 13, 14), QStringLiteral("F "));
  EXPECT_EQ(cells(1, 27, 27), QStringLiteral(" "));
  EXPECT_EQ(cells(2, 123, 125), QStringLiteral("150"));
  ASSERT_TRUE(overview->requestClose());
}

// The boxes that filter themselves take their own keys only: sizes and the stop-bar pitch
// digits, the second-layer pitch a point too, the cut-offs a slash; the mark and the reference
// only what takes one byte in a stored cell.
TEST_F(BeamDetail, EachBoxTakesOnlyItsOwnKeys) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  struct Case {
    const char* control;
    const char* keys;
    const char* typed;
  };
  for (const Case& t : {Case{"Text1(0)", "4 0a", "40"}, Case{"Text5(1)", "1/5", "15"}, Case{"Text4(0)", "1.5 ", "15"},
                        Case{"Text4(1)", "1.5 ", "1.5"}, Case{"Text5(3)", "2/3 ", "2/3"}, Case{"Text5(4)", "1/4", "1/4"},
                        Case{"Text6", "g○1α", "g1"}, Case{"Text6", "ｱ-é1", "ｱ-1"}, Case{"Combo4", "x×", "x"}}) {
    QWidget* w = d->control(t.control);
    ASSERT_TRUE(w) << t.control;
    w->setFocus();
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    ASSERT_TRUE(e) << t.control;
    e->clear();
    ui::typeText(QString::fromUtf8(t.keys), e);
    EXPECT_EQ(e->text(), QString::fromUtf8(t.typed)) << t.control << " " << t.keys;
  }
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// The total width follows the haunch side as soon as it is chosen, and the haunch dialog opens
// with that width.
TEST_F(BeamDetail, TheTotalWidthFollowsTheHaunchSide) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->setText("Text5(1)", QStringLiteral("50"));
  auto* horiz = qobject_cast<QComboBox*>(d->control("cmbHoriz"));
  ASSERT_TRUE(horiz);
  auto* total = d->findChild<QLineEdit*>(QStringLiteral("imTxt_Danmen_Lbl(0)"));
  ASSERT_TRUE(total);
  struct Case {
    int entry;
    const char* width;
  };
  for (const Case& t : {Case{2, "450"}, Case{1, "500"}, Case{0, "500"}, Case{2, "450"}}) {
    horiz->setCurrentIndex(t.entry);
    EXPECT_EQ(total->text(), QString::fromUtf8(t.width)) << t.entry;
  }
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->Text1[0]->text(), QStringLiteral("450"));
  h->close();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// Esc in the haunch dialog's boxes is a key the box keeps: the dialog stays with what was typed;
// only its close box or 閉じる ends it.
TEST_F(BeamDetail, EscapeInTheHaunchBoxesKeepsTheDialog) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  d->openHaunch(0);
  auto* h = dialogOf<Frm_L3_HANTI>(d);
  ASSERT_TRUE(h);
  h->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(h));
  for (int i : {0, 1}) {
    h->Text1[i]->setFocus();
    h->Text1[i]->clear();
    ui::typeText(i == 0 ? QStringLiteral("450") : QStringLiteral("900"), h->Text1[i]);
    QTest::keyClick(h->Text1[i], Qt::Key_Escape);
    settle();
    ASSERT_TRUE(dialogOf<Frm_L3_HANTI>(d)) << i;
    EXPECT_TRUE(h->isVisible()) << i;
  }
  EXPECT_EQ(h->Text1[0]->text(), QStringLiteral("450"));
  h->Command1->click();
  settle();
  EXPECT_EQ(d->text("Text5(1)"), QStringLiteral("25"));
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// The stirrup dialog's material boxes are light grey, its form box cyan, and a line parts the
// outer hoop's column from the inner's.
TEST_F(BeamDetail, TheStirrupDialogColoursItsBoxesAndPartsItsColumns) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->openStirrups(0);
  auto* st = dialogOf<Frm_L3_Sub_STRP>(d);
  ASSERT_TRUE(st);
  d->show();
  st->show();
  QApplication::processEvents();
  const auto background = [](QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() - 3, image.height() / 2);
  };
  EXPECT_EQ(background(st->Combo1->lineEdit()), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(background(st->Combo3->lineEdit()), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(background(st->Combo2->lineEdit()), QColor(Qt::white));
  EXPECT_EQ(background(st->Text1), QColor(Qt::cyan));
  int lines = 0;
  for (const QFrame* f : st->findChildren<QFrame*>())
    if (f->frameShape() == QFrame::VLine && f->isVisible()) ++lines;
  EXPECT_EQ(lines, 1);
  st->Command1->click();
  settle();
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

// Every box of the dialog shows its text whole, every entry of a list as it would show chosen:
// the concrete and formwork lists of the first guide's G1 ("A Fc45", "1 普通型枠") among them,
// which showed "A" and "1 普" cut off at the box's left edge; with the standard values shown too.
// No text of the dialog has a character its fonts lack.
TEST_F(BeamDetail, EveryBoxShowsItsTextWhole) {
  project.exec("DELETE FROM 物件概要３コンクリート");
  project.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 選択区分) VALUES "
               "('1', 'Fc18', 'Fc18', 1), ('A', 'Fc45', 'Fc45', 1)");
  project.exec("DELETE FROM 物件概要３型枠");
  project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 標準名称, 変更名称, 選択区分) VALUES "
               "('1', '普通型枠', '普通型枠', 1), ('2', '打放し型枠Ａ種', '打放し型枠Ａ種', 1)");
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  settle();
  for (const auto& [box, entry] : {std::pair{"Combo7", "A Fc45"}, {"Combo8", "1 普通型枠"}}) {
    auto* c = d->findChild<QComboBox*>(QString::fromUtf8(box));
    ASSERT_TRUE(c) << box;
    c->setCurrentIndex(c->findText(QString::fromUtf8(entry)));
    EXPECT_EQ(c->currentText().toStdString(), entry);
  }
  settle();
  EXPECT_EQ(tests::cutBoxTexts(*d), std::vector<std::string>{});
  EXPECT_EQ(tests::cutLabels(*d), std::vector<std::string>{});
  EXPECT_EQ(tests::missingGlyphs(*d), std::vector<std::string>{}) << "every character in the dialog's fonts";
  tests::saveScreenshot(*d, "Frm_L3_Sub_guide_G1");
  d->Command3->click();
  settle();
  EXPECT_EQ(tests::cutLabels(*d), std::vector<std::string>{}) << "the standard values";
  EXPECT_EQ(tests::cutBoxTexts(*d), std::vector<std::string>{});
  EXPECT_EQ(tests::missingGlyphs(*d), std::vector<std::string>{});
  // The check finds a character no font has.
  d->Command1->setText(QStringLiteral("閉じる") + QChar(0xE000));
  EXPECT_EQ(tests::missingGlyphs(*d), std::vector<std::string>{"QPushButton \"閉じる\xEE\x80\x80\""});
  d->Command1->setText(QStringLiteral("閉じる"));
  ASSERT_TRUE(d->requestClose());
  settle();
  ASSERT_TRUE(overview->requestClose());
}

}  // namespace

namespace {

// The screen's labels name every group and column of its boxes: the headings 材種, 径 and 本数
// stand over the material, diameter and count boxes of the web, width-stop and second-layer
// bars.
TEST_F(BeamDetail, TheLabelsNameEveryGroupAndColumnOfTheBoxes) {
  Frm_L3_Sub* d = openDetail(1);
  ASSERT_TRUE(d);
  d->show();
  settle();
  QStringList labels;
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisible()) labels << l->text();
  for (const char* caption : {"部位", "記号", "参照部位･記号･階", "コンクリート強度", "型枠", "Ｂ ｘ Ｄ", "梁種別", "トップコン厚",
                              "ハンチ長", "ハンチ巾", "ハンチ成", "ハンチ形状", "水平片側", "主筋①", "主筋②", "腹筋", "鉄筋①",
                              "鉄筋②", "スターラップ", "巾止筋", "二段受筋", "材種", "径", "本数", "ピッチ", "外端", "中央", "内端",
                              "上端 1段", "上端 2段", "上端 3段", "下端 3段", "下端 2段", "下端 1段", "カットオフ", "主筋定着",
                              "上端", "下端", "腹筋定着", "腹筋継手", "集計部位", "SEQ"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
  // Each heading over the column of its boxes.
  for (const auto& [caption, boxes] : {std::pair{"材種", std::vector<const char*>{"Combo1(0)", "Combo1(2)", "Combo1(3)"}},
                                       {"径", {"Combo2(0)", "Combo2(2)", "Combo2(3)"}},
                                       {"本数", {"Combo3(0)", "Combo3(2)"}}}) {
    const QLabel* heading = nullptr;
    for (QLabel* l : d->findChildren<QLabel*>())
      if (l->isVisible() && l->text() == QString::fromUtf8(caption)) heading = l;
    ASSERT_TRUE(heading) << caption;
    const QRect h(heading->mapTo(d, QPoint(0, 0)), heading->size());
    for (const char* name : boxes) {
      auto* box = d->findChild<QWidget*>(QString::fromUtf8(name));
      ASSERT_TRUE(box) << name;
      const QRect b(box->mapTo(d, QPoint(0, 0)), box->size());
      EXPECT_LT(h.bottom(), b.top()) << caption << " over " << name;
      EXPECT_TRUE(h.center().x() >= b.left() && h.center().x() <= b.right()) << caption << " over " << name;
    }
  }
  tests::saveScreenshot(*d, "Frm_L3_Sub_headings");
  ASSERT_TRUE(d->close());
  settle();
}

}  // namespace

namespace {

// What was typed into a box and not yet left is tidied as leaving the box tidies it before the
// mark is written back, however it is written: the close box, "閉じる", "▼" and "上書" (the
// buttons take no focus). A storey typed as 3 is " 3", as the storey table names it.
TEST_F(BeamDetail, ABoxStillFocusedIsTidiedBeforeTheMarkIsWrittenBack) {
  struct Case {
    const char* box;
    const char* keys;
    int first;
    const char* cells;
  };
  const Case cases[] = {{"Combo5(0)", "2", 13, " 2"}, {"Combo5(1)", "3", 15, " 3"}, {"Combo5(1)", "r", 15, "R "}};
  enum class Way { CloseBox, CloseButton, Next, Save };
  const std::pair<Way, const char*> ways[] = {
      {Way::CloseBox, "close box"}, {Way::CloseButton, "閉じる"}, {Way::Next, "▼"}, {Way::Save, "上書"}};
  bool pictured = false;
  for (const auto& [way, wayName] : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(wayName) + " / " + c.box + " " + c.keys);
      QPointer<Frm_L3_Sub> d = openDetail(1);
      ASSERT_TRUE(d);
      d->show();
      d->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      QWidget* w = d->control(c.box);
      ASSERT_TRUE(w);
      w->setFocus();
      qobject_cast<QComboBox*>(w)->setEditText(QString());
      ui::typeText(QString::fromUtf8(c.keys), w);
      if (!pictured) {
        tests::saveScreenshot(*d, "Frm_L3_Sub_typing");
        pictured = true;
      }
      switch (way) {
        case Way::CloseBox: d->close(); break;
        case Way::CloseButton: QTest::mouseClick(d->Command1, Qt::LeftButton); break;
        case Way::Next: QTest::mouseClick(d->Cmd_Next, Qt::LeftButton); break;
        case Way::Save: QTest::mouseClick(d->Command2, Qt::LeftButton); break;
      }
      settle();
      EXPECT_EQ(cells(1, c.first, c.first + 1), QString::fromUtf8(c.cells));
      // The dialog stays on the mark after 上書, the box showing what was written and keeping
      // the focus, so what is typed next goes into it.
      if (way == Way::Save) {
        EXPECT_EQ(d->text(c.box), QString::fromUtf8(c.cells));
        EXPECT_EQ(QApplication::focusWidget(), w);
      }
      if (d && d->isVisible()) d->close();
      settle();
      ASSERT_TRUE(overview->requestClose());
      settle();
      delete d.data();
      EXPECT_EQ(stored()[0].value(c.first == 13 ? "階１" : "階２"), c.cells);
    }
  }
}

}  // namespace
