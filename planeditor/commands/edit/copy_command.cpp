/*
 * Copies a picked member to one place per click. The first click reads the source into
 * sourceRecord_; each later one starts copy_ afresh from it, and copyTo chooses by target_ how
 * copy_ is bound to its new place. Most ways end in write(false), which creates the member, while
 * copyByPlacement lets a placement command make it and then has write(true) put the source's
 * values over it. Groups written are gathered in copies_, whose fills stay off until
 * endSource(true) paints them. execute saves the mark state and sets the frame, and
 * endSource(true) puts both back, so each end of the command has to pass through it.
 */
#include "planeditor/commands/edit/copy_command.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/element_geom.h"

namespace planeditor::commands::edit {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr int kCopyFrame = 21;

// Yields null for a kind whose edit part has no Sect, which makes listIndex fail. The pointer
// leads into e and lasts no longer than it.
const m::SpSectionRef* sectionOf(m::SpEditInf& e, int kind) {
  const m::SpSectionRef* out = nullptr;
  m::withEditPart(e, kind, [&](auto& part) {
    if constexpr (requires { part.Sect; }) out = &part.Sect;
  });
  return out;
}

// A line of constant X runs along Y, and one of constant Y along X. Lines of other kinds answer
// false to both.
bool alongY(m::I2 lineKind) { return m::isConstantX(lineKind); }
bool alongX(m::I2 lineKind) { return m::isConstantY(lineKind); }

// Writes no trailing zeros: 900.0 becomes "900", so an opening of 900 by 2100 is driven with the
// text "900,2100,0".
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// The pointer leads into e, so writing through it changes the record itself.
m::SpLineInf* linePart(m::SpEditInf& e, int kind) {
  switch (kind) {
    case m::kAreaFoundation: return &e.AreaFndEdit.Line;
    case m::kBeam: return &e.BeamEdit.Line;
    case m::kWall: return &e.WallEdit.Line;
    case m::kParapet: return &e.ParapetEdit.Line;
    default: return nullptr;
  }
}

place::SupportRule copySupportRule(int kind) {
  place::SupportRule rule;
  if (kind == m::kBeam || kind == m::kWall) {
    rule.columns = rule.footings = true;
    // A beam sits on a set-back column's head; a wall never on one.
    rule.setBacks = kind == m::kBeam;
    rule.lineKinds = kind == m::kBeam ? std::vector<int>{m::kBeam, m::kAreaFoundation}
                                      : std::vector<int>{m::kAreaFoundation, m::kWall};
  } else {
    // The other line members are carried only by members of their own kind on the crossing lines;
    // the remaining fields keep the defaults of SupportRule.
    rule.lineKinds = {kind};
  }
  return rule;
}

CopyCommand::CopyCommand(CommandManager& manager, place::PlaceServices& services,
                         std::shared_ptr<const place::SlabCommandHooks> slabHooks)
    : manager_(manager), s_(services), slabHooks_(std::move(slabHooks)) {
  manager_.setComName(kCopyName);
}

// Leaves target_ at 0 when the frame's choice gives no kind; pickSource then only beeps.
void CopyCommand::readKind() {
  m::I2 kind = 0;
  if (!m::GetSpPropKind(s_.frame.spTypeChoice(), kind)) kind = 0;
  target_ = kind;
}

bool CopyCommand::execute() {
  placing_ = false;
  copies_.clear();
  // Saved before the test below, because endSource(true) restores from it even when the command is
  // refused at once.
  marks_.save(s_.context);
  s_.frame.setPutFrame(kCopyFrame);
  if (marks_.shown()) {
    manager_.setGuide(kCopySourceGuide);
    readKind();
    return false;
  }
  s_.messages.informTitled(kCopyInfoTitle, kCopyNoPlace);
  endSource(true);
  return true;
}

// Highlighting skips fills and hidden elements, but the reset covers each element of the group.
// Does nothing while source_ is empty, so callers must clear source_ only afterwards.
void CopyCommand::showSource(bool highlighted) {
  Document& d = plan();
  if (source_.empty()) return;
  for (const ElementNo no : d.groupElements(source_)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (!highlighted) {
      d.dispElement(no, -1, -1, -1);
    } else if (e->type != ElementType::Fill && e->visible) {
      d.addSelect(no);
      d.dispElement(no, 15, -1, 3);
    }
  }
}

void CopyCommand::pickSource(double x, double y) {
  if (target_ <= 0) return beep();
  const auto kinds = acceptedKinds(target_);
  auto pick = s_.pick(manager_);
  m::SpPickInf picked;
  if (!m::PickSpElm(pick, kinds, x, y, picked) || picked.cGroup.empty() || plan().groupElements(picked.cGroup).empty())
    return beep();
  plan().clearSelect();
  // Set before the record is read, so that endSource can take the highlight off again if reading
  // fails.
  source_ = picked.cGroup;
  showSource(true);
  // One target_ may accept several member kinds. target_ goes on choosing the way of copying,
  // while kind_ names the kind really picked, whose part of the record is read and written.
  kind_ = kinds.size() > 1 ? picked.nKind : target_;
  m::SpEditInf read;
  const ElementNo figure = recordFigure(plan(), source_);
  auto c = s_.build();
  if (figure == 0 || !m::ReadSpEdit(c, kind_, figure, s_.context.curFlr, read)) {
    endSource(false);
    return beep();
  }
  if (kind_ == m::kSBPillar) {
    beep();
    s_.messages.informNotice(kCopyNoSetBack);
    return endSource(false);
  }
  const char* guide = "コピー先を指定してください(Enter:コピー終了)";
  if (target_ == m::kFoundation || target_ == m::kPillar) guide = "コピー先の交点を指定してください(Enter:コピー終了)";
  if (m::isLineMember(target_)) guide = "コピー先の芯を指定してください(Enter:コピー終了)";
  if (target_ == m::kFloor || target_ == m::kBaseFloor) guide = "コピー先の領域を指定してください(Enter:コピー終了)";
  manager_.setGuide(guide);
  // The step changes only here, after the checks, so a refused pick leaves the command waiting for
  // a source.
  sourceRecord_ = read;
  step_ = kTargets;
}

bool CopyCommand::onClick(short, double x, double y, const std::string&) {
  if (step_ == kSource)
    pickSource(x, y);
  else
    copyTo(x, y);
  return false;
}

void CopyCommand::copyTo(double x, double y) {
  // A fresh copy for each click: the ends, hosts, names or swapped values bound at the previous
  // target must not reach the next one.
  copy_ = sourceRecord_;
  if (target_ == m::kFoundation || target_ == m::kPillar) return copyToPoint(x, y);
  if (m::isLineMember(target_)) return copyToLine(x, y);
  if (target_ == m::kFloor || target_ == m::kBaseFloor || target_ == m::kOpenWallSize || target_ == m::kOpenWallFits ||
      target_ == m::kSleeve)
    return copyByPlacement(x, y);
  if (target_ == m::kOpenFloor || target_ == m::kOpenBaseFloor) return copyIntoSlab(x, y);
  if (target_ == m::kStairs) {
    if (!listIndex()) return beep();
    copy_.StairsEdit.PosX = x;
    copy_.StairsEdit.PosY = y;
    return write(false);
  }
  beep();
}

bool CopyCommand::listIndex() {
  const m::SpSectionRef* sect = sectionOf(copy_, kind_);
  if (!sect) return false;
  int idx = -1;
  if (!m::SpListSearch(s_.context.data, kind_, s_.context.curFlr, sect->KindCode, sect->Symbol, idx)) return false;
  copy_.ListIdx = static_cast<m::I2>(idx);
  return true;
}

void CopyCommand::copyToPoint(double x, double y) {
  Document& d = plan();
  auto pick = s_.pick(manager_);
  m::SpCandidates found;
  std::vector<ElementNo> free;
  if (m::ListBlnElm(pick, {m::kPickPoints}, {x, x}, {y, y}, found))
    for (const ElementNo no : found.elements) {
      const auto c = m::GetCrospInf(d, no);
      m::ConnectSpartList here;
      // Intersections without a number cannot be stored in the record, and those whose members
      // cannot be read are not known to be free; both are passed over.
      if (!c || c->PointNo == 0 || !m::GetBlnPointSpart(d, s_.property, no, {s_.markLayer()}, here, false)) continue;
      // A column may stand on a footing, never on another column.
      if ((target_ == m::kFoundation ? here.FndCnt : here.PlrCnt) == 0) free.push_back(no);
    }
  if (free.empty()) return s_.messages.informTitled(kCopyInfoTitle, kCopyNoPlace);
  ElementNo chosen = free.front();
  // With several free intersections the user chooses; no choice gives 0 and ends the click without
  // a message.
  if (free.size() > 1) chosen = selectQuery(manager_, d, s_.context.reference, PickMode::Elements, free);
  const auto c = chosen ? m::GetCrospInf(d, chosen) : std::nullopt;
  if (!c) return;
  // Set in both parts, which saves a branch: a footing uses the one and a column the other.
  copy_.FndEdit.Point.PointNo = copy_.PillarEdit.Point.PointNo = c->PointNo;
  if (!listIndex()) return beep();
  write(false);
}

ElementNo CopyCommand::lineAt(Point& at) {
  Document& d = plan();
  // The selection is noted before the search and put back after it, on success and failure alike,
  // so the source stays selected while a line is being chosen.
  const std::vector<ElementNo> remembered = d.selectElements();
  auto pick = s_.pick(manager_);
  std::vector<ElementNo> candidates;
  // The auxiliary lines hidden on the storey are targets too.
  for (const ElementNo no : place::linesAtPoint(s_.context, pick, at, true))
    if (const auto bl = m::GetBlineInf(d, no); bl && bl->LineNo != 0) candidates.push_back(no);
  ElementNo chosen = candidates.empty() ? 0 : candidates.front();
  if (candidates.size() > 1) {
    chosen = pick.choose ? pick.choose(0, candidates) : 0;
    // An answer that is not among the candidates counts as no choice.
    if (std::find(candidates.begin(), candidates.end(), chosen) == candidates.end()) chosen = 0;
  }
  const Element* e = chosen ? d.element(chosen) : nullptr;
  const auto on = e ? geom::nearestOnElement(*e, at) : std::nullopt;
  d.clearSelect();
  for (const ElementNo no : remembered) d.addSelect(no);
  if (!on) return 0;
  at = on->point;
  d.addSelect(chosen);
  return chosen;
}

// A member found at two of the intersections covers the stretch between them; one found at a
// single intersection merely ends there or crosses. For points P1 to P4 and a copy from P1 to P3,
// a beam listed at P2 and P3 blocks it, while one listed at P3 and P4 is met only once and does
// not. Whatever cannot be read counts as taken.
bool stretchTaken(const place::SupportSearch& s, int kind, ElementNo line, ElementNo from, ElementNo to) {
  const Document& d = s.plan;
  const auto bl = m::GetBlineInf(d, line);
  const auto points = m::GetCrospOnBline(d, line);
  const auto first = std::find(points.begin(), points.end(), from);
  const auto last = std::find(points.begin(), points.end(), to);
  if (!bl || points.size() < 2 || first == points.end() || last == points.end()) return true;
  std::set<m::I4> met;
  // Both ends are included, as a member may share just an end and its neighbour with the stretch.
  // The two may come in either order along the line.
  for (auto it = std::min(first, last); it <= std::max(first, last); ++it) {
    m::ConnectSpartList here;
    if (!m::GetBlnPointSpart(d, s.property, *it, {s.markLayer}, here, true)) return true;
    const auto& lists = kind == m::kBeam ? here.BmElm : kind == m::kWall ? here.WlElm
                        : kind == m::kAreaFoundation ? here.AFndElm : here.ParaElm;
    for (const auto& list : lists)
      for (const ElementNo no : list) {
        m::SpartInf inf;
        if (!m::GetSpartInf(d, s.property, no, 0, 0, inf, s.index)) return true;
        // The id is noted whatever line the member lies on, but only a repeat on this very line
        // blocks the copy.
        if (!met.insert(inf.SpId).second && inf.LineKind == bl->LineKind && inf.LineNo == bl->LineNo) return true;
      }
  }
  return false;
}

void CopyCommand::copyToLine(double x, double y) {
  Point at{x, y};
  const ElementNo line = lineAt(at);
  if (line == 0) return;
  const place::SupportSearch search{plan(), s_.property, &s_.index, s_.markLayer()};
  std::array<place::Support, 2> ends;
  if (!place::getSupportsAroundPoint(search, line, at, copySupportRule(kind_), ends)) return;
  // Both ends need a carrying member, since its kind and id go into the record. Without one the
  // click has no effect.
  for (const auto& end : ends)
    if (end.member.id == 0 || end.member.group.empty()) return;
  const auto bl = m::GetBlineInf(plan(), line);
  m::SpLineInf* part = linePart(copy_, kind_);
  if (!bl || !part) return;
  // Turning from a line along Y to one along X, or back, exchanges what EndX and EndY stand for.
  // This must come before LineKind is overwritten, as it compares the source's line with the
  // target's. Lines along neither axis leave the values as they are.
  if ((alongY(part->LineKind) && alongX(bl->LineKind)) || (alongX(part->LineKind) && alongY(bl->LineKind)))
    std::swap(part->EndX, part->EndY);
  if (!listIndex()) return beep();
  part->LineKind = bl->LineKind;
  part->LineNo = bl->LineNo;
  part->PointNo = {ends[0].point.id, ends[1].point.id};
  part->EndSpKind = {ends[0].member.kind, ends[1].member.kind};
  part->EndSpId = {ends[0].member.id, ends[1].member.id};
  if (stretchTaken(search, kind_, line, ends[0].point.elm, ends[1].point.elm)) return beep();
  // Drops the line that lineAt left selected along with the source.
  plan().clearSelect();
  write(false);
}

// Runs a placement command for a single click and then takes over what it made. The element count
// and newGroup tell whether it made anything.
void CopyCommand::copyByPlacement(double x, double y) {
  Document& d = plan();
  placing_ = true;
  const std::size_t before = d.elementCount();
  // The copy's frame gives way while the placement runs; restoreFrame must therefore run on each
  // way out from here.
  s_.frame.setPutFrame(-1);
  std::string made;
  if (target_ == m::kFloor || target_ == m::kBaseFloor) {
    place::SlabCommand slab(manager_, s_, target_, slabHooks_ ? *slabHooks_ : place::SlabCommandHooks{});
    slab.g_nPutType = 1;
    if (!slab.execute()) {
      slab.eventAction(Event::click(1, x, y));
      // The slab command is cancelled after its one click, so it does not wait for another.
      slab.eventAction(Event::cancel());
    }
    made = slab.newGroup;
  } else if (target_ == m::kSleeve) {
    place::SleeveCommand sleeve(manager_, s_);
    sleeve.putType = 1;
    sleeve.drivenListIdx = copy_.ListIdx;
    if (!sleeve.execute()) sleeve.eventAction(Event::click(1, x, y));
    made = sleeve.newGroup;
  } else {
    place::OpenWallCommand opening(manager_, s_);
    opening.putType = 1;
    // An opening given by size takes no list entry and passes -1; its dimensions come with the
    // click's text.
    opening.drivenListIdx = kind_ == m::kOpenWallSize ? -1 : copy_.ListIdx;
    const auto& size = copy_.OpenWallEdit.SpSize;
    if (!opening.execute()) opening.eventAction(Event::click(1, x, y, number(size[0]) + "," + number(size[1]) + ",0"));
    made = opening.newGroup;
  }
  auto restoreFrame = [&] {
    s_.frame.setPutFrame(kCopyFrame);
    manager_.setComName(kCopyName);
    placing_ = false;
  };
  // The placement told of its own refusals.
  if (d.elementCount() <= before || made.empty()) {
    restoreFrame();
    return;
  }
  m::SpEditInf placed;
  auto c = s_.build();
  const ElementNo figure = recordFigure(d, made);
  const bool read = figure != 0 && m::ReadSpEdit(c, kind_, figure, s_.context.curFlr, placed);
  // Both names are those of the placed member, so that the write goes over it and not over the
  // source.
  copy_.GroupName = copy_.NewGroupName = made;
  // Only what belongs to the place is taken from the placed member: the outline and slab type, or
  // the host and position. The rest stays the source's.
  if (read) {
    if (target_ == m::kFloor || target_ == m::kBaseFloor) {
      copy_.FloorEdit.Vertex = placed.FloorEdit.Vertex;
      copy_.FloorEdit.VtxCount = placed.FloorEdit.VtxCount;
      copy_.FloorEdit.SlabType = placed.FloorEdit.SlabType;
    } else if (target_ == m::kSleeve) {
      copy_.SleeveEdit.HostSpId = placed.SleeveEdit.HostSpId;
      copy_.SleeveEdit.PosX = placed.SleeveEdit.PosX;
      copy_.SleeveEdit.PosY = placed.SleeveEdit.PosY;
    } else {
      copy_.OpenWallEdit.HostSpId = placed.OpenWallEdit.HostSpId;
      copy_.OpenWallEdit.PosX = placed.OpenWallEdit.PosX;
      copy_.OpenWallEdit.PosY = placed.OpenWallEdit.PosY;
    }
  }
  // The result is not tested: a kind without a section part simply keeps its index.
  listIndex();
  restoreFrame();
  manager_.setGuide("コピー先を指定してください(Enter:コピー終了)");
  if (!read) {
    s_.messages.warnTitled(std::string(kCopyName) + " 不正", kCopyFailed);
    return;
  }
  write(true);
}

void CopyCommand::copyIntoSlab(double x, double y) {
  Document& d = plan();
  std::vector<ElementNo> floors, footingSlabs;
  // One flag decides both which slabs are searched and which list is read, so a floor opening
  // never lands in a footing slab or the other way round.
  const bool floor = target_ == m::kOpenFloor;
  m::SearchSlabAtPoint(d, s_.markLayer(), x, y, floors, footingSlabs, floor, !floor);
  const auto& found = floor ? floors : footingSlabs;
  m::SpartInf host;
  if (found.empty() || !m::GetSpartInf(d, s_.property, found.front(), 0, 0, host, &s_.index)) return beep();
  copy_.OpenFlrEdit.HostSpId = host.SpId;
  copy_.OpenFlrEdit.PosX = x;
  copy_.OpenFlrEdit.PosY = y;
  write(false);
}

void CopyCommand::write(bool rewrite) {
  // A new copy starts with end modes of 0. All four line parts are reset whatever the kind, and
  // linePart is never null for these four. A rewrite leaves the modes alone.
  if (!rewrite)
    for (const int kind : {m::kAreaFoundation, m::kBeam, m::kWall, m::kParapet}) linePart(copy_, kind)->EndMode = {0, 0};
  auto c = s_.build();
  // A negative result is a refusal: neighbours are not remade and the group is not noted in
  // copies_. The source stays in hand for the next click.
  if (m::PutSpart(c, kind_, copy_, 0, rewrite ? 0 : -1) < 0) {
    s_.messages.warnTitled(std::string(kCopyName) + " 不正", kCopyFailed);
    return;
  }
  const m::FollowDisplay display = model::followDisplay(s_.context);
  m::RemakeConnectSpart(c, kind_, copy_, true, &display);
  copies_.push_back(copy_.NewGroupName);
  // The copies show without fill until the command ends.
  for (const std::string& g : copies_) model::deleteSpGroup(plan(), g);
  s_.control.redraw();
}

bool CopyCommand::onText(const std::string& text, short) {
  // Enter gives up the source but not the command: copies_, the frame and the saved marks stay for
  // the next one.
  if (text == kEnter) {
    showSource(false);
    plan().clearSelect();
    s_.control.redraw();
    step_ = kSource;
    source_.clear();
    manager_.setGuide(kCopySourceGuide);
  } else if (text == model::kPtTypeChange && !placing_) {
    readKind();
    endSource(false);
  }
  return false;
}

// Takes back only a picked source. With none in hand it returns false and leaves the step to the
// caller.
bool CopyCommand::stepBack() {
  if (step_ != kTargets) return false;
  endSource(false);
  return true;
}

// The highlight goes first, since showSource needs source_. Without end, copies_ is kept, so the
// fills of earlier copies are still painted when the command closes.
void CopyCommand::endSource(bool end) {
  showSource(false);
  s_.control.resetDrag();
  s_.control.resetRubber();
  plan().clearSelect();
  step_ = kSource;
  source_.clear();
  placing_ = false;
  if (end) {
    marks_.restore(plan());
    for (const std::string& g : copies_) model::drawSpFill(s_.context, g);
    // The drawing order is set once, after the last fill is drawn, and not at all when nothing was
    // copied.
    if (!copies_.empty()) model::setSpZOrder(plan());
    copies_.clear();
    s_.frame.setPutFrame(-1);
  } else {
    plan().beginCmd();
    manager_.setGuide(kCopySourceGuide);
  }
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
