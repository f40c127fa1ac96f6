// The column list's overview: opened by the screen choice or the sheet's "絵入力", the mark
// list and the cards read from the hidden sheet, edits made through the sheet's commands, the
// way back to the sheet and the close of both with one save and lock 15 given back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/screens/frm_l2_h2.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/standards/drawing/section_painter.h"
#include "tests/estimator/lists/column/screens/column_fixture.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"

namespace {

using namespace tests;
namespace col = estimator::lists::column;
namespace cs = estimator::shell::codingsheet;
using col::screens::Frm_L2;
using col::screens::Frm_L2_H2;

// A card's hoop is the rectangle of its box, 1110 x 1065 twips (74 x 71 pixels), so its X ties,
// 15 twips in from its left side, start inside it.
TEST(ColumnCardHoop, IsTheRectangleOfItsBox) {
  namespace st = estimator::standards;
  const st::SectionPicture card = st::sectionPicture(st::PictureFace::Card, 4, false, "A", {}, 1);
  ASSERT_TRUE(card.hoopShown);
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    // The hoop's box at (5, 5) pixels: its sides at x 5 and 79, y 5 and 76.
    st::drawing::paintSection(p, card, QPointF(card.hoop.left - 75, card.hoop.top - 75));
  }
  for (const QPoint at : {QPoint(4, 40), QPoint(79, 40), QPoint(40, 76)})
    EXPECT_LT(image.pixelColor(at).lightness(), 128) << at.x() << "," << at.y();
  EXPECT_GT(image.pixelColor(40, 40).lightness(), 200);
}

class ColumnOverview : public ColumnScreens {
 protected:
  void chooseOverview(const char* flag = "1") { estimator::shell::menus::Gamen_FlagSet(project, 14, flag); }
  int choice() { return estimator::shell::menus::Gamen_FlagGet(project, 14); }
  // Marks M1 ... Mn, SEQ = the mark number, with sizes and bars on the odd ones.
  void storeMarks(int n) {
    ColumnScreens::storeMarks(n, [](int k) {
      Fields f{{"記号", "M" + std::to_string(k)},
               {"階１", " 1"},
               {"階２", " 3"},
               {"ＳＥＱ", std::string(k < 10 ? "   " : "  ") + std::to_string(k)}};
      if (k % 2 == 1)
        for (auto& p : Fields{{"断面短辺", " 600"}, {"断面長辺", " 700"}, {"主筋１径", "25"}, {"主筋１本数", "12"},
                              {"フープ一般タイプ", "D"}, {"フープ一般径", "13"}, {"フープ一般ピッチ", "100"}})
          f.push_back(p);
      if (k == 3) f.push_back({"形状コード", "R"});
      if (k == 5) f.push_back({"柱種別", "5"});
      return f;
    });
  }
  Frm_L2_H2* overview() { return qobject_cast<Frm_L2_H2*>(frame.screens().find(QStringLiteral("Frm_L2_H2"))); }
  Frm_L2* sheet() { return qobject_cast<Frm_L2*>(frame.screens().find(QStringLiteral("Frm_L2"))); }
  Frm_L2_H2* open() {
    openColumnList();
    return overview();
  }
};

TEST_F(ColumnOverview, TheChoiceOpensTheCardsBeforeTheHiddenSheetAndClosingEndsBoth) {
  storeMarks(12);
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet());
  EXPECT_TRUE(sheet()->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("柱リスト一覧"));
  EXPECT_EQ(lockHolder("柱リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L2:1"});
  // One list row a mark of the sheet: 12 marks and 49 blank ones.
  EXPECT_EQ(o->TSS->rowCount(), (24 + 98) / 2);
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("M3"));
  EXPECT_EQ(o->TSS->text(3, 3), QStringLiteral(" 1"));
  EXPECT_EQ(o->TSS->text(3, 5), QStringLiteral("3"));
  EXPECT_EQ(o->TSS->text(20, 2), QString());
  // The first page: marks 1-10.
  ASSERT_TRUE(o->cards()[0]);
  const col::ColumnCard& c1 = *o->cards()[0];
  EXPECT_EQ(c1.number, 1);
  EXPECT_EQ(c1.markLabel, "C M1      ");
  EXPECT_EQ(c1.floors, " 1階～3 階");
  EXPECT_EQ(c1.size, " 600Ｘ 700");
  EXPECT_EQ(c1.mainBars, "D25-12");
  EXPECT_EQ(c1.hoop, "D13-@100");
  EXPECT_EQ(c1.picture.shownCount(), 12);
  EXPECT_EQ(c1.picture.ties.size(), 4u);
  EXPECT_TRUE(o->cards()[2]->picture.circular);
  EXPECT_EQ(o->cards()[4]->columnType, 5);
  EXPECT_EQ(o->cards()[9]->number, 10);
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L2_H2");

  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L2")));
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L2_H2")));
  EXPECT_EQ(lockHolder("柱リスト"), "");
  EXPECT_EQ(col::readColumnList(project).size(), 12u);
}

TEST_F(ColumnOverview, TableInputGoesBackToTheSheetAndIsRemembered) {
  storeMarks(2);
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  o->ComChg->click();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L2_H2")));
  ASSERT_TRUE(sheet());
  EXPECT_FALSE(sheet()->hostWindow()->isHidden());
  EXPECT_TRUE(sheet()->hostWindow()->isMaximized());  // shown as the sheet opens by itself
  EXPECT_EQ(lockHolder("柱リスト"), "admin");
  EXPECT_EQ(choice(), 0);
  // "絵入力" from the sheet brings the cards back and records the choice.
  ASSERT_TRUE(sheet()->Command2->isEnabled());
  sheet()->SS->setActiveCell({23, 3});
  ASSERT_EQ(sheet()->SS->activeCell(), (ui::Cell{23, 3}));
  sheet()->Command2->click();
  settle();
  EXPECT_EQ(sheet()->SS->activeCell(), (ui::Cell{23, 3}));
  ASSERT_TRUE(overview());
  ASSERT_TRUE(overview()->hostWindow());
  EXPECT_FALSE(overview()->hostWindow()->isMaximized());  // the cards in their normal window
  EXPECT_TRUE(sheet()->hostWindow()->isHidden());
  EXPECT_EQ(choice(), 1);
  EXPECT_EQ(overview()->Srow, 23);
  EXPECT_EQ(overview()->cards()[0]->number, 11);  // the page of marks 11-20
  ASSERT_TRUE(overview()->requestClose());
  settle();
  EXPECT_EQ(lockHolder("柱リスト"), "");
  // Reopened after "表入力" and a close, the list opens as the sheet.
  chooseOverview("0");
  EXPECT_EQ(open(), nullptr);
  ASSERT_TRUE(sheet());
  ASSERT_TRUE(sheet()->requestClose());
}

TEST_F(ColumnOverview, ListEditsRunTheSheetsCommandsOnTheMarksRows) {
  storeMarks(12);
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  // Marks 3 to 5 deleted after the question for list rows 3 and 5: sheet rows 5 to 10 go.
  o->TSS->setActiveCell({3, 2});
  o->TSS->select(ui::Block::rows(3, 5));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から5行目までを削除します。よろしいですか？"), ui::Icon::Question},
                 ui::Answer::Yes);
    o->cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(sheet()->SS->rowCount(), 24 + 98 - 6);
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("M6"));
  EXPECT_EQ(o->TSS->rowCount(), (24 + 98 - 6) / 2);
  // "コピー" on list row 7 copies the mark's two sheet rows; inserted before row 1.
  o->TSS->setActiveCell({7, 2});
  o->cmdCopy->click();
  EXPECT_TRUE(cs::sheetCopyState().wholeLines);
  EXPECT_EQ(cs::sheetCopyState().records, 1);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("L2"));
  o->TSS->setActiveCell({1, 2});
  o->cmdPaste->click();
  EXPECT_EQ(o->TSS->text(1, 2), QStringLiteral("M10"));
  EXPECT_EQ(o->TSS->text(2, 2), QStringLiteral("M1"));
  // "行挿入(空白)" and "行追加".
  o->TSS->setActiveCell({2, 2});
  o->cmdInsert->click();
  EXPECT_EQ(o->TSS->text(2, 2), QString());
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("M1"));
  const int marks = o->TSS->rowCount();
  o->cmdAddRow->click();
  EXPECT_EQ(o->TSS->rowCount(), marks + 50);
  // A No to the question changes nothing.
  o->TSS->setActiveCell({3, 2});
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目を削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::No);
    o->cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("M1"));
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto stored = col::readColumnList(project);
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored[0].value("記号"), "M10     ");
  EXPECT_EQ(stored[1].value("記号"), "M1      ");
}

TEST_F(ColumnOverview, ASeqFoundShowsItsPageAndAClickedRowMovesTheSheet) {
  storeMarks(30);
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  int detail = 0;
  o->openDetail = [&detail](int n) { detail = n; };
  cs::SeqSearchText() = QStringLiteral("23");
  o->SeqSerch(1);
  EXPECT_EQ(o->Srow, 45);
  EXPECT_EQ(o->cards()[0]->number, 21);  // the page of marks 21-30
  EXPECT_EQ(o->cards()[2]->number, 23);
  EXPECT_EQ(sheet()->SS->activeCell(), (ui::Cell{45, 3}));
  EXPECT_EQ(detail, 23);
  // An unknown SEQ changes nothing.
  cs::SeqSearchText() = QStringLiteral("99");
  detail = 0;
  o->SeqSerch(1);
  EXPECT_EQ(detail, 0);
  EXPECT_EQ(o->Srow, 45);
  // A click on a list row is the mark chosen.
  o->TSS->setActiveCell({4, 2});
  EXPECT_EQ(o->Srow, 7);
  EXPECT_EQ(sheet()->SS->activeCell(), (ui::Cell{7, 3}));
  ASSERT_TRUE(o->requestClose());
}

TEST_F(ColumnOverview, CardsPastTheLastMarkAreEmptyAndABlankMarkIsMissing) {
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  // All marks deleted: 22 left, the page of marks 21-22 has two cards.
  o->TSS->select(ui::Block::rows(1, o->TSS->rowCount()));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QString(), ui::Icon::Question}, ui::Answer::Yes);
    o->List_Edit(5);
  }
  EXPECT_EQ(o->TSS->rowCount(), 22);
  o->TSS->setActiveCell({21, 2});
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->markLabel, "未 入 力");
  EXPECT_TRUE(o->cards()[0]->markMissing);
  EXPECT_TRUE(o->cards()[1]);
  EXPECT_FALSE(o->cards()[2]);
  ASSERT_TRUE(o->requestClose());
}

TEST_F(ColumnOverview, AWindowSmallerThanTheDesignSizeScrollsTheCards) {
  storeMarks(3);
  chooseOverview();
  Frm_L2_H2* o = open();
  ASSERT_TRUE(o);
  QApplication::setActiveWindow(&frame);
  tests::expectFaceScrolls(*o, QSize(12855, 9270));
  ASSERT_TRUE(o->requestClose());
}

}  // namespace
