// The void-slab list editor, opened through the main frame's "V1 ボイド" command: the boxes and
// the bar grid of a mark, the end copy, the block clipboard, the count dots, the material
// dialog, the row commands, the simple check, and the save of every close in one transaction
// with lock 45.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "estimator/lists/void_slab/screens/frm_l4_h2void.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/lists/void_slab/screens/frm_l4_void_sub.h"
#include "estimator/lists/void_slab/screens/register_screens.h"
#include "estimator/lists/void_slab/screens/void_picture.h"
#include "estimator/lists/void_slab/void_slab_list.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace vs = estimator::lists::void_slab;
namespace common = estimator::lists::common;
namespace guide = estimator::shell::guide;
using vs::screens::Frm_L4_H2VOID;

class VoidEditor : public ScreenFixture {
 protected:
  VoidEditor() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    vs::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    setCheck("0");
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('A', 'SD295', 1), ('B', 'SD345', 1)");
    project.exec("DELETE FROM 部位名称");
    project.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (1, 'S', 'スラブ', 1, 0)");
    project.exec("DELETE FROM 階基準");
    project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, 'F ', '  '), (2, ' 1', ' 1'), (3, ' 2', ' 2')");
    frame.show();
  }
  void setCheck(const char* value) { guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, value); }
  Frm_L4_H2VOID* open() {
    Frm_L4_H2VOID* s = openThrough<Frm_L4_H2VOID>("Com_L4_H2VOID_Click", "Frm_L4_H2VOID");
    QApplication::setActiveWindow(&frame);
    return s;
  }
  // Types into a box and leaves it for the mark list.
  static void typeInto(Frm_L4_H2VOID* s, const char* name, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(s->control(name));
    ASSERT_TRUE(e) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    {
      ui::ScriptedMessages said;  // a refused character is said; no other box comes up while typing
      QTest::keyClicks(e, text);
      tests::expectOnlyRefusalsOf(said, text);
    }
    s->TSS->setFocus();
    QApplication::processEvents();
  }
  static void typeCell(Frm_L4_H2VOID* s, int row, int col, const QString& text) {
    s->SS->setFocus();
    s->SS->setActiveCell({row, col});
    ui::typeText(text, s->SS->view());
  }
  static void key(Frm_L4_H2VOID* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, s->SS->view()); }
  static void choose(Frm_L4_H2VOID* s, int row) {
    s->TSS->setFocus();
    s->TSS->setActiveCell({row, 3});
    QApplication::processEvents();
  }
  void store(std::initializer_list<std::initializer_list<std::pair<int, const char*>>> marks) {
    std::vector<vs::VoidRow> rows;
    for (const auto& m : marks) {
      vs::VoidRow r = vs::blankVoidRow();
      for (auto [cell, text] : m) vs::putRowCells(r, cell, estimator::shell::records::codePoints(text));
      rows.push_back(r);
    }
    common::writeListTable(project, vs::voidTable(), vs::voidMarksOf(rows));
  }
  std::vector<common::ListMark> stored() { return common::readListTable(project, vs::voidTable()); }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
};

TEST_F(VoidEditor, AMarkTypedInBoxesAndBarGridIsSavedOnClosing) {
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("ボイドリスト"));
  EXPECT_EQ(lockHolder("ボイドリスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"V1:1"});
  EXPECT_EQ(s->TSS->rowCount(), 98);
  EXPECT_EQ(openThrough<Frm_L4_H2VOID>("Com_L4_H2VOID_Click", "Frm_L4_H2VOID"), nullptr);

  typeInto(s, "imTxt_Kigou", QStringLiteral("v1"));
  typeInto(s, "imTxt_Kai(0)", QStringLiteral("1"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(s->control("imTxt_Kai(0)"))->text(), QStringLiteral(" 1"));
  typeInto(s, "imTxt_Kai(1)", QStringLiteral("1"));
  typeInto(s, "imTxt_Atsu", QStringLiteral("25x0"));  // the letter is refused
  typeInto(s, "imText2(0)", QStringLiteral("s/4"));
  EXPECT_EQ(s->TSS->text(1, 3), QStringLiteral("v1"));  // the list follows the mark
  // The bar grid: Enter skips the grades; a cell takes at most its width; letters refused.
  s->SSCheck_Tanbu->setChecked(true);
  typeCell(s, 1, 2, QStringLiteral("13"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  ui::typeText(QStringLiteral("2z"), s->SS->view());
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("2"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 5}));
  s->SS->setActiveCell({1, 7});
  ui::typeText(QStringLiteral("1500"), s->SS->view());
  EXPECT_EQ(s->SS->text(1, 7), QStringLiteral("150"));
  key(s, Qt::Key_Return);  // 端部自動複写: 端部A into the empty 中央
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 9}));
  EXPECT_EQ(s->SS->text(1, 9), QStringLiteral("13"));
  EXPECT_EQ(s->SS->text(1, 14), QStringLiteral("150"));
  // The counts of the zone: 2 + 0 top bars, two dots.
  EXPECT_EQ(s->PicDsp->dots()[0], true);
  EXPECT_EQ(s->PicDsp->dots()[2], false);
  ASSERT_EQ(s->PicDsp->lit().size(), 1u);
  EXPECT_EQ(s->PicDsp->lit()[0].zone, 1);
  // Enter with Ctrl or Alt moves back as with Shift.
  for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier}) {
    s->SS->setActiveCell({1, 9});
    key(s, Qt::Key_Return, Qt::ShiftModifier);
    const ui::Cell back = s->SS->activeCell();
    EXPECT_NE(back, (ui::Cell{1, 9}));
    s->SS->setActiveCell({1, 9});
    key(s, Qt::Key_Return, m);
    EXPECT_EQ(s->SS->activeCell(), back) << m;
  }
  // The material columns carry no heading; the others read 径①, 本, 径②, 本, ＠.
  for (int c = 1; c <= 21; ++c) {
    const int kind = (c - 1) % 7 + 1;
    const char* const expected[7] = {"", "径①", "本", "", "径②", "本", "＠"};
    EXPECT_EQ(s->SS->headerText(c), QString::fromUtf8(expected[kind - 1])) << c;
  }
  // The grade of 径① of 端部A in the material dialog.
  s->SS->setActiveCell({1, 2});
  key(s, Qt::Key_F1);
  auto* d = s->window()->findChild<vs::screens::Frm_L4_VOID_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("短辺端部A上端端部A材種①"));
  EXPECT_FALSE(s->isEnabled());
  // Typed as the keyboard sends it (to the focused combo): a grade code outside 1-9 and A-K is
  // refused and said.
  d->Combo1->lineEdit()->clear();
  {
    ui::ScriptedMessages said;
    said.expect({ui::kConfirmTitle, QStringLiteral("「z」は入力できません。\nこの欄には1～9の数字・")});
    ui::typeText(QStringLiteral("z"), d->Combo1);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(d->Combo1->currentText(), QString());
  // So is what an input method commits, as its keys are: a full-width "Ｂ" is no code.
  tests::expectCommitsAsTyped(*d->Combo1, {QStringLiteral("Ｂ"), QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("あ")},
                              "Combo1");
  // And what is pasted or dropped.
  tests::expectPastesAsTyped(*d->Combo1, {QStringLiteral("Ｂ"), QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("あ")},
                             "Combo1");
  {
    ui::ScriptedMessages said;
    said.expect({ui::kConfirmTitle, QStringLiteral("「Ｂ」は入力できません。")});
    ui::commitText(QStringLiteral("Ｂ"), d->Combo1);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(d->Combo1->currentText(), QString());
  // Enter and Esc in the list close nothing: the dialog closes by its button or its window.
  ui::typeText(QStringLiteral("b"), d->Combo1);
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(d->Combo1, k);
    settle();
    EXPECT_TRUE(d->isVisible()) << k;
  }
  EXPECT_FALSE(s->isEnabled());
  d->Combo1->setCurrentIndex(2);
  tests::saveScreenshot(*d, "Frm_L4_VOID_Sub");
  d->SSCmd_Close->click();
  settle();
  EXPECT_TRUE(s->isEnabled());
  EXPECT_EQ(s->SS->text(1, 1), QStringLiteral("B"));
  EXPECT_EQ(s->SS->backColour(1, 2), QColor(0, 255, 255));
  // A width-stop cell of zone Ｅ lights its lines and marks.
  s->SS->setFocus();
  s->SS->setActiveCell({6, 8});
  key(s, Qt::Key_Right);
  ASSERT_EQ(s->PicDsp->lit().size(), 1u);
  EXPECT_EQ(s->PicDsp->lit()[0].zone, 4);
  EXPECT_TRUE(s->PicDsp->lit()[0].marks);
  QApplication::processEvents();
  tests::showWholeFace(*s);
  tests::saveScreenshot(*s, "Frm_L4_H2VOID");

  // The storey range names its lowest and highest storey; the thicknesses are in mm.
  const auto shown = [s](const QString& text) {
    int n = 0;
    for (const QLabel* l : s->findChildren<QLabel*>())
      if (l->text() == text && l->isVisibleTo(s)) ++n;
    return n;
  };
  EXPECT_EQ(shown(QStringLiteral("階　最下階")), 1);
  EXPECT_EQ(shown(QStringLiteral("～　最上階")), 1);
  EXPECT_EQ(shown(QStringLiteral("mm")), 1);  // after the thicknesses, for both
  // 集計部位 takes the chosen entry's first two characters as they stand: "S " for the slab.
  int slab = -1;
  for (int i = 0; i < s->Cmb_BUI->count() && slab < 0; ++i)
    if (s->Cmb_BUI->itemText(i).startsWith(QStringLiteral("S "))) slab = i;
  ASSERT_GE(slab, 0);
  s->Cmb_BUI->setCurrentIndex(slab);
  choose(s, 2);  // the mark is written back, the next one shown
  EXPECT_EQ(s->shownRow(), 2);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(s->control("imTxt_Kigou"))->text().isEmpty());
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("ボイドリスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(vs::voidValue(marks[0], "部位"), "V");
  EXPECT_EQ(vs::voidValue(marks[0], "記号"), "v1      ");
  EXPECT_EQ(vs::voidValue(marks[0], "階１"), " 1");
  EXPECT_EQ(vs::voidValue(marks[0], "階２"), "  ");
  EXPECT_EQ(vs::voidValue(marks[0], "ボイド厚"), " 250");
  EXPECT_EQ(vs::voidValue(marks[0], "Ｌ１上端"), " S/4");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ａ材種１"), "B");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ａ径１"), "13");
  EXPECT_EQ(vs::voidValue(marks[0], "集計部位"), "S ");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ａピッチ"), "150");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ｂ径１"), "13");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ｂ材種１"), " ");  // copied before the grade was chosen

  Frm_L4_H2VOID* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->TSS->rowCount(), 1 + 98);
  EXPECT_EQ(again->TSS->text(1, 2), QStringLiteral("S"));
  EXPECT_EQ(again->SS->text(1, 9), QStringLiteral("13"));
  ASSERT_TRUE(again->requestClose());
}

TEST_F(VoidEditor, UnshownCellsAreCarriedAndAFailedSaveKeepsEditorAndLock) {
  store({{{4, "V1"}, {12, " 1"}, {16, " 200"}, {26, "2"}, {595, "1A13"}, {600, "B10"}, {24, "Z"}}, {{4, "V2"}}});
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Cmb_Katawaku->currentText(), QStringLiteral("Z"));  // unlisted: bare, kept
  typeInto(s, "imTxt_Atsu", QStringLiteral("300"));
  choose(s, 2);
  choose(s, 1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(s->control("imTxt_Atsu"))->text(), QStringLiteral(" 300"));
  project.exec("CREATE TRIGGER no_rows BEFORE INSERT ON ボイドリスト BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(vs::voidValue(stored()[0], "ボイド厚"), " 200");
  EXPECT_EQ(lockHolder("ボイドリスト"), "admin");
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_L4_H2VOID")));
  project.exec("DROP TRIGGER no_rows");
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(vs::voidValue(marks[0], "ボイド厚"), " 300");
  EXPECT_EQ(vs::voidValue(marks[0], "片持指示"), "2");
  EXPECT_EQ(vs::voidValue(marks[0], "受筋有無"), "1");
  EXPECT_EQ(vs::voidValue(marks[0], "受筋径"), "13");
  EXPECT_EQ(vs::voidValue(marks[0], "肩筋径"), "10");
  EXPECT_EQ(vs::voidValue(marks[0], "型枠種別"), "Z");
  EXPECT_EQ(lockHolder("ボイドリスト"), "");
}

TEST_F(VoidEditor, RowCommandsBlockClipboardAndTheSimpleCheck) {
  store({{{4, "V1"}, {12, " 1"}, {16, " 200"}, {28, "13"}, {27, "A"}, {30, "2"}}, {{4, "V2"}, {12, " 1"}, {16, " 200"}}});
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  // Copy the first mark, insert the copy before the second: its SEQ blank.
  s->TSS->setFocus();
  s->TSS->setActiveCell({1, 3});
  s->Row_Command(2);
  s->TSS->setActiveCell({2, 3});
  s->Row_Command(3);
  EXPECT_EQ(s->TSS->text(2, 3), QStringLiteral("V1"));
  EXPECT_EQ(s->TSS->text(3, 3), QStringLiteral("V2"));
  // Deleting 60 rows leaves 44.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->rowSelection()->selectRows(40, 99);
    s->Row_Command(5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->TSS->rowCount(), 44);
  // The block 径①-本 of 端部A goes with its grade; it pastes only on a diameter.
  choose(s, 1);
  s->SS->setFocus();
  s->SS->select(ui::Block{1, 2, 1, 3});
  key(s, Qt::Key_C, Qt::ControlModifier);
  s->SS->select(ui::Block{4, 10, 4, 10});
  key(s, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s->SS->text(4, 9), QString());
  s->SS->select(ui::Block{4, 9, 4, 9});
  key(s, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s->SS->text(4, 8), QStringLiteral("A"));
  EXPECT_EQ(s->SS->text(4, 9), QStringLiteral("13"));
  EXPECT_EQ(s->SS->text(4, 10), QStringLiteral("2"));
  // With the check on, a mark whose 記号 was emptied asks before it is left; No stays.
  setCheck("1");
  typeInto(s, "imTxt_Kigou", QString());
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("記号を入力して下さい")}, ui::Answer::No);
    s->TSS->setFocus();
    ui::pressKey(Qt::Key_Down, Qt::NoModifier, s->TSS->view());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->shownRow(), 1);
  typeInto(s, "imTxt_Kigou", QStringLiteral("V9"));
  // F1 in a void reinforcing bar's diameter chooses that bar's grade.
  auto* kei = qobject_cast<QLineEdit*>(s->control("imTxt_HHKei(2)"));
  kei->setFocus();
  QTest::keyClicks(kei, QStringLiteral("10"));
  QTest::keyClick(kei, Qt::Key_F1);
  auto* d = s->window()->findChild<vs::screens::Frm_L4_VOID_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("ﾎﾞｲﾄﾞ補強筋長辺上端材種"));
  d->Combo1->setCurrentIndex(1);
  d->close();  // the close box gives the grade back too
  settle();
  EXPECT_TRUE(s->isEnabled());
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(vs::voidValue(marks[0], "記号"), "V9      ");
  EXPECT_EQ(vs::voidValue(marks[0], "短辺上端Ｅ材種１"), "A");
  EXPECT_EQ(vs::voidValue(marks[1], "ＳＥＱ"), "    ");
  EXPECT_EQ(vs::voidValue(marks[0], "おさえ長辺上端材種"), "A");
  EXPECT_EQ(vs::voidValue(marks[0], "おさえ長辺上端径"), "10");
  EXPECT_EQ(guideFile.Guide_Read("画面", "端部自動複写"), "0");  // stored when the check passed
}

// With the check on, cut, copy and the inserts first check the shown mark, from the buttons, the
// pop-up and the keys alike; a No keeps the mark and runs nothing.
TEST_F(VoidEditor, RowActionsCheckTheShownMarkFirst) {
  store({{{4, "V1"}, {12, " 1"}, {16, " 200"}}, {{4, "V2"}, {12, " 1"}, {16, " 200"}}});
  setCheck("1");
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  typeInto(s, "imTxt_Kigou", QString());
  estimator::shell::codingsheet::sheetCopyState() = {};
  const auto asksNo = [&](const std::function<void()>& action, const char* what) {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("記号を入力して下さい")}, ui::Answer::No);
    action();
    settle();
    EXPECT_TRUE(boxes.verify()) << what << " " << boxes.report();
  };
  s->TSS->setFocus();
  s->TSS->setActiveCell({1, 3});
  asksNo([&] { s->cmdCopy->click(); }, "copy");
  asksNo([&] { s->cmdCut->click(); }, "cut");
  asksNo([&] { s->cmdInsert->click(); }, "insert");
  asksNo([&] { ui::pressKey(Qt::Key_C, Qt::ControlModifier, s->TSS->view()); }, "Ctrl+C");
  asksNo([&] { ui::pressKey(Qt::Key_H, Qt::ControlModifier, s->TSS->view()); }, "Ctrl+H");
  EXPECT_EQ(estimator::shell::codingsheet::sheetCopyState().records, 0);
  EXPECT_EQ(s->TSS->text(2, 3), QStringLiteral("V2"));
  // The pop-up's items.
  QStringList popup;
  QTimer::singleShot(0, [&popup] {
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : m->actions()) popup << a->text();
      m->close();
    }
  });
  emit s->TSS->rightClicked(1, 3, QPoint(10, 10));
  EXPECT_EQ(popup, (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"), QStringLiteral("行挿入(空白)(&H)"),
                                QStringLiteral("行挿入(コピー)(&I)"), QStringLiteral("行削除(&D)")}));
  setCheck("0");
  typeInto(s, "imTxt_Kigou", QStringLiteral("V1"));
  ASSERT_TRUE(s->requestClose());
}

// A row command's button run while a box of the shown mark is being typed into: the typed text
// goes with that mark, and the mark that comes up in its rows keeps its own data (leaving the box
// for the list afterwards wrote the deleted or cut mark over the one after it).
TEST_F(VoidEditor, ARowCommandRunWhileABoxIsTypedIntoLeavesTheNextMarkAsItWas) {
  struct Case {
    const char* how;
    QPushButton* Frm_L4_H2VOID::*button;
    const char* box;
    const char* typed;  // after the box's text, or in its place when it is full
    ui::Answer answer;  // to the question a delete asks
    const char* listed[3];
  };
  for (const Case& c : {Case{"cut from 記号", &Frm_L4_H2VOID::cmdCut, "imTxt_Kigou", "X", ui::Answer::No, {"V1", "V3", ""}},
                        Case{"delete from 記号", &Frm_L4_H2VOID::cmdDelete, "imTxt_Kigou", "X", ui::Answer::Yes, {"V1", "V3", ""}},
                        Case{"delete from 最下階", &Frm_L4_H2VOID::cmdDelete, "imTxt_Kai(0)", "3", ui::Answer::Yes, {"V1", "V3", ""}},
                        Case{"insert blank from 記号", &Frm_L4_H2VOID::cmdInsert, "imTxt_Kigou", "X", ui::Answer::No, {"V1", "", "V2X"}}}) {
    SCOPED_TRACE(c.how);
    project.exec("DELETE FROM ボイドリスト");
    store({{{4, "V1"}, {12, " 1"}, {16, " 200"}}, {{4, "V2"}, {12, " 1"}, {16, " 200"}}, {{4, "V3"}, {12, " 2"}, {16, " 300"}}});
    Frm_L4_H2VOID* s = open();
    ASSERT_TRUE(s);
    choose(s, 2);
    auto* e = qobject_cast<QLineEdit*>(s->control(c.box));
    ASSERT_TRUE(e);
    e->setFocus();
    if (e->text().size() >= e->maxLength()) e->selectAll();
    else e->end(false);
    QTest::keyClicks(e, QString::fromUtf8(c.typed));
    {
      ui::ScriptedMessages boxes;
      if (c.answer == ui::Answer::Yes) boxes.expect({QString(), QStringLiteral("2行目を削除します。よろしいですか？")}, c.answer);
      QTest::mouseClick(s->*c.button, Qt::LeftButton);
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(s->TSS->text(r, 3), QString::fromUtf8(c.listed[r - 1])) << r;
    EXPECT_EQ(s->shownRow(), 2);
    EXPECT_EQ(qobject_cast<QLineEdit*>(s->control("imTxt_Kigou"))->text(), QString::fromUtf8(c.listed[1]));
    ASSERT_TRUE(s->requestClose());
    settle();
    const auto marks = stored();
    ASSERT_GE(marks.size(), 2u);
    const QString second = QString::fromStdString(vs::voidValue(marks[1], "記号")).trimmed();
    EXPECT_EQ(second, QString::fromUtf8(c.listed[1][0] ? c.listed[1] : c.listed[2]));
    if (QString::fromUtf8(c.listed[1]) == QStringLiteral("V3")) {
      EXPECT_EQ(vs::voidValue(marks[1], "階１"), " 2");
      EXPECT_EQ(vs::voidValue(marks[1], "ボイド厚"), " 300");
    }
  }
}

// Of the take-off screens only Z9 雑 and Z9 雑２ are offered, S3, S4, W3 and Z1 greyed; "V1 ボイド"
// is there also without the void-slab option.
TEST_F(VoidEditor, TheMenusOfferOnlyTheMiscTakeoffs) {
  ctx.voidSlabOption = false;
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  const auto menu = [s](const QString& start) -> QMenu* {
    for (QMenu* m : s->menus())
      if (m->title().startsWith(start)) return m;
    return nullptr;
  };
  QMenu* takeoffs = menu(QStringLiteral("拾い"));
  ASSERT_TRUE(takeoffs);
  QStringList offered;
  for (QAction* a : takeoffs->actions())
    if (a->isEnabled()) offered << a->text();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Z9 雑"), QStringLiteral("Z9 雑２")}));
  QMenu* lists = menu(QStringLiteral("ﾘｽﾄ"));
  ASSERT_TRUE(lists);
  bool voidShown = false;
  for (QAction* a : lists->actions()) {
    if (a->text() == QStringLiteral("V1 ボイド")) voidShown = a->isVisible();
    const bool off = QStringList{"S3 床（汎用）", "S4 礎版ﾊﾝﾁ", "W3 地下壁", "Z1 雑資料"}.contains(a->text());
    EXPECT_EQ(a->isEnabled(), !off) << a->text().toStdString();
  }
  EXPECT_TRUE(voidShown);
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/true, /*ownEdit=*/false);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(VoidEditor, AZeroTypedInACellEmptiesItAsTheCellIsLeft) {
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  // Left by Enter, by an arrow key and by a click on another cell: each way empties it.
  typeCell(s, 1, 3, QStringLiteral("0"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 5}));
  EXPECT_EQ(s->SS->text(1, 3), QString());
  typeCell(s, 1, 7, QStringLiteral("0"));
  key(s, Qt::Key_Down);
  EXPECT_EQ(s->SS->text(1, 7), QString());
  typeCell(s, 2, 5, QStringLiteral("0"));
  s->SS->setActiveCell({5, 9});
  EXPECT_EQ(s->SS->text(2, 5), QString());
  // Any other number stays.
  typeCell(s, 1, 2, QStringLiteral("10"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->text(1, 2), QStringLiteral("10"));
  ASSERT_TRUE(s->requestClose());
}

// A void reinforcing bar's diameter opens the material dialog for its bar by a double click as
// by F1; the grade chosen goes to that bar's grade and colours its diameter.
TEST_F(VoidEditor, AVoidBarsDiameterChoosesItsGradeByDoubleClickOrF1) {
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  struct Case {
    int bar;
    bool doubleClick;
    const char* caption;
  };
  const Case cases[] = {
      {0, true, "ﾎﾞｲﾄﾞ補強筋短辺上端材種"}, {1, false, "ﾎﾞｲﾄﾞ補強筋短辺下端材種"},
      {2, true, "ﾎﾞｲﾄﾞ補強筋長辺上端材種"}, {3, true, "ﾎﾞｲﾄﾞ補強筋長辺下端材種"},
  };
  for (const Case& c : cases) {
    const std::string kei = "imTxt_HHKei(" + std::to_string(c.bar) + ")";
    auto* box = qobject_cast<QLineEdit*>(s->control(kei));
    ASSERT_TRUE(box) << kei;
    box->setFocus();
    if (c.doubleClick) QTest::mouseDClick(box, Qt::LeftButton);
    else QTest::keyClick(box, Qt::Key_F1);
    settle();
    auto* d = s->window()->findChild<vs::screens::Frm_L4_VOID_Sub*>();
    ASSERT_TRUE(d) << kei;
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_FALSE(s->isEnabled());
    d->Combo1->setCurrentIndex(2);
    d->SSCmd_Close->click();
    settle();
    EXPECT_TRUE(s->isEnabled());
    const std::string zaishu = "imTxt_HHZaishu(" + std::to_string(c.bar) + ")";
    EXPECT_EQ(qobject_cast<QLineEdit*>(s->control(zaishu))->text(), QStringLiteral("B")) << zaishu;
    EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("#00ffff"))) << kei;
  }
  ASSERT_TRUE(s->requestClose());
}

// The bar grid's pop-up, opened by a right click that leaves the cursor and the selection where
// they were: "材種設定" is offered on a diameter and chooses the grade of the diameter clicked,
// wherever the cursor stood; on the width-stop rows' unused columns no menu comes up.
TEST_F(VoidEditor, TheBarGridsPopUpSetsTheGradeOfTheDiameterClicked) {
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  struct Case {
    ui::Cell cursor;
    ui::Cell clicked;
    bool menu;
    bool offered;
    const char* caption;  // of the material dialog, for an offered item
  };
  const Case cases[] = {
      {{1, 2}, {1, 2}, true, true, "短辺端部A上端端部A材種①"},    // the cursor's own diameter
      {{1, 2}, {4, 9}, true, true, "短辺中央上端中央材種①"},      // another diameter
      {{1, 3}, {2, 5}, true, true, "短辺端部A下端端部A材種②"},    // the cursor on a count
      {{1, 3}, {12, 16}, true, true, "長辺端部A巾止筋端部B材種①"}, // a width-stop row's diameter
      {{1, 2}, {1, 3}, true, false, ""},                        // a count, the cursor on a diameter
      {{1, 2}, {3, 7}, true, false, ""},                        // a width-stop row's pitch
      {{1, 2}, {3, 3}, false, false, ""},                       // a width-stop row's count ①
      {{1, 2}, {3, 5}, false, false, ""},                       // and diameter ②
  };
  QTableView* view = s->SS->view();
  for (const Case& c : cases) {
    const std::string at = std::to_string(c.clicked.row) + "," + std::to_string(c.clicked.col);
    for (int r = 1; r <= 18; ++r)
      for (int col = 1; col <= 21; ++col) s->SS->setText(r, col, QString());
    s->SS->setFocus();
    s->SS->setActiveCell(c.cursor);
    const QModelIndex index = view->model()->index(c.clicked.row - 1, c.clicked.col - 1);
    view->scrollTo(index);
    bool shown = false, offered = false;
    QTimer::singleShot(0, [&] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!m) return;
      shown = true;
      QAction* set = m->findChild<QAction*>(QStringLiteral("mnu_ZaisyuSet"));
      offered = set && set->isEnabled();
      if (offered) set->trigger();
      m->close();
    });
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, view->visualRect(index).center());
    settle();
    EXPECT_EQ(shown, c.menu) << at;
    EXPECT_EQ(offered, c.offered) << at;
    auto* d = s->window()->findChild<vs::screens::Frm_L4_VOID_Sub*>();
    if (!c.offered) {
      EXPECT_FALSE(d) << at;
      EXPECT_EQ(s->SS->activeCell(), c.cursor) << at;
      continue;
    }
    ASSERT_TRUE(d) << at;
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption)) << at;
    d->Combo1->setCurrentIndex(2);
    d->SSCmd_Close->click();
    settle();
    EXPECT_TRUE(s->isEnabled()) << at;
    // The grade is the clicked diameter's; no other cell took one.
    for (int r = 1; r <= 18; ++r)
      for (int col = 1; col <= 21; ++col) {
        const bool grade = r == c.clicked.row && col == c.clicked.col - 1;
        EXPECT_EQ(s->SS->text(r, col), grade ? QStringLiteral("B") : QString()) << at << " cell " << r << "," << col;
      }
    EXPECT_EQ(s->SS->activeCell(), c.clicked) << at;
  }
  // The block items act on the selection as it stands, not on the cell clicked.
  s->SS->setText(1, 2, QStringLiteral("10"));
  s->SS->setText(1, 3, QStringLiteral("2"));
  s->SS->setText(4, 9, QStringLiteral("13"));
  s->SS->setFocus();
  s->SS->setActiveCell({1, 2});
  s->SS->select(ui::Block{1, 2, 1, 3});
  const QModelIndex elsewhere = view->model()->index(4 - 1, 9 - 1);
  QTimer::singleShot(0, [] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m) return;
    if (QAction* clear = m->findChild<QAction*>(QStringLiteral("mnu_TekkinDelete"))) clear->trigger();
    m->close();
  });
  QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, view->visualRect(elsewhere).center());
  settle();
  EXPECT_EQ(s->SS->text(1, 2), QString());
  EXPECT_EQ(s->SS->text(1, 3), QString());
  EXPECT_EQ(s->SS->text(4, 9), QStringLiteral("13"));
  ASSERT_TRUE(s->requestClose());
}

// The cursor never rests on a grade column: when the key is let go there, it goes on to the
// diameter to its right; a held key's repeats pass over the grade.
TEST_F(VoidEditor, AKeyLetGoOnAGradeColumnLeavesTheCursorOnTheDiameterBeside) {
  Frm_L4_H2VOID* s = open();
  ASSERT_TRUE(s);
  struct Case {
    ui::Cell from;
    Qt::Key key;
    int repeats;  // presses before the key is let go
    ui::Cell to;
  };
  const Case cases[] = {
      {{1, 2}, Qt::Key_Left, 1, {1, 2}},   {{1, 3}, Qt::Key_Right, 1, {1, 5}},
      {{1, 9}, Qt::Key_Left, 1, {1, 9}},   {{4, 17}, Qt::Key_Right, 1, {4, 19}},
      {{1, 9}, Qt::Key_Left, 2, {1, 7}},   {{2, 3}, Qt::Key_Left, 1, {2, 2}},
  };
  for (const Case& c : cases) {
    s->SS->setFocus();
    s->SS->setActiveCell(c.from);
    QWidget* view = s->SS->view();
    for (int i = 0; i < c.repeats; ++i) {
      QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), i > 0);
      QApplication::sendEvent(view, &down);
      if (i + 1 < c.repeats) {
        QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(view, &up);
      }
    }
    QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(s->SS->activeCell(), c.to) << c.from.row << "," << c.from.col << " x" << c.repeats;
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(VoidEditor, EnterMovesRoundTheInputsAndPassesOverADisabledOne) {
  Frm_L4_H2VOID* s = open();
  ASSERT_NE(s, nullptr);
  struct Move {
    const char* from;
    bool backwards;
    const char* to;
  };
  const Move moves[] = {
      {"imTxt_Kigou", false, "chkSignOnly"},  {"imText2(0)", false, "imText2(4)"},
      {"imText2(7)", false, "SS"},            {"SSCheck_Tanbu", false, "imTxt_HHKei(0)"},
      {"Cmb_BUI", false, "imTxt_Kigou"},      {"imTxt_Kigou", true, "Cmb_BUI"},
      {"imTxt_HHKei(0)", true, "SSCheck_Tanbu"},
  };
  for (const Move& m : moves) {
    QWidget* from = s->findChild<QWidget*>(QString::fromUtf8(m.from));
    ASSERT_NE(from, nullptr) << m.from;
    EXPECT_EQ(ui::enterFrom(from, m.backwards), QString::fromUtf8(m.to)) << m.from << (m.backwards ? " back" : "");
  }
  // A disabled input is passed over, as on every screen's ring.
  s->findChild<QWidget*>(QStringLiteral("chkSignOnly"))->setEnabled(false);
  EXPECT_EQ(ui::enterFrom(s->findChild<QWidget*>(QStringLiteral("imTxt_Kigou"))), QStringLiteral("imTxt_Kai(0)"));
}

TEST_F(VoidEditor, AFailedLoadOpensNothingAndGivesTheLockBack) {
  project.exec("DROP TABLE ボイドリスト");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});
    openers.open(*estimator::app::openers::findOpener("Com_L4_H2VOID_Click"), ctx);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L4_H2VOID")));
  EXPECT_EQ(lockHolder("ボイドリスト"), "");
}

}  // namespace
