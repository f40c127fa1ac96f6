// The element totals of a hand take-off sheet (DKDATA.CSV): items by heading memo and unit in the
// order of their first row, sums per element, blanks where an element has no row, and what a
// sheet without elements or with a code out of range leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/output/csv/hand_takeoff_csv.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/test_paths.h"

namespace hand_takeoff_test {

namespace csv = estimator::output::csv;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class HandTakeoffCsv : public tests::reports::ReportProject {
 public:
  // a row of sheet 5: memo, unit, element code, row total (nullptr: Null)
  void row(const char* memo, const char* unit, int element, const char* total) {
    using platform::db::val;
    db.exec("INSERT INTO 手拾い０５ (キー, メモ, 単位, 部位コード, 行計) VALUES (?, ?, ?, ?, ?)",
            {val(++key_), val(memo), val(unit), val(element),
             total ? platform::db::Value(platform::numeric::Currency::parse(total)) : platform::db::Value()});
  }
  std::string write() {
    const auto path = dir / "DKDATA.CSV";
    const csv::CsvOutcome o = csv::writeHandTakeoffCsv(db, 5, path);
    EXPECT_EQ(o.kind, csv::CsvOutcome::Kind::Written) << o.message;
    return platform::text::cp932ToUtf8(bytesOf(path));
  }
  int key_ = 0;
};

TEST_F(HandTakeoffCsv, ItemsByHeadingAndUnit) {
  struct Case {
    const char* what;
    std::function<void(HandTakeoffCsv&)> rows;
    const char* file;
  };
  const std::vector<Case> cases{
      {"one heading over three rows",
       [](HandTakeoffCsv& t) {
         t.row("掘削", "m3", 1, "10");
         t.row("", "m3", 1, "5");
         t.row("", "m3", 2, "2.5");
       },
       "\"名称\",\"掘削\"\r\n\"単位\",\"m3\"\r\n\"合計\",\"17.5\"\r\n\"基礎\",\"15\"\r\n\"基礎大梁\",\"2.5\"\r\n\"基礎小梁\",\"\"\r\n"
       "\"礎版\",\"\"\r\n\"床\",\"\"\r\n\"その他\",\"\"\r\n"},
      // the order of the first rows, not of the names; a second unit is a second item; a memo led
      // by a blank goes on the heading above; a heading's quote written as it is
      {"order, units, continued headings",
       [](HandTakeoffCsv& t) {
         t.row("埋戻し", "m3", 0, "0");
         t.row(" 続き", "m3", 6, "1.2345");
         t.row("　続き", "m2", 6, "2");
         t.row("床付け'\"", "m2", 5, "3");
         t.row("", "m2", 4, nullptr);
       },
       "\"名称\",\"埋戻し\",\"埋戻し\",\"床付け'\"\"\"\r\n\"単位\",\"m3\",\"m2\",\"m2\"\r\n\"合計\",\"1.2345\",\"2\",\"3\"\r\n"
       "\"基礎\",\"\",\"\",\"\"\r\n\"基礎大梁\",\"\",\"\",\"\"\r\n\"基礎小梁\",\"\",\"\",\"\"\r\n\"礎版\",\"\",\"\",\"0\"\r\n"
       "\"床\",\"\",\"\",\"3\"\r\n\"その他\",\"1.2345\",\"2\",\"\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.exec("DELETE FROM 手拾い０５");
    c.rows(*this);
    EXPECT_EQ(write(), c.file);
  }
}

// No row with an element writes nothing; a code past 6 fails naming the row; the old file stays.
TEST_F(HandTakeoffCsv, NothingOrAFailureLeavesTheOldFile) {
  const auto path = dir / "old.csv";
  std::ofstream(path, std::ios::binary) << "old";
  row("掘削", "m3", 0, "10");
  EXPECT_EQ(csv::writeHandTakeoffCsv(db, 5, path).kind, csv::CsvOutcome::Kind::Nothing);
  row("", "m3", 7, "1");
  const csv::CsvOutcome o = csv::writeHandTakeoffCsv(db, 5, path);
  EXPECT_EQ(o.kind, csv::CsvOutcome::Kind::Failed);
  EXPECT_NE(o.message.find("行 2 の部位コード 7"), std::string::npos) << o.message;
  EXPECT_EQ(csv::writeHandTakeoffCsv(db, 21, path).kind, csv::CsvOutcome::Kind::Failed);
  EXPECT_EQ(bytesOf(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);
}

}  // namespace hand_takeoff_test
