/*
 * Turns a completed beam into one long row of values whose meaning depends on their position. The
 * entry holds table indexes of the columns, girders, footings and slabs around the beam, with a
 * negative index for none; these are looked up for marks, ids and sizes, while lengths, gaps and
 * faces are measured in the drawing. A missing neighbour leaves its places empty, but a neighbour
 * whose section is missing abandons the whole row. Steel beams skip the concrete parts by writing
 * the same number of empty values, so both branches of each such choice must stay equal in count.
 */
#include "planeditor/calc/beam_calc.h"

#include <array>
#include <vector>

#include "planeditor/calc/beam_contact.h"
#include "planeditor/calc/beam_ends.h"
#include "planeditor/calc/beam_heights.h"
#include "planeditor/calc/beam_reader.h"
#include "planeditor/calc/beam_supports.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

using model::plan_files::leadingNumber;
using platform::cad::Point;

constexpr int kSteelBeam = 5;
// The row has exactly this many sleeve places: further sleeves are dropped and unused places stay
// empty.
constexpr std::size_t kSleeveMarks = 4;

Point shifted(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// A face's formwork: the code of its entry when one is chosen (index above 0).
std::string faceCode(const CalcRun& run, int index) { return index > 0 ? formCode(run.data, index) : std::string(); }

// When found is false the caller writes four empty values. When it is true, size and face may
// still be empty, because the member is known but could not be measured.
struct Support {
  bool found = false;
  std::string code, mark, size, face;
  std::int32_t id = 0;
};

// What supports an end: the column, else the set-back column, else the girder (only when the
// side met is found), else the isolated footing.
std::optional<Support> endSupport(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e, std::size_t end,
                                  std::array<Point, 2> grid, std::array<Point, 2> ends) {
  // Two outcomes differ here: nullopt means a supporting member lacks its data and the row is
  // given up, while a Support with found false just means nothing holds this end.
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  Support s;
  auto column = [&](const auto& c, const model::member::SpPointInf& at, const auto& faces) -> bool {
    const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kPlrList, c.h.sectionIndex);
    if (!sec) return false;
    s = {true, c.rec.Sect.KindCode, c.rec.Sect.Symbol, {}, {}, c.h.id};
    // Both grid points are moved by the column's own offset, which keeps the beam's direction but
    // makes the measuring line follow the column's position.
    const auto along = columnSizeAlong(run.drawing, c.h.groupName, sizeAt(*sec, 0), sizeAt(*sec, 2),
                                       shifted(grid[0], at.PosX, at.PosY), shifted(grid[1], at.PosX, at.PosY));
    if (along) {
      s.size = numberText(along->size);
      // The remainder keeps the face number within the formwork list: with four entries, face 5
      // reads entry 1.
      s.face = faceCode(run, faces[static_cast<std::size_t>(along->face) % faces.size()]);
    }
    return true;
  };
  if (e.pillar[end] >= 0) {
    const auto& c = t->pillars.at(static_cast<std::size_t>(e.pillar[end]));
    // A column that is present but has no section ends the search; the girder and footing are not
    // tried in its place.
    if (!column(c, c.rec.Point, c.rec.PModel)) return std::nullopt;
  } else if (e.sbPillar[end] >= 0) {
    const auto& c = t->sbPillars.at(static_cast<std::size_t>(e.sbPillar[end]));
    if (!column(c, c.rec.Point[0], c.rec.PModel)) return std::nullopt;
  } else if (e.crossBeam[end] >= 0) {
    const auto& g = t->beams.at(static_cast<std::size_t>(e.crossBeam[end]));
    const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kBmList, g.h.sectionIndex);
    if (!sec || g.h.crosp1 < 0 || g.h.crosp2 < 0) return std::nullopt;
    const auto& gl = g.rec.Line;
    // The girder's true ends are its intersections plus its recorded end offsets, so the side is
    // judged on the girder as placed and not on the grid.
    const Point a = shifted(crospAt(run, g.h.crosp1), gl.EndX[0], gl.EndY[0]);
    const Point b = shifted(crospAt(run, g.h.crosp2), gl.EndX[1], gl.EndY[1]);
    const auto side = girderSide(run.drawing, g.h.groupName, fl.markLayerNo + 1, a, b, ends[0], ends[1]);
    if (side) s = {true, g.rec.Sect.KindCode, g.rec.Sect.Symbol, numberText(sizeAt(*sec, 0)),
                   faceCode(run, g.rec.PModel[static_cast<std::size_t>(*side)]), g.h.id};
  } else if (e.footing[end] >= 0) {
    const auto& f = t->foundations.at(static_cast<std::size_t>(e.footing[end]));
    const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kFootingList, f.h.sectionIndex);
    if (!sec) return std::nullopt;
    const auto& p = f.rec.Point;
    s = {true, f.rec.Sect.KindCode, f.rec.Sect.Symbol, {}, {}, f.h.id};
    // Only the size is filled here. The formwork of a footing's face is found by footingAtEnd and
    // goes to a later place in the row.
    const auto along = footingSizeAlong(shifted(grid[end], p.PosX, p.PosY), p.Angle, sizeAt(*sec, 0), sizeAt(*sec, 2),
                                        shifted(grid[0], p.PosX, p.PosY), shifted(grid[1], p.PosX, p.PosY));
    if (along) s.size = numberText(*along);
  }
  return s;
}

// Kept apart from Support because a footing is reported at an end even when a column or girder is
// what supports it there.
struct FootingAtEnd {
  bool present = false;
  FootingEnd hijk;
  std::string face, mark;
  std::int32_t id = 0;
};

std::optional<FootingAtEnd> footingAtEnd(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e,
                                         const model::start::SectionEntry& beam, std::size_t end, std::array<Point, 2> grid,
                                         std::array<Point, 2> ends) {
  FootingAtEnd out;
  if (e.footing[end] < 0) return out;
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& f = t->foundations.at(static_cast<std::size_t>(e.footing[end]));
  const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kFootingList, f.h.sectionIndex);
  if (!sec) return std::nullopt;
  out.present = true;
  out.mark = f.rec.Sect.Symbol;
  out.id = f.h.id;
  // Only an ordinary column gives a group name here; with a set-back column alone the name stays
  // empty.
  const std::string column =
      e.pillar[end] >= 0 ? t->pillars.at(static_cast<std::size_t>(e.pillar[end])).h.groupName : std::string();
  const std::size_t other = 1 - end;
  const double span =
      footingSpan(run.drawing, f.h.groupName, column, e.h.groupName, ends[end], ends[other], grid[other]).value_or(0);
  // The order follows the members of FootingEndInput. A footing without a level text is taken to
  // lie one storey height down: with a height of 3000 its level becomes -3000. A span that cannot
  // be measured enters as 0.
  const FootingEndInput in{leadingNumber(e.rec.Line.SL[end]),
                           sizeAt(beam, 1),
                           f.rec.Point.SL.empty() ? -fl.height : leadingNumber(f.rec.Point.SL),
                           sec->type,
                           sizeAt(*sec, 4),
                           sizeAt(*sec, 5),
                           span};
  out.hijk = footingEnd(in);
  // Unlike faceCode, index 0 is also looked up here; only a negative one leaves the face empty.
  if (const auto edge = footingFaceEdge(run.drawing, f.h.groupName, grid[0], grid[1]))
    if (const int index = f.rec.PModel[static_cast<std::size_t>(*edge) % f.rec.PModel.size()]; index >= 0)
      out.face = formCode(run.data, index);
  return out;
}

// The marks of the sleeves in the beam's group, from their group names ("15#id#code#mark").
std::vector<std::string> sleeveMarks(const platform::cad::Document& drawing, const std::string& group) {
  std::vector<std::string> out;
  for (const std::string& name : model::member::hostedGroups(drawing, group)) {
    if (out.size() == kSleeveMarks) break;
    // Groups of other kinds are passed over and take no sleeve place.
    if (name.rfind("15#", 0) != 0) continue;
    std::size_t at = 0;
    // Steps to the third '#'. In "15#7#A#M1" the finds land on 2, 4 and 6, and the text from 7 on
    // is "M1". The first search starts at 0 and later ones a character past the last hit, or the
    // same '#' would be found again. A name with fewer separators gives an empty mark that still
    // takes a place.
    for (int i = 0; i < 3 && at != std::string::npos; ++i) at = name.find('#', at + (i ? 1 : 0));
    out.push_back(at == std::string::npos ? std::string() : name.substr(at + 1));
  }
  return out;
}

}  // namespace

std::optional<std::string> beamLine(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e) {
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kBmList, e.h.sectionIndex);
  const auto crosps = static_cast<int>(run.tables.crosps.size());
  const auto lines = static_cast<int>(run.tables.blines.size());
  // These indexes are used unchecked further down, so both intersections and the grid line are
  // tested before anything is written.
  if (!section || e.h.crosp1 < 0 || e.h.crosp1 >= crosps || e.h.crosp2 < 0 || e.h.crosp2 >= crosps || e.h.line < 0 ||
      e.h.line >= lines)
    return std::nullopt;
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& r = e.rec;
  const bool steel = section->structureType == kSteelBeam;
  const double width = sizeAt(*section, 0), depth = sizeAt(*section, 1);
  // The grid points are the bare intersections; the ends add the beam's own offsets. Supports are
  // measured along the first, gaps and line offsets from the second.
  const std::array<Point, 2> grid{crospAt(run, e.h.crosp1), crospAt(run, e.h.crosp2)};
  const std::array<Point, 2> ends{shifted(grid[0], r.Line.EndX[0], r.Line.EndY[0]),
                                  shifted(grid[1], r.Line.EndX[1], r.Line.EndY[1])};

  LineFields f;
  memberHead(f, run, floor, e.h.id, r.Sect.KindCode, r.Sect.Symbol);
  f.add(std::to_string(lineDirection(run.tables, e.h.line)));
  f.add(std::to_string(e.run));
  f.add(std::to_string(e.runPos));
  for (const std::string& name : e.lineNames) f.add(name);
  f.add(e.h.xLabel);
  f.add(e.h.yLabel);
  f.add(numberText(beamDrawnLength(run.drawing, e.h.groupName, fl.markLayerNo)));
  for (std::size_t end = 0; end < 2; ++end)
    f.add(numberText(beamEndGap(run.drawing, e.h.groupName, fl.markLayerNo, ends[end]).value_or(0)));
  std::array<Support, 2> supports;
  for (std::size_t end = 0; end < 2; ++end) {
    const auto s = endSupport(run, floor, e, end, grid, ends);
    if (!s) return std::nullopt;
    supports[end] = *s;
    if (s->found) {
      for (const std::string* v : {&s->code, &s->mark, &s->size, &s->face}) f.add(*v);
    } else {
      // An end without support must still fill the four places written above, or all later values
      // would shift.
      f.empty(4);
    }
  }
  f.add(std::to_string(r.Line.OffDirect));
  // Offsets that cannot be worked out are written as 0, not left empty.
  const auto offsets = beamOffsets(run.tables.blines[static_cast<std::size_t>(e.h.line)], ends, r.Line.OffDirect, width);
  for (std::size_t end = 0; end < 2; ++end) f.add(numberText(offsets ? (*offsets)[end] : 0));
  f.add(r.Line.SL[0]);
  f.add(r.Line.SL[1]);

  std::array<FootingAtEnd, 2> footings;
  if (steel) {
    // Must match what the else branch writes: end types, footing values, haunches, slabs,
    // continuous footing, connections and formwork. A value added there has to be added to this
    // count too.
    f.empty(49);  // 31 to 79
  } else {
    for (std::size_t end = 0; end < 2; ++end) {
      const auto at = footingAtEnd(run, floor, e, *section, end, grid, ends);
      if (!at) return std::nullopt;
      footings[end] = *at;
    }
    f.add(std::to_string(r.EndSpType[0]));
    f.add(std::to_string(r.EndSpType[1]));
    for (const FootingAtEnd& at : footings) {
      if (!at.present) f.empty(4);
      else
        for (const std::string& v : at.hijk.hijk) f.add(v);
    }
    for (const auto& h : r.Haunch) {
      f.add(h.HncV);
      f.add(std::to_string(h.HncVType));
      f.add(h.HncVLen);
      f.add(h.HncH);
      f.add(std::to_string(h.HncHType));
      f.add(h.HncHLen);
      f.add(h.Bsbm);
    }
    f.add(std::to_string(r.ListPtn));
    f.add(r.Anc >= 0 ? std::to_string(r.Anc) : std::string());
    // Writes two values in either good case. False is kept for a slab that is there but has no
    // section, which gives up the row; no slab at all is a normal case.
    auto slab = [&](const std::vector<tbl::SlabCalcEntry>& list, int index, int sections) -> bool {
      if (index < 0) {
        f.empty(2);
        return true;
      }
      const tbl::SlabCalcEntry& s = list.at(static_cast<std::size_t>(index));
      const model::start::SectionEntry* sec = sectionAt(run.data, sections, s.h.sectionIndex);
      if (!sec) return false;
      f.add(s.rec.Sect.Symbol);
      f.add(numberText(platform::cad::geom::roundHalfEven(sizeAt(*sec, 0))));
      return true;
    };
    // The calls write as they are evaluated, so their order is the field order: left and right
    // floor slab, then left and right footing slab.
    if (!slab(t->floors, e.leftSlab, model::start::kFlrList) || !slab(t->floors, e.rightSlab, model::start::kFlrList) ||
        !slab(t->baseFloors, e.leftBaseSlab, model::start::kBsFlrList) ||
        !slab(t->baseFloors, e.rightBaseSlab, model::start::kBsFlrList))
      return std::nullopt;
    if (e.areaFooting >= 0) {
      const auto& a = t->areaFoundations.at(static_cast<std::size_t>(e.areaFooting));
      const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kContFootingList, a.h.sectionIndex);
      if (!sec) return std::nullopt;
      f.add(a.rec.Sect.KindCode + a.rec.Sect.Symbol);
      // The list reader already put the fourth size in place of the difference when it is given.
      f.add(numberText(sizeAt(*sec, 2) - sizeAt(*sec, 3)));
    } else {
      f.empty(2);
    }
    for (const std::string& v : {std::to_string(r.ConFlrPrec), std::to_string(r.ConFlr), std::to_string(r.ConFinf),
                                 r.ConFinfVal, std::to_string(r.ConBflrPrec), std::to_string(r.ConBflr),
                                 std::to_string(r.ConBinf), r.ConBinfVal})
      f.add(v);
    f.add(r.FixPlr[0]);
    f.add(r.FixPlr[1]);
    f.add(r.PModelTxt[0]);
    f.add(r.PModelTxt[1]);
    // As with footing slabs, 999 is written as the number in the third place, while the first two
    // places write their texts.
    f.add(r.PModel[2] == 999 ? std::string("999") : r.PModelTxt[2]);
  }
  // From here steel and concrete beams share the values again. A row whose switch is 0 writes four
  // empty values even if its other members hold something.
  for (std::size_t row = 0; row < 4; ++row) {
    if (r.MStrike[row] == 0) {
      f.empty(4);
      continue;
    }
    f.add(r.MStrikeThk[row]);
    f.add(r.MStrikeSide[row] == model::member::kTrue ? "1" : "0");
    f.add(r.MStrikeVal1[row]);
    f.add(r.MStrikeVal2[row]);
  }
  f.add(std::to_string(r.NoRebar));
  for (std::size_t row = 0; row < 5; ++row) {
    f.add(r.RfText[row]);
    f.add(r.RfRadi[row]);
    // The fourth row gives a pitch where the others give a number, in the same column.
    f.add(row == 3 ? r.RfSPitch : r.RfNum[row]);
    f.add(r.RfFix[row]);
  }
  if (steel) {
    // Stands for the two footing faces, one for each end.
    f.empty(2);
  } else {
    for (const FootingAtEnd& at : footings) f.add(at.present ? at.face : std::string());
  }
  // Cut-offs and plates are kept top-left, top-right, bottom-left, bottom-right.
  for (const std::size_t i : {0, 2, 1, 3}) f.add(r.CutOff[i]);
  // A value equal to kTrue is written as "1" whatever number it has; other values are written as
  // they are.
  f.add(r.TPlateTop == model::member::kTrue ? std::string("1") : std::to_string(r.TPlateTop));
  for (const std::size_t i : {0, 2, 1, 3}) f.add(std::to_string(r.TPlate[i]));
  static const char* const kEndMembers[] = {"C", "FG", "FB", "G", "B"};
  for (std::size_t i = 0; i < r.ConPModel.size(); ++i) {
    // Places 2 and 5 hold an index into the names above, so 3 gives "G" and 5 or more gives an
    // empty value. The other places hold a formwork index and go through formCode. A negative
    // value is empty in both cases.
    const int v = r.ConPModel[i];
    if (v < 0) f.add({});
    else if (i == 2 || i == 5) f.add(v < 5 ? kEndMembers[v] : "");
    else f.add(formCode(run.data, v));
  }
  f.add(r.Pbm[0]);
  f.add(r.Pbm[1]);
  if (steel) {
    f.empty(4);
  } else {
    for (const FootingAtEnd& at : footings) {
      // On a concrete beam an end without a footing writes type 0 and an empty mark, whereas a
      // steel beam leaves both empty.
      f.add(std::to_string(at.present ? at.hijk.endType : 0));
      f.add(at.mark);
    }
  }
  f.add(r.SumKai);
  f.add(r.TkPtn);
  f.add(r.Conc);
  const std::vector<std::string> sleeves = sleeveMarks(run.drawing, e.h.groupName);
  for (std::size_t i = 0; i < kSleeveMarks; ++i) f.add(i < sleeves.size() ? sleeves[i] : std::string());
  f.add(r.Kubun);
  for (const Support& s : supports) f.add(s.found ? idText(s.id) : std::string());
  if (steel) {
    // Four slab ids, the continuous footing's id and two footing ids, as the else branch writes
    // them.
    f.empty(7);  // 150 to 156
  } else {
    auto slabId = [&](const std::vector<tbl::SlabCalcEntry>& list, int index) {
      return index < 0 ? std::string() : idText(list.at(static_cast<std::size_t>(index)).h.id);
    };
    f.add(slabId(t->floors, e.leftSlab));
    f.add(slabId(t->floors, e.rightSlab));
    f.add(slabId(t->baseFloors, e.leftBaseSlab));
    f.add(slabId(t->baseFloors, e.rightBaseSlab));
    f.add(e.areaFooting < 0 ? std::string()
                            : idText(t->areaFoundations.at(static_cast<std::size_t>(e.areaFooting)).h.id));
    for (const FootingAtEnd& at : footings) f.add(at.present ? idText(at.id) : std::string());
  }
  for (const auto* group : {&r.ConKubunL, &r.ConKubunR})
    for (const std::string& v : *group) f.add(v);
  for (const std::string& v : r.ConKubunSub) f.add(v);
  f.add(r.TopCon);
  f.add(r.Jyoint[0]);
  f.add(r.Jyoint[1]);
  f.add(r.HPC[0]);
  f.add(r.HPC[1]);
  for (const std::string& v : r.Kousyo) f.add(v);
  if (steel) {
    // Four values of high formwork and two of slab contact.
    f.empty(6);
  } else {
    // The formwork follows the beam: a curved beam is measured along its centre arc, as its
    // footing-slab contact is.
    double length = 0;
    // Without a centre element the length stays 0 and the formwork is still worked out from it.
    if (const auto* c = beamCentre(run.drawing, e.h.groupName, fl.markLayerNo)) length = platform::cad::geom::elementLength(*c);
    const BeamHighFormwork high = beamHighFormwork(
        {fl.height, leadingNumber(r.Line.SL[0]), leadingNumber(r.Line.SL[1]), width, depth, section->type, length},
        run.border());
    for (const double v : {high.sideLength, high.sideHeight, high.bottomLength, high.bottomWidth}) f.add(numberText(v));
    BaseSlabContact contact;
    // A contact that cannot be measured falls back to the default one and does not give up the
    // row.
    if (!e.baseSlabs.empty()) contact = baseSlabContact(run, floor, e).value_or(contact);
    for (const double v : {contact.left, contact.right})
      f.add(v > 0 ? numberText(platform::cad::geom::roundOff(v, 0)) : std::string());
  }
  f.add(r.CalSpPls);
  return f.text;
}

// Completion and row writing are handed over as separate steps because beamLine takes a const run
// and reads the neighbour indexes from the entry without working them out itself.
bool BeamCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kBeam, &tbl::FloorSpartTable::beams, [&](int f, int i) { return completeBeam(run, f, i); },
      [&](int f, const auto& e) { return beamLine(run, f, e); }, result, misc);
}

}  // namespace planeditor::calc
