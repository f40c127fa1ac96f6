// The compressed save and restore screens and the manager's items that open them: the captions
// and lines of each mode, the save dialog asked again after a refused title, parts written where
// the dialog pointed, the restore chooser listing and restoring the ticked saves, and the
// items' refusals.
#include <gtest/gtest.h>

#include <QDir>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QMimeData>
#include <QDropEvent>
#include <QTableView>
#include <deque>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include "estimator/project/archives/screens/dlg_lzh_read.h"
#include "estimator/project/archives/screens/frm_fdd_read.h"
#include "estimator/project/archives/screens/frm_fdd_write.h"
#include "estimator/project/archives/screens/frm_mst_write.h"
#include <QTest>
#include "estimator/project/archives/screens/frm_select_write.h"
#include <QCheckBox>
#include "estimator/project/archives/screens/register_screens.h"
#include "estimator/shell/dialogs/frm_repair_msg.h"
#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/driven_dialogs.h"
#include "tests/support/file_bytes.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::project::archives::screens {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;

using tests::DrivenDialogs;

// Bytes that do not compress: an archive of them is as long as they are.
std::string randomText(std::size_t n) {
  std::mt19937 rng(3);
  std::string s(n, ' ');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// The copy-progress windows shown meanwhile, each as caption|line 1|line 2.
class ShownProgress : public QObject {
 public:
  ShownProgress() { qApp->installEventFilter(this); }
  ~ShownProgress() override { qApp->removeEventFilter(this); }
  std::vector<std::string> lines;
  std::function<void()> onShow;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* box = qobject_cast<shell::dialogs::Frm_Repair_Msg*>(o)) {
        lines.push_back((box->windowTitle() + "|" + box->Label1->text() + "|" + box->Label2->text()).toStdString());
        if (onShow) onShow();
      }
    return false;
  }
};

class ArchiveScreensTest : public tests::OperationsFixture {
 protected:
  ArchiveScreensTest() {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    fs::create_directories(target);
    const fs::path set = server.state().serverPath(server.state().CadDir) / utf8Path("旧図");
    fs::create_directories(set);
    std::ofstream(set / utf8Path("旧図.dav"), std::ios::binary) << std::string(5000, 'p');
  }
  fs::path setFolder() { return server.state().serverPath(server.state().CadDir) / utf8Path("旧図"); }
  QString targetText() { return QString::fromStdString(platform::text::utf8Text(target)); }
  bool has(const std::string& file) { return fs::exists(target / utf8Path(file)); }
  tests::TempDir place;
  fs::path target = place.path() / "save";
  ::ui::ScriptedMessages boxes;
};

TEST_F(ArchiveScreensTest, EachModeShowsItsCaptionAndLines) {
  const struct {
    SaveMode mode;
    const char* caption;
    const char* first;
    const char* name;
    bool second;
  } cases[] = {
      {SaveMode::Project, "物件圧縮保存", "物件ファイル名", "甲", false},
      {SaveMode::PlanData, "伏図ﾃﾞｰﾀ圧縮保存", "伏図データ名", "旧図", false},
      {SaveMode::Both, "物件・伏図ﾃﾞｰﾀ圧縮保存", "物件ファイル名", "甲", true},
  };
  ProjectArchiveSave op(services());
  for (const auto& c : cases) {
    Frm_FDD_Write screen(op, c.mode, {QStringLiteral("甲"), QStringLiteral("旧図"), setFolder()}, targetText());
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(screen.Label1->text().toStdString(), c.first);
    EXPECT_EQ(screen.lblName1->text().toStdString(), c.name);
    EXPECT_EQ(screen.Label2 != nullptr, c.second);
    if (c.second) {
      EXPECT_EQ(screen.Label2->text(), "伏図データ名");
      EXPECT_EQ(screen.lblName2->text(), "旧図");
    }
    EXPECT_EQ(screen.Label4->text(), "圧縮保存します。よろしいですか");
    EXPECT_EQ(screen.cmdSave->text(), "保存");
    EXPECT_EQ(screen.cmdCancel->text(), "ｷｬﾝｾﾙ");
    EXPECT_EQ(screen.cmdBrowse->text(), "参照");
    EXPECT_EQ(screen.txtFolder->text(), targetText());
    tests::saveScreenshot(screen, QStringLiteral("Frm_FDD_Write_%1").arg(static_cast<int>(c.mode)));
  }
}

TEST_F(ArchiveScreensTest, AWrongExtensionAsksAgainAndTheSaveGoesWhereTheDialogPointed) {
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/工事.F01"), targetText() + QStringLiteral("/工事")};
  boxes.expect({"確認", "拡張子は不用です。", ::ui::Icon::Exclamation});
  ProjectArchiveSave op(services());
  op.partSize = 4096;
  ASSERT_TRUE(op.open("甲"));
  Frm_FDD_Write screen(op, SaveMode::Project, {QStringLiteral("甲"), {}, {}}, QString());
  EXPECT_TRUE(screen.save());
  op.close();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.end(), SaveEnd::Saved) << tests::shownTexts(prompt);
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_TRUE(has("Q80_工事.001"));
  EXPECT_TRUE(has("Q80_工事.002"));
  EXPECT_EQ(screen.folder(), targetText());  // the next save starts here
  ASSERT_EQ(dialogs.saveRequests.size(), 2u);
  EXPECT_EQ(dialogs.saveRequests[0].title, "ﾃﾞｰﾀ圧縮保存 ﾌｫﾙﾀﾞ選択");
  EXPECT_EQ(dialogs.saveRequests[0].filter, " 圧縮保存形式のﾌｧｲﾙ(*.001)|*.001");
  EXPECT_EQ(dialogs.saveRequests[0].fileName, "甲");
  EXPECT_TRUE(server.attached("甲"));
}

// The save goes where 保存先 points: a bare title from the dialog lands there, not in the
// program's working folder, and a 保存先 that is not there is refused before the dialog.
TEST_F(ArchiveScreensTest, ABareTitleIsSavedInTheChosenFolderNeverTheWorkingFolder) {
  const fs::path working = fs::current_path();
  DrivenDialogs dialogs;
  ProjectArchiveSave op(services());
  ASSERT_TRUE(op.open("甲"));
  {
    Frm_FDD_Write screen(op, SaveMode::Project, {QStringLiteral("甲"), {}, {}}, targetText() + QStringLiteral("/none"));
    boxes.expect({"確認", "保存先のフォルダ「" + targetText() + "/none」がありません。", ::ui::Icon::Exclamation});
    EXPECT_FALSE(screen.save());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.saveRequests.empty());
  }
  dialogs.saves = {QStringLiteral("控え")};
  Frm_FDD_Write screen(op, SaveMode::Project, {QStringLiteral("甲"), {}, {}}, targetText());
  EXPECT_TRUE(screen.save());
  op.close();
  EXPECT_EQ(dialogs.saveRequests.at(0).folder, targetText());
  EXPECT_TRUE(has("Q80_控え.001")) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(working / utf8Path("Q80_控え.001")));
  EXPECT_EQ(screen.folder(), targetText());
}

TEST_F(ArchiveScreensTest, BothModesSaveTheProjectAndThePlanDataUnderTheOneName) {
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/旧図")};
  ProjectArchiveSave op(services());
  ASSERT_TRUE(op.open("甲"));
  Frm_FDD_Write screen(op, SaveMode::Both, {QStringLiteral("甲"), QStringLiteral("旧図"), setFolder()}, targetText());
  EXPECT_TRUE(screen.save());
  op.close();
  EXPECT_EQ(dialogs.saveRequests.at(0).fileName, "旧図");
  EXPECT_EQ(dialogs.saveRequests.at(0).folder, targetText());
  EXPECT_TRUE(has("Q80_旧図.001")) << tests::shownTexts(prompt);
  EXPECT_TRUE(has("旧図.F01"));
}

// While the project's database is copied the running message says so; while the parts are
// written the status reads 書込み中; both are gone when the save has ended.
TEST_F(ArchiveScreensTest, TheSaveShowsItsCopyingMessageAndItsWritingStatus) {
  struct Watch : QObject {
    QStringList copying;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("Frm_Repair_Msg")) {
        auto* w = static_cast<QWidget*>(o);
        copying << w->windowTitle() << w->findChild<QLabel*>(QStringLiteral("Label1"))->text()
                << w->findChild<QLabel*>(QStringLiteral("Label2"))->text();
      }
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  struct Status : tests::ScriptedPrompt {
    std::function<bool()> writing;
    std::vector<bool> atCompletion;
    Answer show(const shell::Prompt& p) override {
      if (p.text == "圧縮保存が終了しました。") atCompletion.push_back(writing());
      return tests::ScriptedPrompt::show(p);
    }
  } status;
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/旧図")};
  operations::OperationServices s{server.state(), server.catalogue(), basic, status};
  s.server = server.projects();
  ProjectArchiveSave op(s);
  ASSERT_TRUE(op.open("甲"));
  Frm_FDD_Write screen(op, SaveMode::Both, {QStringLiteral("甲"), QStringLiteral("旧図"), setFolder()}, targetText());
  const auto statusShown = [&] {
    const auto* l = screen.findChild<QLabel*>(QStringLiteral("lblStatus"));
    return l && !l->isHidden() && l->text() == QStringLiteral("書込み中");
  };
  status.writing = statusShown;
  screen.show();
  EXPECT_TRUE(screen.save());
  op.close();
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(watch.copying, (QStringList{QStringLiteral("複写中・・・"), QStringLiteral("複写中"), QStringLiteral("甲 複写中")}));
  EXPECT_EQ(status.atCompletion, (std::vector<bool>{true, true})) << tests::shownTexts(status);
  EXPECT_FALSE(statusShown());
  EXPECT_TRUE(screen.findChildren<shell::dialogs::Frm_Repair_Msg*>().isEmpty());
  EXPECT_TRUE(has("Q80_旧図.001"));
  EXPECT_TRUE(has("旧図.F01"));
}

TEST_F(ArchiveScreensTest, ACancelledDialogSavesNothing) {
  DrivenDialogs dialogs;
  ProjectArchiveSave op(services());
  Frm_FDD_Write screen(op, SaveMode::PlanData, {{}, QStringLiteral("旧図"), setFolder()}, targetText());
  EXPECT_FALSE(screen.save());
  EXPECT_TRUE(fs::is_empty(target));
  dialogs.folders = {QStringLiteral("/elsewhere")};
  screen.browse();
  EXPECT_EQ(screen.folder(), "/elsewhere");
  screen.browse();  // cancelled: the box keeps its folder
  EXPECT_EQ(screen.folder(), "/elsewhere");
}

class RestoreChooserTest : public ArchiveScreensTest {
 protected:
  // Saves of 甲 as 乙 and 丙 in the save folder, 甲 itself removed from the current folder.
  RestoreChooserTest() {
    ProjectArchiveSave op(services());
    op.saveProject("甲", target, "乙");
    op.saveProject("甲", target, "丙");
    std::ofstream(target / "notes.txt") << "x";
    prompt.shown.clear();
  }
};

TEST_F(RestoreChooserTest, TheFolderListsItsSavesAndReadRestoresTheTickedOnes) {
  ProjectArchiveRestore op(services());
  dlgLzhRead chooser(op);
  chooser.show();
  EXPECT_EQ(chooser.windowTitle(), "圧縮読込");
  EXPECT_EQ(chooser.Label1->text(), "読込先ドライブ名");
  EXPECT_EQ(chooser.Label2->text(), "選択したファイルを読込ます。よろしいですか？");
  boxes.expect({"確認", "読込先を選択してください。", ::ui::Icon::Exclamation});
  chooser.read();
  EXPECT_TRUE(chooser.isVisible());
  {
    DrivenDialogs dialogs;
    dialogs.folders = {targetText()};
    chooser.browse();
  }
  ASSERT_EQ(chooser.vaSpread1->text(1, 2), "Q80_丙.001");  // same date: by name
  EXPECT_EQ(chooser.vaSpread1->text(2, 2), "Q80_乙.001");
  EXPECT_EQ(chooser.vaSpread1->text(3, 2), "");
  EXPECT_EQ(chooser.vaSpread1->text(1, 1), "0");
  chooser.cmdAllSelect->click();
  EXPECT_EQ(chooser.vaSpread1->text(2, 1), "1");
  chooser.cmdAllClear->click();
  EXPECT_EQ(chooser.vaSpread1->text(1, 1), "0");
  chooser.vaSpread1->setText(2, 1, QStringLiteral("1"));
  tests::saveScreenshot(chooser, "dlgLzhRead");
  chooser.read();
  op.close();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.summary().restored, std::vector<std::string>{"乙"}) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_FALSE(server.attached("丙"));
  EXPECT_TRUE(shown("圧縮ファイル読み込みが終了しました。"));
}

// "読込" with no save ticked says that no file was chosen and reads nothing; the chooser stays for
// a tick, with no end message.
TEST_F(RestoreChooserTest, ReadWithNothingTickedSaysNoFileWasChosen) {
  const fs::path empty = target / "空";
  fs::create_directories(empty);
  const struct {
    const char* what;
    fs::path folder;
    bool tickAllThenClear;
  } cases[] = {
      {"a folder without saves", empty, false},
      {"saves, none ticked", target, false},
      {"all ticked, then all cleared", target, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    ProjectArchiveRestore op(services());
    dlgLzhRead chooser(op);
    chooser.show();
    QApplication::setActiveWindow(&chooser);
    QTest::mouseClick(chooser.txtFolder, Qt::LeftButton);
    ::ui::typeText(QString::fromStdString(platform::text::utf8Text(c.folder)));
    ::ui::pressKey(Qt::Key_Tab);
    if (c.tickAllThenClear) {
      chooser.cmdAllSelect->click();
      chooser.cmdAllClear->click();
    }
    boxes.expect({"確認", "読込むファイルが選択されていません。", ::ui::Icon::Exclamation});
    chooser.read();
    op.close();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_NE(chooser.result(), QDialog::Accepted);
    EXPECT_TRUE(chooser.summary().restored.empty());
    EXPECT_FALSE(shown("圧縮ファイル読み込みが終了しました。")) << tests::shownTexts(prompt);
    EXPECT_FALSE(server.attached("乙"));
    EXPECT_FALSE(server.attached("丙"));
  }
}

// A folder that cannot be listed empties the list and is said in the user's words, not in the
// file system's.
TEST_F(RestoreChooserTest, AFolderThatCannotBeListedEmptiesTheListAndIsSaidInTheUsersWords) {
  ProjectArchiveRestore op(services());
  dlgLzhRead chooser(op);
  chooser.show();
  QApplication::setActiveWindow(&chooser);
  QTest::mouseClick(chooser.txtFolder, Qt::LeftButton);
  ::ui::typeText(targetText());
  ::ui::pressKey(Qt::Key_Return);
  ASSERT_EQ(chooser.vaSpread1->text(1, 2), "Q80_丙.001");
  ::ui::typeText(QStringLiteral("/none"));
  boxes.expect({"確認", "読込先のフォルダ「" + targetText() + "/none」がありません。", ::ui::Icon::Exclamation});
  ::ui::pressKey(Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(chooser.vaSpread1->text(1, 2), "");
}

// The master and plan data restore screen: its kind's caption and list, the picked file's
// checks, and the read that closes it.
class KindRestoreScreenTest : public ArchiveScreensTest {
 protected:
  KindRestoreScreenTest() {
    ProjectArchiveSave op(services());
    op.partSize = 3000;
    op.savePlanData("旧図", setFolder(), target, "新図");
    std::ofstream(target / "TZPMST.101") << "x";
    prompt.shown.clear();
  }
};

TEST_F(KindRestoreScreenTest, EachKindListsItsSavesAndReadRestoresTheActiveRow) {
  ArchiveRestore masters(services(), RestoreKind::Masters);
  Frm_FDD_Read m(masters, targetText());
  m.show();
  EXPECT_EQ(m.windowTitle(), "ﾏｽﾀｰ圧縮ﾌｧｲﾙ読込");
  EXPECT_EQ(m.Label2->text(), "圧縮ﾌｧｲﾙから読込みます。よろしいですか");
  EXPECT_EQ(m.vaSpread1->text(1, 1), "TZPMST.101");
  EXPECT_EQ(m.vaSpread1->text(2, 1), "");
  tests::saveScreenshot(m, "Frm_FDD_Read_1");

  ArchiveRestore plans(services(), RestoreKind::PlanData);
  Frm_FDD_Read p(plans, targetText());
  p.show();
  EXPECT_EQ(p.windowTitle(), "伏図ﾃﾞｰﾀ圧縮ﾌｧｲﾙ読込");
  EXPECT_EQ(p.vaSpread1->text(1, 1), "新図.F01");
  EXPECT_EQ(p.vaSpread1->text(1, 2).size(), 10);
  tests::saveScreenshot(p, "Frm_FDD_Read_2");
  p.vaSpread1->setActiveCell({1, 1});
  p.read();
  EXPECT_EQ(p.result(), QDialog::Accepted);
  EXPECT_EQ(plans.summary().restored, std::vector<std::string>{"新図"}) << tests::shownTexts(prompt);
  const fs::path restored = server.state().serverPath(server.state().CadDir) / utf8Path("新図");
  EXPECT_TRUE(fs::exists(restored / utf8Path("新図.dav")));
}

// A double click reads as "読込" does: on a row without a save it says no file was found, and the
// screen stays; on the save's row it restores and closes.
TEST_F(KindRestoreScreenTest, ADoubleClickReadsTheRowAsTheReadButtonDoes) {
  ArchiveRestore plans(services(), RestoreKind::PlanData);
  Frm_FDD_Read p(plans, targetText());
  p.show();
  ASSERT_EQ(p.vaSpread1->text(1, 1), "新図.F01");
  boxes.expect({"確認", "ファイルが見つかりませんでした", ::ui::Icon::Exclamation});
  p.vaSpread1->setActiveCell({3, 1});
  emit p.vaSpread1->doubleClicked(3, 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(p.isVisible());
  p.vaSpread1->setActiveCell({1, 1});
  emit p.vaSpread1->doubleClicked(1, 1);
  EXPECT_EQ(p.result(), QDialog::Accepted);
  EXPECT_EQ(plans.summary().restored, std::vector<std::string>{"新図"}) << tests::shownTexts(prompt);
}

TEST_F(KindRestoreScreenTest, APickedFileMustBeThereAndOfTheKind) {
  ArchiveRestore plans(services(), RestoreKind::PlanData);
  Frm_FDD_Read p(plans, QString());
  p.show();
  // A folder without saves: the active row is empty, and no file is found by its empty name.
  boxes.expect({"確認", "ファイルが見つかりませんでした", ::ui::Icon::Exclamation});
  p.read();
  EXPECT_TRUE(p.isVisible());
  boxes.expect({"確認", "選択されたファイルは存在しません。フォルダを確認して下さい。", ::ui::Icon::Exclamation});
  boxes.expect({"確認", "拡張子が<.F01>のファイルを選択してください。", ::ui::Icon::Exclamation});
  DrivenDialogs dialogs;
  dialogs.opens = {targetText() + QStringLiteral("/無い.F01"), targetText() + QStringLiteral("/TZPMST.101"),
                   targetText() + QStringLiteral("/新図.F01")};
  p.pickFile();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_EQ(dialogs.openRequests.size(), 3u);
  EXPECT_EQ(dialogs.openRequests[0].title, "伏図圧縮ﾌｧｲﾙ読込 ﾌｧｲﾙ選択");
  EXPECT_EQ(dialogs.openRequests[0].filter, " 圧縮保存形式のﾌｧｲﾙ(*.F01)|*.F01");
  EXPECT_EQ(p.result(), QDialog::Accepted);
  EXPECT_EQ(plans.summary().restored, std::vector<std::string>{"新図"}) << tests::shownTexts(prompt);
}

// The folder box of the three restore screens, as a user types into it: a whole path key by key
// (a prefix on the way naming no folder) is read only as the box is left, by Tab or a click; a
// folder not there, a file or a name too long is said in the user's words as the box is left,
// the box keeping what was typed and the cursor back in it; Enter reads the folder and presses no
// button; 参照 still fills and reads the box (what was typed kept when it is cancelled); ｷｬﾝｾﾙ,
// Escape and the close box read nothing.
class FolderBoxTest : public ArchiveScreensTest {
 protected:
  FolderBoxTest() {
    ProjectArchiveSave op(services());
    op.saveProject("甲", target, "乙");
    op.partSize = 3000;
    op.savePlanData("旧図", setFolder(), target, "新図");
    std::ofstream(target / "TZPMST.101") << "x";
    std::ofstream(target / "notes.txt") << "x";
    prompt.shown.clear();
  }
  struct Face {
    QDialog* dialog;
    QLineEdit* box;
    QPushButton* browse;
    QPushButton* cancel;
    ::ui::Grid* list;
    int nameColumn;
  };
};

TEST_F(FolderBoxTest, APathIsTypedWholeAndReadAsTheBoxIsLeft) {
  ProjectArchiveRestore projects(services());
  ArchiveRestore masters(services(), RestoreKind::Masters);
  ArchiveRestore plans(services(), RestoreKind::PlanData);
  const struct {
    const char* what;
    std::function<std::pair<std::unique_ptr<QDialog>, Face>()> make;
    QString listed;
  } screens[] = {
      {"dlgLzhRead",
       [&] {
         auto d = std::make_unique<dlgLzhRead>(projects);
         Face f{d.get(), d->txtFolder, d->cmdBrowse, d->cmdCancel, d->vaSpread1, 2};
         return std::pair<std::unique_ptr<QDialog>, Face>{std::move(d), f};
       },
       QStringLiteral("Q80_乙.001")},
      {"Frm_FDD_Read_1",
       [&] {
         auto d = std::make_unique<Frm_FDD_Read>(masters, QString());
         Face f{d.get(), d->txtFolder, d->cmdBrowse, d->cmdCancel, d->vaSpread1, 1};
         return std::pair<std::unique_ptr<QDialog>, Face>{std::move(d), f};
       },
       QStringLiteral("TZPMST.101")},
      {"Frm_FDD_Read_2",
       [&] {
         auto d = std::make_unique<Frm_FDD_Read>(plans, QString());
         Face f{d.get(), d->txtFolder, d->cmdBrowse, d->cmdCancel, d->vaSpread1, 1};
         return std::pair<std::unique_ptr<QDialog>, Face>{std::move(d), f};
       },
       QStringLiteral("新図.F01")},
  };
  const QString path = targetText();
  bool missingOnTheWay = false;
  for (qsizetype n = 2; n < path.size() && !missingOnTheWay; ++n)
    missingOnTheWay = !fs::exists(utf8Path(path.left(n).toStdString()));
  ASSERT_TRUE(missingOnTheWay) << "a prefix of " << path.toStdString() << " names no folder";
  const QString longName(300, QLatin1Char('a'));
  const struct {
    const char* what;
    QString typed;
    QString said;
  } wrong[] = {
      {"not there", path + QStringLiteral("/無い"), QStringLiteral("読込先のフォルダ「") + path + QStringLiteral("/無い」がありません。")},
      {"a file", path + QStringLiteral("/notes.txt"), QStringLiteral("読込先「") + path + QStringLiteral("/notes.txt」はフォルダではありません。")},
      {"a name too long", path + QStringLiteral("/") + longName,
       QStringLiteral("読込先のフォルダ「") + path + QStringLiteral("/") + longName + QStringLiteral("」を読めません。\n「") + longName +
           QStringLiteral("」の名前が長すぎます。")},
  };
  const auto retype = [](QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    ::ui::typeText(text);
    return box->text() == text;
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.what);
    DrivenDialogs dialogs;
    auto [owned, f] = screen.make();
    f.dialog->show();
    QApplication::setActiveWindow(f.dialog);
    QTest::mouseClick(f.box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), f.box);
    ::ui::typeText(path);
    EXPECT_EQ(f.box->text(), path) << "every key kept";
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(f.list->text(1, f.nameColumn), "") << "nothing read while typing";
    ::ui::pressKey(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f.box);
    EXPECT_EQ(f.list->text(1, f.nameColumn), screen.listed);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    tests::saveScreenshot(*f.dialog, QString::fromUtf8(screen.what) + QStringLiteral("_typed"));

    for (const auto& w : wrong) {
      SCOPED_TRACE(w.what);
      ASSERT_TRUE(retype(f.box, w.typed));
      boxes.expect({"確認", w.said, ::ui::Icon::Exclamation});
      tests::clickCell(*f.list->view(), 2, 2);
      QApplication::processEvents();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      if (!boxes.shown().empty()) {
        EXPECT_EQ(boxes.shown().back().text, w.said);
      }
      EXPECT_EQ(f.box->text(), w.typed) << "the box keeps what was typed";
      EXPECT_EQ(f.list->text(1, f.nameColumn), "");
      EXPECT_EQ(QApplication::focusWidget(), f.box) << "the cursor back in the box";
    }

    // Enter reads the folder and stays: no button is pressed.
    ASSERT_TRUE(retype(f.box, path));
    ::ui::pressKey(Qt::Key_Return);
    EXPECT_EQ(f.list->text(1, f.nameColumn), screen.listed);
    EXPECT_TRUE(f.dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.box);
    EXPECT_TRUE(dialogs.folderStarts.isEmpty());
    EXPECT_TRUE(boxes.verify()) << boxes.report();

    // A click on 参照 reads nothing first; the folder chosen is read. Cancelled, the box keeps
    // what was typed, which is then read.
    ASSERT_TRUE(retype(f.box, path + QStringLiteral("/無い")));
    dialogs.folders = {path};
    QTest::mouseClick(f.browse, Qt::LeftButton);
    EXPECT_EQ(f.box->text(), path);
    EXPECT_EQ(f.list->text(1, f.nameColumn), screen.listed);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_TRUE(retype(f.box, path + QStringLiteral("/無い")));
    boxes.expect({"確認", QStringLiteral("読込先のフォルダ「") + path + QStringLiteral("/無い」がありません。"), ::ui::Icon::Exclamation});
    QTest::mouseClick(f.browse, Qt::LeftButton);
    EXPECT_EQ(f.box->text(), path + QStringLiteral("/無い"));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(dialogs.folderStarts.size(), 2);

    // ｷｬﾝｾﾙ, Escape and the close box read nothing and close.
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"ｷｬﾝｾﾙ", [&f] { QTest::mouseClick(f.cancel, Qt::LeftButton); }},
        {"Escape", [] { ::ui::pressKey(Qt::Key_Escape); }},
        {"the close box", [&f] { f.dialog->close(); }},
    };
    for (const auto& [way, close] : closes) {
      SCOPED_TRACE(way);
      f.dialog->show();
      QApplication::setActiveWindow(f.dialog);
      ASSERT_TRUE(retype(f.box, path + QStringLiteral("/無い2")));
      close();
      QApplication::processEvents();
      EXPECT_FALSE(f.dialog->isVisible());
      EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
  }
}

// A click that leaves the box with a folder typed in it lists that folder and does nothing more,
// the second click of a double click included: no row of a list the user has not seen is ticked,
// read or restored, and a folder said wrong is said once. A folder dropped onto the box while the
// cursor is elsewhere is read at once, as no leaving of the box follows. A click once the list
// shows acts as ever.
TEST_F(FolderBoxTest, AClickThatLeavesTheBoxOnlyListsTheFolder) {
  ProjectArchiveRestore projects(services());
  ArchiveRestore masters(services(), RestoreKind::Masters);
  ArchiveRestore plans(services(), RestoreKind::PlanData);
  struct Screen {
    std::unique_ptr<QDialog> dialog;
    QLineEdit* box;
    QPushButton* read;
    QPushButton* allSelect;  // the chooser's; none on the others
    ::ui::Grid* list;
    int nameColumn;
    std::function<bool()> restored;  // a save was read (restored or failed)
  };
  const auto ran = [](const RestoreSummary& s) { return !s.restored.empty() || !s.failed.empty(); };
  const struct {
    const char* what;
    std::function<Screen()> make;
    QString listed;
  } screens[] = {
      {"dlgLzhRead",
       [&] {
         auto d = std::make_unique<dlgLzhRead>(projects);
         Screen s{nullptr, d->txtFolder, d->cmdRead, d->cmdAllSelect, d->vaSpread1, 2, [&ran, d = d.get()] { return ran(d->summary()); }};
         s.dialog = std::move(d);
         return s;
       },
       QStringLiteral("Q80_乙.001")},
      {"Frm_FDD_Read_1",
       [&] {
         auto d = std::make_unique<Frm_FDD_Read>(masters, QString());
         Screen s{nullptr, d->txtFolder, d->cmdRead, nullptr, d->vaSpread1, 1, [&] { return ran(masters.summary()); }};
         s.dialog = std::move(d);
         return s;
       },
       QStringLiteral("TZPMST.101")},
      {"Frm_FDD_Read_2",
       [&] {
         auto d = std::make_unique<Frm_FDD_Read>(plans, QString());
         Screen s{nullptr, d->txtFolder, d->cmdRead, nullptr, d->vaSpread1, 1, [&] { return ran(plans.summary()); }};
         s.dialog = std::move(d);
         return s;
       },
       QStringLiteral("新図.F01")},
  };
  const QString path = targetText();
  const QString missing = path + QStringLiteral("/無い");
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.what);
    DrivenDialogs dialogs;
    Screen f = screen.make();
    f.dialog->show();
    QApplication::setActiveWindow(f.dialog.get());
    QTableView& v = *f.list->view();
    const QPoint row1 = v.visualRect(v.model()->index(0, 0)).center();
    // The box emptied and read (the list empty), then `text` typed and not yet read.
    const auto typed = [&](const QString& text) {
      QTest::mouseClick(f.box, Qt::LeftButton);
      f.box->clear();
      ::ui::pressKey(Qt::Key_Return);
      ::ui::typeText(text);
      return f.list->text(1, f.nameColumn).isEmpty() && f.box->text() == text;
    };
    const auto untouched = [&] {
      EXPECT_TRUE(f.dialog->isVisible());
      EXPECT_NE(f.dialog->result(), QDialog::Accepted);
      EXPECT_FALSE(f.restored());
      if (f.allSelect) {
        EXPECT_NE(f.list->text(1, 1), "1") << "nothing ticked";
      }
    };
    std::vector<std::pair<const char*, std::function<void()>>> clicks = {
        {"読込", [&] { QTest::mouseClick(f.read, Qt::LeftButton); }},
        {"a double click on row 1",
         [&] {
           QTest::mousePress(v.viewport(), Qt::LeftButton, {}, row1);
           QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, row1);
           QTest::mousePress(v.viewport(), Qt::LeftButton, {}, row1);
           QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, row1);
           QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, row1);
         }},
    };
    if (f.allSelect) {
      clicks.push_back({"a click on row 1's tick", [&] { tests::clickCell(v, 1, 1); }});
      clicks.push_back({"全選択", [&] { QTest::mouseClick(f.allSelect, Qt::LeftButton); }});
    }
    for (const auto& [what, click] : clicks) {
      SCOPED_TRACE(what);
      ASSERT_TRUE(typed(path));
      click();
      QApplication::processEvents();
      EXPECT_EQ(f.list->text(1, f.nameColumn), screen.listed);
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      untouched();

      ASSERT_TRUE(typed(missing));
      boxes.expect({"確認", QStringLiteral("読込先のフォルダ「") + missing + QStringLiteral("」がありません。"), ::ui::Icon::Exclamation});
      click();
      QApplication::processEvents();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      EXPECT_EQ(QApplication::focusWidget(), f.box) << "the cursor back in the box";
      untouched();
    }

    // Dropped from elsewhere while the cursor is in the list: read at once.
    ASSERT_TRUE(typed(QString()));
    v.setFocus();
    QMimeData dropped;
    dropped.setText(path);
    const QPoint at = f.box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.box, &drop);
    QApplication::processEvents();
    EXPECT_EQ(f.box->text(), path);
    EXPECT_EQ(f.list->text(1, f.nameColumn), screen.listed);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    untouched();

    // Once the list shows, a click acts: the save is restored.
    ASSERT_TRUE(typed(path));
    QTest::mouseClick(f.read, Qt::LeftButton);
    ASSERT_EQ(f.list->text(1, f.nameColumn), screen.listed);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    if (f.allSelect) tests::clickCell(v, 1, 1);
    QTest::mouseClick(f.read, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted) << tests::shownTexts(prompt);
  }
}

// The items as the manager runs them: over a host whose program registered the plan data-set
// chooser, with the manager's list re-read afterwards.
class ArchiveItemsTest : public ArchiveScreensTest {
 protected:
  class Host : public tests::ManagerTestHost {
   public:
    using ManagerTestHost::ManagerTestHost;
    const manager::screens::ManagerCommands* commands() const override { return registered; }
    const manager::screens::ManagerCommands* registered = nullptr;
  };
  ArchiveItemsTest() : host(server.root()) {
    registerManagerCommands(commands);
    commands.setDataSetChooser([this](manager::screens::ManagerCommandContext&, int mode) {
      chooserModes.push_back(mode);
      return chosenSet;
    });
    host.registered = &commands;
  }
  void run(const std::string& control, const std::string& selected = "") {
    manager::screens::ManagerCommandContext ctx{host, basic, nullptr, selected, [this] { ++refreshed; }};
    commands.all().at(control)(ctx);
  }
  Host host;
  manager::screens::ManagerCommands commands;
  std::vector<int> chooserModes;
  std::string chosenSet = "旧図";
  int refreshed = 0;
};

TEST_F(ArchiveItemsTest, EveryItemOfTheAreaIsRegistered) {
  for (const char* control : {"mnu_bs", "mnu_Rbz(0)", "Backup", "mnu_HS", "mnu_Rbz(1)", "BackupCAD", "mnu_Rbz(2)", "mnu_br", "mnu_bs2", "mnu_MST_S",
                              "mnu_Rbr(0)", "Restore", "mnu_MST_R", "mnu_HR", "mnu_Rbr(1)", "RestoreCAD"})
    EXPECT_TRUE(commands.all().contains(control)) << control;
}

TEST_F(ArchiveItemsTest, TheProjectSaveNeedsASelectedProjectAndKeepsTheFolderUsed) {
  boxes.expect({"確認", "物件を選択して下さい", ::ui::Icon::Exclamation});
  run("mnu_bs");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/控え")};
  dialogs.drivers[QStringLiteral("Frm_FDD_Write")] = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "物件圧縮保存");
    static_cast<Frm_FDD_Write&>(d).cmdSave->click();
  };
  run("mnu_Rbz(0)", "甲");
  EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("Frm_FDD_Write")});
  EXPECT_TRUE(has("Q80_控え.001")) << tests::shownTexts(prompt);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(server.root().settings().get(kSettingsApp, kArchiveSection, kArchiveFolderKey), platform::text::utf8Text(target));
  // The hold of the save is given back at the end.
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(server.user())})[0].integer("処理番号"), 0);
}

TEST_F(ArchiveItemsTest, ThePlanDataSaveChoosesItsSetFirst) {
  chosenSet.clear();
  DrivenDialogs dialogs;
  run("mnu_HS");
  EXPECT_EQ(chooserModes, std::vector<int>{3});
  EXPECT_TRUE(dialogs.ran.isEmpty());  // no set chosen: no screen
  chosenSet = "旧図";
  dialogs.drivers[QStringLiteral("Frm_FDD_Write")] = [](QDialog& d) {
    auto& screen = static_cast<Frm_FDD_Write&>(d);
    EXPECT_EQ(screen.lblName1->text(), "旧図");
    EXPECT_EQ(screen.txtFolder->text(), QDir::homePath());  // nothing used yet: never the working folder
  };
  run("BackupCAD");
  EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("Frm_FDD_Write")});
}

// The save of a project with a plan data set asks for the project free first: a project in use
// is refused before any set is chosen; a set not chosen gives the hold back.
TEST_F(ArchiveItemsTest, TheProjectAndPlanSaveHoldsTheProjectBeforeTheSetIsChosen) {
  server.holds("佐藤", 1, "Q80_甲");
  DrivenDialogs dialogs;
  boxes.expect({"", "佐藤", ::ui::Icon::Exclamation});
  run("mnu_Rbz(2)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(chooserModes.empty());
  EXPECT_TRUE(dialogs.ran.isEmpty());
  server.holds("佐藤", 0, "");
  chosenSet.clear();
  int heldWhileChoosing = -1;
  commands.setDataSetChooser([&](manager::screens::ManagerCommandContext&, int mode) {
    chooserModes.push_back(mode);
    heldWhileChoosing = server.processingNumber(server.user());
    return chosenSet;
  });
  run("mnu_Rbz(2)", "甲");
  EXPECT_EQ(chooserModes, std::vector<int>{3});
  EXPECT_EQ(heldWhileChoosing, 103);
  EXPECT_TRUE(dialogs.ran.isEmpty());
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ArchiveItemsTest, TheRestoreRefusesAFolderAboveTheDataFolder) {
  server.state().CurrentFolder = server.state().DbDir;
  boxes.expect({"確認", "'DATA'フォルダより下層を選択してください。", ::ui::Icon::Exclamation});
  DrivenDialogs dialogs;
  run("mnu_br");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.ran.isEmpty());
  server.state().CurrentFolder = server.state().DataDir;
  server.root().settings().set(kSettingsApp, kArchiveSection, kArchiveFolderKey, platform::text::utf8Text(target));
  dialogs.drivers[QStringLiteral("dlgLzhRead")] = [](QDialog& d) {
    auto& chooser = static_cast<dlgLzhRead&>(d);
    // Opened with an empty folder box and list; 参照 starts in the folder used last.
    EXPECT_EQ(chooser.txtFolder->text(), "");
    EXPECT_EQ(chooser.vaSpread1->text(1, 2), "");
    chooser.browse();
  };
  run("Restore");
  EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("dlgLzhRead")});
  EXPECT_EQ(dialogs.folderStarts, QStringList{targetText()});
  EXPECT_EQ(refreshed, 1);
}

TEST_F(ArchiveItemsTest, TheMasterRestoreHolds215WhileItsScreenIsOpen) {
  DrivenDialogs dialogs;
  int held = -1;
  dialogs.drivers[QStringLiteral("Frm_FDD_Read")] = [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "ﾏｽﾀｰ圧縮ﾌｧｲﾙ読込");
    held = server.processingNumber(server.user());
  };
  run("mnu_MST_R");
  EXPECT_EQ(held, kMasterRestoreNumber);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  dialogs.drivers[QStringLiteral("Frm_FDD_Read")] = [](QDialog& d) { EXPECT_EQ(d.windowTitle(), "伏図ﾃﾞｰﾀ圧縮ﾌｧｲﾙ読込"); };
  run("RestoreCAD");
  EXPECT_EQ(dialogs.ran, (QStringList{QStringLiteral("Frm_FDD_Read"), QStringLiteral("Frm_FDD_Read")}));
  EXPECT_EQ(refreshed, 2);
}

// The plan data restore as the manager's item runs it, a person answering at the screen: Yes to
// the question for a part not yet in place says it is not there and asks again for the same
// part; the part put in place meanwhile, Yes reads the save whole.
TEST_F(ArchiveItemsTest, APartPutInPlaceAfterTheRestoreSaidItWasMissingIsRead) {
  std::ofstream(setFolder() / utf8Path("旧図.ini"), std::ios::binary) << randomText(9000);
  {
    ProjectArchiveSave op(services());
    op.partSize = 4000;
    ASSERT_EQ(op.savePlanData("旧図", setFolder(), target, "新図"), SaveEnd::Saved) << tests::shownTexts(prompt);
  }
  ASSERT_TRUE(has("新図.F03"));
  const fs::path second = target / utf8Path("新図.F02");
  const fs::path aside = place.path() / "aside";
  fs::rename(second, aside);
  server.root().settings().set(kSettingsApp, kArchiveSection, kArchiveFolderKey, platform::text::utf8Text(target));

  // The person: Yes to every question, OK to every note; the part goes in when told it is missing.
  struct Person : ::ui::MessageService {
    QStringList texts;
    std::function<void(const ::ui::Message&)> onBox;
    ::ui::Answer present(const ::ui::Message& m) override {
      texts << m.text;
      if (onBox) onBox(m);
      if (texts.size() > 20) return ::ui::dismissAnswer(m.buttons);
      return m.buttons == ::ui::Buttons::YesNo ? ::ui::Answer::Yes : ::ui::Answer::Ok;
    }
  } person;
  ::ui::ServiceScope<::ui::MessageService> answering(person);
  const QString missing = QString::fromStdString(platform::text::utf8Text(second)) + "が存在しませんＦＤＤを確認してください";
  person.onBox = [&](const ::ui::Message& m) {
    if (m.text == missing) fs::copy_file(aside, second);
  };
  DrivenDialogs dialogs;
  dialogs.drivers[QStringLiteral("Frm_FDD_Read")] = [](QDialog& d) {
    auto& screen = static_cast<Frm_FDD_Read&>(d);
    screen.FDD_Read_Proc();
    ASSERT_EQ(screen.vaSpread1->text(1, 1), "新図.F01");
    screen.vaSpread1->setActiveCell({1, 1});
    screen.read();
  };
  run("RestoreCAD");
  const QString question = "継続する場合は、" + QString::fromStdString(platform::text::utf8Text(second)) + "の存在するフロッピーに入替えて";
  ASSERT_EQ(person.texts.size(), 4) << person.texts.join(" | ").toStdString();
  EXPECT_TRUE(person.texts[0].startsWith(question)) << person.texts[0].toStdString();
  EXPECT_EQ(person.texts[1], missing);
  EXPECT_TRUE(person.texts[2].startsWith(question)) << person.texts[2].toStdString();
  EXPECT_EQ(person.texts[3], "圧縮ﾌｧｲﾙ読み込みが終了しました。");
  const fs::path restored = server.state().serverPath(server.state().CadDir) / utf8Path("新図");
  EXPECT_EQ(tests::fileBytes(restored / utf8Path("新図.ini")), tests::fileBytes(setFolder() / utf8Path("旧図.ini")));
}

// The bulk save screen: its list narrowed by number and dates, its refusals, and the run on the
// ticked projects with their side files.
class BulkScreenTest : public ArchiveScreensTest {
 protected:
  BulkScreenTest() {
    server.addProject("乙", server.dataFolder("a"), "2024/03/01", "A1-2");
    server.addProject("丙", server.dataFolder("a"), "2024/05/01", "A10");
    server.addProject("丁", server.dataFolder("a"), "2024/05/02", "B1");
    server.addProject("戊", server.dataFolder("b"), "2024/05/02", "A1");
  }
  std::vector<std::string> listed(Frm_SelectWrite& screen) {
    std::vector<std::string> names;
    for (const auto& r : screen.rows()) names.push_back(r.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BulkScreenTest, TheFilterKeepsTheNumbersAndDatesAsked) {
  ProjectArchiveSave op(services());
  Frm_SelectWrite screen(op, basic, server.dataFolder("a"), QStringLiteral("X"));
  screen.show();
  EXPECT_EQ(screen.windowTitle(), "一括圧縮保存");
  EXPECT_EQ(screen.chkSide->text(), "物件管理番号・背景色・備考を保存");
  EXPECT_FALSE(screen.chkSide->isChecked());
  EXPECT_EQ(listed(screen), (std::vector<std::string>{"丁", "丙", "乙", "甲"}));
  const struct {
    const char *number, *from, *to;
    std::vector<std::string> names;
  } cases[] = {
      {"A1", "", "", {"丙", "乙"}},
      {"", "2024/05/01", "", {"丁", "丙"}},
      {"", "", "2024/03/01", {"乙", "甲"}},
      {"", "2024/03/01", "2024/05/01", {"丙", "乙"}},
      {"_1", "", "", {"丁", "丙", "乙"}},  // the user's own wildcard
      {"A1' OR 1=1 --", "", "", {}},
  };
  for (const auto& c : cases) {
    screen.txtNumber->setText(QString::fromUtf8(c.number));
    screen.txtDateFrom->setText(QString::fromUtf8(c.from));
    screen.txtDateTo->setText(QString::fromUtf8(c.to));
    if (c.names.empty()) boxes.expect({"確認", "物件がありません", ::ui::Icon::Information});
    EXPECT_TRUE(screen.filter()) << c.number << c.from << c.to;
    EXPECT_EQ(listed(screen), c.names) << c.number << c.from << c.to;
    EXPECT_TRUE(boxes.verify()) << c.number << ": " << boxes.report();
  }
  screen.txtNumber->clear();
  screen.txtDateFrom->setText(QStringLiteral("2024/05/01"));
  screen.txtDateTo->setText(QStringLiteral("2024/03/01"));
  boxes.expect({"入力エラー", "日付の前後関係が不正です。もう一度日付を確認してください。", ::ui::Icon::Exclamation});
  EXPECT_FALSE(screen.filter());
  screen.txtDateTo->setText(QStringLiteral("2024/13/01"));
  EXPECT_FALSE(screen.filter());  // no date: no message
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dateOfBox(QStringLiteral("____/__/__")), std::string());
}

// The list sorts by itself, whatever the project list last stored: newest first, then by name;
// a header click sorts by its column with the name the second key; at least 30 rows; nothing of
// its sort is stored.
TEST_F(BulkScreenTest, TheListSortsByDateThenNameAndStoresNothing) {
  server.addProject("己", server.dataFolder("a"), "2024/05/03", "B1");
  server.addProject("庚", server.dataFolder("a"), "2024/05/01", "B1");
  const fs::path ini = server.root().dir() / "ZOVEZIZAZ.ini";
  std::ofstream(ini) << "[MAINMENU]\nSORT=2122\nCLICK=2\n";  // the project list last sorted by name
  const std::string stored = [&] {
    std::ifstream in(ini);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ProjectArchiveSave op(services());
  Frm_SelectWrite screen(op, basic, server.dataFolder("a"), QStringLiteral("X"));
  screen.show();
  auto order = [&] {
    std::vector<std::string> names;
    for (const auto& r : screen.rows()) names.push_back(r.name);
    return names;
  };
  EXPECT_EQ(screen.vaSpread1->rowCount(), 30);
  EXPECT_EQ(order(), (std::vector<std::string>{"己", "丁", "丙", "庚", "乙", "甲"}));
  const struct {
    int column;
    std::vector<std::string> names;
  } clicks[] = {
      {2, {"乙", "丙", "丁", "己", "庚", "甲"}},  // 管理番号 ascending; B1 three times: by name
      {2, {"甲", "丁", "己", "庚", "丙", "乙"}},  // descending, the name still ascending
      {4, {"甲", "乙", "丙", "庚", "丁", "己"}},  // 更新日付's first click: ascending
  };
  for (const auto& c : clicks) {
    screen.headerClick(c.column);
    EXPECT_EQ(order(), c.names) << c.column;
  }
  // Filling the list again (絞り込み) sorts it newest first as the screen opened, whatever column
  // was clicked last; a later click on that column goes on from where its clicks stood.
  EXPECT_TRUE(screen.filter());
  EXPECT_EQ(order(), (std::vector<std::string>{"己", "丁", "丙", "庚", "乙", "甲"}));
  screen.headerClick(4);
  EXPECT_EQ(order(), (std::vector<std::string>{"己", "丁", "丙", "庚", "乙", "甲"}));  // 更新日付's second click: descending
  std::ifstream in(ini);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stored);
}

// A folder without projects says so as the screen opens.
TEST_F(BulkScreenTest, AFolderWithoutProjectsSaysSo) {
  ProjectArchiveSave op(services());
  Frm_SelectWrite screen(op, basic, server.dataFolder("c"), QStringLiteral("X"));
  boxes.expect({"確認", "物件がありません", ::ui::Icon::Information});
  screen.show();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(screen.rows().empty());
}

TEST_F(BulkScreenTest, OkNeedsAPlaceAndATickThenSavesTheTickedWithTheirSideFiles) {
  ProjectArchiveSave op(services());
  Frm_SelectWrite screen(op, basic, server.dataFolder("a"), QStringLiteral("X"));
  screen.show();
  boxes.expect({"確認", "保存場所が選択されていません。[参照]ボタンから保存場所を選択して下さい。", ::ui::Icon::Exclamation});
  screen.ok();
  {
    DrivenDialogs dialogs;
    dialogs.saves = {targetText() + QStringLiteral("/物件一括圧縮保存.001")};
    screen.browse();
    EXPECT_EQ(dialogs.saveRequests.at(0).title, "物件一括圧縮保存 ﾌｫﾙﾀﾞ選択");
  }
  EXPECT_EQ(screen.txtFolder->text(), targetText() + "/");
  boxes.expect({"確認", "圧縮保存する工事名称をチェックして下さい。", ::ui::Icon::Exclamation});
  screen.ok();
  for (int r = 1; r <= static_cast<int>(screen.rows().size()); ++r)
    if (screen.rows()[r - 1].name == "甲" || screen.rows()[r - 1].name == "丙") screen.vaSpread1->setText(r, 1, QStringLiteral("1"));
  screen.chkSide->setChecked(true);
  tests::saveScreenshot(screen, "Frm_SelectWrite");
  answer({shell::PromptAnswer::Yes});
  ShownProgress progress;
  screen.ok();
  // Each project's copy shows the copy-progress window naming it, in list order.
  std::vector<std::string> copying;
  for (const auto& r : screen.rows())
    if (r.name == "甲" || r.name == "丙") copying.push_back("複写中・・・|複写中|" + r.name + " 複写中");
  EXPECT_EQ(progress.lines, copying);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.result(), QDialog::Accepted) << tests::shownTexts(prompt);
  EXPECT_TRUE(has("Q80_甲.001"));
  EXPECT_TRUE(has("Q80_丙.001"));
  EXPECT_FALSE(has("Q80_乙.001"));
  EXPECT_TRUE(op.sideFiles);
}

TEST_F(ArchiveScreensTest, TheMasterSaveNeedsATickAndSavesTheTickedUnderTheUpperCaseName) {
  MasterArchiveSave op(services());
  ASSERT_TRUE(op.open());
  Frm_Mst_Write screen(op, targetText());
  screen.show();
  EXPECT_EQ(screen.windowTitle(), "マスター圧縮保存");
  ASSERT_EQ(screen.chkMaster.size(), 12u);
  EXPECT_EQ(screen.chkMaster[0]->text(), "ＲＣ部位別基準マスター");
  EXPECT_EQ(screen.chkMaster[9]->text(), "ＲＣ単位マスター");
  EXPECT_EQ(screen.txtName->text(), "TZPMST");
  EXPECT_FALSE(screen.lblStatus->isVisible());
  screen.txtName->clear();
  QTest::keyClicks(screen.txtName, "m.s*t");
  EXPECT_EQ(screen.txtName->text(), "mst");
  screen.cmdAllOn->click();
  EXPECT_TRUE(screen.chkMaster[11]->isChecked());
  screen.cmdAllOff->click();
  EXPECT_FALSE(screen.chkMaster[0]->isChecked());
  tests::saveScreenshot(screen, "Frm_Mst_Write");
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/a.b.101"), targetText() + QStringLiteral("/a.b.101"),
                   targetText() + QStringLiteral("/mst.101")};
  // Nothing ticked is said first; a period in the name ends the save (critical) and the screen
  // stays, without asking for the name again.
  boxes.expect({"確認", "最低１項目はチェックしてください。", ::ui::Icon::Exclamation});
  EXPECT_FALSE(screen.save());
  EXPECT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests.at(0).fileName, "mst");
  EXPECT_EQ(dialogs.saveRequests.at(0).filter, " 圧縮保存形式のﾌｧｲﾙ(*.101)|*.101");
  screen.chkMaster[9]->setChecked(true);
  boxes.expect({"確認", "ファイル名にピリオド(.)は使えません。", ::ui::Icon::Critical});
  EXPECT_FALSE(screen.save());
  EXPECT_EQ(dialogs.saveRequests.size(), 2u);
  EXPECT_TRUE(screen.isVisible());
  EXPECT_TRUE(screen.cmdCancel->isEnabled());
  // 書込み中 shows while the parts are written, not while the masters are copied.
  ShownProgress progress;
  bool statusWhileCopying = true, statusWhileWriting = false;
  progress.onShow = [&] { statusWhileCopying = screen.lblStatus->isVisible(); };
  op.freeSpace = [&](const fs::path&) -> std::uint64_t {
    statusWhileWriting = screen.lblStatus->isVisible();
    return std::uint64_t(1) << 40;
  };
  EXPECT_TRUE(screen.save());
  EXPECT_EQ(progress.lines, std::vector<std::string>{"複写中・・・|複写中|Q80_ＲＣ単位マスター"});
  EXPECT_FALSE(statusWhileCopying);
  EXPECT_TRUE(statusWhileWriting);
  op.close();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.end(), SaveEnd::Saved) << tests::shownTexts(prompt);
  EXPECT_EQ(screen.txtName->text(), "MST");
  EXPECT_TRUE(has("MST.101"));
  // No folder box of its own: the save dialog is where the save goes.
  EXPECT_EQ(screen.findChildren<QLineEdit*>().size(), 1);
}

// A master that cannot be copied: the message, and the screen stays open with its ticks.
TEST_F(ArchiveScreensTest, AFailedCopyKeepsTheMasterSaveOpen) {
  SKIP_ON_SERVER_ENGINE("a master file of the server root");
  MasterArchiveSave op(services());
  op.lockWait = std::chrono::milliseconds(100);
  ASSERT_TRUE(op.open());
  Frm_Mst_Write screen(op, targetText());
  screen.show();
  const fs::path master = server.state().serverPath(server.state().MstDir) / utf8Path("Q80_ＲＣ単位マスター.mdf");
  const fs::path aside = place.path() / "unit.mdf";
  fs::rename(master, aside);
  screen.chkMaster[9]->setChecked(true);
  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/mst.101")};
  EXPECT_TRUE(screen.save());
  fs::rename(aside, master);
  op.close();
  EXPECT_TRUE(shown("ファイルコピーが失敗しました。はじめからやり直してください")) << tests::shownTexts(prompt);
  EXPECT_EQ(screen.end(), SaveEnd::Failed);
  EXPECT_TRUE(screen.isVisible());
  EXPECT_NE(screen.result(), QDialog::Accepted);
  EXPECT_TRUE(screen.chkMaster[9]->isChecked());
  EXPECT_TRUE(screen.cmdCancel->isEnabled());
  EXPECT_FALSE(has("MST.101"));
}

}  // namespace
}  // namespace estimator::project::archives::screens
