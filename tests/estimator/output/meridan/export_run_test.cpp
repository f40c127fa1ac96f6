// The cost-estimating file of a project: the records in order for one division (three levels)
// and for two (four levels), every record at its version's size, and an export that fails
// (a quantity the layout cannot hold) leaving the old file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/output/meridan/export_run.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace {

namespace m = estimator::output::meridan;

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The records of a file: its CR LF-ended lines of the version's size.
std::vector<std::string> records(const std::string& bytes, std::size_t size) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + size + 2 <= bytes.size(); at += size + 2) {
    EXPECT_EQ(bytes.substr(at + size, 2), "\r\n");
    out.push_back(bytes.substr(at, size));
  }
  EXPECT_EQ(out.size() * (size + 2), bytes.size());
  return out;
}

class MeridanExport : public tests::reports::ReportProject {
 protected:
  void total(int division, int kind, const char* material, const char* quantity, const char* unit) {
    using platform::db::val;
    db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
            "VALUES (?, ?, ?, '', ?, ?, ?, ?, 0)",
            {val(++serial_), val(kind), val(material), val(platform::numeric::Currency::parse(quantity)), val(unit),
             val(platform::numeric::Currency::parse(quantity)), val(division)});
  }
  // The level digit and the marks of each record (version 2).
  std::vector<std::string> shape(const std::vector<std::string>& rs) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < rs.size(); ++i) out.push_back(rs[i].substr(0, 1) + rs[i].substr(28, 4));
    return out;
  }
  m::ExportOptions options(m::Version v) {
    m::ExportOptions o;
    o.version = v;
    o.exterior = false;
    return o;
  }
};

TEST_F(MeridanExport, OneDivisionThreeLevels) {
  total(1, 1, "コンクリート", "2.5", "m3");
  total(1, 3, "異形鉄筋", "1.2345", "ｔ");
  const auto path = dir / "MRSTDW2.TXT";
  const m::ExportOutcome o = m::writeMeridanFile(db, options(m::Version::V2), path, prompt);
  ASSERT_TRUE(o.written) << o.message;
  const auto rs = records(bytesOf(path), 500);
  EXPECT_EQ(shape(rs), (std::vector<std::string>{"1S2SM", "2S3MM", "2S3MM", "3M0 M", "3M0 M"}));
  EXPECT_EQ(rs[4].substr(140, 12), " 0000002.500");
  EXPECT_EQ(rs[5].substr(140, 12), " 0000001.235");
  const auto path7 = dir / "MRSTDW7.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, options(m::Version::V7), path7, prompt).written);
  EXPECT_EQ(records(bytesOf(path7), 2816).size(), 6u);
}

TEST_F(MeridanExport, TwoDivisionsFourLevels) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  total(1, 1, "コンクリート", "2.5", "m3");
  total(2, 2, "普通型枠", "10", "㎡");
  const auto path = dir / "MRSTDW2.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, options(m::Version::V2), path, prompt).written);
  const auto rs = records(bytesOf(path), 500);
  EXPECT_EQ(shape(rs), (std::vector<std::string>{"1S2SM", "1S2SM", "2S3SM", "2S3SM", "3S4MM", "3S4MM", "4M0 M", "4M0 M"}));
  EXPECT_EQ(rs[8].substr(1, 12), "002001001001") << "the second division's formwork item";
}

// With the stock-length totals asked for, the building's items are theirs.
TEST_F(MeridanExport, TheStockLengthTotals) {
  total(1, 1, "コンクリート", "2.5", "m3");
  db.exec("INSERT INTO 部材別集計定尺 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 1, 'コンクリート', 3.5, 'm3', 3.5, 1, 0)");
  m::ExportOptions o = options(m::Version::V2);
  o.stockLengths = true;
  const auto path = dir / "MRSTDW2.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, o, path, prompt).written);
  const auto rs = records(bytesOf(path), 500);
  ASSERT_EQ(rs.size(), 4u);
  EXPECT_EQ(rs[3].substr(140, 12), " 0000003.500");
}

TEST_F(MeridanExport, AQuantityTooLargeFailsAndKeepsTheOldFile) {
  total(1, 1, "コンクリート", "12345678", "m3");
  const auto path = dir / "MRSTDW7.TXT";
  std::ofstream(path, std::ios::binary) << "old";
  const m::ExportOutcome o = m::writeMeridanFile(db, options(m::Version::V7), path, prompt);
  EXPECT_FALSE(o.written);
  EXPECT_NE(o.message.find("「コンクリート」の数量"), std::string::npos) << o.message;
  EXPECT_EQ(bytesOf(path), "old");
}

}  // namespace
