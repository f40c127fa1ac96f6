/*
 * Turns the widths, lengths and counts measured on a floor piece into formwork, concrete and mesh
 * result rows. The formwork and concrete functions form their quantity first and return before
 * asking the run for a row when it is zero, while the mesh function goes by the material code
 * instead. Filled rows are handed to run.results. The run is the shared state, and its floor
 * record may be absent, so readers of that record test for it first.
 */
#include "estimator/calc/floor/one_by_one/one_by_one_steps.h"

#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::one_by_one {

using platform::db::asInt;
using platform::db::asText;
using result::col;
using result::exact;
using result::exactProduct;

namespace {

// Without a floor record the text is empty, so callers can compare it with codes such as "0" and
// need no test of their own.
std::string floorText(const OneByOneRun& run, std::string_view column) {
  return run.record.floor ? asText((*run.record.floor)[column]) : std::string();
}

void pcPair(result::ResultRow& r, int floorKind, int pass) {
  const auto [pc, sub] = Set_PCKubun(floorKind, pass);
  r[col("PC区分コード")] = std::int64_t{pc};
  r[col("PC区分コードサブ")] = std::int64_t{sub};
}

void formwork(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
              std::int64_t multiple, Currency quantity, std::int64_t element, int floorKind, int pass, bool withId) {
  result::ResultRow r = run.resultRow(element, 2);
  r[col("型枠種別")] = kind;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = count;
  r[col("型枠倍数")] = multiple;
  r[col("型枠数量")] = quantity;
  pcPair(r, floorKind, pass);
  // The column of a freshly built row holds its unset value, which replaces whatever resultRow put
  // there.
  if (!withId) r[col("ＩＤコード")] = result::ResultRow()[col("ＩＤコード")];
  run.results.write(r);
}

void concrete(OneByOneRun& run, const Concrete& c, Currency height, Currency quantity, bool pc) {
  result::ResultRow r = run.resultRow(c.element, 1);
  r[col("コンクリート識別")] = std::int64_t{c.id};
  r[col("コンクリート強度")] = c.strength;
  r[col("コンクリート高さ")] = height;
  r[col("コンクリート巾")] = c.width;
  r[col("コンクリート長さ")] = c.length;
  r[col("コンクリート個所")] = c.count;
  r[col("コンクリート倍数")] = std::int64_t{1};
  r[col("コンクリート数量")] = quantity;
  if (pc) pcPair(r, c.floorKind, c.pass);
  run.results.write(r);
}

}  // namespace

void Ins_Katawaku(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                  std::int64_t element, int floorKind, int pass) {
  // A deduction shows as a negative width over a positive length.
  if (length < Currency()) {
    width = -width;
    length = -length;
  }
  // Both signs were turned together, so the product is unchanged: 0.6 by -2.0 at 3 places becomes
  // -0.6 by 2.0 and still gives -3.6.
  const Currency q = exactProduct({width, length, count});
  if (q == Currency()) return;
  formwork(run, kind, width, length, count, 1, q, element, floorKind, pass, true);
}

void Ins_KatawakuPC(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                    std::int64_t element, int floorKind, Currency plank, int pass) {
  // Kind 5 is cast in two passes that share the width: with 0.20 and a plank of 0.07, pass 0 takes
  // 0.13 and pass 1 takes 0.07. Another pass writes nothing.
  if (floorKind == 5) {
    if (pass == 0) width = width - plank;
    else if (pass == 1) width = plank;
    else return;
  }
  if (length < Currency()) {
    width = -width;
    length = -length;
  }
  const Currency q = exactProduct({width, length, count});
  if (q == Currency()) return;
  formwork(run, kind, width, length, count, 1, q, element, floorKind, pass, false);
}

void Ins_KatawakuKaiko(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                       std::int64_t element) {
  // Signs are dropped here, so a negative measure adds formwork instead of deducting it.
  if (width < Currency()) width = -width;
  if (length < Currency()) length = -length;
  const Currency q = exactProduct({width, length, count});
  if (q == Currency()) return;
  formwork(run, kind, width, length, count, 1, q, element, 1, 0, false);
}

void Ins_KatawakuHanchi(OneByOneRun& run, Currency along, const std::string& shape, Currency depth,
                        const std::string& kindOverride, std::int64_t element) {
  const std::string over = shell::trimSpaces(kindOverride);
  const std::string floorKindText = floorText(run, "型枠種別");
  // The override outranks the floor's own kind: "0" there stops the row, and another value lets it
  // through even where the floor says "0".
  if ((floorKindText == "0" && over.empty()) || over == "0") return;
  const std::int64_t floorKind = run.record.floor ? asInt((*run.record.floor)["床種別コード"]) : 0;
  // A missing floor record gave kind 0 above, so it ends here too.
  if (shape != "2" || (floorKind != 1 && floorKind != 7)) return;
  const Currency q = exactProduct({along, depth, 2});
  if (q == Currency()) return;
  formwork(run, over.empty() ? floorKindText : over, along, depth, 2, run.record.multiplier, q, element, 1, 0, false);
}

void Ins_Con(OneByOneRun& run, const Concrete& c) {
  Currency used;
  // For an id other than 0 the used thickness stays zero, so such concrete gets a row only through
  // a given quantity. For id 0 and kind 5, a thickness of 0.20 with a plank of 0.07 counts 0.13 in
  // pass 0 and 0.07 in pass 1.
  if (c.id == 0) {
    if (c.floorKind == 3 || c.floorKind == 4) used = c.thickness - c.deduction;
    else if (c.floorKind == 5) used = c.pass == 0 ? c.thickness - c.plank : c.pass == 1 ? c.plank : Currency();
    else used = c.thickness;
  }
  const Currency q = c.useGiven ? c.given : exactProduct({used, c.width, c.length, c.count});
  if (q == Currency()) return;
  // The used thickness is zero for ids other than 0, so their height column shows the plain
  // thickness.
  concrete(run, c, c.id != 0 ? c.thickness : used, q, true);
}

// Differs from Ins_Con in two ways: the full thickness counts whatever the floor kind, and a
// negative quantity is dropped along with zero.
void Ins_ConGenatsu(OneByOneRun& run, const Concrete& c) {
  const Currency used = c.id != 0 ? Currency() : c.thickness;
  const Currency q = c.useGiven ? c.given : exactProduct({used, c.width, c.length, c.count});
  if (q <= Currency()) return;
  concrete(run, c, c.id != 0 ? c.thickness : used, q, true);
}

void Ins_ConHanchi(OneByOneRun& run, Currency along, const std::string& shape, Currency depth, Currency length,
                   std::int64_t count, int id, std::int64_t element) {
  // Shape "2" is a full rectangle and the rest count half of it: 0.3 by 0.6 gives 0.18 or 0.09.
  const Currency section = shape == "2" ? exactProduct({depth, length}) : exactProduct({depth, length, exact("0.5")});
  // The record multiplier counts the haunch in full (no cap).
  const Currency q = exactProduct({run.record.multiplier, count, along, section});
  if (q <= Currency()) return;
  Concrete c;
  c.id = id;
  c.strength = floorText(run, "コンクリート強度");
  c.width = depth;
  c.length = shape == "1" ? exactProduct({length, exact("0.5")}) : length;
  c.count = 2;
  c.element = element;
  result::ResultRow r = run.resultRow(element, 1);
  r[col("コンクリート識別")] = std::int64_t{id};
  r[col("コンクリート強度")] = c.strength;
  r[col("コンクリート高さ")] = along;
  r[col("コンクリート巾")] = depth;
  r[col("コンクリート長さ")] = c.length;
  r[col("コンクリート個所")] = std::int64_t{2};
  r[col("コンクリート倍数")] = run.record.multiplier;
  r[col("コンクリート数量")] = q;
  run.results.write(r);
}

void Ins_Mesh(OneByOneRun& run, Currency area, std::int64_t count, std::int64_t element, int floorKind, int pass) {
  if (!run.record.floor || platform::db::isNull((*run.record.floor)["メッシュ材種"])) return;
  const std::int64_t mesh = asInt((*run.record.floor)["メッシュ材種"]);
  // Material codes 4 to 6 are the ones that get a mesh row.
  if (mesh < 4 || mesh > 6) return;
  // A count of zero or less is taken as one place, so the area is not lost.
  const std::int64_t used = count > 0 ? count : 1;
  result::ResultRow r = run.resultRow(element, 6, false);
  r[col("ワイヤーコード")] = std::to_string(mesh);
  r[col("ワイヤー本数１")] = area;
  r[col("ワイヤー本数２")] = std::int64_t{1};
  r[col("ワイヤー個所")] = used;
  r[col("ワイヤー倍数")] = std::int64_t{1};
  r[col("ワイヤー数量")] = exactProduct({area, used});
  pcPair(r, floorKind, pass);
  run.results.write(r);
}

}  // namespace estimator::calc::floor::one_by_one
