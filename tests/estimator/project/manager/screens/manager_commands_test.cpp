// The manager's items registered from above it: a registered item is offered and runs with the
// manager's connection and window; one with nothing behind it stays shown, not offered; the
// manager's own command is never replaced. The screens its own items open come the same way:
// the plan data-set chooser and the master's build-out standards, registered by the plan link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "estimator/plan_link/screens/frm_cad_in.h"
#include "estimator/project/header/screens/frm_kihon2.h"
#include "estimator/project/manager/screens/manager_commands.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"

namespace {

namespace ms = estimator::project::manager::screens;

class ManagerCommandsTest : public tests::ManagerFixture {};

TEST_F(ManagerCommandsTest, ARegisteredItemIsOfferedAndRunsWithTheManagersConnection) {
  ms::ManagerCommands registered;
  int runs = 0;
  std::int64_t users = -1;
  QWidget* parent = nullptr;
  registered.add("mnu_bs", [&](ms::ManagerCommandContext& ctx) {
    ++runs;
    users = ctx.basicInfo.query("SELECT count(*) AS n FROM ログイン")[0].integer("n");
    parent = ctx.parent;
  });
  registered.add("mnu_OPEN", [&](ms::ManagerCommandContext&) { ADD_FAILURE() << "the manager's own open was replaced"; });
  start();  // the host without registrations first: nothing of them is offered
  ASSERT_TRUE(manager());
  EXPECT_FALSE(manager()->actions().isEnabled(QStringLiteral("mnu_bs")));
  host.reset();
  flushDeletes();

  host = std::make_unique<estimator::app::program_host::ProgramHost>(server.state(), server.settings(), [this] { ++ended; });
  host->setManagerCommands(registered);
  ms::Frm_MAIN* w = host->showProjectManager();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->actions().isEnabled(QStringLiteral("mnu_bs")));
  EXPECT_FALSE(w->actions().isEnabled(QStringLiteral("mnu_bs2")));  // nothing behind it yet
  w->runCommand(QStringLiteral("mnu_bs"));
  EXPECT_EQ(runs, 1);
  EXPECT_GE(users, 1);
  EXPECT_EQ(parent, w);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The modal window shown now.
QWidget* shownModal() { return QApplication::activeModalWidget(); }

// The plan data items and 基準設定 with and without the plan link's screens behind them; with
// them, the items open the real chooser and 基準設定 the real build-out standards of the master.
TEST_F(ManagerCommandsTest, ThePlanScreensOfTheManagersOwnItemsComeFromTheirRegistration) {
  ui::QtDialogService real;  // the screens themselves, not their scripted answers
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    host.reset();
    flushDeletes();
    ms::ManagerCommands none;
    host = std::make_unique<estimator::app::program_host::ProgramHost>(server.state(), server.settings(), [this] { ++ended; });
    host->setManagerCommands(registered ? planScreens : none);
    ms::Frm_MAIN* w = host->showProjectManager();
    ASSERT_TRUE(w);
    for (const char* item : {"mnu_HC", "mnu_HM", "mnu_HD"}) EXPECT_EQ(w->actions().isEnabled(QString::fromLatin1(item)), registered) << item;
    ui::ServiceScope<ui::DialogService> scope(real);

    // 計算条件設定初期値: its 基準設定 offered only with a screen behind it, which opens over it.
    QString opened, chooser;
    bool offered = !registered;
    QTimer::singleShot(0, [&] {
      auto* defaults = qobject_cast<estimator::project::header::screens::Frm_Kihon2*>(shownModal());
      if (!defaults) return;
      offered = defaults->Command3->isEnabled();
      if (offered) {
        QTimer::singleShot(0, [&] {
          if (auto* standards = qobject_cast<QDialog*>(shownModal())) {
            opened = standards->objectName();
            tests::saveScreenshot(*standards, "Frm_CAD_List_Sub2_master");
            standards->close();
          }
        });
        defaults->Command3->click();
      }
      defaults->requestClose();
    });
    w->runCommand(QStringLiteral("mnu_OptionE(0)"));
    EXPECT_EQ(offered, registered);
    EXPECT_EQ(opened, registered ? QStringLiteral("Frm_CAD_List_Sub2") : QString());

    if (registered) {
      std::filesystem::create_directories(server.state().serverPath(server.state().CadDir) / "現場");
      QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(shownModal())) {
          chooser = d->objectName();
          d->reject();  // nothing chosen: nothing asked, nothing removed
        }
      });
      w->runCommand(QStringLiteral("mnu_HD"));
      EXPECT_EQ(chooser, QStringLiteral("Frm_CAD_In"));
      EXPECT_TRUE(std::filesystem::exists(server.state().serverPath(server.state().CadDir) / "現場"));
    }
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

// The chooser the manager's plan data items open (複写 1, 削除 2, 圧縮保存 3, 名前変更 5) proposes
// the open project's data set, as the project's name without its prefix, in any case; the last
// set chosen for plan work counts only where the main frame chooses (an import, a section
// output), so it is passed over here; with no project open nothing is proposed.
TEST_F(ManagerCommandsTest, TheDataSetChooserProposesTheOpenProjectsSet) {
  ui::QtDialogService real;
  const auto cad = server.state().serverPath(server.state().CadDir);
  for (const char* set : {"Plan1", "proj", "甲"}) std::filesystem::create_directories(cad / set);
  ms::Frm_MAIN* w = start();
  ASSERT_TRUE(w);
  ui::ServiceScope<ui::DialogService> scope(real);
  host->flags().Cad_LastDataSet = "Plan1";
  platform::db::Connection basic = server.basicInfo();
  struct Case {
    int mode;
    const char* project;
    std::string proposed;  // the row selected, "" when none
  } const cases[] = {
      {1, "Q80_PROJ", "proj"}, {2, "Q80_PROJ", "proj"}, {3, "Q80_PROJ", "proj"},
      {5, "Q80_PROJ", "proj"}, {2, "Q80_甲", "甲"},     {2, "", ""},
  };
  for (const Case& c : cases) {
    server.state().ProjectDbName = c.project;
    std::string proposed = "(no chooser)";
    QTimer::singleShot(0, [&] {
      auto* chooser = qobject_cast<estimator::plan_link::screens::Frm_CAD_In*>(shownModal());
      if (!chooser) return;
      const auto rows = chooser->vaSpread1->selections();
      proposed = rows.empty() ? std::string() : chooser->vaSpread1->text(rows.front().top, 1).toStdString();
      if (c.mode == 2 && !rows.empty()) tests::saveScreenshot(*chooser, "Frm_CAD_In_manager");
      chooser->reject();
    });
    ms::ManagerCommandContext ctx{*host, basic, w};
    EXPECT_EQ(host->commands()->dataSetChooser()(ctx, c.mode), "") << c.mode;  // nothing chosen
    EXPECT_EQ(proposed, c.proposed) << "mode " << c.mode << ", project " << c.project;
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
