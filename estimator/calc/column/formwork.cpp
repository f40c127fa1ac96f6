#include <array>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::column {

using result::col;
using result::exact;
using result::marume;

namespace {

struct FaceGroup {
  std::string kind;
  Currency width;
  int faces = 0;
};

}  // namespace

void Katawaku_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int kind = columnKind(w);
  const Currency shortSide = w.money(work("断面短辺")), longSide = w.money(work("断面長辺"));
  // Around the column: Ｘ① and Ｘ② as wide as the short side, Ｙ① and Ｙ② as the long side. A
  // face of the kind of the face before it widens that face's group; "/" on the first face
  // leaves its group without a kind.
  const std::array<std::pair<std::string, Currency>, 4> faces{{{w.text(work("型枠Ｘ①")), shortSide},
                                                              {w.text(work("型枠Ｙ①")), longSide},
                                                              {w.text(work("型枠Ｘ②")), shortSide},
                                                              {w.text(work("型枠Ｙ②")), longSide}}};
  std::array<FaceGroup, 4> groups{};
  std::size_t current = 0;
  if (faces[0].first != "/") groups[0].kind = faces[0].first;
  groups[0].width = faces[0].second;
  groups[0].faces = 1;
  for (std::size_t f = 1; f < faces.size(); ++f) {
    if (faces[f].first != faces[f - 1].first) {
      ++current;
      groups[current].kind = faces[f].first;
    }
    groups[current].width += faces[f].second;
    ++groups[current].faces;
  }

  const Currency height = columnHeight(ctx);
  const bool circular = sameCode(w.text(work("形状コード")), "R");
  const std::int64_t count = w.integer(work("台数"));
  for (const FaceGroup& g : groups) {
    if (g.width <= Currency()) continue;
    // A circular column's circumference is shared out: each face takes a quarter of it.
    const Currency length =
        circular ? marume(longSide * exact("3.14") * std::int64_t{g.faces} / Currency::fromInt(4), 3) : marume(g.width, 2);
    const Currency quantity = marume(height * length * count, 2);
    if (kind == 5 || quantity == Currency()) continue;
    result::ResultRow r = ctx.columnRow(2, true);
    r[col("型枠識別")] = std::int64_t{0};
    r[col("型枠種別")] = g.kind;
    r[col("型枠巾")] = height;
    r[col("型枠長さ")] = length;
    r[col("型枠個所")] = std::int64_t{1};
    r[col("型枠倍数")] = count;
    r[col("型枠数量")] = quantity;
    ctx.results.write(r);
  }
}

}  // namespace estimator::calc::column
