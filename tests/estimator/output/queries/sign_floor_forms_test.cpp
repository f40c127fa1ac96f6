// 記号別階別集計表 over a varied result table, against the former form of its query (each block
// grouped apart, the blocks' union ordered): every row and every column the same, in the same
// order, for each combination of the PC option, the grand total and the two ranges. The query was
// rewritten for speed (one pass, one sort); this holds it to the rows it gave before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "estimator/data/seed_fixes.h"
#include "estimator/output/queries/catalogue.h"
#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/queries/query_text.h"
#include "tests/estimator/output/queries/rows_dump.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

namespace q = estimator::output::queries;
using platform::db::Value;
using platform::numeric::Currency;

std::string validElement(const std::string& code) { return "(" + code + " <> 0 AND " + code + " <= (SELECT COUNT(*) FROM 部位名称))"; }

// The query as it was built before, kept as the reference.
q::Query previousSignFloorTotal(const q::PrintSettings& s) {
  using namespace q;
  Query q;
  q.args = {std::int64_t{s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd},
            std::int64_t{s.markFloorRange}, std::int64_t{s.markFloorElement1}, std::int64_t{s.markFloorElement2}};
  const std::string storey =
      "CASE WHEN 計算.垂直水平指示 = 1 AND TRIM(COALESCE(階基準.階水平, '')) <> '' THEN 階基準.階水平 ELSE 階基準.階垂直 END";
  auto orBlank = [](const char* c) { return std::string("COALESCE(計算.") + c + ", ' ')"; };
  auto orZero = [](const char* c) { return std::string("COALESCE(計算.") + c + ", 0)"; };
  const std::string materials = orBlank("コンクリート強度") + " AS コンクリート強度, " + orBlank("型枠種別") + " AS 型枠種別, " + orBlank("材種コード") +
                                " AS 材種コード, 計算.鉄筋タイプ AS 鉄筋タイプ, 計算.鉄筋径 AS 鉄筋径, 計算.ガス圧径小 AS ガス圧径小, 計算.ガス圧径大 AS ガス圧径大, "
                                "計算.機械式材種コード AS 機械式材種コード, 計算.機械式鉄筋タイプ AS 機械式鉄筋タイプ, 計算.機械式径小 AS 機械式径小, "
                                "計算.機械式径大 AS 機械式径大, " +
                                orBlank("溶接継手材種コード") + " AS 溶接継手材種コード, " + orZero("溶接継手鉄筋タイプ") + " AS 溶接継手鉄筋タイプ, " +
                                orZero("溶接継手径小") + " AS 溶接継手径小, " + orZero("溶接継手径大") + " AS 溶接継手径大";
  const std::string materialGroups = orBlank("コンクリート強度") + ", " + orBlank("型枠種別") + ", " + orBlank("材種コード") +
                                     ", 計算.鉄筋タイプ, 計算.鉄筋径, 計算.ガス圧径小, 計算.ガス圧径大, 計算.機械式材種コード, 計算.機械式鉄筋タイプ, 計算.機械式径小, "
                                     "計算.機械式径大, " +
                                     orBlank("溶接継手材種コード") + ", " + orZero("溶接継手鉄筋タイプ") + ", " + orZero("溶接継手径小") + ", " +
                                     orZero("溶接継手径大");
  std::string quantities;
  for (const char* c : {"コンクリート数量", "型枠数量", "鉄筋数量", "ガス圧数量", "機械式数量", "溶接継手数量"})
    quantities += ", " + moneySum(std::string("計算.") + c) + " AS " + c;
  const std::string rows =
      " WHERE 計算.部材コード IN (1, 2, 3, 4, 7, 9) AND (計算.コンクリート数量 <> 0 OR 計算.型枠数量 <> 0 OR 計算.鉄筋数量 <> 0 OR 計算.ガス圧数量 <> 0 "
      "OR 計算.機械式数量 <> 0 OR 計算.溶接継手数量 <> 0) AND 計算.コンクリート識別 = 0 AND (?1 = 0 OR 計算.躯体区分コード BETWEEN ?2 AND ?3) "
      "AND (?4 <> 1 OR NOT " + validElement("?5") + " OR 計算.部位コード = ?5 OR (" + validElement("?6") + " AND 計算.部位コード = ?6))";
  // The divisions holding RC and PC rows, found once for both blocks that need them (a test per
  // row would read the table per row). A block is skipped at its start when its condition cannot
  // hold: no PC row at all, or not more than one division in the range. Those tests do not depend
  // on the row, so the engine evaluates them once instead of scanning the table for nothing.
  const std::string kinds = "部材コード IN (1, 2, 3, 4, 7, 9)";
  const std::string with = "WITH rc_pc(躯体区分コード) AS MATERIALIZED (SELECT 躯体区分コード FROM 計算 WHERE PC区分コード = 0 AND " + kinds +
                           " INTERSECT SELECT 躯体区分コード FROM 計算 WHERE PC区分コード = 1 AND " + kinds + ") ";
  const std::string rcAndPc = " AND EXISTS (SELECT 1 FROM 計算 WHERE PC区分コード = 1 AND " + kinds +
                              ") AND 計算.躯体区分コード IN (SELECT 躯体区分コード FROM rc_pc)";
  // More than one division in the range (the lowest differs from the highest).
  const std::string several = " AND (SELECT MIN(躯体区分コード) < MAX(躯体区分コード) FROM 計算 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3)";
  const std::string pcName = "CASE 計算.PC区分コード WHEN 0 THEN 'RC' WHEN 1 THEN 'PC' ELSE '' END";
  // Each block groups by the keys of the final order first, so that the engine sorts its rows
  // once for both the grouping and the order; the columns the order does not name (division,
  // storey and element names) come last, as they do in the order.
  auto part = [&](bool grand, bool pcTotal, const std::string& where) {
    const std::string pc = pcTotal ? "" : "計算.PC区分コード, ";
    std::string groups = grand ? "" : "計算.躯体区分コード, ";
    groups += s.pcOption == 1 ? "部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, " + pc : pc + "部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, ";
    groups += "印刷用部材コード.部材コード集計順, " + materialGroups + ", 計算.部材コード, " + (grand ? "" : "d.躯体区分名称, ") + storey +
              ", 部位名称.変更名称";
    return std::string("SELECT ") + (grand ? "999" : "計算.躯体区分コード") + " AS 躯体区分コード, " + (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称, 計算.階コード AS 階コード, " + storey + " AS 階垂直, 計算.部位コード AS 部位コード, 部位名称.変更名称 AS 部位名称, " +
           (pcTotal ? "9" : "計算.PC区分コード") + " AS PC区分コード, " + (pcTotal ? "'合計'" : pcName) + " AS PC区分名称, 計算.記号 AS 記号, 計算.部材コード AS 部材コード, " +
           materials + quantities + ", 部位名称.SEQ AS SEQ, 印刷用部材コード.部材コード集計順 AS 部材コード集計順 FROM 計算" +
           (grand ? "" : " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = 計算.躯体区分コード") +
           " LEFT JOIN 階基準 ON 計算.階コード = 階基準.キー LEFT JOIN 部位名称 ON 部位名称.部位コード = 計算.部位コード"
           " LEFT JOIN 印刷用部材コード ON 印刷用部材コード.部材コード = 計算.部材コード" +
           where + " GROUP BY " + groups;
  };
  q.sql = (s.pcOption == 0 ? with : std::string()) + part(false, false, rows);
  if (s.pcOption == 0) q.sql += " UNION ALL " + part(false, true, rows + rcAndPc);
  if (s.grandTotal == 1) {
    q.sql += " UNION ALL " + part(true, false, rows + several);
    if (s.pcOption == 0) q.sql += " UNION ALL " + part(true, true, rows + rcAndPc + several);
  }
  const std::string tail = "部材コード集計順, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, 機械式材種コード, 機械式鉄筋タイプ, "
                           "機械式径小, 機械式径大, 溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 部材コード, 躯体区分名称, 階垂直, 部位名称";
  q.sql += s.pcOption == 1 ? " ORDER BY 躯体区分コード, SEQ, 部位コード, 記号, 階コード, PC区分コード, " + tail
                           : " ORDER BY 躯体区分コード, PC区分コード, SEQ, 部位コード, 記号, 階コード, " + tail;
  return q;
}


using tests::queries::dumpEach;
using tests::queries::dumpRows;
using tests::queries::dumpStatement;
using tests::queries::expectSameLines;

// The query's single statement.
std::vector<std::string> dump(platform::db::Connection& c, const q::Query& query) { return dumpRows(c.query(query.sql, query.args)); }

class SignFloorTotalForms : public testing::Test {
 protected:
  SignFloorTotalForms() {
    auto& c = project.conn();
    estimator::data::seedPrintKinds(c);
    c.exec("DELETE FROM 部位名称");
    // Element 99 has no name row; 13 sorts before 6 by its SEQ.
    c.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 1, 0), (6, '柱', 3, 0), (7, '大梁', 4, 1), (13, '土間', 2, 1)");
    c.exec("DELETE FROM 物件概要３躯体区分");
    // Division 3 has no name; 4 has two name rows (each joined row counts, as before).
    c.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, 'annex', 1), (4, 'x', 1), (4, 'X2', 1)");
    c.exec("DELETE FROM 階基準");
    for (int k = 1; k <= 4; ++k)
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?1, ?1, ?2, ?3)",
             {std::int64_t{k}, std::to_string(k) + "F", k == 3 ? std::string(" ") : "H" + std::to_string(k)});
    std::mt19937 random(21);
    auto pick = [&](std::initializer_list<Value> values) { return *(values.begin() + random() % values.size()); };
    const Value null = platform::db::Null{};
    auto tx = c.begin();
    auto insert = c.prepare(
        "INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, コンクリート強度, コンクリート数量, 型枠種別, "
        "型枠数量, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋数量, ガス圧径小, ガス圧径大, ガス圧数量, 機械式材種コード, 機械式鉄筋タイプ, 機械式径小, 機械式径大, "
        "機械式数量, 溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 溶接継手数量, 躯体区分コード, PC区分コード) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, "
        "?29, ?30)");
    auto quantity = [&] { return pick({Currency(), Currency::parse("1.25"), Currency::parse("0.3333"), Currency::parse("-2"), Currency::parse("10")}); };
    for (std::int64_t serial = 1; serial <= 1500; ++serial) {
      insert.bindAll({serial, pick({std::int64_t{1}, std::int64_t{6}, std::int64_t{7}, std::int64_t{13}, std::int64_t{99}}),
                      pick({std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}}), pick({std::int64_t{0}, std::int64_t{1}}),
                      pick({std::string("C1"), std::string("C10"), std::string("c2"), std::string("柱ｶ"), std::string("Ｇ1 ")}),
                      pick({std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, std::int64_t{5}, std::int64_t{7}, std::int64_t{9}}),
                      pick({std::int64_t{0}, std::int64_t{0}, std::int64_t{0}, std::int64_t{1}}), pick({std::string("A"), std::string("B"), null}),
                      quantity(), pick({std::string("1"), std::string(" "), null}), quantity(), pick({std::int64_t{0}, std::int64_t{1}}),
                      pick({std::string("2"), std::string("3"), null}), pick({std::int64_t{10}, std::int64_t{25}}), quantity(),
                      pick({std::int64_t{0}, std::int64_t{19}}), pick({std::int64_t{0}, std::int64_t{22}}), quantity(), pick({std::string("2"), null}),
                      pick({std::int64_t{0}, null}), pick({std::int64_t{0}, std::int64_t{25}, null}), pick({std::int64_t{0}, std::int64_t{29}}),
                      quantity(), pick({std::string("3"), null}), pick({std::int64_t{1}, null}), pick({std::int64_t{0}, std::int64_t{32}, null}),
                      pick({std::int64_t{0}, null}), quantity(),
                      pick({std::int64_t{1}, std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, std::int64_t{4}, std::int64_t{999}, null}),
                      pick({std::int64_t{0}, std::int64_t{0}, std::int64_t{1}, std::int64_t{9}, null})});
      insert.execute();
    }
    tx.commit();
  }
  tests::ProjectCopy project;
};

struct SignFloorCase {
  int pcOption, grandTotal, divisionRange, divisionStart, divisionEnd, markFloorRange, element1, element2;
};
const SignFloorCase kSignFloorCases[] = {{0, 0, 0, 1, 99, 0, 0, 0}, {0, 1, 0, 1, 99, 0, 0, 0}, {1, 1, 0, 1, 99, 0, 0, 0}, {2, 1, 0, 1, 99, 0, 0, 0},
                       {1, 0, 0, 1, 99, 0, 0, 0}, {0, 1, 1, 2, 4, 0, 0, 0}, {0, 1, 1, 2, 2, 0, 0, 0}, {0, 1, 1, 4, 2, 0, 0, 0},
                       {0, 1, 0, 1, 99, 1, 7, 0}, {1, 1, 1, 1, 3, 1, 6, 13}, {0, 1, 0, 1, 99, 1, 16, 6}};

q::PrintSettings signFloorSettingsOf(const SignFloorCase& k) {
  q::PrintSettings s;
  s.pcOption = k.pcOption;
  s.grandTotal = k.grandTotal;
  s.divisionRange = k.divisionRange;
  s.divisionStart = k.divisionStart;
  s.divisionEnd = k.divisionEnd;
  s.markFloorRange = k.markFloorRange;
  s.markFloorElement1 = k.element1;
  s.markFloorElement2 = k.element2;
  return s;
}

std::string signFloorTraceOf(const SignFloorCase& k) {
  return "pc option " + std::to_string(k.pcOption) + ", grand total " + std::to_string(k.grandTotal) + ", division range " +
         std::to_string(k.divisionRange) + " " + std::to_string(k.divisionStart) + "-" + std::to_string(k.divisionEnd) + ", mark range " +
         std::to_string(k.markFloorRange) + " " + std::to_string(k.element1) + "/" + std::to_string(k.element2);
}


TEST_F(SignFloorTotalForms, SameRowsAsTheFormerQuery) {
  auto& c = project.conn();
  for (const auto& k : kSignFloorCases) {
    const q::PrintSettings s = signFloorSettingsOf(k);
    const auto now = dump(c, q::SQL_SignFloorTotal(s));
    const auto before = dump(c, previousSignFloorTotal(s));
    SCOPED_TRACE(signFloorTraceOf(k));
    EXPECT_GT(now.size(), 1u);
    expectSameLines(now, before);
  }
}

// Read a storey of an element at a time by helper connections and merged: the rows of the single
// statement, snapshot and streamed, also with a Null element and storey among them, and inside a
// transaction of the caller's (read by the statement, seeing its changes).
TEST_F(SignFloorTotalForms, ReadInPartsGivesTheStatementsRows) {
  auto& c = project.conn();
  c.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 記号, 部材コード, コンクリート識別, コンクリート数量, 躯体区分コード, PC区分コード) "
         "VALUES (9001, NULL, 2, 'C1', 1, 0, 1, 1, 0), (9002, 6, NULL, 'c1', 1, 0, 2, 1, 1), (9003, 6, NULL, 'C1', 2, 0, 3, 2, 0)");
  const unsigned before = q::partReaders();
  for (const unsigned n : {1u, 3u}) {
    q::setPartReaders(n);
    for (const auto& k : kSignFloorCases) {
      SCOPED_TRACE(signFloorTraceOf(k) + ", helpers " + std::to_string(n));
      const q::Query query = q::SQL_SignFloorTotal(signFloorSettingsOf(k));
      ASSERT_TRUE(query.parts);
      expectSameLines(dumpRows(q::open(c, query)), dump(c, query));
      expectSameLines(dumpEach(c, query), dumpStatement(c, query));
      // pulled a row at a time, each part's statement open and merged as they step
      expectSameLines(tests::queries::dumpPulled(c, query), tests::queries::statementFields(c, query));
    }
  }
  auto tx = c.begin();
  c.exec("UPDATE 計算 SET 記号 = 'Z' WHERE 部位コード = 7");
  const q::Query query = q::SQL_SignFloorTotal(signFloorSettingsOf(kSignFloorCases[1]));
  expectSameLines(dumpRows(q::open(c, query)), dump(c, query));
  expectSameLines(tests::queries::dumpPulled(c, query), tests::queries::statementFields(c, query));
  tx.rollback();
  q::setPartReaders(before);
}

// A stream read part way holds no lock on the file: another connection saves meanwhile without
// waiting for it, and the stream goes on with the rows as they were when it opened.
TEST_F(SignFloorTotalForms, AStreamLetsAnotherConnectionSaveMeanwhile) {
  auto& c = project.conn();
  c.exec("BEGIN");
  for (int i = 0; i < 600; ++i)
    c.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 記号, 部材コード, コンクリート識別, コンクリート数量, 躯体区分コード, PC区分コード) "
           "VALUES (?, 6, 2, ?, 1, 0, 1, 1, 0)",
           {Value{std::int64_t{20000 + i}}, Value{"M" + std::to_string(i)}});
  c.exec("COMMIT");
  const q::Query plain{"SELECT * FROM 計算 ORDER BY 連番", {}};
  const q::Query merged = q::SQL_SignFloorTotal(signFloorSettingsOf(kSignFloorCases[0]));
  ASSERT_TRUE(merged.parts);
  // each field with its kind (a money column reads as money, a fixed-width text padded)
  const auto typed = [](const auto& r) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) {
      const Value v = r[i];
      line += std::to_string(v.index()) + ":" + (platform::db::isNull(v) ? std::string() : platform::db::asText(v)) + "|";
    }
    return line;
  };
  int serial = 0;
  for (const q::Query* query : {&plain, &merged}) {
    std::vector<std::string> expected;
    c.each(query->sql, query->args, [&](const platform::db::RowView& r) {
      expected.push_back(typed(r));
      return true;
    });
    ASSERT_GT(expected.size(), 300u);
    q::RowStream stream(c, *query);
    ASSERT_TRUE(stream.atRow());
    std::vector<std::string> pulled{typed(stream.row())};
    stream.advance();
    auto other = platform::db::Connection::openFile(c.file());
    sqlite3_busy_timeout(other.handle(), 200);
    EXPECT_NO_THROW({
      auto tx = other.begin(platform::db::TxMode::Immediate);
      other.exec("UPDATE 計算 SET 記号 = ? WHERE 部位コード = 6", {Value{"S" + std::to_string(++serial)}});
      tx.commit();
    });
    for (; stream.atRow(); stream.advance()) pulled.push_back(typed(stream.row()));
    EXPECT_EQ(pulled, expected);
  }
}

// Two streams at once (a list's data and its bars): each copy goes when its stream ends, also
// while the other is still being read, so repeated prints do not pile copies up.
TEST_F(SignFloorTotalForms, AStreamsCopyGoesWithIt) {
  auto& c = project.conn();
  const q::Query plain{"SELECT * FROM 計算 ORDER BY 連番", {}};
  const auto spooledRows = [&] {
    long rows = 0;
    for (const auto t : c.query("SELECT name FROM sqlite_temp_master WHERE type = 'table'"))
      rows += c.query("SELECT COUNT(*) FROM temp.\"" + t.text("name") + "\"")[0].integer("COUNT(*)");
    return rows;
  };
  for (int print = 0; print < 3; ++print) {
    auto first = std::make_unique<q::RowStream>(c, plain);
    q::RowStream second(c, plain);
    ASSERT_TRUE(second.atRow());
    EXPECT_GT(spooledRows(), 0);
    first.reset();  // the other stream's statement still open
    second.advance();
  }
  EXPECT_EQ(spooledRows(), 0);
}

}  // namespace
