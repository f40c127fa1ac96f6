// The queries of the ratio, PC, proof-list, special and mark reports on small fixtures, each
// compared with rows worked out by hand.
#include <gtest/gtest.h>

#include "estimator/data/seed_fixes.h"
#include "estimator/output/queries/catalogue.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

namespace q = estimator::output::queries;
using Lines = std::vector<std::string>;
using platform::db::Value;
using platform::numeric::Currency;

class ReportQueries : public testing::Test {
 protected:
  ReportQueries() {
    estimator::data::seedPrintKinds(c());
    c().exec("DELETE FROM 部位名称");
    c().exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '独立基礎', 1, 0), (6, '柱', 3, 0), (7, '大梁', 4, 1), "
             "(9, 'スラブ', 5, 1), (13, '土間', 2, 1)");
    c().exec("DELETE FROM 物件概要３躯体区分");
    c().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, '別棟', 1)");
  }
  platform::db::Connection& c() { return project.conn(); }
  void storeys(std::initializer_list<std::pair<const char*, const char*>> rows) {
    c().exec("DELETE FROM 階基準");
    std::int64_t key = 0;
    for (const auto& [name, area] : rows)
      c().exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 面積) VALUES (?1, ?2, ?3, 'H' || ?1, ?4)",
               {++key, std::to_string(key), std::string(name), std::string(area)});
  }
  // The rows as "a|b|…"; money columns named in `money`, Null as "∅".
  Lines open(const std::string& report, const std::string& name, std::initializer_list<const char*> columns,
             std::initializer_list<const char*> money = {}, const q::QueryInput& in = {}) {
    const auto rows = q::Rs_Open(c(), report, name, settings, in, &prompt);
    EXPECT_TRUE(rows) << report << " " << name << ": " << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    Lines out;
    if (!rows) return out;
    for (const auto r : *rows) {
      std::string line;
      for (const char* col : columns) {
        bool isMoney = false;
        for (const char* m : money) isMoney = isMoney || std::string(m) == col;
        const Value& v = r[col];
        line += (line.empty() ? "" : "|") + (platform::db::isNull(v) ? "∅" : isMoney ? q::money(v).toString() : platform::db::asText(v));
      }
      out.push_back(line);
    }
    return out;
  }
  static Lines only(const Lines& all, const std::string& prefix) {
    Lines out;
    for (const auto& l : all)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  tests::ProjectCopy project;
  tests::ScriptedPrompt prompt;
  q::PrintSettings settings;
};

TEST_F(ReportQueries, StructureRatioLayersAndAreas) {
  // A basement area that does not fit the area column, a non-numeric one: both left out.
  storeys({{"F ", "50"}, {"B1", "120.5"}, {"1F", "200"}, {"2F", "abc"}, {"B2", "1E+99"}});
  // element, storey, kind, quantity, division, ground-slab flag
  const std::vector<std::tuple<int, int, int, const char*, int, int>> rows{
      {6, 3, 1, "10", 1, 0}, {6, 2, 1, "4", 1, 0}, {6, 3, 2, "30", 1, 0}, {9, 4, 1, "2", 1, 1}, {1, 3, 1, "7", 1, 0},
      {13, 3, 1, "5", 1, 0}, {85, 3, 1, "8", 1, 0}, {6, 1, 1, "3", 1, 0}, {6, 3, 5, "99", 1, 0}, {6, 3, 1, "1", 2, 0}};
  std::int64_t serial = 0;
  for (const auto& [element, storey, kind, quantity, division, flag] : rows)
    c().exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, 構造土間フラグ) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
             {std::int64_t{element}, std::int64_t{storey}, std::int64_t{kind}, ++serial, Currency::parse(quantity), std::int64_t{division},
              std::int64_t{flag}});
  const auto all = open("総合構造比率表(総合)", "総合構造比率表", {"躯体区分コード", "層コード", "部位コード", "コンクリート数量", "型枠数量", "対象面積"},
                        {"コンクリート数量", "型枠数量", "対象面積"});
  EXPECT_EQ(only(all, "1|"), (Lines{"1|1|6|10|30|200", "1|1|7|∅|∅|∅", "1|1|9|∅|∅|∅",                     // 地上
                                    "1|2|6|4|∅|120.5", "1|2|7|∅|∅|∅", "1|2|9|∅|∅|∅",                     // 地下
                                    "1|3|1|7|∅|50", "1|3|6|3|∅|50", "1|3|7|∅|∅|∅", "1|3|9|2|∅|50",       // 基礎
                                    "1|4|1|12|∅|370.5", "1|4|6|14|30|370.5", "1|4|7|∅|∅|∅", "1|4|9|∅|∅|∅",  // 総合
                                    "1|5|13|5|∅|∅", "1|6|99|8|∅|∅"}));
  EXPECT_TRUE(only(all, "999|").empty());  // no grand total asked
  settings.grandTotal = 1;
  const auto grand = open("総合構造比率表(総合)", "x", {"躯体区分コード", "層コード", "部位コード", "コンクリート数量"}, {"コンクリート数量"});
  EXPECT_EQ(only(grand, "999|1|6"), (Lines{"999|1|6|11"}));
  settings.divisionRange = 1;
  settings.divisionStart = 1;
  settings.divisionEnd = 1;  // one division in the range: no grand total
  EXPECT_TRUE(only(open("総合構造比率表(総合)", "x", {"躯体区分コード"}), "999").empty());
  settings.divisionStart = 3;  // E below S: no range, both divisions and their grand total
  EXPECT_EQ(only(open("総合構造比率表(総合)", "x", {"躯体区分コード", "層コード", "部位コード"}), "999|6").size(), 1u);

  // By storey: only lines with totals; the foundation area of the F storeys on every line.
  settings = {};
  const auto floors = open("総合構造比率表(階別)", "総合構造比率表（階別）", {"躯体区分コード", "層コード", "階コード", "部位コード", "部位名称", "コンクリート数量", "対象面積"},
                           {"コンクリート数量", "対象面積"});
  EXPECT_EQ(floors, (Lines{"1|1|3|6|柱|10|200", "1|2|2|6|柱|4|120.5", "1|3|1|6|柱|3|50", "1|3|3|1|独立基礎|7|50", "1|3|4|9|スラブ|2|50",
                           "1|5|3|13|土間|5|∅", "1|6|3|99||8|∅", "2|1|3|6|柱|1|200"}));
}

TEST_F(ReportQueries, StructurePcRatioSplitsByPcKindWithTheFloorArea) {
  storeys({{"F ", ""}, {"1F", ""}});
  c().exec("UPDATE 物件概要３躯体区分 SET 躯体区分面積 = 100 WHERE 躯体区分コード = 1");
  c().exec("UPDATE 物件概要３躯体区分 SET 躯体区分面積 = 0 WHERE 躯体区分コード = 2");
  if (project.count("物件概要１") == 0) project.addRow("物件概要１");
  c().exec("UPDATE 物件概要１ SET 延床面積 = 500");
  // element, storey, kind, quantity, division, pc, sub
  const std::vector<std::tuple<int, int, int, const char*, int, int, int>> rows{
      {6, 2, 1, "10", 1, 0, 0}, {6, 2, 1, "4", 1, 1, 2}, {6, 2, 1, "1.5", 1, 1, 3}, {1, 1, 1, "7", 1, 0, 0}, {85, 2, 3, "0.25", 2, 0, 0}};
  std::int64_t serial = 0;
  for (const auto& [element, storey, kind, quantity, division, pc, sub] : rows)
    c().exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0)",
             {std::int64_t{element}, std::int64_t{storey}, std::int64_t{kind}, ++serial, Currency::parse(quantity), std::int64_t{division},
              std::int64_t{pc}, std::int64_t{sub}});
  settings.grandTotal = 1;
  const auto all = open("総合構造比率表(PC歩掛)", "x", {"躯体区分コード", "部位コード", "部材コード", "数量", "RC数量", "フルPC数量", "ハーフPC数量", "対象面積"},
                        {"数量", "RC数量", "フルPC数量", "ハーフPC数量"});
  EXPECT_EQ(only(all, "1|6|1"), (Lines{"1|6|1|15.5|10|4|1.5|100"}));
  EXPECT_EQ(only(all, "1|100|1"), (Lines{"1|100|1|7|7|∅|∅|100"}));
  EXPECT_EQ(only(all, "1|999|1"), (Lines{"1|999|1|22.5|17|4|1.5|100"}));
  EXPECT_EQ(only(all, "2|102|3"), (Lines{"2|102|3|0.25|0.25|∅|∅|1"}));  // an area of 0 is given as 1
  EXPECT_EQ(only(all, "999|999|"), (Lines{"999|999|1|22.5|17|4|1.5|100", "999|999|2|∅|∅|∅|∅|100", "999|999|3|0.25|0.25|∅|∅|100"}));
  // A division among several that is not chosen has no area (its ratio to the floor area stays
  // empty), not the 1 of an area of 0.
  c().exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 選択区分) VALUES (3, '倉庫', 80, 0)");
  c().exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, PC区分コード, PC区分コードサブ, 構造土間フラグ) "
           "VALUES (6, 2, 1, 99, 3, 3, 0, 0, 0)");
  EXPECT_EQ(only(open("総合構造比率表(PC歩掛)", "x", {"躯体区分コード", "部位コード", "部材コード", "数量", "対象面積"}, {"数量"}), "3|6|1"),
            (Lines{"3|6|1|3|∅"}));
  c().exec("UPDATE 物件概要３躯体区分 SET 選択区分 = 0 WHERE 躯体区分コード = 2");  // one division chosen: the project's area
  EXPECT_EQ(only(open("総合構造比率表(PC歩掛)", "x", {"躯体区分コード", "部位コード", "部材コード", "対象面積"}), "2|102|3"), (Lines{"2|102|3|500"}));
  c().exec("UPDATE 物件概要１ SET 延床面積 = NULL");  // a project without its floor area
  EXPECT_EQ(only(open("総合構造比率表(PC歩掛)", "x", {"躯体区分コード", "部位コード", "部材コード", "対象面積"}), "2|102|3"), (Lines{"2|102|3|∅"}));
}

TEST_F(ReportQueries, PcTotalsCountMembersOncePerTakeOffLine) {
  storeys({{"F ", ""}, {"1F", ""}, {"2F", ""}, {"3F", ""}});
  c().exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 13, 0.995)");
  // element, storey, mark, members, proof, kind, quantity, bar diameter, pc, concrete id
  const std::vector<std::tuple<int, int, const char*, int, const char*, int, const char*, int, int, int>> rows{
      {7, 3, "G1", 4, "0001", 1, "1.5", 0, 1, 0},  {7, 3, "G1", 4, "0001", 2, "6", 0, 1, 0},   {7, 3, "G1", 4, "0001", 3, "10", 13, 1, 0},
      {7, 3, "G1", 4, "0001", 3, "20", 13, 1, 0},  {7, 3, "G1", 4, "0001", 3, "5", 16, 1, 0},  {7, 1, "G1", 2, "0002", 1, "1", 0, 1, 0},
      {7, 1, "G1", 3, "0003", 1, "2", 0, 1, 0},    {7, 1, "G1", 3, "0003", 1, "9", 0, 0, 0},   {7, 1, "G1", 3, "0003", 1, "9", 0, 1, 1},
      {7, 1, "G1", 3, "0003", 1, "0", 0, 1, 0}};
  std::int64_t serial = 0;
  for (const auto& [element, storey, mark, members, proof, kind, quantity, diameter, pc, id] : rows) {
    const char* column = kind == 1 ? "コンクリート数量" : kind == 2 ? "型枠数量" : "鉄筋数量";
    c().exec(std::string("INSERT INTO 計算 (連番, 部位コード, 階コード, 記号, 通り倍数, プルーフＳＥＱ, 資料拾い, 部材コード, コンクリート識別, 材種コード, 鉄筋径, ") +
                 column + ", 躯体区分コード, PC区分コード) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?8, 'A', ?9, ?10, 1, ?11)",
             {++serial, std::int64_t{element}, std::int64_t{storey}, std::string(mark), std::int64_t{members}, std::string(proof), std::int64_t{kind},
              std::int64_t{id}, std::int64_t{diameter}, Currency::parse(quantity), std::int64_t{pc}});
  }
  const auto all = open("ＰＣ集計表", "ＰＣ集計表", {"レコードタイプ", "階コード", "階垂直", "記号", "台数", "部材コード", "鉄筋径", "コンクリート数量", "鉄筋数量", "鉄筋重量"},
                        {"コンクリート数量", "鉄筋数量"});
  // The beam on storey 3 is listed on storey 2; the one on storey 1 stays there.
  EXPECT_EQ(all, (Lines{"0|1|F |G1|5|1|0|3|0|∅", "1|1|F ||5|1|0|3|0|∅", "0|2|1F|G1|4|1|0|1.5|0|∅", "0|2|1F|G1|4|2|0|0|0|∅",
                        "0|2|1F|G1|4|3|13|0|30|29.85", "0|2|1F|G1|4|3|16|0|5|∅", "1|2|1F||4|1|0|1.5|0|∅", "1|2|1F||4|2|0|0|0|∅",
                        "1|2|1F||4|3|13|0|30|29.85", "1|2|1F||4|3|16|0|5|∅", "2|999|||9|1|0|4.5|0|∅", "2|999|||9|2|0|0|0|∅",
                        "2|999|||9|3|13|0|30|29.85", "2|999|||9|3|16|0|5|∅"}));
  settings.grandTotal = 1;  // one division only: no grand total
  EXPECT_EQ(open("ＰＣ集計表", "ＰＣ集計表", {"躯体区分コード"}).size(), all.size());
  EXPECT_TRUE(q::Get_SQL("ＰＣ集計表", "PC集計表", settings).empty());
}

TEST_F(ReportQueries, ProofListRangeAndOrder) {
  for (const auto& [key, seq] : std::vector<std::pair<int, const char*>>{{1, "5"}, {2, "10"}, {3, "20"}, {4, "21"}, {5, "1A"}, {6, "  15"}})
    c().exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 記号) VALUES (?1, ?2, ?3)", {std::int64_t{key}, std::string(seq), "C" + std::to_string(key)});
  c().exec("INSERT INTO 雑拾い (キー, ＳＥＱ, 記号) VALUES (5, '1', 'Z5'), (9, '2', 'Z9')");
  c().exec("INSERT INTO 雑拾いＡ (キー, ＳＥＱ, 記号) VALUES (1, '3', 'A1')");
  c().exec("INSERT INTO パラペット拾い (キー, ＳＥＱ, 記号, 接続記号左) VALUES (1, '1', 'PA123456', 'LEFT5678')");
  auto proof = [&](const char* table) {
    platform::db::Rows first, second;
    EXPECT_TRUE(q::Proof_Open(c(), first, second, "プルーフリスト", table, settings, &prompt));
    Lines out;
    for (const auto r : first) out.push_back(platform::db::asText(r["キー"]));
    out.push_back("/");
    for (const auto r : second) out.push_back(platform::db::asText(r["キー"]));
    return out;
  };
  EXPECT_EQ(proof("柱リスト"), (Lines{"1", "2", "3", "4", "5", "6", "/", "1", "2", "3", "4", "5", "6"}));
  settings.proofRange = 1;
  settings.proofStart = 10;
  settings.proofEnd = 20;
  // Both sheet rows of a mark together; a sequence number that is not a number lies outside.
  EXPECT_EQ(proof("柱リスト"), (Lines{"2", "3", "6", "/", "2", "3", "6"}));
  settings.proofRange = 0;
  EXPECT_EQ(proof("雑拾い"), (Lines{"5", "9", "1", "/"}));  // the plan editor's rows after the typed ones
  EXPECT_EQ(open("プルーフリスト", "パラペット拾い", {"記号", "接続記号左"}), (Lines{"PA12|LEFT"}));
  platform::db::Rows first, second;
  EXPECT_FALSE(q::Proof_Open(c(), first, second, "プルーフリスト", "計算", settings, &prompt));
  c().exec("DROP TABLE 柱リスト");
  EXPECT_FALSE(q::Proof_Open(c(), first, second, "プルーフリスト", "柱リスト", settings, &prompt));
  EXPECT_TRUE(first.empty() && second.empty());
}

TEST_F(ReportQueries, SpecialSheetsGrandTotalAndStoreyNames) {
  storeys({{"F ", ""}, {"  ", ""}, {"2F", ""}});
  for (const auto& [division, storey, mark] : std::vector<std::tuple<int, int, const char*>>{{1, 2, "SG1"}, {2, 3, "SG2"}}) {
    static std::int64_t serial = 0;
    c().exec("INSERT INTO かんざし筋計算 (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) VALUES (?1, ?2, 7, ?3, 'X1', 0.5, 0.8, 4, ?4)",
             {++serial, std::int64_t{storey}, std::string(mark), std::int64_t{division}});
    c().exec("INSERT INTO かんざし筋集計 (連番, 階コード, 部位コード, 記号, 梁成, 個数, 躯体区分コード) VALUES (?1, ?2, 7, ?3, 0.8, 4, ?4)",
             {serial, std::int64_t{storey}, std::string(mark), std::int64_t{division}});
  }
  // The sheet shows a blank vertical storey name by its horizontal name; the total as stored.
  EXPECT_EQ(open("ＳＲＣかんざし筋計算書", "x", {"躯体区分コード", "階垂直", "記号"}), (Lines{"1|H2|SG1", "2|2F|SG2"}));
  EXPECT_EQ(open("ＳＲＣかんざし筋集計表", "x", {"躯体区分コード", "階垂直", "記号"}), (Lines{"1|  |SG1", "2|2F|SG2"}));
  settings.grandTotal = 1;
  EXPECT_EQ(open("ＳＲＣかんざし筋計算書", "x", {"躯体区分コード", "躯体区分名称", "記号"}),
            (Lines{"1|本体|SG1", "2|別棟|SG2", "999|総合計|SG1", "999|総合計|SG2"}));
  q::QueryInput in;
  in.filter = q::ReportFilter{2, 9};
  EXPECT_EQ(open("鉄筋架台計算書", "x", {"躯体区分コード"}, {}, in), Lines{});
  EXPECT_EQ(open("ＳＲＣかんざし筋計算書", "x", {"躯体区分コード", "記号"}, {}, in), (Lines{"2|SG2", "999|SG2"}));

  // Anchor plates: PC totals only where a division has both.
  for (const auto& [division, pc, count] : std::vector<std::tuple<int, int, int>>{{1, 0, 2}, {1, 1, 3}, {2, 0, 5}}) {
    static std::int64_t serial = 0;
    c().exec("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, 材種コード, 鉄筋径, 個所, 倍数, 合計個数, 鉄筋タイプ, 躯体区分コード, PC区分コード) "
             "VALUES (?1, 6, 2, 0, 'C1', 3, 'A', 13, ?2, 1, ?2, 0, ?3, ?4)",
             {++serial, std::int64_t{count}, std::int64_t{division}, std::int64_t{pc}});
  }
  settings.grandTotal = 0;
  EXPECT_EQ(open("定着プレート計算書", "定着プレート計算-1", {"躯体区分コード", "PC区分コード", "合計個数"}), (Lines{"1|0|2", "1|1|3", "1|9|5", "2|0|5"}));
  settings.grandTotal = 1;
  EXPECT_EQ(open("定着プレート計算書", "定着プレート計算-1", {"躯体区分コード", "PC区分コード", "合計個数"}),
            (Lines{"1|0|2", "1|1|3", "1|9|5", "2|0|5", "999|0|2", "999|0|5", "999|1|3", "999|9|2", "999|9|3"}));
}

TEST_F(ReportQueries, MarkTotalsPcAndGrandTotals) {
  storeys({{"F ", ""}, {"1F", ""}, {"2F", ""}});
  c().exec("UPDATE 階基準 SET 階水平 = '  ' WHERE キー = 3");
  // The fifteen element kinds: a code above 15 is not an element.
  for (int code : {2, 3, 4, 5, 8, 10, 11, 12, 14, 15})
    c().exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (?1, 'x', ?1 + 10, 0)", {std::int64_t{code}});
  // division, pc, element, storey, quantity, concrete id
  const std::vector<std::tuple<int, int, int, int, const char*, int>> rows{
      {1, 0, 7, 2, "1.25", 0}, {1, 1, 7, 2, "2", 0}, {1, 0, 7, 3, "4", 0}, {1, 0, 7, 3, "8", 1}, {1, 0, 6, 2, "3", 0}};
  std::int64_t serial = 0;
  for (const auto& [division, pc, element, storey, quantity, id] : rows)
    c().exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, コンクリート強度, コンクリート数量, 躯体区分コード, PC区分コード) "
             "VALUES (?1, ?2, ?3, ?4, 'M', 1, ?5, 'A', ?6, ?7, ?8)",
             {++serial, std::int64_t{element}, std::int64_t{storey}, std::int64_t{element == 7 ? 1 : 0}, std::int64_t{id}, Currency::parse(quantity),
              std::int64_t{division}, std::int64_t{pc}});
  const auto cols = {"躯体区分コード", "PC区分コード", "部位コード", "階垂直", "コンクリート数量"};
  // A horizontal element on storey 2 shows its horizontal name "H2"; storey 3's is blank.
  EXPECT_EQ(open("記号別階別集計表", "記号別階別集計表", cols, {"コンクリート数量"}),
            (Lines{"1|0|6|1F|3", "1|0|7|H2|1.25", "1|0|7|2F|4", "1|1|7|H2|2", "1|9|6|1F|3", "1|9|7|H2|3.25", "1|9|7|2F|4"}));
  settings.pcOption = 1;
  settings.grandTotal = 1;  // one division: no 999 rows
  EXPECT_EQ(open("記号別階別集計表", "x", cols, {"コンクリート数量"}), (Lines{"1|0|6|1F|3", "1|0|7|H2|1.25", "1|1|7|H2|2", "1|0|7|2F|4"}));
  settings.markFloorRange = 1;
  settings.markFloorElement1 = 16;  // above the number of element names: ignored
  EXPECT_EQ(open("記号別階別集計表", "x", cols).size(), 4u);
  settings.markFloorElement1 = 5;  // a valid code without rows
  EXPECT_TRUE(open("記号別階別集計表", "x", cols).empty());

  // 階記号別集計表: a valid first range and an invalid second one restrict to the first only.
  settings = {};
  settings.floorMarkRange = 1;
  settings.floorMark1 = {7, 3, 3};
  settings.floorMark2 = {16, 1, 3};
  q::QueryInput in;
  in.filter = q::ReportFilter{1, 9};
  EXPECT_EQ(open("階記号別集計表", "部位階", {"部位コード", "階コード"}, {}, in), (Lines{"7|3"}));
  settings.floorMark2 = {6, 1, 3};
  EXPECT_EQ(open("階記号別集計表", "部位階", {"部位コード", "階コード"}, {}, in), (Lines{"6|2", "7|3"}));
  in.pair = q::ElementStorey{7, 3};
  // The slab reference line is among the rows but not among the concrete columns.
  EXPECT_EQ(open("階記号別集計表", "計算行", {"コンクリート識別"}, {}, in), (Lines{"0", "1"}));
  EXPECT_EQ(open("階記号別集計表", "計算列_1", {"コンクリート数量"}, {}, in), (Lines{"4"}));
  in.pair.reset();
  EXPECT_TRUE(q::Get_SQL("階記号別集計表", "計算行", settings, in).empty());
}

// Two divisions, one of them with RC and PC rows: the PC totals only for that one, and the grand
// totals (999) over both (their PC totals, too, over the divisions with RC and PC rows), each in
// the order of the division, PC division, element and storey.
TEST_F(ReportQueries, MarkTotalsGrandTotalsOverTwoDivisions) {
  storeys({{"F ", ""}, {"1F", ""}, {"2F", ""}});
  // division, pc, storey, quantity
  const std::vector<std::tuple<int, int, int, const char*>> rows{{2, 0, 2, "1"}, {1, 0, 2, "2"}, {1, 1, 2, "4"}, {2, 0, 3, "8"}, {1, 0, 3, "16"}};
  std::int64_t serial = 0;
  for (const auto& [division, pc, storey, quantity] : rows)
    c().exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, コンクリート強度, コンクリート数量, 躯体区分コード, PC区分コード) "
             "VALUES (?1, 6, ?2, 0, 'M', 1, 0, 'A', ?3, ?4, ?5)",
             {++serial, std::int64_t{storey}, Currency::parse(quantity), std::int64_t{division}, std::int64_t{pc}});
  const auto cols = {"躯体区分コード", "PC区分コード", "階垂直", "コンクリート数量"};
  settings.grandTotal = 1;
  EXPECT_EQ(open("記号別階別集計表", "記号別階別集計表", cols, {"コンクリート数量"}),
            (Lines{"1|0|1F|2", "1|0|2F|16", "1|1|1F|4", "1|9|1F|6", "1|9|2F|16", "2|0|1F|1", "2|0|2F|8", "999|0|1F|3", "999|0|2F|24",
                   "999|1|1F|4", "999|9|1F|6", "999|9|2F|16"}));
  // The range takes division 2 alone: no PC rows in it, one division, no grand total.
  settings.divisionRange = 1;
  settings.divisionStart = 2;
  settings.divisionEnd = 2;
  EXPECT_EQ(open("記号別階別集計表", "記号別階別集計表", cols, {"コンクリート数量"}), (Lines{"2|0|1F|1", "2|0|2F|8"}));
  // RC and PC mixed: no PC total blocks, PC division after the storey.
  settings = {};
  settings.grandTotal = 1;
  settings.pcOption = 1;
  EXPECT_EQ(open("記号別階別集計表", "記号別階別集計表", cols, {"コンクリート数量"}),
            (Lines{"1|0|1F|2", "1|1|1F|4", "1|0|2F|16", "2|0|1F|1", "2|0|2F|8", "999|0|1F|3", "999|1|1F|4", "999|0|2F|24"}));
}

}  // namespace
