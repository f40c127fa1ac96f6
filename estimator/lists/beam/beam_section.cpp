/*
 * Reads the fixed cells of a mark's two rows and works out what derives from them: pitch fields,
 * haunches, reference entries and the numbers behind the section pictures. cellsOf cuts cells out
 * as padded text, and number parses them where a value is needed. Zones are found by stride, 12
 * cells each from cell 35 for main bars and 14 each from cell 76 for stirrups. A pitch has to pass
 * secondLayerPitchError before secondLayerPitchField or Remv_P makes a field of it, because those
 * two shorten what does not fit.
 */
#include "estimator/lists/beam/beam_section.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::beam {

namespace {

namespace rec = shell::records;

// A number as the faces read one: blanks around it allowed, nothing else.
std::optional<double> number(std::string_view s) {
  const std::string t(shell::trimSpaces(s));
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod has to use up the whole text, so "12a" is refused; the finite test also drops "inf",
  // "nan" and values that overflow.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

double numberOr0(std::string_view s) { return number(s).value_or(0.0); }

// A whole number as the faces write one; 0 as "".
std::string wholeOrEmpty(double v) {
  if (v == 0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// Blank, negative and non-numeric entries count as 0, so the callers can add counts without
// testing them.
int countOf(std::string_view row, int first) {
  const std::optional<double> v = number(cellsOf(row, first, first + 1));
  return v && *v > 0 ? int(*v) : 0;
}

}  // namespace

std::string cellsOf(std::string_view row, int first, int last) {
  // Cells are code points, not bytes, so a Japanese character fills one cell. The result has last
  // - first + 1 characters however short the row is, which keeps joined and compared fields
  // aligned.
  const std::u32string cps = rec::codePoints(row);
  std::u32string out;
  for (int c = first; c <= last; ++c) out.push_back(std::size_t(c - 1) < cps.size() ? cps[std::size_t(c - 1)] : U' ');
  return rec::utf8Text(out);
}

std::string fitField(std::string_view value, int width, bool left) {
  std::u32string cps = rec::codePoints(value);
  // Cutting comes first because the subtraction below is unsigned and would wrap around for a
  // longer value. The width must not be negative.
  if (cps.size() > std::size_t(width)) cps.resize(std::size_t(width));
  const std::u32string pad(std::size_t(width) - cps.size(), U' ');
  return rec::utf8Text(left ? cps + pad : pad + cps);
}

int kindEntry(std::string_view stored) {
  const std::string t = shell::trimSpaces(stored);
  static const char* const kinds[] = {"FG", "FB", "G", "B"};
  for (int i = 0; i < 4; ++i)
    if (t == kinds[i]) return i + 1;
  return 0;
}

std::string pitchMetres(std::string_view field) {
  if (shell::trimSpaces(field).empty()) return {};
  const std::optional<double> v = number(field);
  if (!v) return std::string(field);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", *v / 100.0);
  return buf;
}

std::string Remv_P(std::string_view metres) {
  // Four decimals, as the pitch boxes are read.
  const long long v = std::llround(std::fabs(numberOr0(metres)) * 10000.0);
  const long long whole = v / 10000;
  // Rounds ten-thousandths to hundredths: 0.125 gives v = 1250, then (1250 + 50) / 100 = 13 and
  // the field " 13".
  const long long hundredths = (v % 10000 + 50) / 100;
  // The field has room for one digit of metres, so 12.5 would keep only the 2. The sign is already
  // gone through fabs.
  const int units = int(whole % 10);
  std::string d = units == 0 ? " " : std::string(1, char('0' + units));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", hundredths);
  std::string f = std::string(buf).substr(0, 2);
  // Without this a zero pitch would read " 00" instead of "  0".
  if (d == " " && f == "00") f = " 0";
  return d + f;
}

std::optional<std::string> secondLayerPitchError(std::string_view metres) {
  const std::optional<double> v = number(metres);
  // The small allowance keeps 9.99 itself accepted despite binary rounding. Text that is no number
  // is not refused here.
  if (v && std::fabs(*v) > 9.99 + 1e-9) return std::string(kSecondLayerPitchTooLarge);
  return std::nullopt;
}

std::string secondLayerPitchField(std::string_view typed) {
  if (number(typed)) return Remv_P(typed);
  return fitField(typed, 3, false);
}

std::string stirrupSummary(std::string_view g1, int zone) {
  // The blocks start at cells 76, 90 and 104. If only one of the two values is blank its blanks
  // stay in the text, as in "D  -@200".
  const int b = 76 + 14 * zone;
  const std::string dia = cellsOf(g1, b + 1, b + 2), pitch = cellsOf(g1, b + 5, b + 7);
  if (shell::trimSpaces(dia).empty() && shell::trimSpaces(pitch).empty()) return {};
  return "D" + dia + "-@" + pitch;
}

HaunchResult haunchFromSection(const HaunchInput& in) {
  HaunchResult r;
  const double b0 = numberOr0(in.beamWidth), d0 = numberOr0(in.beamDepth);
  double b = numberOr0(in.width);
  const double d = numberOr0(in.depth);
  double w = 0;
  if (in.oneSide) {
    w = b - b0;
  } else {
    const double diff = b - b0;
    // Rounds half the difference away from zero and keeps its sign, so that a narrower section is
    // refused below. With B0 = 400 and B = 505 the difference 105 gives w = 53, and B then becomes
    // 506 = 400 + 2 × 53.
    w = std::copysign(std::ceil(std::fabs(diff) / 2.0), diff);
    // Both sides take the same whole haunch: an odd difference makes the section one wider.
    if (std::llabs(static_cast<long long>(diff)) % 2 == 1) b += 1;
  }
  // Width is tested before depth, so only the first error is reported, and returning here leaves
  // the four result texts empty.
  if (w < 0 || w > 9999) {
    r.error = "梁巾が不正です。";
    return r;
  }
  const double h = d - d0;
  if (h < 0 || h > 9999) {
    r.error = "梁成が不正です。";
    return r;
  }
  r.width = wholeOrEmpty(b);
  r.depth = wholeOrEmpty(d);
  r.haunchWidth = wholeOrEmpty(w);
  r.haunchDepth = wholeOrEmpty(h);
  return r;
}

namespace {
// A size as the section boxes add them: a 16-bit whole number, 0 for no number.
int size16(std::string_view s) {
  const double v = numberOr0(s);
  return v < -32768 || v > 32767 ? 0 : int(std::lround(v));
}
}  // namespace

std::string sectionWidthWithHaunch(std::string_view width, std::string_view haunchWidth, bool oneSide) {
  // A width of 400 with a haunch of 50 gives 500, or 450 on one side.
  const int v = size16(width) + (oneSide ? 1 : 2) * size16(haunchWidth);
  return v < 1 ? std::string() : std::to_string(v);
}

std::string sectionDepthWithHaunch(std::string_view depth, std::string_view haunchDepth) {
  const int v = size16(depth) + size16(haunchDepth);
  return v < 1 ? std::string() : std::to_string(v);
}

std::vector<std::string> referenceMarks(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  // Rows are taken in pairs, G1 then G2; a last row without its partner is left out.
  for (std::size_t r = 0; r + 1 < rows.size(); r += 2) {
    const std::string& g1 = rows[r];
    const std::string& g2 = rows[r + 1];
    const std::string kind = cellsOf(g1, 3, 4), mark = cellsOf(g1, 5, 12), storey = cellsOf(g1, 13, 14);
    const bool own = !shell::trimSpaces(kind).empty() && !shell::trimSpaces(mark).empty() && !shell::trimSpaces(storey).empty();
    // One filled field of the reference is enough to keep the mark off the list, so a listed mark
    // does not itself point to another.
    const bool refers = !shell::trimSpaces(cellsOf(g2, 3, 4)).empty() || !shell::trimSpaces(cellsOf(g2, 5, 12)).empty() ||
                        !shell::trimSpaces(cellsOf(g2, 13, 14)).empty();
    if (own && !refers) out.push_back(kind + "  " + mark + "  " + storey);
  }
  return out;
}

std::string referenceKey(std::string_view g2) {
  // Has to be put together exactly like the entries of referenceMarks, blanks included, or the two
  // no longer compare equal. A mark without a reference gives sixteen blanks.
  return cellsOf(g2, 3, 4) + "  " + cellsOf(g2, 5, 12) + "  " + cellsOf(g2, 13, 14);
}

SectionBars sectionBars(std::string_view g1, std::string_view g2) {
  // Cell offsets of the layers within a zone's twelve cells.
  constexpr int kLayer[4] = {0, 2, 8, 10};
  constexpr int kThird[2] = {4, 6};
  const auto at = [](int zone) { return 35 + 12 * zone; };
  // Adds the zone's six counts, third layers included; a single bar anywhere in the zone stops it
  // from borrowing.
  const auto zoneSum = [&](int zone) {
    int s = 0;
    for (int i = 0; i < 6; ++i) s += countOf(g1, at(zone) + 2 * i);
    return s;
  };
  const int outerSum = zoneSum(0), innerSum = zoneSum(2);
  const int outerFrom = outerSum == 0 ? 1 : 0;
  const int innerFrom = innerSum != 0 ? 2 : outerSum != 0 ? 0 : 1;
  const int from[3] = {outerFrom, 1, innerFrom};
  SectionBars out;
  // Only the G1 counts are borrowed; the G2 counts come from the picture's own zone. With a blank
  // outer end on G1, 4 top bars in the centre and 2 on the outer end's G2 cells, the outer picture
  // gets 4 + 2 = 6.
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 4; ++l)
      out.layers[std::size_t(k)][std::size_t(l)] = countOf(g1, at(from[k]) + kLayer[l]) + countOf(g2, at(k) + kLayer[l]);
    for (int t = 0; t < 2; ++t)
      out.third[std::size_t(k)][std::size_t(t)] = countOf(g1, at(from[k]) + kThird[t]) + countOf(g2, at(k) + kThird[t]);
  }
  return out;
}

std::vector<int> layerDots(int outlineLeft, int outlineWidth, int dotWidth, int count) {
  const int n = std::min(count, 10);
  std::vector<int> out;
  if (n <= 0) return out;
  // A single bar has to leave here, since the spacing below divides by n - 1.
  if (n == 1) return {outlineLeft};
  // Multiplying before dividing puts the last dot exactly on the right side: width 100, dot 10 and
  // 4 bars from 0 give 0, 30, 60, 90.
  for (int i = 0; i < n; ++i) out.push_back(outlineLeft + i * (outlineWidth - dotWidth) / (n - 1));
  return out;
}

std::vector<int> webBarRows(int outlineTop, int outlineHeight, int count, int lift) {
  // An odd bar gives no row of its own, so 5 bars make 2 rows; over a height of 600 these lie at
  // 200 and 400 before the lift.
  const int rows = count <= 8 ? std::max(0, count) / 2 : 4;
  std::vector<int> out;
  for (int j = 0; j < rows; ++j) out.push_back(outlineTop + (j + 1) * outlineHeight / (rows + 1) - lift);
  return out;
}

StirrupPicture stirrupPicture(std::string_view form, std::string_view legs) {
  const std::string f(shell::trimSpaces(form)), n(shell::trimSpaces(legs));
  StirrupPicture p;
  // Any entry other than blank or 1 to 4, even one that is no number, counts as more than four
  // legs.
  const auto ties = [&] {
    if (n.empty() || n == "1" || n == "2") return;
    if (n == "3") {
      p.centreTie = true;
      return;
    }
    p.inner = StirrupPicture::Inner::Rectangle;
    if (n != "4") p.centreTie = true;
  };
  if (f.empty() || f == "1") {
    ties();
  } else if (f == "2" || f == "3") {
    p.inner = StirrupPicture::Inner::Oval;
    p.centreTie = f == "3";
  } else if (f == "4") {
    p.closedHoop = true;
  } else if (f == "5") {
    p.welds = true;
    ties();
  } else if (f == "6") {
    p.outline = false;
    p.twoPiece = true;
    ties();
  } else if (f == "7") {
    p.outline = false;
    p.twoPiece = true;
    // Form 7 describes its ties through innerPieces alone; inner and centreTie keep their
    // defaults.
    if (n == "3") p.innerPieces = {false, false, true, true, false, false};
    else if (n == "4") p.innerPieces = {true, true, false, false, true, true};
    else if (!n.empty() && n != "1" && n != "2") p.innerPieces = {true, true, true, true, true, true};
  }
  // A form outside 1 to 7 arrives here with the plain outline and no ties, whatever its legs.
  return p;
}

std::array<int, 3> stirrupSources(const std::array<std::string, 3>& forms, const std::array<std::string, 3>& legs) {
  const auto blank = [&](int k) {
    return shell::trimSpaces(forms[std::size_t(k)]).empty() && shell::trimSpaces(legs[std::size_t(k)]).empty();
  };
  const int outer = blank(0) ? 1 : 0;
  // The inner end looks at its own entry, then the outer end's, then takes the centre, even if
  // that is blank too.
  const int inner = !blank(2) ? 2 : !blank(0) ? 0 : 1;
  return {outer, 1, inner};
}

bool innerHoopEntered(std::string_view g2, int zone) {
  const int b = 76 + 14 * zone;
  for (const auto& [first, last] : {std::pair{b, b}, {b + 1, b + 2}, {b + 8, b + 12}})
    if (shell::trimSpaces(cellsOf(g2, first, last)).empty()) return false;
  return true;
}

}  // namespace estimator::lists::beam
