/*
 * Runs the save command (1) and the export command (6) through a real CommandManager and checks
 * what is left behind: files on disk, messages, busy notices and the progress window's log. A test
 * sets the path the export dialog returns and the answer to the question, starts the command, then
 * reads the records. Each record grows over a whole test, so a test that starts a command twice
 * either clears the record or counts both runs. The format table calls exportDrawing directly,
 * past the dialog and the question.
 */
#include "planeditor/commands/file/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "planeditor/model/plan_layers.h"
#include "platform/cad/drawings/outside_formats.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/support/temp_dir.h"

namespace planeditor::commands::file {
namespace {

namespace fs = std::filesystem;
using platform::cad::Point;

struct FileControl : ::tests::planeditor::QuietControl {
  FileControl() : QuietControl(5) {}
};

struct FileMessages : MessageBox {
  // The comma operator keeps both steps in one statement: the text is stored, then seen() notes
  // the window's state at that moment. The titled variants skip seen(), so underWindow has entries
  // for untitled messages only.
  void inform(const std::string& text) override { texts.push_back(text), seen(); }
  // The leading "!" marks a warning, so one list keeps information and warnings in the order they
  // were shown.
  void warn(const std::string& text) override { texts.push_back("!" + text), seen(); }
  // Whether a progress window was up as each message showed.
  void seen() { underWindow.push_back(status && status->shown); }
  // Null unless a test sets it; seen() then records false.
  const ::tests::planeditor::RecordingStatus* status = nullptr;
  std::vector<bool> underWindow;
  void informTitled(const std::string& title, const std::string& text) override { texts.push_back(title + ":" + text); }
  void warnTitled(const std::string& title, const std::string& text) override { texts.push_back("!" + title + ":" + text); }
  // Records the question first, then returns the answer the test has set.
  bool askOkCancel(const std::string& text) override { return asked.push_back(text), answer; }
  std::vector<std::string> texts, asked;
  bool answer = true;
};

using Host = ::tests::planeditor::RecordingHost;

// The failure as the user reads it: the command's message, then why on a line of its own.
std::string failed(const std::string& reason) { return "!外部出力に失敗しました。ファイルは正しく作成されていません\n" + reason; }
// A complete reason, whereas kUnknown is only a tail: the quoted file name goes in front of it, as
// in 「a.txt」 plus kUnknown.
const std::string kNoJwc = "JW_CAD 形式では出力できません。DXF か SXF の形式を選んでください。";
const std::string kUnknown = "の拡張子では形式が分かりません。DXF(.dxf) か SXF(.sfc) の名前にしてください。";

class FileCommandsTest : public ::testing::Test {
 protected:
  // The manager takes references to host and context.plan, so both are declared before it; members
  // are built in declaration order, whatever the initialiser list says.
  FileCommandsTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    context.start.dataPath = (temp / "PLAN1").string();
    context.start.planName = "PLAN1";
    fs::create_directories(temp / "PLAN1");
    // The one element every export here starts from; the SXF test counts it together with the text
    // it adds.
    context.plan.addLine({0, 0}, {1000, 0});
    // Reads the member when the command asks, not now, so a test may set path at any time before
    // it starts the command.
    hooks.exportPath = [this] { return path; };
    hooks.busy = [this](bool on) { busy.push_back(on); };
    commandContext.file = ::tests::planeditor::borrowed(hooks);
    registerFileCommands(commandContext);
  }
  ::tests::TempDir temp;
  model::EditorContext context;
  Host host;
  CommandManager manager;
  FileControl control;
  FileMessages messages;
  FileHooks hooks;
  CommandContext commandContext{manager, context, control, control, messages};
  // Empty means that the dialog was cancelled.
  std::optional<std::string> path;
  // One entry for each notice: a command that ran to its end leaves the pair true, false.
  std::vector<bool> busy;
};

TEST_F(FileCommandsTest, SaveTellsItsOwnResult) {
  manager.commandStart(1);
  EXPECT_TRUE(fs::exists(context.planFile()));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"保存終了:RC図面を保存しました"});
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  // A data folder that is gone: the failure, and the pointer comes back all the same.
  fs::remove_all(temp / "PLAN1");
  messages.texts.clear();
  manager.commandStart(1);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"!ファイル保存不正:RC図面の保存に失敗しました"});
  // The record was not cleared after the first save, so two runs of two notices make 4, and the
  // last must be false even though the save failed.
  EXPECT_EQ(busy.size(), 4u);
  EXPECT_FALSE(busy.back());
}

// The mixed case of "out.Dxf" shows that the extension is compared without regard to case.
TEST_F(FileCommandsTest, ExportWritesDxfWhateverTheCaseOfItsExtension) {
  path = (temp / "out.Dxf").string();
  manager.commandStart(6);
  EXPECT_EQ(messages.asked, std::vector<std::string>{"指定の外部ファイルに出力します。よろしいですか？"});
  EXPECT_EQ(messages.texts, std::vector<std::string>{"外部ファイル出力が終了しました。"});
  ASSERT_TRUE(fs::exists(*path));
  std::ifstream in(*path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // AC1015 is the version string in the DXF header.
  EXPECT_NE(text.find("AC1015"), std::string::npos);
  EXPECT_NE(text.find("LINE"), std::string::npos);
  // The plan's own file is not written by an export.
  EXPECT_FALSE(fs::exists(context.planFile()));
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(FileCommandsTest, CancellingTheDialogOrTheQuestionWritesNothingAndSaysNothing) {
  manager.commandStart(6);  // the dialog cancelled
  EXPECT_TRUE(messages.asked.empty());
  path = (temp / "out.dxf").string();
  messages.answer = false;
  manager.commandStart(6);
  // The record still covers both runs, so a size of 1 shows that the cancelled dialog never
  // reached the question.
  EXPECT_EQ(messages.asked.size(), 1u);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_FALSE(fs::exists(*path));
}

TEST_F(FileCommandsTest, TheExportShowsTheProgressWindowWhileItWritesAndClosesItBeforeItsMessage) {
  auto status = std::make_shared<::tests::planeditor::RecordingStatus>();
  context.status = status;
  // A plain pointer to the object the context shares; the local shared_ptr keeps it alive for the
  // whole test.
  messages.status = status.get();
  struct Case {
    const char* name;
    bool answer;
    std::vector<std::string> log;
    std::string message;  // "" none
  };
  // The full log of one export. The failing cases expect the same four entries, so a failure must
  // close the window too.
  const std::vector<std::string> shown{"open ", "0 ", "100 ", "close"};
  const Case cases[] = {
      {"a.dxf", true, shown, "外部ファイル出力が終了しました。"},
      {"b.jwc", true, shown, failed(kNoJwc)},
      {"nowhere/c.dxf", true, shown, failed("「nowhere」が見つかりません。")},
      {"d.dxf", false, {}, ""},  // the question declined: no window, no message
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the records are emptied before each run.
    status->log.clear();
    messages.texts.clear();
    messages.underWindow.clear();
    messages.answer = c.answer;
    path = (temp / c.name).string();
    manager.commandStart(6);
    EXPECT_EQ(status->log, c.log);
    EXPECT_FALSE(status->shown);
    if (!c.message.empty()) {
      EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
      // Exactly one message, shown when the window was already down.
      EXPECT_EQ(messages.underWindow, std::vector<bool>{false});
    } else {
      EXPECT_TRUE(messages.texts.empty());
    }
  }
  // The dialog cancelled: no window either.
  status->log.clear();
  // The last case left a name in path; without the reset this run would reach the question instead
  // of a cancelled dialog.
  path.reset();
  manager.commandStart(6);
  EXPECT_TRUE(status->log.empty());
}

// The SXF export through the command: the plan's drawing read back from the file; a text
// without a Shift-JIS form fails before a file is made, and the failure names it and its text.
TEST_F(FileCommandsTest, TheSxfExportWritesThePlansDrawing) {
  context.plan.addText({10, 20}, "通り芯 X1");
  path = (temp / "plan.sfc").string();
  manager.commandStart(6);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"外部ファイル出力が終了しました。"});
  platform::cad::Document back;
  platform::cad::drawings::DrawingDetail detail;
  const auto r = platform::cad::drawings::readOutsideDrawing(*path, back, {}, &detail);
  ASSERT_EQ(r.error, "");
  // The fixture's line and the text added above.
  EXPECT_EQ(r.elements, 2u);
  std::vector<std::string> texts;
  for (const auto& [no, e] : back.elementMap())
    if (e.type == platform::cad::ElementType::Text) texts.push_back(e.text);
  EXPECT_EQ(texts, std::vector<std::string>{"通り芯 X1"});
  messages.texts.clear();
  // The UTF-8 bytes of U+2603. The line and the first text are still in the plan, so one character
  // that cannot be written fails the whole export.
  context.plan.addText({0, 0}, "\xE2\x98\x83");
  path = (temp / "snow.sfc").string();
  manager.commandStart(6);
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{failed("文字列「\xE2\x98\x83」の 1 文字目の 「\xE2\x98\x83」(U+2603) は Shift-JIS (CP932) で表せない文字です。")});
  EXPECT_FALSE(fs::exists(*path));
}

// The .jwc name gets its own reason but the same UnknownFormat result as an unlisted extension or
// a name with none ("xf"); a missing folder under a known extension is Failed.
TEST_F(FileCommandsTest, FormatsWithoutAWriterFailAndSayWhy) {
  struct Case {
    const char* name;
    ExportResult result;
    std::string reason;
  };
  const Case cases[] = {{"a.dxf", ExportResult::Written, ""},
                        {"a.DXF", ExportResult::Written, ""},
                        {"a.sfc", ExportResult::Written, ""},
                        {"b.Sfc", ExportResult::Written, ""},
                        {"a.jwc", ExportResult::UnknownFormat, kNoJwc},
                        {"a.txt", ExportResult::UnknownFormat, "「a.txt」" + kUnknown},
                        {"xf", ExportResult::UnknownFormat, "「xf」" + kUnknown},
                        {"gone/a.sfc", ExportResult::Failed, "「gone」が見つかりません。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = temp / c.name;
    // A marker no case expects: a successful export must therefore empty the reason, not just
    // leave it alone.
    std::string reason = "-";
    EXPECT_EQ(exportDrawing(context.plan, p.string(), &reason), c.result);
    EXPECT_EQ(reason, c.reason);
    // A file may exist only after Written, so each failing case also checks that nothing was left
    // on disk.
    EXPECT_EQ(fs::exists(p), c.result == ExportResult::Written);
  }
  // Through the command: the failure message with its reason, no file.
  path = (temp / "b.jwc").string();
  manager.commandStart(6);
  EXPECT_EQ(messages.texts, std::vector<std::string>{failed(kNoJwc)});
  EXPECT_FALSE(fs::exists(*path));
  // A folder that does not exist: the DXF writer fails, nothing half written.
  messages.texts.clear();
  path = (temp / "nowhere" / "c.dxf").string();
  manager.commandStart(6);
  EXPECT_EQ(messages.texts, std::vector<std::string>{failed("「nowhere」が見つかりません。")});
}

}  // namespace
}  // namespace planeditor::commands::file
