/*
 * Finds what carries a new line member on either side of a point, and which lines run through a
 * point. getSupportsAroundPoint places the click among the line's intersections and walks outward
 * from it in both directions; supportAt picks the carrying element at each stop by the rule, and
 * memberRef turns that element into the description kept for the end. linesAtPoint stands apart:
 * it changes the visibility of lines for one pick and puts it back before returning.
 */
#include "planeditor/commands/place/line_supports.h"

#include "planeditor/model/grid/grid_store.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;

bool memberRef(const SupportSearch& s, ElementNo elm, EndMember& out) {
  m::SpartInf inf;
  if (!m::GetSpartInf(s.plan, s.property, elm, 0, 0, inf, s.index)) return false;
  const Element* e = s.plan.element(elm);
  if (!e || e->group.empty()) return false;
  out = EndMember{inf.SpKind, inf.SpId, inf.LineKind, inf.LineNo, e->group};
  return true;
}

std::optional<ElementNo> supportAt(const SupportSearch& s, ElementNo cross, const m::BlineInf& line,
                                   const SupportRule& rule, bool& skip) {
  skip = false;
  m::ConnectSpartList here;
  if (!m::GetBlnPointSpart(s.plan, s.property, cross, {s.markLayer}, here, true)) {
    skip = true;
    return std::nullopt;
  }
  if (rule.columns && !here.PlrElm.empty()) return here.PlrElm.front();
  if (rule.setBacks) {
    const auto& sb = rule.setBackHead ? here.SBPlr2Elm : here.SBPlrElm;
    if (!sb.empty()) return sb.front();
  }
  if (rule.footings && !here.FndElm.empty()) return here.FndElm.front();
  auto members = [&](int kind) -> const std::array<std::vector<ElementNo>, 2>& {
    return kind == m::kBeam ? here.BmElm : kind == m::kWall ? here.WlElm : kind == m::kAreaFoundation ? here.AFndElm
                                                                                                     : here.ParaElm;
  };
  auto onSameLine = [&](ElementNo elm) {
    m::SpartInf inf;
    return m::GetSpartInf(s.plan, s.property, elm, 0, 0, inf, s.index) && inf.LineKind == line.LineKind &&
           inf.LineNo == line.LineNo;
  };
  // Passing members of all listed kinds are tried before ending ones, so a wall passing through
  // wins over a beam that ends here. Only the first passing element of a kind is compared with the
  // line, and a match gives up the whole intersection, later kinds included.
  for (const int kind : rule.lineKinds) {
    const auto& passing = members(kind)[1];
    if (passing.empty()) continue;
    if (onSameLine(passing.front())) {
      skip = true;
      return std::nullopt;
    }
    return passing.front();
  }
  for (const int kind : rule.lineKinds)
    if (const auto& ending = members(kind)[0]; !ending.empty()) return ending.front();
  return std::nullopt;
}

bool getSupportsAroundPoint(const SupportSearch& s, ElementNo line, Point at, const SupportRule& rule,
                            std::array<Support, 2>& out) {
  const auto bl = m::GetBlineInf(s.plan, line);
  const Element* le = s.plan.element(line);
  if (!bl || !le) return false;
  std::vector<m::CrospInf> cross;
  for (const ElementNo no : m::GetCrospOnBline(s.plan, line))
    if (const auto c = m::GetCrospInf(s.plan, no)) cross.push_back(*c);
  if (cross.empty()) return false;
  const Point origin{cross.front().X, cross.front().Y};
  // Positions are measured from the first intersection read. On an arc a point closer than 1 to it
  // gets -1, so that intersection itself has -1 and a click on it still satisfies the <= below.
  auto position = [&](Point p) {
    if (bl->LineKind != m::kAuxArc) return geom::dist(origin, p);
    if (geom::dist(origin, p) < 1) return -1.0;
    return geom::arcLength(le->points[0], origin, p);
  };
  const double click = position(at);
  int lower = -1;
  // With intersections at 0, 3000 and 6000, a click at 3000 gives lower 1 and upper 2: an
  // intersection exactly under the click belongs to the start side. A click on the last one leaves
  // no upper, and the search fails.
  for (int i = 0; i < static_cast<int>(cross.size()); ++i)
    if (position({cross[i].X, cross[i].Y}) <= click) lower = i;
  if (lower < 0) return false;
  int upper = -1;
  for (int i = lower + 1; i < static_cast<int>(cross.size()); ++i)
    if (position({cross[i].X, cross[i].Y}) > click) {
      upper = i;
      break;
    }
  if (upper < 0) return false;
  for (int side = 0; side < 2; ++side) {
    bool found = false;
    const int step = side == 0 ? -1 : 1;
    for (int i = side == 0 ? lower : upper; i >= 0 && i < static_cast<int>(cross.size()); i += step) {
      bool skip = false;
      const auto chosen = supportAt(s, cross[i].ElmNo, *bl, rule, skip);
      if (!chosen) continue;
      Support support{endPointOf(cross[i]), {}};
      // A chosen element that cannot be read ends the search instead of passing to the next
      // intersection. out[0] may already be filled when the second side fails, so out counts only
      // on true.
      if (!memberRef(s, *chosen, support.member)) return false;
      out[static_cast<std::size_t>(side)] = support;
      found = true;
      break;
    }
    if (!found) return false;
  }
  return true;
}

std::vector<ElementNo> linesAtPoint(model::EditorContext& context, m::PickContext& pick, Point at, bool withHidden) {
  m::SpCandidates grid, aux;
  if (!m::ListBlnElm(pick, {m::kPickGridLines}, {at.x, at.x}, {at.y, at.y}, grid)) return {};
  std::vector<ElementNo> out = grid.elements;
  auto& gridOps = model::grid::planGridOps(context);
  const auto storey = model::grid::currentFloor(context);
  bool someHidden = false;
  const std::vector<ElementNo> shown = withHidden ? gridOps.listHlineElm(storey, someHidden) : std::vector<ElementNo>{};
  // The hidden lines are listed before this pick and restored after it; the result waits in a flag
  // so that restoring also happens when the pick fails.
  const bool listed = m::ListBlnElm(pick, {m::kPickAuxLines}, {at.x, at.x}, {at.y, at.y}, aux);
  if (!shown.empty() && !gridOps.resetHlineAttr(storey))
    for (const ElementNo no : shown) {
      // A storey the grid keeps no entry for: at least these go back as they were.
      context.plan.dispElement(no, -1, -1, -1);
      context.plan.setVisible(no, false);
    }
  if (listed) out.insert(out.end(), aux.elements.begin(), aux.elements.end());
  return out;
}

}  // namespace planeditor::commands::place
