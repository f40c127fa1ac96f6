// The list-table dumps: a table with its column names and rows (a quote doubled, a comma kept
// inside its field), an empty table as an empty file, the void list split after its 200th column
// into two files that hold every column once, and a table the project lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/output/csv/list_dump.h"
#include "estimator/shell/db_objects.h"
#include "platform/text/cp932.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace {

namespace csv = estimator::output::csv;

const csv::ListTable& tableOf(int number) {
  for (const auto& t : csv::listTables())
    if (t.number == number) return t;
  throw std::logic_error("no such list table");
}

class ListDump : public tests::reports::ReportProject {};

TEST_F(ListDump, TablesAsStored) {
  db.exec("DELETE FROM 階基準");
  db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (1, '1', 'B\"1', '1,F')");
  EXPECT_EQ(csv::dumpListTable(db, "ABC", tableOf(117), dir.path()), "");
  const auto lines = platform::text::readCp932Lines(dir / "ABC(階基準).csv");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("\"キー\",\"SEQ\",", 0), 0u) << lines[0];
  EXPECT_NE(lines[1].find("\"1\",\"1\","), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"B\"\"1\",\"1,F\""), std::string::npos) << lines[1];

  db.exec("DELETE FROM 基礎リスト");
  EXPECT_EQ(csv::dumpListTable(db, "ABC", tableOf(0), dir.path()), "");
  EXPECT_EQ(std::filesystem::file_size(dir / "ABC(基礎リスト).csv"), 0u);
}

TEST_F(ListDump, TheVoidListInTwoFiles) {
  const auto& t = tableOf(4);
  const auto columns = db.query("SELECT * FROM ボイドリスト LIMIT 0").columns().size();
  db.exec("INSERT INTO ボイドリスト DEFAULT VALUES");
  EXPECT_EQ(csv::dumpListTable(db, "ABC", t, dir.path()), "");
  const auto files = csv::listDumpFiles(dir.path(), "ABC", t);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].filename().string(), "ABC(ボイドリスト2).csv");
  std::size_t fields = 0;
  for (const auto& f : files) {
    const auto lines = platform::text::readCp932Lines(f);
    ASSERT_EQ(lines.size(), 2u);
    fields += static_cast<std::size_t>(std::count(lines[0].begin(), lines[0].end(), ',')) + 1;
  }
  EXPECT_EQ(fields, columns);
  EXPECT_GT(columns, 200u);
}

TEST_F(ListDump, ATableTheProjectLacksWritesNothing) {
  db.exec("DROP TABLE 雑資料ワーク");
  const std::string message = csv::dumpListTable(db, "ABC", tableOf(111), dir.path());
  EXPECT_EQ(message, "「雑資料ワーク」を読めません。" + std::string(estimator::shell::kRepairHint));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
