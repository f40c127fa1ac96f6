// The storey form screen, opened through the frame's "階基準" with screen choice 12 = 1: the grid
// and panels of the storey table, the panel following the current storey, the values stored in
// their widths (the roof row with the top storey, in one transaction), the SEQ search and the
// switch to the table screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "estimator/project/header/floor_composition.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/header/storey_form.h"
#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;
namespace sst = estimator::project::header::screens::storey;

// The conversions of codes, list texts and positions.
TEST(StoreyFormLists, ConvertCodesTextsAndPositions) {
  h::StoreyLists lists;
  lists.strengths = {{"1", "1:Fc21"}, {"C", "C:Fc24"}};
  lists.girders = {{"FG", "FG:基礎大梁"}, {"G ", "G: 大梁"}, {"  ", " : 寸法"}};
  struct Case {
    std::string value;
    int mode;
    std::string strength, girder;
  };
  const Case cases[] = {
      {"C", 0, "C:Fc24", ""},       {"9", 0, "9", ""},          {"G", 0, "G", "G: 大梁"},
      {"C:Fc24", 1, "C", " "},      {"", 1, " ", " "},          {"Zed", 1, "Z", " "},
      {"C:Fc24", 2, "1", "-1"},     {"G ", 2, "-1", "1"},       {"", 2, "-1", "2"},
      {"1", 3, "C:Fc24", "G "},     {"5", 3, "", ""},           {"x", 3, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(h::Con_Conv(lists, c.value, c.mode), c.strength) << c.value << " " << c.mode;
    EXPECT_EQ(h::GBui_Conv(lists, c.value, c.mode), c.girder) << c.value << " " << c.mode;
  }
  // A depth is shown as its number right-aligned in the 8 characters, every digit kept.
  const std::pair<const char*, const char*> marks[] = {
      {"600", "     600"}, {" 1234567", " 1234567"}, {"12345678", "12345678"}, {"0600", "     600"},
      {"1.5", "     1.5"}, {"0", "0"},
  };
  for (const auto& [mark, shown] : marks) EXPECT_EQ(h::markCell("  ", mark), shown) << mark;
  EXPECT_EQ(h::markCell("G ", "G1"), "G1");
}

class StoreyFormScreen : public ScreenFixture {
 protected:
  StoreyFormScreen() {
    h::writeNewOverview1(project, {"", "", "", "", ""}, {"", "", "", "", ""});
    h::KaiKousei_Set(project, 0, 3, 0, 1);  // F, 1, 2, 3, R
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('C', 'D')");
    estimator::shell::menus::Gamen_FlagSet(project, estimator::shell::menus::kChoiceStoreyTable, "1");
  }
  sst::Frm_G7_Sub* open() { return openThrough<sst::Frm_G7_Sub>("Com_G7_Click", "Frm_G7_Sub"); }
  std::string column(const char* c) {
    return platform::db::asText(project.query(std::string("SELECT ") + c + " AS v FROM 物件概要１")[0]["v"]);
  }
  std::string stored(int key, const char* column) {
    return project.query(std::string("SELECT ") + column + " AS v FROM 階基準 WHERE キー = ?", {platform::db::val(key)})[0].text("v");
  }
};

TEST_F(StoreyFormScreen, ShowsTheTableAndThePanelOfTheCurrentStorey) {
  project.exec("UPDATE 階基準 SET コンクリート垂直 = 'C', コンクリート水平 = 'Q', 大梁部位 = '  ', 大梁記号寸法 = '600     ' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G7:1"});
  EXPECT_EQ(s->spdFloorBase->rowCount(), 20);
  EXPECT_EQ(s->spdFloorBase->text(1, 1), QStringLiteral("F "));
  EXPECT_EQ(s->spdFloorBase->text(2, 1), QStringLiteral(" 1"));
  EXPECT_EQ(s->spdFloorBase->text(5, 1), QStringLiteral("R "));
  EXPECT_EQ(s->spdFloorBase->text(2, 4), QStringLiteral("C:Fc51"));
  // A strength that is not ticked shows its bare code.
  EXPECT_EQ(s->spdFloorBase->text(2, 5), QStringLiteral("Q"));
  EXPECT_EQ(s->spdFloorBase->text(2, 7), QStringLiteral("     600"));
  EXPECT_EQ(s->spdFloorBase->text(2, 19), QStringLiteral("2"));
  EXPECT_EQ(s->txtKai[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(s->txtKai[1]->text(), QStringLiteral("3"));
  EXPECT_EQ(s->txtKai[2]->text(), QStringLiteral("0"));
  EXPECT_EQ(s->currentRow(), 1);
  EXPECT_EQ(s->currentPanel(), 0);
  // The foundation row's area is labelled with the storey above it.
  EXPECT_EQ(s->panel(0).lblFloor->text(), QStringLiteral(" 1階面積"));
  EXPECT_EQ(s->panel(0).cmbVStrength->count(), 2);

  s->chooseRow(1, 2);
  EXPECT_EQ(s->currentPanel(), 1);
  EXPECT_EQ(s->panel(1).cmbVStrength->currentIndex(), 0);
  EXPECT_EQ(s->panel(1).cmbHStrength->currentIndex(), -1);
  EXPECT_EQ(s->panel(1).cmbHGBui->currentIndex(), 2);
  EXPECT_FALSE(s->panel(1).picFloor->isHidden());
  EXPECT_TRUE(s->panel(0).picFloor->isHidden());
  // Another cell of the roof row, or an empty row, keeps the current storey.
  s->chooseRow(2, 5);
  EXPECT_EQ(s->currentRow(), 2);
  s->chooseRow(1, 12);
  EXPECT_EQ(s->currentRow(), 2);
  // The roof row's horizontal strength makes the top storey current.
  s->chooseRow(5, 5);
  EXPECT_EQ(s->currentRow(), 4);
  EXPECT_EQ(s->currentPanel(), 2);
  s->hostWindow()->resize(1060, 680);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G7_Sub");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("階基準"), "");
  EXPECT_EQ(buttons.back(), "G7:0");
}

// A key the mark box refuses is said: with the kind " : 寸法" a letter, in any kind a
// double-byte character; a mark of another kind takes "G1" whole.
TEST_F(StoreyFormScreen, AMarkBoxSaysWhatItRefuses) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  const auto& p = s->panel(1);
  p.cmbHGBui->setCurrentIndex(2);  // " : 寸法"
  p.txtGirderMark->setFocus();
  p.txtGirderMark->selectAll();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。"), ui::Icon::Exclamation});
    ui::typeText(QStringLiteral("G1"), p.txtGirderMark);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(p.txtGirderMark->text().trimmed(), QStringLiteral("1"));
  p.cmbHGBui->setCurrentIndex(1);
  p.txtGirderMark->selectAll();
  {
    ui::ScriptedMessages boxes;
    ui::typeText(QStringLiteral("G1"), p.txtGirderMark);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(p.txtGirderMark->text().trimmed(), QStringLiteral("G1"));
  p.txtGirderMark->selectAll();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("記号寸法には半角文字を入力して下さい。"), ui::Icon::Exclamation});
    ui::typeText(QStringLiteral("Ｇ"), p.txtGirderMark);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyFormScreen, ValuesAreStoredInTheirWidthsWhenAnotherRowIsChosen) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  const auto& p = s->panel(1);
  p.txtFlrHeight->setText("3500");
  emit p.txtFlrHeight->left();
  EXPECT_EQ(s->spdFloorBase->text(2, 2), QStringLiteral("3500"));
  p.txtFlrSpace->setText("    1");
  emit p.txtFlrSpace->left();
  p.cmbVStrength->setCurrentIndex(1);
  EXPECT_EQ(s->spdFloorBase->text(2, 4), QStringLiteral("D:Fc54"));
  p.cmbHGBui->setCurrentIndex(2);
  p.txtGirderMark->setText("900");
  emit p.txtGirderMark->left();
  EXPECT_EQ(p.txtGirderMark->text(), QStringLiteral("     900"));
  p.cmbHBBui->setCurrentIndex(1);
  p.txtBeamMark->setText("B1");
  emit p.txtBeamMark->left();
  s->txtPostCnt->setText("12");
  emit s->txtPostCnt->left();
  s->chooseRow(1, 3);
  EXPECT_EQ(stored(2, "階高"), " 3500");
  EXPECT_EQ(stored(2, "面積"), "    1");
  EXPECT_EQ(stored(2, "コンクリート垂直"), "D");
  EXPECT_EQ(stored(2, "コンクリート水平"), " ");
  EXPECT_EQ(stored(2, "大梁部位"), "  ");
  EXPECT_EQ(stored(2, "大梁記号寸法"), "     900");
  EXPECT_EQ(stored(2, "小梁部位"), "B ");
  EXPECT_EQ(stored(2, "小梁記号寸法"), "B1      ");
  EXPECT_EQ(stored(2, "柱台数"), " 12");
  // The names, key and SEQ are never written.
  EXPECT_EQ(stored(2, "階垂直"), " 1");
  // The height box left unchanged leaves its cell.
  const auto& q = s->panel(1);
  emit q.txtFlrHeight->left();
  EXPECT_EQ(s->spdFloorBase->text(3, 2), QString());
  ASSERT_TRUE(s->requestClose());
}

// A strength word far longer than the cell, committed by an input method onto the closed cell or
// into its editor, goes in as its keys typed: each key puts its strength in, the last one stays,
// nothing is said; three keys and tens of thousands alike. (Such a word ended the program.)
TEST_F(StoreyFormScreen, AStrengthWordFarLongerThanTheCellGoesInAsItsKeys) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->spdFloorBase;
  for (const bool open : {false, true})
    for (const int n : {3, 35000}) {
      SCOPED_TRACE(std::to_string(n) + (open ? " in the open editor" : " on the closed cell"));
      g->setText(2, 4, QString());
      g->setActiveCell({2, 4});
      g->view()->setFocus();
      g->setEditMode(open);
      QWidget* editor = g->view()->indexWidget(g->view()->currentIndex());
      ASSERT_EQ(editor != nullptr, open);
      ui::ScriptedMessages quiet;  // nothing is said
      ui::commitText(QStringLiteral("c").repeated(n) + QStringLiteral("d"), open ? editor : g->view());
      g->setEditMode(false);
      EXPECT_TRUE(quiet.shown().empty());
      EXPECT_EQ(g->text(2, 4), QStringLiteral("D:Fc54"));
      EXPECT_EQ(g->activeCell(), (ui::Cell{2, 4}));
      s->chooseRow(1, 3);
      EXPECT_EQ(stored(2, "コンクリート垂直"), "D");
    }
  ASSERT_TRUE(s->requestClose());
}

// The window getting active again (after a message box, or after another program) gives the
// box its focus back: that is no new start of the box, so what was typed before it still counts
// as changed and reaches the grid, and a count refused by its range message stays refused.
TEST_F(StoreyFormScreen, TheWindowGettingActiveAgainKeepsWhatWasTypedChanged) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  const auto focusIn = [](QWidget* w, Qt::FocusReason reason) {
    QFocusEvent e(QEvent::FocusIn, reason);
    QApplication::sendEvent(w, &e);
  };
  const auto& p = s->panel(1);
  for (ui::TextBox* box : {p.txtFlrHeight, p.txtFlrSpace}) {
    focusIn(box, Qt::TabFocusReason);
    box->setText("3500");
    focusIn(box, Qt::ActiveWindowFocusReason);
    focusIn(box, Qt::PopupFocusReason);
    emit box->left();
  }
  EXPECT_EQ(s->spdFloorBase->text(2, 2), QStringLiteral("3500"));
  EXPECT_EQ(s->spdFloorBase->text(2, 3), QStringLiteral("3500"));
  focusIn(s->txtKai[1], Qt::TabFocusReason);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("一般階は、０から８０の範囲で入力してください。"), ui::Icon::Exclamation});
    s->txtKai[1]->setText("81");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  focusIn(s->txtKai[1], Qt::ActiveWindowFocusReason);
  emit s->txtKai[1]->left();
  EXPECT_EQ(s->txtKai[1]->text(), QStringLiteral("3"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored(2, "階高"), " 3500");
  EXPECT_EQ(stored(2, "面積"), " 3500");
  EXPECT_EQ(column("階構成一般"), "3");
  EXPECT_EQ(h::readStoreyTable(project).size(), 5u);
}

// A depth of seven or eight digits is shown whole and stored back unchanged by a visit.
TEST_F(StoreyFormScreen, ALongDepthIsShownAndStoredWhole) {
  project.exec("UPDATE 階基準 SET 大梁部位 = '  ', 大梁記号寸法 = ' 1234567', 小梁部位 = '  ', 小梁記号寸法 = '12345678' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->spdFloorBase->text(2, 7), QStringLiteral(" 1234567"));
  EXPECT_EQ(s->spdFloorBase->text(2, 9), QStringLiteral("12345678"));
  s->chooseRow(1, 2);
  s->chooseRow(1, 3);
  EXPECT_EQ(stored(2, "大梁記号寸法"), " 1234567");
  EXPECT_EQ(stored(2, "小梁記号寸法"), "12345678");
  ASSERT_TRUE(s->requestClose());
}

// A depth typed into the grid under a blank kind becomes its number right-aligned in the 8
// characters, a 0 too: "       0" is the stored "no depth" that the storey check passes, where a
// left-aligned "0" would be refused as a depth that is not one.
TEST_F(StoreyFormScreen, ADepthTypedInTheGridIsItsNumberRightAligned) {
  project.exec("UPDATE 階基準 SET 大梁部位 = '  ', 小梁部位 = '  ' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  struct Case {
    const char* typed;
    const char* cell;
  };
  for (const Case& c : {Case{"0", "       0"}, Case{"00", "       0"}, Case{"0600", "     600"}, Case{"  12", "      12"},
                        Case{"", "        "}}) {
    SCOPED_TRACE(c.typed);
    for (int col : {7, 9}) {
      s->spdFloorBase->setText(2, col, QString::fromUtf8(c.typed));
      emit s->spdFloorBase->cellEdited(2, col);
      EXPECT_EQ(s->spdFloorBase->text(2, col), QString::fromUtf8(c.cell)) << col;
    }
    EXPECT_EQ(s->panel(1).txtGirderMark->text(), QString::fromUtf8(c.cell));
    EXPECT_EQ(s->panel(1).txtBeamMark->text(), QString::fromUtf8(c.cell));
    s->chooseRow(1, 3);
    EXPECT_EQ(stored(2, "大梁記号寸法"), c.cell);
    EXPECT_EQ(stored(2, "小梁記号寸法"), c.cell);
    s->chooseRow(1, 2);
  }
  ASSERT_TRUE(s->requestClose());
}

// An empty storey table shows neither the panel heading nor the check data; a rebuild that gives
// storeys shows them again.
TEST_F(StoreyFormScreen, AnEmptyTableHidesTheHeadingAndTheCheckData) {
  project.exec("DELETE FROM 階基準");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  const auto shown = [s](const char* name) {
    auto* w = s->findChild<QWidget*>(QString::fromUtf8(name));
    return w && !w->isHidden();
  };
  EXPECT_EQ(s->currentRow(), 0);
  EXPECT_FALSE(shown("sspFloor"));
  EXPECT_FALSE(shown("picCheck"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("階構成を変更します。\nよろしいですか？"), ui::Icon::Information, ui::Buttons::YesNo},
                 ui::Answer::Yes);
    s->txtKai[1]->setText("2");
    emit s->txtKai[1]->left();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(shown("sspFloor"));
  EXPECT_TRUE(shown("picCheck"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyFormScreen, TheTopStoreyIsStoredWithTheRoofRowInOneTransaction) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(5, 5);
  ASSERT_EQ(s->currentPanel(), 2);
  const auto& p = s->panel(2);
  p.cmbHStrengthPR->setCurrentIndex(0);
  EXPECT_EQ(s->spdFloorBase->text(5, 5), QStringLiteral("C:Fc51"));
  p.txtFlrHeight->setText("4000");
  emit p.txtFlrHeight->left();
  // A write that fails leaves both rows and keeps the screen with its input and lock.
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 階基準 WHEN new.キー = 5 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored(4, "階高"), "     ");
  EXPECT_EQ(stored(5, "コンクリート水平"), " ");
  EXPECT_EQ(s->spdFloorBase->text(4, 2), QStringLiteral("4000"));
  EXPECT_EQ(lockHolder("階基準"), "admin");
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored(4, "階高"), " 4000");
  EXPECT_EQ(stored(5, "コンクリート水平"), "C");
  EXPECT_EQ(stored(5, "階高"), "     ");
  EXPECT_EQ(stored(5, "階水平"), "R ");
}

TEST_F(StoreyFormScreen, TheSeqSearchMakesTheRowCurrent) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("3");
  s->A_SeqSearch(1);
  EXPECT_EQ(s->currentRow(), 3);
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("77");
  s->A_SeqSearch(1);
  EXPECT_EQ(s->currentRow(), 3);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("2"));
    s->A_SeqSearch(0);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->currentRow(), 2);
  ASSERT_TRUE(s->requestClose());
}

// In simple mode too "表入力" opens the table screen itself, not the storey command's choice.
TEST_F(StoreyFormScreen, TableInputKeepsTheLockAndOpensTheTableScreen) {
  int tableOpened = 0;
  ctx.openStoreyTable = [&tableOpened] { ++tableOpened; };
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  // Reached from the simple-mode screen's "詳細".
  ctx.simpleMode = [] { return true; };
  s->chooseRow(1, 2);
  s->panel(1).txtFlrHeight->setText("3200");
  emit s->panel(1).txtFlrHeight->left();
  s->Command1->click();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7_Sub")));
  EXPECT_EQ(stored(2, "階高"), " 3200");
  EXPECT_EQ(lockHolder("階基準"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G7:1"});
  EXPECT_EQ(tableOpened, 1);
  EXPECT_EQ(commands, QStringList());
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, estimator::shell::menus::kChoiceStoreyTable), 0);
}

TEST_F(StoreyFormScreen, AChangedCompositionAsksThenRebuildsKeepingTheTypedStorey) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  s->panel(1).txtFlrHeight->setText("3300");
  emit s->panel(1).txtFlrHeight->left();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("一般階は、０から８０の範囲で入力してください。"), ui::Icon::Exclamation});
    s->txtKai[1]->setText("81");
    emit s->txtKai[1]->left();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->txtKai[1]->text(), QStringLiteral("3"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("階構成を変更します。"), ui::Icon::Information, ui::Buttons::YesNo}, ui::Answer::No);
    s->txtKai[2]->setText("1");
    emit s->txtKai[2]->left();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->txtKai[2]->text(), QStringLiteral("0"));
  EXPECT_EQ(h::readStoreyTable(project).size(), 5u);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("よろしいですか？"), ui::Icon::Information, ui::Buttons::YesNo}, ui::Answer::Yes);
    s->txtKai[2]->setText("1");
    emit s->txtKai[2]->left();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const auto rows = h::readStoreyTable(project);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4].vertical(), "P1");
  EXPECT_EQ(rows[5].horizontalColumn(), "PR");
  // The storey typed before the rebuild kept its height.
  EXPECT_EQ(stored(2, "階高"), " 3300");
  EXPECT_EQ(column("階構成ペント"), "1");
  EXPECT_EQ(s->currentRow(), 1);
  EXPECT_EQ(s->spdFloorBase->text(6, 1), QStringLiteral("PR"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("階構成一般"), "3");
}

TEST_F(StoreyFormScreen, RowAndBlockCopiesStoreEveryStoreyTheyChange) {
  h::KaiKousei_Set(project, 0, 5, 0, 1);  // F, 1-5, R: storey 3 on grid row 4
  project.exec("UPDATE 階基準 SET 階高 = ' 3600', 面積 = '  120', 柱台数 = ' 24', スラブ記号 = 'S1      ' WHERE キー = 4");
  project.exec("UPDATE 階基準 SET 階高 = ' 2800', 面積 = '   80', コンクリート垂直 = 'C' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  // Paste before any copy does nothing.
  s->pasteSelection();
  const auto pick = [s](ui::Block b) {
    s->spdFloorBase->setActiveCell({b.top, b.left});
    s->spdFloorBase->select(b);
  };
  pick({4, 1, 4, 19});
  s->copySelection();
  pick({6, 1, 6, 19});
  s->pasteSelection();
  EXPECT_EQ(stored(6, "階高"), " 3600");
  EXPECT_EQ(stored(6, "柱台数"), " 24");
  EXPECT_EQ(stored(6, "スラブ記号"), "S1      ");
  EXPECT_EQ(stored(6, "階垂直"), " 5");
  // After a row copy a value cell takes no paste.
  pick({3, 2, 3, 2});
  s->pasteSelection();
  EXPECT_EQ(stored(3, "階高"), "     ");
  // Two rows by three columns from column 2, pasted at column 9: columns 9 and 10 only.
  pick({2, 2, 3, 4});
  s->copySelection();
  pick({2, 9, 2, 9});
  s->pasteSelection();
  EXPECT_EQ(stored(2, "小梁記号寸法"), "2800    ");
  EXPECT_EQ(stored(2, "スラブ記号"), "80      ");
  EXPECT_EQ(stored(3, "小梁記号寸法"), "        ");
  EXPECT_EQ(s->spdFloorBase->text(3, 9), QString());
  EXPECT_EQ(stored(2, "階高"), " 2800");
  // Several rows selected on the storey column refuse.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("行を選択してのｺﾋﾟｰは複数行選択できません。"), ui::Icon::Exclamation});
    pick({2, 1, 3, 19});
    s->copySelection();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyFormScreen, APasteWhoseWriteFailsLeavesTableAndGrid) {
  project.exec("UPDATE 階基準 SET 階高 = ' 3600' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->spdFloorBase->setActiveCell({2, 1});
  s->spdFloorBase->select({2, 1, 2, 19});
  s->copySelection();
  s->spdFloorBase->setActiveCell({3, 1});
  s->spdFloorBase->select({3, 1, 3, 19});
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 階基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    s->pasteSelection();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored(3, "階高"), "     ");
  EXPECT_EQ(s->spdFloorBase->text(3, 2), QString());
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

// The screen's own menu bar: the frame's element menus by name, the items without an action here
// shown but not offered, "V1 ボイド" always there.
TEST_F(StoreyFormScreen, ItsMenuBarCarriesTheElementMenus) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  QStringList titles;
  for (QMenu* m : s->menus()) titles << m->title();
  EXPECT_EQ(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "概要(&G)", "基準(&S)", "ﾘｽﾄ(&L)", "拾い(&H)", "ｵﾌﾟｼｮﾝ(&O)", "計算(&K)", "印刷(&P)"}));
  ASSERT_TRUE(s->mnu_VOID);
  EXPECT_TRUE(s->mnu_VOID->isVisible());
  QMenu* overview = s->menus()[2];
  QStringList items;
  QAction* storey = nullptr;
  for (QAction* a : overview->actions()) {
    items << a->text();
    if (a->text() == QStringLiteral("階基準")) storey = a;
    else EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  }
  EXPECT_EQ(items.first(), QStringLiteral("物件概要１"));
  EXPECT_EQ(items.size(), 7);
  ASSERT_TRUE(storey);
  EXPECT_TRUE(storey->isEnabled());
  storey->trigger();
  EXPECT_EQ(commands, QStringList{"Com_G7_Click"});
  for (QAction* a : s->menus()[1]->actions()) EXPECT_FALSE(a->isEnabled());
  ASSERT_TRUE(s->requestClose());
}

// Every item stands once in its menu: 雑, R1 ﾊﾟﾗﾍﾟｯﾄ and R9 ﾊﾟﾗﾍﾟｯﾄ, which the storey form has
// nothing behind, are the element menus' own items greyed, and run nothing; the others run.
struct MenuItemCase {
  int menu;  // index in the menu bar
  const char* item;
  bool offered;
  const char* command;  // what triggering it runs ("" for nothing)
};

std::ostream& operator<<(std::ostream& os, const MenuItemCase& c) { return os << c.item; }

class StoreyFormMenuItems : public StoreyFormScreen, public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(StoreyFormMenuItems, StandOnceAndRunTheirCommandOrNothing) {
  const MenuItemCase& c = GetParam();
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  QStringList all;
  QAction* item = nullptr;
  for (QAction* a : s->menus()[std::size_t(c.menu)]->actions()) {
    all << a->text();
    if (a->text() == QString::fromUtf8(c.item)) item = a;
  }
  EXPECT_EQ(all.count(QString::fromUtf8(c.item)), 1) << all.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(all.removeDuplicates(), 0) << all.join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->isEnabled(), c.offered);
  commands.clear();
  item->trigger();
  EXPECT_EQ(commands, *c.command ? QStringList{QString::fromUtf8(c.command)} : QStringList{});
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(Items, StoreyFormMenuItems,
                         ::testing::Values(MenuItemCase{3, "雑", false, ""}, MenuItemCase{3, "階段", true, "Com_K6_Click"},
                                           MenuItemCase{4, "R1 ﾊﾟﾗﾍﾟｯﾄ", false, ""},
                                           MenuItemCase{4, "G5 ｽﾘｰﾌﾞ", true, "Com_L15_Click"},
                                           MenuItemCase{5, "R9 ﾊﾟﾗﾍﾟｯﾄ", false, ""}, MenuItemCase{5, "Z9 雑", true, "Com_H10_Click"},
                                           MenuItemCase{6, "RCﾄﾞｯｷﾝｸﾞ(&D)...", false, ""}));

// "編集ﾒﾆｭｰ2" of the boxes: the whole text cut or copied; a paste replaces it through the box's
// filter and length, as its keys typed over it would, and is normalised when the box is left.
// The grid's pop-up "編集メニュー" shows the keys of its two entries.
TEST_F(StoreyFormScreen, TheGridsPopUpShowsItsKeys) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  QMenu* menu = nullptr;
  for (QMenu* m : s->findChildren<QMenu*>())
    if (m->title() == QStringLiteral("編集メニュー")) menu = m;
  ASSERT_TRUE(menu);
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("ｺﾋﾟｰ(&C)"));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(items[1]->text(), QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
  ASSERT_TRUE(s->requestClose());
}

// The window menu offers the icon arrangement while the storey form is active.
TEST_F(StoreyFormScreen, TheWindowMenuArrangesIcons) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  emit frame.windowMenu()->aboutToShow();
  EXPECT_TRUE(frame.actions().isVisible("mnu_ARRANGE"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StoreyFormScreen, TheBoxesPopUpCutsCopiesAndPastesTheWholeText) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  const auto& p = s->panel(1);
  ASSERT_TRUE(s->boxMenu());
  EXPECT_EQ(s->boxMenu()->title(), QStringLiteral("編集ﾒﾆｭｰ2"));
  EXPECT_EQ(s->boxMenu()->actions().size(), 3);
  EXPECT_EQ(p.txtFlrHeight->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(s->txtKai[1]->contextMenuPolicy(), Qt::CustomContextMenu);
  p.txtFlrHeight->setText("3200");
  s->editBox(p.txtFlrHeight, sst::Frm_G7_Sub::BoxEdit::Cut);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("3200"));
  EXPECT_EQ(p.txtFlrHeight->text(), QString());
  p.txtFlrSpace->setText("120");
  s->editBox(p.txtFlrSpace, sst::Frm_G7_Sub::BoxEdit::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("120"));
  EXPECT_EQ(p.txtFlrSpace->text(), QStringLiteral("120"));
  s->editBox(p.txtFlrHeight, sst::Frm_G7_Sub::BoxEdit::Paste);
  EXPECT_EQ(p.txtFlrHeight->text(), QStringLiteral("120"));
  // The girder's kind is " : 寸法": its box holds a depth, digits only, and the mark's letter is
  // refused as it would be typed.
  ASSERT_EQ(p.cmbHGBui->currentIndex(), 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("G12"));
  {
    ui::ScriptedMessages said;
    s->editBox(p.txtGirderMark, sst::Frm_G7_Sub::BoxEdit::Paste);
    EXPECT_EQ(said.shown().size(), 1u);
  }
  EXPECT_EQ(p.txtGirderMark->text(), QStringLiteral("12"));
  // The height takes digits, five at most: what its keys refuse stays out (said once), a text
  // they refuse whole leaves the height as it was; a clipboard with nothing on it empties it.
  struct Pasted {
    const char* clipboard;
    const char* shown;
    int said;
  };
  for (const Pasted& c : {Pasted{"3a5", "35", 1}, Pasted{"abc", "35", 1}, Pasted{"１２", "35", 1}, Pasted{"1234567", "12345", 0},
                          Pasted{"", "", 0}}) {
    SCOPED_TRACE(c.clipboard);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    ui::ScriptedMessages said;
    s->editBox(p.txtFlrHeight, sst::Frm_G7_Sub::BoxEdit::Paste);
    EXPECT_EQ(p.txtFlrHeight->text().toStdString(), c.shown);
    EXPECT_EQ(int(said.shown().size()), c.said);
  }
  ui::ScriptedMessages asked;  // a refusal is pending, as after keys refused: closing asks first
  ASSERT_TRUE(s->requestClose());
}

// A number pasted through the boxes' pop-up passes no check as it goes in but its keys' filter:
// it is weighed when the box is left, where one out of range is said and the box gets its number
// back.
TEST_F(StoreyFormScreen, ACountPastedIsWeighedWhenTheBoxIsLeft) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(s->txtKai[0], &in);
  QGuiApplication::clipboard()->setText(QStringLiteral("99"));
  {
    ui::ScriptedMessages none;
    s->editBox(s->txtKai[0], sst::Frm_G7_Sub::BoxEdit::Paste);
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_EQ(s->txtKai[0]->text(), QStringLiteral("99"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("階基準"), QStringLiteral("地下階は、０から９の範囲で入力してください。"), ui::Icon::Exclamation});
    emit s->txtKai[0]->left();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->txtKai[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(column("階構成地下"), "0");
  ASSERT_TRUE(s->requestClose());
}

// The mouse drives the typing mode: one cell clicked takes typing at once, under the column's
// rules; a click in the storey column selects the current storey's row.
TEST_F(StoreyFormScreen, AClickStartsTypingModeAndTheStoreyColumnSelectsTheRow) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 720);
  frame.show();
  s->hostWindow()->resize(1060, 680);
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->spdFloorBase->height() > 300; }, 2000));
  QTableView* v = s->spdFloorBase->view();
  const auto at = [v](int r, int c) { return v->visualRect(v->model()->index(r - 1, c - 1)).center(); };
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(3, 2));
  EXPECT_EQ(s->currentRow(), 3);
  EXPECT_TRUE(s->spdFloorBase->editMode());
  auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
  ASSERT_TRUE(editor);
  editor->selectAll();
  {
    // Each refused letter is said with what the height takes.
    ui::ScriptedMessages boxes;
    for (const char* refused : {"「x」は入力できません。\nこの欄には数字・空白を入力して下さい。", "「a」は入力できません。"})
      boxes.expect({ui::kConfirmTitle, QString::fromUtf8(refused), ui::Icon::Exclamation});
    ui::typeText(QStringLiteral("2x8a00"), editor);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(editor->text(), QStringLiteral("2800"));
  // A strength code replaces the cell at once, the editor closed first.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(3, 4));
  EXPECT_EQ(s->spdFloorBase->text(3, 2), QStringLiteral("2800"));
  ASSERT_TRUE(s->spdFloorBase->editMode());
  ui::typeText(QStringLiteral("d"), v->indexWidget(v->currentIndex()));
  EXPECT_FALSE(s->spdFloorBase->editMode());
  EXPECT_EQ(s->spdFloorBase->text(3, 4).left(2), QStringLiteral("D:"));
  EXPECT_EQ(s->panel(1).cmbVStrength->currentIndex(), 1);
  // The storey column: the row of the current storey, no typing.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 1));
  EXPECT_EQ(s->currentRow(), 2);
  EXPECT_FALSE(s->spdFloorBase->editMode());
  EXPECT_TRUE(s->spdFloorBase->rowFullySelected(2));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored(3, "階高"), " 2800");
  EXPECT_EQ(stored(3, "コンクリート垂直"), "D");
}

// A key starts typing mode, but for Shift alone outside the storey column: Shift with the arrows
// extends a block there. In the storey column Shift starts typing mode and the arrows move.
TEST_F(StoreyFormScreen, AKeyStartsTypingModeButShiftExtendsABlock) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 720);
  frame.show();
  s->hostWindow()->resize(1060, 680);
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->spdFloorBase->height() > 300; }, 2000));
  ui::Grid* g = s->spdFloorBase;
  QTableView* v = g->view();
  v->setFocus();
  const auto key = [v](int k, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(v, &press);
  };
  g->setActiveCell({3, 2});
  g->setEditMode(false);
  key(Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_FALSE(g->editMode());
  struct Step {
    int key;
    ui::Block block;
  };
  const Step steps[] = {{Qt::Key_Down, {3, 2, 4, 2}}, {Qt::Key_Right, {3, 2, 4, 3}}, {Qt::Key_Up, {3, 2, 3, 3}},
                        {Qt::Key_Up, {2, 2, 3, 3}},   {Qt::Key_Left, {2, 2, 3, 2}}};
  for (const Step& st : steps) {
    key(st.key, Qt::ShiftModifier);
    const std::vector<ui::Block> blocks = g->selections();
    ASSERT_EQ(blocks.size(), 1u) << st.key;
    EXPECT_EQ(blocks.front(), st.block) << st.key;
    EXPECT_EQ(g->activeCell(), (ui::Cell{3, 2}));
    EXPECT_FALSE(g->editMode());
  }
  // F2 opens the cell with its text.
  key(Qt::Key_F2, Qt::NoModifier);
  EXPECT_TRUE(g->editMode());
  auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(), g->text(3, 2));
  g->setEditMode(false);
  v->setFocus();
  // The storey column: Shift starts typing mode (nothing to type into), the arrow moves on.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(1, 0)).center());
  ASSERT_TRUE(g->rowFullySelected(2));
  key(Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(g->editMode());
  key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(g->activeCell(), (ui::Cell{3, 1}));
  EXPECT_FALSE(g->rowFullySelected(2));
  ASSERT_TRUE(s->requestClose());
}

// The depth cell edits as its panel box does: the click selects the value, so typing replaces
// it; a refused character is said with the box's words and nothing of it goes in; Ctrl+A selects
// all; a refusal the user did not type on after is asked about before the form saves.
TEST_F(StoreyFormScreen, TheDepthCellEditsLikeItsBox) {
  project.exec("UPDATE 階基準 SET 大梁部位 = '  ', 大梁記号寸法 = '     700' WHERE キー = 2");
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  frame.resize(1100, 720);
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  s->hostWindow()->resize(1060, 680);
  ASSERT_TRUE(QTest::qWaitFor([s] { return s->spdFloorBase->height() > 300; }, 2000));
  QTableView* v = s->spdFloorBase->view();
  const auto at = [v](int r, int c) { return v->visualRect(v->model()->index(r - 1, c - 1)).center(); };
  const auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 7));
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->selectedText(), QStringLiteral("     700"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「G」は入力できません。\n部位が「寸法」の時は、記号寸法に梁成を数字で入力して下さい。"),
                  ui::Icon::Exclamation});
    ui::typeText(QStringLiteral("G1"));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(editor()->text(), QStringLiteral("1"));
  ui::pressKey(Qt::Key_A, Qt::ControlModifier);
  ui::pressKey(Qt::Key_Backspace);
  ui::typeText(QStringLiteral("700"));
  EXPECT_EQ(editor()->text(), QStringLiteral("700"));
  // Leaving the cell stores the depth right-aligned, as the box does.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(3, 2));
  EXPECT_EQ(stored(2, "大梁記号寸法"), "     700");
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 7));
  EXPECT_EQ(s->panel(1).txtGirderMark->text(), QStringLiteral("     700"));
  ASSERT_TRUE(editor());
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("「.」は入力できません。")});
    ui::typeText(QStringLiteral("9."));
    // Closing stores the value as it stands, asking nothing.
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored(2, "大梁記号寸法"), "       9");
}

}  // namespace

namespace {

// Enter goes through the current storey's panel, its check data and back to the grid, Shift+Enter
// back; on the top storey's panel the roof row's strength comes after the slab mark. The
// composition boxes go on to the grid, and back from the basement box to the wall length.
TEST_F(StoreyFormScreen, EnterGoesThroughThePanelTheCheckDataAndBackToTheGrid) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->hostWindow()->show();
  QApplication::setActiveWindow(s->hostWindow());
  settle();
  const auto enter = [&](QWidget* from, bool back = false) {
    from->setFocus();
    settle();
    QTest::keyClick(from, Qt::Key_Return, back ? Qt::ShiftModifier : Qt::NoModifier);
    settle();
    QWidget* w = QApplication::focusWidget();
    // The grid takes the focus in its view.
    return w && s->spdFloorBase->isAncestorOf(w) ? static_cast<QWidget*>(s->spdFloorBase) : w;
  };
  for (const int row : {2, 4}) {
    s->chooseRow(1, row);
    const auto& p = s->panel(s->currentPanel());
    SCOPED_TRACE(row);
    QWidget* afterSlab = p.cmbHStrengthPR ? static_cast<QWidget*>(p.cmbHStrengthPR) : s->txtFoundCnt;
    EXPECT_EQ(enter(p.txtFlrHeight), p.txtFlrSpace);
    EXPECT_EQ(enter(p.cmbHStrength), p.cmbHGBui);
    EXPECT_EQ(enter(p.txtGirderMark, true), p.cmbHGBui);
    EXPECT_EQ(enter(p.txtSlav), afterSlab);
    if (p.cmbHStrengthPR) {
      EXPECT_EQ(enter(p.cmbHStrengthPR), s->txtFoundCnt);
    }
    EXPECT_EQ(enter(s->txtFoundCnt), s->txtPostCnt);
    EXPECT_EQ(enter(s->txtFoundCnt, true), p.cmbHStrengthPR ? static_cast<QWidget*>(p.cmbHStrengthPR) : p.txtSlav);
    EXPECT_EQ(enter(s->txtWallExt), s->spdFloorBase);
    EXPECT_EQ(enter(p.txtFlrHeight, true), s->spdFloorBase);
  }
  EXPECT_EQ(enter(s->txtKai[2]), s->spdFloorBase);
  EXPECT_EQ(enter(s->txtKai[0], true), s->txtWallExt);
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

// F7 asks for a SEQ in the grid and in every control of the panel and the check data, the
// strength and kind lists too; in the composition boxes it does nothing.
TEST_F(StoreyFormScreen, F7AsksForASeqInThePanelButNotInTheComposition) {
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  s->chooseRow(1, 2);
  const auto& p = s->panel(s->currentPanel());
  for (QWidget* w : std::initializer_list<QWidget*>{p.cmbVStrength, p.cmbHGBui, p.txtFlrHeight, s->txtWallExt}) {
    SCOPED_TRACE(w->objectName().toStdString());
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("3"));
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(s->currentRow(), 3);
    s->chooseRow(1, 2);
  }
  ui::ScriptedDialogs none;  // nothing may be asked
  QTest::keyClick(s->txtKai[1], Qt::Key_F7);
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(s->currentRow(), 2);
  ASSERT_TRUE(s->requestClose());
}


// What was typed into a box of the panel or the check data reaches the table however the screen
// closes while the box still has the focus: its close box, the frame closing, "閉じる" and "表入力".
TEST_F(StoreyFormScreen, ABoxStillFocusedGivesItsValueWhateverClosesTheScreen) {
  struct Case {
    const char* name;
    ui::TextBox* (*box)(sst::Frm_G7_Sub&);
    const char* typed;
    const char* column;
    const char* stored;
  };
  const Case cases[] = {
      {"柱台数", [](sst::Frm_G7_Sub& s) { return s.txtPostCnt; }, "12", "柱台数", " 12"},
      {"基礎台数", [](sst::Frm_G7_Sub& s) { return s.txtFoundCnt; }, "7", "基礎台数", "  7"},
      {"基礎大梁・大梁延長", [](sst::Frm_G7_Sub& s) { return s.txtFndGdrExt; }, "35", "大梁延長", "  35"},
      {"基礎小梁・小梁延長", [](sst::Frm_G7_Sub& s) { return s.txtFndBemExt; }, "48", "小梁延長", "  48"},
      {"壁延長", [](sst::Frm_G7_Sub& s) { return s.txtWallExt; }, "120", "壁延長", " 120"},
      {"スラブ記号", [](sst::Frm_G7_Sub& s) { return s.panel(1).txtSlav; }, "S2", "スラブ記号", "S2      "},
      {"大梁記号寸法", [](sst::Frm_G7_Sub& s) { return s.panel(1).txtGirderMark; }, "900", "大梁記号寸法", "     900"},
      {"小梁記号寸法", [](sst::Frm_G7_Sub& s) { return s.panel(1).txtBeamMark; }, "450", "小梁記号寸法", "     450"},
      {"階高", [](sst::Frm_G7_Sub& s) { return s.panel(1).txtFlrHeight; }, "3500", "階高", " 3500"},
      {"面積", [](sst::Frm_G7_Sub& s) { return s.panel(1).txtFlrSpace; }, "120", "面積", "  120"},
  };
  enum class Way { CloseBox, Frame, CloseButton, TableButton };
  const std::pair<Way, const char*> ways[] = {
      {Way::CloseBox, "close box"}, {Way::Frame, "frame"}, {Way::CloseButton, "閉じる"}, {Way::TableButton, "表入力"}};
  ctx.openStoreyTable = [] {};
  frame.resize(1100, 720);
  bool pictured = false;
  for (const auto& [way, wayName] : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(wayName) + " / " + c.name);
      project.exec(
          "UPDATE 階基準 SET 階高 = '     ', 面積 = '     ', 基礎台数 = '   ', 柱台数 = '   ', 大梁部位 = '  ', 大梁記号寸法 = '        ', "
          "大梁延長 = '    ', 小梁部位 = '  ', 小梁記号寸法 = '        ', 小梁延長 = '    ', スラブ記号 = '        ', 壁延長 = '    ' "
          "WHERE キー = 2");
      frame.show();
      frame.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
      sst::Frm_G7_Sub* s = open();
      ASSERT_TRUE(s);
      s->hostWindow()->resize(1060, 680);
      s->chooseRow(1, 2);
      ui::TextBox* box = c.box(*s);
      box->setFocus();
      ASSERT_TRUE(box->hasFocus());
      ui::typeText(QString::fromUtf8(c.typed));
      if (!pictured) {
        tests::saveScreenshot(*s->hostWindow(), "Frm_G7_Sub_closing");
        pictured = true;
      }
      switch (way) {
        case Way::CloseBox: s->hostWindow()->close(); break;
        case Way::Frame: frame.close(); break;
        case Way::CloseButton: QTest::mouseClick(s->cmdClose, Qt::LeftButton); break;
        case Way::TableButton: QTest::mouseClick(s->Command1, Qt::LeftButton); break;
      }
      settle();
      EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7_Sub")));
      EXPECT_EQ(stored(2, c.column), c.stored);
      if (way == Way::TableButton) {
        // Back to the form for the next case.
        locks.Haita_Clear(7);
        estimator::shell::menus::Gamen_FlagSet(project, estimator::shell::menus::kChoiceStoreyTable, "1");
      }
    }
  }
}

// A composition changed in its box and not yet left is asked about when the screen closes, as
// leaving the box asks, and the screen then closes whatever the answer, storing what the answer
// left: Yes rebuilds the storeys, No keeps them. A count the box refuses on leaving is said and
// never stored.
TEST_F(StoreyFormScreen, AChangedCompositionStillFocusedIsAskedAboutWhenTheScreenCloses) {
  frame.resize(1100, 720);
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  enum class Way { CloseBox, CloseButton };
  for (const Way way : {Way::CloseBox, Way::CloseButton}) {
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
      SCOPED_TRACE(std::string(way == Way::CloseBox ? "close box / " : "閉じる / ") + (answer == ui::Answer::Yes ? "Yes" : "No"));
      sst::Frm_G7_Sub* s = open();
      ASSERT_TRUE(s);
      const std::string before = column("階構成一般");
      const std::size_t storeys = h::readStoreyTable(project).size();
      s->txtKai[1]->setFocus();
      ui::typeText(QString::number(std::stoi(before) + 1));
      if (way == Way::CloseBox && answer == ui::Answer::No) tests::saveScreenshot(*s->hostWindow(), "Frm_G7_Sub_composition_closing");
      {
        ui::ScriptedMessages boxes;
        boxes.expect({QStringLiteral("階基準"), QStringLiteral("階構成を変更します。\nよろしいですか？"), ui::Icon::Information, ui::Buttons::YesNo},
                     answer);
        if (way == Way::CloseBox) s->hostWindow()->close();
        else QTest::mouseClick(s->cmdClose, Qt::LeftButton);
        settle();
        EXPECT_TRUE(boxes.verify()) << boxes.report();
      }
      EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G7_Sub")));
      EXPECT_EQ(h::readStoreyTable(project).size(), answer == ui::Answer::Yes ? storeys + 1 : storeys);
      EXPECT_EQ(column("階構成一般"), answer == ui::Answer::Yes ? std::to_string(std::stoi(before) + 1) : before);
    }
  }
  // A basement count pasted beyond its range.
  sst::Frm_G7_Sub* s = open();
  ASSERT_TRUE(s);
  const std::size_t storeys = h::readStoreyTable(project).size();
  s->txtKai[0]->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("12"));
  s->editBox(s->txtKai[0], sst::Frm_G7_Sub::BoxEdit::Paste);
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("階基準"), QStringLiteral("地下階は、０から９の範囲で入力してください。"), ui::Icon::Exclamation});
  EXPECT_TRUE(s->requestClose(ui::Screen::CloseReason::Frame));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  settle();
  EXPECT_EQ(column("階構成地下"), "0");
  EXPECT_EQ(h::readStoreyTable(project).size(), storeys);
}

}  // namespace
