/*
 * Draws and stores the members that stand at a picked point: stairs marks, wall openings and
 * sleeves, with floor openings passed on to DrawOpenFlr. MakeOtherSpart starts a new member from a
 * fresh id, name, group head and record, while PutOtherSpart redraws one from an edited record.
 * Both end in the same Draw functions, which add figures under newGroup, write the record and then
 * remove the old figures. Openings and sleeves share drawHosted, which gets the carrying wall or
 * beam from readHost. Colours, text settings and the current layer are state of the drawing, so
 * they must be set before the figures that use them.
 */
#include "planeditor/model/member/other_members.h"

#include <cmath>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/floor_openings.h"
#include "planeditor/model/member/line_members.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using namespace build;
namespace geom = platform::cad::geom;

namespace {

constexpr const char* kFittingKindCode = "X";

// The id of a group name: the number between its first two "#".
std::optional<I4> idOf(const std::string& name) {
  const auto first = name.find('#');
  return first == std::string::npos ? std::nullopt : idOfName(name, first);
}

// The host's line as drawn: its two ends (grid points plus offsets), its section's half width,
// its group and, on an arc, the arc's centre.
struct HostLine {
  Point s, e;
  double half = 0;
  std::string group;
  I4 id = 0;
  // Borrowed from the drawing and null for a straight host. drawHosted copies the centre out of it
  // before adding figures and afterwards tests it for null only.
  const Element* arc = nullptr;
  I2 reverse = 0;
};

// R is the host's record type, SpBeamInf or SpWallInf, and must match kind. ReadSpUserArea leaves
// the host's record in the property's current slot, so the slot's earlier value is saved first and
// put back once the host's has been copied.
template <class R>
std::optional<HostLine> readHost(BuildContext& c, ElementNo host, int kind) {
  Document& d = c.drawing;
  const R saved = c.property.current<R>();
  I4 id = 0;
  if (ReadSpUserArea(d, c.property, host, kind, id) != 0) return std::nullopt;
  const R r = c.property.current<R>();
  c.property.current<R>() = saved;
  const auto a = GetCrospInf(d, 0, r.Line.PointNo[0]);
  const auto b = GetCrospInf(d, 0, r.Line.PointNo[1]);
  if (!a || !b) return std::nullopt;
  int idx = -1;
  if (!SpListSearch(c.data, kind, c.floor, r.Sect.KindCode, r.Sect.Symbol, idx) || idx < 0) return std::nullopt;
  const start::SectionEntry* entry = entryAt(c.data, *spSectionList(kind), idx);
  const Element* he = d.element(host);
  if (!entry || !he || he->group.empty()) return std::nullopt;
  HostLine h;
  // The offsets move the ends off the grid crossings: a crossing at X 6000 with EndX 150 gives an
  // end at 6150. The half width is half the section's first size, so 200 gives 100.
  h.s = {a->X + r.Line.EndX[0], a->Y + r.Line.EndY[0]};
  h.e = {b->X + r.Line.EndX[1], b->Y + r.Line.EndY[1]};
  h.half = sizeAt(*entry, 0) / 2;
  h.group = he->group;
  h.id = id;
  h.reverse = r.Line.Reverse;
  // The host's reference figures: its lines and arcs on the mark layer; an arc makes it curved.
  for (const ElementNo no : d.groupElements(h.group))
    if (const Element* f = d.element(no); f && f->layer == c.markLayer && f->type == ElementType::Arc) h.arc = f;
  return h;
}

// Shared by sleeves in beams and openings in walls. The record is filled in as the work proceeds,
// so after a false return it may already hold sizes from the list. For an opening by size entry
// stays null, so each use of it below depends on the kind.
template <class R>
bool drawHosted(BuildContext& c, int kind, ElementNo host, int listIdx, R& record, const std::string& oldGroup,
                const std::string& newGroup) {
  constexpr bool sleeve = std::is_same_v<R, SpSleeveInf>;
  Document& d = c.drawing;
  if (host == 0 || newGroup.empty()) return false;
  const start::SectionEntry* entry = nullptr;
  if (sleeve) {
    entry = entryAt(c.data, start::kSleeveList, listIdx);
    if (!entry) return false;
  } else if (kind == kOpenWallFits) {
    entry = entryAt(c.data, start::kFitList, listIdx);
    if (!entry) return false;
  }
  // Gathered before any new figure exists, because with oldGroup equal to newGroup a later query
  // would also return the new figures.
  std::vector<ElementNo> old;
  if (oldGroup.size() > 3) old = d.groupElements(oldGroup);
  Point p{record.PosX, record.PosY};
  double width = 0;
  if constexpr (sleeve) {
    record.SlvSize[0] = sizeAt(*entry, 0);
    width = record.SlvSize[0];
  } else {
    if (kind == kOpenWallFits) {
      // A fitting of type 13 counts its listed width twice: 900 in the list becomes an opening of
      // 1800. An opening by size skips this and keeps the caller's SpSize.
      record.SpSize[0] = sizeAt(*entry, 0) * (entry->type == 13 ? 2 : 1);
      record.SpSize[1] = sizeAt(*entry, 1);
      record.Sect.Symbol = entry->mark;
    }
    width = record.SpSize[0];
  }
  const auto hostLine = sleeve ? readHost<SpBeamInf>(c, host, kBeam) : readHost<SpWallInf>(c, host, kWall);
  if (!hostLine) return false;
  HostLine h = *hostLine;

  Building b(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = attr.textFrameColor = sleeve ? 10 : 9;
  attr.textHeight = attr.textWidth = 70;
  attr.textPosition = 1;
  attr.textFrameType = 4;
  setLayer(d, c.elementLayer());

  double along = 0;  // the direction of a straight host
  Point centre{};
  if (!h.arc) {
    // Example: a host from (0,0) to (6000,0) with half width 100, a pick at (2000,30) and width
    // 900. The foot is (2000,0), q1 and q2 lie at X 2450 and 1550, and the outline spans Y -100 to
    // 100. The first corner is repeated at the end of the list.
    if (const auto foot = geom::footOnLine(h.s, h.e, p)) p = foot->point;
    along = geom::getVectAngle(h.s, h.e);
    const Point q1 = geom::angPos(p, along, width / 2), q2 = geom::angPos(p, along, -width / 2);
    const std::vector<Point> corners{geom::angPos(q1, along + 90, h.half), geom::angPos(q2, along + 90, h.half),
                                     geom::angPos(q2, along - 90, h.half), geom::angPos(q1, along - 90, h.half),
                                     geom::angPos(q1, along + 90, h.half)};
    if (!b.add(d.addPoly(corners, true))) return false;
  } else {
    // The order of the ends matters from here on: q1 is sought between s and p, q2 between p and
    // e, and both arcs are given from a2 to a1. h is a copy, so the swap does not touch the host's
    // record.
    if (h.reverse != 0) std::swap(h.s, h.e);
    centre = h.arc->points[0];
    const double radius = geom::dist(centre, h.s);
    // Onto the host's circle along the radius through the point.
    if (geom::dist(centre, p) > 0) p = geom::angPos(centre, geom::getVectAngle(centre, p), radius);
    const auto q1 = geom::arcLenPointAry(centre, h.s, p, false, width / 2);
    const auto q2 = geom::arcLenPointAry(centre, p, h.e, true, width / 2);
    if (!q1 || !q2) return false;
    const double a1 = geom::getVectAngle(centre, *q1), a2 = geom::getVectAngle(centre, *q2);
    const Point c0 = geom::angPos(centre, a1, radius + h.half), c1 = geom::angPos(centre, a2, radius + h.half);
    const Point c2 = geom::angPos(centre, a2, radius - h.half), c3 = geom::angPos(centre, a1, radius - h.half);
    if (!b.add(d.addLine(c0, c3)) || !b.add(d.addArc(centre, radius + h.half, a2, a1)) ||
        !b.add(d.addLine(c1, c2)) || !b.add(d.addArc(centre, radius - h.half, a2, a1)))
      return false;
  }

  setLayer(d, c.markLayer);
  attr.textAngle = 0;
  Point m{};
  if (h.arc) {
    const double v = geom::getVectAngle(centre, {record.PosX, record.PosY});
    if (v > 180) attr.textPosition = 7;
    m = geom::angPos(p, v, h.half);
  } else {
    // A host direction more than one degree past 90 turns the text by 180 and flips the offset's
    // sign. At 135 the text stands at 315, and a sleeve's offset along 225, reversed, points to
    // 45, which is still 90 degrees on from the text's direction.
    double angle = along, sign = 1;
    // Labels read from below or from the right.
    if (along - 90 > 1) angle = along + 180, sign = -1;
    if (std::abs(along - 360) < 1) angle = 0;
    attr.textAngle = angle;
    // A sleeve's label clears the beam sideways by 100 more than its half width. An opening's
    // label first moves along the wall by the wall's half width and is shifted sideways by 100
    // further down.
    m = sleeve ? geom::angPos(p, along + 90, sign * (h.half + 100)) : geom::angPos(p, along, sign * h.half);
  }
  std::string text;
  if constexpr (sleeve) {
    text = entry->mark;
  } else {
    text = kind == kOpenWallSize ? "開口" : entry->mark;
    m = geom::angPos(m, geom::getVectAngle(m, h.e) + 90, 100);
  }
  if (!b.add(d.addText(m, text))) return false;

  const auto id = idOf(newGroup);
  if (!id) return false;
  if constexpr (sleeve) {
    record.Sect.KindCode = entry->kindCode;
    record.Sect.Symbol = entry->mark;
    record.Sect.ListSize1 = sizeAt(*entry, 0);
    record.Sect.ListSize2 = sizeAt(*entry, 1);
  } else {
    if (kind == kOpenWallSize) {
      record.Sect.Symbol.clear();
    } else {
      record.Sect.ListSize1 = sizeAt(*entry, 0);
      record.Sect.ListSize2 = sizeAt(*entry, 1);
    }
  }
  // PutOtherSpart finds the host again through this id, so it has to be in the record before
  // writeAll stores it.
  record.HostSpId = h.id;
  if (!writeAll(c, b.drawn(), kind, *id, record)) return false;
  // The member belongs to its host: its group goes inside the host's group.
  const ElementNo head = d.groupElement(newGroup);
  if (head == 0 || !d.setGroup(head, h.group)) return false;
  // With an unchanged name the head now carries the new figures and must stay. Under a new name
  // the old head goes together with its figures.
  if (!oldGroup.empty() && oldGroup != newGroup)
    if (const ElementNo oldHead = d.groupElement(oldGroup)) old.push_back(oldHead);
  // Old figures are removed after the last step that can fail, so each false return above leaves
  // them in the drawing.
  b.commit();
  d.remove(old);
  return true;
}

}  // namespace

// A kind added here also needs its own branch in MakeOtherSpart, whose final else treats whatever
// is left as a wall opening, and a case in PutOtherSpart.
bool isOtherKind(int kind) {
  return kind == kStairs || kind == kOpenWallSize || kind == kOpenWallFits || kind == kSleeve ||
         kind == kOpenBaseFloor || kind == kOpenFloor;
}

bool DrawStairs(BuildContext& c, int listIdx, SpStairsInf& record, const std::string& oldGroup,
                const std::string& newGroup) {
  Document& d = c.drawing;
  const start::SectionEntry* entry = entryAt(c.data, start::kStepList, listIdx);
  if (listIdx < 0 || !entry) return false;
  std::vector<ElementNo> old = oldFigures(d, oldGroup);
  Building b(d, newGroup);
  auto& attr = d.attributes();
  attr.lineColor = attr.textColor = 8;
  attr.textFrameType = 0;
  attr.textHeight = attr.textWidth = 100;
  attr.textPosition = 4;
  setLayer(d, c.elementLayer());
  const Point p{record.PosX, record.PosY};
  const double r = c.stairTextSize / 2;
  if (!b.add(d.addCircle(p, r))) return false;
  // State 0 draws the cross and becomes 1, 1 becomes 2, and other values stay as they are. The new
  // state reaches the record just before writeAll, so a failure while drawing leaves the record's
  // count alone.
  I2 state = record.StairState;
  if (state == 0) {
    const auto lineType = attr.lineType;
    attr.lineType = 9;
    for (const double angle : {45.0, 135.0}) {
      const Point a = geom::angPos(p, angle, r), e = geom::angPos(p, angle, -r);
      if (geom::dist(a, e) < 1 || !b.add(d.addLine(a, e))) return false;
    }
    attr.lineType = lineType;
    state = 1;
  } else if (state == 1) {
    state = 2;
  }
  setLayer(d, c.markLayer);
  if (!b.add(d.addText(p, entry->kindCode + entry->mark))) return false;
  // The fixed 2 stands where idOf would pass the position of the first "#", so this expects two
  // characters before it.
  const auto id = newGroup.size() > 3 ? idOfName(newGroup, 2) : std::nullopt;
  if (!id) return false;
  record.StairState = state;
  if (!writeAll(c, b.drawn(), kStairs, *id, record)) return false;
  b.commit();
  d.remove(old);
  return true;
}

bool DrawOpenWall(BuildContext& c, int kind, ElementNo host, int listIdx, SpOpenWallInf& record,
                  const std::string& oldGroup, const std::string& newGroup) {
  // drawHosted reads the list entry for every kind but the opening by size, and looks it up for
  // fittings and sleeves alone; another kind would reach a null entry.
  if (kind != kOpenWallSize && kind != kOpenWallFits) return false;
  return drawHosted(c, kind, host, listIdx, record, oldGroup, newGroup);
}

bool DrawSleeve(BuildContext& c, ElementNo host, int listIdx, SpSleeveInf& record, const std::string& oldGroup,
                const std::string& newGroup) {
  return drawHosted(c, kSleeve, host, listIdx, record, oldGroup, newGroup);
}

std::vector<std::string> hostedGroups(const Document& drawing, const std::string& hostGroup) {
  int kind = 0;
  I4 id = 0;
  std::vector<std::string> others;
  SplitSpGroupName(drawing, hostGroup, kind, id, nullptr, &others);
  return others;
}

// Returns 0, or -1 with put.GroupName unchanged. A negative ListIdx is refused for every kind,
// also for openings by size, which take their measures from put.
int MakeOtherSpart(BuildContext& c, int kind, SpPutInf& put) {
  if (!isOtherKind(kind) || put.ListIdx < 0) return -1;
  Document& d = c.drawing;
  const start::SectionEntry* entry = kind == kStairs   ? entryAt(c.data, start::kStepList, put.ListIdx)
                              : kind == kSleeve ? entryAt(c.data, start::kSleeveList, put.ListIdx)
                                                : entryAt(c.data, start::kFitList, put.ListIdx);
  if ((kind == kStairs || kind == kOpenWallFits || kind == kSleeve) && !entry) return -1;
  const I4 id = c.counters.next(d, kind);
  if (id == 0) return -1;
  std::string name;
  if (!MakeSpGroupName(c.data, kind, id, put.ListIdx, name) || name.size() <= 4) return -1;
  // The head must exist before drawing, since drawHosted looks it up to nest the new group in the
  // host's.
  if (!d.addGroupHead(name)) return -1;
  bool built = false;
  if (kind == kStairs) {
    SpStairsInf r;
    r.Sect.KindCode = entry->kindCode;
    r.Sect.Symbol = entry->mark;
    r.StepCon.fill(-1);
    r.LandCon.fill(-1);
    r.LandSide.fill(-1);
    r.PosX = put.PosX;
    r.PosY = put.PosY;
    built = DrawStairs(c, put.ListIdx, r, "", name);
  } else if (kind == kOpenBaseFloor || kind == kOpenFloor) {
    SpOpenFlrInf r;
    r.RfType = -1;
    r.PosX = put.PosX;
    r.PosY = put.PosY;
    r.OpSize = {put.SizeX, put.SizeY};
    r.Fop = put.PosCode;
    built = DrawOpenFlr(c, kind, put.HostElm, r, "", name);
  } else if (kind == kSleeve) {
    SpSleeveInf r;
    r.Sect.KindCode = entry->kindCode;
    r.Sect.Symbol = entry->mark;
    r.PosX = put.PosX;
    r.PosY = put.PosY;
    built = DrawSleeve(c, put.HostElm, put.ListIdx, r, "", name);
  } else {
    SpOpenWallInf r;
    if (entry) {
      r.Sect.KindCode = entry->kindCode;
      r.Sect.Symbol = entry->mark;
    } else if (kind == kOpenWallSize) {
      // An opening by size names no fitting; it carries the fittings' kind code, which its
      // record must hold, also on a plan without any fitting.
      r.Sect.KindCode = kFittingKindCode;
    }
    r.PosX = put.PosX;
    r.PosY = put.PosY;
    r.SpSize = {put.SizeX, put.SizeY};
    r.WopPosi = put.PosCode;
    r.Mesh.fill(-1);
    built = DrawOpenWall(c, kind, put.HostElm, put.ListIdx, r, "", name);
  }
  // The head added above is taken out again, and the id is not committed to the counters unless
  // the member was built.
  if (!built) {
    d.remove({d.groupElement(name)});
    return -1;
  }
  c.counters.commit(kind, id);
  put.GroupName = name;
  return 0;
}

int PutOtherSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                  const std::string& newGroup) {
  SpartInf host;
  switch (kind) {
    case kStairs: return DrawStairs(c, edit.ListIdx, edit.StairsEdit, oldGroup, newGroup) ? 0 : -1;
    case kOpenWallSize:
    case kOpenWallFits: {
      SpOpenWallInf& r = edit.OpenWallEdit;
      if (!GetSpartInf(c.drawing, c.property, 0, r.HostSpId, kWall, host, c.index)) return -1;
      // The names are looked up afresh from the edited indexes, so that the stored text and index
      // agree. OpenText is renewed from RfType in the same way below.
      for (std::size_t i = 0; i < 2; ++i) r.MeshName[i] = masterText(c.data, start::kMeshList, r.Mesh[i]);
      return DrawOpenWall(c, kind, host.ElmNo, edit.ListIdx, r, oldGroup, newGroup) ? 0 : -1;
    }
    case kOpenBaseFloor:
    case kOpenFloor: {
      SpOpenFlrInf& r = edit.OpenFlrEdit;
      if (!GetSpartInf(c.drawing, c.property, 0, r.HostSpId, kind == kOpenFloor ? kFloor : kBaseFloor, host, c.index))
        return -1;
      r.OpenText = masterText(c.data, start::kBarList, r.RfType);
      return DrawOpenFlr(c, kind, host.ElmNo, r, oldGroup, newGroup) ? 0 : -1;
    }
    case kSleeve:
      GetSpartInf(c.drawing, c.property, 0, edit.SleeveEdit.HostSpId, kBeam, host, c.index);
      return DrawSleeve(c, host.ElmNo, edit.ListIdx, edit.SleeveEdit, oldGroup, newGroup) ? 0 : -1;
    default: return -1;
  }
}

}  // namespace planeditor::model::member
