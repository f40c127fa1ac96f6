// The print framework's menu items in the real main frame: "印刷(&P)..." opens the print settings
// under lock 38 once and releases it when they close; the unit-weight mismatch list says when
// there is nothing to list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/output/print/screens/frm_gyo_select.h"
#include "estimator/output/print/screens/frm_print.h"
#include "estimator/output/print/screens/register_screens.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "ui/frame/screen.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

namespace estimator::output::print::screens {
namespace {

// Fixture around one project database on a test server. The constructor fills the openers; the
// frame itself exists only after open(), so each test calls that first.
class PrintMenus : public ::testing::Test {
 protected:
  PrintMenus() {
    server.addProject("甲");
    server.state().ProjectDbName = "Q80_甲";
    server.holds(server.user(), 1, "Q80_甲");
    registerScreens(openers, [this] { return &ctx; }, program);
  }
  // The connection comes first because ctx was handed projectConn while it was still null, and the
  // frame is built on ctx. The openers are installed before load(), so the frame already knows
  // them when it loads.
  void open() {
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<app::frame::MDIFrm_MENU>(ctx);
    openers.install(*frame, ctx);
    frame->load();
  }
  platform::db::Connection project() { return server.catalogue().open("Q80_甲"); }
  // Reads who holds lock 38 through a fresh connection, so the answer comes from the database and
  // not from the screen's own state. "?" means that the row is missing, which keeps it apart from
  // "", a released lock.
  std::string lock38() {
    const std::string column(estimator::project::Haita_ColumnName(38));
    auto rows = project().query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1");
    return rows.empty() ? "?" : platform::db::asText(rows[0][0]);
  }

  // Declaration order matters: ctx is built from server, flags, names and projectConn, and
  // destruction runs backwards, so the frame goes before the program, openers and context it was
  // built with.
  tests::ManagerServer server;
  estimator::project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  std::unique_ptr<platform::db::Connection> projectConn;
  estimator::project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  app::openers::FrameOpeners openers;
  PrintProgram program;
  std::unique_ptr<app::frame::MDIFrm_MENU> frame;
};

TEST_F(PrintMenus, ThePrintSettingsOpenOnceUnderLock38) {
  open();
  ui::ScriptedMessages boxes;
  EXPECT_TRUE(frame->hasCommand("mnu_IINSATU")) << "the calculation run offers printing";
  ASSERT_TRUE(frame->actions().trigger("mnu_IINSATU"));
  EXPECT_EQ(frame->Form_LoadCheck("Frm_Print"), 1);
  EXPECT_EQ(lock38(), server.user());
  ASSERT_TRUE(frame->actions().trigger("mnu_IINSATU"));  // open already: nothing happens
  EXPECT_EQ(frame->screens().findAll("Frm_Print").size(), 1);
  auto* screen = qobject_cast<ui::Screen*>(frame->screens().find("Frm_Print"));
  ASSERT_NE(screen, nullptr);
  screen->requestClose();
  // No event loop runs in the test, so a deletion posted with deleteLater would stay pending; this
  // delivers it before the lock is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(lock38(), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(PrintMenus, NoMismatchIsSaid) {
  open();
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("単重アンマッチなし")});
  frame->runCommand("mnu_Tanjyu_Prn");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_Tanjyu_Print"), 0);
  project().exec("INSERT INTO 単重アンマッチ (キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量) "
                 "VALUES (1, 6, 1, 0, 'A', 13, 2)");
  frame->runCommand("mnu_Tanjyu_Prn");
  EXPECT_EQ(frame->Form_LoadCheck("Frm_Tanjyu_Print"), 1);
}

TEST_F(PrintMenus, TheSheetEditorsPrintOpensThePrintSettingsOfItsSheet) {
  open();
  project().exec("DELETE FROM 手拾い一覧 WHERE キー = 2");
  project().exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 名称, 拾い印刷タイトル) VALUES (2, 1, 1, '甲', '題')");
  ASSERT_TRUE(project::screens::hasPrintSettings());
  const earthwork::screens::SheetAction print = earthwork::screens::sheetAction("印刷");
  ASSERT_TRUE(print);
  estimator::project::ScreenLocks locks(*projectConn, server.user(), shell::messagePrompt());
  project::screens::ScreenContext screen{*projectConn, locks, nullptr};
  QString seen, title;
  bool titled = false;
  // Has to be armed before print(), which is where the dialog comes up; the lambda leaves its
  // findings in the locals for the checks after the call.
  ui::answerNextModal([&](QWidget* modal) {
    seen = modal->windowTitle();
    if (auto* d = qobject_cast<Frm_GyoSelect*>(modal)) {
      // isHidden() tells whether the frame itself was hidden, whatever the state of its parents,
      // where isVisible() would also depend on them.
      titled = !d->Frame1->isHidden();
      title = d->imText1->text();
      d->CancelButton->click();
    } else {
      modal->close();
    }
  });
  print(screen, 2);
  EXPECT_EQ(seen, QStringLiteral("印刷設定"));
  EXPECT_TRUE(titled);
  EXPECT_EQ(title, QStringLiteral("題"));
  // The pile screens open it by kind, without a sheet.
  ui::answerNextModal([&](QWidget* modal) {
    // `titled` is still true from the first dialog, so both locals are set afresh: a dialog of
    // another type gives false and "?", and both checks below fail.
    auto* d = qobject_cast<Frm_GyoSelect*>(modal);
    titled = d && !d->Frame1->isHidden();
    title = d ? d->imText1->text() : QStringLiteral("?");
    modal->close();
  });
  project::screens::openPrintSettings(screen, project::screens::PrintSettingsKind::PileList);
  EXPECT_TRUE(titled);
  EXPECT_EQ(title, QString());
}

}  // namespace
}  // namespace estimator::output::print::screens
