// 基礎リスト索引: one row per foundation mark and storey (部位コード 1), sections in metres, the
// square defaults of the long sides, and the three end codes split into type, symbol, diameter
// multiple and length.
#include <algorithm>
#include <array>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::lists::index {

namespace {

using platform::db::asText;
using platform::numeric::Currency;
using shell::lookups::charAt;

constexpr std::int64_t kFoundation = 1;

bool isZero(const Value& v) { return platform::db::asCurrency(v) == Currency(); }

// The long side of the first tier: the short side when it is 0 and the shape is blank or A to F.
Value longSide1(RowContext& r) {
  const Value own = scaled(r.field("断面長辺１"), 1000.0, 3);
  const std::string shape = r.text("形状コード");
  static constexpr std::array<std::string_view, 7> square{" ", "A", "B", "C", "D", "E", "F"};
  if (isZero(own) && std::find(square.begin(), square.end(), shape) != square.end()) return r.get("断面短辺１");
  return own;
}

// The long side of the second tier: the short side when it is 0 and the shape is B, C, D or F,
// or blank with a second-tier height.
Value longSide2(RowContext& r) {
  const Value own = scaled(r.field("断面長辺２"), 1000.0, 3);
  const std::string shape = r.text("形状コード");
  const bool square = shape == "B" || shape == "C" || shape == "D" || shape == "F" ||
                      (shape == " " && !isZero(r.get("断面高さ２")));
  if (isZero(own) && square) return r.get("断面短辺２");
  return own;
}

// The parts of an end code, decided on its text right-aligned in three characters: " S1" a
// symbol (type 1, the third character), "40D" a diameter multiple (type 2, the first two
// characters), "500" a length in millimetres (type 3); anything else no form (type 0).
struct EndCode {
  std::int64_t type = 0;
  std::string symbol = " ";
  std::int64_t multiple = 0;
  Value length = Currency();
};

EndCode Tanbu_Bunkai(const Value& field) {
  const std::string text = rightAligned(asText(field), 3);
  EndCode e;
  if (charAt(text, 2) == "S") {
    e.type = 1;
    // A right-aligned text of three characters always has a third.
    e.symbol = charAt(text, 3);
  } else if (charAt(text, 3) == "D") {
    e.type = 2;
    e.multiple = wholeOf(Value(shell::lookups::leftChars(text, 2)));
  } else if (shell::isNumericText(text)) {
    e.type = 3;
    e.length = scaled(Value(text), 1000.0, 3);
  }
  return e;
}

Rule endPart(std::string_view field, int part) {
  return [=](RowContext& r) -> Value {
    const EndCode e = Tanbu_Bunkai(r.field(field));
    switch (part) {
      case 1: return e.type;
      case 2: return e.symbol;
      case 3: return e.multiple;
      default: return e.length;
    }
  };
}

std::vector<ColumnRule> foundationColumns() {
  std::vector<ColumnRule> c = commonColumns(kFoundation);
  auto add = [&](std::string_view column, Rule rule) { c.push_back({column, std::move(rule)}); };
  add("形状コード", blankSpace("形状コード"));
  add("断面短辺１", metres("断面短辺１"));
  add("断面長辺１", longSide1);
  add("断面高さ１", metres("断面高さ１"));
  add("断面短辺２", metres("断面短辺２"));
  add("断面長辺２", longSide2);
  add("断面高さ２", metres("断面高さ２"));
  // The bars of the two base tiers; the list spells the bar numbers with a half-width digit,
  // which names the same column as the index's full-width one.
  static constexpr std::array<std::array<std::string_view, 15>, 2> tiers{{
      {"ベース１短辺材種１", "ベース１短辺径１", "ベース１短辺材種２", "ベース１短辺径２", "ベース１短辺ピッチ",
       "ベース１短辺本数", "ベース１長辺材種１", "ベース１長辺径１", "ベース１長辺材種２", "ベース１長辺径２",
       "ベース１長辺ピッチ", "ベース１長辺本数", "ベース１斜筋材種", "ベース１斜筋径", "ベース１斜筋本数"},
      {"ベース２短辺材種１", "ベース２短辺径１", "ベース２短辺材種２", "ベース２短辺径２", "ベース２短辺ピッチ",
       "ベース２短辺本数", "ベース２長辺材種１", "ベース２長辺径１", "ベース２長辺材種２", "ベース２長辺径２",
       "ベース２長辺ピッチ", "ベース２長辺本数", "ベース２斜筋材種", "ベース２斜筋径", "ベース２斜筋本数"}}};
  for (const auto& t : tiers) {
    for (std::size_t i = 0; i < t.size(); ++i) {
      const bool isGrade = t[i].find("材種") != std::string_view::npos;
      add(t[i], isGrade ? grade(t[i], t[i + 1]) : number(t[i]));
    }
  }
  for (auto side : {std::array<std::string_view, 4>{"ハカマ短辺材種", "ハカマ短辺径", "ハカマ短辺ピッチ", "ハカマ短辺本数"},
                    std::array<std::string_view, 4>{"ハカマ長辺材種", "ハカマ長辺径", "ハカマ長辺ピッチ", "ハカマ長辺本数"},
                    std::array<std::string_view, 4>{"他１材種", "他１径", "他１長さ", "他１本数"},
                    std::array<std::string_view, 4>{"他２材種", "他２径", "他２長さ", "他２本数"}}) {
    add(side[0], grade(side[0], side[1]));
    add(side[1], number(side[1]));
    add(side[2], side[2].find("長さ") != std::string_view::npos ? centimetres(side[2]) : number(side[2]));
    add(side[3], number(side[3]));
  }
  for (auto stop : {std::array<std::string_view, 3>{"巾止１材種", "巾止１径", "巾止１ピッチ"},
                    std::array<std::string_view, 3>{"巾止２材種", "巾止２径", "巾止２ピッチ"}}) {
    add(stop[0], grade(stop[0], stop[1]));
    add(stop[1], number(stop[1]));
    add(stop[2], number(stop[2]));
  }
  for (auto end : {std::array<std::string_view, 5>{"端部ベース", "端部ベースタイプ", "端部ベース記号", "端部ベース径倍", "端部ベース長さ"},
                   std::array<std::string_view, 5>{"端部ハカマ曲げ", "ハカマ曲げタイプ", "ハカマ曲げ記号", "ハカマ曲げ径倍", "ハカマ曲げ長さ"},
                   std::array<std::string_view, 5>{"端部ハカマ定着", "ハカマ定着タイプ", "ハカマ定着記号", "ハカマ定着径倍", "ハカマ定着長さ"}}) {
    for (int part = 1; part <= 4; ++part) add(end[static_cast<std::size_t>(part)], endPart(end[0], part));
  }
  add("縦筋指示", blankSpace("縦筋指示"));
  add("記号印刷", blankSpace("記号印刷"));
  add("集計部位コード", totalling(kFoundation));
  add("巾止１本数", number("巾止１本数"));
  add("巾止２本数", number("巾止２本数"));
  add("断面高さ３", metres("断面高さ３"));
  add("端部ベース長さ２", metres("端部ベース２"));
  add("ハカマ曲げ長さ２", metres("端部ハカマ曲げ２"));
  add("ハカマ定着長さ２", metres("端部ハカマ定着２"));
  add("外周余長１", [](RowContext& r) -> Value { return rightAligned(shell::Trim_Null(r.field("外周余長１")), 3); });
  add("外周余長２", metres("外周余長２"));
  add("コーナー材種", grade("コーナー材種", "コーナー径"));
  add("コーナー径", number("コーナー径"));
  add("ハカマ減指示", [](RowContext& r) -> Value { return std::to_string(wholeOf(r.field("ハカマ減指示"))); });
  return c;
}

}  // namespace

const IndexLayout& foundationLayout() {
  static const IndexLayout layout{"基礎リスト", "基礎リスト索引", "基礎リスト 処理", 0, {}, foundationColumns()};
  return layout;
}

BuildResult Sakuin_Kiso(BuildServices& s) { return buildIndex(s, foundationLayout()); }

}  // namespace estimator::lists::index
