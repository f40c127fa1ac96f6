// vudadi-batch print over a real server root: each project's chosen reports as one PDF, a
// project with nothing chosen reported as such, a project whose print lock another user holds
// refused while the next is printed, and the usage of the print command.
#include "estimator/app/batch/print/batch_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/builder.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/support/live_session.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
using Args = std::vector<std::string>;

constexpr const char* kFirst = tests::ServerFixture::kProjectName;
constexpr const char* kSecond = "第二物件";

class BatchPrint : public ::testing::Test {
 protected:
  BatchPrint() {
    estimator::data::createProjectFromTemplate(server.root(), kSecond);
    tests::print::registerFakes(builders, {0, 6}, 50);
  }
  platform::db::Connection project(const std::string& name) { return server.catalogue().open("Q80_" + name); }
  // The element totals chosen in the project's print settings.
  void choose(const std::string& name) { project(name).exec("INSERT INTO 印刷情報 (キー, 日付有無, 部位別集計表) VALUES (1, 0, 1)"); }

  struct Result {
    int code = -1;
    std::string out, err;
    std::map<std::string, std::string> outcomes;
  };
  Result run(const Args& args) {
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    PrintProject print = [this](platform::db::Connection& p, platform::db::Catalogue& c, estimator::shell::UserPrompt& prompt,
                                const std::filesystem::path& pdf) { return print::printProjectToPdf(p, c, prompt, pdf, builders); };
    Result r;
    r.code = runBatch(args, io, steps, print);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const auto a = line.find('\t'), b = line.find('\t', a + 1);
      if (a != std::string::npos && b != std::string::npos) r.outcomes[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
    }
    return r;
  }
  Args print(std::initializer_list<std::string> rest) {
    Args a{"print", "--root", server.root().string(), "--user", "admin"};
    a.insert(a.end(), rest);
    return a;
  }
  std::filesystem::path pdf(const std::string& name) { return outDir.path() / (name + ".pdf"); }

  tests::ServerFixture server{true};
  tests::TempDir outDir;
  estimator::shell::run::StepRegistry steps;
  estimator::output::print::BuilderRegistry builders;
  struct NoPrompt : estimator::shell::UserPrompt {
    estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
  } prompt;
};

TEST_F(BatchPrint, EachProjectsChosenReportsAsOneDocument) {
  choose(kFirst);
  const Result r = run(print({kFirst, kSecond, "--out", outDir.path().string()}));
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "printed"}, {kSecond, "nothing-printed"}})) << r.out << r.err;
  EXPECT_EQ(r.code, kExitFailed);  // a project without a document is not a success
  ASSERT_TRUE(std::filesystem::exists(pdf(kFirst)));
  EXPECT_GT(std::filesystem::file_size(pdf(kFirst)), 1000u);
  EXPECT_FALSE(std::filesystem::exists(pdf(kSecond)));
  // The batch's fresh settings file is completed, not warned about.
  EXPECT_EQ(r.err.find("VODIRIDA"), std::string::npos) << r.err;
  EXPECT_TRUE(server.basicInfo().query("SELECT * FROM 排他共通").empty());  // logged out
  choose(kSecond);
  EXPECT_EQ(run(print({"--all", "--out", outDir.path().string()})).code, kExitCalculated);
  EXPECT_TRUE(std::filesystem::exists(pdf(kSecond)));
}

TEST_F(BatchPrint, AProjectWhosePrintLockIsHeldIsRefusedAndTheNextPrinted) {
  choose(kFirst);
  choose(kSecond);
  tests::liveSessionElsewhere(server.root(), "他人");
  {
    auto db = project(kFirst);
    estimator::project::ScreenLocks(db, "他人", prompt).Haita_Set(38);
  }
  const Result r = run(print({kFirst, kSecond, "--out", outDir.path().string()}));
  EXPECT_EQ(r.code, kExitRefused);
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "refused"}, {kSecond, "printed"}})) << r.out << r.err;
  EXPECT_FALSE(std::filesystem::exists(pdf(kFirst)));
  EXPECT_TRUE(std::filesystem::exists(pdf(kSecond)));
  // The batch's own print lock on the second project is given back.
  auto db = project(kSecond);
  std::string refusal;
  EXPECT_TRUE(estimator::project::ScreenLocks(db, "別人", prompt).Haita_TakeAll(38, refusal)) << refusal;
}

// After a killed run (run code 4) the result reports are left out: what was printed is written,
// but the batch says it printed less than asked and does not end as a success.
TEST_F(BatchPrint, AProjectPrintedWithReportsLeftOutDoesNotEndPrinted) {
  project(kFirst).exec("INSERT INTO 印刷情報 (キー, 日付有無, 物件概要, 部位別集計表) VALUES (1, 0, 1, 1)");
  {
    auto p = project(kFirst);
    if (p.query("SELECT キー FROM バージョン").empty()) p.exec("INSERT INTO バージョン (キー) VALUES (1)");
    p.exec("UPDATE バージョン SET チェック計算フラグ = 4");
  }
  const Result r = run(print({kFirst, "--out", outDir.path().string()}));
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "printed-in-part"}})) << r.out << r.err;
  EXPECT_NE(r.code, kExitCalculated);
  EXPECT_EQ(r.code, kExitCalculatedWithSkips);
  EXPECT_TRUE(std::filesystem::exists(pdf(kFirst)));
  EXPECT_NE(r.err.find("「部位別集計表」"), std::string::npos) << r.err;
  // The last line says so.
  std::string last = r.out;
  while (!last.empty() && last.back() == '\n') last.pop_back();
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  EXPECT_NE(last.find("printed-in-part"), std::string::npos) << r.out;
}

// A link planted at the document's name (to another file, or to a name not there yet) is
// replaced by the document, as every other output of the batch replaces it: nothing is written
// where it points.
TEST_F(BatchPrint, ALinkAtTheDocumentsNameIsReplacedNotWrittenThrough) {
  namespace fs = std::filesystem;
  choose(kFirst);
  tests::TempDir outside;
  struct Case {
    const char* why;
    fs::path to;
    bool there;
  };
  for (const Case& c : {Case{"an existing file", outside.path() / "own.pdf", true},
                        Case{"a name not there", outside.path() / "new.pdf", false}}) {
    SCOPED_TRACE(c.why);
    if (c.there) std::ofstream(c.to) << "someone's own";
    std::error_code ec;
    fs::remove(pdf(kFirst), ec);
    fs::create_symlink(c.to, pdf(kFirst));
    const Result r = run(print({kFirst, "--out", outDir.path().string()}));
    EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "printed"}})) << r.out << r.err;
    EXPECT_FALSE(fs::is_symlink(pdf(kFirst)));
    EXPECT_GT(fs::file_size(pdf(kFirst)), 1000u);
    if (c.there) {
      std::ifstream in(c.to);
      EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "someone's own") << "written through the link";
    } else {
      EXPECT_FALSE(fs::exists(c.to));
    }
  }
}

TEST_F(BatchPrint, WrongUsageOfThePrintCommand) {
  const std::string out = outDir.path().string();
  const std::vector<Args> cases{print({kFirst}), print({kFirst, "--out", "/nonexistent/dir"}), print({kFirst, "--out", out, "--dump", out}),
                                print({kFirst, "--out", out, "--times"}), print({kFirst, "--out"})};
  for (const auto& args : cases) {
    const Result r = run(args);
    EXPECT_EQ(r.code, kExitUsage) << args.back();
    EXPECT_NE(r.err.find("vudadi-batch print"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  std::istringstream in;
  std::ostringstream o, err;
  BatchIo io{in, o, err, std::string("x")};
  EXPECT_EQ(runBatch(print({kFirst, "--out", out}), io, steps), kExitUsage);  // no printing in this program
  EXPECT_TRUE(std::filesystem::is_empty(outDir.path()));
}

}  // namespace
