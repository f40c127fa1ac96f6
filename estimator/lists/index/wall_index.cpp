// 壁リスト索引 (部位コード 10) and 地下壁リスト索引 (部位コード 5): one row per wall mark and
// storey, blank width-stop, opening and corner bars from the wall standard 壁基準. The wall
// lists leave a column Null where the list field is Null (the grades, the options, the counts
// with a standard); the basement wall fills a blank inner face from the outer one.
#include <array>
#include <string>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;
using platform::numeric::Currency;

constexpr std::string_view kWallStandard = "壁基準";

// Null stays Null; blank takes the default; otherwise the list text.
Rule option(std::string_view field, std::string_view def) {
  return [=](RowContext& r) -> Value {
    const Value& v = r.field(field);
    if (isNull(v)) return Null{};
    return isBlank(v) ? std::string(def) : asText(v);
  };
}

// A number the wall lists take without a numeric test: a byte, or the build stops.
std::int64_t byteOf(RowContext& r, std::string_view field, const Value& v) { return strictWhole(r, field, v, 0, 255); }

// The list value when given, else the 壁基準 column, as a byte.
Rule standardByte(std::string_view field, std::string_view standard) {
  return [=](RowContext& r) -> Value {
    const Value& v = r.field(field);
    if (!shell::Trim_Null(v).empty()) return byteOf(r, field, v);
    return byteOf(r, standard, r.env().standard(kWallStandard)[standard]);
  };
}

// As standardByte, but a Null list field leaves the column Null.
Rule countOrStandard(std::string_view field, std::string_view standard) {
  const Rule byStandard = standardByte(field, standard);
  return [=](RowContext& r) -> Value { return isNull(r.field(field)) ? Value(Null{}) : byStandard(r); };
}

// The trimmed text right-aligned in n characters.
Rule code(std::string_view field, std::size_t n) {
  return [=](RowContext& r) -> Value { return rightAligned(shell::Trim_Null(r.field(field)), n); };
}

// The wall grade: Null stays Null, no grade without a diameter.
Rule wallGrade(std::string_view field, std::string_view diameter) { return grade(field, diameter, true, true); }

// Diameter, grade, diameter, grade, pitch.
void addBars(std::vector<ColumnRule>& c, const std::string& g) {
  const auto d1 = keepName(g + "径１"), g1 = keepName(g + "材種１"), d2 = keepName(g + "径２"), g2 = keepName(g + "材種２"),
             p = keepName(g + "ピッチ");
  c.push_back({d1, number(d1)});
  c.push_back({g1, wallGrade(g1, d1)});
  c.push_back({d2, number(d2)});
  c.push_back({g2, wallGrade(g2, d2)});
  c.push_back({p, number(p)});
}

// Diameter, grade, count (or pitch).
void addBar(std::vector<ColumnRule>& c, const std::string& g, const char* last) {
  const auto d = keepName(g + "径"), gr = keepName(g + "材種"), n = keepName(g + last);
  c.push_back({d, number(d)});
  c.push_back({gr, wallGrade(gr, d)});
  c.push_back({n, number(n)});
}

// ---- walls ----

Value widthStopDiameter(RowContext& r) {
  const Value& v = r.field("巾止径");
  if (!shell::Trim_Null(v).empty()) return byteOf(r, "巾止径", v);
  if (r.text("ＳＷＴ") == "W") return byteOf(r, "巾止径", r.env().standard(kWallStandard)["巾止径"]);
  return std::int64_t{0};
}

Value widthStopGrade(RowContext& r) {
  const Value& v = r.field("巾止材種");
  if (isNull(v)) return Null{};
  if (!isBlank(v)) return asText(v);
  const std::int64_t d = r.integer("巾止径");
  return d == 0 ? std::string(" ") : r.env().grades.grade(r.concrete(), d);
}

Value widthStopPitch(RowContext& r) {
  const Value& v = r.field("巾止ピッチ");
  const bool given = !shell::Trim_Null(v).empty();
  return strictWhole(r, "巾止ピッチ", given ? v : r.env().standard(kWallStandard)["巾止ピッチ"], -32768, 32767);
}

std::vector<ColumnRule> wallColumns() {
  std::vector<ColumnRule> c = commonColumns(10);
  c[4].rule = option("型枠種別", "1");
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("耐力壁指示", option("耐力壁指示", " "));
  add("ＳＷＴ", option("ＳＷＴ", "W"));
  add("厚", metres("厚"));
  for (const char* g : {"縦筋外", "縦筋内", "横筋外", "横筋内"}) addBars(c, g);
  add("巾止径", widthStopDiameter);
  add("巾止材種", widthStopGrade);
  add("巾止ピッチ", widthStopPitch);
  for (auto o : {std::array<std::string_view, 3>{"開口縦", "開口補強縦径", "開口補強縦本数"},
                 std::array<std::string_view, 3>{"開口横", "開口補強横径", "開口補強横本数"},
                 std::array<std::string_view, 3>{"開口斜", "開口補強斜径", "開口補強斜本数"},
                 std::array<std::string_view, 3>{"コーナー上", "コ補強上下径", "コ補強上下本数"},
                 std::array<std::string_view, 3>{"コーナー下", "コ補強上下径", "コ補強上下本数"},
                 std::array<std::string_view, 3>{"コーナー縦", "コ補強縦径", "コ補強縦本数"}}) {
    const std::string g(o[0]);
    const auto d = keepName(g + "径"), gr = keepName(g + "材種"), n = keepName(g + "本数");
    add(d, standardByte(d, o[1]));
    add(gr, wallGrade(gr, d));
    add(n, countOrStandard(n, o[2]));
  }
  addBar(c, "スリット縦", "本数");
  addBar(c, "スリット軸補強横", "本数");
  addBar(c, "スリット横", "ピッチ");
  addBar(c, "スリット水平", "ピッチ");
  for (const char* face : {"上下外", "上下内"}) {
    const std::string g = face;
    const auto t = keepName(g + "タイプ"), d = keepName(g + "径"), gr = keepName(g + "材種"), p = keepName(g + "ピッチ"),
               l = keepName(g + "長さ");
    add(t, number(t));
    add(d, number(d));
    add(gr, wallGrade(gr, d));
    add(p, number(p));
    add(l, metres(l));
  }
  add("記号印刷", blankSpace("記号印刷"));
  add("集計部位コード", totalling(10));
  // The wall calculation needs both in every row: a Null list field gives 1 and 0.
  add("壁種別コード", [](RowContext& r) -> Value {
    const Value& v = r.field("壁種別");
    if (isBlank(v)) return std::int64_t{1};
    return strictWhole(r, "壁種別", v, -32768, 32767);
  });
  add("PC厚", [](RowContext& r) -> Value {
    const Value& v = r.field("PC厚");
    if (isBlank(v)) return Currency();
    const std::int64_t mm = strictWhole(r, "PC厚", v, -32768, 32767);
    return Currency::fromDouble(shell::Marume(static_cast<double>(mm) / 1000.0, 2, shell::kRoundHalfUp));
  });
  add("縦筋上定着長さ１", code("縦筋上定着長さ１", 3));
  add("縦筋上定着長さ２", metres("縦筋上定着長さ２"));
  add("縦筋下定着長さ１", code("縦筋下定着長さ１", 3));
  add("縦筋下定着長さ２", metres("縦筋下定着長さ２"));
  add("縦筋梁成", number("縦筋梁成"));
  for (const char* g : {"キャップ垂直", "キャップ水平"}) {
    const std::string s = g;
    const auto d1 = keepName(s + "径１"), g1 = keepName(s + "材種１"), d2 = keepName(s + "径２"), g2 = keepName(s + "材種２"),
               p = keepName(s + "ピッチ");
    add(d1, number(d1));
    add(g1, grade(g1, d1, true));
    add(d2, number(d2));
    add(g2, grade(g2, d2, true));
    add(p, number(p));
  }
  add("キャップ定着長さ", [](RowContext& r) -> Value {
    const std::string t = shell::Trim_Null(r.field("キャップ定着長さ"));
    return rightAligned(t.empty() ? "S2" : t, 4);
  });
  return c;
}

// ---- basement walls ----

// An inner zone: its own fields when any is given; the inner end zone has no bars when the
// inner centre zone is described; otherwise the outer zone of the row ("" grades as " ").
Rule innerZone(std::string inner, std::string outer, std::string item, bool endZone, std::string centre) {
  const bool isGrade = item.find("材種") != std::string::npos;
  const Rule own = isGrade ? wallGrade(keepName(inner + item), keepName(inner + (item == "材種１" ? "径１" : "径２")))
                           : number(keepName(inner + item));
  std::array<std::string_view, 5> group{};
  std::size_t n = 0;
  for (const char* f : {"径１", "材種１", "径２", "材種２", "ピッチ"}) group[n++] = keepName(inner + f);
  const std::string_view centreDiameter = endZone ? keepName(centre + "径１") : std::string_view();
  const std::string_view copiedColumn = keepName(outer + item);
  return [=](RowContext& r) -> Value {
    bool any = false;
    for (auto f : group) any = any || !isBlank(r.field(f));
    if (any) return own(r);
    if (endZone && !isBlank(r.field(centreDiameter))) return isGrade ? Value(std::string(" ")) : Value(std::int64_t{0});
    const Value& copied = r.get(copiedColumn);
    return isGrade && isNull(copied) ? Value(std::string(" ")) : copied;
  };
}

Value basementWidthStop(RowContext& r) {
  const Value& v = r.field("巾止径");
  if (!shell::Trim_Null(v).empty()) return byteOf(r, "巾止径", v);
  return byteOf(r, "巾止径", r.env().standard(kWallStandard)["巾止径"]);
}

std::vector<ColumnRule> basementColumns() {
  std::vector<ColumnRule> c = commonColumns(5);
  c[4].rule = option("型枠種別", "1");
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("厚", metres("厚", 2));
  // The number n of the end-zone widths L / n and H / n, 4 when blank.
  auto divisor = [](std::string_view field) {
    return Rule([field](RowContext& r) -> Value {
      const Value& v = r.field(field);
      if (isNull(v)) return Null{};
      return isBlank(v) ? std::int64_t{4} : byteOf(r, field, v);
    });
  };
  add("Ｌ外", divisor("Ｌ外"));
  add("Ｈ外", divisor("Ｈ外"));
  add("アンカー外", number("アンカー外"));
  add("Ｌ内", divisor("Ｌ内"));
  add("Ｈ内", divisor("Ｈ内"));
  add("アンカー内", number("アンカー内"));
  for (const char* dir : {"縦筋", "横筋"}) {
    const std::string d = dir;
    addBars(c, d + "外端部");
    for (const char* item : {"径１", "材種１", "径２", "材種２", "ピッチ"})
      add(keepName(d + "内端部" + item), innerZone(d + "内端部", d + "外端部", item, true, d + "内中央"));
    addBars(c, d + "外中央");
    for (const char* item : {"径１", "材種１", "径２", "材種２", "ピッチ"})
      add(keepName(d + "内中央" + item), innerZone(d + "内中央", d + "外中央", item, false, ""));
  }
  for (const char* face : {"上下外", "上下内"}) {
    const std::string g = face;
    const auto t = keepName(g + "タイプ");
    add(t, number(t));
    for (const char* zone : {"端部", "中央"}) {
      const std::string z = g + zone;
      const auto d = keepName(z + "径"), gr = keepName(z + "材種"), p = keepName(z + "ピッチ"), l = keepName(z + "長さ");
      add(d, number(d));
      add(gr, wallGrade(gr, d));
      add(p, number(p));
      add(l, metres(l));
    }
  }
  add("巾止径", basementWidthStop);
  add("巾止材種", wallGrade("巾止材種", "巾止径"));
  add("巾止ピッチ", [](RowContext& r) -> Value {
    const Value& v = r.field("巾止ピッチ");
    return wholeOf(isBlank(v) ? r.env().standard(kWallStandard)["巾止ピッチ"] : v);
  });
  add("記号印刷", blankSpace("記号印刷"));
  add("集計部位コード", totalling(5));
  add("壁種別コード", constant(std::int64_t{1}));
  add("PC厚", constant(Currency()));
  return c;
}

}  // namespace

const IndexLayout& wallLayout() {
  static const IndexLayout layout{"壁リスト", "壁リスト索引", "壁リスト 処理", 0, {kWallStandard}, wallColumns()};
  return layout;
}

const IndexLayout& basementWallLayout() {
  static const IndexLayout layout{"地下壁リスト", "地下壁リスト索引", "地下壁リスト 処理", 0, {kWallStandard}, basementColumns()};
  return layout;
}

BuildResult Sakuin_Kabe(BuildServices& s) { return buildIndex(s, wallLayout()); }
BuildResult Sakuin_ChikaKabe(BuildServices& s) { return buildIndex(s, basementWallLayout()); }

}  // namespace estimator::lists::index
