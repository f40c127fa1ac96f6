// The calculation sheets' bar names: names cut to their bytes, the misc names renumbered from 1
// and no more than 99 kept, both tables written in one go; the project's copy from the frame's
// "Form_鉄筋名称B.Display" (its "印刷" writing both tables before the names report, a failed
// write printing nothing), the master's from 計算条件設定初期値's 名称設定.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <map>
#include <optional>

#include "estimator/masters/bar_names.h"
#include "estimator/masters/screens/bar_names_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/print_settings_opener.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

namespace em = estimator::masters;
namespace pm = estimator::project::manager::screens;
namespace ps = estimator::project::screens;
using platform::db::Value;

using Registry = tests::RecordedCommands;

// Each later member leans on the earlier ones: the locks use the project's connection, and the
// context uses both. Being destroyed in reverse order, none outlives what it refers to.
class BarNames : public ::testing::Test {
 protected:
  // The tests keep no owner for the screens, so they are searched for among the application's
  // top-level widgets. Their deferred deletion is delivered here, before the connections they work
  // on are destroyed.
  ~BarNames() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The first cell of the first row as text; the query must return at least one row.
  std::string one(platform::db::Connection& db, const std::string& sql) { return platform::db::asText(db.query(sql)[0][0]); }
  // The project 甲 holding these rows of 計算書鉄筋名称 alone, and its screen context.
  platform::db::Connection& projectWith(const std::string& rows) {
    server.addProject("甲");
    project.emplace(server.catalogue().open("Q80_甲"));
    project->exec("DELETE FROM 計算書鉄筋名称");
    // The rows are pasted in as an SQL values list, so a test can state its table in one string.
    project->exec("INSERT INTO 計算書鉄筋名称 VALUES " + rows);
    locks.emplace(*project, server.user(), estimator::shell::ui_bridge::messagePrompt());
    ctx.emplace(*project, *locks, nullptr);
    // The reference is to the fixture's own connection and stays good until the fixture ends or
    // projectWith runs again.
    return *project;
  }
  // The project's copy as the frame's command opens it.
  em::screens::BarNamesScreen* openTheCopy() {
    em::screens::registerScreens(registry);
    // A command that is not registered gives null, which the caller's ASSERT_TRUE reports, where
    // at() would throw.
    if (!registry.commands.count("Form_鉄筋名称B.Display")) return nullptr;
    registry.commands.at("Form_鉄筋名称B.Display")(*ctx);
    em::screens::BarNamesScreen* s = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<em::screens::BarNamesScreen*>(w)) s = found;
    return s;
  }
  tests::ManagerServer server;
  std::optional<platform::db::Connection> project;
  std::optional<estimator::project::ScreenLocks> locks;
  std::optional<ps::ScreenContext> ctx;
  Registry registry;
};

TEST_F(BarNames, NamesAreCutToTheirBytesAndTheMiscNamesRenumbered) {
  auto db = server.catalogue().open(estimator::project::kNameMaster);
  db.exec("UPDATE 計算書鉄筋名称 SET 変更名称 = 'あいうえおかきく' WHERE rowid = (SELECT MIN(rowid) FROM 計算書鉄筋名称)");
  db.exec("DELETE FROM 計算書鉄筋名称２");
  // The codes have gaps and the half-width names are one character too long, so one reading shows
  // both the closing up of the list and the cutting.
  for (int k : {1, 5, 9}) db.exec("INSERT INTO 計算書鉄筋名称２ VALUES (?1, 'ABCD', ?2)", {Value(std::int64_t{k}), Value("名" + std::to_string(k))});
  em::BarNames names = em::readBarNames(db);
  ASSERT_FALSE(names.items.empty());
  // Eight full-width characters are 16 bytes; the column takes 14, so seven remain. The misc
  // half-width name takes three bytes, and ABCD becomes ABC.
  EXPECT_EQ(names.items[0].changed, "あいうえおかき");
  EXPECT_EQ(names.misc[0].code, "ABC");
  // Code 9 was the third row stored, so it lands in the third slot. The slots after it are there
  // but empty.
  EXPECT_EQ(names.misc[2].name, "名9");
  EXPECT_EQ(names.misc[3].name, "");
  const std::size_t items = names.items.size();
  em::saveBarNames(db, names);
  // Codes 1, 5 and 9 are written back as 1, 2 and 3. The inner query sorts first so that the names
  // are joined in code order.
  EXPECT_EQ(one(db, "SELECT group_concat(コード || ':' || 名称, ',') FROM (SELECT * FROM 計算書鉄筋名称２ WHERE 名称 <> '' ORDER BY コード)"),
            "1:名1,2:名5,3:名9");
  // The empty slots are written as well, so the table holds 99 rows after a save however few names
  // are filled in.
  EXPECT_EQ(one(db, "SELECT COUNT(*) FROM 計算書鉄筋名称２"), "99");
  EXPECT_EQ(one(db, "SELECT COUNT(*) FROM 計算書鉄筋名称"), std::to_string(items));
  db.exec("DELETE FROM 計算書鉄筋名称２");
  // One row more than the list holds: the 99th name is still read into the last slot, index 98.
  for (int k = 1; k <= 100; ++k) db.exec("INSERT INTO 計算書鉄筋名称２ VALUES (?1, '', ?2)", {Value(std::int64_t{k}), Value(std::to_string(k))});
  names = em::readBarNames(db);
  EXPECT_EQ(names.misc[98].name, "99");
}

TEST_F(BarNames, TheProjectsCopyOpensFromTheFramesCommand) {
  // Element 6 has a caption, 柱, and element 8 has none, so the second row shows how an unknown
  // element is displayed.
  platform::db::Connection& project = projectWith("(6, 1, '柱主筋', '柱主筋', '主筋'), (8, 1, '不明', '不明', '')");
  em::screens::BarNamesScreen* s = openTheCopy();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->formName(), QStringLiteral("Form_鉄筋名称B"));
  tests::saveScreenshot(*s, "Form_鉄筋名称B");
  {
    ui::ScriptedMessages shown;
    // The bulk setting asks before it overwrites the changed names, and it is answered No here.
    shown.expect({{}, QStringLiteral("標準名称を変更名称に一括セットしてもいいですか？"), ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
    s->setAll(2);
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  ASSERT_EQ(s->SS->rowCount(), 2);
  EXPECT_EQ(s->SS->text(1, 1), QStringLiteral("柱"));
  EXPECT_EQ(s->SS->text(2, 1), QString()) << "an element without a caption";
  s->SS->setText(1, 3, QStringLiteral("主筋"));
  s->SS2->setText(1, 1, QStringLiteral("A1"));
  // Closing is what saves: neither grid's edit has been written by an explicit command before
  // this.
  EXPECT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(one(project, "SELECT 変更名称 FROM 計算書鉄筋名称 ORDER BY 部位コード, 番号 LIMIT 1"), "主筋");
  EXPECT_EQ(one(project, "SELECT COUNT(*) FROM 計算書鉄筋名称"), "2");
  EXPECT_EQ(one(project, "SELECT 半角名称 FROM 計算書鉄筋名称２ WHERE コード = 1"), "A1");
}

TEST_F(BarNames, TheProjectsCopyPrintsWhatItHasWritten) {
  platform::db::Connection& project = projectWith("(6, 1, '柱主筋', '柱主筋', '主筋')");
  std::vector<ps::PrintSettingsKind> printed;
  std::string atPrint;
  // This stands in for the report and reads the table at the moment of printing, which proves that
  // the new name was stored beforehand. It captures locals by reference, so it is unregistered at
  // the end of the test.
  ps::registerPrintSettings([&](ps::ScreenContext&, ps::PrintSettingsKind kind, int key, QWidget* owner) {
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(owner);
    printed.push_back(kind);
    atPrint = one(project, "SELECT 変更名称 FROM 計算書鉄筋名称");
  });
  em::screens::BarNamesScreen* s = openTheCopy();
  ASSERT_TRUE(s);
  ASSERT_FALSE(s->Command4->isHidden());
  s->SS->setText(1, 3, QStringLiteral("新主筋"));
  // Put on another cell first, so that finding 1,3 active after the print shows that the screen
  // moved it there.
  s->SS->setActiveCell({1, 1});
  s->Command4->setFocus();
  s->Command4->click();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], ps::PrintSettingsKind::RebarNames);
  EXPECT_EQ(atPrint, "新主筋");
  EXPECT_TRUE(s->isVisible());
  // Back from the print the first printed name is the active cell, the focus in its grid.
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  ASSERT_TRUE(s->focusWidget());
  EXPECT_TRUE(s->focusWidget() == s->SS || s->SS->isAncestorOf(s->focusWidget())) << s->focusWidget()->objectName().toStdString();
  // From here on every insert into the names table fails, which makes the save before printing
  // fail.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 計算書鉄筋名称 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  s->SS->setText(1, 3, QStringLiteral("次"));
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("refused"), ui::Icon::Critical});
    s->Command4->click();
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  EXPECT_EQ(printed.size(), 1u) << "a failed write prints nothing";
  // The failed save leaves the typed name in the grid while the table keeps the earlier one. The
  // old rows are not lost, so the user can try again.
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("次"));
  EXPECT_EQ(one(project, "SELECT 変更名称 FROM 計算書鉄筋名称"), "新主筋");
  // With the trigger gone, closing can store the name that the print could not.
  project.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(s->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(one(project, "SELECT 変更名称 FROM 計算書鉄筋名称"), "次");
  ps::registerPrintSettings({});
}

// The printed names take their columns' 14 bytes as they are typed (a full-width character takes
// two), so what the cell shows is what is stored; a failed write on closing is shown and the
// screen closes, the tables as they were.
TEST_F(BarNames, TheNamesTakeTheirBytesAndAFailedCloseLetsTheScreenGo) {
  platform::db::Connection& project = projectWith("(6, 1, '柱主筋', '柱主筋', '主筋')");
  em::screens::BarNamesScreen* s = openTheCopy();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  // Typing goes to the widget with the keyboard focus, and a widget only gets that in the active
  // window.
  QApplication::setActiveWindow(s);
  QApplication::processEvents();
  // Nine full-width characters are 18 bytes and are cut to seven. In half-width kana each voicing
  // mark is a character of its own, so the second name has 16 bytes and loses its last two
  // characters.
  const struct {
    ui::Grid* grid;
    int col;
    QString typed, kept;
  } cases[] = {{s->SS, 3, QStringLiteral("基礎梁上端筋通し筋"), QStringLiteral("基礎梁上端筋通")},
               {s->SS, 3, QStringLiteral("ｷｿﾊﾞﾘｼﾞｮｳﾀﾝｷﾝﾄｵｼ"), QStringLiteral("ｷｿﾊﾞﾘｼﾞｮｳﾀﾝｷﾝﾄ")},
               {s->SS2, 2, QStringLiteral("基礎梁上端筋通し筋"), QStringLiteral("基礎梁上端筋通")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    c.grid->setActiveCell({1, c.col});
    c.grid->setFocus();
    c.grid->setEditMode(true);
    // In edit mode the focus must be on the cell's line editor; typing into the grid itself would
    // not test the limit.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    ui::typeText(c.typed, editor);
    // Committed before edit mode is left, so that the cell's text is what the editor accepted.
    c.grid->commitEditor();
    c.grid->setEditMode(false);
    EXPECT_EQ(c.grid->text(1, c.col).toStdString(), c.kept.toStdString());
  }
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 計算書鉄筋名称 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("refused"), ui::Icon::Critical});
    // Closing reports success although the save failed, since the user must not be held in a
    // screen that cannot write.
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<em::screens::BarNamesScreen*>(w) && w->isVisible());
  // The original name is still there, so the failed save has not left the table emptied or half
  // written.
  EXPECT_EQ(one(project, "SELECT 変更名称 FROM 計算書鉄筋名称"), "柱主筋");
  project.exec("DROP TRIGGER refuse");
}

TEST_F(BarNames, TheMastersCopyIsTheConditionDefaultsHook) {
  pm::ManagerCommands commands;
  em::screens::registerManagerCommands(commands);
  // The hook must be set before it is called, as calling an empty one would end the test.
  ASSERT_TRUE(commands.masterBarNames());
  tests::ManagerTestHost host(server);
  platform::db::Connection basic = server.basicInfo();
  QWidget parent;
  pm::ManagerCommandContext ctx{host, basic, &parent};
  // The screen is modal: it is looked at and closed from inside its own loop.
  bool seen = false;
  // A zero timer waits for the next event loop to run, and that is the one the modal screen starts
  // inside the call below. Without the close from in there, that call would not return.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<em::screens::BarNamesScreen*>(w)) {
        seen = s->formName() == QStringLiteral("Form_鉄筋名称M");
        tests::saveScreenshot(*s, "Form_鉄筋名称M");
        s->requestClose();
      }
  });
  commands.masterBarNames()(ctx);
  EXPECT_TRUE(seen);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // This test opens no names master itself, so a count of 0 shows that the screen's connection
  // went with it.
  EXPECT_EQ(server.catalogue().sessions(estimator::project::kNameMaster).size(), 0u);
}

}  // namespace
