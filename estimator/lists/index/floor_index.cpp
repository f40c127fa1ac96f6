// 床一般リスト索引: one row per floor mark and run of storeys of equal concrete (部位コード 9 slab,
// 2 footing slab, 13 ground slab), with support bars from the floor standards, bearing lengths,
// thickness reductions and panel thicknesses from the calculation conditions, and the bottom
// bars of a double-layered slab copied from the top ones.
#include <array>
#include <string>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;
using platform::numeric::Currency;

// Both table names must also stand in floorLayout's list of standards, since only the tables
// listed there are loaded.
constexpr std::string_view kFloorStandard = "床基準";
constexpr std::string_view kConditions = "計算情報";

// The letter is compared untrimmed, so a plain slab is exactly one space. Any other text gives 0.
std::int64_t floorElementCode(const Value& kind) {
  const std::string k = asText(kind);
  if (k == "T") return 2;
  if (k == "D") return 13;
  if (k == " ") return 9;
  return 0;
}

bool footingSlab(RowContext& r) { return shell::trimSpaces(asText(r.field("部位"))) == "T"; }

// The floor-type defaults of 計算情報 in metres (0 without a row or for other types).
Value floorTypeDefault(RowContext& r, std::string_view kind) {
  // This reads the index column, not the list field 床種別, so a blank type has already become 1 and
  // gets no default below.
  const std::int64_t type = r.integer("床種別コード");
  const StandardRow& conditions = r.env().standard(kConditions);
  // Indexing a standard without a row throws, so the check must come before the column is read.
  if (!conditions.hasRow()) return Currency();
  std::string column;
  // The type number is part of the column name: type 3 reads かかり代3, and a value of 20 there
  // becomes 0.02. Type 1 matches none of the three cases and gives 0.
  if (kind == "かかり代" && type >= 2 && type <= 5) column = "かかり代" + std::to_string(type);
  if (kind == "減厚分" && (type == 3 || type == 4)) column = "減厚分" + std::to_string(type);
  if (kind == "オムニア厚" && type == 5) column = "オムニア厚5";
  if (column.empty()) return Currency();
  return Currency::fromDouble(numberOf(conditions[column]) / 1000.0);
}

// One name serves as list field and as the kind passed to floorTypeDefault, so only かかり代, 減厚分 and
// オムニア厚 have a default. The view is kept in the rule and must outlive it, as a literal does.
Rule metresOrType(std::string_view field) {
  return [field](RowContext& r) -> Value {
    const Value& v = r.field(field);
    return isBlank(v) ? floorTypeDefault(r, field) : scaled(v, 1000.0, 3);
  };
}

// The list's own 1 or 0 decides first, then a typed grade together with a typed diameter, then the
// floor standard. Any other entry, such as 2 or a word, is treated like a blank one.
Value supportBars(RowContext& r) {
  const std::string own = shell::trimSpaces(asText(r.field("受筋有無")));
  if (const auto n = shell::parseNumericText(own)) {
    if (*n == 1) return std::int64_t{1};
    if (*n == 0) return std::int64_t{0};
  }
  // The list fields are read here, not the index columns of the same names. Those columns depend
  // on 受筋有無 themselves, and asking for them would end in the circular dependence error.
  if (!isBlank(r.field("受筋材種")) && !isBlank(r.field("受筋径"))) return std::int64_t{1};
  return wholeOf(r.env().standard(kFloorStandard)[footingSlab(r) ? "礎版受筋計算" : "受筋計算"]);
}

// Without support bars the grade is a space even if the list names one. Otherwise the order is the
// typed grade, the grade table for the typed diameter, then the standard's code.
Value supportGrade(RowContext& r) {
  if (r.integer("受筋有無") == 0) return std::string(" ");
  const Value& own = r.field("受筋材種");
  if (!isBlank(own)) return shell::trimSpaces(asText(own));
  // Only a diameter typed in the list leads to the grade table. When it is blank the grade comes
  // from the standard, just as supportDiameter takes its diameter from there.
  const std::int64_t d = wholeOf(r.field("受筋径"));
  std::string g = d != 0 ? r.env().grades.grade(r.concrete(), d) : std::string();
  // The grade table answers a space for a pair it does not know, so the result is trimmed before
  // the test.
  if (shell::trimSpaces(g).empty())
    g = shell::trimSpaces(asText(r.env().standard(kFloorStandard)[footingSlab(r) ? "礎版受筋材種コード" : "受筋材種コード"]));
  return g;
}

// This follows the same switch as the grade: 0 without support bars, whatever diameter the list
// holds.
Value supportDiameter(RowContext& r) {
  if (r.integer("受筋有無") == 0) return std::int64_t{0};
  const Value& own = r.field("受筋径");
  if (!isBlank(own)) return wholeOf(own);
  return wholeOf(r.env().standard(kFloorStandard)[footingSlab(r) ? "礎版受筋径" : "受筋径"]);
}

// A bottom bar of the middle zone or column strip: the list's when given; with ＳＷＥ "W" and the
// whole group empty (a Null field stops the copy), the top twin's resolved value; else 0.
Rule bottomCopy(std::string group, std::string twin, std::string item) {
  // The rule outlives the strings joined here, so it holds views of names kept for the life of the
  // program.
  const std::string_view own = keepName(group + item);
  const std::string_view copied = keepName(twin + item);
  std::array<std::string_view, 5> fields{};
  std::size_t n = 0;
  for (const char* f : {"材種１", "径１", "材種２", "径２", "ピッチ"}) fields[n++] = keepName(group + f);
  return [=](RowContext& r) -> Value {
    const Value& v0 = r.field(own);
    if (!isBlank(v0)) return wholeOf(v0);
    // Example under "W": with 下中央径１ typed as 13 and 下中央径２ blank, 径１ is 13 and 径２ is 0, because one
    // filled field means the group was described by hand.
    if (r.text("ＳＷＥ") != "W") return std::int64_t{0};
    for (auto f : fields) {
      const Value& v = r.field(f);
      if (isNull(v) || !isBlank(v)) return std::int64_t{0};
    }
    // The top column is worked out now if it has not been yet, so the copy does not rely on the
    // order of the columns.
    return r.get(copied);
  };
}

// The common columns are not used here, since a floor row starts with a key and holds a first and
// a last storey in place of a single one.
std::vector<ColumnRule> floorColumns() {
  std::vector<ColumnRule> c;
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  // The key is the running number that expandFloors gives each row it writes.
  add("キー", [](RowContext& r) -> Value { return r.place().number; });
  add("部位コード", [](RowContext& r) -> Value { return floorElementCode(r.field("部位")); });
  add("階１コード", [](RowContext& r) -> Value { return std::int64_t{r.place().storey}; });
  add("階２コード", [](RowContext& r) -> Value { return std::int64_t{r.place().lastStorey}; });
  add("記号", indexMarkOf());
  add("コンクリート強度", concreteCode());
  // A blank kind follows the totalling letter: "0" for D, "1" for anything else.
  add("型枠種別", [](RowContext& r) -> Value {
    const Value& v = r.field("型枠種別");
    if (!isBlank(v)) return asText(v);
    return std::string(shell::trimSpaces(asText(r.field("集計部位"))) == "D" ? "0" : "1");
  });
  add("厚", metres("厚"));
  add("ＳＷＥ", blankSpace("ＳＷＥ"));
  add("片持指示", number("片持指示"));
  add("受筋有無", supportBars);
  add("受筋材種", supportGrade);
  add("受筋径", supportDiameter);
  // Two sides, six zones and five items give sixty columns, named by joining the parts, such as 短辺
  // + 上端部 + 径１.
  for (const char* side : {"短辺", "長辺"}) {
    for (const char* zone : {"上端部", "上中央", "上柱列", "下端部", "下中央", "下柱列"}) {
      const std::string g = std::string(side) + zone;
      const bool copied = std::string(zone) == "下中央" || std::string(zone) == "下柱列";
      // The twin is worked out for each zone but used only where copied is true, so the 上柱列 it
      // holds for the other zones has no effect.
      const std::string twin = std::string(side) + (std::string(zone) == "下中央" ? "上中央" : "上柱列");
      const auto grade1 = keepName(g + "材種１"), dia1 = keepName(g + "径１"), grade2 = keepName(g + "材種２"), dia2 = keepName(g + "径２"),
                 pitch = keepName(g + "ピッチ");
      // Top grades and the bottom end zone: no grade without a diameter; the copied zones "0".
      const Value fallback = copied ? Value(std::string("0")) : Value(Null{});
      // In a copied zone only diameters and pitch come from the top bars. A blank bottom grade is
      // looked up anew for the resulting diameter and the row's concrete.
      add(grade1, gradeOr(grade1, dia1, fallback));
      add(dia1, copied ? bottomCopy(g, twin, "径１") : number(dia1));
      add(grade2, gradeOr(grade2, dia2, fallback));
      add(dia2, copied ? bottomCopy(g, twin, "径２") : number(dia2));
      add(pitch, copied ? bottomCopy(g, twin, "ピッチ") : number(pitch));
    }
  }
  add("芯寸法短辺", metres("芯寸法短辺"));
  add("芯寸法長辺", metres("芯寸法長辺"));
  add("短辺数", givenOr("短辺数", number("短辺数"), constant(std::int64_t{1})));
  add("内法寸法短辺", metres("内法寸法短辺"));
  add("内法寸法長辺", metres("内法寸法長辺"));
  add("長辺数", givenOr("長辺数", number("長辺数"), constant(std::int64_t{1})));
  add("厚２", metres("厚２"));
  add("記号印刷", flag("記号印刷"));
  add("片持補強筋材種", gradeOr("片持補強筋材種", "片持補強筋径", std::string()));
  add("片持補強筋径", number("片持補強筋径"));
  // Blank takes the row's own 部位コード as already resolved. Letters that 部位名称 does not hold give 0,
  // not the row's own code.
  add("集計部位コード", [](RowContext& r) -> Value {
    const Value& v = r.field("集計部位");
    return isBlank(v) ? r.integer("部位コード") : r.env().letters.code(asText(v));
  });
  add("床種別コード", givenOr("床種別", number("床種別"), constant(std::int64_t{1})));
  add("かかり代", metresOrType("かかり代"));
  add("減厚分", metresOrType("減厚分"));
  add("オムニア厚", metresOrType("オムニア厚"));
  // With no type typed, a tie diameter other than 0 implies "W".
  add("巾止筋タイプ", [](RowContext& r) -> Value {
    const Value& v = r.field("巾止筋タイプ");
    if (!isBlank(v)) return asText(v);
    return std::string(r.integer("巾止筋径") != 0 ? "W" : " ");
  });
  add("巾止筋材種", gradeOr("巾止筋材種", "巾止筋径", std::string(" ")));
  add("巾止筋径", number("巾止筋径"));
  add("巾止筋ピッチ", number("巾止筋ピッチ"));
  add("片持梁巾指示", blankSpace("片持梁巾指示"));
  add("片持上端定着長さ", blankSpace("片持上端定着長さ"));
  // A tinyint column: blank is 0.
  add("メッシュ材種", [](RowContext& r) -> Value {
    // Numeric text is stored as a whole number, so " 6 " becomes 6. Other text is handed on
    // unchanged.
    const Value& v = r.field("メッシュ材種");
    if (isBlank(v)) return std::int64_t{0};
    const std::string t = shell::trimSpaces(asText(v));
    return shell::isNumericText(t) ? Value(wholeOf(v)) : Value(asText(v));
  });
  for (const char* side : {"短辺", "長辺"}) {
    const std::string h = std::string(side) + "ハンチ";
    const auto shape = keepName(h + "形状"), depth = keepName(h + "成"), length = keepName(h + "長さ");
    add(shape, blankSpace(shape));
    add(depth, metres(depth));
    add(length, metres(length));
    const auto dg1 = keepName(h + "斜め筋材種１"), dd1 = keepName(h + "斜め筋径１"), dg2 = keepName(h + "斜め筋材種２"),
               dd2 = keepName(h + "斜め筋径２"), dp = keepName(h + "斜め筋ピッチ");
    add(dg1, gradeOr(dg1, dd1, std::string()));
    add(dd1, number(dd1));
    add(dg2, gradeOr(dg2, dd2, std::string()));
    add(dd2, number(dd2));
    // Unlike the other pitches of this index, this one is stored in metres: 200 becomes 0.2.
    add(dp, metres(dp));
    for (const char* n : {"１", "２"}) {
      const auto tg = keepName(h + "つなぎ筋材種" + n), td = keepName(h + "つなぎ筋径" + n), tc = keepName(h + "つなぎ筋本数" + n);
      add(tg, gradeOr(tg, td, std::string()));
      add(td, number(td));
      add(tc, number(tc));
    }
  }
  add("端部範囲", blankSpace("端部範囲"));
  add("構造土間", number("構造土間"));
  return c;
}

// Each list row yields one index row or several, depending on how its concrete is settled. A false
// from the row callback stops the whole pass, which is then reported as cancelled.
BuildResult expandFloors(IndexBuild& b) {
  const auto& env = b.env();
  // The count runs on across list rows, so keys are consecutive from 1 over the whole index.
  std::int64_t number = 0;
  const bool whole = b.eachListRow([&](std::size_t i) {
    auto [lo, hi] = b.storeyRange(i);
    // A range named from the upper storey down is the same range.
    if (hi < lo) std::swap(lo, hi);
    // The cancel check comes before any row is written for this list row.
    if (!b.nextListRow()) return false;
    const bool secondGiven = !isBlank(b.listField(i, "階２"));
    const bool concreteGiven = !shell::Trim_Null(b.listField(i, "コンクリート強度")).empty();
    // The concrete travels in the row's place, so the grade lookups use the value settled here for
    // the run of storeys. The number rises with each row written.
    auto emit = [&](int first, int last, std::string concrete) {
      b.showItemText("階ｺｰﾄﾞ１:" + std::to_string(first) + " 階ｺｰﾄﾞ２:" + std::to_string(last) + " 記号:" +
                     asText(b.listField(i, "記号")));
      b.write(b.makeRow(i, RowPlace{first, last, std::move(concrete), ++number}));
    };
    // A typed strength holds for the whole range, so it stays one row whatever the storeys' own
    // concrete is.
    if (concreteGiven) {
      emit(lo, hi, asText(b.listField(i, "コンクリート強度")));
    } else if (!secondGiven) {
      // Without 階２ both ends are the same storey, so lo alone describes the range.
      emit(lo, lo, storeyConcrete(env, lo));
    } else {
      // One row per run of storeys of equal horizontal concrete.
      for (int s = lo; s <= hi;) {
        const std::string concrete = storeyConcrete(env, s);
        // Storeys 2 to 5 with concretes A, A, B, A give the rows 2-2 joined as 2-3, then 4-4 and
        // 5-5. Equal concretes that are not adjacent are not joined, because a row can only name
        // an unbroken range.
        int e = s;
        while (e + 1 <= hi && storeyConcrete(env, e + 1) == concrete) ++e;
        emit(s, e, concrete);
        s = e + 1;
      }
    }
    return true;
  });
  return whole ? BuildResult::Built : BuildResult::Cancelled;
}

}  // namespace

// The rules keep views of names and are costly to make, so the layout is a single static object
// shared by all builds.
const IndexLayout& floorLayout() {
  static const IndexLayout layout{"床一般リスト", "床一般リスト索引", "床一般リスト 処理", 1, {kFloorStandard, kConditions}, floorColumns()};
  return layout;
}

BuildResult Sakuin_YukaIppan(BuildServices& s) {
  IndexBuild build(s, floorLayout());
  return build.run(expandFloors);
}

}  // namespace estimator::lists::index
