/*
 * Clears the tagged level texts and, when the display is on, writes new ones from the marks on the
 * current storey's mark layer. drawLevelText reads each mark's record out of its user area and
 * hands it to a labelling function chosen by kind, which works out position and text from grid
 * points, section sizes or the mark itself. All labels go through one LabelWriter, whose begin and
 * end must enclose every add, because they switch and restore the drawing's attributes, layer and
 * group.
 */
#include "planeditor/model/level_labels.h"

#include <cmath>

#include "planeditor/model/member_services.h"
#include "planeditor/model/members.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// Colour entry 31 takes the labels' own olive.
constexpr int kLabelColour = 31;
constexpr std::uint32_t kLabelRgb = 0x646400;

// Gives 0 when the section is not found or has no size at that position, so a label offset by half
// the size then falls on the member's point or axis instead of being dropped.
double sectionSize(const EditorContext& context, int kind, const MemberRecord& r, std::size_t at) {
  const auto list = sectionListOfKind(kind);
  const auto index = spListSearch(context.data, kind, context.curFlr, r.kindCode, r.symbol);
  if (!list || !index || *index < 0) return 0;
  const auto& entry = context.data.sections[*list][*index];
  return at < entry.sizes.size() ? entry.sizes[at] : 0;
}

std::string levelNumberText(double v) {
  // The 1e15 bound keeps the cast within the range of long long. 3000.0 gives "3000", while
  // fractions and larger values go to sizeText.
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return sizeText(v);
}

// A footing's level: its own text, or the storey's height below the floor when it has none.
std::string footingLevel(const EditorContext& context, const MemberRecord& r) {
  // The record's own text is used unchanged, even "0". With an empty text and a storey height of
  // 3500 the label reads "-3500".
  if (!r.level.empty()) return r.level;
  const start::FloorInf* floor = context.currentFloor();
  return levelNumberText(floor ? -floor->height : 0);
}

// The two ends of a line member: its grid points plus their offsets.
std::optional<std::pair<Point, Point>> axisOf(const EditorContext& context, const MemberRecord& r) {
  const auto a = context.members->crospPoint(context.plan, r.startPoint);
  const auto b = context.members->crospPoint(context.plan, r.endPoint);
  // One grid point not found is enough to leave the member without a label.
  if (!a || !b) return std::nullopt;
  return std::make_pair(Point{a->x + r.startOffsetX, a->y + r.startOffsetY}, Point{b->x + r.endOffsetX, b->y + r.endOffsetY});
}

class LabelWriter {
 public:
  LabelWriter(Document& plan, int fillLayer) : plan_(plan), fillLayer_(fillLayer) {}
  // The fill layer must exist, as its info is used unchecked; drawLevelText looks it up
  // beforehand. The current layer and group are noted before they are changed, so that end can
  // bring them back. The labels themselves are drawn with no group set.
  void begin() {
    plan_.pushAttr();
    current_ = plan_.currentLayer();
    const auto info = plan_.layerInfo(fillLayer_);
    plan_.setLayerInfo(fillLayer_, info->name, true, true, true);
    plan_.setPaletteColor(kLabelColour, kLabelRgb);
    auto& a = plan_.attributes();
    a.textColor = kLabelColour;
    a.textFrameColor = kLabelColour;
    a.textFrameType = 0;
    a.textWidth = 60;
    a.textHeight = 100;
    a.textFrameFixed = true;
    group_ = plan_.currentGroup();
    plan_.setCurrentGroup("");
  }
  void add(Point at, int position, double angle, const std::string& text) {
    auto& a = plan_.attributes();
    a.textPosition = static_cast<std::int16_t>(position);
    a.textAngle = angle;
    // The tag is what lets the next drawLevelText find and delete the label. A result of 0 means
    // there is no element to tag.
    if (const ElementNo no = plan_.addText(at, text)) plan_.setTag(no, kLevelLabelTag);
  }
  void end() {
    plan_.setCurrentGroup(group_);
    if (const auto back = plan_.layerInfo(current_)) plan_.setLayerInfo(current_, back->name, true, back->visible, back->usable);
    plan_.popAttr();
  }
  Document& plan() { return plan_; }

 private:
  Document& plan_;
  int fillLayer_;
  int current_ = 0;
  std::string group_;
};

void labelFooting(const EditorContext& context, LabelWriter& out, const MemberRecord& r) {
  const auto grid = context.members->crospPoint(context.plan, r.pointNo);
  if (!grid) return;
  // A size of 1000 puts the label 500 above the footing's point in Y.
  const double h = sectionSize(context, 1, r, 2) / 2;
  out.add({grid->x + r.offsetX, grid->y + r.offsetY + h}, 1, r.angle, footingLevel(context, r));
}

void labelContinuousFooting(const EditorContext& context, LabelWriter& out, const MemberRecord& r) {
  const auto axis = axisOf(context, r);
  if (!axis) return;
  const double a = geom::getVectAngle(axis->first, axis->second);
  const Point middle = geom::angPos(axis->first, a, geom::dist(axis->first, axis->second) / 2);
  const double halfWidth = sectionSize(context, 2, r, 2) / 2;
  out.add(geom::angPos(middle, a + 90, halfWidth), 1, a, footingLevel(context, r));
}

void labelBeam(const EditorContext& context, LabelWriter& out, const MemberRecord& r, const std::string& group) {
  const auto axis = axisOf(context, r);
  if (!axis) return;
  Point start = axis->first, end = axis->second;
  const double a = geom::getVectAngle(start, end);
  // start and end are changed in place here, from the axis ends to the label points.
  if (!getBmLevelPos(context.plan, start, end, a, sectionSize(context, 7, r, 0) / 2, group)) return;
  // A beam's level texts stand as typed; only a plain 0 shows nothing.
  const auto shown = [](const std::string& level) { return level == "0" ? std::string() : level; };
  out.add(start, 0, a, shown(r.startLevel));
  out.add(end, 2, a, shown(r.endLevel));
}

void labelSlab(Document& plan, LabelWriter& out, int kind, const MemberRecord& r, const std::string& group) {
  const Element* mark = nullptr;
  for (const ElementNo no : plan.groupElements(group))
    if (const Element* e = plan.element(no); e && e->type == ElementType::Text && !e->points.empty()) {
      mark = e;
      break;
    }
  if (!mark) return;
  const std::string lv1 = levelShown(r.twoLevels ? r.level1 : r.singleLevel);
  const std::string lv2 = levelShown(r.level2);
  const Point at = mark->points[0];
  // The distance from the mark follows its text height cut to a whole number: 200.7 counts as 200,
  // so the label lies 3 * 200 + 100 = 700 above a floor slab's mark, or 700 below that of another
  // slab kind.
  const double h = std::trunc(mark->attr.textHeight);
  const double angle = mark->attr.textAngle;
  if (kind == member::kFloor) {
    std::string text = lv1;
    // With levels "-50" and "-100" and oneLine set this gives "SL①-50:SL②-100"; otherwise the
    // second level goes on its own line. A zero level leaves its prefix with nothing after it.
    if (r.twoLevels) text = "SL①" + lv1 + (r.oneLine ? ":SL②" : "\r\nSL②") + lv2;
    out.add({at.x, at.y + 3 * h + 100}, 1, angle, text);
  } else {
    out.add({at.x, at.y - 3 * h - 100}, 7, angle, lv1);
  }
}

}  // namespace

std::string levelShown(const std::string& text) {
  const auto v = numericValue(text);
  if (!v) return text;
  if (*v == 0) return "";
  return levelNumberText(*v);
}

bool getBmLevelPos(const Document& plan, Point& start, Point& end, double direction, double halfWidth,
                   const std::string& group) {
  const Element* outline = nullptr;
  for (const ElementNo no : plan.groupElements(group))
    if (const Element* e = plan.element(no); e && e->type == ElementType::Polygon) {
      outline = e;
      break;
    }
  // Without a polygon the points stay as they came, without the sideways shift either.
  if (!outline) return true;
  // The original ends are kept because start and end are overwritten in the loop, while each
  // crossing must be measured against the undisturbed axis.
  const Point a = start, b = end;
  bool startMoved = false, endMoved = false;
  const auto& pts = outline->points;
  for (std::size_t i = 0; i + 1 < pts.size() && !(startMoved && endMoved); ++i) {
    const auto cross = geom::lineIntersection(a, b, pts[i], pts[i + 1]);
    // Only crossings on the edge itself count, not those on its extension.
    if (!cross || geom::segmentDistance(pts[i], pts[i + 1], *cross) > 1e-6) continue;
    // Each crossing replaces the end it is nearer to. For an axis from 0 to 6000 and edges at 300
    // and 5700, start becomes 300 and end 5700.
    if (geom::dist(*cross, a) < geom::dist(*cross, b)) {
      start = *cross;
      startMoved = true;
    } else {
      end = *cross;
      endMoved = true;
    }
  }
  start = geom::angPos(start, direction + 90, halfWidth);
  end = geom::angPos(end, direction + 90, halfWidth);
  return true;
}

bool drawLevelText(EditorContext& context) {
  Document& plan = context.plan;
  // Deleting comes before the display check, so switching the display off also clears the labels.
  if (const auto old = plan.tagElements(kLevelLabelTag); !old.empty()) plan.remove(old);
  if (!context.levelDisp) return true;
  const auto fill = plan.layerInfo(kFillLayer);
  const start::FloorInf* floor = context.currentFloor();
  if (!fill || !floor) return false;
  // Marks and their group names are collected before any text is added, so the layer is not being
  // walked while the drawing changes.
  std::vector<std::pair<ElementNo, std::string>> marks;
  for (const ElementNo no : plan.layerElements(floor->markLayerNo))
    if (const Element* e = plan.element(no); e && e->type == ElementType::Text && !e->group.empty())
      marks.emplace_back(no, e->group);
  LabelWriter out(plan, fill->number);
  out.begin();
  for (const auto& [no, group] : marks) {
    const auto name = splitSpGroupName(group);
    if (!name) continue;
    const int kind = name->kind;
    if (kind != member::kFoundation && kind != member::kAreaFoundation && !member::isSlabKind(kind) &&
        kind != member::kBeam)
      continue;
    MemberRecord r;
    // A mark whose record cannot be read is skipped; the others are still labelled and the result
    // stays true.
    if (context.members->readSpUserArea(plan, no, kind, r) != 0) continue;
    switch (kind) {
      case member::kFoundation: labelFooting(context, out, r); break;
      case member::kAreaFoundation: labelContinuousFooting(context, out, r); break;
      case member::kBeam: labelBeam(context, out, r, group); break;
      // Only slab kinds get here, since the test above lets no other kinds through.
      default: labelSlab(plan, out, kind, r, group); break;
    }
  }
  out.end();
  return true;
}

}  // namespace planeditor::model
