#include <cmath>
#include <map>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

namespace {

struct SetShape {
  Currency length;
  int bars = 0;
};

// One bar and the bars of a set by the letter and the shape of the column.
SetShape setShape(const WorkRow& w, const std::string& letter, Currency given) {
  const std::string t = shell::trimSpaces(letter);
  const Currency s = w.money(work("断面短辺")), l = w.money(work("断面長辺"));
  if (t == "Z") return {given, 1};
  if (sameCode(w.text(work("形状コード")), "R")) {
    static const std::map<std::string, int, std::less<>> roundBars{{"A", 2}, {"B", 1}, {"C", 2}, {"D", 1},
                                                                   {"E", 1}, {"F", 2}, {"G", 2}, {"H", 4}};
    const auto it = roundBars.find(t);
    return it == roundBars.end() ? SetShape{} : SetShape{s, it->second};
  }
  // The diagonal is the one value of the column calculation taken through a double: the root of
  // the exact s² + l², converted to four decimals at once.
  auto diagonal = [&] { return Currency::fromDouble(std::sqrt((s * s + l * l).toDouble())); };
  if (t == "A") return {diagonal(), 2};
  if (t == "B") return {diagonal(), 1};
  if (t == "C") return {s + l, 1};
  if (t == "D") return {s, 1};
  if (t == "E") return {l, 1};
  if (t == "F") return {s, 2};
  if (t == "G") return {l, 2};
  if (t == "H") return {s + l, 2};
  return {};
}

// The number of sets is kept in one byte: above 255 the user goes on with 255 sets, or leaves
// this row's bars of the kind out.
constexpr std::int64_t kMostSets = 255;

std::int64_t keptSets(ColumnRun& ctx, std::int64_t n, const char* what) {
  if (n <= kMostSets) return n;
  const shell::Prompt question{std::string(what) + " 本数エラー",
                               std::string("鉄筋本数が255本を越えました \r本数を255本として計算を続けますか\r(いいえ : このデータの") +
                                   what + "を作成しません)",
                               shell::PromptIcon::Critical, shell::PromptButtons::YesNo, shell::PromptAnswer::Yes};
  const shell::PromptAnswer a = ctx.prompt ? ctx.prompt->show(question) : question.defaultAnswer;
  return a == shell::PromptAnswer::Yes ? kMostSets : 0;
}

void sets(ColumnRun& ctx, int item, const char* what, std::size_t type, std::size_t grade, std::size_t diameter,
          std::size_t pitch, std::size_t length) {
  const WorkRow& w = *ctx.row;
  const int d = static_cast<int>(w.integer(diameter));
  if (ctx.clearHeight <= Currency() || w.text(type) == "X" || d <= 0) return;
  const SetShape shape = setShape(w, w.text(type), w.money(length));
  const std::int64_t p = w.integer(pitch);
  const std::int64_t n = keptSets(
      ctx, p == 0 ? 0 : countUp(ctx.clearHeight / (Currency::fromInt(p) / Currency::fromInt(1000))).floorWhole() + 1, what);
  BarItem bar{ctx.barName(item), 0, w.text(grade), d, shape.length, {}, {}, {}, {}, {}, Currency::fromInt(shape.bars),
              static_cast<int>(n), 0};
  Tekkin_Insert(ctx, bar);
}

}  // namespace

void DiaHoop_Keisan(ColumnRun& ctx) {
  sets(ctx, 8, "ダイヤフープ筋", work("ダイヤタイプ"), work("ダイヤ材種"), work("ダイヤ径"), work("ダイヤピッチ"), work("ダイヤ長さ"));
}

void SpiralSub_Keisan(ColumnRun& ctx) {
  if (ctx.row->text(work("フープ一般タイプ")) != "H") return;
  sets(ctx, 9, "スパイラルサブフープ筋", work("Ｓサブタイプ"), work("Ｓサブ材種"), work("Ｓサブ径"), work("Ｓサブピッチ"), work("Ｓサブ長さ"));
}

}  // namespace estimator::calc::column
