// Renumbering the input tables on the server engine: the same numbers as on the embedded engine,
// and a row already holding its number is not written again (its row version stays). Runs when
// VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include "estimator/shell/run/result_reset.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/server_schema.h"

namespace estimator::shell::run {
namespace {

TEST(ServerResultReset, OnlyTheRowsWhoseNumberChangesAreWritten) {
  const auto server = tests::testServer();
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  tests::ProjectCopy project;
  // A trailing blank is a byte the text collation passes over: that row is renumbered all the same.
  project.conn().exec("INSERT INTO 柱リスト (キー, ＳＥＱ) VALUES (1, '   1'), (2, '2'), (3, '   3 '), (4, NULL), (5, '   5')");
  tests::ImportedSchema schema(*server, project.conn().file(), "Q80_seq");
  Connection conn = schema.open();
  const auto versions = [&] {
    std::vector<std::string> out;
    for (const auto row : conn.query("SELECT CAST(xmin AS TEXT), ＳＥＱ FROM 柱リスト ORDER BY キー"))
      out.push_back(platform::db::asText(row[0]) + "|" + platform::db::asText(row[1]));
    return out;
  };
  const auto before = versions();
  tests::ScriptedPrompt prompt;
  tests::Log log;
  tests::RecordingProgress progress{log};
  Seq_Renumber(conn, 3, prompt, progress);
  const auto after = versions();
  ASSERT_EQ(after.size(), 5u);
  const std::vector<std::string> numbers{"   1", "   2", "   3", "   4", "   5"};
  const std::vector<bool> written{false, true, true, true, false};
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].substr(after[i].find('|') + 1), numbers[i]) << i;
    EXPECT_EQ(after[i] != before[i], written[i]) << before[i] << " → " << after[i];
  }
  Seq_Renumber(conn, 3, prompt, progress);
  EXPECT_EQ(versions(), after);
  EXPECT_EQ(progress.cancelFlag(), 0);
}

}  // namespace
}  // namespace estimator::shell::run
