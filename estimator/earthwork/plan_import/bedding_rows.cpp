// The bedding areas of a blinding-concrete or gravel pass: per member group its heading, one
// area row per member (width by length widened by the projection, less large piles and
// openings) tagged with its thickness key, the group's area row and its per-thickness rows.
#include <cmath>
#include <map>
#include <optional>

#include "estimator/earthwork/plan_import/bedding_group.h"
#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "platform/config/ini_file.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;

namespace {

// Indexed by group number. Slot 0 is a filler because groups count from 1, and the order has to
// follow the group constants, since member and areaRow look their flag up here.
constexpr Written kGroupFlags[kGroupCount + 1] = {Written::Count, Written::A, Written::AR, Written::B,
                                                  Written::C,     Written::D, Written::E};

double bedNum(const Rows::Row& r, const char* column) {
  const auto& v = r[column];
  return platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v);
}
// The index counts from 0, and a field beyond the end of the line reads as 0. FileLine::field and
// the table columns are addressed differently, so field numbers cannot be carried over unchanged.
double bedLead(const std::vector<std::string>& f, std::size_t i) {
  return i < f.size() ? plan_link::leadingValue(f[i]) : 0.0;
}
double bedR2(double v) { return shell::Marume(v, 2, 0); }
// Rounds to four decimals; under the default floating-point mode nearbyint takes exact ties to the
// even neighbour.
double bedR4(double v) { return std::nearbyint(v * 10000) / 10000; }
std::string bedArea(double x, double y) { return DK_TermText(x, 3) + "*" + DK_TermText(y, 3); }

void noFootingList(EarthworkImport& run, const std::string& storey, const std::string& mark) {
  run.tellNoFootingList(storey, mark);
}

// X and Y of a footing's bedding by its list shape (p the projection); none for the shapes
// that take their length from the footing's ends.
std::optional<std::pair<double, double>> footingSizes(const Rows::Row& e, double p, bool roundHalf) {
  const std::string shape = shell::trimSpaces(e.text("形状コード"));
  const double a1 = bedNum(e, "断面短辺１"), b1 = bedNum(e, "断面長辺１"), a2 = bedNum(e, "断面短辺２"), b2 = bedNum(e, "断面長辺２");
  const double y = b1 + 2 * p;
  // Turns an irregular outline into a rectangle of equal area: the area is divided by b1 to get a
  // mean width, then the projection is added on both sides. For shape E with a1 = 2, b1 = 4, b2 =
  // 2 and p = 0.1 the width is 1 * 6 / 4 = 1.5, so X = 1.7 and Y = 4.2. A zero b1 yields width 0
  // instead of a division by zero.
  auto perB1 = [&](double areaValue) { return b1 == 0 ? 0.0 : bedR2(areaValue / b1) + 2 * p; };
  if (shape.empty()) return std::pair{a1 + 2 * p, y};
  // Only the caller for footings without a part row asks for the halved side to be rounded to four
  // decimals.
  if (shape == "A") return std::pair{(roundHalf ? bedR4(a1 / 2) : a1 / 2) + 2 * p, y};
  if (shape == "B") return std::pair{perB1(a1 * b1 - a2 / 2 * b2), y};
  if (shape == "C") return std::pair{perB1(a1 * b1 - a2 * (b1 - b2) / 2), y};
  if (shape == "D") return std::pair{perB1(a1 * b1 + a2 * b2 - (a1 * b2 + a2 * b1) / 2), y};
  if (shape == "E") return std::pair{perB1(a1 / 2 * (b1 + b2)), y};
  if (shape == "F") return std::pair{perB1(a1 * b1 + a1 * b2 + (a2 * b1 - a2 * b2) / 2), y};
  return std::nullopt;
}

// Takes each footing's dimensions from the footing list and its projection, piles and thicknesses
// from the part row. A footing absent from the list is reported and skipped; a false from member
// ends the whole step.
void footingsWithPart(EarthworkImport& run, GroupRows& g) {
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    const auto e = run.footingEntry(rec.text("階"), rec.text("記号"));
    if (!e) {
      noFootingList(run, rec.text("階"), rec.text("記号"));
      continue;
    }
    const double p = bedNum(rec, "出幅");
    double x = 0, y = 0;
    const std::string shape = shell::trimSpaces(e->text("形状コード"));
    if (const auto s = footingSizes(*e, p, false)) {
      std::tie(x, y) = *s;
    } else if (shape == "G" || shape == "H" || shape == "I" || shape == "J") {
      x = bedNum(*e, "断面短辺１") + 2 * p;
      const std::string centre = shell::trimSpaces(rec.text("芯寸法"));
      if (!centre.empty()) {
        const int storey = run.floorIndex(shell::trimSpaces(rec.text("階")));
        // Gives what one end takes off the centre dimension, in metres. A neighbouring footing
        // takes half its short side, or 0 if it is not found. A free end returns a negative amount
        // and so lengthens the bed. With a centre of 5000, a 1.2 wide footing at the left, a free
        // end of 400 at the right and p = 0.1, Y = 5 - 0.6 + 0.5 = 4.9.
        auto end = [&](const char* typeColumn, const char* markColumn) {
          const std::string type = shell::trimSpaces(rec.text(typeColumn)), mark = rec.text(markColumn);
          if (type == "C" || type == "D") {
            const auto pos = run.findFooting(storey, shell::trimRight(mark));
            return pos ? bedNum(run.footingIndex()->rows()[*pos], "断面短辺１") / 2 : 0.0;
          }
          if (type == "F" && !shell::trimSpaces(mark).empty())
            return -(std::nearbyint(plan_link::leadingValue(shell::trimSpaces(mark))) / 1000 + p);
          return 0.0;
        };
        y = std::nearbyint(plan_link::leadingValue(centre)) / 1000 - end("左端部タイプ", "左端部記号寸法") -
            end("右端部タイプ", "右端部記号寸法");
      }
    }
    std::string f = bedArea(x, y);
    const double count = bedNum(rec, "杭本数"), pile = bedNum(rec, "杭径");
    // Piles below 0.6 in diameter are left in the area. Four piles of 0.8 append a deduction of
    // 0.8 * 0.8 * 0.785 * 4 = 2.0096.
    if (count > 0 && pile > 0 && pile >= 0.6) {
      const std::string d = DK_TermText(pile);
      f += "-" + d + "*" + d + "*0.785*" + numberText(count);
    }
    const double c = bedNum(rec, "捨コンクリート厚"), gr = bedNum(rec, "砂利地業厚");
    // The row is still written with a zero formula, so the member stays visible in the sheet and
    // the group counts as written.
    if (c == 0 && gr == 0) f = "0";
    if (!g.member(DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "F", rec.text("記号")), f, g.thickness(c, gr)))
      return;
  }
}

// Covers the footings that appear among the deduction lines: field 1 of the line leads to the plan
// record, and the record's storey and mark lead to the list entry. With no thickness of their own
// here, they take the pass's standard value.
void footingsWithoutPart(EarthworkImport& run, PlanLists& lists, GroupRows& g) {
  const PlanRecordIndex records(run.planRecords().footings);
  for (const FileLine& l : run.footingDeductions()) {
    const auto* found = records.findOrTell(run, l.field(1), "ＲＣ基礎データが見つかりません");
    if (!found) continue;
    const auto& rec = *found;
    const auto e = run.footingEntry(recordField(rec, 4), recordField(rec, 3));
    if (!e) {
      noFootingList(run, recordField(rec, 4), recordField(rec, 3));
      continue;
    }
    const auto s = footingSizes(*e, plan_link::leadingValue(l.field(14)), true);
    // Shapes for which footingSizes has no answer get a zero area here, as no end dimensions are
    // worked out on this path.
    std::string f = s ? bedArea(s->first, s->second) : bedArea(0, 0);
    if (lists.rubbleExists("F", recordField(rec, 3))) f = "0";
    if (!g.member(DK_PlaceMemo(recordField(rec, 6), recordField(rec, 7), "F", recordField(rec, 3)), f, g.standard(1))) return;
  }
}

bool innerShape(std::string_view shape) { return shape == "I" || shape == "J"; }

void continuousWithPart(EarthworkImport& run, GroupRows& g) {
  for (const auto rec : run.project().query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    const auto e = run.footingEntry(rec.text("階"), rec.text("記号"));
    if (!e) {
      noFootingList(run, rec.text("階"), rec.text("記号"));
      continue;
    }
    const double p = bedNum(rec, "出幅"), beam = bedNum(rec, "梁巾");
    double x = bedNum(rec, "連続基礎巾") + 2 * p;
    // For these two shapes the beam's width is taken out of the strip, falling back to the list's
    // second short side when the row has none. A 1.5 wide strip with p = 0.1 and a 0.4 beam leaves
    // 1.5 + 0.2 - 0.4 = 1.3.
    if (innerShape(e->text("形状コード"))) x -= beam > 0 ? beam : bedNum(*e, "断面短辺２");
    std::string f = bedArea(x, bedNum(rec, "連続基礎長さ") + 2 * p);
    const double c = bedNum(rec, "捨コンクリート厚"), gr = bedNum(rec, "砂利地業厚");
    if (bedNum(rec, "地業不要") == 1 || (c == 0 && gr == 0)) f = "0";
    if (!g.member(DK_PlaceMemo(rec.text("場所Ｘ"), rec.text("場所Ｙ"), "F", rec.text("記号")), f, g.thickness(c, gr))) return;
  }
}

// Same steps as for the rows with a part, but the strip's width comes from the footing list and
// its length from the plan record, converted from millimetres.
void continuousWithoutPart(EarthworkImport& run, PlanLists& lists, GroupRows& g) {
  const PlanRecordIndex records(run.planRecords().continuous);
  for (const FileLine& l : run.continuousDeductions()) {
    const auto* found = records.findOrTell(run, l.field(1), "ＲＣ連続基礎データが見つかりません");
    if (!found) continue;
    const auto& rec = *found;
    const auto e = run.footingEntry(recordField(rec, 4), recordField(rec, 3));
    if (!e) {
      noFootingList(run, recordField(rec, 4), recordField(rec, 3));
      continue;
    }
    const double p = plan_link::leadingValue(l.field(12)), w = plan_link::leadingValue(l.field(25));
    double x = bedNum(*e, "断面短辺１") + 2 * p;
    if (innerShape(e->text("形状コード"))) x -= w > 0 ? w : bedNum(*e, "断面短辺２");
    std::string f = bedArea(x, shell::Marume(bedLead(rec, 9) / 1000, 4, 0) + 2 * p);
    if (lists.rubbleExists("N", recordField(rec, 3))) f = "0";
    // Index 6 addresses the standard thickness of continuous footings; it is not their group
    // number.
    if (!g.member(DK_PlaceMemo(recordField(rec, 7), recordField(rec, 8), "F", recordField(rec, 3)), f, g.standard(6))) return;
  }
}

// -- the beam result lookups -------------------------------------------------------------------

const std::vector<std::string>* resultLine(const std::map<long long, const std::vector<std::string>*>& lines, double id) {
  // The id arrives as a double from a table or a conversion, so it is rounded to the nearest
  // integer before the lookup. An unknown id gives null, which each caller turns into its own
  // default.
  const auto it = lines.find(std::llround(id));
  return it == lines.end() ? nullptr : it->second;
}

}  // namespace

// True means the beam's width is used as it stands; the callers add side projections and
// thickening only on false. A beam with no result line gives false.
bool EarthworkImport::beamResultFlag(double id) const {
  const auto* line = resultLine(beamLines_, id);
  if (!line) return false;
  // The set is tested first, so a line held in it is never indexed at the flag field, where
  // operator[] would not check the length.
  return shortBeamLines_.count(line) > 0 || plan_link::leadingValue((*line)[kBeamWidthFlagField - 1]) != 0;
}

double EarthworkImport::beamThickening(double id) const {
  const auto* line = resultLine(beamLines_, id);
  if (!line) return 0;
  // Both amounts are in millimetres: 30 and 20 give 0.05.
  return bedR4((bedLead(*line, 79) + bedLead(*line, 83)) / 1000);
}

// Returns 0, 1 or 2: the number of sides on which the bed is widened by the projection. Without a
// result line no side counts.
int EarthworkImport::beamSideCount(double id) const {
  const auto* line = resultLine(beamLines_, id);
  if (!line) return 0;
  const auto& f = *line;
  // The beam's and the slab's bottoms compared in exact decimals (millimetres).
  const Currency d = exactSum(beamListDepth(recordField(f, 2), recordField(f, 3), recordField(f, 5)), bedLead(f, 87));
  // A side counts when it has no slab, or when the beam's bottom lies strictly below the slab's. A
  // beam at level -200 with depth 800 ends at -1000; a slab at -200 with thickness 300 ends at
  // -500, so the side counts. Equal bottoms do not, which is why exact decimals matter.
  auto counts = [&](std::size_t slabField, std::size_t levelField) {
    const double slab = bedLead(f, slabField);
    if (slab == 0) return true;
    const Currency v = exactLength(bedLead(f, levelField)) - d;
    const auto* s = resultLine(footingSlabLines_, slab);
    const Currency u = s ? exactLength(bedLead(*s, 33)) -
                               exactLength(footingSlabListThickness(recordField(*s, 3), recordField(*s, 5)))
                         : Currency();
    return v < u;
  };
  return static_cast<int>(counts(151, 28)) + static_cast<int>(counts(152, 29));
}

// The offsets shorten the span, each free end adds one projection, and the footing joints jl and
// jr stay visible as separate terms. Span 6, offsets 0.2 and 0.3, one free end and p = 0.1 give
// 5.6; with jl = 0.5 the text reads 5.6 - 0.5 in brackets. The brackets are needed because callers
// put the text after a width and a multiplication sign.
BeamLength DK_BeamLength(double span, double leftOffset, double rightOffset, int freeEnds, double p, double jl, double jr) {
  const double s = bedR2(span - leftOffset - rightOffset), l = bedR2(s + freeEnds * p);
  BeamLength out{l, bedR2(jl), bedR2(jr), DK_TermText(l)};
  if (out.jl == 0 && out.jr == 0) return out;
  std::string t = "(" + out.text;
  if (out.jl != 0) t += "-" + DK_TermText(out.jl);
  if (out.jr != 0) t += "-" + DK_TermText(out.jr);
  out.text = t + ")";
  return out;
}

namespace {

std::string lengthText(double span, double leftOffset, double rightOffset, int freeEnds, double p, double jl, double jr) {
  return DK_BeamLength(span, leftOffset, rightOffset, freeEnds, p, jl, jr).text;
}

// The part column may hold either the two-letter kind or its single letter, and both are accepted.
// Width and length are widened separately: the width by counted sides, the length by free ends.
void beamsWithPart(EarthworkImport& run, GroupRows& g, std::string_view kind) {
  const std::string single = kind == "FG" ? "G" : "B";
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 <> 1 ORDER BY キー")) {
    const std::string part = shell::trimSpaces(rec.text("部位"));
    if (part != kind && part != single) continue;
    const double p = bedNum(rec, "出幅"), id = bedNum(rec, "ＩＤコード");
    double w = bedNum(rec, "梁巾");
    // A 0.4 wide beam with two counted sides, p = 0.1 and 20 mm of thickening on the left becomes
    // 0.4 + 0.2 + 0.02 = 0.62.
    if (!run.beamResultFlag(id))
      w += run.beamSideCount(id) * p + bedNum(rec, "増打左厚") / 1000 + bedNum(rec, "増打右厚") / 1000;
    const int freeEnds = (shell::trimSpaces(rec.text("左接続タイプ")) == "F") + (shell::trimSpaces(rec.text("右接続タイプ")) == "F");
    std::string f = DK_TermText(w) + "*" +
                    lengthText(bedNum(rec, "スパン長"), bedNum(rec, "左芯ずれ寸法"), bedNum(rec, "右芯ずれ寸法"), freeEnds, p,
                               bedNum(rec, "左基礎取合寸法"), bedNum(rec, "右基礎取合寸法"));
    if (bedNum(rec, "地業不要") == 1) f = "0";
    const std::string memo = DK_HariMemo(rec.text("通り名"), rec.text("左端通り名"), rec.text("右端通り名"), part + rec.text("記号"), 4);
    if (!g.member(memo, f, g.thickness(bedNum(rec, "捨コンクリート厚"), bedNum(rec, "砂利地業厚")))) return;
  }
}

void beamsWithoutPart(EarthworkImport& run, GroupRows& g, std::string_view kind) {
  const PlanRecordIndex records(run.planRecords().beams);
  for (const FileLine& l : run.beamDeductions()) {
    const auto beam = leftOutBeam(run, records, l);
    // The deduction lines mix both kinds, so beams of the other kind are passed over here and
    // picked up when the loop in beddingAreas reaches them.
    if (!beam || beam->part != kind) continue;
    const auto& rec = *beam->record;
    const std::string& part = beam->part;
    const double p = plan_link::leadingValue(l.field(28));
    const double beamId = static_cast<double>(*planRecordId(l.field(1)));
    double w = bedNum(run.beamIndex()->rows()[beam->list], "梁巾");
    if (!run.beamResultFlag(beamId)) w += p * run.beamSideCount(beamId) + run.beamThickening(beamId);
    const int freeEnds = (shell::trimSpaces(recordField(rec, 30)) == "F") + (shell::trimSpaces(recordField(rec, 31)) == "F");
    const std::string f = DK_TermText(w) + "*" +
                          lengthText(bedLead(rec, 14) / 1000, bedLead(rec, 15) / 1000, bedLead(rec, 16) / 1000, freeEnds, p,
                                     bedLead(rec, 33) / 1000, bedLead(rec, 37) / 1000);
    const std::string memo = DK_HariMemo(recordField(rec, 9), recordField(rec, 10), recordField(rec, 11), part + recordField(rec, 3), 6);
    if (!g.member(memo, f, g.standard(kind == "FG" ? 2 : 3))) return;
  }
}

// The free edges of a slab on ground among edges (1, 2) and (3, 4) of its floor record.
std::pair<int, int> freeEdges(const std::vector<std::string>& f) {
  // Field numbers in this function count from 1, while recordField counts from 0.
  auto field = [&](std::size_t n) -> const std::string& { return recordField(f, n - 1); };
  auto blank = [&](std::size_t n) { return shell::trimSpaces(field(n)).empty(); };
  auto two = [&](std::size_t n) { return shell::trimSpaces(field(n)) == "2"; };
  // Field 38 selects how edges are described. Unless it is 1, an edge is free when both its fields
  // are blank, and a 1 in field 14, 33 or 37 rules out free edges altogether. When it is 1, an
  // edge is free where its own field holds 2.
  if (field(38) != "1") {
    if (field(14) == "1" || field(33) == "1" || field(37) == "1") return {0, 0};
    return {(blank(25) && blank(18)) + (blank(27) && blank(20)), (blank(29) && blank(22)) + (blank(31) && blank(24))};
  }
  return {two(39) + two(42), two(45) + two(48)};
}

}  // namespace

namespace {

void slabsOnGroundRows(EarthworkImport& run, PlanLists& lists, GroupRows& g) {
  const std::string ini = run.plan() + ".ini";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(run.settingsFile(), ec)) {
    run.prompt().show({"", "土工事伏図ﾌｧｲﾙ [" + ini + "] が見つかりません．", shell::PromptIcon::Exclamation});
    run.noteMissingFile();
    return;
  }
  // Remains 0 when the setting is absent or blank: the user is told, and the rows are still
  // written, just without widening. A missing settings file, by contrast, ends the step before any
  // row.
  double projection = 0;
  const auto value = platform::config::IniFile(run.settingsFile(), platform::config::IniMode::Profile, platform::config::IniLinks::Refused).find("SoilStandInf", "EFlrRtOSizeThk");
  if (!value || shell::trimSpaces(*value).empty())
    run.prompt().show({"ｴﾗｰﾒｯｾｰｼﾞ", "[" + ini + "] より出幅を取得できませんでした", shell::PromptIcon::Critical});
  else
    projection = bedR4(plan_link::leadingValue(shell::trimSpaces(*value))) / 1000;
  for (const FileLine& l : run.slabsOnGround()) {
    // One slab line can match several floor records, the slab itself (kind 0) and openings (kind
    // 9) under the same number. The test for an empty record has to precede rec[0].
    for (const auto& rec : run.planRecords().floors) {
      const std::string kind = shell::trimSpaces(recordField(rec, 1));
      if (rec.empty() || shell::trimSpaces(rec[0]) != shell::trimSpaces(l.field(1)) || (kind != "0" && kind != "9") ||
          run.slabBedKind(recordField(rec, 3)) != 1)
        continue;
      const bool opening = kind == "9";
      const double t = lists.slabListThickness(recordField(rec, 3), recordField(rec, 5));
      const std::string mark = shell::trimSpaces(recordField(rec, 3));
      const std::string memo = mark.empty() ? "" : "    " + gridText(recordField(rec, 7), recordField(rec, 8), false) + "  S" + mark;
      const std::string& s1 = recordField(rec, opening ? 50 : 14);
      const std::string& s2 = recordField(rec, opening ? 51 : 15);
      if (shell::trimSpaces(s1).empty() || shell::trimSpaces(s2).empty()) continue;
      double x = std::nearbyint(plan_link::leadingValue(s1)) / 1000, y = std::nearbyint(plan_link::leadingValue(s2)) / 1000;
      // Only slabs are widened; an opening keeps its size and gets a minus sign. A 4 by 3 slab
      // with two free edges in the first pair and a projection of 0.1 becomes 4.2 by 3.
      if (!opening) {
        const auto [e1, e2] = freeEdges(rec);
        x += e1 * projection;
        y += e2 * projection;
      }
      const std::string formula = (opening ? "-" : "") + bedArea(x, y);
      const double c = plan_link::leadingValue(l.field(4)), gr = plan_link::leadingValue(l.field(5));
      if (!g.member(memo, formula, g.thickness(c, gr))) return;
      if (run.concretePass()) {
        // The part of the bedding above ground level, for the above-GL bedding item.
        double h = bedR4(plan_link::leadingValue(l.field(3))) - t;
        if (h > 0) {
          // The height cannot exceed the bedding itself: 0.15 above ground with c = 0.05 and gr =
          // 0.06 is cut to 0.11. The formula keeps an opening's minus sign, so openings reduce
          // this item as well.
          h = std::min(h, c + gr);
          run.addAboveGlPair(memo, formula + "*" + DK_TermText(h, 3));
        }
      }
    }
  }
}

}  // namespace

// The grading is decided once, from the count of the current pass, so the pass and its counts must
// be settled before the object is built.
GroupRows::GroupRows(EarthworkImport& run, int group) : run_(run), group_(group) {
  const int c = run.concretePass() ? run.concreteCount(group) : run.gravelCount(group);
  graded_ = c >= 1 && c <= 25;
}

bool GroupRows::member(std::string memo, std::string formula, double thickness) {
  if (!run_.concretePass() && !graded_) return false;
  SheetRow r;
  const std::string t = thicknessText(thickness);
  // A thickness that reads 0.00 gets no tag, so the row stays out of the thickness classes though
  // it remains in the group.
  if (graded_ && t != "0.00") {
    // The J keeps the gravel keys apart from the concrete ones: symbol E with 0.10 gives E0.10 in
    // one pass and JE0.10 in the other.
    const std::string key = (run_.concretePass() ? "" : "J") + std::string(groupSymbol(group_)) + t;
    r.attribute = key;
    run_.addThicknessKey(key, t);
  }
  r.memo = std::move(memo);
  r.formula = std::move(formula);
  const int key = run_.write(std::move(r));
  run_.setWritten(kGroupFlags[group_]);
  // Set once per group; areaRow later uses it as the start of the group's range.
  if (run_.groupFirst(group_) == 0) run_.groupFirst(group_) = key;
  return true;
}

double GroupRows::thickness(double concrete, double gravel) const { return run_.concretePass() ? concrete : gravel; }
double GroupRows::standard(int k) const { return run_.concretePass() ? run_.standardConcrete(k) : run_.standardGravel(k); }

// Runs one pass, concrete or gravel, over the groups in a fixed order. Headings are written
// whether or not a group has rows. Each group must be closed before the next begins, because its
// area row ends at the last key written.
void EarthworkImport::beddingAreas() {
  auto areaRow = [this](int group) {
    // The area symbol is defined in the concrete pass only, yet the gravel totals multiply by the
    // same symbol.
    if (!concretePass_ || !written(kGroupFlags[group])) return;
    SheetRow r;
    r.symbol = "=" + std::string(groupSymbol(group));
    r.unit = "㎡";
    r.from = std::to_string(groupFirst_[static_cast<std::size_t>(group)]);
    r.to = std::to_string(lastKey());
    write(std::move(r));
  };
  auto close = [&](int group) {
    // The area row comes first: written after the thickness rows, its range would take them in
    // too.
    areaRow(group);
    thicknessGroupRows(group);
  };
  PlanLists lists(*this);
  headingRow("  基礎");
  {
    GroupRows g(*this, kFootings);
    footingsWithPart(*this, g);
    footingsWithoutPart(*this, lists, g);
    close(kFootings);
  }
  {
    GroupRows g(*this, kContinuous);
    continuousWithPart(*this, g);
    continuousWithoutPart(*this, lists, g);
    close(kContinuous);
  }
  for (const auto& [kind, group, heading] :
       {std::tuple{"FG", kGirders, "  基礎大梁"}, std::tuple{"FB", kBeams, "  基礎小梁"}}) {
    headingRow(heading);
    GroupRows g(*this, group);
    beamsWithPart(*this, g, kind);
    beamsWithoutPart(*this, g, kind);
    close(group);
  }
  headingRow("  礎版");
  // The hook is optional; without it the heading is written and the group is closed directly.
  if (hooks_.footingSlabBedding) hooks_.footingSlabBedding(*this);
  close(kFootingSlabs);
  headingRow("  土間");
  {
    GroupRows g(*this, kSlabsOnGround);
    slabsOnGroundRows(*this, lists, g);
    close(kSlabsOnGround);
  }
}

}  // namespace estimator::earthwork::plan_import
