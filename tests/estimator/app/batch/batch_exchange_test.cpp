// `vudadi-batch exchange`: the export of a project file into an exchange file and its refusals,
// with no login asked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
namespace fs = std::filesystem;

struct ExchangeRun {
  int code;
  std::string out, err;
};

ExchangeRun exchangeBatch(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  BatchIo io{in, out, err, std::nullopt};
  const int code = runBatch(args, io, programSteps());
  return {code, out.str(), err.str()};
}

TEST(BatchExchange, ExportsAProjectFileAndRefusesBadRequests) {
  tests::ServerFixture f;
  tests::TempDir out;
  const std::string db =
      platform::text::utf8Text(f.root() / "DID8SVRC" / "VIZ0" / "DATA" / platform::text::utf8Path("Q80_テスト物件.mdf"));
  ASSERT_TRUE(fs::exists(platform::text::utf8Path(db)));
  const std::string folder = out.path().string();
  const ExchangeRun r = exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder});
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path file = out.path() / platform::text::utf8Path("Q80_テスト物件.Q80");
  EXPECT_EQ(r.out, platform::text::utf8Text(file) + "\n");
  EXPECT_EQ(platform::archive::lhaMembers(file), std::vector<std::string>{"Q80_テスト物件.CSV"});
  // Not replaced without --replace; replaced with it.
  EXPECT_EQ(exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder}).code, kExitRefused);
  EXPECT_EQ(exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder, "--replace"}).code, 0);
  EXPECT_EQ(exchangeBatch({"exchange", "export", "--mode", "6", "--db", db, "--out", folder, "--name", "seven"}).code, 0);
  EXPECT_TRUE(fs::exists(out.path() / "seven.Q70"));

  const struct {
    std::vector<std::string> args;
    int code;
  } refused[] = {
      {{"exchange"}, kExitUsage},
      {{"exchange", "export", "--mode", "9", "--db", db, "--out", folder}, kExitUsage},
      {{"exchange", "export", "--mode", "x", "--db", db, "--out", folder}, kExitUsage},
      {{"exchange", "export", "--mode", "8", "--out", folder}, kExitUsage},
      {{"exchange", "export", "--mode", "8", "--db", db, "--out", folder + "/missing"}, kExitUsage},
      {{"exchange", "export", "--mode", "8", "--db", folder + "/none.mdf", "--out", folder}, kExitFailed},
      {{"exchange", "export", "--mode", "8", "--db", db, "--out", folder, "--name", "a|b"}, kExitRefused},
  };
  for (const auto& c : refused) EXPECT_EQ(exchangeBatch(c.args).code, c.code) << c.args.back();
}

// The repack of a text edited by hand: NAME.CSV of the folder into NAME.Q80 (mode 8) or NAME.Q8M.
TEST(BatchExchange, RepacksATextOfTheFolder) {
  tests::TempDir out;
  const std::string folder = out.path().string();
  { std::ofstream(out.path() / "hand.CSV", std::ios::binary) << "[To8.0Down]\r\n\r\n"; }
  const ExchangeRun r = exchangeBatch({"exchange", "repack", "--mode", "8", "--out", folder, "--name", "hand"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, platform::text::utf8Text(out.path() / "hand.Q80") + "\n");
  EXPECT_EQ(platform::archive::lhaMembers(out.path() / "hand.Q80"), std::vector<std::string>{"hand.CSV"});
  EXPECT_EQ(exchangeBatch({"exchange", "repack", "--mode", "9", "--out", folder, "--name", "hand"}).code, 0);
  EXPECT_TRUE(fs::exists(out.path() / "hand.Q8M"));
  const struct {
    std::vector<std::string> args;
    int code;
  } refused[] = {
      {{"exchange", "repack", "--mode", "8", "--out", folder, "--name", "hand"}, kExitRefused},  // there already
      {{"exchange", "repack", "--mode", "8", "--out", folder, "--name", "none"}, kExitFailed},   // no text
      {{"exchange", "repack", "--mode", "8", "--out", folder}, kExitUsage},
      {{"exchange", "repack", "--mode", "8", "--out", folder, "--name", "a|b"}, kExitRefused},
  };
  for (const auto& c : refused) EXPECT_EQ(exchangeBatch(c.args).code, c.code) << c.args.back();
  EXPECT_EQ(exchangeBatch({"exchange", "repack", "--mode", "8", "--out", folder, "--name", "hand", "--replace"}).code, 0);
  EXPECT_FALSE(fs::exists(out.path() / "none.Q80"));
}

}  // namespace
