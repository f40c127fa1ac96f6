// The index builds as steps of the calculation run, with a fake progress: their order, titles,
// item lines and greyed labels; a cancel inside a build and a failing build leave their index
// as it was and end the run as cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>

#include "tests/estimator/lists/index/index_fixture.h"

namespace estimator::lists::index {
namespace {

using shell::run::RunCode;
using shell::run::RunOutcome;

// Sets the cancel flag at the n-th list row of the build with the given title.
class CancellingProgress : public tests::RecordingProgress {
 public:
  using RecordingProgress::RecordingProgress;
  void begin(const std::string& title, int max, bool cancellable) override {
    RecordingProgress::begin(title, max, cancellable);
    inTarget_ = title == cancelIn;
    steps_ = 0;
  }
  void step() override {
    RecordingProgress::step();
    if (inTarget_ && ++steps_ == cancelAt) setCancelFlag(1);
  }
  std::string cancelIn;
  int cancelAt = 0;

 private:
  bool inTarget_ = false;
  int steps_ = 0;
};

class IndexRun : public testing::Test {
 protected:
  void SetUp() override {
    IndexOptions options;
    // Each item line 200 ms after the one before: every line is shown.
    options.clock = [this] { return now += std::chrono::milliseconds(200); };
    registerIndexSteps(steps, options);
    for (const char* m : {"C1", "C2", "C3", "C4"}) p.addListRow("柱リスト", {{"記号", m}, {"階１", "1"}, {"階２", "2"}});
    p.addListRow("梁リスト", {{"部位", "G "}, {"記号", "G1"}, {"階１", "2"}});
    prompt.answers = {shell::PromptAnswer::Ok};
  }

  RunOutcome run() {
    shell::run::RunServices services{p.conn(), locks, host, prompt, progress};
    shell::run::RunSettings settings;
    settings.version = {3, 1, 7};
    settings.clock = [] { return shell::run::LocalStamp{2025, 4, 1, 9, 30}; };
    return shell::run::Keisan_Run(services, steps, state, settings);
  }

  // The index as a previous run left it.
  void previousIndex() {
    p.conn().exec("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号) VALUES (6, 1, 'OLD')");
    p.conn().exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号) VALUES (7, 1, 'OLD')");
  }

  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& ph : progress.phases)
      if (ph.title.find("リスト 処理") != std::string::npos) out.push_back(ph.title);
    return out;
  }

  std::chrono::steady_clock::time_point now{};
  tests::IndexProject p;
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  CancellingProgress progress{log};
  tests::LoggingPrompt prompt{log};
  shell::run::StepRegistry steps;
  shell::run::RunState state;
};

TEST_F(IndexRun, BuildsInOrderWithTitlesItemsAndLabels) {
  for (const char* list : {"基礎リスト", "ボイドリスト", "礎版ハンチリスト", "壁リスト", "地下壁リスト", "階段リスト", "パラペットリスト"})
    p.addListRow(list, {{"記号", "M1"}, {"階１", "1"}});
  p.addListRow("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", "1"}});
  const RunOutcome out = run();
  ASSERT_TRUE(out.code.has_value());
  EXPECT_EQ(*out.code, RunCode::Calculated) << out.failure;
  EXPECT_EQ(titles(), (std::vector<std::string>{"基礎リスト 処理", "柱リスト 処理", "梁リスト 処理", "床一般リスト 処理",
                                                "ボイドリスト 処理", "礎版リスト 処理", "壁リスト 処理", "地下壁リスト 処理",
                                                "階段リスト 処理", "パラペットリスト 処理"}));
  EXPECT_NE(std::find(progress.items.begin(), progress.items.end(), "階ｺｰﾄﾞ１:2 階ｺｰﾄﾞ２:2 記号:S1"), progress.items.end());
  for (const char* item : {"階ｺｰﾄﾞ:2 記号:C1", "階ｺｰﾄﾞ:3 記号:C4", "階ｺｰﾄﾞ:3 記号:G1"})
    EXPECT_NE(std::find(progress.items.begin(), progress.items.end(), item), progress.items.end()) << item;
  const auto c1 = std::find(progress.items.begin(), progress.items.end(), "階ｺｰﾄﾞ:2 記号:C1");
  const auto g1 = std::find(progress.items.begin(), progress.items.end(), "階ｺｰﾄﾞ:3 記号:G1");
  EXPECT_LT(c1, g1);
  // One bar step per list row.
  for (const auto& ph : progress.phases) {
    if (ph.title == "柱リスト 処理") {
      EXPECT_EQ(ph.steps, 4);
    } else if (ph.title == "梁リスト 処理") {
      EXPECT_EQ(ph.steps, 1);
    }
  }
  // The labels of the ten builds, greyed in their order.
  std::vector<int> indexLabels;
  for (int label : host.greyed)
    if ((label >= 1 && label <= 8) || label == 31 || label == 33) indexLabels.push_back(label);
  EXPECT_EQ(indexLabels, (std::vector<int>{1, 2, 3, 4, 33, 5, 6, 7, 8, 31}));
  for (const char* index : {"基礎リスト索引", "壁リスト索引", "地下壁リスト索引", "階段リスト索引", "パラペットリスト索引",
                            "礎版ハンチリスト索引"})
    EXPECT_EQ(p.read(index, {"記号", "階コード"}), (tests::TextRows{{"M1", "2"}})) << index;
  EXPECT_EQ(p.read("ボイドリスト索引", {"記号", "階１コード"}), (tests::TextRows{{"M1", "2"}}));
  EXPECT_EQ(p.read("柱リスト索引", {"記号", "階コード"}).size(), 8u);
  EXPECT_EQ(p.read("梁リスト索引", {"記号", "階コード"}), (tests::TextRows{{"G1", "3"}}));
}

TEST_F(IndexRun, ACancelAtTheThirdColumnMarkKeepsTheIndexAsBefore) {
  previousIndex();
  progress.cancelIn = "柱リスト 処理";
  progress.cancelAt = 3;
  const RunOutcome out = run();
  ASSERT_TRUE(out.code.has_value());
  EXPECT_EQ(*out.code, RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "");
  EXPECT_EQ(p.read("柱リスト索引", {"記号"}), (tests::TextRows{{"OLD"}}));
  EXPECT_EQ(p.read("梁リスト索引", {"記号"}), (tests::TextRows{{"OLD"}}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"柱リスト 処理"}));
}

TEST_F(IndexRun, AColumnDroppedFromTheBeamListNamesTheStageAndKeepsItsIndex) {
  previousIndex();
  p.conn().exec("ALTER TABLE 梁リスト DROP COLUMN 梁巾");
  const RunOutcome out = run();
  ASSERT_TRUE(out.code.has_value());
  EXPECT_EQ(*out.code, RunCode::Cancelled);
  EXPECT_EQ(out.failedStage, "梁リスト索引");
  EXPECT_NE(out.failure.find("梁巾"), std::string::npos) << out.failure;
  EXPECT_TRUE(prompt.showedText("「梁リスト索引」でエラーが発生したため"));
  EXPECT_EQ(p.read("梁リスト索引", {"記号"}), (tests::TextRows{{"OLD"}}));
  EXPECT_EQ(p.read("柱リスト索引", {"記号"}).size(), 8u);  // built before the failure
}

}  // namespace
}  // namespace estimator::lists::index

namespace estimator::lists::index {
namespace {

// The item line changes at most every 100 ms, the bar once per list row.
TEST(IndexProgress, TheItemLineIsShownAtMostEvery100Milliseconds) {
  tests::IndexProject p;
  for (const char* m : {"C1", "C2", "C3"}) p.addListRow("柱リスト", {{"記号", m}, {"階１", "1"}, {"階２", "3"}});
  tests::Log log;
  tests::RecordingProgress progress{log};
  std::chrono::steady_clock::time_point now{};
  int calls = 0;
  // 40 ms between item lines: of the nine, the 1st, 4th and 7th are shown (0, 120, 240 ms).
  BuildServices s{p.conn(), progress, p.storeys(), [&] { return now + std::chrono::milliseconds(40 * calls++); }};
  ASSERT_EQ(Sakuin_Hashira(s), BuildResult::Built);
  EXPECT_EQ(progress.items, (std::vector<std::string>{"階ｺｰﾄﾞ:2 記号:C1", "階ｺｰﾄﾞ:2 記号:C2", "階ｺｰﾄﾞ:2 記号:C3"}));
  ASSERT_EQ(progress.phases.size(), 1u);
  EXPECT_EQ(progress.phases[0].title, "柱リスト 処理");
  EXPECT_EQ(progress.phases[0].max, 3);
  EXPECT_EQ(progress.phases[0].steps, 3);
}

}  // namespace
}  // namespace estimator::lists::index

namespace estimator::lists::index {
namespace {

TEST(IndexProgress, AnEmptyListEmptiesItsIndexAndLeavesTheCaption) {
  tests::IndexProject p;
  p.conn().exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号) VALUES (1, 1, 'OLD')");
  tests::Log log;
  tests::RecordingProgress progress{log};
  BuildServices s{p.conn(), progress, p.storeys(), {}};
  ASSERT_EQ(Sakuin_Kiso(s), BuildResult::Built);
  EXPECT_TRUE(p.read("基礎リスト索引", {"記号"}).empty());
  EXPECT_TRUE(progress.phases.empty());
  EXPECT_TRUE(progress.items.empty());
}

}  // namespace
}  // namespace estimator::lists::index

namespace estimator::lists::index {
namespace {

// Every row of a table, its fields as text, for comparing two files.
std::vector<std::string> allRows(tests::IndexProject& p, const std::string& table) {
  std::vector<std::string> out;
  for (const auto row : p.conn().query("SELECT * FROM " + table + " ORDER BY rowid")) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += platform::db::asText(row[i], "<null>") + "|";
    out.push_back(line);
  }
  return out;
}

// Builds run one after another read the grade table and the element letters once between them,
// and write what builds reading their own write.
TEST(IndexTables, BuildsSharingTheTablesWriteWhatBuildsOfTheirOwnWrite) {
  const auto arrange = [](tests::IndexProject& p) {
    for (const char* m : {"C1", "C2"}) p.addListRow("柱リスト", {{"記号", m}, {"階１", "1"}, {"階２", "3"}});
    p.addListRow("梁リスト", {{"記号", "G1"}, {"階１", "2"}, {"階２", "3"}});
  };
  tests::IndexProject shared, own;
  arrange(shared);
  arrange(own);
  platform::progress::NullProgress progress;
  BuildTables tables;
  BuildServices withTables{shared.conn(), progress, shared.storeys(), {}, &tables};
  ASSERT_EQ(Sakuin_Hashira(withTables), BuildResult::Built);
  EXPECT_TRUE(tables.loaded);
  ASSERT_EQ(Sakuin_Hari(withTables), BuildResult::Built);
  BuildServices alone{own.conn(), progress, own.storeys(), {}};
  ASSERT_EQ(Sakuin_Hashira(alone), BuildResult::Built);
  ASSERT_EQ(Sakuin_Hari(alone), BuildResult::Built);
  for (const char* table : {"柱リスト索引", "梁リスト索引"}) {
    const auto rows = allRows(shared, table);
    EXPECT_FALSE(rows.empty()) << table;
    EXPECT_EQ(rows, allRows(own, table)) << table;
  }
}

// A list read a few rows at a time builds what a list read in one piece builds: the same rows,
// item lines and steps of the bar, references reaching forwards and backwards across the
// pieces' ends, chains and a missing target included.
TEST(IndexPieces, AListReadAFewRowsAtATimeBuildsWhatOnePieceBuilds) {
  const auto arrange = [](tests::IndexProject& p) {
    const std::pair<const char*, const char*> columns[] = {{"C1", "C5"}, {"C2", ""}, {"C3", "C2"}, {"C4", "C1"},
                                                           {"C5", ""},   {"C6", "C9"}, {"C7", ""}};
    for (const auto& [mark, target] : columns) {
      tests::Fields f{{"記号", mark}, {"階１", "1"}, {"階２", "3"}};
      if (*target) f.insert(f.end(), {{"参照記号", target}, {"参照階", "2"}});
      p.addListRow("柱リスト", f);
    }
    const std::tuple<const char*, const char*, const char*> beams[] = {
        {"G ", "G1", ""}, {"B ", "B1", "G4"}, {"G ", "G2", "G1"}, {"G ", "G3", ""}, {"G ", "G4", "G3"}, {"FG", "F1", "G2"}};
    for (const auto& [kind, mark, target] : beams) {
      tests::Fields f{{"部位", kind}, {"記号", mark}, {"階１", "2"}, {"階２", "4"}};
      if (*target) f.insert(f.end(), {{"参照部位", "G "}, {"参照記号", target}, {"参照階", "3"}});
      p.addListRow("梁リスト", f);
    }
    for (const char* list : {"基礎リスト", "床一般リスト", "ボイドリスト", "礎版ハンチリスト", "壁リスト", "地下壁リスト", "階段リスト",
                             "パラペットリスト"})
      for (const char* mark : {"X1", "X2", "X3", "X4", "X5"}) p.addListRow(list, {{"記号", mark}, {"階１", "1"}, {"階２", "4"}});
  };
  struct Built {
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> items;
    std::vector<int> steps;
  };
  const auto build = [&](std::size_t piece) {
    tests::IndexProject p;
    arrange(p);
    tests::Log log;
    tests::RecordingProgress progress{log};
    std::chrono::steady_clock::time_point now{};
    BuildServices s{p.conn(), progress, p.storeys(), [&now] { return now += std::chrono::milliseconds(200); }};
    s.listPiece = piece;
    for (auto* builder : {&Sakuin_Kiso, &Sakuin_Hashira, &Sakuin_Hari, &Sakuin_YukaIppan, &Sakuin_Void, &Sakuin_SobanHanchi,
                          &Sakuin_Kabe, &Sakuin_ChikaKabe, &Sakuin_Kaidan, &Sakuin_Parapet})
      EXPECT_EQ(builder(s), BuildResult::Built) << piece;
    Built b;
    for (const char* index : {"基礎リスト索引", "柱リスト索引", "梁リスト索引", "床一般リスト索引", "ボイドリスト索引", "礎版ハンチリスト索引",
                              "壁リスト索引", "地下壁リスト索引", "階段リスト索引", "パラペットリスト索引"}) {
      b.rows[index] = allRows(p, index);
      EXPECT_FALSE(b.rows[index].empty()) << index;
    }
    b.items = progress.items;
    for (const auto& ph : progress.phases) b.steps.push_back(ph.steps);
    return b;
  };
  const Built whole = build(1024);
  // C6's target is missing: the other six columns and every beam get their rows.
  EXPECT_EQ(whole.rows.at("柱リスト索引").size(), 18u);
  EXPECT_EQ(whole.rows.at("梁リスト索引").size(), 18u);
  EXPECT_EQ(whole.steps, (std::vector<int>{5, 7, 6, 5, 5, 5, 5, 5, 5, 5}));
  for (std::size_t piece : {1u, 2u, 3u, 0u}) {
    const Built b = build(piece);
    EXPECT_EQ(b.rows, whole.rows) << piece;
    EXPECT_EQ(b.items, whole.items) << piece;
    EXPECT_EQ(b.steps, whole.steps) << piece;
  }
}

}  // namespace
}  // namespace estimator::lists::index
