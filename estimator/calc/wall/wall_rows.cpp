/*
 * Builds the concrete and formwork rows by filling the kind's own columns into the header from
 * WallRun::resultRow, and settles which multipliers, faces and face kinds a take-off row implies.
 * The builders return the row unwritten, so the caller can still test its quantity before writing
 * it. Both read the run's current element and pass, which must be set first.
 */
#include "estimator/calc/wall/wall_rows.h"

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall {

using result::col;

bool blank(const std::string& s) { return shell::trimSpaces(s).empty(); }
// Just the two-blank field counts as 1; an entered zero stays zero and makes the quantity zero.
int multiplier(const TakeoffRow& t) { return t.places == "  " ? 1 : t.placesN; }
int faceMultiple(const TakeoffRow& t) { return t.faces == "  " ? 1 : t.facesN; }

std::string faceKind(const std::string& face, const std::string& fallback) {
  const std::string f = shell::trimSpaces(face);
  return f.empty() ? fallback : f;
}

bool usesFaces(const TakeoffRow& t) { return !blank(t.face1) || !blank(t.face2); }

bool faceApplies(const WallRun& run, int face) {
  const int type = run.wall.wallType;
  return type == 1 || type == 2 || (type == 3 && run.pass == face - 1);
}

const TakeoffRow& hostRow(const WallRun& run) {
  // The blank row is static so that the returned reference outlives the call.
  static const TakeoffRow kNoHost;
  const int host = run.element().host;
  return host >= 0 ? run.group.rows[static_cast<std::size_t>(host)] : kNoHost;
}

result::ResultRow concreteRow(WallRun& run, const std::string& strength, Currency thickness, Currency width, Currency length,
                              int places) {
  result::ResultRow r = run.resultRow(1);
  const int multiple = multiplier(run.row());
  r[col("コンクリート識別")] = std::int64_t{0};
  r[col("コンクリート強度")] = strength;
  r[col("コンクリート高さ")] = thickness;
  r[col("コンクリート巾")] = width;
  r[col("コンクリート長さ")] = length;
  r[col("コンクリート個所")] = std::int64_t{places};
  r[col("コンクリート倍数")] = std::int64_t{multiple};
  // A negative thickness passes through unchanged, which is how an opening's row lowers the total.
  r[col("コンクリート数量")] = result::exactProduct({multiple, places, thickness, width, length});
  return r;
}

result::ResultRow formworkRow(WallRun& run, const std::string& kind, Currency width, Currency length, int places) {
  result::ResultRow r = run.resultRow(2);
  const int multiple = multiplier(run.row());
  r[col("型枠識別")] = std::int64_t{0};
  r[col("型枠種別")] = kind;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = std::int64_t{places};
  r[col("型枠倍数")] = std::int64_t{multiple};
  // Places carries the face count here, so 2 faces of 3 × 1.5 with multiplier 1 give 9.
  r[col("型枠数量")] = result::exactProduct({multiple, places, width, length});
  return r;
}

}  // namespace estimator::calc::wall
