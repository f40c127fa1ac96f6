// 梁リスト索引: one row per beam mark and storey (部位コード 3 FG, 4 FB, 7 G, 8 B); blank fields
// take the beam standards of the mark's kind (般 for G and B, 地 for FG and FB); a mark defined by
// reference copies the referenced mark's row at the referenced storey.
#include <array>
#include <cmath>
#include <optional>

#include "estimator/lists/index/index_builders.h"
#include "estimator/lists/index/reference_pass.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;
using platform::numeric::Currency;

constexpr std::string_view kBeamStandard = "梁基準";

std::int64_t beamElementCode(const Value& kind) {
  const std::string k = shell::trimSpaces(asText(kind));
  if (k == "FG") return 3;
  if (k == "FB") return 4;
  if (k == "G") return 7;
  if (k == "B") return 8;
  return 0;
}

// The standard of the mark's kind: the 般 column for G and B, the 地 column for FG and FB;
// Null for any other kind (counted as 0).
Value beamStandard(RowContext& r, std::string_view general, std::string_view foundation) {
  const std::int64_t code = r.integer("部位コード");
  if (code == 7 || code == 8) return r.env().standard(kBeamStandard)[general];
  if (code == 3 || code == 4) return r.env().standard(kBeamStandard)[foundation];
  return Null{};
}

Rule standardOfKind(std::string_view general, std::string_view foundation) {
  return [=](RowContext& r) -> Value { return wholeOf(beamStandard(r, general, foundation)); };
}

// A given field as a whole number, else the rule.
Rule numberOr(std::string_view field, Rule otherwise) { return givenOr(field, number(field), std::move(otherwise)); }

// Stirrup lengths keep the list's millimetres, as money.
Rule millimetres(std::string_view field) {
  return [field](RowContext& r) -> Value { return Currency::fromDouble(numberOf(r.field(field))); };
}

Rule lengthOr(std::string_view field, Rule otherwise) { return givenOr(field, millimetres(field), std::move(otherwise)); }

// Main bars 1 at an end: the group's own fields when any of them is given, else the counts of
// the same layers of `from` (mid-span for the outer end, the outer end for the inner end).
Rule endCount(std::string_view end, std::string_view layer, std::string_view from) {
  static constexpr std::array<std::string_view, 6> layers{"上１", "上２", "上３", "下３", "下２", "下１"};
  std::array<std::string_view, 6> group{};
  for (std::size_t i = 0; i < 6; ++i) group[i] = keepName("主筋１" + std::string(end) + std::string(layers[i]));
  const std::string_view own = keepName("主筋１" + std::string(end) + std::string(layer));
  const std::string_view source = keepName("主筋１" + std::string(from) + std::string(layer));
  const int slot = end == "外端" ? 1 : 2;
  return [=](RowContext& r) -> Value {
    const bool any = r.fact(slot, [&group](RowContext& c) {
      for (auto f : group)
        if (!isBlank(c.field(f))) return true;
      return false;
    });
    return any ? Value(wholeOf(r.field(own))) : r.get(source);
  };
}

// Web bars 1 left blank: the standard's count when the beam is at least the standard's depth.
Value webCount(RowContext& r) {
  const Value depth = beamStandard(r, "腹般成長さ", "腹地成長さ");
  if (isNull(depth)) return std::int64_t{0};
  if (numberOf(r.field("梁成")) >= numberOf(depth)) return wholeOf(beamStandard(r, "腹般本数", "腹地本数"));
  return std::int64_t{0};
}

// The 39 stirrup fields: with every one given the stirrups are the list's own (case A), welds
// from the standard of each position; otherwise blanks follow mid-span (case B).
constexpr std::array<std::string_view, 39> kStirrupFields{
    "スター中央材種", "スター中央径", "スター中央形式", "スター中央本数", "スター中央ピッチ",
    "スター外端材種", "スター外端径", "スター外端形式", "スター外端本数", "スター外端ピッチ",
    "スター内端材種", "スター内端径", "スター内端形式", "スター内端本数", "スター内端ピッチ",
    "スター外端長さ_外周", "スター中央長さ_外周", "スター内端長さ_外周",
    "スター中央材種_内周", "スター中央径_内周", "スター中央形式_内周", "スター中央本数_内周",
    "スター中央ピッチ_内周", "スター中央溶接_内周", "スター中央長さ_内周",
    "スター外端材種_内周", "スター外端径_内周", "スター外端形式_内周", "スター外端本数_内周",
    "スター外端ピッチ_内周", "スター外端溶接_内周", "スター外端長さ_内周",
    "スター内端材種_内周", "スター内端径_内周", "スター内端形式_内周", "スター内端本数_内周",
    "スター内端ピッチ_内周", "スター内端溶接_内周", "スター内端長さ_内周"};

bool allStirrupsGiven(RowContext& r) {
  return r.fact(0, [](RowContext& c) {
    for (auto f : kStirrupFields)
      if (isBlank(c.field(f))) return false;
    return true;
  });
}

// An inner-ring grade at an end: the list's when given; else, with a diameter, the grade of the
// position it follows when that has one, else the grade table's; no value without a diameter.
Rule innerEndGrade(std::string_view field, std::string_view diameter, std::string_view from) {
  return [=](RowContext& r) -> Value {
    const Value& v = r.field(field);
    if (!isBlank(v)) return asText(v);
    const std::int64_t d = r.integer(diameter);
    if (d == 0) return Null{};
    const Value& previous = r.get(from);
    if (!isNull(previous) && !asText(previous).empty()) return previous;
    return r.env().grades.grade(r.concrete(), d);
  };
}

Rule givenGradeOr(std::string_view field, std::string_view otherColumn) {
  return [=](RowContext& r) -> Value {
    const Value& v = r.field(field);
    return isBlank(v) ? r.get(otherColumn) : Value(asText(v));
  };
}

Value supportPitch(RowContext& r) {
  const Value& v = r.field("二段受ピッチ");
  if (!isBlank(v)) return scaled(v, 100.0, 4);
  return scaled(beamStandard(r, "二受般ピッチ", "二受地ピッチ"), 100.0, 2);
}

Value topConcrete(RowContext& r) {
  const std::int64_t own = wholeOf(r.field("トップコン厚"));
  if (own != 0) return own;
  return wholeOf(r.env().standard("計算情報")["トップコン厚"]);
}

std::vector<ColumnRule> beamColumns() {
  std::vector<ColumnRule> c = commonColumns(0);
  c[0].rule = [](RowContext& r) -> Value { return beamElementCode(r.field("部位")); };
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  const Rule zero = constant(std::int64_t{0});
  add("梁巾", metres("梁巾"));
  add("梁成", metres("梁成", 4));
  add("ハンチ長", metres("ハンチ長"));
  add("ハンチ巾", metres("ハンチ巾"));
  add("ハンチ成", metres("ハンチ成"));
  add("主筋１材種", grade("主筋１材種", "主筋１径", true));
  add("主筋１径", number("主筋１径"));
  static constexpr std::array<std::string_view, 6> layers{"上１", "上２", "上３", "下３", "下２", "下１"};
  static constexpr std::array<std::string_view, 6> outer{"主筋１外端上１", "主筋１外端上２", "主筋１外端上３",
                                                         "主筋１外端下３", "主筋１外端下２", "主筋１外端下１"};
  static constexpr std::array<std::string_view, 6> middle{"主筋１中央上１", "主筋１中央上２", "主筋１中央上３",
                                                          "主筋１中央下３", "主筋１中央下２", "主筋１中央下１"};
  static constexpr std::array<std::string_view, 6> inner{"主筋１内端上１", "主筋１内端上２", "主筋１内端上３",
                                                         "主筋１内端下３", "主筋１内端下２", "主筋１内端下１"};
  for (std::size_t i = 0; i < 6; ++i) add(outer[i], endCount("外端", layers[i], "中央"));
  for (std::size_t i = 0; i < 6; ++i) add(middle[i], number(middle[i]));
  for (std::size_t i = 0; i < 6; ++i) add(inner[i], endCount("内端", layers[i], "外端"));
  add("主筋２材種", grade("主筋２材種", "主筋２径", true));
  add("主筋２径", number("主筋２径"));
  static constexpr std::array<std::string_view, 18> second{
      "主筋２外端上１", "主筋２外端上２", "主筋２外端上３", "主筋２外端下３", "主筋２外端下２", "主筋２外端下１",
      "主筋２中央上１", "主筋２中央上２", "主筋２中央上３", "主筋２中央下３", "主筋２中央下２", "主筋２中央下１",
      "主筋２内端上１", "主筋２内端上２", "主筋２内端上３", "主筋２内端下３", "主筋２内端下２", "主筋２内端下１"};
  for (auto f : second) add(f, number(f));
  add("腹筋１材種", grade("腹筋１材種", "腹筋１径", true));
  add("腹筋１径", numberOr("腹筋１径", standardOfKind("腹般径", "腹地径")));
  add("腹筋１本数", numberOr("腹筋１本数", webCount));
  add("腹筋２材種", grade("腹筋２材種", "腹筋２径", true));
  add("腹筋２径", number("腹筋２径"));
  add("腹筋２本数", number("腹筋２本数"));
  // Outer ring: mid-span from the standard, the outer end from mid-span, the inner end from the
  // outer end.
  add("スター外端材種", givenGradeOr("スター外端材種", "スター中央材種"));
  add("スター外端径", numberOr("スター外端径", copyOf("スター中央径")));
  add("スター外端形式", numberOr("スター外端形式", copyOf("スター中央形式")));
  add("スター外端本数", numberOr("スター外端本数", copyOf("スター中央本数")));
  add("スター外端ピッチ", numberOr("スター外端ピッチ", copyOf("スター中央ピッチ")));
  add("スター外端溶接個所", [](RowContext& r) -> Value {
    if (allStirrupsGiven(r)) return wholeOf(beamStandard(r, "ST般外5溶接", "ST地外5溶接"));
    return r.get("スター中央溶接個所");
  });
  add("スター外端長さ_外周", lengthOr("スター外端長さ_外周", copyOf("スター中央長さ_外周")));
  add("スター中央材種", grade("スター中央材種", "スター中央径", true));
  add("スター中央径", numberOr("スター中央径", standardOfKind("ST般中径", "ST地中径")));
  add("スター中央形式", numberOr("スター中央形式", standardOfKind("ST般中形式", "ST地中形式")));
  add("スター中央本数", numberOr("スター中央本数", standardOfKind("ST般中1本数", "ST地中1本数")));
  add("スター中央ピッチ", numberOr("スター中央ピッチ", standardOfKind("ST般中ピッチ", "ST地中ピッチ")));
  add("スター中央溶接個所", standardOfKind("ST般中5溶接", "ST地中5溶接"));
  add("スター中央長さ_外周", lengthOr("スター中央長さ_外周", constant(Currency())));
  add("スター内端材種", givenGradeOr("スター内端材種", "スター外端材種"));
  add("スター内端径", numberOr("スター内端径", copyOf("スター外端径")));
  add("スター内端形式", numberOr("スター内端形式", copyOf("スター外端形式")));
  add("スター内端本数", numberOr("スター内端本数", copyOf("スター外端本数")));
  add("スター内端ピッチ", numberOr("スター内端ピッチ", copyOf("スター外端ピッチ")));
  add("スター内端溶接個所", [](RowContext& r) -> Value {
    if (allStirrupsGiven(r)) return wholeOf(beamStandard(r, "ST般内5溶接", "ST地内5溶接"));
    return r.get("スター外端溶接個所");
  });
  add("スター内端長さ_外周", lengthOr("スター内端長さ_外周", copyOf("スター外端長さ_外周")));
  // Inner ring: no standard; the ends follow mid-span.
  add("スター外端材種_内周", innerEndGrade("スター外端材種_内周", "スター外端径_内周", "スター中央材種_内周"));
  add("スター外端径_内周", numberOr("スター外端径_内周", copyOf("スター中央径_内周")));
  add("スター外端長さ_内周", lengthOr("スター外端長さ_内周", copyOf("スター中央長さ_内周")));
  add("スター中央材種_内周", grade("スター中央材種_内周", "スター中央径_内周", true));
  add("スター中央径_内周", numberOr("スター中央径_内周", zero));
  add("スター中央長さ_内周", lengthOr("スター中央長さ_内周", constant(Currency())));
  add("スター内端材種_内周", innerEndGrade("スター内端材種_内周", "スター内端径_内周", "スター外端材種_内周"));
  add("スター内端径_内周", numberOr("スター内端径_内周", copyOf("スター外端径_内周")));
  add("スター内端長さ_内周", lengthOr("スター内端長さ_内周", copyOf("スター外端長さ_内周")));
  add("巾止材種", grade("巾止材種", "巾止径", true));
  add("巾止径", numberOr("巾止径", standardOfKind("巾止般径", "巾止地径")));
  add("巾止本数", numberOr("巾止本数", [](RowContext& r) -> Value { return r.integer("腹筋１本数") / 2; }));
  add("巾止ピッチ", numberOr("巾止ピッチ", standardOfKind("巾止般ピッチ", "巾止地ピッチ")));
  add("二段受材種", grade("二段受材種", "二段受径", true));
  add("二段受径", numberOr("二段受径", standardOfKind("二受般径", "二受地径")));
  add("二段受ピッチ", supportPitch);
  add("記号印刷", flag("記号印刷"));
  add("集計部位コード", [](RowContext& r) -> Value {
    const std::string letters = shell::Trim_Null(r.field("集計部位"));
    return letters.empty() ? r.integer("部位コード") : r.env().letters.code(letters);
  });
  add("カットオフ上端", flag("カットオフ上端"));
  add("カットオフ下端", flag("カットオフ下端"));
  add("梁種別コード", numberOr("梁種別", constant(std::int64_t{1})));
  add("トップコン厚", topConcrete);
  for (auto f : {"ハンチ形状", "水平ハンチ片側", "カットオフ上端余長", "カットオフ下端余長", "主筋定着上端", "主筋定着下端",
                 "腹筋定着", "腹筋継手", "主筋定着上端余長", "主筋定着下端余長"})
    add(f, flag(f));
  // Written by the reference pass only.
  for (auto f : {"スター外端形式_内周", "スター外端本数_内周", "スター外端ピッチ_内周", "スター外端溶接_内周",
                 "スター中央形式_内周", "スター中央本数_内周", "スター中央ピッチ_内周", "スター中央溶接_内周",
                 "スター内端形式_内周", "スター内端本数_内周", "スター内端ピッチ_内周", "スター内端溶接_内周"})
    add(f, constant(Null{}));
  return c;
}

}  // namespace

const IndexLayout& beamLayout() {
  static const IndexLayout layout{"梁リスト", "梁リスト索引", "梁リスト 処理", 1, {kBeamStandard, "計算情報"}, beamColumns()};
  return layout;
}

BuildResult Sakuin_Hari(BuildServices& s) {
  const IndexLayout& layout = beamLayout();
  // Which columns hold text: a copied Null is written as an empty text there, as 0 elsewhere. The
  // declared types come from one read of the table's shape, not a look-up per column (a tenth of
  // the build on a small building).
  const platform::db::Rows shape = s.project.query("SELECT * FROM " + std::string(layout.index) + " WHERE 0 = 1");
  std::vector<char> text;
  for (const auto& c : layout.columns) {
    const int at = shape.columnIndex(c.column);
    const std::string& type = at < 0 ? std::string() : shape.declaredTypes()[static_cast<std::size_t>(at)];
    text.push_back(type.find("char") != std::string::npos ? 1 : 0);
  }
  IndexBuild build(s, layout);
  ReferenceRules rules;
  rules.ownCode = [](const IndexBuild& b, std::size_t i) { return beamElementCode(b.listField(i, "部位")); };
  // Only the four kinds name a row to copy: an unknown 参照部位 finds none, not the rows that an
  // unknown 部位 writes under code 0.
  rules.targetCode = [](const IndexBuild& b, std::size_t i) -> std::optional<std::int64_t> {
    const std::int64_t code = beamElementCode(b.listField(i, "参照部位"));
    if (code == 0) return std::nullopt;
    return code;
  };
  rules.copy = [&text](IndexBuild& b, const ReferringMark& m, int storey, const std::vector<Value>& referenced) {
    std::vector<Value> row = referenced;
    for (std::size_t i = 0; i < row.size(); ++i)
      if (isNull(row[i])) row[i] = text[i] ? Value(std::string()) : Value(std::int64_t{0});
    const std::int64_t own = m.ownCode;
    const auto& pos = b.env().columnPos;
    row[0] = own;
    row[1] = std::int64_t{storey};
    row[2] = indexMark(m.mark);
    // 参照機能 0: the concrete of the mark's own storey; 1: the referenced row's.
    if (platform::db::asInt(b.env().standard("計算情報")["参照機能"]) == 0) row[3] = storeyConcrete(b.env(), storey);
    row[static_cast<std::size_t>(pos.at("集計部位コード"))] = own == 0 ? std::int64_t{8} : own;
    return row;
  };
  return build.run([&](IndexBuild& b) { return buildWithReferences(b, rules); });
}

}  // namespace estimator::lists::index
