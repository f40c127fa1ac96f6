/*
 * Works on excavation outlines with two tools: one measures the distance between two parallel
 * segments, the other shifts the sides of excavation roots onto a reference line. Measuring adds
 * nothing to the drawing but a temporary line. Stretching does not move an outline directly: it
 * finds how far the side facing the reference line is from it, adds that to the matching margin in
 * the part's record and has the part rebuilt from the record. Both commands read the layer state
 * into kept_ before the first click and restore it when they end, while reset(false) begins
 * another round.
 */
#include "planeditor/commands/earthwork/soil_adjust_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_outline_input.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
namespace mm = model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

// The angle between two directions, 0 to 180.
double angleGap(double a, double b) {
  const double d = std::fmod(std::fabs(geom::normalizeDeg(a) - geom::normalizeDeg(b)), 360.0);
  // A difference over 180 is taken the other way round: 340 gives 20.
  return d > 180 ? 360 - d : d;
}

// --- 142 ---------------------------------------------------------------------------------------------

class SoilCheckDistCommand : public Command {
 public:
  explicit SoilCheckDistCommand(CommandContext& c) : c_(c) { c.manager.setComName("根切り線間隔"); }
  bool execute() override {
    if (!kept_.read(c_)) {
      c_.messages.informTitled("根切り線間隔 確認", "不正な表示状態で間隔表示を行うことは出来ません");
      reset(true);
      return true;
    }
    c_.manager.setGuide(kGuide1);
    return false;
  }

 protected:
  // The first click fills seg_[0] and the second seg_[1], both through pick; a miss beeps and
  // leaves the step as it is. Once the spacing has been shown, the command starts again at the
  // first segment.
  bool onClick(short, double x, double y, const std::string&) override {
    const Point p{x, y};
    if (picked_ == 0) {
      if (!pick(0, p)) {
        c_.messages.beep();
        return false;
      }
      // The rubber line starts at the foot on the first segment, not at the click, because the
      // second foot is measured from there.
      c_.soil.setFixedPoint(1, seg_[0].foot);
      c_.soil.setRubber(platform::cad::kRubberLine);
      c_.manager.setGuide("間隔表示する線分2を指定してください");
      picked_ = 1;
      return false;
    }
    if (!pick(1, p)) {
      c_.messages.beep();
      return false;
    }
    if (!showSpacing()) c_.messages.warnTitled("根切り線間隔 不正", "根切り線間隔確認に失敗しました");
    reset(false);
    return false;
  }
  bool stepBack() override {
    reset(false);
    return true;
  }
  void finish() override { reset(true); }

 private:
  static constexpr const char* kGuide1 = "間隔表示する線分1を指定してください";
  struct Segment {
    ElementNo no = 0;
    std::size_t index = 0;
    Point a, b, foot;
  };

  // Finds segment i under the click and stores it with its foot. The first foot is dropped from
  // the click, the second from the first foot, so the line between the two feet is the
  // perpendicular distance. When anything fails, seg_[i] is emptied and the other segment stays.
  bool pick(int i, Point click) {
    auto& soil = c_.editor.soil;
    // Only the storey's own layer, the one kept_ names and the grid and auxiliary layers can be
    // hit; a layer the drawing lacks is left out.
    std::vector<int> layers;
    if (const auto* floor = c_.editor.currentFloor())
      if (const auto own = soil.layerInfo(floor->floorName)) layers.push_back(own->number);
    for (const std::string& name : {kept_.name, std::string(model::kGridLayer), std::string(model::kAuxLayer)})
      if (const auto info = soil.layerInfo(name)) layers.push_back(info->number);
    soil.clearElementMask();
    soil.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Line), static_cast<int>(ElementType::Polygon)});
    soil.setElementMask(MaskKind::Layers, layers);
    // The box is the click point itself, so the reach comes from the pick aperture, which is at
    // least 1.
    soil.maskedSelect(Rect{click.x, click.y, click.x, click.y}, std::max(c_.soil.pickAperture(), 1.0), false);
    soil.clearElementMask();
    const platform::cad::Element* taken = nullptr;
    for (const ElementNo no : soil.selectElements()) {
      const auto* e = soil.element(no);
      if (e == nullptr || !e->visible) continue;
      if (!e->group.empty())
        if (const auto part = ew::readSoilUserArea(soil, no); part && ew::isSoilSlab(part->kind)) continue;
      // The first line is passed over so that another one at the same place can be found. A
      // polygon is not passed over here, since two sides of one outline may be measured against
      // each other; its segment index is compared below instead.
      if (i == 1 && e->type == ElementType::Line && no == seg_[0].no) continue;
      taken = e;
      break;
    }
    Segment s;
    bool ok = taken != nullptr;
    if (ok) {
      s.no = taken->no;
      if (taken->type == ElementType::Polygon) {
        // An outline of ten or more points is refused. The search has already stopped at this
        // element, so no other candidate is tried after a refusal.
        const auto best = taken->points.size() < 10 ? nearestFootSegment(*taken, click) : std::nullopt;
        ok = best.has_value() && !(i == 1 && s.no == seg_[0].no && *best == seg_[0].index);
        if (ok) {
          s.index = *best;
          const auto seg = polySegment(*taken, *best);
          s.a = seg.a, s.b = seg.b;
        }
      } else {
        s.a = taken->points[0], s.b = taken->points[1];
      }
    }
    Point from = click;
    if (ok && i == 1) {
      // The second segment must be parallel to the first, as otherwise the two would have no
      // single spacing.
      ok = geom::chkParaPerp(seg_[0].a, seg_[0].b, s.a, s.b) == 0;
      from = seg_[0].foot;
    }
    if (ok) {
      const auto foot = geom::footOnLine(s.a, s.b, from);
      ok = foot.has_value();
      if (ok) s.foot = foot->point;
    }
    soil.clearSelect();
    seg_[i] = ok ? s : Segment{};
    // The search used the selection, so it is rebuilt from the segments held; the first one stays
    // marked when the second pick fails.
    for (const auto& r : seg_)
      if (r.no != 0) soil.addSelect(r.no);
    c_.soil.redraw();
    return ok;
  }

  // The measuring line is in the drawing only while the dialog is shown, and is removed whatever
  // the dialog answers. A line that could not be added, an unset hook or a dialog that could not
  // be shown all give false.
  bool showSpacing() {
    auto& soil = c_.editor.soil;
    soil.pushAttr();
    soil.attributes().lineColor = static_cast<std::int16_t>(c_.soil.selectColor());
    soil.attributes().lineType = 1;
    soil.attributes().lineWidth = 2;
    soil.setCurrentGroup("");
    const ElementNo line = soil.addLine(seg_[0].foot, seg_[1].foot);
    soil.popAttr();
    c_.soil.redraw();
    const auto& d = earthworkDialogs(c_);
    const bool shown = line != 0 && d.showSpacing && d.showSpacing(geom::dist(seg_[0].foot, seg_[1].foot));
    if (line != 0) soil.remove({line});
    c_.soil.redraw();
    return shown;
  }

  // With end set, the layer state is put back; otherwise the command stays current and waits for
  // the first segment of a new pair.
  void reset(bool end) {
    auto& soil = c_.editor.soil;
    clearSoilInput(c_);
    picked_ = 0;
    seg_[0] = seg_[1] = Segment{};
    if (end) {
      kept_.restore(soil);
    } else {
      soil.beginCmd();
      c_.manager.setGuide(kGuide1);
    }
    c_.soil.redraw();
  }

  CommandContext& c_;
  KeptSoilLayer kept_;
  // Segments held so far, 0 or 1; the second is used within the click that picks it.
  int picked_ = 0;
  Segment seg_[2];
};

// --- 173 ---------------------------------------------------------------------------------------------

enum class Adjusted { Done, Unchanged, Failed };

// Takes three clicks: the reference line, then two opposite corners of a box around the roots. The
// side is asked for right after the line, and cancelling that question drops the line as well.
class SoilStretchCommand : public Command {
 public:
  explicit SoilStretchCommand(CommandContext& c) : c_(c) { c.manager.setComName("余幅調整"); }
  bool execute() override {
    if (!kept_.read(c_)) {
      c_.messages.informTitled("余幅調整 確認", "不正な表示状態で部位調整を行うことは出来ません");
      reset(true);
      return true;
    }
    c_.manager.setGuide(kGuide);
    return false;
  }

  // The reference line, then the box of the parts to stretch.
  enum Step { kReference, kFirstCorner, kSecondCorner };

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    const SoilBusy busy(c_);
    const Point p{x, y};
    if (step_ == kReference) {
      if (!pickReference(p)) {
        c_.messages.beep();
        return false;
      }
      const auto& d = earthworkDialogs(c_);
      const auto side = d.askStretchSide ? d.askStretchSide() : std::nullopt;
      if (!side) {
        reset(false);
        return false;
      }
      side_ = *side;
      c_.manager.setGuide("部位の調整領域1点目を指定してください");
      step_ = kFirstCorner;
      return false;
    }
    if (step_ == kFirstCorner) {
      first_ = p;
      c_.soil.setFixedPoint(1, p);
      c_.soil.setRubber(platform::cad::kRubberRect);
      c_.manager.setGuide("部位の調整領域2点目(対角点)を指定してください");
      step_ = kSecondCorner;
      return false;
    }
    if (!pickParts(p)) {
      c_.messages.beep();
      return false;
    }
    c_.soil.resetRubber();
    // Parts already adjusted stay so when another one fails; the warning means that at least one
    // failed.
    if (!adjustParts()) c_.messages.warnTitled("余幅調整 不正", "余幅調整に失敗しました");
    reset(false);
    return false;
  }
  // From the second corner only the first corner is given up, and the line and the side stay. From
  // an earlier step everything starts again at the reference line.
  bool stepBack() override {
    const SoilBusy busy(c_);
    if (step_ == kSecondCorner) {
      c_.soil.resetRubber();
      c_.manager.setGuide("部位の調整領域1点目を指定してください");
      step_ = kFirstCorner;
    } else {
      reset(false);
    }
    return true;
  }
  void finish() override {
    const SoilBusy busy(c_);
    reset(true);
  }

 private:
  static constexpr const char* kGuide = "基準となる線分を指定してください";

  bool pickReference(Point click) {
    auto& soil = c_.editor.soil;
    // The marker lies on the previous reference line and could itself be hit by the search below,
    // so it is removed first.
    if (marker_ != 0 && soil.exists(marker_)) soil.remove({marker_});
    marker_ = 0;
    soil.clearElementMask();
    soil.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Line), static_cast<int>(ElementType::Polygon)});
    soil.maskedSelect(Rect{click.x, click.y, click.x, click.y}, std::max(c_.soil.pickAperture(), 1.0), false);
    soil.clearElementMask();
    const std::vector<ElementNo> found = soil.selectElements();
    soil.clearSelect();
    // A single hit is taken at once and several are put to the user. With no hit the number stays
    // 0, and a number without an element fails below.
    ElementNo chosen = found.size() == 1 ? found.front() : 0;
    if (found.size() > 1)
      chosen = selectQuery(c_.manager, soil, c_.editor.reference, PickMode::Elements, found, PickLook::Earthwork);
    const auto* e = soil.element(chosen);
    if (e == nullptr) return false;
    OffsetSegment seg;
    if (e->type == ElementType::Line) {
      seg = {e->points[0], e->points[1]};
    } else if (e->type == ElementType::Polygon) {
      const auto best = nearestFootSegment(*e, click);
      if (!best) return false;
      seg = polySegment(*e, *best);
    } else {
      return false;
    }
    // Ordered, so the line picked from either end gives the same directions.
    const bool vertical = std::fabs(seg.a.x - seg.b.x) < 1;
    // A line whose ends are less than 1 apart in x runs by rising y, others by rising x: (500, 0)
    // to (0, 300) becomes (0, 300) to (500, 0).
    if (vertical ? seg.a.y > seg.b.y : seg.a.x > seg.b.x) std::swap(seg.a, seg.b);
    ref_ = seg;
    soil.pushAttr();
    soil.attributes().lineColor = ew::kSoilColRubber;
    soil.attributes().lineType = 1;
    soil.attributes().lineWidth = 2;
    soil.setCurrentGroup("");
    // A real element of the drawing, not a view overlay, so it stays until the next pick or reset
    // removes it.
    marker_ = soil.addLine(seg.a, seg.b);
    soil.popAttr();
    c_.soil.redraw();
    return marker_ != 0;
  }

  // Several elements of one root can lie in the box, so each group is collected once; otherwise
  // the same root would be adjusted repeatedly. Fills are left out of the marking but still belong
  // to the part.
  bool pickParts(Point second) {
    auto p = soilPickContext(c_);
    std::vector<mm::SpPickInf> found;
    parts_.clear();
    if (!mm::SelectSoilElm(p, ew::soilRootKinds(), {first_.x, second.x}, {first_.y, second.y}, found)) return false;
    auto& soil = c_.editor.soil;
    for (const auto& f : found)
      if (std::find(parts_.begin(), parts_.end(), f.cGroup) == parts_.end()) parts_.push_back(f.cGroup);
    for (const auto& g : parts_)
      for (const ElementNo no : soil.groupElements(g))
        if (const auto* e = soil.element(no); e && e->type != ElementType::Fill) soil.addSelect(no);
    c_.soil.redraw();
    return !parts_.empty();
  }

  // Brings the reference direction into 0 to under 180 and derives want_, the direction from the
  // line towards the chosen side. For side 0 a horizontal line gives 90 (above) and a vertical one
  // 180 (left); side 1 gives the opposite. A line falling to the right at 315° becomes 135, so
  // side 0 points to 225, which is still its left.
  bool adjustParts() {
    double a = geom::getVectAngle(ref_.a, ref_.b);
    if (a > 180) a -= 180;
    if (std::fabs(a - 180) < 1 || std::fabs(a) < 1) a = 0;
    if (std::fabs(a - 90) < 1) a = 90;
    refAngle_ = a;
    want_ = side_ == 0 ? a + 90 : geom::normalizeDeg(a - 90);
    bool ok = true;
    // An unchanged part, such as one on the other side of the line, is no failure, and a failed
    // one does not stop the rest.
    for (const auto& g : parts_)
      if (adjust(g) == Adjusted::Failed) ok = false;
    redrawSoilFloorParts(c_, false);
    c_.soil.redraw();
    return ok;
  }

  // A point for which no foot is found is returned itself. Its distance to the line is then 0, and
  // facingEdge refuses such a centre by its limit of 10.
  Point footOnRef(Point p) const {
    const auto f = geom::footOnLine(ref_.a, ref_.b, p);
    return f ? f->point : p;
  }

  // The side of the outline facing the line from the member's centre: the edge's index and the
  // signed distance to move it; none when no edge faces the line.
  std::optional<std::pair<std::size_t, double>> facingEdge(const std::vector<std::array<Point, 2>>& edges,
                                                           Point centre) const {
    // The centre must be at least 10 from the line and lie on the chosen side, within 1° of want_.
    const Point f = footOnRef(centre);
    if (geom::dist(f, centre) < 10 || angleGap(geom::getVectAngle(f, centre), want_) > 1) return std::nullopt;
    for (std::size_t k = 0; k < edges.size(); ++k) {
      const auto& [start, end] = edges[k];
      if (geom::chkParaPerp(start, end, ref_.a, ref_.b) != 0) continue;
      const Point g = footOnRef(start);
      // With the centre 2000 from the line, an edge 300 away on the same side gives +300 and moves
      // out to the line. An edge 200 past the line gives -200 and is drawn back. An edge 3700 away
      // lies behind the centre and is skipped.
      double sign = 0;
      if (angleGap(geom::getVectAngle(g, start), want_) > 1) sign = -1;
      else if (geom::dist(g, start) <= geom::dist(f, centre)) sign = 1;
      if (sign == 0) continue;
      return std::pair{k, sign * geom::dist(end, footOnRef(end))};
    }
    return std::nullopt;
  }

  // Changes one margin in a copy of the part's record and rebuilds the group from that copy.
  // Failed means that the record, the member or the outline is not as needed, or that the rebuild
  // failed. Unchanged means that the part has no side to move or that its margin would become
  // negative.
  Adjusted adjust(const std::string& group) {
    auto& soil = c_.editor.soil;
    const ElementNo head = soil.groupElement(group);
    const auto part = head ? ew::readSoilUserArea(soil, head) : std::nullopt;
    if (!part) return Adjusted::Failed;
    const ElementNo member = part->memberId > 0 ? ew::searchSoilElmNo(soil, part->memberId, part->memberKind) : 0;
    if (member == 0) return Adjusted::Failed;
    ew::SoilSpartInf changed = *part;
    if (part->kind == ew::kSoilFootRoot) {
      if (part->memberKind != mm::kFoundation) return Adjusted::Failed;
      std::vector<Point> outline;
      for (const ElementNo no : soil.groupElements(group))
        if (const auto* e = soil.element(no); e && e->type == ElementType::Polygon) {
          outline = e->points;
          break;
        }
      // Five points are a closed four-sided outline, the first corner repeated at the end, and
      // give the four edges below.
      if (outline.size() != 5) return Adjusted::Failed;
      mm::SpProperty property;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(soil, property, mm::recordFigure(soil, member), mm::kFoundation, id) != 0)
        return Adjusted::Failed;
      const auto& footing = property.current<mm::SpFoundationInf>();
      // The footing's place: its grid intersection and offsets; a copy whose intersection is not on
      // the drawing is taken at the middle of its figure.
      Point centre;
      if (const auto cross = mm::GetCrospInf(soil, 0, footing.Point.PointNo)) {
        centre = {cross->X + footing.Point.PosX, cross->Y + footing.Point.PosY};
      } else {
        const auto* fig = soil.element(mm::recordFigure(soil, member));
        if (fig == nullptr || fig->points.empty()) return Adjusted::Failed;
        Rect box{fig->points[0].x, fig->points[0].y, fig->points[0].x, fig->points[0].y};
        for (const Point& q : fig->points)
          box = {std::min(box.x1, q.x), std::min(box.y1, q.y), std::max(box.x2, q.x), std::max(box.y2, q.y)};
        centre = {(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
      }
      std::vector<std::array<Point, 2>> edges;
      for (std::size_t k = 1; k < 5; ++k) edges.push_back({outline[k - 1], outline[k]});
      const auto facing = facingEdge(edges, centre);
      if (!facing) return Adjusted::Unchanged;
      // The sides in outline order are those of margins ②, ④, ① and ③.
      constexpr std::size_t kMarginOfEdge[] = {1, 3, 0, 2};
      double& margin = changed.foot.margins[kMarginOfEdge[facing->first]];
      // A margin does not go below zero: 100 with -200 leaves the part as it was, while 500 with
      // +300 becomes 800.
      if (margin + facing->second < 0) return Adjusted::Unchanged;
      margin += facing->second;
    } else {
      const int wanted = part->kind == ew::kSoilAreaFootRoot ? mm::kAreaFoundation : mm::kBeam;
      if (part->memberKind != wanted) return Adjusted::Failed;
      Point a1, a2;
      // A member along an arc has no straight axis: its root stays as it is.
      if (!ew::soilMemberAxis(soil, member, a1, a2)) return Adjusted::Unchanged;
      // The root's two marked sides, its ends, give its outline P0 to P3: P0, P1 the side marked
      // 1, P2, P3 the side marked 2; the long sides are the edges P1–P2 and P3–P0, in that order.
      std::array<std::optional<std::array<Point, 2>>, 2> ends;
      for (const ElementNo no : soil.groupElements(group)) {
        const auto* e = soil.element(no);
        if (e == nullptr || e->type != ElementType::Line || e->points.size() < 2) continue;
        // The mark is read from the line's own user area; lines with a value other than 1 or 2 are
        // not ends of the root.
        const int mark = e->userArea.i2(0);
        if (mark == 1 || mark == 2) ends[static_cast<std::size_t>(mark - 1)] = std::array<Point, 2>{e->points[0], e->points[1]};
      }
      if (!ends[0] || !ends[1]) return Adjusted::Failed;
      const std::vector<std::array<Point, 2>> edges{{(*ends[0])[1], (*ends[1])[0]}, {(*ends[1])[1], (*ends[0])[0]}};
      // The middle of the member's axis serves as the centre here, as the footing's place does
      // above.
      const Point centre{(a1.x + a2.x) / 2, (a1.y + a2.y) / 2};
      const auto facing = facingEdge(edges, centre);
      if (!facing) return Adjusted::Unchanged;
      // The first long side takes margin ① against a vertical reference line (a beam root's also
      // against one leaning back, over 90°), ② otherwise; the second the other one.
      const bool beam = part->kind != ew::kSoilAreaFootRoot;
      const bool firstIsA = refAngle_ == 90 || (beam && refAngle_ > 90 && refAngle_ < 180);
      auto& margins = beam ? changed.beam.margins : changed.areaFoot.margins;
      // Against a vertical line firstIsA is true, so edge 0 changes margins[0] and edge 1
      // margins[1]. Against a horizontal line it is false, and edge 0 changes margins[1] and edge
      // 1 margins[0].
      double& margin = margins[(facing->first == 0) == firstIsA ? 0 : 1];
      if (margin + facing->second < 0) return Adjusted::Unchanged;
      margin += facing->second;
    }
    // A rebuild that fails is reverted whole by its batch; the parts after it are still adjusted.
    return rebuildSoilGroup(c_, group, changed) ? Adjusted::Done : Adjusted::Failed;
  }

  void reset(bool end) {
    auto& soil = c_.editor.soil;
    clearSoilInput(c_);
    parts_.clear();
    step_ = kReference;
    // The marker must not outlive the round, as it would stay in the drawing as an ordinary line.
    if (marker_ != 0 && soil.exists(marker_)) soil.remove({marker_});
    marker_ = 0;
    if (end) {
      kept_.restore(soil);
    } else {
      soil.beginCmd();
      c_.manager.setGuide(kGuide);
    }
    c_.soil.redraw();
  }

  CommandContext& c_;
  KeptSoilLayer kept_;
  // The reference segment in the order pickReference gives it; the feet and directions of the
  // adjustment are taken from it.
  OffsetSegment ref_{};
  ElementNo marker_ = 0;
  int side_ = 0;
  double refAngle_ = 0;  // the reference line's direction, 0 to under 180 (0 and 90 within 1°)
  // The direction in degrees from the reference line to the parts' side; adjustParts sets it
  // before the first call of adjust.
  double want_ = 0;
  Point first_{};
  // The group names of the roots in the box, without duplicates.
  std::vector<std::string> parts_;
};

std::shared_ptr<Command> makeCheckDist(CommandContext& c) { return std::make_shared<SoilCheckDistCommand>(c); }
std::shared_ptr<Command> makeStretch(CommandContext& c) { return std::make_shared<SoilStretchCommand>(c); }

constexpr CommandRow kAdjustRows[] = {{142, makeCheckDist}, {173, makeStretch}};

}  // namespace

std::string soilSpacingText(double spacing) {
  char buf[64];
  // Rounded half to even before formatting, so 1500.5 gives "1500" and 1501.5 gives "1502".
  std::snprintf(buf, sizeof buf, "%.0f", geom::roundHalfEven(spacing));
  return buf;
}

void registerSoilAdjustCommands(CommandContext& context) { registerRows(context, kAdjustRows); }

}  // namespace planeditor::commands::earthwork
