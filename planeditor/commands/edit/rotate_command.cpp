/*
 * Turns gathered footings and columns by way of a preview. The right button leads to confirm,
 * which collects the members into turned_, hides their figures and shows turned copies while the
 * modal dialog runs. The dialog's notices arrive through onText during that time and change only
 * the angles in turned_ or the confirmed_ flag. After the dialog closes, the copies go, the hidden
 * figures return, and the members are rebuilt if confirmed. turned_, previews_ and hidden_ live
 * for one such round and are emptied by clearDrawing.
 */
#include "planeditor/commands/edit/rotate_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::edit {

namespace m = model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr const char* kTitle = "部位回転";
constexpr int kHighlight = 15;

}  // namespace

// Each usable line gives two opposite directions, for example 30 and 210. For an arc the direction
// runs between its first point and the given point instead. Missing elements, elements without
// points and other types are passed over.
std::vector<double> lineAngles(const platform::cad::Document& plan, const std::vector<ElementNo>& lines, Point at) {
  std::vector<double> out;
  const auto add = [&](double angle) {
    // Nearly equal directions are dropped, so that one step does not turn a member by an invisible
    // amount: with 30 listed, 30.4 is left out and 31 is kept.
    if (std::none_of(out.begin(), out.end(), [&](double a) { return std::abs(a - angle) < 1; })) out.push_back(angle);
  };
  for (const ElementNo no : lines) {
    const Element* e = plan.element(no);
    if (!e || e->points.empty()) continue;
    if (e->type == ElementType::Line && e->points.size() >= 2) {
      add(platform::cad::geom::getVectAngle(e->points[0], e->points[1]));
      add(platform::cad::geom::getVectAngle(e->points[1], e->points[0]));
    } else if (e->type == ElementType::Arc) {
      add(platform::cad::geom::getVectAngle(e->points[0], at));
      add(platform::cad::geom::getVectAngle(at, e->points[0]));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// With candidates 30, 120, 210 and 300, an angle of 30 gives 120, 300 gives 0, and 0 gives 30
// again because it is not in the list. The match is exact, so a member standing at 45 also goes to
// 30 first.
double nextLineAngle(double angle, const std::vector<double>& candidates) {
  // No line through the point: the list holds only the place after its last candidate, 0.
  if (candidates.empty()) return 0;
  if (candidates.size() < 2) return candidates.front();
  const auto at = std::find(candidates.begin(), candidates.end(), angle);
  if (at == candidates.end()) return candidates.front();
  // After the last one comes 0 before the first again.
  return at + 1 == candidates.end() ? 0 : *(at + 1);
}

// Expects an angle below 360 and keeps it there: 270 gives 0 and 300 gives 30.
double plus90(double angle) {
  const double turned = angle + 90;
  return turned >= 360 ? turned - 360 : turned;
}

RotateCommand::RotateCommand(CommandManager& manager, place::PlaceServices& services,
                             std::shared_ptr<const EditDialogs> dialogs)
    : GatheringCommand(manager, services, "領域の2点目(対角点)を指定してください", m::RectRule::WhollyInside),
      dialogs_(std::move(dialogs)) {
  manager_.setComName(kTitle);
}

bool RotateCommand::execute() {
  marks_.save(s_.context);
  // The dialog is made once and kept across restarts until finish. Without a maker dialog_ stays
  // null, and confirm then changes nothing.
  if (dialogs_ && dialogs_->rotate) dialog_ = dialogs_->rotate();
  if (marks_.shown()) {
    manager_.setGuide(kRotateGuide);
    return false;
  }
  s_.messages.informTitled(std::string(kTitle) + " 確認", kHiddenMarks);
  finish();
  return true;
}

void RotateCommand::firstClick(short, double x, double y) {
  // A hit gathers the member at once; a click on empty ground becomes the first corner of a
  // rectangle.
  if (togglePick(x, y)) {
    gatheredStep();
  } else {
    startCorner(x, y);
    step_ = kOppositeCorner;
  }
}

bool RotateCommand::onText(const std::string& text, short) {
  // turned_ is filled only between prepare and the end of confirm, so notices outside that span
  // are ignored.
  if (turned_.empty()) return false;
  if (text == kRotateLine) {
    for (Turned& t : turned_) t.angle = nextLineAngle(t.angle, t.candidates);
    preview();
  } else if (text == kRotate90) {
    for (Turned& t : turned_) t.angle = plus90(t.angle);
    preview();
  } else if (text == kRotateCheck) {
    preview();
  } else if (text == kDlgOkEnd) {
    // Only the flag is set here, as the dialog is still open; confirm does the writing once exec
    // has returned.
    confirmed_ = true;
  }
  return false;
}

// Builds one Turned entry for each gathered member and hides its figures. A member whose record
// cannot be read is skipped: it stays visible and takes no part in the turn.
void RotateCommand::prepare() {
  auto& plan = s_.context.plan;
  auto& grid = model::grid::planGridOps(s_.context);
  const auto* floor = s_.context.currentFloor();
  const auto markLayer = floor ? plan.layerInfo(model::markLayerName(floor->floorName)) : std::nullopt;
  for (const m::SpPickInf& member : selection_.members()) {
    Turned t;
    t.group = member.cGroup;
    m::SpartInf s;
    if (!m::GetSpartInf(plan, s_.property, recordFigure(plan, t.group), 0, 0, s, &s_.index)) continue;
    t.kind = s.SpKind;
    t.start = t.angle = s.Angle;
    // Without an intersection or lines through it the candidates stay empty, and the line step
    // then sets the angle to 0.
    if (const auto cross = grid.getCrospInf(0, s.PointNo[0])) {
      const Point at{cross->x, cross->y};
      if (const auto through = grid.getBlineAtPoint(at)) {
        std::vector<ElementNo> lines;
        for (const ElementNo l : {through->xLine, through->yLine})
          if (l) lines.push_back(l);
        for (const auto& list : through->aux) lines.insert(lines.end(), list.begin(), list.end());
        t.candidates = lineAngles(plan, lines, at);
      }
    }
    for (const ElementNo no : plan.groupElements(t.group)) {
      const Element* e = plan.element(no);
      if (!e || e->type == ElementType::Group) continue;
      // The first text on the current floor's mark layer becomes the label, and its first point is
      // the centre the preview turns about.
      if (!t.label && e->type == ElementType::Text && markLayer && e->layer == markLayer->number && !e->points.empty())
        t.label = no, t.base = e->points.front();
      // The first polygon, or circle with a radius above 1, serves as the outline; smaller circles
      // are not taken for it.
      if (!t.outline && (e->type == ElementType::Polygon || (e->type == ElementType::Circle && e->radius > 1)))
        t.outline = no;
      // Only figures that were visible and really got hidden are noted, so showHidden does not
      // reveal ones that were hidden before.
      if (e->visible && plan.setVisible(no, false)) hidden_.push_back(no);
    }
    turned_.push_back(std::move(t));
  }
}

// Without a dialog every member counts as turning, but confirmed_ then stays false and nothing is
// written.
bool RotateCommand::turns(const Turned& t) const {
  if (!dialog_) return true;
  return t.kind == m::kFoundation ? dialog_->footings() : t.kind == m::kPillar ? dialog_->columns() : false;
}

void RotateCommand::dropPreview() {
  if (!previews_.empty()) s_.context.plan.remove(previews_);
  previews_.clear();
}

// The copies are made anew from the original figures each time, so repeated steps do not add up.
void RotateCommand::preview() {
  auto& plan = s_.context.plan;
  dropPreview();
  for (const Turned& t : turned_) {
    if (!t.label || !t.outline) continue;  // nothing to show it by
    // The turn is measured from the stored angle: start 30 and angle 120 give 90. A member whose
    // kind is switched off is shown with a turn of 0, so it does not vanish from the preview.
    const double turn = turns(t) ? t.angle - t.start : 0;
    plan.editMove({t.label, t.outline}, t.base, turn, 1.0, false, true, t.base);
    // The copies are no figures of the member: out of its group, so its record is read from
    // its own figures only.
    const std::vector<ElementNo> copies = plan.updatedElements();
    for (const ElementNo copy : copies) {
      plan.setGroup(copy, "");
      plan.setVisible(copy, true);
      const auto* e = plan.element(copy);
      plan.dispElement(copy, kHighlight, -1, e && e->type == ElementType::Text ? -1 : 3);
      previews_.push_back(copy);
    }
  }
  s_.control.redraw();
}

bool RotateCommand::write(const Turned& t) {
  auto c = s_.build();
  m::SpEditInf edit;
  // A record is accepted with a list index of 0 or more, or with exactly -999; other negative
  // values make the write fail.
  if (!m::ReadSpEdit(c, t.kind, recordFigure(s_.context.plan, t.group), s_.context.curFlr, edit) ||
      (edit.ListIdx < 0 && edit.ListIdx != -999))
    return false;
  if (t.kind == m::kFoundation)
    edit.FndEdit.Point.Angle = t.angle;
  else
    edit.PillarEdit.Point.Angle = t.angle;
  // The new name equals the old one, so the member is rebuilt under its own group name.
  edit.NewGroupName = edit.GroupName;
  return rewriteMember(s_.context, c, t.kind, edit);
}

void RotateCommand::showHidden() {
  // A rebuilt member's hidden figures are gone: only those still there come back.
  for (const ElementNo no : hidden_)
    if (s_.context.plan.exists(no)) s_.context.plan.setVisible(no, true);
  hidden_.clear();
}

void RotateCommand::confirm() {
  manager_.setGuide("回転情報をダイアログで設定してください");
  prepare();
  preview();
  // Cleared before exec, because the confirming notice arrives while exec runs and an earlier
  // round may have left the flag set.
  confirmed_ = false;
  if (dialog_) dialog_->exec();
  // The members show as they are again before any of them is rebuilt.
  dropPreview();
  showHidden();
  // One failed member does not stop the others, and a single warning covers all failures. turns
  // still asks the dialog object here, so it must answer after exec has returned.
  bool failed = false;
  if (confirmed_)
    for (const Turned& t : turned_)
      if (turns(t) && !write(t)) failed = true;
  if (failed) s_.messages.warnTitled(std::string(kTitle) + " 不正", "部位回転に失敗しました");
  restart();
}

void RotateCommand::clearDrawing() {
  auto& plan = s_.context.plan;
  s_.control.resetDrag();
  s_.control.resetRubber();
  showHidden();
  // Must come before clearGathering, which empties the member list this loop walks.
  for (const m::SpPickInf& member : selection_.members())
    for (const ElementNo no : plan.groupElements(member.cGroup)) plan.dispElement(no, -1, -1, -1);
  clearGathering();
  dropPreview();
  turned_.clear();
  step_ = kFirstClick;
}

void RotateCommand::restart() {
  clearDrawing();
  s_.context.plan.beginCmd();
  manager_.setGuide(kRotateGuide);
  s_.control.redraw();
}

// Unlike restart, this also releases the dialog and restores the mark layer, so it belongs to the
// end of the command only.
void RotateCommand::finish() {
  clearDrawing();
  dialog_.reset();
  marks_.restore(s_.context.plan);
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
