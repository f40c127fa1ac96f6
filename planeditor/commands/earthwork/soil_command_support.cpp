/*
 * Gives the earthwork commands their common ground: the current storey index selects a layer name,
 * a pick context and a build context, and parts are rebuilt and repainted on that storey's layer.
 * An edit runs from editSoilPartOnScreen, which finds the kind and shows its screen, through the
 * record the screen posts in the editor's results, to rebuildSoilGroup, which builds the figure
 * and then repaints the storey. Because nearly everything here reads the editor's current storey,
 * that index must be right before a call and stay unchanged during it.
 */
#include "planeditor/commands/earthwork/soil_command_support.h"

#include <algorithm>
#include <any>
#include <map>
#include <optional>
#include <vector>

#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/rubble.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
using platform::cad::Document;

namespace {

// A footing's rubble-concrete height from the rubble table (its first row above 0).
double rubbleHeightOf(const model::EditorContext& editor, const model::member::SpSectionRef& s) {
  return model::plan_files::getRupValue(model::plan_files::planSettings(editor).plan, s.KindCode, s.Symbol);
}

// The beam roots' excavation height takes the beam's depth from the storey's beam list.
std::function<double(const model::member::SpBeamInf&)> beamDepthOf(const model::EditorContext& editor) {
  // Holds the editor by reference and reads the storey when called, not when made, so the function
  // must not outlive the editor.
  return [&editor](const model::member::SpBeamInf& beam) { return ew::soilBeamDepth(editor.data, editor.curFlr, beam); };
}

}  // namespace

// Storey indexes count from 0 and layer names from 1: index 0 gives "1_soil層".
std::string soilLayerName(int floor) { return std::to_string(floor + 1) + "_soil層"; }

void setSoilFloorLayer(Document& soil, int floor) {
  // Covers indexes 0 to 9 and passes over storeys that have no earthwork layer. The one comparison
  // sets all three flags, so a floor outside that range turns off every layer found.
  for (int n = 0; n < 10; ++n) {
    const std::string name = soilLayerName(n);
    if (soil.layerInfo(name)) soil.setLayerFlags(name, n == floor, n == floor, n == floor);
  }
}

model::member::PickContext soilPickContext(CommandContext& c) {
  const auto* floor = c.editor.currentFloor();
  model::member::PickContext p(c.editor.soil, c.editor.spProperty, floor ? floor->floorName : std::string());
  // The pick aperture never falls below 1.0, however small the view's own value becomes.
  p.aperture = std::max(c.soil.pickAperture(), 1.0);
  p.soilStoreyNo = c.editor.curFlr + 1;
  p.soilPart = ew::soilPartReader();
  // The chooser keeps a reference to the command context, so the pick context must not be used
  // after it. Mode 1 offers whole groups, any other mode single elements.
  p.choose = [&c](int mode, const std::vector<platform::cad::ElementNo>& candidates) {
    return selectQuery(c.manager, c.editor.soil, c.editor.reference, mode == 1 ? PickMode::Groups : PickMode::Elements,
                       candidates, PickLook::Earthwork);
  };
  return p;
}

const EarthworkDialogs& earthworkDialogs(const CommandContext& c) {
  // Static, so the reference handed back stays valid when the context has no dialogs.
  static const EarthworkDialogs none;
  return c.earthwork ? *c.earthwork : none;
}

ew::SoilFloorContext soilFloorContext(CommandContext& c, ew::SoilIdSeries& localIds) {
  const auto& d = earthworkDialogs(c);
  const auto& stand = model::plan_files::planSettings(c.editor).plan.soil;
  const model::start::FloorInf* floor = c.editor.currentFloor();
  ew::SoilFloorContext context;
  context.stand = &stand;
  context.floorHeight = floor ? floor->height : 0;
  context.layerName = soilLayerName(c.editor.curFlr);
  // Only the address of the series is kept: localIds must live as long as the returned context
  // whenever the dialogs bring no series of their own.
  context.ids = d.ids ? d.ids.get() : &localIds;
  context.rubbleHeight = [&editor = c.editor](const model::member::SpSectionRef& s) { return rubbleHeightOf(editor, s); };
  context.beamDepth = beamDepthOf(c.editor);
  // A new part is filled in its kind's colour of the display colours, which its record keeps.
  const auto& draw = model::plan_files::planSettings(c.editor).plan.draw;
  for (std::size_t k = 0; k < context.fillColors.size(); ++k)
    context.fillColors[k] = static_cast<model::member::I4>(model::plan_files::rgbOfSetting(draw.soilPCol[k]));
  return context;
}

void redrawSoilFloorParts(CommandContext& c, bool depthColours) {
  const auto layer = c.editor.soil.layerInfo(soilLayerName(c.editor.curFlr));
  if (!layer) return;
  const auto& draw = model::plan_files::planSettings(c.editor).plan.draw;
  const auto& editor = c.editor;
  // The grid points of the roots' members read once for all their size labels.
  std::optional<std::map<model::member::I4, platform::cad::Point>> crossings;
  // Depth colours need both the caller's wish and the display setting at 1; either one alone
  // leaves them off.
  ew::redrawSoilParts(c.editor.soil, layer->number, draw, depthColours && draw.deepRgbUse == 1,
                      c.editor.soilDimDisp != 0,
                      [&editor](const ew::SoilSpartInf& root) { return soilBeamSectionDepth(editor, root); },
                      {c.editor.soilDisp[1], c.editor.soilDisp[3]},
                      [&editor, &crossings](const ew::SoilSpartInf& root) -> std::optional<std::array<double, 2>> {
                        // Filled on the first call and reused by the later ones. It lives only for
                        // this repaint, so it cannot go stale when members are moved afterwards.
                        if (!crossings) crossings = ew::soilCrossings(editor.soil);
                        std::array<double, 2> sizes{};
                        // A root whose area cannot be worked out yields no value rather than a
                        // pair of zero sizes.
                        if (!ew::linearRootArea(editor.soil, editor.data, editor.curFlr, root, sizes, &*crossings))
                          return std::nullopt;
                        return sizes;
                      },
                      &c.editor.soilZorderLog);
}

// Roots are built from their member copy, footing slabs and floors into their own figures.
bool rebuildSoilGroup(CommandContext& c, const std::string& group, const ew::SoilSpartInf& record) {
  if (group.empty()) return false;
  auto& soil = c.editor.soil;
  // Declared ahead of the floor context, which may point at it until the build is done.
  ew::SoilIdSeries local;
  const auto floor = soilFloorContext(c, local);
  ew::SoilEdit edit;
  edit.part = record;
  // Old and new name are the same, so the part is replaced under the group name it already has.
  edit.oldGroup = edit.newGroup = group;
  // The member copy is searched again by its id and kind. Without a positive id the element given
  // in the record's edit stays unset.
  if (edit.part.memberId > 0) edit.memberElement = ew::searchSoilElmNo(soil, edit.part.memberId, edit.part.memberKind);
  // Floors take the group's first element as their member instead, or 0 when the group is empty;
  // this overrides the search above.
  if (edit.part.kind == ew::kSoilFloor || edit.part.kind == ew::kSoilBaseFloor)
    edit.memberElement = soil.groupElements(group).empty() ? 0 : soil.groupElements(group).front();
  // A negative result means the build failed, and the repaint is then left out.
  if (ew::makeSoilSpart(soil, floor, edit) < 0) return false;
  // The rebuilt outline gets its fill and size label again, so it shows and is picked as before.
  redrawSoilFloorParts(c, false);
  return true;
}

int soilScreenKindOf(const Document& soil, const std::string& group) {
  const auto elements = soil.groupElements(group);
  const auto part = elements.empty() ? std::nullopt : ew::readSoilUserArea(soil, elements.front());
  // With no readable record on the group's first element, the kind is taken from the group name.
  if (!part) return ew::soilKindOfName(group);
  // The record stores a retaining line as kind 36 with retainLine 1, which comes out here as 38;
  // with any other retainLine value it stays 36.
  return part->kind == ew::kSoilAllRoot && part->allRoot.retainLine == 1 ? int{ew::kSoilRetainingLine} : part->kind;
}

SoilScreenOutcome editSoilPartOnScreen(CommandContext& c, const std::string& group, bool allRootFocus) {
  const int kind = soilScreenKindOf(c.editor.soil, group);
  auto screen = c.editor.soilScreens.create(kind);
  if (!screen || !screen->SetInitialInf(group)) {
    c.messages.warnTitled(kSoilPropertyFault, property::kScreenFailed);
    return SoilScreenOutcome::Failed;
  }
  if (allRootFocus && ew::isSoilRoot(kind)) screen->SetAlRtValFocus(true);
  // Cleared before showing, so a true afterwards can only have been set while the screen was open.
  screen->gbRet = false;
  screen->showModal();
  if (!screen->gbRet) return SoilScreenOutcome::Cancelled;
  model::member::I2 flag = 0;
  model::member::SoilEditInf posted;
  c.editor.spResults.GetSoilEditResult(flag, posted);
  // The pointer form of any_cast gives null for a record of another type instead of throwing, and
  // the check below turns that into a told failure.
  const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
  // The screen asked for as 38 must post its result as 36, the kind the record itself carries;
  // other kinds must come back unchanged.
  const int wanted = kind == ew::kSoilRetainingLine ? int{ew::kSoilAllRoot} : kind;
  if (part == nullptr || flag != wanted) {
    c.messages.warnTitled(kSoilPropertyFault, property::kScreenFailed);
    return SoilScreenOutcome::Failed;
  }
  if (!rebuildSoilGroup(c, group, *part)) {
    c.messages.warnTitled(kSoilPropertyFault, property::kWriteFailed);
    return SoilScreenOutcome::Failed;
  }
  return SoilScreenOutcome::Edited;
}

void clearSoilInput(CommandContext& c) {
  c.soil.resetDrag();
  c.soil.resetRubber();
  c.editor.soil.clearSelect();
}

bool KeptSoilLayer::read(const CommandContext& c) {
  name = soilLayerName(c.editor.curFlr);
  // Has to run before the layer flags are changed, since restore writes back what is read here. A
  // hidden layer returns false but its flags are still kept; a missing one leaves info empty and
  // restore does nothing.
  info = c.editor.soil.layerInfo(name);
  return info && info->visible;
}

bool removeSoilGroup(Document& soil, const std::string& group) {
  std::vector<platform::cad::ElementNo> elements = soil.groupElements(group);
  if (const auto head = soil.groupElement(group)) elements.push_back(head);
  // Comparing the counts makes a partial removal report false, though the elements already taken
  // out are not put back here.
  return soil.remove(elements) == static_cast<int>(elements.size());
}

}  // namespace planeditor::commands::earthwork
