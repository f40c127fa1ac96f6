// The manager's items registered from above it: a registered item is offered and runs with the
// manager's connection and window; one with nothing behind it stays shown, not offered; the
// manager's own command is never replaced.
#include <gtest/gtest.h>

#include "estimator/project/manager/screens/manager_commands.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"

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

}  // namespace
