// Editing a made grid: a new definition (line counts and names), one span, and the model and
// dimensions rebuilt from the drawn grid lines.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/grid_ops.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

// Compares by index, not by position: the i-th present line is set against the i-th new one, so a
// line inserted in the middle shows up as changed positions plus one addition at the far end.
// Changes the drawing in no way; editBline acts on the result.
std::vector<BlineChange> GridOps::compareBlineData(const BlineRecord& r) const {
  std::vector<BlineChange> out;
  if (r.xPos.empty() || r.yPos.empty()) return out;
  // The drawn grid lines matched to the present entries by position.
  std::map<std::pair<int, std::size_t>, std::pair<ElementNo, int>> drawn;
  for (const int kind : {kXLine, kYLine}) {
    const auto& lines = kind == kXLine ? model_.x : model_.y;
    for (const ElementNo no : index_.ofKind(gridLayer_, kind)) {
      const auto info = getBlineInf(no);
      if (!info) continue;
      const Point p = doc_->element(no)->points[0];
      const double v = kind == kXLine ? p.x : p.y;
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::abs(lines[i].position - v) <= 1) {
          // emplace keeps the first drawn line found for an entry; a second one within 1 of the
          // same position is ignored.
          drawn.emplace(std::make_pair(kind, i), std::make_pair(no, info->id));
          break;
        }
    }
  }
  const double ext = settings_.dimOut * settings_.scale;
  for (const int kind : {kXLine, kYLine}) {
    const auto& present = kind == kXLine ? model_.x : model_.y;
    const auto& pos = kind == kXLine ? r.xPos : r.yPos;
    const auto& names = kind == kXLine ? r.xNames : r.yNames;
    const std::size_t n = std::max(present.size(), pos.size());
    for (std::size_t i = 0; i < n; ++i) {
      BlineChange c;
      c.kind = kind;
      const bool before = i < present.size(), after = i < pos.size();
      // 0 is a line that stays, perhaps at a new position, 1 a new line, 2 one to delete. Going
      // from three lines to five gives 0, 0, 0, 1, 1; from five to three gives 0, 0, 0, 2, 2.
      c.action = before && after ? 0 : before ? 2 : 1;
      if (after) {
        // The ends come from the other direction's new positions, so the lines that stay also fit
        // the new extent. With Y positions 0 to 10000 and ext 2000, an X line runs from -2000 to
        // 12000.
        if (kind == kXLine) {
          c.x1 = c.x2 = pos[i];
          c.y1 = r.yPos.front() - ext;
          c.y2 = r.yPos.back() + ext;
        } else {
          c.x1 = r.xPos.front() - ext;
          c.x2 = r.xPos.back() + ext;
          c.y1 = c.y2 = pos[i];
        }
        c.name = i < names.size() ? names[i] : std::string();
      }
      // Only lines that exist already can have a drawn element; editBline tests element before it
      // looks for crossings.
      if (before)
        if (const auto it = drawn.find({kind, i}); it != drawn.end()) {
          c.element = it->second.first;
          c.id = it->second.second;
        }
      out.push_back(c);
    }
  }
  return out;
}

// Removes all grid lines and their name texts, draws them again from the record and then rebuilds
// the model from the drawing. batch.keep is set only after every step has succeeded; each failing
// return leaves it unset.
bool GridOps::editBline(const BlineRecord& r) {
  if (r.xPos.empty() || r.yPos.empty()) return false;
  Batch batch(*doc_);
  std::vector<ElementNo> doomed;
  for (const ElementNo no : doc_->layerElements(gridLayer_)) {
    const Element* e = doc_->element(no);
    if (!e) continue;
    const int kind = e->userArea.i2(0);
    if ((e->type == ElementType::Line && (kind == kXLine || kind == kYLine)) ||
        (e->type == ElementType::Text && kind == kGridName))
      doomed.push_back(no);
  }
  // Has to run before the removal below, because it finds the elements of the present lines in the
  // drawing, and the crossings of the deleted lines are looked up through those elements.
  const auto changes = compareBlineData(r);
  for (const BlineChange& c : changes)
    if (c.action == 2 && c.element)
      if (const auto points = getCrospOnBline(c.element, false))
        for (const auto& p : *points)
          if (const auto info = getCrospInf(p.point); info && info->link == kLinkGrid) doomed.push_back(p.point);
  removeElements(doomed);
  setGridAttributes();
  int xNo = 0, yNo = 0;
  std::vector<std::pair<ElementNo, int>> added;
  for (const BlineChange& c : changes) {
    // The drawn line has already been removed with the others, so a deleted entry is simply not
    // drawn again.
    if (c.action == 2) continue;
    setGridAttributes();
    const ElementNo no = addLine({c.x1, c.y1}, {c.x2, c.y2});
    const bool y = c.kind == kYLine;
    // Numbers restart at 1 in each direction and skip deleted entries, so they run without gaps in
    // the order of the record.
    const int number = y ? ++yNo : ++xNo;
    if (!no || !setGridLineRecord(*doc_, no, y, number, y ? c.y1 : c.x1, c.name)) return false;
    touch(no);
    if (!makeBlineName(number, c.kind, c.name)) return false;
    if (c.action == 1) added.emplace_back(no, c.kind);
  }
  // Crossings wait until all lines are drawn: X lines come first, so a new X line made its
  // crossings too early would miss the Y lines not yet there.
  for (const auto& [no, kind] : added)
    if (!makeCrospOfLine(no, kind)) return false;
  if (!rebuildBline()) return false;
  batch.keep = true;
  return true;
}

// Takes the drawing as the truth: the model's positions and names are read back from the drawn
// grid lines, and the dimensions are made anew from them. Lines without a grid record are left
// out.
bool GridOps::rebuildBline() {
  Batch batch(*doc_);
  std::vector<BlineEntry> xs, ys;
  for (const int kind : {kXLine, kYLine})
    for (const ElementNo no : index_.ofKind(gridLayer_, kind)) {
      const auto info = getBlineInf(no);
      if (!info) continue;
      const Point p = doc_->element(no)->points[0];
      (kind == kXLine ? xs : ys).push_back({kind == kXLine ? p.x : p.y, info->name});
    }
  const auto byPos = [](const BlineEntry& a, const BlineEntry& b) { return a.position < b.position; };
  // The index gives no order by position, while the model's entries are used by index in rising
  // order; lines at equal positions keep the order they were found in.
  std::stable_sort(xs.begin(), xs.end(), byPos);
  std::stable_sort(ys.begin(), ys.end(), byPos);
  // The old dimensions are collected before the new ones are added; collected afterwards, the list
  // would take in the new ones and the removal below would delete them as well.
  std::vector<ElementNo> dims;
  for (const ElementNo no : doc_->layerElements(gridLayer_))
    if (const Element* e = doc_->element(no); e && e->type == ElementType::Dimension) dims.push_back(no);
  std::vector<double> xp, yp;
  for (const auto& e : xs) xp.push_back(e.position);
  for (const auto& e : ys) yp.push_back(e.position);
  addGridDimensions(xp, yp);
  model_.x = std::move(xs);
  model_.y = std::move(ys);
  removeElements(dims);
  batch.keep = true;
  return true;
}

// Widens or narrows the span before the given line by moving that line and everything beyond it:
// with X lines at 0, 6000 and 11000, moving the second by 500 gives 0, 6500 and 11500. Neither the
// model nor the dimensions are updated here; rebuildBline derives both from the drawing.
bool GridOps::changeBlineSpan(int direction, ElementNo& line, double distance, SpanMoved& moved) {
  // Emptied before the checks, so a call they refuse reports nothing moved.
  moved = {};
  const bool xMove = direction == kXLine;
  if (direction != kXLine && direction != kYLine) return false;
  const auto info = getBlineInf(line);
  if (!info || info->kind != direction || model_.x.empty() || model_.y.empty()) return false;
  const Element self = *doc_->element(line);
  const double at = xMove ? self.points[0].x : self.points[0].y;
  // Everything of the three grid layers at or beyond the moved line (in rising X for an X line,
  // rising Y for a Y line) moves; the box reaches past every grid element.
  std::optional<Rect> all;
  for (const int layer : {gridLayer_, auxLayer_, crossLayer_})
    for (const ElementNo no : doc_->layerElements(layer))
      if (const auto ext = platform::cad::extentOf(*doc_->element(no)))
        all = all ? Rect{std::min(all->x1, ext->x1), std::min(all->y1, ext->y1), std::max(all->x2, ext->x2),
                         std::max(all->y2, ext->y2)}
                  : *ext;
  if (!all) return false;
  // The margin opens the box on all sides, then the near side is pulled back to 0.5 before the
  // moved line. For an X line at 6000 the box starts at 5999.5, so elements ending at 5999 stay.
  const double margin = 1000;
  Rect box{all->x1 - margin, all->y1 - margin, all->x2 + margin, all->y2 + margin};
  (xMove ? box.x1 : box.y1) = at - 0.5;
  std::vector<ElementNo> toMove, gridRedraw, auxRedraw;
  for (const ElementNo no : doc_->elementsNear(box)) {
    // The line itself is added to the move separately, after the others.
    if (no == line) continue;
    const Element* e = doc_->element(no);
    if (!e || (e->layer != gridLayer_ && e->layer != auxLayer_ && e->layer != crossLayer_)) continue;
    if (e->type != ElementType::Line && e->type != ElementType::Point && e->type != ElementType::Arc &&
        e->type != ElementType::Text)
      continue;
    if (!meetsBox(*e, box)) continue;
    const int kind = e->userArea.i2(0);
    // Lines running in the direction of the move, such as Y lines when an X line moves. Moved
    // whole, they would pull their near end away from the lines that stay, so those crossing the
    // moved line are lengthened instead; one lying wholly beyond it has no crossing and moves with
    // the rest.
    const bool across = e->type == ElementType::Line &&
                        (xMove ? (kind == kYLine || kind == kAuxAlongX) : (kind == kXLine || kind == kAuxAlongY));
    if (across && !crossings(*e, self).empty()) {
      (kind == kXLine || kind == kYLine ? gridRedraw : auxRedraw).push_back(no);
      continue;
    }
    // Everything else the box takes in moves whole, also a sloping line or an arc reaching back
    // across the moved line: it keeps its crossings beyond the moved line, which move with it.
    toMove.push_back(no);
  }
  // Element order makes the order of the reported ids independent of the order of the search.
  std::sort(toMove.begin(), toMove.end());
  Batch batch(*doc_);
  // Notes the ids of the crossings and grid lines about to move, for the caller; auxiliary
  // elements are moved without being reported.
  for (const ElementNo no : toMove) {
    const Element* e = doc_->element(no);
    if (e->type == ElementType::Point) {
      if (const auto c = getCrospInf(no)) moved.pointIds.push_back(c->id);
    } else if (const auto l = getBlineInf(no)) {
      moved.lines.emplace_back(l->kind, l->id);
    }
  }
  const Point offset = xMove ? Point{distance, 0} : Point{0, distance};
  index_.prepare();
  std::vector<ElementNo> all2 = toMove;
  all2.push_back(line);
  doc_->editMove(all2, {0, 0}, 0, 1, false, false, offset);
  for (const ElementNo no : all2) touch(no);
  moved.lines.emplace_back(info->kind, info->id);
  // Lines across the moved one are drawn again, their far end lengthened by the distance.
  std::sort(gridRedraw.begin(), gridRedraw.end(), [&](ElementNo l, ElementNo r) {
    const Point a = doc_->element(l)->points[0], b = doc_->element(r)->points[0];
    return xMove ? a.y < b.y : a.x < b.x;
  });
  const auto lengthened = [&](const Element& e) {
    Point a = e.points[0], b = e.points[1];
    // The ends are ordered first so that b is the far one, whichever way the line was drawn. A
    // line from x 13000 to x -2000 with distance 500 comes back as -2000 to 13500.
    if (xMove ? b.x < a.x : b.y < a.y) std::swap(a, b);
    (xMove ? b.x : b.y) += distance;
    return std::make_pair(a, b);
  };
  const auto& orderedModel = xMove ? model_.y : model_.x;
  for (std::size_t i = 0; i < gridRedraw.size(); ++i) {
    const Element old = *doc_->element(gridRedraw[i]);
    // Id and name are carried over from the old line, so the new element stands for the same grid
    // line.
    const KindId k = kindIdOf(*doc_, gridRedraw[i]);
    const std::string name = old.userArea.text(14);
    const auto [a, b] = lengthened(old);
    setGridAttributes();
    const ElementNo no = addLine(a, b);
    // The model's position is preferred; the drawn coordinate serves when there are more lines
    // than entries.
    const double pos = i < orderedModel.size() ? orderedModel[i].position : (xMove ? a.y : a.x);
    if (!no || !setGridLineRecord(*doc_, no, k.kind == kYLine, k.id, pos, name)) return false;
    touch(no);
  }
  // Auxiliary lines are lengthened in the same way and keep their id and kind, but take no
  // position from the model.
  for (const ElementNo l : auxRedraw) {
    const Element old = *doc_->element(l);
    const KindId k = kindIdOf(*doc_, l);
    const auto [a, b] = lengthened(old);
    setAuxAttributes(true);
    const ElementNo no = addLine(a, b);
    if (!no || !setHlineRecord(*doc_, k.id, no, k.kind)) return false;
    touch(no);
  }
  // The old lines go last, since their ends, ids and names were read while the new ones were
  // drawn.
  std::vector<ElementNo> old = gridRedraw;
  old.insert(old.end(), auxRedraw.begin(), auxRedraw.end());
  removeElements(old);
  batch.keep = true;
  return true;
}

}  // namespace planeditor::model::grid
