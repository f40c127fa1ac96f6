// `vudadi-batch exchange import` over a real server root: a project exported and imported under a
// new name comes back table for table as a registered project; a damaged or foreign file is
// refused on the error stream with nothing registered; masters merged; wrong usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/builder.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
namespace ex = estimator::project::exchange;
namespace fs = std::filesystem;
using platform::db::asText;
using platform::db::Connection;

// The whole of standard output after a project import: the tests compare with equality, so one
// more line printed on success would fail them.
constexpr const char* kEndMessage = "物件データ変換処理が終了しました。再計算してください\n";

// Tests run in the order `exported`, `retagged`, then `run` with an import, because the import
// refuses a file that still carries the tag the export wrote. The seeded project in `f` is the
// source side of each project comparison.
class BatchExchangeImport : public ::testing::Test {
 protected:
  BatchExchangeImport() {
    Connection p = f.project();
    // The name holds double quotes, a comma and a space, so it survives the trip through a CSV
    // line only if the field is quoted on export and unquoted on import.
    p.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, '鈴木邸 \"新築\", 2期')");
    p.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'C1')");
    p.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (2, 'C2')");
  }
  // Runs one batch command in process and keeps its two streams in `lastOut` and `lastErr`. `args`
  // must start with the command and its subcommand, since the login options go in at index 2:
  // {exchange, import, --mode, 8} becomes {exchange, import, --root, R, --user, admin, --mode, 8}.
  // The password travels in `BatchIo`, and the input stream is empty, so a command that reads it
  // meets the end at once.
  int run(const std::vector<std::string>& args, bool login = true) {
    std::vector<std::string> all = args;
    if (login) all.insert(all.begin() + 2, {"--root", f.root().string(), "--user", "admin"});
    std::istringstream in;
    std::ostringstream out, errs;
    BatchIo io{in, out, errs, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch(all, io, tests::programSteps());
    lastOut = out.str();
    lastErr = errs.str();
    return code;
  }
  // The fixture's project written by the batch in the mode; the file's path.
  fs::path exported(int mode) {
    const fs::path db = f.root() / "DID8SVRC" / "VIZ0" / "DATA" / platform::text::utf8Path("Q80_テスト物件.mdf");
    // The database is named by its file, so the login options are left out. `--replace` matters
    // because one test exports twice into the same folder. The check is an EXPECT since an ASSERT
    // cannot be used in a function that returns a value; after a failure the path is still
    // returned.
    EXPECT_EQ(run({"exchange", "export", "--mode", std::to_string(mode), "--db", platform::text::utf8Text(db), "--out",
                   dir.path().string(), "--replace"},
                  false),
              0)
        << lastErr;
    return dir.path() / platform::text::utf8Path("Q80_テスト物件" + std::string(ex::modeInfo(mode).extension));
  }
  // The exported file's text retagged as the other version answers, with lines added, as the
  // file fileName ("" keeps the name; its member named by the name rule).
  fs::path retagged(const fs::path& file, const std::string& tag, const std::vector<std::string>& more = {},
                    const std::string& fileName = "") {
    const fs::path x = dir.path() / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    const fs::path csv = x / platform::text::utf8Path(platform::text::utf8Text(file.stem()) + ".CSV");
    std::vector<std::string> lines = platform::text::readCp932Lines(csv);
    // The first line is the tag that says which way the file travels. `at` throws on an empty file
    // instead of writing past the end.
    lines.at(0) = tag;
    lines.insert(lines.end(), more.begin(), more.end());
    fs::remove(csv);
    // The result goes to its own subfolder, so the exported file stays intact even when the name
    // is kept.
    const fs::path out = dir.path() / "back" / (fileName.empty() ? file.filename() : platform::text::utf8Path(fileName));
    // The member follows the new archive name, not the old one: Q80_不良.Q80 holds Q80_不良.CSV.
    const std::string member = platform::text::utf8Text(out.stem()) + ".CSV";
    platform::text::writeCp932Lines(x / platform::text::utf8Path(member), lines);
    fs::create_directories(out.parent_path());
    platform::archive::lhaCreate(out, {{x / platform::text::utf8Path(member), member}});
    // `x` is shared by successive calls, so it is emptied here to keep one call's CSV out of the
    // next.
    fs::remove_all(x);
    return out;
  }
  // Takes the bare name, as `DataTbl_Find` does, and adds the Q80_ prefix for the catalogue and
  // the folder. The folder search matches part of a file name, so a leftover with any extension is
  // caught.
  void expectNothingRegistered(const std::string& name) {
    EXPECT_FALSE(f.catalogue().find("Q80_" + name)) << name;
    Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, name)) << name;
    const estimator::project::ConnectionState state = f.state("admin");
    for (const auto& e : fs::directory_iterator(state.serverPath(state.CurrentFolder)))
      EXPECT_EQ(platform::text::utf8Text(e.path().filename()).find("Q80_" + name), std::string::npos) << e.path();
  }
  // Turns a table into sorted lines that can be compared with ==. A SELECT without ORDER BY
  // promises no row order, hence the sort; duplicates stay, so a row imported twice shows up as a
  // difference. A row of 1 and 'C1  ' becomes "1|C1|".
  static std::vector<std::string> rowsOf(Connection& db, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& r : db.query("SELECT * FROM \"" + table + "\"")) {
      std::string line;
      // A text the file carried as Null comes back as blanks of its width.
      for (std::size_t i = 0; i < r.size(); ++i) {
        std::string v = asText(r[i]);
        while (!v.empty() && v.back() == ' ') v.pop_back();
        line += v + "|";
      }
      out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  tests::ServerFixture f{true};
  tests::TempDir dir;
  // Overwritten by each `run`, including the one inside `exported`, so check them before the next
  // call.
  std::string lastOut, lastErr;
};

TEST_F(BatchExchangeImport, AnExportedProjectComesBackUnderANewName) {
  const fs::path sent = exported(8);
  // This version's own export is not a file the import takes.
  EXPECT_EQ(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(sent), "--name", "複写"}), kExitFailed);
  EXPECT_NE(lastErr.find("物件データではありません"), std::string::npos) << lastErr;
  expectNothingRegistered("複写");

  const fs::path file = retagged(sent, "[To8.0Down]");
  ASSERT_EQ(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(file), "--name", "複写"}), 0) << lastErr;
  EXPECT_EQ(lastOut, kEndMessage);
  {
    const estimator::project::ConnectionState state = f.state("admin");
    EXPECT_TRUE(fs::exists(state.serverPath(state.CurrentFolder) / platform::text::utf8Path("Q80_複写.mdf"))) << state.CurrentFolder;
  }
  Connection basic = f.basicInfo();
  EXPECT_TRUE(estimator::project::DataTbl_Find(basic, "複写"));
  Connection made = f.catalogue().open("Q80_複写");
  Connection source = f.project();
  for (const std::string& t : ex::exportedTables(source, 8)) {
    if (t == "柱基準" || t == "梁基準2") continue;  // written with the fixed column lists
    EXPECT_EQ(rowsOf(made, t), rowsOf(source, t)) << t;
  }
  // Two empty tables would also compare equal above; the count proves that the seeded rows really
  // arrived.
  EXPECT_EQ(rowsOf(made, "柱リスト").size(), 2u);
  // `rfind` with position 0 tests for a prefix, which lets the column come back padded with
  // blanks.
  EXPECT_EQ(asText(made.query("SELECT 工事名称 FROM 物件概要１")[0][0]).rfind("鈴木邸 \"新築\", 2期", 0), 0u);

  // Under the file's own name the project exists: refused, the project as it was.
  EXPECT_EQ(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(file)}), kExitFailed);
  EXPECT_NE(lastErr.find("既に存在するため上書き変換できません"), std::string::npos) << lastErr;
  EXPECT_EQ(lastOut, "");
  EXPECT_EQ(rowsOf(source, "柱リスト").size(), 2u);
  EXPECT_EQ(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(file), "--name", "複写"}), kExitFailed);
  EXPECT_NE(lastErr.find("「複写」は既に存在するため"), std::string::npos) << lastErr;
}

TEST_F(BatchExchangeImport, ADamagedFileIsRefusedAndNothingRegistered) {
  const fs::path good = retagged(exported(8), "[To8.0Down]");
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps `b.size() - 40` below from wrapping round, as sizes are unsigned.
  ASSERT_GT(bytes.size(), 100u);
  const struct {
    const char* label;
    std::string content;
  } cases[] = {
      {"cut short", bytes.substr(0, bytes.size() / 2)},
      {"a byte changed", [&] { std::string b = bytes; b[b.size() - 40] ^= 0x5a; return b; }()},
      {"not an archive", "not an archive at all"},
  };
  // Past the archive's check: a row with a field missing, after the project file is made.
  const fs::path badRow = retagged(exported(8), "[To8.0Down]", {"[柱リスト]", "\"キー\",\"記号\"", "3,200", "3"}, "Q80_不良.Q80");
  EXPECT_EQ(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(badRow)}), kExitFailed);
  EXPECT_NE(lastErr.find("行目ﾃﾞｰﾀが不正です．"), std::string::npos) << lastErr;
  EXPECT_EQ(lastOut, "");
  expectNothingRegistered("不良");
  for (const auto& c : cases) {
    const fs::path file = dir.path() / "bad" / "Q80_不良.Q80";
    fs::create_directories(file.parent_path());
    {
      // The block closes the stream, so the bytes are on disk before the import opens the file.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << c.content;
    }
    // Any non-zero exit code will do here, since the cases may fail at different stages.
    EXPECT_NE(run({"exchange", "import", "--mode", "8", "--from", platform::text::utf8Text(file)}), 0) << c.label;
    EXPECT_FALSE(lastErr.empty()) << c.label;
    EXPECT_EQ(lastOut, "") << c.label;
    expectNothingRegistered("不良");
  }
}

TEST_F(BatchExchangeImport, ChosenMastersAreMerged) {
  const std::string weights = "ＲＣ単重マスター";
  auto master = [&](const std::string& name) {
    return Connection::openFile(estimator::data::masterFile(f.root(), name), true);
  };
  ex::ExportRequest r;
  r.mode = 9;
  r.name = "RC";
  r.targetFolder = dir.path();
  r.workFolder = dir.path() / "TEMP2";
  r.askOverwrite = false;
  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  // The export asks for each master by a database name with a four-byte prefix, which `substr(4)`
  // drops before the file is looked up.
  ASSERT_EQ(ex::exportMasters(r, {weights}, [&](const std::string& db) { return master(db.substr(4)); }, prompt, progress),
            ex::ExportEnd::Written);
  const fs::path file = retagged(dir.path() / "RC.Q8M", std::string(ex::modeInfo(9).importTag));
  Connection w = master(weights);
  const auto before = rowsOf(w, "単重");
  // Spoils every weight, so only an import that really writes can bring the earlier rows back.
  // Equality with `before` also shows that rows were replaced, not added a second time.
  w.exec("UPDATE 単重 SET 重量 = 99");
  ASSERT_EQ(run({"exchange", "import", "--mode", "9", "--from", platform::text::utf8Text(file), "--masters", weights}), 0) << lastErr;
  EXPECT_EQ(lastOut, "マスターデータ変換処理が終了しました。\n");
  EXPECT_EQ(rowsOf(w, "単重"), before);

  // An unknown master counts as wrong usage, not as a failed import, so the exit code differs.
  EXPECT_EQ(run({"exchange", "import", "--mode", "9", "--from", platform::text::utf8Text(file), "--masters", "無いマスター"}),
            kExitUsage);
  EXPECT_NE(lastErr.find("not a master of the exchange files: 無いマスター"), std::string::npos) << lastErr;
}

TEST_F(BatchExchangeImport, WrongUsage) {
  // A real exported file, so that a case is not refused merely because its file is absent; the one
  // case about that adds ".none" to the path.
  const std::string file = platform::text::utf8Text(exported(8));
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"exchange", "import", "--from", file}, "--mode is missing"},
      {{"exchange", "import", "--mode", "1", "--from", file}, "--mode takes 2 to 9"},
      {{"exchange", "import", "--mode", "8"}, "--from is missing"},
      {{"exchange", "import", "--mode", "8", "--from", file + ".none"}, "the exchange file does not exist"},
      {{"exchange", "import", "--mode", "9", "--from", file, "--name", "x"}, "--name goes with a project mode"},
      {{"exchange", "import", "--mode", "8", "--from", file, "--masters", "a"}, "--masters goes with a master mode"},
      {{"exchange", "import", "--mode", "8", "--from", file, "テスト物件"}, "exchange import takes --from, not projects"},
      {{"exchange", "import", "--mode", "8", "--from", file, "--password", "x"}, "never taken from the command line"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), kExitUsage) << c.message;
    EXPECT_NE(lastErr.find(c.message), std::string::npos) << lastErr;
  }
}

}  // namespace
