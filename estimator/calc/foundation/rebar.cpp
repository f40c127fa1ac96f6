// The rebar pass: the end values of G–J beams, the order of the bar routines, and what they
// share — the row writer, the lengths of anchorage and joint groups and the joint rule.
#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"

namespace estimator::calc::foundation {

using namespace math;
using platform::db::asCurrency;
using platform::db::asText;
using result::col;

namespace {

bool isBeam(const std::string& shape) { return shape == "G" || shape == "H" || shape == "I" || shape == "J"; }

// The height of a beam's footing part below its haunch: h3 when h1 and h2 are both 0.
Currency footingHeight(Currency h1, Currency h2, Currency l1, Currency h3) {
  // Example: h1 0.8, h2 0.2 and l1 0.1 give 0.5. With h1 and h2 both 0, h3 is the answer and l1 is
  // not subtracted.
  return h1 == kZero && h2 == kZero ? h3 : h1 - h2 - l1;
}

// The A–D values of one end of a G–J beam.
void endValues(const FoundationRun& run, const WorkRow& w, std::size_t typeField, std::size_t markField,
               std::size_t widthField, Currency& a, Currency& b, Currency& c, Currency& d) {
  // The four outputs are written only by F, or by C, D and E once the neighbour is found; C writes
  // b alone. On every other path they keep what the caller passed in.
  const std::string t = shell::trimSpaces(w.text(typeField));
  // For F the mark field holds a dimension, not a mark, so nothing is looked up and the footing
  // height comes from this row's own section.
  if (t == "F") {
    const Currency s = metresOf(w.text(markField));
    a = s;
    b = kZero;
    d = kZero;
    c = s + footingHeight(w.money(field("断面高さ１")), w.money(field("断面高さ２")), w.money(field("断面長辺１")),
                          w.money(field("断面高さ３")));
    return;
  }
  // Any other type than C–F is refused by the checks; its values stay 0.
  if (t != "C" && t != "D" && t != "E") return;
  // C, D and E name the beam they meet: it is searched on the row's storey by its mark, and its
  // section supplies the values below.
  const auto r = run.index.adjacent(static_cast<int>(w.integer(field("階"))), w.text(markField));
  if (!r) return;
  auto at = [&](std::size_t f) { return asCurrency(run.index.value(*r, f)); };
  const Currency s1 = at(field("断面短辺１")), s2 = at(field("断面短辺２"));
  // A beam width given on the row wins over the neighbour's s2; 0 means not given. With s1 1.0, s2
  // 0.4 and no width, b and d are 0.2 and a is 0.5.
  const Currency width = w.money(widthField) != kZero ? w.money(widthField) : s2;
  b = width / kTwo;
  if (t == "C") return;
  a = s1 / kTwo;
  c = s1 / kTwo + footingHeight(at(field("断面高さ１")), at(field("断面高さ２")), at(field("断面長辺１")), at(field("断面高さ３")));
  d = width / kTwo;
}

}  // namespace

std::string barName(const FoundationRun& run, int item) {
  // Without the name table the step stops with an error, because a result row needs its bar name.
  if (!run.barNames) throw FoundationError("計算書鉄筋名称が読み込まれていません");
  return run.barNames->Tekkin_Meisyo(1, item);
}

Currency Kiso_HookLen(const FoundationRun& run, const std::string& material, int diameter) {
  return run.hookLength(material, diameter);
}

// The skirt and width-stop passes hand over every bar here, unused ones included. Diameter 0 marks
// a bar that is not there, and a zero quantity also ends without a row, so callers need no tests
// of their own.
void Kiso_TekkinIns(FoundationRun& run, const Bar& bar) {
  if (bar.diameter == 0) return;
  // Example: length 3.2, anchorage 0.4 and 2 joints of 0.5 make 4.6.
  const Currency total = R2(bar.length + bar.anchorage + bar.joints * bar.jointLength);
  const int times = run.multiple();
  Currency stepped;  // 0 is a multiple of every step
  if (total != kZero) stepped = common::steppedLength(total, run.band, run.where());
  // The flag only chooses which length is multiplied into the quantity. The row records both, so
  // the stepped length is worked out even when it is not counted.
  const Currency counted = run.stockLengthFlag == 1 ? stepped : total;
  // A counted length of 4.6 with 10 bars, 1 place and a multiple of 2 passes 92 to quantity().
  const Currency q = quantity(counted.toDouble() * bar.count.toDouble() * bar.places * times);
  if (q == kZero) return;
  result::ResultRow r = run.resultRow(3);
  r[col("鉄筋名称")] = barName(run, bar.item);
  r[col("鉄筋タイプ")] = std::int64_t{0};
  r[col("材種コード")] = bar.material;
  r[col("鉄筋径")] = std::int64_t{bar.diameter};
  r[col("鉄筋長さ")] = R2(bar.length);
  r[col("定着長さ")] = R2(bar.anchorage);
  r[col("継手箇所")] = result::marume(bar.joints, 1);
  r[col("継手長さ")] = R2(bar.jointLength);
  r[col("鉄筋合計長さ")] = total;
  r[col("定尺換算長さ")] = stepped;
  r[col("鉄筋本数")] = bar.count;
  r[col("鉄筋個所")] = std::int64_t{bar.places};
  r[col("鉄筋倍数")] = std::int64_t{times};
  r[col("鉄筋数量")] = q;
  r[col("鉄筋重量")] = std::int64_t{0};
  r[col("定着長さ左")] = bar.left;
  r[col("定着長さ右")] = bar.right;
  run.results.write(r);
}

Currency Kiso_TeichakuLen(const FoundationRun& run, int type, const Value& anchorCode, const std::string& strength,
                          const std::string& material, int diameter) {
  const Currency d = Currency::fromInt(diameter);
  Currency value;
  // The type decides how anchorCode is read: 1 is a rule number for the anchorage table, 2 a
  // multiple of the diameter, 3 a length. Other types give 0.
  if (type == 1) {
    const auto* entry = run.anchorage ? run.anchorage->find(strength, material) : nullptr;
    if (!entry) return kZero;
    const std::string rule = shell::trimSpaces(asText(anchorCode));
    // The rule must be exactly one digit from 1 to 4, because it indexes the settings directly:
    // "3" reads settings[2]. Anything else gives 0 instead of reaching outside them.
    if (rule.size() != 1 || rule[0] < '1' || rule[0] > '4') return kZero;
    value = shell::lookups::settingLength(entry->settings[static_cast<std::size_t>(rule[0] - '1')], diameter);
  } else if (type == 2) {
    // The multiple is made whole before use. Diameter 13 with 35 gives 13 × 35 / 1000 = 0.455, the
    // division turning millimetres into metres.
    const Currency n = Currency::fromDouble(std::nearbyint(numberOf(asText(anchorCode)).toDouble()));
    value = d * n / kThousand;
  } else if (type == 3) {
    // Unlike type 2 there is no division: the stored length is taken in the unit it already has.
    value = numberOf(asText(anchorCode));
  } else {
    return kZero;
  }
  return R2(value);
}

namespace {

// The column of a group that its type names.
int groupType(std::int64_t t) { return t >= 1 && t <= 3 ? static_cast<int>(t) : 0; }

}  // namespace

Currency standardGroupLength(const FoundationRun& run, std::string_view prefix, const std::string& material, int diameter) {
  const std::string p(prefix);
  // The prefix is completed to a column name of the standards: "ハカマ継手" reads "ハカマ継手タイプ", and type
  // 2 then reads "ハカマ継手径倍". The concrete strength still comes from the current work row, so
  // run.row must be set.
  const int t = groupType(run.standard(p + "タイプ"));
  if (t == 0) return kZero;
  static const char* const kSpec[] = {"", "記号", "径倍", "長さ"};
  return Kiso_TeichakuLen(run, t, run.standardValue(p + kSpec[t]), run.row->text(field("コンクリート強度")), material,
                          diameter);
}

Currency workGroupLength(const FoundationRun& run, const WorkGroup& g, const std::string& material, int diameter) {
  const WorkRow& w = *run.row;
  const int t = groupType(w.integer(g.type));
  if (t == 0) return kZero;
  // Only the column the type names is read; values left in the other two have no effect.
  const std::size_t codeField = t == 1 ? g.symbol : t == 2 ? g.multiple : g.length;
  return Kiso_TeichakuLen(run, t, w[codeField], w.text(field("コンクリート強度")), material, diameter);
}

Currency jointCount(const FoundationRun& run, int diameter, Currency total) {
  // A bar that is not there has no joints (and needs no stock length).
  if (diameter == 0) return kZero;
  return run.stockJoints(diameter, total);
}

void Kiso_TekkinKeisan(FoundationRun& run) {
  const WorkRow& w = *run.row;
  // The end values must be stored before the passes start, since the skirt passes add leftC and
  // rightC to the beam's long side. For other shapes run.ends is not touched here.
  if (isBeam(shell::trimSpaces(w.text(field("形状コード"))))) {
    EndValues& e = run.ends;
    endValues(run, w, field("左端部タイプ"), field("左端部記号寸法"), field("左端部梁巾"), e.leftA, e.leftB, e.leftC, e.leftD);
    endValues(run, w, field("右端部タイプ"), field("右端部記号寸法"), field("右端部梁巾"), e.rightA, e.rightB, e.rightC,
              e.rightD);
  }
  Kiso_Base(run);
  Kiso_Hakama(run);
  Kiso_HakamaHokyo(run);
  Kiso_TaKeisan(run);
  Kiso_Habadome1(run);
  Kiso_Habadome2(run);
  Kiso_CornerKeisan(run);
}

}  // namespace estimator::calc::foundation
