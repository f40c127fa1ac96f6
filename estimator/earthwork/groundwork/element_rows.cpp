// The rows of the footings, the miscellaneous footings and the foundation-beam spans: their
// levelling-concrete areas and the stop formwork around them.
#include "estimator/earthwork/groundwork/groundwork.h"
#include "estimator/earthwork/groundwork/row_helpers.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::earthwork::groundwork {

namespace db = platform::db;
using shell::trimRight;
using shell::trimSpaces;

namespace {

const Currency kTwo = Currency::fromInt(2);

// Goes through double because Marume works on doubles; the result returns to Currency so that
// later sums stay in fixed decimals.
Currency round2(Currency v) { return Currency::fromDouble(shell::Marume(v.toDouble(), 2, 0)); }

bool lineShape(const std::string& s) { return s == "G" || s == "H" || s == "I" || s == "J"; }
bool cutShape(const std::string& s) { return s == "B" || s == "C" || s == "D" || s == "E" || s == "F"; }

// Place and mark are put in as read, without padding, so the column where the letter starts
// depends on the length of the place.
std::string placeMemo(std::string_view place, std::string_view letter, std::string_view mark) {
  return "    " + std::string(place) + std::string(8, ' ') + std::string(letter) + std::string(mark);
}

}  // namespace

// Ordered by key, so the area rows and the formwork rows, each built from its own call, list the
// footings in the same sequence.
std::vector<GroundworkRun::TakeoffFooting> GroundworkRun::takeoffFootings() {
  std::vector<TakeoffFooting> out;
  db_.each("SELECT 階, 記号, 通り名, 台数, 左端部タイプ, 左端部記号寸法, 右端部タイプ, 右端部記号寸法, 芯寸法 FROM 基礎拾い ORDER BY キー",
           {}, [&](const db::RowView& v) {
             auto t = [&](std::size_t i) { return db::asText(v[i]); };
             out.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
             return true;
           });
  return out;
}

// Turns a footing's shape into a rectangle x by y that already includes the margins. Plain and "A"
// shapes use their sides directly, cut shapes get an equivalent width, and line shapes take their
// length from the take-off row instead of the list. Only the line branch can return nothing, when
// an end or centre text is not a whole number.
std::optional<GroundworkRun::Pad> GroundworkRun::pad(const TakeoffFooting& row, const FootingRecord& f, int storey) const {
  const Currency m2 = margin(kFootings) * 2;
  Pad p;
  p.shape = trimSpaces(f.shape);
  if (p.shape.empty()) {
    p.x = f.a1 + m2;
    p.y = f.b1 + m2;
  } else if (p.shape == "A") {
    p.x = f.a1 / kTwo + m2;
    p.y = f.b1 + m2;
  } else if (cutShape(p.shape)) {
    // Cut shapes compute the true area s and divide it by the long side, so that x * y stays a
    // simple product. For "B" with a = 2, b = 2, c = 1, d = 1, s is 4 - 0.5 = 3.5 and the width
    // 1.75; with a margin of 0.10 the pad becomes 1.95 by 2.20.
    const Currency a = f.a1, b = f.b1, c = f.a2, d = f.b2;
    Currency s;
    if (p.shape == "B") s = a * b - (c / kTwo) * d;
    if (p.shape == "C") s = a * b - c * (b - d) / kTwo;
    if (p.shape == "D") s = a * b + c * d - (a * d + c * b) / kTwo;
    if (p.shape == "E") s = (a / kTwo) * (b + d);
    if (p.shape == "F") s = a * b + a * d + (c * b - c * d) / kTwo;
    // A zero long side would divide by zero, so x is set to 0 and the area comes out as 0.
    p.x = b == Currency() ? Currency() : round2(s / b) + m2;
    p.y = b + m2;
  } else if (lineShape(p.shape)) {
    p.x = f.a1 + m2;
    // Each end: against a footing it loses half that footing's short side; a free end ("F")
    // runs on by its dimension and one margin.
    auto end = [&](const std::string& type, const std::string& text) -> std::optional<Currency> {
      // The value returned is a deduction. A "C" or "D" end whose footing is not listed gets index
      // 0, hence the empty record, and deducts nothing. An "F" end without a dimension adds no
      // length but still counts in p.ends, which the formwork needs.
      const std::string t = trimSpaces(type);
      if (t == "C" || t == "D") return footing(CG_KisoFind(storey, trimRight(text))).a1 / kTwo;
      if (t == "F" && !trimSpaces(text).empty()) {
        const auto mm = wholeNumber(text, 32767);
        if (!mm) return std::nullopt;
        ++p.ends;
        // Negative on purpose: the caller subtracts it, which lengthens the pad.
        return -(metres(*mm) + margin(kFootings));
      }
      if (t == "F") ++p.ends;
      return Currency();
    };
    // Both ends are evaluated before the centre is looked at, because the calls also count p.ends.
    const auto left = end(row.leftType, row.leftEnd), right = end(row.rightType, row.rightEnd);
    if (!left || !right) return std::nullopt;
    if (!trimSpaces(row.centre).empty()) {
      const auto centre = wholeNumber(row.centre, 2147483647L);
      if (!centre) return std::nullopt;
      // With a centre length of 6.00, a left footing whose short side is 2.00 and a right "F" end
      // of 0.50 with a margin of 0.10, y = 6.00 - 1.00 + 0.60 = 5.60.
      p.y = metres(*centre) - *left - *right;
    }
  }
  return p;
}

std::optional<GroundworkRun::Pad> GroundworkRun::padOf(const TakeoffFooting& row) const {
  const int storey = CG_KaiFind(trimSpaces(row.storey));
  const int i = CG_KisoFind(storey, trimRight(row.mark));
  // Index 0 must stop here: footing(0) would hand pad() an empty record, and the row would show a
  // size made of margins instead of the not-measured formula.
  if (i == 0) return std::nullopt;
  return pad(row, footing(i), storey);
}

void GroundworkRun::CG_KisoGyo() {
  for (const TakeoffFooting& row : takeoffFootings()) {
    const auto p = padOf(row);
    SheetRow r;
    r.memo = placeMemo(row.line, "F", row.mark);
    r.formula = !p ? std::string(kNotMeasured) : termText(p->x, 3) + "*" + termText(p->y, 3) + countSuffix(row.count);
    // A row that could not be measured also goes through dataRow, so it sets the flag of A and
    // falls inside the subtotal's range.
    dataRow(A, std::move(r));
  }
}

// Edge length of each pad. Area shapes take the whole perimeter; line shapes take their two long
// sides and one width for each free end, since an end against a footing needs no formwork.
void GroundworkRun::CG_TomeKataKiso() {
  for (const TakeoffFooting& row : takeoffFootings()) {
    const auto p = padOf(row);
    SheetRow r;
    r.memo = placeMemo(row.line, "F", row.mark);
    // Stays in place unless the pad exists and its shape is one of the known letters or blank.
    r.formula = std::string(kNotMeasured);
    if (p && (p->shape.empty() || p->shape == "A" || cutShape(p->shape) || lineShape(p->shape))) {
      const std::string xs = termText(round2(p->x), 2), ys = termText(round2(p->y), 2);
      const std::string count = countSuffix(row.count);
      // For a line shape with x = 1.20, y = 5.60 and one free end, the text is
      // "(5.60*2)+(1.20*1)". With a count suffix "*3" an outer pair of parentheses is added,
      // otherwise the count would multiply the end width alone.
      if (!lineShape(p->shape))
        r.formula = "(" + xs + "+" + ys + ")*2" + count;
      else if (p->ends == 0)
        r.formula = ys + "*2" + count;
      else if (count.empty())
        r.formula = "(" + ys + "*2)+(" + xs + "*" + std::to_string(p->ends) + ")";
      else
        r.formula = "((" + ys + "*2)+(" + xs + "*" + std::to_string(p->ends) + "))" + count;
    }
    dataRow(KA, std::move(r));
  }
}

// Shared by the area and formwork rows so that both use the same sides and multipliers. The
// shorter side becomes the width whichever field it was entered in.
std::optional<GroundworkRun::MiscTerms> GroundworkRun::miscTerms(const MiscFooting& f) const {
  // The height plays no part in area or perimeter, so a bad height does not make the row
  // unmeasured.
  if (!f.w || !f.l) return std::nullopt;
  const Currency m2 = margin(kFootings) * 2;
  MiscTerms t;
  t.width = termText(metres(std::min(*f.w, *f.l)) + m2, 2);
  t.length = termText(metres(std::max(*f.w, *f.l)) + m2, 2);
  t.suffix = countSuffix(f.concreteTimes) + countSuffix(f.times);
  if (!f.storey2.empty()) {
    // Storey codes are list positions, so the difference plus one counts the storeys: codes 2 to 4
    // give n = 2 and the factor "*3". The same storey twice, or a second one earlier in the list,
    // adds no factor.
    const int n = CG_KaiFind(f.storey2) - CG_KaiFind(f.storey1);
    if (n >= 1) t.suffix += "*" + std::to_string(n + 1);
  }
  return t;
}

void GroundworkRun::CG_ZatuKisoGyo() {
  for (const MiscFooting& f : miscRows()) {
    const auto t = miscTerms(f);
    SheetRow r;
    r.memo = placeMemo(f.place, "F", f.mark);
    r.formula = t ? t->width + "*" + t->length + t->suffix : std::string(kNotMeasured);
    dataRow(A, std::move(r));
  }
}

void GroundworkRun::CG_TomeKataZatu() {
  for (const MiscFooting& f : miscRows()) {
    const auto t = miscTerms(f);
    SheetRow r;
    r.memo = placeMemo(f.place, "F", f.mark);
    r.formula = t ? "(" + t->width + "+" + t->length + ")*2" + t->suffix : std::string(kNotMeasured);
    dataRow(KA, std::move(r));
  }
}

namespace {

// What the two routines of a beam span share: its widened width, its length text and its
// multiplier.
struct SpanTerms {
  bool measured = false;
  Currency width;          // beam width + 2 margins
  int ends = 0;            // the ends of type "F"
  std::string lengthText;  // the length, less the deductions of "D" and "E" ends
  std::string times;       // the multiplier when it is not 1
};

// A free end ("F") lengthens the span by one margin. "D" and "E" ends stay visible in the text as
// subtractions, inside parentheses because the callers multiply the result. Length 6.00, margin
// 0.10, a left "D" end of 0.50 and a right "F" end give "(6.10-0.50)".
SpanTerms spanTerms(const takeoff::beam_analysis::GroundSpan& g, Currency margin) {
  const auto& s = g.span;
  SpanTerms t;
  t.measured = s.width != Currency() && s.length != Currency();
  t.ends = (s.leftType == 'F') + (s.rightType == 'F');
  t.width = s.width + margin * 2;
  const std::string l = termText(s.length + margin * t.ends, 2);
  const bool dl = s.leftType == 'D' || s.leftType == 'E', dr = s.rightType == 'D' || s.rightType == 'E';
  const Currency eL = dl ? s.leftEnd : Currency(), eR = dr ? s.rightEnd : Currency();
  t.lengthText = l;
  if (eL != Currency() && eR != Currency())
    t.lengthText = "(" + l + "-" + termText(eL, 2) + "-" + termText(eR, 2) + ")";
  else if (eL != Currency())
    t.lengthText = "(" + l + "-" + termText(eL, 2) + ")";
  else if (eR != Currency())
    t.lengthText = "(" + l + "-" + termText(eR, 2) + ")";
  // The span's 梁数 as written (a blank one reads as 1): 0 leaves the span without area.
  const Currency n = s.beams * g.lineMultiplier;
  if (n != Currency::fromInt(1)) t.times = n.toString();
  return t;
}

// The one-letter kinds count with their two-letter forms. Every kind argument other than "FG"
// selects the "FB" group.
bool ofKind(std::string_view spanKind, std::string_view kind) {
  const std::string k = trimSpaces(spanKind);
  return kind == "FG" ? (k == "FG" || k == "G") : (k == "FB" || k == "B");
}

// The fields in the code page's widths, as the sheet's memo counts them.
std::string spanMemo(const takeoff::beam_analysis::BeamSpan& s) {
  return "    " + shell::Fit_B(s.line, 12) + std::string(8, ' ') + shell::Fit_B(s.kind, 2) + shell::Fit_B(s.mark, 10);
}

}  // namespace

// Area of the spans of one kind, width times length text times multiplier, for example
// "0.60*(6.10-0.50)*2". The kind selects both the margin and the symbol, B for "FG" and C
// otherwise.
void GroundworkRun::CG_HariGyo(std::string_view kind) {
  const Currency m = margin(kind == "FG" ? kGirders : kBeams);
  for (const auto& g : spans()) {
    if (!ofKind(g.span.kind, kind)) continue;
    const SpanTerms t = spanTerms(g, m);
    SheetRow r;
    r.memo = spanMemo(g.span);
    r.formula = t.measured ? termText(t.width, 3) + "*" + t.lengthText + (t.times.empty() ? "" : "*" + t.times)
                           : std::string(kNotMeasured);
    dataRow(kind == "FG" ? B : C, std::move(r));
  }
}

// Two long sides plus the width at each free end. The multiplier has to be written on both terms
// because the sum has no parentheses: "(6.10-0.50)*2*2+0.60*2" for two beams with one free end.
void GroundworkRun::CG_TomeKataHari(std::string_view kind) {
  const Currency m = margin(kind == "FG" ? kGirders : kBeams);
  for (const auto& g : spans()) {
    if (!ofKind(g.span.kind, kind)) continue;
    const SpanTerms t = spanTerms(g, m);
    // Stays empty without free ends, which drops the "+" term from the formula altogether.
    const std::string endWidth = t.ends > 0 ? termText(t.width * t.ends, 2) : std::string();
    SheetRow r;
    r.memo = spanMemo(g.span);
    if (!t.measured)
      r.formula = std::string(kNotMeasured);
    else if (t.times.empty())
      r.formula = t.lengthText + "*2" + (endWidth.empty() ? "" : "+" + endWidth);
    else
      r.formula = t.lengthText + "*2*" + t.times + (endWidth.empty() ? "" : "+" + endWidth + "*" + t.times);
    dataRow(kind == "FG" ? KB : KC, std::move(r));
  }
}

}  // namespace estimator::earthwork::groundwork
