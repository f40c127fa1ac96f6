// The general floor list's simple-mode face, opened by "S1 床（一般）" in simple mode over its
// hidden sheet: boxes written back as they are left (the cells it does not show kept), the
// section picture and the bars the pattern uses, the Enter order, the check's questions, and the
// close that saves through the sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest/QTest>
#include <cstring>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_h222.h"
#include "estimator/lists/floor/screens/frm_l4_sub.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fl = estimator::lists::floor;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using fl::screens::Frm_L4;
using fl::screens::Frm_L4_H222;
using Fields = std::vector<std::pair<const char*, std::string>>;

class FloorSimple : public SimpleFaceFixture<ScreenFixture, Frm_L4_H222, Frm_L4> {
 protected:
  FloorSimple() {
    fl::screens::registerScreens(openers, [this] { return std::optional(guideFile); });
    frame.show();
    setStoreys({" 1", " 2", " 3"});
    const auto of = [](int k) {
      if (k == 1)
        return Fields{{"記号", "S1"}, {"階１", " 1"}, {"ＳＷＥ", "W"}, {"床種別", "3"}, {"型枠種別", "Z"}, {"厚", " 150"},
                      {"短辺上端部材種１", "4"}, {"短辺ハンチ成", "150"}, {"集計部位", "D "}, {"片持梁巾指示", "1"},
                      {"ＳＥＱ", "  12"}};
      return Fields{{"記号", "S" + std::to_string(k)}, {"階１", " 1"}, {"厚", " 200"}};
    };
    std::vector<common::ListMark> marks;
    for (int k = 1; k <= 2; ++k) {
      common::ListMark m;
      m.key = k;
      m.values.assign(rec::storedFields(fl::floorRecordLayout()).size(), "");
      for (auto& [column, value] : of(k)) m.values[std::size_t(fl::floorTable().column(column))] = value;
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, fl::floorTable(), marks);
  }
  Frm_L4_H222* open() { return openFace("Com_L4_Click", "Frm_L4_H222", "Frm_L4"); }
  std::vector<common::ListMark> stored() { return common::readListTable(project, fl::floorTable()); }
};

TEST_F(FloorSimple, OpensOverTheHiddenSheetAndEditsTheMarkInItsRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(simple->windowTitle(), QStringLiteral("床リスト（簡易モード）"));
  EXPECT_EQ(lockHolder("床一般リスト"), "admin");
  EXPECT_EQ(simple->TSS->rowCount(), (4 + 98) / 2);
  EXPECT_EQ(simple->TSS->text(1, 3), QStringLiteral("S1"));
  EXPECT_EQ(simple->SSPnl_SEQ->text(), QStringLiteral("12"));
  EXPECT_EQ(simple->Cmb_Katawaku->currentText(), QStringLiteral("Z"));  // unlisted: shown bare
  EXPECT_EQ(simple->sectionPicture(), "Slab_W_3");
  EXPECT_FALSE(simple->box("imTxt_Kei(0)")->isEnabled());  // "W": the end groups are not used
  EXPECT_TRUE(simple->box("imTxt_Kei(4)")->isEnabled());
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L4_H222");

  typeInto("imTxt_Kigou", QStringLiteral("s1a"));
  EXPECT_EQ(cells(1, 4, 11), QStringLiteral("s1a     "));  // 記号 keeps its case
  typeInto("imTxt_Kai(0)", QStringLiteral("1"));
  EXPECT_EQ(cells(1, 12, 13), QStringLiteral(" 1"));
  typeInto("imTxt_Kai(1)", QStringLiteral("f"));
  EXPECT_EQ(simple->box("imTxt_Kai(1)")->text(), QStringLiteral("F "));
  typeInto("imTxt_Kai(1)", QStringLiteral("3"));
  typeInto("imTxt_Pitch(2)", QStringLiteral("75"));
  EXPECT_EQ(cells(1, 39, 41), QStringLiteral(" 75"));
  typeInto("imtSlbType", QStringLiteral("7"));
  EXPECT_EQ(simple->sectionPicture(), "Slab_W_1");
  // Cells the face does not show stay as they were, 部位 and the unlisted formwork too.
  EXPECT_EQ(cells(1, 3, 3), QStringLiteral(" "));
  EXPECT_EQ(cells(1, 24, 24), QStringLiteral("4"));
  EXPECT_EQ(cells(1, 102, 104), QStringLiteral("150"));
  EXPECT_EQ(cells(1, 131, 136), QStringLiteral("D   12"));
  EXPECT_EQ(cells(2, 16, 16), QStringLiteral("Z"));
  EXPECT_EQ(cells(2, 96, 96), QStringLiteral("1"));

  // "W": Enter from the short side's middle pitch goes on to the long side's middle bars.
  QLineEdit* pitch = simple->box("imTxt_Pitch(3)");
  pitch->setFocus();
  QTest::keyClick(pitch, Qt::Key_Return);
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("imTxt_Kei(16)"));
  // The short side's column strip stays out of the order, but Enter goes through it when the
  // focus is put there: on to the long side's middle from its last pitch, back to the short
  // side's middle from its first box.
  struct Move {
    const char* swe;
    const char* from;
    bool back;
    const char* to;
  };
  for (const Move& m : {Move{"W", "imTxt_Kei(8)", false, "imTxt_Kei(9)"}, Move{"W", "imTxt_Pitch(4)", false, "imTxt_Kei(10)"},
                        Move{"W", "imTxt_Pitch(5)", false, "imTxt_Kei(16)"}, Move{"W", "imTxt_Kei(8)", true, "imTxt_Pitch(3)"},
                        Move{"W", "imTxt_Kei(9)", true, "imTxt_Kei(8)"}, Move{"S", "imTxt_Kei(8)", false, "imTxt_Kei(9)"},
                        Move{"S", "imTxt_Pitch(4)", false, "imTxt_Kei(16)"}, Move{"S", "imTxt_Kei(8)", true, "imTxt_Pitch(2)"}}) {
    simple->box("imTxt_Haikin")->setText(QString::fromUtf8(m.swe));
    QLineEdit* from = simple->box(m.from);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return, m.back ? Qt::ShiftModifier : Qt::NoModifier);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(m.to)) << m.swe << " " << m.from << (m.back ? " back" : "");
  }
  simple->box("imTxt_Haikin")->setText(QStringLiteral("W"));

  // An empty mark starts as "W" and, left without a mark, keeps no pattern.
  simple->TSS->setActiveCell({3, 2});
  QApplication::processEvents();
  EXPECT_EQ(simple->box("imTxt_Haikin")->text(), QStringLiteral("W"));
  simple->TSS->setActiveCell({1, 2});
  QApplication::processEvents();
  EXPECT_EQ(cells(5, 17, 17), QStringLiteral(" "));

  ASSERT_TRUE(simple->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L4")));
  EXPECT_EQ(lockHolder("床一般リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(fl::floorValue(marks[0], "記号"), "s1a     ");
  EXPECT_EQ(fl::floorValue(marks[0], "型枠種別"), "Z");
  EXPECT_EQ(fl::floorValue(marks[0], "短辺上中央ピッチ"), " 75");
  EXPECT_EQ(fl::floorValue(marks[0], "階２"), " 3");
}

// "閉じる" on a mark without a name, the check off or on: the "W" it showed as a start is not
// stored, so no record with only a pattern appears.
TEST_F(FloorSimple, ClosingOnAnUnnamedMarkStoresNoPattern) {
  for (const char* check : {"0", "1"}) {
    setCheck(check);
    ASSERT_TRUE(open()) << check;
    simple->TSS->setActiveCell({3, 2});
    QApplication::processEvents();
    EXPECT_EQ(simple->box("imTxt_Haikin")->text(), QStringLiteral("W")) << check;
    ASSERT_TRUE(simple->requestClose()) << check;
    settle();
    EXPECT_EQ(stored().size(), 2u) << check;
  }
}

// 部位 is chosen from its list with the mouse: no key changes it or drops the list down,
// Backspace and Delete no more than a letter (said as refused), nor a letter an input method
// commits, pasted or dropped (said as refused too), nor its context menu's cut or delete, and
// Enter moves on to 記号. A footing slab left after such keys stays one, its prefix
// "FS" and the stored 部位 "T". The formwork and mesh combos still
// take the keys their rules let in, Backspace among them.
TEST_F(FloorSimple, ThePartTakesNoKeyTheOtherCombosTheirOwn) {
  {
    auto marks = stored();
    marks[1].values[std::size_t(fl::floorTable().column("部位"))] = "T";
    marks[1].values[std::size_t(fl::floorTable().column("記号"))] = "FS1";
    common::writeListTable(project, fl::floorTable(), marks);
  }
  ASSERT_TRUE(open());
  simple->TSS->setActiveCell({2, 2});
  QApplication::processEvents();
  ASSERT_EQ(simple->Cmb_Bui->currentText(), QString::fromUtf8(fl::kFloorFootingEntry));
  ASSERT_EQ(simple->Label1->text(), QStringLiteral("FS"));
  using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
  const Key backspace{Qt::Key_Backspace, Qt::NoModifier}, del{Qt::Key_Delete, Qt::NoModifier};
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* typed = "";
    const char* committed = "";
    std::optional<tests::Pasted> pasted = std::nullopt;  // "F" pasted or dropped so
    std::vector<const char*> menu = {};                  // entries chosen from its context menu
  };
  const Case cases[] = {
      {"six Backspaces", std::vector<Key>(6, backspace)},
      {"Home, six Deletes", {{Qt::Key_Home, Qt::NoModifier}, del, del, del, del, del, del}},
      {"Ctrl+A, Delete", {{Qt::Key_A, Qt::ControlModifier}, del}},
      {"Ctrl+A, Ctrl+X", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier}}},
      {"Up", {{Qt::Key_Up, Qt::NoModifier}}},
      {"Page Up", {{Qt::Key_PageUp, Qt::NoModifier}}},
      {"F4", {{Qt::Key_F4, Qt::NoModifier}}},
      {"Alt+Down", {{Qt::Key_Down, Qt::AltModifier}}},
      {"a letter", {}, "s"},
      {"a letter committed", {}, "", "s"},
      {"a word committed", {}, "", "ｓ１"},
      {"Ctrl+V", {}, "", "", tests::Pasted::CtrlV},
      {"Shift+Insert", {}, "", "", tests::Pasted::ShiftInsert},
      {"the menu's paste", {}, "", "", tests::Pasted::Menu},
      {"a middle click", {}, "", "", tests::Pasted::MiddleClick},
      {"a drop", {}, "", "", tests::Pasted::Dropped},
      {"the menu's select all, cut", {}, "", "", std::nullopt, {"Select All", "Cu&t"}},
      {"the menu's select all, delete", {}, "", "", std::nullopt, {"Select All", "Delete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    simple->Cmb_Bui->setCurrentIndex(1);  // as the mouse chooses it
    simple->Cmb_Bui->setFocus();
    {
      ui::ScriptedMessages said;
      for (const auto& [key, modifiers] : c.keys) QTest::keyClick(simple->Cmb_Bui, key, modifiers);
      ui::typeText(QString::fromUtf8(c.typed));
      if (*c.committed) ui::commitText(QString::fromUtf8(c.committed));
      for (const char* entry : c.menu) EXPECT_TRUE(tests::chooseFromMenu(*simple->Cmb_Bui, entry)) << entry;
      // Each key typed is refused; a commit once, by its first character.
      EXPECT_EQ(int(said.shown().size()), int(std::strlen(c.typed)) + (*c.committed ? 1 : 0));
      expectOnlyRefusalsOf(said, QString::fromUtf8(c.typed) + QString::fromUtf8(c.committed).left(1));
    }
    // A paste or a drop once too (a middle click only where the display has a selection).
    if (c.pasted)
      if (const auto p = tests::pastedInto(*simple->Cmb_Bui, simple->Cmb_Bui->currentText(), QStringLiteral("F"), *c.pasted)) {
        EXPECT_EQ(p->said.size(), 1);
        EXPECT_TRUE(p->said.value(0).startsWith(refusalOf(QLatin1Char('F')))) << p->said.join(QString()).toStdString();
      }
    // Nor does a key drop its list down.
    EXPECT_FALSE(simple->Cmb_Bui->view()->isVisible());
    if (simple->Cmb_Bui->view()->isVisible()) {
      simple->Cmb_Bui->hidePopup();
      QApplication::setActiveWindow(&frame);
      simple->Cmb_Bui->setFocus();
    }
    // Tab leaves it, as it leaves any box.
    QTest::keyClick(simple->Cmb_Bui, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(simple->Cmb_Bui->hasFocus());
    EXPECT_EQ(simple->Cmb_Bui->currentText(), QString::fromUtf8(fl::kFloorFootingEntry));
    EXPECT_EQ(simple->Label1->text(), QStringLiteral("FS"));
    EXPECT_EQ(cells(3, 3, 3), QStringLiteral("T"));
  }
  // A refused paste leaves nothing to undo: Ctrl+Z and the menu's undo after it change nothing
  // either. Nor does a drop of another box's text (a box's drag offers a copy only).
  for (const tests::Pasted way : tests::kPastedWays) {
    SCOPED_TRACE(std::string(tests::pastedName(way)) + ", then undo");
    simple->Cmb_Bui->setCurrentIndex(1);
    const auto p = tests::pastedInto(*simple->Cmb_Bui, simple->Cmb_Bui->currentText(), QStringLiteral("F"), way);
    if (!p) continue;
    EXPECT_EQ(p->said.size(), 1);
    {
      ui::ScriptedMessages said;
      QTest::keyClick(simple->Cmb_Bui, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(tests::chooseFromMenu(*simple->Cmb_Bui, "&Undo"));
      EXPECT_TRUE(said.shown().empty());
    }
    EXPECT_EQ(simple->Cmb_Bui->currentText(), QString::fromUtf8(fl::kFloorFootingEntry));
  }
  {
    simple->Cmb_Bui->setCurrentIndex(1);
    simple->box("imTxt_Kigou")->setFocus();
    QLineEdit* e = simple->Cmb_Bui->lineEdit();
    QMimeData data;
    data.setText(QStringLiteral("FS1"));
    const QPoint at = tests::endOf(*e);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    ui::ScriptedMessages said;
    QApplication::sendEvent(e, &drop);
    EXPECT_FALSE(drop.isAccepted()) << "a drop refused: its source keeps its text";
    EXPECT_EQ(said.shown().size(), 1u);
    expectOnlyRefusalsOf(said, QStringLiteral("F"));
    EXPECT_EQ(simple->Cmb_Bui->currentText(), QString::fromUtf8(fl::kFloorFootingEntry));
    QTest::keyClick(simple->Cmb_Bui, Qt::Key_Tab);
    QApplication::processEvents();
  }
  EXPECT_EQ(ui::enterFrom(simple->Cmb_Bui), QStringLiteral("imTxt_Kigou"));
  EXPECT_EQ(cells(3, 3, 3), QStringLiteral("T"));
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L4_H222_footing_slab");

  // The formwork takes a code and Backspace; the mesh (on the slab-kind page) Backspace and a kind.
  struct Typed {
    QComboBox* combo;
    std::vector<Key> keys;
    const char* typed;
    int line, cell;
    const char* written;
  };
  simple->SSTab_KatamotiType->setCurrentIndex(1);
  for (const Typed& t : {Typed{simple->Cmb_Katawaku, {}, "0", 4, 16, "0"}, Typed{simple->Cmb_Katawaku, {{Qt::Key_A, Qt::ControlModifier}, backspace}, "", 4, 16, " "},
                         Typed{simple->CmbWire, {backspace}, "5", 4, 18, "5"}}) {
    SCOPED_TRACE(t.combo->objectName().toStdString() + " " + t.typed);
    t.combo->setFocus();
    t.combo->lineEdit()->end(false);
    for (const auto& [key, modifiers] : t.keys) QTest::keyClick(t.combo, key, modifiers);
    ui::typeText(QString::fromUtf8(t.typed));
    simple->TSS->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(cells(t.line, t.cell, t.cell), QString::fromUtf8(t.written));
  }

  ASSERT_TRUE(simple->requestClose());
  settle();
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(fl::floorValue(marks[1], "部位"), "T");
  EXPECT_EQ(fl::floorValue(marks[1], "記号"), "FS1     ");
  EXPECT_EQ(fl::floorValue(marks[1], "メッシュ材種"), "5");
}

// What an input method commits into a box goes in as its keys would, one row a commit: "１２"
// committed into 記号 or 厚 is refused as typed (said once) and leaves the box and the stored
// mark as they were, not blank; what the keys take goes in, changed as they change it. So too
// when the word was shown composed over the box's text selected, which the composition takes
// away while it is shown.
TEST_F(FloorSimple, ACommitGoesInAsItsKeysWould) {
  ASSERT_TRUE(open());
  struct Commit {
    const char* control;
    const char* committed;
    bool replace;  // the box's text selected first, as entering it by Tab leaves it
    const char* shown;
    bool refused;
    const char* column;
    const char* stored;
    bool composed = false;  // the word shown composed before it is committed
  };
  const Commit commits[] = {
      {"imTxt_Kigou", "１２", false, "S1", true, "記号", "S1      "},
      {"imTxt_Atsu", "１２", false, "150", true, "厚", " 150"},
      {"imTxt_Atsu", "１２", true, "150", true, "厚", " 150"},
      {"imTxt_Kigou", "１２", true, "S1", true, "記号", "S1      ", true},
      {"imTxt_Atsu", "１２", true, "150", true, "厚", " 150", true},
      {"imTxt_Atsu", "１２", false, "150", true, "厚", " 150", true},
      {"imTxt_Atsu", "2あ0", true, "20", true, "厚", "  20"},
      {"imTxt_Atsu", "3あ0", true, "30", true, "厚", "  30", true},
      {"imTxt_Kigou", "s2", true, "s2", false, "記号", "s2      "},
      {"imTxt_Kigou", "s3", true, "s3", false, "記号", "s3      ", true},
      {"imTxt_Kai(1)", "3", true, "3", false, "階２", " 3"},
  };
  for (const Commit& c : commits) {
    SCOPED_TRACE(std::string(c.control) + " \"" + c.committed + "\"" + (c.composed ? " composed" : ""));
    simple->TSS->setActiveCell({1, 2});
    QApplication::processEvents();
    QLineEdit* e = simple->box(c.control);
    ASSERT_TRUE(e);
    e->setFocus();
    if (c.replace) e->selectAll();
    else e->end(false);
    {
      ui::ScriptedMessages said;
      if (c.composed) ui::composeText(QString::fromUtf8(c.committed));
      ui::commitText(QString::fromUtf8(c.committed));
      EXPECT_EQ(int(said.shown().size()), c.refused ? 1 : 0);
      expectOnlyRefusalsOf(said, QString::fromUtf8(c.committed));
    }
    EXPECT_EQ(e->text().trimmed(), QString::fromUtf8(c.shown).trimmed());
    // Left for the list and the face closed: the mark is stored as the box shows it.
    simple->TSS->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(simple->requestClose());
    settle();
    const auto marks = stored();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(fl::floorValue(marks[0], c.column), c.stored);
    ASSERT_TRUE(open());
  }
  ASSERT_TRUE(simple->requestClose());
}

// A paste or a drop into a box goes in as its keys would, each way, one row a text: "１２" pasted
// into 記号 or 厚 is refused as typed (said once) and leaves the box and the stored mark as they
// were, not blank; what the keys take goes in after the stored value, its padding making room.
TEST_F(FloorSimple, APasteGoesInAsItsKeysWould) {
  ASSERT_TRUE(open());
  {
    // The box's own menu, as a right click on 厚 opens it.
    QLineEdit* e = simple->box("imTxt_Atsu");
    e->setFocus();
    QContextMenuEvent right(QContextMenuEvent::Mouse, tests::endOf(*e), e->mapToGlobal(tests::endOf(*e)));
    QApplication::sendEvent(e, &right);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    tests::saveScreenshot(*menu, "Frm_L4_H222_box_menu");
    menu->close();
    QApplication::setActiveWindow(&frame);
  }
  struct Paste {
    const char* control;
    const char* pasted;
    const char* shown;
    bool refused;
    const char* column;
    const char* stored;
  };
  const Paste pastes[] = {
      {"imTxt_Kigou", "１２", "S1", true, "記号", "S1      "},
      {"imTxt_Atsu", "１２", "150", true, "厚", " 150"},
      {"imTxt_Atsu", "あ", "150", true, "厚", " 150"},
      {"imTxt_Kigou", "s2", "S1s2", false, "記号", "S1s2    "},
      {"imTxt_Kigou", "bあ3", "S1b3", true, "記号", "S1b3    "},
  };
  for (const tests::Pasted way : tests::kPastedWays)
    for (const Paste& p : pastes) {
      SCOPED_TRACE(std::string(tests::pastedName(way)) + " " + p.control + " \"" + p.pasted + "\"");
      simple->TSS->setActiveCell({1, 2});
      QApplication::processEvents();
      QLineEdit* e = simple->box(p.control);
      ASSERT_TRUE(e);
      const auto entered = tests::pastedInto(*e, e->text(), QString::fromUtf8(p.pasted), way);
      if (!entered) continue;  // no selection to paste on this display
      EXPECT_EQ(int(entered->said.size()), p.refused ? 1 : 0);
      EXPECT_EQ(e->text().trimmed(), QString::fromUtf8(p.shown));
      // Left for the list and the face closed: the mark is stored as the box shows it.
      simple->TSS->setFocus();
      QApplication::processEvents();
      ASSERT_TRUE(simple->requestClose());
      settle();
      const auto marks = stored();
      ASSERT_EQ(marks.size(), 2u);
      EXPECT_EQ(fl::floorValue(marks[0], p.column), p.stored);
      // The next row starts from the mark as the fixture holds it.
      common::writeListTable(project, fl::floorTable(), [&] {
        auto m = marks;
        m[0].values[std::size_t(fl::floorTable().column("記号"))] = "S1";
        m[0].values[std::size_t(fl::floorTable().column("厚"))] = " 150";
        return m;
      }());
      ASSERT_TRUE(open());
    }
  ASSERT_TRUE(simple->requestClose());
}

// Of the take-off screens only Z9 雑 and Z9 雑２ are offered; the lists S3, S4, W3 and Z1 are
// greyed; the manual's item is not shown.
TEST_F(FloorSimple, TheMenusOfferOnlyTheMiscTakeoffs) {
  ASSERT_TRUE(open());
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(FloorSimple, TheCheckAsksWhenTheTopStoreyComesBeforeTheBottomOne) {
  setCheck("1");
  ASSERT_TRUE(open());
  typeInto("imTxt_Kai(0)", QStringLiteral("3"));
  typeInto("imTxt_Kai(1)", QStringLiteral("1"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation}, ui::Answer::No);
    EXPECT_FALSE(simple->TSS->moveTo({2, 1}));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(simple->box("imTxt_Kigou")->text(), QStringLiteral("S1"));  // No: the mark stays
  EXPECT_EQ(QApplication::focusWidget(), simple->box("imTxt_Kai(1)"));
  typeInto("imTxt_Kai(1)", QStringLiteral(""));
  ASSERT_TRUE(simple->requestClose());
}

TEST_F(FloorSimple, TheDetailButtonOpensTheDialogInSimpleMode) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(simple->openDetail);
  simple->openDetail(1);
  auto* d = simple->window()->findChild<fl::screens::Frm_L4_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("床リスト（詳細）"));
  EXPECT_FALSE(d->Command2->isEnabled());
  EXPECT_FALSE(simple->isEnabled());
  d->close();
  settle();
  EXPECT_TRUE(simple->isEnabled());
  ASSERT_TRUE(simple->requestClose());
}

// The deck boxes' captions are greyed with their boxes by the slab kind.
TEST_F(FloorSimple, TheDeckCaptionsAreGreyedWithTheirBoxes) {
  ASSERT_TRUE(open());
  const auto captionOn = [this](const char* text) {
    for (const QLabel* l : simple->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text)) return l->isEnabled();
    ADD_FAILURE() << "no caption " << text;
    return false;
  };
  struct Kind {
    const char* kind;
    bool bearing, reduction, plank;
  };
  for (const Kind& k : {Kind{"1", false, false, false}, {"3", true, true, false}, {"5", true, false, true}, {"6", false, false, false}}) {
    simple->box("imtSlbType")->setText(QString::fromUtf8(k.kind));
    EXPECT_EQ(captionOn("かかり代"), k.bearing) << k.kind;
    EXPECT_EQ(captionOn("減厚分"), k.reduction) << k.kind;
    EXPECT_EQ(captionOn("オムニア厚"), k.plank) << k.kind;
  }
  ASSERT_TRUE(simple->requestClose());
}

// The bars' captions are greyed with the boxes they name: by the bar pattern.
TEST_F(FloorSimple, TheBarCaptionsAreGreyedWithTheBoxesTheyName) {
  ASSERT_TRUE(open());
  const auto on = [this](const char* text) {
    std::vector<bool> out;
    for (const QLabel* l : simple->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text)) out.push_back(l->isEnabled());
    return out;
  };
  using B = std::vector<bool>;
  struct Pattern {
    const char* swe;
    B ends, middles, tops, bottoms, heads;
  };
  for (const Pattern& p : {Pattern{"X", {false}, {false}, B(3, false), B(3, false), B(1, false)},
                           Pattern{"W", {false}, {true}, {false, true, true}, {false, true, true}, B(1, true)},
                           Pattern{"S", {false}, {true}, {false, true, true}, B(3, false), B(1, true)},
                           Pattern{"E", {true}, {true}, B(3, true), B(3, true), B(1, true)}}) {
    simple->box("imTxt_Haikin")->setText(QString::fromUtf8(p.swe));
    EXPECT_EQ(on("端部"), p.ends) << p.swe;
    EXPECT_EQ(on("中央"), p.middles) << p.swe;
    EXPECT_EQ(on("上端"), p.tops) << p.swe;
    EXPECT_EQ(on("下端"), p.bottoms) << p.swe;
    EXPECT_EQ(on("短辺"), p.heads) << p.swe;
  }
  ASSERT_TRUE(simple->requestClose());
}

// Each cantilever-type button shows its shape, the five shapes apart.
TEST_F(FloorSimple, TheCantileverTypeButtonsShowTheirShapes) {
  ASSERT_TRUE(open());
  std::vector<QImage> shapes;
  for (int i = 0; i < 5; ++i) {
    auto* b = simple->findChild<QPushButton*>(QStringLiteral("SSCmd_KatamotiType(%1)").arg(i));
    ASSERT_TRUE(b) << i;
    ASSERT_FALSE(b->icon().isNull()) << i;
    shapes.push_back(b->icon().pixmap(b->iconSize()).toImage());
  }
  for (std::size_t a = 0; a < shapes.size(); ++a)
    for (std::size_t b = a + 1; b < shapes.size(); ++b) EXPECT_NE(shapes[a], shapes[b]) << a << " " << b;
  ASSERT_TRUE(simple->requestClose());
}

// The guide file's 配色05 paints the panels of the section's and the bars' boxes.
TEST_F(FloorSimple, TheBoxPanelsTakeTheirScreenColour) {
  guideFile.Guide_Write(estimator::shell::guide::kScreenSection, "配色05", "&HC0FFFF");
  ASSERT_TRUE(open());
  for (const auto& [name, inside] : {std::pair{"SSPnl_Danmen_Panel", "imTxt_Atsu"}, {"SSPnl_Fe_Panel", "imTxt_Pitch(3)"}}) {
    auto* panel = simple->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_TRUE(panel) << name;
    EXPECT_TRUE(panel->autoFillBackground()) << name;
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 192)) << name;
    EXPECT_TRUE(panel->isAncestorOf(simple->box(inside))) << name;
  }
  ASSERT_TRUE(simple->requestClose());
}

// The pictures are the files of the workstation's folder GIF_YUKA_IPPAN by their names: the
// cantilever-type buttons' "K_1.gif" … "K_5.gif", the slab-kind buttons' "SLB_RC.gif" …, the
// section of each kind, pattern and slab kind ("Slab_W_3.gif", "K_Sban_BWE.gif"). Names not
// there yet are made from the face's drawings; an office's own picture is shown in their place,
// and one that cannot be shown is said. The face drew every picture and read no folder.
TEST_F(FloorSimple, ThePicturesAreTheFilesOfTheFolderByTheirNames) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_YUKA_IPPAN");
  ASSERT_TRUE(open());
  std::vector<std::string> names = {"K_1", "K_2", "K_3", "K_4", "K_5", "SLB_RC", "SLB_F", "SLB_TORASU", "SLB_GOSEI",
                                    "SLB_HalfPC", "SLB_FullPC", "Sban_B", "Sban_S", "Sban_W", "Sban_E", "Sban_X",
                                    "K_Sban_S", "K_Sban_X", "K_Sban_BWE"};
  for (int n = 1; n <= 6; ++n) {
    for (const char* swe : {"B", "S", "W", "E", "X"}) names.push_back(std::string("Slab_") + swe + "_" + std::to_string(n));
    for (const char* swe : {"S", "X", "BWE"}) names.push_back(std::string("K_Slab_") + swe + "_" + std::to_string(n));
  }
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(folder / (name + ".gif"))) << name;
  const auto file = [&folder](const char* name) { return QImage(QString::fromStdString((folder / name).string())); };
  EXPECT_NE(file("Slab_W_1.gif"), file("Slab_S_1.gif"));
  EXPECT_NE(file("Slab_W_1.gif"), file("Slab_W_3.gif"));
  EXPECT_NE(file("Sban_W.gif"), file("K_Sban_BWE.gif"));
  // The office's own pictures of the second cantilever type and of the double-layer truss deck.
  QImage green(120, 60, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "Slab_W_3.gif").string()), "PNG"));
  ASSERT_TRUE(green.scaled(18, 14).save(QString::fromStdString((folder / "K_2.gif").string()), "PNG"));
  simple->Sub2_Show();
  const auto buttonCentre = [this](const QString& name) {
    auto* b = simple->findChild<QPushButton*>(name);
    const QImage shown = b->icon().pixmap(b->iconSize()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(buttonCentre(QStringLiteral("SSCmd_KatamotiType(1)")), QColor(Qt::green));
  EXPECT_NE(buttonCentre(QStringLiteral("SSCmd_KatamotiType(0)")), QColor(Qt::green));
  const auto centre = [this] {
    const QImage shown = simple->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture"))->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  ASSERT_EQ(simple->sectionPicture(), "Slab_W_3");  // the first mark: W, slab kind 3
  EXPECT_EQ(centre(), QColor(Qt::green));
  simple->box("imtSlbType")->setText(QStringLiteral("2"));
  EXPECT_EQ(simple->sectionPicture(), "Slab_W_2");
  EXPECT_NE(centre(), QColor(Qt::green));
  // A name taken by a folder cannot be shown: said.
  std::filesystem::remove(folder / "Slab_W_4.gif");
  std::filesystem::create_directory(folder / "Slab_W_4.gif");
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "Slab_W_4.gif"));
    simple->box("imtSlbType")->setText(QStringLiteral("4"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L4_H222_folder_pictures");
  simple->TSS->setFocus();
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
