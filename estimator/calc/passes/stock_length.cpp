/*
 * Turns rebar rows into piece lines of stock length, then sums those pieces into the totals
 * tables. Cal_Edit reads the limits and the bars, countOf and roundUp prepare count and length,
 * cut decides the pieces, and PieceWriter numbers and inserts each line. Cal_Sum starts from the
 * lines in 定尺集計, so it has to run after Cal_Edit. It fills 部位階別集計定尺 first, because sumInto derives
 * both coarser tables from that one. In the piece lines a deduction keeps a positive length and
 * carries its minus sign in the count.
 */
#include "estimator/calc/passes/stock_length.h"

#include <map>
#include <optional>
#include <string>

#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::calc::passes {

namespace {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Value;
using platform::numeric::Currency;
using totals::moneySum;
using totals::sumValue;

// Doubles as a switch: a MAX at or above this value means bars are not divided into shares, and a
// longer bar is cut into pieces of this length instead.
const Currency kNoSplit = Currency::parse("9999.99");

// The band step rounding, naming the setting when its step is 0.
Currency roundUp(Currency length, const shell::KizamiBand& band) {
  Currency l = length;
  try {
    return shell::Kizami_Set(l, band);
  } catch (const shell::DivisionByZero&) {
    // The band is looked up by size without sign. A length equal to a limit still belongs to that
    // band, and the fifth band takes everything above the fourth limit, so its own limit is not
    // read here.
    const Currency a = length < Currency() ? -length : length;
    int n = 1;
    while (n < 5 && a > band.limit[static_cast<std::size_t>(n - 1)]) ++n;
    throw StockLengthSettingError("計算情報の鉄筋きざみ" + std::string(n == 1 ? "１" : n == 2 ? "２" : n == 3 ? "３" : n == 4 ? "４" : "５") +
                                  "が 0 のため、定尺の長さを決められません（長さ " + a.toString() + "）");
  }
}

// A count rounded up to one decimal (from the product of places, multiplier and bars).
Currency countOf(Currency product) {
  // Up on the first decimal: 2.34 → 2.4, 2.30 → 2.3 (the next decimal alone decides).
  const std::int64_t raw = product.raw();
  // The sign is set aside so that negative counts round away from zero as well: -2.34 gives -2.4.
  const bool negative = raw < 0;
  std::int64_t a = negative ? -raw : raw;
  // The raw value counts ten-thousandths. 2.309 is 23090, cut to 230, then (230 + 9) / 10 = 23,
  // which is 2.3; 2.34 is 23400, cut to 234, then 24, which is 2.4.
  a = a / 100;                        // cut to two decimals
  a = (a + 9) / 10 * 1000;            // up to one decimal
  return Currency::fromRaw(negative ? -a : a);
}

// One source row's keys as read, Nulls included; PieceWriter settles how each Null is stored. The
// indicator comes from 部位名称 and moves the storey.
struct BarRow {
  Value division, pc, element, storey, material, type, diameter;
  std::int64_t indicator = 0;
};

// Holds the prepared insert and the running line number, so one writer has to serve the whole run;
// a second one would start 連番 at 1 again.
class PieceWriter {
 public:
  explicit PieceWriter(platform::db::Connection& db)
      : insert_(db.prepare("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, "
                           "躯体区分コード, PC区分コード) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")) {}

  void write(const BarRow& b, Currency length, Currency count) {
    Value storey;
    if (!isNull(b.storey)) {
      const std::int64_t s = asInt(b.storey);
      // Indicator 0 keeps the storey, 1 books the bar one storey lower but leaves storey 1 where
      // it is (3 becomes 2, 1 stays 1), and other indicators book it at 0.
      storey = b.indicator == 0 ? s : b.indicator == 1 ? (s == 1 ? 1 : s - 1) : 0;
    }
    // The count is written as a whole number, rounded half up.
    const std::int64_t raw = count.raw();
    // Halves move away from zero on both sides: 2.5 is written as 3 and -2.5 as -3, while 2.4
    // becomes 2.
    const std::int64_t whole = raw < 0 ? -((-raw + 5000) / 10000) : (raw + 5000) / 10000;
    // A Null division is stored as 1 and a Null PC code as 0; a Null type, element, storey or
    // diameter stays Null.
    insert_.bindAll({next_++, isNull(b.type) ? Value() : Value(asInt(b.type)), isNull(b.element) ? Value() : Value(asInt(b.element)),
                     storey, asText(b.material), isNull(b.diameter) ? Value() : Value(asInt(b.diameter)), length, whole,
                     isNull(b.division) ? std::int64_t{1} : asInt(b.division), isNull(b.pc) ? std::int64_t{0} : asInt(b.pc)});
    insert_.execute();
  }

 private:
  platform::db::Statement insert_;
  std::int64_t next_ = 1;
};

// Cuts one bar of type 0.
void cut(PieceWriter& out, const BarRow& b, Currency length, Currency count, Currency min, Currency max,
         const shell::KizamiBand& band) {
  // The sign moves from the length to s, so the comparisons with MIN and MAX below see a positive
  // length and the lines written carry the sign in their count.
  Currency l = length;
  Currency s = Currency::fromInt(1);
  if (l < Currency()) {
    l = -l;
    s = -s;
  }
  // Nothing to cut, and the division by the length further down needs it to be other than zero.
  if (l == Currency()) return;
  // A bar already within the limits keeps its exact length; the step rounding applies to split or
  // joined pieces.
  if (l >= min && l <= max) {
    out.write(b, l, s * count);
    return;
  }
  Currency piece;
  if (l > max) {
    if (max >= kNoSplit) {
      piece = kNoSplit;
    } else {
      // The smallest v >= 2 whose share, cut to two decimals, is not above MAX.
      auto share = [&](std::int64_t v) { return Currency::fromRaw(l.raw() / v / 100 * 100); };
      // Starts at the whole quotient and lets the loops settle the exact divisor. With a length of
      // 25 and a MAX of 12 the start is 2, whose share 12.50 is too long, so 3 is taken and the
      // piece is 8.33. Cal_Edit has made sure that MAX is above 0.
      std::int64_t v = std::max<std::int64_t>(2, l.raw() / max.raw());
      while (v > 2 && share(v - 1) <= max) --v;
      while (share(v) > max) ++v;
      piece = share(v);
    }
  } else {
    // The smallest g >= 2 whose multiple is not below MIN.
    std::int64_t g = std::max<std::int64_t>(2, (min.raw() + l.raw() - 1) / l.raw());
    piece = l * g;
  }
  piece = roundUp(piece, band);
  // The piece is the divisor below, so it must be above zero.
  if (piece <= Currency()) return;
  // The bars are treated as one run of material. If the band takes 8.33 to 8.50, 4 bars of 25 make
  // 100, which gives 11 full pieces and a rest of 6.50.
  const Currency total = l * count;
  const std::int64_t full = total.raw() / piece.raw();
  Currency rest = total - piece * full;
  if (rest != Currency()) rest = roundUp(rest, band);
  if (rest < Currency()) rest = -rest;
  if (full >= 1) out.write(b, piece, s * Currency::fromInt(full));
  // The leftover becomes a single piece. A rest outside the limits is written at MIN, so 2 under a
  // MIN of 3.5 is booked as 3.5.
  if (rest > Currency()) out.write(b, rest >= min && rest <= max ? rest : min, s);
}

}  // namespace

void Cal_Edit(platform::db::Connection& project, platform::progress::ProgressSink& progress, const shell::KizamiBand& band) {
  if (progress.cancelled()) return;
  const auto info = project.query("SELECT 定尺計算有無, 編集最小長さ, 編集最大長さ FROM 計算情報 ORDER BY キー LIMIT 1");
  // Without a settings row MAX stays at the no-split value, whereas a row with a Null MAX gives 0,
  // which is refused below.
  Currency min, max = kNoSplit;
  if (!info.empty()) {
    min = isNull(info[0][1]) ? Currency() : asCurrency(info[0][1]);
    max = isNull(info[0][2]) ? Currency() : asCurrency(info[0][2]);
  }
  progress.begin("定尺 集計中", 1, true);
  progress.item("");
  progress.detail("");
  if (info.empty() || asInt(info[0][0]) == 0) return;

  // If an element code occurs twice, emplace keeps the first indicator read.
  std::map<std::int64_t, std::int64_t> indicators;
  for (const auto row : project.query("SELECT 部位コード, 垂直水平指示 FROM 部位名称")) indicators.emplace(asInt(row[0]), asInt(row[1]));

  const auto rows = project.query(
      "SELECT 躯体区分コード, PC区分コード, 部位コード, 階コード, 材種コード, 鉄筋タイプ, 鉄筋径, 資料拾い, 定尺換算長さ, 鉄筋本数, "
      "鉄筋個所, 鉄筋倍数, 鉄筋合計長さ FROM 計算 WHERE 部材コード = 3 AND 定尺換算長さ <> 0 "
      "ORDER BY 連番, 躯体区分コード, PC区分コード, 部位コード, 階コード");
  if (rows.empty()) return;
  // Checked after the empty test, so a missing MAX fails the pass only when there are bars to cut.
  // It also protects the division by MAX in cut.
  if (max <= Currency()) throw StockLengthSettingError("計算情報の編集最大長さが 0 または未設定のため、定尺の長さを決められません");
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  progress.begin("定尺 集計中", static_cast<int>(rows.size()), true);
  PieceWriter out(project);
  for (const auto r : rows) {
    BarRow b{r[0], r[1], r[2], r[3], r[4], r[5], r[6], 0};
    const auto it = indicators.find(asInt(r[2]));
    b.indicator = it == indicators.end() ? 0 : it->second;
    const Currency stock = asCurrency(r[8]);
    const Currency count = countOf(asCurrency(r[9]) * asInt(r[10]) * asInt(r[11]));
    if (asInt(r[5]) == 0) {
      const std::int64_t data = asInt(r[7]);
      // For 資料拾い 1 or 4 the length is the row's total rebar length rounded up to its step;
      // otherwise the converted length is used as it stands.
      const Currency length = data == 1 || data == 4 ? roundUp(asCurrency(r[12]), band) : stock;
      cut(out, b, length, count, min, max, band);
    } else {
      // Types other than 0 are not cut: one line, with the sign moved to the count.
      out.write(b, stock < Currency() ? -stock : stock, stock < Currency() ? -count : count);
    }
    progress.step();
    // Tested after the row is finished, and the commit still follows, so a cancelled run keeps the
    // lines written so far.
    if (progress.cancelled()) break;
  }
  tx.commit();
}

namespace {

// sumInto splits this list at a comma and one space, so the separators must keep exactly that
// form.
constexpr const char* kMaterialColumns =
    "コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, "
    "機械式径１, 機械式径２, 溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 溶接コード, 溶接径, ワイヤーコード";

// Totals of 部位階別集計定尺 by `lead` and the material columns into `target`, ロス率 0.
void sumInto(platform::db::Connection& db, const std::string& target, const std::string& lead) {
  db.exec("DELETE FROM " + target);
  const std::string group = "躯体区分コード, PC区分コード, " + lead + ", " + kMaterialColumns;
  std::vector<std::string> columns;
  // At the last name end is the text's size, so start moves past it and the loop stops.
  for (std::size_t start = 0; start < group.size();) {
    std::size_t end = group.find(", ", start);
    if (end == std::string::npos) end = group.size();
    columns.push_back(group.substr(start, end - start));
    start = end + 2;
  }
  const auto rows = db.query("SELECT " + group + ", " + moneySum("数量") + ", " + moneySum("鉄筋長さ") +
                             " FROM 部位階別集計定尺 GROUP BY " + group + " ORDER BY " + group);
  std::string cols, params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    cols += columns[i] + ", ";
    params += "?" + std::to_string(i + 1) + ", ";
  }
  const std::size_t n = columns.size();
  // The keys take ?1 to ?n and three values follow. A lead of two columns makes n 22, so 連番 is
  // ?23, 数量 ?24 and 鉄筋長さ ?25.
  auto insert = db.prepare("INSERT INTO " + target + " (" + cols + "連番, 数量, 鉄筋長さ, ロス率) VALUES (" + params + "?" +
                           std::to_string(n + 1) + ", ?" + std::to_string(n + 2) + ", ?" + std::to_string(n + 3) + ", 0)");
  std::int64_t counter = 1;
  for (const auto r : rows) {
    std::vector<Value> values(n + 3);
    for (std::size_t i = 0; i < n; ++i) {
      if (totals::isTextColumn(columns[i]))
        values[i] = shell::Blank_Sp(r[i]);
      else
        values[i] = asInt(r[i]);
    }
    values[n] = counter++;
    values[n + 1] = sumValue(r[n]);
    values[n + 2] = sumValue(r[n + 1]);
    insert.bindAll(values);
    insert.execute();
  }
}

}  // namespace

void Cal_Sum(platform::db::Connection& project, int firstStorey) {
  const auto info = project.query("SELECT 鉄筋小数区分, 鉄筋集計単位 FROM 計算情報 ORDER BY キー LIMIT 1");
  // Rebar quantities get three decimals when 鉄筋小数区分 is set, and two otherwise or when there is no
  // settings row.
  const int decimals = !info.empty() && asInt(info[0][0]) != 0 ? 3 : 2;
  const int unit = info.empty() ? 0 : static_cast<int>(asInt(info[0][1], 0));
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM 部位階別集計定尺");
  // Serves as the insert list and, with 連番 swapped for a row number, as the select list. The 6 in
  // the replace is the length of 連番 in UTF-8 bytes, three for each character. The order also fixes
  // the placeholders of the rebar insert below.
  const std::string columns =
      "躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード, 地下地上区分, 連番, コンクリート強度, 型枠種別, 鉄筋タイプ, "
      "材種コード, 鉄筋径, ガス圧径１, ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, 溶接コード, 溶接径, "
      "ワイヤーコード, 溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 鉄筋長さ, 数量";
  // The lines other than rebar, renumbered in key order.
  project.exec("INSERT INTO 部位階別集計定尺 (" + columns + ") SELECT " +
               std::string(columns).replace(columns.find("連番"), 6, "ROW_NUMBER() OVER (ORDER BY 躯体区分コード, PC区分コード, "
                                                                    "部位コード, 階コード, 部材コード, 連番)") +
               " FROM 部位階別集計 WHERE 部材コード <> 3");
  // The copied lines are numbered from 1 without gaps, so the count is the last number used: after
  // 40 lines the rebar starts at 41.
  std::int64_t counter = asInt(project.query("SELECT COUNT(*) FROM 部位階別集計定尺")[0][0]) + 1;
  // Lengths are summed as whole ten-thousandths, which keeps floating-point error out of the
  // total: 11 pieces of 8.50 add 935000.
  const auto pieces = project.query(
      "SELECT 躯体区分コード, PC区分コード, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, "
      "SUM(CAST(ROUND(編集長さ * 10000) AS INTEGER) * 編集本数) FROM 定尺集計 WHERE 編集長さ <> 0 "
      "GROUP BY 躯体区分コード, PC区分コード, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径 "
      "ORDER BY 躯体区分コード, PC区分コード, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径");
  auto weight = project.prepare("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2 ORDER BY rowid LIMIT 1");
  auto insert = project.prepare("INSERT INTO 部位階別集計定尺 (" + columns +
                                ") VALUES (?1, ?2, ?3, ?4, 3, ?5, ?6, ' ', ' ', ?7, ?8, ?9, 0, 0, 0, ' ', 0, 0, ' ', 0, ' ', 0, 0, 0, 0, "
                                "?10, ?11)");
  for (const auto r : pieces) {
    const Currency length = sumValue(r[7]);
    weight.bindAll({r[5], r[6]});
    Value w;
    if (weight.step()) w = weight.column(0);
    weight.reset();
    // Stays 0 when the material and diameter have no unit weight, or one of 0; the length is still
    // written.
    Currency quantity;
    if (!isNull(w) && asCurrency(w) != Currency()) quantity = totals::rebarQuantity(length, asCurrency(w), unit, decimals);
    const std::int64_t storey = asInt(r[3]);
    // 地下地上区分 is 1 from the first storey up and 0 below it: with firstStorey 3, storey 2 gives 0
    // and storey 3 gives 1.
    insert.bindAll({asInt(r[0]), asInt(r[1]), asInt(r[2]), storey, std::int64_t{storey >= firstStorey ? 1 : 0}, counter++,
                    asInt(r[4]), shell::Blank_Sp(r[5]), asInt(r[6]), length, quantity});
    insert.execute();
  }
  // Both totals read 部位階別集計定尺, so they have to wait until the rebar lines are in it.
  sumInto(project, "部位別集計定尺", "部位コード, 部材コード");
  sumInto(project, "階別集計定尺", "階コード, 部材コード, 地下地上区分");
  tx.commit();
}

}  // namespace estimator::calc::passes
