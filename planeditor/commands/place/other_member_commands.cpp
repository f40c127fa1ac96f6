#include "planeditor/commands/place/other_member_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "planeditor/commands/select_query.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"

namespace planeditor::commands::place {

namespace m = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

bool gridShown(const Document& d) {
  for (const char* name : {"通り芯層", m::kCrossPointLayer}) {
    const auto info = d.layerInfo(std::string(name));
    if (info && !info->visible) return false;
  }
  return true;
}

}  // namespace

// --- Stairs ---------------------------------------------------------------------------------------------

StairsCommand::StairsCommand(CommandManager& manager, PlaceServices& services) : manager_(manager), s_(services) {
  manager_.setComName("階段配置");
}

bool StairsCommand::execute() {
  s_.frame.setPutFrame(m::kStairs);
  listIdx_ = s_.frame.listIdx(m::kStairs);
  if (gridShown(s_.context.plan)) {
    manager_.setGuide("階段の配置位置を指定してください");
    return false;
  }
  s_.messages.informTitled("階段配置 確認", kGridHidden);
  cmdEnd(true);
  return true;
}

void StairsCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  if (end) {
    s_.frame.setPutFrame(-1);
  } else {
    s_.context.plan.beginCmd();
    manager_.setGuide("階段の配置位置を指定してください");
  }
  s_.control.redraw();
}

bool StairsCommand::onClick(short, double x, double y, const std::string&) {
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OpenKind = m::kStairs;
  put.ListIdx = static_cast<m::I2>(listIdx_);
  put.PosX = x;
  put.PosY = y;
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, m::kStairs, put);
  if (r == 0) s_.lastPutSpType = 12;
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(s_.context.plan);
  if (r != 0) s_.messages.warnTitled("階段配置 不正", "階段配置に失敗しました");
  cmdEnd(false);
  return false;
}

bool StairsCommand::onText(const std::string& text, short) {
  if (text == model::kLindexChange) listIdx_ = s_.frame.listIdx(m::kStairs);
  return false;
}

bool StairsCommand::onCancel() {
  cmdEnd(true);
  return true;
}

// --- Sleeves ----------------------------------------------------------------------------------------------

SleeveCommand::SleeveCommand(CommandManager& manager, PlaceServices& services) : manager_(manager), s_(services) {
  manager_.setComName("スリーブ配置");
}

bool SleeveCommand::setPutDrag() {
  s_.control.resetDrag();
  listIdx_ = s_.frame.listIdx(m::kSleeve);
  const auto& list = s_.context.data.sections[model::kSleeveList];
  if (listIdx_ < 0 || static_cast<std::size_t>(listIdx_) >= list.size()) return false;
  const auto& e = list[static_cast<std::size_t>(listIdx_)];
  const double diameter = e.sizes.empty() ? 0 : e.sizes[0];
  if (!(diameter > 0)) {
    s_.messages.warnTitled("スリーブ配置 確認", "スリーブ作成用情報が不正です。再度情報設定しなおしてください");
    return false;
  }
  // The cursor carries a frame of the sleeve's size across a beam.
  s_.control.setDragFrame(diameter, 400);
  return true;
}

bool SleeveCommand::execute() {
  ready_ = false;
  if (!gridShown(s_.context.plan)) {
    s_.messages.informTitled("スリーブ配置 確認", kGridHidden);
    cmdEnd(true);
    return true;
  }
  // The storey's beams.
  beams_.clear();
  for (const std::string& g : s_.context.plan.groupMatch("7#*")) {
    int kind = 0;
    m::I4 id = 0;
    if (!m::SplitSpGroupName(s_.context.plan, g, kind, id) || kind != m::kBeam) continue;
    for (const ElementNo no : s_.context.plan.groupElements(g))
      if (const Element* e = s_.context.plan.element(no); e && e->layer == s_.markLayer()) {
        beams_.push_back(g);
        break;
      }
  }
  if (beams_.empty()) {
    cmdEnd(true);
    return true;
  }
  s_.frame.setPutFrame(m::kSleeve);
  ready_ = setPutDrag();
  manager_.setGuide(ready_ ? "スリーブの配置位置を指定してください" : kSleeveSizeFirst);
  return false;
}

void SleeveCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  ready_ = false;
  if (end) {
    beams_.clear();
    s_.frame.setPutFrame(-1);
  } else {
    s_.context.plan.beginCmd();
    ready_ = setPutDrag();
    manager_.setGuide(ready_ ? "スリーブの配置位置を指定してください" : kSleeveSizeFirst);
  }
  s_.control.redraw();
}

bool SleeveCommand::putOnePoint(Point at, m::I4 beamId) {
  Document& d = s_.context.plan;
  std::string group;
  if (beamId > 0) {
    m::SpartInf s;
    if (m::GetSpartInf(d, s_.property, 0, beamId, m::kBeam, s, &s_.index))
      if (const Element* e = d.element(s.ElmNo)) group = e->group;
  } else {
    // The beams under the click; several: the user chooses.
    const auto mark = d.layerInfo(s_.markLayer()), element = d.layerInfo(s_.markLayer() + 1);
    std::vector<ElementNo> candidates;
    std::vector<std::string> seen;
    if (mark && element) {
      d.clearElementMask();
      d.setElementMask(MaskKind::Types, {2, 4, 5});
      d.setElementMask(MaskKind::Layers, {mark->number, element->number});
      d.maskedSelect(Rect{at.x, at.y, at.x, at.y}, std::max(s_.control.pickUnit(), 1.0), false);
      const std::vector<ElementNo> found = d.selectElements();
      d.clearElementMask();
      d.clearSelect();
      for (const ElementNo no : found) {
        const Element* e = d.element(no);
        if (!e || e->userArea.i2(0) != m::kBeam || e->group.empty()) continue;
        if (std::find(seen.begin(), seen.end(), e->group) != seen.end()) continue;
        seen.push_back(e->group);
        candidates.push_back(no);
      }
    }
    ElementNo chosen = candidates.empty() ? 0 : candidates.front();
    if (candidates.size() > 1) chosen = selectQuery(manager_, d, s_.context.reference, PickMode::Groups, candidates);
    if (chosen != 0) group = d.element(chosen)->group;
  }
  if (group.empty()) {
    s_.messages.warnTitled("スリーブ配置 不正", "指定位置にはスリーブを配置できません");
    return true;
  }
  ElementNo host = 0;
  for (const ElementNo no : d.groupElements(group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Group && e->type != ElementType::Fill) {
      host = no;
      break;
    }
  if (host == 0) return false;
  if (m::hostedGroups(d, group).size() >= 4) {
    s_.messages.warn("指定の梁への配置は出来ません\r\n(一つの梁に対して配置可能なスリーブは4つまでです)");
    return true;
  }
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OpenKind = m::kSleeve;
  put.HostElm = host;
  put.PosX = at.x;
  put.PosY = at.y;
  put.ListIdx = static_cast<m::I2>(listIdx_);
  auto ctx = s_.build();
  const int r = m::MakeSpart(ctx, m::kSleeve, put);
  if (r == 0) s_.lastPutSpType = 13;
  if (putType == 1) newGroup = put.GroupName;
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(d);
  if (r != 0) return false;
  s_.control.redraw();
  return true;
}

bool SleeveCommand::onClick(short, double x, double y, const std::string& text) {
  if (!ready_ && putType != 1) {
    s_.messages.informTitled("スリーブ配置 確認", kSleeveSizeFirst);
    return false;
  }
  m::I4 beamId = 0;
  if (putType == 1) {
    if (drivenListIdx >= 0) listIdx_ = drivenListIdx;
    // The driven texts are read strictly: a leading whole number names the beam.
    const char* b = text.data();
    const char* e = b + text.size();
    m::I4 v = 0;
    if (const auto [end, ec] = std::from_chars(b, e, v); ec == std::errc() && end != b) beamId = v;
  }
  if (!putOnePoint({x, y}, beamId)) {
    cmdEnd(false);
    s_.messages.warnTitled("スリーブ配置 不正", "スリーブ配置に失敗しました");
  }
  return false;
}

bool SleeveCommand::onText(const std::string& text, short) {
  if (text == kBackspace) {
    if (ready_) cmdEnd(false);
    else ready_ = setPutDrag();
  } else if (text == model::kPtTypeChange || text == model::kSpSizeChgOk) {
    cmdEnd(false);
  } else if (text == model::kLindexChange) {
    ready_ = setPutDrag();
  }
  return false;
}

bool SleeveCommand::onCancel() {
  cmdEnd(true);
  return true;
}

void registerOtherCommands(CommandManager& manager, PlaceServices& services) {
  manager.registerCommand(61, [&services](CommandManager& mgr) { return std::make_shared<StairsCommand>(mgr, services); });
  manager.registerCommand(63, [&services](CommandManager& mgr) { return std::make_shared<SleeveCommand>(mgr, services); });
}

}  // namespace planeditor::commands::place
