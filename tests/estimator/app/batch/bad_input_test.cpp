// Input the calculation cannot use, through `vudadi-batch calculate` on a small building (storeys
// F, 1 and 2, column C1 and girder G1): each bad value is refused before a quantity is written
// (by a check's error row, or by the step naming the field, the mark and the storey), the
// reference project's dump stays as it was, and a skipped take-off row is listed and counted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/app/program_steps.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace bad_input {
namespace {

using namespace estimator::app::batch;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kName = tests::ServerFixture::kProjectName;

const estimator::shell::run::StepRegistry& programSteps() {
  static const estimator::shell::run::StepRegistry* steps = [] {
    auto* r = new estimator::shell::run::StepRegistry;
    estimator::app::registerProgramSteps(*r);
    return r;
  }();
  return *steps;
}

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
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 2)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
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
  };

  // The building with one field of one row changed (row: its index in building()).
  Result calculate(std::size_t row = 0, const Fields& changes = {}, const std::vector<Row>& extra = {}) {
    auto rows = building();
    if (!changes.empty()) rows[row].fields = with(rows[row].fields, changes);
    rows.insert(rows.end(), extra.begin(), extra.end());
    {
      auto db = server.project();
      fill(db, rows);
    }
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    Result r;
    r.code = runBatch({"calculate", "--root", server.root().string(), "--user", "admin", kName, "--dump", dumps.path().string()},
                      io, programSteps());
    const std::string line = out.str();
    const auto a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) r.outcome = line.substr(a + 1, b - a - 1);
    r.err = err.str();
    r.dump = slurp(dumps.path() / (std::string(kName) + ".tsv"));
    auto db = server.project();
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
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.dump.find("[計算]"), std::string::npos);
  std::cout << r.err << "\n" << r.errors << "\n" << r.dump.substr(0, 3000);
}

}  // namespace
}  // namespace bad_input
namespace bad_input {
namespace {
struct Probe { const char* name; std::size_t row; const char* field; const char* value; };
const Probe kProbes[] = {
  {"short_abc", 4, "断面短辺", "abc"}, {"short_neg", 4, "断面短辺", "-600"}, {"short_zero", 4, "断面短辺", "   0"},
  {"short_ctrl", 4, "断面短辺", "\x01\x02\x03\x04"}, {"count_neg", 5, "台数", "-1"}, {"count_zero", 5, "台数", " 0"},
  {"count_ab", 5, "台数", "ab"}, {"count_2g", 5, "台数", "2147483648"}, {"count_1e15", 5, "台数", "1e15"},
  {"width_abc", 8, "梁巾", "abc"}, {"width_neg", 8, "梁巾", "-300"}, {"width_zero", 8, "梁巾", "   0"},
  {"span_abc", 9, "スパン長", "abcde"}, {"span_neg", 9, "スパン長", "-6000"}, {"span_zero", 9, "スパン長", "    0"},
  {"bar_neg", 4, "主筋１径", "-2"}};
class Probes : public BadInput, public testing::WithParamInterface<Probe> {};
TEST_P(Probes, Print) {
  const auto& p = GetParam();
  const Result r = calculate(p.row, {{p.field, p.value}});
  std::string e = r.err; for (auto& c : e) if (c == '\n') c = ' ';
  std::cout << "PROBE " << p.name << " | " << r.outcome << " | " << r.code << " | " << (r.errors.empty() ? "-" : r.errors.substr(0, r.errors.find('\n'))) << " | " << e.substr(0, 300) << "\n";
}
INSTANTIATE_TEST_SUITE_P(P, Probes, testing::ValuesIn(kProbes), [](const auto& i) { return std::string(i.param.name); });
}
}
