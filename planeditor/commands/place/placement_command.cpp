#include "planeditor/commands/place/placement_command.h"

#include <algorithm>

#include "planeditor/commands/place/line_member_command.h"
#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/commands/place/sb_pillar_command.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/commands/place/slab_opening_command.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

using model::member::ConnectSpartList;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

namespace {

constexpr const char* kGridLayer = "通り芯層";

bool layerShown(const Document& d, const char* name, bool& known) {
  const auto info = d.layerInfo(std::string(name));
  if (!info) {
    known = false;
    return true;
  }
  return info->visible;
}

}  // namespace

model::member::BuildContext PlaceServices::build() {
  model::member::BuildContext c{context.plan, context.data, property, counters, markLayer(), &index};
  c.floor = context.curFlr;
  if (stairTextSize) c.stairTextSize = stairTextSize();
  c.footingSlabLevel = context.dispSet.fsLevel;
  return c;
}

model::member::PickContext PlaceServices::pick(CommandManager& manager) {
  const auto* floor = context.currentFloor();
  model::member::PickContext p(context.plan, property, floor ? floor->floorName : std::string());
  p.aperture = std::max(control.pickAperture(), 1.0);
  p.index = &index;
  p.choose = [this, &manager](int mode, const std::vector<ElementNo>& candidates) {
    return selectQuery(manager, context.plan, context.reference, mode == 1 ? PickMode::Groups : PickMode::Elements,
                       candidates);
  };
  return p;
}

model::FloorCopyHooks floorCopyHooks(PlaceServices& services) {
  model::FloorCopyHooks hooks;
  hooks.counters = &services.counters;
  if (services.stairTextSize) hooks.stairTextSize = services.stairTextSize();
  return hooks;
}

int PlaceServices::markLayer() const {
  const auto* floor = context.currentFloor();
  return floor ? floor->markLayerNo : 0;
}

PlacementCommand::PlacementCommand(CommandManager& manager, PlaceServices& services, int kind, std::string title)
    : manager_(manager), s_(services), kind_(kind), title_(std::move(title)) {
  manager_.setComName(title_ + "配置");
}

void PlacementCommand::clearPutInf() {
  put_.Point = {};
  put_.CrossElm = 0;
  put_.ListIdx = 0;
}

bool PlacementCommand::execute() {
  clearPutInf();
  s_.frame.setPutFrame(kind_);
  listIdx_ = s_.frame.listIdx(kind_);
  putType_ = s_.frame.putType(kind_);
  // A layer the drawing does not know cannot be checked: the start is allowed then.
  bool known = true;
  const bool allowed = layerShown(s_.context.plan, kGridLayer, known) &&
                       layerShown(s_.context.plan, model::member::kCrossPointLayer, known);
  if (allowed) {
    manager_.setGuide(readyGuide(putType_));
    return false;
  }
  s_.messages.informTitled(title_ + "配置 確認", kGridHidden);
  cmdEnd(true);
  return true;
}

void PlacementCommand::failed() { s_.messages.warnTitled(title_ + "配置 不正", title_ + "配置に失敗しました"); }

bool PlacementCommand::onClick(short, double x, double y, const std::string&) {
  bool restart = false, end = false, fail = false;
  if (putType_ == 0) {
    fail = !putOnePoint(x, y);
    restart = true;
  } else if (putType_ == 1) {
    if (clicks_ == 0) {
      first_ = {x, y};
      s_.control.setFixedPoint(1, first_);
      s_.control.setRubber(7);
      manager_.setGuide(secondPointGuide());
      clicks_ = 1;
    } else if (clicks_ == 1) {
      if (platform::cad::geom::dist(first_, {x, y}) < 1) {
        s_.messages.beep();
        return false;
      }
      fail = !putInArea(first_, {x, y});
      restart = true;
    } else {
      s_.messages.beep();
      restart = true;
    }
  } else {
    fail = true;
    restart = end = true;
  }
  if (fail) failed();
  if (restart) cmdEnd(end);
  return end;
}

bool PlacementCommand::stepBack() {
  if (putType_ == 1 && clicks_ == 1) cmdEnd(false);
  return true;
}

bool PlacementCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) {
    putType_ = s_.frame.putType(kind_);
    cmdEnd(false);
  } else if (text == model::kLindexChange) {
    listIdx_ = s_.frame.listIdx(kind_);
  }
  return false;
}

void PlacementCommand::finish() { cmdEnd(true); }

void PlacementCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  clearPutInf();
  clicks_ = 0;
  if (end) {
    s_.frame.setPutFrame(-1);
  } else {
    s_.context.plan.beginCmd();
    manager_.setGuide(readyGuide(putType_));
  }
  s_.control.redraw();
}

PointMemberCommand::PointMemberCommand(CommandManager& manager, PlaceServices& services, int kind)
    : PlacementCommand(manager, services, kind, kind == model::member::kFoundation ? "基礎" : "柱") {}

std::string PointMemberCommand::readyGuide(int type) const {
  const std::string t = kind_ == model::member::kFoundation ? "基礎" : "柱";
  return type == 0 ? t + "を配置する交点を指定してください" : t + "配置領域の1点目を指定してください";
}

std::string PointMemberCommand::secondPointGuide() const {
  const std::string t = kind_ == model::member::kFoundation ? "基礎" : "柱";
  return t + "配置領域の2点目(対角点)を指定してください";
}

bool PointMemberCommand::freeFor(ElementNo cross) {
  ConnectSpartList here;
  if (!model::member::GetBlnPointSpart(s_.context.plan, s_.property, cross, {s_.markLayer()}, here, false))
    return false;
  return kind_ == model::member::kFoundation ? here.FndCnt == 0 : here.PlrCnt == 0 && here.SBPlrCnt == 0;
}

std::optional<std::vector<ElementNo>> PointMemberCommand::areaCrossPoints(Point a, Point b) {
  auto pick = s_.pick(manager_);
  model::member::SpCandidates found;
  if (!model::member::ListBlnElm(pick, {-4}, {a.x, b.x}, {a.y, b.y}, found)) return std::nullopt;
  std::vector<ElementNo> out;
  for (const ElementNo no : found.elements)
    if (freeFor(no)) out.push_back(no);
  if (out.empty()) s_.messages.informTitled(title() + "配置 確認", kNoFreePoint);
  return out;
}

bool PointMemberCommand::putOnePoint(double x, double y) {
  const auto found = areaCrossPoints({x, y}, {x, y});
  if (!found) return false;
  if (found->empty()) return true;
  ElementNo chosen = found->front();
  if (found->size() > 1) {
    chosen = selectQuery(manager_, s_.context.plan, s_.context.reference, PickMode::Elements, *found);
    if (chosen == 0) return false;
  }
  return putOnCrossPoint(chosen);
}

bool PointMemberCommand::putInArea(Point a, Point b) {
  const auto found = areaCrossPoints(a, b);
  if (!found) return false;
  bool ok = true;
  for (const ElementNo no : *found) {
    const auto cross = model::member::GetCrospInf(s_.context.plan, no);
    if (!cross || cross->PointNo == 0) continue;
    // Free points made off every line are not grid intersections.
    if (cross->CrossFlag == -1) continue;
    if (!putOnCrossPoint(no)) ok = false;
  }
  return ok;
}

bool PointMemberCommand::putOnCrossPoint(ElementNo cross) {
  namespace m = model::member;
  if (cross == 0) return false;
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
      if (m::GetSpartInf(s_.context.plan, s_.property, here.PlrElm.front(), 0, 0, column, &s_.index)) {
        put_.Point.PosX = column.PosX[0];
        put_.Point.PosY = column.PosY[0];
      }
    }
    put_.Point.SL = s_.frame.levelText();
  }
  auto ctx = s_.build();
  if (m::MakeSpart(ctx, kind_, put_) != 0) return false;
  s_.lastPutSpType = kind_ == m::kFoundation ? 1 : 3;
  model::drawSpFill(s_.context, put_.GroupName);
  model::setSpZOrder(s_.context.plan);
  return true;
}

namespace {

std::shared_ptr<Command> makeSBPillar(CommandContext& c) { return std::make_shared<SBPillarCommand>(c.manager, *c.place); }
template <int kind>
std::shared_ptr<Command> makePointMember(CommandContext& c) {
  return std::make_shared<PointMemberCommand>(c.manager, *c.place, kind);
}

constexpr CommandRow kPlacementCommandRows[] = {{55, makeSBPillar},
                                {50, makePointMember<model::member::kFoundation>},
                                {54, makePointMember<model::member::kPillar>}};

}  // namespace

PlaceServices& placementPart(CommandContext& context) {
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
