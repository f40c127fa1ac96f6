/*
 * Empties and rebuilds the tables 床資料鉄筋明細 and 床資料計算 from the slab index. For each index row the
 * build loads run.list, looks up a haunch, computes spans, areas and ratios into run.row, lets the
 * bar step add details, and then inserts one floor data row. Detail rows add their quantities to
 * run.groups as they are written, and the data row spreads those sums over fixed column groups, so
 * it has to come last. Siryou_Keisan clears the groups and the branch counter, which makes it the
 * first calculation for a row. The step functions at the end attach the caches to a run and start
 * one of two builds.
 */
#include "estimator/calc/floor/data/floor_data.h"

#include <cmath>

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/width.h"

namespace estimator::calc::floor::data {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::Value;
using shell::lookups::ProjectConditions;

namespace {

// The order of these three arrays is the index order of bars[s][f][z]. readListRow joins one name
// from each into a column prefix, so [1][0][2] reads the columns starting 長辺上柱列.
constexpr std::array<const char*, 2> kSides{"短辺", "長辺"};
constexpr std::array<const char*, 2> kFaces{"上", "下"};
constexpr std::array<const char*, 3> kZones{"端部", "中央", "柱列"};

// The columns of 床資料計算 before the bar groups and after them, as the row holds them.
constexpr std::array<const char*, 20> kHeadColumns{
    "部位コード", "集計部位コード", "記号",     "階コード１", "階コード２", "芯短辺",   "芯長辺",
    "内法短辺",   "内法長辺",       "短辺連続", "長辺連続",   "芯面積",     "内法面積", "コンクリート強度",
    "コンクリート厚", "コンクリート面積比", "型枠種別", "梁型枠減分面積比", "床型枠面積比", "床型枠有無"};
// Copied from the list row as they are (Nulls as the build reads them).
constexpr std::array<const char*, 18> kTailColumns{
    "記号印刷",     "床種別コード",   "かかり代",     "減厚分",       "オムニア厚",   "片持梁巾指示",
    "片持上端定着長さ", "メッシュ材種", "短辺ハンチ形状", "短辺ハンチ成", "短辺ハンチ長さ", "長辺ハンチ形状",
    "長辺ハンチ成", "長辺ハンチ長さ", "端部範囲",     "構造土間",     "",             ""};
// Only the first kTail names become columns, which keeps the two empty entries out of the insert
// text. writeFloorData puts 16 values after the bar groups, and the names and values must stay in
// step.
constexpr std::size_t kTail = kDataTail;
static_assert(kHeadColumns.size() == kDataHead);

// Order matters here: writeDetail binds its values by position, so a column added or moved needs
// the same change there.
constexpr std::array<const char*, 20> kDetailColumns{
    "部位コード", "記号",     "階コード１", "階コード２", "枝番",     "鉄筋名称",     "鉄筋タイプ",
    "材種コード", "鉄筋径",   "鉄筋長さ",   "定着長さ",   "定着長さ左", "定着長さ右", "継手箇所",
    "継手長さ",   "鉄筋合計長さ", "鉄筋本数", "定尺換算長さ", "鉄筋合計数量", "記号印刷"};

// Builds the statement with numbered parameters: columns a and b give "(a, b) VALUES (?1, ?2)".
// The value at index i of the bound vector therefore belongs to cols[i].
std::string insertText(std::string_view table, const std::vector<std::string>& cols) {
  std::string names, params;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    names += (i ? ", " : "") + cols[i];
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  return "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + params + ")";
}

// Head columns, then four columns for each bar group, then the tail, which is the order
// writeFloorData fills. Group 10 yields 鉄筋Ａ材種コード, 鉄筋Ａ径, 鉄筋Ａ長さ計 and 鉄筋Ａ資料面積.
std::vector<std::string> dataColumns() {
  std::vector<std::string> cols(kHeadColumns.begin(), kHeadColumns.end());
  for (int k = 1; k <= kBarGroups; ++k)
    for (const char* part : {"材種コード", "径", "長さ計", "資料面積"}) cols.push_back("鉄筋" + groupCharacter(k) + part);
  for (std::size_t i = 0; i < kTail; ++i) cols.push_back(kTailColumns[i]);
  return cols;
}

}  // namespace

// Gives the one full-width character that numbers a bar group in column names: 1 to 9 are digits
// and 10 to 35 are the letters Ａ to Ｚ. It expects k within 1 to 35.
std::string groupCharacter(int k) {
  static const char* digits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  if (k >= 1 && k <= 9) return digits[k - 1];
  // Ａ is U+FF21: EF BC A1 …; Ｚ U+FF3A.
  const int code = 0xFF21 + (k - 10);
  std::string s;
  // Three-byte UTF-8 by hand: the top four bits, then two lots of six. For k = 11 the code is
  // U+FF22, which comes out as EF BC A2.
  s += static_cast<char>(0xE0 | (code >> 12));
  s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (code & 0x3F));
  return s;
}

ListRow readListRow(const platform::db::Rows::Row& r) {
  ListRow l;
  // The whole row is kept because later steps read further columns from it by name, and
  // writeFloorData dereferences it.
  l.source = r;
  l.element = static_cast<int>(asInt(r["部位コード"]));
  l.storey1 = static_cast<int>(asInt(r["階１コード"]));
  l.storey2 = static_cast<int>(asInt(r["階２コード"]));
  // The max with 0 below matters for marks wider than eight: a negative count converted to size_t
  // would ask for an enormous append.
  l.mark = asText(r["記号"]);
  // Eight characters of the code page with its trailing blanks (a half-width kana one byte).
  l.mark.append(std::size_t(std::max(0, 8 - shell::Len_B(l.mark))), ' ');
  l.strength = shell::Blank_Sp(r["コンクリート強度"]);
  l.formwork = shell::Blank_Sp(r["型枠種別"]);
  l.swe = shell::Blank_Sp(r["ＳＷＥ"]);
  l.thickness = asCurrency(r["厚"]);
  l.thickness2 = asCurrency(r["厚２"]);
  l.cantilever = static_cast<int>(asInt(r["片持指示"]));
  for (int s = 0; s < 2; ++s)
    for (int f = 0; f < 2; ++f)
      for (int z = 0; z < 3; ++z) {
        const std::string p = std::string(kSides[s]) + kFaces[f] + kZones[z];
        BarSet& b = l.bars[s][f][z];
        b.grade1 = shell::Blank_Sp(r[p + "材種１"]);
        b.d1 = static_cast<int>(asInt(r[p + "径１"]));
        b.grade2 = shell::Blank_Sp(r[p + "材種２"]);
        b.d2 = static_cast<int>(asInt(r[p + "径２"]));
        // The stored pitch is divided by 1000, so 200 becomes 0.2, in the same unit as the spans.
        b.pitch = Currency::fromInt(asInt(r[p + "ピッチ"])) / Currency::fromInt(1000);
      }
  // A Null span reads as zero, but a stored zero reads as 1. A zero span in the list thus means
  // that the column was Null.
  const auto span = [&](const char* c) {
    const Value& v = r[c];
    if (platform::db::isNull(v)) return Currency();
    const Currency m = asCurrency(v);
    return m == Currency() ? Currency::fromInt(1) : m;
  };
  l.centre[0] = span("芯寸法短辺");
  l.centre[1] = span("芯寸法長辺");
  l.clear[0] = span("内法寸法短辺");
  l.clear[1] = span("内法寸法長辺");
  l.panels[0] = static_cast<int>(asInt(r["短辺数"]));
  l.panels[1] = static_cast<int>(asInt(r["長辺数"]));
  // Trimmed because Houkou_Set decides on the first and last characters. The data row stores the
  // untrimmed source value instead.
  l.endRange = shell::trimSpaces(asText(r["端部範囲"]));
  return l;
}

// Both inserts are prepared once here and bound again for each row, so their column lists are
// fixed for the life of the run.
FloorDataRun::FloorDataRun(platform::db::Connection& project, const ProjectConditions* conditions)
    : ElementRun(project, conditions, false),
      detail_(project.prepare(insertText("床資料鉄筋明細", {kDetailColumns.begin(), kDetailColumns.end()}))),
      data_(project.prepare(insertText("床資料計算", dataColumns()))) {
  standards = project.query("SELECT * FROM 床基準 ORDER BY キー LIMIT 1");
  const auto kiso = project.query("SELECT * FROM 基礎基準 ORDER BY キー LIMIT 1");
  // The fallback covers a missing field and a Null, but a stored zero is kept. That is why
  // Siryou_Keisan checks slope2 before dividing by it. With both fallbacks the limit slope is 3 /
  // 10 = 0.3.
  const auto slope = [&](const char* c, int fallback) {
    const Value* v = ProjectConditions::field(kiso, c);
    return v && !platform::db::isNull(*v) ? asCurrency(*v) : Currency::fromInt(fallback);
  };
  slope1 = slope("勾配１", 3);
  slope2 = slope("勾配２", 10);
  loadHaunches();
}

// Text that places a message at the current row. readListRow pads marks to eight characters, so an
// empty mark means that no row is loaded.
std::string FloorDataRun::where() const {
  if (list.mark.empty()) return "";
  return "部位コード " + std::to_string(list.element) + "  " + common::markAndStorey(list.mark, list.storey1);
}

// Remembers the pointer found for each column, including null for one that is not found. The
// pointers refer into standards, so that row set must not be replaced once lookups have started.
const Value* FloorDataRun::standardField(std::string_view column) const {
  auto it = standardFields_.find(column);
  if (it == standardFields_.end()) it = standardFields_.emplace(std::string(column), ProjectConditions::field(standards, column)).first;
  return it->second;
}

// The three typed readers share one rule: a column that is not found gives zero or an empty text
// instead of an error.
std::int64_t FloorDataRun::standard(std::string_view column) const {
  const Value* v = standardField(column);
  return v ? asInt(*v) : 0;
}
Currency FloorDataRun::standardMoney(std::string_view column) const {
  const Value* v = standardField(column);
  return v ? asCurrency(*v) : Currency();
}
std::string FloorDataRun::standardText(std::string_view column) const {
  const Value* v = standardField(column);
  return v ? asText(*v) : std::string();
}

// The stem selects four columns of the floor standard: stem + 記号, タイプ, 径倍 and 長さ. Without an
// anchorage table the length is zero, so the table must be attached before bars are worked. The
// diameter is narrowed to eight bits and must lie within 0 to 255.
Currency FloorDataRun::groupLength(std::string_view stem, int diameter, const std::string& grade) const {
  if (!anchorage) return Currency();
  const std::string s(stem);
  std::string mark = standardText(s + "記号");
  return shell::lookups::TeichakuGroup_Len(*anchorage, static_cast<int>(standard(s + "タイプ")), mark, standard(s + "径倍"),
                                           standardMoney(s + "長さ"), static_cast<std::uint8_t>(diameter), list.strength, grade);
}

std::optional<int> FloorDataRun::storedClass(const std::string& grade) const {
  return conditions.barClass(grade);
}

// Loads the rows of element 2 once, and findHaunch then searches them for each slab. The filter
// and the code 2 passed there have to match.
void FloorDataRun::loadHaunches() {
  haunches_.emplace(project, lists::index::readers::ReadOptions().where("部位コード = 2"));
}

std::optional<platform::db::Rows::Row> FloorDataRun::findHaunch(const std::string& mark, int from, int to) const {
  if (!haunches_) return std::nullopt;
  return haunches_->findInStoreys(2, from, to, mark);
}

// Fills the derived lengths, and must run before writeDetail, which sums d.quantity. Length 5.00,
// anchorage 0.60 and one joint of 0.45 give a total of 6.05; ten bars give 60.50. With
// stockLengthFlag at 1 the stepped length replaces the total in that product.
void FloorDataRun::completeDetail(DetailRow& d) const {
  d.total = result::marume(d.length + d.anchorage + d.joints * d.jointLength, 2);
  if (stockLengthFlag == 1) d.stepped = common::steppedLength(d.total, band, where());
  d.quantity = result::exactProduct({d.count, stockLengthFlag == 1 ? d.stepped : d.total}, 2);
}

// Whole stock lengths contained in the bar: 13 with a stock of 6 gives 2, and so does exactly 12.
// No stock, or a stock of zero, returns zero before the division.
Currency FloorDataRun::stockLaps(int diameter, Currency length) const {
  const auto s = stock.choose(diameter);
  if (!s || s->stock == Currency()) return Currency();
  return result::marume(length / s->stock, 0, shell::kRoundDown);
}

// Counts the row and adds its quantity to a group even when keep is false; only the insert is
// skipped. A discarded row therefore leaves a gap in 枝番 and still counts in the floor data sums.
void FloorDataRun::writeDetail(DetailRow& d, bool keep) {
  ++branch;
  // Into the groups first: a discarded row still opens its pair's group.
  BarGroup* g = nullptr;
  // Groups stay in order of first appearance, and that order decides which numbered columns a
  // grade and diameter pair lands in.
  for (BarGroup& x : groups)
    if (x.grade == d.grade && x.diameter == d.diameter) {
      g = &x;
      break;
    }
  // A blank grade with diameter 0 opens no group, since writeFloorData uses that same pair to fill
  // unused slots. The quantity of such a row enters no sum.
  if (g) {
    g->total += d.quantity;
  } else if (!(d.grade == " " && d.diameter == 0)) {
    // Checked before the push, so groups never outgrows the slots of the data row. writeFloorData
    // relies on this, as it reads only the first kBarGroups entries.
    if (static_cast<int>(groups.size()) == kBarGroups)
      throw FloorDataError("鉄筋の材種・径の組が 35 を超えます（" + where() + "）");
    groups.push_back({d.grade, d.diameter, d.quantity});
  }
  if (!keep) return;
  // Same order as kDetailColumns, with 鉄筋タイプ written as 0. A run without a source row gets a blank
  // for 記号印刷.
  const std::vector<Value> v{std::int64_t{list.element}, list.mark, std::int64_t{list.storey1}, std::int64_t{list.storey2},
                             std::int64_t{branch}, d.name, std::int64_t{0}, d.grade, std::int64_t{d.diameter},
                             d.length, d.anchorage, d.left, d.right, d.joints, d.jointLength, d.total, d.count,
                             d.stepped, d.quantity, list.source ? shell::Blank_Sp((*list.source)["記号印刷"]) : std::string(" ")};
  insertDetail(v);
}

// Runs after the bar step, when the group sums are final, and needs list.source to be set. It
// writes a row even if no bars were worked.
void FloorDataRun::writeFloorData() {
  const auto& src = *list.source;
  // Filled by position: one value per column of dataColumns().
  std::vector<Value> v(kDataHead + 4 * kBarGroups + kDataTail);
  std::size_t i = 0;
  // put only stores and advances, without a bounds check. The calls below must add up to the size
  // of v: 20 head values, four per group, then the tail.
  const auto put = [&](Value x) { v[i++] = std::move(x); };
  put(std::int64_t{list.element});
  // Without a summary code of its own, the row is summed under its own element code.
  put(platform::db::isNull(src["集計部位コード"]) ? Value(std::int64_t{list.element}) : src["集計部位コード"]);
  put(list.mark);
  put(std::int64_t{list.storey1});
  put(std::int64_t{list.storey2});
  for (Currency c : {row.centreShort, row.centreLong, row.clearShort, row.clearLong}) put(c);
  put(std::int64_t{row.panelsShort});
  put(std::int64_t{row.panelsLong});
  put(row.centreArea);
  put(row.clearArea);
  put(list.strength);
  // Taken from the source because Siryou_Keisan may have replaced l.thickness with an average.
  // That average reaches the table as the concrete ratio in the next value.
  put(asCurrency(src["厚"]));
  put(row.concreteRatio);
  put(row.formwork);
  put(row.beamFormworkDeduction);
  put(row.formworkRatio);
  put(std::int64_t{row.soffit});
  for (int k = 0; k < kBarGroups; ++k) {
    if (k < static_cast<int>(groups.size())) {
      // The fourth value is the group's total per unit of clear area: 120.00 over 24.000 gives
      // 5.000. A zero area gives zero instead of a division.
      const BarGroup& g = groups[static_cast<std::size_t>(k)];
      put(g.grade);
      put(std::int64_t{g.diameter});
      put(g.total);
      // The quotient itself is rounded, not a four-decimal quotient (which would round twice).
      put(row.clearArea == Currency() ? Currency() : result::exactQuotient(g.total, row.clearArea, 3));
    } else {
      // Unused groups are still written, so that the tail values land in their own columns.
      put(std::string(" "));
      put(std::int64_t{0});
      put(Currency());
      put(Currency());
    }
  }
  put(shell::Blank_Sp(src["記号印刷"]));
  put(platform::db::isNull(src["床種別コード"]) ? Value(std::int64_t{1}) : src["床種別コード"]);
  for (const char* c : {"かかり代", "減厚分", "オムニア厚"}) put(asCurrency(src[c]));
  put(shell::Blank_Sp(src["片持梁巾指示"]));
  put(shell::Blank_Sp(src["片持上端定着長さ"]));
  put(std::int64_t{asInt(src["メッシュ材種"])});
  // These go in as raw values, so a Null stays Null, unlike the converted columns above.
  for (const char* c : {"短辺ハンチ形状", "短辺ハンチ成", "短辺ハンチ長さ", "長辺ハンチ形状", "長辺ハンチ成", "長辺ハンチ長さ", "端部範囲"})
    put(src[c]);
  put(std::int64_t{asInt(src["構造土間"])});
  insertFloorData(v);
}

void FloorDataRun::insertFloorData(const std::vector<Value>& v) {
  data_.bindAll(v);
  data_.execute();
}

void FloorDataRun::insertDetail(const std::vector<Value>& v) {
  detail_.bindAll(v);
  detail_.execute();
}

// Works out areas, support widths and the concrete and formwork ratios of the current row. It
// needs run.list and run.haunch already set, and it may change run.list.thickness.
void Siryou_Keisan(FloorDataRun& run) {
  ListRow& l = run.list;
  FloorDataRow& r = run.row;
  r = FloorDataRow{};
  run.groups.clear();
  run.branch = 0;
  r.centreShort = l.centre[0];
  r.centreLong = l.centre[1];
  r.clearShort = l.clear[0];
  r.clearLong = l.clear[1];
  const Currency a = r.clearShort, b = r.clearLong;
  const Currency s = r.centreShort - r.clearShort, lg = r.centreLong - r.clearLong;
  const Currency two = Currency::fromInt(2);
  // Support widths start from centre span minus clear span, and the cantilever code doubles or
  // drops them. With 4.0 and 3.6 on the short side, code 0 gives 0.4 and code 1 gives 0.8 with
  // nothing on the long side. Codes outside 0 to 5 leave both at zero.
  Currency ws, wl;
  switch (l.cantilever) {
    case 0: ws = s; wl = lg; break;
    case 1: ws = s * two; break;
    case 2: ws = s * two; wl = lg * two; break;
    case 3: ws = s * two; wl = lg; break;
    case 4: wl = lg * two; break;
    case 5: ws = s; wl = lg * two; break;
    default: break;
  }
  // A clear span larger than the centre span would make the width negative, so it is held at zero.
  r.supportShort = std::max(ws, Currency());
  r.supportLong = std::max(wl, Currency());
  r.panelsShort = l.panels[0];
  r.panelsLong = l.panels[1];
  // Span × span is a length product held at four decimals, then rounded to the area's three.
  const auto area = [&](Currency s, Currency l) {
    return result::marume(s * l * std::int64_t{r.panelsShort} * std::int64_t{r.panelsLong}, 3);
  };
  r.centreArea = area(r.centreShort, r.centreLong);
  r.clearArea = area(a, b);
  // This is the area of one panel, while clearArea covers all panels. A zero here makes clearArea
  // zero too, so a test for clearArea above zero also protects divisions by ab.
  const Currency ab = a * b;
  // Haunch sizes are divided by 1000 to match the spans, and are zero when no haunch was found.
  const Currency base = run.haunch ? Currency::fromInt(asInt((*run.haunch)["底辺"])) / Currency::fromInt(1000) : Currency();
  const Currency height = run.haunch ? Currency::fromInt(asInt((*run.haunch)["高さ"])) / Currency::fromInt(1000) : Currency();
  r.formwork = l.formwork;
  // Elements 9 and 2 have their own ratios. Other elements keep the FloorDataRow defaults, apart
  // from the spans, areas, panels and formwork set above.
  if (l.element == 9) {
    // A tapered slab counts with its mean thickness: 0.20 and 0.14 give 0.17. The concrete ratio
    // is volume per unit of area, hence simply this thickness.
    if (l.thickness2 != Currency()) l.thickness = (l.thickness + l.thickness2) / two;
    r.concreteRatio = l.thickness;
    // Length of the edges that need side formwork, chosen by cantilever code. Code 2 has one edge
    // in each direction, and code 1 has two short spans and one long.
    Currency e;
    switch (l.cantilever) {
      case 1: e = a * two + b; break;
      case 2: e = a + b; break;
      case 3: e = b; break;
      case 4: e = a + b * two; break;
      case 5: e = a; break;
      default: break;
    }
    const Currency t = l.thickness2 != Currency() ? l.thickness2 : asCurrency((*l.source)["厚"]);
    const bool area = r.clearArea > Currency();
    // The ratio is edge formwork over panel area, plus 1 when the underside is formed. Code 2 with
    // spans 2 and 4 and an edge of 0.15 gives 6 × 0.15 / 8 + 1 = 1.1125. Type "0" drops the 1, and
    // a cantilever then changes the row's type to "1" for its edges.
    if (l.formwork != "0") {
      r.formworkRatio = l.cantilever != 0 && area ? e * t / ab + Currency::fromInt(1) : Currency::fromInt(1);
      r.soffit = 1;
    } else {
      r.formworkRatio = l.cantilever == 0 ? Currency() : area ? e * t / ab : Currency::fromInt(1);
      r.soffit = 0;
      if (l.cantilever > 0) r.formwork = "1";
    }
  } else if (l.element == 2) {
    // Adds the haunch as triangular strips along all four sides; the doubled sides cancel the half
    // in the triangle's area. Spans 4 and 5 with base 0.3 and height 0.1 add 8.4 × 0.3 × 0.1 / 20
    // = 0.0126 to the thickness.
    r.concreteRatio = ab > Currency() ? l.thickness + ((a - base) + (b - base)) * base * height / ab : l.thickness;
    // Haunch height along the whole perimeter, per unit of area: 2 × 9 × 0.1 / 20 = 0.09 for the
    // same panel.
    r.beamFormworkDeduction = run.haunch && ab > Currency() ? two * (a + b) * height / ab : Currency();
    if (base != Currency() && r.clearArea > Currency()) {
      common::requireDivisor(run.slope2, "基礎基準の勾配２", run.where());
      // Only a haunch steeper than the limit gets sloped formwork. Against 0.3, a height of 0.1 on
      // a base of 0.3 counts and gives 16.8 × 0.3162 / 20 = 0.2656, while a height of 0.08 leaves
      // the ratio as it was.
      if (height / base > run.slope1 / run.slope2) {
        // The root only feeds the ratio: the formula is taken whole, then held at four decimals.
        const double root = std::sqrt((base * base + height * height).toDouble());
        r.formworkRatio = Currency::fromDouble((two * ((a - base) + (b - base))).toDouble() * root / ab.toDouble());
      }
    }
    r.soffit = 0;
    r.formwork = run.haunch ? shell::Blank_Sp((*run.haunch)["型枠種別"]) : std::string("0");
  }
}

// Loads run.dir for one direction: 1 is the short side, and any other value the long side. The
// "other" fields hold the crossing direction.
void Houkou_Set(FloorDataRun& run, int direction) {
  const ListRow& l = run.list;
  Direction& d = run.dir;
  const int i = direction == 1 ? 0 : 1, o = 1 - i;
  d.direction = direction;
  d.bars = l.bars[i];
  d.centre = l.centre[i];
  d.clear = l.clear[i];
  d.panels = l.panels[i];
  d.otherCentre = l.centre[o];
  d.otherClear = l.clear[o];
  d.otherPanels = l.panels[o];
  const Currency shortSpan = l.clear[0], longSpan = l.clear[1];
  // The default end zone is a quarter of the short clear span in both directions: 3.60 gives 0.90.
  const Currency quarter = result::marume(shortSpan / Currency::fromInt(4), 2);
  const std::string& t = l.endRange;
  // "S0", "S10" and texts that are no number read as a blank range.
  Currency zone = quarter;
  if (!t.empty()) {
    // S or L divides the short or long span by the last digit, and a plain number is divided by
    // 1000. With clear spans 3.6 and 6.0, "S3" and "L5" both give 1.20, and "900" gives 0.90.
    const char first = t[0];
    const char last = t.back();
    if (first == 'S' || first == 'L') {
      if (last >= '1' && last <= '9')
        zone = result::marume((first == 'S' ? shortSpan : longSpan) / Currency::fromInt(last - '0'), 2);
    } else if (const auto mm = shell::parseNumericText(t)) {
      zone = result::marume(Currency::fromDouble(*mm) / Currency::fromInt(1000), 2);
    }
  }
  // Two end zones must leave a middle strip in the short span. For 3.6, a range of 1800 would use
  // it up, so the zone returns to 0.90.
  if (zone * std::int64_t{2} >= shortSpan) zone = quarter;
  d.endZone = zone;
  d.middle = result::marume(d.otherClear - zone * std::int64_t{2}, 2);
}

void YukaSiryou_Sakusei(FloorDataRun& run, platform::progress::ProgressSink& progress) {
  // Each table is named on the item line, redrawn, while it is emptied.
  for (const char* table : {"床資料鉄筋明細", "床資料計算"}) {
    progress.item(std::string("床一般  ") + table + " 削除");
    progress.letEventsThrough();
    run.project.exec(std::string("DELETE FROM ") + table);
  }
  const lists::index::readers::SlabIndex slabs(run.project,
                                              lists::index::readers::ReadOptions().ordered(lists::index::readers::RowOrder::Key));
  const auto& index = slabs.rows();
  progress.begin("床資料リスト", 100, true);
  progress.setValue(0);
  // The settings the build reads, each caption redrawn (the floor standard only when it has a row).
  for (const char* reading : {"床一般  概要６", "基礎基準", "床一般  床基準"}) {
    if (std::string_view(reading) == "床一般  床基準" && run.standards.empty()) continue;
    progress.item(reading);
    progress.letEventsThrough();
  }
  const std::size_t n = index.size();
  for (std::size_t i = 0; i < n; ++i) {
    run.list = readListRow(index[i]);
    // The bar (this build fills its first half), then the row's line, redrawn: a click on
    // "中止" made during the build is seen before the row is worked.
    progress.setValue(static_cast<int>((i + 1) * 50 / n));
    progress.item("床一般  階ｺｰﾄﾞ：" + std::to_string(run.list.storey1) + " 記号：" + run.list.mark);
    progress.letEventsThrough();
    if (progress.cancelled()) break;
    // Set for every row, so a haunch from the previous row cannot carry over, and set before
    // Siryou_Keisan, which reads it.
    run.haunch = run.list.element == 2 ? run.findHaunch(run.list.mark, run.list.storey1, run.list.storey2) : std::nullopt;
    Siryou_Keisan(run);
    // Rows marked "X", or a run with rebar measuring off, skip the bars. Their groups were just
    // cleared, so the data row is written with empty bar columns.
    if (run.list.swe != "X" && run.measures.rebar == 1) Tekkin_Keisan(run);
    run.writeFloorData();
  }
  // Clears the current row, so that where() names no slab in anything reported after the loop.
  run.list = ListRow{};
}

namespace {

// Shared frame of both steps: creates the run inside the element step, attaches the caches,
// builds, and returns the notes as text. The run only borrows the caches by pointer, so they must
// outlive it.
void runBuild(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
              const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped,
              void (*build)(FloorDataRun&, platform::progress::ProgressSink&)) {
  common::runElementStep(project, prompt, [&] {
    FloorDataRun run(project, &caches.conditions);
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.storeys = &caches.storey;
    run.fullNames = &caches.tekkinMeisyo2;
    run.band = band;
    build(run, progress);
    // Called after the build, once the run has gathered its skipped entries. An exception from the
    // build bypasses it, and an empty writer is allowed.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, 20);
  });
}

}  // namespace

void runFloorDataStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                      const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  runBuild(project, progress, prompt, caches, band, writeSkipped, YukaSiryou_Sakusei);
}

// Same setup as the step above, but with YukaHanyou_Sakusei as the build.
void runGeneralFloorDataStep(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                             shell::UserPrompt& prompt, const shell::run::RunCaches& caches, const shell::KizamiBand& band,
                             const common::SkipWriter& writeSkipped) {
  runBuild(project, progress, prompt, caches, band, writeSkipped, YukaHanyou_Sakusei);
}

}  // namespace estimator::calc::floor::data
