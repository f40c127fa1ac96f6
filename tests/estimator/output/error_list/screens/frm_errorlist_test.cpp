// The error list in a frame: opened over a take-off it shows that take-off's rows, "ｴﾗｰのみ"
// recounts, a tick outlives the screen, and a double click takes the user to the row's input
// screen and line, or says why not.
#include "estimator/output/error_list/screens/frm_errorlist.h"
#include "estimator/output/error_list/screens/frm_errorlist_kui.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/common/list_table.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"
#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/output/error_list/screens/register_screens.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "estimator/project/header/screens/storey/frm_g7_sub222.h"
#include "estimator/project/header/screens/storey/register_screens.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/screenshot.h"

namespace estimator::output::error_list::screens {
namespace {

using estimator::takeoff::SheetId;
namespace ps = estimator::project::screens;
namespace sst = estimator::project::header::screens::storey;

class ErrorListScreen : public tests::TakeoffScreens {
 protected:
  ErrorListScreen() {
    estimator::lists::beam::screens::registerScreens(openers);
    registerScreens(openers);
    ctx.simpleMode = [this] { return simple; };
    ctx.toDetailedMode = [this] { simple = false; };
    ctx.jumpTo = [this](std::string_view opener, const ps::SeqSeek& seek) {
      return openers.jump(*estimator::app::openers::findOpener(opener), ctx, seek);
    };
    row("A5", "   1", "A50010", "F");
    row("A5", "", "A50020", "F");
    row("A5", "", "A50030", "E");
    row("B9", "   3", "B90010", "E");
    row("G1", "   2", "G10010", "E");
    row("G9", "  12", "G90010", "E");
    row("G9", "   5", "G90020", "W");
    row("W1", "   4", "W10010", "E");
    row("ZA", "   7", "ZA0010", "W");
    row("P1", "   1", "P10010", "E");
  }
  ~ErrorListScreen() override {
    for (QWidget* w : frame.screens().findAll(QStringLiteral("Frm_ErrorList")))
      if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
    settle();
  }
  // Beam marks G1, G2 ... of the SEQs given, each set further by `more` (mark number, mark).
  void storeBeams(const std::vector<std::string>& seqs,
                  const std::function<void(int, estimator::lists::beam::BeamMark&)>& more = {}) {
    namespace beam = estimator::lists::beam;
    std::vector<beam::BeamMark> marks;
    for (int k = 1; k <= int(seqs.size()); ++k) {
      beam::BeamMark m = beam::blankBeamMark();
      m.key = k;
      m.set("部位", "G ");
      m.set("記号", "G" + std::to_string(k));
      m.set("ＳＥＱ", seqs[std::size_t(k - 1)]);
      if (more) more(k, m);
      marks.push_back(std::move(m));
    }
    beam::writeBeamList(project, marks);
  }
  // The list opened over the frame, shown and active `width` pixels wide; nullptr when either
  // did not come.
  Frm_ErrorList* openOverFrame(int width) {
    frame.resize(width, 740);
    frame.show();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) return nullptr;
    return openErrorList(ctx);
  }
  // A row naming its field by item (項目名) and column range (カラム).
  void row(const char* code, const char* seq, const char* no, const char* level, const char* item = "記号",
           const char* columns = "") {
    project.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル, カラム, 項目名, 対処, メッセージ, ソート) "
                 "VALUES (?, ?, ?, ?, ?, ?, '入力して下さい', '記号なし', ?)",
                 {std::string(code), std::string(seq), std::string(no), std::string(level), std::string(columns),
                  std::string(item), sortOf(code)});
  }
  static std::string sortOf(std::string_view code) {
    for (auto [c, s] : {std::pair{"A5", "1"}, {"B9", "3"}, {"G1", "6"}, {"G9", "8"}, {"W1", "15"}, {"ZA", "28"}})
      if (code == c) return s;
    return "";
  }
  // The grid row of an error number.
  static int rowOf(Frm_ErrorList* list, const char* no) {
    for (int r = 1; r <= list->SS->rowCount(); ++r)
      if (list->SS->text(r, 9) == QString::fromUtf8(no)) return r;
    return 0;
  }
  static void tick(Frm_ErrorList* list, int r, bool on) {
    list->SS->setText(r, 1, on ? QStringLiteral("1") : QStringLiteral("0"));
    emit list->SS->cellEdited(r, 1);
  }
  int errorListRows() { return int(project.query("SELECT * FROM エラー排他").size()); }

  bool simple = false;
};

TEST_F(ErrorListScreen, OpenedOverTheBeamTakeoffShowsItsRowsAndHoldsLockFortyOne) {
  store(SheetId::G9, {{{6, "G1"}, {297, "  12"}}});
  tests::TakeoffScreens::Screen* sheet = open(SheetId::G9);
  ASSERT_TRUE(sheet);
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->windowTitle(), "ｴﾗｰﾘｽﾄ");
  EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(list->selectedCategory(), 6) << "梁拾い";
  EXPECT_EQ(list->SS->activeCell().row, rowOf(list, "G90020")) << "the first G9 row";
  EXPECT_EQ(list->SS->text(rowOf(list, "G90010"), 3), "梁拾い");
  // Nine columns: the finding's message is the printed list's, not the screen's.
  EXPECT_EQ(list->SS->columnCount(), 9);
  for (int c = 1; c <= list->SS->columnCount(); ++c) EXPECT_NE(list->SS->text(rowOf(list, "G90010"), c), "記号なし") << c;
  EXPECT_EQ(list->SS->rowCount(), 10);
  EXPECT_EQ(list->SS->text(10, 2), "P1") << "a code of no category last";
  EXPECT_EQ(errorListRows(), 1);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "ERR:1"), buttons.end());
  EXPECT_FALSE(openErrorList(ctx)) << "one list a frame";
  const int height = list->height();
  list->toggleCounts();
  EXPECT_GT(list->height(), height);
  EXPECT_EQ(list->cmdDspChg->text(), "ｴﾗｰ件数非表示");
  list->toggleCounts();
  EXPECT_EQ(list->height(), height) << "twice: the former height";
  list->toggleCounts();
  EXPECT_EQ(list->lblErrCnt[6]->text(), "   2");
  EXPECT_EQ(list->lblErrCnt[kOtherCategory]->text(), "   1");
  EXPECT_LE(list->frameGeometry().width(), 1366);
  EXPECT_LE(list->frameGeometry().bottom(), 768);
  tests::saveGuidePicture(*list, "Frm_ErrorList");
  // The remedy column takes what a wider window gives, and keeps its own width in a narrow one.
  const int remedy = list->SS->columnWidthPixels(8);
  list->resize(list->width() + 300, list->height());
  QApplication::processEvents();
  EXPECT_GE(list->SS->columnWidthPixels(8), remedy + 250);
  list->resize(400, list->height());
  QApplication::processEvents();
  EXPECT_EQ(list->SS->columnWidthPixels(8), remedy);
  ASSERT_TRUE(list->requestClose());
  settle();
  EXPECT_EQ(errorListRows(), 0) << "lock 41 goes with the list";
  EXPECT_EQ(buttons.back(), "ERR:0");
}

// The list opens over error rows another job is still writing only when no other user runs one:
// a calculation, print, docking, fittings import or standards change of another user refuses it
// and names the job; a screen another user edits does not.
TEST_F(ErrorListScreen, AnotherUsersJobRefusesTheListAndNamesIt) {
  row("A5", "   1", "A50040", "E", "階高", "7-11");
  const struct {
    const char* column;
    const char* refusal;  // "" opens
  } cases[] = {{"計算", "ユーザー名： ｢other｣ が ｢計算｣ 処理中です。"},
               {"印刷", "ユーザー名： ｢other｣ が ｢印刷｣ 処理中です。"},
               {"ドッキング", "ユーザー名： ｢other｣ が ｢ドッキング｣ 処理中です。"},
               {"仕上建具取込", "ユーザー名： ｢other｣ が ｢仕上建具取込｣ 処理中です。"},
               {"計算基準変更", "ユーザー名： ｢other｣ が ｢計算基準変更｣ 処理中です。"},
               {"梁拾い", ""}};
  for (const auto& c : cases) {
    project.exec(std::string("UPDATE 物件排他 SET \"") + c.column + "\" = 'other'");
    buttons.clear();
    ui::ScriptedMessages boxes;
    if (*c.refusal) boxes.expect({QString(), QString::fromUtf8(c.refusal), ui::Icon::Exclamation});
    Frm_ErrorList* list = openErrorList(ctx);
    EXPECT_TRUE(boxes.verify()) << c.column << boxes.report();
    EXPECT_EQ(list != nullptr, !*c.refusal) << c.column;
    EXPECT_EQ(errorListRows(), *c.refusal ? 0 : 1) << c.column;
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "ERR:1") != buttons.end(), !*c.refusal) << c.column;
    if (list) list->requestClose();
    settle();
    project.exec(std::string("UPDATE 物件排他 SET \"") + c.column + "\" = NULL");
  }
}

// Another screen active (an overview page over a take-off): the storeys' rows, not the take-off's.
TEST_F(ErrorListScreen, WithAnotherScreenActiveTheStoreysRowsChoose) {
  ASSERT_TRUE(open(SheetId::G9));
  auto* overview = new ui::Screen(QStringLiteral("Frm_G1"));
  QMdiSubWindow* sub = frame.addScreen(overview);
  sub->show();
  settle();
  ASSERT_EQ(frame.activeScreen(), overview);
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->selectedCategory(), 0) << "階基準";
  ASSERT_TRUE(list->requestClose());
  settle();
  sub->close();
  settle();
}

TEST_F(ErrorListScreen, WithNoScreenActiveTheFirstInputScreenLoadedChooses) {
  tests::TakeoffScreens::Screen* sheet = open(SheetId::S7);
  ASSERT_TRUE(sheet);
  sheet->hideKeepLoaded();
  ASSERT_FALSE(frame.activeScreen());
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->selectedCategory(), 10) << "床一本拾い";
}

TEST_F(ErrorListScreen, WithoutAnInputScreenTheStoreysRowsAndAnEmptyTableOpensNothing) {
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->selectedCategory(), 0);
  EXPECT_EQ(list->SS->activeCell().row, 1);
  ASSERT_TRUE(list->requestClose());
  settle();
  project.exec("DELETE FROM エラーリスト");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。"), ui::Icon::Information});
  EXPECT_FALSE(openErrorList(ctx));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(errorListRows(), 0);
}

TEST_F(ErrorListScreen, ErrorsOnlyRecountsAndScrollsToTheCategoryAgain) {
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  list->optKbn[26]->click();
  EXPECT_EQ(list->SS->activeCell().row, rowOf(list, "ZA0010"));
  list->optLebel[1]->click();
  EXPECT_EQ(list->SS->rowCount(), 8);
  EXPECT_EQ(rowOf(list, "G90020"), 0);
  EXPECT_EQ(list->lblErrCnt[6]->text(), "   1");
  EXPECT_EQ(list->lblErrCnt[26]->text(), "    ");
  EXPECT_EQ(list->SS->activeCell().row, 8) << "ZA has none: the row where その他 begins";
  list->optLebel[0]->click();
  EXPECT_EQ(list->SS->rowCount(), 10);
  EXPECT_EQ(list->lblErrCnt[6]->text(), "   2");
  project.exec("DELETE FROM エラーリスト WHERE レベル <> 'W'");
  list->optLebel[1]->click();
  EXPECT_EQ(list->SS->rowCount(), 10) << "no row: the grid keeps its rows, blank";
  EXPECT_EQ(list->SS->text(1, 9), "");
  EXPECT_EQ(list->lblErrCnt[6]->text(), "    ");
}

TEST_F(ErrorListScreen, ATickOutlivesTheScreenAndOneOnARowGoneComesOff) {
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  tick(list, rowOf(list, "G90010"), true);
  EXPECT_EQ(list->lblErrCnt[6]->text(), "   1");
  project.exec("DELETE FROM エラーリスト WHERE エラーNO = 'G90020'");
  tick(list, rowOf(list, "G90020"), true);
  EXPECT_EQ(list->SS->text(rowOf(list, "G90020"), 1), "0") << "the row is gone: the tick comes off";
  EXPECT_EQ(list->lblErrCnt[6]->text(), "   1");
  ASSERT_TRUE(list->requestClose());
  settle();
  list = openErrorList(ctx);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->SS->text(rowOf(list, "G90010"), 1), "1");
  EXPECT_EQ(list->lblErrCnt[6]->text(), "    ");
}

// One double click each: the boxes shown, the screen it leaves open and its line, the locks.
struct JumpCase {
  const char* name;
  const char* errorNo;
  bool simpleMode;
  const char* fakeLoaded;  // a screen standing open meanwhile
  const char* otherUserHolds;  // a 物件排他 column another user holds
  const char* box;         // a part of the one box shown; "" none
  std::optional<ui::Answer> answer;
  const char* opens;       // the form open afterwards; "" none
  int activeRow;           // its active row
  int activeCol = 0;       // its active cell's column, the field the row names; 0 not looked at
};

class Jump : public ErrorListScreen, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, Case) {
  const JumpCase& c = GetParam();
  project.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平) VALUES (1, '   9', 'A5', 'F ', 'F '), (2, '   1', 'A5', '1 ', '1 ')");
  store(SheetId::G9, {{{6, "G1"}, {297, "   3"}}, {{6, "G2"}, {297, "  12"}}});
  store(SheetId::B9, {{{3, "F1"}, {105, "   8"}}, {{3, "F2"}, {105, "   3"}}});
  storeBeams({"   5", "   2"});
  simple = c.simpleMode;
  std::unique_ptr<QWidget> fake;
  if (*c.fakeLoaded) {
    fake = std::make_unique<QWidget>();
    frame.addFloating(QString::fromUtf8(c.fakeLoaded), fake.get());
  }
  row("A5", "   1", "A50040", "E", "階高", "7-11");
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  // Taken once the list is open: another user's job would refuse the list itself.
  if (*c.otherUserHolds) project.exec(std::string("UPDATE 物件排他 SET \"") + c.otherUserHolds + "\" = 'other'");
  {
    ui::ScriptedMessages boxes;
    if (*c.box) boxes.expect({QString(), QString::fromUtf8(c.box)}, c.answer);
    list->Gamen_Jump(rowOf(list, c.errorNo));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  if (*c.opens) {
    auto* s = qobject_cast<shell::codingsheet::SheetScreen*>(frame.screens().find(QString::fromUtf8(c.opens)));
    ASSERT_TRUE(s) << c.opens;
    EXPECT_EQ(s->SS->activeCell().row, c.activeRow);
    if (c.activeCol) {
      EXPECT_EQ(s->SS->activeCell().col, c.activeCol) << "on the field the row names";
    }
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint) << "the list stays over the screen it jumped to";
  } else {
    for (const char* f : {"Frm_G7", "Frm_H1", "Frm_H3", "Frm_L3"}) EXPECT_FALSE(frame.screens().find(f)) << f;
  }
  if (std::string_view(c.opens) != "Frm_H1") EXPECT_EQ(lockHolder("基礎拾い"), "") << "no lock kept by a jump that opened nothing";
  else EXPECT_FALSE(simple) << "Yes switched to detailed mode";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Jump,
    ::testing::Values(
        JumpCase{"StoreyLine", "A50010", false, "", "", "", {}, "Frm_G7", 2, 3},
        JumpCase{"StoreyHeight", "A50040", false, "", "", "", {}, "Frm_G7", 2, 7},
        JumpCase{"EmptySeqF", "A50020", false, "", "", "直接画面を開いて確認して下さい。", {}, "", 0},
        JumpCase{"EmptySeqE", "A50030", false, "", "", "移動先のSEQが取得できません。\r直接画面を開いて確認して下さい。", {}, "", 0},
        JumpCase{"BeamTakeoffLine", "G90010", false, "", "", "", {}, "Frm_H3", 2, 6},
        JumpCase{"SimpleModeNo", "B90010", true, "", "", "基礎拾いは簡易画面では操作出来ません。詳細画面へ切り替えますか？",
                 ui::Answer::No, "", 0},
        JumpCase{"BeamListLine", "G10010", false, "", "", "", {}, "Frm_L3", 3, 5},
        JumpCase{"SimpleModeYes", "B90010", true, "", "", "基礎拾いは簡易画面では操作出来ません。詳細画面へ切り替えますか？",
                 ui::Answer::Yes, "Frm_H1", 2},
        JumpCase{"DetailOpen", "G10010", false, "Frm_L3_Sub", "", "サブ画面を閉じてから移動してください。", {}, "", 0},
        JumpCase{"OverviewOpen", "G90010", false, "Frm_G2", "", "物件概要を閉じてから移動してください。", {}, "", 0},
        JumpCase{"OtherUserOnBeamList", "G10010", false, "", "梁リスト",
                 "ユーザー名： ｢other｣ が ｢梁リスト｣ 画面を編集中です。", {}, "", 0},
        // A job another user runs is named as a screen being edited, the standards change as the
        // project data's.
        JumpCase{"OtherUserCalculating", "G10010", false, "", "計算",
                 "ユーザー名： ｢other｣ が ｢計算｣ 画面を編集中です。", {}, "", 0},
        JumpCase{"OtherUserPrinting", "G10010", false, "", "印刷",
                 "ユーザー名： ｢other｣ が ｢印刷｣ 画面を編集中です。", {}, "", 0},
        JumpCase{"OtherUserChangingStandards", "G10010", false, "", "計算基準変更",
                 "物件データ： ｢other｣ は ｢計算基準変更｣ 画面を編集中です。", {}, "", 0},
        JumpCase{"WallListNotBuilt", "W10010", false, "", "", "｢壁リスト｣ 画面はまだありません。", {}, "", 0},
        JumpCase{"PileRowNothing", "P10010", false, "", "", "", {}, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A5 SEQ 2 with the storey form as the storey screen: the form opens on that storey, the cursor on
// the field the row names (a check value: its box); the list stays on top of the screen it led
// to, and the frame's command does nothing while it is open.
TEST_F(ErrorListScreen, AJumpOpensTheStoreyFormOnTheRowAndFieldNamedTheListStaysOnTop) {
  estimator::project::header::screens::storey::registerScreens(openers);
  estimator::shell::menus::Gamen_FlagSet(project, estimator::shell::menus::kChoiceStoreyTable, "1");
  project.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平) VALUES (1, '   1', 'A5', 'F ', 'F '), "
               "(2, '   2', 'A5', ' 1', ' 1'), (3, '   3', 'A5', ' 2', ' 2'), (4, '   4', 'A5', '  ', 'R ')");
  row("A5", "   2", "A50040", "E", "階高", "7-11");
  row("A5", "   3", "A50090", "E", "柱台数", "22-24");
  Frm_ErrorList* list = openOverFrame(1200);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->parentWidget(), nullptr) << "a window of its own, which can go behind the frame";
  list->Gamen_Jump(rowOf(list, "A50040"));
  auto* form = qobject_cast<sst::Frm_G7_Sub*>(frame.screens().find(QStringLiteral("Frm_G7_Sub")));
  ASSERT_TRUE(form);
  EXPECT_EQ(form->currentRow(), 2) << "the storey of SEQ 2, not row 1";
  EXPECT_EQ(form->spdFloorBase->activeCell(), (ui::Cell{2, 2})) << "its height";
  EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint) << "still over the screens";
  tests::saveScreenshot(*form->hostWindow(), "Frm_G7_Sub_jumped");
  // Open already: the same jump seeks, a check value's box takes the focus.
  list->Gamen_Jump(rowOf(list, "A50090"));
  EXPECT_EQ(form->currentRow(), 3);
  EXPECT_TRUE(QTest::qWaitFor([form] { return form->txtPostCnt->hasFocus(); }, 2000)) << "柱台数's box";
  EXPECT_FALSE(openErrorList(ctx)) << "open already";
  EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_TRUE(form->requestClose());
  settle();
}

// In simple mode the storey screen has no SEQ search: a jump opens it on the foundation row's
// height and, open already with the cursor elsewhere, leaves the cursor where the user put it.
TEST_F(ErrorListScreen, ASimpleModeStoreyJumpOpensTheStoreyScreenWhereItOpensAndMovesNoOpenOne) {
  sst::registerSimpleScreen(openers, [] { return sst::StoreyGuide{}; });
  project.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平, 階高) VALUES (1, '   1', 'A5', 'R ', 'R ', ' 3000'), "
               "(2, '   2', 'A5', ' 1', ' 1', ' 3000'), (3, '   3', 'A5', 'F ', 'F ', ' 3000')");
  row("A5", "   2", "A50040", "E", "階高", "7-11");
  simple = true;
  ui::ScriptedMessages boxes;  // the guide's pictures this fixture lacks are said; answered, not looked at
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  list->Gamen_Jump(rowOf(list, "A50040"));
  auto* s = qobject_cast<sst::Frm_G7_Sub222*>(frame.screens().find(QStringLiteral("Frm_G7_Sub222")));
  ASSERT_TRUE(s);
  const ui::Cell start = s->spdFloorBase->activeCell();
  EXPECT_EQ(start.col, 2) << "a storey height";
  EXPECT_GT(start.row, 1) << "the foundation row, below the roof";
  s->spdFloorBase->setActiveCell({1, 3});
  list->Gamen_Jump(rowOf(list, "A50040"));
  EXPECT_EQ(s->spdFloorBase->activeCell(), (ui::Cell{1, 3})) << "the open screen is not moved";
  EXPECT_EQ(lockHolder("階基準"), "admin");
  ASSERT_TRUE(s->requestClose());
  settle();
}

// A jump into the faces that show a mark or a line in boxes of their own opens them on the row
// and field named, as the sheets do: a list's overview (its one-mark dialog on the field), its
// simple-mode faces (the field's box, by the face's field table or by the cell the sheet found)
// and the figure screens (the row box of the field, the foundation figure's box).
struct FieldJumpCase {
  const char* name;
  bool simpleMode;
  int choiceKey;           // the screen choice set to 1 (the overview, the figure screen)
  const char* errorNo;
  const char* form;        // the face the jump leaves open
  const char* box;         // the control that takes the focus
  const char* shownMark;   // the mark shown then (a list face's 記号 box, a figure's header)
};

class FieldJump : public ErrorListScreen, public ::testing::WithParamInterface<FieldJumpCase> {
 protected:
  FieldJump() {
    estimator::lists::foundation::screens::registerScreens(openers);
    estimator::takeoff::floor_figure::screens::registerScreens();
    estimator::takeoff::foundation_figure::screens::registerScreens();
  }
  ~FieldJump() override {
    for (const char* form : {"Frm_H6_Sub", "Frm_H1_Sub"}) estimator::takeoff::screens::registerFigureScreen(form, {});
  }
};

TEST_P(FieldJump, Case) {
  const FieldJumpCase& c = GetParam();
  namespace fnd = estimator::lists::foundation;
  namespace common = estimator::lists::common;
  std::vector<common::ListMark> marks;
  for (int k = 1; k <= 3; ++k) {
    common::ListMark m;
    m.key = k;
    m.values.assign(shell::records::storedFields(fnd::foundationRecordLayout()).size(), "");
    m.values[std::size_t(fnd::foundationTable().column("記号"))] = "F" + std::to_string(k);
    m.values[std::size_t(fnd::foundationTable().column("断面短辺１"))] = std::string(" ") + std::to_string(k) + "000";
    m.values[std::size_t(fnd::foundationTable().column("SEQ"))] = "   " + std::to_string(k);
    marks.push_back(std::move(m));
  }
  common::writeListTable(project, fnd::foundationTable(), marks);
  storeBeams({"   1", "   2", "   3"}, [](int k, estimator::lists::beam::BeamMark& m) { m.set("梁巾", " " + std::to_string(k) + "00"); });
  project.exec("INSERT INTO 床１本拾い (キー, 区分Ｓ７, 記号, 階１, Ｘ方向, Ｙ方向, ＳＥＱ) VALUES "
               "(1, 'S7', 'S1      ', ' 1', '  3000', '  1000', '  10'), (2, 'S7', '', '', '  2000', '  1500', '  20')");
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, ＳＥＱ) VALUES (1, 'B9', 'F1      ', ' 1', 'X1          ', '  10'), "
               "(2, 'B9', 'F1      ', ' 1', 'Y1          ', '  20')");
  row("B1", "   2", "B10010", "E", "断面短辺１", "32-36");
  row("S7", "  20", "S70010", "E", "Ｙ方向", "");
  row("G1", "   2", "G10020", "E", "梁巾", "19-22");
  row("B9", "  20", "B90020", "E", "通り名", "");
  simple = c.simpleMode;
  if (c.choiceKey) estimator::shell::menus::Gamen_FlagSet(project, c.choiceKey, "1");
  Frm_ErrorList* list = openOverFrame(1300);
  ASSERT_TRUE(list);
  list->Gamen_Jump(rowOf(list, c.errorNo));
  QWidget* face = frame.screens().find(QString::fromUtf8(c.form));
  ASSERT_TRUE(face) << c.form;
  ASSERT_TRUE(face->isVisible());
  QWidget* box = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QString::fromUtf8(c.box) && w->isVisible()) box = w;
  ASSERT_TRUE(box) << c.box;
  EXPECT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 2000))
      << "the field's control; the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  if (auto* e = qobject_cast<QLineEdit*>(box)) {
    EXPECT_EQ(e->text().trimmed(), QString::fromUtf8(c.shownMark)) << "the field of the row named";
  }
  tests::saveScreenshot(*box->window(), QStringLiteral("error_list_field_jump_%1").arg(QString::fromUtf8(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FieldJump,
    ::testing::Values(FieldJumpCase{"Overview", false, estimator::lists::foundation::screens::kFoundationChoiceKey, "B10010",
                                    "Frm_L1_H2", "Text3(0)", "2000"},
                      FieldJumpCase{"SimpleFace", true, 0, "B10010", "Frm_L1_H222", "imTxt_Danmen(0)", "2000"},
                      FieldJumpCase{"SimpleFaceByCell", true, 0, "G10020", "Frm_L3_H222", "imTxt_Danmen(0)", "200"},
                      FieldJumpCase{"FigureScreen", false, 4, "S70010", "Frm_H6_Sub", "imHUYSunpou", "1500"},
                      FieldJumpCase{"FoundationFigure", false, 1, "B90020", "Frm_H1_Sub", "txtTName", "Y1"}),
    [](const auto& info) { return std::string(info.param.name); });

// 雑拾いＡ's lock is checked as 36 and taken as 55: a fake screen behind its opener is handed
// the line.
TEST_F(ErrorListScreen, MiscTakeoffAChecksThirtySixTakesFiftyFiveAndGetsTheLine) {
  std::string sought;
  int lock = 0;
  openers.registerForm("Com_H10A_Click", "Frm_H10A", [&](const ps::OpenRequest& r) {
    lock = r.lock;
    if (r.seek) sought = r.seek->seq;
    return true;
  });
  Frm_ErrorList* list = openErrorList(ctx);
  ASSERT_TRUE(list);
  list->Gamen_Jump(rowOf(list, "ZA0010"));
  EXPECT_EQ(lock, 55);
  EXPECT_EQ(sought, "7");
  EXPECT_EQ(lockHolder(std::string(project::Haita_ColumnName(55)).c_str()), "admin");
}

// The pile error list: its own table, no categories, no lock of its own; its jump takes the pile
// screens' locks in one step.
class PileErrorList : public ErrorListScreen {
 protected:
  PileErrorList() {
    pileRow("P1", "   3", "P10010", "W");
    pileRow("P9", "   4", "P90010", "E");
    pileRow("P1", "", "P10020", "F");
  }
  void pileRow(const char* code, const char* seq, const char* no, const char* level) {
    project.exec("INSERT INTO 杭エラーリスト (区分, SEQ, エラーNO, レベル, 項目名, 対処, ソート) VALUES (?, ?, ?, ?, '杭', '入力して下さい', '')",
                 {std::string(code), std::string(seq), std::string(no), std::string(level)});
  }
  PileShow recorder(bool answer) {
    return [this, answer](std::string_view code, const ps::SeqSeek& seek) {
      shown.push_back(std::string(code) + ":" + seek.seq + ":" + seek.item);
      return answer;
    };
  }
  std::vector<std::string> shown;
};

// The pile error list stays until it is closed: the pile screens it came from closing, or any
// other, leave it open; opened again it comes to the front.
TEST_F(PileErrorList, StaysOpenUntilItIsClosed) {
  auto main = std::make_unique<QWidget>();
  frame.addFloating(QStringLiteral("Form_A06"), main.get());
  QPointer<Frm_ErrorList_Kui> list = openPileErrorList(ctx, {});
  ASSERT_TRUE(list);
  EXPECT_EQ(openPileErrorList(ctx, {}), list.data()) << "one list, brought to the front";
  auto other = std::make_unique<QWidget>();
  frame.addFloating(QStringLiteral("Form_A02_222"), other.get());
  for (std::unique_ptr<QWidget>* w : {&main, &other}) {
    w->reset();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list) << "still open after a pile screen closed";
  }
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->requestClose());
  settle();
}

TEST_F(PileErrorList, ItsRowsTicksAndWarningsWithoutCategoriesOrLock) {
  Frm_ErrorList_Kui* list = openPileErrorList(ctx, {});
  ASSERT_TRUE(list);
  EXPECT_EQ(list->windowTitle(), "杭ｴﾗｰﾘｽﾄ");
  EXPECT_FALSE(list->cmdDspChg->isVisible());
  EXPECT_EQ(list->SS->rowCount(), 3);
  EXPECT_EQ(errorListRows(), 0);
  tick(list, rowOf(list, "P90010"), true);
  EXPECT_EQ(project.query("SELECT チェック FROM 杭エラーリスト WHERE エラーNO = 'P90010'")[0].text("チェック"), "1");
  list->optLebel[1]->click();
  EXPECT_EQ(list->SS->rowCount(), 2);
  tests::saveScreenshot(*list, "Frm_ErrorList_Kui");
  ASSERT_TRUE(list->requestClose());
  settle();
  EXPECT_TRUE(buttons.empty() || buttons.back() != "ERR:0") << "the frame's buttons are not the pile list's";
  project.exec("DELETE FROM 杭エラーリスト");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。")});
  EXPECT_FALSE(openPileErrorList(ctx, {}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

struct PileCase {
  const char* name;
  const char* errorNo;
  bool withShow;
  bool showOpens;
  bool otherUserHolds;
  const char* box;
  const char* shows;   // what the pile screens' show was asked; "" nothing
  const char* holder;  // of 杭リスト afterwards
};

class PileJump : public PileErrorList, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileJump, Case) {
  const PileCase& c = GetParam();
  if (c.otherUserHolds) project.exec("UPDATE 物件排他 SET 杭リスト = 'other'");
  Frm_ErrorList_Kui* list = openPileErrorList(ctx, c.withShow ? recorder(c.showOpens) : PileShow{});
  ASSERT_TRUE(list);
  {
    ui::ScriptedMessages boxes;
    if (*c.box) boxes.expect({QString(), QString::fromUtf8(c.box)});
    list->Gamen_Jump(rowOf(list, c.errorNo));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(shown, *c.shows ? std::vector<std::string>{c.shows} : std::vector<std::string>{});
  EXPECT_EQ(lockHolder("杭リスト"), c.holder);
  // The list stays on top, also over a screen the jump opened on the line.
  EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PileJump,
    ::testing::Values(
        PileCase{"Opens", "P10010", true, true, false, "", "P1:3:杭", "admin"},
        PileCase{"TakeoffOpens", "P90010", true, true, false, "", "P9:4:杭", ""},
        PileCase{"DidNotOpen", "P10010", true, false, false, "", "P1:3:杭", ""},
        PileCase{"OtherUser", "P10010", true, true, true, "ユーザー名： ｢other｣ が ｢杭リスト｣ 画面を編集中です。", "", "other"},
        PileCase{"NotBuilt", "P10010", false, false, false, "｢杭リスト｣ 画面はまだありません。", "", ""},
        PileCase{"EmptySeqF", "P10020", true, true, false, "移動先のSEQが取得できません。\r直接画面を開いて確認して下さい。", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace estimator::output::error_list::screens
