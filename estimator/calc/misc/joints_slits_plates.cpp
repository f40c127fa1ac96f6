// The joint, weld and wire rows of the misc take-off (one 計算 row per line of its member kind),
// and the lines that stand for wall slits and anchorage plates, written to their own tables.
#include <algorithm>
#include <functional>
#include <type_traits>

#include "estimator/calc/misc/misc_run.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc {

using result::col;
using result::exactProduct;

namespace {

// A count as given, 1 for 0 or less.
std::int64_t positiveOrOne(std::int64_t n) { return n > 0 ? n : 1; }
// readLine turns a blank field into 0, so a blank and a typed 0 both mean one place.
std::int64_t placesOf(const Line& l) { return l.places != 0 ? l.places : 1; }

// Joints per bar: the lap count (1 when none), negative for a "-" bar.
Currency jointsPerBar(const Line& l) {
  // The sign sits in this first count alone; the other factors stay positive, so the product turns
  // negative exactly once.
  const Currency n = l.laps > Currency() ? l.laps : Currency::fromInt(1);
  return l.negativeBar() ? -n : n;
}

// The columns of one joint family, from its count 1 to its quantity.
struct JointColumns {
  // A family without sizes passes 0 for small and large and must call jointRow with sizes false,
  // or both diameters would be written to column 0.
  std::size_t small, large, count1, count2, places, multiple, quantity;
};

// Writes a joint row of the line (径小 and 径大 where the family has them).
void jointRow(MiscRun& run, const Line& l, int kind, const JointColumns& c, bool sizes, Currency count1, std::int64_t count2,
              const std::function<void(result::ResultRow&)>& more = {}) {
  // Set here for where() and left set on return; the calling loop clears it when it ends.
  run.line = &l;
  const std::int64_t places = placesOf(l), m = run.record.multipleOrOne();
  result::ResultRow r = run.rowFor(kind);
  if (sizes) {
    // A missing second diameter means both bars are alike: 25 and 0 give 25 and 25, while 25 and
    // 22 are sorted to 22 and 25.
    const int d2 = l.diameter2 != 0 ? l.diameter2 : l.diameter1;
    r[c.small] = std::int64_t{std::min(l.diameter1, d2)};
    r[c.large] = std::int64_t{std::max(l.diameter1, d2)};
  }
  r[c.count1] = count1;
  r[c.count2] = count2;
  r[c.places] = places;
  r[c.multiple] = m;
  // 1.5 laps, 10 bars, 2 places and multiple 1 give 30.
  r[c.quantity] = exactProduct({count1, count2, places, m});
  // The family's extra columns have to be filled before the row is written.
  if (more) more(r);
  run.write(r);
}

// Countless lines are left out because their number of bars is unknown. The kind is compared
// trimmed, so padding in the sheet does not matter.
bool selected(const Line& l, std::string_view kind) {
  return l.diameter1 != 0 && !l.countless && shell::trimSpaces(l.kind) == kind;
}

// N keeps the code barType gives it; S and R become 0 here.
int spiralType(const Line& l) { return shell::trimSpaces(l.spiral) == "N" ? 3 : 0; }

// Mechanical and welded joints: sizes, counts, the bar type and the material.
void typedJoints(MiscRun& run, std::string_view kind, int code, const JointColumns& c, std::size_t type, std::size_t material) {
  for (const Line& l : run.record.lines) {
    if (!selected(l, kind)) continue;
    const std::string strength = run.strengthOf(l, run.record.vh);
    // Where two diameters meet, the larger one decides the default material. A material entered on
    // the line still comes first.
    const std::string grade = run.materialOf(l, strength, std::max(l.diameter1, l.diameter2));
    jointRow(run, l, code, c, true, jointsPerBar(l), positiveOrOne(l.count), [&](result::ResultRow& r) {
      r[type] = std::int64_t{spiralType(l)};
      r[material] = grade;
    });
  }
  run.line = nullptr;
}

}  // namespace

// Gas pressure joints carry sizes but no bar type or material, so they go to jointRow directly
// instead of through typedJoints.
void Gasu_Keisan(MiscRun& run) {
  const JointColumns c{col("ガス圧径小"), col("ガス圧径大"), col("ガス圧本数１"), col("ガス圧本数２"),
                       col("ガス圧個所"), col("ガス圧倍数"), col("ガス圧数量")};
  for (const Line& l : run.record.lines)
    if (selected(l, "G")) jointRow(run, l, 4, c, true, jointsPerBar(l), positiveOrOne(l.count));
  run.line = nullptr;
}

void Yousetu_Keisan(MiscRun& run) {
  const JointColumns c{0, 0, col("溶接本数１"), col("溶接本数２"), col("溶接個所"), col("溶接倍数"), col("溶接数量")};
  for (const Line& l : run.record.lines) {
    // The kind is compared as stored, so it has to be exactly the one letter.
    if (l.diameter1 == 0 || l.countless || (l.kind != "A" && l.kind != "B" && l.kind != "C" && l.kind != "D")) continue;
    jointRow(run, l, 5, c, false, jointsPerBar(l), positiveOrOne(l.count), [&](result::ResultRow& r) {
      r[col("溶接コード")] = l.kind;
      r[col("溶接径")] = std::int64_t{l.diameter1};
    });
  }
  run.line = nullptr;
}

// Neither the diameter nor countless is checked, since a tie's quantity does not use the bar
// count; a line with pitch 0 still gets its wire row.
void Wire_Keisan(MiscRun& run) {
  const JointColumns c{0, 0, col("ワイヤー本数１"), col("ワイヤー本数２"), col("ワイヤー個所"), col("ワイヤー倍数"),
                       col("ワイヤー数量")};
  for (const Line& l : run.record.lines) {
    if (l.kind.size() != 1 || l.kind[0] < '1' || l.kind[0] > '6') continue;
    // Ties "1" to "3" count one a place; "4" to "6" their length.
    const Currency each = l.kind[0] <= '3' ? Currency::fromInt(1) : l.barLength;
    // The second count is fixed at 1. Kind "5" with length 3.2, 2 places and multiple 3 gives
    // 19.2; kind "2" on the same line gives 6.
    jointRow(run, l, 6, c, false, l.negativeBar() ? -each : each, 1, [&](result::ResultRow& r) { r[col("ワイヤーコード")] = l.kind; });
  }
  run.line = nullptr;
}

// Rows of kind "K" under 部材コード 7, with the bar type and material columns handed over separately
// because JointColumns has no room for them.
void Kikai_Keisan(MiscRun& run) {
  typedJoints(run, "K", 7,
              {col("機械式径小"), col("機械式径大"), col("機械式本数１"), col("機械式本数２"), col("機械式個所"), col("機械式倍数"),
               col("機械式数量")},
              col("機械式鉄筋タイプ"), col("機械式材種コード"));
}

// The same path as Kikai_Keisan for kind "Y" under 部材コード 9; code 8 belongs to the plates, which
// have their own table.
void YouTugite_Keisan(MiscRun& run) {
  typedJoints(run, "Y", 9,
              {col("溶接継手径小"), col("溶接継手径大"), col("溶接継手本数１"), col("溶接継手本数２"), col("溶接継手個所"),
               col("溶接継手倍数"), col("溶接継手数量")},
              col("溶接継手鉄筋タイプ"), col("溶接継手材種コード"));
}

// Writes one row per line of kind "S" (vertical, 0) or "H" (horizontal, 1), straight to the slit
// tables without rowFor or MiscRun::write.
void Slit_Keisan(MiscRun& run) {
  constexpr const auto& t = result::kWallSlit;  // the exterior twin's columns are the same
  const Record& h = run.record;
  for (const Line& l : h.lines) {
    const std::string kind = shell::trimSpaces(l.kind);
    if (kind != "S" && kind != "H") continue;
    run.line = &l;
    // The anchorage field carries the wall thickness, the lap field the slit's.
    const std::string wall = shell::trimSpaces(l.anchorage);
    const auto own = common::fieldNumber(l.lap, "継手長さ（スリット厚）", 0, 255, run.where());
    // Generic because the plain and the exterior writer have different Row types; the same column
    // positions serve both.
    auto write = [&](auto& writer) {
      typename std::remove_reference_t<decltype(writer)>::Row r;
      r[t.col("部位コード")] = h.element;
      r[t.col("階コード")] = std::int64_t{run.storey};
      r[t.col("記号")] = h.mark;
      r[t.col("通り名")] = h.place;
      r[t.col("垂直水平")] = std::int64_t{kind == "S" ? 0 : 1};
      r[t.col("長さ")] = l.negativeBar() ? -l.barLength : l.barLength;
      // This row has no column of its own for the multiple, so it is folded in: 3 places and
      // multiple 2 give 6.
      r[t.col("個所")] = placesOf(l) * h.multipleOrOne();
      // Right-aligned to four characters, "150" becoming " 150". The size test keeps the unsigned
      // subtraction from wrapping round on longer text, which is stored whole.
      r[t.col("壁厚")] = std::string(wall.size() < 4 ? 4 - wall.size() : 0, ' ') + wall;
      r[t.col("記号印刷")] = std::string(" ");
      // The line's own thickness comes first; the fixed one from the settings stands in when the
      // lap field yields no number.
      r[t.col("スリット厚")] = own ? static_cast<std::int64_t>(*own) : run.slitThickness;
      r[t.col("ＩＤコード")] = h.id;
      r[t.col("躯体区分コード")] = h.structure;
      r[t.col("PC区分コード")] = std::int64_t{0};
      r[t.col("PC区分コードサブ")] = std::int64_t{0};
      writer.write(r);
    };
    if (h.exterior)
      write(run.exteriorSlits);
    else
      write(run.slits);
  }
  run.line = nullptr;
}

void Plate_Keisan(MiscRun& run) {
  constexpr const auto& t = result::kAnchorPlate;  // the exterior twin's columns are the same
  const Record& h = run.record;
  const std::string letters = shell::trimSpaces(h.letters);
  // Doubles as the storey strength kind (1 horizontal) and the direction column. An exterior
  // record's letters are digits, so it gets 0.
  const int beam = letters == "FG" || letters == "FB" || letters == "G" || letters == "B" ? 1 : 0;
  for (const Line& l : h.lines) {
    if (shell::trimSpaces(l.kind) != "P" || l.countless) continue;
    run.line = &l;
    const std::string strength = run.strengthOf(l, beam);
    const std::int64_t each = l.count != 0 ? l.count : 1;
    // The sign goes on the count per place and so reaches the total: count 4, 2 places and
    // multiple 3 make 24, or -24 for a "-" line.
    const std::int64_t g = l.negativeBar() ? -each : each;
    const std::int64_t o = placesOf(l) * h.multipleOrOne();
    auto write = [&](auto& writer) {
      typename std::remove_reference_t<decltype(writer)>::Row r;
      r[t.col("部位コード")] = h.element;
      r[t.col("階コード")] = std::int64_t{run.storey};
      r[t.col("垂直水平指示")] = std::int64_t{beam};
      r[t.col("記号")] = h.mark;
      r[t.col("プルーフＳＥＱ")] = h.seq;
      r[t.col("通り名称")] = h.place;
      r[t.col("部材コード")] = std::int64_t{8};
      r[t.col("鉄筋タイプ")] = std::int64_t{spiralType(l)};
      r[t.col("材種コード")] = run.materialOf(l, strength, l.diameter1);
      r[t.col("鉄筋径")] = std::int64_t{l.diameter1};
      r[t.col("個所")] = g;
      r[t.col("倍数")] = o;
      r[t.col("合計個数")] = g * o;
      r[t.col("躯体区分コード")] = h.structure;
      r[t.col("PC区分コード")] = h.pcCode();
      r[t.col("PC区分コードサブ")] = h.pcSub();
      writer.write(r);
    };
    if (h.exterior)
      write(run.exteriorPlates);
    else
      write(run.plates);
  }
  run.line = nullptr;
}

}  // namespace estimator::calc::misc
