// The plan editor's launcher with a stand-in editor: one argument, no shell, the running flag
// on until the editor ends while events go on, a comma refused before anything starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "estimator/plan_link/screens/plan_editor_launcher.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::plan_link::screens {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(PlanEditorLauncher, StartsWithOneArgumentAndKeepsTheFlagUntilTheEnd) {
  tests::TempDir dir;
  const fs::path record = dir / "argv.txt";
  const fs::path release = dir / "release";
  qputenv("VUDADI_STAND_IN_RECORD", QByteArray::fromStdString(record.string()));
  qputenv("VUDADI_STAND_IN_WAIT_FILE", QByteArray::fromStdString(release.string()));
  qputenv("VUDADI_STAND_IN_EXIT", "0");
  bool running = false;
  PlanEditorLauncher launcher(QStringLiteral(VUDADI_STAND_IN_EDITOR), running);
  QSignalSpy finished(&launcher, &PlanEditorLauncher::finished);
  // A data set whose name holds blanks and a shell's special characters stays one argument.
  ASSERT_TRUE(launcher.start(QStringLiteral("/l/SYSTEM/"), QStringLiteral("/s/CAD/現場 1;$(x)")));
  EXPECT_TRUE(running);
  EXPECT_FALSE(launcher.start(QStringLiteral("/l/SYSTEM/"), QStringLiteral("/s/CAD/other")));  // one at a time
  // The events go on while the editor runs.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(1);
  QTest::qWait(50);
  EXPECT_GT(ticks, 0);
  EXPECT_TRUE(running);
  std::ofstream(release) << "";
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(running);
  EXPECT_EQ(finished.front().front().toInt(), 0);
  EXPECT_EQ(lines(record), (std::vector<std::string>{"/l/SYSTEM/,/s/CAD/現場 1;$(x)"}));
  qunsetenv("VUDADI_STAND_IN_WAIT_FILE");
}

TEST(PlanEditorLauncher, APathWithACommaIsRefusedAndNothingStarts) {
  tests::TempDir dir;
  const fs::path record = dir / "argv.txt";
  qputenv("VUDADI_STAND_IN_RECORD", QByteArray::fromStdString(record.string()));
  ui::ScriptedMessages boxes;
  bool running = false;
  PlanEditorLauncher launcher(QStringLiteral(VUDADI_STAND_IN_EDITOR), running);
  EXPECT_FALSE(launcher.start(QStringLiteral("/l/SYSTEM/"), QStringLiteral("/s/CAD/a,b")));
  EXPECT_EQ(launcher.refusal(), "フォルダ名に「,」が含まれているため、伏図編集を起動できません。");
  EXPECT_TRUE(boxes.verify()) << boxes.report();  // the caller tells the user
  EXPECT_FALSE(running);
  QTest::qWait(20);
  EXPECT_FALSE(fs::exists(record));
}

TEST(PlanEditorLauncher, AMissingEditorIsReported) {
  ui::ScriptedMessages boxes;
  bool running = false;
  PlanEditorLauncher launcher(QStringLiteral("/nonexistent/dozedod"), running);
  EXPECT_FALSE(launcher.start(QStringLiteral("/l/SYSTEM/"), QStringLiteral("/s/CAD/x")));
  EXPECT_TRUE(launcher.refusal().isEmpty());
  EXPECT_TRUE(boxes.verify()) << boxes.report();  // the caller tells the user
  EXPECT_FALSE(running);
}

}  // namespace
}  // namespace estimator::plan_link::screens
