#pragma once
// The project manager on a server root of its own, with the user logged in and answers for the
// boxes and dialogs it shows. Its host has the screens the program's main registers for the
// manager's own items (the plan link's), none of the items of the areas above it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/plan_link/screens/register_screens.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

// The new-project dialog the project manager shows, null when none is shown.
inline estimator::project::new_project::screens::frmNew* shownNewProjectDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<estimator::project::new_project::screens::frmNew*>(w); d && d->isVisible()) return d;
  return nullptr;
}

class ManagerFixture : public ::testing::Test {
 protected:
  ManagerFixture() {
    server.state().ConnServer = server.root();
    estimator::plan_link::screens::registerManagerCommands(planScreens);
  }
  ~ManagerFixture() override {
    host.reset();
    flushDeletes();
  }

  // The window as the login leaves it: the host made, the project manager loaded.
  estimator::project::manager::screens::Frm_MAIN* start() {
    host = std::make_unique<estimator::app::program_host::ProgramHost>(server.state(), server.settings(),
                                                                        [this] { ++ended; });
    host->setManagerCommands(planScreens);
    return host->showProjectManager();
  }
  estimator::project::manager::screens::Frm_MAIN* manager() { return host->manager(); }
  void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  void storeUserFolder(const std::string& folder) {
    server.basicInfo().exec("UPDATE ログイン SET 物件フォルダ = ?1 WHERE ユーザー名 = ?2",
                            {platform::db::Value(folder), platform::db::Value(server.user())});
  }
  // The row of the list showing the project, 0 when none.
  int rowOf(const QString& name) {
    auto* g = manager()->vaSpread1;
    for (int r = 1; r <= g->rowCount(); ++r)
      if (g->text(r, 2) == name) return r;
    return 0;
  }
  void select(const QString& name) {
    const int r = rowOf(name);
    ASSERT_GT(r, 0) << name.toStdString();
    manager()->vaSpread1->setActiveCell({r, 1});
  }
  platform::config::IniFile layout() {
    return platform::config::IniFile(server.state().localPath(server.state().SystemDir) / "ZOVEZIZAZ.ini");
  }

  ManagerServer server;
  estimator::project::manager::screens::ManagerCommands planScreens;
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<estimator::app::program_host::ProgramHost> host;
  int ended = 0;
};

}  // namespace tests
