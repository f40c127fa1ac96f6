/*
 * Draws a column whose foot and head stand at two grid points, as one named group, and stores its
 * record with it. MakeSBPillarSpart serves a new placement: it checks the foot, takes an id and a
 * group head and fills a fresh record. PutSBPillarSpart serves an edit and finds the grid points
 * again from the numbers in the existing record. Both end in DrawSBPillar, which removes the old
 * group's figures only after the new record is written.
 */
#include "planeditor/model/member/sb_pillar.h"

#include <cmath>
#include <cstdio>

#include "planeditor/model/member/build_support.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

// A rectangular outline about its centre, from its lower left corner upwards.
std::vector<Point> corners(Point c, double b, double d) {
  // The first corner is repeated at the end to close the ring: b 400 and d 600 about (0, 0) give
  // (-200, -300), (-200, 300), (200, 300), (200, -300) and (-200, -300) again.
  const double l = c.x - b / 2, r = c.x + b / 2, t = c.y + d / 2, u = c.y - d / 2;
  return {{l, u}, {l, t}, {r, t}, {r, u}, {l, u}};
}

}  // namespace

bool DrawSBPillar(BuildContext& c, std::array<ElementNo, 2> points, int listIdx, SpSBPillarInf& record,
                  const std::string& oldGroup, const std::string& newGroup) {
  Document& d = c.drawing;
  const start::SectionEntry* entry = entryAt(c.data, start::kPlrList, listIdx);
  if (points[0] == 0 || points[1] == 0 || newGroup.size() <= 4 || newGroup.front() != '6' || !entry) return false;
  const std::vector<ElementNo> old = oldGroup.size() >= 5 ? oldFigures(d, oldGroup) : std::vector<ElementNo>{};
  const auto foot = GetCrospInf(d, points[0]);
  const auto head = GetCrospInf(d, points[1]);
  if (!foot || !head) return false;
  record.Point[0].PointNo = foot->PointNo;
  record.Point[1].PointNo = head->PointNo;
  // A type outside 1 to 6 is drawn as type 1, the rectangle, while 3 to 6 are refused: type 9
  // draws a rectangle, type 4 returns false.
  const int shape = entry->type >= 1 && entry->type <= 6 ? entry->type : 1;
  if (shape != 1 && shape != 2) return false;
  const double b = sizeAt(*entry, 0);
  const double dd = sizeAt(*entry, 2);

  Building bld(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = 4;
  attr.textFrameType = 0;
  attr.textHeight = attr.textWidth = 100;
  attr.textPosition = 7;
  // The marker and the hidden axis keep to the grid points g0 and g1; the outlines and the label
  // take the record's offsets, as f and h.
  const Point g0{foot->X, foot->Y}, g1{head->X, head->Y};
  const Point f{g0.x + record.Point[0].PosX, g0.y + record.Point[0].PosY};
  const Point h{g1.x + record.Point[1].PosX, g1.y + record.Point[1].PosY};
  setLayer(d, c.markLayer);
  if (!bld.add(d.addCircle(g0, 0.05))) return false;
  const ElementNo axis = bld.add(d.addLine(g0, g1));
  if (!axis) return false;
  d.setVisible(axis, false);

  setLayer(d, c.elementLayer());
  // The outline about its centre, turned past 1 degree; its corners (or a round column's side
  // points across the foot-to-head direction) as before any turn.
  auto outline = [&](Point centre, double angle, std::vector<Point>& ends) -> bool {
    ElementNo no = 0;
    if (shape == 1) {
      const auto pts = corners(centre, b, dd);
      // The closing point is left out, so a rectangle gets four joining lines and not a fifth on
      // top of the first.
      ends.assign(pts.begin(), pts.end() - 1);
      no = bld.add(d.addPoly(pts, true));
    } else {
      double e = geom::getVectAngle(f, h) - 90;
      if (e < 0) e += 360;
      ends = {geom::angPos(centre, e, b / 2), geom::angPos(centre, e, -b / 2)};
      no = bld.add(d.addCircle(centre, b / 2));
    }
    if (!no) return false;
    // The turn can give the figure another element number, so the building must swap the old
    // number for the new one before it hands out its list of drawn figures.
    if (std::abs(angle) > 1) {
      if (d.editMove({no}, centre, angle, 1, false, false, centre) != 1) return false;
      const ElementNo moved = d.updatedElements().front();
      if (moved == 0) return false;
      bld.replace(no, moved);
    }
    return true;
  };
  std::vector<Point> headEnds, footEnds;
  if (!outline(h, record.Point[1].Angle, headEnds)) return false;
  // Only the foot outline and the joining lines take line type 4, so the head must be drawn before
  // this and the type put back afterwards.
  const auto lineType = attr.lineType;
  attr.lineType = 4;
  if (!outline(f, record.Point[0].Angle, footEnds)) return false;
  for (std::size_t i = 0; i < headEnds.size() && i < footEnds.size(); ++i)
    if (!bld.add(d.addLine(headEnds[i], footEnds[i]))) return false;
  attr.lineType = lineType;
  setLayer(d, c.markLayer);
  if (!bld.add(d.addText(h, entry->kindCode + entry->mark))) return false;

  const auto id = idOfName(newGroup, 1);
  if (!id) return false;
  record.Sect.KindCode = entry->kindCode;
  record.Sect.Symbol = entry->mark;
  record.Sect.ListSize1 = b;
  record.Sect.ListSize2 = dd;
  if (!writeAll(c, bld.drawn(), kSBPillar, *id, record)) return false;
  bld.commit();
  d.remove(old);
  return true;
}

int MakeSBPillarSpart(BuildContext& c, SpPutInf& put) {
  Document& d = c.drawing;
  if (put.ListIdx < 0 || static_cast<std::size_t>(put.ListIdx) >= c.data.sections[start::kPlrList].size()) return -1;
  ConnectSpartList here;
  if (!GetBlnPointSpart(d, c.property, put.PointElm[0], {c.markLayer}, here, false)) return -1;
  if (here.PlrCnt > 0 || here.SBPlrCnt > 0) return 1;
  // The id is only proposed here; the counter moves on at commit, once the column is drawn, so a
  // failed placement uses up no number.
  const I4 id = c.counters.next(d, kSBPillar);
  if (id == 0) return -1;
  std::string name;
  if (!MakeSpGroupName(c.data, kSBPillar, id, put.ListIdx, name) || name.size() <= 4) return -1;
  if (!d.addGroupHead(name)) return -1;
  SpSBPillarInf r;
  r.Point = put.SBPoint;
  char rise[32];
  std::snprintf(rise, sizeof rise, "%.10g", put.PlegHigh);
  r.PlegHigh = rise;
  r.PModel.fill(-1);
  for (std::size_t i = 0; i < 3; ++i) r.Reinf.RfType[i] = -1;
  // The group head was added before the drawing, so a failure has to take it away again.
  if (!DrawSBPillar(c, put.PointElm, put.ListIdx, r, put.OldGroup, name)) {
    d.remove({d.groupElement(name)});
    return -1;
  }
  c.counters.commit(kSBPillar, id);
  put.GroupName = name;
  return 0;
}

int PutSBPillarSpart(BuildContext& c, SpEditInf& edit, const std::string& oldGroup, const std::string& newGroup) {
  // The record is edited in place: DrawSBPillar writes the point numbers and the section's code,
  // mark and sizes back into the caller's edit.
  SpSBPillarInf& r = edit.SBPillarEdit;
  const auto foot = GetCrospInf(c.drawing, 0, r.Point[0].PointNo);
  const auto head = GetCrospInf(c.drawing, 0, r.Point[1].PointNo);
  if (!foot || !head) return -1;
  return DrawSBPillar(c, {foot->ElmNo, head->ElmNo}, edit.ListIdx, r, oldGroup, newGroup) ? 0 : -1;
}

}  // namespace planeditor::model::member
