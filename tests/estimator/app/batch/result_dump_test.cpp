// The dump of a project's results: key order whatever order the rows were written in, money at
// four decimals, texts that cannot break the layout, tables the project lacks left out.
#include "estimator/app/batch/result_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/data/builder.h"
#include "platform/db/catalogue.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;

std::string dumpOf(Connection& db) {
  std::ostringstream out;
  estimator::app::batch::writeResultDump(db, out);
  return out.str();
}

// One table has a primary key and the other has none, so the dump's order for 部位別集計 has to come
// from the row values themselves.
Connection smallProject(const tests::TempDir& dir, const std::string& name = "p.db") {
  Connection db = Connection::openFile(dir / name, false);
  db.exec("CREATE TABLE 計算 (連番 int NOT NULL PRIMARY KEY, 記号 varchar(8), 数量 money DEFAULT 0, 比 float)");
  db.exec("CREATE TABLE 部位別集計 (部位コード tinyint, 名称 varchar(10), 数量 money)");
  return db;
}

// A null mark is stored as a database Null. The quantity stays text until Currency::parse, so the
// test itself never holds it as a floating-point number.
struct Row {
  std::int64_t key;
  const char* mark;
  const char* quantity;
};
// Keys stand out of order (3, 1, 2), so a dump in insertion order would fail the expected text.
constexpr Row kRows[] = {{3, "C1", "-1.6"}, {1, "a\tb", "0.35"}, {2, nullptr, "1234.5678"}};

// Reversed inserts keys 2, 1, 3 instead of 3, 1, 2.
void write(Connection& db, bool reversed) {
  std::vector<Row> rows(std::begin(kRows), std::end(kRows));
  if (reversed) std::reverse(rows.begin(), rows.end());
  for (const auto& r : rows) {
    db.exec("INSERT INTO 計算 (連番, 記号, 数量, 比) VALUES (?1, ?2, ?3, 0.5)",
            {r.key, r.mark ? Value(std::string(r.mark)) : Value(), Currency::parse(r.quantity)});
    // Keys 3 and 1 both give 部位コード 1, and the name is the same for all, so those two rows differ
    // in 数量 alone; key 2 gives 0.
    db.exec("INSERT INTO 部位別集計 (部位コード, 名称, 数量) VALUES (?1, 'x', ?2)", {r.key % 2, Currency::parse(r.quantity)});
  }
}

TEST(ResultDump, KeyOrderMoneyAtFourDecimalsAndEscapedTexts) {
  tests::TempDir dir;
  Connection db = smallProject(dir);
  write(db, false);
  // The Null mark of row 2 comes out as an empty field between two tabs, and only the money
  // columns are padded: 0.35 becomes 0.3500 while the float stays 0.5.
  EXPECT_EQ(dumpOf(db),
            "[計算]\n連番\t記号\t数量\t比\n"
            "1\ta\\tb\t0.3500\t0.5\n"
            "2\t\t1234.5678\t0.5\n"
            "3\tC1\t-1.6000\t0.5\n\n"
            "[部位別集計]\n部位コード\t名称\t数量\n"
            "0\tx\t1234.5678\n"
            "1\tx\t-1.6000\n"
            "1\tx\t0.3500\n\n");
}

// The tie in 部位別集計 is decided here: -1.6 goes in before 0.35 in one file and after it in the
// other, so equal dumps need 数量 to count in the order.
TEST(ResultDump, RowsWrittenInAnotherOrderDumpAlike) {
  tests::TempDir dir;
  Connection a = smallProject(dir, "a.db"), b = smallProject(dir, "b.db");
  write(a, false);
  write(b, true);
  EXPECT_EQ(dumpOf(a), dumpOf(b));
}

TEST(ResultDump, TheTemplateDumpsEveryTotalsTableItHas) {
  tests::TempDir dir;
  estimator::data::buildServerRoot(dir / "server");
  const std::string name = estimator::data::createProjectFromTemplate(dir / "server", "ダンプ");
  platform::db::Catalogue catalogue{platform::db::ServerRoot(dir / "server")};
  Connection db = catalogue.open(name);
  const std::string text = dumpOf(db);
  int present = 0;
  for (auto table : estimator::app::batch::dumpTables()) {
    const bool exists = !db.query("SELECT 1 FROM sqlite_master WHERE name = ?1", {std::string(table)}).empty();
    // Checked both ways: a table that exists must have its heading, and one the project lacks must
    // not.
    EXPECT_EQ(text.find("[" + std::string(table) + "]\n") != std::string::npos, exists) << table;
    present += exists;
  }
  // Without this floor the loop would also pass on a project holding none of the tables.
  EXPECT_GE(present, 10);
  EXPECT_EQ(text.rfind("[計算]\n", 0), 0u);
}

TEST(ResultDump, AFileThatCannotBeWrittenLeavesNothing) {
  tests::TempDir dir;
  Connection db = smallProject(dir);
  EXPECT_THROW(estimator::app::batch::writeResultDumpFile(db, dir / "missing" / "p.tsv"), std::runtime_error);
  estimator::app::batch::writeResultDumpFile(db, dir / "p.tsv");
  EXPECT_TRUE(std::filesystem::exists(dir / "p.tsv"));
  // Nothing of its name beside it.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    // The database file p.db passes because its name does not start with "p.tsv".
    EXPECT_TRUE(name == "p.tsv" || !name.starts_with("p.tsv")) << name;
  }
}

// A link planted where the dump once put its temporary file ("<name>.part") is never written
// through.
TEST(ResultDump, APlantedLinkIsNotWrittenThrough) {
  tests::TempDir dir;
  Connection db = smallProject(dir);
  std::ofstream(dir / "outside") << "theirs";
  std::filesystem::create_symlink(dir / "outside", dir / "p.tsv.part");
  estimator::app::batch::writeResultDumpFile(db, dir / "p.tsv");
  std::ifstream in(dir / "outside");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "theirs");
  // Shows that a dump was really written; otherwise an untouched "theirs" would prove nothing.
  EXPECT_GT(std::filesystem::file_size(dir / "p.tsv"), 0u);
}

}  // namespace
