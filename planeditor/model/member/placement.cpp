/*
 * Builds and rewrites members on the current storey's layers, and finds grid intersections and the
 * members already standing at them. MakeSpart and PutSpart pick a builder by kind; footings and
 * columns are built here, through one shared template, and other kinds go to their own modules. A
 * new point member passes through the intersection lookup, the occupancy check, an id, a name and
 * a group head before drawing starts. The intersection's point id, stored in each member's record,
 * ties the two together: builders write it and the occupancy search compares it.
 */
#include "planeditor/model/member/placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member/sb_pillar.h"
#include "planeditor/model/member/slab.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;

using namespace build;

namespace {

// An element whose layer number has no layer information counts as not on the layer.
bool onCrossLayer(const Document& d, const Element& e) {
  const auto layer = d.layerInfo(e.layer);
  return layer && layer->name == kCrossPointLayer;
}

// The ring is closed and runs clockwise from the upper left corner, so its first edge is the top
// one.
std::vector<Point> rectangle(Point c, double b, double dd) {
  const double l = c.x - b / 2, r = c.x + b / 2, t = c.y + dd / 2, u = c.y - dd / 2;
  return {{l, t}, {r, t}, {r, u}, {l, u}, {l, t}};
}

}  // namespace

// Here b is the width along X and dd along Y, while a and bb are the cuts. Shape 5 with b = dd =
// 1000, a = 300, bb = 200 about (0, 0) gives (-500, 500), (200, 500), (500, 300), (500, -500),
// (-500, -500) and the first point again. Types 4 and 6 have no outline and give nullopt.
std::optional<std::vector<Point>> footingOutline(int shape, Point c, double b, double dd, double a, double bb) {
  const double l = c.x - b / 2, r = c.x + b / 2, t = c.y + dd / 2, u = c.y - dd / 2;
  switch (shape) {
    case 1:
    case 2: return rectangle(c, b, dd);
    case 3: return std::vector<Point>{{l, t}, {r, u}, {l, u}, {l, t}};
    case 5: return std::vector<Point>{{l, t}, {r - a, t}, {r, t - bb}, {r, u}, {l, u}, {l, t}};
    case 7:
      // In shapes 7 and 9, a is the length of the flat top edge, not the width cut off a corner as
      // in shapes 5 and 10.
      return std::vector<Point>{{c.x - a / 2, t}, {c.x + a / 2, t}, {r, t - bb}, {r, u},
                                {l, u},           {l, t - bb},      {c.x - a / 2, t}};
    case 8: {
      // A triangle with its three corners cut: b is the full width and a the length of each cut.
      // The cuts may meet but not overlap, so b = 1000 allows a up to 500.
      if (b - a < 1 || a > b - a) return std::nullopt;
      namespace geom = platform::cad::geom;
      // The height between the two horizontal edges, not that of the uncut triangle: b = 1000, a =
      // 200 gives 800 * 0.866 = 692.8, and the outline is centred on half of it.
      const double h = (b - a) * std::sqrt(3.0) / 2;
      const Point s{c.x - b / 2, c.y - h / 2};
      const Point p0 = geom::angPos(s, 60, b - a);
      const Point p1{p0.x + a, p0.y};
      // The length 2a - b is zero or negative here, so the step at 120 degrees runs backwards,
      // down and to the right: with b = 1000, a = 200 it is -600 and leads from (100, 346.4) to
      // (400, -173.2) about the centre.
      const Point p2 = geom::angPos(p1, 120, 2 * a - b);
      const Point p3{s.x + b - a, s.y};
      const Point p4{s.x + a, s.y};
      const Point p5 = geom::angPos(s, 60, a);
      return std::vector<Point>{p0, p1, p2, p3, p4, p5, p0};
    }
    case 9:
      return std::vector<Point>{{c.x - a / 2, t}, {c.x + a / 2, t}, {r, c.y}, {c.x + a / 2, u},
                                {c.x - a / 2, u}, {l, c.y},         {c.x - a / 2, t}};
    case 10:
      return std::vector<Point>{{l + a, t}, {r - a, t}, {r, t - bb}, {r, u + bb}, {r - a, u},
                                {l + a, u}, {l, u + bb}, {l, t - bb}, {l + a, t}};
    default: return std::nullopt;
  }
}

namespace {

// The point members share their build but for the outline and its turn.
template <class R>
bool drawPointMember(BuildContext& c, int kind, ElementNo crossElm, int listIdx, R& record,
                     const std::string& oldGroup, const std::string& newGroup) {
  // Checks its input, draws the grid mark, the outline and the label, writes the record to them
  // and only then removes the old figures. The group head of newGroup is made by the callers
  // before this runs.
  Document& d = c.drawing;
  const int list = kind == kFoundation ? start::kFootingList : start::kPlrList;
  // An override entry wins over the list, and listIdx is then not looked at.
  const start::SectionEntry* entry = c.sectionOverride ? c.sectionOverride : entryAt(c.data, list, listIdx);
  const char lead = kind == kFoundation ? '1' : '5';
  if (crossElm == 0 || newGroup.size() <= 4 || newGroup.front() != lead || !entry) return false;
  const bool noteOld = kind == kFoundation ? oldGroup.size() > 4 : !oldGroup.empty();
  // Gathered before anything new is drawn: a rewrite may keep its group name, and a later search
  // of that group would find the new figures too and remove them.
  const std::vector<ElementNo> old = noteOld ? oldFigures(d, oldGroup) : std::vector<ElementNo>{};
  const auto cross = GetCrospInf(d, crossElm);
  if (!cross) return false;
  // This id is what GetBlnPointSpart compares, so it is taken from the intersection itself,
  // whatever the record held before.
  record.Point.PointNo = cross->PointNo;

  Building b(d, newGroup);
  auto& attr = d.attributes();
  // attr refers to the drawing's own current attributes, so these settings must come before the
  // figures they are meant for.
  attr.lineColor = attr.textColor = kind == kFoundation ? 0 : 4;
  attr.textFrameType = 0;
  attr.textHeight = attr.textWidth = 100;
  attr.textPosition = kind == kFoundation ? 1 : 7;

  const Point g{cross->X, cross->Y};
  const Point centre{g.x + record.Point.PosX, g.y + record.Point.PosY};
  setLayer(d, c.markLayer);
  // The small circle marks the grid point, not the member's centre. With PosX = 300 the outline
  // moves 300 away, yet the occupancy search, which looks within 1 of the grid point for a circle
  // of this size, still finds the member.
  if (!b.add(d.addCircle(g, 0.05))) return false;

  setLayer(d, c.elementLayer());
  const double bx = sizeAt(*entry, 0);
  // Column entries keep the Y width third; footing entries keep the cut sizes at three and five.
  const double dy = sizeAt(*entry, 2);
  ElementNo outline = 0;
  if (kind == kFoundation) {
    // Types outside 1 to 10 are drawn as rectangles, while 4 and 6 are kept and fail in
    // footingOutline.
    const int shape = entry->type >= 1 && entry->type <= 10 ? entry->type : 1;
    const auto points = footingOutline(shape, centre, bx, dy, sizeAt(*entry, 1), sizeAt(*entry, 3));
    if (!points) return false;
    outline = b.add(d.addPoly(*points, true));
    if (!outline) return false;
    const bool mirror = record.Point.Reverse == 1;
    // Turning and mirroring are done about the shifted centre, so the offset stays as given.
    if (record.Point.Angle != 0 || mirror) {
      if (d.editMove({outline}, centre, record.Point.Angle, 1, mirror, false, centre) != 1) return false;
      const ElementNo moved = d.updatedElements().front();
      if (moved == 0) return false;
      // The move reports its result as an updated element. The building must hold that number,
      // because the record is written to the elements in b.drawn().
      b.replace(outline, moved);
      outline = moved;
    }
  } else {
    // Types outside 1 to 6 are drawn as rectangles; 3 to 6 are kept and fail below.
    const int shape = entry->type >= 1 && entry->type <= 6 ? entry->type : 1;
    if (shape == 1) {
      outline = b.add(d.addPoly(rectangle(centre, bx, dy), true));
      if (outline && record.Point.Angle > 1 &&
          d.editMove({outline}, centre, record.Point.Angle, 1, false, false, centre) != 1)
        return false;
    } else if (shape == 2) {
      // A round column takes its diameter from the first size; the second does not shape it but is
      // still recorded.
      outline = b.add(d.addCircle(centre, bx / 2));
    } else {
      return false;
    }
    if (!outline) return false;
  }

  // The label belongs on the mark layer with the grid circle, so the layer is switched back after
  // the outline.
  setLayer(d, c.markLayer);
  if (!b.add(d.addText(centre, entry->kindCode + entry->mark))) return false;

  const auto id = idOfName(newGroup, 1);
  if (!id) return false;
  // The record repeats the section's code, mark and sizes as drawn, and must be complete before
  // writeAll stores it.
  record.Sect.KindCode = entry->kindCode;
  record.Sect.Symbol = entry->mark;
  record.Sect.ListSize1 = bx;
  record.Sect.ListSize2 = dy;
  if (!writeAll(c, b.drawn(), kind, *id, record)) return false;
  b.commit();
  // Removing the old figures comes last, so a failure at any earlier step returns with them still
  // in the drawing.
  d.remove(old);
  return true;
}

}  // namespace

// A non-zero element decides alone and pointId is ignored; otherwise the first point element that
// carries the id and passes the same tests is taken.
std::optional<CrospInf> GetCrospInf(const Document& drawing, ElementNo element, I4 pointId) {
  auto fromElement = [&](ElementNo no, const Element& e) -> std::optional<CrospInf> {
    if (e.type != ElementType::Point || e.points.empty() || !onCrossLayer(drawing, e)) return std::nullopt;
    const auto& area = e.userArea;
    // The type and layer are not enough: the element's data must start with kind 1 and hold a
    // point id other than 0.
    if (area.i2(0) != 1 || area.i4(2) == 0) return std::nullopt;
    return CrospInf{no, area.i4(2), e.points[0].x, e.points[0].y, area.i2(8), area.i2(6)};
  };
  if (element != 0) {
    const Element* e = drawing.element(element);
    return e ? fromElement(element, *e) : std::nullopt;
  }
  if (pointId == 0) return std::nullopt;
  for (const auto& [no, e] : drawing.elementMap())
    if (e.type == ElementType::Point && e.userArea.i4(2) == pointId)
      if (auto c = fromElement(no, e)) return c;
  return std::nullopt;
}

bool GetBlnPointSpart(const Document& drawing, SpProperty& property, ElementNo crossElm,
                      const std::vector<int>& markLayers, ConnectSpartList& list, bool collect) {
  // Emptied first, so a caller that gets false finds no counts from an earlier search.
  list = ConnectSpartList{};
  const auto cross = GetCrospInf(drawing, crossElm);
  if (!cross) return false;
  const Point p{cross->X, cross->Y};
  auto note = [&](std::vector<ElementNo>& to, int& count, ElementNo no) {
    ++count;
    if (collect) to.push_back(no);
  };
  // The box only narrows the search; the distance tests below decide, since an element near the
  // box may still miss the point.
  for (const ElementNo no : drawing.elementsNear(Rect{p.x - 1, p.y - 1, p.x + 1, p.y + 1})) {
    const Element* e = drawing.element(no);
    if (!e || std::find(markLayers.begin(), markLayers.end(), e->layer) == markLayers.end()) continue;
    bool ends = false;
    if (e->type == ElementType::Circle) {
      // Accepts radii up to 0.15, so the 0.05 grid marks pass while a column's round outline of
      // ordinary size does not.
      if (std::abs(e->radius - 0.05) > 0.1) continue;
      if (platform::cad::geom::dist(e->points[0], p) > 1) continue;
    } else if (e->type == ElementType::Line) {
      const Point a = e->points[0], b = e->points[1];
      namespace geom = platform::cad::geom;
      // An end within 1 of the point counts as ending there; otherwise the line must pass within 1
      // of it.
      ends = geom::dist(a, p) < 1 || geom::dist(b, p) < 1;
      if (!ends && geom::segmentDistance(a, b, p) > 1) continue;
    } else if (e->type == ElementType::Arc) {
      namespace geom = platform::cad::geom;
      const Point c = e->points[0];
      const Point a = geom::angPos(c, e->startAngle, e->radius), b = geom::angPos(c, e->endAngle, e->radius);
      ends = geom::dist(a, p) < 1 || geom::dist(b, p) < 1;
      const double span = geom::normalizeDeg(e->endAngle - e->startAngle);
      // Measuring both angles from the start handles arcs across 0 degrees: from 350 to 20 the
      // span is 30, so a point at 5 lies 15 along and is within, while one at 340 lies 350 along
      // and is not.
      const bool within = geom::normalizeDeg(geom::getVectAngle(c, p) - e->startAngle) <= span;
      if (!ends && (std::abs(geom::dist(c, p) - e->radius) > 1 || !within)) continue;
    } else {
      continue;
    }
    const int kind = e->userArea.i2(0);
    if (kind != kFoundation && kind != kAreaFoundation && (kind < kPillar || kind > kParapet)) continue;
    // The grid point ids stand at fixed places of the record (footings and columns at 6, a
    // set-back column's foot and head at 6 and 26), so the lookup reads them without decoding
    // the whole record; a figure without a member id is no member.
    if (e->userArea.i4(2) == 0) continue;
    // Index 0 is for figures ending at the point, 1 for those passing through it.
    const int at = ends ? 0 : 1;
    switch (kind) {
      case kFoundation:
        if (e->userArea.i4(6) == cross->PointNo) note(list.FndElm, list.FndCnt, no);
        break;
      case kPillar:
        if (e->userArea.i4(6) == cross->PointNo) note(list.PlrElm, list.PlrCnt, no);
        break;
      case kSBPillar: {
        // A set-back column is found by its circle at the foot and by its line at the head, each
        // compared with its own point id and counted apart.
        if (e->type == ElementType::Circle && e->userArea.i4(6) == cross->PointNo)
          note(list.SBPlrElm, list.SBPlrCnt, no);
        if (e->type == ElementType::Line && e->userArea.i4(26) == cross->PointNo)
          note(list.SBPlr2Elm, list.SBPlr2Cnt, no);
        break;
      }
      case kBeam:
        if (e->type != ElementType::Circle) note(list.BmElm[at], list.BmCnt[at], no);
        break;
      case kWall:
        if (e->type != ElementType::Circle) note(list.WlElm[at], list.WlCnt[at], no);
        break;
      case kAreaFoundation:
        if (e->type != ElementType::Circle) note(list.AFndElm[at], list.AFndCnt[at], no);
        break;
      case kParapet:
        if (e->type != ElementType::Circle) note(list.ParaElm[at], list.ParaCnt[at], no);
        break;
      default: break;
    }
  }
  return true;
}

bool DrawFoundation(BuildContext& c, ElementNo crossElm, int listIdx, SpFoundationInf& record,
                    const std::string& oldGroup, const std::string& newGroup) {
  return drawPointMember(c, kFoundation, crossElm, listIdx, record, oldGroup, newGroup);
}

bool DrawPillar(BuildContext& c, ElementNo crossElm, int listIdx, SpPillarInf& record, const std::string& oldGroup,
                const std::string& newGroup) {
  return drawPointMember(c, kPillar, crossElm, listIdx, record, oldGroup, newGroup);
}

int MakeSpart(BuildContext& c, int kind, SpPutInf& put) {
  if (isLineMember(kind)) return MakeLineSpart(c, kind, put);
  if (isOtherKind(kind)) return MakeOtherSpart(c, kind, put);
  if (kind == kSBPillar) return MakeSBPillarSpart(c, put);
  if (isSlabKind(kind)) return MakeAreaSpart(c, kind, put);
  // From here on only footings and columns remain.
  if (kind != kFoundation && kind != kPillar) return -1;
  if (kind == kPillar && !c.sectionOverride &&
      (put.ListIdx < 0 || static_cast<std::size_t>(put.ListIdx) >= c.data.sections[start::kPlrList].size()))
    return -1;
  ConnectSpartList here;
  // Only the current mark layer is searched, and only the counts are needed.
  if (!GetBlnPointSpart(c.drawing, c.property, put.CrossElm, {c.markLayer}, here, false)) return -1;
  // A footing is refused only by another footing, so a footing and a column can share a point. A
  // column is refused by a column or by the foot of a set-back column, but not by the head of one.
  if (kind == kFoundation && here.FndCnt > 0) return 1;
  if (kind == kPillar && (here.PlrCnt > 0 || here.SBPlrCnt > 0)) return 1;
  // The id is only looked up here and committed after the build, so a failed placement does not
  // use it up.
  const I4 id = c.counters.next(c.drawing, kind);
  if (id == 0) return -1;
  std::string name;
  if (c.sectionOverride)
    name = spNamePrefix(kind, id) + c.sectionOverride->kindCode + "#" + c.sectionOverride->mark;
  else if (!MakeSpGroupName(c.data, kind, id, put.ListIdx, name))
    return -1;
  if (name.size() <= 4) return -1;
  if (!c.drawing.addGroupHead(name)) return -1;
  bool built = false;
  if (kind == kFoundation) {
    SpFoundationInf r;
    r.Point = put.Point;
    r.PModel.fill(-1);
    built = DrawFoundation(c, put.CrossElm, put.ListIdx, r, "", name);
  } else {
    SpPillarInf r;
    r.Point = put.Point;
    r.PModel.fill(-1);
    for (int i = 0; i < 3; ++i) r.Reinf.RfType[static_cast<std::size_t>(i)] = -1;
    built = DrawPillar(c, put.CrossElm, put.ListIdx, r, "", name);
  }
  // The head was added before the build, so a failed build must take it away again.
  if (!built) {
    c.drawing.remove({c.drawing.groupElement(name)});
    return -1;
  }
  c.counters.commit(kind, id);
  put.GroupName = name;
  return 0;
}

int PutSpart(BuildContext& c, int kind, SpEditInf& edit, I2 keepEnds, I2 newMember) {
  if (kind != kFoundation && kind != kPillar && kind != kSBPillar && !isLineMember(kind) && !isOtherKind(kind) &&
      !isSlabKind(kind))
    return -1;
  // A new member gets its id and both names here, while a rewrite keeps the id in its old name and
  // only derives the name anew from the section.
  if (newMember != 0) {
    const I4 id = c.counters.next(c.drawing, kind);
    if (id == 0) return -1;
    c.counters.commit(kind, id);
    std::string name;
    if (!MakeSpGroupName(c.data, kind, id, edit.ListIdx, name) || name.size() < 5) return -1;
    edit.GroupName = edit.NewGroupName = name;
  } else {
    int k = 0;
    I4 id = 0;
    // The kind read from the name is not used; the caller's kind decides the builder and the new
    // name.
    if (!SplitSpGroupName(c.drawing, edit.GroupName, k, id)) return -1;
    if (c.sectionOverride && isLineMember(kind))
      edit.NewGroupName = spNamePrefix(kind, id) + c.sectionOverride->kindCode + "#" + c.sectionOverride->mark;
    else if (!MakeSpGroupName(c.data, kind, id, edit.ListIdx, edit.NewGroupName))
      return -1;
  }
  if (edit.NewGroupName.empty()) return -1;
  const std::string& oldName = edit.GroupName;
  const std::string& newName = edit.NewGroupName;
  // Remembers whether the head is new: a rewrite under an unchanged name uses the existing head,
  // which must survive a failed build.
  const bool madeHead = c.drawing.groupElement(newName) == 0;
  if (madeHead && !c.drawing.addGroupHead(newName)) return -1;
  // An empty old name tells the builders there are no earlier figures to remove.
  const std::string old = newMember != 0 ? std::string() : oldName;
  bool built = false;
  if (isLineMember(kind)) {
    // The context is shared with the caller, so its setting is put back after the build, whether
    // that succeeded or not.
    const I2 keep = c.keepLineEnds;
    c.keepLineEnds = newMember != 0 ? 0 : keepEnds;
    built = PutLineSpart(c, kind, edit, old, newName) == 0;
    c.keepLineEnds = keep;
  } else if (isOtherKind(kind)) {
    built = PutOtherSpart(c, kind, edit, old, newName) == 0;
  } else if (kind == kSBPillar) {
    built = PutSBPillarSpart(c, edit, old, newName) == 0;
  } else if (isSlabKind(kind)) {
    built = PutAreaSpart(c, kind, edit, old, newName) == 0;
  } else if (kind == kFoundation) {
    SpFoundationInf& r = edit.FndEdit;
    // The edit record knows its intersection only by point id, so the element is searched for; if
    // none is found, the build counts as failed.
    const auto cross = GetCrospInf(c.drawing, 0, r.Point.PointNo);
    if (cross) built = DrawFoundation(c, cross->ElmNo, edit.ListIdx, r, old, newName);
  } else {
    SpPillarInf& r = edit.PillarEdit;
    const auto cross = GetCrospInf(c.drawing, 0, r.Point.PointNo);
    // The texts are looked up again from their indices before drawing, because drawing writes the
    // record to the figures.
    for (std::size_t i = 0; i < 4; ++i) r.PModelTxt[i] = masterText(c.data, start::kFormList, r.PModel[i]);
    for (std::size_t i = 0; i < 5; ++i) r.Reinf.RfText[i] = masterText(c.data, start::kBarList, r.Reinf.RfType[i]);
    if (cross) built = DrawPillar(c, cross->ElmNo, edit.ListIdx, r, old, newName);
  }
  if (!built) {
    if (madeHead) c.drawing.remove({c.drawing.groupElement(newName)});
    return -1;
  }
  // A new section renamed the member: its old head goes with its figures.
  if (!old.empty() && old != newName && c.drawing.groupElements(old).empty())
    if (const ElementNo head = c.drawing.groupElement(old)) c.drawing.remove({head});
  return 0;
}

}  // namespace planeditor::model::member
