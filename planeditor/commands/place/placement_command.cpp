/*
 * Runs the click loop that placement commands share, and builds footing and column placement on
 * it. execute checks that the grid is shown, collects hosts if the rule asks for them and reads
 * the frame; onClick then passes points to putOnePoint or putInArea, and cmdEnd restarts the loop
 * or closes it. A point placement goes from areaCrossPoints through freeFor to putOnCrossPoint,
 * which fills put_ and hands it to MakeSpart. PlaceServices supplies the state the commands share,
 * and must exist before the factories at the end run, since they dereference it.
 */
#include "planeditor/commands/place/placement_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/place/layer_visibility.h"
#include "planeditor/commands/place/line_member_command.h"
#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/commands/place/sb_pillar_command.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/commands/place/slab_opening_command.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

using model::member::ConnectSpartList;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

model::member::BuildContext PlaceServices::build() {
  model::member::BuildContext c{context.plan, context.data, property, counters, markLayer(), &index};
  c.floor = context.curFlr;
  if (stairTextSize) c.stairTextSize = stairTextSize();
  c.footingSlabLevel = context.dispSet.fsLevel;
  // Captures the editor context rather than this, so the callback depends on the editor's lifetime
  // and not on that of these services.
  c.showLine = [&editor = context](ElementNo line) {
    model::grid::planGridOps(editor).setHlineState(model::grid::currentFloor(editor), false, {line});
  };
  return c;
}

model::member::PickContext PlaceServices::pick(CommandManager& manager) {
  const auto* floor = context.currentFloor();
  model::member::PickContext p(context.plan, property, floor ? floor->floorName : std::string());
  // The aperture is held at 1.0 or more, so a control reporting 0.4 still searches with 1.0.
  p.aperture = std::max(control.pickAperture(), 1.0);
  p.index = &index;
  // The callback keeps this and the manager by reference, so the pick context must not outlive
  // either.
  p.choose = [this, &manager](int mode, const std::vector<ElementNo>& candidates) {
    return selectQuery(manager, context.plan, context.reference, mode == 1 ? PickMode::Groups : PickMode::Elements,
                       candidates);
  };
  return p;
}

model::FloorCopyHooks floorCopyHooks(PlaceServices& services) {
  model::FloorCopyHooks hooks;
  // The hooks point at the shared counters instead of copying them, so the services must outlive
  // the hooks.
  hooks.counters = &services.counters;
  if (services.stairTextSize) hooks.stairTextSize = services.stairTextSize();
  return hooks;
}

HostProgress::HostProgress(PlaceServices& s, std::size_t candidates)
    : shown_(s.context.status.get(), kHostCollectCaption), count_(candidates) {}

// Brings the bar to 100 on every way out of the scope, including an early return or an empty
// candidate list.
HostProgress::~HostProgress() { show(100); }

void HostProgress::looked(std::size_t i) {
  // Uses i + 1 because candidate i is already done: with three candidates the bar shows 33, 67 and
  // 100. A count of zero is skipped, as it would divide by zero.
  if (count_ > 0) show(static_cast<int>(std::nearbyint(100.0 * static_cast<double>(i + 1) / static_cast<double>(count_))));
}

void HostProgress::show(int percent) {
  // Repeated percentages are dropped, so a long candidate list does not update the window for each
  // member. last_ starts at -1, which lets a first value of 0 through.
  if (percent == last_) return;
  last_ = percent;
  shown_.update(percent, std::string(), std::string());
}

int PlaceServices::markLayer() const {
  const auto* floor = context.currentFloor();
  return floor ? floor->markLayerNo : 0;
}

PlacementCommand::PlacementCommand(CommandManager& manager, PlaceServices& services, PlacerRule rule)
    : manager_(manager), s_(services), kind_(rule.kind), rule_(std::move(rule)) {
  // Reads the title from rule_, because the parameter's own title has been moved away by now.
  manager_.setComName(rule_.title + "配置");
}

void PlacementCommand::clearPutInf() {
  put_.Point = {};
  put_.CrossElm = 0;
  put_.ListIdx = 0;
}

void PlacementCommand::readFrame() {
  s_.frame.setPutFrame(kind_);
  listIdx_ = s_.frame.listIdx(kind_);
  // Without byArea the type is fixed at 0, which sends every click of a command without preview to
  // putOnePoint.
  putType_ = rule_.byArea ? s_.frame.putType(kind_) : 0;
}

bool PlacementCommand::setPutDrag() {
  // The old outline goes first, so none is left on the cursor when previewSize gives no size.
  s_.control.resetDrag();
  const auto size = previewSize();
  if (!size) return false;
  s_.control.setDragFrame((*size)[0], (*size)[1]);
  return true;
}

// Returns true when the command has already ended and false when it now waits for clicks. A
// command without hosts shows its frame before the grid check; cmdEnd(true) hides it again if that
// check fails.
bool PlacementCommand::execute() {
  clearPutInf();
  ready_ = false;
  if (!rule_.hosts) readFrame();
  if (!gridShown(s_.context.plan)) {
    s_.messages.informTitled(rule_.title + "配置 確認", kGridHidden);
    cmdEnd(true);
    return true;
  }
  if (rule_.hosts) {
    hosts_ = findHosts();
    if (hosts_.empty()) {
      // The grid is shown but nothing can take the member: the command ends without a word.
      cmdEnd(true);
      return true;
    }
    readFrame();
  }
  ready_ = !rule_.preview || setPutDrag();
  manager_.setGuide(readyGuide());
  return false;
}

void PlacementCommand::failed() { s_.messages.warnTitled(rule_.title + "配置 不正", rule_.title + "配置に失敗しました"); }

bool PlacementCommand::onClick(short, double x, double y, const std::string& text) {
  const Point at{x, y};
  if (rule_.preview) {
    if (!ready_ && !driven()) {
      s_.messages.informTitled(rule_.title + "配置 確認", readyGuide());
      return false;
    }
    // Only a failure restarts here. Done and Waiting both leave the preview and the ready state as
    // they are, so the next click can place at once.
    if (putOnePoint(at, text) == PutResult::Failed) {
      cmdEnd(false);
      failed();
    }
    return false;
  }
  // Starts as Failed so that a type other than 0 or 1, which places nothing, still gives the
  // failure message before the command ends.
  PutResult result = PutResult::Failed;
  bool end = false;
  if (putType_ == 0) {
    result = putOnePoint(at, text);
  } else if (putType_ == 1 && clicks_ == 0) {
    Point p = at;
    // firstPoint may move p, so the rubber band and the later area start from the moved point, not
    // from the raw click.
    if (firstPoint(p)) {
      first_ = p;
      s_.control.setFixedPoint(1, first_);
      s_.control.setRubber(rule_.rubber);
      manager_.setGuide(secondPointGuide());
      clicks_ = 1;
    }
    return false;
  } else if (putType_ == 1) {
    result = putInArea(first_, at);
  } else {
    end = true;
  }
  // Leaves before cmdEnd, which would reset clicks_: after a second point that is too close, the
  // first one still stands and the user can click again.
  if (result == PutResult::Waiting) return false;
  if (result == PutResult::Failed) failed();
  cmdEnd(end);
  return end;
}

bool PlacementCommand::stepBack() {
  if (rule_.preview) {
    if (ready_) {
      cmdEnd(false);
    } else if ((ready_ = setPutDrag())) {
      manager_.setGuide(readyGuide());
    }
  } else if (putType_ == 1 && clicks_ == 1) {
    cmdEnd(false);
  }
  return true;
}

bool PlacementCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) {
    if (!(rule_.notices & kTypeNotice)) return false;
    // The type is read before cmdEnd, because the restart there asks readyGuide for guidance that
    // can depend on it.
    if (rule_.byArea) putType_ = s_.frame.putType(kind_);
    cmdEnd(false);
  } else if (text == model::kSpSizeChgOk) {
    if (rule_.notices & kSizeNotice) cmdEnd(false);
  } else if (text == model::kLindexChange) {
    if (!(rule_.notices & kSectionNotice)) return false;
    listIdx_ = s_.frame.listIdx(kind_);
    if (rule_.preview) {
      // The guidance follows when the preview comes or goes with the section.
      const bool was = ready_;
      if ((ready_ = setPutDrag()) != was) manager_.setGuide(readyGuide());
    }
  }
  return false;
}

void PlacementCommand::finish() { cmdEnd(true); }

// Both paths drop the drag, the rubber band, the selection and a half-entered area. A restart
// keeps hosts_, putType_ and listIdx_, so the next placement goes on with the same hosts, type and
// section; only a real end clears the hosts and hides the frame.
void PlacementCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  clearPutInf();
  clicks_ = 0;
  ready_ = false;
  if (end) {
    hosts_.clear();
    s_.frame.setPutFrame(-1);
  } else {
    s_.context.plan.beginCmd();
    ready_ = !rule_.preview || setPutDrag();
    manager_.setGuide(readyGuide());
  }
  s_.control.redraw();
}

PointMemberCommand::PointMemberCommand(CommandManager& manager, PlaceServices& services, int kind)
    : PlacementCommand(manager, services,
                       PlacerRule{.kind = kind, .title = kind == model::member::kFoundation ? "基礎" : "柱", .byArea = true}) {}

std::string PointMemberCommand::readyGuide() const {
  const std::string t = kind_ == model::member::kFoundation ? "基礎" : "柱";
  return putType_ == 0 ? t + "を配置する交点を指定してください" : t + "配置領域の1点目を指定してください";
}

std::string PointMemberCommand::secondPointGuide() const {
  const std::string t = kind_ == model::member::kFoundation ? "基礎" : "柱";
  return t + "配置領域の2点目(対角点)を指定してください";
}

// A footing is blocked only by another footing, while a column is blocked by a column of either
// count. A point holding one column and no footing is thus free for a footing but not for a second
// column. A failed lookup counts as not free.
bool PointMemberCommand::freeFor(ElementNo cross) {
  ConnectSpartList here;
  if (!model::member::GetBlnPointSpart(s_.context.plan, s_.property, cross, {s_.markLayer()}, here, false))
    return false;
  return kind_ == model::member::kFoundation ? here.FndCnt == 0 : here.PlrCnt == 0 && here.SBPlrCnt == 0;
}

// Nullopt means the search itself failed; an empty list means no free point was found and the user
// has already been told. Callers must keep the two apart, or a second message would follow the
// first.
std::optional<std::vector<ElementNo>> PointMemberCommand::areaCrossPoints(Point a, Point b) {
  auto pick = s_.pick(manager_);
  model::member::SpCandidates found;
  if (!model::member::ListBlnElm(pick, {model::member::kPickPoints}, {a.x, b.x}, {a.y, b.y}, found))
    return std::nullopt;
  std::vector<ElementNo> out;
  for (const ElementNo no : found.elements)
    if (freeFor(no)) out.push_back(no);
  if (out.empty()) s_.messages.informTitled(title() + "配置 確認", kNoFreePoint);
  return out;
}

PutResult PointMemberCommand::putOnePoint(Point at, const std::string&) {
  // The same point as both corners turns the area search into a search at the click.
  const auto found = areaCrossPoints(at, at);
  if (!found) return PutResult::Failed;
  if (found->empty()) return PutResult::Done;
  ElementNo chosen = found->front();
  if (found->size() > 1) {
    chosen = selectQuery(manager_, s_.context.plan, s_.context.reference, PickMode::Elements, *found);
    if (chosen == 0) return PutResult::Failed;
  }
  return putOnCrossPoint(chosen) ? PutResult::Done : PutResult::Failed;
}

PutResult PointMemberCommand::putInArea(Point a, Point b) {
  // Corners less than 1 apart are refused: (0, 0) and (0.6, 0.6) are about 0.85 apart, so this
  // beeps and waits for another second corner.
  if (platform::cad::geom::dist(a, b) < 1) {
    s_.messages.beep();
    return PutResult::Waiting;
  }
  const auto found = areaCrossPoints(a, b);
  if (!found) return PutResult::Failed;
  bool ok = true;
  for (const ElementNo no : *found) {
    const auto cross = model::member::GetCrospInf(s_.context.plan, no);
    if (!cross || cross->PointNo == 0) continue;
    // An area takes grid intersections only: the crossings of an X and a Y grid line. The points
    // auxiliary lines make (on one grid line, on auxiliary lines only, or off every line) get a
    // member only by a click of their own.
    if (cross->LineRelation != 1 && cross->CrossFlag != 0) continue;
    // One failure does not stop the loop or take back members already placed; it only makes the
    // whole area report Failed at the end.
    if (!putOnCrossPoint(no)) ok = false;
  }
  return ok ? PutResult::Done : PutResult::Failed;
}

bool PointMemberCommand::putOnCrossPoint(ElementNo cross) {
  namespace m = model::member;
  if (cross == 0) return false;
  // Cleared for each point, so that in an area the offsets taken from one column do not carry over
  // to the next footing.
  clearPutInf();
  put_.ListIdx = static_cast<m::I2>(listIdx_);
  put_.CrossElm = cross;
  const auto c = m::GetCrospInf(s_.context.plan, cross);
  if (!c || c->PointNo == 0) return false;
  put_.Point.PointNo = c->PointNo;
  if (kind_ == m::kFoundation) {
    // A footing under a column takes the column's offsets, so it is centred under it.
    m::ConnectSpartList here;
    m::GetBlnPointSpart(s_.context.plan, s_.property, cross, {s_.markLayer()}, here, true);
    if (!here.PlrElm.empty()) {
      m::SpartInf column;
      // Only the first column found is used. If its data cannot be read, the offsets stay as
      // clearPutInf left them and the footing is still placed.
      if (m::GetSpartInf(s_.context.plan, s_.property, here.PlrElm.front(), 0, 0, column, &s_.index)) {
        put_.Point.PosX = column.PosX[0];
        put_.Point.PosY = column.PosY[0];
      }
    }
    put_.Point.SL = s_.frame.levelText();
  }
  // Built anew for each member, so it carries the storey and mark layer current at this moment.
  auto ctx = s_.build();
  if (m::MakeSpart(ctx, kind_, put_) != 0) return false;
  // These are member type indexes for the editing commands, not frame kinds: a column is kind 5
  // but type 3. Recorded only after MakeSpart has returned 0, its success value.
  s_.placed(kind_ == m::kFoundation ? 1 : 3);
  model::drawSpFill(s_.context, put_.GroupName);
  model::setSpZOrder(s_.context.plan);
  return true;
}

namespace {

std::shared_ptr<Command> makeSBPillar(CommandContext& c) { return std::make_shared<SBPillarCommand>(c.manager, *c.place); }
// Taking the kind as a template argument gives each row a plain function without captures, which
// the constexpr table can hold.
template <int kind>
std::shared_ptr<Command> makePointMember(CommandContext& c) {
  return std::make_shared<PointMemberCommand>(c.manager, *c.place, kind);
}

constexpr CommandRow kPlacementCommandRows[] = {{55, makeSBPillar},
                                {50, makePointMember<model::member::kFoundation>},
                                {54, makePointMember<model::member::kPillar>}};

}  // namespace

PlaceServices& placementPart(CommandContext& context) {
  // Later calls return the same part, so state such as lastPutSpType and keyOn lasts from one
  // command to the next.
  if (!context.place) context.place = std::make_shared<PlaceServices>(context);
  return *context.place;
}

void registerPlaceCommands(CommandContext& context) {
  placementPart(context);
  registerLineCommands(context);
  registerOtherCommands(context);
  registerSlabOpeningCommands(context);
  registerSlabCommands(context);
  registerRows(context, kPlacementCommandRows);
}

}  // namespace planeditor::commands::place
