// The cost-estimating file of a project: the records in order for one division (three levels)
// and for two (four levels), every record at its version's size, and an export that fails
// (a quantity the layout cannot hold) leaving the old file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/output/meridan/export_run.h"
#include "estimator/shell/db_objects.h"
#include "platform/text/cp932.h"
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

// Whether the building has totals is asked of its ordinary totals, also when the stock-length
// totals are written: a project without them is refused, or written with its exterior works alone,
// whatever rows a stock-length table left from an earlier run still holds.
TEST_F(MeridanExport, StockLengthsOfABuildingWithoutTotals) {
  db.exec("INSERT INTO 部材別集計定尺 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 1, 'コンクリート', 3.5, 'm3', 3.5, 1, 0)");
  m::ExportOptions o = options(m::Version::V2);
  o.stockLengths = true;
  const auto path = dir / "MRSTDW2.TXT";
  const m::ExportOutcome refused = m::writeMeridanFile(db, o, path, prompt);
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(refused.message, "ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。");
  EXPECT_FALSE(std::filesystem::exists(path));
  db.exec("INSERT INTO 外構部材別集計 (キー, 部位コード, 部材コード, 材料名称, 規格名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 80, 1, 'コンクリート', '', 1.5, 'm3', 1.5, 1, 0)");
  o.exterior = true;
  ASSERT_TRUE(m::writeMeridanFile(db, o, path, prompt).written);
  const auto rs = records(bytesOf(path), 500);
  ASSERT_EQ(rs.size(), 4u) << "header, division, exterior work, its item";
  EXPECT_EQ(rs[3].substr(140, 12), " 0000001.500");
}

// The lists the export walks (the divisions, the exterior works) that cannot be read stop it
// before any record, as a refusal: the cause is said, no file is made, and the dialog stays open.
TEST_F(MeridanExport, AListThatCannotBeReadStopsBeforeTheFile) {
  total(1, 1, "コンクリート", "2.5", "m3");
  db.exec("INSERT INTO 外構部材別集計 (キー, 部位コード, 部材コード, 材料名称, 規格名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 80, 1, 'コンクリート', '', 1.5, 'm3', 1.5, 1, 0)");
  const auto path = dir / "MRSTDW2.TXT";
  // A list the project lacks is damage: the refusal asks for the repair, not in the engine's words.
  for (const char* table : {"物件概要３外構", "物件概要３躯体区分"}) {
    SCOPED_TRACE(table);
    db.exec(std::string("DROP TABLE ") + table);
    m::ExportOptions o = options(m::Version::V2);
    o.exterior = true;
    const m::ExportOutcome out = m::writeMeridanFile(db, o, path, prompt);
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(out.refused) << out.message;
    EXPECT_EQ(out.message, estimator::shell::kRepairHint);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// A hand take-off sheet's accounts: a work each after the building's material works, its lines
// the items under it, numbered within their account; the codes of the version.
class MeridanHandTakeoff : public MeridanExport {
 protected:
  void SetUp() override {
    MeridanExport::SetUp();
    db.exec("DELETE FROM 土工事科目");
    db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称, MR7用科目コード) VALUES ('5', '掘削', NULL), ('12', '埋戻し', '120')");
    db.exec("INSERT INTO 手拾い０１科目 (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES "
            "(5, 1, '掘削', '機械', 17.5, 'm3', 'バックホウ'), (5, 2, '掘削', '人力', -2.5, 'm3', NULL), (12, 1, '埋戻し', '', 15, '立方ｍ', NULL)");
    total(1, 1, "コンクリート", "2.5", "m3");
  }
  m::ExportOptions sheet(m::Version v) {
    m::ExportOptions o = options(v);
    o.handSheet = 1;
    return o;
  }
};

TEST_F(MeridanHandTakeoff, OneDivision) {
  const auto path = dir / "MRSTDW2.TXT";
  const m::ExportOutcome o = m::writeMeridanFile(db, sheet(m::Version::V2), path, prompt);
  ASSERT_TRUE(o.written) << o.message;
  const auto rs = records(bytesOf(path), 500);
  ASSERT_EQ(rs.size(), 9u);
  // 建築工事, the concrete work, the two accounts' works, the concrete item, the three lines
  EXPECT_EQ(shape(rs), (std::vector<std::string>{"1S2SM", "2S3MM", "2S3MM", "2S3MM", "3M0 M", "3M0 M", "3M0 M", "3M0 M"}));
  struct Case {
    std::size_t record;
    const char* path;      // the sequence numbers
    const char* account;   // 444-446
    const char* quantity;  // 141-152, then the unit and the flag
    const char* unit;
  };
  const std::vector<Case> cases{
      {3, "001002", "005", nullptr, nullptr},
      {4, "001003", "012", nullptr, nullptr},
      {6, "001002001", "005", " 0000017.500", "m3  "},
      {7, "001002002", "005", "-0000002.500", "m3  "},
      {8, "001003001", "012", " 0000015.000", "立方"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string& r = rs[c.record];
    EXPECT_EQ(r.substr(1, std::string(c.path).size()), c.path);
    EXPECT_EQ(r.substr(443, 3), c.account);
    if (!c.quantity) continue;
    EXPECT_EQ(r.substr(140, 12), c.quantity);
    EXPECT_EQ(r.substr(152, 4), platform::text::utf8ToCp932(c.unit));
    EXPECT_EQ(r[180], '2');
  }
  EXPECT_NE(rs[6].find(platform::text::utf8ToCp932("バックホウ")), std::string::npos) << "the remark";
  EXPECT_NE(rs[3].find(platform::text::utf8ToCp932("掘削")), std::string::npos) << "the account's name";
  // version 7: MR7用科目コード, else the account code, in four digits; the division's code
  const auto path7 = dir / "MRSTDW7.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, sheet(m::Version::V7), path7, prompt).written);
  const auto r7 = records(bytesOf(path7), 2816);
  ASSERT_EQ(r7.size(), 9u);
  EXPECT_EQ(r7[3].substr(580, 4), "0005");
  EXPECT_EQ(r7[8].substr(580, 4), "0120");
  EXPECT_EQ(r7[8].substr(1988, 1), "1");
}

// Two divisions: the accounts hang under the first division only, after its works.
TEST_F(MeridanHandTakeoff, UnderTheFirstDivision) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  total(2, 2, "普通型枠", "10", "㎡");
  const auto path = dir / "MRSTDW2.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, sheet(m::Version::V2), path, prompt).written);
  const auto rs = records(bytesOf(path), 500);
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < rs.size(); ++i) paths.push_back(rs[i].substr(0, 1) + rs[i].substr(1, 3 * (rs[i][0] - '0')));
  EXPECT_EQ(paths, (std::vector<std::string>{"1001", "1002", "2001001", "2002001", "3001001001", "3001001002", "3001001003",
                                             "3002001001", "4001001001001", "4001001002001", "4001001002002", "4001001003001",
                                             "4002001001001"}));
}

// The blank entry, or a sheet without lines, adds nothing.
TEST_F(MeridanHandTakeoff, NoSheetNoAccounts) {
  const auto path = dir / "MRSTDW2.TXT";
  ASSERT_TRUE(m::writeMeridanFile(db, options(m::Version::V2), path, prompt).written);
  EXPECT_EQ(records(bytesOf(path), 500).size(), 4u);
  db.exec("DELETE FROM 手拾い０１科目");
  ASSERT_TRUE(m::writeMeridanFile(db, sheet(m::Version::V2), path, prompt).written);
  EXPECT_EQ(records(bytesOf(path), 500).size(), 4u);
}

// The exterior works asked for: without their totals nothing is written and the export says
// which totals are missing (the building's too, when it has none); with them, they follow the
// building, or stand in its place.
TEST_F(MeridanExport, TheExteriorWorksAskedFor) {
  struct Case {
    bool building, exterior;
    const char* refusal;  // nullptr: written
    std::size_t records;
  };
  const std::vector<Case> cases{
      {true, false, "ＲＣ外構部材別集計データがありません。ＲＣの再計算をしてください。", 0},
      {false, false, "ＲＣ部材別集計・外構部材別集計データがありません。ＲＣの再計算をしてください。", 0},
      {true, true, nullptr, 7},
      {false, true, nullptr, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.building) + std::to_string(c.exterior));
    db.exec("DELETE FROM 部材別集計");
    db.exec("DELETE FROM 外構部材別集計");
    if (c.building) total(1, 1, "コンクリート", "2.5", "m3");
    if (c.exterior)
      db.exec("INSERT INTO 外構部材別集計 (キー, 部位コード, 部材コード, 材料名称, 規格名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
              "VALUES (1, 80, 1, 'コンクリート', '', 1.5, 'm3', 1.5, 1, 0)");
    const auto path = dir / "MRSTDW2.TXT";
    std::filesystem::remove(path);
    m::ExportOptions o = options(m::Version::V2);
    o.exterior = true;
    const m::ExportOutcome out = m::writeMeridanFile(db, o, path, prompt);
    if (c.refusal) {
      EXPECT_FALSE(out.written);
      EXPECT_TRUE(out.refused);
      EXPECT_EQ(out.message, c.refusal);
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_EQ(records(bytesOf(path), 500).size(), c.records);
  }
}

TEST_F(MeridanExport, AQuantityTooLargeFailsAndKeepsTheOldFile) {
  total(1, 1, "コンクリート", "12345678", "m3");
  const auto path = dir / "MRSTDW7.TXT";
  std::ofstream(path, std::ios::binary) << "old";
  const m::ExportOutcome o = m::writeMeridanFile(db, options(m::Version::V7), path, prompt);
  EXPECT_FALSE(o.written);
  EXPECT_EQ(o.message, "TXT出力失敗");
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().title, "エラーメッセージ");
  EXPECT_EQ(prompt.shown.back().icon, estimator::shell::PromptIcon::Critical);
  EXPECT_NE(prompt.shown.back().text.find("「コンクリート」の数量"), std::string::npos) << prompt.shown.back().text;
  EXPECT_EQ(bytesOf(path), "old");
}

}  // namespace
