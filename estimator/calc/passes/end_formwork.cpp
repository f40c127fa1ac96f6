/*
 * Turns the end areas of 小口型枠 into negative formwork rows, one for each run of rows with equal
 * keys. Koguchi_Syukei reads the rows sorted by key and adds them into a single open group, which
 * is written when the key changes and once more after the last row. endRow lays out the result
 * row, taking letters and direction from the element names loaded at the start of the transaction.
 * If formwork is not measured or there are no rows, it returns before a transaction is opened.
 */
#include "estimator/calc/passes/end_formwork.h"

#include <cstdio>
#include <optional>
#include <string>

#include "estimator/calc/passes/proof_sequence.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/transaction_scope.h"

namespace estimator::calc::passes {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::numeric::Currency;
using result::col;

constexpr int kFirstEndFormworkProof = 9500;
constexpr int kLastEndFormworkProof = 9998;

// The first character of a text (UTF-8), "" when empty.
std::string firstCharacter(const std::string& s) {
  if (s.empty()) return "";
  const auto lead = static_cast<unsigned char>(s[0]);
  // The lead byte gives the character's length: 0xE0 to 0xEF means three bytes, as for kana and
  // most kanji. A stray continuation byte counts as one, and the min keeps a text that is cut off
  // within its character from being overrun.
  const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return s.substr(0, std::min(len, s.size()));
}

// Koguchi_Syukei fills this by position, in the order of its query's columns, so the order of the
// fields must follow that query.
struct Group {
  std::int64_t division = 0, pc = 0, element = 0, storey = 0, connecting = 0;
  std::string kind;
  Currency area;
  // The area is left out: it is the sum, not part of the key.
  bool sameKey(const Group& o) const {
    return division == o.division && pc == o.pc && element == o.element && storey == o.storey && connecting == o.connecting &&
           kind == o.kind;
  }
};

shell::element_names::ElementNames elementNamesOf(platform::db::Connection& db) {
  std::vector<shell::element_names::ElementName> entries;
  for (const auto row : db.query("SELECT 部位コード, 部位文字, SEQ, 垂直水平指示 FROM 部位名称 ORDER BY 部位コード")) {
    shell::element_names::ElementName e;
    e.code = static_cast<std::int16_t>(asInt(row[0]));
    e.letters = asText(row[1]);
    e.order = static_cast<std::int16_t>(asInt(row[2]));
    e.indicator = static_cast<std::uint8_t>(asInt(row[3]));
    entries.push_back(std::move(e));
  }
  shell::element_names::ElementNames names;
  names.assign(std::move(entries));
  return names;
}

result::ResultRow endRow(const Group& g, int proof, const shell::element_names::ElementNames& names) {
  result::ResultRow r = result::ResultRow::neutral();
  // The columns the row leaves to the table's defaults.
  const result::ResultRow defaults;
  // None of these columns is set again below, so the default values are what the writer receives.
  for (std::size_t c : {col("定着長さ左"), col("定着長さ右"), col("記号印刷"), col("集計元部位コード"), col("機械式鉄筋タイプ"),
                        col("機械式材種コード"), col("機械式径小"), col("機械式径大"), col("機械式本数１"), col("機械式本数２"),
                        col("機械式個所"), col("機械式倍数"), col("機械式数量"), col("ＩＤコード"), col("構造土間フラグ"),
                        col("階コード元")})
    r[c] = defaults[c];
  r[col("部位コード")] = g.element;
  r[col("階コード")] = g.storey;
  r[col("垂直水平指示")] = std::int64_t{names.Bui_VHByCode(static_cast<std::int16_t>(g.element))};
  // The mark names the connecting element, while the element code and direction above belong to
  // the receiving one.
  r[col("記号")] = "*" + names.Bui_MojiByCode(static_cast<std::int16_t>(g.connecting)) + " ";
  r[col("プルーフＳＥＱ")] = proofText(proof);
  r[col("通り名称")] = std::string("小口  ");
  r[col("部材コード")] = std::int64_t{2};
  r[col("型枠種別")] = g.kind;
  // Width -1 keeps the row consistent with its quantity: an area of 12.5 gives -1 × 12.5 × 1 × 1 =
  // -12.5.
  r[col("型枠巾")] = Currency::fromInt(-1);
  r[col("型枠長さ")] = g.area;
  r[col("型枠個所")] = std::int64_t{1};
  r[col("型枠倍数")] = std::int64_t{1};
  r[col("型枠数量")] = -g.area;
  r[col("拾い用紙番号")] = std::int64_t{13};
  r[col("躯体区分コード")] = g.division;
  r[col("PC区分コード")] = g.pc;
  return r;
}

}  // namespace

void Koguchi_Syukei(platform::db::Connection& project, platform::progress::ProgressSink& progress) {
  progress.begin("小口型枠 集計", 100, true);
  progress.setValue(0);
  progress.item("概要２");
  const auto outline = project.query("SELECT 型枠計測 FROM 物件概要２ ORDER BY キー LIMIT 1");
  if (outline.empty() || asInt(outline[0][0]) != 1) return;
  // Only neighbouring rows are compared below, so the sort must cover every key column.
  const auto rows = project.query(
      "SELECT 躯体区分コード, PC区分コード, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 合計面積 FROM 小口型枠 "
      "ORDER BY 躯体区分コード, PC区分コード, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, rowid");
  if (rows.empty()) return;

  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  const auto names = elementNamesOf(project);
  result::ResultWriter writer(project);
  int proof = kFirstEndFormworkProof - 1;
  auto write = [&](const Group& g) {
    // Numbers run from 9500 to 9998 and then go on from 1: the 499th group gets 9998, the 500th
    // gets 1.
    proof = proof >= kLastEndFormworkProof ? 1 : proof + 1;
    result::ResultRow r = endRow(g, proof, names);
    writer.write(r);
  };

  std::optional<Group> open;
  const std::size_t n = rows.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto row = rows[i];
    // Only the first character of 型枠種別 enters the key, so neighbouring rows whose kinds begin
    // alike are summed together.
    Group g{asInt(row[0]), asInt(row[1]), asInt(row[2]), asInt(row[3]), asInt(row[4]), firstCharacter(asText(row[5])), {}};
    if (open && !open->sameKey(g)) {
      write(*open);
      open.reset();
    }
    // The group opens with area zero; the row's own area is added further down, once for every
    // row.
    if (!open) open = g;
    progress.item("階ｺｰﾄﾞ：" + std::to_string(g.storey) + " 集計先部位ｺｰﾄﾞ：" + std::to_string(g.element));
    progress.setPercent(static_cast<int>((i + 1) * 100 / n));
    if (progress.cancelled()) {
      // Its sum may still lack rows, and a partial sum would take off too little.
      open.reset();  // the open group is dropped
      break;
    }
    open->area += platform::db::asCurrency(row[6]);
  }
  // The last group has no key change after it to trigger its writing.
  if (open) write(*open);
  tx.commit();
}

}  // namespace estimator::calc::passes
