/*
 * Completes terse list rows, splits them by storey run and reduces each copy to merged quantities
 * per unit of length, area or piece. ZatuSiryou_Sakusei cuts the list into groups, workRows fills
 * a group's blanks, writes its work rows and hands them back in memory, and build takes one copy
 * at a time from them. BuildRun carries the key counters and the last element, storeys and mark
 * from one call to the next, so groups must be worked in list order. Rows left out and notes
 * collect in the run, and runMiscDataBuild passes them on once the list is done.
 */
#include "estimator/calc/misc_data/misc_data_build.h"

#include <cmath>
#include <utility>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc_data {

using platform::db::asText;
using result::marume;

namespace {

constexpr std::size_t kNoteLines = 20;

bool blank(const std::string& s) { return shell::trimSpaces(s).empty(); }

// The leading digits of a text (blanks before them skipped), 0 for none.
std::int64_t leadingNumber(const std::string& s) {
  // Only the ASCII space is skipped here. Reading stops at the first other character or once n
  // reaches 1000000, so n holds seven significant digits at most and cannot overflow.
  std::size_t i = s.find_first_not_of(' ');
  std::int64_t n = 0;
  for (; i != std::string::npos && i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000000; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

constexpr const char* kWorkColumns =
    "キー, グループキー, SEQ, 部位コード, 記号, 階コード１, 階コード２, 単位指示, 長さ１, 長さ２, コンクリート強度, コンクリート数量, "
    "型枠種別, 型枠数量, 部材種別, 名称, スパイラル指示, 材種, 径１, 径２, 鉄筋長さ, 定着長さ, 継手長さ, 継手箇所, 真数, 個所, 鉄筋倍数";
constexpr const char* kResultColumns =
    "部位コード, 記号, 階コード１, 階コード２, 枝番, 単位指示, 長さ１, 長さ２, プルーフＳＥＱ, 部材コード, コンクリート強度, コンクリート数量, "
    "コンクリート資料, 型枠種別, 型枠数量, 型枠資料, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋数量, 鉄筋資料, ガス圧径小, ガス圧径大, ガス圧数量, "
    "ガス圧資料, 溶接コード, 溶接径, 溶接数量, 溶接資料, ワイヤーコード, ワイヤー数量, ワイヤー資料";
constexpr const char* kDetailColumns =
    "部位コード, 記号, 階コード１, 階コード２, 枝番, 鉄筋名称, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋合計長さ, 鉄筋本数, 鉄筋合計数量, "
    "定尺換算長さ, 鉄筋長さ, 定着長さ, 継手長さ, 継手箇所, 定着長さ左, 定着長さ右";

// Numbers the parameters ?1 to ?n, so values are bound by position: the count passed in and the
// order of each values list must match the column list, and a column added to one has to be added
// to the others.
std::string insertOf(const char* table, const char* columns, int n) {
  std::string params;
  for (int i = 1; i <= n; ++i) params += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + params + ")";
}

// A 雑資料計算 row being built: its kind and keys, and the quantity of the whole item.
struct Out {
  int kind = 0;  // 部材コード; 99: left out (its 枝番 stays used)
  std::int64_t element = 0;
  std::string mark;
  int from = 0, to = 0;
  std::string strength = " ", formwork = " ";
  std::int64_t barType = 0;
  std::string material = " ";
  std::int64_t diameter = 0, small = 0, large = 0;
  std::string code = " ";  // 溶接コード or ワイヤーコード
  Currency quantity;
};

}  // namespace

// A blank 径１ stays in front, since a space sorts before the digits. The value moved to second
// place is rewritten from its leading digits, so "13 " becomes "13", and a text without digits
// would become "0".
void orderDiameters(std::string& first, std::string& second) {
  if (blank(second) || !(second < first)) return;
  const std::string former = first;
  first = second;
  second = std::to_string(leadingNumber(former));
}

// The three inserts are prepared once and bound again for each row. The storey cache and the
// conditions are held by reference and must outlive the run.
BuildRun::BuildRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache, const common::ProjectConditions& given)
    : project(db),
      storeys(storeyCache),
      conditions(given),
      stockLengthFlag(static_cast<int>(common::ProjectConditions::number(given.info, "定尺計算有無"))),
      materials(given.barMaterials),
      work_(db.prepare(insertOf("雑資料ワーク", kWorkColumns, 27))),
      results_(db.prepare(insertOf("雑資料計算", kResultColumns, 32))),
      details_(db.prepare(insertOf("雑資料鉄筋明細", kDetailColumns, 19))) {}

// One list row can come here several times, for its concrete, its formwork and again in the copy
// for each storey run. The search keeps one entry per row and code.
void BuildRun::skip(const std::string& seq, const char* code) {
  for (const auto& s : skipped)
    if (s.seq == seq && s.code == code) return;
  skipped.push_back({"Z1", seq, code});
}

// Works in two passes: first the whole group is read and completed, then its storeys are checked
// and the copies inserted. Nothing reaches 雑資料ワーク until the group has been read to its end without
// a cancel.
std::vector<WorkRow> BuildRun::workRows(const std::vector<platform::db::Rows::Row>& group,
                                        platform::progress::ProgressSink* progress) {
  std::vector<WorkRow> rows;
  std::string caption;  // the last mark read in the group
  for (std::size_t k = 0; k < group.size(); ++k) {
    if (progress && progress->cancelled()) return {};
    const auto& r = group[k];
    auto text = [&](const char* column) { return asText(r[column], " "); };
    // Taken anew for each row, because push_back may move the vector's storage and leave an older
    // pointer dangling. The first row has no base and falls back to 0 or blank.
    const WorkRow* base = k == 0 ? nullptr : &rows.front();
    WorkRow w;
    // Counts list rows across all groups, and the storey copies of a row share the number. The key
    // given below is new for each copy.
    w.groupKey = ++listRows_;
    // The place restarts at 1 in each group and stays the same in the copies. ZatuSiryou_Sakusei
    // finds the start of a copy by this "1".
    w.seq = std::to_string(k + 1);
    w.listSeq = r.text("ＳＥＱ");
    const std::string letters = r.text("部位");
    w.element = !blank(letters) ? conditions.elementNames.Bui_CodeByMoji(letters) : base ? base->element : 0;
    w.mark = !blank(r.text("記号")) ? r.text("記号") : base ? base->mark : "";
    w.from = !blank(r.text("階１")) ? storeys.Kai_No(r.text("階１")) : base ? base->from : 0;
    w.to = !blank(r.text("階２")) ? storeys.Kai_No(r.text("階２")) : base ? base->to : 0;
    // A group with 階１ at storey 3 and no 階２ gets the range 3 to 3 on its first row, and the later
    // rows then take both ends from that row.
    if (blank(r.text("階２")) && w.to == 0) w.to = w.from;
    const std::string unit = r.text("単位");
    // The inherited unit goes through text so that both cases share one conversion. Without a unit
    // on the row or its base the result is 0.
    w.unit = leadingNumber(!blank(unit) ? unit : base ? std::to_string(base->unit) : "");
    w.length1 = text("長さ１");
    w.length2 = text("長さ２");
    w.strength = !blank(r.text("コンクリート強度")) ? r.text("コンクリート強度") : base ? base->strength : " ";
    w.concrete = text("コンクリート数量");
    w.formwork = text("型枠種別");
    w.formworkQuantity = text("型枠数量");
    w.kind = text("部材種別");
    w.name = text("名称");
    w.spiral = text("スパイラル指示");
    w.material = text("材種");
    w.diameter1 = text("径１");
    w.diameter2 = text("径２");
    // Must come before the diameters are used: build reads 径１ as the smaller gas-pressure diameter
    // and as the only diameter of bars and welds.
    orderDiameters(w.diameter1, w.diameter2);
    w.barLength = text("鉄筋長さ");
    w.anchorage = text("定着長さ");
    w.lap = text("継手長さ");
    w.laps = text("継手箇所");
    w.count = text("真数");
    w.places = text("個所");
    w.multiple = text("倍数");
    if (progress) {
      // Rows without a mark of their own keep showing the last mark read in the group.
      if (!blank(r.text("記号"))) caption = r.text("記号");
      progress->item("階ｺｰﾄﾞ1:" + std::to_string(w.from) + " 階ｺｰﾄﾞ2:" + std::to_string(w.to) + " 記号:" + caption);
      progress->step();
    }
    rows.push_back(std::move(w));
  }
  if (progress && progress->cancelled()) return {};
  if (rows.empty()) return {};
  const WorkRow& first = rows.front();
  // The first row's storeys decide for the whole group. A 階２ written on a later row has no effect,
  // since each copy overwrites from and to with its run.
  const int from = first.from, to = first.to;
  if (from == 0 || to == 0 || to < from) {
    notes.push_back("雑資料リスト  記号 " + first.mark + "  SEQ " + first.listSeq +
                    (to < from && from != 0 && to != 0 ? "：階２が階１より下です（計算しません）" : "：階が階基準にありません（計算しません）"));
    // The entire group is left out, so each of its rows is reported, not just the first.
    for (const WorkRow& w : rows) skip(w.listSeq, kNoStoreysCode);
    return {};
  }
  // Without a strength the storeys' concrete gives it: one copy per run of one code.
  std::vector<std::pair<int, int>> runs;
  if (!blank(first.strength)) {
    runs.emplace_back(from, to);
  } else {
    const int kind = conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(first.element));
    // Extends b while the next storey has the same concrete code, then starts again behind it.
    // Storeys 2 to 5 with codes x, x, y, y give the runs 2–3 and 4–5. The codes are looked up with
    // the element kind of the first row.
    for (int a = from; a <= to;) {
      int b = a;
      while (b < to && (b + 1 < 2 || storeys.Kai_ConCode(b + 1, kind) == storeys.Kai_ConCode(b, kind))) ++b;
      runs.emplace_back(a, b);
      a = b + 1;
    }
  }
  std::vector<WorkRow> out;
  for (const auto& [a, b] : runs) {
    for (const WorkRow& row : rows) {
      WorkRow w = row;
      // A copy gets fresh keys and the run's storeys but keeps groupKey and seq, which tie it to
      // its list row.
      w.key = ++workKeys_;
      w.from = a;
      w.to = b;
      // Still blank only when neither the row nor the group's first row names a strength. The code
      // at storey a then stands for the whole run.
      if (blank(w.strength))
        w.strength = storeys.Kai_ConCode(a, conditions.elementNames.Bui_VHByCode(static_cast<std::int16_t>(w.element)));
      // The order is that of kWorkColumns, and parameter numbers start at 1.
      const std::vector<platform::db::Value> values{
          w.key,       w.groupKey,    w.seq,           w.element,        w.mark,      std::int64_t{w.from}, std::int64_t{w.to},
          w.unit,      w.length1,     w.length2,       w.strength,       w.concrete,  w.formwork,           w.formworkQuantity,
          w.kind,      w.name,        w.spiral,        w.material,       w.diameter1, w.diameter2,          w.barLength,
          w.anchorage, w.lap,         w.laps,          w.count,          w.places,    w.multiple};
      for (std::size_t i = 0; i < values.size(); ++i) work_.bind(static_cast<int>(i + 1), values[i]);
      work_.execute();
      out.push_back(std::move(w));
    }
  }
  return out;
}

// The copy must hold at least one row. Its first row gives the unit, the lengths, the concrete
// strength and the formwork kind for the whole item. The other rows add to the sums and to the
// bar, joint, weld and wire entries, and the result rows are written only after all rows are in.
void BuildRun::build(const std::vector<const WorkRow*>& copy) {
  const WorkRow& head = *copy.front();
  const std::string at = common::markAndStorey(head.mark, head.from);
  // A text for which fieldNumber gives no value counts as 0. The result is a whole number, which
  // money then scales by the field's implied decimals.
  auto number = [&](const std::string& text, const char* field, int width) {
    return static_cast<std::int64_t>(std::llround(common::fieldNumber(text, field, 0, common::widthLimit(width), at).value_or(0)));
  };
  auto money = [](std::int64_t n, int divisor) { return Currency::fromInt(n) / Currency::fromInt(divisor); };
  // Counts and multipliers left blank must not wipe out the product, so they count as 1. A written
  // 0 stays 0.
  auto orOne = [&](const std::string& text, const char* field, int width) { return blank(text) ? 1 : number(text, field, width); };
  // Tenths in the last place, a blank inside as 0; none is one.
  auto joints = [&](const std::string& text) {
    return blank(text) ? Currency::fromInt(1) : marume(money(number(shell::Space_Zero(text), "継手箇所", 3), 10), 1);
  };

  const std::int64_t unit = head.unit;
  // The base lengths are entered in thousandths: 2500 becomes 2.5.
  const Currency l1 = marume(money(number(head.length1, "長さ１", 5), 1000), 3);
  const Currency l2 = marume(money(number(head.length2, "長さ２", 5), 1000), 3);
  bool zeroNoted = false;
  // The quantity per unit: per L1 (unit 0 or 1), per L1 × L2 (2), per piece (3), none above. A
  // row's concrete and formwork go by the row's own unit (its group's when it gives none), the
  // merged bars, joints, welds and wires by the item's.
  auto perUnit = [&](Currency q, const WorkRow& w, std::int64_t by) {
    if (by == 3) return q;
    if (by >= 4) return Currency();
    const Currency d = by == 2 ? l1 * l2 : l1;
    // A base length of 0 would divide by zero. The list row goes to the error list each time a
    // quantity is lost, while the note is given once per copy. A quantity of 0 loses nothing and
    // is passed over silently.
    if (d == Currency()) {
      if (q != Currency()) {
        skip(w.listSeq, kZeroLengthCode);
        if (!zeroNoted) notes.push_back("雑資料リスト  " + at + "：基準長さが 0 です（資料 0 で計算）");
        zeroNoted = true;
      }
      return Currency();
    }
    return marume(q / d, 3);
  };

  std::vector<Out> outs;
  // Remembers what the row gives and fills its gaps from what came before. The memory belongs to
  // the run and reaches over copies and groups, so a row takes the values of whichever row was
  // worked last.
  auto entry = [&](const WorkRow& w, int kind) {
    if (w.element != 0) lastElement_ = w.element;
    if (w.from != 0) lastFrom_ = w.from;
    if (w.to != 0) lastTo_ = w.to;
    if (!blank(w.mark)) lastMark_ = w.mark;
    Out o;
    o.kind = kind;
    o.element = lastElement_;
    o.mark = lastMark_;
    o.from = lastFrom_;
    o.to = lastTo_;
    return o;
  };
  Out h = entry(head, 0), c = entry(head, 1), f = entry(head, 2);
  c.strength = head.strength;
  f.formwork = blank(head.formwork) ? std::string("1") : head.formwork;
  // These three places are fixed: the header must become 枝番 1, and outs[1] and outs[2] are
  // addressed by index below. merge cannot hit them, as it is called for kinds 3 to 6 alone.
  outs = {h, c, f};

  Currency concrete, concretePer, formwork, formworkPer;
  std::int64_t detail = 0;
  // Adds the quantity to the first entry of the same kind and key, else appends a new one, so 枝番
  // follows the order in which the kinds first appear.
  auto merge = [&](Out o, auto same) {
    for (Out& e : outs)
      if (e.kind == o.kind && same(e)) {
        e.quantity += o.quantity;
        return;
      }
    outs.push_back(std::move(o));
  };
  for (const WorkRow* row : copy) {
    const WorkRow& w = *row;
    const std::string kindText = shell::trimSpaces(w.kind);
    // A blank kind means a bar, G a gas-pressure joint, A to D a weld and 1 to 6 a wire. Other
    // texts give 0: such a row still adds its concrete and formwork and gets an entry without a
    // quantity.
    const int kind = kindText.empty()                                                            ? 3
                     : kindText == "G"                                                           ? 4
                     : kindText == "A" || kindText == "B" || kindText == "C" || kindText == "D" ? 5
                     : kindText.size() == 1 && kindText[0] >= '1' && kindText[0] <= '6'         ? 6
                                                                                                 : 0;
    Out o = entry(w, kind);
    const std::int64_t n = orOne(w.count, "真数", 3), p = orOne(w.places, "個所", 2), m = orOne(w.multiple, "倍数", 2);
    if (kind == 3) {
      const std::string spiral = shell::trimSpaces(w.spiral);
      o.barType = spiral == "S" ? 1 : spiral == "R" ? 2 : 0;
      o.diameter = number(w.diameter1, "径１", 2);
      // A material on the row wins. Without one it follows from the concrete strength and the
      // diameter, which is why the diameter is read first.
      o.material = blank(w.material) ? materials.find(w.strength, static_cast<int>(o.diameter)) : w.material;
      const auto d = static_cast<std::uint8_t>(o.diameter);
      const auto& settings = common::settingsOr(anchorage);
      auto rule = [&](const std::string& text) {
        return blank(text) ? Currency()
                           : Currency::fromDouble(static_cast<double>(shell::lookups::Teichaku_Len(settings, text, d, w.strength, o.material)));
      };
      const Currency length = marume(money(number(w.barLength, "鉄筋長さ", 5), 100), 2);
      const Currency anchor = rule(w.anchorage), lap = rule(w.lap), laps = joints(w.laps);
      // With length 4.5, anchorage 0.4, lap 0.4 and 1.5 joints the total is 4.5 + 0.4 + 0.6 = 5.5.
      // For 10 bars at 2 places once, 20 bars give 110.
      const Currency total = length + anchor + marume(lap * laps, 2);
      const std::int64_t bars = n * p * m;
      // With the flag at 1 the stepped length replaces the total in the quantity. The detail row
      // stores both, and a stock length of 0 when the flag is off.
      const Currency stock = stockLengthFlag == 1 ? common::steppedLength(total, band, at) : Currency();
      o.quantity = (stockLengthFlag == 1 ? stock : total) * Currency::fromInt(bars);
      // A row that carries only concrete or formwork also has a blank kind and lands here. Without
      // a diameter it gives neither a detail row nor a bar entry.
      if (o.diameter != 0) {
        const std::string trimmedName = shell::trimRight(w.name);
        const std::string name = trimmedName.empty() ? "" : shortNames ? shortNames->Tekkin_Meisyo2(trimmedName) : trimmedName;
        // ++detail counts the bar lines of this copy from 1. The whole anchorage goes into 定着長さ左,
        // and 定着長さ右 gets 0.
        const std::vector<platform::db::Value> values{o.element, o.mark,   std::int64_t{o.from}, std::int64_t{o.to}, ++detail, name,
                                                      o.barType, o.material, o.diameter,          total,              bars,     o.quantity,
                                                      stock,     length,   anchor,               lap,                laps,     anchor,
                                                      std::int64_t{0}};
        for (std::size_t i = 0; i < values.size(); ++i) details_.bind(static_cast<int>(i + 1), values[i]);
        details_.execute();
        merge(o, [&](const Out& e) { return e.barType == o.barType && e.material == o.material && e.diameter == o.diameter; });
      }
    } else if (kind == 4) {
      o.small = number(w.diameter1, "径１", 2);
      // A joint with one diameter given joins bars of the same size.
      o.large = blank(w.diameter2) ? o.small : number(w.diameter2, "径２", 2);
      o.quantity = joints(w.laps) * Currency::fromInt(n * p * m);
      merge(o, [&](const Out& e) { return e.small == o.small && e.large == o.large; });
    } else if (kind == 5) {
      o.code = w.kind;
      o.diameter = number(w.diameter1, "径１", 2);
      o.quantity = Currency::fromInt(n * p * m);
      merge(o, [&](const Out& e) { return e.code == o.code && e.diameter == o.diameter; });
    } else if (kind == 6) {
      o.code = w.kind;
      // Codes 1 to 3 are counted as pieces, codes 4 to 6 measured by length, entered in
      // hundredths. The take-off rounds the two groups differently.
      const Currency each = kindText[0] <= '3' ? Currency::fromInt(1) : marume(money(number(w.barLength, "鉄筋長さ", 5), 100), 2);
      o.quantity = each * Currency::fromInt(p * m);
      merge(o, [&](const Out& e) { return e.code == o.code; });
    } else {
      outs.push_back(o);
    }
    const Currency q = marume(money(number(w.concrete, "コンクリート数量", 6), 100), 2);
    const Currency r = marume(money(number(w.formworkQuantity, "型枠数量", 6), 100), 3);
    concrete += q;
    // Each row is divided and rounded by itself before adding, because rows may have different
    // units. The sum can therefore differ slightly from the total quantity divided once.
    concretePer += perUnit(q, w, w.unit);
    formwork += r;
    formworkPer += perUnit(r, w, w.unit);
  }
  // Dropped entries are marked, not erased, so the numbers behind them do not shift: an item
  // without concrete has 枝番 1, 3, 4 and so on.
  if (concrete == Currency()) outs[1].kind = 99;
  if (formwork == Currency()) outs[2].kind = 99;

  std::int64_t branch = 0;
  for (const Out& o : outs) {
    ++branch;
    if (o.kind == 99) continue;
    const bool header = branch == 1;
    // Bars, joints, welds and wires are divided here, after merging, so they are rounded once per
    // entry.
    const Currency per = o.kind >= 3 && o.kind <= 6 ? perUnit(o.quantity, head, unit) : Currency();
    // Gives 0 for the columns of the other kinds, so a result row carries quantities of its own
    // kind alone.
    auto of = [&](int kind, Currency v) { return o.kind == kind ? v : Currency(); };
    const std::string seq = std::to_string(head.groupKey);
    const std::vector<platform::db::Value> values{
        o.element, o.mark, std::int64_t{o.from}, std::int64_t{o.to}, branch, header ? unit : 0, header ? l1 : Currency(),
        header ? l2 : Currency(), header ? seq : std::string(" "), std::int64_t{o.kind}, o.kind == 1 ? o.strength : std::string(" "),
        of(1, concrete), of(1, concretePer), o.kind == 2 ? o.formwork : std::string(" "), of(2, formwork), of(2, formworkPer),
        o.kind == 3 ? o.barType : 0, o.kind == 3 ? o.material : std::string(" "), o.kind == 3 ? o.diameter : 0, of(3, o.quantity),
        of(3, per), o.kind == 4 ? o.small : 0, o.kind == 4 ? o.large : 0, of(4, o.quantity), of(4, per),
        o.kind == 5 ? o.code : std::string(" "), o.kind == 5 ? o.diameter : 0, of(5, o.quantity), of(5, per),
        o.kind == 6 ? o.code : std::string(" "), of(6, o.quantity), of(6, per)};
    for (std::size_t i = 0; i < values.size(); ++i) results_.bind(static_cast<int>(i + 1), values[i]);
    results_.execute();
  }
}

void ZatuSiryou_Sakusei(BuildRun& run, platform::progress::ProgressSink& progress) {
  // Runs before the test for an empty list, so an empty list also leaves the three tables empty.
  for (const char* t : {"雑資料計算", "雑資料鉄筋明細", "雑資料ワーク"}) run.project.exec(std::string("DELETE FROM ") + t);
  const auto list = run.project.query("SELECT * FROM 雑資料リスト ORDER BY キー");
  const std::size_t n = list.size();
  if (n == 0) return;
  progress.begin("雑資料リスト", static_cast<int>(n), true);
  progress.setValue(0);
  std::size_t i = 0;
  while (i < n) {
    std::vector<platform::db::Rows::Row> group;
    // The first row is taken whether or not it has a 階１, so the loop always advances. A list that
    // opens without one forms a group at storey 0, which workRows rejects.
    do {
      group.push_back(list[i]);
      ++i;
    } while (i < n && blank(list[i].text("階１")));
    const std::vector<WorkRow> rows = run.workRows(group, &progress);
    // Needed besides the check in workRows, whose empty result can also mean a rejected group.
    if (progress.cancelled()) return;
    // A copy runs from its SEQ "1" row to the row before the next.
    for (std::size_t k = 0; k < rows.size();) {
      // The copy points into rows, which stays unchanged until build returns.
      std::vector<const WorkRow*> copy{&rows[k]};
      for (++k; k < rows.size() && rows[k].seq != "1"; ++k) copy.push_back(&rows[k]);
      run.build(copy);
    }
  }
  progress.setValue(static_cast<int>(n));
}

void runMiscDataBuild(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                      const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    // Conditions are read from the project only if the caches hold none. own is declared before
    // run because run keeps a reference to it.
    const common::ProjectConditions own = caches.conditions.loaded ? common::ProjectConditions{} : common::ProjectConditions::read(project);
    BuildRun run(project, caches.storey, caches.conditions.loaded ? caches.conditions : own);
    run.anchorage = &caches.teichaku;
    run.shortNames = &caches.tekkinMeisyo2;
    run.band = band;
    ZatuSiryou_Sakusei(run, progress);
    // Also reached after a cancel, with the rows skipped up to then.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::misc_data
