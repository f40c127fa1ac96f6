/*
 * Turns a gathered selection and two clicked grid intersections into copies of the selected
 * members. Clicks and Enter move step_ from the rectangle over the gathered picks to the base and
 * then the target. There run() builds table_ with buildTable, gives its points their landings with
 * placeTargets, lays the auxiliary lines and writes the members one by one with copyMember. These
 * steps share table_, corners_, copiedIds_ and relink_, which hold good for one run, and each step
 * needs what the one before it filled. The copies' fills wait in copies_ until endCommand draws
 * them.
 */
#include "planeditor/commands/edit/area_copy_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/edit/copy_command.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_join.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/status_window.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::edit {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

namespace {

constexpr int kCheckFrame = 38;
constexpr const char* kCornerGuide = "部位選択領域2点目(対角点)を指定してください";

// A grid intersection, on an X and a Y grid line.
bool onGrid(const m::CrospInf& c) { return c.CrossFlag == 0; }

// The kind is the number before '#': "12#5" gives 12. A name without '#', with no leading number
// or with one too large for int gives 0, since stoi's exceptions are caught here.
int kindOfGroup(const std::string& group) {
  const auto hash = group.find('#');
  try {
    return hash == std::string::npos ? 0 : std::stoi(group.substr(0, hash));
  } catch (...) {
    return 0;
  }
}

// The intersections of a slab's outline: corner i where boundary line i meets the line before
// it (two lines meet twice: the first and the second point they share); nullopt when a line or
// a corner is missing.
std::optional<std::vector<m::I4>> slabCorners(const Document& d, const m::SpFloorInf& r) {
  // A negative VtxCount is taken as 0 before the cast, which would otherwise turn it into a huge
  // count; the smaller of the two sizes keeps Vertex[i] in range.
  const std::size_t n = std::min(r.Vertex.size(), static_cast<std::size_t>(std::max<m::I2>(r.VtxCount, 0)));
  if (n < 2) return std::nullopt;
  std::vector<std::vector<ElementNo>> on(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto line = m::FindBline(d, r.Vertex[i].VtxKind, r.Vertex[i].VtxNo);
    if (!line) return std::nullopt;
    on[i] = m::GetCrospOnBline(d, line->ElmNo);
  }
  std::vector<m::I4> corners;
  for (std::size_t i = 0; i < n; ++i) {
    // Corner i is thus where line i starts and corner i + 1 where it ends, the last line running
    // back to corner 0. run() and copyMember pair lines with corners by this order.
    const auto& before = on[(i + n - 1) % n];
    // With two lines both corners lie on the same pair, so corner 0 takes the first shared point
    // and corner 1 the second. The && below lowers skip for shared points alone.
    std::size_t skip = n == 2 ? i : 0;
    std::optional<m::CrospInf> corner;
    for (const ElementNo no : on[i])
      if (std::find(before.begin(), before.end(), no) != before.end() && skip-- == 0) {
        corner = m::GetCrospInf(d, no);
        break;
      }
    // One missing corner gives up the whole outline, as a shorter list would no longer match the
    // boundary lines index by index.
    if (!corner || corner->PointNo == 0) return std::nullopt;
    corners.push_back(corner->PointNo);
  }
  return corners;
}

// The index of the value within the tolerance; -1 when none.
int indexOf(const std::vector<double>& values, double v, double tolerance) {
  // Gives the first value within the tolerance, not the nearest, so the lists passed in should
  // hold values further apart than that.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::abs(values[i] - v) <= tolerance) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<m::I2> areaCopyKinds(const std::vector<int>& checked) {
  if (std::find(checked.begin(), checked.end(), 0) != checked.end()) {
    // Every kind: the members first, then the openings and sleeves they carry.
    std::vector<m::I2> all(m::kAreaEditOrder.begin(), m::kAreaEditOrder.end());
    all.insert(all.end(), {m::kOpenWallSize, m::kOpenWallFits, m::kSleeve, m::kOpenBaseFloor, m::kOpenFloor});
    return all;
  }
  std::vector<m::I2> out;
  for (const int k : checked) {
    out.push_back(static_cast<m::I2>(k));
    if (k == m::kPillar) out.push_back(m::kSBPillar);
    if (k == m::kOpenWallSize) out.push_back(m::kOpenWallFits);
  }
  return out;
}

AreaCopyCommand::AreaCopyCommand(CommandManager& manager, place::PlaceServices& services)
    : GatheringCommand(manager, services, kCornerGuide, m::RectRule::WhollyInside) {
  manager_.setComName(kAreaCopyName);
}

// False leaves the command waiting for clicks, true says it has ended. marks_ is saved before the
// test because finish() restores it on the refusing path too.
bool AreaCopyCommand::execute() {
  copies_.clear();
  marks_.save(s_.context);
  s_.frame.setPutFrame(kCheckFrame);
  if (marks_.shown()) {
    manager_.setGuide(kAreaCopyGuide);
    return false;
  }
  s_.messages.informTitled(std::string(kAreaCopyName) + " 確認", "指定位置には配置できません");
  finish();
  return true;
}

void AreaCopyCommand::firstClick(short button, double x, double y) {
  if (button != 1) return;
  startCorner(x, y);
  step_ = kOppositeCorner;
}

// Both the right button (through confirm) and Enter come here; with nothing gathered the step
// stays as it is.
void AreaCopyCommand::toBase() {
  if (selection_.empty()) return beep();
  manager_.setGuide(kAreaCopyBaseGuide);
  step_ = kBase;
}

std::optional<m::CrospInf> AreaCopyCommand::pickIntersection(double x, double y) {
  Document& d = plan();
  // The document's selection holds the gathered members and is cleared further down, so it is kept
  // here and put back in the same order.
  const std::vector<ElementNo> remembered = d.selectElements();
  auto pick = s_.pick(manager_);
  m::SpCandidates found;
  std::vector<ElementNo> all, grid;
  if (m::ListBlnElm(pick, {m::kPickPoints}, {x, x}, {y, y}, found))
    for (const ElementNo no : found.elements)
      if (const auto c = m::GetCrospInf(d, no)) {
        all.push_back(no);
        if (onGrid(*c)) grid.push_back(no);
      }
  // A single grid intersection wins over auxiliary points found with it, and several are put to
  // the user. With none, the first point found stands and is refused below with the grid-only
  // message.
  ElementNo chosen = all.empty() ? 0 : all.front();
  if (grid.size() == 1) chosen = grid.front();
  if (grid.size() > 1) chosen = selectQuery(manager_, d, s_.context.reference, PickMode::Elements, grid);
  d.clearSelect();
  for (const ElementNo no : remembered) d.addSelect(no);
  const auto c = chosen ? m::GetCrospInf(d, chosen) : std::nullopt;
  if (!c) {
    beep();
    return std::nullopt;
  }
  if (!onGrid(*c)) {
    s_.messages.warn(kAreaCopyGridOnly);
    return std::nullopt;
  }
  // The picked point must not stay selected beside the members, because the selection is what
  // onClick hands to setDrag.
  d.removeSelect(c->ElmNo);
  return c;
}

bool AreaCopyCommand::onClick(short button, double x, double y, const std::string& text) {
  if (step_ == kFirstClick) return GatheringCommand::onClick(button, x, y, text);
  if (step_ == kOppositeCorner) {
    // One rectangle, closed by the left button: one that keeps no member beeps and stays.
    if (button != 1) return false;
    if (addRect(x, y, false, true)) {
      gatheredStep();
      manager_.setGuide(kAreaCopyGatherGuide);
    } else {
      beep();
    }
    return false;
  }
  if (step_ < kBase) {
    // Gathered: the left button adds or takes out one member, a miss beeps; the right button
    // goes on to the base (its Enter has already, when members are gathered), others beep.
    if (button == 2) confirm();
    else if (button != 1 || !togglePick(x, y)) beep();
    return false;
  }
  if (button != 1) return false;
  const auto c = pickIntersection(x, y);
  if (!c) return false;
  if (step_ == kBase) {
    base_ = *c;
    // The drag starts from the exact intersection, not from the mouse position, so the moving
    // image shows the true offset.
    s_.control.setDrag(plan().selectElements(), {c->X, c->Y});
    manager_.setGuide(kAreaCopyTargetGuide);
    step_ = kTarget;
    s_.control.redraw();
    return false;
  }
  s_.control.redraw();
  // restart() follows whether or not run() could place anything: it draws the fills of the new
  // copies and returns to the first click for another copy.
  run(base_, *c);
  restart();
  return false;
}

bool AreaCopyCommand::onText(const std::string& text, short) {
  if (text != kEnter) return false;
  if (step_ == kGathered && !selection_.empty()) toBase();
  else if (step_ == kTarget) restart();
  return false;
}

// From the base step the gathered members are kept; from the target step just the drag is dropped,
// and the next base pick overwrites base_. Any other step starts over.
bool AreaCopyCommand::stepBack() {
  if (step_ == kBase) {
    manager_.setGuide(kAreaCopyGatherGuide);
    step_ = kGathered;
  } else if (step_ == kTarget) {
    s_.control.resetDrag();
    manager_.setGuide(kAreaCopyBaseGuide);
    step_ = kBase;
  } else {
    restart();
  }
  return true;
}

// Serves both ways out: with end true the marks and the frame are put back, with end false the
// command is ready for a new rectangle.
void AreaCopyCommand::endCommand(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  clearGathering();
  step_ = kFirstClick;
  // Fills are drawn before the stacking so that it takes them in, and the list is emptied so that
  // the next restart does not draw them again.
  for (const std::string& g : copies_) model::drawSpFill(s_.context, g);
  if (!copies_.empty()) model::setSpZOrder(plan());
  copies_.clear();
  if (end) {
    marks_.restore(plan());
    s_.frame.setPutFrame(-1);
  } else {
    plan().beginCmd();
    manager_.setGuide(kAreaCopyGuide);
  }
  s_.control.redraw();
}

void AreaCopyCommand::restart() { endCommand(false); }
void AreaCopyCommand::finish() { endCommand(true); }

// --- The copy ------------------------------------------------------------------------------------

const std::vector<m::I4>* AreaCopyCommand::slabCornersOf(const std::string& group) const {
  const auto it = corners_.find(group);
  return it == corners_.end() ? nullptr : &it->second;
}

// The pointer goes into table_ and is void after the next addPoint, which may move the vector's
// storage.
const AreaCopyCommand::TablePoint* AreaCopyCommand::entry(m::I4 id) const {
  for (const TablePoint& p : table_)
    if (p.source.PointNo == id) return &p;
  return nullptr;
}

// 0 stands for no id, an id not in the table and a point without a landing alike; callers leave
// the member or line out on 0.
m::I4 AreaCopyCommand::targetOf(m::I4 id) const {
  const TablePoint* p = id ? entry(id) : nullptr;
  return p ? p->target : 0;
}

// Points are held once by PointNo, so members meeting at an intersection share one entry and one
// landing.
void AreaCopyCommand::addPoint(m::I4 id) {
  if (id == 0 || entry(id)) return;
  if (const auto c = m::GetCrospInf(plan(), 0, id)) table_.push_back(TablePoint{*c});
}

void AreaCopyCommand::buildTable(const m::CrospInf& base, const std::vector<m::SpPickInf>& members) {
  Document& d = plan();
  // The base goes in first. Its exact X and Y then enter xs and ys before any value within 1 of
  // them, which is why the search for baseCol and baseRow can use the tight 0.005.
  table_ = {TablePoint{base}};
  for (const m::SpPickInf& member : members) {
    const int kind = kindOfGroup(member.cGroup);
    m::SpartInf s;
    const ElementNo figure = recordFigure(d, member.cGroup);
    // Stairs and floor openings use no intersections of their own; copyMember ties them to a table
    // point by position.
    if (kind == m::kStairs || kind == m::kOpenFloor || kind == m::kOpenBaseFloor || figure == 0 || !m::GetSpartInf(d, s_.property, figure, 0, 0, s, &s_.index)) continue;
    // Openings and sleeves count by their hosts.
    int hostKind = 0;
    if (kind == m::kOpenWallSize || kind == m::kOpenWallFits) hostKind = m::kWall;
    if (kind == m::kSleeve) hostKind = m::kBeam;
    if (hostKind) {
      m::SpEditInf e;
      auto c = s_.build();
      if (!m::ReadSpEdit(c, kind, figure, s_.context.curFlr, e)) continue;
      const m::I4 host = kind == m::kSleeve ? e.SleeveEdit.HostSpId : e.OpenWallEdit.HostSpId;
      // s now describes the host, so the addPoint calls below enter the host's end points for the
      // opening or sleeve.
      if (!m::GetSpartInf(d, s_.property, 0, host, hostKind, s, &s_.index)) continue;
    }
    if (m::isSlabKind(kind)) {
      m::SpEditInf e;
      auto c = s_.build();
      const auto corners = m::ReadSpEdit(c, kind, figure, s_.context.curFlr, e) ? slabCorners(d, e.FloorEdit) : std::nullopt;
      // Without corners the slab gets no entry in corners_, and copyMember later leaves it out for
      // that reason.
      if (!corners) continue;
      for (const m::I4 id : *corners) addPoint(id);
      corners_[member.cGroup] = *corners;
      continue;
    }
    addPoint(s.PointNo[0]);
    // Foundations and pillars stand on one point; the other kinds that get this far have a second.
    if (kind != m::kFoundation && kind != m::kPillar) addPoint(s.PointNo[1]);
  }
  // Every grid intersection of the storey counts the grid lines.
  if (const auto layer = d.layerInfo(std::string(m::kCrossPointLayer)))
    for (const ElementNo no : d.layerElements(layer->number))
      if (const auto c = m::GetCrospInf(d, no); c && c->PointNo != 0 && onGrid(*c)) addPoint(c->PointNo);

  std::vector<double> xs, ys;
  for (const TablePoint& p : table_)
    if (onGrid(p.source)) {
      if (indexOf(xs, p.source.X, 1) < 0) xs.push_back(p.source.X);
      if (indexOf(ys, p.source.Y, 1) < 0) ys.push_back(p.source.Y);
    }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  // Positions are counted in lines, not lengths: with xs 0, 6000, 10000 and the base at 6000, the
  // points get columns -1, 0 and 1. Lines that no selected member touches count too, since the
  // whole layer was added above.
  const int baseCol = indexOf(xs, base.X, 0.005), baseRow = indexOf(ys, base.Y, 0.005);
  for (TablePoint& p : table_)
    if (onGrid(p.source)) {
      p.col = indexOf(xs, p.source.X, 1) - baseCol;
      p.row = indexOf(ys, p.source.Y, 1) - baseRow;
    }
  // Auxiliary points keep their offset from the nearest grid intersection (the lower left one
  // of equally near ones).
  for (TablePoint& p : table_) {
    if (onGrid(p.source)) continue;
    const TablePoint* best = nullptr;
    double bestDistance = 999999;
    for (const TablePoint& g : table_) {
      if (!onGrid(g.source)) continue;
      const double dd = geom::dist({p.source.X, p.source.Y}, {g.source.X, g.source.Y});
      const bool tie = best && std::abs(dd - bestDistance) <= 1 && (best->source.X > g.source.X || best->source.Y > g.source.Y);
      // The smaller distance is kept even when a tie changes the point, so a row of near ties
      // cannot drift outwards step by step.
      if (dd < bestDistance || tie) best = &g, bestDistance = std::min(dd, bestDistance);
    }
    if (!best) continue;
    p.col = best->col, p.row = best->row;
    // A point at (7000, 2000) tied to the grid intersection (6000, 0) keeps the offset (1000,
    // 2000), which is not scaled to the spacing at the target.
    p.dx = p.source.X - best->source.X, p.dy = p.source.Y - best->source.Y;
  }
}

// False means the target is not on both an X and a Y line or is not found among their
// intersections; run() then stops before any line or member is written.
bool AreaCopyCommand::placeTargets(const m::CrospInf& target) {
  Document& d = plan();
  auto& grid = model::grid::planGridOps(s_.context);
  const auto lines = grid.getBlineAtPoint({target.X, target.Y});
  if (!lines || lines->xLine == 0 || lines->yLine == 0) return false;
  auto gridPoints = [&](ElementNo line) {
    std::vector<m::CrospInf> out;
    for (const ElementNo no : m::GetCrospOnBline(d, line))
      if (const auto c = m::GetCrospInf(d, no); c && onGrid(*c)) out.push_back(*c);
    return out;
  };
  // Along the line of constant Y the columns, along the line of constant X the rows.
  const auto cols = gridPoints(lines->yLine), rows = gridPoints(lines->xLine);
  int targetCol = -1, targetRow = -1;
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (geom::dist({cols[i].X, cols[i].Y}, {target.X, target.Y}) <= 0.005) targetCol = static_cast<int>(i);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (geom::dist({rows[i].X, rows[i].Y}, {target.X, target.Y}) <= 0.005) targetRow = static_cast<int>(i);
  if (targetCol < 0 || targetRow < 0) return false;
  for (TablePoint& p : table_) {
    const int col = targetCol + p.col, row = targetRow + p.row;
    // Cleared before the range test, so a point falling off the grid reads as having no landing:
    // with five columns, target column 3 and col 2 give 5, which is outside 0 to 4.
    p.target = 0;
    if (col < 0 || row < 0 || col >= static_cast<int>(cols.size()) || row >= static_cast<int>(rows.size())) continue;
    // If the offset is (1000, 2000) and the grid position lands at (20000, 5000), the point lands
    // at (21000, 7000).
    const Point landing{cols[static_cast<std::size_t>(col)].X + p.dx, rows[static_cast<std::size_t>(row)].Y + p.dy};
    ElementNo at = 0;
    // A point already there is used again. A grid point with nothing at its landing gets no
    // target, for only auxiliary points are created.
    if (const auto found = grid.getCrospAtPoint(landing)) {
      at = found->first;
    } else if (!onGrid(p.source)) {
      // An auxiliary point is made where none lies, as the source one was.
      model::grid::BlineRecord free;
      free.endX[0] = landing.x;
      free.endY[0] = landing.y;
      free.pointLink = p.source.CrossFlag;
      free.pointClass = p.source.LineRelation;
      if (const auto made = grid.makeBline(m::kPoint, free); made.ok) at = made.elements[0];
    }
    const auto c = at ? m::GetCrospInf(d, at) : std::nullopt;
    // An auxiliary point lands only on an auxiliary point.
    if (c && onGrid(*c) == onGrid(p.source)) p.target = c->PointNo;
  }
  return true;
}

void AreaCopyCommand::copyAuxLine(int lineKind, m::I4 from, m::I4 to) {
  Document& d = plan();
  const auto a = m::GetCrospInf(d, 0, from), b = m::GetCrospInf(d, 0, to);
  // Arcs are not created, so a line member on one is copied only where a line of that kind already
  // joins its landings.
  if (!a || !b || lineKind == m::kAuxArc) return;
  // A line of the kind directly between the two points already serves, and a second one would lie
  // on top of it.
  for (const ElementNo no : m::GetBlineOf2Point(d, a->ElmNo, b->ElmNo))
    if (const auto bl = m::GetBlineInf(d, no); bl && bl->LineKind == lineKind) return;
  auto& grid = model::grid::planGridOps(s_.context, 86);
  const Point pa{a->X, a->Y}, pb{b->X, b->Y};
  for (const ElementNo no : grid.getBlineOnSeg(pa, pb, false)) {
    const auto* e = d.element(no);
    const auto bl = m::GetBlineInf(d, no);
    if (!e || e->points.size() < 2 || !bl) continue;
    // A grid line on the segment stops the copy, and so does a line of whatever kind whose ends
    // match both points within 1, in either direction.
    if (m::isGridLine(bl->LineKind)) return;
    const Point s = e->points.front(), t = e->points.back();
    if ((geom::dist(s, pa) <= 1 && geom::dist(t, pb) <= 1) || (geom::dist(s, pb) <= 1 && geom::dist(t, pa) <= 1)) return;
  }
  model::grid::BlineRecord rec;
  rec.endX = {pa.x, pb.x};
  rec.endY = {pa.y, pb.y};
  rec.endPoints = {from, to};
  const auto made = grid.makeBline(lineKind, rec);
  if (made.code != 1) return;
  // The new line overlaps lines along the segment: they are joined two by two, at most as often
  // as there were lines to join.
  auto along = grid.getBlineOnSeg(pa, pb, false);
  // Three lines allow two joins, enough to leave one. The count also ends the loop when a pair
  // cannot be joined and the list stays as long as it was.
  for (std::size_t rounds = along.size(); rounds > 1 && along.size() >= 2; --rounds) {
    model::grid::joinBlines(grid, along[0], along[1], false);
    // Read again after each join, as the element numbers in the old list may no longer exist.
    along = grid.getBlineOnSeg(pa, pb, false);
  }
}

void AreaCopyCommand::run(const m::CrospInf& base, const m::CrospInf& target) {
  std::vector<m::SpPickInf> members = selection_.members();
  // Hosts must be copied before what they carry: wall openings and sleeves look in copiedIds_,
  // floor openings search the slabs at their landing. The sort gives this only while host kinds
  // have the lower numbers. Being stable, it keeps the gathered order within a kind.
  std::stable_sort(members.begin(), members.end(), [](const m::SpPickInf& a, const m::SpPickInf& b) {
    return kindOfGroup(a.cGroup) < kindOfGroup(b.cGroup);
  });
  copiedIds_.clear();
  corners_.clear();
  relink_.clear();
  failed_.clear();
  // The window is modal over the main window until the copy ends.
  std::optional<model::StatusShown> status;
  // Held in an optional so that it closes by itself on the early return and can be closed by hand
  // before the failure message.
  status.emplace(s_.context.status.get(), kAreaCopyName);
  status->update(10, std::string(), "1 / 100 %");
  buildTable(base, members);
  if (!placeTargets(target)) return;
  // The auxiliary lines the line members lie on and those bounding slabs go along with them.
  for (const m::SpPickInf& member : members) {
    // This pass has to come before the members are written, because copyMember leaves out a line
    // member that finds no line of its kind between its landings.
    const int kind = kindOfGroup(member.cGroup);
    m::SpartInf s;
    const ElementNo figure = recordFigure(plan(), member.cGroup);
    if ((!m::isLineMember(kind) && !m::isSlabKind(kind)) || figure == 0 ||
        !m::GetSpartInf(plan(), s_.property, figure, 0, 0, s, &s_.index))
      continue;
    if (m::isSlabKind(kind)) {
      m::SpEditInf e;
      auto c = s_.build();
      const auto corners = slabCornersOf(member.cGroup);
      if (!corners || !m::ReadSpEdit(c, kind, figure, s_.context.curFlr, e)) continue;
      // i stays within Vertex, since slabCorners gave one corner for each boundary line it read.
      for (std::size_t i = 0; i < corners->size(); ++i) {
        const int lineKind = e.FloorEdit.Vertex[i].VtxKind;
        const m::I4 t0 = targetOf((*corners)[i]), t1 = targetOf((*corners)[(i + 1) % corners->size()]);
        if (!m::isGridLine(lineKind) && t0 && t1) copyAuxLine(lineKind, t0, t1);
      }
      continue;
    }
    // Grid lines are never created by the copy; the member has to find one at the target.
    if (m::isGridLine(s.LineKind)) continue;
    const m::I4 t0 = targetOf(s.PointNo[0]), t1 = targetOf(s.PointNo[1]);
    if (t0 && t1) copyAuxLine(s.LineKind, t0, t1);
  }
  double bar = 10;
  for (const m::SpPickInf& member : members) {
    // The members share the 90 percent left after the table: four of them show 33, 55, 78 and 100.
    // The figure is set before the member is copied, and with no members the division is not
    // reached.
    bar += 90.0 / static_cast<double>(members.size());
    const int percent = static_cast<int>(std::lround(bar));
    status->update(percent, std::string(), std::to_string(percent) + " / 100 %");
    copyMember(member);
  }
  // Line members joined to members of their kind copied after them find them now.
  for (auto& [kind, record] : relink_) {
    auto c = s_.build();
    if (m::PutSpart(c, kind, record, 0, 0) < 0) failed_.push_back(record.GroupName);
  }
  status.reset();
  if (!failed_.empty()) {
    std::string text = kAreaCopyFailed;
    for (const std::string& g : failed_) text += "\n" + g;
    s_.messages.warnTitled(kAreaCopyFailedTitle, text);
  }
  s_.control.redraw();
}

// Reads the source's record into e, replaces its place and links, and writes e as a new member.
// Each return before PutSpart leaves the member out without a message; only a failed write is
// listed in failed_.
void AreaCopyCommand::copyMember(const m::SpPickInf& member) {
  Document& d = plan();
  const int kind = kindOfGroup(member.cGroup);
  const ElementNo figure = recordFigure(d, member.cGroup);
  m::SpartInf source;
  m::SpEditInf e;
  auto c = s_.build();
  if (figure == 0 || !m::GetSpartInf(d, s_.property, figure, 0, 0, source, &s_.index) ||
      !m::ReadSpEdit(c, kind, figure, s_.context.curFlr, e))
    return;
  auto pointAt = [&](m::I4 id) { return id ? m::GetCrospInf(d, 0, id) : std::nullopt; };
  // Tells what stands on a point. No point or a failed query gives nullopt, which the callers
  // treat like a taken place.
  auto held = [&](m::I4 id) {
    m::ConnectSpartList here;
    const auto p = pointAt(id);
    return !p || !m::GetBlnPointSpart(d, s_.property, p->ElmNo, {s_.markLayer()}, here, false) ? std::optional<m::ConnectSpartList>{}
                                                                                             : std::optional{here};
  };
  switch (kind) {
    case m::kFoundation:
    case m::kPillar: {
      const m::I4 t = targetOf(source.PointNo[0]);
      const auto here = held(t);
      // Only the same kind blocks: a pillar may land on a point that has a foundation, and the
      // other way round.
      if (!here || (kind == m::kFoundation ? here->FndCnt : here->PlrCnt) != 0) return;
      e.FndEdit.Point.PointNo = e.PillarEdit.Point.PointNo = t;
      break;
    }
    case m::kSBPillar: {
      const m::I4 t0 = targetOf(e.SBPillarEdit.Point[0].PointNo), t1 = targetOf(e.SBPillarEdit.Point[1].PointNo);
      // Occupancy is tested at the first point alone; the second just has to have a landing.
      const auto here = held(t0);
      if (!here || t1 == 0 || here->SBPlrCnt != 0) return;
      e.SBPillarEdit.Point[0].PointNo = t0;
      e.SBPillarEdit.Point[1].PointNo = t1;
      break;
    }
    case m::kBeam:
    case m::kWall:
    case m::kAreaFoundation:
    case m::kParapet: {
      const auto p0 = pointAt(targetOf(source.PointNo[0])), p1 = pointAt(targetOf(source.PointNo[1]));
      if (!p0 || !p1) return;
      std::optional<m::BlineInf> on;
      ElementNo lineElm = 0;
      // The line must match the source's kind, so a beam on a grid line is not put on an auxiliary
      // line that joins the same two points.
      for (const ElementNo no : m::GetBlineOf2Point(d, p0->ElmNo, p1->ElmNo))
        if (const auto bl = m::GetBlineInf(d, no); bl && bl->LineKind == source.LineKind) {
          on = bl, lineElm = no;
          break;
        }
      if (!on) return;
      for (const int k : {m::kAreaFoundation, m::kBeam, m::kWall, m::kParapet}) {
        m::SpLineInf* line = linePart(e, k);
        line->PointNo = {p0->PointNo, p1->PointNo};
        line->LineKind = on->LineKind;
        line->LineNo = on->LineNo;
        // The ids read from the source name its own neighbours; -1 drops them so that the copy is
        // not tied to members at the old place.
        line->EndSpId = {-1, -1};
      }
      const place::SupportSearch search{d, s_.property, &s_.index, s_.markLayer()};
      if (stretchTaken(search, kind, lineElm, p0->ElmNo, p1->ElmNo)) return;
      d.clearSelect();
      break;
    }
    case m::kOpenWallSize:
    case m::kOpenWallFits:
    case m::kSleeve: {
      const int hostKind = kind == m::kSleeve ? m::kBeam : m::kWall;
      const m::I4 sourceHost = kind == m::kSleeve ? e.SleeveEdit.HostSpId : e.OpenWallEdit.HostSpId;
      // The key pairs kind and source id. An opening whose wall was not selected, or was itself
      // left out, finds no entry and is not copied.
      const auto copied = copiedIds_.find({hostKind, sourceHost});
      m::SpartInf host;
      if (copied == copiedIds_.end() || !m::GetSpartInf(d, s_.property, 0, sourceHost, hostKind, host, &s_.index)) return;
      const auto from = pointAt(host.PointNo[0]), to = pointAt(targetOf(host.PointNo[0]));
      if (!from || !to) return;
      const double px = kind == m::kSleeve ? e.SleeveEdit.PosX : e.OpenWallEdit.PosX;
      const double py = kind == m::kSleeve ? e.SleeveEdit.PosY : e.OpenWallEdit.PosY;
      e.OpenWallEdit.HostSpId = e.SleeveEdit.HostSpId = copied->second;
      // The distance from the host's first point is kept as it is: a wall moved from X 0 to X
      // 12000 takes its opening at 1500 to 13500, even if the new span is longer or shorter.
      e.OpenWallEdit.PosX = e.SleeveEdit.PosX = to->X + (px - from->X);
      e.OpenWallEdit.PosY = e.SleeveEdit.PosY = to->Y + (py - from->Y);
      break;
    }
    case m::kStairs:
    case m::kOpenFloor:
    case m::kOpenBaseFloor: {
      auto& pos = kind == m::kStairs ? e.StairsEdit.PosX : e.OpenFlrEdit.PosX;
      auto& posY = kind == m::kStairs ? e.StairsEdit.PosY : e.OpenFlrEdit.PosY;
      // Tied to the nearest grid intersection (the first of equally near ones).
      const TablePoint* nearest = nullptr;
      double best = 0;
      for (const TablePoint& p : table_) {
        if (!onGrid(p.source)) continue;
        const double dd = geom::dist({pos, posY}, {p.source.X, p.source.Y});
        if (!nearest || dd < best) nearest = &p, best = dd;
      }
      // If the nearest intersection has no landing the member is left out; the next nearest is not
      // tried.
      const auto to = nearest ? pointAt(nearest->target) : std::nullopt;
      if (!to) return;
      const Point at{to->X + pos - nearest->source.X, to->Y + posY - nearest->source.Y};
      auto pick = s_.pick(manager_);
      m::SpCandidates there;
      if (m::ListSpElm(pick, {static_cast<m::I2>(kind)}, {at.x, at.x}, {at.y, at.y}, there) && !there.elements.empty())
        return;
      if (kind != m::kStairs) {
        // Unlike a wall opening, a floor opening need not have its host copied: the first slab of
        // the fitting kind at the landing becomes the host, be it a new copy or one already there.
        std::vector<ElementNo> floors, footingSlabs;
        m::SearchSlabAtPoint(d, s_.markLayer(), at.x, at.y, floors, footingSlabs, kind == m::kOpenFloor,
                             kind == m::kOpenBaseFloor);
        const auto& slabs = kind == m::kOpenFloor ? floors : footingSlabs;
        m::SpartInf slab;
        if (slabs.empty() || !m::GetSpartInf(d, s_.property, slabs.front(), 0, 0, slab, &s_.index)) return;
        e.OpenFlrEdit.HostSpId = slab.SpId;
      }
      // pos and posY refer into e, so they are overwritten only now that the landing has been
      // worked out from the old values.
      pos = at.x;
      posY = at.y;
      break;
    }
    case m::kBaseFloor:
    case m::kFloor: {
      m::SpFloorInf& r = e.FloorEdit;
      const auto corners = slabCornersOf(member.cGroup);
      if (!corners) return;
      std::vector<m::CrospInf> landed;
      std::vector<Point> outline;
      for (const m::I4 id : *corners) {
        // Each corner needs a landing; a slab partly off the target grid is left out whole.
        const auto p = pointAt(targetOf(id));
        if (!p) return;
        landed.push_back(*p);
        outline.push_back({p->X, p->Y});
      }
      // Each boundary line becomes the line of its kind between its corners' landings.
      for (std::size_t i = 0; i < landed.size(); ++i)
        for (const ElementNo no : m::GetBlineOf2Point(d, landed[i].ElmNo, landed[(i + 1) % landed.size()].ElmNo))
          if (const auto bl = m::GetBlineInf(d, no); bl && bl->LineKind == r.Vertex[i].VtxKind) {
            r.Vertex[i].VtxNo = bl->LineNo;
            break;
          }
      // A slab of the kind already holding a point inside the landed outline takes the place
      // (a concave outline need not hold its corners' mean).
      const auto inside = geom::pointInsidePoly(outline);
      if (!inside) return;
      std::vector<ElementNo> floors, footingSlabs;
      m::SearchSlabAtPoint(d, s_.markLayer(), inside->x, inside->y, floors, footingSlabs, kind == m::kFloor,
                           kind == m::kBaseFloor);
      if (!(kind == m::kFloor ? floors : footingSlabs).empty()) return;
      break;
    }
    default:
      return;
  }
  // From here on e.NewGroupName has to name the written copy: the fills, the second write and the
  // id lookup below depend on it.
  if (m::PutSpart(c, kind, e, 0, -1) < 0) {
    failed_.push_back(member.cGroup);
    return;
  }
  if (m::SpLineInf* line = linePart(e, kind)) {
    // The members it joins get their fills again here; the fills are stacked once, when the copy
    // ends (endCommand), not after each member: each stacking sorts the whole drawing.
    m::FollowDisplay display = model::followDisplay(s_.context);
    display.setSpZOrder = nullptr;
    m::RemakeConnectSpart(c, kind, e, true, &display);
    // A neighbour of the same kind may come later in the list and not exist yet. The record is
    // kept under the copy's own group name with its end ids open, and run() writes it again once
    // the members are done.
    if (line->EndSpKind[0] == kind || line->EndSpKind[1] == kind) {
      m::SpEditInf again = e;
      again.GroupName = e.NewGroupName;
      for (const int k : {m::kAreaFoundation, m::kBeam, m::kWall, m::kParapet}) linePart(again, k)->EndSpId = {-1, -1};
      relink_.emplace_back(kind, again);
    }
  }
  m::SpartInf made;
  const ElementNo madeFigure = recordFigure(d, e.NewGroupName);
  // The new id is read back from the drawing for the openings and sleeves that follow: if wall 12
  // became 57, an opening with host 12 is written with host 57.
  if (madeFigure && m::GetSpartInf(d, s_.property, madeFigure, 0, 0, made, &s_.index))
    copiedIds_[{kind, source.SpId}] = made.SpId;
  copies_.push_back(e.NewGroupName);
}

}  // namespace planeditor::commands::edit
