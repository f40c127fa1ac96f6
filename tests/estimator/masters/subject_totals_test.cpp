// The subject lines of a hand take-off sheet: rows written under their row numbers and read back
// closed up, quantities and units as stored, the automatic creation from the sheet's rows, each
// rewrite whole or not at all; the editor opened by the sheet screen's "科目集計ﾒﾝﾃ" (the sheet
// screen stepping aside meanwhile), a failed write keeping the editor and its lines, and the
// name list copying into the matching column only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>

#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/masters/screens/subject_totals_screen.h"
#include "estimator/masters/subject_totals.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/print_settings_opener.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/context_menu.h"
#include "tests/support/table_clicks.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

namespace em = estimator::masters;
namespace ps = estimator::project::screens;
using estimator::earthwork::sheets::SheetKey;
using em::SubjectLine;
using em::screens::SubjectTotalsScreen;
using platform::db::Value;

class NullRegistry : public ps::OpenerRegistry {
 public:
  void registerScreen(std::string_view, ps::ScreenShow) override {}
  void registerForm(std::string_view, std::string_view, ps::ScreenShow) override {}
  void registerCommand(std::string_view, std::function<void(ps::ScreenContext&)>) override {}
};

class SubjectTotals : public ::testing::Test {
 protected:
  SubjectTotals() {
    server.addProject("甲");
    project.emplace(server.catalogue().open("Q80_甲"));
    locks.emplace(*project, server.user(), estimator::shell::ui_bridge::messagePrompt());
    ctx.emplace(ps::ScreenContext{*project, *locks, nullptr});
    ctx->openMaster = [this](std::string_view name) { return server.catalogue().open(name); };
    project->exec("DELETE FROM 土工事科目");
    project->exec("INSERT INTO 土工事科目 VALUES ('1', '掘削', NULL), ('2', '埋戻し', NULL), ('10', '残土', NULL)");
  }
  ~SubjectTotals() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<ui::Screen*>(w)) {
        ui::ScriptedMessages quiet;
        s->requestClose();
      }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::string one(const std::string& sql) { return platform::db::asText(project->query(sql)[0][0]); }
  std::string lines(int subject) {
    return one("SELECT group_concat(t, '|') FROM (SELECT 連番 || ':' || 材料名称 || ',' || 規格名称 || ',' || CAST(数量 AS REAL) || ',' || "
               "単位名称 || ',' || IFNULL(備考, '') AS t FROM 手拾い０３科目 WHERE 科目コード = " +
               std::to_string(subject) + " ORDER BY 連番)");
  }
  // The editor as the sheet screen's button opens it.
  SubjectTotalsScreen* open(int sheet = 3) {
    NullRegistry registry;
    em::screens::registerScreens(registry);
    auto action = estimator::earthwork::screens::sheetAction("科目集計ﾒﾝﾃ");
    EXPECT_TRUE(action);
    action(*ctx, sheet);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<SubjectTotalsScreen*>(w); s && s->isVisible()) return s;
    return nullptr;
  }
  tests::ManagerServer server;
  std::optional<platform::db::Connection> project;
  std::optional<estimator::project::ScreenLocks> locks;
  std::optional<ps::ScreenContext> ctx;
};

TEST_F(SubjectTotals, RowsAreWrittenUnderTheirNumbersAndReadBackClosedUp) {
  std::vector<SubjectLine> rows(5);
  rows[0] = {"根切り", "機械", "12.5", "ｍ３ｍ３", ""};  // the unit cut to its four bytes
  rows[1] = {"O'Brien", "", "abc", "", ""};             // an apostrophe kept, no number as 0
  rows[4] = {"", "", "", "", "備考だけ"};
  em::saveSubjectLines(*project, SheetKey(3), 2, rows);
  EXPECT_EQ(lines(2), "1:根切り,機械,12.5,ｍ３,|2:O'Brien,,0.0,,|5:,,0.0,,備考だけ");
  const std::vector<SubjectLine> back = em::readSubjectLines(*project, SheetKey(3), 2);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].quantity, "12.5");
  EXPECT_EQ(back[2].remark, "備考だけ");
  // Another subject's lines stay; a subject rewritten loses the lines it no longer has.
  em::saveSubjectLines(*project, SheetKey(3), 1, {{"a", "", "1", "", ""}});
  em::saveSubjectLines(*project, SheetKey(3), 2, {{"b", "", "", "", ""}});
  EXPECT_EQ(lines(2), "1:b,,0.0,,");
  EXPECT_EQ(lines(1), "1:a,,1.0,,");
}

TEST_F(SubjectTotals, AFailedRewriteLeavesTheLinesAsTheyWere) {
  em::saveSubjectLines(*project, SheetKey(3), 1, {{"元", "", "1", "", ""}});
  project->exec("CREATE TRIGGER refuse BEFORE INSERT ON 手拾い０３科目 WHEN NEW.連番 = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW(em::saveSubjectLines(*project, SheetKey(3), 1, {{"新", "", "", "", ""}, {"新2", "", "", "", ""}}));
  EXPECT_EQ(lines(1), "1:元,,1.0,,");
  project->exec("INSERT INTO 手拾い０３ (キー, メモ, 科目コード) VALUES (1, '見出し', 1), (2, '　二', 1)");
  EXPECT_ANY_THROW(em::createSubjectLines(*project, SheetKey(3)));
  EXPECT_EQ(lines(1), "1:元,,1.0,,");
}

TEST_F(SubjectTotals, TheAutomaticCreationTakesTheHeadingAboveEachRow) {
  em::saveSubjectLines(*project, SheetKey(3), 10, {{"古い", "", "", "", ""}});
  project->exec("INSERT INTO 手拾い０３ (キー, メモ, 行計, 単位, 科目コード) VALUES "
                "(1, '基礎根切り', NULL, NULL, 0), (2, '　機械掘削', 12.5, 'm3', 1), (3, NULL, 3, 'm3', 0), "
                "(4, ' 人力', NULL, NULL, 2), (5, '埋戻し', 4, 'm3', 1)");
  em::createSubjectLines(*project, SheetKey(3));
  EXPECT_EQ(lines(1), "1:基礎根切り,機械掘削,12.5,m3,|3:埋戻し,埋戻し,4.0,m3,");
  EXPECT_EQ(lines(2), "2:基礎根切り,人力,0.0,,");
  EXPECT_EQ(one("SELECT COUNT(*) FROM 手拾い０３科目 WHERE 科目コード = 10"), "0") << "every subject's lines are rebuilt";
}

TEST_F(SubjectTotals, TheSheetScreensButtonOpensTheEditorOverTheSheet) {
  std::vector<SubjectLine> many(150, SubjectLine{"名", "", "1", "", ""});
  em::saveSubjectLines(*project, SheetKey(3), 1, many);
  ui::Screen sheet(QStringLiteral("Form_A08"));
  sheet.display();
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  EXPECT_FALSE(sheet.isVisible()) << "the sheet screen steps aside";
  EXPECT_EQ(s->windowTitle(), QStringLiteral("科目集計メンテ"));
  EXPECT_EQ(s->cmbKam->count(), 3);
  EXPECT_EQ(s->cmbKam->itemText(2), QStringLiteral("残土"));
  EXPECT_EQ(s->subject(), 1);
  EXPECT_EQ(s->ss->rowCount(), 250);
  s->ss->setText(1, SubjectTotalsScreen::Quantity, QStringLiteral("7"));
  tests::saveScreenshot(*s, "Frm_科目集計メンテ");
  // Another subject: the shown one written first; an empty one has 100 rows.
  ASSERT_TRUE(s->choose(1));
  EXPECT_EQ(s->subject(), 2);
  EXPECT_EQ(s->ss->rowCount(), 100);
  EXPECT_EQ(one("SELECT CAST(数量 AS REAL) FROM 手拾い０３科目 WHERE 科目コード = 1 AND 連番 = 1"), "7");
  s->ss->setText(1, SubjectTotalsScreen::Material, QStringLiteral("a"));
  s->ss->setText(2, SubjectTotalsScreen::Material, QStringLiteral("b"));
  s->ss->setText(5, SubjectTotalsScreen::Material, QStringLiteral("e"));
  EXPECT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sheet.isVisible()) << "the sheet screen shows again";
  EXPECT_EQ(one("SELECT group_concat(連番) FROM 手拾い０３科目 WHERE 科目コード = 2"), "1,2,5");
  s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->choose(1));
  EXPECT_EQ(s->ss->text(3, 1), QStringLiteral("e")) << "the gaps close up";
}

// A failed write on choosing another subject keeps the editor, its subject and its lines; closing
// is never refused: a failed write is shown and the editor closes, the lines as they were.
TEST_F(SubjectTotals, AFailedWriteKeepsTheEditorItsSubjectAndItsLinesButClosingLetsItGo) {
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  const std::string before = lines(1);
  s->ss->setText(1, SubjectTotalsScreen::Material, QStringLiteral("残す"));
  project->exec("CREATE TRIGGER refuse BEFORE INSERT ON 手拾い０３科目 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("refused"), ui::Icon::Critical});
    EXPECT_FALSE(s->choose(2));
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->subject(), 1);
  EXPECT_EQ(s->ss->text(1, 1), QStringLiteral("残す"));
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("refused"), ui::Icon::Critical});
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<SubjectTotalsScreen*>(w)) {
      EXPECT_FALSE(open->isVisible());
    }
  project->exec("DROP TRIGGER refuse");
  EXPECT_EQ(lines(1), before);
}

TEST_F(SubjectTotals, PrintWritesThenOpensTheSheetsTotalsAndTheAutomaticCreationAsks) {
  std::vector<std::pair<ps::PrintSettingsKind, int>> printed;
  std::string atPrint;
  ps::registerPrintSettings([&](ps::ScreenContext&, ps::PrintSettingsKind kind, int key, QWidget*) {
    printed.emplace_back(kind, key);
    atPrint = lines(1);
  });
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Command4->isHidden());
  s->ss->setText(1, SubjectTotalsScreen::Material, QStringLiteral("印"));
  s->Command4->click();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].first, ps::PrintSettingsKind::ItemTotals);
  EXPECT_EQ(printed[0].second, 3);
  EXPECT_EQ(atPrint, "1:印,,0.0,,");
  project->exec("INSERT INTO 手拾い０３ (キー, メモ, 行計, 科目コード) VALUES (1, '見出し', 2, 1)");
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("拾いデータより科目データを自動作成します。よろしいですか？"), ui::Icon::Question, ui::Buttons::OkCancel},
                 ui::Answer::Cancel);
    s->autoCreate();
    EXPECT_EQ(s->ss->text(1, 1), QStringLiteral("印"));
    shown.expect({{}, QStringLiteral("自動作成"), ui::Icon::Question}, ui::Answer::Ok);
    s->autoCreate();
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_EQ(s->ss->text(1, 1), QStringLiteral("見出し"));
  EXPECT_EQ(s->ss->text(1, 2), QStringLiteral("見出し"));
  ps::registerPrintSettings({});
}

// Enter runs along the row and on to the next; Shift+Enter back; neither past the grid's ends.
TEST_F(SubjectTotals, EnterRunsAlongTheRowsAndStopsAtTheEnds) {
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  const int last = s->ss->rowCount();
  const struct {
    ui::Cell from;
    bool back;
    ui::Cell to;
  } cases[] = {{{1, 1}, false, {1, 2}}, {{1, 5}, false, {2, 1}}, {{last, 5}, false, {last, 5}},
               {{2, 1}, true, {1, 5}},  {{1, 3}, true, {1, 2}},  {{1, 1}, true, {1, 1}}};
  for (const auto& c : cases) {
    s->ss->setActiveCell(c.from);
    s->enterMove(c.back);
    EXPECT_EQ(s->ss->activeCell().row, c.to.row) << c.from.row << "," << c.from.col << (c.back ? " back" : "");
    EXPECT_EQ(s->ss->activeCell().col, c.to.col) << c.from.row << "," << c.from.col << (c.back ? " back" : "");
  }
}

// The entry of the right-click menu with this caption (null when missing).
QAction* menuItem(SubjectTotalsScreen* s, const char* caption) {
  for (QAction* a : s->mnu_RClick->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

// The right-click menu on whole rows: deleted rows close up with the row count kept, copied
// rows inserted in front of the active row.
TEST_F(SubjectTotals, WholeRowsAreDeletedAndInsertedFromTheMenu) {
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  const auto item = [s](const char* caption) { return menuItem(s, caption); };
  const auto column = [s] {
    QStringList out;
    for (int r = 1; r <= 5; ++r) out << s->ss->text(r, 1);
    return out.join(',');
  };
  for (int r = 1; r <= 4; ++r) s->ss->setText(r, 1, QString(QChar('a' + r - 1)));
  const int rows = s->ss->rowCount();
  s->ss->select(ui::Block::rows(2, 3));
  item("行削除（&D）")->trigger();
  EXPECT_EQ(column(), QStringLiteral("a,d,,,"));
  EXPECT_EQ(s->ss->rowCount(), rows);
  s->ss->select(ui::Block::rows(1, 1));
  item("ｺﾋﾟｰ（&C）")->trigger();
  s->ss->setActiveCell({2, 1});
  item("行挿入（ｺﾋﾟｰ）（&I）")->trigger();
  EXPECT_EQ(column(), QStringLiteral("a,a,d,,"));
}

// Copied whole rows are pasted where the active cell lies in a selection, over every column from
// the active row down; copied cells only onto a lone active cell.
TEST_F(SubjectTotals, CopiedRowsArePastedFromTheActiveRowWithinASelection) {
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  const auto item = [s](const char* caption) { return menuItem(s, caption); };
  const auto column = [s] {
    QStringList out;
    for (int r = 1; r <= 8; ++r) out << s->ss->text(r, 1) + s->ss->text(r, 2);
    return out.join(',').toStdString();
  };
  const struct {
    const char* what;
    ui::Cell active;
    ui::Block selection;
    bool select;
    std::string after;
  } cases[] = {
      {"a block of cells around the active cell", {5, 2}, {5, 2, 6, 3}, true, "aA,bB,,,aA,bB,,"},
      {"rows selected upward, the active row at the bottom", {6, 1}, ui::Block::rows(5, 6), true, "aA,bB,,,,aA,bB,"},
      {"the active cell outside the selection", {8, 1}, {5, 2, 6, 3}, true, "aA,bB,,,,,,"},
      {"no selection", {5, 1}, {}, false, "aA,bB,,,,,,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s->ss->clearText(ui::Block{1, 1, 8, 2});
    s->ss->setText(1, 1, QStringLiteral("a"));
    s->ss->setText(1, 2, QStringLiteral("A"));
    s->ss->setText(2, 1, QStringLiteral("b"));
    s->ss->setText(2, 2, QStringLiteral("B"));
    s->ss->select(ui::Block::rows(1, 2));
    item("ｺﾋﾟｰ（&C）")->trigger();
    s->ss->setActiveCell(c.active);
    if (c.select) s->ss->select(c.selection);
    item("貼り付け（&P）")->trigger();
    EXPECT_EQ(column(), c.after);
  }
}

// A cell reached by a click stands as one reached by the arrow keys: the click's cell is no
// selection. Cells copied or cut are pasted onto it, whole rows are not; a block picked by a
// Shift+click or by the row headers around the active cell takes whole rows, not cells. The
// cut's text is saved where it was pasted.
TEST_F(SubjectTotals, APasteOntoAClickedCellGoesInAsOntoOneReachedByTheKeys) {
  enum class Reach { Click, Keys, ShiftClick, RowHeader };
  const struct {
    const char* what;
    bool rowsCopied;  // picked by the row header, else a click on the cell
    Reach reach;      // how row 7 is reached
    bool pasted;
  } cases[] = {
      {"cells onto a clicked cell", false, Reach::Click, true},
      {"cells onto a cell reached by the keys", false, Reach::Keys, true},
      {"cells onto a Shift+click's block", false, Reach::ShiftClick, false},
      {"cells onto a row picked by its header", false, Reach::RowHeader, false},
      {"rows onto a clicked cell", true, Reach::Click, false},
      {"rows onto a cell reached by the keys", true, Reach::Keys, false},
      {"rows onto a Shift+click's block", true, Reach::ShiftClick, true},
      {"rows onto a row picked by its header", true, Reach::RowHeader, true},
  };
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  QTableView& v = *s->ss->view();
  const auto item = [s](const char* caption) { return menuItem(s, caption); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s->ss->clearText(ui::Block{1, 1, 10, 5});
    s->ss->setActiveCell({3, 1});
    ui::commitText(QStringLiteral("掘削土"), &v);
    s->ss->commitEditor();
    ASSERT_EQ(s->ss->text(3, 1), QStringLiteral("掘削土"));
    if (c.rowsCopied) tests::clickRowHeader(v, 3);
    else tests::clickCell(v, 3, 1);
    item("ｺﾋﾟｰ（&C）")->trigger();
    switch (c.reach) {
      case Reach::Click: tests::clickCell(v, 7, 1); break;
      case Reach::Keys:
        for (int i = 0; i < 4; ++i) ui::pressKey(Qt::Key_Down, Qt::NoModifier, &v);
        break;
      case Reach::ShiftClick:
        tests::clickCell(v, 6, 1);
        tests::clickCell(v, 7, 1, Qt::ShiftModifier);
        break;
      case Reach::RowHeader: tests::clickRowHeader(v, 7); break;
    }
    ASSERT_EQ(s->ss->activeCell(), (ui::Cell{7, 1}));
    item("貼り付け（&P）")->trigger();
    EXPECT_EQ(s->ss->text(7, 1), c.pasted ? QStringLiteral("掘削土") : QString());
  }

  // The way: typed in row 3, clicked, cut, row 7 clicked, pasted, closed.
  s->ss->clearText(ui::Block{1, 1, 10, 5});
  s->ss->setActiveCell({3, 1});
  ui::commitText(QStringLiteral("掘削土"), &v);
  s->ss->commitEditor();
  tests::clickCell(v, 3, 1);
  item("切り取り（&T）")->trigger();
  EXPECT_EQ(s->ss->text(3, 1), QString());
  tests::clickCell(v, 7, 1);
  item("貼り付け（&P）")->trigger();
  EXPECT_EQ(s->ss->text(7, 1), QStringLiteral("掘削土"));
  tests::saveScreenshot(*s, "Frm_科目集計メンテ_paste");
  ui::ScriptedMessages quiet;
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(quiet.shown().empty());
  EXPECT_EQ(lines(1), "7:掘削土,,0.0,,");
}

TEST_F(SubjectTotals, TheNameListCopiesIntoItsOwnColumnOnly) {
  auto master = server.catalogue().open(estimator::project::kEarthworkMaster);
  master.exec("DELETE FROM 土工事材料名称マスター");
  master.exec("INSERT INTO 土工事材料名称マスター VALUES (1, '砕石'), (2, '山砂')");
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  s->ss->setActiveCell({2, SubjectTotalsScreen::Material});
  s->reference(0);
  auto* list = s->referenceScreen();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->ss[0]->rowCount(), 20);
  EXPECT_EQ(list->ss[0]->text(2, 1), QStringLiteral("山砂"));
  EXPECT_TRUE(list->Option1[0]->isChecked());
  tests::saveScreenshot(*list, "Frm_土工事マスター参照");
  emit list->ss[0]->doubleClicked(2, 1);
  EXPECT_EQ(s->ss->text(2, 1), QStringLiteral("山砂"));
  s->ss->setActiveCell({3, SubjectTotalsScreen::Grade});
  emit list->ss[0]->doubleClicked(1, 1);
  EXPECT_EQ(s->ss->text(3, 2), QString()) << "a material name into the grade column does nothing";
  EXPECT_EQ(s->ss->text(3, 1), QString());
  EXPECT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<em::screens::EarthworkNamesReference*>(w) && w->isVisible()) << "the list goes with the editor";
}

}  // namespace

namespace {

// Enter on a list's option button steps that list's active row down, Shift+Enter up, never past
// its first or last row.
TEST_F(SubjectTotals, EnterOnAListsButtonStepsAlongItsNames) {
  SubjectTotalsScreen* s = open();
  ASSERT_TRUE(s);
  s->reference(1);
  auto* list = s->referenceScreen();
  ASSERT_TRUE(list);
  const int last = list->ss[1]->rowCount();
  const struct {
    int from;
    bool back;
    int to;
  } cases[] = {{1, false, 2}, {5, false, 6}, {last, false, last}, {5, true, 4}, {1, true, 1}};
  for (const auto& c : cases) {
    list->ss[1]->setActiveCell({c.from, 1});
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, c.back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(list->Option1[1], &press);
    EXPECT_EQ(list->ss[1]->activeCell().row, c.to) << "from " << c.from << (c.back ? " back" : "");
  }
  // The other list's button moves its own list.
  list->ss[0]->setActiveCell({3, 1});
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
  QApplication::sendEvent(list->Option1[0], &press);
  EXPECT_EQ(list->ss[0]->activeCell().row, 4);
}

}  // namespace

namespace {

// A project without subjects shows no subject, and its grid takes nothing: a click and keys, an
// input method's word, F2, a double-click and the pop-up's paste go nowhere, and the editor says
// why. With a subject, what a cell still holds in its open editor is written by every way of
// closing: 閉じる, the window's close box and the frame's close. Neither asks anything.
TEST_F(SubjectTotals, WithoutASubjectTheGridTakesNothingAndEveryCloseWritesWhatAShownSubjectHolds) {
  enum class Close { Button, Box, Frame };
  const struct {
    const char* what;
    bool subject;
    Close close;
  } cases[] = {
      {"no subject, 閉じる", false, Close::Button}, {"no subject, the close box", false, Close::Box},
      {"no subject, the frame", false, Close::Frame}, {"a subject, 閉じる", true, Close::Button},
      {"a subject, the close box", true, Close::Box},  {"a subject, the frame", true, Close::Frame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    project->exec("DELETE FROM 手拾い０３科目");
    project->exec("DELETE FROM 土工事科目");
    if (c.subject) project->exec("INSERT INTO 土工事科目 VALUES ('1', '掘削', NULL)");
    ui::MdiFrame frame;
    frame.resize(1300, 740);
    frame.show();
    QApplication::setActiveWindow(&frame);
    ctx->frame = &frame;
    NullRegistry registry;
    em::screens::registerScreens(registry);
    estimator::earthwork::screens::sheetAction("科目集計ﾒﾝﾃ")(*ctx, 3);
    auto* s = qobject_cast<SubjectTotalsScreen*>(frame.screens().find(QStringLiteral("Frm_科目集計メンテ")));
    ASSERT_TRUE(s);
    QTableView& v = *s->ss->view();
    auto* why = s->findChild<QLabel*>(QStringLiteral("lblNoSubject"));
    ui::ScriptedMessages shown;
    if (!c.subject) {
      EXPECT_EQ(s->cmbKam->count(), 0);
      EXPECT_EQ(s->subject(), 0);
      EXPECT_TRUE(s->isEnabled());
      EXPECT_TRUE(why && why->isVisible());
      if (why) {
        EXPECT_EQ(why->text(), QStringLiteral("科目が登録されていないため、入力できません。ｵﾌﾟｼｮﾝの「土工事科目設定」で科目を登録してから開き直してください。"));
      }
      tests::clickCell(v, 1, 1);
      ui::typeText(QStringLiteral("abc"));
      ui::typeText(QStringLiteral("abc"), &v);
      ui::commitText(QStringLiteral("掘削"));
      ui::commitText(QStringLiteral("掘削"), &v);
      ui::pressKey(Qt::Key_F2, Qt::NoModifier, &v);
      ui::typeText(QStringLiteral("d"), &v);
      QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, v.visualRect(v.model()->index(1, 0)).center());
      ui::typeText(QStringLiteral("e"));
      QGuiApplication::clipboard()->setText(QStringLiteral("貼付"));
      tests::popUpOf(
          s->ss,
          [&v] {
            QTest::mouseClick(v.viewport(), Qt::RightButton, {}, v.visualRect(v.model()->index(2, 0)).center());
            QApplication::processEvents();
          },
          QStringLiteral("貼り付け（&P）"));
      QApplication::processEvents();
      EXPECT_EQ(s->ss->lastRowWithData(), 0) << s->ss->text(1, 1).toStdString() << "|" << s->ss->text(2, 1).toStdString();
      if (c.close == Close::Button) tests::saveScreenshot(*s, "Frm_科目集計メンテ_no_subject");
    } else {
      if (why) {
        EXPECT_FALSE(why->isVisible());
      }
      tests::clickCell(v, 1, 1);
      ui::typeText(QStringLiteral("掘削土"));
      ASSERT_TRUE(s->ss->text(1, 1).isEmpty()) << "still in the cell's editor";
    }
    QPointer<SubjectTotalsScreen> alive(s);
    switch (c.close) {
      case Close::Button: QTest::mouseClick(s->Command1, Qt::LeftButton); break;
      case Close::Box: s->hostWindow()->close(); break;
      case Close::Frame: EXPECT_TRUE(frame.close()); break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.verify()) << shown.report();
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_EQ(one("SELECT COUNT(*) FROM 手拾い０３科目"), c.subject ? "1" : "0");
    if (c.subject) {
      EXPECT_EQ(lines(1), "1:掘削土,,0.0,,");
    }
    ctx->frame = nullptr;
  }
}

}  // namespace
