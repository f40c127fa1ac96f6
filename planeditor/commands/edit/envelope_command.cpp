/*
 * Connects the ends of crossing line members of one kind and rebuilds the members concerned. A
 * rectangle fills the selection, left clicks then add or drop single members, and a right click
 * calls run. run sorts the members into two crossing groups, compares ends with spans by
 * intersection ids, collects the changes in edit records and writes them only when both passes are
 * done. The kind and direction come from the frame and are read again when it reports a change.
 */
#include "planeditor/commands/edit/envelope_command.h"

#include <algorithm>
#include <map>

#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/placement_frame.h"

namespace planeditor::commands::edit {

namespace m = model::member;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

constexpr const char* kEnvelopeTitle = "部位包絡";
constexpr int kEnvelopeFrame = 25;

// A member of the run: its base line's intersections (point ids in order along it) and where
// its two ends stand among them.
struct Member {
  std::string group;
  ElementNo outline = 0;
  m::I4 id = 0;
  std::array<m::I2, 2> endKind{};
  std::array<m::I4, 2> endPoint{};
  std::array<std::size_t, 2> at{};
  const std::vector<m::I4>* line = nullptr;
};

// The first polyline of the group, when it is a closed four-sided outline (five points).
ElementNo fourSidedOutline(const platform::cad::Document& d, const std::string& group) {
  // The first polygon alone decides: if it has another number of points, the result is 0 and later
  // polygons are not tried.
  for (const ElementNo no : d.groupElements(group))
    if (const auto* e = d.element(no); e && e->type == ElementType::Polygon) return e->points.size() == 5 ? no : 0;
  return 0;
}

}  // namespace

EnvelopeCommand::EnvelopeCommand(CommandManager& manager, place::PlaceServices& services)
    : GatheringCommand(manager, services, "部位の包絡領域2点目(対角点)を指定してください", m::RectRule::Crossing) {
  manager_.setComName("2点部位包絡");
}

void EnvelopeCommand::readTarget() {
  const auto choice = s_.frame.envelopeChoice();
  m::I2 kind = 0, direction = 0;
  m::GetAdjustSpKind(choice[0], choice[1], kind, direction);
  const bool line = kind == m::kBeam || kind == m::kWall || kind == m::kAreaFoundation || kind == m::kParapet;
  // A kind that is not a line member falls back to beams, and a direction other than 0 or 1 falls
  // back to 0, so run can rely on both values.
  kind_ = line ? kind : static_cast<m::I2>(m::kBeam);
  direction_ = direction == 0 || direction == 1 ? direction : 0;
}

bool EnvelopeCommand::execute() {
  marks_.save(s_.context);
  s_.frame.setPutFrame(kEnvelopeFrame);
  readTarget();
  if (marks_.shown()) {
    manager_.setGuide(kEnvelopeGuide);
    return false;
  }
  s_.messages.informTitled(std::string(kEnvelopeTitle) + " 確認", kHiddenMarks);
  finish();
  return true;
}

void EnvelopeCommand::firstClick(short, double x, double y) {
  startCorner(x, y);
  step_ = kOppositeCorner;
}

bool EnvelopeCommand::onClick(short button, double x, double y, const std::string& text) {
  switch (step_) {
    case kOppositeCorner:
      // A rectangle of its own, in place of any before; one without members beeps.
      if (addRect(x, y, false, true))
        gatheredStep();
      else
        beep();
      return false;
    case kGathered:
      if (button == 1) {
        if (!togglePick(x, y)) beep();
      } else if (button == 2) {
        if (!run()) s_.messages.warnTitled(std::string(kEnvelopeTitle) + " 不正", "部位包絡に失敗しました");
        // Restarting after a failure too drops the old selection, so the next run begins with a
        // new rectangle.
        restart();
      } else {
        beep();
      }
      return false;
    default: return GatheringCommand::onClick(button, x, y, text);
  }
}

bool EnvelopeCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) readTarget();
  return false;
}

bool EnvelopeCommand::stepBack() {
  // Only a rectangle waiting for its second corner can be taken back; at other steps false reports
  // that nothing was undone.
  if (step_ != kOppositeCorner) return false;
  restart();
  return true;
}

bool EnvelopeCommand::run() {
  auto& plan = s_.context.plan;
  // Phase 1: the members on straight lines along X (group L) and along Y (group M).
  std::map<std::pair<m::I2, m::I4>, std::vector<m::I4>> lines;
  std::array<std::vector<Member>, 2> groups;  // [0] L, [1] M
  for (const m::SpPickInf& picked : selection_.members()) {
    Member a;
    a.group = picked.cGroup;
    a.outline = fourSidedOutline(plan, a.group);
    m::SpartInf s;
    if (!a.outline || !m::GetSpartInf(plan, s_.property, a.outline, 0, 0, s, &s_.index) || s.SpKind != kind_) continue;
    const int side = m::isConstantX(s.LineKind) ? 0 : m::isConstantY(s.LineKind) ? 1 : -1;
    if (side < 0) continue;
    auto found = lines.find({s.LineKind, s.LineNo});
    if (found == lines.end()) {
      const auto line = m::FindBline(plan, s.LineKind, s.LineNo);
      if (!line) continue;
      std::vector<m::I4> ids;
      bool read = true;
      for (const ElementNo p : m::GetCrospOnBline(plan, line->ElmNo)) {
        const auto cross = m::GetCrospInf(plan, p);
        if (!cross) read = false;
        else ids.push_back(cross->PointNo);
      }
      // One unreadable intersection rejects the line, since a gap in the ids would shift the
      // positions compared later.
      if (!read) continue;
      found = lines.emplace(std::pair{s.LineKind, s.LineNo}, std::move(ids)).first;
    }
    a.line = &found->second;
    a.id = s.SpId;
    a.endKind = s.EndSpKind;
    a.endPoint = s.PointNo;
    // Ends become positions in the list: on a line with ids 11, 14, 17, 20, a member from 14 to 20
    // gets positions 1 and 3. A member with an end not on the list is left out.
    bool onLine = true;
    for (std::size_t e = 0; e < 2; ++e) {
      const auto at = std::find(a.line->begin(), a.line->end(), a.endPoint[e]);
      if (at == a.line->end()) onLine = false;
      else a.at[e] = static_cast<std::size_t>(at - a.line->begin());
    }
    if (onLine) groups[static_cast<std::size_t>(side)].push_back(std::move(a));
  }

  // Phase 2: the ends of the first group's members on the second's, then the other way round.
  auto c = s_.build();
  std::vector<std::pair<std::string, m::SpEditInf>> loaded;
  // Gives each member one edit record, so changes to both of its ends collect there and it is
  // written once. The pointer is good only until the next load, which may move the vector's
  // contents.
  const auto load = [&](const Member& a) -> m::SpEditInf* {
    for (auto& [group, edit] : loaded)
      if (group == a.group) return &edit;
    m::SpEditInf edit;
    // A member of no section (未, -999) is loaded; writing it fails later and the run says so.
    if (!m::ReadSpEdit(c, kind_, a.outline, s_.context.curFlr, edit) || edit.GroupName != a.group ||
        (edit.ListIdx < 0 && edit.ListIdx != -999))
      return nullptr;
    edit.NewGroupName = edit.GroupName;
    loaded.emplace_back(a.group, std::move(edit));
    return &loaded.back().second;
  };
  const auto connect = [&](const std::vector<Member>& first, const std::vector<Member>& second, bool leading) {
    for (const Member& a : first)
      for (const Member& b : second)
        for (std::size_t e = 0; e < 2; ++e) {
          if (a.endKind[e] >= 1 && a.endKind[e] != kind_) continue;  // met by another kind: kept
          if (b.at[0] > b.at[1]) continue;
          std::optional<std::size_t> hit;
          // Tests whether the end of a falls within the span of b, both ends included. With b at
          // positions 1 to 3 of 11, 14, 17, 20, an end at 17 hits position 2, while one at 11
          // misses.
          for (std::size_t j = b.at[0]; j <= b.at[1]; ++j)
            if ((*b.line)[j] == a.endPoint[e]) hit = j;
          if (!hit) continue;
          m::SpEditInf* edit = load(a);
          if (!edit) continue;
          const bool atAnEnd = *hit == b.at[0] || *hit == b.at[1];
          m::withEditPart(*edit, kind_, [&](auto& r) {
            if constexpr (requires { r.Line.EndSpKind; }) {
              r.Line.EndSpKind[e] = kind_;
              r.Line.EndSpId[e] = b.id;
              // A mode other than 0 needs the leading pass and a meeting at an end of b: direction
              // 0 gives 1 and direction 1 gives 2. Where b runs on past the meeting point, the
              // mode is 0.
              r.Line.EndMode[e] = static_cast<m::I2>(leading && atAnEnd ? direction_ + 1 : 0);
            }
            // The requires tests let one body serve every kind: a record without these fields
            // skips the step at compile time.
            if constexpr (requires { r.EndSpType; r.Haunch; }) {
              if (r.EndSpType[e] == 3) r.EndSpType[e] = 0;  // a cantilever end now meets a member
            }
            if constexpr (requires { r.ConPoint; }) r.ConPoint[e] = 0;
          });
        }
  };
  // Direction 0 makes group 1 lead and direction 1 makes group 0 lead. The other group is
  // connected second and gets mode 0 at its ends.
  const std::size_t firstGroup = direction_ == 0 ? 1 : 0;
  connect(groups[firstGroup], groups[1 - firstGroup], true);
  connect(groups[1 - firstGroup], groups[firstGroup], false);

  bool written = true;
  for (auto& [group, edit] : loaded)
    if (!rewriteMember(s_.context, c, kind_, edit, -1)) written = false;
  return written;
}

void EnvelopeCommand::restart() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  clearGathering();
  step_ = kFirstClick;
  s_.context.plan.beginCmd();
  manager_.setGuide(kEnvelopeGuide);
  s_.control.redraw();
}

void EnvelopeCommand::finish() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  clearGathering();
  step_ = kFirstClick;
  marks_.restore(s_.context.plan);
  s_.frame.setPutFrame(-1);
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
