/*
 * Works out what the four edges of a piece add to it: how far the slab reaches onto a support, its
 * bearing, the width of a reduced strip, and the side formwork of the free edges. The support
 * functions test the edge's instruction before they ask the run for the member's width and beam
 * kind, and halve that width where a neighbour shares the support. No state is kept here; the
 * lookup uses the run's storey, which must be set first.
 */
#include "estimator/calc/floor/one_by_one/one_by_one_steps.h"

#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::one_by_one {

using result::exact;
using result::exactProduct;
using result::marume;

namespace {

bool supported(const PieceEdge& e) {
  const std::string i = shell::trimSpaces(e.instruction);
  return i.empty() || i == "1";
}

struct Member {
  Currency width;
  std::int64_t kind = 0;
};

// The kind starts at 0 and Get_HariHaba leaves it so when no beam is found, so a missing beam
// fails the tests for kind 5.
Member lookUp(const OneByOneRun& run, const PieceEdge& e) {
  Member m;
  run.Get_HariHaba(e, run.storey, m.kind, m.width);
  return m;
}

// The width, or half of it when another slab shares the support.
Currency widthOrHalf(const PieceEdge& e, Currency w) {
  return e.adjacent == "1" ? exactProduct({w, exact("0.5")}, 3) : w;
}

}  // namespace

Currency Get_UkeNobi(const OneByOneRun& run, const PieceEdge& e, int floorKind, Currency bearing, int pass) {
  const std::string i = shell::trimSpaces(e.instruction);
  Member m;
  // Instructions 2 to 4 count as supports for floor kind 7 alone; for the other kinds the member
  // is not looked up, its width stays 0 and the next line returns 0.
  if (supported(e) || ((i == "2" || i == "3" || i == "4") && floorKind == 7)) m = lookUp(run, e);
  if (m.width <= Currency()) return {};
  if (floorKind == 5) {
    if (m.kind != 5) return {};
    if (pass == 0) return widthOrHalf(e, m.width);
    if (pass == 1) return bearing;
    return {};
  }
  if (floorKind == 7) return widthOrHalf(e, m.width);
  return m.kind == 5 ? widthOrHalf(e, m.width) : Currency();
}

Currency Get_KakariNobi(const OneByOneRun& run, const PieceEdge& e, int floorKind, Currency bearing) {
  if (floorKind == 6) {
    if (!supported(e)) return {};
    const Member m = lookUp(run, e);
    return m.kind == 5 ? widthOrHalf(e, m.width) : Currency();
  }
  if (floorKind == 1 || floorKind == 7) return {};
  return supported(e) ? bearing : Currency();
}

Currency Get_GenatsuHen(const OneByOneRun& run, const PieceEdge& e, Currency bearing) {
  if (!supported(e)) return {};
  const Member m = lookUp(run, e);
  if (m.width <= Currency() || m.kind != 5) return {};
  if (shell::isBlankText(e.member) || run.elementNames.Bui_CodeByMoji(e.member) != 7) return {};
  return widthOrHalf(e, m.width) - bearing;
}

Currency Get_TomeNagasa(Currency x, Currency y, const std::array<std::string, 4>& instructions) {
  std::array<bool, 4> m{};
  int marked = 0;
  for (std::size_t k = 0; k < 4; ++k) marked += (m[k] = instructions[k] == "X");
  // The X edges run along Y, so their marks count y: X1, X2 and Y1 marked with x = 3 and y = 5
  // give 3 + 10 = 13.
  const std::int64_t alongY = m[X1] + m[X2], alongX = m[Y1] + m[Y2];
  if (marked == 3)  // the two terms rounded each
    return marume(x * alongX, 2) + marume(y * alongY, 2);
  return marume(x * alongX + y * alongY, 2);
}

std::vector<SidePart> sideFormwork(const std::string& pattern, Currency sx, Currency sy, Currency q, Currency v, Currency g,
                                   bool isVoid) {
  std::array<bool, 4> f{};
  int n = 0;
  for (std::size_t k = 0; k < 4 && k < pattern.size(); ++k) n += (f[k] = pattern[k] == 'X');
  const Currency two = Currency::fromInt(2);
  const auto r2 = [](Currency c) { return marume(c, 2); };
  const auto r3 = [](Currency c) { return marume(c, 3); };
  const auto half = [](Currency c, int digits) { return exactProduct({c, exact("0.5")}, digits); };
  std::vector<SidePart> parts;
  if (n == 0) return parts;
  const bool pairY = f[X1] && f[X2], pairX = f[Y1] && f[Y2];
  if (isVoid) {
    // One row: the lengths of the parts summed before rounding; every free edge is ボイド厚 high.
    Currency sum;
    if (n == 4) sum = sy * two + sx * two;
    else sum = sy * std::int64_t{f[X1] + f[X2]} + sx * std::int64_t{f[Y1] + f[Y2]};
    parts.push_back({r2(sum), r2(v)});
    return parts;
  }
  if (n == 1) {
    parts.push_back({r2((f[X1] || f[X2]) ? sy : sx), r3(v - g)});
  } else if (n == 2 && (pairX || pairY)) {
    parts.push_back({r2((pairY ? sy : sx) * two), r3(v - g)});
  } else if (n == 2) {
    parts.push_back({r2(sy + sx), half(q + v - g, 3)});
  } else if (n == 3) {
    // The parallel pair takes the mean height, the third edge V.
    const Currency mean = half(q + v - g * std::int64_t{2}, 3);
    // With Y1, Y2 and X1 free, q = 0.2, v = 0.3 and g = 0.05, the two sides along X are (0.2 + 0.3
    // - 0.1) / 2 = 0.2 high and the one along Y 0.25.
    if (pairX) {
      parts.push_back({r2(sy), r3(v - g)});
      parts.push_back({r2(sx * two), mean});
    } else {
      parts.push_back({r2(sx), r3(v - g)});
      parts.push_back({r2(sy * two), mean});
    }
  } else {
    parts.push_back({r2(sy * two + sx * two), r3(v - g)});
  }
  return parts;
}

// A blank entry falls back to the floor's kind, where "0" turns into "1"; an entry of "0" gives an
// empty kind instead.
std::string sideKind(const std::string& floorKind, const std::string& formSide) {
  const std::string side = shell::trimSpaces(formSide);
  if (side.empty()) return floorKind == "0" ? "1" : floorKind;
  if (side == "0") return {};
  return side;
}

}  // namespace estimator::calc::floor::one_by_one
