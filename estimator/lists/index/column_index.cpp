// 柱リスト索引: one row per column mark and storey (部位コード 6); a mark defined by reference
// copies the referenced mark's row at the referenced storey.
#include "estimator/lists/index/index_builders.h"
#include "estimator/lists/index/reference_pass.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;

// This code goes to both commonColumns and totalling, so a row's own element code and its default
// 集計部位コード stay the same.
constexpr std::int64_t kColumn = 6;
constexpr std::string_view kColumnStandard = "柱基準";

// A diamond hoop type left blank takes the standard's, but "X" under general hoops of type H
// when the diamond hoop is not described at all.
Value diamondType(RowContext& r) {
  // The typed text wins and is passed on untrimmed. The four companion fields only matter when the
  // type itself is blank.
  const Value& v = r.field("ダイヤタイプ");
  if (!isBlank(v)) return asText(v);
  // All four must be blank in the list itself. With ダイヤ径 typed as 10 and the rest blank the hoop
  // counts as described, and the type comes from 柱基準 even under an H hoop.
  const bool undescribed = isBlank(r.field("ダイヤ径")) && isBlank(r.field("ダイヤ材種")) &&
                           isBlank(r.field("ダイヤピッチ")) && isBlank(r.field("ダイヤ長さ"));
  if (undescribed && shell::trimSpaces(r.text("フープ一般タイプ")) == "H") return std::string("X");
  return asText(r.env().standard(kColumnStandard)["ダイヤタイプ"]);
}

// The five common columns come first, and the copy rule in Sakuin_Hashira addresses 階コード, 記号 and
// コンクリート強度 by their positions there. New columns belong after them.
std::vector<ColumnRule> columnColumns() {
  std::vector<ColumnRule> c = commonColumns(kColumn);
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("形状コード", flag("形状コード"));
  add("断面短辺", metres("断面短辺"));
  // Only a blank long side makes a square: 断面短辺 600 gives 0.6 for both sides. A typed 0 is not
  // blank and stays 0.
  add("断面長辺", givenOr("断面長辺", metres("断面長辺"), copyOf("断面短辺")));
  // The grade asks for a diameter column added after it. That works because RowContext works a
  // column out when it is first asked for, so the order here is free.
  add("主筋１材種", grade("主筋１材種", "主筋１径"));
  add("主筋１径", number("主筋１径"));
  add("主筋１本数", number("主筋１本数"));
  add("主筋２材種", grade("主筋２材種", "主筋２径"));
  add("主筋２径", number("主筋２径"));
  add("主筋２本数", number("主筋２本数"));
  add("主筋３材種", grade("主筋３材種", "主筋３径"));
  add("主筋３径", number("主筋３径"));
  add("主筋３本数", number("主筋３本数"));
  add("径違い１下材種", grade("径違い１下材種", "径違い１下径"));
  add("径違い１下径", number("径違い１下径"));
  add("径違い１上材種", grade("径違い１上材種", "径違い１上径"));
  add("径違い１上径", number("径違い１上径"));
  add("径違い１本数", number("径違い１本数"));
  add("径違い２下材種", grade("径違い２下材種", "径違い２下径"));
  add("径違い２下径", number("径違い２下径"));
  add("径違い２上材種", grade("径違い２上材種", "径違い２上径"));
  add("径違い２上径", number("径違い２上径"));
  add("径違い２本数", number("径違い２本数"));
  add("補強１指示", flag("補強１指示"));
  add("補強１材種", grade("補強１材種", "補強１径"));
  add("補強１径", number("補強１径"));
  add("補強１長さ", metres("補強１長さ"));
  add("補強１本数", number("補強１本数"));
  add("補強２指示", flag("補強２指示"));
  add("補強２材種", grade("補強２材種", "補強２径"));
  add("補強２径", number("補強２径"));
  add("補強２長さ", metres("補強２長さ"));
  add("補強２本数", number("補強２本数"));
  add("フープ一般タイプ", standardText(kColumnStandard, "フープ一般タイプ"));
  // 径 falls back to 柱基準, so a blank grade is looked up for the standard's diameter when the list
  // gives none.
  add("フープ一般材種", grade("フープ一般材種", "フープ一般径"));
  add("フープ一般径", standardWhole(kColumnStandard, "フープ一般径"));
  add("フープ一般ピッチ", standardWhole(kColumnStandard, "フープ一般ピッチ"));
  add("フープ一般長さ", metres("フープ一般長さ"));
  add("フープ一般溶接", number("フープ一般溶接"));
  add("フープ仕口タイプ", standardText(kColumnStandard, "フープ仕口タイプ"));
  add("フープ仕口材種", grade("フープ仕口材種", "フープ仕口径"));
  add("フープ仕口径", standardWhole(kColumnStandard, "フープ仕口径"));
  add("フープ仕口ピッチ", standardWhole(kColumnStandard, "フープ仕口ピッチ"));
  add("フープ仕口長さ", metres("フープ仕口長さ"));
  add("フープ仕口溶接", number("フープ仕口溶接"));
  add("ダイヤタイプ", diamondType);
  add("ダイヤ材種", grade("ダイヤ材種", "ダイヤ径"));
  add("ダイヤ径", standardWhole(kColumnStandard, "ダイヤ径"));
  add("ダイヤピッチ", standardWhole(kColumnStandard, "ダイヤピッチ"));
  add("ダイヤ長さ", metres("ダイヤ長さ"));
  add("Ｓサブタイプ", optionOr("Ｓサブタイプ", "X"));
  add("Ｓサブ材種", grade("Ｓサブ材種", "Ｓサブ径"));
  add("Ｓサブ径", number("Ｓサブ径"));
  add("Ｓサブピッチ", number("Ｓサブピッチ"));
  add("Ｓサブ長さ", metres("Ｓサブ長さ"));
  add("記号印刷", flag("記号印刷"));
  add("フープ一般材種_中子", grade("フープ一般材種_中子", "フープ一般径_中子"));
  // The fallback is the finished index value of フープ一般径, so a diameter taken from 柱基準 carries over
  // to the 中子 column as well.
  add("フープ一般径_中子", givenOr("フープ一般径_中子", number("フープ一般径_中子"), copyOf("フープ一般径")));
  add("フープ一般長さ_中子", metres("フープ一般長さ_中子"));
  add("フープ仕口材種_中子", grade("フープ仕口材種_中子", "フープ仕口径_中子"));
  add("フープ仕口径_中子", givenOr("フープ仕口径_中子", number("フープ仕口径_中子"), copyOf("フープ仕口径")));
  add("フープ仕口長さ_中子", metres("フープ仕口長さ_中子"));
  add("集計部位コード", totalling(kColumn));
  add("柱種別コード", givenOr("柱種別", number("柱種別"), constant(std::int64_t{1})));
  add("拘束筋材種", grade("拘束筋材種", "拘束筋径"));
  add("拘束筋径", number("拘束筋径"));
  add("拘束筋ピッチ", number("拘束筋ピッチ"));
  add("拘束筋長さ", metres("拘束筋長さ"));
  // Blank means four bars, while a typed 0 stays 0.
  add("拘束筋本数", givenOr("拘束筋本数", number("拘束筋本数"), constant(std::int64_t{4})));
  return c;
}

}  // namespace

// The layout is built once, on the first call. Each table that the rules read through standard()
// must be named in its list of standards, or the read throws.
const IndexLayout& columnLayout() {
  static const IndexLayout layout{"柱リスト", "柱リスト索引", "柱リスト 処理", 0, {kColumnStandard, "計算情報"}, columnColumns()};
  return layout;
}

BuildResult Sakuin_Hashira(BuildServices& s) {
  IndexBuild build(s, columnLayout());
  ReferenceRules rules;
  rules.ownCode = [](const IndexBuild&, std::size_t) { return kColumn; };
  rules.targetCode = rules.ownCode;
  // The referenced row arrives finished. Apart from the slots set here its values stay as they
  // are, including grades that were looked up for the referenced row's concrete.
  rules.copy = [](IndexBuild& b, const ReferringMark& m, int storey, const std::vector<Value>& referenced) {
    std::vector<Value> row = referenced;
    // Slots 1, 2 and 3 are 階コード, 記号 and コンクリート強度 in the order commonColumns gives them. A change
    // of that order must be followed here.
    row[1] = std::int64_t{storey};
    row[2] = indexMark(m.mark);
    // 参照機能 0: the concrete of the mark's own storey; 1: the referenced row's.
    if (platform::db::asInt(b.env().standard("計算情報")["参照機能"]) == 0)
      row[3] = storeyConcrete(b.env(), storey);
    return row;
  };
  return build.run([&](IndexBuild& b) { return buildWithReferences(b, rules); });
}

}  // namespace estimator::lists::index
