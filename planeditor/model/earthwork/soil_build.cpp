/*
 * Turns a footing copy into a footing root. putFootRoot settles the copy's link, derives the
 * default values and takes an id, then hands over to buildFootRootAt, which draws the outline and
 * writes the records; buildFootRoot enters the same step with values and group names from its
 * caller. Root and copy end up pointing at each other, through memberKind and memberId on one side
 * and linkedKind and linkedId on the other. makeRootArea stands apart and changes nothing on the
 * drawing: it measures a drawn outline or looks up slab sizes in a CSV file.
 */
#include "planeditor/model/earthwork/soil_build.h"

#include <cmath>
#include <optional>

#include "planeditor/model/earthwork/base_floor_csv.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/start_files.h"

namespace planeditor::model::earthwork {

using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// The first polyline of the element's group.
ElementNo firstPolyOf(const Document& drawing, ElementNo element) {
  const auto* e = drawing.element(element);
  if (e == nullptr) return 0;
  const std::string& group = platform::cad::groupNameOf(*e);
  // An element without a group can only stand for itself, so it counts when it is a polyline. 0
  // means no polyline, and the build then fails.
  if (group.empty()) return e->type == ElementType::Polygon ? element : 0;
  for (const ElementNo no : drawing.groupElements(group)) {
    const auto* m = drawing.element(no);
    if (m != nullptr && m->type == ElementType::Polygon) return no;
  }
  return 0;
}

// The outline running counter-clockwise, as the net area takes it (a footing root's runs the
// other way).
std::vector<platform::cad::Point> counterClockwise(const std::vector<platform::cad::Point>& outline) {
  // Shoelace sum, twice the signed area: (0,0), (4,0), (4,3), (0,3), (0,0) gives 0 + 12 + 12 + 0 =
  // 24 and is kept; the reverse order gives -24 and is flipped. No closing side is added, so the
  // outline must repeat its first point at the end.
  double twice = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    twice += outline[i].x * outline[i + 1].y - outline[i + 1].x * outline[i].y;
  return twice < 0 ? std::vector<platform::cad::Point>(outline.rbegin(), outline.rend()) : outline;
}

// Pieces of 0.01 m² or less keep no area of their own.
constexpr double kLeastArea = 10000;

// The footing copy's record read fresh; none when it cannot be read. One record serves every read
// (it stays good until the next).
const member::SpFoundationInf* readFooting(const Document& drawing, ElementNo footingElement) {
  thread_local member::SpFoundationInf footing;
  // Cleared so that no field of the footing read before shows through.
  footing = {};
  I4 id = 0;
  if (member::ReadFreshSpUserArea(drawing, footingElement, member::kFoundation, id, footing) != 0) return nullptr;
  return &footing;
}

// buildFootRoot with the footing's angle read before (none: read here).
int buildFootRootAt(Document& drawing, const SoilFloorContext& floor, ElementNo footingElement,
                    const SoilFootRootInf& root, const std::string& oldGroup, const std::string& newGroup,
                    std::optional<double> footingAngle);

}  // namespace

SoilFootRootInf footRootDefault(const SoilStandSetting& stand, const std::string& bottomLevel, double floorHeight,
                                double rubbleHeight, I4 fillColor) {
  const auto& row = *soilStandRow(stand, kSoilFootRoot);
  SoilFootRootInf r;
  r.colorIndex = 0;
  r.fillColor = fillColor;
  const auto level = numericValue(bottomLevel);
  // Measured from the ground line down to the footing's bottom. With a ground line of -200 and a
  // level of -1500 the depth is 1300; without a numeric level and with a floor height of 3000, it
  // is -200 + 3000 = 2800.
  r.depth = stand.soilGlLine - (level ? *level : -floorHeight);
  r.thick.concThk = row.concThk;
  r.thick.grvThk = row.grvThk;
  r.thick.oSizeThk = row.oSizeThk;
  r.thick.palDiaThk = row.palDiaThk;
  r.thick.palNumThk = row.palNumThk;
  r.allRootDiff = "0";
  r.rupDehaba = stand.rupDehaba;
  r.rupYohaba = stand.rupYohaba;
  r.henkeiFlag = stand.rupHenkei;
  r.rupHeight = rubbleHeight;
  // Has to come before the margins: with both thicknesses at zero they follow from the depth
  // alone, for example 1300 instead of 1300 + 50 + 100 = 1450.
  if (rubbleHeight > 0) {
    r.rupFlag = 1;
    r.thick.concThk = 0;
    r.thick.grvThk = 0;
  }
  r.margins.fill(soilMargin(stand, r.depth + r.thick.concThk + r.thick.grvThk));
  return r;
}

int putFootRoot(Document& drawing, const SoilFloorContext& floor, ElementNo footingElement, std::string& groupName) {
  // Cleared first, so every result but kSoilBuilt leaves the name empty.
  groupName.clear();
  if (floor.stand == nullptr || floor.ids == nullptr) return kSoilBuildFailed;
  auto copy = readSoilUserArea(drawing, footingElement);
  if (!copy || copy->kind != member::kFoundation) return kSoilBuildFailed;
  if (copy->linkedKind > 0 && copy->linkedId > 0) {
    if (searchSoilElmNo(drawing, copy->linkedId, copy->linkedKind) > 0) return kSoilExists;
    // The root it was linked to is gone: clear the stale link and go on.
    copy->linkFlag = 0, copy->linkedId = 0, copy->linkedKind = 0;
    // Written outside the build's batch, so the link stays cleared even when the build fails.
    // buildFootRootAt reads the copy again and starts from this state.
    if (!writeSoilUserArea(drawing, footingElement, *copy)) return kSoilBuildFailed;
  }
  const member::SpFoundationInf* footing = readFooting(drawing, footingElement);
  if (footing == nullptr) return kSoilBuildFailed;
  const double angle = footing->Point.Angle;
  const double rubble = floor.rubbleHeight ? floor.rubbleHeight(footing->Sect) : 0;
  const auto root = footRootDefault(*floor.stand, footing->Point.SL, floor.floorHeight, rubble, floor.fillColor(kSoilFootRoot));
  // The id is used up even when the build fails, so ids never come back.
  const std::string name = soilGroupName(kSoilFootRoot, floor.ids->next(drawing, kSoilFootRoot));
  const int result = buildFootRootAt(drawing, floor, footingElement, root, "", name, angle);
  if (result == kSoilBuilt) groupName = name;
  return result;
}

int buildFootRoot(Document& drawing, const SoilFloorContext& floor, ElementNo footingElement,
                  const SoilFootRootInf& root, const std::string& oldGroup, const std::string& newGroup) {
  // Without an angle the build reads it from the footing copy, so a rebuilt root follows the
  // footing's present turn.
  return buildFootRootAt(drawing, floor, footingElement, root, oldGroup, newGroup, std::nullopt);
}

namespace {

int buildFootRootAt(Document& drawing, const SoilFloorContext& floor, ElementNo footingElement,
                    const SoilFootRootInf& root, const std::string& oldGroup, const std::string& newGroup,
                    std::optional<double> footingAngle) {
  const auto layer = drawing.layerInfo(floor.layerName);
  auto copy = readSoilUserArea(drawing, footingElement);
  const ElementNo poly = firstPolyOf(drawing, footingElement);
  // The inputs are settled before the batch opens and the attributes are pushed, so the early
  // returns have nothing to undo.
  if (!layer || !copy || poly == 0 || newGroup.empty()) return kSoilBuildFailed;
  if (!footingAngle) {
    const member::SpFoundationInf* footing = readFooting(drawing, footingElement);
    if (footing == nullptr) return kSoilBuildFailed;
    footingAngle = footing->Point.Angle;
  }
  const auto outline = footRootOutline(drawing.element(poly)->points, *footingAngle, root.margins);

  const int previousLayer = drawing.currentLayer();
  const auto previousLayerInfo = drawing.layerInfo(previousLayer);
  drawing.pushAttr();
  const std::string previousGroup = drawing.currentGroup();
  drawing.beginBatch();
  int result = kSoilBuildFailed;
  // Runs once. Each break skips to endBatch with a result other than kSoilBuilt, which reverts
  // everything since beginBatch, the removal of oldGroup included.
  do {
    // The old root goes before the net area is measured; under another name than newGroup it would
    // otherwise still lie on the layer as a root of its own.
    if (!oldGroup.empty()) {
      drawing.remove(drawing.groupElements(oldGroup));
      if (const ElementNo oldHead = drawing.groupElement(oldGroup)) drawing.remove({oldHead});
    }
    if (!drawing.setLayerInfo(layer->number, floor.layerName, true, true, true)) break;
    drawing.attributes().lineColor = root.colorIndex;
    drawing.attributes().lineType = 0;
    drawing.attributes().lineWidth = 1;
    // The head is added with no group current, and newGroup is current only while the outline is
    // drawn.
    drawing.setCurrentGroup("");
    const ElementNo head = drawing.addGroupHead(newGroup);
    // Four corners and the first one repeated.
    if (head == 0 || outline.size() != 5) break;
    drawing.setCurrentGroup(newGroup);
    const ElementNo drawn = drawing.addPoly(outline, true);
    drawing.setCurrentGroup("");
    if (drawn == 0) break;
    // A root wholly inside other roots digs nothing of its own: the ground would count twice.
    if (soilNetArea(drawing, layer->number, newGroup, counterClockwise(outline), floor.reach) <= kLeastArea) {
      result = kSoilNoArea;
      break;
    }
    SoilSpartInf part;
    part.kind = kSoilFootRoot;
    // Taken back from the group name, so the name, the record and the copy's link carry the same
    // id.
    part.id = soilIdOfName(newGroup);
    part.memberKind = member::kFoundation;
    part.memberId = copy->id;
    part.foot = root;
    copy->linkFlag = 1, copy->linkedId = part.id, copy->linkedKind = kSoilFootRoot, copy->zOrder = 0;
    if (!writeSoilUserArea(drawing, head, part) || !writeSoilUserArea(drawing, footingElement, *copy)) break;
    result = kSoilBuilt;
  } while (false);
  drawing.endBatch(result == kSoilBuilt);
  drawing.setCurrentGroup(previousGroup);
  drawing.popAttr();
  // Switches back only if the layer changed, with the visible and usable flags saved before the
  // build.
  if (result == kSoilBuilt && previousLayerInfo && previousLayer != layer->number)
    drawing.setLayerInfo(previousLayer, previousLayerInfo->name, true, previousLayerInfo->visible,
                         previousLayerInfo->usable);
  return result;
}

}  // namespace

bool makeRootArea(const Document& drawing, int kind, ElementNo element, I4 id, const std::filesystem::path& baseFloorCsv,
                  std::array<double, 4>& sizes) {
  sizes[0] = sizes[1] = 0;
  const auto part = getSoilSpartInf(drawing, element, id, kind);
  if (!part) return false;
  if (kind == kSoilFootRoot && part->kind == kSoilFootRoot) {
    ElementNo poly = 0;
    int count = 0;
    const auto* e = drawing.element(part->elementNo);
    for (const ElementNo no : drawing.groupElements(platform::cad::groupNameOf(*e))) {
      const auto* m = drawing.element(no);
      if (m != nullptr && m->type == ElementType::Polygon) poly = no, ++count;
    }
    // With several polylines nothing tells which one is the outline, so none is measured.
    if (count != 1) return false;
    return footRootSize(drawing.element(poly)->points, sizes[0], sizes[1]);
  }
  if (kind == kSoilBaseFloor && part->kind == kSoilBaseFloor) {
    member::SpProperty property;
    I4 slabId = 0;
    // Fills slabId, which together with the section symbol selects the slab in the CSV file.
    if (member::ReadSpUserArea(drawing, property, member::recordFigure(drawing, part->elementNo),
                               member::kBaseFloor, slabId) != 0)
      return false;
    BaseFloorSizes read;
    read.values = sizes;
    const bool ok = readBaseFloorCsv(baseFloorCsv, slabId, property.current<member::SpFloorInf>().Sect.Symbol, read);
    sizes = read.values;
    return ok;
  }
  return false;
}

}  // namespace planeditor::model::earthwork
