// Making, deleting and moving grid lines, auxiliary lines, points and names.
#include <algorithm>
#include <cmath>
#include <set>

#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

constexpr int kGridColor = 11;
constexpr int kAuxColor = 16;
constexpr int kEarthworkColor = 6;
constexpr double kNameTextSize = 200;

}  // namespace

void GridOps::setCurrentLayer(int layer) {
  if (layer < 0) return;
  const auto info = doc_->layerInfo(layer);
  if (!info) return;
  // Naming the layer current with all flags on, as new grid elements must be seen; the header
  // is only touched when something changes.
  if (doc_->currentLayer() != layer || !info->visible || !info->usable) {
    // A header change: the elements the index filed are as they were.
    const bool current = !index_.stale();
    // Staleness has to be read before this call, because afterwards it could not be told whether
    // the index was already behind. An index that was stale must stay so.
    doc_->setLayerInfo(layer, info->name, true, true, true);
    if (current) index_.keepCurrent();
  }
}

void GridOps::setGridAttributes() {
  setCurrentLayer(gridLayer_);
  auto& a = doc_->attributes();
  a.lineColor = kGridColor;
  a.lineType = static_cast<std::int16_t>(settings_.blineType);
  a.lineWidth = 0;
}

void GridOps::setAuxAttributes(bool moved) {
  setCurrentLayer(auxLayer_);
  auto& a = doc_->attributes();
  // A moved line takes the ordinary auxiliary colour even while earthwork is set.
  a.lineColor = static_cast<std::int16_t>(earthwork && !moved ? kEarthworkColor : kAuxColor);
  a.lineType = static_cast<std::int16_t>(settings_.subBlineType);
  a.lineWidth = 0;
}

ElementNo GridOps::addLine(Point a, Point b) {
  // The index is prepared before the drawing changes and told of the element afterwards. The other
  // methods that change elements keep the same order; a change without its touch would leave the
  // index behind the drawing.
  index_.prepare();
  const ElementNo no = doc_->addLine(a, b);
  touch(no);
  return no;
}

bool GridOps::removeElements(const std::vector<ElementNo>& numbers) {
  index_.prepare();
  doc_->remove(numbers);
  for (const ElementNo no : numbers) touch(no);
  return true;
}

bool GridOps::resetBline(bool deleteElements) {
  Batch batch(*doc_);
  if (deleteElements) {
    const auto ref = doc_->layerInfo(std::string(kReferenceLayer));
    // Numbers are collected first, since removing elements while walking the element map would
    // disturb the walk. Elements on the reference layer stay; if the drawing has no such layer,
    // everything goes.
    std::vector<ElementNo> doomed;
    for (const auto& [no, e] : doc_->elementMap())
      if (!ref || e.layer != ref->number) doomed.push_back(no);
    index_.prepare();
    doc_->remove(doomed);
    for (const ElementNo no : doomed) touch(no);
  }
  model_.reset();
  batch.keep = true;
  return true;
}

// Dispatches on kind and fills in the record as it goes: missing end points are created here and
// their ids written to endPoints before makeHline reads them. A kind that matches no branch
// returns the default result with nothing made.
Made GridOps::makeBline(int kind, BlineRecord& record) {
  Made out;
  std::vector<ElementNo> newEnds;
  if (kind == kAuxTwoPoint || kind == kAuxArc) {
    if (record.endPoints[0] == 0 && record.endPoints[1] == 0) {
      // Ends less than 1 apart in both x and y are refused, as they would share one point and
      // leave no line to draw.
      if (std::abs(record.endX[0] - record.endX[1]) < 1 && std::abs(record.endY[0] - record.endY[1]) < 1) {
        out.code = 0;
        return out;
      }
      for (int end = 0; end < 2; ++end) {
        const Point at{record.endX[end], record.endY[end]};
        int id = 0;
        // An existing point within 1 of the end is reused, so lines meeting there refer to the
        // same id. Only points made in this call go into newEnds, which keeps the clean-up on
        // failure away from points that were there before.
        for (const ElementNo p : pointsNear(at, 1))
          if (const auto c = getCrospInf(p); c && geom::dist({c->x, c->y}, at) < 1) {
            id = c->id;
            break;
          }
        if (id == 0) {
          int link = kLinkOther, cls = kClassAux;
          ElementNo made = 0;
          if (makeCrosp(at, link, cls, made) != 0 || made == 0) {
            removeElements(newEnds);
            return out;
          }
          newEnds.push_back(made);
          id = getCrospInf(made)->id;
        }
        record.endPoints[static_cast<std::size_t>(end)] = id;
      }
    }
  }
  if (kind == kXLine || kind == kYLine) {
    // resetBline empties the drawing before the grid is known to be makeable, so both steps sit in
    // one batch that is kept only when the grid is complete.
    Batch batch(*doc_);
    if (!resetBline(true) || !makeGridLines(record)) return out;
    batch.keep = true;
    out = {true, 0, {}};
  } else if (kind == kAuxName) {
    std::array<ElementNo, 2> texts{};
    if (!makeBlineName(record.namedId, record.namedKind, record.name, &texts)) return out;
    out = {true, 0, texts};
  } else if (kind >= kAuxAlongY && kind <= kAuxArc) {
    // makeHline may change the kind, and the copy keeps that change from altering which branch is
    // being handled here.
    int k = kind;
    ElementNo line = 0;
    out.code = makeHline(k, record, line);
    // Code 1 without an element means an equal line already stood there and nothing was drawn, so
    // the end points created for it go again.
    if (out.code == 1 && line == 0) {
      removeElements(newEnds);
      out.ok = false;
      return out;
    }
    // A failed line is not reported as made.
    out.ok = out.code == 0 && line != 0;
    out.elements = {line, 0};
    if (out.code == -1) removeElements(newEnds);
  } else if (kind == kPoint) {
    int link = record.pointLink, cls = record.pointClass;
    ElementNo point = 0;
    out.code = makeCrosp({record.endX[0], record.endY[0]}, link, cls, point);
    out.ok = out.code == 0;
    out.elements = {point, 0};
  }
  return out;
}

bool GridOps::makeGridLines(const BlineRecord& r) {
  // Each position needs a name, and surplus names are ignored. The positions must be in ascending
  // order, because front and back are taken as the outer edges of the grid below.
  if (r.xPos.empty() || r.yPos.empty() || r.xNames.size() < r.xPos.size() || r.yNames.size() < r.yPos.size())
    return false;
  Batch batch(*doc_);
  // Each line runs past the outermost crossing lines by this much: a dimOut of 20 at scale 100
  // gives 2000 on both sides.
  const double out = settings_.dimOut * settings_.scale;
  setGridAttributes();
  std::vector<ElementNo> xLines;
  for (std::size_t i = 0; i < r.xPos.size(); ++i) {
    const ElementNo no = addLine({r.xPos[i], r.yPos.front() - out}, {r.xPos[i], r.yPos.back() + out});
    if (!no || !setGridLineRecord(*doc_, no, false, static_cast<int>(i) + 1, r.xPos[i], r.xNames[i])) return false;
    // addLine touched the element before it had its record, so it is touched again now that the
    // record is written. Ids count from 1 in the order of the positions.
    touch(no);
    xLines.push_back(no);
  }
  std::vector<ElementNo> yLines;
  for (std::size_t i = 0; i < r.yPos.size(); ++i) {
    const ElementNo no = addLine({r.xPos.front() - out, r.yPos[i]}, {r.xPos.back() + out, r.yPos[i]});
    if (!no || !setGridLineRecord(*doc_, no, true, static_cast<int>(i) + 1, r.yPos[i], r.yNames[i])) return false;
    touch(no);
    yLines.push_back(no);
  }
  // Names come after the records because makeBlineName looks its line up by kind and id.
  for (std::size_t i = 0; i < xLines.size(); ++i)
    if (!makeBlineName(static_cast<int>(i) + 1, kXLine, r.xNames[i])) return false;
  for (std::size_t i = 0; i < yLines.size(); ++i)
    if (!makeBlineName(static_cast<int>(i) + 1, kYLine, r.yNames[i])) return false;
  addGridDimensions(r.xPos, r.yPos);
  // Walking the X lines alone is enough: each grid crossing has one X line and one Y line, and all
  // Y lines are already in the drawing.
  for (const ElementNo no : xLines)
    if (!makeCrospOfLine(no, kXLine)) return false;
  model_.x.clear();
  model_.y.clear();
  for (std::size_t i = 0; i < r.xPos.size(); ++i) model_.x.push_back({r.xPos[i], r.xNames[i]});
  for (std::size_t i = 0; i < r.yPos.size(); ++i) model_.y.push_back({r.yPos[i], r.yNames[i]});
  batch.keep = true;
  return true;
}

void GridOps::addGridDimensions(const std::vector<double>& xs, const std::vector<double>& ys) {
  if (xs.empty() || ys.empty()) return;
  const double s = settings_.scale;
  // With a dimDist of 10, an allDist of 8 and scale 100, the chain of single spans lies 1000
  // outside the grid and the overall dimension 1800. Three X positions give two spans and one
  // overall dimension on each of the two sides.
  const double dist = settings_.dimDist * s;
  const double all = settings_.allDist * s;
  setCurrentLayer(gridLayer_);
  auto& a = doc_->attributes();
  a.lineColor = kGridColor;
  a.textColor = kGridColor;
  index_.prepare();
  const auto dim = [&](Point p, Point q) { touch(doc_->addDimension(p, q, q)); };
  for (const double y : {ys.front() - dist, ys.back() + dist})
    for (std::size_t i = 1; i < xs.size(); ++i) dim({xs[i - 1], y}, {xs[i], y});
  for (const double y : {ys.front() - (dist + all), ys.back() + (dist + all)}) dim({xs.front(), y}, {xs.back(), y});
  for (const double x : {xs.front() - dist, xs.back() + dist})
    for (std::size_t i = 1; i < ys.size(); ++i) dim({x, ys[i - 1]}, {x, ys[i]});
  for (const double x : {xs.front() - (dist + all), xs.back() + (dist + all)}) dim({x, ys.front()}, {x, ys.back()});
}

// Returns 0 for a line made, 1 when an equal line already exists and -1 on failure; with 1,
// element tells whether a line was drawn all the same. kind and the record's coordinates may be
// changed for the caller.
int GridOps::makeHline(int& kind, BlineRecord& r, ElementNo& element) {
  element = 0;
  if (kind < kAuxAlongY || kind > kAuxArc) return -1;
  Batch batch(*doc_);
  if (kind == kAuxTwoPoint || kind == kAuxArc) {
    if (r.endPoints[0] == 0 || r.endPoints[1] == 0) return -1;
    for (int end = 0; end < 2; ++end) {
      // The stored points decide where the line runs: their coordinates overwrite whatever the
      // record held. A point that had no link gets one now, since a line ends on it.
      const auto c = getCrospInf(0, r.endPoints[static_cast<std::size_t>(end)]);
      if (!c) return -1;
      r.endX[static_cast<std::size_t>(end)] = c->x;
      r.endY[static_cast<std::size_t>(end)] = c->y;
      if (c->link == kLinkNone) {
        index_.prepare();
        setCrospRecord(*doc_, c->id, c->element, kLinkOther, kClassLoose);
        touch(c->element);
      }
    }
  }
  Point a{r.endX[0], r.endY[0]}, b{r.endX[1], r.endY[1]};
  if (kind == kAuxTwoPoint) {
    const double dir = geom::getVectAngle(a, b);
    // Within 1 degree of an axis the line is filed as an axis line. Ends 1000 apart in x and 5 in
    // y make about 0.3 degrees, so the kind becomes kAuxAlongX while the coordinates stay as they
    // are.
    const auto near = [&](double v) { return std::abs(dir - v) <= 1; };
    if (near(0) || near(180) || near(360)) kind = kAuxAlongX;
    else if (near(90) || near(270)) kind = kAuxAlongY;
  }
  std::vector<ElementNo> equal;
  if (kind == kAuxArc) equal = getSameArc(r.endPoints[0], r.endPoints[1], r.radius);
  else equal = getBlineOnSeg(a, b, false);
  int code = 0;
  ElementNo leaveOut = 0;
  if (!equal.empty()) {
    code = 1;
    // lastCommand decides what an equal line means: 0 draws over it and reports 0, while 8 and 86
    // draw over it and report 1, though not for arcs. With 8 the first equal line is also left out
    // when crossing points are made.
    if (lastCommand == 0) {
      code = 0;
    } else if ((lastCommand == 8 || lastCommand == 86) && kind != kAuxArc) {
      if (lastCommand == 8) leaveOut = equal.front();
    } else {
      // The batch is kept although no line is drawn, so the link changes made to the end points
      // above remain.
      batch.keep = true;
      return 1;
    }
  }
  // The id is taken after the kind has settled, because ids are drawn per kind.
  const int id = getNextBlineId(kind);
  setAuxAttributes(false);
  const bool reversed = std::abs(a.y - b.y) < 1 ? a.x > b.x : a.y > b.y;
  int reversedFlag = 0;
  index_.prepare();
  if (kind == kAuxArc) {
    const Point c{r.centreX, r.centreY};
    const double radius = geom::dist(c, a);
    // The radius comes from the centre and the first end, not from the record, so the arc starts
    // exactly on its point. The ends are not swapped as for a line, since that would select the
    // other part of the circle; the order is noted in reversedFlag instead.
    element = doc_->addArc(c, radius, geom::getVectAngle(c, a), geom::getVectAngle(c, b));
    reversedFlag = reversed ? 1 : 0;
  } else {
    if (reversed) {
      std::swap(r.endX[0], r.endX[1]);
      std::swap(r.endY[0], r.endY[1]);
      std::swap(a, b);
    }
    element = doc_->addLine(a, b);
  }
  touch(element);
  if (!element || !setHlineRecord(*doc_, id, element, kind, r.endPoints[0], r.endPoints[1], reversedFlag)) {
    element = 0;
    return -1;
  }
  touch(element);
  // Crossing points come last because they are classified from the lines found at each place, and
  // this line counts only once it has its record.
  if (!makeCrospOfLine(element, kind, leaveOut)) {
    element = 0;
    return -1;
  }
  batch.keep = true;
  return code;
}

// Returns 0 with a new point, 1 with the point already standing there, and -1 on failure. A
// negative pointClass asks for link and class to be derived from the lines through the place, and
// both are handed back to the caller.
int GridOps::makeCrosp(Point at, int& link, int& pointClass, ElementNo& element) {
  element = 0;
  // With kLinkGrid the place is not searched for an existing point, so the caller has to make sure
  // that none is there, as makeCrospOfLine does.
  if (link != kLinkGrid) {
    const auto through = getBlineAtPoint(at);
    if (pointClass < 0) {
      const bool x = through && through->xLine, y = through && through->yLine;
      bool aux = false;
      if (through)
        for (const auto& l : through->aux) aux = aux || !l.empty();
      // Grid lines outrank auxiliary ones: an X line crossed by an auxiliary line gives
      // kClassXOnly, and kClassAux is left for places without a grid line.
      if (x && y) link = kLinkGrid, pointClass = kClassGridCross;
      else if (x) link = kLinkOther, pointClass = kClassXOnly;
      else if (y) link = kLinkOther, pointClass = kClassYOnly;
      else if (aux) link = kLinkOther, pointClass = kClassAux;
      else link = kLinkNone, pointClass = kClassNone;
    }
    if (through && through->point) {
      if (pointClass >= 0) {
        index_.prepare();
        // The existing point keeps its id and has only its link and class rewritten, so references
        // to it hold.
        setCrospRecord(*doc_, kindIdOf(*doc_, through->point).id, through->point, link, pointClass);
        touch(through->point);
      }
      element = through->point;
      return 1;
    }
  }
  if (link == kLinkGrid) pointClass = kClassGridCross;
  // Once the counter is set, ids simply continue from it: 41 gives 42. The counter moves on only
  // after the point has its record, so a failed attempt uses up no id.
  const int id = model_.pointCounter != 0 ? model_.pointCounter + 1 : getNextBlineId(kPoint);
  setCurrentLayer(crossLayer_);
  auto& a = doc_->attributes();
  const auto colour = a.lineColor;
  a.lineColor = static_cast<std::int16_t>(earthwork ? kEarthworkColor : kGridColor);
  index_.prepare();
  const ElementNo no = doc_->addPoint(at);
  // The line colour is put back at once, but the current layer stays on the crossing layer. Code
  // that draws lines afterwards has to set its layer again, as setAuxAttributes does.
  a.lineColor = colour;
  touch(no);
  if (!no) return -1;
  if (!setCrospRecord(*doc_, id, no, link, pointClass)) {
    removeElements({no});
    return -1;
  }
  touch(no);
  model_.pointCounter = id;
  element = no;
  return 0;
}

// Writes the name at both ends of a line, replacing an auxiliary name already there. An empty name
// just removes the old texts and counts as success.
bool GridOps::makeBlineName(int lineId, int lineKind, const std::string& name, std::array<ElementNo, 2>* texts) {
  if (lineKind == kPoint) return false;
  const ElementNo line = findBline(lineKind, lineId);
  if (!line) return false;
  const Element lineElement = *doc_->element(line);
  // Only auxiliary names are replaced here; a grid line's names are made once with the grid.
  std::vector<ElementNo> present;
  int nameId = 0;
  for (const ElementNo t : index_.namesOf(lineKind, lineId))
    if (const Element* e = doc_->element(t); e && e->layer == auxLayer_ && nameRecord(*doc_, t).marker == kAuxName) {
      if (present.size() < 2) present.push_back(t);
      // The old name's id is carried over to the new texts, so renaming a line does not change it.
      nameId = nameRecord(*doc_, t).nameId;
    }
  Batch batch(*doc_);
  if (name.empty()) {
    removeElements(present);
    if (texts) *texts = {};
    batch.keep = true;
    return true;
  }
  const double d = 10 * settings_.scale;
  Point p1, p2;
  if (lineElement.type == ElementType::Arc) {
    const Point c = lineElement.points[0];
    const Point s = arcStart(lineElement), e = arcEnd(lineElement);
    // Both texts lie on the tangent, outside the sweep. For an arc around (0,0) from 0 to 90
    // degrees with radius r, the start text goes to (r,-d) and the end text to (-d,r).
    p1 = geom::angPos(s, geom::getVectAngle(s, c) + 90, d);
    p2 = geom::angPos(e, geom::getVectAngle(c, e) + 90, d);
  } else {
    Point a = lineElement.points[0], b = lineElement.points[1];
    if (lineKind == kAuxAlongY || lineKind == kXLine) {
      if (b.y < a.y) std::swap(a, b);
      p1 = {a.x, a.y - d};
      p2 = {b.x, b.y + d};
    } else if (lineKind == kAuxAlongX || lineKind == kYLine) {
      if (b.x < a.x) std::swap(a, b);
      p1 = {a.x - d, a.y};
      p2 = {b.x + d, b.y};
    } else {
      // dir points from b to a, so d moves the first text out beyond a and -d moves the second out
      // beyond b. For a = (0,0), b = (300,400) and d = 1000 they land at (-600,-800) and
      // (900,1200).
      const double dir = geom::getVectAngle(b, a);
      p1 = geom::angPos(a, dir, d);
      p2 = geom::angPos(b, dir, -d);
    }
  }
  const bool grid = lineKind == kXLine || lineKind == kYLine;
  setCurrentLayer(grid ? gridLayer_ : auxLayer_);
  auto& attr = doc_->attributes();
  attr.textFrameFixed = true;
  attr.textPosition = 4;
  attr.textHeight = kNameTextSize;
  attr.textWidth = kNameTextSize;
  attr.textAngle = 0;
  attr.textColor = static_cast<std::int16_t>(grid ? kGridColor : kAuxColor);
  attr.textFrameColor = attr.textColor;
  index_.prepare();
  const ElementNo t1 = doc_->addText(p1, name);
  touch(t1);
  const ElementNo t2 = doc_->addText(p2, name);
  touch(t2);
  if (!t1 || !t2) return false;
  if (nameId == 0) nameId = getNextBlineId(kAuxName);
  if (!setBlineNameRecord(*doc_, nameId, t1, lineKind, lineId) || !setBlineNameRecord(*doc_, nameId, t2, lineKind, lineId))
    return false;
  touch(t1);
  touch(t2);
  // The old texts go only after both new ones have their records. An earlier return leaves the
  // batch unkept, and the old name with it.
  removeElements(present);
  if (texts) *texts = {t1, t2};
  batch.keep = true;
  return true;
}

bool GridOps::makeCrospOfLine(ElementNo line, int lineKind, ElementNo leaveOut) {
  const Element* le = doc_->element(line);
  if (!le) return false;
  // Copied, because makeCrosp adds elements inside the loop and a pointer into the drawing might
  // not survive that.
  const Element self = *le;
  const auto extent = platform::cad::extentOf(self);
  if (!extent) return false;
  std::vector<ElementNo> others;
  for (const ElementNo no : doc_->elementsNear(*extent)) {
    if (no == line || no == leaveOut) continue;
    const Element* e = doc_->element(no);
    if (!e || (e->layer != gridLayer_ && e->layer != auxLayer_)) continue;
    if (e->type != ElementType::Line && e->type != ElementType::Arc) continue;
    others.push_back(no);
  }
  // Sorting makes the new points get their ids in order of element number, independent of the
  // order in which the search returned the lines.
  std::sort(others.begin(), others.end());
  const bool selfGrid = lineKind == kXLine || lineKind == kYLine;
  for (const ElementNo no : others) {
    const auto info = getBlineInf(no);
    if (!info) continue;
    const Element other = *doc_->element(no);
    for (const Point& p : crossings(self, other)) {
      // A grid crossing needs one X and one Y line. Any other pair passes -1 for link and class,
      // which makes makeCrosp work them out from the place itself.
      const bool gridCross = selfGrid && (info->kind == kXLine || info->kind == kYLine) && info->kind != lineKind;
      int link = gridCross ? kLinkGrid : -1;
      int cls = gridCross ? kClassGridCross : -1;
      if (!gridCross) {
        const auto at = getBlineAtPoint(p);
        // A point already at the crossing is left as it is; calling makeCrosp would rewrite its
        // link and class.
        if (at && at->point) continue;
      } else if (!pointsNear(p, 1).empty()) {
        continue;
      }
      ElementNo made = 0;
      if (makeCrosp(p, link, cls, made) == -1) return false;
    }
  }
  return true;
}

bool GridOps::deleteBline(int id, int kind) {
  // Single grid lines cannot be deleted; they go only when resetBline clears the drawing.
  if (kind == kXLine || kind == kYLine) return false;
  if (kind == kPoint) return deleteFreePoint(id);
  return deleteHline(id, kind, false);
}

bool GridOps::deleteHline(int id, int kind, bool keepPoints) {
  if (kind < kAuxAlongY || kind > kAuxArc) return false;
  const ElementNo line = findBline(kind, id);
  if (!line) return false;
  // The points and their ids are gathered while the line still exists, as they can no longer be
  // found through it afterwards.
  const auto points = getCrospOnBline(line, false);
  if (!points) return false;
  std::vector<int> pointIds;
  for (const auto& p : *points)
    if (const auto c = getCrospInf(p.point)) pointIds.push_back(c->id);
  Batch batch(*doc_);
  std::vector<ElementNo> doomed{line};
  for (const ElementNo t : index_.namesOf(kind, id))
    if (const Element* e = doc_->element(t); e && e->type == ElementType::Text) doomed.push_back(t);
  removeElements(doomed);
  // This has to follow the removal of the line, so that the lines counted at each point are those
  // that remain. A point that must stay makes deleteFreePoint return false, which is no failure
  // here.
  if (!keepPoints)
    for (const int p : pointIds) deleteFreePoint(p);
  batch.keep = true;
  return true;
}

bool GridOps::deleteFreePoint(int pointId) {
  const auto c = getCrospInf(0, pointId);
  if (!c || c->link == kLinkGrid || c->pointClass == kClassGridCross) return false;
  // A point of class kClassNone goes without further checks; other classes go only if nothing
  // still needs them.
  if (c->pointClass != kClassNone && !canDeleteFreePoint(pointId)) return false;
  return removeElements({c->element});
}

bool GridOps::canDeleteFreePoint(int pointId) const {
  const auto c = getCrospInf(0, pointId);
  if (!c) return false;
  const auto at = getBlineAtPoint({c->x, c->y});
  if (!at) return false;
  // Two remaining lines still cross here, so the point stays. With one line left it may go, unless
  // an auxiliary line names it as an end or a member stands on it.
  if (at->lineCount() >= 2) return false;
  for (const auto& list : at->aux)
    for (const ElementNo l : list) {
      const HlineRecord r = hlineRecord(*doc_, l);
      if (r.startPoint == pointId || r.endPoint == pointId) return false;
    }
  return !members_->membersAtPoint(*doc_, {c->x, c->y}, pointId);
}

// Draws the line anew at a and b under its old id, kind and name. Returns 0 when moved, 1 when
// another line already lies there and -1 on failure; a and b come back in drawing order.
int GridOps::moveHline(ElementNo line, Point& a, Point& b, ElementNo& newElement, bool keepPoints) {
  newElement = 0;
  if (line == 0) return -1;
  for (const ElementNo other : getBlineOnSeg(a, b, false))
    if (other != line) return 1;
  const Element* e = doc_->element(line);
  if (!e || e->layer != auxLayer_ || e->type != ElementType::Line) return -1;
  const KindId k = kindIdOf(*doc_, line);
  if (k.kind < kAuxAlongY || k.kind > kAuxTwoPoint) return -1;
  // The name is read now because deleteHline removes its texts along with the line.
  const std::string name = getBlineNameElm(k.id, k.kind).name;
  Batch batch(*doc_);
  setAuxAttributes(true);
  if (std::abs(a.y - b.y) < 1 ? b.x < a.x : b.y < a.y) std::swap(a, b);
  const ElementNo made = addLine(a, b);
  if (!made) return -1;
  const auto points = getCrospOnBline(line, false);
  if (!points) return -1;
  std::vector<CrospInfo> infos;
  for (const auto& p : *points) {
    const auto c = getCrospInf(p.point);
    if (!c) return -1;
    infos.push_back(*c);
  }
  if (!deleteHline(k.id, k.kind, keepPoints)) return -1;
  index_.prepare();
  // The new line gets its record only after the old one is gone. They share id and kind, and with
  // both on file a lookup by id could return either.
  if (!setHlineRecord(*doc_, k.id, made, k.kind, 0, 0, 0)) return -1;
  touch(made);
  if (!makeCrospOfLine(made, k.kind)) return -1;
  if (!name.empty() && !makeBlineName(k.id, k.kind, name)) return -1;
  // Points made again on an axis line get their former ids back, so what refers to them by id
  // still finds them. Two-point lines skip this step.
  if (!infos.empty() && k.kind != kAuxTwoPoint && !updateCrospOfPoints(infos)) return -1;
  newElement = made;
  batch.keep = true;
  return 0;
}

bool GridOps::updateCrospOfPoints(const std::vector<CrospInfo>& points) {
  for (const CrospInfo& c : points) {
    const auto at = getBlineAtPoint({c.x, c.y});
    if (!at) return false;
    // No point at the old place is fine and is passed over; only a failed lookup ends the update.
    if (!at->point) continue;
    if (kindIdOf(*doc_, at->point).id != c.id) {
      index_.prepare();
      setCrospRecord(*doc_, c.id, at->point, c.link, c.pointClass);
      touch(at->point);
    }
  }
  return true;
}

}  // namespace planeditor::model::grid
