/*
 * Questions about members, grid points and lines are answered here from the models held by the
 * editor context. Most grid queries first compare the document's address with the context's plan:
 * the grid model knows that plan alone, so another document goes to the base class. Auxiliary line
 * states are read and written under a storey reference built by floorRef. Member reads decode into
 * one shared scratch property, whose current record holds just the latest read.
 */
#include "planeditor/commands/model_services.h"

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"

namespace planeditor::commands {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
namespace mg = model::grid;
namespace mm = model::member;

namespace {

// The storey's key in the grid's hidden-state table: its mark layer.
mg::FloorRef floorRef(const model::EditorContext& context, int floor) {
  // A storey outside the table keeps its index but gets the key -1: with three storeys, floor 3
  // gives {3, -1}.
  const auto keys = mg::floorKeys(context);
  if (floor < 0 || floor >= static_cast<int>(keys.size())) return {floor, -1};
  return {floor, keys[static_cast<std::size_t>(floor)]};
}

}  // namespace

ModelServices::ModelServices(model::EditorContext& context)
    : context_(context), scratch_(std::make_unique<mm::SpProperty>()) {}

// Defined here because the header only forward-declares SpProperty, and unique_ptr needs the
// complete type to delete it.
ModelServices::~ModelServices() = default;

int ModelServices::readSpUserArea(const Document& plan, ElementNo element, int kind, model::MemberRecord& out) const {
  const Element* e = plan.element(element);
  if (!e) return -1;
  // The element itself, else (a text, fill or head without the record) the first of its group
  // that holds one.
  std::vector<ElementNo> candidates{element};
  if (!groupNameOf(*e).empty())
    for (const ElementNo no : plan.groupElements(groupNameOf(*e))) candidates.push_back(no);
  mm::SpProperty& scratch = *scratch_;
  int result = -1;
  for (const ElementNo no : candidates) {
    mm::I4 id = 0;
    result = mm::ReadSpUserArea(plan, scratch, no, kind, id);
    // Only -1 moves the search on to the next group element. Another nonzero result ends it and
    // goes back to the caller unchanged.
    if (result != -1) break;
  }
  if (result != 0) return result;
  model::MemberRecord r;
  // The base class fills the common fields from the element asked for, not from the group element
  // that held the record. out is written only after both reads succeed.
  if (MemberServices::readSpUserArea(plan, element, kind, r) != 0) return -1;
  if (kind == mm::kBeam) {
    // The end types: 1 a vertical haunch (B), 2 a horizontal one (C), 3 a free end (F).
    const auto& beam = scratch.current<mm::SpBeamInf>();
    // These come from the scratch property, so they must be taken before another read decodes into
    // it.
    r.haunchStart = beam.EndSpType[0];
    r.haunchEnd = beam.EndSpType[1];
  }
  out = std::move(r);
  return 0;
}

std::optional<Point> ModelServices::crospPoint(const Document& plan, int pointId) const {
  // Unlike the checks below, a foreign document gets no answer here instead of the base class's.
  // Id 0 stands for no point.
  if (&plan != &context_.plan || pointId == 0) return std::nullopt;
  const auto info = mg::planGridOps(context_).getCrospInf(0, pointId);
  if (!info) return std::nullopt;
  return Point{info->x, info->y};
}

bool ModelServices::crospValid(const Document& plan, ElementNo point) const {
  if (&plan != &context_.plan) return MemberServices::crospValid(plan, point);
  const auto info = mg::planGridOps(context_).getCrospInf(point);
  // A record alone is not enough, both grid indexes must be set: xIndex 2 with yIndex -1 is not
  // valid.
  return info && info->xIndex >= 0 && info->yIndex >= 0;
}

bool ModelServices::blineValid(const Document& plan, ElementNo line) const {
  if (&plan != &context_.plan) return MemberServices::blineValid(plan, line);
  const auto info = mg::planGridOps(context_).getBlineInf(line);
  return info && info->id != 0;
}

std::optional<bool> ModelServices::hlineHidden(const Document& plan, int floor, ElementNo line, bool names) const {
  if (&plan != &context_.plan) return MemberServices::hlineHidden(plan, floor, line, names);
  std::vector<bool> states;
  // The same grid call reads and writes: false as its third argument makes it fill states, true in
  // setHlineDisp makes it apply them. Its last flag has the opposite sense of names, hence the
  // negation. A failed call or an empty answer means the state is unknown, which is not the same
  // as shown.
  if (!mg::planGridOps(context_).setHlineDisp(floorRef(context_, floor), {line}, false, states, !names) ||
      states.empty())
    return std::nullopt;
  return static_cast<bool>(states[0]);
}

bool ModelServices::setHlineDisp(Document& plan, int floor, const std::vector<ElementNo>& lines, bool hidden,
                                 bool names) {
  if (&plan != &context_.plan) return MemberServices::setHlineDisp(plan, floor, lines, hidden, names);
  // The grid call takes one state per line, so the single flag is repeated for the whole list.
  std::vector<bool> states(lines.size(), hidden);
  return mg::planGridOps(context_).setHlineDisp(floorRef(context_, floor), lines, true, states, !names);
}

bool ModelServices::setHlineState(Document& plan, int floor, bool hidden, const std::vector<ElementNo>& lines) {
  if (&plan != &context_.plan) return MemberServices::setHlineState(plan, floor, hidden, lines);
  return mg::planGridOps(context_).setHlineState(floorRef(context_, floor), hidden, lines);
}

std::vector<ElementNo> ModelServices::listHlineElm(Document& plan, int floor, bool& someHidden) {
  if (&plan != &context_.plan) return MemberServices::listHlineElm(plan, floor, someHidden);
  return mg::planGridOps(context_).listHlineElm(floorRef(context_, floor), someHidden);
}

std::optional<int> ModelServices::connectedMembers(const Document& plan, ElementNo line) const {
  if (&plan != &context_.plan) return MemberServices::connectedMembers(plan, line);
  auto& ops = mg::planGridOps(context_);
  return mg::planGrid(context_).members->membersOnLine(plan, line, ops.memberLayers);
}

std::optional<int> ModelServices::plusSideOfEdge(const Document& plan, const std::string& group, Point a,
                                                 Point b) const {
  const auto face = mm::GetPlusDispInf(plan, *scratch_, context_.data, context_.curFlr, group, a, b);
  // An edge can match a face that has no side, such as a member's end; that also gives no answer.
  // The reading is made for the context's current storey.
  if (!face || !face->side) return std::nullopt;
  return *face->side;
}

std::shared_ptr<model::MemberServices> modelServices(model::EditorContext& context) {
  // The service keeps a reference to the context, so the context must outlive it.
  return std::make_shared<ModelServices>(context);
}

ElementNo findBoundaryLine(model::EditorContext& context, int kind, int index) {
  return mg::planGridOps(context).findBline(kind, index);
}

bool ModelServices::chkSpartByForm(int kind, const std::string& group) const {
  auto screen = context_.spScreens.create(kind);
  if (!screen) return model::MemberServices::chkSpartByForm(kind, group);
  std::string name = group;
  // The member is loaded first, and the set-up runs only if that succeeded. The screen lives just
  // for this check.
  return screen->SetInitialInf(name) && screen->SetInitialSpart();
}

}  // namespace planeditor::commands
