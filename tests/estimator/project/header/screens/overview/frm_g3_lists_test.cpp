// The name lists behind page 3's buttons: the division editor and viewer, the exterior-works
// names in edit and view mode, their saves on closing and a failed save that keeps the edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g3_lists.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace tests;

// Tests of the lists behind page 3. Most build a list directly on the project's connection and
// work its controls without going through the page.
class NameListScreens : public OverviewFixture {
 protected:
  NameListScreens() {
    // Both tables start empty, so the row counts in the tests come from their own inserts and from
    // the saves alone.
    project.exec("DELETE FROM 物件概要３躯体区分");
    project.exec("DELETE FROM 物件概要３外構");
  }
  // The table name is joined into the statement because SQL cannot bind an identifier as a
  // parameter; the callers pass literals.
  std::int64_t count(const char* table) { return platform::db::asInt(project.query(std::string("SELECT count(*) FROM ") + table)[0][0]); }
};

// The grid has one row for each code, and row n is code n, whether the code is stored or not. The
// columns are selection, code, name, floor area and volume.
TEST_F(NameListScreens, TheDivisionEditorShowsEveryCodeAndSavesOnClosing) {
  project.exec(
      "INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES"
      " (1, '本体', 1200, 3000, 0), (2, '別棟', 300, 900, 1), (99, '外部', 10, 20, 1)");
  os::Frm_G3_S4_edit d(project);
  d.show();
  ui::Grid* g = d.vaSpread1;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("躯体区分名設定"));
  // Division 1 was stored with 選択区分 0 and is still shown as selected, in a locked cell: the user
  // cannot deselect it.
  EXPECT_EQ(g->text(1, 1), QStringLiteral("1"));
  EXPECT_TRUE(g->isLocked(1, 1));
  EXPECT_EQ(g->text(2, 3), QStringLiteral("別棟"));
  EXPECT_EQ(g->text(50, 2), QStringLiteral("50"));
  // Code 50 has no row in the table, so its area shows the default of 1.00.
  EXPECT_EQ(g->text(50, 4), QStringLiteral("1.00"));
  EXPECT_EQ(g->text(99, 3), QStringLiteral("外部"));
  EXPECT_EQ(g->activeCell().row, 1);
  EXPECT_EQ(g->activeCell().col, 3);
  tests::saveScreenshot(d, "Frm_G3_S4_edit");
  g->setText(3, 1, QStringLiteral("1"));
  // The apostrophe would end a string literal if the name were pasted into the SQL text. It has to
  // come back unchanged from the table.
  g->setText(3, 3, QStringLiteral("O'Brien棟"));
  g->setText(3, 4, QStringLiteral("0"));
  d.CmdClose->click();
  EXPECT_FALSE(d.isVisible());
  // Three rows were stored and 99 are there now: the save writes a row for each code of the grid,
  // not just for the edited ones.
  EXPECT_EQ(count("物件概要３躯体区分"), 99);
  EXPECT_EQ(platform::db::asText(project.query("SELECT 躯体区分名称 FROM 物件概要３躯体区分 WHERE 躯体区分コード = 3")[0][0]), "O'Brien棟");
  EXPECT_EQ(platform::db::asText(project.query("SELECT 選択区分 FROM 物件概要３躯体区分 WHERE 躯体区分コード = 3")[0][0]), "1");
}

// Each caption of the editor stands over its own column: the name, the floor area, the volume.
TEST_F(NameListScreens, TheDivisionEditorsCaptionsStandOverTheirColumns) {
  os::Frm_G3_S4_edit d(project);
  d.show();
  QApplication::processEvents();
  QTableView* view = d.vaSpread1->view();
  // The middle of a caption, across the dialog: a label's, or a heading's of the grid.
  const auto captionMiddle = [&](const QString& text) -> std::optional<int> {
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->isVisible() && l->text() == text) {
        // Where the text stands in the label, by its alignment.
        const int wide = l->fontMetrics().horizontalAdvance(text);
        const Qt::Alignment a = l->alignment();
        // The label may be wider than its text, so the middle of the text depends on the
        // alignment. In a label of 200 pixels with a text of 60, it is at 100 when centred, at 170
        // when right-aligned and at 30 otherwise.
        const int x = a & Qt::AlignHCenter ? l->width() / 2 : a & Qt::AlignRight ? l->width() - wide / 2 : wide / 2;
        return l->mapTo(&d, QPoint(x, 0)).x();
      }
    // A hidden heading is passed over, since its captions are not on the screen.
    QHeaderView* h = view->horizontalHeader();
    for (int c = 0; h->isVisible() && c < h->count(); ++c)
      if (h->model()->headerData(c, Qt::Horizontal).toString() == text)
        return h->mapTo(&d, QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, 0)).x();
    return std::nullopt;
  };
  for (const auto& [column, caption] : {std::pair{3, QStringLiteral("躯体区分名称")}, std::pair{4, QStringLiteral("延床面積(㎡)")},
                                        std::pair{5, QStringLiteral("延容積（m3)")}}) {
    const std::optional<int> middle = captionMiddle(caption);
    ASSERT_TRUE(middle) << caption.toStdString();
    // The grid counts its columns from 1 and the table view from 0, hence column - 1. Mapping from
    // the viewport takes in the row heading and the frame, so both positions are measured from the
    // dialog's left edge.
    const int left = view->viewport()->mapTo(&d, QPoint(view->columnViewportPosition(column - 1), 0)).x();
    EXPECT_GE(*middle, left) << caption.toStdString();
    // The right edge is excluded: a middle exactly on the border of two columns belongs to the
    // right one.
    EXPECT_LT(*middle, left + view->columnWidth(column - 1)) << caption.toStdString();
  }
}

TEST_F(NameListScreens, AFailedDivisionSaveKeepsTheEditorWithItsEdits) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (1, 'A', 1, 1, 1)");
  os::Frm_G3_S4_edit d(project);
  d.show();
  d.vaSpread1->setText(2, 3, QStringLiteral("別棟"));
  // Created after the dialog has read its rows, so loading is undisturbed and the first insert of
  // the save fails.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要３躯体区分 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要３躯体区分登録エラー"), ui::Icon::Critical});
    d.CmdClose->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.vaSpread1->text(2, 3), QStringLiteral("別棟"));
  // The save deletes the old rows before it inserts. One row left means that the delete was rolled
  // back together with the failed insert.
  EXPECT_EQ(count("物件概要３躯体区分"), 1);
  project.exec("DROP TRIGGER broken");
  // The second click saves from the same dialog, so the failed attempt must leave neither an open
  // transaction nor a disabled button behind.
  d.CmdClose->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(count("物件概要３躯体区分"), 99);
}

TEST_F(NameListScreens, TheViewerShowsTheSelectedDivisionsOnce) {
  // Codes 1, 2 and 5 are selected and 6 is not. The viewer packs its rows, so code 5 is in row 3
  // and row 4 is empty, whereas the editor keeps row and code equal.
  project.exec(
      "INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES"
      " (1, '本体', 1, 1, 1), (2, '別棟', 1, 1, 1), (5, '外部', 1, 1, 1), (6, '未使用', 1, 1, 0)");
  os::showDivisionViewer(project, nullptr);
  ASSERT_TRUE(os::Frm_G3_S4::isOpen());
  os::showDivisionViewer(project, nullptr);  // a second request does nothing
  const auto viewers = QApplication::topLevelWidgets();
  os::Frm_G3_S4* v = nullptr;
  int shown = 0;
  // The viewer is not returned by the call, so it is searched among the top-level windows.
  // Counting the hits proves that the second request made no second window.
  for (QWidget* w : viewers)
    if (auto* f = qobject_cast<os::Frm_G3_S4*>(w)) v = f, ++shown;
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(v->vaSpread1->text(3, 2), QStringLiteral("外部"));
  EXPECT_EQ(v->vaSpread1->text(4, 2), QString());
  // Ten rows stay visible although three are filled, so a short list keeps its height.
  EXPECT_EQ(ui::visibleRowCount(*v->vaSpread1), 10);
  EXPECT_TRUE(v->vaSpread1->isColumnHidden(3));
  tests::saveScreenshot(*v, "Frm_G3_S4");
  v->CmdClose->click();
  // isOpen is expected to be false only after the pending events have run.
  settle();
  EXPECT_FALSE(os::Frm_G3_S4::isOpen());
}

// Only "閉じる" saves the divisions: Escape and the close box leave the table as it was.
TEST_F(NameListScreens, TheDivisionEditorSavesOnlyByItsButton) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (1, 'A', 1, 1, 1)");
  struct Case {
    const char* how;
    std::function<void(os::Frm_G3_S4_edit&)> close;
  };
  const Case cases[] = {
      {"Escape", [](os::Frm_G3_S4_edit& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](os::Frm_G3_S4_edit& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    os::Frm_G3_S4_edit d(project);
    d.show();
    d.vaSpread1->setText(1, 3, QStringLiteral("変えた"));
    c.close(d);
    EXPECT_FALSE(d.isVisible());
    // A save would have left 99 rows, so a count of 1 and the old name together show that nothing
    // was written.
    EXPECT_EQ(count("物件概要３躯体区分"), 1);
    EXPECT_EQ(platform::db::asText(project.query("SELECT 躯体区分名称 FROM 物件概要３躯体区分")[0][0]), "A");
  }
}

// A delete that fails says so before the save's own message; nothing changes.
TEST_F(NameListScreens, AFailedDivisionDeleteNamesTheDeleteFirst) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (1, 'A', 1, 1, 1)");
  // Refusing the delete stops the save at its first step. The insert trigger of the earlier test
  // lets the delete pass and therefore brings only the second message.
  project.exec("CREATE TRIGGER locked BEFORE DELETE ON 物件概要３躯体区分 BEGIN SELECT RAISE(ABORT, 'locked'); END");
  os::Frm_G3_S4_edit d(project);
  d.show();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要３躯体区分削除エラー"), ui::Icon::Critical});
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要３躯体区分登録エラー"), ui::Icon::Critical});
    // One click gives both boxes in this order: first the step that failed, then the save as a
    // whole.
    d.CmdClose->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(count("物件概要３躯体区分"), 1);
  project.exec("DROP TRIGGER locked");
}

// The reference lists beside the input outlive the take-off screen that opened them.
TEST_F(NameListScreens, TheReferenceListsStayWhenTheirOpenerCloses) {
  // what labels the case in a failure; form is the object name by which the list is found again
  // for closing, since neither function returns its window.
  struct Case {
    const char* what;
    std::function<void(QWidget*)> open;
    std::function<bool()> isOpen;
    const char* form;
  };
  const Case cases[] = {
      {"divisions", [this](QWidget* w) { os::showDivisionViewer(project, w); }, [] { return os::Frm_G3_S4::isOpen(); }, "Frm_G3_S4"},
      {"exterior", [this](QWidget* w) { os::openExteriorNames(project, false, w); }, [] { return os::Frm_G3_S6::isOpen(); }, "Frm_G3_S6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The opener is a plain child of the frame. Deleting it also deletes its Qt children, so a
    // list that had it as parent would vanish with it.
    auto* screen = new QWidget(&frame);
    c.open(screen);
    ASSERT_TRUE(c.isOpen());
    delete screen;
    settle();
    EXPECT_TRUE(c.isOpen());
    // The list has to be closed here, because while one is open a further request does not make a
    // new one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(c.form)) w->close();
    settle();
    EXPECT_FALSE(c.isOpen());
  }
}

// Up to ten divisions the code and name columns fill the list without scroll bars; more keep them.
// Either way the caption stands over the names, not over the codes.
TEST_F(NameListScreens, TheViewerFitsItsColumnsUpToTenDivisions) {
  struct Case {
    int divisions;
    bool scrollBars;
  };
  // Ten is the last number that fits without scroll bars. Three shows a list that is partly
  // filled, and twelve one that needs scrolling.
  for (const Case c : {Case{3, false}, Case{10, false}, Case{12, true}}) {
    SCOPED_TRACE(c.divisions);
    // Each pass starts again from an empty table; otherwise the codes of the pass before would
    // still be there.
    project.exec("DELETE FROM 物件概要３躯体区分");
    for (int i = 1; i <= c.divisions; ++i)
      project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (?1, 'x', 1, 1, 1)",
                   {platform::db::val(i)});
    os::showDivisionViewer(project, nullptr);
    os::Frm_G3_S4* v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<os::Frm_G3_S4*>(w)) v = f;
    ASSERT_TRUE(v);
    QApplication::processEvents();
    QTableView* view = v->vaSpread1->view();
    const int columns = v->vaSpread1->columnWidthPixels(1) + v->vaSpread1->columnWidthPixels(2);
    if (!c.scrollBars) {
      EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      // Equality and not just enough room: the two columns must fill the viewport without a strip
      // at the right and without being cut.
      EXPECT_EQ(view->viewport()->width(), columns);
    } else {
      EXPECT_NE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    QLabel* caption = nullptr;
    for (QLabel* l : v->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("躯体区分名称")) caption = l;
    ASSERT_TRUE(caption);
    // Column 1 of the view, counted from 0, is the grid's column 2 with the names. The caption's
    // text has to start inside it.
    const int namesLeft = view->viewport()->mapTo(v, QPoint(view->columnViewportPosition(1), 0)).x();
    const int textLeft = caption->mapTo(v, caption->contentsRect().topLeft()).x();
    EXPECT_GE(textLeft, namesLeft);
    EXPECT_LT(textLeft, namesLeft + view->columnWidth(1));
    // Closed and settled in each pass, since showDivisionViewer does nothing while a viewer is
    // open and the next pass would measure the old one.
    v->close();
    settle();
  }
}

TEST_F(NameListScreens, ExteriorNamesInEditModeAreSavedOnClosing) {
  // The grid covers the codes 80 to 99 with row = code - 79, so 80 is in row 1, 85 in row 6 and 99
  // in row 20. Code 120 lies outside and gets no row.
  project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '舗装'), (85, '門'), (120, '無効')");
  // The constructor's flag means view mode, so false opens the names for editing.
  // openExteriorNames takes its flag the other way round: there true asks for the edit mode.
  os::Frm_G3_S6 d(project, false);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("外構名称設定"));
  EXPECT_EQ(d.SS->text(1, 2), QStringLiteral("舗装"));
  EXPECT_EQ(d.SS->text(6, 2), QStringLiteral("門"));
  EXPECT_EQ(d.SS->text(20, 1), QStringLiteral("99"));
  EXPECT_FALSE(d.SS->isLocked(1, 2));
  tests::saveScreenshot(d, "Frm_G3_S6");
  // Row 2 is code 81, which has no stored name yet. The apostrophe tests the same as in the
  // division editor.
  d.SS->setText(2, 2, QStringLiteral("O'植栽"));
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要３外構 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要３外構名称登録エラー"), ui::Icon::Critical});
    d.cmd_Close->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d.isVisible());
  // The three original rows, including code 120, are back after the failed save.
  EXPECT_EQ(count("物件概要３外構"), 3);
  project.exec("DROP TRIGGER broken");
  d.cmd_Close->click();
  EXPECT_FALSE(d.isVisible());
  // One row for each code from 80 to 99. The save replaces the whole table, which is why code 120
  // no longer exists afterwards.
  EXPECT_EQ(count("物件概要３外構"), 20);
  EXPECT_EQ(platform::db::asText(project.query("SELECT 名称 FROM 物件概要３外構 WHERE 外構コード = 81")[0][0]), "O'植栽");
  EXPECT_TRUE(project.query("SELECT 1 FROM 物件概要３外構 WHERE 外構コード = 120").empty());
}

// A save that keeps failing does not hold the user in the modal dialog: after the failure has
// been said, Escape or the close box leave it without saving, the names as they were.
TEST_F(NameListScreens, AfterAFailedSaveTheExteriorNamesCanBeLeft) {
  const struct Case {
    const char* name;
    std::function<void(os::Frm_G3_S6&)> leave;
  } cases[] = {
      {"Escape", [](os::Frm_G3_S6& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](os::Frm_G3_S6& d) { d.close(); }},
  };
  project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '舗装')");
  // The trigger stays for both passes, so the save cannot succeed in either of them, and each pass
  // gets a new dialog.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件概要３外構 BEGIN SELECT RAISE(ABORT, 'read only'); END");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::Frm_G3_S6 d(project, false);
    d.show();
    d.SS->setText(2, 2, QStringLiteral("植栽"));
    {
      ui::ScriptedMessages boxes;
      boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要３外構名称登録エラー"), ui::Icon::Critical});
      // This click has to fail first: the test is about leaving after a failure that has already
      // been reported.
      d.cmd_Close->click();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    ASSERT_TRUE(d.isVisible());  // the edits kept for another try
    {
      ui::ScriptedMessages boxes;  // said once: no second box
      c.leave(d);
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    EXPECT_FALSE(d.isVisible());
    // Only the row inserted at the start is there; a save on leaving would have written the other
    // codes as well.
    EXPECT_EQ(count("物件概要３外構"), 1);
  }
}

// Over the codes stands an empty grey caption as wide as their column, in both modes.
TEST_F(NameListScreens, TheExteriorCodesHaveAGreyCaption) {
  for (const bool view : {false, true}) {
    SCOPED_TRACE(view ? "view" : "edit");
    os::Frm_G3_S6 d(project, view);
    d.show();
    QApplication::processEvents();
    auto* caption = d.findChild<QLabel*>(QStringLiteral("codeCaption"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), QString());
    // A QLabel paints its palette's window colour only with this set, so checking the colour alone
    // would not prove that the grey is visible.
    EXPECT_TRUE(caption->autoFillBackground());
    EXPECT_EQ(caption->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(caption->width(), d.SS->columnWidthPixels(1));
  }
}

TEST_F(NameListScreens, ExteriorNamesInViewModeNeverWrite) {
  // A row outside the shown codes serves as a tell-tale: a save would remove it and write twenty
  // others, so the count of 1 at the end proves that closing wrote nothing.
  project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (120, '無効')");
  // Here false means view mode, and the window is shown without blocking, so the test goes on
  // while it is open.
  os::openExteriorNames(project, false, nullptr);
  ASSERT_TRUE(os::Frm_G3_S6::isOpen());
  {
    ui::ScriptedDialogs dialogs;  // open already: the edit mode is not offered
    // Asks for the edit mode while the viewer is open. No dialog is scripted, and the window found
    // afterwards still has the viewer's title and locked names.
    os::openExteriorNames(project, true, nullptr);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  os::Frm_G3_S6* v = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<os::Frm_G3_S6*>(w)) v = f;
  ASSERT_TRUE(v);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("外構名称"));
  EXPECT_TRUE(v->SS->isLocked(1, 2));
  v->cmd_Close->click();
  settle();
  EXPECT_FALSE(os::Frm_G3_S6::isOpen());
  EXPECT_EQ(count("物件概要３外構"), 1);
}

TEST_F(NameListScreens, PageThreeOffersTheDivisionAndExteriorButtons) {
  auto names = f.catalogue().open(estimator::project::kNameMaster);
  // Page 3 reads the project's material lists, so they are filled from the name master before the
  // page is opened.
  estimator::project::header::writeNewMaterialLists(project, names);
  os::Frm_G3* s = openThrough<os::Frm_G3>("Com_G3_Click", "Frm_G3");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Command4->isHidden());
  EXPECT_FALSE(s->Command6->isHidden());
  EXPECT_FALSE(s->Command5->isHidden());
  EXPECT_TRUE(s->Command3->isHidden());
  {
    ui::ScriptedDialogs dialogs;
    // The dialogs are scripted, so the clicks return instead of waiting in a modal loop. The order
    // is that of the clicks: the division editor, then the exterior names.
    dialogs.expectRun(QStringLiteral("Frm_G3_S4_edit"), true);
    dialogs.expectRun(QStringLiteral("Frm_G3_S6"), true);
    s->Command4->click();
    s->Command6->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
}

TEST_F(NameListScreens, TheExclusionsAreSavedByCloseAndDroppedByCancel) {
  auto names = f.catalogue().open(estimator::project::kNameMaster);
  estimator::project::header::writeNewMaterialLists(project, names);
  // Reads the stored exclusion of one concrete strength. The row must exist, which
  // writeNewMaterialLists above provides.
  const auto flag = [&](const char* code) {
    return platform::db::asText(project.query("SELECT 歩掛対象外 FROM 物件概要３コンクリート WHERE コンクリート強度 = ?1", {platform::db::val(code)})[0][0]);
  };
  {
    os::Frm_G3_S3 d(project);
    d.show();
    // Row 12 is the strength with code C. These checks tie the row number to the code, so that the
    // edit in column 3 can be looked up in the table under "C".
    EXPECT_EQ(d.vaSpread2->text(12, 1), QStringLiteral("C"));
    EXPECT_EQ(d.vaSpread2->text(12, 2), QStringLiteral("Fc51"));
    EXPECT_EQ(d.vaSpread2->backColour(12, 2), QColor(255, 255, 192));
    d.vaSpread2->setText(12, 3, QStringLiteral("1"));
    tests::saveScreenshot(d, "Frm_G3_S3");
    // The edited 1 is dropped with the dialog, and the flag read after this block is still 0.
    d.cmdCancel->click();
  }
  EXPECT_EQ(flag("C"), "0");
  {
    os::Frm_G3_S3 d(project);
    d.show();
    d.vaSpread2->setText(12, 3, QStringLiteral("1"));
    // The trigger sits on the formwork table, not on the concrete one, so the save fails after the
    // concrete flags have been updated. That makes it visible whether both belong to one
    // transaction.
    project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要３型枠 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    {
      ui::ScriptedMessages boxes;
      boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
      d.cmdOK->click();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(flag("C"), "0");  // the concrete flags were rolled back with the failed formwork ones
    project.exec("DROP TRIGGER broken");
    // The 1 typed before the failure is still in the grid, and this second click stores it.
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_EQ(flag("C"), "1");
  // Strength D was not edited, so its flag must still be 0: the save does not spread the exclusion
  // to other rows.
  EXPECT_EQ(flag("D"), "0");
}

}  // namespace
