#include "planeditor/app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <fstream>

#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"
#include "ui/services/message_service.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::app {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    folder_ = dir_.path() / "CAD" / "B01";
    tests::writePlanDataFixture(folder_);
    lock_ = QString::fromStdString((dir_.path() / "dozedod.lock").string());
  }
  QString argument() const { return QString::fromStdString("/sys," + folder_.string()); }
  Startup start(const QStringList& args) { return startDozedod(args, lock_); }

  tests::TempDir dir_;
  fs::path folder_;
  QString lock_;
};

TEST_F(StartupTest, OpensTheMaximisedWindowNamedAfterThePlan) {
  ui::ScriptedMessages boxes;
  auto s = start({argument()});
  ASSERT_NE(s.window, nullptr);
  EXPECT_EQ(s.window->windowTitle(), QStringLiteral("ZAVシステム　B01"));
  EXPECT_TRUE(s.window->isMaximized());
  EXPECT_EQ(s.context->data.floors.size(), 4u);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  s.window->hide();
}

TEST_F(StartupTest, WithoutTheHiddenSettingTheMaintenanceItemsStayHiddenAndNothingIsWritten) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir_.path().string()));
  ui::ScriptedMessages boxes;
  auto s = start({argument()});
  ASSERT_NE(s.window, nullptr);
  const QSettings user(QSettings::NativeFormat, QSettings::UserScope, "ZAV5", "ZAV5");
  EXPECT_FALSE(user.contains(QStringLiteral("CL/PASS")));
  for (const char* hidden : {"mnuORefChange", "CommandR(1)", "mnuEConSpBm", "mnuEConSpWl"})
    EXPECT_FALSE(s.window->actions().isVisible(QString::fromUtf8(hidden))) << hidden;
  s.window->hide();
}

// The window system appends a program's display name to every caption it shows; the editor
// gives none, so the main window reads "ZAVシステム　B01" and boxes keep their own titles.
TEST_F(StartupTest, TheCaptionStandsAsSetAndUntitledBoxesNameTheSystem) {
  setUpApplication();
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString()) << "no display name for the window system to append";
  EXPECT_EQ(ui::programTitle(), QStringLiteral("ZAVシステム"));
  ui::ScriptedMessages boxes;
  auto s = start({argument()});
  ASSERT_NE(s.window, nullptr);
  EXPECT_EQ(s.window->windowTitle(), QStringLiteral("ZAVシステム　B01"));
  s.window->hide();
}

TEST_F(StartupTest, ASecondCopyIsRefused) {
  ui::ScriptedMessages boxes;
  auto first = start({argument()});
  ASSERT_NE(first.window, nullptr);
  boxes.expect({"", "システムを重複起動することは出来ません", ui::Icon::Critical});
  auto second = start({argument()});
  EXPECT_EQ(second.window, nullptr);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  first.window->hide();
}

struct RefusalCase {
  const char* name;
  QStringList (*arguments)(const std::string& folder);
  const char* text;
  ui::Icon icon;
};

class StartRefusalTest : public StartupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StartRefusalTest, ShowsTheTextAndOpensNoWindow) {
  ui::ScriptedMessages boxes;
  boxes.expect({"", GetParam().text, GetParam().icon});
  auto s = start(GetParam().arguments(folder_.string()));
  EXPECT_EQ(s.window, nullptr);
  EXPECT_EQ(s.exitCode, 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartRefusalTest,
    ::testing::Values(
        RefusalCase{"NoComma", [](const std::string& f) { return QStringList{QString::fromStdString("/sys " + f)}; },
                    "コマンドライン引数が不正です。", ui::Icon::Exclamation},
        RefusalCase{"NoArgument", [](const std::string&) { return QStringList{}; }, "コマンドライン引数が不正です。",
                    ui::Icon::Exclamation},
        RefusalCase{"TrailingSeparator",
                    [](const std::string& f) { return QStringList{QString::fromStdString("/sys," + f + "/")}; },
                    "起動に必要なファイルが存在しません。", ui::Icon::Critical},
        RefusalCase{"MissingFolder",
                    [](const std::string& f) { return QStringList{QString::fromStdString("/sys," + f + "X")}; },
                    "起動に必要なファイルが存在しません。", ui::Icon::Critical}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, AMissingStoreyFileIsRefused) {
  fs::remove(folder_ / "階情報.csv");
  ui::ScriptedMessages boxes;
  boxes.expect({"", "起動に必要なファイルが存在しません。"});
  EXPECT_EQ(start({argument()}).window, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(StartupTest, AMalformedStartFileIsNamedWithItsLineAndNothingOpens) {
  tests::writePlanDataLines(folder_, "階情報.csv", {"F\t1\t1500", "1\t2\t3,500"});
  ui::ScriptedMessages boxes;
  boxes.expect({"", "階情報.csv 2行目", ui::Icon::Critical});
  EXPECT_EQ(start({argument()}).window, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(StartupTest, AnUnreadableDrawingEndsTheEditorAndStaysAsItWas) {
  { std::ofstream(folder_ / "B01.dav", std::ios::binary) << "garbage"; }
  ui::ScriptedMessages boxes;
  boxes.expect({"", "図面ファイルが不正です", ui::Icon::Critical});
  EXPECT_EQ(start({argument()}).window, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  std::ifstream in(folder_ / "B01.dav", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "garbage");
}

TEST_F(StartupTest, PassedOverLinesAreShownInOneMessageAndTheEditorOpens) {
  tests::writePlanDataLines(folder_, "階情報.csv", {"F\t1\t1500", "1\t3F\t3500", "2\tB10\t3500"});
  ui::ScriptedMessages boxes;
  boxes.expect({"", "階情報.csv 2行目", ui::Icon::Exclamation});
  auto s = start({argument()});
  ASSERT_NE(s.window, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_TRUE(boxes.shown().front().text.contains(QStringLiteral("階情報.csv 3行目")));
  s.window->hide();
}

// A set whose files an output of the estimator (or the editor's own earthwork calculation) was
// putting in place when it was killed: the editor finishes it before it reads a start file, so it
// opens on the set's old files or its new ones whole, never on a mix or a refusal for a start file
// the swap had moved aside, and leaves none of the swap's own files.
class KilledSwapStartTest : public StartupTest {
 protected:
  // The next output: a storey less and the section list written again.
  bool nextOutput() {
    std::vector<std::string> storeys = tests::planDataFixtureLines("階情報.csv");
    storeys.pop_back();
    const auto bytes = [this](const char* name, const std::vector<std::string>& lines) {
      return std::pair<std::string, std::string>(name, platform::text::cp932LinesFor(folder_ / name, lines));
    };
    return platform::files::writeFileSetWhole(
        folder_, {bytes("階情報.csv", storeys), bytes("断面リスト.csv", tests::planDataFixtureLines("断面リスト.csv"))});
  }
  void freshSet() {
    fs::remove_all(folder_);
    tests::writePlanDataFixture(folder_);
  }
};

TEST_F(KilledSwapStartTest, OpensTheOldSetOrTheNewOneWhole) {
  const tests::FolderBytes before = tests::folderBytes(folder_);
  platform::faults::forgetPasses();
  ASSERT_TRUE(nextOutput());
  const std::vector<std::string> points = platform::faults::pointsPassed();
  const tests::FolderBytes after = tests::folderBytes(folder_);
  ASSERT_NE(before, after);
  for (tests::KillWalk walk(points, 8); walk.next();) {
    freshSet();
    if (!walk.killed([&] { nextOutput(); })) continue;
    ui::ScriptedMessages boxes;
    auto s = start({argument()});
    ASSERT_NE(s.window, nullptr) << boxes.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    const tests::FolderBytes set = tests::folderBytes(folder_);
    EXPECT_TRUE(set == before || set == after) << tests::namesIn(set);
    // The storeys read are those of the set that stands.
    EXPECT_EQ(s.context->data.floors.size(), set == after ? 3u : 4u);
    s.window->hide();
  }
}

// A set under a record: opened finished where its writer has ended (or an earlier version named
// none); refused while its writer is at work, of another computer or under a record that is no
// whole one (a damaged record, which is named), with no window and the set left to its writer.
TEST_F(KilledSwapStartTest, ASetAtWorkIsRefusedAndOneWhoseWriterEndedOpensFinished) {
  for (const tests::SetWriterState& writer : tests::setWriterStates()) {
    SCOPED_TRACE(writer.what);
    freshSet();
    std::vector<std::string> storeys = tests::planDataFixtureLines("階情報.csv");
    storeys.pop_back();
    tests::writePlanDataLines(folder_, "階情報.csv.new", storeys);
    std::ofstream(folder_ / platform::files::kFileSetRecord, std::ios::binary) << writer.firstLine << "\n階情報.csv\t1\n";
    const tests::FolderBytes left = tests::folderBytes(folder_);
    ui::ScriptedMessages boxes;
    if (!writer.read)
      boxes.expect({"",
                    QString::fromStdString(writer.damaged ? "伏図データ「B01」は開けません。" + tests::damagedRecordWords(folder_)
                                                          : "伏図データ「B01」は書き込み中のため開けません。書き込みが終わってから、もう一度実行してください。"),
                    ui::Icon::Critical});
    auto s = start({argument()});
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    if (writer.read) {
      ASSERT_NE(s.window, nullptr);
      EXPECT_EQ(s.context->data.floors.size(), 3u);
      EXPECT_FALSE(fs::exists(folder_ / platform::files::kFileSetRecord));
      EXPECT_FALSE(fs::exists(folder_ / "階情報.csv.new"));
      s.window->hide();
    } else {
      EXPECT_EQ(s.window, nullptr);
      EXPECT_EQ(s.exitCode, 1);
      EXPECT_EQ(tests::folderBytes(folder_), left);
    }
  }
}

}  // namespace
}  // namespace planeditor::app
