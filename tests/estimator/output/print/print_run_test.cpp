/*
 * These tests drive `Prt_Main` from the settings row in the database through to the output, using
 * fake builders and a fake output in place of real reports and viewers. A test registers builders,
 * ticks report columns, may turn the state into a batch, and then runs. In one-by-one mode each
 * report reaches `single`; in a batch the pages gather in one sink and `batchEnd` closes it. What
 * was shown, what was prompted and what the state holds afterwards are the results checked.
 */
#include "estimator/output/print/print_run.h"

#include <gtest/gtest.h>

#include "tests/estimator/output/print/print_fixture.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace estimator::output::print {
namespace {

namespace core = platform::report::core;



// Stands in for the viewer and the batch output, recording what the run hands over. It runs each
// single report to the end, so errors raised while pages are made would surface here as well.
struct FakeOutput : PrintOutput {
  std::vector<int> shown;
  int cancelAt = 0;  // the n-th viewer's " ｷｬﾝｾﾙ "
  core::PageCollector batch;
  // -2 is a value the tests never expect from the run, so a missing `batchEnd` call cannot be
  // mistaken for the -1 of a failed batch.
  int batchEnds = 0, batchPages = -2;
  Outcome single(int code, ReportBuilder& b, PrintState&) override {
    shown.push_back(code);
    core::PageCollector pages;
    core::runReport(b.layout(), b.handler(), pages);
    // The code was pushed before this line, so the size counts the current viewer too: with
    // `cancelAt` 3, the third report itself answers Cancel. The default 0 never matches.
    return static_cast<int>(shown.size()) == cancelAt ? Outcome::Cancel : Outcome::NextReport;
  }
  core::PageSink& batchSink(PrintState&) override { return batch; }
  bool batchEnd(int pages, PrintState&) override {
    ++batchEnds;
    batchPages = pages;
    return true;
  }
};

class PrintRun : public tests::print::PrintProject {
 protected:
  void SetUp() override {
    PrintProject::SetUp();
    // Without a stored zoom the settings load warns the user, and that prompt would upset the
    // tests that count prompts.
    guide.Guide_Write("画面", "ズーム", "85");
  }
  void registerFakes(std::initializer_list<int> codes, int rows = 40, int failing = -1) {
    tests::print::registerFakes(builders, codes, rows, failing);
  }
  // Writes the one settings row with the given report columns set to 1. That value satisfies both
  // integer flag rules, "not 0" and "equal to 1".
  void tick(std::initializer_list<const char*> columns) {
    // The date column comes first with 0, which needs no date type and also keeps the INSERT valid
    // when no report is ticked.
    std::string cols = "日付有無";
    std::vector<platform::db::Value> values;
    values.push_back(platform::db::val(0));
    for (const char* c : columns) {
      cols += std::string(", ") + c;
      values.push_back(platform::db::val(1));
    }
    db.exec("DELETE FROM 印刷情報");
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
    db.exec("INSERT INTO 印刷情報 (" + cols + ") VALUES (" + marks + ")", values);
  }
  PrintEnv env() { return PrintEnv{db, names, guide, prompt, progress, builders}; }
  // A batch of the reports in this order, numbered from that page.
  void batchOf(std::vector<int> order, int firstPageNo = 1) {
    state.batch = 1;
    state.printOrder = std::move(order);
    state.firstPageNo = firstPageNo;
  }

  BuilderRegistry builders;
  platform::progress::NullProgress progress;
  FakeOutput output;
  PrintState state;
};

TEST_F(PrintRun, OneByOneInTheFixedOrderRefusingReportsNotBuiltByName) {
  registerFakes({6, 24, 11});
  tick({"部位別集計表", "階別部位別集計表", "床資料リスト", "階別集計表"});  // 8 has no builder
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  // 24 comes before 11, so the fixed order is not the order of the codes.
  EXPECT_EQ(output.shown, (std::vector<int>{6, 24, 11}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("「" + reportName(8) + "」"), std::string::npos);
  EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::Information);  // not a failure
  EXPECT_EQ(prompt.shown[0].text.find("「" + reportName(6) + "」"), std::string::npos);
}

// A project whose last run did not finish (code 4: cancelled, failed or killed part-way) prints
// no report of results: they are named with the state; the error list still prints.
TEST_F(PrintRun, AfterARunThatDidNotFinishTheResultReportsAreRefusedByName) {
  registerFakes({2, 6, 24});
  tick({"エラーリスト", "部位別集計表", "階別部位別集計表"});
  db.exec("DELETE FROM バージョン");
  db.exec("INSERT INTO バージョン (キー, チェック計算フラグ) VALUES (1, 4)");
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  // All three reports have builders, so the unfinished calculation is the only reason that 6 and
  // 24 are held back.
  EXPECT_EQ(output.shown, (std::vector<int>{2}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("計算時キャンセル。"), std::string::npos) << prompt.shown[0].text;
  EXPECT_NE(prompt.shown[0].text.find("「" + reportName(6) + "」"), std::string::npos);
  EXPECT_NE(prompt.shown[0].text.find("「" + reportName(24) + "」"), std::string::npos);
  // A finished run prints them all.
  db.exec("UPDATE バージョン SET チェック計算フラグ = 1");
  output.shown.clear();
  prompt.shown.clear();
  // A fresh state keeps anything the first run recorded from leaking into the second.
  state = PrintState{};
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(output.shown, (std::vector<int>{2, 6, 24}));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRun, AllBuiltSaysNothing) {
  registerFakes({6, 24});
  tick({"部位別集計表", "階別部位別集計表"});
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRun, CancelInTheThirdViewerStopsTheRun) {
  registerFakes({0, 1, 2, 3, 4, 6});
  tick({"物件概要", "部位別基準", "エラーリスト", "階構成表", "予備数字９", "部位別集計表"});
  output.cancelAt = 3;
  PrintEnv e = env();
  // Cancelling still counts as a run that took place: the result is true, and `state.cancel` is
  // what tells it apart.
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(output.shown, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(state.cancel);
}

// A report that cannot be made is said, and the one-by-one run goes on with the next report.
TEST_F(PrintRun, FailedReportSaidRunGoesOn) {
  registerFakes({6, 8, 10}, 40, 8);
  tick({"部位別集計表", "階別集計表", "部位階別集計表"});
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  // 8 throws from `prepare`, before any viewer opens, so it never appears among the shown codes.
  EXPECT_EQ(output.shown, (std::vector<int>{6, 10}));
  EXPECT_EQ(state.leftOut, (std::vector<int>{8})) << "the run is known to be without it";
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
  EXPECT_EQ(prompt.shown[0].text, "「階別集計表」を作成できませんでした。\n集計表を開けません");
  EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::Critical);
}

TEST_F(PrintRun, AnEmptyReportIsASilentSuccess) {
  // With no lines the fake's `prepare` returns false, which means nothing to print rather than a
  // failure; hence no viewer and no prompt.
  registerFakes({6}, 0);
  tick({"部位別集計表"});
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_TRUE(output.shown.empty());
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRun, NoSettingsRowEndsSilently) {
  registerFakes({6});
  PrintEnv e = env();
  EXPECT_FALSE(Prt_Main(e, output, state));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRun, AFailingSettingsLoadIsSaid) {
  registerFakes({6});
  // With the table gone the load fails outright, unlike the missing row above. Both return false,
  // and the prompt is what separates them.
  db.exec("DROP TABLE 印刷情報");
  PrintEnv e = env();
  EXPECT_FALSE(Prt_Main(e, output, state));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
  EXPECT_NE(prompt.shown[0].text.find("印刷設定を読み込めませんでした。"), std::string::npos);
}

TEST_F(PrintRun, ABatchAppendsEveryReportInTheUsersOrderNumberedFromTheFirstPage) {
  registerFakes({11, 19, 6}, 40);
  tick({"床資料リスト", "計算書", "部位別集計表"});
  batchOf({19, 6, 11}, 5);
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  ASSERT_EQ(output.batchEnds, 1);
  // Each report's 40 lines take two pages (37 + 3), so three reports make 6 pages, numbered 5 to
  // 10, and the running number ends at 11. The numbers run on across reports even though the fakes
  // answer true to `resetsRunningPageNo`.
  EXPECT_EQ(output.batchPages, 6);
  EXPECT_EQ(state.batchPageCount, 6);
  ASSERT_EQ(output.batch.pages.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(output.batch.pages[i].text("ActPage"), "PAGE-" + std::to_string(5 + i));
  EXPECT_EQ(state.runningPageNo, 11);
}

TEST_F(PrintRun, ABatchWithNothingChosenShowsNothing) {
  registerFakes({6});
  tick({});
  state.batch = 1;
  PrintEnv e = env();
  EXPECT_FALSE(Prt_Main(e, output, state));
  // `batchEnd` is not called at all, so an empty choice is different from a batch that failed,
  // which ends with -1.
  EXPECT_EQ(output.batchEnds, 0);
  EXPECT_TRUE(prompt.shown.empty());
}

// A report that cannot be made is said and adds no pages; the batch goes on with the next one,
// numbering on from the pages collected.
TEST_F(PrintRun, AFailingReportIsSaidAndTheBatchGoesOn) {
  registerFakes({6, 8, 11}, 40, 8);
  tick({"部位別集計表", "階別集計表", "床資料リスト"});
  batchOf({6, 8, 11});
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(output.batchPages, 4);
  ASSERT_EQ(output.batch.pages.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(output.batch.pages[i].text("ActPage"), "PAGE-" + std::to_string(1 + i));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "印刷");
  // `rfind` with position 0 matches only at the start, so this checks the beginning of the message
  // and leaves the cause after it open.
  EXPECT_EQ(prompt.shown[0].text.rfind("「階別集計表」を作成できませんでした。", 0), 0u);
  EXPECT_EQ(state.leftOut, (std::vector<int>{8})) << "the batch is known to be without it";
}

// A report that fails part way, its first pages made, adds none of them: the next report's pages
// follow the ones before it, numbered on from them.
TEST_F(PrintRun, AReportThatFailsPartWayAddsNoneOfItsPages) {
  registerFakes({6, 11}, 40);
  // the builder of 8 throws from its third page's header, two pages made
  struct Throwing : tests::print::FakeBuilder {
    // 5 * 37 lines would fill five pages, so the failure on the third falls well inside the
    // report.
    Throwing() : FakeBuilder(5 * 37, false, true) {}
    struct Report : tests::report::FakeReport {
      void pageHeader(Run& run) override {
        if (pageNo == 3) throw std::runtime_error("集計表を読めません");
        FakeReport::pageHeader(run);
      }
    } throwing;
    bool prepare(PrintJob& job) override {
      FakeBuilder::prepare(job);
      // The base class prepares its own `report`, but `handler` returns `throwing`, so the
      // settings are copied across. The page number is a pointer, so both reports still advance
      // the same counter in the state.
      throwing.rows = report.rows;
      throwing.serialPaging = report.serialPaging;
      throwing.batchPageNo = report.batchPageNo;
      return true;
    }
    core::ReportHandler& handler() override { return throwing; }
  };
  builders.add(8, [](int) { return std::make_unique<Throwing>(); });
  tick({"部位別集計表", "階別集計表", "床資料リスト"});
  batchOf({6, 8, 11});
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  ASSERT_EQ(output.batch.pages.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // Report 6 takes pages 1 and 2. The two pages made by 8 must not use up 3 and 4, because 11
    // has to start at 3.
    EXPECT_EQ(output.batch.pages[i].text("ActPage"), "PAGE-" + std::to_string(1 + i));
    EXPECT_EQ(output.batch.pages[i].texts("DT_fld見出し").size(), i % 2 == 0 ? 37u : 3u) << "the 40 lines of 6 and of 11 alone";
  }
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "「階別集計表」を作成できませんでした。\n集計表を読めません");
  EXPECT_EQ(state.leftOut, (std::vector<int>{8}));
}

// The pages of each report wait in a work file of the run until the report is made. Where that
// file cannot be made, or the disk fills while a report is made, the batch ends said, with its
// cause, and nothing of it is printed.
TEST_F(PrintRun, ABatchWhoseWorkFileFailsEndsSaidAndPrintsNothing) {
  struct Case {
    const char* what;
    bool folderMissing;
    const char* said;
  };
  const Case cases[] = {
      {"no temporary folder", true, "「部位別集計表」を作成できませんでした。\n印刷する頁の一時ファイルを作れませんでした。\n「gone」が見つかりません。"},
      {"a full disk", false, "「部位別集計表」を作成できませんでした。\n印刷する頁を一時ファイルに書き出せませんでした。\n「"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tests::TempDir temp;
    // The missing folder is simulated by naming a child of the fresh folder that was never
    // created; the other case uses the folder itself.
    const tests::TemporaryFolderAt at(c.folderMissing ? temp / "gone" : temp.path());
    builders = BuilderRegistry{};
    // Sixty full pages per report, enough to pass the 100000-byte limit on file size before the
    // first report is finished.
    registerFakes({6, 8}, 60 * 37);
    tick({"部位別集計表", "階別集計表"});
    state = PrintState{};
    batchOf({6, 8});
    output = FakeOutput{};
    prompt.shown.clear();
    PrintEnv e = env();
    {
      // The limit lives only in this block, so it covers the run and is gone before the checks.
      // The missing-folder case runs without a limit.
      const tests::FileSizeLimit limit(c.folderMissing ? RLIM_INFINITY : 100000);
      EXPECT_FALSE(Prt_Main(e, output, state));
    }
    // The output is closed even when the batch fails, and -1 in place of a page count tells it to
    // drop what it has.
    EXPECT_EQ(output.batchEnds, 1);
    EXPECT_EQ(output.batchPages, -1) << "the batch failed: what was written is dropped";
    EXPECT_TRUE(output.batch.pages.empty()) << "no page of the report reached the output";
    // A single prompt also shows that 8 was not tried: a work file failure ends the batch, whereas
    // a report's own failure lets it go on.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text.rfind(c.said, 0), 0u) << prompt.shown[0].text;
    EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::Critical);
    // Iterating over a folder that does not exist would throw, so leftovers are looked for only
    // where the folder is real.
    if (!c.folderMissing) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 0) << "no work file left";
    }
  }
}

}  // namespace
}  // namespace estimator::output::print
