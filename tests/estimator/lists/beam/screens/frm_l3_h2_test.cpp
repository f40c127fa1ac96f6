// The beam list's overview: opened by the screen choice or the sheet's "絵入力", the mark list
// and the four cards read from the hidden sheet, and the close of both with one save.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/beam/screens/beam_fixture.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace tests;
namespace beam = estimator::lists::beam;
using beam::screens::Frm_L3;
using beam::screens::Frm_L3_H2;

// Adds to the base fixture the stored screen choice that decides what the beam list command opens,
// and a set of marks whose fields differ by number, so that each card has its own case to show.
class BeamOverviewScreen : public BeamScreens {
 protected:
  void chooseOverview(const char* flag = "1") { estimator::shell::menus::Gamen_FlagSet(project, 15, flag); }
  int choice() { return estimator::shell::menus::Gamen_FlagGet(project, 15); }
  // Odd marks get a size, centre bars and stirrups; even ones get only kind, mark, storeys and
  // sequence, so their cards have blank sizes. The sequence is right-aligned in four cells, which
  // holds for numbers up to 99: 3 gives three blanks and "3", 10 gives two blanks and "10".
  void storeMarks(int n) {
    BeamScreens::storeMarks(n, [](int k) {
      Fields f{{"部位", "G "}, {"記号", "G" + std::to_string(k)}, {"階１", " 1"}, {"階２", " 3"},
               {"ＳＥＱ", "  " + std::string(k < 10 ? " " : "") + std::to_string(k)}};
      if (k % 2 == 1)
        for (auto& p : Fields{{"梁巾", " 400"}, {"梁成", " 700"}, {"主筋１径", "25"}, {"主筋１中央上１", " 4"},
                              {"主筋１中央下１", " 3"}, {"スター中央径", "10"}, {"スター中央ピッチ", "200"}})
          f.push_back(p);
      // End bars of 6 and 4 against 4 and 3 at the centre make G3 the one mark whose card needs
      // separate ends.
      if (k == 3)
        for (auto& p : Fields{{"主筋１外端上１", " 6"}, {"主筋１外端下１", " 4"}, {"スター中央形式", "4"}}) f.push_back(p);
      if (k == 5) f.push_back({"梁種別", "5"});
      return f;
    });
  }
  // Looks the screen up by name at each call, so it finds the present overview after one has been
  // closed and another opened; a pointer kept from before would be stale.
  Frm_L3_H2* overview() { return qobject_cast<Frm_L3_H2*>(frame.screens().find(QStringLiteral("Frm_L3_H2"))); }
  Frm_L3* sheet() { return qobject_cast<Frm_L3*>(frame.screens().find(QStringLiteral("Frm_L3"))); }
  // Call storeMarks and chooseOverview first: the command works from what the project holds at
  // that moment. The result is null when the overview did not load, so callers assert it.
  Frm_L3_H2* open() {
    openers.open(*estimator::app::openers::findOpener("Com_L3_Click"), ctx);
    return overview();
  }
};

TEST_F(BeamOverviewScreen, TheChoiceOpensFourCardsBeforeTheHiddenSheetAndClosingEndsBoth) {
  storeMarks(10);
  project.exec("DELETE FROM 梁基準");
  project.exec("INSERT INTO 梁基準 (キー, 腹般成長さ, 腹般本数) VALUES (1, '600', ' 4')");
  chooseOverview();
  Frm_L3_H2* o = open();
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet());
  EXPECT_TRUE(sheet()->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("梁リスト一覧"));
  EXPECT_EQ(lockHolder("梁リスト"), "admin");
  // Two sheet rows make one list row: the ten marks fill 20 sheet rows, and with 98 more that is
  // 118, or 59 list rows.
  EXPECT_EQ(o->TSS->rowCount(), (20 + 98) / 2);
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("G"));
  EXPECT_EQ(o->TSS->text(3, 3), QStringLiteral("G3"));
  EXPECT_EQ(o->TSS->text(3, 4), QStringLiteral(" 1"));
  // The sequence is shown without the blanks it is stored with, while the storey above keeps its
  // own.
  EXPECT_EQ(o->TSS->text(3, 6), QStringLiteral("3"));
  ASSERT_TRUE(o->cards()[0]);
  const beam::BeamCard& c1 = *o->cards()[0];
  EXPECT_EQ(c1.markCaption, "G  G1");
  EXPECT_EQ(c1.storeyCaption, " 1階～ 3階");
  EXPECT_EQ(c1.sizeCaption, "400 X 700");
  EXPECT_EQ(c1.arrangement, beam::Arrangement::Whole);
  EXPECT_EQ(c1.barTexts[1][0], "D25- 4");
  EXPECT_EQ(c1.webBars, 4);  // the standard web bars of a G beam of 700
  EXPECT_EQ(o->cards()[2]->arrangement, beam::Arrangement::EndsAndCentre);
  EXPECT_EQ(o->cards()[2]->outlines[0], beam::kOutlineDarkRed);
  // G4 is an even mark, stored without width or depth.
  EXPECT_EQ(o->cards()[3]->sizeCaption, "");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L3_H2");
  // The sheet's active row 12 shows list row 6 and the page of marks 5-8.
  sheet()->SS->setActiveCell({12, 3});
  o->Srow = Frm_L3::markRow(12);
  o->Itiran();
  o->RowPositionSet();
  // Sheet row 12 is the second row of the sixth mark, hence list row 6; with four cards to a page,
  // mark 6 falls on the page that starts at 5.
  EXPECT_EQ(o->TSS->activeCell().row, 6);
  EXPECT_EQ(o->cards()[0]->number, 5);
  EXPECT_EQ(o->cards()[0]->beamType, 5);
  EXPECT_EQ(o->cards()[0]->webBars, 4);  // a steel beam too: the standard of its kind and depth
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L3")));
  // The edit lock taken on opening is given up only with the hidden sheet's close, so an empty
  // holder shows that both screens ended.
  EXPECT_EQ(lockHolder("梁リスト"), "");
  EXPECT_EQ(stored().size(), 10u);
}

TEST_F(BeamOverviewScreen, TableInputGoesBackToTheSheetAndPictureInputComesBack) {
  storeMarks(2);
  chooseOverview();
  Frm_L3_H2* o = open();
  ASSERT_TRUE(o);
  o->ComChg->click();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L3_H2")));
  ASSERT_TRUE(sheet());
  // Going to the table also resets the stored choice, and the sheet's button sets it to 1 again
  // below.
  EXPECT_EQ(choice(), 0);
  ASSERT_TRUE(sheet()->Command2->isEnabled());
  sheet()->Command2->click();
  settle();
  // The overview is fetched anew here, since the one in o was closed by the switch.
  ASSERT_TRUE(overview());
  EXPECT_EQ(choice(), 1);
  // Rows 1-2 of the list deleted through the sheet's commands.
  overview()->TSS->setActiveCell({1, 2});
  overview()->TSS->select(ui::Block::rows(1, 1));
  {
    ui::ScriptedMessages boxes;
    // The answer is queued before the command runs, because the question is asked inside the
    // List_Edit call.
    boxes.expect({QString(), QStringLiteral("1行目を削除します。よろしいですか？"), ui::Icon::Question}, ui::Answer::Yes);
    overview()->List_Edit(5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The marks below move up: G2 takes the first list row once G1 is gone.
  EXPECT_EQ(overview()->TSS->text(1, 3), QStringLiteral("G2"));
  ASSERT_TRUE(overview()->requestClose());
  settle();
  ASSERT_EQ(stored().size(), 1u);
  // The stored mark is padded with blanks to eight characters, unlike the list's text.
  EXPECT_EQ(stored()[0].value("記号"), "G2      ");
}

TEST_F(BeamOverviewScreen, AWindowSmallerThanTheDesignSizeScrollsTheCards) {
  storeMarks(3);
  chooseOverview();
  Frm_L3_H2* o = open();
  ASSERT_TRUE(o);
  QApplication::setActiveWindow(&frame);
  tests::expectFaceScrolls(*o, QSize(14855, 9270));
  ASSERT_TRUE(o->requestClose());
}

}  // namespace
