// Input the calculation cannot use, through `vudadi-batch calculate` on a small building (storeys
// F, 1 and 2, column C1 and girder G1): each bad value is refused before a quantity is written
// (by a check's error row, or by the step naming the field, the mark and the storey), the
// reference project's dump stays as it was, and a skipped take-off row is listed and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "bench/calc_projects.h"
#include "estimator/app/batch/batch_command.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace bad_input {
namespace {

using namespace estimator::app::batch;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kName = tests::ServerFixture::kProjectName;

Fields with(Fields base, const Fields& changes) {
  for (const auto& [name, value] : changes) {
    bool found = false;
    for (auto& f : base)
      if (f.first == name) f.second = value, found = true;
    if (!found) base.emplace_back(name, value);
  }
  return base;
}

// The reference building, row by row: table and fields (キー and ＳＥＱ are added).
struct Row {
  const char* table;
  Fields fields;
};

std::vector<Row> building() {
  auto storey = [](const char* vertical, const char* horizontal, const char* height, const char* area, const char* concrete,
                   const char* girder, const char* slab) {
    return Row{"階基準",
               {{"区分Ａ５", "A5"}, {"階垂直", vertical}, {"階水平", horizontal}, {"階高", height}, {"面積", area},
                {"コンクリート垂直", concrete}, {"コンクリート水平", "A"}, {"基礎台数", "   "}, {"柱台数", "   "},
                {"大梁部位", "  "}, {"大梁記号寸法", girder}, {"大梁延長", "    "}, {"小梁部位", "  "},
                {"小梁記号寸法", girder}, {"小梁延長", "    "}, {"スラブ記号", slab}, {"壁延長", "    "}}};
  };
  return {
      storey("F ", "  ", "  500", "  100", "A", "       0", "       0"),
      storey(" 1", "  ", " 3500", "  100", "A", "     700", "       0"),
      storey(" 2", "  ", " 3500", "  100", "A", "     700", "       0"),
      storey("  ", "R ", "     ", "     ", " ", "        ", "        "),  // the roof
      {"柱リスト",
       {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}, {"記号", "C1      "}, {"階１", " 1"}, {"階２", " 2"}, {"コンクリート強度", "A"},
        {"型枠種別", "1"}, {"形状コード", " "}, {"断面短辺", " 600"}, {"断面長辺", " 600"}, {"主筋１材種", "1"},
        {"主筋１径", "22"}, {"主筋１本数", "12"}, {"フープ一般タイプ", "A"}, {"フープ一般材種", "1"}, {"フープ一般径", "10"},
        {"フープ一般ピッチ", "100"}, {"記号印刷", "1"}, {"柱種別", "1"}}},
      {"柱拾い", {{"区分Ｃ９", "C9"}, {"Ｔ", "T"}, {"記号", "C1      "}, {"台数", " 2"}, {"間柱", " "}}},
      {"柱拾い", {{"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C1      "}, {"階１", " 1"}, {"階２", "  "}, {"基礎高", "   0"}}},
      {"柱拾い", {{"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", "C1      "}, {"階１", " 2"}, {"階２", "  "}}},
      {"梁リスト",
       {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}, {"部位", "G "}, {"記号", "G1      "}, {"階１", " 2"}, {"階２", "  "},
        {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"梁巾", " 300"}, {"梁成", " 600"}, {"主筋１材種", "1"}, {"主筋１径", "22"},
        {"主筋１外端上１", " 2"}, {"主筋１外端下１", " 2"}, {"腹筋１本数", "  "}}},
      {"梁拾い",
       {{"区分Ｇ９", "G9"}, {"Ｔ", "T"}, {"部位", "  "}, {"記号", "X1        "}, {"階１", " 2"}, {"階２", "  "},
        {"スパン長", " 6000"}, {"梁数", "  "}}},
      {"梁拾い", {{"区分Ｇ９", "G9"}, {"Ｔ", " "}, {"部位", "G "}, {"記号", "G1        "}, {"階１", "  "}, {"階２", "  "}, {"梁数", "  "}}},
  };
}

void fill(platform::db::Connection& db, const std::vector<Row>& rows) {
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  db.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ, 主筋タイプ) VALUES (1, 'A', 'A', 'A', 0)");
  for (const char* table : {"梁基準", "梁基準２"})
    if (db.query("SELECT 1 FROM " + std::string(table)).empty()) db.exec("INSERT INTO " + std::string(table) + " (キー) VALUES (1)");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分, 鉄筋区分) VALUES ('1', 1, 1)");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1)");
  db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 10, 0.56), ('1', 22, 3.04)");
  db.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S1タイプ, S1径倍, S1長さ, S1かつ径倍, S1かつ長さ, S2タイプ, S2径倍, "
          "S2長さ, S2かつ径倍, S2かつ長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, S4かつ径倍, "
          "S4かつ長さ) VALUES ('A', '1', 2, 35, 0, 0, 0, 3, 0, 0.45, 0, 0, 2, 10, 0, 0, 0, 2, 40, 0, 0, 0)");
  for (const std::int64_t element : {6, 7})
    for (std::int64_t i = 1; i <= 40; ++i)
      db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (?1, ?2, ?3, ?3)",
              {element, i, "N" + std::to_string(i)});
  bench::columnConditions(db);
  std::map<std::string, int> keys;
  for (const Row& r : rows) {
    const int key = ++keys[r.table];
    std::string cols = "キー", params = "?1";
    std::vector<platform::db::Value> args{std::int64_t{key}};
    char seq[16];
    std::snprintf(seq, sizeof seq, "%4d", key);
    for (const auto& [name, value] : with(r.fields, {{std::string(r.table) == "階基準" ? "SEQ" : "ＳＥＱ", seq}})) {
      cols += ", " + name;
      args.emplace_back(value);
      params += ", ?" + std::to_string(args.size());
    }
    db.exec("INSERT INTO " + std::string(r.table) + " (" + cols + ") VALUES (" + params + ")", args);
  }
}

// The file's content; "" when there is none.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class BadInput : public ::testing::Test {
 protected:
  struct Result {
    int code = -1;
    std::string outcome, err, dump, errors;  // errors: "区分|SEQ|エラーNO|レベル" of each error-list row
    std::int64_t results = 0;                // rows of 計算
  };
  // A company that made a check's finding a warning (the column and beam checks' definitions
  // are company-editable): the run then reaches the step, which leaves the row out.
  void demote(const std::vector<const char*>& codes) {
    auto master = server.catalogue().open("Q80_ＲＣエラーファイル");
    for (const char* c : codes) master.exec("UPDATE エラーＦ SET レベル = 'W' WHERE エラーNO = ?1", {std::string(c)});
  }

  // The building, filled into the project, calculated.
  Result calculate(const std::vector<Row>& rows = building()) {
    {
      auto db = server.project();
      fill(db, rows);
    }
    return run();
  }
  // The project calculated as it stands.
  Result run() {
    std::filesystem::remove(dumps.path() / (std::string(kName) + ".tsv"));
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    Result r;
    r.code = runBatch({"calculate", "--root", server.root().string(), "--user", "admin", kName, "--dump", dumps.path().string()},
                      io, tests::programSteps());
    const std::string line = out.str();
    const auto a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) r.outcome = line.substr(a + 1, b - a - 1);
    r.err = err.str();
    r.dump = slurp(dumps.path() / (std::string(kName) + ".tsv"));
    auto db = server.project();
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    for (auto e : db.query("SELECT 区分, SEQ, エラーNO, レベル FROM エラーリスト ORDER BY rowid"))
      r.errors += platform::db::asText(e[0]) + "|" + platform::db::asText(e[1]) + "|" + platform::db::asText(e[2]) + "|" +
                  platform::db::asText(e[3]) + "\n";
    return r;
  }

  tests::ServerFixture server{true};
  tests::TempDir dumps;
};

TEST_F(BadInput, TheReferenceBuildingIsCalculated) {
  const Result r = calculate();
  EXPECT_EQ(r.outcome, "calculated") << r.err << r.errors;
  EXPECT_EQ(r.code, kExitCalculated);
  EXPECT_EQ(r.errors, "");
  EXPECT_NE(r.dump.find("[計算]"), std::string::npos);
  EXPECT_NE(r.dump.find("\tG1      \t"), std::string::npos) << "the girder is calculated";
  EXPECT_EQ(r.err.find("計算しなかった行"), std::string::npos) << r.err;
}

// One bad value in one field of the building, refused before any quantity is written: by a
// check's error row (input-errors) or by the step naming the field, the mark and the storey.
struct Refused {
  const char* name;
  std::size_t row;  // in building(): 4 the column list, 5 the column line header, 8 the beam list, 9 the beam line header
  const char* field;
  const char* value;
  const char* outcome;
  const char* finding;  // the first error row's "区分|SEQ|code", or a text of the failure on standard error
  int exit;
};
std::ostream& operator<<(std::ostream& os, const Refused& c) { return os << c.name; }

class RefusedInput : public BadInput, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedInput, NothingIsWrittenAndTheReferenceDumpStays) {
  const auto& c = GetParam();
  const Result reference = calculate();
  ASSERT_EQ(reference.outcome, "calculated") << reference.err;
  const auto rows = building();
  const std::string table = rows[c.row].table;
  const auto key = std::count_if(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(c.row) + 1,
                                 [&](const Row& r) { return r.table == table; });
  server.project().exec("UPDATE " + table + " SET " + c.field + " = ?1 WHERE キー = ?2", {std::string(c.value), std::int64_t{key}});
  const Result r = run();
  EXPECT_EQ(r.outcome, c.outcome) << r.err << r.errors;
  EXPECT_EQ(r.code, c.exit);
  const std::string first = r.errors.substr(0, r.errors.find('\n'));
  if (r.outcome == "input-errors")
    EXPECT_EQ(first.substr(0, first.rfind('|')), c.finding) << r.errors;
  else
    EXPECT_NE(r.err.find(c.finding), std::string::npos) << r.err;
  EXPECT_EQ(r.results, 0) << "no quantity is written";
  EXPECT_EQ(r.dump, "") << "no dump is written";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedInput,
    testing::Values(
        Refused{"short_side_text", 4, "断面短辺", "abc", "input-errors", "C1|   1|C10060", 3},
        Refused{"short_side_negative", 4, "断面短辺", "-600", "input-errors", "C1|   1|C10060", 3},
        Refused{"short_side_zero", 4, "断面短辺", "   0", "input-errors", "C1|   1|C10060", 3},
        Refused{"short_side_control", 4, "断面短辺", "\x01\x02\x03\x04", "input-errors", "C1|   1|C10060", 3},
        Refused{"main_bar_negative", 4, "主筋１径", "-2", "input-errors", "C1|   1|C10090", 3},
        Refused{"count_negative", 5, "台数", "-1", "input-errors", "C9|   1|C90130", 3},
        Refused{"count_zero", 5, "台数", " 0", "input-errors", "C9|   1|C90130", 3},
        Refused{"count_text", 5, "台数", "ab", "input-errors", "C9|   1|C90130", 3},
        // Longer than the field's two cells: refused before the column check reads it (ten digits
        // once passed the check as a number and wrapped to a negative total).
        Refused{"count_1e15", 5, "台数", "1e15", "input-errors", "C9|   1|A00900", 3},
        Refused{"count_overflow", 5, "台数", "2147483648", "input-errors", "C9|   1|A00900", 3},
        Refused{"width_text", 8, "梁巾", "abc", "input-errors", "G1|   1|G10100", 3},
        Refused{"width_negative", 8, "梁巾", "-300", "input-errors", "G1|   1|G10100", 3},
        Refused{"width_zero", 8, "梁巾", "   0", "input-errors", "G1|   1|G10100", 3},
        Refused{"span_text", 9, "スパン長", "abcde", "input-errors", "G9|   1|G90040", 3},
        Refused{"span_negative", 9, "スパン長", "-6000", "input-errors", "G9|   1|G90040", 3},
        Refused{"span_zero", 9, "スパン長", "    0", "input-errors", "G9|   1|G90040", 3},
        Refused{"short_side_ten_thousand_digits", 4, "断面短辺", [] { static const std::string s(10000, '9'); return s.c_str(); }(),
                "input-errors", "C1|   1|A00900", 3},
        Refused{"span_sixteen_digits", 9, "スパン長", "1000000000000000", "input-errors", "G9|   1|A00900", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A record whose キー another record has too (a hand-edited file): refused, never counted twice.
TEST_F(BadInput, ADuplicatedKeyIsRefused) {
  const Result reference = calculate();
  ASSERT_EQ(reference.outcome, "calculated") << reference.err;
  server.project().exec("INSERT INTO 柱拾い SELECT * FROM 柱拾い WHERE キー = 2");
  const Result r = run();
  EXPECT_EQ(r.outcome, "input-errors") << r.err << r.errors;
  EXPECT_EQ(r.errors.substr(0, r.errors.find('\n')), "C9|   2|A00910|E") << r.errors;
  EXPECT_EQ(r.results, 0);
  EXPECT_EQ(r.dump, "");
}

// A Null field is taken as the blanks the sheet stores: the run ends the same way, with the same
// error rows and the same numbers, as with the field blank.
TEST_F(BadInput, ANullFieldIsTakenAsBlank) {
  struct Field {
    const char* table;
    int key;
    const char* field;
  };
  const Field fields[] = {{"柱拾い", 1, "台数"}, {"柱拾い", 2, "基礎高"}, {"柱リスト", 1, "断面短辺"}, {"梁拾い", 1, "スパン長"},
                          {"梁リスト", 1, "腹筋１本数"}, {"柱リスト", 1, "記号"}};
  const Result reference = calculate();
  ASSERT_EQ(reference.outcome, "calculated") << reference.err;
  for (const Field& f : fields) {
    SCOPED_TRACE(std::string(f.table) + " " + f.field);
    auto db = server.project();
    const std::string before = platform::db::asText(
        db.query(std::string("SELECT ") + f.field + " FROM " + f.table + " WHERE キー = ?1", {std::int64_t{f.key}})[0][0]);
    const auto width = platform::db::asInt(db.query(std::string("SELECT length(") + f.field + ") FROM " + f.table +
                                                    " WHERE キー = ?1", {std::int64_t{f.key}})[0][0]);
    const std::string set = std::string("UPDATE ") + f.table + " SET " + f.field + " = ?1 WHERE キー = ?2";
    db.exec(set, {std::string(static_cast<std::size_t>(width), ' '), std::int64_t{f.key}});
    const Result blank = run();
    db.exec(set, {platform::db::Value(), std::int64_t{f.key}});
    const Result null = run();
    EXPECT_EQ(null.outcome, blank.outcome) << null.err;
    EXPECT_EQ(null.errors, blank.errors);
    EXPECT_EQ(null.results, blank.results);
    EXPECT_TRUE(null.dump == blank.dump);
    db.exec(set, {before, std::int64_t{f.key}});
  }
}

// A take-off row the step leaves out (its check made a warning): listed at level W, the outcome
// calculated-with-skips, the closing message counting it.
struct Skip {
  const char* name;
  std::vector<const char*> demoted;  // the check codes made warnings
  std::size_t at;                    // where the rows go in building(); 0 at the end
  std::vector<Row> rows;
  const char* listed;  // the error row of the skip, "区分|SEQ|code|W"
  const char* said;    // what the step's message says of it
  const char* words = "（計算しません）";  // what its definition says became of the row
};
std::ostream& operator<<(std::ostream& os, const Skip& c) { return os << c.name; }

class SkippedRows : public BadInput, public testing::WithParamInterface<Skip> {};

TEST_P(SkippedRows, AreListedCountedAndReported) {
  const auto& c = GetParam();
  demote(c.demoted);
  auto rows = building();
  rows.insert(c.at ? rows.begin() + static_cast<std::ptrdiff_t>(c.at) : rows.end(), c.rows.begin(), c.rows.end());
  const Result r = calculate(rows);
  EXPECT_EQ(r.outcome, "calculated-with-skips") << r.err << r.errors;
  EXPECT_EQ(r.code, kExitCalculatedWithSkips);
  EXPECT_NE(r.errors.find(std::string(c.listed) + "\n"), std::string::npos) << r.errors;
  EXPECT_NE(r.err.find("計算しなかった行が 1 行あります"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  // The row carries its definition's words.
  const std::string code = std::string(c.listed).substr(8, 6);
  const auto words = server.project().query("SELECT メッセージ FROM エラーリスト WHERE エラーNO = ?1", {code});
  ASSERT_EQ(words.size(), 1u) << code;
  EXPECT_NE(platform::db::asText(words[0][0]).find(c.words), std::string::npos) << code << " " << platform::db::asText(words[0][0]);
  EXPECT_NE(r.dump.find("[計算]"), std::string::npos) << "the rest is calculated and dumped";
}

const Row kColumnLine{"柱拾い", {{"区分Ｃ９", "C9"}, {"Ｔ", "T"}, {"記号", "C9      "}, {"台数", " 1"}, {"間柱", " "}}};
Row columnRow(const char* mark) {
  return {"柱拾い", {{"区分Ｃ９", "C9"}, {"Ｔ", " "}, {"記号", mark}, {"階１", " 1"}, {"階２", "  "}, {"基礎高", "   0"}}};
}
Row beamSpan(const char* mark) {
  return {"梁拾い", {{"区分Ｇ９", "G9"}, {"Ｔ", " "}, {"部位", "G "}, {"記号", mark}, {"階１", "  "}, {"階２", "  "}, {"梁数", "  "}}};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SkippedRows,
    testing::Values(Skip{"column_without_list_row", {"C90340"}, 8, {kColumnLine, columnRow("C99     ")}, "C9|   5|C90900|W", "記号 C99       階コード 2 のリストがありません"},
                    Skip{"column_before_any_header", {"C90420"}, 5, {columnRow("C1      ")}, "C9|   1|C90910|W", "見出し行のない柱の行 1 行は計算しません"},
                    Skip{"beam_without_list_row", {"G90580", "G90590"}, 0, {beamSpan("G99       ")}, "G9|   3|G91500|W", "記号 G99       階コード 3 のリストがありません",
                         "（断面 0 で計算）"},  // the span is calculated on an empty section
                    Skip{"beam_before_any_header", {"G90550", "G90590"}, 9, {beamSpan("G1        ")}, "G9|   1|G91510|W", "見出し行のない梁の行 1 行は計算しません"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bad_input
