// The earthwork mode's file and mode commands and the new excavation drawing, driven as the window
// drives them, with the window's steps and questions recorded.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <deque>
#include <fstream>
#include <map>
#include <optional>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_view_commands.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/cad/drawings/outside_formats.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ew = planeditor::commands::earthwork;
namespace fs = std::filesystem;

namespace {

// Records the questions; answers the calculation's start question with Cancel.
struct Messages : tests::planeditor::RecordingMessages {
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "?" + text);
    return false;
  }
  bool askOkCancel(const std::string& text) override {
    shown.push_back("?" + text);
    return true;
  }
};

struct Earthwork {
  tests::planeditor::EarthworkDriver e;
  Messages messages;
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, e.soil, messages};
  fs::path folder;
  std::vector<std::string> asked, steps;
  std::deque<ew::Answer> answers;
  std::optional<std::string> exportTo;
  int calculations = 0;
  std::vector<std::string> floorTexts;

  explicit Earthwork(const std::string& name) {
    folder = fs::temp_directory_path() / ("vudadi_soil_cmd_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    e.editor.start.dataPath = folder.string();
    e.editor.start.planName = "P";
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    ew::EarthworkDialogs d;
    d.askYesNoCancel = [this](const std::string& title, const std::string& text) {
      asked.push_back(title + "|" + text);
      const auto a = answers.empty() ? ew::Answer::Cancel : answers.front();
      if (!answers.empty()) answers.pop_front();
      return a;
    };
    d.askYesNo = [this](const std::string& title, const std::string& text) {
      asked.push_back(title + "|" + text);
      const auto a = answers.empty() ? ew::Answer::No : answers.front();
      if (!answers.empty()) answers.pop_front();
      return a == ew::Answer::Yes;
    };
    d.setSystemMenu = [this](bool plan) { steps.push_back(plan ? "plan menus" : "earthwork menus"); };
    d.saveDispMode = [this](bool restore) { steps.push_back(restore ? "toggles restored" : "toggles off"); };
    d.showPlanFloor = [this] { steps.push_back("plan floor"); };
    d.exportPath = [this] { return exportTo; };
    d.soilCalculation = [this] { ++calculations; };
    d.floorText = [this](const std::string& text) { floorTexts.push_back(text); };
    context.earthwork = std::make_shared<const ew::EarthworkDialogs>(std::move(d));
    ew::registerEarthworkCommands(context);
  }
  ~Earthwork() { fs::remove_all(folder); }
  platform::cad::Document& soil() { return e.editor.soil; }
  void run(int number) {
    e.driver.start(number);
    if (e.driver.running()) e.driver.click(0, 0);  // 120 and 126 wait for the next event
  }
};

// The drawing but the fills and size labels, which every run of 150 puts up again, and the
// stacking every redraw of the parts gives.
std::vector<platform::cad::Element> withoutFills(const platform::cad::Document& d) {
  std::vector<platform::cad::Element> out;
  for (auto [no, e] : d.elementMap())
    if (e.tag != planeditor::model::earthwork::kSoilFillTag) {
      e.z = 0;  // the stacking every redraw of the parts gives again
      out.push_back(e);
    }
  return out;
}

constexpr const char* kToSoil = "ファイル保存　確認|土工事切替前にRCファイルの保存を行いますか？";
constexpr const char* kToPlan = "ファイル保存 確認|RC切替前に土工事ファイルの保存を行いますか？";

TEST(EarthworkModeCommands, TheSwitchToEarthworkAsksFirst) {
  {
    Earthwork w("to_soil_cancel");
    w.e.editor.sysMode = 0;
    w.run(7);
    EXPECT_EQ(w.asked, std::vector<std::string>{kToSoil});
    EXPECT_TRUE(w.steps.empty()) << "Cancel stays in plan mode";
    EXPECT_EQ(w.e.editor.sysMode, 0);
    EXPECT_EQ(w.e.soil.redraws, 1) << "the earthwork drawing is still redrawn";
  }
  {
    Earthwork w("to_soil_no");
    w.e.editor.sysMode = 0;
    w.e.editor.curFlr = 3;
    w.answers = {ew::Answer::No};
    w.run(7);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"toggles off", "earthwork menus"}));
    EXPECT_EQ(w.e.editor.sysMode, 1);
    EXPECT_EQ(w.e.editor.curFlr, 0) << "the first floor";
    EXPECT_TRUE(w.soil().layerInfo(std::string("1_soil層"))->visible);
    EXPECT_FALSE(w.soil().layerInfo(std::string("2_soil層"))->visible);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(w.folder / "ラップル.CSV")) << "the rubble table written for the import";
    const auto& draw = planeditor::model::plan_files::planSettings(w.e.editor).plan.draw;
    EXPECT_EQ(w.soil().paletteColor(0), planeditor::model::plan_files::rgbOfSetting(draw.soilCol[0])) << "footing roots";
    EXPECT_EQ(w.soil().paletteColor(9), planeditor::model::plan_files::rgbOfSetting(draw.col[12])) << "background";
    EXPECT_EQ(w.soil().paletteColor(17), planeditor::model::plan_files::rgbOfSetting(draw.soilPCol[4])) << "skimming fill";
  }
  {
    Earthwork w("to_soil_yes");
    w.e.editor.sysMode = 0;
    w.answers = {ew::Answer::Yes};
    w.run(7);
    // The plan calculation asks its own question; the switch follows whatever is answered.
    bool calcAsked = false;
    for (const auto& m : w.messages.shown) calcAsked = calcAsked || m.starts_with("計算開始確認?");
    EXPECT_TRUE(calcAsked) << ::testing::PrintToString(w.messages.shown);
    EXPECT_EQ(w.e.editor.sysMode, 1);
  }
}

// The switch shows the first floor as a change of floor does: its text in the floor box, the
// display switches applied to what the drawing holds (its elements' own visibility saved with it),
// and the size labels' state as the drawing has it.
TEST(EarthworkModeCommands, TheSwitchShowsTheFirstFloorUnderTheSwitchesAndTheLabelsState) {
  Earthwork w("to_soil_floor");
  w.e.editor.data.floors = {{"1", "1F", 10, 3000}, {"2", "2F", 12, 3000}};
  tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
  plan.footing(1, {0, 0}, 1);
  w.e.editor.curFlr = 1;
  w.answers = {ew::Answer::No};
  w.run(7);
  EXPECT_EQ(w.floorTexts, std::vector<std::string>{"1階/1FG"}) << "the floor box";
  // A drawing with size labels makes them shown, one without them not shown.
  w.e.editor.soilDimDisp = 1;
  w.answers = {ew::Answer::Yes};
  w.run(150);
  const int layer = w.soil().layerInfo(std::string("1_soil層"))->number;
  ASSERT_TRUE(planeditor::model::earthwork::soilSizeLabelsShown(w.soil(), layer));
  struct Case {
    const char* what;
    int before;  // the state the run had
    bool labels;
  };
  for (const Case& c : {Case{"labels in the drawing", 0, true}, Case{"none", 1, false}}) {
    SCOPED_TRACE(c.what);
    if (!c.labels) {
      // Made again with the labels off.
      w.e.editor.soilDimDisp = 0;
      w.answers = {ew::Answer::Yes};
      w.run(150);
      ASSERT_EQ(w.messages.shown.size(), 2u) << ::testing::PrintToString(w.messages.shown);
    }
    ASSERT_EQ(planeditor::model::earthwork::soilSizeLabelsShown(w.soil(), layer), c.labels);
    w.e.editor.soilDimDisp = c.before;
    // A grid line the drawing kept hidden, the grid switch on.
    const auto grid = w.soil().layerInfo(std::string("通り芯層"));
    ASSERT_TRUE(grid);
    const auto line = w.soil().addLine({-1000, 0}, {7000, 0});
    w.soil().setLayer(line, grid->number);
    w.soil().setVisible(line, false);
    w.answers = {ew::Answer::No};
    w.run(7);
    EXPECT_EQ(w.e.editor.soilDimDisp, c.labels ? 1 : 0);
    EXPECT_EQ(planeditor::model::earthwork::soilSizeLabelsShown(w.soil(), layer), c.labels) << "painted as it was";
    EXPECT_TRUE(w.soil().element(line)->visible) << "the grid switch is on";
  }
}

// The colour table of the earthwork drawing takes the background, rubber band, cursor and
// selection colours of the plan's display colours as the settings files give them.
TEST(EarthworkModeCommands, TheSwitchTakesTheDisplayColoursOfTheSettingsFiles) {
  Earthwork w("to_soil_colours");
  namespace pf = planeditor::model::plan_files;
  w.e.editor.start.sysPath = (w.folder / "sys").string();
  fs::create_directories(w.folder / "sys");
  {
    std::ofstream ini(pf::planSettingsPath(w.e.editor.dataFolder(), "P"));
    ini << "[DispCol]\nColBack=16777215\nColRubber=65280\nColCursor=16711680\nColSelelm=255\n";
  }
  pf::readPlanSettings(w.e.editor);
  w.answers = {ew::Answer::No};
  w.run(7);
  EXPECT_EQ(w.soil().paletteColor(9), 0xFFFFFFu) << "background";
  EXPECT_EQ(w.soil().paletteColor(10), 0x00FF00u) << "rubber band";
  EXPECT_EQ(w.soil().paletteColor(11), 0x0000FFu) << "cursor";
  EXPECT_EQ(w.soil().paletteColor(12), 0xFF0000u) << "selected elements";
}

// The save and the switch back stay current after their work until the next event of any kind,
// which ends them and does nothing else: a click, a key, Backspace, a click on the reference
// drawing, a number.
TEST(EarthworkModeCommands, TheSaveAndTheSwitchBackEndAtTheNextEventOfAnyKind) {
  using planeditor::commands::Event;
  struct Case {
    const char* what;
    std::function<void(tests::planeditor::CommandDriver&)> send;
  };
  const Case cases[] = {
      {"a click", [](auto& d) { d.click(0, 0); }},
      {"Enter", [](auto& d) { d.enter(); }},
      {"Backspace", [](auto& d) { d.backspace(); }},
      {"a click on the reference drawing", [](auto& d) { d.manager.commandEvent(Event::referenceClick(1, 0, 0)); }},
      {"a number", [](auto& d) { d.manager.commandEvent(Event::number(5)); }},
  };
  for (const int command : {120, 126}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(command) + " " + c.what);
      Earthwork w(std::string("until_next_") + std::to_string(command));
      w.e.editor.sysMode = 1;
      w.answers = {ew::Answer::No, ew::Answer::No};
      w.e.driver.start(command);
      ASSERT_TRUE(w.e.driver.running());
      const auto beeps = w.messages.beeps;
      c.send(w.e.driver);
      EXPECT_FALSE(w.e.driver.running());
      EXPECT_EQ(w.messages.beeps, beeps);
    }
  }
}

TEST(EarthworkModeCommands, AnUnreadableEarthworkFileIsNamedAndTheSwitchGoesOn) {
  Earthwork w("to_soil_damaged");
  w.e.editor.sysMode = 0;
  std::ofstream(planeditor::model::earthwork::soilFilePath(w.folder, "P"), std::ios::binary) << "not a drawing";
  w.soil().addLine({0, 0}, {1000, 0});
  const auto before = withoutFills(w.soil());
  w.answers = {ew::Answer::No};
  w.run(7);
  EXPECT_EQ(w.e.editor.sysMode, 1);
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_NE(w.messages.shown[0].find("P.qpu"), std::string::npos) << w.messages.shown[0];
  EXPECT_EQ(withoutFills(w.soil()), before);
}

// The switch rebuilds the rubble table from its file: what fails is named, a file that cannot be
// read with why (the file, and its line or what the file system said), the table that cannot be
// written as such; the switch goes on either way.
TEST(EarthworkModeCommands, ARubbleTableThatFailsIsNamedForWhatFailed) {
  const struct {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* mark;  // the footing section's mark
    bool read, written;
    const char* why;  // what the reason says after the file's name
  } cases[] = {
      {"a file read whole", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "F\tF1\t300\r\n"; }, "F1", true, true, ""},
      {"a line of two fields",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "F\tF1\t300\r\n\r\nF\tF2\r\n"; }, "F1", false, false,
       "3 行目: TAB で区切られた項目が 3 つありません"},
      {"bytes that are no Shift-JIS", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "F\tF1\t300\r\nF\t\x82\t1\r\n"; },
       "F1", false, false, "2 行目: "},
      {"a folder at its name", [](const fs::path& f) { fs::create_directory(f); }, "F1", false, false, "フォルダなので読めません"},
      {"a mark Shift-JIS cannot hold", [](const fs::path&) {}, "F\u00e9", true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Earthwork w("to_soil_rubble");
    w.e.editor.sysMode = 0;
    planeditor::model::start::SectionEntry footing;
    footing.kindCode = "F";
    footing.mark = c.mark;
    footing.floorText = "1";
    w.e.editor.data.sections[planeditor::model::start::kFootingList] = {footing};
    const fs::path file = w.folder / fs::path(u8"ラップル.CSV");
    c.make(file);
    w.answers = {ew::Answer::No};
    w.run(7);
    EXPECT_EQ(w.e.editor.sysMode, 1);
    if (c.read && c.written) {
      EXPECT_TRUE(w.messages.shown.empty()) << w.messages.shown.front();
      continue;
    }
    ASSERT_EQ(w.messages.shown.size(), 1u);
    const std::string& shown = w.messages.shown[0];
    if (!c.read) {
      const std::u8string where = file.u8string();
      const std::string said = "ラップル.CSV を読み込めませんでした\nファイル「" + std::string(where.begin(), where.end()) + "」: " + c.why;
      EXPECT_TRUE(shown.starts_with(said)) << shown;
    } else {
      EXPECT_EQ(shown, "ラップル.CSV を書き込めませんでした");
    }
  }
}

TEST(EarthworkModeCommands, SavingAndTheWayBack) {
  Earthwork w("save");
  const auto file = planeditor::model::earthwork::soilFilePath(w.folder, "P");
  w.run(120);
  EXPECT_FALSE(w.e.driver.running());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(w.messages.shown, std::vector<std::string>{"図面保存しました。"});
  EXPECT_EQ(w.calculations, 1) << "the calculation is offered after the save";
  // Opened again on the way in, the drawing's version text is kept.
  w.e.editor.sysMode = 0;
  w.answers = {ew::Answer::No};
  w.run(7);
  EXPECT_EQ(w.e.editor.soilVersion, "Ver.8");
  w.e.editor.sysMode = 1;
  w.steps.clear();

  // 126 with No: plan mode, its first floor, toggles restored; nothing saved.
  fs::remove(file);
  w.answers = {ew::Answer::No};
  w.run(126);
  EXPECT_EQ(w.asked.back(), kToPlan);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"plan menus", "plan floor", "toggles restored"}));
  EXPECT_EQ(w.e.editor.sysMode, 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(w.calculations, 1);
}

TEST(EarthworkModeCommands, AFailedSaveOffersNothingAndStaysInEarthworkMode) {
  Earthwork w("save_failed");
  w.e.editor.start.dataPath = (w.folder / "gone").string();  // a folder that is not there
  w.run(120);
  EXPECT_EQ(w.messages.shown, std::vector<std::string>{"ファイル保存 不正|作業物件の図面の保存に失敗しました"});
  EXPECT_EQ(w.calculations, 0);
  w.answers = {ew::Answer::Yes};
  w.run(126);
  EXPECT_TRUE(w.steps.empty()) << "the unsaved work stays in earthwork mode";
  EXPECT_EQ(w.e.editor.sysMode, 1);
  w.answers = {ew::Answer::Cancel};
  w.run(126);
  EXPECT_EQ(w.e.editor.sysMode, 1);
}

TEST(EarthworkModeCommands, TheExportWritesDxfUnderTheFiltersExtension) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  for (const Case c : {Case{"a.DXF", "a.DXF"}, Case{"b.dxf", "b.dxf"}, Case{"c", "c.dxf"}, Case{"d.txt", "d.txt.dxf"},
                       Case{"e.SFC", "e.SFC"}})
    EXPECT_EQ(ew::exportPathWithExtension(c.chosen), c.written) << c.chosen;
  Earthwork w("export");
  w.run(125);
  EXPECT_TRUE(w.messages.shown.empty()) << "cancelled in the file dialog: no message";
  w.exportTo = (w.folder / "soil").string();
  w.run(125);
  EXPECT_TRUE(fs::exists(w.folder / "soil.dxf"));
  EXPECT_EQ(w.messages.shown.back(), "外部ファイル出力が終了しました。");
}

// A failed export says why: here the writer's refusal of a character without a Shift-JIS form,
// naming it and its text; no file is made.
TEST(EarthworkModeCommands, AFailedExportSaysWhy) {
  Earthwork w("export_refused");
  w.soil().addText({0, 0}, "根切り\xE2\x98\x83");
  w.exportTo = (w.folder / "soil.sfc").string();
  w.run(125);
  EXPECT_EQ(w.messages.shown.back(),
            "外部出力に失敗しました。ファイルは正しく作成されていません\n"
            "文字列「根切り\xE2\x98\x83」の 4 文字目の 「\xE2\x98\x83」(U+2603) は Shift-JIS (CP932) で表せない文字です。");
  EXPECT_FALSE(fs::exists(w.folder / "soil.sfc"));
}

// An earthwork drawing exported as SXF reads back to the elements its DXF export reads back to.
TEST(EarthworkModeCommands, TheExportWritesSxfAsItWritesDxf) {
  Earthwork w("export_sxf");
  tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
  ew::setSoilFloorLayer(w.soil(), 0);
  plan.footing(1, {0, 0}, 1);
  plan.footing(2, {6000, 0}, 2);
  plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  w.answers = {ew::Answer::Yes};
  w.run(150);
  ASSERT_EQ(w.messages.shown,
            std::vector<std::string>{"根切り図新規作成 確認|根切り図を作成しました（根切り 3、すき取り 0、床 0）。"})
      << "only what the new drawing holds is said";
  std::map<std::string, std::pair<std::size_t, std::size_t>> read;  // elements, passed over
  for (const char* name : {"soil.sfc", "soil.dxf"}) {
    w.exportTo = (w.folder / name).string();
    w.run(125);
    EXPECT_EQ(w.messages.shown.back(), "外部ファイル出力が終了しました。");
    platform::cad::Document back;
    platform::cad::drawings::DrawingDetail detail;
    const auto r = platform::cad::drawings::readOutsideDrawing(w.folder / name, back, {}, &detail);
    ASSERT_EQ(r.error, "") << name;
    read[name] = {r.elements, r.passedOver};
  }
  EXPECT_GT(read["soil.dxf"].first, 0u);
  EXPECT_EQ(read["soil.sfc"].first, read["soil.dxf"].first);
  EXPECT_EQ(read["soil.sfc"].second, 2 * read["soil.dxf"].second);  // a fill: its outline and its colour
}

TEST(NewExcavationDrawingCommand, AsksMakesAndTellsAFailure) {
  Earthwork w("make");
  tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
  ew::setSoilFloorLayer(w.soil(), 0);  // as the switch to earthwork mode leaves it
  // On an empty floor the first question; No leaves the drawing as it is.
  const auto empty = w.soil().elementMap();
  w.run(150);
  ASSERT_EQ(w.asked.size(), 1u) << ::testing::PrintToString(w.messages.shown);
  EXPECT_EQ(w.asked.back(), "根切り図新規作成 確認|根切り図新規作成を行います。作成しても宜しいですか？");
  EXPECT_EQ(w.soil().elementMap(), empty);

  plan.footing(1, {0, 0}, 1);
  plan.footing(2, {6000, 0}, 2);
  plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  plan.slab(4, 1, 0, 0, 6000, 6000, "100");
  w.answers = {ew::Answer::Yes};
  w.run(150);
  // Made: said with what was made.
  ASSERT_EQ(w.messages.shown.size(), 1u) << ::testing::PrintToString(w.messages.shown);
  EXPECT_TRUE(w.messages.shown[0].starts_with("根切り図新規作成 確認|根切り図を作成しました（根切り ")) << w.messages.shown[0];
  EXPECT_EQ(w.messages.shown[0].find("根切り 0、"), std::string::npos) << w.messages.shown[0];
  w.messages.shown.clear();
  for (const char* g : {"30#1", "30#2", "32#1"}) EXPECT_NE(w.soil().groupElement(g), 0) << g;
  EXPECT_GE(w.e.soil.fits, 1);
  const auto fills = [&w] {
    int n = 0;
    for (const auto& [no, e] : w.soil().elementMap()) n += e.tag == planeditor::model::earthwork::kSoilFillTag;
    return n;
  };
  const int filled = fills();

  // Made again with a footing whose root cannot be made: the second question; the floor is made
  // anew with every other part, each filled, and the failure is told at the end.
  plan.footing(3, {12000, 0}, 3, false);
  const int fits = w.e.soil.fits;
  w.answers = {ew::Answer::Yes};
  w.run(150);
  EXPECT_EQ(w.asked.back(), "根切り図新規作成 確認|既に根切り図が存在します。新規作成しても宜しいですか？");
  EXPECT_EQ(w.messages.shown, std::vector<std::string>{"根切り図新規作成 不正|根切り図作成に失敗しました"});
  EXPECT_FALSE(w.soil().groupHeads("1#3#").empty()) << "the floor was made anew, the footing's copy on it";
  for (const char* g : {"30#1", "30#2", "32#1"}) EXPECT_NE(w.soil().groupElement(g), 0) << g;
  EXPECT_EQ(w.soil().groupHeads("30#").size(), 2u);
  EXPECT_EQ(fills(), filled);
  EXPECT_EQ(w.e.soil.fits, fits) << "the view is fitted only to a drawing made whole";
  w.messages.shown.clear();

  // A floor that cannot be copied again (the plan has no layers of its name): the drawing as it
  // was, and the user told.
  const auto made = withoutFills(w.soil());
  w.e.editor.data.floors[0].floorName = "9F";
  w.answers = {ew::Answer::Yes};
  w.run(150);
  EXPECT_EQ(w.messages.shown, std::vector<std::string>{"根切り図新規作成 不正|根切り図作成に失敗しました"});
  EXPECT_TRUE(withoutFills(w.soil()) == made) << "as it was";
  w.e.editor.data.floors[0].floorName = "1F";

  // The floor's earthwork layer hidden: told, nothing made.
  w.soil().setLayerFlags("1_soil層", false, false, true);
  w.run(150);
  EXPECT_EQ(w.messages.shown.back(), "根切り図新規作成 確認|根切り図状態が非表示です。根切り図を表示しなおしてください");
}

// However the command ends (the layer hidden, No, a drawing made), the earthwork drawing's
// selection is cleared with the rubber band and the dragging.
TEST(NewExcavationDrawingCommand, EveryEndClearsTheSelection) {
  struct Case {
    const char* what;
    bool hidden;
    ew::Answer answer;
  } cases[] = {{"the layer hidden", true, ew::Answer::Yes}, {"No", false, ew::Answer::No}, {"made", false, ew::Answer::Yes}};
  for (const Case& c : cases) {
    Earthwork w(std::string("make_selection_") + (c.hidden ? "hidden" : c.answer == ew::Answer::No ? "no" : "yes"));
    tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
    ew::setSoilFloorLayer(w.soil(), 0);
    plan.footing(1, {0, 0}, 1);
    if (c.hidden) w.soil().setLayerFlags("1_soil層", false, false, true);
    const auto picked = w.soil().addLine({-5000, -5000}, {-4000, -5000});
    w.soil().addSelect(picked);
    ASSERT_FALSE(w.soil().selectElements().empty());
    w.answers = {c.answer};
    w.run(150);
    EXPECT_TRUE(w.soil().selectElements().empty()) << c.what;
  }
}

// A floor made again is shown whole, whichever display switch was off: the grid layers and the
// floor's layer are copied again and its parts made and painted anew, every switch on, so nothing
// an earlier switch hid stays hidden (but the members' centre lines, drawn hidden).
TEST(NewExcavationDrawingCommand, MakingAgainShowsWhatAnySwitchHid) {
  for (std::size_t off = 0; off < 7; ++off) {
    SCOPED_TRACE(off);
    Earthwork w("make_shows_" + std::to_string(off));
    tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
    ew::setSoilFloorLayer(w.soil(), 0);
    plan.footing(1, {0, 0}, 1);
    plan.footing(2, {6000, 0}, 2);
    plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    w.answers = {ew::Answer::Yes};
    w.run(150);
    const auto grid = w.soil().layerInfo(std::string("通り芯層"));
    ASSERT_TRUE(grid);
    const auto line = w.soil().addLine({-1000, 0}, {7000, 0});
    w.soil().setLayer(line, grid->number);
    w.e.editor.soilDisp[off] = false;
    ew::applySoilDisp(w.context);
    w.answers = {ew::Answer::Yes};
    w.run(150);
    ASSERT_EQ(w.messages.shown.size(), 2u) << ::testing::PrintToString(w.messages.shown);
    for (const bool on : w.e.editor.soilDisp) EXPECT_TRUE(on);
    int shown = 0;
    for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層", "1_soil層"})
      for (const auto no : w.soil().layerElements(w.soil().layerInfo(std::string(name))->number)) {
        const auto* e = w.soil().element(no);
        if (e->attr.lineType == 3) continue;
        EXPECT_TRUE(e->visible) << name << " " << no;
        ++shown;
      }
    EXPECT_GT(shown, 10);
  }
}

// The progress window: opened at 0, then 10 once the floor is copied again and a step at each
// kind of part (20 members, 30 continuous footings, 40 girders, 50 beams, 60 skimmings, 70
// floors, 80 after the second pass), 100 at the end.
TEST(NewExcavationDrawingCommand, TheProgressBarStepsThroughTheKindsOfParts) {
  Earthwork w("progress");
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  w.e.editor.status = status;
  tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
  ew::setSoilFloorLayer(w.soil(), 0);
  plan.footing(1, {0, 0}, 1);
  plan.footing(2, {6000, 0}, 2);
  plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  plan.linear(7, 2, "FB", {0, 3000}, {6000, 3000}, 3, 4);
  plan.slab(3, 1, 0, 8000, 6000, 10000, "-1000");
  plan.slab(4, 1, 0, 0, 6000, 6000, "100");
  w.answers = {ew::Answer::Yes};
  w.run(150);
  std::vector<std::string> bar;
  for (const auto& line : status->log)
    if (line != "close" && !line.starts_with("open")) bar.push_back(line);
  EXPECT_EQ(bar, (std::vector<std::string>{"10 ", "20 ", "30 ", "40 ", "50 ", "60 ", "70 ", "80 ", "100 "}))
      << ::testing::PrintToString(status->log);
  EXPECT_EQ(status->log.back(), "close");
  EXPECT_FALSE(status->shown);
}

// A floor without footings, beams, slabs or floors: made without a part, and said so.
TEST(NewExcavationDrawingCommand, AFloorWithNothingToDigForSaysNothingWasMade) {
  Earthwork w("nothing");
  tests::planeditor::SoilPlanBuilder plan(w.e.editor.plan);
  ew::setSoilFloorLayer(w.soil(), 0);
  w.answers = {ew::Answer::Yes};
  w.run(150);
  EXPECT_EQ(w.messages.shown, std::vector<std::string>{"根切り図新規作成 確認|この階には根切り図を作る部材（基礎・基礎梁・礎版・床）がありません。"
                                                       "何も作成しませんでした。"});
}

}  // namespace
