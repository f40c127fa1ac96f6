/*
 * Converts a line of beams between its stored record, fixed-width text with one header and a row
 * for each span, and the working form that a screen edits, and answers paging, display and
 * checking questions about that form. loadedLine fills a span's blanks from the line's
 * representative values through fillSpanDefaults, which notes in Span::own what the span held
 * itself. storedLine reads those flags to write inherited values back as blanks, so a later change
 * to the line still reaches the spans. insertSpans has to keep the flags true when it places
 * copies, and checkLine refuses sizes that the stored width cannot hold.
 */
#include "estimator/takeoff/beam_figure/beam_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"

namespace estimator::takeoff::beam_figure {

namespace fg = figure;
using fg::Store;

namespace {

// Stands in the value column for junction code 2, which has no form of its own in the code column.
// It is compared as exact text, so all seven leading blanks count.
const std::string kNoSlab = "       0";

using shell::isBlankText;
using shell::trimSpaces;
bool blank(std::string_view s) { return isBlankText(s); }
std::string trimmed(std::string_view s) { return trimSpaces(s); }
std::optional<double> number(std::string_view s) { return shell::parseNumericText(s); }

std::string B(int n) { return std::string(std::size_t(n), ' '); }
std::string R(std::string_view v, int n) { return fg::storeText(v, n, Store::Right); }
std::string L(std::string_view v, int n) { return fg::storeText(v, n, Store::Left); }
std::string rightOrBlank(std::string_view v, int n) { return blank(v) ? B(n) : R(v, n); }
std::string leftOrBlank(std::string_view v, int n) { return blank(v) ? B(n) : L(v, n); }
// A value kept as it is held (a stored one fills its column), only filled out to its width: a
// text typed shorter stands left (a mark, a code) or right (a width, a thickness).
std::string heldLeft(std::string_view v, int n) { return blank(v) ? B(n) : fg::storeText(v, n, Store::AsIs); }
// Width is counted in code points, not bytes. Text that is too long loses its end; shorter text
// gets blanks in front, so "12" at width 4 becomes "  12".
std::string heldRight(std::string_view v, int n) {
  if (blank(v)) return B(n);
  std::u32string t = shell::records::codePoints(v);
  if (t.size() > std::size_t(n)) t.resize(std::size_t(n));
  return shell::records::utf8Text(std::u32string(std::size_t(n) - t.size(), U' ') + t);
}
// A half-precast slab: a thickness is a number led by blanks, a mark stands at the left, as the
// check and the formwork read the column; a held value fills its column and stays as it is.
std::string halfPcSlab(std::string_view v) {
  if (blank(v) || shell::records::codePoints(v).size() >= 8) return heldRight(v, 8);
  return fg::storeText(v, 8, Store::Storey);
}
// A blank value gives one space, never an empty text, so storedLine can compare the result with "
// " or "F" directly.
std::string firstChar(std::string_view v) { return blank(v) ? B(1) : std::string(1, trimmed(v)[0]); }
// A mark-or-dimension: a size right-aligned while no instruction letter stands before it.
std::string markOrSize(std::string_view instr, std::string_view v) {
  return blank(v) ? B(8) : blank(instr) ? R(v, 8) : L(v, 8);
}
// A number stands right (" 3") and a name left ("R "). storedLine compares two storeys in this
// form, so "3" and " 3" count as the same storey.
std::string storeyForm(std::string_view v) { return blank(v) ? B(2) : number(v) ? R(v, 2) : L(v, 2); }

// The position here is also the position in BeamLine::haunch and kSizeCaption and, counted from
// kLh, in Inherit. The first four belong to the left end and the last four to the right, which
// storedLine relies on when it picks the end type.
constexpr std::array<const char*, 8> kHaunch = {"左端Ｈ", "左端Ｉ", "左端Ｊ", "左端Ｋ", "右端Ｈ", "右端Ｉ", "右端Ｊ", "右端Ｋ"};
// Sizes alternate between two and three decimals along kHaunch, so reordering that list would
// change how the stored digits are read.
int decimalsOf(std::size_t haunch) { return haunch % 2 == 0 ? 2 : 3; }

const std::array<const char*, 8> kSizeCaption = {"左端部ｈ］は 9.99",  "左端部ｉ］は 9.999", "左端部ｊ］は 9.99",
                                                 "左端部ｋ］は 9.999", "右端部ｈ］は 9.99",  "右端部ｉ］は 9.999",
                                                 "右端部ｊ］は 9.99",  "右端部ｋ］は 9.999"};

}  // namespace

// Tells the two apart by alignment alone: a thickness is stored right-aligned and so begins with a
// blank, while a mark begins in the first column. A blank value counts as a mark, and testing that
// first keeps front() off an empty text.
bool slabIsMark(std::string_view v) { return blank(v) || v.front() != ' '; }

// Indexed by Inherit, as Span::own is, so the names must stay in the order of that enum.
const std::array<const char*, kInheritCount>& inheritColumns() {
  static const std::array<const char*, kInheritCount> c = {
      "スパン長", "梁間柱巾記号寸法", "スラブ取合", "スラブ記号厚", "礎版取合", "礎版記号厚", "左端Ｈ",
      "左端Ｉ",   "左端Ｊ",          "左端Ｋ",    "右端Ｈ",      "右端Ｉ",   "右端Ｊ",    "右端Ｋ"};
  return c;
}

// Starting from the table's blank record lets loadedLine overwrite just the non-empty stored
// values and leave the other columns in their blank form.
Span::Span() { values = beamTables().blankRecord().values; }

// The name must be a column of the table, since the index found is used as it comes.
std::string& Span::at(std::string_view column) { return values[std::size_t(beamTables().indexOf(column))]; }
const std::string& Span::at(std::string_view column) const { return values[std::size_t(beamTables().indexOf(column))]; }

// The default branch serves the eight haunch sizes by their distance from kLh. A new Inherit value
// needs its own case, or it would index into haunch.
const std::string& BeamLine::inherited(Inherit i) const {
  switch (i) {
    case kSpanLength: return spanLength;
    case kColumnWidth: return columnWidth;
    case kSlabJoin: return slabJoin;
    case kSlab: return slab;
    case kFootJoin: return footJoin;
    case kFoot: return foot;
    default: return haunch[std::size_t(i - kLh)];
  }
}

// Without fresh, the spans that remain keep their values and only the added ones are blank. Added
// spans do not have the line's defaults yet, and a negative count empties the list.
void resizeSpans(std::vector<Span>& spans, int count, bool fresh) {
  if (fresh) spans.clear();
  spans.resize(std::size_t(std::max(count, 0)));
}

// Ownership is judged by what is blank on entry, so this must run once on a span whose inherited
// columns are still empty. A second run would find the filled-in values and mark them as the
// span's own, and storedLine would then freeze them into the row.
void fillSpanDefaults(const BeamLine& line, Span& span) {
  for (int i : {int(kSpanLength), int(kColumnWidth), int(kLh), int(kLi), int(kLj), int(kLk), int(kRh), int(kRi),
                int(kRj), int(kRk)}) {
    std::string& v = span.at(inheritColumns()[std::size_t(i)]);
    span.own[std::size_t(i)] = !blank(v);
    if (blank(v)) v = line.inherited(Inherit(i));
  }
  // A slab value with its junction code: the value first, as the code's rule asks whether the
  // span had a value of its own.
  const auto slabPair = [&](Inherit join, Inherit value, bool& mark, bool lineMark) {
    std::string& v = span.at(inheritColumns()[value]);
    const bool hadValue = !blank(v);
    span.own[value] = hadValue;
    if (!hadValue) {
      v = line.inherited(value);
      mark = lineMark;
    }
    // Code "0" means the span expressly has no junction code: it becomes a blank that is owned. A
    // plain blank inherits, except where the span has its own value and the line says "2" (no
    // slab); taking over the "2" there would cancel that value, so the blank is kept as owned.
    std::string& code = span.at(inheritColumns()[join]);
    if (code == "0") {
      code = " ";
      span.own[join] = true;
    } else if (blank(code)) {
      span.own[join] = hadValue && line.inherited(join) == "2";
      if (!span.own[join]) code = line.inherited(join);
    } else {
      span.own[join] = true;
    }
  };
  slabPair(kSlabJoin, kSlab, span.slabMark, line.slabMark);
  slabPair(kFootJoin, kFoot, span.footMark, line.footMark);
  // This column has no ownership flag, so the value always counts as the line's: insertSpans
  // clears it on copies and storedLine writes a blank in each span row.
  std::string& plate = span.at("プレ最上階指示");
  if (blank(plate)) plate = blank(line.plateTop) ? B(1) : line.plateTop;
}

// New spans take the kind of the first span if it is one of the four known ones, padded to two
// columns ("G" gives "G "); otherwise the kind stays blank.
std::string newSpanKind(const std::vector<Span>& spans) {
  if (spans.empty()) return B(2);
  const std::string k = trimmed(spans.front().at("部位"));
  return k == "FG" || k == "FB" || k == "G" || k == "B" ? L(k, 2) : B(2);
}

// Blank puts count new spans before position, Copies puts the buffer there, and Paste overwrites
// from position on. A position outside the list returns false; an empty buffer returns true with
// nothing done. The result is built in out and moved into spans at the end, so a false return
// leaves the caller's list as it was.
bool insertSpans(const BeamLine& line, std::vector<Span>& spans, int position, InsertMode mode, int count,
                 const std::vector<Span>& buffer) {
  const int n = int(spans.size());
  if (position < 0 || position >= n) return false;
  const int b = int(buffer.size());
  if (mode != InsertMode::Blank && b == 0) return true;
  const int k = mode == InsertMode::Blank ? std::max(count, 0) : b;
  // The final length for each mode. Pasting 4 spans at position 3 of 5 gives max(5, 3 + 4) = 7, so
  // a paste may lengthen the line but never shortens it.
  const int N = mode == InsertMode::Blank ? n + k : mode == InsertMode::Copies ? n + b : std::max(n, position + b);
  std::vector<Span> out;
  out.reserve(std::size_t(N));
  const std::string kind = newSpanKind(spans);
  int s = 0;
  while (s < n) {
    if (s == position) {
      for (int j = 0; j < k; ++j) {
        if (int(out.size()) >= N) return false;
        Span placed;
        if (mode == InsertMode::Blank) {
          placed.at("部位") = kind;
        } else {
          // A copy carries values inherited from its source line. Those it does not own are
          // blanked here, so that the fill below takes them from the line it now belongs to.
          placed = buffer[std::size_t(j)];
          for (int i = 0; i < kInheritCount; ++i)
            if (!placed.own[std::size_t(i)]) placed.at(inheritColumns()[std::size_t(i)]) = B(1);
          placed.at("プレ最上階指示") = B(1);
          // Each pasted span uses up one old span, which is how the overwrite happens.
          if (mode == InsertMode::Paste) ++s;
        }
        out.push_back(std::move(placed));
      }
    }
    // A paste that reaches past the old end leaves s at or beyond n, and there is no old span left
    // to copy.
    if (s >= n) break;
    if (int(out.size()) >= N) return false;
    out.push_back(spans[std::size_t(s++)]);
  }
  // Only the placed spans are filled. The others were filled before, and a second fill would turn
  // their inherited values into owned ones.
  for (int j = position; j < position + k; ++j) fillSpanDefaults(line, out[std::size_t(j)]);
  spans = std::move(out);
  return true;
}

// A missing, unreadable or zero count stands for one beam: counts of 2, blank and 0 give " 4". A
// total over 99 keeps its full width instead of being cut, so checkLine can see and refuse it.
std::string beamTotal(const std::vector<Span>& spans) {
  if (spans.empty()) return B(2);
  long total = 0;
  for (const Span& s : spans) {
    const auto v = number(s.at("梁数"));
    total += v && *v != 0 ? long(*v) : 1;
  }
  return R(std::to_string(total), std::max<int>(2, int(std::to_string(total).size())));
}

// Refusals come first and the first one found is returned, so a line is reported as Empty only
// after its numbers have passed.
LineVerdict checkLine(const BeamLine& line, const std::vector<Span>& spans) {
  if (const auto v = number(line.beams); v && *v > 99)
    return {LineVerdict::Refuse, "スパンに対する梁数合計が９９を超えています。プロパティの［梁数］を確認してください。",
            "梁拾い　プロパティ"};
  // The stored form has room for a single digit before the decimals: 9.99 is kept as 999, but
  // 10.00 would need four columns where storedSize has three. The spans are held to the same limit
  // below.
  for (std::size_t i = 0; i < 8; ++i)
    if (const auto v = number(line.haunch[i]); v && *v >= 10)
      return {LineVerdict::Refuse,
              std::string("代表スパン情報の［端部接続寸法 ") + kSizeCaption[i] + " 以下にして下さい。",
              "梁拾い　代表スパン情報"};
  for (const Span& s : spans)
    for (std::size_t i = 0; i < 8; ++i)
      if (const auto v = number(s.at(kHaunch[i])); v && *v >= 10)
        return {LineVerdict::Refuse,
                std::string("プロパティの［端部接続寸法 ") + kSizeCaption[i] + " 以下にして下さい。\r梁記号：" +
                    s.at("部位") + s.at("記号"),
                "梁拾い　プロパティ"};
  // One span is enough to make the line count as filled. With none, a single non-blank field does
  // it, though the sequence number, the formwork fields and the colour are not looked at.
  if (!spans.empty()) return {};
  for (const std::string* v :
       {&line.name, &line.storey1, &line.storey2, &line.multiplier, &line.beams, &line.leftInstr, &line.leftMark,
        &line.spanLength, &line.columnInstr, &line.columnWidth, &line.rightInstr, &line.rightMark, &line.slabJoin,
        &line.slab, &line.footJoin, &line.foot, &line.plateTop, &line.totals})
    if (!blank(*v)) return {};
  for (const std::string& v : line.haunch)
    if (!blank(v)) return {};
  return {LineVerdict::Empty, {}, {}};
}

// The page moves only when the span lies outside it. Going back, the span becomes the first one
// shown; going forward too, unless that would leave slots unfilled, and then the last full page is
// shown. If a page held 4 spans, with 10 in the line and the page at 0, span 5 would give first 5,
// and span 8 would give first 6 and column 2.
SpanPage pageFor(int n, int first, int span) {
  SpanPage p{first, 0};
  if (span < first) p.first = std::max(span, 0);
  else if (span > first + kPageSpans - 1) p.first = n < span + kPageSpans ? n - kPageSpans : span;
  p.column = span - p.first;
  return p;
}

namespace {

// The lower number wins where spans meet, and an unknown kind loses to all four known ones.
int kindStrength(std::string_view kind) {
  const std::string k = trimmed(kind);
  return k == "FG" ? 1 : k == "FB" ? 2 : k == "G" ? 3 : k == "B" ? 4 : 5;
}

// FG sets both flags, G only the first, FB only the second, and B or any other kind neither.
Support supportOf(std::string_view kind) {
  const std::string k = trimmed(kind);
  return {k == "FG" || k == "G", k == "FG" || k == "FB"};
}

}  // namespace

// Joint c lies left of shown span c and joint c + 1 right of it, hence one more joint than spans.
// Neighbours just off the page are consulted too, so a joint at the page edge takes account of
// both its spans. Joints beyond the last span keep their default value.
std::vector<Support> pageSupports(const std::vector<Span>& spans, int first) {
  const int n = int(spans.size());
  std::vector<Support> joints(std::size_t(kPageSpans + 1));
  const auto kind = [&](int i) -> const std::string& { return spans[std::size_t(i)].at("部位"); };
  const auto cantilever = [&](int i, bool left) {
    return trimmed(spans[std::size_t(i)].at(left ? "端部タイプ左" : "端部タイプ右")) == "F";
  };
  // Where two spans meet, the stronger kind; at the line's ends the span's own.
  const auto meeting = [&](int a, int b) {
    // On equal strength the left span's kind is used. At an end of the line both arguments are the
    // same span, which gives its own kind.
    const std::string& ka = kind(a);
    const std::string& kb = kind(b);
    return supportOf(kindStrength(kb) < kindStrength(ka) ? kb : ka);
  };
  // A joint of a shown span stands on a column until its spans say otherwise.
  for (int c = 0; c < kPageSpans && first + c < n; ++c) {
    if (c == 0) joints[0] = {true, false};
    joints[std::size_t(c + 1)] = {true, false};
  }
  for (int c = 0; c < kPageSpans && first + c < n; ++c) {
    const int i = first + c;
    // An end of type F does not set an inner joint: a shown neighbour with another end type may
    // still set it, and otherwise the column from the first pass stays. Only at the outer ends of
    // the line does F clear the support.
    if (!cantilever(i, true)) joints[std::size_t(c)] = meeting(i > 0 ? i - 1 : i, i);
    else if (i == 0) joints[std::size_t(c)] = {};
    if (!cantilever(i, false)) joints[std::size_t(c + 1)] = meeting(i, i + 1 < n ? i + 1 : i);
    else if (i == n - 1) joints[std::size_t(c + 1)] = {};
  }
  return joints;
}

// The answers are in the order h, i, j, k. storedLine applies the same rule when it blanks sizes
// the end type has no use for, so both must change together, or a hidden size would be saved or a
// visible one lost.
std::array<bool, 4> endSizesShown(std::string_view endType) {
  const std::string t = trimmed(endType);
  if (t.empty() || t == "A" || t == "F") return {false, false, false, false};
  if (t == "B" || t == "C") return {true, true, false, false};
  return {true, true, true, true};
}

// Below eight spans the bar is shared out equally, and the last span gives up 0.5 if the total
// passes the limit. With a bar of 2424 and two spans each gets 10; a limit of 19 makes the last
// 9.5.
std::vector<double> spanBarWidths(int n, double barWidth, double limit) {
  if (n <= 0) return {};
  if (n >= 8) return std::vector<double>(std::size_t(n), 12.0);
  std::vector<double> w(std::size_t(n), barWidth / 121.2 / n);
  double total = 0;
  // The running total is rounded at each step, not once at the end: three widths of 3.4 add up as
  // 3, 6, 9, and it is this 9 that is held against the limit.
  for (double x : w) total = std::round(total + x);
  if (total > limit) w.back() -= 0.5;
  return w;
}

std::vector<std::string> pageSlabJoints(const std::vector<Span>& spans, int first) {
  const int n = int(spans.size());
  std::vector<std::string> joints(std::size_t(kPageSpans + 1));
  const auto code = [&](int i) {
    const std::string& c = spans[std::size_t(i)].at("スラブ取合");
    return c.empty() ? std::string(" ") : c;
  };
  // The smaller code wins by text order, where a blank sorts before the digits: " " against "1"
  // gives " ", and "1" against "3" gives "1". At the line's ends a span meets itself and keeps its
  // own code.
  const auto meeting = [&](int a, int b) { return std::min(code(a), code(b)); };
  for (int c = 0; c < kPageSpans && first + c < n; ++c) {
    const int i = first + c;
    joints[std::size_t(c)] = meeting(i > 0 ? i - 1 : i, i);
    joints[std::size_t(c + 1)] = meeting(i, i + 1 < n ? i + 1 : i);
  }
  return joints;
}

// Only the two outer ends of the whole line can qualify. Joint 0 therefore counts on the first
// page alone, and any other joint only if the span to its left is the last of the line. A joint
// past the last span gives false before any span is read.
bool jointHasNoEnd(const std::vector<Span>& spans, int first, int joint) {
  const int n = int(spans.size());
  const auto type = [&](int i, const char* column) { return trimmed(spans[std::size_t(i)].at(column)); };
  if (joint == 0) return first == 0 && n > 0 && type(0, "端部タイプ左") == "F";
  const int i = first + joint - 1;
  return i == n - 1 && type(i, "端部タイプ右") == "F";
}

// Stores the digits without the point: "1.25" with two decimals becomes "125", and "0.5" with
// three becomes " 500". Text that is not a number is kept, cut to the column width and
// left-aligned.
std::string storedSize(std::string_view shown, int decimals) {
  const int width = decimals == 2 ? 3 : 4;
  if (blank(shown)) return B(width);
  if (const auto v = number(shown)) {
    // Rounding is needed because a decimal such as 1.15 times 100 can come out just below 115, and
    // plain truncation would store 114.
    std::string digits = std::to_string(std::llround(*v * std::pow(10.0, decimals)));
    if (int(digits.size()) > width) digits = digits.substr(digits.size() - std::size_t(width));
    return R(digits, width);
  }
  return L(std::string(shown.substr(0, std::size_t(width))), width);
}

// The reverse of storedSize: "125" with two decimals shows as "1.25". A blank comes back as wide
// as a shown size, four or five columns, and text that is not a number is returned unchanged.
std::string shownSize(std::string_view stored, int decimals) {
  if (blank(stored)) return B(decimals + 2);
  if (const auto v = number(stored)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, *v / std::pow(10.0, decimals));
    return buf;
  }
  return std::string(stored);
}

// Only evens out the decimals, so "1.5" becomes "1.50"; nothing is scaled, as the typed value
// already has its point. Blank or non-numeric input is returned as typed.
std::string typedSize(std::string_view typed, int decimals) {
  const auto v = number(typed);
  if (blank(typed) || !v) return std::string(typed);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, *v);
  return buf;
}

// Zero means that the column is not one of the haunch sizes.
int sizeDecimals(std::string_view column) {
  for (std::size_t i = 0; i < kHaunch.size(); ++i)
    if (column == kHaunch[i]) return decimalsOf(i);
  return 0;
}

// Takes the mark of the entry just before the matching storey; the first storey uses its own. With
// ("1", "S1") and ("2", "S2"), both "1" and "2" give "S1". Fewer than two storeys, or no match,
// gives an empty text.
std::string defaultSlabMark(const std::vector<std::pair<std::string, std::string>>& storeys, std::string_view storey) {
  if (storeys.size() < 2) return {};
  const std::string want = trimmed(storey);
  for (std::size_t i = 0; i < storeys.size(); ++i)
    if (trimmed(storeys[i].first) == want) return storeys[i == 0 ? 0 : i - 1].second;
  return {};
}

// The order of the rows is kept, because defaultSlabMark goes by position in the list.
std::vector<std::pair<std::string, std::string>> readSlabStoreys(platform::db::Connection& project) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project))
    out.emplace_back(r.horizontalName(), r.text(shell::lookups::StoreyColumn::SlabMark));
  return out;
}

// The header and its rows share key1, the line's key; key2 is the list row in the header and the
// span number, counted from 1, in the rows.
fg::FigureLine storedLine(const BeamLine& line, const std::vector<Span>& spans, int listRow, bool released) {
  const fg::FigureTables& t = beamTables();
  fg::FigureLine out;
  fg::FigureRecord& h = out.header;
  h.values.assign(t.columns.size(), std::string());  // what the header does not keep stays empty
  const auto set = [&](fg::FigureRecord& r, std::string_view c, std::string v) {
    r.values[std::size_t(t.indexOf(c))] = std::move(v);
  };
  // The name is cut as the record's columns count it (a half-width character one byte, any other
  // two), its blanks kept: 部位 its first two bytes, 記号 the next ten.
  const std::string& name = line.name;
  set(h, "ＳＥＱ", rightOrBlank(line.seq, 4));
  set(h, "Ｔ", "T");
  set(h, "部位", heldLeft(shell::Mid_B(name, 1, 2), 2));
  set(h, "記号", heldLeft(shell::Mid_B(name, 3, 10), 10));
  // A second storey equal to the first is stored as blank, so such a line is loaded again with one
  // storey.
  const std::string s1 = storeyForm(line.storey1), s2 = storeyForm(line.storey2);
  set(h, "階１", s1);
  set(h, "階２", s2 == s1 ? B(2) : s2);
  set(h, "通り倍数", rightOrBlank(line.multiplier, 2));
  set(h, "端部タイプ左", B(1));
  set(h, "端部タイプ右", B(1));
  const auto beams = number(line.beams);
  set(h, "梁数", !beams ? B(2) : *beams > 99 ? "99" : R(line.beams, 2));
  set(h, "左端部指示", firstChar(line.leftInstr));
  set(h, "左端部記号寸法", markOrSize(line.leftInstr, line.leftMark));
  set(h, "スパン長", rightOrBlank(line.spanLength, 5));
  set(h, "梁間柱巾指示", firstChar(line.columnInstr));
  set(h, "梁間柱巾記号寸法", markOrSize(line.columnInstr, line.columnWidth));
  set(h, "右端部指示", firstChar(line.rightInstr));
  set(h, "右端部記号寸法", markOrSize(line.rightInstr, line.rightMark));
  // Code "2" is not written in this column; the value column carries it as kNoSlab. A slab mark
  // that was only defaulted from the storey list (slabGiven false) is stored as blank, so the next
  // load looks it up afresh.
  const auto joinForm = [](std::string_view code) { return code == "1" || code == "3" ? std::string(code) : B(1); };
  set(h, "スラブ取合", joinForm(line.slabJoin));
  set(h, "スラブ記号厚", line.slabJoin == "2"                   ? kNoSlab
                         : line.slabGiven && !blank(line.slab) ? (line.slabMark ? L(line.slab, 8) : R(line.slab, 8))
                                                              : B(8));
  set(h, "礎版取合", joinForm(line.footJoin));
  set(h, "礎版記号厚", line.footJoin == "2" ? kNoSlab
                       : blank(line.foot)  ? B(8)
                       : line.footMark     ? L(line.foot, 8)
                                           : R(line.foot, 8));
  for (const char* c : {"リスト指示", "アンカー指示", "左基礎小口種別", "左柱梁小口種別", "右基礎小口種別",
                        "右柱梁小口種別", "プレ左上", "プレ左下", "プレ右上", "プレ右下"})
    set(h, c, B(1));
  for (std::size_t i = 0; i < 8; ++i) set(h, kHaunch[i], storedSize(line.haunch[i], decimalsOf(i)));
  set(h, "型枠側面①", firstChar(line.form1));
  set(h, "型枠側面②", firstChar(line.form2));
  set(h, "型枠底", firstChar(line.formBottom));
  set(h, "左減分小口種別", B(2));
  set(h, "右減分小口種別", B(2));
  for (const char* c : {"カットオフ左上", "カットオフ左下", "カットオフ右上", "カットオフ右下", "プレ柱巾左", "プレ柱巾右"})
    set(h, c, B(4));
  set(h, "プレ最上階指示", firstChar(line.plateTop));
  set(h, "集計階", number(line.totals) ? R(line.totals, 2) : L(line.totals, 2));
  h.colour = line.colour;
  h.key1 = line.key;
  h.key2 = listRow;

  const bool locked = line.colour == fg::kProtected;
  const int n = int(spans.size());
  for (int s = 1; s <= n; ++s) {
    const Span& sp = spans[std::size_t(s - 1)];
    fg::FigureRecord r;
    r.values.assign(t.columns.size(), std::string());
    const auto own = [&](Inherit i) { return sp.own[std::size_t(i)]; };
    set(r, "ＳＥＱ", rightOrBlank(sp.at("ＳＥＱ"), 4));
    set(r, "Ｔ", B(1));
    set(r, "部位", leftOrBlank(sp.at("部位"), 2));
    set(r, "記号", leftOrBlank(sp.at("記号"), 8));
    // These belong to the line and are kept in the header alone; loadedLine skips them when it
    // reads a row.
    for (const char* c : {"階１", "階２", "通り倍数", "集計階"}) set(r, c, B(2));
    const std::string typeL = firstChar(sp.at("端部タイプ左")), typeR = firstChar(sp.at("端部タイプ右"));
    set(r, "端部タイプ左", typeL);
    set(r, "端部タイプ右", typeR);
    set(r, "梁数", rightOrBlank(sp.at("梁数"), 2));
    // A joint between two spans is recorded once, as the right end of the span on its left.
    // Left-end values are therefore kept for the first span only, and an outer end of type F keeps
    // none.
    const bool leftEnd = s == 1 && typeL != "F", rightEnd = !(s == n && typeR == "F");
    set(r, "左端部指示", leftEnd ? firstChar(sp.at("左端部指示")) : B(1));
    set(r, "左端部記号寸法", leftEnd ? markOrSize(sp.at("左端部指示"), sp.at("左端部記号寸法")) : B(8));
    set(r, "右端部指示", rightEnd ? firstChar(sp.at("右端部指示")) : B(1));
    set(r, "右端部記号寸法", rightEnd ? markOrSize(sp.at("右端部指示"), sp.at("右端部記号寸法")) : B(8));
    set(r, "スパン長", own(kSpanLength) && !blank(sp.at("スパン長")) ? R(sp.at("スパン長"), 5) : B(5));
    set(r, "梁間柱巾指示", firstChar(sp.at("梁間柱巾指示")));
    set(r, "梁間柱巾記号寸法",
        own(kColumnWidth) ? markOrSize(sp.at("梁間柱巾指示"), sp.at("梁間柱巾記号寸法")) : B(8));
    // Undoes what fillSpanDefaults did, so that inherited parts go out blank. An owned blank code
    // under a line code "1" is written as "2", which loadedLine reads as "0" and the fill turns
    // into an owned blank again.
    const auto slabPair = [&](Inherit join, Inherit value, bool mark, const std::string& lineCode) {
      const std::string& code = sp.at(inheritColumns()[join]);
      const std::string& v = sp.at(inheritColumns()[value]);
      std::string c = B(1), x = B(8);
      if (own(join)) c = code == "1" || code == "3" ? code : blank(code) && lineCode == "1" ? "2" : B(1);
      if (own(value)) {
        // A span whose code is "2" gets kNoSlab only if the line does not say "2" as well;
        // otherwise a blank is enough, as the span inherits it.
        if (code != "2") x = blank(v) ? B(8) : mark ? L(v, 8) : R(v, 8);
        else if (lineCode != "2") x = kNoSlab;
      } else if (own(join) && code == "2" && lineCode != "2") {
        x = kNoSlab;
      }
      set(r, inheritColumns()[join], c);
      set(r, inheritColumns()[value], x);
    };
    slabPair(kSlabJoin, kSlab, sp.slabMark, line.slabJoin);
    slabPair(kFootJoin, kFoot, sp.footMark, line.footJoin);
    for (std::size_t i = 0; i < 8; ++i) {
      const std::string& type = i < 4 ? typeL : typeR;
      // Picks positions 2, 3, 6 and 7, the j and k sizes, which end types B and C do not use.
      const bool jk = i % 4 >= 2;
      const bool none = !own(Inherit(kLh + int(i))) || blank(sp.at(kHaunch[i])) || type == " " || type == "A" ||
                        type == "F" || (jk && (type == "B" || type == "C"));
      set(r, kHaunch[i], none ? B(decimalsOf(i) + 1) : storedSize(sp.at(kHaunch[i]), decimalsOf(i)));
    }
    for (const char* c : {"リスト指示", "アンカー指示", "型枠側面①", "型枠側面②", "型枠底", "左基礎小口種別",
                          "左柱梁小口種別", "右基礎小口種別", "右柱梁小口種別", "柱梁接続ＰＣ左", "柱梁接続ＰＣ右",
                          "プレ左上", "プレ左下", "プレ右上", "プレ右下"})
      set(r, c, firstChar(sp.at(c)));
    for (const char* c : {"基礎接続区分左", "柱梁接続区分左", "基礎接続区分右", "柱梁接続区分右", "躯体区分"})
      set(r, c, rightOrBlank(sp.at(c), 2));
    for (const char* c : {"左減分小口種別", "右減分小口種別", "ＰＣ部位左", "ＰＣ部位右"}) set(r, c, heldLeft(sp.at(c), 2));
    for (const char* c : {"カットオフ左上", "カットオフ左下", "カットオフ右上", "カットオフ右下", "カットオフ余長左上",
                          "カットオフ余長左下", "カットオフ余長右上", "カットオフ余長右下", "フカシ厚上", "フカシ厚下",
                          "フカシ厚左", "フカシ厚右", "トップコン厚", "ジョイント巾１", "ジョイント巾２"})
      set(r, c, rightOrBlank(sp.at(c), 4));
    set(r, "プレ最上階指示", B(1));
    set(r, "プレ柱巾左", heldRight(sp.at("プレ柱巾左"), 4));
    set(r, "プレ柱巾右", heldRight(sp.at("プレ柱巾右"), 4));
    for (const char* c : {"スリーブ記号１", "スリーブ記号２", "スリーブ記号３", "スリーブ記号４", "ＰＣ記号左", "ＰＣ記号右"})
      set(r, c, heldLeft(sp.at(c), 8));
    for (const char* c : {"ハーフPC用スラブ記号厚左", "ハーフPC用スラブ記号厚右"}) set(r, c, halfPcSlab(sp.at(c)));
    for (const char* c : {"ＩＤ", "高所分側面長さ", "高所分側面厚", "高所分底長さ", "高所分底厚"})
      set(r, c, rightOrBlank(sp.at(c), 5));
    // A span's mark follows its own line: a protected line marks it; a line just released clears it.
    if (locked) r.colour = fg::kProtected;
    else if (!released) r.colour = sp.colour;
    r.key1 = line.key;
    r.key2 = s;
    out.rows.push_back(std::move(r));
  }
  return out;
}

// Without a stored line the result has only its key and a blank beam count, and no spans.
// Otherwise the line's own values must be complete before the rows are read, because each span is
// filled from them.
LoadedLine loadedLine(int key, const std::optional<fg::FigureLine>& stored,
                      const std::vector<std::pair<std::string, std::string>>& storeys) {
  LoadedLine out;
  BeamLine& line = out.line;
  line.key = key;
  line.beams = B(2);
  if (!stored) return out;
  const fg::FigureTables& t = beamTables();
  const fg::FigureRecord& h = stored->header;
  const auto v = [&](const fg::FigureRecord& r, std::string_view c) -> const std::string& { return t.value(r, c); };
  // The two parts are joined at their stored widths, so the blank in "G " stays inside the name
  // and storedLine can cut it again at the same place. Only trailing blanks go; an all-blank name
  // becomes empty, as npos + 1 is 0.
  line.name = v(h, "部位") + v(h, "記号");
  line.name.erase(line.name.find_last_not_of(' ') + 1);
  line.storey1 = v(h, "階１");
  line.storey2 = v(h, "階２");
  line.multiplier = v(h, "通り倍数");
  line.leftInstr = v(h, "左端部指示");
  line.leftMark = v(h, "左端部記号寸法");
  line.spanLength = v(h, "スパン長");
  line.columnInstr = v(h, "梁間柱巾指示");
  line.columnWidth = v(h, "梁間柱巾記号寸法");
  line.rightInstr = v(h, "右端部指示");
  line.rightMark = v(h, "右端部記号寸法");
  line.seq = v(h, "ＳＥＱ");
  line.form1 = v(h, "型枠側面①");
  line.form2 = v(h, "型枠側面②");
  line.formBottom = v(h, "型枠底");
  const auto lineJoin = [](const std::string& value, const std::string& code) {
    return value == kNoSlab ? std::string("2") : code == "1" || code == "3" ? code : std::string(" ");
  };
  line.slabJoin = lineJoin(v(h, "スラブ記号厚"), v(h, "スラブ取合"));
  // The default depends on storey1, which has to be read before this point.
  if (blank(v(h, "スラブ記号厚"))) {
    line.slab = defaultSlabMark(storeys, line.storey1);
    line.slabGiven = false;
  } else {
    line.slab = v(h, "スラブ記号厚") == kNoSlab ? B(8) : v(h, "スラブ記号厚");
    line.slabGiven = true;
  }
  line.slabMark = slabIsMark(line.slab);
  line.footJoin = lineJoin(v(h, "礎版記号厚"), v(h, "礎版取合"));
  line.foot = v(h, "礎版記号厚") == kNoSlab ? B(8) : v(h, "礎版記号厚");
  line.footMark = slabIsMark(line.foot);
  for (std::size_t i = 0; i < 8; ++i) line.haunch[i] = shownSize(v(h, kHaunch[i]), decimalsOf(i));
  line.plateTop = v(h, "プレ最上階指示").empty() ? " " : v(h, "プレ最上階指示");
  line.colour = h.colour;
  line.totals = v(h, "集計階");

  // Columns that the line owns; a span keeps the blank form for them whatever the row holds.
  static const std::array<std::string_view, 6> kNotRead = {"Ｔ", "階１", "階２", "通り倍数", "プレ最上階指示", "集計階"};
  for (const fg::FigureRecord& r : stored->rows) {
    Span sp;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      const std::string& name = t.columns[i].name;
      if (std::find(kNotRead.begin(), kNotRead.end(), name) != kNotRead.end()) continue;
      // A row with fewer values than the table has columns is accepted, and the missing ones stay
      // blank.
      if (i < r.values.size() && !r.values[i].empty()) sp.values[i] = r.values[i];
    }
    const auto spanPair = [&](Inherit join, Inherit value, bool& mark) {
      std::string& x = sp.at(inheritColumns()[value]);
      std::string& c = sp.at(inheritColumns()[join]);
      // Stored "2" becomes the working code "0", while the working "2" comes from kNoSlab. The
      // code must be derived before the next step blanks that value.
      c = x == kNoSlab ? "2" : c == "1" || c == "3" ? c : c == "2" ? "0" : " ";
      if (x == kNoSlab) x = B(8);
      mark = slabIsMark(x);
    };
    spanPair(kSlabJoin, kSlab, sp.slabMark);
    spanPair(kFootJoin, kFoot, sp.footMark);
    for (std::size_t i = 0; i < 8; ++i) sp.at(kHaunch[i]) = shownSize(sp.at(kHaunch[i]), decimalsOf(i));
    sp.colour = r.colour;
    // Runs after the codes and sizes are in working form, so that ownership is judged on the
    // span's own values and the inherited sizes match them in form.
    fillSpanDefaults(line, sp);
    out.spans.push_back(std::move(sp));
  }
  line.beams = beamTotal(out.spans);
  return out;
}

// Builds a short label: kind "G", mark "1", count 3 and sequence 12 give "G1x 3[  12]". A count
// below 2 and a blank sequence number are left out.
std::string spanCaption(const Span& span) {
  std::string mark = span.at("記号");
  mark.erase(mark.find_last_not_of(' ') + 1);
  std::string out = trimmed(span.at("部位")) + mark;
  if (const auto n = number(span.at("梁数")); n && *n >= 2) out += "x" + R(trimmed(span.at("梁数")), 2);
  if (!blank(span.at("ＳＥＱ"))) out += "[" + R(span.at("ＳＥＱ"), 4) + "]";
  return out;
}

}  // namespace estimator::takeoff::beam_figure
