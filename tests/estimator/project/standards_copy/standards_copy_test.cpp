// The standards copy against the fixture's masters: a new project's standards are those of the
// chosen master standard, table by table; a change of standard replaces them; a copy that fails
// or is cancelled half-way leaves the project exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/estimator/project/standards_copy/copy_fixture.h"
#include "platform/progress/progress_sink.h"

namespace {

using namespace tests;
using estimator::project::kAnchorageMaster;
using estimator::project::kBasicInfo;
using estimator::project::kNameMaster;
using estimator::project::kPartStandardMaster;
using estimator::project::kUnitWeightMaster;

// Copies standards from a fixture server's masters into its project and compares the two databases
// afterwards. newProjectChain copies a first set inside a transaction of its own, and change
// replaces it through either entry for a change; tests that need both run them in that order.
// distinguishStandard2 gives standard 2 values of its own, so a test that ends on 2 can tell
// copied values from left-over ones. The failure and cancel tests take a text snapshot of the
// whole project before the change and expect the same text after it.
class StandardsCopy : public ::testing::Test {
 protected:
  StandardsCopy() : project(f.project()), masters(f.catalogue()) {}

  // The chain of a new project, with the seeding its dialog runs after it, committed.
  void newProjectChain(int n) {
    sc::CopyJob job(project, masters, progress);
    // The copy and both seeding calls share one transaction opened here, so they are committed
    // together. ASSERT_TRUE leaves the method on failure, before the commit, and needs it to
    // return void.
    platform::db::Transaction tx = project.begin();
    ASSERT_TRUE(sc::NewBukken_KijunCopy(job, n));
    sc::NewBukken_DokoujiCopy(project, masters);
    sc::NewBukken_OptionSet(project);
    tx.commit();
  }
  // No transaction is opened here, unlike in newProjectChain: the tests expect the change itself
  // to keep its writes when Done and to leave the project as it was otherwise.
  sc::CopyOutcome change(int n, bool international = false) {
    sc::CopyJob job(project, masters, progress);
    return international ? sc::Kijun_Change_Kokusai(job, n, prompt) : sc::Kijun_Change(job, n, prompt);
  }

  // project and masters are built from f, so f has to be declared before them: members are
  // initialised in declaration order.
  ServerFixture f;
  Connection project;
  sc::CatalogueMasters masters;
  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;
};

TEST_F(StandardsCopy, ColumnListsNameColumnsOfBothMasterAndProject) {
  Connection parts = f.catalogue().open(kPartStandardMaster);
  // The second beam table's column list is made from the entry, so the lists are checked for each
  // of the three entries.
  for (sc::Entry e : {sc::Entry::Change, sc::Entry::ChangeInternational, sc::Entry::NewProject})
    for (const sc::OneRowTable& t : oneRowTables(e)) {
      std::set<std::string> seen;
      for (const sc::CopyColumn& c : t.columns) {
        EXPECT_TRUE(parts.columnExists(t.name, c.name)) << "master " << t.name << "." << c.name;
        EXPECT_TRUE(project.columnExists(t.name, c.name)) << "project " << t.name << "." << c.name;
        // Names are folded before the check, so two spellings of one identifier count as a repeat.
        EXPECT_TRUE(seen.insert(platform::db::foldIdentifiers(c.name)).second) << "twice: " << t.name << "." << c.name;
      }
    }
}

TEST_F(StandardsCopy, NewProjectStandardsEqualTheChosenMasterStandardTableByTable) {
  distinguishStandard2(f);
  newProjectChain(2);
  expectOneRowTablesOf(f, project, 2, sc::Entry::NewProject);
  expectMaterialTablesOf(f, project, 2);
  Connection parts = f.catalogue().open(kPartStandardMaster);
  EXPECT_EQ(jointRows(project), jointRows(parts, 2));
  // Guards the comparison above: distinguishStandard2 changed the joint type of part 3 in standard
  // 2 alone, so rows copied from standard 0 would show.
  EXPECT_NE(jointRows(project), jointRows(parts, 0));
  Connection basic = f.catalogue().open(kBasicInfo);
  EXPECT_EQ(rowTexts(project, "SELECT キー, フラグ FROM 拾い入力画面選択2 ORDER BY キー"),
            rowTexts(basic, "SELECT キー, フラグ FROM 拾い入力画面選択2 ORDER BY キー"));
  EXPECT_EQ(rowTexts(project, "SELECT * FROM 拾い入力画面選択"), rowTexts(basic, "SELECT * FROM 拾い入力画面選択 ORDER BY キー LIMIT 1"));
  // Standard 2 differs from the others in every column, so these are its own values.
  EXPECT_EQ(project.query("SELECT 継手個所1 FROM 柱基準")[0].integer("継手個所1"), 7);
  EXPECT_EQ(progress.cancelFlag(), 0);
}

TEST_F(StandardsCopy, ChangeOfStandardReplacesTheStandardsButNotTheMiscellaneousOnes) {
  distinguishStandard2(f);
  // The project starts on standard 0, whose values distinguishStandard2 left alone. A one-row
  // table the change skipped would still hold them and fail the comparison with standard 2.
  newProjectChain(0);
  const auto screenChoice = rowTexts(project, "SELECT キー, フラグ FROM 拾い入力画面選択2 ORDER BY キー");
  ASSERT_EQ(change(2), sc::CopyOutcome::Done);
  EXPECT_TRUE(prompt.shown.empty());
  expectOneRowTablesOf(f, project, 2, sc::Entry::Change);
  expectMaterialTablesOf(f, project, 2);
  Connection parts = f.catalogue().open(kPartStandardMaster);
  EXPECT_EQ(jointRows(project), jointRows(parts, 2));
  // The miscellaneous standards are set when the project is made, and stay.
  expectTablesOf(f, project, 0, {sc::miscStandards()});
  EXPECT_EQ(rowTexts(project, "SELECT キー, フラグ FROM 拾い入力画面選択2 ORDER BY キー"), screenChoice);
}

TEST_F(StandardsCopy, InternationalChangeKeepsWeightsHooksLossRatesAndJoints) {
  distinguishStandard2(f);
  newProjectChain(0);
  // These values are written to the project only, so a change that copied weights or loss rates
  // would overwrite them.
  project.exec("UPDATE 物件単重 SET 重量 = 99");
  project.exec("UPDATE 物件ロス率 SET ロス率 = 9");
  const auto hooks = rowTexts(project, "SELECT * FROM 物件フック１８０ ORDER BY rowid");
  const auto joints = jointRows(project);
  ASSERT_EQ(change(2, true), sc::CopyOutcome::Done);
  // One distinct weight means the 99 written to all rows is still there; a fresh copy would bring
  // the differing weights of the diameters.
  EXPECT_EQ(project.query("SELECT DISTINCT 重量 FROM 物件単重").size(), 1u);
  EXPECT_EQ(project.query("SELECT DISTINCT ロス率 FROM 物件ロス率")[0].integer("ロス率"), 9);
  EXPECT_EQ(rowTexts(project, "SELECT * FROM 物件フック１８０ ORDER BY rowid"), hooks);
  EXPECT_EQ(jointRows(project), joints);
  expectOneRowTablesOf(f, project, 2, sc::Entry::ChangeInternational);
  // The anchorage rules are copied by this entry too: 33 is the value distinguishStandard2 gave
  // the column in standard 2.
  EXPECT_EQ(project.query("SELECT DISTINCT Ｓ１径倍 FROM 物件概要４")[0].integer("Ｓ１径倍"), 33);
}

// A master broken in one place, each at a different step of the chain.
struct Break {
  const char* name;
  std::string_view master;
  const char* sql;
  const char* shownText;  // part of the message the user is shown
};

// StandardsCopy already is a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FailedCopy : public StandardsCopy, public ::testing::WithParamInterface<Break> {};

// The first copy runs while the masters are whole, so the break meets only the change to standard
// 2. The snapshot covers all project tables, so it also shows rows written by steps that had
// succeeded before the failing one.
TEST_P(FailedCopy, LeavesNothingHalfWrittenAndTellsTheUser) {
  newProjectChain(0);
  const std::string before = snapshot(project);
  f.catalogue().open(GetParam().master).exec(GetParam().sql);
  EXPECT_EQ(change(2), sc::CopyOutcome::Failed);
  EXPECT_EQ(snapshot(project), before);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
  EXPECT_NE(prompt.shown[0].text.find(GetParam().shownText), std::string::npos) << prompt.shown[0].text;
}

// The breaks cover a missing column, a Null where a value is needed, and missing rows, which must
// fail too and not pass as an empty copy. The stair standards come last of a change's one-row
// tables, so that break comes after the others have been copied.
const Break kBreaks[] = {
    {"FloorColumnDropped", kPartStandardMaster, "ALTER TABLE 床基準 DROP COLUMN ス下継手記号", "ス下継手記号"},
    {"StairNumberNull", kPartStandardMaster, "UPDATE 階段基準 SET 片段下継手径倍 = NULL WHERE 計算基準 = 2", "片段下継手径倍"},
    {"VoidSlabRowMissing", kPartStandardMaster, "DELETE FROM ボイド基準 WHERE 計算基準 = 2", "ボイド基準"},
    {"JointRowsMissing", kPartStandardMaster, "DELETE FROM 部位径別継手設定 WHERE 計算基準 = 2", "部位径別継手設定"},
    {"AnchorageRuleNull", kAnchorageMaster, "UPDATE 定着 SET Ｓ３長さ = NULL WHERE 計算基準 = 2 AND 材種コード = 'Z'", "Ｓ３長さ"},
    {"UnitWeightsMissing", kUnitWeightMaster, "DELETE FROM 単重 WHERE 計算基準 = 2", "単重"},
};

INSTANTIATE_TEST_SUITE_P(Masters, FailedCopy, ::testing::ValuesIn(kBreaks),
                         [](const ::testing::TestParamInfo<Break>& i) { return std::string(i.param.name); });

// A progress sink that keeps every bar value set.
class BarValues : public platform::progress::NullProgress {
 public:
  void setPercent(int percent) override { values.push_back(percent); }
  std::vector<int> values;
};

TEST_F(StandardsCopy, TheBarRisesThroughTheNewProjectChainToAHundred) {
  BarValues bar;
  sc::CopyJob job(project, masters, bar);
  job.progress.set(10);
  platform::db::Transaction tx = project.begin();
  ASSERT_TRUE(sc::NewBukken_KijunCopy(job, 0));
  tx.commit();
  const auto has = [&bar](int v) { return std::find(bar.values.begin(), bar.values.end(), v) != bar.values.end(); };
  // The materials set 20, 30 and 40; the element standards add 39, the wall and stair ones 18.
  EXPECT_TRUE(has(20) && has(30) && has(40) && has(79) && has(97));
  // The steps add up to 40 + 39 + 18 = 97, so the final 100 has to be set as a value of its own.
  EXPECT_EQ(bar.values.back(), 100);
  EXPECT_TRUE(std::is_sorted(bar.values.begin(), bar.values.end()));
}

TEST_F(StandardsCopy, TheBarOfAChangeStaysWithinItsScale) {
  newProjectChain(0);
  BarValues bar;
  sc::CopyJob job(project, masters, bar);
  job.progress.set(10);
  ASSERT_EQ(sc::Kijun_Change(job, 1, prompt), sc::CopyOutcome::Done);
  // Only the last value and the ceiling are checked for a change, not the rising order.
  EXPECT_EQ(bar.values.back(), 100);
  EXPECT_LE(*std::max_element(bar.values.begin(), bar.values.end()), 100);
}

TEST_F(StandardsCopy, CancelledChangeChangesNothingAndSaysNothing) {
  newProjectChain(0);
  const std::string before = snapshot(project);
  // The masters are made different after the snapshot, which is of the project alone, so a change
  // that ignored the flag would alter the project and show.
  distinguishStandard2(f);
  progress.setCancelFlag(1);
  EXPECT_EQ(change(2), sc::CopyOutcome::Cancelled);
  EXPECT_EQ(snapshot(project), before);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(StandardsCopy, NewProjectTakesTheFirst525UnitWeightsAChangeTakesAll) {
  Connection weights = f.catalogue().open(kUnitWeightMaster);
  // Adds a diameter 57 beside each 51, in all standards, which brings standard 0 to 560 rows.
  weights.exec("INSERT INTO 単重 (計算基準, 材種コード, 径, 重量) SELECT 計算基準, 材種コード, 57, 20.2 FROM 単重 WHERE 径 = 51");
  newProjectChain(0);
  EXPECT_EQ(project.query("SELECT * FROM 物件単重").size(), 525u);
  // Of the 560 rows, the 35 past the first 525 are left out. Grade 1's added row falls before that
  // limit and all of grade Z after it, so the order in which the rows are taken matters.
  EXPECT_EQ(project.query("SELECT * FROM 物件単重 WHERE 材種コード = '1' AND 径 = 57").size(), 1u);
  EXPECT_TRUE(project.query("SELECT * FROM 物件単重 WHERE 材種コード = 'Z'").empty());
  ASSERT_EQ(change(0), sc::CopyOutcome::Done);
  EXPECT_EQ(project.query("SELECT * FROM 物件単重").size(), 560u);
}

TEST_F(StandardsCopy, NonNumericMasterValueIsStoredAsZero) {
  f.catalogue().open(kUnitWeightMaster).exec("UPDATE 単重 SET 重量 = '-' WHERE 計算基準 = 0 AND 材種コード = '5' AND 径 = 13");
  newProjectChain(0);
  const auto r = project.query("SELECT 重量 FROM 物件単重 WHERE 材種コード = '5' AND 径 = 13");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(platform::db::asDouble(r[0]["重量"]), 0.0);
}

TEST_F(StandardsCopy, CompanyWithoutScreenChoicesGivesNoneButStillTheJoints) {
  // An empty company setting is a valid one (every screen opens as table input); the new
  // project still gets its joint settings.
  f.catalogue().open(kBasicInfo).exec("DELETE FROM 拾い入力画面選択2");
  newProjectChain(2);
  EXPECT_TRUE(project.query("SELECT キー FROM 拾い入力画面選択2").empty());
  Connection parts = f.catalogue().open(kPartStandardMaster);
  // Two empty lists would also compare equal, so the master's rows are checked first.
  ASSERT_FALSE(jointRows(parts, 2).empty());
  EXPECT_EQ(jointRows(project), jointRows(parts, 2));
}

TEST_F(StandardsCopy, SeedingKeepsTheSheetsAndEarthworkOptionsAProjectHas) {
  // A converted project may bring some of its sheets and its earthwork options: they stay as
  // they are, and only the missing sheets are added.
  project.exec("INSERT INTO 手拾い一覧 (キー, 使用, 名称) VALUES (3, 1, '外構')");
  project.exec("INSERT INTO 土工事オプション (キー, 根切り詳細式) VALUES (1, 1)");
  {
    platform::db::Transaction tx = project.begin();
    sc::NewBukken_DokoujiCopy(project, masters);
    tx.commit();
  }
  // One sheet was there already, so 19 are added to make 20.
  EXPECT_EQ(project.query("SELECT キー FROM 手拾い一覧").size(), 20u);
  const auto kept = project.query("SELECT 使用, 名称 FROM 手拾い一覧 WHERE キー = 3");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].integer("使用"), 1);
  EXPECT_EQ(kept[0].text("名称"), "外構");
  const auto options = project.query("SELECT 根切り詳細式 FROM 土工事オプション");
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].integer("根切り詳細式"), 1);
}

TEST_F(StandardsCopy, SeedingGivesHandTakeOffSheetsEarthworkNamesAndOneOptionRow) {
  newProjectChain(0);
  const auto sheets = project.query("SELECT * FROM 手拾い一覧 ORDER BY キー");
  ASSERT_EQ(sheets.size(), 20u);
  for (const auto s : sheets) {
    EXPECT_EQ(s.integer("使用"), 0);
    EXPECT_EQ(s.text("名称"), "");
    EXPECT_EQ(s.text("拾い印刷タイトル"), "(土工事　計算書)");
    // Only the length is fixed: 19 characters, as a date and time to the second takes in the form
    // yyyy/mm/dd hh:mm:ss.
    EXPECT_EQ(s.text("更新日").size(), 19u);
  }
  Connection names = f.catalogue().open(kNameMaster);
  EXPECT_EQ(rowTexts(project, "SELECT * FROM 計算基準名称 ORDER BY コード"), rowTexts(names, "SELECT * FROM 計算基準名称 ORDER BY コード"));
  EXPECT_EQ(rowTexts(project, "SELECT * FROM 計算書鉄筋名称 ORDER BY rowid"), rowTexts(names, "SELECT * FROM 計算書鉄筋名称 ORDER BY rowid"));
  EXPECT_EQ(project.query("SELECT * FROM 土工事オプション").size(), 1u);
  const auto option = project.query("SELECT * FROM オプション");
  ASSERT_EQ(option.size(), 1u);
  EXPECT_EQ(option[0].text("Opt01"), "X");
  EXPECT_EQ(option[0].integer("Flg04"), 0);
  // A project that has its option row keeps it as it is.
  project.exec("UPDATE オプション SET Flg01 = 1, Opt01 = 'Y'");
  // The chain has already run this once on the project, so a second row or a reset Opt01 would
  // show.
  sc::NewBukken_OptionSet(project);
  EXPECT_EQ(project.query("SELECT Opt01 FROM オプション WHERE Flg01 = 1")[0].text("Opt01"), "Y");
  EXPECT_EQ(project.query("SELECT * FROM オプション").size(), 1u);
}

}  // namespace
