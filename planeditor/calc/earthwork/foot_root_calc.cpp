/*
 * Builds two tab-separated texts for isolated footings, one for footings with a root and one for
 * those without. Both walk the model floor by floor and make one lookup per floor, which finds the
 * column on each footing's grid point and that column's sizes. For footings with a root, the roots
 * of all three kinds on the floor are also gathered into one index, so that each footing's line is
 * followed at once by the lines of its overlap pieces. The line builders take the column and sizes
 * ready-made, so these must be worked out first and for the same footing.
 */
#include "planeditor/calc/earthwork/foot_root_calc.h"

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/kind_calculation.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/sections.h"

namespace planeditor::calc::earthwork {

namespace mm = model::member;

// A set-back column is asked for only when no column stands on the point. It fills the id and
// member but leaves the symbol empty, so the symbol field of the line stays empty too.
FootingColumn footingColumn(const SoilFloorLookup& lookup, const SoilMemberEntry& footing) {
  FootingColumn out;
  if (footing.crosp1 < 0) return out;
  if (const SoilMemberEntry* c = lookup.columnAt(footing.crosp1)) {
    out.symbol = c->sect.Symbol;
    out.id = std::to_string(c->id);
    out.member = c;
  } else if (const SoilMemberEntry* s = lookup.setBackColumnAt(footing.crosp1)) {
    out.id = std::to_string(s->id);
    out.member = s;
  }
  return out;
}

// Builds a lookup for this single call; the loops over a floor's footings below make one lookup
// and pass it instead.
FootingColumn footingColumn(const SoilCalcFloor& floor, const SoilMemberEntry& footing) {
  return footingColumn(SoilFloorLookup(floor), footing);
}

std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                              const SoilMemberEntry& footing, const FootingColumn& column) {
  std::array<std::string, 2> out;
  if (!model.data || !column.member || column.member->id <= 0) return out;
  const SoilCalcFloor& floor = lookup.floor();
  // The column's key; a column entry without a kind code stands for the set-back column of that id.
  const mm::SpSectionRef* key = nullptr;
  // The key is looked up again by id instead of being read from the member, because a column entry
  // may lack a kind code and then the set-back column of the same id supplies it.
  if (const SoilMemberEntry* c = lookup.columnWithId(column.member->id)) key = &c->sect;
  if (!key || key->KindCode.empty()) {
    const SoilMemberEntry* s = lookup.setBackColumnWithId(column.member->id);
    key = s ? &s->sect : nullptr;
  }
  if (!key) return out;
  const model::start::SectionEntry* fs = sectionAt(*model.data, model::start::kFootingList, footing.sectionIndex);
  // Sizes of a footing: X, second X, Y, second Y, height 1, height 2.
  if (!fs || fs->type != 2 || sizeAt(*fs, 1) != 0 || sizeAt(*fs, 3) != 0) return out;
  // The section search runs on this floor's index. No result and a negative index both leave the
  // two sizes empty.
  const auto ci = model::spListSearch(*model.data, mm::kPillar, floor.index, key->KindCode, key->Symbol);
  if (!ci || *ci < 0) return out;
  const model::start::SectionEntry* cs = sectionAt(*model.data, model::start::kPlrList, *ci);
  if (!cs) return out;
  // Sizes of a column: X, second X, Y, second Y.
  out[0] = plainNumber(sizeAt(*cs, 0));
  // The X size is written whatever its value, the Y size only when above 0: 600 by 0 gives "600"
  // and an empty text.
  if (sizeAt(*cs, 2) > 0) out[1] = plainNumber(sizeAt(*cs, 2));
  return out;
}

std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                              const SoilMemberEntry& footing, const FootingColumn& column) {
  return footingColumnSizes(model, SoilFloorLookup(floor), footing, column);
}

std::vector<SoilRootOutline> floorRootOutlines(const SoilCalcFloor& floor) {
  std::vector<SoilRootOutline> roots;
  for (const int kind : {mm::kFoundation, mm::kAreaFoundation, mm::kBeam}) {
    const auto& list = *floor.members(kind);
    // The entry kept is the place in the kind's own list, not in the roots: with roots on footings
    // 0 and 2 only, these take positions 0 and 1 but keep entries 0 and 2.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].hasRoot) roots.push_back({kind, static_cast<int>(i), {}, list[i].depth, &list[i].outline});
  }
  return roots;
}

std::size_t rootOutlineIndex(const std::vector<SoilRootOutline>& roots, int kind, int entry) {
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i].kind == kind && roots[i].entry == entry) return i;
  // The list's size means not found, so compare against it before indexing.
  return roots.size();
}

namespace {

// The root's sizes as makeRootArea gives them from the drawing (the one polyline of the footing
// root of the footing's root id, whose head's record is of that kind), taken from what the model
// holds of it; false when the model does not hold that root as the drawing has it.
bool footRootAreaHeld(const SoilCalcModel& model, const SoilMemberEntry& footing, std::array<double, 4>& area) {
  if (!footing.rootOfParts || !footing.root || !model.holdsWalk() ||
      footing.rootGroup != ew::soilGroupName(ew::kSoilFootRoot, footing.rootId))
    return false;
  if (footing.root->kind != ew::kSoilFootRoot) return true;  // no sizes, as from the drawing
  const platform::cad::Element* outline = nullptr;
  int count = 0;
  for (const platform::cad::Element* e : model.shapesOf(footing.rootShape, footing.rootGroup))
    if (e->type == platform::cad::ElementType::Polygon) outline = e, ++count;
  // With no polygon, or more than one, the sizes stay 0 and the result is still true, so the
  // caller does not turn to the drawing.
  if (count == 1) ew::footRootSize(outline->points, area[0], area[1]);
  return true;
}

}  // namespace

std::optional<std::string> footRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& footing, const FootingColumn& column,
                                        const std::array<std::string, 2>& sizes, std::string* reason) {
  const model::start::SectionEntry* fs =
      model.data ? sectionAt(*model.data, model::start::kFootingList, footing.sectionIndex) : nullptr;
  if (!fs || !footing.root) {
    if (reason) *reason = "断面未登録";
    return std::nullopt;
  }
  const ew::SoilFootRootInf& r = footing.root->foot();
  // Starts at zero, so without a soil drawing both area fields are written as 0. The drawing
  // itself is read only when the model does not hold the root.
  std::array<double, 4> area{};
  if (model.soil && !footRootAreaHeld(model, footing, area))
    ew::makeRootArea(*model.soil, ew::kSoilFootRoot, 0, footing.rootId, {}, area);
  SoilFields f;
  f.add("0").add("F").add(floor.vertName).add(footing.sect.Symbol).add(footing.xLabel).add(footing.yLabel);
  // The third figure is the sum of both heights: 400 and 200 give 600.
  f.num(sizeAt(*fs, 0)).num(sizeAt(*fs, 2)).num(sizeAt(*fs, 4) + sizeAt(*fs, 5));
  f.num(r.depth).add(column.symbol);
  f.num(r.thick.concThk).num(r.thick.grvThk).num(r.thick.oSizeThk).num(r.thick.palDiaThk).whole(r.thick.palNumThk);
  // Depth down to the underside of the gravel: 1500 with 50 of concrete and 100 of gravel gives
  // 1650.
  f.num(r.depth + r.thick.concThk + r.thick.grvThk);
  for (const double m : r.margins) f.num(m);
  f.add("0").num(area[0]).num(area[1]).whole(footing.id).add(r.allRootDiff).whole(r.rupFlag);
  f.num(r.rupHeight).num(r.rupDehaba).num(r.rupYohaba).add(r.rupX).add(r.rupY).whole(r.henkeiFlag);
  for (const ew::SoilAdjustRow& a : r.adjust) f.add(a.x).add(a.y).add(a.z);
  f.add(column.id).add(sizes[0]).add(sizes[1]);
  return f.text();
}

std::string footOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& footing, const SoilRootOverlap& piece) {
  SoilFields f;
  // The leading "1" tells a piece's line from the footing's own, which starts with "0"; the next
  // five fields are the same in both.
  f.add("1").add("F").add(floor.vertName).add(footing.sect.Symbol).add(footing.xLabel).add(footing.yLabel);
  f.num(piece.width).num(piece.length).num(piece.depth).whole(piece.shape).whole(footing.id);
  return f.text();
}

bool footRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors) {
    const SoilFloorLookup lookup(floor);
    const SoilRootIndex roots(floorRootOutlines(floor));
    for (std::size_t i = 0; i < floor.footings.size(); ++i) {
      const SoilMemberEntry& footing = floor.footings[i];
      if (!footing.hasRoot) continue;
      const FootingColumn column = footingColumn(lookup, footing);
      std::string reason;
      const auto line =
          footRootLine(model, floor, footing, column, footingColumnSizes(model, lookup, footing, column), &reason);
      if (!line) {
        // A footing without a line also loses its overlap lines, since a piece's line must follow
        // its footing's. The remaining footings go on, and the result is still true.
        skipped.push_back({footing.kind, footing.id, floor.name, reason});
        continue;
      }
      text += *line + "\r\n";
      // The index is asked by kind and list place, the same pair floorRootOutlines stored, so i
      // must count rootless footings too.
      for (const SoilRootOverlap& piece :
           roots.overlaps(roots.position(mm::kFoundation, static_cast<int>(i))))
        text += footOverlapLine(floor, footing, piece) + "\r\n";
    }
  }
  return true;
}

std::string delFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing, const FootingColumn& column,
                           const std::array<std::string, 2>& sizes) {
  const model::plan_files::RootStandRow* row = model::earthwork::soilStandRow(model.stand, ew::kSoilFootRoot);
  const model::plan_files::RootStandRow none;
  // Without a standard row for footing roots, the three figures come from a default-made row, so
  // the line keeps its number of fields.
  const model::plan_files::RootStandRow& r = row ? *row : none;
  std::string line = std::to_string(footing.id) + '\t';
  // The loop bounds are field numbers counted from the id as 0: zeros in 1 to 10, the standard
  // figures in 11 to 13, zeros in 14 to 23, the column in 24 to 26.
  for (int i = 1; i <= 10; ++i) line += "0\t";
  line += plainNumber(r.concThk) + '\t' + plainNumber(r.grvThk) + '\t' + plainNumber(r.oSizeThk) + '\t';
  for (int i = 14; i <= 23; ++i) line += "0\t";
  line += column.id + '\t' + sizes[0] + '\t' + sizes[1] + '\t';
  return line;
}

bool delFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  for (const SoilCalcFloor& floor : model.floors) {
    const SoilFloorLookup lookup(floor);
    for (const SoilMemberEntry& f : floor.footings) {
      if (f.hasRoot) continue;
      const FootingColumn column = footingColumn(lookup, f);
      // A footing with no column still gets its line, with the last three values empty.
      text += delFootingLine(model, f, column, footingColumnSizes(model, lookup, f, column)) + "\r\n";
    }
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
