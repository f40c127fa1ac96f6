// Upgrade steps: none has work to do on a database built from the current schema files, and
// on an older database each adds its column at the end, in order, with its fill.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/data/ddl.h"
#include "estimator/data/error_refresh.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

namespace fs = std::filesystem;
using estimator::data::nameKey;
using platform::db::asText;
using platform::db::Value;
using tests::data::count;

// The parameter is the name of a database kind. It picks the database file, the step list and the
// table definitions alike, so a kind added to allKinds() gets both tests below.
class FreshDatabase : public ::testing::TestWithParam<std::string> {};

TEST_P(FreshDatabase, EveryStepIsAlreadyDone) {
  // The databases come from the shared root, which other tests read as well, so these tests query
  // it and change nothing.
  auto db = tests::data::openKind(tests::data::sharedRoot(), GetParam());
  for (const auto& step : estimator::data::upgradeSteps(GetParam())) {
    const auto* r = std::get_if<estimator::data::Refresh>(&step);
    // A refresh without a done test leaves nothing in the rows to judge it by. isDone is not asked
    // about it here; the check on dueSteps below still covers it.
    if (r && !r->done) continue;
    EXPECT_TRUE(estimator::data::isDone(db, GetParam(), step)) << estimator::data::describe(step);
  }
  EXPECT_EQ(estimator::data::dueSteps(db, GetParam()), std::vector<std::string>{});
  // The marks: the suite's application id, and the kind's code with the schema level.
  EXPECT_EQ(platform::db::asInt(db.query("PRAGMA application_id")[0][0]), estimator::data::kApplicationId);
  // One integer carries two facts: kind code times kLevelsPerKind, plus the level. If there were
  // 1000 levels per kind, code 3 at level 12 would be stored as 3012, so a level has to stay below
  // kLevelsPerKind or it would run into the next kind's range.
  EXPECT_EQ(platform::db::asInt(db.query("PRAGMA user_version")[0][0]),
            estimator::data::kindCode(GetParam()) * estimator::data::kLevelsPerKind + estimator::data::schemaLevel(GetParam()));
  // Reading the mark back must yield the bare level, with the kind's share taken off again.
  EXPECT_EQ(estimator::data::recordedLevel(db), estimator::data::schemaLevel(GetParam()));
}

// An upgraded database and a newly built one must not differ in column types, so the type written
// in a step is held against the one in the schema file.
TEST_P(FreshDatabase, StepsDeclareTheTypesOfTheSchemaFiles) {
  for (const auto& step : estimator::data::upgradeSteps(GetParam()))
    for (const auto& a : estimator::data::addedColumns(step)) {
      const auto t = estimator::data::tableDefinition(GetParam(), a.table);
      // The definition is optional and is dereferenced just below, so a table the schema does not
      // know has to end the test here.
      ASSERT_TRUE(t) << a.table;
      // Kept apart from the type comparison, so that a column absent from the schema file fails
      // under its own name instead of passing because the loop never matched.
      bool found = false;
      for (const auto& c : t->columns)
        if (nameKey(c.name) == nameKey(a.column)) {
          found = true;
          // Names are matched through nameKey, but the types are compared as exact text: "Money"
          // against "money" would fail.
          EXPECT_EQ(c.declType, a.declType) << a.table << "." << a.column;
        }
      EXPECT_TRUE(found) << a.table << "." << a.column;
    }
}

// GoogleTest accepts only ASCII letters, digits and underscores in a parameter's name, and the
// kinds have Japanese names. The index stands in, giving kind0, kind1 and so on.
INSTANTIATE_TEST_SUITE_P(AllKinds, FreshDatabase, ::testing::ValuesIn(tests::data::allKinds()),
                         [](const auto& info) { return "kind" + std::to_string(info.index); });

// Recreates a table of the current schema without the named columns (as an older release
// had it), keeping its rows.
void makeOld(platform::db::Connection& db, std::string_view kind, const std::string& table,
             const std::vector<std::string>& without, const std::map<std::string, std::string>& oldTypes = {}) {
  const auto def = estimator::data::tableDefinition(kind, table);
  // A fatal assertion leaves this helper only. The calling test runs on with the table unchanged,
  // but is marked as failed.
  ASSERT_TRUE(def);
  std::string cols, list;
  for (const auto& c : def->columns) {
    bool dropped = false;
    // The flag gathers over the whole list, and names are compared by nameKey, so a column is
    // dropped even if the caller spells it in another form with the same key.
    for (const auto& w : without) dropped = dropped || nameKey(w) == nameKey(c.name);
    if (dropped) continue;
    // Unlike the dropped names, this lookup needs the exact schema spelling. The old type replaces
    // the whole definition, so a default, NOT NULL or collation written there is gone from the old
    // table too.
    const auto retyped = oldTypes.find(c.name);
    cols += (cols.empty() ? "" : ", ") + c.name + " " + (retyped == oldTypes.end() ? c.definition : retyped->second);
    // cols and list grow in step. The copy back uses SELECT * and so matches columns by position;
    // if the two differed in order, values would land in the wrong columns.
    list += (list.empty() ? "" : ", ") + c.name;
  }
  // SQLite cannot change a column's type in place, so the rows wait in old_copy while the table is
  // made anew. Indexes of the dropped table go with it, and the values take the affinity of the
  // new types on the way back: a number put into a varchar(5) column becomes text.
  db.execScript("CREATE TABLE old_copy AS SELECT " + list + " FROM " + table + "; DROP TABLE " + table +
                "; CREATE TABLE " + table + " (" + cols + "); INSERT INTO " + table + " SELECT * FROM old_copy; DROP TABLE old_copy;");
}

// Gathers, in step order, the columns that the kind's steps add to one table. Handing the result
// to makeOld gives the table as it was before the first of those steps.
std::vector<std::string> addedColumns(std::string_view kind, const std::string& table) {
  std::vector<std::string> out;
  for (const auto& step : estimator::data::upgradeSteps(kind))
    for (const auto& a : estimator::data::addedColumns(step))
      if (nameKey(a.table) == nameKey(table)) out.push_back(a.column);
  // A table that no step touches gives an empty list, and makeOld then rebuilds it with all its
  // columns.
  return out;
}

// Builds a complete server root for each test, because these tests drop tables, rewrite rows and
// upgrade. On the shared root such changes would reach the other tests.
class OldMaster : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_ / "root";
    estimator::data::buildServerRoot(root_);
  }
  // A later call for the same kind opens the same file, so a test can upgrade through one
  // connection and check through the next.
  platform::db::Connection open(std::string_view kind) { return tests::data::openKind(root_, kind); }
  tests::TempDir dir_;
  fs::path root_;
};

TEST_F(OldMaster, GetsTheLaterColumnsAtTheEndInOrderWithTheirFills) {
  const std::string kind = "ＲＣ部位別基準マスター";
  auto db = open(kind);
  // 梁基準 is left out on purpose: it is the source of the texts derived for 梁基準２ and keeps its
  // current form.
  const std::vector<std::string> tables = {"基礎基準", "柱基準", "床基準", "壁基準", "梁基準２"};
  // All five tables are made old before the one upgrade, so its steps have to cope with several
  // incomplete tables in a single run.
  for (const auto& t : tables) makeOld(db, kind, t, addedColumns(kind, t));
  // The derived texts come from the first rows of the column and beam standards.
  db.exec("UPDATE 柱基準 SET 定着タイプ = 2, 定着径倍 = 40");
  // Two groups with different types: the 大上 one is a length, 0.9 giving '900', and the 小上 one a
  // symbol, '3' giving 'S3'. A fill that read the wrong group would show at once.
  db.exec("UPDATE 梁基準 SET 大上継手タイプ = 3, 大上継手長さ = 0.9, 小上継手タイプ = 1, 小上継手記号 = '3'");
  const auto results = estimator::data::upgrade(db, kind);
  for (const auto& t : tables) {
    SCOPED_TRACE(t);
    const auto def = estimator::data::tableDefinition(kind, t);
    std::vector<std::string> expected, actual;
    // Both sides go through nameKey, so the comparison is about which columns there are and their
    // order, not about how a name is spelled.
    for (const auto& c : def->columns) expected.push_back(nameKey(c.name));
    for (const auto& c : db.columnNames(t)) actual.push_back(nameKey(c));
    EXPECT_EQ(actual, expected);  // the later columns are the last ones of the schema file, in its order
  }
  // The standards tables hold five rows in a newly built master, so 5 means that no row was missed
  // by the fill. These two values are fixed and depend on no other table.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 基礎基準 WHERE コーナー定着１ = 'S2' AND コーナー定着２ = '0'"), 5);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 柱基準 WHERE 最下階一般定着 = '40D'"), 5);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 床基準 WHERE 片持トップ筋上端範囲１ = 2 AND 片持トップ筋上端余長１ = 15 "
                      "AND 片持トップ筋下端余長２ = '0'"),
            5);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 壁基準 WHERE 床補強材種コード = '3' AND 床補強径 = 10 AND 床補強ピッチ = 100"), 5);
  // Mixes both sorts of fill: '900' comes from the 大上 group and 'S3' from the 小上 group set above,
  // while '150' and 3 are fixed values.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 大梁ハンチ定着１ = '900' AND 横補強継手１ = '900' "
                      "AND 小梁ハンチ定着１ = 'S3' AND 縦補強１定着２ = '150' AND 片持小梁下端鉄筋長２ = 3"),
            5);
  // Nothing is left to do afterwards, refreshes included.
  for (const auto& r : estimator::data::upgrade(db, kind)) EXPECT_FALSE(r.ran) << r.description;
}

// The master upgrade's column list, each column with its type: a master built without any of
// them has every one afterwards, declared with that type.
struct PartColumn {
  // The kind points at a string literal and needs no owner. The other names are partly put
  // together at run time, so they are held as strings.
  const char* kind;
  std::string table, column, type;
};
// Written out by hand instead of being read from upgradeSteps, so that a column lost from the
// steps is noticed. The loops follow the naming pattern of the columns and bring the list to 61
// entries.
std::vector<PartColumn> masterUpgradeColumns() {
  const char* standards = "ＲＣ部位別基準マスター";
  std::vector<PartColumn> c = {
      {standards, "基礎基準", "コーナー定着１", "varchar(3)"}, {standards, "基礎基準", "コーナー定着２", "varchar(4)"},
      {standards, "柱基準", "最下階一般定着", "varchar(4)"},   {standards, "床基準", "スハンチクロス筋定着", "varchar(4)"},
      {standards, "壁基準", "床補強長さ１", "varchar(3)"},     {standards, "壁基準", "床補強長さ２", "money"},
      {standards, "壁基準", "床補強材種コード", "varchar(1)"}, {standards, "壁基準", "床補強径", "tinyint"},
      {standards, "壁基準", "床補強ピッチ", "smallint"},
  };
  // Six names, from 片持トップ筋上端範囲１ to 片持トップ筋下端余長１, all small numbers.
  for (const char* end : {"上端", "下端"})
    for (const char* part : {"範囲１", "範囲２", "余長１"}) c.push_back({standards, "床基準", std::string("片持トップ筋") + end + part, "tinyint"});
  // The second extra length is text, unlike the first, and therefore has a loop of its own.
  for (const char* end : {"上端", "下端"}) c.push_back({standards, "床基準", std::string("片持トップ筋") + end + "余長２", "varchar(4)"});
  // Six columns for each of the four beam kinds: two haunch anchorages and four cantilever bar
  // lengths, such as 片持大梁上端鉄筋長１. With the flags and bars below, 梁基準２ gets 38 in all.
  for (const char* kind : {"基礎大梁", "基礎小梁", "大梁", "小梁"}) {
    c.push_back({standards, "梁基準２", std::string(kind) + "ハンチ定着１", "varchar(3)"});
    c.push_back({standards, "梁基準２", std::string(kind) + "ハンチ定着２", "varchar(4)"});
    for (const char* end : {"上端", "下端"})
      for (const char* n : {"１", "２"}) c.push_back({standards, "梁基準２", std::string("片持") + kind + end + "鉄筋長" + n, "tinyint"});
  }
  for (const char* flag : {"縦補強２ＳＴＰフラグ", "横補強ＳＴＰフラグ"}) c.push_back({standards, "梁基準２", flag, "tinyint"});
  // A pair for each bar: the first part holds three characters, enough for 'S3' or '900', the
  // second four.
  for (const char* bar : {"縦補強１定着", "縦補強２定着", "横補強定着", "縦補強１継手", "縦補強２継手", "横補強継手"}) {
    c.push_back({standards, "梁基準２", std::string(bar) + "１", "varchar(3)"});
    c.push_back({standards, "梁基準２", std::string(bar) + "２", "varchar(4)"});
  }
  for (const char* flag : {"ベース筋外周部余長フラグ", "柱かんざし筋フラグ", "開口キャップ筋フラグ", "梁定着計算加算フラグ"})
    c.push_back({"ＲＣ基本情報", "計算情報", flag, "tinyint"});
  c.push_back({"ＲＣ基準値マスター", "梁フカシ基準", "ＳＴ長さ１", "varchar(2)"});
  c.push_back({"ＲＣ基準値マスター", "梁フカシ基準", "ＳＴ長さ２", "varchar(4)"});
  return c;
}

TEST_F(OldMaster, HasEveryColumnOfTheUpgradeWithItsTypeAfterwards) {
  const auto columns = masterUpgradeColumns();
  // Grouped by kind and table because makeOld starts from the full current definition. A second
  // call on the same table would select the column that the first call had removed, and fail.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> byTable;
  for (const auto& c : columns) byTable[{c.kind, c.table}].push_back(c.column);
  for (const auto& [key, names] : byTable) {
    // The standards master comes round once for each of its five tables. By then the tables
    // handled earlier are complete again, so each upgrade meets one old table among current ones.
    auto db = open(key.first);
    makeOld(db, key.first, key.second, names);
    // Proves that the columns are really gone before the upgrade. Without this, a makeOld that did
    // nothing would let the test pass.
    for (const auto& n : names) ASSERT_FALSE(db.columnExists(key.second, n)) << key.second << "." << n;
    estimator::data::upgrade(db, key.first);
  }
  // A second pass over new connections, so the columns are looked for in the file and not in the
  // state of the connection that upgraded it.
  for (const auto& c : columns) {
    SCOPED_TRACE(c.table + "." + c.column);
    auto db = open(c.kind);
    ASSERT_TRUE(db.columnExists(c.table, c.column));
    // LIMIT 0 fetches no row, yet the statement still knows the declared type of its column, so
    // this works on an empty table too.
    const auto rows = db.query("SELECT \"" + c.column + "\" FROM \"" + c.table + "\" LIMIT 0");
    ASSERT_EQ(rows.declaredTypes().size(), 1u);
    std::string type = rows.declaredTypes()[0];
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can take.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    // Only the beginning has to match, so a declaration may carry more text after the type. The
    // closing bracket still keeps varchar(3) from matching varchar(30).
    EXPECT_EQ(type.substr(0, c.type.size()), c.type);
  }
}

TEST_F(OldMaster, LeavesADerivedTextLongerThanItsColumnEmpty) {
  const std::string kind = "ＲＣ部位別基準マスター";
  auto db = open(kind);
  makeOld(db, kind, "梁基準２", addedColumns(kind, "梁基準２"));
  // 1.2 becomes '1200', four characters for a varchar(3) column. Cutting it to '120' would give a
  // plausible but wrong length.
  db.exec("UPDATE 梁基準 SET 大上継手タイプ = 3, 大上継手長さ = 1.2");
  estimator::data::upgrade(db, kind);
  // The text that does not fit is left Null in all five rows. The second column of the pair has a
  // fixed fill and is not affected by that.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 大梁ハンチ定着１ IS NULL"), 5);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 大梁ハンチ定着２ = '0'"), 5);
}

TEST_F(OldMaster, CalculationConditionsGetTheirFlags) {
  auto db = open("ＲＣ基本情報");
  makeOld(db, "ＲＣ基本情報", "計算情報", addedColumns("ＲＣ基本情報", "計算情報"));
  estimator::data::upgrade(db, "ＲＣ基本情報");
  // Here count reads the flag itself, not a number of rows: this flag starts as 1, while the two
  // added up below start as 0.
  EXPECT_EQ(count(db, "SELECT 基礎梁ハンチ長フラグ FROM 計算情報"), 1);
  EXPECT_EQ(count(db, "SELECT L2以外柱巾加算対象 + 梁定着計算加算フラグ FROM 計算情報"), 0);
  // The last name in the table must be that of the last column added, which fails if the steps run
  // in another order.
  EXPECT_EQ(db.columnNames("計算情報").back(), "L2以外柱巾加算対象");
}

TEST_F(OldMaster, AMissingInternationalTableIsCreatedAndFilled) {
  auto db = open("ＲＣ単重マスター");
  // The whole table goes, so the step has to create it and load its 4550 rows, not merely add what
  // is missing.
  db.exec("DROP TABLE 国際単重");
  estimator::data::upgrade(db, "ＲＣ単重マスター");
  EXPECT_EQ(count(db, "SELECT count(*) FROM 国際単重"), 4550);
  auto names = open("ＲＣ名称マスター");
  names.exec("DROP TABLE 国名称");
  // Here the table stays and lacks one row. The upgrade must notice the single gap and put that
  // item back.
  names.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = 25");
  estimator::data::upgrade(names, "ＲＣ名称マスター");
  EXPECT_EQ(count(names, "SELECT count(*) FROM 国名称"), 5);
  EXPECT_EQ(asText(names.query("SELECT 旧名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = 25")[0][0]), "RB");
}

TEST_F(OldMaster, ErrorDefinitionsAreCompletedWithoutRewordingTheCompanys) {
  auto db = open("ＲＣエラーファイル");
  // Three cases are prepared: definitions that are missing, definitions the company has reworded,
  // and one with an outdated wording that the upgrade is to replace.
  db.exec("DELETE FROM エラーＦ WHERE エラーNO IN ('C20712', 'S21395', 'A50010')");
  db.exec("UPDATE エラーＦ SET メッセージ = '社内' WHERE エラーNO IN ('W10400', 'A50020')");
  db.exec("UPDATE エラーＦ SET メッセージ = '古い文言' WHERE エラーNO = 'S11181'");
  estimator::data::upgrade(db, "ＲＣエラーファイル");
  EXPECT_EQ(count(db, "SELECT count(*) FROM エラーＦ WHERE エラーNO IN ('C20712', 'S21395', 'A50010')"), 3);
  EXPECT_EQ(asText(db.query("SELECT メッセージ FROM エラーＦ WHERE エラーNO = 'W10400'")[0][0]), "社内");
  EXPECT_EQ(asText(db.query("SELECT メッセージ FROM エラーＦ WHERE エラーNO = 'A50020'")[0][0]), "社内");
  // S11181 is not among refreshedErrorCodes, yet its message is replaced: it has a correction
  // apart from that list.
  EXPECT_EQ(asText(db.query("SELECT メッセージ FROM エラーＦ WHERE エラーNO = 'S11181'")[0][0]), "床種別エラー");
  // The three deleted rows are back and the reworded ones were changed in place, so the total is
  // that of the shipped list, without doubles.
  EXPECT_EQ(count(db, "SELECT count(*) FROM エラーＦ"), 3752);
}

// The definitions reworded by the releases come back to the shipped wording at every upgrade,
// one row each, whatever the table held for them; every other row stays as it was.
TEST_F(OldMaster, ReworkedErrorDefinitionsAreRewrittenToTheShippedWording) {
  auto db = open("ＲＣエラーファイル");
  // Two listed codes are removed altogether: rewriting has to insert a row where there is none to
  // update.
  db.exec("DELETE FROM エラーＦ WHERE エラーNO IN ('B10826', 'Z91337')");
  // B10825 and S90725 are on the list of reworked codes, W10400 and S11236 are not. All four get
  // the same change, so any difference afterwards comes from the list alone.
  db.exec("UPDATE エラーＦ SET メッセージ = '社内', レベル = 'W' WHERE エラーNO IN ('B10825', 'S90725', 'W10400', 'S11236')");
  db.exec("UPDATE エラーＦ SET メッセージ = 'x' WHERE エラーNO = 'B90500'");
  estimator::data::upgrade(db, "ＲＣエラーファイル");
  const auto text = [&](const char* code, const char* column) {
    // A column name cannot be bound as a parameter, so it is joined into the statement, while the
    // code is bound. The first row is taken at once, so the code has to exist.
    return asText(db.query(std::string("SELECT ") + column + " FROM エラーＦ WHERE エラーNO = ?1", {std::string(code)})[0][0]);
  };
  EXPECT_EQ(text("B10825", "メッセージ"), "断面寸法高さ③エラー");
  EXPECT_EQ(text("B10825", "レベル"), "E");
  EXPECT_EQ(text("B10826", "対処"), "形状が\"I\",\"J\"以外の場は空白にする");
  EXPECT_EQ(text("Z91337", "メッセージ"), "真数ピッチに入力がある");
  EXPECT_EQ(text("S90725", "レベル"), "W");
  // The blank at the end belongs to the shipped wording. Trimming it here would make the
  // comparison fail.
  EXPECT_EQ(text("B90500", "メッセージ"), "勾配基礎短辺エラー ");
  EXPECT_EQ(text("B20030", "カラム"), "11-13");
  // Outside the list: the company's wording and level stay.
  EXPECT_EQ(text("W10400", "メッセージ"), "社内");
  EXPECT_EQ(text("S11236", "メッセージ"), "社内");
  EXPECT_EQ(text("S11236", "レベル"), "W");
  // Rewriting must neither lose a definition nor leave the old row beside the new one.
  EXPECT_EQ(count(db, "SELECT count(*) FROM エラーＦ"), 3752);
  EXPECT_TRUE(estimator::data::errorDefinitionsRefreshed(db));
  // Up to date now: a second upgrade runs no step of it.
  EXPECT_TRUE(estimator::data::dueSteps(db, "ＲＣエラーファイル").empty());
}

// A master of the release before the floor standard's width-stop pitch was checked: S79950 is
// not there and S79940 speaks of a blank diameter only. The upgrade adds the one and brings the
// other to the wording that names a 0 too, as the slab bar pass now lists both cases under it.
TEST_F(OldMaster, TheWidthStopDefinitionsOfTheSlabBarPassComeInTheShippedWording) {
  auto db = open("ＲＣエラーファイル");
  db.exec("DELETE FROM エラーＦ WHERE エラーNO = 'S79950'");
  db.exec("UPDATE エラーＦ SET メッセージ = '床基準の巾止径が空白です（巾止筋を計算しません）' WHERE エラーNO = 'S79940'");
  estimator::data::upgrade(db, "ＲＣエラーファイル");
  const auto row = [&](const char* code) {
    // Goes through all rows found for the code. A second row would add an element and a missing
    // one would leave the list empty, so comparing with a single text also checks that there is
    // exactly one.
    const auto rows = db.query("SELECT レベル, メッセージ, 対処, 項目名 FROM エラーＦ WHERE エラーNO = ?1", {std::string(code)});
    std::vector<std::string> out;
    for (const auto& r : rows)
      out.push_back(asText(r[0]) + "|" + asText(r[1]) + "|" + asText(r[2]) + "|" + asText(r[3]));
    return out;
  };
  EXPECT_EQ(row("S79940"), std::vector<std::string>{"W|床基準の巾止径が空白か０です（巾止筋を計算しません）|床基準の巾止筋の径を入力|巾止径"});
  EXPECT_EQ(row("S79950"),
            std::vector<std::string>{"W|床基準の巾止ピッチが空白か０です（巾止筋を計算しません）|床基準の巾止筋のピッチを入力|巾止ピッチ"});
  EXPECT_EQ(count(db, "SELECT count(*) FROM エラーＦ"), 3752);
  for (const auto& r : estimator::data::upgrade(db, "ＲＣエラーファイル")) EXPECT_FALSE(r.ran) << r.description;
}

TEST(ErrorRefresh, NamesTheReworkedDefinitionsInOrder) {
  const auto& codes = estimator::data::refreshedErrorCodes();
  // Pins the list by its size and both ends. A code added to it or taken out needs this number
  // changed as well.
  ASSERT_EQ(codes.size(), 213u);
  EXPECT_EQ(codes.front(), "A00900");
  EXPECT_EQ(codes.back(), "Z91337");
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  // These codes must stay off the list, or the upgrade would overwrite the company's own wording
  // of them at the next refresh.
  for (const char* outside : {"S11181", "G50710", "S11236", "S21394", "S21395", "W10400", "W10420"})
    EXPECT_EQ(std::count(codes.begin(), codes.end(), outside), 0) << outside;
}

TEST_F(OldMaster, RetypeRebuildsTheTableKeepingItsRows) {
  auto db = open("ＲＣ単位マスター");
  // Written by hand instead of through makeOld, because the old table needs its primary key and
  // collation. The rows pass through t while the table is made with the narrower varchar(4).
  db.execScript("CREATE TABLE t AS SELECT * FROM 単位ﾏｽﾀｰ; DROP TABLE 単位ﾏｽﾀｰ;"
                "CREATE TABLE 単位ﾏｽﾀｰ (キー tinyint NOT NULL, 単位名称 varchar(4) COLLATE jtext, PRIMARY KEY (キー));"
                "INSERT INTO 単位ﾏｽﾀｰ SELECT * FROM t; DROP TABLE t;");
  // This kind has no steps of its own, so the test hands its own list to runSteps.
  const std::vector<estimator::data::Step> steps = {estimator::data::Retype{"単位ﾏｽﾀｰ", "単位名称", "varchar(8)"}};
  auto first = estimator::data::runSteps(db, "ＲＣ単位マスター", steps);
  EXPECT_TRUE(first[0].ran);
  EXPECT_EQ(db.declaredType("単位ﾏｽﾀｰ", "単位名称"), "varchar(8)");
  EXPECT_EQ(count(db, "SELECT count(*) FROM 単位ﾏｽﾀｰ"), 99);
  // Looks at a value as well as the row count: the rebuild has to carry the contents over by
  // column, here a non-ASCII unit name.
  EXPECT_EQ(asText(db.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 2")[0][0]), "㎡");
  // A retype counts as done once the declared type matches, so the second run leaves the table
  // alone.
  EXPECT_FALSE(estimator::data::runSteps(db, "ＲＣ単位マスター", steps)[0].ran);
}

// Reads in binary mode, so that no line-end translation hides a difference. A file that cannot be
// opened gives an empty string.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(OldMaster, ARefreshWithoutADoneTestRunsOnceAndTheLevelIsNeverLowered) {
  const std::string kind = "ＲＣ単位マスター";  // no steps of its own: level 0
  auto db = open(kind);
  int first = 0, second = 0;
  // Has no done test, so the recorded level alone decides whether it runs. The counter shows how
  // often it really did.
  const estimator::data::Refresh a{"first", [&](platform::db::Connection&) { ++first; }};
  const estimator::data::Refresh b{"second", [&](platform::db::Connection&) { ++second; }};
  const std::vector<estimator::data::Step> one = {a}, two = {a, b};
  EXPECT_TRUE(estimator::data::runSteps(db, kind, one)[0].ran);
  // The level is the number of steps from the start of the list that have been made. That is why
  // new steps may only join at the end: one put in the middle would shift the others and be taken
  // for done.
  EXPECT_EQ(estimator::data::recordedLevel(db), 1);
  const std::string bytes = bytesOf(tests::data::fileOf(root_, kind));
  EXPECT_FALSE(estimator::data::runSteps(db, kind, one)[0].ran);
  EXPECT_EQ(bytesOf(tests::data::fileOf(root_, kind)), bytes);  // nothing due: nothing written
  // With level 1 recorded, the first of the two steps is skipped and the second runs, which brings
  // the level to 2.
  const auto ran = estimator::data::runSteps(db, kind, two);  // a step joins the end of the list
  EXPECT_FALSE(ran[0].ran);
  EXPECT_TRUE(ran[1].ran);
  EXPECT_EQ(estimator::data::recordedLevel(db), 2);
  // A program with a shorter list opens the database again. Writing 1 here would make the second
  // step run a further time later on.
  estimator::data::runSteps(db, kind, one);
  EXPECT_EQ(estimator::data::recordedLevel(db), 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(OldMaster, AFailingStepKeepsTheStepsBeforeItAndRunsAgainAlone) {
  const std::string kind = "ＲＣ単位マスター";
  auto db = open(kind);
  bool broken = true;
  const std::vector<estimator::data::Step> steps = {
      estimator::data::Refresh{"rename unit 1",
                               [](platform::db::Connection& c) { c.exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = 'A' WHERE キー = 1"); }},
      estimator::data::Refresh{"rename unit 2", [&](platform::db::Connection& c) {
                                 // The change is made before the throw, so that there is something
                                 // to roll back.
                                 c.exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = 'B' WHERE キー = 2");
                                 // broken is captured by reference. The same list can therefore
                                 // fail in the first run and succeed in the second.
                                 if (broken) throw std::runtime_error("broken step");
                               }}};
  EXPECT_THROW(estimator::data::runSteps(db, kind, steps), std::runtime_error);
  // The first step has been recorded although the run as a whole threw: each step is completed on
  // its own.
  EXPECT_EQ(estimator::data::recordedLevel(db), 1);
  EXPECT_EQ(asText(db.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1")[0][0]), "A");
  EXPECT_NE(asText(db.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 2")[0][0]), "B");
  broken = false;
  // A probe: if the first step ran again it would turn 'Z' back into 'A'.
  db.exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = 'Z' WHERE キー = 1");
  const auto again = estimator::data::runSteps(db, kind, steps);
  EXPECT_FALSE(again[0].ran);
  EXPECT_TRUE(again[1].ran);
  EXPECT_EQ(asText(db.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1")[0][0]), "Z");
  EXPECT_EQ(asText(db.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 2")[0][0]), "B");
  EXPECT_EQ(estimator::data::recordedLevel(db), 2);
}

TEST_F(OldMaster, RefreshesWithADoneTestRunWhenTheirRowsAreMissingOnly) {
  auto db = open("ＲＣ基本情報");
  EXPECT_EQ(estimator::data::dueSteps(db, "ＲＣ基本情報"), std::vector<std::string>{});
  // The recorded level still says that everything is done. The step becomes due only because its
  // done test looks at the rows.
  db.exec("UPDATE 計算情報 SET 梁定着計算加算フラグ = NULL");
  EXPECT_EQ(estimator::data::dueSteps(db, "ＲＣ基本情報"),
            std::vector<std::string>{"refresh 計算情報.梁定着計算加算フラグ Null → 0"});
  estimator::data::upgrade(db, "ＲＣ基本情報");
  EXPECT_EQ(count(db, "SELECT count(*) FROM 計算情報 WHERE 梁定着計算加算フラグ = 0"), 1);
  EXPECT_EQ(estimator::data::dueSteps(db, "ＲＣ基本情報"), std::vector<std::string>{});
}

// ---- projects of the older layouts ------------------------------------------------------

// Every column of every table with its declared type and default, for comparing layouts.
std::map<std::string, std::string> layoutOf(platform::db::Connection& db) {
  // The key is a table, or table.column. A money column without a default reads "money default -".
  // The map sorts by name, so two layouts compare equal whatever the order of their columns.
  std::map<std::string, std::string> out;
  for (const auto& t : db.tableNames()) {
    out[t] = "table";
    for (auto row : db.query("SELECT name, type, dflt_value, \"notnull\" FROM pragma_table_info(?1)", {t}))
      out[t + "." + asText(row[0])] = asText(row[1]) + " default " +
                                      (platform::db::isNull(row[2]) ? std::string("-") : asText(row[2])) +
                                      (platform::db::asInt(row[3]) ? " not null" : "");
  }
  return out;
}

// Works on the project template in a private copy of the shared root, since these tests turn the
// file itself into an older project. kind_ is set when the fixture is constructed, before SetUp
// uses it to find the file.
class OldProject : public ::testing::Test {
 protected:
  void SetUp() override {
    tests::data::copySharedRoot(root_);
    file_ = tests::data::fileOf(root_, kind_);
  }
  platform::db::Connection open() { return platform::db::Connection::openFile(file_, true); }
  // The template as a release before every later addition had it: the added columns and the
  // created tables are not there, the star lengths of the beam index are text.
  void makeOlderLayout(platform::db::Connection& db) {
    // Collected first and applied afterwards: makeOld may run only once per table, so it needs all
    // the columns to leave out in one call.
    std::map<std::string, std::vector<std::string>> columns;
    for (const auto& step : estimator::data::upgradeSteps(kind_)) {
      for (const auto& a : estimator::data::addedColumns(step)) columns[a.table].push_back(a.column);
      // Tables created by a step are dropped at once. Columns that other steps add to such a table
      // are still collected, which is why the loop below asks whether the table exists.
      if (const auto* c = std::get_if<estimator::data::CreateTable>(&step); c && db.tableExists(c->table))
        db.exec("DROP TABLE \"" + c->table + "\"");
    }
    std::map<std::string, std::string> star;
    for (const char* c : {"スター外端長さ_外周", "スター中央長さ_外周", "スター内端長さ_外周", "スター外端長さ_内周",
                          "スター中央長さ_内周", "スター内端長さ_内周"})
      star[c] = "varchar(5)";
    for (const auto& [table, without] : columns)
      if (db.tableExists(table)) makeOld(db, kind_, table, without, table == "梁リスト索引" ? star : std::map<std::string, std::string>{});
    // Covers the case that no step adds a column to the beam index: it would not be in the map,
    // and its lengths would stay money.
    if (columns.find("梁リスト索引") == columns.end()) makeOld(db, kind_, "梁リスト索引", {}, star);
    // Comes last, so that the rows are inserted into the old layout and have to be filled by the
    // upgrade.
    standardsRows(db);
  }
  // The one row of each standards table that a project holds (the template has none).
  static void standardsRows(platform::db::Connection& db) {
    // Only the key is given, so the other columns hold their defaults or Null.
    for (const char* t : {"基礎基準", "柱基準", "床基準", "壁基準", "梁基準", "梁基準２", "印刷情報"})
      db.exec(std::string("INSERT INTO \"") + t + "\" (キー) VALUES (1)");
  }
  tests::TempDir dir_;
  fs::path root_ = dir_ / "root";
  fs::path file_;
  const std::string kind_{estimator::data::templateName()};
};

TEST_F(OldProject, ACurrentProjectIsNotWritten) {
  auto db = open();
  EXPECT_EQ(estimator::data::dueSteps(db, kind_), std::vector<std::string>{});
  // Compares the bytes of the file, not its rows: rewriting the same values or a mark would also
  // count as a write.
  const std::string before = bytesOf(file_);
  for (const auto& r : estimator::data::upgrade(db, kind_)) EXPECT_FALSE(r.ran) << r.description;
  EXPECT_EQ(bytesOf(file_), before);
}

TEST_F(OldProject, AnOlderLayoutIsBroughtToTheTemplatesWithItsRowsFilled) {
  std::map<std::string, std::string> fresh;
  {
    // The target layout is read before the template is made old, and this connection is closed at
    // the end of the block, before the file is opened again.
    auto current = open();
    fresh = layoutOf(current);
  }
  auto db = open();
  makeOlderLayout(db);
  // Two samples, a created table and an added column, confirm that the layout is really old before
  // anything is concluded from the upgrade.
  ASSERT_FALSE(db.tableExists("外構計算"));
  ASSERT_FALSE(db.columnExists("柱リスト", "拘束筋材種"));
  // Type 1 with symbol '3' has to give 'S3'.
  db.exec("UPDATE 柱基準 SET 定着タイプ = 1, 定着記号 = '3'");
  // 0.75 gives '750' for the 大上 group. Type 0 for the 小上 group falls back to 'S1', so both
  // derivations can be told apart in one row.
  db.exec("UPDATE 梁基準 SET 大上継手タイプ = 3, 大上継手長さ = 0.75, 小上継手タイプ = 0");
  db.exec("INSERT INTO 柱リスト (キー) VALUES (1)");
  db.exec("INSERT INTO 床１本拾い (キー) VALUES (1)");
  db.exec("INSERT INTO 床１本拾い1 (キー) VALUES (1)");
  db.exec("INSERT INTO 基礎リスト (キー) VALUES (1)");
  db.exec("INSERT INTO 梁リスト索引 (部位コード, スター外端長さ_外周) VALUES (1, '1.5')");
  // The project's bar names as an older release copied them: the later items missing.
  db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (1, 1, 'ﾍﾞｰｽ筋', 'ﾍﾞｰｽ筋')");
  estimator::data::upgrade(db, kind_);

  EXPECT_EQ(layoutOf(db), fresh);  // names, types and defaults of every table and column
  EXPECT_EQ(count(db, "SELECT count(*) FROM 柱基準 WHERE 最下階一般定着 = 'S3'"), 1);
  // Five columns follow the 大上 group and two the 小上 group, the foundation beams using the same
  // sources as the others.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 基礎大梁ハンチ定着１ = '750' AND 大梁ハンチ定着１ = '750' AND "
                      "縦補強１継手１ = '750' AND 縦補強２継手１ = '750' AND 横補強継手１ = '750' AND "
                      "基礎小梁ハンチ定着１ = 'S1' AND 小梁ハンチ定着１ = 'S1'"),
            1);
  // The blanks are as many as the column is wide, from one to four, so that the text has its full
  // width.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 柱リスト WHERE 拘束筋材種 = ' ' AND 拘束筋径 = '  ' AND 拘束筋ピッチ = '   ' "
                      "AND 拘束筋長さ = '    ' AND 拘束筋本数 = '  '"),
            1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 床１本拾い WHERE 構造土間 = ' '"), 1);
  // The sister table gets the column as well but no fill: its existing row stays Null.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 床１本拾い1 WHERE 構造土間 IS NULL"), 1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 基礎リスト WHERE ハカマ減指示 = ' ' AND 外周余長１ = '   '"), 1);
  // Compared with the number of all rows in the table, so it holds for any number of them.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 印刷情報 WHERE 地上地下基礎別 = 0 AND 外構躯体区分Ｅ = 0"),
            count(db, "SELECT count(*) FROM 印刷情報"));
  // The star lengths are money now, the value kept as a number.
  EXPECT_EQ(db.declaredType("梁リスト索引", "スター外端長さ_外周"), "money");
  // The text '1.5' was converted when it moved into the money column; it must come back as a
  // number.
  EXPECT_EQ(platform::db::asDouble(db.query("SELECT スター外端長さ_外周 FROM 梁リスト索引")[0][0]), 1.5);
  // The exterior-works names 外構01 to 外構20, and the created tables' column defaults.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 物件概要３外構"), 20);
  EXPECT_EQ(asText(db.query("SELECT 名称 FROM 物件概要３外構 WHERE 外構コード = 80")[0][0]), "外構01");
  EXPECT_EQ(asText(db.query("SELECT 名称 FROM 物件概要３外構 WHERE 外構コード = 99")[0][0]), "外構20");
  // Gives nothing but the serial number, so that the row shows what the created table puts into
  // the other columns by itself.
  db.exec("INSERT INTO 外構計算 (連番) VALUES (1)");
  EXPECT_EQ(count(db, "SELECT 部位コード + 定着長さ左 + 定着長さ右 FROM 外構計算"), 0);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 外構計算 WHERE 記号 IS NULL AND 機械式数量 IS NULL"), 1);
  EXPECT_EQ(asText(db.query("SELECT 旧名称 FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 = 65")[0][0]), "SHB");
  EXPECT_EQ(estimator::data::dueSteps(db, kind_), std::vector<std::string>{});
}

// On a project of an older layout every listed column's fill goes into its Null cells, also
// where the column was there already; a current project's Null cells are left as they are.
TEST_F(OldProject, AColumnThatIsThereHasItsNullCellsFilledOnAnOlderLayout) {
  struct Case {
    const char* table;
    const char* column;
    const char* filled;  // the cell afterwards, as text, on an older layout
  };
  // Covers blanks of different width, a number, and with 最下階一般定着 a text derived from another
  // column of the same row.
  const Case cases[] = {{"柱リスト", "拘束筋材種", " "},   {"柱リスト", "拘束筋本数", "  "},
                        {"基礎リスト", "ハカマ減指示", " "}, {"基礎リスト", "外周余長１", "   "},
                        {"印刷情報", "地上地下基礎別", "0"}, {"柱基準", "最下階一般定着", "S3"}};
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "older" : "current");
    // Each round has its own copy, or the second would start from the project that the first had
    // upgraded.
    tests::TempDir d;
    tests::data::copySharedRoot(d / "root");
    const fs::path file = tests::data::fileOf(d / "root", kind_);
    auto db = platform::db::Connection::openFile(file, true);
    // Lacking both columns of 計算 marks the project as an older layout. The tables under test keep
    // their columns, so it is the fill that is tested and not the adding.
    if (older) makeOld(db, kind_, "計算", {"構造土間フラグ", "階コード元"});
    standardsRows(db);
    db.exec("UPDATE 柱基準 SET 定着タイプ = 1, 定着記号 = '3'");
    db.exec("INSERT INTO 柱リスト (キー) VALUES (1)");
    db.exec("INSERT INTO 基礎リスト (キー) VALUES (1)");
    // The Nulls are written explicitly, since the inserted rows may have received column defaults.
    for (const auto& c : cases) db.exec(std::string("UPDATE \"") + c.table + "\" SET \"" + c.column + "\" = NULL");
    estimator::data::upgrade(db, kind_);
    for (const auto& c : cases) {
      const auto v = db.query(std::string("SELECT \"") + c.column + "\" FROM \"" + c.table + "\"")[0][0];
      // Same rows, same Nulls: only the layout found at the start decides between filling and
      // leaving alone.
      if (older)
        EXPECT_EQ(asText(v), c.filled) << c.table << "." << c.column;
      else
        EXPECT_TRUE(platform::db::isNull(v)) << c.table << "." << c.column;
    }
  }
}

// A step that fails after the layout's marker was made still leaves the Null cells of the
// columns there filled: the next opening no longer sees an older layout.
TEST_F(OldProject, AFailureAfterTheMarkerStillFillsTheNullCells) {
  auto db = open();
  makeOld(db, kind_, "計算", {"構造土間フラグ", "階コード元"});
  // Puts one length back to text, so that a retype is due and can be made to fail.
  makeOld(db, kind_, "梁リスト索引", {}, {{"スター外端長さ_外周", "varchar(5)"}});
  db.exec("CREATE TABLE 梁リスト索引__retype (x int)");  // the retype cannot be made
  db.exec("INSERT INTO 柱リスト (キー) VALUES (1)");
  db.exec("UPDATE 柱リスト SET 拘束筋材種 = NULL");
  EXPECT_THROW(estimator::data::upgrade(db, kind_), std::runtime_error);
  // The marker column was made before the failing step. A later run would find it and take the
  // project for a current one, so fills put off until then would never be made.
  EXPECT_TRUE(db.columnExists("計算", "階コード元"));
  // The blank is there although upgrade threw, so the filling does not depend on all steps
  // succeeding.
  EXPECT_EQ(asText(db.query("SELECT 拘束筋材種 FROM 柱リスト")[0][0]), " ");
}

// An older project whose bar names are empty gets the names of the list, the later items among
// them; a current project's empty list (a template's) stays empty.
TEST_F(OldProject, AnOlderProjectsEmptyBarNamesGetTheList) {
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older ? "older" : "current");
    tests::TempDir d;
    tests::data::copySharedRoot(d / "root");
    auto db = platform::db::Connection::openFile(tests::data::fileOf(d / "root", kind_), true);
    // As above, the two missing columns of 計算 are all that makes the project an older one; the bar
    // names are emptied in both rounds.
    if (older) makeOld(db, kind_, "計算", {"構造土間フラグ", "階コード元"});
    db.exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::upgrade(db, kind_);
    if (!older) {
      EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称"), 0);
      continue;
    }
    EXPECT_EQ(asText(db.query("SELECT 旧名称 FROM 計算書鉄筋名称 WHERE 部位コード = 9 AND 番号 = 65")[0][0]), "SHB");
    // A single restored item would satisfy the line above, so the size of the list is checked too.
    EXPECT_GT(count(db, "SELECT count(*) FROM 計算書鉄筋名称"), 11);
    EXPECT_EQ(estimator::data::dueSteps(db, kind_), std::vector<std::string>{});
  }
}

// A column is retyped also where its table holds a column the layout does not know: that
// column and its values stay, and the project opens.
TEST_F(OldProject, ARetypeKeepsAColumnTheLayoutDoesNotKnow) {
  struct Case {
    const char* table;
    const char* column;
    const char* oldType;
    const char* declType;
    const char* value;
    const char* key;  // the column that takes 1
  };
  // One retype turns text into a number and the other widens a text, so both conversion and plain
  // copying are covered.
  const Case cases[] = {{"梁リスト索引", "スター外端長さ_外周", "varchar(5)", "money", "1.5", "部位コード"},
                        {"外構計算", "メモ", "varchar(4)", "varchar(8)", "ab", "連番"}};
  auto db = open();
  for (const auto& c : cases) {
    makeOld(db, kind_, c.table, {}, {{c.column, c.oldType}});
    // Has to follow makeOld, which rebuilds from the layout's columns alone and would drop this
    // one.
    db.exec(std::string("ALTER TABLE \"") + c.table + "\" ADD COLUMN 社内メモ varchar(6)");
    // The value is bound as text and the table has its old type at this point, so it is stored as
    // an older release would have held it.
    db.exec(std::string("INSERT INTO \"") + c.table + "\" (" + c.key + ", \"" + c.column + "\", 社内メモ) VALUES (1, ?1, 'keep')",
            {platform::db::Value(std::string(c.value))});
  }
  estimator::data::upgrade(db, kind_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(db.declaredType(c.table, c.column), c.declType);
    const auto row = db.query(std::string("SELECT \"") + c.column + "\", 社内メモ FROM \"" + c.table + "\"");
    ASSERT_EQ(row.size(), 1u);
    // The rebuild must take its columns from the table as found. Taken from the layout, this one
    // would vanish together with its value.
    EXPECT_EQ(asText(row[0][1]), "keep");
  }
  EXPECT_EQ(platform::db::asDouble(db.query("SELECT スター外端長さ_外周 FROM 梁リスト索引")[0][0]), 1.5);
  EXPECT_EQ(asText(db.query("SELECT メモ FROM 外構計算")[0][0]), "ab");
}

TEST_F(OldProject, WithoutStandardsRowsTheDerivedTextsAreEmpty) {
  auto db = open();
  makeOlderLayout(db);
  // makeOlderLayout has just put one row into each standards table. The two sources are emptied
  // again, while 梁基準２ keeps the row that is to be filled.
  db.exec("DELETE FROM 柱基準");
  db.exec("DELETE FROM 梁基準");
  estimator::data::upgrade(db, kind_);
  // A missing source row gives an empty text, unlike a text too long for its column, which is left
  // Null.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 大梁ハンチ定着１ = '' AND 縦補強１継手１ = '' AND "
                      "小梁ハンチ定着１ = ''"),
            1);
}

// The intermediate release held the structural-slab flag of the results but not the storey of
// origin; its floor haunch columns, some standards and three tables were of another make.
TEST_F(OldProject, TheIntermediateReleaseLosesItsVersionsOfTheLaterColumnsAndTables) {
  auto db = open();
  // Only the storey of origin is missing and the structural-slab flag stays. That pair is how the
  // intermediate release is told from the older ones, which lack both.
  makeOld(db, kind_, "計算", {"階コード元"});
  standardsRows(db);
  // Values in columns that this release had in another form. They must not survive, so they are
  // chosen to differ from the blanks expected below.
  db.exec("INSERT INTO 床一般リスト (キー, 短辺ハンチ形状, 端部範囲, 構造土間) VALUES (1, 'X', 'ABCD', '1')");
  db.exec("UPDATE 壁基準 SET 床補強ピッチ = 250, 床補強長さ１ = 'S9'");
  // The stale text 'old' must give way to the one derived from type 2 and multiple 35, which is
  // '35D'.
  db.exec("UPDATE 柱基準 SET 定着タイプ = 2, 定着径倍 = 35, 最下階一般定着 = 'old'");
  db.exec("UPDATE 物件概要３外構 SET 名称 = '自社名'");
  db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '門扉')");
  // A row in each of two tables that are made anew: finding them empty afterwards shows that they
  // were dropped and not just kept.
  db.exec("INSERT INTO 外構計算 (連番) VALUES (7)");
  db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番) VALUES (1, 1, 1, 1)");
  const auto ran = estimator::data::upgrade(db, kind_);
  // The step is looked for by its description, as its place in the results is no matter here. It
  // must also have run, not only be listed.
  EXPECT_TRUE(std::any_of(ran.begin(), ran.end(), [](const auto& r) {
    return r.ran && r.description.find("intermediate release") != std::string::npos;
  }));
  EXPECT_EQ(count(db, "SELECT count(*) FROM 床一般リスト WHERE キー = 1 AND 短辺ハンチ形状 = ' ' AND 端部範囲 = '    ' "
                      "AND 構造土間 = ' ' AND 長辺ハンチつなぎ筋本数２ = '  '"),
            1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 壁基準 WHERE 床補強ピッチ = 100 AND 床補強長さ１ = '0'"), 1);
  EXPECT_EQ(asText(db.query("SELECT 最下階一般定着 FROM 柱基準")[0][0]), "35D");
  EXPECT_EQ(count(db, "SELECT count(*) FROM 外構計算"), 0);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 総合構造比率集計"), 0);
  // The project's own name for code 80 is lost with the table and replaced by the standard one,
  // unlike in the next test, where the table is kept.
  EXPECT_EQ(asText(db.query("SELECT 名称 FROM 物件概要３外構 WHERE 外構コード = 80")[0][0]), "外構01");
  EXPECT_EQ(count(db, "SELECT count(*) FROM 物件概要３外構"), 20);
  EXPECT_TRUE(db.columnExists("計算", "階コード元"));
  // Its other columns and rows are as they were; done now, nothing is dropped again.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 床一般リスト"), 1);
  EXPECT_EQ(estimator::data::dueSteps(db, kind_), std::vector<std::string>{});
}

TEST_F(OldProject, AnOlderProjectsOwnExteriorNamesStay) {
  auto db = open();
  db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (80, '門扉')");
  // Makes the upgrade have work to do without touching the exterior table. As that table exists
  // already, its one row stays and the 20 standard names are not added.
  makeOld(db, kind_, "柱リスト", {"拘束筋材種"});
  estimator::data::upgrade(db, kind_);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 物件概要３外構"), 1);
}

// A step that cannot be made is rolled back alone, named, and the upgrade stops there: the
// steps before it stay made, the project is not taken for current.
TEST_F(OldProject, AFailingStepIsNamedAndStopsTheUpgrade) {
  auto db = open();
  makeOlderLayout(db);
  db.exec("CREATE TABLE 梁リスト索引__retype (x int)");  // the retype's work table is taken: it cannot be made
  // Caught by hand instead of with EXPECT_THROW, because the message has to name the step that
  // failed.
  try {
    estimator::data::upgrade(db, kind_);
    FAIL() << "the upgrade went through";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("retype 梁リスト索引.スター外端長さ_外周"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(db.columnExists("計算", "階コード元"));  // made before it
  EXPECT_TRUE(db.tableExists("総合構造比率集計"));
  // The failed retype left the column as it was, so the step can be tried again on unchanged data.
  EXPECT_EQ(db.declaredType("梁リスト索引", "スター外端長さ_外周"), "varchar(5)");
  const auto due = estimator::data::dueSteps(db, kind_);
  ASSERT_FALSE(due.empty());
  // The failed step heads the list of due steps, so the next upgrade goes on exactly there.
  EXPECT_EQ(due.front(), "retype 梁リスト索引.スター外端長さ_外周 money");
}

// The inputs are database values, since any of them may be Null in a row. An empty optional stands
// for no text at all, which is not the same as ''.
struct AnchorTextCase {
  Value type, symbol, multiple, length;
  std::optional<std::string> text;
};

TEST(AnchorText, FollowsTheTypeOfTheGroup) {
  // Type 1 gives S and the trimmed symbol, type 2 the multiple and D, type 3 the length times
  // 1000, so 0.45 gives "450". A Null length gives no text, and type 0 or Null falls back to "S1".
  const AnchorTextCase cases[] = {
      {std::int64_t{1}, std::string("2"), std::int64_t{0}, 0.0, "S2"},
      {std::int64_t{1}, std::string(" 3 "), std::int64_t{0}, 0.0, "S3"},
      {std::int64_t{2}, std::string(" "), std::int64_t{40}, 0.0, "40D"},
      {std::int64_t{3}, std::string(" "), std::int64_t{0}, 0.45, "450"},
      {std::int64_t{3}, std::string(" "), std::int64_t{0}, 0.8, "800"},
      {std::int64_t{3}, std::string(" "), std::int64_t{0}, platform::db::Null{}, std::nullopt},
      {std::int64_t{0}, std::string(" "), std::int64_t{0}, 0.0, "S1"},
      {platform::db::Null{}, std::string(" "), std::int64_t{0}, 0.0, "S1"},
  };
  for (const auto& c : cases) EXPECT_EQ(estimator::data::anchorText(c.type, c.symbol, c.multiple, c.length), c.text);
}

}  // namespace

namespace {

TEST_F(OldMaster, AnOldProjectGetsTheEarthworkWorkTablesAndTheirLaterColumns) {
  const std::string kind(estimator::data::templateName());
  auto db = open(kind);
  // Two tables are missing altogether and two lack their later columns, so creating and extending
  // are tested in the same upgrade.
  db.exec("DROP TABLE 土工事総掘ＣＳＶ");
  db.exec("DROP TABLE 土工事すきとりＣＳＶ");
  makeOld(db, kind, "土工事基礎ＣＳＶ", addedColumns(kind, "土工事基礎ＣＳＶ"));
  makeOld(db, kind, "土工事連続基礎ＣＳＶ", addedColumns(kind, "土工事連続基礎ＣＳＶ"));
  // Inserted while the table is still old, so that the later columns of this row can only get
  // their values from the upgrade.
  db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分) VALUES (1, 0)");
  estimator::data::upgrade(db, kind);
  for (const char* t : {"土工事総掘ＣＳＶ", "土工事すきとりＣＳＶ", "土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ"}) {
    SCOPED_TRACE(t);
    const auto def = estimator::data::tableDefinition(kind, t);
    std::vector<std::string> expected, actual;
    for (const auto& c : def->columns) expected.push_back(nameKey(c.name));
    for (const auto& c : db.columnNames(t)) actual.push_back(nameKey(c));
    // Holds for the created tables and the extended ones alike: both must end with the column
    // order of the schema file.
    EXPECT_EQ(actual, expected);
  }
  // The end texts of an existing row read empty, as a row the import stores has them.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 土工事基礎ＣＳＶ WHERE 芯寸法 = '' AND 左端部タイプ = '' AND 柱Ｘ寸法 IS NULL"), 1);
  for (const auto& r : estimator::data::upgrade(db, kind)) EXPECT_FALSE(r.ran) << r.description;
}

}  // namespace
