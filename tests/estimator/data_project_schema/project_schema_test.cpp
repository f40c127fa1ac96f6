// The empty-project schema files (estimator/data/schema/project/*.sql) run through the database
// layer, and the layout the program relies on holds: no two names of a table fold together,
// every text column compares through the text collation, the tables read or copied by position
// keep their columns where the readers expect them, exterior and stock-length twins match their
// building tables column for column, and the template holds the expected set of tables.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/text/width.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::db::Connection;

const fs::path kSchemaDir = fs::path(VUDADI_SOURCE_DIR) / "estimator" / "data" / "schema";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> sqlFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".sql") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// How the layer and the collation see a name: full-width ASCII folded, ASCII case ignored.
std::string nameKey(const std::string& name) {
  return platform::text::asciiUpper(platform::text::fullAsciiToHalf(name));
}

std::string unquote(std::string n) {
  if (n.size() >= 2 && n.front() == '"' && n.back() == '"') return n.substr(1, n.size() - 2);
  return n;
}

// One CREATE TABLE of a schema file as written: its name and its column names in order.
struct WrittenTable {
  std::string file;
  std::string name;
  std::vector<std::string> columns;
};

// Reads the CREATE TABLE statements of a schema file in the style the files use: one column or
// constraint per line, comments after "--".
std::vector<WrittenTable> writtenTables(const fs::path& file) {
  std::vector<WrittenTable> out;
  std::istringstream in(readFile(file));
  std::string line;
  const std::regex create(R"(^CREATE TABLE\s+("[^"]+"|\S+)\s*\()");
  const std::regex column(R"(^\s+("[^"]+"|[^\s,]+)\s)");
  WrittenTable* open = nullptr;
  while (std::getline(in, line)) {
    if (const auto c = line.find("--"); c != std::string::npos) line.erase(c);
    std::smatch m;
    if (std::regex_search(line, m, create)) {
      out.push_back({file.filename().string(), unquote(m[1]), {}});
      open = &out.back();
      // one-line column lists ("a int, b int" on one line) are not used by these files
      continue;
    }
    if (!open) continue;
    if (line.rfind(");", 0) == 0) {
      open = nullptr;
      continue;
    }
    // several columns may share a line: split on commas outside parentheses
    std::string part;
    int depth = 0;
    auto flush = [&] {
      std::smatch cm;
      const std::string padded = " " + part + " ";
      if (std::regex_search(padded, cm, column)) {
        const std::string n = unquote(cm[1]);
        if (n != "CONSTRAINT") open->columns.push_back(n);
      }
      part.clear();
    };
    for (char ch : line) {
      if (ch == '(') ++depth;
      if (ch == ')') --depth;
      if (ch == ',' && depth == 0) {
        flush();
        continue;
      }
      part += ch;
    }
    flush();
  }
  return out;
}

class ProjectSchema : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("vudadi_project_schema_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    db_ = new Connection(Connection::openFile(dir_ / "template.mdf", false));
    for (const fs::path& f : sqlFiles(kSchemaDir / "project")) db_->execScript(readFile(f));
    ownTables_ = db_->tableNames();
    for (const fs::path& f : sqlFiles(kSchemaDir / "shared")) db_->execScript(readFile(f));
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static Connection& db() { return *db_; }

  static std::vector<std::string> columns(const std::string& table) { return db().columnNames(table); }

  static fs::path dir_;
  static Connection* db_;
  static std::vector<std::string> ownTables_;
};

fs::path ProjectSchema::dir_;
Connection* ProjectSchema::db_ = nullptr;
std::vector<std::string> ProjectSchema::ownTables_;

TEST(ProjectSchemaFiles, EachFileRunsOnItsOwnThroughTheLayer) {
  const auto files = sqlFiles(kSchemaDir / "project");
  ASSERT_FALSE(files.empty());
  const fs::path dir = fs::temp_directory_path() / ("vudadi_project_schema_each_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int n = 0;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    Connection c = Connection::openFile(dir / ("f" + std::to_string(n++) + ".mdf"), false);
    EXPECT_NO_THROW(c.execScript(readFile(f)));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(ProjectSchemaFiles, NoTwoNamesOfATableFoldTogether) {
  std::map<std::string, std::string> tableOwner;  // folded table name -> file
  for (const fs::path& f : sqlFiles(kSchemaDir / "project")) {
    for (const WrittenTable& t : writtenTables(f)) {
      SCOPED_TRACE(t.file + ": " + t.name);
      EXPECT_FALSE(t.columns.empty());
      auto [it, fresh] = tableOwner.emplace(nameKey(t.name), t.file);
      EXPECT_TRUE(fresh) << "table defined twice (also in " << it->second << ")";
      std::map<std::string, std::string> seen;
      for (const std::string& c : t.columns) {
        auto [cit, cfresh] = seen.emplace(nameKey(c), c);
        EXPECT_TRUE(cfresh) << c << " folds together with " << cit->second;
      }
    }
  }
}

// The builder adds the shared tables and the standards tables to the template only where the
// project files do not define them: a project table of the same name would shadow them.
TEST(ProjectSchemaFiles, DefineNoSharedOrStandardsTable) {
  std::set<std::string> other;
  for (const fs::path& f : sqlFiles(kSchemaDir / "shared"))
    for (const WrittenTable& t : writtenTables(f)) other.insert(nameKey(t.name));
  for (const fs::path& f : sqlFiles(kSchemaDir / "standards")) other.insert(nameKey(f.stem().string()));
  for (const fs::path& f : sqlFiles(kSchemaDir / "project"))
    for (const WrittenTable& t : writtenTables(f)) EXPECT_EQ(other.count(nameKey(t.name)), 0u) << t.name;
}

// Guards the reading of the files above: what it finds is what the engine created.
TEST_F(ProjectSchema, WrittenColumnListsAreTheCreatedOnes) {
  std::size_t tables = 0;
  for (const fs::path& f : sqlFiles(kSchemaDir / "project")) {
    for (const WrittenTable& t : writtenTables(f)) {
      ++tables;
      std::vector<std::string> written, created;
      for (const std::string& c : t.columns) written.push_back(nameKey(c));
      for (const std::string& c : columns(t.name)) created.push_back(nameKey(c));
      EXPECT_EQ(written, created) << t.name;
    }
  }
  EXPECT_EQ(tables, ownTables_.size());
}

TEST_F(ProjectSchema, HoldsTheInventoryOfTheTemplate) {
  // 174 tables of the project files (header and settings 19, locks 3, results 41, section lists
  // 15, list indexes 11, take-off sheets 14 and their figure work tables 12, calculation work
  // tables 9, earthwork 7, hand take-off 43), and 14 shared tables.
  EXPECT_EQ(ownTables_.size(), 174u);
  EXPECT_EQ(db().tableNames().size(), 188u);
  // the exchange export writes at most 255 tables of a database; the standards add ten more
  EXPECT_LE(db().tableNames().size() + 10, 255u);
}

TEST_F(ProjectSchema, EveryTextColumnComparesThroughTheTextCollation) {
  for (const std::string& t : db().tableNames()) {
    for (const std::string& c : columns(t)) {
      const char* type = nullptr;
      const char* coll = nullptr;
      int notNull = 0, pk = 0, autoinc = 0;
      ASSERT_EQ(sqlite3_table_column_metadata(db().handle(), "main", t.c_str(), c.c_str(), &type, &coll, &notNull, &pk,
                                              &autoinc),
                SQLITE_OK)
          << t << "." << c;
      const std::string decl = platform::text::asciiUpper(type ? type : "");
      const bool text = decl.rfind("VARCHAR", 0) == 0 || decl.rfind("CHAR", 0) == 0 || decl.rfind("NCHAR", 0) == 0 ||
                        decl == "TEXT";
      if (text) {
        EXPECT_STREQ(coll, "jtext") << t << "." << c;
      }
      EXPECT_FALSE(decl.empty()) << t << "." << c << " has no declared type";
    }
  }
}

// Tables whose rows are written, copied or read by position.
struct PositionCase {
  const char* table;
  std::size_t columns;
  std::vector<std::pair<int, const char*>> at;  // 0-based position, folded column name
};

class PositionalTables : public ProjectSchema, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionalTables, KeepTheirColumnsWhereTheReadersTakeThem) {
  const PositionCase& p = GetParam();
  const auto cols = columns(p.table);
  EXPECT_EQ(cols.size(), p.columns) << p.table;
  for (const auto& [pos, name] : p.at) {
    ASSERT_LT(static_cast<std::size_t>(pos), cols.size()) << p.table;
    EXPECT_EQ(nameKey(cols[pos]), nameKey(name)) << p.table << " position " << pos;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, PositionalTables,
    ::testing::Values(
        PositionCase{"計算", 91, {{0, "連番"}, {1, "部位コード"}, {60, "メモ"}, {85, "ＩＤコード"}, {88, "PC区分コードサブ"},
                                   {89, "構造土間フラグ"}, {90, "階コード元"}}},
        PositionCase{"外構計算", 91, {{0, "連番"}, {90, "階コード元"}}},
        // the print run reads the date and seventeen report flags by position
        PositionCase{"印刷情報",
                     95,
                     {{0, "キー"}, {1, "日付有無"}, {2, "日付タイプ"}, {3, "日付年"}, {4, "日付月"}, {5, "日付日"},
                      {6, "プルーフリスト"}, {7, "エラーリスト"}, {8, "階構成表"}, {9, "物件概要"}, {10, "部位別基準"},
                      {11, "部位別集計表"}, {12, "部位別比較表"}, {13, "階別集計表"}, {14, "階別比較表"},
                      {15, "部位階別集計表"}, {16, "階記号別集計表"}, {25, "計算書"}, {34, "床資料リスト"},
                      {35, "雑資料リスト"}, {36, "小口型枠集計表"}, {37, "定尺集計表"}, {70, "躯体区分別"},
                      {94, "地上地下基礎別"}}},
        // the report header takes the sixth column as the project name
        PositionCase{"物件概要１", 29, {{0, "キー"}, {1, "工事NO年"}, {4, "工事NO棟"}, {5, "工事名称"}}},
        // the overview closing reads the screen locks 1 to 40 by position
        PositionCase{"物件排他",
                     54,
                     {{0, "キー"}, {1, "概要1"}, {6, "概要6"}, {7, "階基準"}, {15, "柱リスト"}, {25, "基礎拾い"},
                      {36, "計算"}, {37, "条件設定"}, {40, "仕上建具取込"}, {51, "スリーブリスト"}, {53, "杭拾い"}}},
        // the insert of the stock-length element totals gives its values by position
        PositionCase{"部位別集計定尺", 26, {{0, "部位コード"}, {2, "連番"}, {14, "ロス率"}, {25, "PC区分コード"}}},
        PositionCase{"部位階別集計", 27, {{0, "部位コード"}, {4, "地下地上区分"}, {15, "数量"}, {26, "PC区分コード"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// An exterior-works or stock-length twin is filled by the same code as its building table.
class TwinTables : public ProjectSchema, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(TwinTables, MatchTheirBuildingTableColumnForColumn) {
  const auto [a, b] = GetParam();
  const auto ca = columns(a), cb = columns(b);
  ASSERT_EQ(ca.size(), cb.size()) << a << " / " << b;
  for (std::size_t i = 0; i < ca.size(); ++i) {
    EXPECT_EQ(nameKey(ca[i]), nameKey(cb[i])) << a << " / " << b << " position " << i;
    EXPECT_EQ(db().declaredType(a, ca[i]), db().declaredType(b, cb[i])) << a << "." << ca[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwinTables,
                         ::testing::Values(std::pair{"計算", "外構計算"}, std::pair{"部位階別集計", "外構部位階別集計"},
                                           std::pair{"部位階別集計", "部位階別集計定尺"},
                                           std::pair{"部位別集計", "外構部位別集計"},
                                           std::pair{"部位別集計", "部位別集計定尺"}, std::pair{"階別集計", "外構階別集計"},
                                           std::pair{"階別集計", "階別集計定尺"},
                                           std::pair{"定着プレート部位階別集計", "外構定着プレート部位階別集計"},
                                           std::pair{"定着プレート計算", "外構定着プレート計算"},
                                           std::pair{"壁スリット", "外構壁スリット"}, std::pair{"雑拾い", "雑拾いＡ"},
                                           std::pair{"手拾い０１", "手拾い２０"}, std::pair{"手拾い０１科目", "手拾い１３科目"},
                                           std::pair{"エラーリスト", "杭エラーリスト"}),
                         [](const auto& info) { return "pair" + std::to_string(info.index); });

// The figure screens split a sheet into their work tables and rebuild it from them by name.
class FigureWorkTables : public ProjectSchema,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(FigureWorkTables, HoldEveryColumnOfTheirSheetAndTheTwoKeys) {
  const auto [sheet, work] = GetParam();
  std::set<std::string> have;
  for (const std::string& c : columns(work)) have.insert(nameKey(c));
  for (const std::string& c : columns(sheet)) EXPECT_EQ(have.count(nameKey(c)), 1u) << work << " lacks " << c;
  EXPECT_EQ(have.count("KEY1"), 1u) << work;
  EXPECT_EQ(have.count("KEY2"), 1u) << work;
}

INSTANTIATE_TEST_SUITE_P(Sheets, FigureWorkTables,
                         ::testing::Values(std::pair{"柱拾い", "柱拾い1"}, std::pair{"柱拾い", "柱拾い2"},
                                           std::pair{"梁拾い", "梁拾い1"}, std::pair{"梁拾い", "梁拾い2"},
                                           std::pair{"床１本拾い", "床１本拾い1"}, std::pair{"床１本拾い", "床１本拾い2"},
                                           std::pair{"壁拾い", "壁拾い1"}, std::pair{"壁拾い", "壁拾い2"},
                                           std::pair{"階段拾い", "階段拾い1"}, std::pair{"階段拾い", "階段拾い2"}),
                         [](const auto& info) { return "sheet" + std::to_string(info.index); });

// Keys that the program's statements and checks rely on.
struct KeyCase {
  const char* table;
  std::vector<const char*> key;
};

class KeyedTables : public ProjectSchema, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyedTables, CarryTheirPrimaryKeyUnderItsName) {
  const KeyCase& k = GetParam();
  std::vector<std::string> key;
  for (auto row : db().query("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk",
                             {platform::text::fullAsciiToHalf(k.table)}))
    key.push_back(nameKey(platform::db::asText(row[0])));
  std::vector<std::string> want;
  for (const char* c : k.key) want.push_back(nameKey(c));
  EXPECT_EQ(key, want) << k.table;
  const auto sql = db().query("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1",
                              {platform::text::fullAsciiToHalf(k.table)});
  ASSERT_EQ(sql.size(), 1u) << k.table;
  const std::string constraint = platform::text::fullAsciiToHalf(std::string("CONSTRAINT PK_") + k.table + " ");
  EXPECT_NE(platform::db::asText(sql[0][0]).find(constraint), std::string::npos) << k.table;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyedTables,
    ::testing::Values(KeyCase{"計算", {"連番"}}, KeyCase{"外構計算", {"連番"}}, KeyCase{"オプション", {"MainKey"}},
                      KeyCase{"部位別集計定尺", {"部位コード", "部材コード", "連番"}},
                      KeyCase{"総合構造比率集計", {"部位コード", "階コード", "部材コード", "連番"}},
                      KeyCase{"物件概要３外構", {"外構コード"}}, KeyCase{"土工事総掘ＣＳＶ", {"キー"}},
                      KeyCase{"手拾い一覧", {"キー"}}, KeyCase{"手拾い０７", {"キー"}},
                      KeyCase{"手拾い２０科目", {"科目コード", "連番"}}, KeyCase{"手拾い編集", {"LOGIN", "キー１", "キー２"}},
                      KeyCase{"躯体材料別集計", {"キー"}}),
    [](const auto& info) { return "key" + std::to_string(info.index); });

}  // namespace
