// vudadi-batch archive save and restore over a real server root: a project saved into parts and
// read back (a question answered No unless --yes), a master save read back, and the usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/archives/archive_parts.h"
#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/support/server_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
using platform::db::Connection;

namespace fs = std::filesystem;

constexpr const char* kSaved = tests::ServerFixture::kProjectName;

class BatchArchiveSave : public ::testing::Test {
 protected:
  int run(const std::string& command, const std::vector<std::string>& rest) { return run({"archive", command}, rest); }
  // The words of a command ("calculate", "archive save" …) with the login and the rest.
  int run(const std::vector<std::string>& command, const std::vector<std::string>& rest) {
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--root", server.root().string(), "--user", "admin"});
    args.insert(args.end(), rest.begin(), rest.end());
    std::istringstream in;
    std::ostringstream out, errs;
    BatchIo io{in, out, errs, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch(args, io, steps);
    lastOut = out.str();
    lastErr = errs.str();
    return code;
  }
  tests::ServerFixture server{true};
  tests::TempDir dir;
  estimator::shell::run::StepRegistry steps;
  std::string lastOut, lastErr;
};

TEST_F(BatchArchiveSave, AProjectSavedIntoPartsComesBack) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  ASSERT_EQ(run("save", {kSaved, "--out", saves.string(), "--part-size", "2000"}), kExitCalculated) << lastErr;
  EXPECT_TRUE(lastOut.starts_with(std::string(kSaved) + "\tsaved\t")) << lastOut;
  const fs::path first = saves / (std::string("Q80_") + kSaved + ".001");
  ASSERT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(saves / (std::string("Q80_") + kSaved + ".002")));

  // The project is there: No to the question unless --yes.
  EXPECT_EQ(run("restore", {"--from", first.string()}), kExitFailed) << lastErr;
  EXPECT_NE(lastErr.find("上書きしてもよろしいですか？"), std::string::npos) << lastErr;
  EXPECT_EQ(run("restore", {"--from", first.string(), "--yes"}), kExitCalculated) << lastErr;
  EXPECT_TRUE(lastOut.starts_with(std::string("Q80_") + kSaved + ".001\trestored\t")) << lastOut;
  EXPECT_NO_THROW(server.catalogue().open(std::string("Q80_") + kSaved));
}

// --yes answers the question for a missing last part once: the restore ends refused or failed,
// naming the part, instead of asking for ever.
TEST_F(BatchArchiveSave, ASaveMissingItsLastPartIsRefusedNamingIt) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  ASSERT_EQ(run("save", {kSaved, "--out", saves.string(), "--part-size", "2000"}), kExitCalculated) << lastErr;
  int last = 1;
  auto part = [&](int n) {
    char ext[8];
    std::snprintf(ext, sizeof ext, ".%03d", n);
    return saves / (std::string("Q80_") + kSaved + ext);
  };
  while (fs::exists(part(last + 1))) ++last;
  ASSERT_GT(last, 1);
  fs::remove(part(last));
  EXPECT_NE(run("restore", {"--from", part(1).string(), "--yes"}), kExitCalculated) << lastErr;
  EXPECT_TRUE(lastOut.starts_with(std::string("Q80_") + kSaved + ".001	")) << lastOut;
  EXPECT_EQ(lastOut.find("\trestored\t"), std::string::npos) << lastOut;
  EXPECT_NE(lastErr.find(part(last).filename().string() + "」がありません"), std::string::npos) << lastErr;
  std::size_t asked = 0;
  for (std::size_t at = 0; (at = lastErr.find("の存在するフロッピーに入替えて", at)) != std::string::npos; ++at) ++asked;
  EXPECT_EQ(asked, 1u) << lastErr.substr(0, 2000);
}

// A project file the engine cannot read (four pages of its schema zeroed) is refused by the save
// before anything is copied, as calculate and every export refuse it: the repair hint, "failed",
// and no part written.
TEST_F(BatchArchiveSave, AProjectTheEngineCannotReadIsRefusedAsTheOtherCommandsRefuseIt) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  ASSERT_TRUE(tests::zeroDatabasePages(server.catalogue().fileOf(*server.catalogue().find(server.projectDbName())), 1, 4));
  const struct {
    std::vector<std::string> command, rest;
  } commands[] = {
      {{"calculate"}, {kSaved}},
      {{"export"}, {kSaved, "--list", "--out", dir.path().string()}},
      {{"export"}, {kSaved, "--csv", "0", "--out", (dir.path() / "report.csv").string()}},
      {{"archive", "save"}, {kSaved, "--out", saves.string()}},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.command.back() + " " + c.rest.back());
    EXPECT_EQ(run(c.command, c.rest), kExitFailed) << lastErr;
    EXPECT_TRUE(lastOut.starts_with(std::string(kSaved) + "\tfailed\t")) << lastOut;
    EXPECT_NE(lastErr.find("物件管理の修復を実行してください。"), std::string::npos) << lastErr;
    EXPECT_EQ(lastErr.find("圧縮保存が終了しました。"), std::string::npos) << lastErr;
  }
  EXPECT_TRUE(fs::is_empty(saves));
  Connection basic = server.basicInfo();
  EXPECT_TRUE(basic.query("SELECT * FROM 排他共通 WHERE 処理番号 = 103").empty()) << "the save's hold given back";
}

// The same for a master save and a plan data save missing a middle part: --yes is told once that
// the part is not there, and the restore ends naming it.
TEST_F(BatchArchiveSave, AMasterOrPlanDataSaveMissingAPartIsRefusedNamingIt) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  const fs::path member = dir.path() / "member.mdf";
  {
    std::ofstream out(member, std::ios::binary);
    std::uint32_t x = 7;
    for (int i = 0; i < 9000; ++i) out.put(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
  }
  const struct {
    const char* name;
    estimator::project::archives::PartPicture picture;
    const char* first;
    const char* second;
  } cases[] = {
      {"TZPMST", estimator::project::archives::PartPicture::Masters, "TZPMST.101", "TZPMST.102"},
      {"新図", estimator::project::archives::PartPicture::PlanData, "新図.F01", "新図.F02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const fs::path archive = dir.path() / (std::string(c.name) + ".lzh");
    platform::archive::lhaCreate(archive, {{member, std::string(estimator::project::kUnitMaster) + ".mdf"}});
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(estimator::project::archives::splitArchive(archive, saves, c.name, 4000, c.picture, quiet).parts, 3);
    fs::remove(saves / platform::text::utf8Path(c.second));
    const fs::path first = saves / platform::text::utf8Path(c.first);
    EXPECT_EQ(run("restore", {"--from", first.string(), "--yes"}), kExitFailed) << lastErr;
    EXPECT_TRUE(lastOut.starts_with(std::string(c.first) + "\tfailed\t")) << lastOut;
    EXPECT_NE(lastErr.find(std::string(c.second) + "」がありません"), std::string::npos) << lastErr;
    std::size_t asked = 0;
    for (std::size_t at = 0; (at = lastErr.find("の存在するフロッピーに入替えて", at)) != std::string::npos; ++at) ++asked;
    EXPECT_EQ(asked, 1u) << lastErr.substr(0, 2000);
  }
}

TEST_F(BatchArchiveSave, AMasterSaveIsReadBack) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  const fs::path unit = dir.path() / "unit.mdf";
  fs::copy_file(server.root() / "DID8SVRC" / "VIZ0" / "MST" / (std::string(estimator::project::kUnitMaster) + ".mdf"), unit);
  platform::archive::lhaCreate(saves / "TZPMST.LZH", {{unit, std::string(estimator::project::kUnitMaster) + ".mdf"}});
  fs::rename(saves / "TZPMST.LZH", saves / "TZPMST.101");
  EXPECT_EQ(run("restore", {"--from", (saves / "TZPMST.101").string(), "--yes"}), kExitCalculated) << lastErr;
  EXPECT_TRUE(lastOut.starts_with("TZPMST.101\trestored\t")) << lastOut;
}

// Without --yes the question about what is already there is answered No: the restore is
// "failed" and no end message says that the reading finished, for a project save as for a master
// save; with --yes it is read and the end message follows.
TEST_F(BatchArchiveSave, ADeclinedRestoreDoesNotSayTheReadingFinished) {
  const fs::path saves = dir.path() / "saves";
  fs::create_directories(saves);
  ASSERT_EQ(run("save", {kSaved, "--out", saves.string()}), kExitCalculated) << lastErr;
  const fs::path unit = dir.path() / "unit.mdf";
  fs::copy_file(server.root() / "DID8SVRC" / "VIZ0" / "MST" / (std::string(estimator::project::kUnitMaster) + ".mdf"), unit);
  platform::archive::lhaCreate(saves / "TZPMST.LZH", {{unit, std::string(estimator::project::kUnitMaster) + ".mdf"}});
  fs::rename(saves / "TZPMST.LZH", saves / "TZPMST.101");
  const struct {
    std::string save;
    const char* finished;
  } cases[] = {
      {std::string("Q80_") + kSaved + ".001", "圧縮ファイル読み込みが終了しました。"},
      {"TZPMST.101", "圧縮ﾌｧｲﾙ読み込みが終了しました。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    const std::string from = (saves / c.save).string();
    EXPECT_EQ(run("restore", {"--from", from}), kExitFailed) << lastErr;
    EXPECT_TRUE(lastOut.starts_with(c.save + "\tfailed\t")) << lastOut;
    EXPECT_NE(lastErr.find("上書きしてもよろしいですか？"), std::string::npos) << lastErr;
    EXPECT_EQ(lastErr.find(c.finished), std::string::npos) << lastErr;
    EXPECT_EQ(run("restore", {"--from", from, "--yes"}), kExitCalculated) << lastErr;
    EXPECT_TRUE(lastOut.starts_with(c.save + "\trestored\t")) << lastOut;
    EXPECT_NE(lastErr.find(c.finished), std::string::npos) << lastErr;
  }
}

TEST_F(BatchArchiveSave, WrongUsage) {
  const struct {
    const char* command;
    std::vector<std::string> rest;
    const char* message;
  } cases[] = {
      {"save", {kSaved}, "--out is missing"},
      {"save", {kSaved, "--out", dir.path().string(), "--part-size", "0"}, "--part-size takes a number of bytes above 0"},
      {"restore", {}, "--from is missing"},
      {"restore", {"--from", (dir.path() / "none.001").string()}, "the first part does not exist"},
      {"restore", {kSaved, "--from", (dir.path() / "none.001").string()}, "archive restore takes --from, not projects"},
      {"save", {kSaved, "--out", dir.path().string(), "--yes"}, "unknown option: --yes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.command, c.rest), kExitUsage) << c.message;
    EXPECT_NE(lastErr.find(c.message), std::string::npos) << lastErr;
  }
}

}  // namespace
