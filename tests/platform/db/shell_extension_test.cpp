// The text collation loaded into the real sqlite3 shell as an extension compares, sorts and
// indexes as the layer does.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/text/width.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;

namespace {

struct ShellRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs the sqlite3 shell on file with script on its standard input (argument list, no shell).
ShellRun runShell(const std::filesystem::path& dir, const std::filesystem::path& file, const std::string& script) {
  const std::filesystem::path scriptFile = dir / "script.sql";
  std::ofstream(scriptFile, std::ios::binary) << script;
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(scriptFile.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    const char* argv[] = {VUDADI_SQLITE3_SHELL, "-batch", "-bail", file.c_str(), nullptr};
    execv(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  close(out[1]);
  ShellRun run;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) run.output.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string loadCommand() { return std::string(".load ") + VUDADI_JTEXT_EXTENSION + "\n"; }

// Full-width and half-width, case, trailing blanks, half-width kana, and the ASCII signs
// between the upper- and lower-case letters.
const std::vector<std::string> kNames = {
    "abc",  "ＡＢＣ ", "ABD",  "ａｂ",   "_x",  "＿ｘ", "Zebra", "ｚｅｂｒａ", "ガイド", "ｶﾞｲﾄﾞ", "",   " ",
    "柱",   "柱  ",    "1",    "１",     "a_b", "A[B",  "ａ［ｂ", "abc  ",     "①",     "ｱ",      "ア", "あ"};

class ShellExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Connection db = Connection::openFile(file, false);
    db.exec("CREATE TABLE 名称 (id INTEGER PRIMARY KEY, 名 varchar(40) COLLATE jtext)");
    db.exec("CREATE INDEX 名称_名 ON 名称 (名)");
    for (std::size_t i = 0; i < kNames.size(); ++i)
      db.exec("INSERT INTO 名称 (id, 名) VALUES (?1, ?2)", {static_cast<std::int64_t>(i + 1), kNames[i]});
  }

  // The rows of a query through the layer, as the shell prints them (list mode, one per line).
  std::string layerLines(const std::string& sql) {
    Connection db = Connection::openFile(file);
    std::string out;
    for (auto row : db.query(sql)) {
      for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "|" : "") + asText(row[i]);
      out += "\n";
    }
    return out;
  }

  ShellRun shell(const std::string& sql) { return runShell(dir.path(), file, loadCommand() + sql + "\n"); }

  tests::TempDir dir;
  std::filesystem::path file = dir / "Q80_shell.mdf";
};

TEST_F(ShellExtensionTest, WithoutTheExtensionTheShellCannotSortTheColumn) {
  const ShellRun run = runShell(dir.path(), file, "SELECT id FROM 名称 ORDER BY 名;\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("no such collation sequence: jtext"), std::string::npos) << run.output;
}

TEST_F(ShellExtensionTest, SortsAsTheLayerDoes) {
  const std::string sql = "SELECT id FROM 名称 ORDER BY 名, id";
  const ShellRun run = shell(sql + ";");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, layerLines(sql));

  // And the layer's order is the order of the collation key.
  std::vector<std::size_t> order(kNames.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return platform::text::collationKey(kNames[a]) < platform::text::collationKey(kNames[b]);
  });
  std::string expected;
  for (std::size_t i : order) expected += std::to_string(i + 1) + "\n";
  EXPECT_EQ(layerLines(sql), expected);
}

TEST_F(ShellExtensionTest, ComparesAsTheLayerDoes) {
  for (const std::string sql :
       {"SELECT x.id, y.id FROM 名称 x JOIN 名称 y ON x.名 = y.名 ORDER BY 1, 2",
        "SELECT x.id, y.id FROM 名称 x JOIN 名称 y ON x.名 < y.名 ORDER BY 1, 2",
        "SELECT id FROM 名称 WHERE 名 = 'ＡＢＣ' ORDER BY id", "SELECT id FROM 名称 WHERE 名 = 'ガイド  ' ORDER BY id",
        "SELECT id FROM 名称 WHERE 名 = '' ORDER BY id", "SELECT min(id), count(*) FROM 名称 GROUP BY 名 ORDER BY 1",
        "SELECT count(DISTINCT 名) FROM 名称"}) {
    const ShellRun run = shell(sql + ";");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, layerLines(sql)) << sql;
  }
  // The expected groups themselves: abc = ＡＢＣ  = abc  ; ガイド = ｶﾞｲﾄﾞ; '' = ' '.
  EXPECT_EQ(layerLines("SELECT id FROM 名称 WHERE 名 = 'ＡＢＣ' ORDER BY id"), "1\n2\n20\n");
  EXPECT_EQ(layerLines("SELECT id FROM 名称 WHERE 名 = 'ガイド  ' ORDER BY id"), "9\n10\n");
  EXPECT_EQ(layerLines("SELECT id FROM 名称 WHERE 名 = '' ORDER BY id"), "11\n12\n");
}

TEST_F(ShellExtensionTest, UsesAndKeepsTheIndexesTheLayerBuilt) {
  // The index the layer built is in the order the shell's collation expects.
  ShellRun run = shell("PRAGMA integrity_check;");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "ok\n");

  // A search on the column goes through the index.
  run = shell("EXPLAIN QUERY PLAN SELECT id FROM 名称 WHERE 名 = 'ａｂｃ';");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("USING COVERING INDEX 名称_名"), std::string::npos) << run.output;

  // Rows written and an index made in the shell are in the layer's order too.
  run = shell("INSERT INTO 名称 (id, 名) VALUES (100, 'ｚｅｂｒａ　'), (101, '__'), (102, 'Ａ_');\n"
              "CREATE UNIQUE INDEX 名称_id_名 ON 名称 (名, id);");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(layerLines("PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(layerLines("SELECT id FROM 名称 WHERE 名 = 'zebra' ORDER BY id"), "7\n8\n100\n");
}

TEST_F(ShellExtensionTest, UniqueColumnRefusesTheOtherWidthInTheShell) {
  {
    Connection db = Connection::openFile(file);
    db.exec("CREATE TABLE 排他共通 (ユーザー名 varchar(40) COLLATE jtext UNIQUE)");
    db.exec("INSERT INTO 排他共通 VALUES ('abc')");
  }
  const ShellRun run = shell("INSERT INTO 排他共通 VALUES ('ＡＢＣ ');");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("UNIQUE constraint failed"), std::string::npos) << run.output;
  EXPECT_EQ(layerLines("SELECT ユーザー名 FROM 排他共通"), "abc\n");
}

}  // namespace
