// The databases the builder makes hold exactly what the schema files define: every table,
// its columns in order with their declared types, nullability, collation and key.
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "estimator/data/ddl.h"
#include "estimator/data/schema.h"
#include "platform/text/width.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

using estimator::data::nameKey;
using estimator::data::TableDef;
using platform::db::asInt;
using platform::db::asText;

// Brings spellings such as "VARCHAR (12)" and "varchar(12)" to one form, so types and collation
// names can be compared as plain strings. The cast to unsigned char is needed because std::tolower
// is undefined for negative values, which the bytes of Japanese names are where char is signed.
std::string lowerNoSpace(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string collationOf(platform::db::Connection& db, const std::string& table, const std::string& column) {
  const char* type = nullptr;
  const char* coll = nullptr;
  int notNull = 0, pk = 0, autoinc = 0;
  if (sqlite3_table_column_metadata(db.handle(), "main", table.c_str(), column.c_str(), &type, &coll, &notNull, &pk,
                                    &autoinc) != SQLITE_OK)
    return "?";
  return coll ? coll : "";
}

// Prefixes are tested because the declared type carries its length, as in varchar(12); text has no
// length and must match whole.
bool isText(const std::string& declType) {
  const std::string t = lowerNoSpace(declType);
  return t.starts_with("varchar") || t.starts_with("char") || t.starts_with("nchar") || t.starts_with("nvarchar") ||
         t == "text";
}

// The parameter is the kind of a database, so each TEST_P below runs once for every kind in
// allKinds().
class BuiltDatabase : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltDatabase, HoldsExactlyTheTablesOfItsSchema) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), GetParam());
  const std::vector<TableDef> defs = estimator::data::tableDefinitions(GetParam());
  // Comparing two sets catches a missing table as well as an extra one. Names that fold to the
  // same key would merge here unseen; NoTwoNamesFoldTogether covers that for the definitions.
  std::set<std::string> expected, actual;
  for (const TableDef& t : defs) expected.insert(nameKey(t.name));
  for (const std::string& t : db.tableNames()) actual.insert(nameKey(t));
  EXPECT_EQ(actual, expected);
}

TEST_P(BuiltDatabase, ColumnsMatchTheSchemaInOrderTypeNullabilityCollationAndKey) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), GetParam());
  for (const TableDef& t : estimator::data::tableDefinitions(GetParam())) {
    SCOPED_TRACE(t.name);
    // SQLite ignores case for ASCII letters only and takes a full-width letter as a different
    // character, so the name is made half-width before it is looked up.
    const std::string table = platform::text::fullAsciiToHalf(t.name);
    // notnull is an SQL keyword in SQLite and has to be quoted to be read as a column. Ordering by
    // cid puts row i beside t.columns[i].
    auto info = db.query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid", {table});
    // The loop indexes t.columns by the row number of info, so unequal sizes must end the test
    // here.
    ASSERT_EQ(info.size(), t.columns.size());
    // pk is 0 outside the key and otherwise the column's place in the key, counted from 1. The map
    // sorts by that place, so a key declared in another order than the columns is still compared
    // in key order.
    std::map<int, std::string> keyOrder;
    for (std::size_t i = 0; i < info.size(); ++i) {
      const auto& c = t.columns[i];
      SCOPED_TRACE(c.name);
      EXPECT_EQ(nameKey(asText(info[i][0])), nameKey(c.name));
      EXPECT_EQ(lowerNoSpace(asText(info[i][1])), lowerNoSpace(c.declType));
      EXPECT_EQ(asInt(info[i][2]) != 0, c.notNull);
      const std::string coll = collationOf(db, table, asText(info[i][0]));
      // A column declared without COLLATE is reported by SQLite as BINARY, hence the expected
      // "binary" for an empty collation in the definition.
      EXPECT_EQ(lowerNoSpace(coll), c.collation.empty() ? "binary" : lowerNoSpace(c.collation));
      if (asInt(info[i][3]) > 0) keyOrder[static_cast<int>(asInt(info[i][3]))] = nameKey(asText(info[i][0]));
    }
    std::vector<std::string> key, expectedKey;
    for (const auto& [pos, name] : keyOrder) key.push_back(name);
    for (const std::string& k : t.primaryKey) expectedKey.push_back(nameKey(k));
    EXPECT_EQ(key, expectedKey);
  }
}

TEST_P(BuiltDatabase, EveryTextColumnComparesAsTextExceptThePassword) {
  for (const TableDef& t : estimator::data::tableDefinitions(GetParam()))
    for (const auto& c : t.columns) {
      if (!isText(c.declType)) continue;
      SCOPED_TRACE(t.name + "." + c.name);
      // Without a collation the column falls back to SQLite's binary comparison, so passwords
      // differing only in case stay different.
      if (nameKey(c.name) == "password")
        EXPECT_TRUE(c.collation.empty());
      else
        EXPECT_EQ(c.collation, "jtext");
    }
}

TEST_P(BuiltDatabase, NoTwoNamesFoldTogether) {
  std::map<std::string, std::string> tables;
  for (const TableDef& t : estimator::data::tableDefinitions(GetParam())) {
    // emplace leaves the first entry in place and returns false when the key is taken, so the
    // message can show both spellings that collide.
    EXPECT_TRUE(tables.emplace(nameKey(t.name), t.name).second) << t.name << " and " << tables[nameKey(t.name)];
    std::map<std::string, std::string> columns;
    for (const auto& c : t.columns)
      EXPECT_TRUE(columns.emplace(nameKey(c.name), c.name).second)
          << t.name << ": " << c.name << " and " << columns[nameKey(c.name)];
  }
}

// The index serves as the name because GoogleTest wants ASCII letters, digits and underscores
// there, and the kinds have Japanese names.
INSTANTIATE_TEST_SUITE_P(AllKinds, BuiltDatabase, ::testing::ValuesIn(tests::data::allKinds()),
                         [](const auto& info) { return "kind" + std::to_string(info.index); });

// The standards tables: the column lists in copy order, the same in the master (after
// 計算基準) and in the project template (after キー).
struct StandardsCase {
  const char* table;
  std::size_t columns;  // without the key column
  // Null when the project's table has no key column of its own; its key is then made of ordinary
  // columns.
  const char* projectKey;
};
// The counts leave out the leading key. 基礎基準 with 39 therefore has 40 columns in both places,
// while 部位径別継手設定 with 3 has 4 in the master and 3 in the project template.
const StandardsCase kStandardsCases[] = {
    {"基礎基準", 39, "キー"},   {"柱基準", 89, "キー"},   {"梁基準", 262, "キー"},   {"梁基準２", 219, "キー"},
    {"床基準", 119, "キー"},    {"ボイド基準", 32, "キー"}, {"壁基準", 123, "キー"},   {"階段基準", 123, "キー"},
    {"雑基準", 66, "キー"},     {"部位径別継手設定", 3, nullptr},
};

class StandardsTable : public ::testing::TestWithParam<StandardsCase> {};

TEST_P(StandardsTable, MasterAndTemplateShareOneColumnList) {
  const StandardsCase& c = GetParam();
  auto master = estimator::data::tableDefinition("ＲＣ部位別基準マスター", c.table);
  auto project = estimator::data::tableDefinition(estimator::data::templateName(), c.table);
  ASSERT_TRUE(master && project);
  ASSERT_EQ(master->columns.size(), c.columns + 1);
  EXPECT_EQ(master->columns[0].name, "計算基準");
  EXPECT_EQ(master->primaryKey.front(), "計算基準");
  std::vector<std::string> fromMaster, fromProject;
  for (std::size_t i = 1; i < master->columns.size(); ++i)
    fromMaster.push_back(master->columns[i].name + " " + master->columns[i].definition);
  // Index of the first project column to compare: 1 skips キー, 0 takes the table from its start.
  std::size_t first = 0;
  if (c.projectKey) {
    ASSERT_EQ(project->columns.size(), c.columns + 1);
    EXPECT_EQ(project->columns[0].name, c.projectKey);
    EXPECT_EQ(project->primaryKey, std::vector<std::string>{c.projectKey});
    first = 1;
  } else {
    ASSERT_EQ(project->columns.size(), c.columns);
    EXPECT_EQ(project->primaryKey, (std::vector<std::string>{"部位コード", "径"}));
  }
  for (std::size_t i = first; i < project->columns.size(); ++i)
    fromProject.push_back(project->columns[i].name + " " + project->columns[i].definition);
  EXPECT_EQ(fromMaster, fromProject);
}

INSTANTIATE_TEST_SUITE_P(Lists, StandardsTable, ::testing::ValuesIn(kStandardsCases),
                         [](const auto& info) { return "table" + std::to_string(info.index); });

// Tables that a new project copies whole (by position or by INSERT ... SELECT *) are alike in
// the template and in their master.
TEST(SharedTables, AreAlikeInTheTemplateAndTheirMaster) {
  const std::map<std::string, std::string> masterOf = {
      {"計算情報", "ＲＣ基本情報"},         {"拾い入力画面選択", "ＲＣ基本情報"}, {"拾い入力画面選択2", "ＲＣ基本情報"},
      {"物件概要５", "ＲＣ基準値マスター"}, {"柱フカシ基準", "ＲＣ基準値マスター"}, {"梁フカシ基準", "ＲＣ基準値マスター"},
      {"床フカシ基準", "ＲＣ基準値マスター"}, {"壁フカシ基準", "ＲＣ基準値マスター"}, {"地業基準", "ＲＣ土工事マスター"},
      {"土工事科目", "ＲＣ土工事マスター"}, {"計算書鉄筋名称", "ＲＣ名称マスター"}, {"計算書鉄筋名称２", "ＲＣ名称マスター"},
      {"計算基準名称", "ＲＣ名称マスター"}, {"部位名称", "ＲＣ名称マスター"}};
  const auto shared = estimator::data::sharedTables();
  // Together with the lookup in the loop, the equal size makes a newly shared table fail until its
  // master is entered above.
  EXPECT_EQ(shared.size(), masterOf.size());
  for (const auto& s : shared) {
    SCOPED_TRACE(s.name);
    // The map is ordered by exact bytes, so find() would miss another spelling of the same name;
    // the scan compares folded names instead.
    const auto it = std::find_if(masterOf.begin(), masterOf.end(),
                                 [&](const auto& m) { return nameKey(m.first) == nameKey(s.name); });
    ASSERT_NE(it, masterOf.end());
    auto a = estimator::data::tableDefinition(it->second, s.name);
    auto b = estimator::data::tableDefinition(estimator::data::templateName(), s.name);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->columns.size(), b->columns.size());
    for (std::size_t i = 0; i < a->columns.size(); ++i) {
      // Columns are compared place by place because a copy by position puts value i into column i,
      // whatever the names are. Nullability and collation are not compared here.
      EXPECT_EQ(nameKey(a->columns[i].name), nameKey(b->columns[i].name));
      EXPECT_EQ(lowerNoSpace(a->columns[i].declType), lowerNoSpace(b->columns[i].declType));
    }
  }
}

// A template table asked for alone is the table of the whole list, under any spelling of its
// name; a name the template lacks gives nothing.
TEST(TemplateTable, AskedAloneIsTheTableOfTheWholeList) {
  const auto all = estimator::data::tableDefinitions(estimator::data::templateName());
  // Keeps the loop from passing on an empty or badly shortened list.
  ASSERT_GT(all.size(), 150u);
  for (const TableDef& t : all) {
    SCOPED_TRACE(t.name);
    // The second spelling differs only for names with ASCII capitals or spaces; for the others the
    // same lookup is made twice.
    for (const std::string& name : {t.name, lowerNoSpace(t.name)}) {
      const auto one = estimator::data::tableDefinition(estimator::data::templateName(), name);
      ASSERT_TRUE(one);
      EXPECT_EQ(one->name, t.name);
      EXPECT_EQ(one->statement, t.statement);
      EXPECT_EQ(one->primaryKey, t.primaryKey);
      EXPECT_EQ(one->unique, t.unique);
      ASSERT_EQ(one->columns.size(), t.columns.size());
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        EXPECT_EQ(one->columns[i].name, t.columns[i].name);
        EXPECT_EQ(one->columns[i].definition, t.columns[i].definition);
        EXPECT_EQ(one->columns[i].declType, t.columns[i].declType);
      }
    }
  }
  EXPECT_FALSE(estimator::data::tableDefinition(estimator::data::templateName(), "無い表"));
  // A word of the SQL language and no table: a lookup that merely searched the script's text could
  // take it for one.
  EXPECT_FALSE(estimator::data::tableDefinition(estimator::data::templateName(), "CREATE"));
}

TEST(MasterSchema, NamesTheFourteenMasters) {
  const auto& names = estimator::data::masterNames();
  EXPECT_EQ(names.size(), 14u);
  for (const std::string& n : names) EXPECT_NO_THROW(estimator::data::masterScript(n)) << n;
  // An unknown name has to throw, so a mistyped master cannot pass as one with an empty script.
  EXPECT_THROW(estimator::data::masterScript("ＴＺＲディスク容量"), std::invalid_argument);
}

}  // namespace
