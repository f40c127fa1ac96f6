/*
 * Reads, checks and saves a grid of numbers by material and diameter, with the same code for three
 * kinds of value. The kind selects an entry of kMembers, which supplies the table, column,
 * decimals and upper limit. readRebarValues first builds a full grid of zero texts and then lays
 * the stored values over it by key. checkRebarValues must accept a form before saveRebarValues
 * gets it, because the save stores a text that is no number as 0.
 */
#include "estimator/project/header/overview_rebar_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/shell/field_text.h"
#include "platform/numeric/currency.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

// Indexed by the value of RebarValueKind, so the entries must stay in the order of the enum;
// swapping two would send reads and writes to the wrong table. Table and column names are joined
// into the SQL text, as identifiers cannot be bound as parameters.
const RebarValueMember kMembers[] = {
    {"Frm_G3_S0", "ロス率設定", "物件ロス率", "ロス率", "単位  ％", "ロス率", 1, 99.9, "Frm_Gyo_Copy2"},
    {"Frm_G3_S1", "単位重量設定", "物件単重", "重量", "単位  ㎏/ｍ", "", 3, 99.999, "Frm_Gyo_Copy3"},
    {"Frm_G3_S2", "フック設定", "物件フック１８０", "フック長さ", "単位  ｍ", "１８０°曲", 2, 9.99, "Frm_Gyo_Copy2"},
};

std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

const RebarValueMember& rebarValueMember(RebarValueKind kind) { return kMembers[int(kind)]; }

std::string rebarValueText(RebarValueKind kind, const Value& value) {
  // Null counts as 0 and still gets the decimals of its kind: "0.0", "0.000" or "0.00".
  const double v = platform::db::isNull(value) ? 0.0 : platform::db::asCurrency(value).toDouble();
  return fixed(v, rebarValueMember(kind).decimals);
}

RebarValueForm readRebarValues(platform::db::Connection& project, RebarValueKind kind, bool international) {
  const RebarValueMember& m = rebarValueMember(kind);
  RebarValueForm f;
  f.diameters = projectDiameters(international);
  std::map<std::string, std::size_t> rowOf;
  for (const auto r : project.query("SELECT 材種コード, 変更名称, 選択区分 FROM 物件概要３鉄筋 ORDER BY 材種コード")) {
    const int n = Chr_Num(shell::trimSpaces(platform::db::asText(r[0])));
    if (n < 1 || platform::db::asInt(r[2]) != 1) continue;
    // Taken before the push_back, so the size is the index of the row about to be added.
    rowOf[Num_Chr(n)] = f.rows.size();
    // A diameter the table has no row for shows 0 until entered; the save inserts its row.
    f.rows.push_back({Num_Chr(n), platform::db::asText(r[1]), std::vector<std::string>(f.diameters.size(), rebarValueText(kind, Value()))});
  }
  for (const auto r : project.query(std::string("SELECT 材種コード, 径, ") + m.column + " FROM " + m.table)) {
    // The code goes through the same trimming and conversion as the map's keys, so a stored blank
    // does not prevent a match. A material that is not ticked has no key and its values are passed
    // over.
    const auto row = rowOf.find(Num_Chr(Chr_Num(shell::trimSpaces(platform::db::asText(r[0])))));
    const auto d = std::find(f.diameters.begin(), f.diameters.end(), int(platform::db::asInt(r[1], -1)));
    if (row == rowOf.end() || d == f.diameters.end()) continue;
    f.rows[row->second].cells[std::size_t(d - f.diameters.begin())] = rebarValueText(kind, r[2]);
  }
  return f;
}

std::optional<RebarValueRefusal> checkRebarValues(RebarValueKind kind, const RebarValueForm& f) {
  const RebarValueMember& m = rebarValueMember(kind);
  // One unit of the last decimal: 0.001 for three decimals, 0.01 for two. The 1e-9 in the
  // comparisons below absorbs binary rounding, so a value typed exactly at a limit is accepted.
  const double smallest = std::pow(10.0, -m.decimals);
  for (std::size_t r = 0; r < f.rows.size(); ++r)
    for (std::size_t c = 0; c < f.diameters.size() && c < f.rows[r].cells.size(); ++c) {
      const auto v = shell::parseNumericText(f.rows[r].cells[c]);
      // Closes the bracket that each message head opens, as in "( 材種 " + name + "  径 D10 )".
      const std::string where = f.rows[r].name + (kind == RebarValueKind::LossRate ? "  径" : "  径 ") + "D" +
                                std::to_string(f.diameters[c]) + " )";
      std::string head;
      // Loss rates get a separate message for each kind of failure and may take any value from 0
      // up. The other kinds share one message and refuse values between 0 and the smallest step.
      if (kind == RebarValueKind::LossRate) {
        if (!v) head = "数値を入力( 材種 ";
        else if (*v < 0) head = "０以上を入力( 材種 ";
        else if (*v > m.maximum + 1e-9) head = "９９．９以下を入力( 材種 ";
      } else if (!v || !(*v == 0 || (*v >= smallest - 1e-9 && *v <= m.maximum + 1e-9))) {
        head = kind == RebarValueKind::UnitWeight ? "0～99.999の数値を入力してください ( 材種 " : "0～9.99の数値を入力してください ( 材種 ";
      }
      if (!head.empty()) return RebarValueRefusal{head + where, int(r), int(c)};
    }
  return std::nullopt;
}

void saveRebarValues(platform::db::Connection& project, RebarValueKind kind, const RebarValueForm& f) {
  const RebarValueMember& m = rebarValueMember(kind);
  auto tx = project.begin(platform::db::TxMode::Immediate);
  auto update = project.prepare(std::string("UPDATE ") + m.table + " SET " + m.column + " = ?1 WHERE 材種コード = ?2 AND 径 = ?3");
  // The numbered parameters mean the same in both statements (?1 value, ?2 material, ?3 diameter),
  // so one argument list serves both although the INSERT names them in another order.
  auto insert = project.prepare(std::string("INSERT INTO ") + m.table + " (材種コード, 径, " + m.column + ") VALUES (?2, ?3, ?1)");
  for (const RebarValueRow& row : f.rows)
    for (std::size_t c = 0; c < f.diameters.size() && c < row.cells.size(); ++c) {
      const double v = shell::parseNumericText(row.cells[c]).value_or(0);
      const std::vector<Value> args{val(platform::numeric::Currency::fromDouble(v)), val(row.code), val(f.diameters[c])};
      update.bindAll(args);
      update.execute();
      update.reset();
      // Must be read straight after the update, as it reports on the latest statement. Zero means
      // that the material and diameter have no row yet, and the insert adds it.
      if (project.changes() > 0) continue;
      insert.bindAll(args);
      insert.execute();
      insert.reset();
    }
  // Reached only after every cell is written, so an exception on the way commits none of them.
  tx.commit();
}

}  // namespace estimator::project::header
