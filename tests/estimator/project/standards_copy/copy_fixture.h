#pragma once
// Helpers of the standards-copy and new-project tests: a fixture server root whose master
// standard 2 differs from the others in every copied column, whole-database snapshots, and
// value comparisons that read a copied value the way its class stores it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/shell/field_text.h"
#include "tests/support/server_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

namespace sc = estimator::project::standards_copy;
using platform::db::Connection;
using platform::db::Value;

// Every row of every table of a database, in rowid order, as text: equal snapshots mean
// nothing was written.
inline std::string snapshot(Connection& db) {
  std::ostringstream out;
  for (const std::string& t : db.tableNames()) {
    out << "[" << t << "]\n";
    for (const auto row : db.query("SELECT * FROM \"" + t + "\" ORDER BY rowid")) {
      for (std::size_t i = 0; i < row.size(); ++i)
        out << (platform::db::isNull(row[i]) ? std::string("<null>") : platform::db::asText(row[i])) << "\t";
      out << "\n";
    }
  }
  return out.str();
}

inline bool numeric(const Value& v) {
  return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v) ||
         std::holds_alternative<platform::numeric::Currency>(v);
}

// Whether a project value is the master value copied by class `conv`: numbers by value,
// texts as trimmed text (a blank-padded copy of an empty text is the same text), as-stored
// values exactly.
inline bool copiedAs(const Value& master, const Value& project, sc::Conv conv) {
  const auto text = [](const Value& v) { return estimator::shell::trimSpaces(platform::db::asText(v)); };
  switch (conv) {
    case sc::Conv::Number:
      return !platform::db::isNull(project) &&
             std::fabs(platform::db::asDouble(master) - platform::db::asDouble(project)) < 1e-9;
    case sc::Conv::Text:
    case sc::Conv::TextIfNull: return text(master) == text(project);
    case sc::Conv::AsStored:
      if (platform::db::isNull(master) || platform::db::isNull(project))
        return platform::db::isNull(master) && platform::db::isNull(project);
      if (numeric(master) && numeric(project))
        return std::fabs(platform::db::asDouble(master) - platform::db::asDouble(project)) < 1e-9;
      return platform::db::asText(master) == platform::db::asText(project);
  }
  return false;
}

// The one-row tables of the standards copy of one entry, in copy order.
inline std::vector<sc::OneRowTable> oneRowTables(sc::Entry entry) {
  std::vector<sc::OneRowTable> t{sc::foundationStandards(), sc::columnStandards(), sc::beamStandards(),
                                 sc::beamStandards2(entry),  sc::floorStandards(),  sc::voidSlabStandards(),
                                 sc::wallStandards(),        sc::stairStandards()};
  if (entry == sc::Entry::NewProject) t.push_back(sc::miscStandards());
  return t;
}

// Gives standard 2 of the masters values of its own in every column the copy reads: numbers 7,
// texts "Z" (the per-diameter and anchorage tables a changed value each).
inline void distinguishStandard2(ServerFixture& f) {
  Connection parts = f.catalogue().open(estimator::project::kPartStandardMaster);
  // One transaction: column by column, each update would be a synced commit of its own.
  platform::db::Transaction tx = parts.begin();
  for (const sc::OneRowTable& t : oneRowTables(sc::Entry::NewProject)) {
    for (const sc::CopyColumn& c : t.columns) {
      const bool text = c.conv == sc::Conv::Text || c.conv == sc::Conv::TextIfNull ||
                        (c.conv == sc::Conv::AsStored && parts.declaredType(t.name, c.name).rfind("varchar", 0) == 0);
      parts.exec("UPDATE \"" + t.name + "\" SET \"" + c.name + "\" = ? WHERE 計算基準 = 2",
                 {text ? platform::db::val("Z") : platform::db::val(7)});
    }
  }
  parts.exec("UPDATE 部位径別継手設定 SET 継手タイプ = 2 WHERE 計算基準 = 2 AND 部位コード = 3");
  tx.commit();
  f.catalogue().open(estimator::project::kUnitWeightMaster).exec("UPDATE 単重 SET 重量 = 重量 + 1 WHERE 計算基準 = 2");
  f.catalogue().open(estimator::project::kHookMaster).exec("UPDATE \"１８０\" SET フック長さ = フック長さ + 0.01 WHERE 計算基準 = 2");
  f.catalogue().open(estimator::project::kAnchorageMaster).exec("UPDATE 定着 SET Ｓ１径倍 = 33 WHERE 計算基準 = 2");
}

// Fails the test unless each of the project's one-row `tables` holds standard n of the master,
// column by column.
inline void expectTablesOf(ServerFixture& f, Connection& project, int n, const std::vector<sc::OneRowTable>& tables) {
  Connection parts = f.catalogue().open(estimator::project::kPartStandardMaster);
  for (const sc::OneRowTable& t : tables) {
    const auto m = parts.query("SELECT * FROM \"" + t.name + "\" WHERE 計算基準 = ?", {platform::db::val(n)});
    const auto p = project.query("SELECT * FROM \"" + t.name + "\"");
    ASSERT_EQ(m.size(), 1u) << t.name;
    ASSERT_EQ(p.size(), 1u) << t.name;
    EXPECT_EQ(p[0].integer("キー"), 1) << t.name;
    for (const sc::CopyColumn& c : t.columns)
      EXPECT_TRUE(copiedAs(m[0][c.name], p[0][c.name], c.conv))
          << t.name << "." << c.name << ": master " << platform::db::asText(m[0][c.name]) << ", project "
          << platform::db::asText(p[0][c.name]);
  }
}
inline void expectOneRowTablesOf(ServerFixture& f, Connection& project, int n, sc::Entry entry) {
  expectTablesOf(f, project, n, oneRowTables(entry));
}

// The rows of a per-diameter or per-pair table as sorted text, numbers by value.
inline std::vector<std::string> rowTexts(Connection& db, const std::string& sql, std::initializer_list<Value> args = {}) {
  std::vector<std::string> out;
  for (const auto row : db.query(sql, args)) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Value& v = row[i];
      if (numeric(v)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.4f", platform::db::asDouble(v));
        line += buf;
      } else {
        line += platform::db::isNull(v) ? "<null>" : platform::db::asText(v);
      }
      line += "|";
    }
    out.push_back(line);
  }
  return out;
}

// The per-diameter and per-pair tables of the project against standard n of their masters.
inline void expectMaterialTablesOf(ServerFixture& f, Connection& project, int n) {
  using namespace estimator::project;
  Connection weights = f.catalogue().open(kUnitWeightMaster);
  Connection hooks = f.catalogue().open(kHookMaster);
  Connection losses = f.catalogue().open(kLossRateMaster);
  Connection anchorage = f.catalogue().open(kAnchorageMaster);
  const auto nv = platform::db::val(n);
  EXPECT_EQ(rowTexts(project, "SELECT 材種コード, 径, 重量 FROM 物件単重 ORDER BY 材種コード, 径"),
            rowTexts(weights, "SELECT 材種コード, 径, 重量 FROM 単重 WHERE 計算基準 = ? ORDER BY 材種コード, 径", {nv}));
  EXPECT_EQ(rowTexts(project, "SELECT 材種コード, 径, フック長さ FROM 物件フック１８０ ORDER BY 材種コード, 径"),
            rowTexts(hooks, "SELECT 材種コード, 径, フック長さ FROM \"１８０\" WHERE 計算基準 = ? ORDER BY 材種コード, 径", {nv}));
  EXPECT_EQ(rowTexts(project, "SELECT 材種コード, 径, ロス率 FROM 物件ロス率 ORDER BY 材種コード, 径"),
            rowTexts(losses, "SELECT 材種コード, 径, ロス率 FROM ロス率 ORDER BY 材種コード, 径"));
  std::string rules;
  for (const std::string& c : sc::anchorageRuleColumns()) rules += ", \"" + c + "\"";
  EXPECT_EQ(rowTexts(project, "SELECT コンクリート強度, 材種コード" + rules + " FROM 物件概要４ ORDER BY コンクリート強度, 材種コード"),
            rowTexts(anchorage, "SELECT コンクリート強度, 材種コード" + rules +
                                    " FROM 定着 WHERE 計算基準 = ? ORDER BY コンクリート強度, 材種コード", {nv}));
}

inline std::vector<std::string> jointRows(Connection& db, std::optional<int> n = std::nullopt) {
  if (!n) return rowTexts(db, "SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 ORDER BY 部位コード, 径");
  return rowTexts(db, "SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 WHERE 計算基準 = ? ORDER BY 部位コード, 径",
                  {platform::db::val(*n)});
}

}  // namespace tests
