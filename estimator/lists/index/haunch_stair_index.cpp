// 礎版ハンチリスト索引 (部位コード 2) and 階段リスト索引 (部位コード 11): one row per mark and
// storey. The stair index fills the bottom bars of a double-layered flight or landing from the
// top bars.
#include <array>
#include <string>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;

// ---- footing-slab haunches ----

std::vector<ColumnRule> haunchColumns() {
  std::vector<ColumnRule> c = commonColumns(2);
  // A Null formwork kind stays Null; a blank one is "1".
  c[4].rule = [](RowContext& r) -> Value {
    const Value& v = r.field("型枠種別");
    if (isNull(v)) return Null{};
    return isBlank(v) ? std::string("1") : asText(v);
  };
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("底辺", number("底辺"));
  add("高さ", number("高さ"));
  for (auto g : {std::array<std::string_view, 3>{"短辺ハンチ径", "短辺ハンチ材種", "短辺ハンチピッチ"},
                 std::array<std::string_view, 3>{"短辺副筋径", "短辺副筋材種", "短辺副筋本数"},
                 std::array<std::string_view, 3>{"長辺ハンチ径", "長辺ハンチ材種", "長辺ハンチピッチ"},
                 std::array<std::string_view, 3>{"長辺副筋径", "長辺副筋材種", "長辺副筋本数"}}) {
    add(g[0], number(g[0]));
    add(g[1], grade(g[1], g[0], true, true));
    add(g[2], number(g[2]));
  }
  add("記号印刷", constant(std::string(" ")));
  return c;
}

// ---- stairs ----

// A bottom value typed in the list is taken as it stands, so it must be a number its column
// can take.
Value givenBottom(RowContext& r, std::string_view field, bool pitch) {
  return strictWhole(r, field, r.field(field), pitch ? -32768 : 0, pitch ? 32767 : 255);
}

// The flight's bottom bars: given, else by ＳＷ指示: W the top bar's value, S 0; any other
// arrangement leaves them unset (the grade of such a bar then counts its diameter as 0).
Rule flightBottom(std::string_view field, std::string_view top, bool fromListPitch, bool isPitch) {
  return [=](RowContext& r) -> Value {
    if (!isBlank(r.field(field))) return givenBottom(r, field, isPitch);
    const std::string arrangement = shell::trimSpaces(r.text("ＳＷ指示"));
    if (arrangement == "W") return fromListPitch ? Value(wholeOf(r.field(top))) : r.get(top);
    if (arrangement == "S") return std::int64_t{0};
    return Null{};
  };
}

// The landing's bottom bars: given, else by 踊り場ＳＷ指示 and whether the whole bottom group of
// the direction is blank: W copies the top bars only for a wholly blank group; any other
// arrangement leaves them unset.
Rule landingBottom(std::string_view direction, std::string_view field, std::string_view top, bool isPitch) {
  std::array<std::string_view, 5> group{};
  std::size_t n = 0;
  for (const char* item : {"下径１", "下材種１", "下径２", "下材種２", "下ピッチ"})
    group[n++] = keepName(std::string(direction) + item);
  return [=](RowContext& r) -> Value {
    if (!isBlank(r.field(field))) return givenBottom(r, field, isPitch);
    const std::string arrangement = shell::trimSpaces(r.text("踊り場ＳＷ指示"));
    if (arrangement == "W") {
      bool wholeGroupBlank = true;
      for (auto f : group) wholeGroupBlank = wholeGroupBlank && isBlank(r.field(f));
      return wholeGroupBlank ? r.get(top) : Value(std::int64_t{0});
    }
    if (arrangement == "S") return std::int64_t{0};
    return Null{};
  };
}

std::vector<ColumnRule> stairColumns() {
  std::vector<ColumnRule> c = commonColumns(11);
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("リスト指示", blankSpace("リスト指示"));
  add("踏面", metres("踏面", 4));
  add("蹴上", metres("蹴上", 4));
  add("厚", metres("厚", 4));
  add("ＳＷ指示", optionOr("ＳＷ指示", "W"));
  add("通し筋上径", number("通し筋上径"));
  add("通し筋上材種", grade("通し筋上材種", "通し筋上径"));
  add("通し筋上ピッチ", number("通し筋上ピッチ"));
  add("通し筋下径", flightBottom("通し筋下径", "通し筋上径", false, false));
  add("通し筋下材種", grade("通し筋下材種", "通し筋下径"));
  add("通し筋下ピッチ", flightBottom("通し筋下ピッチ", "通し筋上ピッチ", true, true));
  for (const char* z : {"イナズマ１", "イナズマ２"}) {
    const auto d = keepName(std::string(z) + "径"), g = keepName(std::string(z) + "材種"),
               p = keepName(std::string(z) + "ピッチ");
    add(d, number(d));
    add(g, grade(g, d));
    add(p, number(p));
  }
  add("段筋上径１", number("段筋上径１"));
  add("段筋上材種１", grade("段筋上材種１", "段筋上径１"));
  add("段筋上本数", number("段筋上本数"));
  add("段筋上径２", number("段筋上径２"));
  add("段筋上材種２", grade("段筋上材種２", "段筋上径２"));
  add("段筋上ピッチ", number("段筋上ピッチ"));
  add("段筋下径１", flightBottom("段筋下径１", "段筋上径１", false, false));
  add("段筋下材種１", grade("段筋下材種１", "段筋下径１"));
  add("段筋下本数", flightBottom("段筋下本数", "段筋上本数", false, false));
  add("段筋下径２", flightBottom("段筋下径２", "段筋上径２", false, false));
  add("段筋下材種２", grade("段筋下材種２", "段筋下径２"));
  add("段筋下ピッチ", flightBottom("段筋下ピッチ", "段筋上ピッチ", true, true));
  for (const char* b : {"縦補強１", "縦補強２"}) {
    const std::string s = b;
    const auto d = keepName(s + "径"), g = keepName(s + "材種"), l = keepName(s + "長さ"), n = keepName(s + "本数");
    add(d, number(d));
    add(g, grade(g, d));
    add(l, centimetres(l));
    add(n, number(n));
  }
  for (const char* b : {"斜補強１", "斜補強２"}) {
    const std::string s = b;
    const auto d = keepName(s + "径"), g = keepName(s + "材種"), n = keepName(s + "本数");
    add(d, number(d));
    add(g, grade(g, d));
    add(n, number(n));
  }
  add("踊り場厚", metres("踊り場厚", 4));
  add("踊り場ＳＷ指示", optionOr("踊り場ＳＷ指示", "W"));
  for (const char* dir : {"短辺", "長辺"}) {
    const std::string s = dir;
    const auto td1 = keepName(s + "上径１"), tg1 = keepName(s + "上材種１"), td2 = keepName(s + "上径２"),
               tg2 = keepName(s + "上材種２"), tp = keepName(s + "上ピッチ");
    add(td1, number(td1));
    add(tg1, grade(tg1, td1));
    add(td2, number(td2));
    add(tg2, grade(tg2, td2));
    add(tp, number(tp));
    const auto bd1 = keepName(s + "下径１"), bg1 = keepName(s + "下材種１"), bd2 = keepName(s + "下径２"),
               bg2 = keepName(s + "下材種２"), bp = keepName(s + "下ピッチ");
    const auto direction = keepName(s);
    add(bd1, landingBottom(direction, bd1, td1, false));
    add(bg1, grade(bg1, bd1));
    add(bd2, landingBottom(direction, bd2, td2, false));
    add(bg2, grade(bg2, bd2));
    add(bp, landingBottom(direction, bp, tp, true));
  }
  add("記号印刷", asStored("記号印刷"));
  add("集計部位コード", totalling(11));
  return c;
}

}  // namespace

const IndexLayout& haunchLayout() {
  static const IndexLayout layout{"礎版ハンチリスト", "礎版ハンチリスト索引", "礎版リスト 処理", 1, {}, haunchColumns()};
  return layout;
}

const IndexLayout& stairLayout() {
  static const IndexLayout layout{"階段リスト", "階段リスト索引", "階段リスト 処理", 0, {}, stairColumns()};
  return layout;
}

BuildResult Sakuin_SobanHanchi(BuildServices& s) { return buildIndex(s, haunchLayout()); }
BuildResult Sakuin_Kaidan(BuildServices& s) { return buildIndex(s, stairLayout()); }

}  // namespace estimator::lists::index
