#pragma once
// The plan 3D scene: every member of the plan read once with its record (the collection), then,
// kind by kind in a fixed order, turned into flat polygons in the plane store (the build). All
// geometry is worked out on point lists: a build reads the plan and never changes it.
//
// A member that cannot be built (no record, no section entry, an outline that does not close,
// a level text without a number is read as 0) is skipped and named in the report; the rest of
// the scene is built. The builders take their levels and sections through SceneSource, so a
// variant scene (the earthwork view) builds the same solids from its own storeys and figures.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/start/start_data.h"
#include "planeditor/model/status_window.h"
#include "planeditor/views/view3d/plane_store.h"
#include "platform/cad/document.h"

namespace planeditor::views::view3d {

namespace mm = ::planeditor::model::member;
namespace ms = ::planeditor::model::start;

using MemberRecord = std::variant<std::monostate, mm::SpFoundationInf, mm::SpAreaFoundationInf, mm::SpFloorInf,
                                  mm::SpPillarInf, mm::SpSBPillarInf, mm::SpBeamInf, mm::SpWallInf, mm::SpParapetInf,
                                  mm::SpOpenWallInf, mm::SpOpenFlrInf>;

// One collected member.
struct FrameSpInf {
  std::string group;
  int floor = 0;
  int listIdx = -1;  // set just before its builder runs
  mm::SpartInf summary;
  MemberRecord record;
  template <class R>
  const R* as() const {
    return std::get_if<R>(&record);
  }
};

// The eleven build steps, in their order.
enum BuildStep : int {
  kStepFoundation, kStepPillar, kStepSBPillar, kStepAreaFoundation, kStepBeam, kStepWall,
  kStepParapet, kStepFloor, kStepBaseFloor, kStepOpenWall, kStepOpenFlr, kStepCount
};
// The progress text of a step.
const char* stepText(int step);
// The step a member kind is filed under; nullopt for the kinds the 3D view makes no solid of (stairs, sleeves).
std::optional<int> stepOfKind(int kind);

struct FrameData {
  std::array<std::vector<FrameSpInf>, kStepCount> lists;
  // The members and faces left out, one text each: "<member>: <why>", the member as memberText
  // names it.
  std::vector<std::string> skipped;
};

// A member as the plan names it to the user, from its storey and group name
// ("kind#id#code#symbol"): the storey as the storey table shows it, the kind as its placing
// button, the mark as its label ("F階/1G 柱 CC1"). A group name of no member kind stands as it is.
std::string memberText(const ms::StartData& data, int floor, const std::string& group);
// The storey as the storey table shows it ("F階/1G"); its index when there is no such storey.
std::string storeyText(const ms::StartData& data, int floor);

// What the earthwork view changes in the shared builders (see earthwork_scene.h): footings sit
// on the bottom of their excavation, levels below a floor are reached downwards from its base,
// every side face takes its thickening marker from the member model, no thickening solids are
// built, and outlines chain only where their figures meet as drawn.
struct EarthworkForm {
  double gl = 0;
  // The storey's height in the earthwork drawing's floor table (the untied footing's depth).
  std::function<double(int floor)> soilHeight;
  // The bottom of a footing tied to its excavation (GL less the root's depth); nullopt untied.
  std::function<std::optional<double>(const FrameSpInf& footing)> tiedBottom;
  // The layer that holds a storey's member figures (circles are round sections only there).
  std::function<int(int floor)> figureLayer;
  // The lowest excavation or footing bottom met; footings and columns lower it.
  mutable double lowest = 0;
};

// What the builders read: the plan, its storeys and section lists. base and height can be
// given for a variant's own storey table; unset, the plan's storeys are used. earthwork set:
// the earthwork view's rules (the drawing read is then the earthwork drawing).
struct SceneSource {
  const platform::cad::Document& plan;
  const ms::StartData& data;
  std::function<double(int floor)> base;
  std::function<double(int floor)> height;
  const EarthworkForm* earthwork = nullptr;
};

// A member the build cannot make; the build skips it and names it.
struct BuildFault {
  std::string why;
};

// Outline on the plan: points with the label flag of the edge that starts at each point.
struct Outline {
  std::vector<double> x, y;
  std::vector<int> flags;
  int count() const { return static_cast<int>(x.size()); }
  void push(double px, double py, int flag) {
    x.push_back(px), y.push_back(py), flags.push_back(flag);
  }
};

// A level pair: bottom and top.
struct Levels {
  double bottom = 0, top = 0;
};

struct SolidForm {
  Levels levels1, levels2;  // at the member's first end and, sloped, at its second
  bool slope = false;
  mm::I4 hostId = 0;        // openings: the host member
  bool strip = false;       // band outline of a curved member: top and bottom in quads
  bool explicitEnds = false;
  platform::cad::Point end1, end2;
  int plusSolid = 0;        // 1: a thickening solid
};

// A closed outline from lines and arcs joined end to end (arcs in 8 points); nullopt when the
// elements do not close into one outline. Without the extension fall-back two figures join only
// where they meet as drawn (the earthwork view's rule), never where their extensions would.
std::optional<Outline> ChainElmOutline(const std::vector<const platform::cad::Element*>& elements,
                                       bool extensionFallBack = true);
// Reversed in place (the label flags stay by index) when it turns clockwise in plan.
void OrientOutline(Outline& outline);
// The vertical face over a-b between the levels: a at bottom, b at bottom, b at top, a at top, a.
SpPlaneInf MakeSideFace(const Levels& levels, platform::cad::Point a, platform::cad::Point b);

class SolidBuilder {
 public:
  SolidBuilder(const SceneSource& source, PlaneStore& store, const FrameData& frames);

  double GetFloorBaseLevel(int floor) const;
  double storeyHeight(int floor) const;
  // The label of a member; throws BuildFault for a kind that needs an entry and has none.
  std::string GetSpMarkText(int floor, int kind, const std::string& kindCode, const std::string& symbol) const;
  const ms::SectionEntry* entryOf(const FrameSpInf& f) const;
  double sizeOf(const FrameSpInf& f, std::size_t i) const;

  // A solid between the levels: none when they are one (counted in flatSolids). A solid of no
  // height has no volume: its sides have no area, and its caps would lie on each other and on
  // what it stands on (a column whose footing fills its storey lies in the footing's top), where
  // the two fight for the same pixels and show through as a patch.
  void MakeSpSolid(const FrameSpInf& f, Outline outline, const SolidForm& form);
  static bool flat(const Levels& levels);
  std::int32_t FindHostPlane(const SpPlaneInf& plane, int hostKind, mm::I4 hostId) const;

  // The builders, one per step; false when the member's figure was not there (skipped, as
  // drawn members always have one).
  bool MakeFoundationPlanes(const FrameSpInf& f);
  bool MakeAreaFoundationPlanes(const FrameSpInf& f);
  bool MakePillarPlanes(const FrameSpInf& f);
  bool MakeSBPillarPlanes(const FrameSpInf& f);
  bool MakeBeamPlanes(const FrameSpInf& f);
  bool MakeWallPlanes(const FrameSpInf& f);
  bool MakeParapetPlanes(const FrameSpInf& f);
  bool MakeSlabPlanes(const FrameSpInf& f);
  bool MakeOpenWallPlanes(const FrameSpInf& f);
  bool MakeOpenFlrPlanes(const FrameSpInf& f);
  bool build(int step, const FrameSpInf& f);
  // The footing's levels in the earthwork view: on its excavation's bottom when tied, else at
  // its level text, else one earthwork storey height down; the top its section's depth above.
  Levels GetSoilFootingLevel(const FrameSpInf& footing) const;

  // Thickening solids of a beam or wall between its level pairs.
  void MakePlusPlanes(const FrameSpInf& f, const Levels& l0, const Levels& l1, const mm::SpLineInf& line,
                      const std::array<mm::I2, 4>& flags, const std::array<std::string, 4>& value,
                      const std::array<mm::I2, 4>& fromEnd, const std::array<std::string, 4>& offset,
                      const std::array<std::string, 4>& length);
  // The thickening rings of a curved beam or wall (the inner face its left side).
  void MakeArcPlusPlanes(const FrameSpInf& f, const Levels& l0, const Levels& l1, double halfWidth,
                         const std::array<mm::I2, 4>& flags, const std::array<std::string, 4>& value,
                         const std::array<mm::I2, 4>& fromEnd, const std::array<std::string, 4>& offset,
                         const std::array<std::string, 4>& length);
  // A wall ending at a set-back column: cut at the column's foot and top, the piece next to the
  // column sloping with its lean. False when neither end meets a set-back column.
  bool MakeWallAtSBPillars(const FrameSpInf& f, const mm::SpWallInf& w, Outline outline, const Levels& range);
  // The red bands of a column section's thickened sides.
  void MakePillarPlusPlanes(const FrameSpInf& f, const Outline& section, bool circle, platform::cad::Point centre,
                            double radius, const mm::SpReinfInf& plus, const Levels& levels);

  // The member's figures of those types, in the group's order (lines and arcs only visible ones).
  std::vector<const platform::cad::Element*> figures(const FrameSpInf& f, std::initializer_list<platform::cad::ElementType> types,
                                                     bool visibleOnly = false) const;
  std::optional<platform::cad::Point> crosp(mm::I4 pointId) const;
  // The thickening flag of the side of a curved beam or wall the point lies on.
  bool arcSidePlus(const FrameSpInf& f, platform::cad::Point at) const;

  // The footing of the storey placed at the grid intersection; none: nullptr.
  const FrameSpInf* FindFoundationFrameInf(int floor, mm::I4 pointId) const;

  // Since the counts were last reset: faces of no area (or refused by the store) left out,
  // faces added, and solids of no height left out whole.
  int skippedFaces = 0;
  int addedFaces = 0;
  int flatSolids = 0;

 private:
  static SpPlaneInf withFloor(SpPlaneInf p, int floor);
  // The earthwork view's column: from its footing's bottom up to 0, else downwards from its
  // storey's base; false when its footing lies above its storey.
  bool MakeSoilPillarPlanes(const FrameSpInf& f, const mm::SpPillarInf& r, const Outline& section);
  // The earthwork view's set-back column: its sections as drawn, the head told from the foot by
  // the grid points alone; two heads or two feet are declined and named.
  bool MakeSoilSBPillarPlanes(const FrameSpInf& f, const mm::SpSBPillarInf& r);
  void add(SpPlaneInf plane, const FrameSpInf& f, int listIdx);
  const FrameSpInf* findFrame(int step, int floor, mm::I4 id) const;

  const SceneSource& source_;
  PlaneStore& store_;
  const FrameData& frames_;
  mutable mm::SpProperty scratch_;
  mutable std::optional<std::map<mm::I4, platform::cad::Point>> crosps_;
};

// The member of the group head read with its record and storey; nullopt for a group that is no
// member of a built kind; a member whose record cannot be read is named in skipped.
std::optional<FrameSpInf> readMemberFrame(const SceneSource& source, const platform::cad::Element& head,
                                          mm::SpProperty& scratch, std::vector<std::string>& skipped);

// Looks up the member's section entry and runs its step's builder; a member it cannot build is
// named in skipped ("<member>: <why>"), as is one of no height (nothing drawn) and one whose
// faces of no area it left out.
void buildMemberFrame(SolidBuilder& builder, const SceneSource& source, int step, FrameSpInf& f,
                      std::vector<std::string>& skipped);

// Reads every member group of the plan into the eleven lists. progress(percent) between groups;
// false from it cancels (nullopt returned).
std::optional<FrameData> CollectFrameData(const SceneSource& source, const std::function<bool(double)>& progress = {});

struct SceneBuild {
  bool ok = false;         // every step ran (members may have been skipped)
  bool cancelled = false;
  FrameData frames;
};

// Collection and build with the progress window (Cancel shown): "...部位情報を収集しています...",
// then the text of each step, "...３Ｄ図を表示しています..." at the end. Cancel stops at the
// next check and gives cancelled; the store then holds what was built so far.
SceneBuild InitializeFrameData(const SceneSource& source, PlaneStore& store, model::StatusWindow* status);

// The layer of a member kind's layer set on a storey: "LAY_BM" for beams, then "_TEXT" for
// variant 1 or "_PAINT" for variant 2, then the storey index ("LAY_BM_PAINT3").
std::string GetSpLayerName(int kind, int variant, int floor);

// The text value of a level, thickness or offset: its leading number; empty or none 0.
double textValue(const std::string& text);

}  // namespace planeditor::views::view3d
