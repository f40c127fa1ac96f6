#pragma once
// A project open in a main frame for the screens of the storey table and the calculation
// conditions: the fixture's project, its screen locks for "admin", a frame, the calls of the
// frame's button enabling, and scripted message boxes and dialogs. The screens open as the
// program opens them: through the frame's openers, with this folder's screens registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/app/openers/frame_openers.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "ui/frame/mdi_frame.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#ifdef VUDADI_TEST_ON_SERVER
#include "tests/support/server_schema.h"
#include "tests/support/test_database.h"
#endif

namespace tests {

namespace ss = estimator::project::header::screens;

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture()
      : project(openProject()),
        locks(project, "admin", lockPrompt),
        ctx{project, locks, &frame} {
    project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    ctx.BtnEnabledCTL = [this](const std::string& code, int flag) { buttons.push_back(code + ":" + std::to_string(flag)); };
    ctx.runCommand = [this](const QString& c) { commands << c; };
    ss::registerScreens(openers);
  }
  ~ScreenFixture() override { settle(); }

  // Lets closed screens go.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Runs the opener; the screen of that form it opened, or nullptr when it was open already, was
  // refused, or another form opened instead.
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

  ServerFixture f;
#ifdef VUDADI_TEST_ON_SERVER
  // In a program built for the server engine (server_engine), the fixture's project imported as a
  // schema of the test server, the screens working there.
  ImportedSchema schema{*testServer(), f.catalogue().fileOf(*f.catalogue().find(f.projectDbName())), "Q80_scr"};
  platform::db::Connection openProject() { return schema.open(); }
#else
  platform::db::Connection openProject() { return f.project(); }
#endif
  platform::db::Connection project;
  ScriptedPrompt lockPrompt;
  estimator::project::ScreenLocks locks;
  ui::MdiFrame frame;
  estimator::project::screens::ScreenContext ctx;
  estimator::app::openers::FrameOpeners openers;
  std::vector<std::string> buttons;
  QStringList commands;
};

}  // namespace tests
