/*
 * Runs two commands that work on one picked member at a time and then wait for the next. A click
 * is turned into a group name, the group into an edit record, the record is changed in one field
 * or two, and write rebuilds the member from it. The mirror does this in a single click, while the
 * stairs move keeps the picked group in group_ until a second click gives the new position.
 * Success and failure both end in restart, so the next pick begins with a cleared drawing.
 */
#include "planeditor/commands/edit/reverse_commands.h"

#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::edit {

namespace m = model::member;
using platform::cad::ElementNo;
using platform::cad::ElementType;


OneMemberCommand::OneMemberCommand(CommandManager& manager, place::PlaceServices& services, int kind,
                                   std::string title, std::string guide)
    : manager_(manager), s_(services), kind_(kind), title_(std::move(title)), guide_(std::move(guide)) {
  manager_.setComName(title_);
}

bool OneMemberCommand::execute() {
  // Saved before the check, because finish restores from marks_ on the refused start too.
  marks_.save(s_.context);
  if (marks_.shown()) {
    manager_.setGuide(guide_);
    return false;
  }
  s_.messages.informTitled(title_ + " 確認", kHiddenMarks);
  finish();
  return true;
}

std::string OneMemberCommand::pick(double x, double y) {
  auto c = s_.pick(manager_);
  m::SpPickInf picked;
  if (!m::PickSpElm(c, {static_cast<m::I2>(kind_)}, x, y, picked)) return {};
  return picked.cGroup;
}

bool OneMemberCommand::read(const std::string& group, m::SpEditInf& edit) {
  // The record is reached through one figure of the group, and 0 means the group has none. The
  // name comparison below rejects a record that belongs to another group.
  const ElementNo figure = recordFigure(s_.context.plan, group);
  if (figure == 0) return false;
  auto c = s_.build();
  return m::ReadSpEdit(c, kind_, figure, s_.context.curFlr, edit) && edit.GroupName == group;
}

bool OneMemberCommand::write(m::SpEditInf& edit) {
  auto c = s_.build();
  return rewriteMember(s_.context, c, kind_, edit);
}

void OneMemberCommand::failed() { s_.messages.warnTitled(title_ + " 不正", title_ + "に失敗しました"); }

// Shared by restart and finish. Only finish also restores the mark layer, since a restarted
// command still needs the state that execute set up.
void OneMemberCommand::clearDrawing() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  step_ = kFirstStep;
}

void OneMemberCommand::restart() {
  clearDrawing();
  s_.context.plan.beginCmd();
  manager_.setGuide(guide_);
  s_.control.redraw();
}

void OneMemberCommand::finish() {
  clearDrawing();
  marks_.restore(s_.context.plan);
  s_.control.redraw();
}

ReverseCommand::ReverseCommand(CommandManager& manager, place::PlaceServices& services)
    : OneMemberCommand(manager, services, m::kFoundation, "部位反転", "反転する独立基礎を指定してください") {}

bool ReverseCommand::onClick(short, double x, double y, const std::string&) {
  const std::string group = pick(x, y);
  if (group.empty()) {
    beep();
    return false;
  }
  m::SpEditInf edit;
  // A record without a list entry (negative ListIdx) counts as a failure and is not written.
  bool done = read(group, edit) && edit.ListIdx >= 0;
  if (done) {
    auto& mirrored = edit.FndEdit.Point.Reverse;
    // 0 becomes 1 and any other value becomes 0, so a second click on the same footing undoes the
    // first.
    mirrored = mirrored == 0 ? 1 : 0;
    done = write(edit);
  }
  if (!done) failed();
  restart();
  return false;
}

MoveStairsCommand::MoveStairsCommand(CommandManager& manager, place::PlaceServices& services)
    : OneMemberCommand(manager, services, m::kStairs, "階段移動", "移動する階段部位を指定してください") {}

// Collects the figures to drag and takes the first point of a circle among them as the base. If
// several circles have points, the last one wins. Without one it returns false before the drag,
// rubber line or selection is touched, so the caller only has to drop the group.
bool MoveStairsCommand::startDrag(const std::string& group) {
  auto& plan = s_.context.plan;
  std::vector<ElementNo> figures;
  const platform::cad::Element* marker = nullptr;
  for (const ElementNo no : plan.groupElements(group)) {
    const auto* e = plan.element(no);
    if (!e || e->type == ElementType::Fill || e->type == ElementType::Group) continue;
    figures.push_back(no);
    if (e->type == ElementType::Circle && !e->points.empty()) marker = e;
  }
  if (!marker) return false;
  const platform::cad::Point base = marker->points.front();
  s_.control.resetDrag();
  s_.control.setDrag(figures, base);
  for (const ElementNo no : figures) plan.addSelect(no);
  s_.control.redraw();
  s_.control.setFixedPoint(1, base);
  s_.control.setRubber(platform::cad::kRubberLine);
  manager_.setGuide("移動後の階段配置位置を指定してください");
  return true;
}

bool MoveStairsCommand::moveTo(double x, double y) {
  // The record is read afresh at the second click, so only the position and the state differ from
  // what is stored.
  m::SpEditInf edit;
  if (!read(group_, edit)) return false;
  auto& stairs = edit.StairsEdit;
  stairs.PosX = x;
  stairs.PosY = y;
  // The marker is drawn in full again at its new place, unless it is past that for good.
  if (stairs.StairState != 2) stairs.StairState = 0;
  return write(edit);
}

bool MoveStairsCommand::onClick(short, double x, double y, const std::string&) {
  // The first click picks and starts the drag, the second places. A failed pick leaves the step as
  // it was, so the user can simply click again.
  if (step_ == kPickStairs) {
    group_ = pick(x, y);
    if (group_.empty() || !startDrag(group_)) {
      group_.clear();
      beep();
      return false;
    }
    step_ = kNewPosition;
    return false;
  }
  if (!moveTo(x, y)) failed();
  group_.clear();
  restart();
  return false;
}

bool MoveStairsCommand::stepBack() {
  // In the picking step there is nothing to go back to, and false reports that.
  if (step_ != kNewPosition) return false;
  group_.clear();
  restart();
  return true;
}

}  // namespace planeditor::commands::edit
