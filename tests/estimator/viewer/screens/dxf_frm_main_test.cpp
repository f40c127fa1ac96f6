// The drawing viewer on files: a DXF drawn and fitted, a damaged one refused with an empty
// drawing, a format without a reader named, and at most five viewers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <fstream>

#include "estimator/project/screen_locks.h"
#include "estimator/viewer/screens/dxf_frm_main.h"
#include "platform/cad/dxf/dxf_writer.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::viewer::screens {
namespace {

namespace fs = std::filesystem;

class Viewer : public ::testing::Test {
 protected:
  Viewer() {
    platform::cad::Document d;
    d.addLine({0, 0}, {10000, 0});
    d.addLine({10000, 0}, {10000, 6000});
    d.addCircle({5000, 3000}, 1500);
    d.addText({500, 500}, "X1 通り");
    EXPECT_TRUE(platform::cad::dxf::saveDxfFile(d, dir / "plan.Dxf"));
  }
  tests::TempDir dir;
  ui::ScriptedMessages boxes;
};

TEST_F(Viewer, OpensADxfFitsItAndEnablesTheButtons) {
  DXFfrmMain v;
  v.show();
  EXPECT_EQ(v.windowTitle(), "図面ﾋﾞｭｰｱ");
  EXPECT_FALSE(v.cmdBtn[3]->isEnabled());
  const QString path = QString::fromStdString((dir / "plan.Dxf").string());
  v.chooseFile = [path] { return path; };
  v.cmdBtn[0]->click();
  EXPECT_EQ(v.windowTitle(), "DXFﾋﾞｭｰｱ：" + path);
  EXPECT_EQ(v.drawing().elementCount(), 4u);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(v.cmdBtn[i]->isEnabled());
  const auto a = v.viewArea();
  EXPECT_LE(a.x1, 0);
  EXPECT_GE(a.x2, 10000);
  tests::saveScreenshot(v, "DXFfrmMain");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(Viewer, DamagedDxfGivesAMessageAndAnEmptyDrawing) {
  {
    std::ofstream f(dir / "bad.dxf", std::ios::binary);
    f << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20";
  }
  DXFfrmMain v;
  boxes.expect({"", "", ui::Icon::Exclamation});
  v.load(QString::fromStdString((dir / "bad.dxf").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(v.drawing().elementCount(), 0u);
  EXPECT_TRUE(v.windowTitle().endsWith("bad.dxf"));
}

TEST_F(Viewer, JwcHasNoReader) {
  std::ofstream(dir / "plan.jwc") << "x";
  DXFfrmMain v;
  boxes.expect({"", "この形式の図面は表示できません", ui::Icon::Exclamation});
  v.load(QString::fromStdString((dir / "plan.jwc").string()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(v.windowTitle().endsWith("plan.jwc"));
  EXPECT_TRUE(v.cmdBtn[1]->isEnabled());
}

// The frame command: a sixth viewer is refused; the button comes back with the last close.
class Registry : public project::screens::OpenerRegistry {
 public:
  void registerScreen(std::string_view, project::screens::ScreenShow) override {}
  void registerForm(std::string_view, std::string_view, project::screens::ScreenShow) override {}
  void registerCommand(std::string_view command, std::function<void(project::screens::ScreenContext&)> run) override {
    if (command == "btnDXF") open = std::move(run);
  }
  std::function<void(project::screens::ScreenContext&)> open;
};

TEST_F(Viewer, FiveViewersAtMost) {
  Registry r;
  registerCommands(r);
  ASSERT_TRUE(r.open);
  tests::TempDir dbDir;
  auto db = platform::db::Connection::openFile(dbDir / "p.db", false);
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks(db, "tester", prompt);
  project::screens::ScreenContext ctx{db, locks, nullptr};
  std::vector<std::pair<QString, bool>> enabled;
  ctx.setItemEnabled = [&](const QString& name, bool on) { enabled.emplace_back(name, on); };
  for (int i = 0; i < 5; ++i) r.open(ctx);
  boxes.expect({"", "DXFﾋﾞｭｰｱはこれ以上開けません", ui::Icon::Exclamation});
  r.open(ctx);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  std::vector<QWidget*> viewers;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "DXFfrmMain" && w->isVisible()) viewers.push_back(w);
  ASSERT_EQ(viewers.size(), 5u);
  for (QWidget* w : viewers) w->close();
  ASSERT_FALSE(enabled.empty());
  EXPECT_EQ(enabled.back(), (std::pair<QString, bool>{"btnDXF", true}));
}

}  // namespace
}  // namespace estimator::viewer::screens
