/*
 * Turns the entry lines of a slab or mat-slab sheet into result rows for concrete, formwork and
 * reinforcing bars. runSlabStep builds a SlabRun inside the common step wrapper and hands it to
 * Surabu_Keisan, which gathers lines into a main area with its sub-areas, works out the net area
 * and calls areaRows for each storey. areaRows finds the floor data of the mark and feeds
 * concrete, formwork and bar, which start from the shared row of rowFor and write it only when its
 * quantity is not zero. The run object carries the state between them: storey, structure, area and
 * data must be set before a row is built. Marks without floor data are noted and skipped, and the
 * run goes on.
 */
#include "estimator/calc/floor/slab/slab_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

#include <optional>
#include <utility>

namespace estimator::calc::floor::slab {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::Value;
using result::col;
using result::exactProduct;
using result::marume;
using shell::lookups::ProjectConditions;
using shell::trimSpaces;
using data::groupCharacter;

namespace {

constexpr std::size_t kNoteLines = 20;

// Entered lengths are in mm and the calculation works in m: 6000 becomes 6.
Currency mm(double v) { return Currency::fromDouble(v) / Currency::fromInt(1000); }

}  // namespace

// Rows are indexed by the collation key of their mark, and find must build its key the same way.
// Within a mark the indexes keep the query's storey order, which decides the row find takes when
// ranges overlap.
FloorDataRows::FloorDataRows(platform::db::Connection& project, int element) {
  rows_ = project.query("SELECT * FROM 床資料計算 WHERE 部位コード = ?1 ORDER BY 階コード１, 階コード２", {std::int64_t{element}});
  for (std::size_t i = 0; i < rows_.size(); ++i) byMark_[platform::text::collationKey(asText(rows_[i]["記号"]))].push_back(i);
}

// Both ends of the storey range count as inside. With rows for storeys 1 to 3 and 2 to 5 under one
// mark, storey 2 gets the first row, because the one with the lower 階コード１ comes first.
std::optional<platform::db::Rows::Row> FloorDataRows::find(const std::string& mark, int storey) const {
  const auto it = byMark_.find(platform::text::collationKey(mark));
  if (it == byMark_.end()) return std::nullopt;
  for (std::size_t i : it->second) {
    const auto r = rows_[i];
    if (asInt(r["階コード１"]) <= storey && asInt(r["階コード２"]) >= storey) return r;
  }
  return std::nullopt;
}

// The pointer parameter hides the base class member of the same name, so the bar materials are
// reached through this->conditions, after ElementRun has been constructed.
SlabRun::SlabRun(platform::db::Connection& project, const shell::lookups::StoreyCache& s, const ProjectConditions* conditions,
                 const SlabKind& k)
    : ElementRun(project, conditions, false),
      kind(k),
      storeys(s),
      floorData(project, k.element),
      materials(this->conditions.barMaterials, shell::lookups::MaterialMatch::Collated) {
  // One row of settings serves the whole run; openingLength reads the anchorage and lap settings
  // of the opening bars from it.
  standards = project.query("SELECT * FROM 床基準 ORDER BY キー LIMIT 1");
}

// Gives the position text for messages. It is empty while no area is set, as between two groups of
// lines.
std::string SlabRun::where() const {
  if (!area) return "";
  return "ＳＥＱ " + trimSpaces(area->seq) + "  " + common::markAndStorey(area->mark, storey);
}

// Reads a numeric field of a line within plus or minus the limit for its width; when fieldNumber
// yields no value the result is 0, so callers that must tell blank from 0 test the text first.
double SlabRun::number(std::size_t line, const char* field, int width) const {
  const double w = common::widthLimit(width);
  return common::fieldNumber(lines[line].text(field), field, -w, w, where()).value_or(0.0);
}

// A count of 0, and so a blank one, means one place. A negative count is kept and turns the sign
// of the product it enters.
int SlabRun::places(std::size_t line, const char* field) const {
  const int n = static_cast<int>(number(line, field, 2));
  return n == 0 ? 1 : n;
}

// Builds the columns common to the three kinds of row. It dereferences area and data without a
// test, so both must be set first.
result::ResultRow SlabRun::rowFor(int part) const {
  result::ResultRow r;
  const auto& d = *data;
  const std::int64_t element = asInt(d["集計部位コード"]);
  const int vh = conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(element));
  // Where the element's vh is 0, storey codes from 2 up move down by one and lower codes stay: 3
  // gives 2, 2 gives 1, 1 stays 1. Any other vh keeps the code.
  const auto lowered = [vh](int k) { return vh != 0 || k < 2 ? k : k - 1; };
  int code = lowered(storey);
  const std::string total = trimSpaces(area->totalStorey);
  // A totalling storey that Kai_No knows replaces the storey the row is counted under. 階コード元 below
  // still records the storey being calculated.
  if (!total.empty()) {
    const int g = storeys.Kai_No(total);
    if (g > 0) code = lowered(g);
  }
  r[col("拾い用紙番号")] = std::int64_t{kind.paper};
  r[col("部位コード")] = element;
  r[col("集計元部位コード")] = std::int64_t{kind.element};
  r[col("階コード")] = std::int64_t{code};
  r[col("垂直水平指示")] = std::int64_t{vh};
  r[col("記号")] = area->mark;
  r[col("プルーフＳＥＱ")] = area->seq;
  r[col("通り名称")] = area->place;
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = std::int64_t{1};
  r[col("資料拾い")] = std::int64_t{1};
  r[col("記号印刷")] = d["記号印刷"];
  const std::string id = trimSpaces(area->id);
  if (!id.empty()) r[col("ＩＤコード")] = std::int64_t{static_cast<std::int64_t>(common::fieldNumber(id, "ＩＤ", -32768, 32767, where()).value_or(0))};
  r[col("躯体区分コード")] = std::int64_t{structure};
  r[col("PC区分コード")] = std::int64_t{0};
  r[col("PC区分コードサブ")] = std::int64_t{0};
  r[col("階コード元")] = std::int64_t{lowered(storey)};
  // A structural ground slab is a slab's; a mat slab's rows leave the flag unset.
  if (!kind.mat) r[col("構造土間フラグ")] = std::int64_t{asInt(d["構造土間"])};
  r[col("部材コード")] = std::int64_t{part};
  // The text columns must get their blank before the loop below, which puts 0 into every column of
  // its range that holds no string. The range goes by column position, so it depends on the order
  // of the result columns.
  for (std::size_t c : {col("コンクリート強度"), col("型枠種別"), col("鉄筋名称"), col("材種コード"), col("溶接コード"),
                        col("ワイヤーコード"), col("メモ")})
    r[c] = std::string(" ");
  for (std::size_t c = col("コンクリート識別"); c <= col("ワイヤー数量"); ++c)
    if (!std::holds_alternative<std::string>(r[c])) r[c] = std::int64_t{0};
  return r;
}

// A given quantity is written as it stands instead of being multiplied out again, so a breakdown
// row shows the very area that went into the net sum. areaRows uses breakdown 0 for the priced row
// and 1 for the areas it is made of.
void SlabRun::concrete(int breakdown, Currency height, Currency width, Currency length, int n, std::optional<Currency> given) {
  result::ResultRow r = rowFor(1);
  r[col("コンクリート識別")] = std::int64_t{breakdown};
  r[col("コンクリート強度")] = asText((*data)["コンクリート強度"], " ");
  r[col("コンクリート高さ")] = height;
  r[col("コンクリート巾")] = width;
  r[col("コンクリート長さ")] = length;
  r[col("コンクリート個所")] = std::int64_t{n};
  r[col("コンクリート倍数")] = std::int64_t{1};
  const Currency q = given ? *given : exactProduct({height, width, length, n}, 2);
  r[col("コンクリート数量")] = q;
  if (q != Currency()) results.write(r);
}

// The sign of a negative area moves to the ratio, leaving the length column positive: ratio 1 and
// area -12.5 give width -1, length 12.5 and quantity -12.5.
void SlabRun::formwork(Currency ratio, Currency a) {
  result::ResultRow r = rowFor(2);
  const bool negative = a < Currency();
  const Currency w = negative ? -ratio : ratio, l = negative ? -a : a;
  r[col("型枠種別")] = asText((*data)["型枠種別"], " ");
  r[col("型枠巾")] = w;
  r[col("型枠長さ")] = l;
  r[col("型枠個所")] = std::int64_t{1};
  r[col("型枠倍数")] = std::int64_t{1};
  const Currency q = exactProduct({w, l}, 2);
  r[col("型枠数量")] = q;
  if (q != Currency()) results.write(r);
}

// Writes one bar row; a diameter of 0 means no bar. A negative count moves its sign to the total
// length: a total of 5.3 with count -2 is stored as -5.3 and 2, and the quantity is -10.6.
void SlabRun::bar(const Bar& b) {
  if (b.diameter == 0) return;
  result::ResultRow r = rowFor(3);
  r[col("鉄筋名称")] = b.name;
  r[col("材種コード")] = b.grade;
  r[col("鉄筋径")] = std::int64_t{b.diameter};
  const Currency anchorage = marume(b.anchorage, 2);
  r[col("鉄筋長さ")] = marume(b.length, 2);
  r[col("定着長さ")] = anchorage;
  r[col("定着長さ左")] = kind.mat ? Currency() : anchorage / Currency::fromInt(2);
  r[col("定着長さ右")] = kind.mat ? Currency() : anchorage / Currency::fromInt(2);
  r[col("継手箇所")] = marume(b.joints, 1);
  r[col("継手長さ")] = marume(b.jointLength, 2);
  // The total is rounded once from the unrounded parts, so it can differ slightly from the sum of
  // the rounded columns above.
  Currency total = marume(b.length + b.anchorage + b.joints * b.jointLength, 2);
  if (b.count < Currency()) total = -total;
  r[col("鉄筋合計長さ")] = total;
  // Bars marked stepped get their length from the band whatever the flag says; the others repeat
  // the total when the flag is not 0 and otherwise leave the column at its default. The quantity
  // uses this length only when the flag is 1.
  Currency stepped;
  if (b.stepped) stepped = common::steppedLength(total, band, where());
  else if (stockLengthFlag != 0) stepped = total;
  r[col("定尺換算長さ")] = stepped;
  const Currency count = b.count < Currency() ? -b.count : b.count;
  r[col("鉄筋本数")] = count;
  r[col("鉄筋個所")] = std::int64_t{b.places};
  const int multiple = b.multiple == 0 ? 1 : b.multiple;
  r[col("鉄筋倍数")] = std::int64_t{multiple};
  // A 定尺計算有無 other than 0 and 1 counts as 0.
  const Currency q = exactProduct({stockLengthFlag == 1 ? stepped : total, count, b.places, multiple}, 2);
  r[col("鉄筋数量")] = q;
  if (q != Currency()) results.write(r);
}

namespace {

// The level code drives the grouping: "1" opens a main area, a blank continues the area above, and
// anything else opens a sub-area of the current main area.
bool levelOne(const SlabRun& run, std::size_t i) { return trimSpaces(run.lines[i].text("レベルコード")) == "1"; }
bool levelBlank(const SlabRun& run, std::size_t i) { return trimSpaces(run.lines[i].text("レベルコード")).empty(); }

// Takes the heading fields from the area's first line. endLine is not set here; Surabu_Keisan
// fills it once it has read the area's last line.
Area descriptor(const SlabRun& run, std::size_t i) {
  const auto l = run.lines[i];
  Area a;
  a.mark = l.text("記号");
  a.seq = l.text("ＳＥＱ");
  a.place = l.text("場所名");
  a.id = l.text("ＩＤ");
  a.totalStorey = l.text("集計階");
  a.firstLine = i;
  return a;
}

// The line's piece, when it has both lengths.
std::optional<Area::Piece> piece(const SlabRun& run, std::size_t i) {
  const auto l = run.lines[i];
  if (trimSpaces(l.text("Ｘ方向")).empty() || trimSpaces(l.text("Ｙ方向")).empty()) return std::nullopt;
  Area::Piece p;
  p.x = mm(run.number(i, "Ｘ方向", 6));
  // The sign goes onto x and so into the area: 6000 by 4000 at 2 places with "-" gives -6 × 4 × 2
  // = -48.
  if (trimSpaces(l.text("符号")) == "-") p.x = -p.x;
  p.y = mm(run.number(i, "Ｙ方向", 6));
  p.n = run.places(i, "個所");
  p.a = exactProduct({p.x, p.y, p.n}, 2);
  return p;
}

// A beam or column area of a line: 巾 × 長さ × 個所 when both lengths are there.
Currency member(const SlabRun& run, std::size_t i, const std::string& stem) {
  const auto l = run.lines[i];
  const std::string w = stem + "巾", len = stem + "長さ", n = stem + "個所";
  if (trimSpaces(l.text(w)).empty() || trimSpaces(l.text(len)).empty()) return Currency();
  return exactProduct({mm(run.number(i, w.c_str(), 3)), mm(run.number(i, len.c_str(), 5)), run.places(i, n.c_str())}, 2);
}

// The anchorage or lap of the opening bars of a line: the group of 床基準 by its type. A setting
// the project lacks gives 0, said after the step and listed with the line.
Currency openingLength(SlabRun& run, std::size_t line, const char* stem, int d, const std::string& grade) {
  const std::string s(stem);
  const int type = static_cast<int>(ProjectConditions::number(run.standards, s + "タイプ"));
  // A type outside 1 to 3 means a length of 0 and leaves no note.
  if (type < 1 || type > 3) return Currency();
  const std::string strength = asText((*run.data)["コンクリート強度"], " ");
  const auto* mark = ProjectConditions::field(run.standards, s + "記号");
  // Only type 1 is checked for a known pair of strength and grade. The check runs before the
  // length is computed, so a missing pair is noted and listed with its line and counts as 0.
  if (type == 1 && run.anchorage && !run.anchorage->find(strength, grade)) {
    run.notes.push_back("コン強度＆材種検索エラー" + strength + " " + grade + "（" + run.where() + "）");
    run.skip(run.kind.sheet, run.lines[line].text("ＳＥＱ"), "S90910");
    return Currency();
  }
  if (!run.anchorage) return Currency();
  return shell::lookups::TeichakuGroup_Len(*run.anchorage, type, mark ? asText(*mark) : std::string(" "),
                                           ProjectConditions::number(run.standards, s + "径倍"),
                                           ProjectConditions::money(run.standards, s + "長さ"), static_cast<std::uint8_t>(d),
                                           strength, grade);
}

// Picks the grade from the concrete strength of the current floor data and the diameter; a blank
// stands for no match.
std::string openingGrade(SlabRun& run, int d) {
  const std::string strength = asText((*run.data)["コンクリート強度"], " ");
  return run.materials.code(strength, d).value_or(" ");
}

// Writes the extra bars around the opening of one line: bars along X, bars along Y and diagonal
// bars, each multiplied by the line's 個所. It needs run.data, since the concrete strength decides
// grade and lengths. A diameter of 0 ends it at once.
void Kaikou_Hokyou(SlabRun& run, std::size_t i) {
  const int d = static_cast<int>(run.number(i, "開口径", 2));
  if (d == 0) return;
  const std::string given = trimSpaces(run.lines[i].text("開口材種"));
  const std::string grade = given.empty() ? openingGrade(run, d) : run.lines[i].text("開口材種");
  const auto stock = run.stock.choose(d);
  const int multiple = run.places(i, "個所");
  // The settings are looked up only once a direction has bars, so a line without any says nothing
  // of a setting it does not use.
  std::optional<std::pair<Currency, Currency>> lengths;
  const auto write = [&](Currency length, const char* countField) {
    const int count = static_cast<int>(run.number(i, countField, 1));
    if (count <= 0) return;
    // The anchorage is doubled because a bar is anchored at both ends. The pair is kept for the
    // other directions of the line, so a setting that is missing is not reported again for each of
    // them.
    if (!lengths)
      lengths.emplace(openingLength(run, i, "開補強定着", d, grade) * std::int64_t{2}, openingLength(run, i, "開補強継手", d, grade));
    const auto& [a, j] = *lengths;
    // Laps are the whole stock lengths contained in bar plus anchorage, and never fewer than 0. A
    // length of 13 with 1.6 of anchorage and a stock length of 6 gives 14.6 / 6, rounded down to
    // 2.
    Currency n;
    // A stock length of 0 gives no laps.
    if (stock && stock->stock != Currency()) n = std::max(marume((length + a) / stock->stock, 0, shell::kRoundDown), Currency());
    SlabRun::Bar b;
    b.name = run.barNames ? run.barNames->Tekkin_Meisyo(9, 26) : std::string();
    b.grade = grade;
    b.diameter = d;
    b.length = length;
    b.anchorage = a;
    b.joints = n;
    b.jointLength = n < Currency::fromInt(1) ? Currency() : j;
    b.count = Currency::fromInt(count);
    b.multiple = multiple;
    b.stepped = true;
    run.bar(b);
  };
  write(mm(run.number(i, "Ｘ方向", 6)), "開口X本数");
  write(mm(run.number(i, "Ｙ方向", 6)), "開口Y本数");
  // Diagonal bars have no length of their own here: their row is made of the anchorage at both
  // ends, plus laps where the stock length calls for them.
  write(Currency(), "開口斜本数");
}

// The rows of one area at the storey; false when it has no floor data there. net: the area the
// concrete is priced by; formwork and bars: those of the formwork and bar rows.
bool areaRows(SlabRun& run, platform::progress::ProgressSink& progress, const Area& area, Currency net, Currency formwork,
              Currency bars, bool main) {
  // The area's line, redrawn (a mat slab's bar at its ＳＥＱ): a click on "中止" is seen here and
  // stops the step at its next test.
  progress.item("階ｺｰﾄﾞ:" + std::to_string(run.storey) + " 記号:" + area.mark + run.kind.placeLabel + area.place);
  if (run.kind.mat) progress.setValue(common::seqNumber(run.lines[area.firstLine]));
  progress.letEventsThrough();
  // Area and data are set before any row is written, because rowFor and the opening bars read them
  // from the run.
  run.area = &area;
  run.data = run.floorData.find(area.mark, run.storey);
  // Without floor data the area gets a note and an entry in the skipped list but no rows.
  // Surabu_Keisan ignores the result and carries on with the next area or storey.
  if (!run.data) {
    run.notes.push_back("部位コード " + std::to_string(run.kind.element) + "  記号 " + area.mark + "  階コード " + std::to_string(run.storey) +
                        "の床資料データがありません");
    run.skip(run.kind.sheet, area.seq, run.kind.skipCode);
    return false;
  }
  const auto& d = *run.data;
  const Currency one = Currency::fromInt(1);
  if (run.measures.concrete == 1) {
    // The priced row is ratio × 1 × net area, with the sign held by the ratio: 0.15 and a net area
    // of -10 become -0.15 × 1 × 10 = -1.5.
    const Currency ratio = asCurrency(d["コンクリート面積比"]);
    const bool negative = net < Currency();
    run.concrete(0, negative ? -ratio : ratio, one, negative ? -net : net, 1, std::nullopt);
    for (const auto& p : area.pieces) run.concrete(1, p.x, p.y, one, p.n, p.a);
    if (main) {
      if (run.beams > Currency()) run.concrete(1, one, run.beams, one, 1, run.beams);
      if (run.columns > Currency()) run.concrete(1, one, run.columns, one, 1, run.columns);
    }
    // Deductions carry their minus in the height column and in the given quantity, so the
    // breakdown rows add up to the net area.
    if (area.foundation > Currency()) run.concrete(1, -one, area.foundation, one, 1, -area.foundation);
    if (main)
      for (std::size_t s = 1; s < run.areas.size(); ++s) {
        // A slab takes out the positive pieces of a sub-area, a mat slab its whole area.
        const Currency out = run.kind.mat ? run.areas[s].total : run.areas[s].positive;
        if (out > Currency()) run.concrete(1, -one, out, one, 1, -out);
      }
  }
  if (run.measures.formwork == 1 && asCurrency(d["床型枠面積比"]) > Currency()) run.formwork(asCurrency(d["床型枠面積比"]), formwork);
  if (run.measures.rebar == 1) {
    // A slab reads its groups up to the first without 資料面積; a mat slab reads the digit
    // groups (１ to ９) so and then the letter groups (Ａ to Ｚ) so, each run by itself.
    const auto groupRun = [&](int from, int to) {
      for (int k = from; k <= to; ++k) {
        const std::string g = "鉄筋" + groupCharacter(k);
        const Currency perM2 = asCurrency(d[g + "資料面積"]);
        if (perM2 <= Currency()) return;
        SlabRun::Bar b;
        b.name = run.barNames ? run.barNames->Tekkin_Meisyo(9, 25) : std::string();
        b.grade = shell::Blank_Sp(d[g + "材種コード"]);
        b.diameter = static_cast<int>(asInt(d[g + "径"]));
        // The floor data gives bar length per square metre, so it goes in as the length and the
        // area as the count: 5 per m² over 40 m² gives 200. A negative area becomes a negative
        // count, which bar turns into a negative quantity.
        b.length = perM2;
        b.count = bars;
        run.bar(b);
      }
    };
    if (run.kind.mat) {
      groupRun(1, 9);
      groupRun(10, data::kBarGroups);
    } else {
      groupRun(1, data::kBarGroups);
    }
    if (!run.kind.mat)
      for (std::size_t i = area.firstLine; i < area.endLine; ++i) Kaikou_Hokyou(run, i);
  }
  return true;
}

// A mat slab's footings on a line: 基礎１ and 基礎２, X × Y × 個所.
Currency footings(const SlabRun& run, std::size_t i) {
  Currency sum;
  for (const std::string stem : {"基礎１", "基礎２"}) {
    const auto l = run.lines[i];
    const std::string x = stem + "Ｘ方向", y = stem + "Ｙ方向", n = stem + "個所";
    if (trimSpaces(l.text(x)).empty() || trimSpaces(l.text(y)).empty()) continue;
    sum += exactProduct({mm(run.number(i, x.c_str(), 4)), mm(run.number(i, y.c_str(), 4)), run.places(i, n.c_str())}, 2);
  }
  return sum;
}

}  // namespace

// Reads the sheet in order, one main area with its sub-areas per turn, and writes that group's
// rows before going on to the next. Cancelling leaves the loop without undoing what earlier groups
// have written.
void Surabu_Keisan(SlabRun& run, platform::progress::ProgressSink& progress) {
  const bool mat = run.kind.mat;
  // Only marks starting "**" are comments; a line without a mark takes part.
  run.lines = run.project.query("SELECT * FROM " + std::string(run.kind.table) +
                                " WHERE 記号 IS NULL OR substr(記号, 1, 2) <> '**' ORDER BY キー");
  const std::size_t n = run.lines.size();
  // A slab's bar counts its lines, a mat slab's runs to its last line's ＳＥＱ; a mat-slab sheet
  // without lines leaves the window as it was.
  if (!mat || n > 0) {
    progress.begin(run.kind.caption, mat ? common::seqNumber(run.lines[n - 1]) : static_cast<int>(n), true);
    progress.setValue(0);
  }
  std::size_t p = 0;
  bool cancelled = false;
  // Lines ahead of the first level-1 line belong to no main area and are passed over. After a
  // group, p already stands on the next level-1 line or at the end.
  while (!cancelled) {
    while (p < n && !levelOne(run, p)) ++p;
    if (p >= n) break;
    const std::size_t head = p;
    run.areas.assign(1, descriptor(run, head));
    run.area = &run.areas[0];
    const char* storeyField = mat ? "階" : "階１";
    // The storey is set before the figures are read so that where() can name it in messages.
    run.storey = run.storeys.Kai_No(run.lines[head].text(storeyField));
    const std::string kind = trimSpaces(run.lines[head].text("躯体区分"));
    run.structure = kind.empty() ? 1 : static_cast<int>(common::fieldNumber(kind, "躯体区分", -32768, 32767, run.where()).value_or(1));
    run.beams = run.columns = Currency();
    Area& main = run.areas[0];
    // The body must run once before the test, because the head line has level "1" and would fail
    // the test for a blank level.
    do {
      if (const auto pc = piece(run, p)) main.pieces.push_back(*pc);
      if (mat) {
        run.beams += member(run, p, "梁下１") + member(run, p, "梁下２");
        main.foundation += footings(run, p);
      } else {
        run.beams += member(run, p, "梁１") + member(run, p, "梁２");
        run.columns += member(run, p, "柱１") + member(run, p, "柱２");
      }
      ++p;
      if (!mat && p < n && levelBlank(run, p) && progress.cancelled()) {
        cancelled = true;
        break;
      }
    } while (p < n && levelBlank(run, p));
    // endLine is exclusive: it is the first line that no longer belongs to the area, as the
    // opening-bar loop in areaRows expects.
    main.endLine = p;
    for (const auto& pc : main.pieces) main.total += pc.a;
    while (!cancelled && p < n && !levelOne(run, p)) {
      Area sub = descriptor(run, p);
      do {
        if (const auto pc = piece(run, p)) sub.pieces.push_back(*pc);
        if (mat) sub.foundation += footings(run, p);
        ++p;
      } while (p < n && levelBlank(run, p));
      sub.endLine = p;
      for (const auto& pc : sub.pieces) {
        sub.total += pc.a;
        // Positive pieces are summed apart from the total. With pieces of 10 and -3 the total is 7
        // and the positive sum 10: a slab's main area loses 10, a mat slab's loses 7.
        if (pc.a > Currency()) sub.positive += pc.a;
      }
      run.areas.push_back(std::move(sub));
    }
    // A cancel seen here drops the group just read before any of its rows are written. A mat slab
    // is tested once per group, while a slab is also tested between its lines and storeys.
    if (cancelled || (mat && progress.cancelled())) break;
    const int first = run.storeys.Kai_No(run.lines[head].text(storeyField));
    const std::string to = mat ? std::string() : trimSpaces(run.lines[head].text("階２"));
    // A blank 階２ means the single storey of 階１. A last storey below the first makes the loop below
    // write nothing.
    const int last = to.empty() ? first : run.storeys.Kai_No(to);
    if (!mat) progress.setValue(static_cast<int>(asInt(run.lines[head]["キー"])));
    // For a slab of 100 with beams of 5, columns of 2 and one sub-area whose positive pieces sum
    // to 10, the net area is 100 + 5 + 2 - 10 = 97. It must mirror the deductions areaRows writes
    // as breakdown rows.
    Currency net = run.areas[0].total + run.beams + run.columns - run.areas[0].foundation;
    for (std::size_t s = 1; s < run.areas.size(); ++s) net -= mat ? run.areas[s].total : run.areas[s].positive;
    for (int k = first; k <= last; ++k) {
      if (!mat && progress.cancelled()) {
        cancelled = true;
        break;
      }
      // The areas are the same on every storey; only the floor data is looked up anew, so ratios
      // and bars can change from one storey to the next.
      run.storey = k;
      // A mat slab's bars cover its footings; its sub-areas' formwork keeps theirs.
      areaRows(run, progress, run.areas[0], net, net, mat ? net + run.areas[0].foundation : net, true);
      for (std::size_t s = 1; s < run.areas.size(); ++s) {
        const Area& sub = run.areas[s];
        // A sub-area gets rows under its own mark. Its concrete leaves out its footings, and its
        // own negative pieces count here even where the main area's deduction ignored them.
        areaRows(run, progress, sub, sub.total - sub.foundation, sub.total, sub.total, false);
      }
    }
    // Clearing both ends the group: where() gives an empty text again, and no floor data carries
    // over to the next group.
    run.area = nullptr;
    run.data.reset();
  }
  // A full bar whatever its maximum, redrawn.
  progress.setPercent(100);
}

// The run borrows the caches by pointer and lives only inside the callback. The skipped lines are
// written after the calculation, when a writer is given, and the collected notes are returned as
// the text of the step; both also happen after a cancel, since Surabu_Keisan then returns
// normally.
void runSlabStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped,
                 const SlabKind& kind) {
  common::runElementStep(project, prompt, [&] {
    SlabRun run(project, caches.storey, &caches.conditions, kind);
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.band = band;
    Surabu_Keisan(run, progress);
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::floor::slab
