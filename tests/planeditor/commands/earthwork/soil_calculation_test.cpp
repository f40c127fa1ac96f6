// The full earthwork calculation as 120 offers it: the refusal, the progress, the ten files as one
// set, and the set kept whole when a write or a rename fails.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_calculation.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/support/kill_run.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ew = planeditor::commands::earthwork;
namespace me = planeditor::model::earthwork;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK004.CSV", "DK005.CSV",
                              "DK006.CSV", "DK007.CSV", "DK008.CSV", "DK009.CSV", "DK010.CSV"};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

struct Calc {
  tests::planeditor::EarthworkDriver e;
  tests::planeditor::RecordingMessages messages;
  std::shared_ptr<tests::planeditor::RecordingStatus> status = std::make_shared<tests::planeditor::RecordingStatus>();
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, e.soil, messages};
  fs::path folder;
  std::vector<std::string> asked;
  bool answer = true;

  explicit Calc(const std::string& name) {
    folder = fs::temp_directory_path() / ("vudadi_soil_calc_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    e.editor.start.dataPath = folder.string();
    e.editor.start.planName = "P";
    e.editor.data.floors = {{"1", "1F", 10, 3000}};
    e.editor.status = status;
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    ew::EarthworkDialogs d;
    d.askYesNoCancel = [](const std::string&, const std::string&) { return ew::Answer::Yes; };
    d.askYesNo = [this](const std::string& title, const std::string& text) {
      asked.push_back(title + "|" + text);
      return answer;
    };
    context.earthwork = std::make_shared<const ew::EarthworkDialogs>(std::move(d));
    ew::registerEarthworkCommands(context);
  }
  ~Calc() { fs::remove_all(folder); }

  void allRoot(me::I4 id, double w, double h) {
    me::SoilIdSeries ids;
    me::SoilFloorContext ctx;
    ctx.layerName = "1_soil層";
    ctx.ids = &ids;
    me::SoilSpartInf part;
    part.kind = me::kSoilAllRoot;
    part.id = id;
    part.allRoot.depth = 1500;
    part.allRoot.name = "総掘";
    ASSERT_EQ(me::buildAllRoot(e.editor.soil, ctx, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}, part, "",
                               me::soilGroupName(me::kSoilAllRoot, id)),
              me::kSoilBuilt);
  }
  void save() {
    e.driver.start(120);
    if (e.driver.running()) e.driver.click(0, 0);
  }
};

TEST(SoilCalculation, TheSaveOffersItAndYesWritesTheTenFiles) {
  Calc c("run");
  c.allRoot(1, 10000, 5000);
  for (const char* f : kFiles) writeAll(c.folder / f, "old\r\n");
  c.save();
  EXPECT_EQ(c.asked, std::vector<std::string>{"CSV出力|土工事全計算を行いますか？"});
  for (const char* f : kFiles) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(fs::exists(c.folder / f));
    EXPECT_FALSE(fs::exists(c.folder / (std::string(f) + ".new")));
    EXPECT_FALSE(fs::exists(c.folder / (std::string(f) + ".old")));
  }
  // Replaced, never appended; CP932 ("総掘" is 0x91 0x8D 0x8C 0x40).
  EXPECT_EQ(readAll(c.folder / "DK010.CSV"), "1\t1F\t50\t10\t5\t1500\t75\t30\t1\t\x91\x8D\x8C\x40\t0\t0\t\r\n\r\n");
  EXPECT_EQ(readAll(c.folder / "DK004.CSV"), "\r\n");
  // A drawing without a grid has no members to calculate: the preparation is named once and no
  // group fails.
  const auto w = std::find_if(c.messages.shown.begin(), c.messages.shown.end(),
                              [](const std::string& m) { return m.find("計算準備") != std::string::npos; });
  ASSERT_NE(w, c.messages.shown.end());
  EXPECT_NE(w->find("計算準備 : 交点がありません"), std::string::npos) << *w;
  EXPECT_EQ(std::count_if(c.messages.shown.begin(), c.messages.shown.end(),
                          [](const std::string& m) { return m.find("失敗しました") != std::string::npos; }),
            0)
      << "every group ran";
  // First the preparation's window under its own caption (the grid lists failing at once: from
  // 5 to its end), then the groups' window.
  EXPECT_EQ(c.status->log,
            (std::vector<std::string>{"open ･･･[計算]準備(情報確認)中です･･･しばらくお待ちください", "5 ", "100 ",
                                      "close", "open ", "0 ", "10 独立基礎", "20 梁", "30 すきとり", "40 床",
                                      "50 礎版", "60 その他", "70 その他", "80 その他", "90 その他", "100 その他",
                                      "close"}));
}

TEST(SoilCalculation, NoMeansNothingAndAnUndefinedMemberRefusesBeforeTheProgress) {
  {
    Calc c("no");
    c.answer = false;
    c.save();
    EXPECT_FALSE(fs::exists(c.folder / "DK001.CSV"));
    EXPECT_TRUE(c.status->log.empty());
  }
  Calc c("undefined");
  writeAll(c.folder / "DK001.CSV", "old\r\n");
  c.e.editor.soil.addGroupHead("7#3#G#＃未");
  const auto text = c.e.editor.soil.addText({0, 0}, "G1");
  c.e.editor.soil.setGroup(text, "7#3#G#＃未");
  c.save();
  // Refused after the preparation, before the groups' progress window opens.
  EXPECT_EQ(c.status->log, (std::vector<std::string>{"open ･･･[計算]準備(情報確認)中です･･･しばらくお待ちください",
                                                      "5 ", "100 ", "close"}));
  // Information boxes under the program's title: the refusal, then the end of the save and calculation.
  ASSERT_GE(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[c.messages.shown.size() - 2], "|RC図面に未定義部材有ります。全計算を行う事は出来ません");
  EXPECT_EQ(c.messages.shown.back(), "|土工事図面保存&計算処理終了");
  EXPECT_EQ(readAll(c.folder / "DK001.CSV"), "old\r\n");
  EXPECT_FALSE(fs::exists(c.folder / "DK002.CSV"));
}

TEST(SoilCalculation, TheSetIsWrittenWholeOrNotAtAll) {
  struct Case {
    const char* what;
    int failAtRename;  // 0: none
    bool folderGone;
    bool written;
    bool linked = false;  // the data folder's name a link to the folder (another user's swap)
  };
  const Case cases[] = {
      {"all renamed", 0, false, true},
      {"the seventh rename fails", 7, false, false},
      {"the first rename fails", 1, false, false},
      {"no folder", 0, true, false},
      {"a link at the data folder's name, to a folder of another user's", 0, false, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A folder of this run's own: suites running side by side on one machine must not share it.
    const tests::TempDir dir;
    const fs::path folder = dir.path();
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* f : kFiles) {
      writeAll(folder / f, std::string("old ") + f);
      files.emplace_back(f, std::string("new ") + f);
    }
    int renames = 0;
    const ew::RenameFile rename = [&](const fs::path& a, const fs::path& b) {
      if (++renames == k.failAtRename) throw fs::filesystem_error("refused", a, b, std::make_error_code(std::errc::io_error));
      fs::rename(a, b);
    };
    if (k.linked) fs::create_directory_symlink(folder, dir.path() / "linked");
    EXPECT_EQ(ew::writeFileSetWhole(k.folderGone ? folder / "gone" : k.linked ? folder / "linked" : folder, files, rename), k.written);
    for (const char* f : kFiles) {
      EXPECT_EQ(readAll(folder / f), std::string(k.written ? "new " : "old ") + f) << f;
      EXPECT_FALSE(fs::exists(folder / (std::string(f) + ".new"))) << f;
      EXPECT_FALSE(fs::exists(folder / (std::string(f) + ".old"))) << f;
    }
  }
}

// A record in the data folder that is no whole one of a writer's refuses the write for good: the
// calculation fails, names the record to take away, and the old files stay.
TEST(SoilCalculation, ADamagedRecordIsNamedAndTheOldFilesStay) {
  int n = 0;
  for (const char* record : {"forward\tnobody\nDK001.CSV\t1\n", "garbled\n", "forward\n../x\t0\n", "forward\nDK001.CSV\t1"}) {
    SCOPED_TRACE(record);
    Calc c("damaged" + std::to_string(++n));
    c.allRoot(1, 10000, 5000);
    for (const char* f : kFiles) writeAll(c.folder / f, "old\r\n");
    writeAll(c.folder / ew::kFileSetRecord, record);
    c.save();
    const std::string words = tests::damagedRecordWords(c.folder);
    EXPECT_TRUE(std::any_of(c.messages.shown.begin(), c.messages.shown.end(),
                            [&](const std::string& m) { return m.find(words) != std::string::npos; }))
        << ::testing::PrintToString(c.messages.shown);
    EXPECT_NE(std::find(c.messages.shown.begin(), c.messages.shown.end(), "|全計算に失敗しました"), c.messages.shown.end());
    for (const char* f : kFiles) EXPECT_EQ(readAll(c.folder / f), "old\r\n") << f;
    EXPECT_EQ(readAll(c.folder / ew::kFileSetRecord), record);
  }
}

TEST(SoilCalculation, ALineCP932CannotHoldIsLeftOutAndNamed) {
  std::vector<std::string> dropped;
  EXPECT_EQ(ew::soilBodyToCp932("DK010.CSV", "a\t\r\n\xF0\x9F\x98\x80\t\r\nb\t\r\n\r\n", dropped), "a\t\r\nb\t\r\n\r\n");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_NE(dropped[0].find("DK010.CSV 2行目"), std::string::npos);
}


// The set written by a run killed outright at one of its points: the next run first finishes the
// swap the way its record says (the old set while the new one was not whole, else the new one),
// then writes its own; no file of the killed run is left over, in the set's folder nor beside it
// (the notice of the swap and its whole write go in the folder's parent).
struct SetKill {
  const char* point;
  int failAtRename;  // 0: none; else the swap fails there and the kill comes while putting back
  bool newSet;       // the set the settling leaves
};

class KilledSetWrite : public ::testing::TestWithParam<SetKill> {
 protected:
  void SetUp() override {
    // The set's folder inside a folder of the test's own, so that what is written beside it is
    // the test's too, looked at and removed with it.
    folder = dir / "set";
    fs::create_directories(folder);
    // DK010.CSV is new to the folder: no old file of that name.
    for (const char* f : kFiles) {
      if (std::string(f) != "DK010.CSV") writeAll(folder / f, std::string("old ") + f);
      files.emplace_back(f, std::string("new ") + f);
    }
  }
  void expectSet(bool fresh) {
    for (const char* f : kFiles) {
      if (!fresh && std::string(f) == "DK010.CSV")
        EXPECT_FALSE(fs::exists(folder / f)) << f;
      else
        EXPECT_EQ(readAll(folder / f), std::string(fresh ? "new " : "old ") + f) << f;
    }
  }
  static std::vector<std::string> namesIn(const fs::path& where) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(where)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  const tests::TempDir dir;
  fs::path folder;
  std::vector<std::pair<std::string, std::string>> files;
};

TEST_P(KilledSetWrite, TheNextRunFindsOneWholeSetAndFinishes) {
  const SetKill& k = GetParam();
  const ew::RenameFile rename = [&k, renames = 0](const fs::path& a, const fs::path& b) mutable {
    if (++renames == k.failAtRename) throw fs::filesystem_error("refused", a, b, std::make_error_code(std::errc::io_error));
    fs::rename(a, b);
  };
  ASSERT_EQ(tests::runKilledAt(k.point, [&] { ew::writeFileSetWhole(folder, files, rename); }), tests::ChildEnd::Killed);
  ew::settleFileSet(folder);
  expectSet(k.newSet);
  EXPECT_FALSE(fs::exists(folder / ew::kFileSetRecord));

  ASSERT_TRUE(ew::writeFileSetWhole(folder, files));
  expectSet(true);
  std::vector<std::string> names(std::begin(kFiles), std::end(kFiles));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(namesIn(folder), names);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"set"});
}

INSTANTIATE_TEST_SUITE_P(
    Points, KilledSetWrite,
    ::testing::Values(SetKill{"file_set.new", 0, false}, SetKill{"file_set.new#10", 0, false},
                      SetKill{"file_set.recorded", 0, true}, SetKill{"file_set.swap", 0, true},
                      SetKill{"file_set.swap#5", 0, true}, SetKill{"file_set.swap#10", 0, true},
                      SetKill{"file_set.placed", 0, true}, SetKill{"file_set.back", 7, false},
                      SetKill{"file_set.back#4", 7, false}, SetKill{"file_set.back#10", 7, false},
                      // Inside a file's whole write: the notice beside the folder (the first
                      // write), the record saying "writing" (the second), a new file (the third,
                      // the ninth), the record saying "forward" (the thirteenth).
                      SetKill{"whole_file.written", 0, false}, SetKill{"whole_file.written#2", 0, false},
                      SetKill{"whole_file.written#5", 0, false}, SetKill{"whole_file.written#11", 0, false},
                      SetKill{"whole_file.written#13", 0, false}),
    [](const ::testing::TestParamInfo<SetKill>& i) {
      std::string n = std::string(i.param.point);
      n = n.starts_with("file_set.") ? n.substr(9) : n;
      std::replace(n.begin(), n.end(), '#', '_');
      std::replace(n.begin(), n.end(), '.', '_');
      return n;
    });

TEST(SoilCalculation, ARecordThatIsNoFileOfOursIsLeftAloneAndNothingIsWritten) {
  const fs::path folder = fs::temp_directory_path() / ("vudadi_soil_link_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  writeAll(folder / "elsewhere", "forward\n../x\t0\n");
  fs::create_symlink(folder / "elsewhere", folder / ew::kFileSetRecord);
  writeAll(folder / "DK001.CSV", "old");
  EXPECT_FALSE(ew::settleFileSet(folder));
  EXPECT_FALSE(ew::writeFileSetWhole(folder, {{"DK001.CSV", "new"}}));
  EXPECT_EQ(readAll(folder / "DK001.CSV"), "old");
  EXPECT_TRUE(fs::is_symlink(folder / ew::kFileSetRecord));
  fs::remove(folder / ew::kFileSetRecord);
  writeAll(folder / ew::kFileSetRecord, "forward\n../x\t0\n");
  EXPECT_FALSE(ew::settleFileSet(folder)) << "a name leading out of the folder voids the record";
  fs::remove_all(folder);
}

}  // namespace
