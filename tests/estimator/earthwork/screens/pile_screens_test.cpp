// The pile take-off screen (its grid and boxes, the row commands, the SEQ search, saving) and
// the pile data dialog (its boxes, the stored rates, the run's outcomes).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"
#include "estimator/earthwork/piles/screens/form_a06_new4.h"
#include "estimator/earthwork/piles/screens/form_a02.h"
#include "estimator/earthwork/piles/screens/register_screens.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/checks/piles/old_pile_list.h"
#include "estimator/lists/pile/pile_list.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/pile/screens/form_a02_222.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/field_text.h"
#include "tests/estimator/earthwork/pile_fixture.h"
#include "tests/estimator/lists/common/box_typing.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "tests/support/busy_pointer.h"
#include "tests/support/context_menu.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_fit_checks.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/row_selection.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "ui/input/text_box.h"

namespace estimator::earthwork::piles::screens {
namespace {

class PileScreens : public ::testing::Test, public tests::PileDb {
 protected:
  PileScreens() {
    pile(1, {{"記号", "P1"}, {"形状コード", "A"}});
    pile(2, {{"記号", "P2"}, {"形状コード", "C"}});
    line(1, "P1      ", "20000", " 2000", "  2");
    line(2, "P2      ", "18000", " 1500", "  1");
    line(3, "P1      ", "20000", " 2000", "  3");
    db.exec("UPDATE 杭拾い SET ＳＥＱ = '7' WHERE キー IN (2, 3)");
  }
  std::unique_ptr<Form_A02_01_Sub> open() {
    auto s = std::make_unique<Form_A02_01_Sub>(ctx, std::nullopt);
    s->load();
    return s;
  }
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
};

TEST_F(PileScreens, TakeoffShowsEditsAndSaves) {
  auto s = open();
  EXPECT_EQ(s->windowTitle(), QStringLiteral("杭拾い"));
  EXPECT_EQ(s->TSS->rowCount(), 22);
  EXPECT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("P1      "));
  EXPECT_EQ(s->box("imTxt_Hon")->text(), QStringLiteral("  2"));
  EXPECT_EQ(s->shownShape(), "A");
  // A shared SEQ finds the upper row.
  s->seekSeq({"7"});
  EXPECT_EQ(s->TSS->activeCell().row, 2);
  EXPECT_EQ(s->shownShape(), "C");
  EXPECT_EQ(s->lblTSeq->text(), QStringLiteral("   7"));
  s->show();
  QApplication::processEvents();
  tests::saveScreenshot(*s, QStringLiteral("Form_A02_01_Sub"));
  // Typed keys: digits only in the depths, each refusal said with what the box takes.
  s->box("imTxt_Sentan")->setFocus();
  s->box("imTxt_Sentan")->clear();
  {
    ui::ScriptedMessages said;
    for (const char* refused : {"a", "x"})
      said.expect({QStringLiteral("確認"), QStringLiteral("「%1」は入力できません。\n").arg(QString::fromUtf8(refused))});
    ui::typeText(QStringLiteral("2a5x000"), s->box("imTxt_Sentan"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(s->box("imTxt_Sentan")->text(), QStringLiteral("25000"));
  // With the simple check off, moving between rows saves nothing.
  s->storeRow();
  s->selectRows(3, 3);
  EXPECT_EQ(db.query("SELECT 杭先端 FROM 杭拾い WHERE キー = 2")[0].text("杭先端"), "18000");
  EXPECT_EQ(ui::enterFrom(s->box("imTxt_Hon")), QStringLiteral("imTxt_Kigou"));
  EXPECT_EQ(ui::enterFrom(s->box("imTxt_Kigou"), true), QStringLiteral("imTxt_Hon"));
  // Copy rows 1-2, paste before row 1: the copies have no SEQ.
  s->selectRows(1, 2);
  s->copyRows();
  s->selectRows(1, 1);
  s->insertCopiedRows();
  EXPECT_EQ(s->TSS->rowCount(), 24);
  EXPECT_EQ(s->TSS->text(2, 4), QString());
  // After another screen's copy, paste does nothing.
  shell::codingsheet::sheetCopyState().sheetCode = QStringLiteral("G5");
  s->insertCopiedRows();
  EXPECT_EQ(s->TSS->rowCount(), 24);
  ASSERT_TRUE(s->requestClose(ui::Screen::CloseReason::Code));
  const auto rows = db.query("SELECT キー, 記号, ＳＥＱ, 杭先端, 本数, 区分Ｐ９ FROM 杭拾い ORDER BY キー");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text("ＳＥＱ"), "");
  EXPECT_EQ(rows[3].text("杭先端"), "25000");
  EXPECT_EQ(rows[4].text("キー"), "5");
  EXPECT_EQ(rows[4].text("区分Ｐ９"), "P9");
}

// 印刷 prints the take-off as the screen shows it: the proof list reads the table, so the
// active line and the rest of the grid are written first, also with the simple check off.
TEST_F(PileScreens, PrintWritesTheTakeoffFirst) {
  std::vector<std::string> printed;
  Form_A02_01_Sub::printHook() = [&](project::screens::ScreenContext& c, int kind) {
    EXPECT_EQ(kind, 3);
    for (const auto& r : c.project.query("SELECT 記号, 本数 FROM 杭拾い ORDER BY キー"))
      printed.push_back(shell::trimSpaces(r.text("記号")) + ":" + shell::trimSpaces(r.text("本数")));
  };
  {
    auto s = open();
    s->show();
    QApplication::processEvents();
    s->selectRows(4, 4);
    s->showRow();
    QLineEdit* mark = s->box("imTxt_Kigou");
    QTest::mouseClick(mark, Qt::LeftButton, {}, mark->rect().center());
    ui::typeText(QStringLiteral("P2"), mark);
    QLineEdit* count = s->box("imTxt_Hon");
    QTest::mouseClick(count, Qt::LeftButton, {}, count->rect().center());
    ui::typeText(QStringLiteral("5"), count);
    ASSERT_TRUE(s->cmdPrint->isVisible());
    QTest::mouseClick(s->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<std::string>{"P1:2", "P2:1", "P1:3", "P2:5"}));
    ASSERT_TRUE(s->requestClose(ui::Screen::CloseReason::Code));
  }
  Form_A02_01_Sub::printHook() = {};
}

// 杭リスト and 杭拾い pressed again while their screen is open bring that screen to the front,
// and no second one is opened.
TEST_F(PileScreens, PressedAgainTheOpenScreenComesToTheFront) {
  ui::MdiFrame frame;
  frame.resize(1300, 740);
  frame.show();
  ctx.frame = &frame;
  registerScreens({});
  struct Unregister {
    ~Unregister() {
      for (const char* c : {"杭リスト", "杭拾い", "杭ﾃﾞｰﾀ作成"}) earthwork::screens::registerSheetAction(c, {});
    }
  } unregister;
  for (const char* caption : {"杭拾い", "杭リスト"}) {
    SCOPED_TRACE(caption);
    earthwork::screens::sheetAction(caption)(ctx, 0);
    ui::Screen* opened = frame.activeScreen();
    ASSERT_NE(opened, nullptr);
    auto* other = new ui::Screen(QStringLiteral("Other"));
    ctx.show(other);
    ASSERT_EQ(frame.activeScreen(), other);
    earthwork::screens::sheetAction(caption)(ctx, 0);
    EXPECT_EQ(frame.activeScreen(), opened);
    EXPECT_EQ(frame.screens().findAll(opened->objectName()).size(), 1);
    other->requestClose(ui::Screen::CloseReason::Code);
  }
}

// Every row command works on the rows under the busy pointer and gives the ordinary one back.
TEST_F(PileScreens, RowCommandsWorkUnderTheBusyPointer) {
  auto s = open();
  struct Case {
    const char* what;
    void (Form_A02_01_Sub::*run)();
  } cases[] = {
      {"ｺﾋﾟｰ", &Form_A02_01_Sub::copyRows},         {"行挿入（ｺﾋﾟｰ）", &Form_A02_01_Sub::insertCopiedRows},
      {"行挿入（空白）", &Form_A02_01_Sub::insertBlankRows}, {"切り取り", &Form_A02_01_Sub::cutRows},
      {"行追加", &Form_A02_01_Sub::addRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->selectRows(1, 2);
    tests::GridPointers cells(*s->TSS);
    (s.get()->*c.run)();
    EXPECT_TRUE(cells.allBusy()) << cells.busy << " of " << cells.changes;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// A mark is kept left-aligned in its eight characters, half-width kana as one character each.
TEST_F(PileScreens, AMarkIsPaddedToEightCharacters) {
  auto s = open();
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{"P3", "P3      "}, {"ｸｲ1", "ｸｲ1     "}, {"ｸｲｸｲ", "ｸｲｸｲ    "}, {" P4", "P4      "}};
  int r = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ++r;
    s->selectRows(r, r);
    s->showRow();
    s->box("imTxt_Kigou")->setText(QString::fromUtf8(c.typed));
    s->storeRow();
    EXPECT_EQ(s->TSS->text(r, 2).toStdString(), c.kept);
  }
  ASSERT_TRUE(s->requestClose(ui::Screen::CloseReason::Code));
  const auto rows = db.query("SELECT 記号 FROM 杭拾い ORDER BY キー");
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(rows[i].text("記号"), cases[i].kept);
}

// A blank row's boxes hold blanks of their length: a click into a box and the keys typed go in.
// What an input method commits into a box, and what is pasted or dropped, goes in as its keys
// would.
TEST_F(PileScreens, TheBoxesOfABlankRowTakeTyping) {
  auto s = open();
  s->show();
  QApplication::processEvents();
  s->selectRows(5, 5);
  s->showRow();
  EXPECT_EQ(s->box("imTxt_Kigou")->text(), QStringLiteral("        "));
  const std::pair<const char*, QString> typed[] = {
      {"imTxt_Kigou", QStringLiteral("P1")}, {"imTxt_Sentan", QStringLiteral("20000")},
      {"imTxt_Tentan", QStringLiteral("2000")}, {"imTxt_Hon", QStringLiteral("12")}};
  for (const auto& [control, text] : typed) {
    QLineEdit* e = s->box(control);
    QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
    ui::typeText(text, e);
    EXPECT_EQ(e->text().trimmed(), text) << control;
  }
  s->TSS->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s->TSS->text(5, 2), QStringLiteral("P1      "));
  EXPECT_EQ(s->TSS->text(5, 3), QStringLiteral(" 12"));
  tests::expectEveryBoxTakesTypingOverPadding(*s, "Form_A02_01_Sub");
  EXPECT_GT(tests::expectEveryBoxTakesCommitsAsTyped(*s, "Form_A02_01_Sub"), 0);
  EXPECT_GT(tests::expectEveryBoxTakesPastesAsTyped(*s, "Form_A02_01_Sub"), 0);
}

TEST_F(PileScreens, DeletingKeepsTwentyRowsAndAFailedSaveKeepsTheScreen) {
  auto s = open();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("行目までを削除します")}, ui::Answer::Yes);
  s->selectRows(1, 22);
  s->deleteRows();
  EXPECT_EQ(s->TSS->rowCount(), 20);
  EXPECT_TRUE(messages.verify()) << messages.report();
  // A failing save keeps the screen, and the table as it was.
  s->box("imTxt_Kigou")->setText(QStringLiteral("P2"));
  s->storeRow();
  db.exec("CREATE TRIGGER refuse BEFORE INSERT ON 杭拾い BEGIN SELECT RAISE(ABORT, 'refused'); END");
  ui::ScriptedMessages errors;
  errors.expect({QString(), QStringLiteral("refused")});
  EXPECT_FALSE(s->requestClose(ui::Screen::CloseReason::Code));
  EXPECT_EQ(db.query("SELECT * FROM 杭拾い").size(), 3u);
  db.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(s->requestClose(ui::Screen::CloseReason::Code));
  EXPECT_EQ(db.query("SELECT * FROM 杭拾い").size(), 1u);
}

TEST_F(PileScreens, DataDialog) {
  Form_A06_New4 d(ctx, std::nullopt);
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  d.imText1->setText(QStringLiteral("杭工事"));
  d.imText2->setFocus();
  ui::typeText(QStringLiteral("1a0"), d.imText2);
  EXPECT_EQ(d.imText2->text(), QStringLiteral("10"));
  ui::ScriptedMessages rebar;
  rebar.expect({QString(), QStringLiteral("鉄筋ロス率を入力してください")});
  d.ok();
  EXPECT_TRUE(rebar.verify()) << rebar.report();
  EXPECT_EQ(storedRate("5"), QStringLiteral("5"));
  EXPECT_EQ(storedRate("5.5"), QStringLiteral("0"));
  EXPECT_EQ(storedRate(""), QString());
  // A guide file without the rates leaves both boxes empty, to be filled.
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  EXPECT_EQ(storedRate(guide.Guide_Read(kPileSection, kConcreteLossKey)), QString());
  guide.Guide_Write(kPileSection, kRebarLossKey, "12");
  EXPECT_EQ(storedRate(guide.Guide_Read(kPileSection, kRebarLossKey)), QStringLiteral("12"));
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(ui::enterFrom(d.imText3), QStringLiteral("imText1"));
  EXPECT_EQ(ui::enterFrom(d.imText1, true), QStringLiteral("imText3"));
  tests::saveScreenshot(d, QStringLiteral("Form_A06_New4"));
}

// A run stopped by input errors says so with one message and shows the main screen again; the
// findings wait for the pile error list of the main screen, which is not opened from here.
TEST_F(PileScreens, InputErrorsAreSaidAndTheMainScreenShownAgain) {
  int opened = 0;
  earthwork::screens::registerSheetAction("杭ｴﾗｰ表示", [&opened](project::screens::ScreenContext&, int) { ++opened; });
  PileRunResult r;
  r.outcome = PileRunOutcome::Findings;
  r.findings = 3;
  r.message = kInputErrorsText;
  Form_A06_New4 d(ctx, std::nullopt);
  int refreshed = 0;
  d.refreshed = [&refreshed] { ++refreshed; };
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("入力エラーがあるため、計算を中止します。"), ui::Icon::Exclamation, ui::Buttons::Ok});
  d.ended(r, QStringLiteral("杭工事"));
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(opened, 0);
  earthwork::screens::registerSheetAction("杭ｴﾗｰ表示", {});
}

// The typed rates become the next defaults only when the run goes ahead: a full slot list or a
// lock held by another user leaves the stored ones; a run stopped by input errors keeps them.
TEST(PileDataDialog, TheRatesAreKeptOnlyForARunThatGoesAhead) {
  tests::ServerFixture server;
  platform::db::Connection db = server.project();
  db.exec("INSERT INTO 杭リスト (キー, 区分Ｐ１, 記号, 形状コード) VALUES (1, 'P1', 'P1', 'X')");
  for (int n = 1; n <= 20; ++n) {
    db.exec("DELETE FROM 手拾い一覧 WHERE キー = ?1", {platform::db::val(n)});
    db.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 拾い印刷タイトル) VALUES (?1, 0, 0, 0, 0, '', '')",
            {platform::db::val(n)});
  }
  if (db.query("SELECT キー FROM 物件排他").empty()) db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks{db, "tester", prompt};
  project::ScreenLocks other{db, "u2", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
  const auto iniPath = server.root().parent_path() / "VODIRIDA.ini";
  struct Case {
    const char* what;
    std::function<void()> before;
    QString said;
    const char* concrete;
    const char* rebar;
  };
  const Case cases[] = {
      {"twenty sheets", [&] { db.exec("UPDATE 手拾い一覧 SET 使用 = 1"); }, QStringLiteral("拾いデータは"), "5", "3"},
      {"lock held", [&] { ASSERT_TRUE(other.Haita_Set(58)); }, QStringLiteral("｢u2｣ が ｢杭拾い｣ 画面を編集中です。"), "5", "3"},
      {"run goes ahead", [] {}, QStringLiteral("入力エラーがあるため、計算を中止します。"), "7", "9"},
  };
  for (const Case& c : cases) {
    db.exec("UPDATE 手拾い一覧 SET 使用 = 0");
    other.Haita_Clear(58);
    {
      shell::guide::GuideSettings guide(iniPath);
      guide.Guide_Write(kPileSection, kConcreteLossKey, "5");
      guide.Guide_Write(kPileSection, kRebarLossKey, "3");
    }
    c.before();
    Form_A06_New4 d(ctx, shell::guide::GuideSettings(iniPath));
    d.imText1->setText(QStringLiteral("杭工事"));
    d.imText2->setText(QStringLiteral("7"));
    d.imText3->setText(QStringLiteral("9"));
    ui::ScriptedMessages messages;
    messages.expect({QString(), c.said, ui::Icon::Exclamation});
    d.ok();
    EXPECT_TRUE(messages.verify()) << c.what << ": " << messages.report();
    shell::guide::GuideSettings guide(iniPath);
    EXPECT_EQ(guide.Guide_Read(kPileSection, kConcreteLossKey), c.concrete) << c.what;
    EXPECT_EQ(guide.Guide_Read(kPileSection, kRebarLossKey), c.rebar) << c.what;
  }
}

}  // namespace
}  // namespace estimator::earthwork::piles::screens

namespace estimator::lists::pile::screens {
namespace {

class PileListScreen : public ::testing::Test, public tests::PileDb {
 protected:
  PileListScreen() {
    pile(1, {{"記号", "P1      "}, {"ＳＥＱ", "1"}, {"形状コード", "B"}, {"直径２", "1000"}, {"主筋脚材種", "S"}});
    pile(2, {{"記号", "P2      "}, {"ＳＥＱ", "2"}});
    pile(3, {{"記号", "P3      "}, {"ＳＥＱ", "3"}, {"形状コード", "C"}});
  }
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
};

TEST_F(PileListScreen, PanelFollowsTheShapeAndSaves) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  EXPECT_EQ(s.windowTitle(), QStringLiteral("杭リスト"));
  EXPECT_EQ(s.TSS->rowCount(), 52);
  EXPECT_EQ(s.fieldText("imTxt_Tyokei2"), QStringLiteral("1000"));
  EXPECT_EQ(s.fieldText("Cmb_Zaishu(1)"), QStringLiteral("S:"));  // the entry of the code
  EXPECT_FALSE(s.field("imTxt_Tyokei1")->isEnabled());
  s.show();
  QApplication::processEvents();
  EXPECT_EQ(ui::enterFrom(s.field("imTxt_Keijou")), QStringLiteral("imTxt_Tyokei2"));
  EXPECT_EQ(ui::enterFrom(s.field("imTxt_Takasa4")), QStringLiteral("imTxt_Ue_Tei"));
  // The shape box takes "b" as "B" and refuses "1"; the concrete refuses digits.
  auto* shape = static_cast<QLineEdit*>(s.field("imTxt_Keijou"));
  shape->setFocus();
  shape->clear();
  {
    ui::ScriptedMessages said;
    said.expect({QStringLiteral("確認"), QStringLiteral("「1」は入力できません。\n")});
    ui::typeText(QStringLiteral("1b"), shape);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(shape->text(), QStringLiteral("B"));
  s.field("imTxt_Tyokei2")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s.picturePart(), "直径２");
  tests::saveScreenshot(s, QStringLiteral("Form_A02_222"));
  s.shapeChosen(3);
  EXPECT_TRUE(s.field("imTxt_Tyokei1")->isEnabled());
  tests::saveScreenshot(s, QStringLiteral("Form_A02_222_C"));
  // Copy rows 1-2 and paste at 1: the copies have no SEQ.
  s.selectRows(1, 2);
  s.copyRows();
  s.selectRows(1, 1);
  s.insertCopiedRows();
  EXPECT_EQ(s.TSS->text(1, 3), QString());
  EXPECT_EQ(s.TSS->rowCount(), 54);
  // SEQ search goes to the stored number.
  s.seekSeq({"3"});
  EXPECT_EQ(s.TSS->activeCell().row, 5);
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
  const auto rows = db.query("SELECT キー, 記号, ＳＥＱ, 形状コード FROM 杭リスト ORDER BY キー");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text("形状コード"), "C");
  EXPECT_EQ(rows[0].text("ＳＥＱ"), "");
  EXPECT_EQ(rows[2].text("ＳＥＱ"), "1");
}

// The list at the size it opens at, entered box by box with the guide file's texts: each box's
// guidance shows whole (形状's five lines among them), no bar appears and no button moves, so a
// click on 閉じる lands where it was aimed and closes.
TEST_F(PileListScreen, EveryGuidanceShowsWholeWithoutMovingTheButtons) {
  tests::TempDir dir;
  // Closed by its button, the screen deletes itself.
  QPointer<Form_A02_222> s = new Form_A02_222(ctx, shell::guide::GuideSettings(dir / "VODIRIDA.ini"));
  s->load();
  s->show();
  QApplication::processEvents();
  QApplication::setActiveWindow(s);
  QScrollArea* area = common::screens::faceScrollArea(*s);
  ASSERT_TRUE(area);
  // At the size that holds the face without bars, and as tall as it, not a pixel more.
  s->resize(s->width(), s->height() - (area->viewport()->height() - area->widget()->minimumSizeHint().height()));
  QApplication::processEvents();
  ASSERT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_EQ(tests::joined(tests::faultsAsBoxesTakeFocus(*s)), "");
  s->field("imTxt_Keijou")->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(s->SSPnl_Guid_Form->text().contains(QStringLiteral("C：拡頭拡底")));
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  tests::saveScreenshot(*s, QStringLiteral("Form_A02_222_shape_guidance"));
  QTest::mouseClick(s->SSCmd_Close, Qt::LeftButton);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!s || !s->isVisible()) << "the first click on 閉じる closes";
  delete s.data();
}

// Every box takes typing over its blanks, and what an input method commits, a paste and a drop
// as its keys.
TEST_F(PileListScreen, EveryBoxTakesTypingOverItsBlanks) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  s.shapeChosen(3);  // every box enabled
  tests::expectEveryBoxTakesTypingOverPadding(s, "Form_A02_222");
  EXPECT_GT(tests::expectEveryBoxTakesCommitsAsTyped(s, "Form_A02_222"), 0);
  EXPECT_GT(tests::expectEveryBoxTakesPastesAsTyped(s, "Form_A02_222"), 0);
}

TEST_F(PileListScreen, AnErrorLineOpensTheListOnItsRow) {
  const project::screens::SeqSeek seek{"3"};
  ASSERT_TRUE(showPileList(ctx, std::nullopt, &seek));
  Form_A02_222* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<Form_A02_222*>(w)) shown = f;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->TSS->activeCell().row, 3);
  EXPECT_EQ(shown->fieldText("imTxt_Kigou"), QStringLiteral("P3"));
  delete shown;
}

// The simple check of a row that holds data: a blank mark first, then the dimensions its shape
// needs (straight: 直径① and 余盛高; A: 直径①②, 頭高, 余盛高; B: 直径②③, 底高①②, 余盛高; C:
// all seven). No keeps the screen with 直径① focused (直径② for B), Yes lets it close.
TEST_F(PileListScreen, TheSimpleCheckAsksForTheDimensionsOfTheShape) {
  const std::vector<const char*> seven = {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa1",
                                          "imTxt_Takasa2", "imTxt_Takasa3", "imTxt_Takasa4"};
  struct Case {
    const char* shape;
    std::vector<const char*> filled;
    const char* focused;  // nullptr: nothing is missing, nothing asked
  };
  const Case cases[] = {
      {" ", {"imTxt_Tyokei1", "imTxt_Takasa4"}, nullptr},
      {" ", {"imTxt_Tyokei1"}, "imTxt_Tyokei1"},
      {"A", {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Takasa1", "imTxt_Takasa4"}, nullptr},
      {"A", {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Takasa4"}, "imTxt_Tyokei1"},
      {"B", {"imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa2", "imTxt_Takasa3", "imTxt_Takasa4"}, nullptr},
      {"B", {"imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa2", "imTxt_Takasa4"}, "imTxt_Tyokei2"},
      {"C", seven, nullptr},
      {"C", {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa1", "imTxt_Takasa2", "imTxt_Takasa4"},
       "imTxt_Tyokei1"},
  };
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  guide.Guide_Write(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey, "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.filled.size()));
    Form_A02_222 s(ctx, guide);
    s.load();
    s.show();
    QApplication::processEvents();
    s.selectRows(2, 2);
    s.Row_Show();
    static_cast<QLineEdit*>(s.field("imTxt_Keijou"))->setText(QString::fromUtf8(c.shape));
    for (const char* f : seven) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), std::string_view(f)) != c.filled.end();
      static_cast<QLineEdit*>(s.field(f))->setText(filled ? QStringLiteral("100") : QString());
    }
    s.Row_Set();
    if (!c.focused) {
      ui::ScriptedMessages none;
      EXPECT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
      EXPECT_TRUE(none.verify()) << none.report();
      continue;
    }
    {
      ui::ScriptedMessages asked;
      asked.expect({QStringLiteral("入力エラー"), QStringLiteral("断面寸法"), ui::Icon::Exclamation, ui::Buttons::YesNo},
                   ui::Answer::No);
      EXPECT_FALSE(s.requestClose(ui::Screen::CloseReason::Code));
      EXPECT_TRUE(asked.verify()) << asked.report();
      EXPECT_EQ(QApplication::focusWidget(), s.field(c.focused));
    }
    ui::ScriptedMessages asked;
    asked.expect({QStringLiteral("入力エラー"), QStringLiteral("断面寸法")}, ui::Answer::Yes);
    EXPECT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
    EXPECT_TRUE(asked.verify()) << asked.report();
  }
}

// Leaving a row with the check on: Yes to a finding lets the move happen without writing the
// table, No keeps the row; leaving a row that passes (here an empty one) writes the whole list.
TEST_F(PileListScreen, YesToTheCheckMovesOnWithoutSaving) {
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  guide.Guide_Write(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey, "1");
  Form_A02_222 s(ctx, guide);
  s.load();
  s.show();
  QApplication::processEvents();
  const auto spacers = [this] { return db.query("SELECT スペーサ個所 FROM 杭リスト WHERE キー = 2")[0].text("スペーサ個所"); };
  s.selectRows(2, 2);
  s.Row_Show();
  static_cast<QLineEdit*>(s.field("imTxt_Sp_Kasho"))->setText(QStringLiteral("4"));
  s.Row_Set();  // P2: a straight pile without 直径① and 余盛高
  for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    ui::ScriptedMessages asked;
    asked.expect({QStringLiteral("入力エラー"), QStringLiteral("断面寸法")}, answer);
    s.TSS->moveTo({4, 2});
    EXPECT_TRUE(asked.verify()) << asked.report();
    EXPECT_EQ(s.TSS->activeCell().row, answer == ui::Answer::Yes ? 4 : 2);
    EXPECT_TRUE(shell::isBlankText(spacers())) << (answer == ui::Answer::Yes ? "Yes" : "No");  // nothing written
  }
  {
    ui::ScriptedMessages none;
    s.TSS->moveTo({2, 2});
    EXPECT_TRUE(none.verify()) << none.report();
  }
  EXPECT_EQ(shell::trimSpaces(spacers()), "4");
  ui::ScriptedMessages closing;
  closing.expect({QStringLiteral("入力エラー"), QStringLiteral("断面寸法")}, ui::Answer::Yes);
  EXPECT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
  EXPECT_TRUE(closing.verify()) << closing.report();
}

// Each field shows the guidance of its group under the guide file's key of that group.
TEST_F(PileListScreen, EachFieldShowsTheGuidanceOfItsGroup) {
  const std::pair<const char*, const char*> fields[] = {
      {"imTxt_Kigou", "記号"},          {"imTxt_Keijou", "形状"},        {"imTxt_Tyokei2", "断面寸法"},
      {"imTxt_Takasa4", "断面寸法"},    {"Cmb_Zaishu(0)", "主筋"},       {"imTxt_Shu_Hon2", "主筋"},
      {"imTxt_Ue_Tei", "主筋"},         {"imTxt_Shita_Tei", "主筋"},     {"Cmb_Zaishu(3)", "フープ筋"},
      {"imTxt_Hu_Pitch1", "フープ筋"},  {"Cmb_Zaishu(4)", "補強フープ筋"}, {"imTxt_Ho_Pitch", "補強フープ筋"},
      {"imTxt_Sp_Kasho", "スペーサ"},   {"Cmb_Zaishu(7)", "その他鉄筋"},  {"imTxt_Snt_Nagasa4", "その他鉄筋"},
      {"imTxt_Tugite_Nagasa", "継手長さ"}, {"Cmb_CON", "コンクリート強度"}};
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  for (const auto& [field, key] : fields) guide.Guide_Write("G杭ﾘｽﾄ", key, std::string("説明：") + key);
  Form_A02_222 s(ctx, guide);
  s.load();
  s.show();
  QApplication::processEvents();
  s.shapeChosen(3);  // every field enabled
  for (const auto& [field, key] : fields) {
    s.field(field)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s.SSPnl_Guid_Form->text(), QStringLiteral("説明：") + QString::fromUtf8(key)) << field;
  }
  s.SSCmd_Keijou[2]->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(s.SSPnl_Guid_Form->text(), QStringLiteral("説明：形状"));
}

// The pop-up of the list holds the five row commands under the captions of this screen.
TEST_F(PileListScreen, ThePopUpHoldsTheRowCommands) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  EXPECT_EQ(tests::gridPopUp(s.TSS, 1, 2),
            (QStringList{QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"), QStringLiteral("行挿入(空白)(&H)"),
                         QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), QStringLiteral("行削除(&D)")}));
}

// A shape typed into its box greys the fields it leaves unused at once, before the box is left.
TEST_F(PileListScreen, ATypedShapeGreysItsUnusedFieldsAtOnce) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  s.selectRows(2, 2);
  s.Row_Show();
  auto* shape = static_cast<QLineEdit*>(s.field("imTxt_Keijou"));
  shape->setFocus();
  shape->clear();
  ui::typeText(QStringLiteral("b"), shape);
  EXPECT_EQ(QApplication::focusWidget(), shape);
  EXPECT_FALSE(s.field("imTxt_Tyokei1")->isEnabled());
  EXPECT_TRUE(s.field("imTxt_Tyokei3")->isEnabled());
  shape->clear();
  ui::typeText(QStringLiteral("c"), shape);
  EXPECT_TRUE(s.field("imTxt_Tyokei1")->isEnabled());
}

// The caption before a field (the label it belongs to), or none.
QLabel* captionOf(const Form_A02_222& s, std::string_view field) {
  for (QLabel* l : s.findChildren<QLabel*>())
    if (l->buddy() && l->buddy() == s.field(field)) return l;
  return nullptr;
}

QGroupBox* panelTitled(const Form_A02_222& s, const QString& title) {
  for (QGroupBox* g : s.findChildren<QGroupBox*>())
    if (g->title() == title) return g;
  return nullptr;
}

QStringList labelTexts(const QWidget* panel) {
  QStringList out;
  if (panel)
    for (const QLabel* l : panel->findChildren<QLabel*>())
      if (!l->text().isEmpty() && l->pixmap().isNull()) out << l->text();
  out.sort();
  return out;
}

// Each field carries the caption of its place; the shape picker's first tab is "無入力"; the
// bars' captions stand over their columns and before their rows.
TEST_F(PileListScreen, EveryFieldHasTheCaptionOfItsPlace) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  const std::pair<const char*, const char*> captions[] = {
      {"imTxt_Kigou", "記号"},     {"imTxt_Keijou", "形状"},   {"imTxt_Tyokei1", "直径①"}, {"imTxt_Tyokei2", "直径②"},
      {"imTxt_Tyokei3", "直径③"},  {"imTxt_Takasa1", "頭高"},  {"imTxt_Takasa2", "底高①"}, {"imTxt_Takasa3", "底高②"},
      {"imTxt_Takasa4", "余盛高"}, {"Cmb_Zaishu(0)", "杭頭"},  {"Cmb_Zaishu(1)", "杭脚"},  {"imTxt_Ue_Tei", "上部定着 長さ"},
      {"imTxt_Shita_Tei", "下部定着"}, {"Cmb_Zaishu(2)", "杭頭"}, {"Cmb_Zaishu(3)", "杭脚"}, {"Cmb_Zaishu(4)", "補強ﾌｰﾌﾟ筋"},
      {"imTxt_Sp_Kasho", "段あたり個所"}, {"imTxt_Sp_Pitch", "ﾋﾟｯﾁ"}, {"Cmb_Zaishu(5)", "鉄筋①"}, {"Cmb_Zaishu(8)", "鉄筋④"},
      {"imTxt_Tugite_Nagasa", "継手長さ"}, {"Cmb_CON", "ｺﾝｸﾘｰﾄ強度"}};
  for (const auto& [field, caption] : captions) {
    const QLabel* l = captionOf(s, field);
    EXPECT_EQ(l ? l->text() : QString(), QString::fromUtf8(caption)) << field;
  }
  EXPECT_EQ(s.SSCmd_Keijou[0]->text(), QStringLiteral("無入力"));
  EXPECT_TRUE(labelTexts(panelTitled(s, QStringLiteral("断面情報"))).contains(QStringLiteral("断面寸法(mm)")));
  const QStringList bars = labelTexts(panelTitled(s, QStringLiteral("鉄筋情報")));
  for (const char* t : {"主筋", "ﾌｰﾌﾟ筋", "スペーサ", "その他", "材種", "径", "本数", "ﾋﾟｯﾁ", "長さ"})
    EXPECT_TRUE(bars.contains(QString::fromUtf8(t))) << t << " in " << bars.join(QLatin1Char(' ')).toStdString();
  for (const char* t : {"主筋(頭)", "フープ(頭)", "定着(頭/脚)", "コンクリート", "その他①"})
    EXPECT_FALSE(bars.contains(QString::fromUtf8(t))) << t;
}

// A shape greys the captions of the fields it leaves unused with them, and gives them back.
TEST_F(PileListScreen, AShapeGreysTheCaptionsOfTheFieldsItLeavesUnused) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  const std::vector<const char*> fields = {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa1",
                                           "imTxt_Takasa2", "imTxt_Takasa3", "imTxt_Takasa4", "Cmb_Zaishu(0)",
                                           "imTxt_Shita_Tei", "Cmb_Zaishu(2)", "Cmb_Zaishu(1)"};
  for (int shape = 0; shape < 4; ++shape) {
    s.shapeChosen(shape);
    for (const char* f : fields) {
      const QLabel* l = captionOf(s, f);
      ASSERT_TRUE(l) << f;
      EXPECT_EQ(l->isEnabled(), s.field(f)->isEnabled()) << "shape " << shape << " " << f;
    }
  }
  s.shapeChosen(1);
  EXPECT_FALSE(captionOf(s, "imTxt_Tyokei3")->isEnabled());
  EXPECT_TRUE(captionOf(s, "imTxt_Tyokei1")->isEnabled());
}

int redPixels(const QLabel* picture) {
  const QImage img = picture->pixmap().toImage();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
    }
  return n;
}

// The two pictures follow the focus: a dimension draws its part in red in the section picture, a
// bar field its bar in the bar picture (the fields of one bar the same picture, each bar its own),
// any other field and the list neither.
TEST_F(PileListScreen, EachFieldDrawsItsPartInItsPicture) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  s.shapeChosen(3);  // every field in use
  auto* section = s.findChild<QLabel*>(QStringLiteral("SSPnl_Danmen_Picture1"));
  auto* bars = s.findChild<QLabel*>(QStringLiteral("SSPnl_Danmen_Picture2"));
  ASSERT_TRUE(section);
  ASSERT_TRUE(bars);
  const std::vector<std::vector<const char*>> barGroups = {
      {"Cmb_Zaishu(0)", "imTxt_Shu_Kei1", "imTxt_Shu_Hon1"}, {"Cmb_Zaishu(1)", "imTxt_Shu_Kei2", "imTxt_Shu_Hon2"},
      {"imTxt_Ue_Tei"}, {"imTxt_Shita_Tei"}, {"Cmb_Zaishu(2)", "imTxt_Hu_Kei1", "imTxt_Hu_Pitch1"},
      {"Cmb_Zaishu(3)", "imTxt_Hu_Kei2", "imTxt_Hu_Pitch2"}, {"Cmb_Zaishu(4)", "imTxt_Ho_Kei", "imTxt_Ho_Pitch"},
      {"imTxt_Sp_Kasho", "imTxt_Sp_Pitch"}};
  const auto enter = [&](const char* f) {
    s.field(f)->setFocus();
    QApplication::processEvents();
  };
  std::vector<QImage> seen;
  for (const auto& group : barGroups) {
    enter(group.front());
    const QImage first = bars->pixmap().toImage();
    EXPECT_GT(redPixels(bars), 0) << group.front();
    EXPECT_EQ(redPixels(section), 0) << group.front();
    for (const QImage& other : seen) EXPECT_NE(first, other) << group.front();
    seen.push_back(first);
    for (const char* f : group) {
      enter(f);
      EXPECT_EQ(bars->pixmap().toImage(), first) << f;
    }
  }
  for (const char* f : {"imTxt_Tyokei1", "imTxt_Tyokei3", "imTxt_Takasa1", "imTxt_Takasa4"}) {
    enter(f);
    EXPECT_GT(redPixels(section), 0) << f;
    EXPECT_EQ(redPixels(bars), 0) << f;
  }
  for (const char* f : {"imTxt_Kigou", "imTxt_Keijou", "Cmb_Zaishu(5)", "imTxt_Snt_Kei2", "imTxt_Tugite_Nagasa", "Cmb_CON"}) {
    enter(f);
    EXPECT_EQ(redPixels(section), 0) << f;
    EXPECT_EQ(redPixels(bars), 0) << f;
  }
  enter("imTxt_Shu_Kei1");
  tests::saveScreenshot(s, QStringLiteral("Form_A02_222_bars"));
}

// The list taking the focus empties the guidance and draws both pictures without a part.
TEST_F(PileListScreen, TheListInFocusShowsNoGuidanceAndNoPart) {
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  guide.Guide_Write("G杭ﾘｽﾄ", "断面寸法", "説明：断面寸法");
  guide.Guide_Write("G杭ﾘｽﾄ", "主筋", "説明：主筋");
  Form_A02_222 s(ctx, guide);
  s.load();
  s.show();
  QApplication::processEvents();
  auto* section = s.findChild<QLabel*>(QStringLiteral("SSPnl_Danmen_Picture1"));
  ASSERT_TRUE(section);
  for (const char* f : {"imTxt_Tyokei2", "imTxt_Shu_Kei2"}) {
    s.field(f)->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(s.SSPnl_Guid_Form->text().isEmpty()) << f;
    s.TSS->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s.SSPnl_Guid_Form->text(), QString()) << f;
    EXPECT_EQ(redPixels(section), 0) << f;
    EXPECT_EQ(s.picturePart(), "") << f;
    if (auto* bars = s.findChild<QLabel*>(QStringLiteral("SSPnl_Danmen_Picture2"))) {
      EXPECT_EQ(redPixels(bars), 0) << f;
    }
  }
}

// F7 in any field asks for a SEQ number and goes to its row, as on the list and on 閉じる.
TEST_F(PileListScreen, F7InAnyFieldSearchesTheSeq) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  s.shapeChosen(3);
  for (const char* f : {"imTxt_Kigou", "imTxt_Tyokei1", "imTxt_Snt_Hon4", "Cmb_Zaishu(3)", "Cmb_CON"}) {
    s.selectRows(1, 1);
    s.Row_Show();
    s.shapeChosen(3);
    s.field(f)->setFocus();
    QApplication::processEvents();
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_TRUE(dialogs.verify()) << f << ": " << dialogs.report();
    EXPECT_EQ(s.TSS->activeCell().row, 3) << f;
  }
}

// 記号 takes every single-byte character, half-width katakana among them, letters as typed;
// a double-byte one is refused.
TEST_F(PileListScreen, TheMarkTakesSingleByteCharacters) {
  const std::pair<const char*, bool> keys[] = {{"ｸ", true}, {"ｲ", true}, {"ﾟ", true}, {"1", true}, {"a", true},
                                               {"-", true}, {"杭", false}, {"Ａ", false}, {"ク", false}};
  for (const auto& [typed, taken] : keys)
    EXPECT_EQ(pileKey("imTxt_Kigou", QString::fromUtf8(typed).toStdU32String()[0]).has_value(), taken) << typed;
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  s.show();
  QApplication::processEvents();
  auto* mark = static_cast<QLineEdit*>(s.field("imTxt_Kigou"));
  mark->setFocus();
  mark->clear();
  ui::ScriptedMessages none;
  ui::typeText(QStringLiteral("ｸｲ1a"), mark);
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(mark->text(), QStringLiteral("ｸｲ1a"));
}

// The list keeps a mark left-aligned in its eight characters, half-width kana as one each, in
// the grid and in 杭リスト, as the take-off does.
TEST_F(PileListScreen, AMarkIsPaddedToEightCharacters) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"P4", "P4      "}, {"ｸｲ1", "ｸｲ1     "}, {"ｸｲｸｲｸｲｸｲ", "ｸｲｸｲｸｲｸｲ"}, {" P5", "P5      "}};
  int r = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ++r;
    s.selectRows(r, r);
    s.Row_Show();
    static_cast<QLineEdit*>(s.field("imTxt_Kigou"))->setText(QString::fromUtf8(c.typed));
    s.Row_Set();
    EXPECT_EQ(s.TSS->text(r, 2).toStdString(), c.kept);
  }
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
  const auto rows = db.query("SELECT 記号 FROM 杭リスト ORDER BY キー");
  ASSERT_EQ(rows.size(), 3 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(rows[3 + i].text("記号"), cases[i].kept);
}

// The question for a row without a mark moves no focus: after Yes the list goes on with the
// focus in it, after No it stays on the row, the focus where it was.
TEST_F(PileListScreen, TheMarkQuestionLeavesTheFocusWhereItWas) {
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  guide.Guide_Write(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey, "1");
  Form_A02_222 s(ctx, guide);
  s.load();
  s.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(&s);
  s.selectRows(4, 4);
  s.Row_Show();
  static_cast<QLineEdit*>(s.field("imTxt_Tyokei1"))->setText(QStringLiteral("1000"));
  s.Row_Set();
  s.TSS->setFocus();
  QApplication::processEvents();
  QWidget* const list = QApplication::focusWidget();
  ASSERT_TRUE(list);
  for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    s.selectRows(4, 4);
    ui::ScriptedMessages asked;
    asked.expect({QStringLiteral("入力エラー"), QStringLiteral("記号"), ui::Icon::Exclamation, ui::Buttons::YesNo}, answer);
    s.TSS->moveTo({5, 2});
    QApplication::processEvents();
    EXPECT_TRUE(asked.verify()) << asked.report();
    EXPECT_EQ(s.TSS->activeCell().row, answer == ui::Answer::Yes ? 5 : 4);
    EXPECT_EQ(QApplication::focusWidget(), list) << (answer == ui::Answer::Yes ? "Yes" : "No");
  }
}

// 印刷 prints the list as the screen shows it: the active row and the list are written first.
TEST_F(PileListScreen, PrintWritesTheListFirst) {
  std::vector<std::string> printed;
  Form_A02_222::printHook() = [&](project::screens::ScreenContext& c, int kind) {
    EXPECT_EQ(kind, 2);
    for (const auto& r : c.project.query("SELECT 記号 FROM 杭リスト ORDER BY キー")) printed.push_back(shell::trimSpaces(r.text("記号")));
  };
  {
    Form_A02_222 s(ctx, std::nullopt);
    s.load();
    s.show();
    QApplication::processEvents();
    s.selectRows(4, 4);
    s.Row_Show();
    auto* mark = static_cast<QLineEdit*>(s.field("imTxt_Kigou"));
    mark->setFocus();
    ui::typeText(QStringLiteral("P9"), mark);
    ASSERT_TRUE(s.cmdPrint->isVisible());
    QTest::mouseClick(s.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<std::string>{"P1", "P2", "P3", "P9"}));
    ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
  }
  Form_A02_222::printHook() = {};
}

// The screen colours of the guide file: 01 the four headings, 02 the section, bar and guidance
// panels, 03 the list panel, 04 the shape picker, 05 the captions, 06 閉じる, 07 the six row
// buttons, 08 the SEQ caption.
TEST_F(PileListScreen, TheScreenColoursOfTheGuideFile) {
  tests::TempDir dir;
  shell::guide::GuideSettings guide(dir / "VODIRIDA.ini");
  const char* values[] = {"&H000001", "&H000002", "&H000003", "&H000004", "&H000005", "&H000006", "&H000007", "&H000008"};
  for (int n = 1; n <= 8; ++n) guide.Guide_Write(shell::guide::kScreenSection, "配色0" + std::to_string(n), values[n - 1]);
  const auto colour = [](int n) { return QColor(n, 0, 0); };
  Form_A02_222 s(ctx, guide);
  s.load();
  s.show();
  QApplication::processEvents();
  const QString titles[] = {QStringLiteral("杭リスト一覧"), QStringLiteral("断面情報"), QStringLiteral("鉄筋情報"),
                            QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示")};
  for (const QString& t : titles) {
    QGroupBox* g = panelTitled(s, t);
    ASSERT_TRUE(g) << t.toStdString();
    EXPECT_TRUE(g->styleSheet().contains(colour(1).name())) << t.toStdString();
    EXPECT_EQ(g->palette().color(QPalette::Window), t == titles[0] ? colour(3) : colour(2)) << t.toStdString();
  }
  auto* shapes = s.findChild<QWidget*>(QStringLiteral("SSPnl_Keijou_From"));
  ASSERT_TRUE(shapes);
  EXPECT_EQ(shapes->palette().color(QPalette::Window), colour(4));
  EXPECT_EQ(captionOf(s, "imTxt_Tyokei1")->palette().color(QPalette::Window), colour(5));
  EXPECT_EQ(captionOf(s, "Cmb_Zaishu(0)")->palette().color(QPalette::Window), colour(5));
  EXPECT_EQ(s.SSCmd_Close->palette().color(QPalette::Button), colour(6));
  for (QPushButton* b : {s.cmdAddRow, s.cmdDelete, s.cmdInsert, s.cmdPaste, s.cmdCopy, s.cmdCut})
    EXPECT_EQ(b->palette().color(QPalette::Button), colour(7)) << b->text().toStdString();
  QLabel* seq = nullptr;
  for (QLabel* l : s.findChildren<QLabel*>())
    if (l->text() == QStringLiteral("SEQ")) seq = l;
  ASSERT_TRUE(seq);
  EXPECT_EQ(seq->palette().color(QPalette::Window), colour(8));
  tests::saveScreenshot(s, QStringLiteral("Form_A02_222_colours"));
}

TEST_F(PileListScreen, DeletingAllKeepsFiftyRows) {
  Form_A02_222 s(ctx, std::nullopt);
  s.load();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("行目までを削除します")}, ui::Answer::Yes);
  s.selectRows(1, 52);
  s.deleteRows();
  EXPECT_EQ(s.TSS->rowCount(), 50);
  EXPECT_TRUE(messages.verify()) << messages.report();
}

}  // namespace
}  // namespace estimator::lists::pile::screens

namespace estimator::earthwork::piles::screens {
namespace {

// A project brought from an older version: 杭リスト and 杭拾い with the old columns.
class OldPileList : public ::testing::Test {
 protected:
  OldPileList() {
    std::string cols = "キー int, ＳＥＱ varchar(4)";
    for (const auto& f : checks::piles::oldPileFields()) cols += std::string(", \"") + f.column + "\" varchar(" + std::to_string(f.width) + ")";
    db.exec("CREATE TABLE 杭リスト (" + cols + ")");
    db.exec("CREATE TABLE 杭拾い (キー int, 杭名 varchar(4), ＧＬ下 varchar(4), 基礎深さ varchar(4), 本数 varchar(3))");
    db.exec("CREATE TABLE エラーリスト (区分 varchar(2), エラーNO varchar(6))");
    tests::createTemplateTable(db, "物件排他");
    tests::createTemplateTable(db, "エラー排他");
    db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    for (int k = 1; k <= 3; ++k)
      db.exec("INSERT INTO 杭リスト (キー, 杭名, 杭径１, 主筋頭径, 主筋頭本数, 主筋脚径, 主筋脚本数) VALUES (?1, ?2, '1200', '25', '12', '25', '12')",
              {platform::db::val(k), "P" + std::to_string(k)});
    db.exec("INSERT INTO 杭拾い (キー, 杭名, ＧＬ下, 基礎深さ, 本数) VALUES (1, 'P9', '2000', '1500', '  2')");
  }
  tests::TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
};

TEST_F(OldPileList, CodingSheetLoadsAndSaves) {
  ASSERT_TRUE(lists::pile::oldPileLayout(db));
  Form_A02 s(ctx);
  ASSERT_TRUE(s.load());
  EXPECT_EQ(s.SS->rowCount(), 105);
  EXPECT_EQ(s.SS->text(1, 1), QStringLiteral("P"));
  EXPECT_EQ(s.SS->text(2, 3), QStringLiteral("P"));
  EXPECT_EQ(s.SS->text(2, 4), QStringLiteral("2"));
  s.show();
  QApplication::processEvents();
  tests::saveScreenshot(s, QStringLiteral("Form_A02"));
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
  const auto rows = db.query("SELECT キー, 杭名, 区分Ｐ１, 杭径１ FROM 杭リスト ORDER BY キー");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].text("杭名"), "P3  ");
  EXPECT_EQ(rows[2].text("区分Ｐ１"), "P1");
  EXPECT_EQ(rows[2].text("杭径１"), "1200");
}

// チェック has no action: no count is said, and the error list of the last calculation keeps its
// pile rows.
TEST_F(OldPileList, TheCheckButtonDoesNothing) {
  db.exec("INSERT INTO エラーリスト (区分, エラーNO) VALUES ('P1', 'P10010'), ('P9', 'P90010'), ('C1', 'C10010')");
  Form_A02 s(ctx);
  ASSERT_TRUE(s.load());
  s.SS->setText(1, 7, QStringLiteral("X"));  // a fault the check would count
  ui::ScriptedMessages none;
  s.Command4->click();
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(db.query("SELECT * FROM エラーリスト").size(), 3u);
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
}

// The caption block over the columns names each field where it lies, from the group down to
// the part: 杭径 / 杭頭 / ① over columns 7-10 and so on.
TEST_F(OldPileList, TheCaptionBlockStandsOverTheColumns) {
  Form_A02 s(ctx);
  ASSERT_TRUE(s.load());
  auto* strip = s.findChild<ui::HeadingStrip*>();
  ASSERT_TRUE(strip);
  // Each line's bands as "first-last caption".
  std::vector<QStringList> lines;
  for (const auto& line : strip->lines()) {
    QStringList bands;
    for (const ui::HeadingBand& b : line) bands << QStringLiteral("%1-%2 %3").arg(b.first).arg(b.last).arg(b.caption);
    lines.push_back(bands);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].join(QLatin1Char('|')),
            QStringLiteral("1-2 区　分|3-6 杭名|7-18 杭径|19-26 拡底高さ|27-34 主筋|35-37 継手|38-47 杭頭範囲|48-51 ハツリ|"
                           "52-61 フープ筋|62-63 ＳＰ|64-69 補強ﾌｰﾌﾟ|70-73 ＳＰ|74-76 定着|77-77 個"));
  EXPECT_EQ(lines[1].join(QLatin1Char('|')),
            QStringLiteral("7-10 杭頭|11-14 杭脚|15-18 拡底|19-22 ①|23-26 ②|27-30 杭頭|31-34 杭脚|38-42 主筋|43-47 ﾌｰﾌﾟ|"
                           "52-56 杭頭|57-61 杭脚|62-63 個所|64-65 径|66-69 ﾋﾟｯﾁ|70-73 ﾋﾟｯﾁ|74-76 長さ|77-77 所"));
  EXPECT_EQ(lines[2].join(QLatin1Char('|')),
            QStringLiteral("7-10 ①|11-14 ②|15-18 ③|27-28 径|29-30 本数|31-32 径|33-34 本数|52-53 径|54-56 ﾋﾟｯﾁ|57-58 径|59-61 ﾋﾟｯﾁ"));
  for (const QLabel* l : s.findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains(QStringLiteral("杭名 |"))) << "no legend line";
  s.show();
  QApplication::processEvents();
  tests::saveScreenshot(s, QStringLiteral("Form_A02_heading"));
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
}

// A key typed in columns 1 and 2 is not filtered and not written: the category stays "P1" and a
// printable key only moves the cursor on; from column 3 on, the fields take what they take.
TEST_F(OldPileList, TheCategoryColumnsTakeNoTyping) {
  Form_A02 s(ctx);
  ASSERT_TRUE(s.load());
  s.show();
  QApplication::processEvents();
  s.SS->setFocus();
  s.SS->moveTo({1, 1});
  ui::ScriptedMessages none;
  ui::typeText(QStringLiteral("x"), s.SS->view());
  EXPECT_EQ(s.SS->activeCell(), (ui::Cell{1, 2}));
  ui::typeText(QStringLiteral("杭"), s.SS->view());  // no printable one-byte key: nothing more
  EXPECT_EQ(s.SS->activeCell(), (ui::Cell{1, 2}));
  ui::typeText(QStringLiteral("y"), s.SS->view());
  EXPECT_EQ(s.SS->activeCell(), (ui::Cell{1, 3}));
  EXPECT_TRUE(none.verify()) << none.report();
  EXPECT_EQ(s.SS->text(1, 1), QStringLiteral("P"));
  EXPECT_EQ(s.SS->text(1, 2), QStringLiteral("1"));
  ui::typeText(QStringLiteral("q"), s.SS->view());
  EXPECT_EQ(s.SS->text(1, 3), QStringLiteral("Q"));
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
}

// Enter right-justifies the field under the cursor and moves on to the next field, also straight
// after a field typed full sent the cursor into the next field by itself.
TEST_F(OldPileList, EnterJustifiesTheFieldUnderTheCursorAndMovesOn) {
  Form_A02 s(ctx);
  ASSERT_TRUE(s.load());
  s.show();
  QApplication::processEvents();
  s.SS->setFocus();
  struct Case {
    int row;
    QString typed;  // typed from column 7, 杭径１
    int moveTo;     // 0: Enter where the typing left the cursor
    int enterAt;    // the column Enter comes in
    QString field;  // columns 7-10 after it
    int after;      // the column the cursor goes to
  };
  const Case cases[] = {
      {4, QStringLiteral("1200"), 0, 11, QStringLiteral("1200"), 15},  // typed full: on from 杭径２
      {5, QStringLiteral("1 2"), 8, 8, QStringLiteral("  12"), 11},    // 1, blank, 2, blank
      {6, QStringLiteral("800"), 0, 10, QStringLiteral(" 800"), 11},
  };
  ui::ScriptedMessages none;
  for (const Case& c : cases) {
    s.SS->moveTo({c.row, 7});
    ui::typeText(c.typed, s.SS->view());
    if (c.moveTo > 0) s.SS->moveTo({c.row, c.moveTo});
    EXPECT_EQ(s.SS->activeCell(), (ui::Cell{c.row, c.enterAt})) << c.row;
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, s.SS->view());
    QString field;
    for (int k = 7; k <= 10; ++k) field += s.SS->text(c.row, k).isEmpty() ? QStringLiteral(" ") : s.SS->text(c.row, k);
    EXPECT_EQ(field, c.field) << c.row;
    EXPECT_EQ(s.SS->activeCell(), (ui::Cell{c.row, c.after})) << c.row;
  }
  tests::saveScreenshot(s, QStringLiteral("Form_A02_enter"));
  EXPECT_TRUE(none.verify()) << none.report();
  ASSERT_TRUE(s.requestClose(ui::Screen::CloseReason::Code));
}

}  // namespace
}  // namespace estimator::earthwork::piles::screens
