// The docking screens on a server root: the picker's lists and checks, the merge screen's
// question and run, the frame's command holding lock 39 and the marks while its screens are
// open, and the sheet docking's two lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "estimator/earthwork/docking/screens/sheet_docking_screens.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "tests/support/window_fit_checks.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "ui/widgets/window_fit.h"

namespace estimator::project::imports::docking::screens {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;

class DockingScreens : public ::testing::Test {
 protected:
  // The user has 甲 open.
  std::unique_ptr<db::Connection> openOwn() {
    server.state().ProjectDbName = own;
    auto b = server.basicInfo();
    tests::ManagerServer::setHolds(b, server.user(), 1, own, "");
    return std::make_unique<db::Connection>(server.catalogue().open(own));
  }
  int number() { return server.processingNumber(server.user()); }
  std::string reference() {
    auto b = server.basicInfo();
    const auto rows = b.query("SELECT 参照ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1", {db::val(server.user())});
    return db::asText(rows[0][0]);
  }
  std::string lock39() {
    const std::string column(Haita_ColumnName(kDockingLock));
    const auto rows = conn->query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1");
    return shell::trimSpaces(rows[0].text(column));
  }

  // The twenty free slots a new project's standards copy makes, in the open project and in
  // the other project (`theirs`), which uses two of them: "B" (key 3) and "A" (key 7), in that
  // output order.
  void twoSheetsToDock(db::Connection& theirs) {
    for (db::Connection* c : {conn.get(), &theirs})
      for (int k = 1; k <= 20; ++k) {
        c->exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 出力順２, 出力順新, 名称, 拾い印刷タイトル) VALUES (?1, 0, 0, 0, 0, '', '')", {db::val(k)});
        c->exec("INSERT INTO 手拾い排他 (キー, ユーザー名) VALUES (?1, '')", {db::val(k)});
      }
    theirs.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = 1, 名称 = 'B', 更新日 = '2024-01-01' WHERE キー = 3");
    theirs.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = 2, 名称 = 'A', 更新日 = '2024-02-01' WHERE キー = 7");
  }

  // Every window fitted as the program fits it (its size for its title among them).
  ui::WindowFitting fitting;
  tests::ManagerServer server;
  std::string own = server.addProject("甲");
  std::string other = server.addProject("乙", "", "2024/03/04");
  std::string third = server.addProject("丙", server.dataFolder("sub"));
  ProgramFlags flags;
  shell::element_names::ElementNames names;
  std::unique_ptr<db::Connection> conn = openOwn();
  FrameContext fc{server.state(), server.settings(), server.catalogue(), flags, names, conn};
  tests::ScriptedPrompt prompt;
  ScreenLocks locks{*conn, server.user(), prompt};
  project::screens::ScreenContext ctx{*conn, locks, nullptr};
};

TEST_F(DockingScreens, ThePickerListsChecksAndMarks) {
  frmDoc d(ctx, fc);
  d.load();
  EXPECT_EQ(d.cmbSrv->currentText(), QStringLiteral("(local)"));
  ASSERT_EQ(d.ImCombo->count(), 2);  // DATA and sub
  EXPECT_EQ(d.ImCombo->currentIndex(), 0);
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("乙"));  // newest first
  EXPECT_EQ(d.vaSpread1->text(2, 1), QStringLiteral("甲"));
  EXPECT_EQ(d.vaSpread1->rowCount(), 100);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("frmDoc"));
  tests::expectWindowFits(d, "frmDoc");
  {
    // A server that does not answer clears the lists; the login server fills them again.
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("指定したサーバー「NOWHERE」は、接続できません。"), ui::Icon::Critical});
    d.chooseServer(QStringLiteral("NOWHERE"));
    EXPECT_TRUE(messages.verify()) << messages.report();
    EXPECT_EQ(d.ImCombo->count(), 0);
    EXPECT_EQ(d.vaSpread1->rowCount(), 0);
    d.chooseServer(QStringLiteral("(local)"));
    EXPECT_EQ(d.ImCombo->count(), 2);
  }
  d.chooseFolder(1);
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("丙"));
  d.chooseFolder(0);
  d.sortProjects(1);  // names descending
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("甲"));

  // The open project itself is in use by the user.
  d.txtName->setText(QStringLiteral("甲"));
  {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("物件「Q80_甲」は"), ui::Icon::Exclamation});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  EXPECT_FALSE(d.handedOver);
  // An international-rebar project into one without.
  {
    db::Connection o = server.catalogue().open(other);
    o.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
  }
  d.txtName->setText(QStringLiteral("乙"));
  {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QString::fromUtf8(kOtherIntlText), ui::Icon::Exclamation});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  EXPECT_FALSE(d.handedOver);
  EXPECT_EQ(number(), 1);
  flags.IntlBarFlag = true;
  d.ok();
  ASSERT_TRUE(d.handedOver);
  EXPECT_EQ(d.handedOver->otherDb, other);
  EXPECT_EQ(number(), 5);
  EXPECT_EQ(reference(), other);
  // The other project is only read.
  db::Connection read = d.handedOver->link->openDatabase(other);
  EXPECT_EQ(read.query("SELECT COUNT(*) FROM 物件概要１").size(), 1u);
  EXPECT_THROW(read.exec("DELETE FROM 物件概要１"), std::exception);
}

// A server typed into the box is checked when the box is left; the box left unchanged checks
// nothing again.
TEST_F(DockingScreens, LeavingTheServerBoxChecksTheServerTyped) {
  frmDoc d(ctx, fc);
  d.load();
  d.show();
  QApplication::setActiveWindow(&d);
  d.cmbSrv->setFocus();
  QApplication::processEvents();
  {
    ui::ScriptedMessages none;
    d.txtName->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(none.verify()) << none.report();
    EXPECT_EQ(d.ImCombo->count(), 2);
  }
  d.cmbSrv->setFocus();
  QApplication::processEvents();
  d.cmbSrv->lineEdit()->selectAll();
  ui::typeText(QStringLiteral("NOWHERE"), d.cmbSrv->lineEdit());
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("は、接続できません。"), ui::Icon::Critical});
  d.txtName->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.ImCombo->count(), 0);
  EXPECT_EQ(d.vaSpread1->rowCount(), 0);
  EXPECT_EQ(d.cmbSrv->currentText(), QString());
  // Enter on a typed server checks it once.
  d.cmbSrv->setFocus();
  QApplication::processEvents();
  ui::typeText(QStringLiteral("NOWHERE"), d.cmbSrv->lineEdit());
  ui::ScriptedMessages once;
  once.expect({QString(), QStringLiteral("は、接続できません。"), ui::Icon::Critical});
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, d.cmbSrv->lineEdit());
  d.txtName->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(once.verify()) << once.report();
  // The login server typed again: its folders and projects again.
  d.cmbSrv->setFocus();
  QApplication::processEvents();
  ui::typeText(QStringLiteral("(local)"), d.cmbSrv->lineEdit());
  d.txtName->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(d.ImCombo->count(), 2);
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("乙"));
}

// A server that answers but whose register cannot be read: its folders, no projects, and the
// register's own message.
TEST_F(DockingScreens, ARegisterThatCannotBeReadIsSaid) {
  frmDoc d(ctx, fc);
  {
    auto b = server.basicInfo();
    b.exec("ALTER TABLE DATATBL RENAME TO DATATBL_gone");
  }
  {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("データベース名の取得に失敗しました."), ui::Icon::Critical});
    d.load();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  EXPECT_EQ(d.cmbSrv->currentText(), QStringLiteral("(local)"));
  EXPECT_EQ(d.ImCombo->count(), 2);
  EXPECT_EQ(d.vaSpread1->rowCount(), 0);
  EXPECT_EQ(d.txtName->text(), QString());
  auto b = server.basicInfo();
  b.exec("ALTER TABLE DATATBL_gone RENAME TO DATATBL");
}

TEST_F(DockingScreens, TheMergeScreenAsksForStandardsAndCopies) {
  {
    db::Connection o = server.catalogue().open(other);
    o.exec("INSERT INTO 柱リスト (キー, 記号, 階１, 階２) VALUES (3, 'C1', '1 ', '1 ')");
    o.exec("INSERT INTO 雑基準 (キー) VALUES (1)");
  }
  db::Connection source = server.catalogue().open(other);
  Frm_Dokkingu d(ctx, source, other);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ドッキングメニュー <乙>"));
  ASSERT_EQ(d.Check1.size(), 37u);
  d.selectAll(true);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("Frm_Dokkingu"));
  tests::expectWindowFits(d, "Frm_Dokkingu");
  d.selectAll(false);
  ui::ScriptedMessages none;
  d.ok();  // nothing ticked: no question
  EXPECT_TRUE(none.verify()) << none.report();
  d.Check1[5]->setChecked(true);
  d.Check1[14]->setChecked(true);
  {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QString::fromUtf8(kOverwriteQuestion), ui::Icon::Question, ui::Buttons::OkCancel}, ui::Answer::Cancel);
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  EXPECT_TRUE(conn->query("SELECT キー FROM 柱リスト").empty());
  d.Check1[5]->setChecked(false);
  {
    // Lists alone: no question; the end says what came over.
    ui::ScriptedMessages messages;
    messages.expect({QStringLiteral("確認"), QStringLiteral("ドッキングが終了しました。\n柱リスト：1 行追加"), ui::Icon::Information});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto rows = conn->query("SELECT キー, 記号 FROM 柱リスト");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].integer("キー"), 1);

  // The key limit is said as it arises.
  conn->exec("INSERT INTO 柱拾い (キー, 記号) VALUES (9999, 'A')");
  source.exec("INSERT INTO 柱拾い (キー, 記号) VALUES (1, 'B')");
  d.Check1[14]->setChecked(false);
  d.Check1[25]->setChecked(true);
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("柱拾いのＳＥＱが９９９９を超えたため"), ui::Icon::Exclamation});
  messages.expect({QStringLiteral("確認"), QStringLiteral("ドッキングが終了しました。\n柱拾い：追加なし\n取り込んだデータはありません。"),
                   ui::Icon::Information});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
}

// A stop of the run (the other project cannot say which tables it has) is said under
// "エラーメッセージ" and leaves the screen open for another try.
TEST_F(DockingScreens, AStoppedRunLeavesTheMergeScreenOpen) {
  const fs::path broken = server.root() / "broken.mdf";
  db::Connection unreadable = db::Connection::openFile(broken, false);
  unreadable.exec("CREATE TABLE 基礎拾い (キー INTEGER)");
  {
    std::ofstream out(broken, std::ios::binary | std::ios::trunc);
    out << std::string(8192, 'x');
  }
  Frm_Dokkingu d(ctx, unreadable, other);
  d.show();
  d.Check1[38]->setChecked(true);
  d.Check1[24]->setChecked(true);
  ui::ScriptedMessages messages;
  messages.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.isEnabled());
  EXPECT_NE(d.result(), QDialog::Accepted);
}

using Registry = tests::RecordedCommands;

TEST_F(DockingScreens, TheCommandHoldsTheLockAndTheMarksUntilTheScreensClose) {
  ui::ScriptedMessages messages;  // no box comes up
  Registry r;
  registerScreens(r, [this] { return &fc; });
  ASSERT_TRUE(r.commands.count("mnu_Dokkingu"));
  std::string lockInPicker, lockInMerge;
  int numberInMerge = 0;
  QString mergeTitle;
  QTimer::singleShot(0, [&] {
    auto* picker = qobject_cast<frmDoc*>(QApplication::activeModalWidget());
    if (!picker) return;
    lockInPicker = lock39();
    picker->txtName->setText(QStringLiteral("乙"));
    QTimer::singleShot(0, [&] {
      if (auto* merge = qobject_cast<Frm_Dokkingu*>(QApplication::activeModalWidget())) {
        lockInMerge = lock39();
        numberInMerge = number();
        mergeTitle = merge->windowTitle();
        merge->Command3->click();
      }
    });
    picker->ok();
  });
  r.commands.at("mnu_Dokkingu")(ctx);
  EXPECT_EQ(lockInPicker, server.user());
  EXPECT_EQ(lockInMerge, server.user());
  EXPECT_EQ(numberInMerge, 5);
  EXPECT_EQ(mergeTitle, QStringLiteral("ドッキングメニュー <乙>"));
  EXPECT_EQ(lock39(), "");
  EXPECT_EQ(number(), 1);
  EXPECT_EQ(reference(), "");

  // Cancel in the picker gives the lock back too.
  QTimer::singleShot(0, [] {
    if (auto* picker = qobject_cast<frmDoc*>(QApplication::activeModalWidget())) picker->cmdCancel->click();
  });
  r.commands.at("mnu_Dokkingu")(ctx);
  EXPECT_EQ(lock39(), "");
  EXPECT_TRUE(messages.verify()) << messages.report();
}

TEST_F(DockingScreens, SheetDockingListsProjectsAndSheets) {
  using earthwork::docking::screens::frmDoc2;
  using earthwork::docking::screens::Frm_Dokkingu2;
  ui::ScriptedMessages messages;  // no box comes up
  frmDoc2 d(ctx, fc);
  d.load();
  ASSERT_EQ(d.vaSpread1->lastRowWithData(), 1);  // not the open project, not the sub-folder's
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("乙"));
  EXPECT_EQ(d.txtName->text(), QStringLiteral("乙"));
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("frmDoc2"));
  tests::expectWindowFits(d, "frmDoc2");
  d.ok();
  EXPECT_EQ(d.handedOver, other);
  EXPECT_EQ(number(), 5);

  db::Connection o = server.catalogue().open(other);
  twoSheetsToDock(o);
  Frm_Dokkingu2 s(ctx, o, other);
  s.DataRead();
  ASSERT_EQ(s.ss->lastRowWithData(), 2);
  EXPECT_EQ(s.ss->text(1, 1), QStringLiteral("B"));
  EXPECT_EQ(s.ss->text(1, 4), QStringLiteral("03"));
  s.sortBy(1);  // newest first
  EXPECT_EQ(s.ss->text(1, 1), QStringLiteral("A"));
  s.sortBy(2);
  EXPECT_EQ(s.ss->text(1, 1), QStringLiteral("A"));
  s.sortBy(0);
  EXPECT_EQ(s.ss->text(1, 1), QStringLiteral("B"));
  s.show();
  QApplication::processEvents();
  tests::saveScreenshot(s, QStringLiteral("Frm_Dokkingu2"));
  tests::expectWindowFits(s, "Frm_Dokkingu2");
  s.ss->select(ui::Block::rows(1, 2));
  s.ok();
  EXPECT_EQ(s.result(), QDialog::Accepted);
  const auto used = conn->query("SELECT キー, 名称 FROM 手拾い一覧 WHERE 使用 = 1 ORDER BY キー");
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0].text("名称"), "B");
  EXPECT_EQ(used[1].integer("キー"), 2);
  EXPECT_TRUE(messages.verify()) << messages.report();

  // Docking them again, with a third sheet named as one of them: every chosen sheet comes in
  // under its own name, without a question, whether the project has the name already or two
  // chosen sheets share it (sheets are told apart by their slots, never by their names).
  o.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = 3, 名称 = 'A', 更新日 = '2024-03-01' WHERE キー = 9");
  Frm_Dokkingu2 again(ctx, o, other);
  again.DataRead();
  ASSERT_EQ(again.ss->lastRowWithData(), 3);
  again.ss->select(ui::Block::rows(1, 3));
  again.show();
  QApplication::processEvents();
  tests::saveScreenshot(again, QStringLiteral("Frm_Dokkingu2_same_names"));
  again.ok();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  std::vector<std::string> names;
  for (const auto& r : conn->query("SELECT 名称 FROM 手拾い一覧 WHERE 使用 = 1 ORDER BY 出力順")) names.push_back(r.text("名称"));
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "B", "A", "A"}));
  EXPECT_TRUE(messages.shown().empty()) << messages.report();
  EXPECT_TRUE(messages.verify()) << messages.report();
}


// The sheets docked are the rows picked as the list shows them, whole: the first row as the list
// opens, the row the arrow keys reach as the row clicked, a run picked by Shift+click, rows added
// by Ctrl+click; a Shift+click picks the run from the row the keys reached, as from a row
// clicked. A pick taken back by Ctrl+click, or dropped by a click below the rows, leaves
// nothing picked, and ＯＫ then docks nothing, says nothing and leaves the list open. (After the
// keys, ＯＫ had docked nothing; after a pick taken back, it docked the row taken back.)
TEST_F(DockingScreens, TheSheetsDockedAreTheRowsPickedByTheKeysAsByAClick) {
  using earthwork::docking::screens::Frm_Dokkingu2;
  db::Connection o = server.catalogue().open(other);
  twoSheetsToDock(o);
  o.exec("UPDATE 手拾い一覧 SET 使用 = 1, 出力順 = 3, 名称 = 'C', 更新日 = '2024-03-01' WHERE キー = 9");
  const auto key = [](Qt::Key k) { return [k](QTableView& v) { ui::pressKey(k, Qt::NoModifier, &v); }; };
  const auto click = [](int row, int col = 1, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [=](QTableView& v) { tests::clickCell(v, row, col, m); };
  };
  const auto ctrlClick = [&click](int row) { return click(row, 1, Qt::ControlModifier); };
  const auto clickBelowTheRows = [](QTableView& v) {
    const QRect last = v.visualRect(v.model()->index(v.model()->rowCount() - 1, 0));
    ASSERT_LT(last.bottom() + 30, v.viewport()->height());
    QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(last.center().x(), last.bottom() + 30));
  };
  using Step = std::function<void(QTableView&)>;
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> docked;  // none: the list stays open
  } cases[] = {
      {"as the list opens", {}, {"B"}},
      {"Down", {key(Qt::Key_Down)}, {"A"}},
      {"Down twice, Up", {key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Up)}, {"A"}},
      {"a click on row 2", {click(2)}, {"A"}},
      {"a click on row 3's date", {click(3, 2)}, {"C"}},
      {"a click, a Shift+click", {click(2), click(3, 3, Qt::ShiftModifier)}, {"A", "C"}},
      {"Down, then a click on row 3", {key(Qt::Key_Down), click(3)}, {"C"}},
      {"a click, a Ctrl+click on another row", {click(1), ctrlClick(3)}, {"B", "C"}},
      {"Down, a Ctrl+click on another row", {key(Qt::Key_Down), ctrlClick(3)}, {"A", "C"}},
      {"a click on row 2, a Ctrl+click on it", {click(2), ctrlClick(2)}, {}},
      {"as the list opens, a Ctrl+click on row 1's date", {click(1, 2, Qt::ControlModifier)}, {}},
      {"Down, a Ctrl+click on the row reached", {key(Qt::Key_Down), ctrlClick(2)}, {}},
      {"two rows picked, both taken back", {click(1), ctrlClick(3), ctrlClick(1), ctrlClick(3)}, {}},
      {"a click on row 2, a click below the rows", {click(2), clickBelowTheRows}, {}},
      {"Down, a click below the rows", {key(Qt::Key_Down), clickBelowTheRows}, {}},
      {"a pick taken back, then Down", {click(1), ctrlClick(1), key(Qt::Key_Down)}, {"A"}},
      {"a click, Down, a Shift+click", {click(1), key(Qt::Key_Down), click(3, 1, Qt::ShiftModifier)}, {"A", "C"}},
      {"a click, Up, a Shift+click", {click(3), key(Qt::Key_Up), click(1, 2, Qt::ShiftModifier)}, {"B", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conn->exec("UPDATE 手拾い一覧 SET 使用 = 0, 出力順 = 0, 名称 = ''");
    Frm_Dokkingu2 s(ctx, o, other);
    ui::ScriptedMessages quiet;  // nothing is said
    bool closedByOk = false;
    QTimer::singleShot(0, &s, [&] {
      QApplication::setActiveWindow(&s);
      s.ss->view()->setFocus();
      for (const Step& step : c.steps) step(*s.ss->view());
      if (&c == &cases[1]) tests::saveScreenshot(s, QStringLiteral("Frm_Dokkingu2_keys"));
      if (&c == &cases[9]) tests::saveScreenshot(s, QStringLiteral("Frm_Dokkingu2_taken_back"));
      s.Command1->click();
      closedByOk = !s.isVisible();
      if (s.isVisible()) s.reject();
    });
    s.Display();
    EXPECT_EQ(closedByOk, !c.docked.empty()) << "ＯＫ docks and closes; with nothing picked it does nothing";
    EXPECT_TRUE(quiet.shown().empty());
    std::vector<std::string> names;
    for (const auto& r : conn->query("SELECT 名称 FROM 手拾い一覧 WHERE 使用 = 1 ORDER BY 出力順")) names.push_back(r.text("名称"));
    EXPECT_EQ(names, c.docked);
  }
}

}  // namespace
}  // namespace estimator::project::imports::docking::screens
