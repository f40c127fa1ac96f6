#pragma once
// The earthwork calculation's model: the parts of every floor's earthwork layer with their
// records, read once per run and only read by the groups. Nothing is added to the drawing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planeditor/calc/calc_tables.h"
#include "planeditor/calc/earthwork/soil_grid_lists.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::model::earthwork {
class SoilLayerRoots;
}

namespace planeditor::calc::earthwork {

namespace ew = model::earthwork;

// The earthwork layers are "1_soil層" to "10_soil層": floors past the tenth are not calculated.
inline constexpr int kSoilCalcFloors = 10;

// A record held on the heap, read like a std::optional: the member records are large (tens of
// kilobytes of texts), the model's lists move their entries while they order them, and a root's
// record serves both its own part's entry and its member's. Copies share the record until one of
// them is changed through a non-const access, which then takes a copy of its own.
template <class T>
class HeldRecord {
 public:
  HeldRecord() = default;
  explicit HeldRecord(std::shared_ptr<T> record) : p_(std::move(record)) {}
  HeldRecord& operator=(const std::optional<T>& o) {
    p_ = o ? std::make_shared<T>(*o) : nullptr;
    return *this;
  }
  HeldRecord& operator=(std::optional<T>&& o) {
    p_ = o ? std::make_shared<T>(std::move(*o)) : nullptr;
    return *this;
  }
  // A new default record, held alone: what std::optional calls emplace.
  T& makeNew() {
    p_ = std::make_shared<T>();
    return *p_;
  }
  explicit operator bool() const { return p_ != nullptr; }
  T* operator->() { return p_ ? &own() : nullptr; }
  const T* operator->() const { return p_.get(); }
  T& operator*() { return own(); }
  const T& operator*() const { return *p_; }

 private:
  T& own() {
    if (p_.use_count() > 1) p_ = std::make_shared<T>(*p_);
    return *p_;
  }
  std::shared_ptr<T> p_;
};

// A part of a floor: its group, kind and id and its record (none when it cannot be read). A
// member copy (kinds 1 to 7) keeps only its record's link: the rest is the plan member's, read
// with the member, and the record is large.
struct SoilCalcEntry {
  int kind = 0;
  ew::I4 id = 0;
  std::string group;
  platform::cad::ElementNo head = 0;
  HeldRecord<ew::SoilSpartInf> record;  // not for member copies
  std::optional<ew::SoilCopyLink> link;  // member copies; none when the record cannot be read
};

// Where a group's lines, arcs and polylines lie in the model's list of them (SoilCalcModel::shapes);
// not known: the group is looked up in the drawing.
struct SoilShapeRef {
  std::uint32_t first = 0, count = 0;
  bool known = false;
};

// A member copy on a floor's earthwork layer (footing, continuous footing, column, set-back
// column, beam) with its plan record, its grid points and line and, when it owns a root, the
// root's part with its outline and excavation depth.
struct SoilMemberEntry {
  int kind = 0;
  ew::I4 id = 0;
  std::string group;
  platform::cad::ElementNo head = 0;
  int sectionIndex = -1;
  int crosp1 = -1, crosp2 = -1;  // indices in the intersection list; -1 none
  int line = -1;                 // index in the line list (continuous footings, beams)
  std::string xLabel, yLabel;
  int positionType = 0;
  bool hasRoot = false;
  ew::I4 rootId = 0;
  std::string rootGroup;
  HeldRecord<ew::SoilSpartInf> root;  // the root part's record
  platform::cad::Polygon outline;         // the root's closed outline; empty when it cannot be chained
  double depth = 0;                       // the excavation depth of that outline
  model::member::SpSectionRef sect;
  HeldRecord<model::member::SpFoundationInf> footing;
  HeldRecord<model::member::SpAreaFoundationInf> areaFooting;
  HeldRecord<model::member::SpPillarInf> pillar;
  HeldRecord<model::member::SpSBPillarInf> sbPillar;
  HeldRecord<model::member::SpBeamInf> beam;
  HeldRecord<model::member::SpFloorInf> slab;  // footing slabs and floors
  // Beams: the run the beam belongs to on its floor (from 1) and its place in it (from 1).
  int run = 0, runPosition = 0;
  // The lines, arcs and polylines of its group and of its root's (SoilCalcModel::shapesOf).
  SoilShapeRef shape, rootShape;
};

// Numbers the runs of a floor's beams, in their order: a beam continues the run of the one
// before it when it lies on the same line, starts at that beam's second grid point, and
// neither the joint's end of the earlier beam nor the start of this one has connection type 2.
void numberBeamRuns(std::vector<SoilMemberEntry>& beams);

struct SoilCalcFloor {
  int index = 0;
  std::string name;      // the floor's level name
  std::string vertName;  // the floor of vertical members
  std::vector<SoilCalcEntry> entries;  // in element order
  // Footings, columns and set-back columns, each by their first grid point; continuous
  // footings and beams along the line list.
  std::vector<SoilMemberEntry> footings, pillars, sbPillars, areaFootings, beams;
  // Footing slabs and floors by the centre of their outline: ascending Y, then X.
  std::vector<SoilMemberEntry> baseFloors, slabFloors;
  // Skimming parts likewise, labelled by their box; root is the part's own record.
  std::vector<SoilMemberEntry> plows;
  // The roots of the floor's earthwork layer as the preparation's walk of the drawing found them;
  // none when the floor has no layer or was not walked. They serve while the drawing is the one
  // walked and unchanged since (SoilCalcModel::holdsWalk).
  std::shared_ptr<const ew::SoilLayerRoots> layerRoots;
  // The members of a kind (1 to 7); nullptr for another kind.
  const std::vector<SoilMemberEntry>* members(int kind) const;
  std::vector<SoilMemberEntry>* members(int kind);
};

// A group's lines, arcs and polylines in number order: a view of the model's list, or read from
// the drawing when the model does not hold them.
class SoilShapes {
 public:
  explicit SoilShapes(std::span<const platform::cad::Element* const> held) : view_(held) {}
  explicit SoilShapes(std::vector<const platform::cad::Element*> read) : read_(std::move(read)), view_(read_) {}
  SoilShapes(const SoilShapes&) = delete;
  SoilShapes& operator=(const SoilShapes&) = delete;
  auto begin() const { return view_.begin(); }
  auto end() const { return view_.end(); }
  std::size_t size() const { return view_.size(); }
  std::span<const platform::cad::Element* const> elements() const { return view_; }

 private:
  std::vector<const platform::cad::Element*> read_;
  std::span<const platform::cad::Element* const> view_;
};

// A part the calculation left out, with why.
struct SoilSkip {
  int kind = 0;
  ew::I4 id = 0;
  std::string floor;
  std::string reason;
  bool written = false;  // the part's line was written all the same (with sizes 0)
  friend bool operator==(const SoilSkip&, const SoilSkip&) = default;
};

struct SoilCalcModel {
  const platform::cad::Document* soil = nullptr;
  const model::start::StartData* data = nullptr;  // section lists; none: members are not read
  model::plan_files::SoilStandSetting stand;
  std::optional<SoilGridLists> grid;
  // The plan calculation's tables of the plan drawing, for the beam along a continuous footing;
  // none when no plan was given.
  std::shared_ptr<tbl::CalcTables> planTables;
  const platform::cad::Document* plan = nullptr;
  const model::grid::GridModel* gridModel = nullptr;
  // The plan calculation's footing-slab file ("<plan>_礎版.csv"), whose sizes the footing slabs'
  // lines carry.
  std::filesystem::path baseFloorCsv;
  std::vector<SoilCalcFloor> floors;
  // Members the preparation left out, with why.
  std::vector<SoilSkip> skipped;
  // The parts of that kind on the floor, in element order.
  std::vector<const SoilCalcEntry*> entriesOf(int floor, int kind) const;
  // The members' and roots' groups' lines, arcs and polylines as the preparation's one walk of
  // the drawing found them, so the groups read a member's figures without looking each up in
  // the drawing's maps (which cost more the larger the drawing); only while the drawing is the
  // one walked and unchanged since.
  std::vector<const platform::cad::Element*> shapes;
  std::uint64_t shapesIdentity = 0, shapesSerial = 0;
  // The drawing is the one the preparation walked, unchanged since: what the walk found serves.
  bool holdsWalk() const;
  // The group's lines, arcs and polylines in number order: from the list above when the
  // reference is known and the drawing unchanged, else from the drawing.
  SoilShapes shapesOf(const SoilShapeRef& ref, const std::string& group) const;
};

// "<n>_soil層" of the floor at index floor.
std::string soilCalcLayerName(int floor);

// Reads the parts of the first ten floors' earthwork layers. A floor without its layer has no
// entries.
SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors);

// The closed outline of a root part chained from its group's lines and arcs (arcs a point per
// degree): a footing root is one five-point polyline, a continuous-footing or beam root four
// elements end to end. Empty when the group does not chain so.
platform::cad::Polygon chainRootOutline(const platform::cad::Document& soil, const std::string& group, int rootKind);
// The same from the figures the model holds of the group.
platform::cad::Polygon chainRootOutline(const SoilCalcModel& model, const SoilShapeRef& shape, const std::string& group,
                                        int rootKind);

// What the whole preparation reads: the earthwork drawing with its grid, the hand-over data
// (storeys and section lists) and the earthwork standards.
struct SoilCalcSource {
  const platform::cad::Document& soil;
  const model::grid::GridOps& gridOps;
  const model::grid::GridModel& grid;
  const model::start::StartData& data;
  const model::plan_files::SoilStandSetting& stand;
  // The plan drawing, whose beams along a continuous footing the files name; none: not looked for.
  const platform::cad::Document* plan = nullptr;
  std::filesystem::path baseFloorCsv;
};

// The parts as above, the grid lists and the member copies of the floors. False (with the
// reason) when the grid lists cannot be made: the model then has no members. Progress, when
// given, is told the percentage done: 5 at the start, 10 and 15 with the grid lists, 15 plus 80
// shared out over the floors as each is read, 100 at the end, also after a failure.
bool prepareSoilCalculation(const SoilCalcSource& source, SoilCalcModel& model, std::string* reason = nullptr,
                            const std::function<void(int)>& progress = {});

}  // namespace planeditor::calc::earthwork
