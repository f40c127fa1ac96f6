// パラペットリスト索引: one row per parapet mark and storey (部位コード 14); blank options from
// fixed defaults, blank grades from the grade table; no standard is read.
#include <string>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::Value;
using platform::numeric::Currency;

constexpr std::int64_t kParapet = 14;

// A Null grade counts as blank; no grade without a diameter.
Rule parapetGrade(std::string_view field, std::string_view diameter) { return grade(field, diameter, true); }

// A text converted without a numeric test: given, it must be a whole number.
Rule integerOr(std::string_view field, std::int64_t def) {
  return [=](RowContext& r) -> Value {
    const Value& v = r.field(field);
    return isBlank(v) ? def : strictWhole(r, field, v, -32768, 32767);
  };
}

Value verticalInstruction(RowContext& r) {
  const Value& v = r.field("縦筋指示");
  if (!isBlank(v)) return strictWhole(r, "縦筋指示", v, -32768, 32767);
  const std::string shape = r.text("形状コード");
  if (shape == "A" || shape == "E") return std::int64_t{wholeOf(r.field("アゴ縦筋径１")) == 0 ? 2 : 1};
  return std::int64_t{1};
}

std::vector<ColumnRule> parapetColumns() {
  std::vector<ColumnRule> c = commonColumns(kParapet);
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("形状コード", optionOr("形状コード", "A"));
  for (const char* f : {"厚", "高さ１", "アゴ巾１", "アゴ高１", "アゴ巾２"}) add(f, metres(f));
  // A ledge height 2 of 0 is the ledge height 1.
  add("アゴ高２", [](RowContext& r) -> Value {
    const Value own = scaled(r.field("アゴ高２"), 1000.0, 3);
    return platform::db::asCurrency(own) == Currency() ? r.get("アゴ高１") : own;
  });
  add("ＳＷＴ", optionOr("ＳＷＴ", "W"));
  add("縦筋指示", verticalInstruction);
  for (const char* g : {"縦筋外", "縦筋内", "アゴ縦筋"}) {
    const std::string s = g;
    const auto d1 = keepName(s + "径１"), g1 = keepName(s + "材種１"), d2 = keepName(s + "径２"), g2 = keepName(s + "材種２"),
               p = keepName(s + "ピッチ");
    add(d1, number(d1));
    add(g1, parapetGrade(g1, d1));
    add(d2, number(d2));
    add(g2, parapetGrade(g2, d2));
    add(p, number(p));
    if (s == "縦筋内") {
      for (const char* b : {"横筋１", "横筋２", "上部１", "上部２", "下部１", "下部２"}) {
        const std::string t = b;
        const auto d = keepName(t + "径"), gr = keepName(t + "材種"), n = keepName(t + "本数");
        add(d, number(d));
        add(gr, parapetGrade(gr, d));
        add(n, number(n));
      }
    }
  }
  add("アゴ縦筋タイプ", integerOr("アゴ縦筋タイプ", 0));
  add("アゴ縦筋長さ", metres("アゴ縦筋長さ"));
  for (const char* b : {"アゴ横筋１", "アゴ横筋２", "コーナー１", "コーナー２"}) {
    const std::string t = b;
    const auto d = keepName(t + "径"), gr = keepName(t + "材種"), n = keepName(t + "本数");
    add(d, number(d));
    add(gr, parapetGrade(gr, d));
    add(n, number(n));
  }
  add("定着縦", asStored("定着縦"));
  add("定着アゴ縦", asStored("定着アゴ縦"));
  add("集計部位コード", totalling(kParapet));
  add("記号印刷", asStored("記号印刷"));
  return c;
}

}  // namespace

const IndexLayout& parapetLayout() {
  static const IndexLayout layout{"パラペットリスト", "パラペットリスト索引", "パラペットリスト 処理", 0, {}, parapetColumns()};
  return layout;
}

BuildResult Sakuin_Parapet(BuildServices& s) { return buildIndex(s, parapetLayout()); }

}  // namespace estimator::lists::index
