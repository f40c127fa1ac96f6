#pragma once
// A project open in a main frame for the screens of the storey table and the calculation
// conditions: the fixture's project, its screen locks for "admin", a frame, the calls of the
// frame's button enabling, and scripted message boxes and dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "estimator/project/screen_locks.h"
#include "estimator/project/header/screens/frame_context.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "ui/frame/mdi_frame.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace tests {

namespace ss = estimator::project::header::screens;

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture()
      : project(f.project()),
        locks(project, "admin", lockPrompt),
        ctx{project, locks, &frame} {
    project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    ctx.BtnEnabledCTL = [this](const std::string& code, int flag) { buttons.push_back(code + ":" + std::to_string(flag)); };
    ctx.runCommand = [this](const QString& c) { commands << c; };
  }
  ~ScreenFixture() override { settle(); }

  // Lets closed screens go.
  static void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  std::string lockHolder(const char* column) {
    const auto r = project.query(std::string("SELECT ifnull(\"") + column + "\", '') AS h FROM 物件排他");
    return r.empty() ? "" : r[0].text("h");
  }

  ServerFixture f;
  platform::db::Connection project;
  ScriptedPrompt lockPrompt;
  estimator::project::ScreenLocks locks;
  ui::MdiFrame frame;
  ss::FrameContext ctx;
  std::vector<std::string> buttons;
  QStringList commands;
};

}  // namespace tests
