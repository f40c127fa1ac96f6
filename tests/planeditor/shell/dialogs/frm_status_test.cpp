#include "planeditor/shell/dialogs/frm_status.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <filesystem>

#include "planeditor/shell/dialogs/grid_registration.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_dialogs.h"

namespace planeditor::shell::dialogs {
namespace {

TEST(FrmStatus, ShowsTheStoreyOrTheMessageAndClearsTheCancelFlag) {
  frmStatus status;
  status.show();
  int cancel = 1;
  status.UpdateStatus(40, cancel, QStringLiteral("2"), QStringLiteral("x"));
  EXPECT_EQ(status.label(), QStringLiteral("2階処理中"));
  EXPECT_EQ(status.percent(), 40);
  EXPECT_EQ(cancel, 0);
  status.UpdateStatus(120, cancel, QString(), QStringLiteral("･･･必要情報確認中です･･･しばらくお待ちください"));
  EXPECT_EQ(status.label(), QStringLiteral("･･･必要情報確認中です･･･しばらくお待ちください"));
  EXPECT_EQ(status.percent(), 100);
  EXPECT_FALSE(status.g_bCancel);
  tests::saveScreenshot(status, "frmStatus");
}

// The editor's progress window as the passes drive it: each open loads a window over the main
// window, each close unloads it.
TEST(FrmStatusWindow, OpensOverTheOwnerTakesTheUpdatesAndIsGoneWhenClosed) {
  QWidget owner;
  owner.resize(640, 480);
  owner.show();
  FrmStatusWindow status(&owner);
  EXPECT_EQ(status.form(), nullptr);
  status.update(50, "", "nothing open: ignored");

  status.open("", false);
  frmStatus* form = status.form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->parentWidget(), &owner);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("処理中・・・・・"));
  EXPECT_EQ(form->windowModality(), Qt::ApplicationModal) << "no second command while a pass lets events run";
  EXPECT_FALSE(form->cancelButton()->isVisible());
  EXPECT_EQ(form->percent(), 0);
  EXPECT_TRUE(form->label().isEmpty());

  status.update(45, "", "2階/3G へコピーしています…");
  EXPECT_EQ(form->label(), QStringLiteral("2階/3G へコピーしています…"));
  EXPECT_EQ(form->percent(), 45);
  tests::saveScreenshot(*form, "frmStatus_floor_copy");
  status.update(60, "3", "ignored beside a storey");
  EXPECT_EQ(form->label(), QStringLiteral("3階処理中"));
  EXPECT_FALSE(status.cancelled());

  status.close();
  EXPECT_EQ(status.form(), nullptr);
  EXPECT_TRUE(owner.findChildren<frmStatus*>().isEmpty());
  status.close();  // twice: nothing
}

// A pass past the point where it can stop takes the Cancel button out of use; it stays in view.
TEST(FrmStatusWindow, ThePassCanTakeTheCancelButtonOutOfUse) {
  QWidget owner;
  FrmStatusWindow status(&owner);
  status.open("･･･必要情報確認中です･･･しばらくお待ちください", true);
  frmStatus* form = status.form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->cancelButton()->isEnabled());
  status.setCancellable(false);
  EXPECT_TRUE(form->cancelButton()->isVisible());
  EXPECT_FALSE(form->cancelButton()->isEnabled());
  tests::saveScreenshot(*form, "frmStatus_cancel_out_of_use");
  status.setCancellable(true);
  EXPECT_TRUE(form->cancelButton()->isEnabled());
  status.close();
  status.setCancellable(false);  // nothing open: nothing
}

TEST(FrmStatusWindow, ACancellablePassSeesTheCancelClickAndANewOpenStartsAfresh) {
  QWidget owner;
  FrmStatusWindow status(&owner);
  status.open("･･･必要情報確認中です･･･しばらくお待ちください", true);
  frmStatus* form = status.form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("･･･必要情報確認中です･･･しばらくお待ちください"));
  EXPECT_TRUE(form->cancelButton()->isVisible());
  form->cancelButton()->click();
  EXPECT_TRUE(status.cancelled());
  // Opened again (the previous pass left it up): a fresh window, the flag cleared.
  status.open("", false);
  EXPECT_FALSE(status.cancelled());
  EXPECT_EQ(owner.findChildren<frmStatus*>().size(), 1);
  EXPECT_EQ(status.form()->windowTitle(), QStringLiteral("処理中・・・・・"));
}

TEST(FrmStatusWindow, AnOwnerGoneBeforeTheWindowLeavesNothingDangling) {
  auto owner = std::make_unique<QWidget>();
  FrmStatusWindow status(owner.get());
  status.open("", false);
  owner.reset();  // takes its child window with it
  EXPECT_EQ(status.form(), nullptr);
  status.update(10, "", "x");
  status.close();
  status.open("", false);  // a window of its own now
  ASSERT_NE(status.form(), nullptr);
  EXPECT_EQ(status.form()->parentWidget(), nullptr);
}

// Watches the progress windows shown while a command runs.
class ShownWindows : public QObject {
 public:
  ShownWindows() { QApplication::instance()->installEventFilter(this); }
  ~ShownWindows() override { QApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* form = qobject_cast<frmStatus*>(watched)) titles.push_back(form->windowTitle());
    return false;
  }
  std::vector<QString> titles;
};

using commands::grid::fixture::GridCommandsTest;

// The export as the window registers it: its progress window comes up over the main window
// while the drawing is written and is gone before the closing message.
class ExportWindowTest : public GridCommandsTest {
 protected:
  ExportWindowTest() {
    context.start.dataPath = temp.path().string();
    context.status = frmStatusWindow(&window);
    registerGridDialogs(commandContext, &window, {});
  }
  ~ExportWindowTest() override { manager.cancelAll(); }
  tests::TempDir temp;
  ui::ScriptedDialogs scripted;
  QWidget window;
};

TEST_F(ExportWindowTest, TheProgressWindowShowsWhileTheDrawingIsWritten) {
  const std::filesystem::path out = temp / "plan.dxf";
  scripted.expectSaveFile(QString::fromStdString(out.string()), QStringLiteral("dxf"));
  ShownWindows shown;
  manager.commandStart(6);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(shown.titles, std::vector<QString>{QStringLiteral("処理中・・・・・")});
  EXPECT_TRUE(window.findChildren<frmStatus*>().isEmpty());
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), "外部ファイル出力が終了しました。");
  EXPECT_TRUE(scripted.verify()) << scripted.report();
}

TEST_F(ExportWindowTest, ACancelledQuestionShowsNoProgressWindow) {
  scripted.expectSaveFile(QString::fromStdString((temp / "plan.dxf").string()));
  messages.answer = false;
  ShownWindows shown;
  manager.commandStart(6);
  EXPECT_TRUE(shown.titles.empty());
  EXPECT_FALSE(std::filesystem::exists(temp / "plan.dxf"));
}

}  // namespace
}  // namespace planeditor::shell::dialogs
