// `vudadi-batch exchange`: the export of a project file into an exchange file and its refusals,
// with no login asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/builder.h"
#include "platform/db/connection.h"
#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/server_fixture.h"
#include "tests/support/kill_run.h"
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

// Only a project's database is exported: a text file under a database's name, a master and a
// database of no kind of ours are refused on the error stream as the database layer refuses the
// text (exit 4), and no exchange file is written; the empty project, a project's kind, goes.
TEST(BatchExchange, RefusesAFileThatIsNoProject) {
  tests::ServerFixture f;
  tests::TempDir out, files;
  const fs::path text = files.path() / "Q80_text.mdf";
  std::ofstream(text) << "[To8.0Down]\r\n";
  const fs::path foreign = files.path() / "Q80_other.mdf";
  platform::db::Connection::openFile(foreign, false).execScript("CREATE TABLE t (a int); PRAGMA application_id = 12345;");
  const fs::path mst = f.root() / "DID8SVRC" / "VIZ0" / "MST";
  const struct {
    fs::path db;
    const char* said;  // "" when exported
  } cases[] = {
      {text, "データベースファイルではありません"},
      {mst / platform::text::utf8Path("Q80_ＲＣ単位マスター.mdf"), "は 物件データベース ではありません。"},
      {mst / platform::text::utf8Path("Q80_ＲＣ基本情報.mdf"), "は 物件データベース ではありません。"},
      {foreign, "は 物件データベース ではありません。"},
      {estimator::data::templateFile(f.root()), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::text::utf8Text(c.db.filename()));
    const ExchangeRun r =
        exchangeBatch({"exchange", "export", "--mode", "8", "--db", platform::text::utf8Text(c.db), "--out", out.path().string()});
    const fs::path file = out.path() / platform::text::utf8Path(platform::text::utf8Text(c.db.stem()) + ".Q80");
    EXPECT_EQ(r.code, *c.said ? kExitFailed : 0) << r.err;
    EXPECT_EQ(fs::exists(file), !*c.said);
    if (*c.said) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("データ保存が終了しました。"), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

// The batch takes the name and refuses the project as the screen does: the name's last extension
// is dropped, and a project with international bars (or without their flag) does not go to 7.0.
TEST(BatchExchange, TakesNamesAndRefusesProjectsAsTheScreenDoes) {
  tests::ServerFixture f;
  tests::TempDir out;
  const std::string db =
      platform::text::utf8Text(f.root() / "DID8SVRC" / "VIZ0" / "DATA" / platform::text::utf8Path("Q80_テスト物件.mdf"));
  const std::string folder = out.path().string();
  const struct {
    const char* typed;
    const char* written;
  } names[] = {{"abc.Q80", "abc.Q80"}, {"a.b", "a.Q80"}, {"plain", "plain.Q80"}, {"x.y.Q80", "x.y.Q80"}};
  for (const auto& n : names) {
    const ExchangeRun r = exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder, "--name", n.typed});
    EXPECT_EQ(r.code, 0) << n.typed << r.err;
    EXPECT_TRUE(fs::exists(out.path() / n.written)) << n.typed;
  }
  EXPECT_FALSE(fs::exists(out.path() / "abc.Q80.Q80"));
  EXPECT_FALSE(fs::exists(out.path() / "a.b.Q80"));
  // A folder part, a name of dots or a control character is refused with the screen's message,
  // never cut to a name.
  const struct {
    const char* typed;
    const char* said;
  } refusedNames[] = {
      {"../../x", "保存物件名には次の文字は使えません。"}, {"a/b", "保存物件名には次の文字は使えません。"},
      {"a\\b.Q80", "保存物件名には次の文字は使えません。"}, {"c.d/e", "保存物件名には次の文字は使えません。"},
      {"..", "保存物件名を入力してください"},               {"...", "保存物件名を入力してください"},
      {".Q80", "保存物件名を入力してください"},
      {"a\x01" "b", "保存物件名に制御文字（タブ、改行など）は使えません"},
      {"a\tb.Q80", "保存物件名に制御文字（タブ、改行など）は使えません"},
      {"a\nb", "保存物件名に制御文字（タブ、改行など）は使えません"},
      {"a\x7f", "保存物件名に制御文字（タブ、改行など）は使えません"},
      {"a\xc2\x85" "b", "保存物件名に制御文字（タブ、改行など）は使えません"},  // U+0085, a line end of its own
  };
  for (const auto& n : refusedNames) {
    const auto before = std::distance(fs::directory_iterator(out.path()), fs::directory_iterator());
    const ExchangeRun r = exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder, "--name", n.typed});
    EXPECT_EQ(r.code, kExitRefused) << n.typed;
    EXPECT_NE(r.err.find(n.said), std::string::npos) << n.typed << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), before) << n.typed;
  }
  EXPECT_FALSE(fs::exists(out.path().parent_path().parent_path() / "x.Q80"));
  EXPECT_FALSE(fs::exists(out.path() / "b.Q80"));
  EXPECT_FALSE(fs::exists(out.path() / "ab.Q80"));

  const struct {
    const char* change;
    const char* said;  // "" when exported
  } projects[] = {
      {"UPDATE 物件概要１ SET 国際鉄筋フラグ = 0", ""},
      {"UPDATE 物件概要１ SET 国際鉄筋フラグ = NULL", ""},
      {"UPDATE 物件概要１ SET 国際鉄筋フラグ = 1", "国際鉄筋を使用している物件は、計算できないため7.0には変換できません。"},
      {"ALTER TABLE 物件概要１ DROP COLUMN 国際鉄筋フラグ", "対象の物件は再計算が必要です。物件を開き計算を実施してください。"},
  };
  {
    auto p = f.project();
    if (p.query("SELECT 1 FROM 物件概要１").empty()) p.exec("INSERT INTO 物件概要１ (キー) VALUES (1)");
  }
  int i = 0;
  for (const auto& c : projects) {
    f.project().exec(c.change);
    const std::string name = "seven" + std::to_string(++i);
    const ExchangeRun r = exchangeBatch({"exchange", "export", "--mode", "6", "--db", db, "--out", folder, "--name", name});
    EXPECT_EQ(r.code, *c.said ? kExitRefused : 0) << c.change << r.err;
    EXPECT_EQ(fs::exists(out.path() / (name + ".Q70")), !*c.said) << c.change;
    if (*c.said) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Other modes do not read the flag.
    EXPECT_EQ(exchangeBatch({"exchange", "export", "--mode", "8", "--db", db, "--out", folder, "--name", name}).code, 0) << c.change;
  }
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

// The work folder below the temporary folder is the run's own: a name of its own, the user's
// alone, never a folder or link somebody made there. A link planted at the name an earlier
// version used leads nowhere: a run killed while the project's text lies in its work folder
// leaves nothing where the link points, and the next run removes what the killed one left.
TEST(BatchExchange, TheWorkFolderIsTheRunsOwnAndNeverALinkPlantedInTheTemporaryFolder) {
  tests::ServerFixture f;
  tests::TempDir out, temp, outside;
  const std::string db =
      platform::text::utf8Text(f.root() / "DID8SVRC" / "VIZ0" / "DATA" / platform::text::utf8Path("Q80_テスト物件.mdf"));
  { std::ofstream(out.path() / "hand.CSV", std::ios::binary) << "[To8.0Down]\r\n\r\n"; }
  fs::create_directory_symlink(outside.path(), temp.path() / "vudadi-exchange");
  struct TemporaryFolder {
    explicit TemporaryFolder(const fs::path& p) : had(std::getenv("TMPDIR") != nullptr), was(had ? std::getenv("TMPDIR") : "") {
      setenv("TMPDIR", p.c_str(), 1);
    }
    ~TemporaryFolder() {
      if (had) setenv("TMPDIR", was.c_str(), 1);
      else unsetenv("TMPDIR");
    }
    bool had;
    std::string was;
  } tmpdir(temp.path());
  const std::vector<std::string> runs[] = {
      {"exchange", "export", "--mode", "8", "--db", db, "--out", out.path().string(), "--replace"},
      {"exchange", "repack", "--mode", "8", "--out", out.path().string(), "--name", "hand", "--replace"}};
  const char* points[] = {"exchange_export.written", "exchange_export.copied"};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(runs[i][1]);
    ASSERT_EQ(tests::runKilledAt(points[i], [&] { exchangeBatch(runs[i]); }), tests::ChildEnd::Killed);
    EXPECT_TRUE(fs::is_empty(outside.path()));
    std::vector<fs::path> own;
    for (const auto& e : fs::directory_iterator(temp.path()))
      if (!fs::is_symlink(e.symlink_status())) own.push_back(e.path());
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(own[0])));
    EXPECT_EQ(fs::status(own[0]).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    const ExchangeRun r = exchangeBatch(runs[i]);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(outside.path()));
    std::size_t left = 0;
    for (const auto& e : fs::directory_iterator(temp.path())) left += fs::is_symlink(e.symlink_status()) ? 0 : 1;
    EXPECT_EQ(left, 0u);  // the killed run's folder gone, and the run's own
  }
}

}  // namespace
