/*
 * Paints each marked member of the shown storey with a solid fill inside its own outline.
 * drawSpFill handles one group: it finds the kind, drops the old fill, asks spFillShown whether a
 * new one is wanted, takes the colour from spFillColor and paints on the fill layer. redrawSpFill
 * clears the fills from that layer, runs drawSpFill per mark text and ends with setSpZOrder. The
 * kind written into a fill's user area ties the two together, since stacking goes by it alone.
 * drawSpFill does not stack, so whoever paints single members has to call setSpZOrder afterwards.
 */
#include "planeditor/model/member_fills.h"

#include <algorithm>
#include <numeric>

#include "planeditor/model/member_display.h"
#include "planeditor/model/members.h"
#include "planeditor/model/sections.h"

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// The closing tolerance of a fill's outline: member outlines meet within a millimetre.
constexpr double kOutlineTolerance = 1;

struct FillKeys {
  const char* shown;
  const char* colour;
};

// Columns and set-back columns share one pair, as do the two wall opening kinds, so one switch and
// one base colour govern both.
std::optional<FillKeys> keysOf(int kind) {
  switch (kind) {
    case member::kFoundation: return FillKeys{"PdispFoundation", "PColFoundation"};
    case member::kAreaFoundation: return FillKeys{"PdispAreaFoundation", "PColAreaFoundation"};
    case member::kBaseFloor: return FillKeys{"PdispRPressureFlr", "PColRPressureFlr"};
    case member::kFloor: return FillKeys{"PdispFloor", "PColFloor"};
    case member::kPillar:
    case member::kSBPillar: return FillKeys{"PdispPillar", "PColPillar"};
    case member::kBeam: return FillKeys{"PdispBeam", "PColBeam"};
    case member::kWall: return FillKeys{"PdispWall", "PColWall"};
    case member::kParapet: return FillKeys{"PdispParapet", "PColParapet"};
    case member::kStairs: return FillKeys{"PdispStair", "PColStair"};
    case member::kOpenWallSize:
    case member::kOpenWallFits: return FillKeys{"PdispWall_Op", "PColWall_Op"};
    case member::kSleeve: return FillKeys{"PdispSleeve", "PColSleeve"};
    default: return std::nullopt;
  }
}

// The colour key of a structure type, where the kind has one for it.
const char* typeColourKey(int kind, int type) {
  switch (kind) {
    case member::kFloor:
      if (type == 2) return "PColF_FPC";
      if (type == 3) return "PColF_HPC";
      if (type == 4) return "PColF_DEKKI";
      return nullptr;
    case member::kPillar:
    case member::kSBPillar:
    case member::kBeam: {
      static const char* const kColumn[] = {"PColP_FPC", "PColP_HPC", "PColP_SRC", "PColP_S"};
      static const char* const kBeam[] = {"PColB_FPC", "PColB_HPC", "PColB_SRC", "PColB_S"};
      // Types 2 to 5 index the tables from 0: a beam of type 4 takes kBeam[2], PColB_SRC. The
      // range test guards the array access, and a null result keeps the kind's own colour.
      if (type < 2 || type > 5) return nullptr;
      return (kind == member::kBeam ? kBeam : kColumn)[type - 2];
    }
    case member::kWall:
      if (type == 2) return "PColW_FPC";
      if (type == 3) return "PColW_HPC";
      return nullptr;
    default: return nullptr;
  }
}

// The switches' family whose figure decides the fill: sleeves follow beams, openings walls.
int figureFamily(int kind) {
  if (kind == member::kSleeve) return displayFamily(member::kBeam);
  if (member::isWallOpening(kind)) return displayFamily(member::kWall);
  return displayFamily(kind);
}

std::vector<ElementNo> fillsOf(const Document& plan, const std::string& group) {
  std::vector<ElementNo> out;
  for (const ElementNo no : plan.groupElements(group))
    if (const Element* e = plan.element(no); e && e->type == ElementType::Fill) out.push_back(no);
  return out;
}

// The first element that is not a group head decides. If it holds no member kind, the search ends
// there and the number at the front of the group name is used; 0 means neither gave a kind.
int kindOfGroup(const Document& plan, const std::string& group) {
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* e = plan.element(no);
    if (!e || e->type == ElementType::Group) continue;
    const int kind = plan.userArea(no).i2(kMemberKindOffset);
    if (member::isSpKind(kind)) return kind;
    break;
  }
  const auto name = splitSpGroupName(group);
  return name ? name->kind : 0;
}

int layerNumber(const Document& plan, const char* name) {
  const auto info = plan.layerInfo(name);
  return info ? info->number : -1;
}

}  // namespace

// Cuts at the last two hash signs: in "7#3#G#1" they stand at positions 3 and 5, so the code is
// the one character at 4 and the symbol is what follows 5. Without a hash sign both stay empty.
CodeSymbol codeAndSymbolOf(const std::string& group) {
  CodeSymbol out;
  const auto last = group.rfind('#');
  if (last == std::string::npos) return out;
  out.symbol = group.substr(last + 1);
  if (last == 0) return out;
  const auto before = group.rfind('#', last - 1);
  out.kindCode = group.substr(before == std::string::npos ? 0 : before + 1,
                              before == std::string::npos ? last : last - before - 1);
  return out;
}

std::optional<std::uint32_t> spFillColor(const EditorContext& context, int kind, int listIndex) {
  const auto keys = keysOf(kind);
  if (!keys) return std::nullopt;
  const auto& colours = context.dispSet.fillColors;
  const char* key = keys->colour;
  // Only these kinds can take the colour of a structure type. An index of -1 or past the end of
  // the section list skips the lookup and keeps the kind's colour.
  if (listIndex >= 0 && (kind == member::kFloor || kind == member::kPillar || kind == member::kSBPillar ||
                         kind == member::kBeam || kind == member::kWall)) {
    const auto list = sectionListOfKind(kind);
    if (list && listIndex < static_cast<int>(context.data.sections[*list].size()))
      if (const char* typed = typeColourKey(kind, context.data.sections[*list][listIndex].structureType)) key = typed;
  }
  const auto it = colours.find(key);
  // A key absent from the settings gives no colour, even when it came from the structure type.
  return it == colours.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

bool spFillShown(const EditorContext& context, int kind) {
  const auto keys = keysOf(kind);
  if (!keys) return member::isSlabOpening(kind);  // not skipped, but they get no colour
  const auto sw = context.dispSet.fillSwitches.find(keys->shown);
  if (sw == context.dispSet.fillSwitches.end() || !sw->second) return false;
  const int family = figureFamily(kind);
  // The family is tested first because -1 would index before the start of the flags.
  return family >= 0 && context.spDispSw.flags[family][0] != 0;
}

bool drawSpFill(EditorContext& context, const std::string& group) {
  Document& plan = context.plan;
  const start::FloorInf* floor = context.currentFloor();
  const int kind = kindOfGroup(plan, group);
  // Without a kind neither switch nor colour can be looked up, so the group is left as it is, old
  // fill included.
  if (kind == 0) return false;
  // The old fill goes whether or not a new one follows.
  if (const auto old = fillsOf(plan, group); !old.empty()) plan.remove({old.front()});
  if (!spFillShown(context, kind) || !floor) return false;

  // The outline: the member's solid figures on the storey's element layer.
  const int elementLayer = floor->markLayerNo + 1;
  std::vector<ElementNo> outline;
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* e = plan.element(no);
    if (!e || e->layer != elementLayer || e->attr.lineType > 1) continue;
    if (e->type == ElementType::Line || e->type == ElementType::Arc || e->type == ElementType::Polygon ||
        e->type == ElementType::Circle)
      outline.push_back(no);
  }
  if (outline.empty()) return false;
  if (member::isSlabKind(kind)) {
    // Slab outlines are walked in the order of their tags, whatever order they were made in.
    std::stable_sort(outline.begin(), outline.end(),
                     [&](ElementNo a, ElementNo b) { return plan.element(a)->tag < plan.element(b)->tag; });
  }
  const auto [kindCode, symbol] = codeAndSymbolOf(group);
  // Kind code and symbol pick the section entry on the current storey; without a match -1 is
  // passed on and the kind's own colour is used.
  const auto index = spListSearch(context.data, kind, context.curFlr, kindCode, symbol);
  const auto colour = spFillColor(context, kind, index.value_or(-1));
  if (!colour) return false;

  const int fillLayer = layerNumber(plan, kFillLayer);
  if (fillLayer < 0) return false;
  // From here the attributes, current layer and current group are changed and must all be put
  // back, so nothing up to popAttr may return early.
  plan.pushAttr();
  const int current = plan.currentLayer();
  const auto info = plan.layerInfo(fillLayer);
  plan.setLayerInfo(fillLayer, info->name, true, true, true);
  const std::string previousGroup = plan.currentGroup();
  // Setting the member's group as current puts the fill into it, where fillsOf finds it at the
  // next repaint or deletion.
  plan.setCurrentGroup(group);
  const ElementNo fill = plan.fillElementsRgb(outline, *colour, kOutlineTolerance);
  // setSpZOrder reads this kind; a fill without it matches no step there and is not restacked.
  if (fill) plan.setUserI2(fill, kMemberKindOffset, static_cast<std::int16_t>(kind));
  plan.setCurrentGroup(previousGroup);
  if (const auto back = plan.layerInfo(current)) plan.setLayerInfo(current, back->name, true, back->visible, back->usable);
  plan.popAttr();
  return fill != 0;
}

// Members are found by their texts on the storey's mark layer, so one without such a text gets no
// fill. The result is 0 even when the fill layer is missing.
int redrawSpFill(EditorContext& context) {
  Document& plan = context.plan;
  const int fillLayer = layerNumber(plan, kFillLayer);
  if (fillLayer < 0) return 0;
  plan.setLayerFlags(kFillLayer, false, true, false);
  std::vector<ElementNo> old;
  for (const ElementNo no : plan.layerElements(fillLayer))
    if (const Element* e = plan.element(no); e && e->type == ElementType::Fill) old.push_back(no);
  if (!old.empty()) plan.remove(old);
  if (const start::FloorInf* floor = context.currentFloor()) {
    // Names are gathered before painting because drawSpFill adds and removes elements. A group
    // with two texts is painted twice, but the second pass removes the fill of the first.
    std::vector<std::string> groups;
    for (const ElementNo no : plan.layerElements(floor->markLayerNo))
      if (const Element* e = plan.element(no); e && e->type == ElementType::Text && !e->group.empty())
        groups.push_back(e->group);
    for (const std::string& group : groups) drawSpFill(context, group);
  }
  setSpZOrder(plan);
  return 0;
}

// Within one kind a later element ends up further back: of fills 10 and 20, listed in that order,
// 20 lies behind 10 after each call. Fills of a kind not listed below are not moved.
bool setSpZOrder(Document& plan) {
  struct Fill {
    int kind;
    ElementNo no;
  };
  std::vector<Fill> fills;
  // Listed in element order, not drawing order: sent back in drawing order, fills of one kind
  // would swap their stacking at every call.
  for (const ElementNo no : plan.elements())
    if (const Element* e = plan.element(no); e && e->type == ElementType::Fill)
      fills.push_back({plan.userArea(no).i2(kMemberKindOffset), no});
  // Each kind sent to the back in turn, so the last (footing slabs) ends up backmost.
  for (const int kind : {member::kStairs, member::kPillar, member::kSBPillar, member::kOpenWallSize,
                         member::kOpenWallFits, member::kWall, member::kParapet, member::kSleeve, member::kBeam,
                         member::kFoundation, member::kAreaFoundation, member::kFloor, member::kBaseFloor})
    for (const Fill& f : fills)
      if (f.kind == kind) plan.zOrder(f.no, 2);
  return true;
}

member::FollowDisplay followDisplay(EditorContext& context) {
  member::FollowDisplay display;
  display.kindShown = [&context](int kind) {
    const int family = displayFamily(kind);
    // A kind outside the switches counts as shown here, whereas spFillShown refuses a fill to a
    // kind that has fill keys but no family.
    return family < 0 || context.spDispSw.flags[static_cast<std::size_t>(family)][0] != 0;
  };
  display.drawSpFill = [&context](const std::string& group) { drawSpFill(context, group); };
  display.setSpZOrder = [&context] { setSpZOrder(context.plan); };
  return display;
}

void deleteSpGroup(Document& plan, const std::string& group) {
  if (const auto fills = fillsOf(plan, group); !fills.empty()) plan.remove({fills.front()});
}

}  // namespace planeditor::model
