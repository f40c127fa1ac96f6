/*
 * Shifts a picked beam or wall sideways so that it lines up with its end columns, the grid line or
 * the beam above. Each left click is a complete run: onClick picks and highlights the member,
 * align works out the new end offsets and passes the record to rewriteMember, and restart clears
 * the highlight. The frame's option drives the choice of kinds, the check that both ends agree and
 * the final offset, so its values must mean the same in all three.
 */
#include "planeditor/commands/edit/face_set_command.h"

#include <cmath>

#include "planeditor/model/member/build_support.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::edit {

namespace m = model::member;
using platform::cad::ElementNo;
using platform::cad::Point;

namespace {

constexpr int kFaceSetFrame = 26;

// An end column as align needs it: section sizes, offset from its intersection, and the
// intersection itself in at. The column's centre is therefore at plus (ox, oy).
struct Column {
  double sx = 0, sy = 0, ox = 0, oy = 0;
  bool turned = false;
  Point at{};
  double angle = 0;  // below 180
};

// Yields nothing when the id, the member, its section entry or its intersection can't be found;
// align then refuses with a notice.
std::optional<Column> columnOf(place::PlaceServices& s, m::I4 id) {
  auto& plan = s.context.plan;
  m::SpartInf inf;
  if (id < 1 || !m::GetSpartInf(plan, s.property, 0, id, m::kPillar, inf, &s.index)) return std::nullopt;
  auto c = s.build();
  m::SpEditInf edit;
  if (!m::ReadSpEdit(c, m::kPillar, inf.ElmNo, s.context.curFlr, edit) || edit.ListIdx < 0) return std::nullopt;
  const auto& list = s.context.data.sections[model::start::kPlrList];
  if (static_cast<std::size_t>(edit.ListIdx) >= list.size()) return std::nullopt;
  const auto& entry = list[static_cast<std::size_t>(edit.ListIdx)];
  const auto& p = edit.PillarEdit.Point;
  const auto cross = m::GetCrospInf(plan, 0, p.PointNo);
  if (!cross) return std::nullopt;
  double angle = p.Angle;
  // A half turn leaves a rectangle unchanged, so 270 becomes 90 and counts as turned, with sx and
  // sy trading directions.
  if (angle >= 180) angle -= 180;
  return Column{m::build::sizeAt(entry, 0), m::build::sizeAt(entry, 2), p.PosX, p.PosY, std::abs(angle - 90) <= 1,
                {cross->X, cross->Y}, angle};
}

}  // namespace

FaceSetCommand::FaceSetCommand(CommandManager& manager, place::PlaceServices& services)
    : manager_(manager), s_(services) {
  manager_.setComName("面セット");
}

bool FaceSetCommand::execute() {
  marks_.save(s_.context);
  s_.frame.setPutFrame(kFaceSetFrame);
  option_ = s_.frame.frmSetChoice();
  if (marks_.shown()) {
    manager_.setGuide(kFaceSetGuide);
    return false;
  }
  s_.messages.informTitled("部位編集 確認", kHiddenMarks);
  finish();
  return true;
}

bool FaceSetCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) option_ = s_.frame.frmSetChoice();
  return false;
}

bool FaceSetCommand::onClick(short button, double x, double y, const std::string&) {
  if (button != 1) return false;
  auto pick = s_.pick(manager_);
  m::SpPickInf picked;
  // Options from 4 up align with the beam above, which only walls have, so beams can't be picked
  // then.
  const std::vector<m::I2> kinds = option_ >= 4 ? std::vector<m::I2>{m::kWall} : std::vector<m::I2>{m::kBeam, m::kWall};
  if (!m::PickSpElm(pick, kinds, x, y, picked) || picked.cGroup.empty()) {
    beep();
    return false;
  }
  // The member picked shows selected while it is aligned, or while its refusal is told.
  auto& plan = s_.context.plan;
  for (const ElementNo no : plan.groupElements(picked.cGroup))
    if (const auto* e = plan.element(no);
        e && e->type != platform::cad::ElementType::Fill && e->type != platform::cad::ElementType::Group)
      plan.addSelect(no);
  // Redrawn before align so that the highlight is already visible if a notice comes up.
  s_.control.redraw();
  if (!align(picked.cGroup, picked.nKind)) beep();
  restart();
  return false;
}

bool FaceSetCommand::align(const std::string& group, int kind) {
  auto& plan = s_.context.plan;
  auto c = s_.build();
  m::SpEditInf edit;
  if (!m::ReadSpEdit(c, kind, recordFigure(plan, group), s_.context.curFlr, edit) || edit.ListIdx < 0) return false;
  // A reference into the edit record: the offsets set through it below are what rewriteMember
  // writes.
  m::SpLineInf& line = kind == m::kBeam ? edit.BeamEdit.Line : edit.WallEdit.Line;
  const auto& list = s_.context.data.sections[kind == m::kBeam ? model::start::kBmList : model::start::kWalList];
  if (static_cast<std::size_t>(edit.ListIdx) >= list.size()) return false;
  const double w = m::build::sizeAt(list[static_cast<std::size_t>(edit.ListIdx)], 0);

  // A wall's beam above: ending at the first intersection and at or through the second.
  std::optional<m::SpBeamInf> above;
  double wb = 0;
  if (kind == m::kWall) {
    std::array<m::ConnectSpartList, 2> at;
    for (std::size_t e = 0; e < 2; ++e) {
      const auto cross = m::GetCrospInf(plan, 0, line.PointNo[e]);
      if (cross) m::GetBlnPointSpart(plan, s_.property, cross->ElmNo, {s_.markLayer()}, at[e], true);
    }
    const auto in = [](const std::vector<ElementNo>& v, ElementNo no) {
      return std::find(v.begin(), v.end(), no) != v.end();
    };
    std::optional<ElementNo> found;
    // A beam counts as above when it is listed at both intersections. List 0 of the first
    // intersection is tried before list 1, and within a list the last match is kept.
    for (const std::size_t first : {0u, 1u}) {
      for (const ElementNo b : at[0].BmElm[first])
        if (in(at[1].BmElm[0], b) || in(at[1].BmElm[1], b)) found = b;
      if (found) break;
    }
    if (found) {
      m::SpEditInf beam;
      if (m::ReadSpEdit(c, m::kBeam, *found, s_.context.curFlr, beam) && beam.ListIdx >= 0 &&
          static_cast<std::size_t>(beam.ListIdx) < s_.context.data.sections[model::start::kBmList].size()) {
        above = beam.BeamEdit;
        wb = m::build::sizeAt(s_.context.data.sections[model::start::kBmList][static_cast<std::size_t>(beam.ListIdx)], 0);
      }
    }
    // Without a beam above only the options that need one fail; the others go on with the columns.
    if (!above && option_ >= 4) return false;
  }

  std::array<std::optional<Column>, 2> cols;
  for (std::size_t e = 0; e < 2; ++e)
    if (line.EndSpKind[e] == m::kPillar) cols[e] = columnOf(s_, line.EndSpId[e]);
  if (!cols[0] || !cols[1]) {
    s_.messages.informNotice(kFaceSetUneven);
    // The user has been told why, so true keeps onClick from beeping as well.
    return true;
  }
  const double d = platform::cad::geom::getVectAngle(cols[0]->at, cols[1]->at);
  // The direction from the first column to the second is in degrees, and either sense along Y
  // counts, within 1 degree.
  const bool alongY = std::abs(d - 90) <= 1 || std::abs(d - 270) <= 1;
  std::array<double, 2> t{};
  for (std::size_t i = 0; i < 2; ++i) {
    const Column& k = *cols[i];
    // The column's size measured across the member: sx for an unturned column on a member along Y,
    // sy on one along X, and the reverse when turned.
    const double across = alongY ? (k.turned ? k.sy : k.sx) : (k.turned ? k.sx : k.sy);
    const double off = alongY ? k.ox : k.oy;
    const double bOff = above ? (alongY ? above->Line.EndX[i] : above->Line.EndY[i]) : 0;
    const double half = (wb - w) / 2;
    switch (option_) {
      // Distance from the grid line to the chosen column face. For a member along X, a column with
      // sy 600 and oy 0 gives 300, and one with sy 500 and oy 50 gives 250 + 50 = 300, so the two
      // agree although the columns differ.
      case 0: t[i] = alongY ? across / 2 - off : across / 2 + off; break;
      case 1: t[i] = alongY ? across / 2 + off : across / 2 - off; break;
      case 3: t[i] = off; break;
      // Half the difference in widths brings one side of the wall flush with the beam's: for a
      // beam of 400 and a wall of 200 the shift is 100 from the beam's offset.
      case 4: t[i] = alongY ? bOff - half : bOff + half; break;
      case 5: t[i] = bOff; break;
      case 6: t[i] = alongY ? bOff + half : bOff - half; break;
      default: t[i] = 0; break;
    }
  }
  // Both ends receive one common offset below, so values more than 1 apart are refused: 300
  // against 250 can't be met by a parallel shift.
  if (std::abs(t[0] - t[1]) > 1) {
    s_.messages.informNotice(kFaceSetUneven);
    return true;
  }

  const Column& k0 = *cols[0];
  double nx = 0, ny = 0;
  if (line.LineKind == m::kAuxTwoPoint) {
    // Sets nx and ny to a point at the given distance square to the member, measured from the
    // first column's intersection. With d at 30 the direction is 120 for upper 0 and 300 for upper
    // 1.
    const auto across = [&](double size, Point from, int upper) {
      double dir = d + 90;
      if (upper == 0 && dir > 180) dir -= 180;
      if (upper == 1 && dir < 180) dir += 180;
      const Point p = platform::cad::geom::angPos(from, dir, size);
      nx = p.x - k0.at.x, ny = p.y - k0.at.y;
    };
    const double size = std::abs(k0.angle - (d + 90 > 180 ? d + 90 - 180 : d + 90)) < 1 ? k0.sx : k0.sy;
    const Point moved{k0.at.x + k0.ox, k0.at.y + k0.oy};
    switch (option_) {
      case 0:
      // Half the member's width is taken off so that its side, not its centre line, meets the
      // face: size 600 and width 200 put the centre 200 from the column's centre.
      case 1: across(size / 2 - w / 2, moved, option_); break;
      case 3: nx = k0.ox, ny = k0.oy; break;
      case 5:
        nx = above ? above->Line.EndX[0] : 0, ny = above ? above->Line.EndY[0] : 0;
        break;
      case 4:
      case 6:
        if (above)
          across(wb / 2 - w / 2, {k0.at.x + above->Line.EndX[0], k0.at.y + above->Line.EndY[0]}, option_ == 4 ? 0 : 1);
        break;
      default: break;
    }
    line.EndX = {nx, nx};
    line.EndY = {ny, ny};
  } else {
    const bool turned = cols[0]->turned || cols[1]->turned;
    const double q = turned ? k0.sy : k0.sx, r = turned ? k0.sx : k0.sy;
    if (option_ == 0 || option_ == 1) {
      const bool alongX = m::isConstantY(line.LineKind);
      if (alongX) {
        nx = k0.ox;
        // With oy 50, sy 500 and width 200, option 0 gives 50 + 250 - 100 = 200. The member's side
        // then stands at 300, the face distance compared above.
        ny = option_ == 0 ? k0.oy + r / 2 - w / 2 : k0.oy - r / 2 + w / 2;
      } else {
        ny = k0.oy;
        nx = option_ == 0 ? k0.ox - q / 2 + w / 2 : k0.ox + q / 2 - w / 2;
      }
    } else if (option_ >= 3) {
      // The two values are within 1 of each other by now; a member along Y uses the first and any
      // other the second.
      nx = t[0], ny = t[1];
    }
    // Only the offset across the member is replaced; the one along it stays as read.
    if (alongY)
      line.EndX = {nx, nx};
    else
      line.EndY = {ny, ny};
  }
  // Keeping the group name rewrites the member under its own name, and rewriteMember needs it to
  // find the fills.
  edit.NewGroupName = edit.GroupName;
  return rewriteMember(s_.context, c, kind, edit);
}

void FaceSetCommand::restart() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  step_ = kFirstStep;
  s_.context.plan.beginCmd();
  manager_.setGuide(kFaceSetGuide);
  s_.control.redraw();
}

void FaceSetCommand::finish() {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  step_ = kFirstStep;
  // Unlike restart, the end puts the mark layer's flags back and hides the frame.
  marks_.restore(s_.context.plan);
  s_.frame.setPutFrame(-1);
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
