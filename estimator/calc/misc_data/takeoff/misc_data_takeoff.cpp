/*
 * Multiplies the per-unit quantities of 雑資料計算 by what the take-off lines measure, storey by
 * storey, and writes one result row per concrete, formwork, bar, joint, weld or wire entry.
 * ZatuSiryou_Keisan loads the whole cache first, grouped by element and mark, then gathers each
 * take-off group and matches it at each storey of its range. measureOf turns the group's lines
 * into one measure by the unit in the item's header row. The build must have filled 雑資料計算 before
 * this runs, since nothing is derived from the list here.
 */
#include "estimator/calc/misc_data/takeoff/misc_data_takeoff.h"

#include <cmath>
#include <map>
#include <utility>

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc_data::takeoff {

using platform::db::asCurrency;
using platform::db::asInt;
using result::col;
using result::exactProduct;
using result::marume;

namespace {

constexpr std::size_t kNoteLines = 20;

bool blank(const std::string& s) { return shell::trimSpaces(s).empty(); }

// A row of 雑資料計算 as the step reads it.
struct Item {
  std::int64_t element = 0, from = 0, to = 0, branch = 0, unit = 0, kind = 0;
  // Serves for matching only. Result rows take 記号 from the row itself, with its blanks.
  std::string mark;  // trimmed
  platform::db::Rows::Row row;
};

// The absolute value rounded up to a whole number, the sign kept.
Currency up(Currency v) { return result::marume2(v, 0, shell::kRoundUp); }

}  // namespace

Currency measureOf(const std::vector<Pickup>& lines, std::int64_t unit) {
  // Mirrors the build, which stores a per-unit quantity of 0 for these units.
  if (unit >= 4) return Currency();
  Currency m;
  for (const Pickup& l : lines) {
    const Currency f = unit == 2   ? exactProduct({l.length1, l.length2, l.places, l.multiple})
                       : unit == 3 ? Currency::fromInt(l.places * l.multiple)
                                   : exactProduct({l.length1, l.places, l.multiple});
    m += shell::trimSpaces(l.sign) == "-" ? -f : f;
  }
  return m;
}

TakeoffRun::TakeoffRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeyCache,
                       const common::ProjectConditions* given)
    : common::ElementRun(project, given, false), storeys(storeyCache) {}

void ZatuSiryou_Keisan(TakeoffRun& run, platform::progress::ProgressSink& progress) {
  // Sorting by 枝番 last puts the header in front of the other rows of its item.
  const auto cached = run.project.query("SELECT * FROM 雑資料計算 ORDER BY 部位コード, 記号, 階コード１, 階コード２, 枝番");
  // By element and trimmed mark, each in cache order.
  std::map<std::pair<std::int64_t, std::string>, std::vector<Item>> byMark;
  for (const auto r : cached) {
    Item it{asInt(r["部位コード"]), asInt(r["階コード１"]), asInt(r["階コード２"]), asInt(r["枝番"]), asInt(r["単位指示"]),
            asInt(r["部材コード"]), shell::trimSpaces(r.text("記号")), r};
    // The key is copied from the item, and the move happens only inside push_back, after the
    // lookup.
    byMark[{it.element, it.mark}].push_back(std::move(it));
  }
  // Lets items be a reference in both cases, so a group without data needs no copy of the list.
  static const std::vector<Item> none;
  // IS NOT also keeps rows whose 部位 is NULL, which a plain <> would drop.
  const auto takeoff = run.project.query("SELECT * FROM 雑資料拾い WHERE 部位 IS NOT '**' ORDER BY キー");
  const std::size_t n = takeoff.size();
  // Without the project's measures nothing is measured at all: said whether or not there are rows.
  if (run.conditions.measures.empty()) run.notes.push_back("物件概要２のデータがありません.");
  progress.begin("雑資料計算 処理", static_cast<int>(n), true);
  progress.setValue(0);
  const int structureDefault = 1;
  std::size_t i = 0;
  while (i < n) {
    // The first row of a group gives element, mark, storeys, structure and place name. The rows
    // after it without a 階１ add only their measures.
    const auto first = takeoff[i];
    run.mark = first.text("記号");
    const std::string trimmedMark = shell::trimSpaces(run.mark);
    const std::int64_t element = run.conditions.elementNames.Bui_CodeByMoji(first.text("部位"));
    const int from = run.storeys.Kai_No(first.text("階１"));
    // Without a 階２ the group covers the single storey of its 階１.
    const int to = blank(first.text("階２")) ? from : run.storeys.Kai_No(first.text("階２"));
    run.storey = from;
    const std::string at = run.where();
    auto number = [&](const platform::db::Rows::Row& r, const char* field, int width) {
      return common::fieldNumber(r.text(field), field, 0, common::widthLimit(width), at);
    };
    const auto structure = static_cast<std::int64_t>(number(first, "躯体区分", 2).value_or(structureDefault));
    std::vector<Pickup> lines;
    std::int64_t multiples = 0;
    do {
      const auto r = takeoff[i];
      Pickup p;
      p.seq = r.text("ＳＥＱ");
      p.sign = r.text("符号");
      // Lengths are entered in thousandths, so 4500 becomes 4.5. A field without a value counts as
      // 0, whereas 個所 and 倍数 below count as 1 so that they leave the product alone.
      p.length1 = marume(Currency::fromDouble(number(r, "長さ１", 6).value_or(0)) / Currency::fromInt(1000), 3);
      p.length2 = marume(Currency::fromDouble(number(r, "長さ２", 6).value_or(0)) / Currency::fromInt(1000), 3);
      p.places = static_cast<std::int64_t>(std::llround(number(r, "個所", 2).value_or(1)));
      p.multiple = static_cast<std::int64_t>(std::llround(number(r, "倍数", 3).value_or(1)));
      // Summed over the lines for 通り倍数: multiples 2 and 3 give 5. The sum is stored for
      // information beside the measure, which already contains each line's own multiple.
      multiples += p.multiple;
      lines.push_back(p);
      ++i;
    } while (i < n && blank(takeoff[i].text("階１")));
    progress.setValue(static_cast<int>(i));
    progress.item("雑資料  階ｺｰﾄﾞ１：" + std::to_string(from) + " 階ｺｰﾄﾞ２：" + std::to_string(to) + " 記号：" + run.mark);
    // Checked after a group is read and before any of it is written, so a group is written whole
    // or not at all.
    if (progress.cancelled()) break;
    const auto found = byMark.find({element, trimmedMark});
    const std::vector<Item>& items = found == byMark.end() ? none : found->second;
    // Accepts a storey range stored either way round. Element and mark already agree through the
    // map key.
    auto covers = [&](const Item& it, int k) {
      return it.element == element && it.mark == trimmedMark && ((k >= it.from && it.to >= k) || (k >= it.to && it.from >= k));
    };
    for (int k = from; k <= to; ++k) {
      run.storey = k;
      // The unit of the item at this storey (its header row): a mark listed again for other
      // storeys may be measured by another unit there.
      std::int64_t unit = 0;
      // The per-unit quantities were divided by this unit's base, so the lines must be measured by
      // the same one. Without a header the unit stays 0 and the first length counts.
      for (const Item& it : items)
        if (it.branch == 1 && covers(it, k)) {
          unit = it.unit;
          break;
        }
      const Currency m = marume(measureOf(lines, unit), 2);
      // Moves the sign from the measure to the per-unit side: measure is never negative, and
      // deductions show in signedPer. With m = -3.5 and 2 per unit the row holds -2 and 3.5,
      // together -7.
      const Currency s = Currency::fromInt(m > Currency() ? 1 : -1);
      const Currency measure = marume(s * m, 2);
      bool found = false;
      for (const Item& it : items) {
        if (!covers(it, k)) continue;
        // Set before the test for measured kinds, so an item whose kinds the project does not
        // measure is not reported as lacking data.
        found = true;
        // Each kind follows its own project setting. The header and entries of kind 0 give false
        // and write no row.
        const bool measured = it.kind == 1 ? run.measures.concrete == 1 : it.kind == 2 ? run.measures.formwork == 1
                              : it.kind >= 3 && it.kind <= 6 ? run.measures.rebar == 1
                                                             : false;
        if (!measured) continue;
        const auto& c = it.row;
        result::ResultRow r;
        r[col("部位コード")] = it.element;
        r[col("階コード")] = std::int64_t{k};
        r[col("垂直水平指示")] = std::int64_t{run.conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(it.element))};
        r[col("記号")] = c.text("記号");
        // Points back to the take-off group's first row, not to the list row behind the cached
        // item.
        r[col("プルーフＳＥＱ")] = first.text("ＳＥＱ");
        r[col("通り名称")] = first.text("場所名");
        r[col("通り連数")] = std::int64_t{1};
        r[col("通り倍数")] = multiples;
        r[col("部材コード")] = it.kind;
        r[col("資料拾い")] = std::int64_t{4};
        r[col("拾い用紙番号")] = std::int64_t{10};
        r[col("躯体区分コード")] = structure;
        r[col("PC区分コード")] = std::int64_t{0};
        r[col("PC区分コードサブ")] = std::int64_t{0};
        auto signedPer = [&](const char* column, int digits) { return marume(s * asCurrency(c[column]), digits); };
        switch (it.kind) {
          case 1: {
            r[col("コンクリート識別")] = std::int64_t{0};
            r[col("コンクリート強度")] = c["コンクリート強度"];
            r[col("コンクリート高さ")] = signedPer("コンクリート資料", 2);
            r[col("コンクリート巾")] = std::int64_t{1};
            r[col("コンクリート長さ")] = measure;
            r[col("コンクリート個所")] = std::int64_t{1};
            r[col("コンクリート倍数")] = std::int64_t{1};
            // The sign comes from m here, so the per-unit factor is taken without it.
            r[col("コンクリート数量")] = exactProduct({marume(asCurrency(c["コンクリート資料"]), 2), m});
            break;
          }
          case 2: {
            const Currency w = signedPer("型枠資料", 2);
            r[col("型枠識別")] = std::int64_t{0};
            r[col("型枠種別")] = c["型枠種別"];
            r[col("型枠巾")] = w;
            r[col("型枠長さ")] = measure;
            r[col("型枠個所")] = std::int64_t{1};
            r[col("型枠倍数")] = std::int64_t{1};
            r[col("型枠数量")] = exactProduct({w, measure});
            break;
          }
          case 3: {
            const Currency length = signedPer("鉄筋資料", 2);
            r[col("鉄筋名称")] = run.barNames ? run.barNames->Tekkin_Meisyo(12, 1) : std::string(" ");
            r[col("鉄筋タイプ")] = c["鉄筋タイプ"];
            r[col("材種コード")] = c["材種コード"];
            r[col("鉄筋径")] = c["鉄筋径"];
            // The measure takes the place of the bar count and the per-unit length that of the bar
            // length: 2.5 per unit over a measure of 12 gives 30.
            r[col("鉄筋本数")] = measure;
            r[col("鉄筋長さ")] = length;
            r[col("定着長さ")] = std::int64_t{0};
            r[col("継手箇所")] = std::int64_t{0};
            r[col("継手長さ")] = std::int64_t{0};
            r[col("鉄筋合計長さ")] = length;
            r[col("定尺換算長さ")] = run.stockLengthFlag == 1 ? marume(asCurrency(c["鉄筋資料"]), 2) : Currency();
            r[col("鉄筋個所")] = std::int64_t{1};
            r[col("鉄筋倍数")] = std::int64_t{1};
            r[col("鉄筋数量")] = exactProduct({length, measure});
            r[col("鉄筋重量")] = std::int64_t{0};
            break;
          }
          case 4:
          case 5: {
            const bool gas = it.kind == 4;
            // Both factors are cut to one decimal before multiplying, unlike the two decimals of
            // the other kinds.
            const Currency a = signedPer(gas ? "ガス圧資料" : "溶接資料", 1), b = marume(measure, 1);
            if (gas) {
              r[col("ガス圧径小")] = c["ガス圧径小"];
              r[col("ガス圧径大")] = c["ガス圧径大"];
            } else {
              r[col("集計元部位コード")] = it.element;
              r[col("溶接コード")] = c["溶接コード"];
              r[col("溶接径")] = c["溶接径"];
            }
            r[gas ? col("ガス圧本数１") : col("溶接本数１")] = a;
            r[gas ? col("ガス圧本数２") : col("溶接本数２")] = b;
            r[gas ? col("ガス圧個所") : col("溶接個所")] = std::int64_t{1};
            r[gas ? col("ガス圧倍数") : col("溶接倍数")] = std::int64_t{1};
            // Joints and welds are whole pieces: 0.3 × 4.5 = 1.35 becomes 2, and a deduction of
            // -1.35 becomes -2.
            r[gas ? col("ガス圧数量") : col("溶接数量")] = up(exactProduct({a, b}, 4));
            break;
          }
          // Only kind 6 gets here, since the test for measured kinds lets nothing but 1 to 6
          // through.
          default: {
            const std::string code = shell::trimSpaces(c.text("ワイヤーコード"));
            const Currency a = signedPer("ワイヤー資料", 2);
            const Currency ab = exactProduct({a, measure}, 4);
            r[col("ワイヤーコード")] = c["ワイヤーコード"];
            r[col("ワイヤー本数１")] = a;
            r[col("ワイヤー本数２")] = measure;
            r[col("ワイヤー個所")] = std::int64_t{1};
            r[col("ワイヤー倍数")] = std::int64_t{1};
            // Codes 1 to 3 count pieces and are rounded up to whole ones. Codes 4 to 6 are lengths
            // and keep two decimals. Any other code gives 0.
            r[col("ワイヤー数量")] = code == "1" || code == "2" || code == "3"   ? up(ab)
                                 : code == "4" || code == "5" || code == "6" ? marume(ab, 2)
                                                                             : Currency();
          }
        }
        run.results.write(r);
      }
      if (!found) {
        // Noted once per storey without data, while all lines of the group go to the error list
        // for it.
        run.notes.push_back("部位コード " + std::to_string(element) + "  記号 " + run.mark + "  階コード " + std::to_string(k) +
                            " の資料データがありません");
        for (const Pickup& p : lines) run.skip("Z8", p.seq, kNoDataCode);
      }
    }
  }
  // Clears the position, so the run no longer names the last group. This and the full progress bar
  // also follow a cancel, which only leaves the loop.
  run.mark.clear();
  run.storey = 0;
  progress.setValue(static_cast<int>(n));
}

void runMiscDataTakeoff(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                        const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    TakeoffRun run(project, caches.storey, &caches.conditions);
    run.barNames = &caches.tekkinMeisyo;
    ZatuSiryou_Keisan(run, progress);
    // Runs inside the step, after the take-off and before the notes text is made, and is passed
    // over when no writer was given.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::misc_data::takeoff
