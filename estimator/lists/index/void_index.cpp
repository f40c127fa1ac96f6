// ボイドリスト索引: one row per void-slab mark and storey (部位コード 9), the bar groups of both
// spans and faces at the nine positions Ａ to Ｉ, blank zone lengths as " S/4".
#include <string>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;

constexpr std::int64_t kSlab = 9;

// The rules outlive this function, since voidLayout keeps them in a static. Names composed in a
// loop therefore go through keepName: the string g they are built from is gone at the end of each
// pass, while the column names and rules still refer to them.
std::vector<ColumnRule> voidColumns() {
  std::vector<ColumnRule> c;
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  auto addGrade = [&](std::string_view column, std::string_view diameter) {
    add(column, gradeOr(column, diameter, std::string()));
  };
  // The running number expandVoids hands over in RowPlace, not a value of the list row.
  add("キー", [](RowContext& r) -> Value { return r.place().number; });
  add("部位コード", constant(kSlab));
  add("階１コード", storeyCode());
  // Both ends take the same rule because a written row stands for a single storey, although
  // readers treat this table as a range list.
  add("階２コード", storeyCode());
  add("記号", [](RowContext& r) -> Value {
    const Value& v = r.field("記号");
    return isNull(v) ? Value(Null{}) : Value(indexMark(v));
  });
  add("コンクリート強度", concreteCode());
  add("型枠種別", optionOr("型枠種別", "1"));
  add("ボイド厚", metres("ボイド厚"));
  add("平均厚", givenOr("平均厚", metres("平均厚"), copyOf("ボイド厚")));
  add("片持指示", number("片持指示"));
  static constexpr const char* positions[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
  // 4 groups by 9 positions by 7 columns, so 252 columns; each grade rule is given the diameter
  // column of its own bar.
  for (const char* group : {"短辺上端", "短辺下端", "長辺上端", "長辺下端"}) {
    for (const char* p : positions) {
      const std::string g = std::string(group) + p;
      const auto d1 = keepName(g + "径１"), g1 = keepName(g + "材種１"), n1 = keepName(g + "本数１"), d2 = keepName(g + "径２"),
                 g2 = keepName(g + "材種２"), n2 = keepName(g + "本数２"), pitch = keepName(g + "ピッチ");
      add(d1, number(d1));
      addGrade(g1, d1);
      add(n1, number(n1));
      add(d2, number(d2));
      addGrade(g2, d2);
      add(n2, number(n2));
      add(pitch, number(pitch));
    }
  }
  for (const char* group : {"巾止短辺", "巾止長辺"}) {
    for (const char* p : positions) {
      const std::string g = std::string(group) + p;
      const auto d = keepName(g + "径"), gr = keepName(g + "材種"), pitch = keepName(g + "ピッチ");
      add(d, number(d));
      addGrade(gr, d);
      add(pitch, number(pitch));
    }
  }
  for (const char* length : {"Ｌ１上端", "Ｌ２上端", "Ｌ３上端", "Ｌ４上端", "Ｌ１下端", "Ｌ２下端", "Ｌ３下端", "Ｌ４下端"}) {
    // The captured pointer is to a string literal, so it needs no keepName. The default keeps its
    // leading blank, while a given text is trimmed.
    add(length, [length](RowContext& r) -> Value {
      const Value& v = r.field(length);
      return isBlank(v) ? std::string(" S/4") : shell::trimSpaces(asText(v));
    });
  }
  for (const char* group : {"おさえ短辺上端", "おさえ短辺下端", "おさえ長辺上端", "おさえ長辺下端"}) {
    const std::string g = group;
    const auto d = keepName(g + "径"), gr = keepName(g + "材種"), pitch = keepName(g + "ピッチ");
    add(d, number(d));
    addGrade(gr, d);
    add(pitch, number(pitch));
  }
  add("巾止筋長さ", givenOr("巾止筋長さ", metres("巾止筋長さ"), copyOf("ボイド厚")));
  add("受筋有無", number("受筋有無"));
  add("受筋径", number("受筋径"));
  addGrade("受筋材種", "受筋径");
  add("受筋本数", number("受筋本数"));
  add("肩筋径", number("肩筋径"));
  addGrade("肩筋材種", "肩筋径");
  add("記号印刷", flag("記号印刷"));
  add("集計部位コード", totalling(kSlab));
  return c;
}

// The number runs on across list rows and starts at 1: a mark on storeys 2 to 4 takes 1, 2 and 3,
// and the next mark starts at 4.
BuildResult expandVoids(IndexBuild& b) {
  std::int64_t number = 0;
  const bool whole = b.eachListRow([&](std::size_t i) {
    auto [lo, hi] = b.storeyRange(i);
    // A range named from the upper storey down is the same range.
    if (hi < lo) std::swap(lo, hi);
    // Counted once per list row, however many storeys it covers; false ends the walk and comes out
    // as Cancelled.
    if (!b.nextListRow()) return false;
    // Both ends are included, so a range of one storey still gives one row.
    for (int s = lo; s <= hi; ++s) {
      b.showItem(s, i);
      b.write(b.makeRow(i, RowPlace{s, s, std::nullopt, ++number}));
    }
    return true;
  });
  return whole ? BuildResult::Built : BuildResult::Cancelled;
}

}  // namespace

const IndexLayout& voidLayout() {
  // Built on the first call and then shared, so the reference returned stays valid for later
  // builds.
  static const IndexLayout layout{"ボイドリスト", "ボイドリスト索引", "ボイドリスト 処理", 1, {}, voidColumns()};
  return layout;
}

BuildResult Sakuin_Void(BuildServices& s) {
  IndexBuild build(s, voidLayout());
  return build.run(expandVoids);
}

}  // namespace estimator::lists::index
