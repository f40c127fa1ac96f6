#include "planeditor/commands/highlight_commands.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/view_commands.h"
#include "planeditor/model/members.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::commands {

namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr int kMarkColour = 31;

std::optional<double> positive(const std::string& text) {
  const auto v = model::numericValue(text);
  return v && *v > 0 ? v : std::nullopt;
}

// One outline with its holes as one fill: each hole joined to the outline by a cut of no width,
// which an even-odd fill leaves open.
std::vector<Point> withHoles(const platform::cad::Polygon& outer, const std::vector<platform::cad::Polygon>& holes) {
  std::vector<Point> out = outer;
  for (const auto& hole : holes) {
    if (hole.empty() || out.empty()) continue;
    const Point anchor = out.front();
    out.push_back(anchor);
    out.insert(out.end(), hole.begin(), hole.end());
    out.push_back(hole.front());
    out.push_back(anchor);
  }
  return out;
}

}  // namespace

EndTexts haunchTexts(int start, int end) {
  auto letter = [](int t) -> std::string {
    switch (t) {
      case 1: return "B";
      case 2: return "C";
      case 3: return "F";
      default: return "";
    }
  };
  EndTexts out{letter(start), letter(end)};
  out.marked = start == 1 || start == 2 || end == 1 || end == 2;
  return out;
}

EndTexts listDirectionTexts(int direction) {
  switch (direction) {
    case 1: return {"内", "外", true};
    case 2: return {"内", "内", true};
    case 3: return {"外", "外", true};
    case 4: return {"外", "内", true};
    default: return {"", "", false};
  }
}

MemberHighlightCommand::MemberHighlightCommand(CommandManager& manager, model::EditorContext& context,
                                               DrawingControl& control, Kind kind, KindChooser chooseKinds,
                                               PlusLegend* menuLegend)
    : manager_(manager),
      context_(context),
      control_(control),
      kind_(kind),
      chooseKinds_(std::move(chooseKinds)),
      menuLegend_(menuLegend) {}

bool MemberHighlightCommand::execute() {
  auto& plan = context_.plan;
  made_.clear();
  groups_.clear();
  const bool hidesFills = kind_ != Kind::Slit;
  if (kind_ == Kind::Thickening) {
    delStrayElm(plan, context_.currentFloor());
  }
  if (hidesFills) {
    plan.setLayerFlags(model::kFillLayer, false, false, true);
    control_.redraw();
  }
  const char* names[] = {"ハンチ設定部位表示", "リスト指示表示", "スリット表示", "増打表示"};
  manager_.setComName(names[static_cast<int>(kind_)]);
  manager_.setGuide("ダイアログで表示情報を設定してください。");
  if (kind_ == Kind::Thickening) {
    // The command shows its own legend in place of the menu's.
    menuPlus_ = context_.plusDisp;
    if (menuPlus_) {
      context_.plusDisp = false;
      if (menuLegend_) menuLegend_->show(control_, false);
    }
    if (chooseKinds_)
      if (const auto chosen = chooseKinds_()) kinds_ = *chosen;
  }
  if (const auto layer = plan.layerInfo(0)) layer0_ = layer;
  // The members of the storey, by their mark texts.
  if (const model::start::FloorInf* floor = context_.currentFloor()) {
    std::vector<std::pair<ElementNo, std::string>> marks;
    for (const ElementNo no : plan.layerElements(floor->markLayerNo))
      if (const Element* e = plan.element(no); e && e->type == ElementType::Text && !e->group.empty())
        marks.emplace_back(no, e->group);
    for (const auto& [no, group] : marks) {
      const auto name = model::splitSpGroupName(group);
      if (!name) continue;
      const int kind = name->kind;
      bool wanted = false;
      switch (kind_) {
        case Kind::Haunch:
        case Kind::ListDirection: wanted = kind == mm::kBeam; break;
        case Kind::Slit: wanted = kind == mm::kWall; break;
        case Kind::Thickening:
          wanted = ((kind == mm::kPillar || kind == mm::kSBPillar) && kinds_[0]) || (kind == mm::kBeam && kinds_[1]) ||
                   (kind == mm::kWall && kinds_[2]);
          break;
      }
      if (!wanted) continue;
      model::MemberRecord r;
      if (context_.members->readSpUserArea(plan, no, kind, r) != 0) break;
      if (kind_ == Kind::Slit)
        markSlit(group, r);
      else if (kind_ == Kind::Thickening)
        markThickening(group, kind, r);
      else
        markBeam(group, r);
    }
  }
  if (kind_ != Kind::Slit) control_.redraw();
  manager_.setGuide("(表示を終了する場合はESCキーを押してください)");
  return false;
}

void MemberHighlightCommand::markBeam(const std::string& group, const model::MemberRecord& r) {
  auto& plan = context_.plan;
  const EndTexts texts = kind_ == Kind::Haunch ? haunchTexts(r.haunchStart, r.haunchEnd) : listDirectionTexts(r.listDirection);
  if (!texts.marked) return;
  const auto a = context_.members->crospPoint(plan, r.startPoint);
  const auto b = context_.members->crospPoint(plan, r.endPoint);
  if (!a || !b) return;
  Point start{a->x + r.startOffsetX, a->y + r.startOffsetY}, end{b->x + r.endOffsetX, b->y + r.endOffsetY};
  const double angle = geom::getVectAngle(start, end);
  double halfWidth = 0;
  if (const auto index = model::spListSearch(context_.data, 7, context_.curFlr, r.kindCode, r.symbol);
      index && *index >= 0 && !context_.data.sections[model::start::kBmList][*index].sizes.empty())
    halfWidth = context_.data.sections[model::start::kBmList][*index].sizes[0] / 2;
  plan.pushAttr();
  const int current = plan.currentLayer();
  const std::string kept = plan.currentGroup();
  plan.setCurrentGroup("");
  if (layer0_) plan.setLayerInfo(0, layer0_->name, true, true, true);
  plan.setPaletteColor(kMarkColour, kRed);
  auto& attr = plan.attributes();
  attr.textColor = kMarkColour;
  attr.textFrameColor = kMarkColour;
  attr.textFrameType = 0;
  attr.textWidth = 60;
  attr.textHeight = 100;
  attr.textFrameFixed = false;
  // The letters stand at the drawn ends: where the outline meets the axis, beside the beam.
  const Point axisStart = start, axisEnd = end;
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* e = plan.element(no);
    if (!e || e->type != ElementType::Polygon) continue;
    bool movedStart = false, movedEnd = false;
    for (std::size_t i = 0; i + 1 < e->points.size() && !(movedStart && movedEnd); ++i) {
      const auto x = geom::lineIntersection(axisStart, axisEnd, e->points[i], e->points[i + 1]);
      if (!x || geom::segmentDistance(e->points[i], e->points[i + 1], *x) > 1e-6) continue;
      if (geom::dist(*x, axisStart) < geom::dist(*x, axisEnd))
        start = *x, movedStart = true;
      else
        end = *x, movedEnd = true;
    }
    start = geom::angPos(start, angle + 90, halfWidth);
    end = geom::angPos(end, angle + 90, halfWidth);
    break;
  }
  attr.textPosition = 0;
  attr.textAngle = angle;
  keep(plan.addText(start, texts.start));
  attr.textPosition = 2;
  keep(plan.addText(end, texts.end));
  std::vector<ElementNo> outline;
  const int elementLayer = context_.currentFloor()->markLayerNo + 1;
  for (const ElementNo no : plan.groupElements(group))
    if (const Element* e = plan.element(no);
        e && e->layer == elementLayer &&
        (e->type == ElementType::Line || e->type == ElementType::Arc || e->type == ElementType::Polygon))
      outline.push_back(no);
  if (const ElementNo fill = outline.empty() ? 0 : plan.fillElementsRgb(outline, kRed, 1)) {
    plan.zOrder(fill, 1);
    keep(fill);
  }
  plan.setCurrentGroup(kept);
  if (const auto back = plan.layerInfo(current)) plan.setLayerInfo(current, back->name, true, back->visible, back->usable);
  plan.popAttr();
}

void MemberHighlightCommand::markSlit(const std::string& group, const model::MemberRecord& r) {
  const int flags = r.slitFlags[0] + r.slitFlags[1] + r.slitFlags[2];
  const bool texts = !r.slitTexts[0].empty() || !r.slitTexts[1].empty() || !r.slitTexts[2].empty();
  if (flags <= 0 && !texts) return;
  for (const ElementNo no : context_.plan.groupElements(group)) context_.plan.dispElement(no, 15, -1, 2);
  groups_.push_back(group);
  control_.redraw();
}

void MemberHighlightCommand::markThickening(const std::string& group, int kind, const model::MemberRecord& r) {
  auto& plan = context_.plan;
  const int sides = kind == mm::kWall ? 2 : 4;
  bool thickened = false;
  for (int i = 0; i < sides; ++i) thickened = thickened || (r.plus[i].flag > 0 && positive(r.plus[i].value));
  if (!thickened) return;
  const int elementLayer = context_.currentFloor()->markLayerNo + 1;
  plan.pushAttr();
  const int current = plan.currentLayer();
  const std::string keptGroup = plan.currentGroup();
  plan.setCurrentGroup("");
  if (layer0_) plan.setLayerInfo(0, layer0_->name, true, true, true);
  std::vector<ElementNo> figures;
  for (const ElementNo no : plan.groupElements(group))
    if (const Element* e = plan.element(no); e && e->layer == elementLayer &&
                                             (e->type == ElementType::Polygon || e->type == ElementType::Circle))
      figures.push_back(no);
  if (kind == mm::kPillar || kind == mm::kSBPillar) {
    // Columns: the outline moved out on every thickened side, the column cut out of the band.
    if (figures.size() == 1 && plan.element(figures[0])->type == ElementType::Polygon) {
      const Element figure = *plan.element(figures[0]);
      std::vector<Point> pts = figure.points;
      if (pts.size() >= 2 && pts.front() != pts.back()) pts.push_back(pts.front());
      pts.resize(std::min<std::size_t>(pts.size(), 5));
      for (std::size_t k = 0; k + 1 < pts.size() && k < 4; ++k) {
        const auto& side = r.plus[k];
        if (side.flag != 1 || side.value.empty()) continue;
        const double d = model::numericValue(side.value).value_or(0);
        const double a = geom::getVectAngle(pts[k], pts[k + 1]);
        pts[k] = geom::angPos(pts[k], a + 90, d);
        pts[k + 1] = geom::angPos(pts[k + 1], a + 90, d);
        if (k == 0) pts.back() = pts.front();
      }
      pts.front() = pts.back();
      pts.pop_back();
      plan.attributes().lineColor = 4;
      const auto band = platform::cad::polygonBoolean({pts}, {figure.points}, platform::cad::BooleanOp::Difference);
      std::vector<platform::cad::Polygon> holes;
      for (const auto& p : band)
        if (geom::polyArea(p) > 0 && p.size() >= 3) {
          // Holes run clockwise: a negative signed area.
          double signedArea = 0;
          for (std::size_t i = 0; i < p.size(); ++i)
            signedArea += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
          if (signedArea < 0) holes.push_back(p);
        }
      for (const auto& p : band) {
        if (std::find(holes.begin(), holes.end(), p) != holes.end() || p.size() < 3) continue;
        if (const ElementNo fill = plan.addFillRgb(withHoles(p, holes), kRed)) {
          plan.zOrder(fill, 2);
          keep(fill);
        }
      }
      keep(plan.addPoly(pts, true));
    } else if (figures.size() == 1) {
      // A round column: only its first side counts, a ring round it.
      const Element figure = *plan.element(figures[0]);
      const auto d = positive(r.plus[0].value);
      if (r.plus[0].flag == 1 && d && !figure.points.empty()) {
        const Point c = figure.points[0];
        auto ring = [&](double radius) {
          platform::cad::Polygon p;
          for (int i = 0; i < 72; ++i) p.push_back(geom::angPos(c, 5.0 * i, radius));
          return p;
        };
        auto inner = ring(figure.radius);
        std::reverse(inner.begin(), inner.end());
        if (const ElementNo fill = plan.addFillRgb(withHoles(ring(figure.radius + *d), {inner}), kRed)) {
          plan.zOrder(fill, 2);
          keep(fill);
        }
        plan.attributes().lineColor = 4;
        keep(plan.addCircle(c, figure.radius + *d));
      }
    }
  } else {
    plan.attributes().lineColor = static_cast<std::int16_t>(kind == mm::kBeam ? 5 : 6);
    // A beam or wall thickened at its bottom or top is filled whole.
    if (r.plus[2].flag == 1 || r.plus[3].flag == 1) {
      std::vector<ElementNo> outline;
      for (const ElementNo no : plan.groupElements(group))
        if (const Element* e = plan.element(no);
            e && e->layer == elementLayer &&
            (e->type == ElementType::Polygon || e->type == ElementType::Line || e->type == ElementType::Arc))
          outline.push_back(no);
      if (const ElementNo fill = outline.empty() ? 0 : plan.fillElementsRgb(outline, kRed, 1)) {
        plan.zOrder(fill, 2);
        keep(fill);
      }
    }
    // A curved member: its two arcs, the inner one first by their middles, each side a band
    // outside the member between the arcs' own angles.
    std::vector<Element> arcs;
    for (const ElementNo no : plan.groupElements(group))
      if (const Element* e = plan.element(no); e && e->layer == elementLayer && e->type == ElementType::Arc)
        arcs.push_back(*e);
    if (figures.empty() && arcs.size() == 2) {
      struct ArcInfo {
        Point c, mid;
        double r, a1, a2;
      };
      std::array<ArcInfo, 2> info;
      for (int i = 0; i < 2; ++i) {
        const Element& e = arcs[i];
        double a2 = e.endAngle;
        if (e.startAngle > a2) a2 += 360;
        info[i] = {e.points[0], geom::angPos(e.points[0], (e.startAngle + a2) / 2, e.radius), e.radius, e.startAngle, a2};
      }
      const bool byY0 = std::abs(info[0].mid.x - info[1].mid.x) < 1;
      if (byY0 ? info[1].mid.y < info[0].mid.y : info[1].mid.x < info[0].mid.x) std::swap(info[0], info[1]);
      for (int k = 0; k < 2; ++k) {
        const auto& s = r.plus[k];
        const auto d = model::numericValue(s.value);
        if (s.flag != 1 || s.value.empty() || !d) continue;
        const ArcInfo& a = info[k];
        const bool smaller = a.r <= info[1 - k].r;
        const double nr = smaller ? a.r - *d : a.r + *d;
        if (nr <= 0) continue;
        Point ps = geom::angPos(a.c, a.a1, nr), pe = geom::angPos(a.c, a.a2, nr);
        const double span = a.a2 - a.a1;
        const bool byY = std::abs(ps.x - pe.x) < 1 || (span > 45 && span < 135);
        bool fromStart = byY ? ps.y <= pe.y : ps.x <= pe.x;
        if (s.reverse) fromStart = !fromStart;
        if (const auto off = model::numericValue(s.startOffset)) {
          if (const auto moved = geom::arcLenPoint(a.c, ps, pe, fromStart, *off)) (fromStart ? ps : pe) = *moved;
        }
        if (const auto len = model::numericValue(s.length)) {
          const auto other = fromStart ? geom::arcLenPoint(a.c, ps, pe, true, *len) : geom::arcLenPoint(a.c, ps, pe, false, *len);
          if (other) (fromStart ? pe : ps) = *other;
        }
        // The band between the two radii from the first point's angle to the second's.
        const double t1 = geom::getVectAngle(a.c, ps), t2 = geom::getVectAngle(a.c, pe);
        double sweep = geom::normalizeDeg(t2 - t1);
        if (sweep == 0) continue;
        std::vector<Point> band;
        const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5)));
        for (int i = 0; i <= steps; ++i) band.push_back(geom::angPos(a.c, t1 + sweep * i / steps, nr));
        for (int i = steps; i >= 0; --i) band.push_back(geom::angPos(a.c, t1 + sweep * i / steps, a.r));
        if (const ElementNo fill = plan.addFillRgb(band, kRed)) {
          plan.zOrder(fill, 2);
          keep(fill);
        }
        keep(plan.addArc(a.c, nr, t1, t1 + sweep));
        keep(plan.addLine(ps, geom::angPos(a.c, t1, a.r)));
        keep(plan.addLine(pe, geom::angPos(a.c, t1 + sweep, a.r)));
      }
    }
    // Bands along the thickened sides: the member model tells which edge is which side.
    if (figures.size() == 1 && plan.element(figures[0])->type == ElementType::Polygon) {
      const Element figure = *plan.element(figures[0]);
      // Every edge, the closing one too when the outline does not repeat its first point.
      std::vector<Point> edges = figure.points;
      if (figure.closed && edges.size() >= 2 && edges.front() != edges.back()) edges.push_back(edges.front());
      for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const auto side = context_.members->plusSideOfEdge(plan, group, edges[i], edges[i + 1]);
        if (!side || *side < 0 || *side > 3) continue;
        const auto& s = r.plus[*side];
        const auto d = positive(s.value);
        if (s.flag != 1 || !d) continue;
        const double a = geom::getVectAngle(edges[i], edges[i + 1]);
        Point p1 = geom::angPos(edges[i], a - 90, *d), p2 = geom::angPos(edges[i + 1], a - 90, *d);
        const bool byY = std::abs(p1.x - p2.x) < 1;
        if ((byY ? p2.y < p1.y : p2.x < p1.x)) std::swap(p1, p2);
        if (s.reverse) std::swap(p1, p2);
        const double along = geom::getVectAngle(p1, p2);
        if (const auto off = model::numericValue(s.startOffset)) p1 = geom::angPos(p1, along, *off);
        if (const auto len = model::numericValue(s.length)) p2 = geom::angPos(p1, along, *len);
        const auto f2 = geom::footOnLine(edges[i], edges[i + 1], p2);
        const auto f1 = geom::footOnLine(edges[i], edges[i + 1], p1);
        if (!f1 || !f2) continue;
        const std::vector<Point> bandPts{p1, p2, f2->point, f1->point};
        if (const ElementNo fill = plan.addFillRgb(bandPts, kRed)) {
          plan.zOrder(fill, 2);
          keep(fill);
        }
        keep(plan.addPoly(bandPts, true));
      }
    }
  }
  if (!legend_.shown()) legend_.show(control_, true);
  // The values under the member's mark: four for columns and beams, two for walls.
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* mark = plan.element(no);
    if (!mark || mark->type != ElementType::Text || mark->points.empty()) continue;
    std::string text;
    for (int i = 0; i < sides; ++i) {
      const auto& s = r.plus[i];
      text += (i ? "," : "") + ((s.flag > 0 && !s.value.empty()) ? s.value : std::string("0"));
    }
    auto& attr = plan.attributes();
    attr = mark->attr;
    attr.textWidth = 80;
    attr.textHeight = 80;
    const double below = (kind == mm::kPillar || kind == mm::kSBPillar) ? 400 : 200;
    attr.textPosition = static_cast<std::int16_t>(kind == mm::kBeam ? 8 : kind == mm::kWall ? 6 : 7);
    keep(plan.addText({mark->points[0].x, mark->points[0].y - below}, text));
    break;
  }
  plan.setCurrentGroup(keptGroup);
  if (const auto back = plan.layerInfo(current)) plan.setLayerInfo(current, back->name, true, back->visible, back->usable);
  plan.popAttr();
}

bool MemberHighlightCommand::onCancel() {
  auto& plan = context_.plan;
  if (!made_.empty()) plan.remove(made_);
  made_.clear();
  for (const std::string& group : groups_)
    for (const ElementNo no : plan.groupElements(group)) plan.dispElement(no, -1, -1, -1);
  groups_.clear();
  legend_.show(control_, false);
  control_.resetDrag();
  control_.resetRubber();
  plan.clearSelect();
  // The layer the marks were drawn on gets its own flags back.
  if (layer0_) plan.setLayerInfo(0, layer0_->name, layer0_->current, layer0_->visible, layer0_->usable);
  if (kind_ != Kind::Slit) plan.setLayerFlags(model::kFillLayer, false, true, true);
  if (kind_ == Kind::Thickening && menuPlus_) {
    context_.plusDisp = true;
    if (menuLegend_) menuLegend_->show(control_, true);
  }
  control_.redraw();
  return true;
}

namespace {

template <MemberHighlightCommand::Kind kind>
std::shared_ptr<Command> makeHighlight(CommandContext& c) {
  return std::make_shared<MemberHighlightCommand>(c.manager, c.editor, c.plan, kind);
}

using K = MemberHighlightCommand::Kind;
constexpr CommandRow kHighlightCommandRows[] = {
    {301, makeHighlight<K::Haunch>}, {302, makeHighlight<K::ListDirection>}, {26, makeHighlight<K::Slit>}};

}  // namespace

void registerHighlightCommands(CommandContext& context) { registerRows(context, kHighlightCommandRows); }

}  // namespace planeditor::commands
