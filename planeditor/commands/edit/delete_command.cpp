/*
 * Turns gathered picks into one removal from the plan. The selection filled by rectangles and
 * picks is read by deleteSelection, which widens it to the hosted members and hands all the
 * element numbers to the plan in a single call. Confirming a selection and right-clicking a member
 * at the first step both lead to deleteAndRestart, which leaves the command ready for the next
 * members. The mark layer's flags are saved in execute and put back in finish.
 */
#include "planeditor/commands/edit/delete_command.h"

#include <algorithm>

#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/placement_frame.h"

namespace planeditor::commands::edit {

namespace m = model::member;

namespace {

constexpr int kTypeFrame = 20;

bool hostsOthers(int kind) { return kind == m::kBaseFloor || kind == m::kFloor || kind == m::kBeam || kind == m::kWall; }

}  // namespace

DeleteCommand::DeleteCommand(CommandManager& manager, place::PlaceServices& services)
    : GatheringCommand(manager, services, kDeleteCornerGuide, m::RectRule::Crossing) {
  manager_.setComName("部位削除");
}

void DeleteCommand::readKind() {
  m::I2 kind = 0;
  // Kind 0 accepts every member kind, so a frame choice that can't be read or is out of range
  // widens the picks instead of ending the command.
  if (!m::GetSpDelKind(s_.frame.spTypeChoice(), kind) || kind < 0 || kind > m::kSleeve) kind = 0;
  kind_ = kind;
}

bool DeleteCommand::execute() {
  marks_.save(s_.context);
  s_.frame.setPutFrame(kTypeFrame);
  readKind();
  if (marks_.shown()) {
    manager_.setGuide(kDeleteGuide);
    return false;
  }
  s_.messages.informTitled(kDeleteTitle, kHiddenMarks);
  finish();
  return true;
}

void DeleteCommand::firstClick(short button, double x, double y) {
  if (button == 1) {
    startCorner(x, y);
    step_ = kOppositeCorner;
  } else if (button == 2 && togglePick(x, y)) {
    deleteAndRestart();
  } else {
    beep();
  }
}

bool DeleteCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) readKind();
  return false;
}

void DeleteCommand::deleteAndRestart() {
  if (!deleteSelection()) s_.messages.warnTitled("部位削除 不正", kDeleteFailed);
  restart();
}

bool DeleteCommand::deleteSelection() {
  if (selection_.empty()) {
    s_.messages.promptTitled(kDeleteTitle, kDeleteNothing);
    // Nothing selected, like a refused question below, is no failure: true keeps deleteAndRestart
    // from warning.
    return true;
  }
  if (!s_.messages.askOkCancelTitled(kDeleteTitle, kDeleteAsk)) return true;
  auto& plan = s_.context.plan;
  std::vector<std::string> names;
  for (const m::SpPickInf& member : selection_.members()) names.push_back(member.cGroup);
  // The openings and sleeves a slab, beam or wall carries go with it, once each.
  for (const m::SpPickInf& member : selection_.members()) {
    if (!hostsOthers(member.nKind)) continue;
    int kind = 0;
    m::I4 id = 0;
    std::vector<std::string> hosted;
    if (!m::SplitSpGroupName(plan, member.cGroup, kind, id, nullptr, &hosted)) continue;
    // A wall and its own opening may both be selected. The opening's name is then already listed,
    // perhaps in another letter case, and is not added again.
    for (std::string& name : hosted)
      if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return sameGroupName(n, name); }))
        names.push_back(std::move(name));
  }
  const std::vector<platform::cad::ElementNo> elements = memberElements(plan, names);
  m::MemberSelection::unshow(plan);
  // Finding no elements or removing fewer than asked counts as failure: 4 removed of 5 returns
  // false.
  return !elements.empty() && plan.remove(elements) == static_cast<int>(elements.size());
}

void DeleteCommand::clearDrawing() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  clearGathering();
  step_ = kFirstClick;
}

void DeleteCommand::restart() {
  clearDrawing();
  manager_.setGuide(kDeleteGuide);
  s_.control.redraw();
}

void DeleteCommand::finish() {
  clearDrawing();
  marks_.restore(s_.context.plan);
  s_.frame.keepDeleteSpType();
  s_.frame.setPutFrame(-1);
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
