/*
 * Places a column between two intersections, one for its foot and one for its head. The foot is
 * picked first and kept in points_[0]; the head comes from typed distances, previewed until
 * confirmed, or from a second click, and goes into points_[1]. Both ways end in putSBPillar, which
 * needs both entries set, obtains the offsets and builds the column. A cancelled dialog travels
 * back as the cancelled flag and ends the round as Done instead of Failed.
 */
#include "planeditor/commands/place/sb_pillar_command.h"

#include <algorithm>

#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"

namespace planeditor::commands::place {

namespace m = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr const char* kInfo = "SB柱配置 確認";

}  // namespace

SBPillarCommand::SBPillarCommand(CommandManager& manager, PlaceServices& services)
    : PlacementCommand(manager, services,
                       PlacerRule{.kind = m::kSBPillar, .title = "SB柱", .byArea = true,
                                  .rubber = platform::cad::kRubberLine}) {}

std::string SBPillarCommand::secondPointGuide() const { return "SB柱(柱頭部)を配置する交点2を指定してください"; }

void SBPillarCommand::clearPutInf() {
  PlacementCommand::clearPutInf();
  // Zero means "not picked yet": putSBPillar refuses to build while either entry is 0.
  points_ = {};
}

std::vector<ElementNo> SBPillarCommand::crossPointsAt(Point at) {
  auto pick = s_.pick(manager_);
  m::SpCandidates found;
  m::ListBlnElm(pick, {m::kPickPoints}, {at.x, at.x}, {at.y, at.y}, found);
  return found.elements;
}

// On success at is moved onto the chosen intersection, so callers go on with its exact position
// and not the raw click. When nothing is chosen at keeps its value.
std::optional<ElementNo> SBPillarCommand::pickSBPoint(bool foot, Point& at) {
  Document& d = s_.context.plan;
  d.clearSelect();
  const auto points = crossPointsAt(at);
  if (foot) {
    // A column or a set-back column's foot there (on its intersection or off it) refuses.
    std::vector<ElementNo> columns;
    for (const ElementNo p : points) {
      m::ConnectSpartList here;
      m::GetBlnPointSpart(d, s_.property, p, {s_.markLayer()}, here, true);
      // One column per intersection is enough to refuse the foot; an ordinary column is looked for
      // before a set-back one.
      if (!here.PlrElm.empty()) columns.push_back(here.PlrElm.front());
      else if (!here.SBPlrElm.empty()) columns.push_back(here.SBPlrElm.front());
    }
    // A column standing off the intersection, under the click.
    if (columns.empty()) {
      auto pick = s_.pick(manager_);
      m::SpCandidates here;
      if (m::ListSpElm(pick, {m::kPillar}, {at.x, at.x}, {at.y, at.y}, here)) columns = here.elements;
    }
    if (!columns.empty()) {
      ElementNo chosen = columns.front();
      // The choice does not change the outcome, since a foot on a column is refused either way.
      // Backing out of the query (0) just skips the message.
      if (columns.size() > 1) chosen = selectQuery(manager_, d, s_.context.reference, PickMode::Groups, columns);
      if (chosen == 0) return std::nullopt;
      s_.messages.informTitled(kInfo,
                               "指定位置には既に柱(又はSB柱柱脚部)が存在します。SB柱の柱脚部として指定することは出来ません");
      return std::nullopt;
    }
  }
  if (points.empty()) return std::nullopt;
  ElementNo chosen = points.front();
  if (points.size() > 1) {
    chosen = selectQuery(manager_, d, s_.context.reference, PickMode::Elements, points);
    s_.control.redraw();
  }
  const auto c = m::GetCrospInf(d, chosen);
  if (!c) return std::nullopt;
  at = {c->X, c->Y};
  return chosen;
}

bool SBPillarCommand::setHeadByDistance(bool& cancelled) {
  Document& d = s_.context.plan;
  const auto foot = m::GetCrospInf(d, points_[0]);
  if (!foot) return false;
  const Point f{foot->X, foot->Y};
  std::vector<ElementNo> preview;
  // Removes the preview elements from index from onwards. Index 0 is the foot mark:
  // clearPreview(1) keeps it between attempts, clearPreview(0) takes everything away at the end.
  auto clearPreview = [&](std::size_t from) {
    if (preview.size() > from) {
      d.remove(std::vector<ElementNo>(preview.begin() + static_cast<std::ptrdiff_t>(from), preview.end()));
      preview.resize(from);
    }
  };
  const ElementNo footMark = d.addCircle(f, 100);
  if (!footMark) return false;
  preview.push_back(footMark);
  headDistance_ = {0, 0};
  std::optional<ElementNo> existing;
  bool ok = false;
  // Each pass asks for distances, previews the head and asks for confirmation. Declining the
  // confirmation returns to the distance dialog with the last values offered again; leaving that
  // dialog, or having none, ends the loop as cancelled.
  while (true) {
    clearPreview(1);
    const auto typed = s_.askSBHead ? s_.askSBHead(headDistance_) : std::nullopt;
    if (!typed) {
      cancelled = true;
      break;
    }
    headDistance_ = *typed;
    Point h{f.x + headDistance_[0], f.y + headDistance_[1]};
    // pickSBPoint may move its argument, so it gets a copy; h follows it only when an intersection
    // other than the foot was found.
    Point probe = h;
    existing = pickSBPoint(false, probe);
    if (existing && *existing == points_[0]) existing.reset();
    if (existing) h = probe;
    preview.push_back(d.addCircle(h, 100));
    preview.push_back(d.addLine(h, f));
    for (const ElementNo no : preview) d.dispElement(no, 13, -1, -1);
    s_.control.redraw();
    const bool yes = s_.messages.askOkCancelTitled(
        kInfo, existing ? "指定した位置には既存交点が存在します。この交点に柱頭部を配置して宜しいですか？"
                 : "指定位置に柱頭部を配置(新規交点を作成)しても宜しいですか？");
    if (yes) {
      ok = true;
      break;
    }
  }
  clearPreview(0);
  d.clearLooks();
  if (!ok) return false;
  if (existing) {
    points_[1] = *existing;
  } else {
    model::grid::BlineRecord rec;
    // The new free point lies at the foot plus the typed distances: foot (1000, 2000) with 300 and
    // -200 gives (1300, 1800).
    rec.endX[0] = f.x + headDistance_[0];
    rec.endY[0] = f.y + headDistance_[1];
    rec.pointLink = -1;
    rec.pointClass = -1;
    const auto made = model::grid::planGridOps(s_.context).makeBline(m::kPoint, rec);
    if (!made.ok || made.elements[0] == 0) return false;
    points_[1] = made.elements[0];
  }
  return putSBPillar(cancelled);
}

bool SBPillarCommand::putSBPillar(bool& cancelled) {
  if (points_[0] == 0 || points_[1] == 0) return false;
  std::optional<SBOffsets> offsets;
  if (s_.askSBOffsets) {
    offsets = s_.askSBOffsets(listIdx_);
  } else {
    // With no offset dialog the centred defaults of the selected section are used. An index
    // outside the list leaves offsets empty, which counts as cancelled below.
    const auto& list = s_.context.data.sections[model::start::kPlrList];
    SBOffsetBoxes boxes;
    if (listIdx_ >= 0 && static_cast<std::size_t>(listIdx_) < list.size() &&
        boxes.setInitial(&list[static_cast<std::size_t>(listIdx_)]))
      offsets = boxes.offsets();
  }
  if (!offsets) {
    cancelled = true;
    return false;
  }
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.OldGroup.clear();
  put.PlegHigh = offsets->rise;
  put.ListIdx = static_cast<m::I2>(listIdx_);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto c = m::GetCrospInf(s_.context.plan, points_[i]);
    // Both ends must be intersections with a point number, because the column records PointNo as
    // well as the element.
    if (!c || c->PointNo == 0) return false;
    put.PointElm[i] = points_[i];
    put.SBPoint[i].PointNo = c->PointNo;
    put.SBPoint[i].PosX = offsets->offX[i];
    put.SBPoint[i].PosY = offsets->offY[i];
    put.SBPoint[i].Angle = 0;
    put.SBPoint[i].Reverse = 0;
  }
  auto ctx = s_.build();
  if (m::MakeSpart(ctx, m::kSBPillar, put) != 0) return false;
  s_.placed(3);
  model::drawSpFill(s_.context, put.GroupName);
  model::setSpZOrder(s_.context.plan);
  return true;
}

PutResult SBPillarCommand::putOnePoint(Point at, const std::string&) {
  const auto foot = pickSBPoint(true, at);
  if (!foot) return PutResult::Waiting;
  points_[0] = *foot;
  bool cancelled = false;
  // A cancel makes setHeadByDistance return false, so the flag has to be tested too to tell it
  // from a real failure.
  return setHeadByDistance(cancelled) || cancelled ? PutResult::Done : PutResult::Failed;
}

bool SBPillarCommand::firstPoint(Point& at) {
  const auto foot = pickSBPoint(true, at);
  if (foot) points_[0] = *foot;
  return foot.has_value();
}

PutResult SBPillarCommand::putInArea(Point, Point at) {
  // A head click on no intersection fails the column: the user starts again at the foot.
  const auto head = pickSBPoint(false, at);
  if (!head) return PutResult::Failed;
  if (*head == points_[0]) {
    s_.messages.informTitled(kInfo, "柱脚部と同一点です。柱頭部位置として指定する事は出来ません");
    // Waiting, not Failed: points_[0] is left as it is, so another head can be clicked for the
    // same foot.
    return PutResult::Waiting;
  }
  points_[1] = *head;
  bool cancelled = false;
  return putSBPillar(cancelled) || cancelled ? PutResult::Done : PutResult::Failed;
}

}  // namespace planeditor::commands::place
