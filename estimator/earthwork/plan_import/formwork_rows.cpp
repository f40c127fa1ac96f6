// The blinding formwork of the members the work-table rows leave to other sources: footings and
// continuous footings without an earthwork part, and the foundation beams of both sources.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

namespace {

// Sizes and end terms pass through here, to 2 decimals, before they are compared or put into a
// formula, so equal inputs give equal text from either beam source.
double formR2(double v) { return shell::Marume(v, 2, 0); }
// Plan fields are text in millimetres; callers that need metres divide by 1000 themselves.
double formLead(const std::vector<std::string>& rec, std::size_t i) { return plan_link::leadingValue(recordField(rec, i)); }
std::string formCut(std::string_view s, std::size_t n) { return shell::trimSpaces(leadingChars(s, n)); }

// A footing of a deduction line: its plan record and its footing-list entry; none, after the
// message, when either is missing.
struct FormFooting {
  // Borrowed, not owned: the record belongs to the plan records, and a FormFooting is used only
  // within the loop pass that made it.
  const std::vector<std::string>* record;
  platform::db::Rows::Row entry;
  const std::string& mark() const { return recordField(*record, 3); }
};
// Two lookups in a row: the line's field 1 leads to the plan record, then that record's storey
// (field 4) and mark (field 3) lead to the footing-list entry. Each lookup has its own message,
// and the callers answer none by skipping the line.
std::optional<FormFooting> formFooting(EarthworkImport& run, const PlanRecordIndex& records, const FileLine& l,
                                       const char* missing) {
  const auto* rec = records.findOrTell(run, l.field(1), missing);
  if (!rec) return std::nullopt;
  const std::string& storey = recordField(*rec, 4);
  const auto e = run.footingEntry(storey, recordField(*rec, 3));
  if (!e) {
    run.tellNoFootingList(storey, recordField(*rec, 3));
    return std::nullopt;
  }
  return FormFooting{rec, *e};
}

// A beam as the formwork rows need it, from either source.
struct FormworkBeam {
  // Both sources must fill these in the same unit: DK_SuteDomeHari takes the table's columns as
  // they stand, DK_SuteDomeHariDel divides the plan's millimetres by 1000.
  double span = 0, leftOffset = 0, rightOffset = 0;
  std::string leftType, rightType;
  double p = 0, jl = 0, jr = 0, width = 0, depth = 0;
  int storey = 0;
  const std::vector<std::string>* plan = nullptr;  // the plan's beam record, for the flush sides
};

// The footing-slab records of the slabs themselves (division "0") by trimmed id, the first kept.
std::unordered_map<std::string, const std::vector<std::string>*> slabsById(const EarthworkImport& run) {
  // The pointers lead into the plan's own slab records, so the map is good only while those stay
  // unchanged.
  std::unordered_map<std::string, const std::vector<std::string>*> out;
  for (const auto& r : run.planRecords().footingSlabs)
    if (shell::trimSpaces(recordField(r, 1)) == "0") out.try_emplace(shell::trimSpaces(recordField(r, 0)), &r);
  return out;
}

// Builds the formula in three parts: twice the beam length, plus the end term, minus a length for
// each flush side. Without a plan record the first two parts are the whole result.
std::string beamFormula(const EarthworkImport& run, const FormworkBeam& b,
                        const std::unordered_map<std::string, const std::vector<std::string>*>& slabs) {
  // Counts the ends of type "F"; each adds one width to the end term and DK_BeamLength takes the
  // count too.
  const int n = (shell::trimSpaces(b.leftType) == "F") + (shell::trimSpaces(b.rightType) == "F");
  const BeamLength len = DK_BeamLength(b.span, b.leftOffset, b.rightOffset, n, b.p, b.jl, b.jr);
  // With one "F" end, width 0.4 and p 0.1 this is 1 * (0.4 + 0.2) = 0.6. With no such end it is 0
  // and the term is left out of the formula.
  const double w = n == 0 ? 0.0 : formR2(n * (b.width + 2 * b.p));
  std::string f = len.text + "*2" + (w != 0 ? "+" + threeDecimals(w) : "");
  // A side along which a footing slab's bottom is flush with the beam's takes no formwork.
  if (!b.plan) return f;
  const auto& rec = *b.plan;
  // Unless the levels in fields 28 and 29 agree, neither side is deducted.
  if (formLead(rec, 28) != formLead(rec, 29)) return f;
  // The beam length less both joints; no side can be deducted for more than this.
  const double cap = (exactLength(len.l) - exactLength(len.jl) - exactLength(len.jr)).toDouble();
  for (int side = 0; side < 2; ++side) {
    // A field of 3500 gives 3.5, but with a cap of 3.2 only 3.2 is deducted. A side whose result
    // is 0 or less is passed over.
    const double s = std::min(formR2(formLead(rec, 179 + static_cast<std::size_t>(side)) / 1000), cap);
    if (!(s > 0)) continue;
    const auto it = slabs.find(shell::trimSpaces(recordField(rec, 151 + static_cast<std::size_t>(side))));
    if (it == slabs.end()) continue;
    const auto& slab = *it->second;
    // Looked up with the beam's storey, not one from the slab's record; a slab without an entry
    // counts 0 below.
    const SlabData* d = run.findSlabData(2, b.storey, shell::trimRight(recordField(slab, 3)));
    // Both bottoms are worked out in exact decimals because they are tested for equality, and
    // doubles could differ in the last bit. A slab level of -500 with 0.2 gives -0.7; a beam level
    // of -100 with depth 0.6 and field 87 at 0 gives -0.7 as well, so that side is deducted.
    const Currency slabBottom = exactLength(formLead(slab, 33) / 1000) - exactLength(d ? d->concreteRatio : 0.0);
    const Currency beamBottom = exactLength(formLead(rec, 28 + static_cast<std::size_t>(side)) / 1000) - exactLength(b.depth) -
                                exactLength(formLead(rec, 87) / 1000);
    if (slabBottom == beamBottom) f += "-" + threeDecimals(s);
  }
  return f;
}

// Every kind other than "FG" falls to group 3, the same split that DK_SuteDomeHari makes for its
// single letter.
int beamGroup(std::string_view kind) { return kind == "FG" ? 2 : 3; }

}  // namespace

void DK_SuteDomeKisoDel(EarthworkImport& run) {
  PlanLists lists(run);
  const PlanRecordIndex records(run.planRecords().footings);
  for (const FileLine& l : run.footingDeductions()) {
    const auto footing = formFooting(run, records, l, "ＲＣ基礎データが見つかりません");
    if (!footing) continue;
    const auto* rec = footing->record;
    const auto* e = &footing->entry;
    const std::string& mark = footing->mark();
    // The sizes come from the footing-list entry; only the last argument, field 14, comes from the
    // deduction line.
    std::string f = EarthworkImport::footingPerimeter(e->text("形状コード"), columnValue(*e, "断面短辺１"), columnValue(*e, "断面長辺１"),
                                                      columnValue(*e, "断面短辺２"), columnValue(*e, "断面長辺２"),
                                                      plan_link::leadingValue(l.field(14)));
    // A footing with rubble keeps its row, but with the formula "0".
    if (lists.rubbleExists("F", mark)) f = "0";
    run.formworkRow(1, formCut(recordField(*rec, 6), 6) + " " + formCut(recordField(*rec, 7), 6), "F" + mark, f);
  }
}

void DK_SuteDomeRenzokuDel(EarthworkImport& run) {
  PlanLists lists(run);
  const PlanRecordIndex records(run.planRecords().continuous);
  for (const FileLine& l : run.continuousDeductions()) {
    const auto footing = formFooting(run, records, l, "ＲＣ連続基礎データが見つかりません");
    if (!footing) continue;
    const auto* rec = footing->record;
    const auto* e = &footing->entry;
    const std::string& mark = footing->mark();
    const double p = plan_link::leadingValue(l.field(12));
    const double x = formR2(columnValue(*e, "断面短辺１") + 2 * p);
    // The plan length is brought to 4 decimals before the projection is added on both ends. With a
    // short side of 1.2, a field of 5000 and p 0.1, x is 1.4 and y is 5.2, so the formula is
    // (1.4+5.2)*2.
    const double y = formR2(shell::Marume(formLead(*rec, 9) / 1000, 4, 0) + 2 * p);
    std::string f = "(" + threeDecimals(x) + "+" + threeDecimals(y) + ")*2";
    if (lists.rubbleExists("N", mark)) f = "0";
    run.formworkRow(1, formCut(recordField(*rec, 7), 6) + " " + formCut(recordField(*rec, 8), 6), "F" + mark, f);
  }
}

void DK_SuteDomeHari(EarthworkImport& run, std::string_view kind) {
  const std::string single = kind == "FG" ? "G" : "B";
  const PlanRecordIndex plans(run.planRecords().beams);
  const auto slabs = slabsById(run);
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 <> 1 ORDER BY キー")) {
    const std::string part = rec.text("部位"), trimmed = shell::trimSpaces(part);
    // For kind "FG" both "FG" and "G" pass. The single letter is compared without its blanks, the
    // two-letter kind as stored.
    if (trimmed != single && part != kind) continue;
    FormworkBeam b;
    b.span = columnValue(rec, "スパン長"), b.leftOffset = columnValue(rec, "左芯ずれ寸法"), b.rightOffset = columnValue(rec, "右芯ずれ寸法");
    b.leftType = rec.text("左接続タイプ"), b.rightType = rec.text("右接続タイプ");
    b.p = columnValue(rec, "出幅"), b.jl = columnValue(rec, "左基礎取合寸法"), b.jr = columnValue(rec, "右基礎取合寸法");
    b.width = columnValue(rec, "梁巾"), b.depth = columnValue(rec, "梁成");
    b.storey = run.floorIndex(shell::trimSpaces(rec.text("階")));
    // Null when the plan has no such beam; the row is still written, without flush-side
    // deductions.
    b.plan = plans.find(rec.text("ＩＤコード"));
    run.formworkRow(beamGroup(kind), formCut(rec.text("通り名"), 4) + " " + formCut(rec.text("左端通り名"), 4) + "-" + formCut(rec.text("右端通り名"), 4),
                    trimmed + rec.text("記号"), beamFormula(run, b, slabs));
  }
}

void DK_SuteDomeHariDel(EarthworkImport& run, std::string_view kind) {
  const PlanRecordIndex plans(run.planRecords().beams);
  const auto slabs = slabsById(run);
  for (const FileLine& l : run.beamDeductions()) {
    // Here the part must equal the kind exactly; lines that leftOutBeam does not return are
    // skipped.
    const auto beam = leftOutBeam(run, plans, l);
    if (!beam || beam->part != kind) continue;
    const auto& rec = *beam->record;
    // The beam index supplies only width and depth; the other sizes come from the plan record and
    // the deduction line.
    const auto entry = run.beamIndex()->rows()[beam->list];
    FormworkBeam b;
    b.span = formLead(rec, 14) / 1000, b.leftOffset = formLead(rec, 15) / 1000, b.rightOffset = formLead(rec, 16) / 1000;
    b.leftType = recordField(rec, 30), b.rightType = recordField(rec, 31);
    b.p = plan_link::leadingValue(l.field(28)), b.jl = formLead(rec, 33) / 1000, b.jr = formLead(rec, 37) / 1000;
    // No work-table row: the end term takes the list's width and the line's projection.
    b.width = columnValue(entry, "梁巾"), b.depth = columnValue(entry, "梁成");
    b.storey = run.floorIndex(shell::trimSpaces(recordField(rec, 5)));
    b.plan = &rec;
    run.formworkRow(beamGroup(kind),
                    formCut(recordField(rec, 9), 6) + " " + formCut(recordField(rec, 10), 6) + "-" + formCut(recordField(rec, 11), 6),
                    beam->part + recordField(rec, 3), beamFormula(run, b, slabs));
  }
}

}  // namespace estimator::earthwork::plan_import
