// "全計算" (91): the refusal, the question, the saved plan, the progress, the files written as one
// set (also when the run is killed) and the failure list; the drawing lock is released on every
// path.
#include "planeditor/commands/calc/calculation_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_layers.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "planeditor/calc/calc_output.h"
#include "platform/cad/container.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/long_set_names.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"

namespace planeditor::commands::calc {
namespace {

namespace fs = std::filesystem;
using namespace planeditor::model::member;
using platform::cad::ElementNo;

struct Control : ::tests::planeditor::RecordingControl {
  void setDrawLock(bool on) override { locks.push_back(on); }
  std::vector<bool> locks;
};

// Every box as "title:text" ("!" before warnings, "?" before questions, "i" before notices
// under the information icon); questions take the
// next answer (true when none is left).
struct Messages : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void informNotice(const std::string& text) override { shown.push_back("i" + text); }
  void warn(const std::string& text) override { shown.push_back("!" + text); }
  void informTitled(const std::string& title, const std::string& text) override { shown.push_back(title + ":" + text); }
  void warnTitled(const std::string& title, const std::string& text) override {
    shown.push_back("!" + title + ":" + text);
  }
  bool ask(const std::string& text) {
    shown.push_back("?" + text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  bool askOkCancel(const std::string& text) override { return ask(text); }
  bool askOkCancelTitled(const std::string& title, const std::string& text) override { return ask(title + ":" + text); }
  bool askYesNoWarning(const std::string&, const std::string& text) override { return ask(text); }
  std::vector<std::string> shown;
  std::vector<bool> answers;
};

constexpr const char* kAsk = "?計算開始確認:全部材の計算と出力を行います。宜しいですか？";
constexpr const char* kFailed = "全計算 不正:全計算に失敗しました";

class CalculationCommandTest : public ::testing::Test {
 protected:
  CalculationCommandTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    context.start.dataPath = (temp / "PLAN1").string();
    context.start.planName = "PLAN1";
    fs::create_directories(temp / "PLAN1");
    mark = context.plan.layerInfo("1_mark層")->number;
    model::start::StartData data;
    data.floors = {{"1", "1", mark, 3000}};
    data.sections[model::start::kFootingList] = {{"F", "F1", "1", 0, 1, 0, "", {2000, 0, 2000, 0, 800, 0}}};
    data.sections[model::start::kPlrList] = {{"C", "C1", "1", 0, 1, 0, "", {600, 0, 600, 0}}};
    context.setStartData(data);
    context.status = std::shared_ptr<model::StatusWindow>(std::shared_ptr<void>(), &status);
    auto& grid = model::grid::planGrid(context).model;
    grid.x = {{0, "X1"}, {6000, "X2"}};
    grid.y = {{0, "Y1"}};
    auto& plan = context.plan;
    const int gridLayer = plan.layerInfo(kGridLineLayer)->number;
    const int crossLayer = plan.layerInfo(kCrossPointLayer)->number;
    auto tag = [&](ElementNo no, int layer, I2 kind, I4 id) {
      plan.setLayer(no, layer);
      plan.setUserI2(no, 0, kind);
      plan.setUserI4(no, 2, id);
      return no;
    };
    tag(plan.addLine({0, -1000}, {0, 1000}), gridLayer, -1, 1);
    tag(plan.addLine({6000, -1000}, {6000, 1000}), gridLayer, -1, 2);
    tag(plan.addLine({-1000, 0}, {7000, 0}), gridLayer, -2, 1);
    for (int i = 0; i < 2; ++i) {
      points.push_back(tag(plan.addPoint({6000.0 * i, 0}), crossLayer, 1, i + 1));
      plan.setUserI2(points.back(), 8, 1);
    }
    registerCalcCommands(commandContext);
  }
  ~CalculationCommandTest() override { model::grid::forgetPlanGrid(context); }

  void place(int kind, int at) {
    BuildContext b{context.plan, context.data, context.spProperty, context.spCounters, mark, &context.spIndex};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = points.at(static_cast<std::size_t>(at));
    ASSERT_EQ(MakeSpart(b, kind, put), 0);
  }
  fs::path file(const std::string& name) { return temp / "PLAN1" / fs::u8path(name); }
  std::string read(const std::string& name) {
    const auto bytes = model::plan_files::readBytes(file(name));
    return bytes ? platform::text::cp932ToUtf8(*bytes) : std::string("(none)");
  }

  ::tests::TempDir temp;
  model::EditorContext context;
  ::tests::planeditor::RecordingHost host;
  CommandManager manager;
  Control control;
  Messages messages;
  ::tests::planeditor::RecordingStatus status;
  CommandContext commandContext{manager, context, control, control, messages};
  int mark = 0;
  std::vector<ElementNo> points;
};

TEST_F(CalculationCommandTest, WritesTheFilesWholeAndTellsTheEnd) {
  place(kFoundation, 0);
  place(kFoundation, 1);
  place(kPillar, 1);
  manager.commandStart(91);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kAsk, "i全計算が終了しました。"}));
  EXPECT_TRUE(fs::exists(context.planFile()));
  // Footing 1 at X1/Y1 without a column; footing 2 at X2/Y1 under column 1. No level: -3000.
  EXPECT_EQ(read("PLAN1_基礎.csv"),
            "1\t0\tF\tF1\t1\t1\tX1\tY1\t-3000\t\t\t\t\t\t\t\t\t\t1\t\t\t\t\r\n"
            "2\t0\tF\tF1\t1\t1\tX2\tY1\t-3000\t\t\t\t\t\t\t\t\t\t1\t1\t\t\t\r\n\r\n");
  // Column 1 at X2/Y1, its 101 values on one line.
  const std::string columns = read("PLAN1_柱.csv");
  EXPECT_EQ(columns.rfind("1\t0\tC\t", 0), 0u) << columns;
  EXPECT_EQ(std::count(columns.begin(), columns.end(), '\t'), 101);
  EXPECT_EQ(columns.substr(columns.size() - 5), "\t\r\n\r\n");
  // No miscellaneous input: only the columns' two line breaks.
  EXPECT_EQ(read("雑入力.CSV"), "\r\n\r\n");
  EXPECT_EQ(control.locks, (std::vector<bool>{true, false}));
  // The preparation's window, then the kinds' 10 to 100.
  EXPECT_EQ(status.log.at(0), "open ");
  EXPECT_EQ(status.log.at(1), "30 ･･･交点情報 確認中です･･･");
  EXPECT_EQ(status.log.at(4), "100 ･･･計算準備完了･･･");
  EXPECT_EQ(status.log.at(5), "close");
  EXPECT_EQ(status.log.at(8), "10 独立基礎");
  EXPECT_EQ(status.log.at(13), "60 柱");
  EXPECT_EQ(status.log.at(17), "100 階段");
  EXPECT_EQ(status.log.back(), "close");
  EXPECT_EQ(manager.depth(), 0);
}

// The plan is saved as the save command saves it: the drawing with the grid header (and its
// category table) in its document area, and the reference drawing beside it, so that the plan
// on disk matches the result files.
TEST_F(CalculationCommandTest, SavesThePlanWithItsGridAndReferenceDrawing) {
  place(kFoundation, 0);
  manager.commandStart(91);
  ASSERT_TRUE(fs::exists(context.planFile()));
  platform::cad::Document saved;
  platform::cad::openDrawing(saved, context.planFile());
  model::grid::GridModel grid;
  ASSERT_EQ(model::grid::readBlineData(saved, model::grid::floorKeys(context), grid), model::grid::HeaderRead::Read);
  ASSERT_EQ(grid.x.size(), 2u);
  EXPECT_EQ(grid.x[1].name, "X2");
  EXPECT_EQ(grid.x[1].position, 6000);
  EXPECT_TRUE(fs::exists(file("PLAN1_refdata.sys")));
}

TEST_F(CalculationCommandTest, AnUndefinedMarkRefusesBeforeAnythingIsSaved) {
  context.plan.addGroupHead("7#1#G#未");
  manager.commandStart(91);
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"!記号無または未定義の部材が存在するため処理を中止します。( 梁 )", kFailed}));
  EXPECT_FALSE(fs::exists(context.planFile()));
  EXPECT_FALSE(fs::exists(file("雑入力.CSV")));
  EXPECT_TRUE(control.locks.empty());
}

TEST_F(CalculationCommandTest, CancelDoesNothing) {
  messages.answers = {false};
  manager.commandStart(91);
  EXPECT_EQ(messages.shown, std::vector<std::string>{kAsk});
  EXPECT_FALSE(fs::exists(context.planFile()));
  EXPECT_FALSE(fs::exists(file("PLAN1_基礎.csv")));
}

TEST_F(CalculationCommandTest, BadPlacementAsksAndAStoppedKindIsListed) {
  place(kFoundation, 1);
  fs::remove(file("PLAN1_基礎.csv"));
  // The footing's grid point goes: it is badly placed.
  context.plan.remove({points[1]});
  messages.answers = {true, true};
  manager.commandStart(91);
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{kAsk,
                                      "!伏図計算:1層目の基礎ﾃﾞｰﾀに不正な配置状態の部材があります。削除後再配置してください。"
                                      "\r通り名 X : \r通り名 Y : ",
                                      "?伏図計算を中止してもいいですか？", "!基礎　失敗しました。",
                                      "i全計算が終了しました。"}));
  EXPECT_EQ(read("PLAN1_基礎.csv"), "\r\n");
  EXPECT_EQ(control.locks, (std::vector<bool>{true, false}));
}

// The files go as one set: one that cannot be put in place leaves every file as it was, each
// kind of the set listed as failed and the cause named.
TEST_F(CalculationCommandTest, AFileThatCannotBeWrittenLeavesEveryFileAndFailsTheRun) {
  place(kFoundation, 0);
  // A folder where the result file would go: the set is refused.
  fs::create_directories(file("PLAN1_基礎.csv") / "x");
  std::ofstream(file("PLAN1_柱.csv"), std::ios::binary) << "earlier columns\r\n";
  std::ofstream(file("雑入力.CSV"), std::ios::binary) << "earlier misc\r\n";
  manager.commandStart(91);
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown.at(1),
            "!基礎　失敗しました。\r\n連続基礎　失敗しました。\r\n柱　失敗しました。\r\n梁　失敗しました。\r\n"
            "壁　失敗しました。\r\n床　失敗しました。\r\n礎版　失敗しました。\r\nﾊﾟﾗﾍﾟｯﾄ　失敗しました。\r\n"
            "階段　失敗しました。\r\n「PLAN1_基礎.csv」はフォルダです。");
  EXPECT_EQ(messages.shown.back(), kFailed);
  EXPECT_EQ(control.locks, (std::vector<bool>{true, false}));
  EXPECT_EQ(read("PLAN1_柱.csv"), "earlier columns\r\n");
  EXPECT_EQ(read("雑入力.CSV"), "earlier misc\r\n");
  EXPECT_EQ(read("PLAN1_梁.csv"), "(none)");
  EXPECT_TRUE(fs::is_directory(file("PLAN1_基礎.csv") / "x"));
}

// A set whose name is too long for the files the calculation names after it (an earlier version
// let a set take up to 239 bytes) is refused with the set's name, the most a name may hold (the
// most the rename of a set takes) and what to do; nothing is written. A set whose name fits is
// calculated.
TEST_F(CalculationCommandTest, ASetWhoseNameIsTooLongForItsFilesIsToldToBeRenamed) {
  EXPECT_EQ(longestCalculatedSetName(temp.path()), estimator::shell::plan_sets::longestSetName(temp.path()));
  struct Case {
    const char* what;
    std::string name;
    bool fits;
  };
  const Case cases[] = {
      {"192 half-width letters", std::string(192, 'a'), true},
      {"64 full-width characters", ::tests::repeated("現", 64), true},
      {"239 half-width letters, as an earlier version let a set be named", std::string(239, 'b'), false},
      {"75 full-width characters", ::tests::repeated("現", 75), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = temp.path() / fs::u8path(c.name);
    fs::create_directories(folder);
    context.start.dataPath = folder.string();
    context.start.planName = c.name;
    messages.shown.clear();
    manager.commandStart(91);
    if (c.fits) {
      EXPECT_EQ(messages.shown.back(), "i全計算が終了しました。");
      continue;
    }
    ASSERT_GE(messages.shown.size(), 2u);
    const std::string& told = messages.shown.at(messages.shown.size() - 2);
    const std::string words = "伏図データ名「" + c.name + "」が長すぎるため、全計算の結果を書き込めません。伏図データ名を" +
                              ::tests::kLongestSetNameWords + "以内に変更してください。";
    EXPECT_NE(told.find(words), std::string::npos) << told;
    EXPECT_EQ(told.find(".new"), std::string::npos) << told;
    EXPECT_EQ(messages.shown.back(), kFailed);
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_EQ(e.path().extension().string(), ".dav") << e.path().filename();
  }
}

// A record in the data folder that is no whole one of a writer's refuses the set for good: every
// file stays as it was and the record to take away is named.
TEST_F(CalculationCommandTest, ADamagedRecordIsNamedAndEveryFileStays) {
  place(kFoundation, 0);
  for (const char* record : {"forward\tnobody\nPLAN1_柱.csv\t1\n", "garbled\n", "forward\nPLAN1_柱.csv\t1"}) {
    SCOPED_TRACE(record);
    messages.shown.clear();
    std::ofstream(file("PLAN1_柱.csv"), std::ios::binary) << "earlier columns\r\n";
    std::ofstream(file("FILESET.SWP"), std::ios::binary) << record;
    manager.commandStart(91);
    ASSERT_EQ(messages.shown.size(), 3u);
    const std::string& told = messages.shown.at(1);
    const std::string words = ::tests::damagedRecordWords(temp.path() / "PLAN1");
    EXPECT_EQ(told.substr(told.size() - std::min(told.size(), words.size())), words) << told;
    EXPECT_EQ(messages.shown.back(), kFailed);
    EXPECT_EQ(read("PLAN1_柱.csv"), "earlier columns\r\n");
    EXPECT_EQ(read("PLAN1_基礎.csv"), "(none)");
  }
}

// Another user of the shared folder who moves the set away and puts a link to a folder of theirs
// at its name, before the run or while the drawing is saved (after it is written, before it takes
// its place): the drawing is saved through nothing the link names, none of their files is made,
// removed or replaced, the save is said to have failed and the result files are refused, said of
// the set; the set moved away keeps its drawing as it was.
TEST_F(CalculationCommandTest, ALinkAtTheSetsNameTakesNothingOfTheRun) {
  place(kFoundation, 0);
  const fs::path set = temp.path() / "PLAN1", moved = temp.path() / "moved", theirs = temp.path() / "theirs";
  for (const char* moment : {"", "drawing.written"}) {
    SCOPED_TRACE(*moment ? "swapped in as the drawing is saved" : "a link at the set's name when the run begins");
    std::error_code ec;
    if (fs::is_symlink(set, ec)) fs::remove(set);
    fs::remove_all(set, ec);
    fs::remove_all(moved, ec);
    fs::remove_all(theirs, ec);
    fs::create_directories(set);
    std::ofstream(set / "PLAN1.dav") << "the drawing as it was";
    fs::create_directories(theirs);
    std::ofstream(theirs / "PLAN1.dav") << "their drawing";
    std::ofstream(theirs / "PLAN1.dav.bak") << "their backup";
    auto swap = [&] {
      fs::rename(set, moved);
      fs::create_directory_symlink(theirs, set);
    };
    bool swapped = false;
    if (!*moment) {
      swap();
      swapped = true;
    }
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != moment || swapped) return;
      swap();
      swapped = true;
    });
    messages.shown.clear();
    manager.commandStart(91);
    platform::faults::setPointHook({});
    ASSERT_TRUE(swapped);
    EXPECT_EQ(::tests::folderBytes(theirs), (::tests::FolderBytes{{"PLAN1.dav", "their drawing"}, {"PLAN1.dav.bak", "their backup"}}));
    EXPECT_EQ(::tests::namesIn(::tests::folderBytes(moved)), "[PLAN1.dav]");
    EXPECT_EQ(::tests::fileBytes(moved / "PLAN1.dav"), "the drawing as it was");
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown.at(1), "!ファイル保存不正:作業物件の図面の保存に失敗しました");
    const std::string& told = messages.shown.at(2);
    const std::string words = "「PLAN1」のあるべき場所がフォルダではありません。";
    EXPECT_EQ(told.substr(told.size() - std::min(told.size(), words.size())), words) << told;
    EXPECT_EQ(messages.shown.back(), kFailed);
  }
}

TEST_F(CalculationCommandTest, NoIntersectionLayerWritesNothing) {
  place(kFoundation, 0);
  const int crossLayer = context.plan.layerInfo(kCrossPointLayer)->number;
  context.plan.setLayerInfo(crossLayer, "交点", false, true, true);
  manager.commandStart(91);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kAsk, kFailed}));
  EXPECT_FALSE(fs::exists(file("PLAN1_基礎.csv")));
  EXPECT_FALSE(fs::exists(file("雑入力.CSV")));
  EXPECT_EQ(control.locks, (std::vector<bool>{true, false}));
  EXPECT_FALSE(status.shown);
}

// The run killed outright (SIGKILL) at every pass of every point it meets, over the files of an
// earlier run and into a folder that has none: once the folder is settled as the estimator's
// import (and the editor's next start) settles it and the data root as the project list does, the result files and the miscellaneous file
// are all of the earlier run or all of the killed one, and no other name is left.
struct KillCase {
  const char* name;
  bool earlierRun;  // the folder holds the files of an earlier run
  friend void PrintTo(const KillCase& k, std::ostream* os) { *os << k.name; }
};

class KilledCalculation : public CalculationCommandTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  // The names the run writes: each kind's result file and the miscellaneous file.
  static std::vector<std::string> setNames() {
    std::vector<std::string> names{kMiscFile};
    for (const auto& step : planeditor::calc::kRunOrder)
      if (*step.suffix) names.push_back(std::string("PLAN1") + step.suffix);
    return names;
  }
  fs::path folder() const { return temp.path() / "PLAN1"; }
  // The folder as the earlier run left it, or empty.
  void earlierFolder() {
    fs::remove_all(folder());
    fs::create_directories(folder());
    if (!GetParam().earlierRun) return;
    for (const std::string& name : setNames())
      std::ofstream(folder() / fs::u8path(name), std::ios::binary) << platform::text::utf8ToCp932("earlier " + name + "\r\n");
  }
  // The set's files as they stand (a missing one left out).
  ::tests::FolderBytes setBytes() const {
    ::tests::FolderBytes out;
    for (const std::string& name : setNames())
      if (fs::exists(folder() / fs::u8path(name))) out[name] = ::tests::fileBytes(folder() / fs::u8path(name));
    return out;
  }
};

TEST_P(KilledCalculation, LeavesTheEarlierSetOrTheNewOneWholeAndNoOtherName) {
  place(kFoundation, 0);
  place(kFoundation, 1);
  place(kPillar, 1);
  earlierFolder();
  const ::tests::FolderBytes earlier = setBytes();
  platform::faults::forgetPasses();
  manager.commandStart(91);
  ASSERT_EQ(messages.shown.back(), "i全計算が終了しました。");
  const std::vector<std::string> points = platform::faults::pointsPassed();
  const ::tests::FolderBytes fresh = setBytes();
  ASSERT_EQ(fresh.size(), setNames().size());
  const ::tests::FolderBytes whole = ::tests::folderBytes(folder());
  int mixed = 0;
  ::tests::KillWalk walk(points, 10);
  while (walk.next()) {
    earlierFolder();
    if (!walk.killed([&] { manager.commandStart(91); })) continue;
    EXPECT_TRUE(platform::files::settleForReading(folder()));
    const ::tests::FolderBytes set = setBytes();
    const bool one = set == fresh || set == earlier;
    if (!one) ++mixed;
    EXPECT_TRUE(one) << ::tests::namesIn(set);
    // The data root settled as the estimator's project list settles it: the notice beside the
    // folder and what the notice's own whole write left.
    platform::files::disk::sweepTemporariesIn(temp.path());
    platform::files::settleNoticedSet(folder());
    // Nothing but the plan's own files beside the set, nothing but the folder in its parent.
    for (const auto& [name, bytes] : ::tests::folderBytes(folder())) EXPECT_TRUE(whole.contains(name)) << name;
    EXPECT_EQ(::tests::namesIn(::tests::folderBytes(temp.path())), "[PLAN1]");
  }
  EXPECT_EQ(mixed, 0) << "of " << walk.kills() << " kills";
}

INSTANTIATE_TEST_SUITE_P(Folders, KilledCalculation,
                         ::testing::Values(KillCase{"OverAnEarlierRun", true}, KillCase{"IntoAnEmptyFolder", false}),
                         [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace planeditor::commands::calc
