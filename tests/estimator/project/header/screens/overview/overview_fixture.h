#pragma once
// A project open in a main frame for the overview pages: the fixture's project with its header
// row and storey table, its screen locks for "admin", a frame, the calls of the frame's button
// enabling, the program's flags and scripted message boxes. The pages open as the program opens
// them: through the frame's openers, with the overview pages registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "estimator/app/openers/frame_openers.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/header/floor_composition.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/header/screens/overview/register_screens.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/screen_context.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "ui/frame/mdi_frame.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

namespace os = estimator::project::header::screens::overview;

// The host of the overview pages of the fixture's project, logged in as "admin".
inline os::OverviewHost overviewHost(ServerFixture& f, estimator::project::ProgramFlags& flags) {
  os::OverviewHost h;
  h.openMaster = [&f](std::string_view db) { return f.catalogue().open(std::string(db)); };
  h.catalogue = &f.catalogue();
  h.flags = &flags;
  h.projectDbName = f.projectDbName();
  h.loginUser = "admin";
  return h;
}

class OverviewFixture : public ::testing::Test {
 protected:
  OverviewFixture()
      : project(f.project()),
        locks(project, "admin", lockPrompt),
        ctx{project, locks, &frame} {
    project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    estimator::project::header::writeNewOverview1(project, {"", "", "", "", ""}, {"", "", "", "", ""});
    estimator::project::header::KaiKousei_Set(project, 0, 3, 0, 1);
    ctx.BtnEnabledCTL = [this](const std::string& code, int flag) { buttons.push_back(code + ":" + std::to_string(flag)); };
    ctx.simpleMode = [this] { return flags.SimpleMode; };
    os::registerScreens(openers, [this] { return host(); });
    frame.resize(1100, 760);
    frame.show();
  }
  ~OverviewFixture() override { settle(); }

  os::OverviewHost host() { return overviewHost(f, flags); }
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Runs the opener; the page of that form it opened, or nullptr.
  template <class S>
  S* openThrough(const char* opener, const char* form) {
    const QString name = QString::fromUtf8(form);
    QWidget* before = frame.screens().find(name);
    openers.open(*estimator::app::openers::findOpener(opener), ctx);
    QWidget* now = frame.screens().find(name);
    return now != before ? qobject_cast<S*>(now) : nullptr;
  }
  std::string lockHolder(const char* column) {
    const auto r = project.query(std::string("SELECT ifnull(\"") + column + "\", '') AS h FROM 物件排他");
    return r.empty() ? "" : r[0].text("h");
  }
  std::string column(const char* table, const char* c) {
    const auto r = project.query(std::string("SELECT \"") + c + "\" AS v FROM " + table + " ORDER BY キー");
    return r.empty() ? "<no row>" : platform::db::asText(r[0]["v"]);
  }

  ServerFixture f;
  platform::db::Connection project;
  ScriptedPrompt lockPrompt;
  estimator::project::ScreenLocks locks;
  ui::MdiFrame frame;
  estimator::project::screens::ScreenContext ctx;
  estimator::project::ProgramFlags flags;
  estimator::app::openers::FrameOpeners openers;
  std::vector<std::string> buttons;
};

}  // namespace tests
