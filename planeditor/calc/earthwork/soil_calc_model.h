#pragma once
// The earthwork calculation's model: the parts of every floor's earthwork layer with their
// records, read once per run and only read by the groups. Nothing is added to the drawing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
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

// A record held on the heap, read like a std::optional: the model's lists move their entries
// while they order them, most entries hold a record of one kind only, and a root's record serves
// both its own part's entry and its member's. Copies share the record until one of them is
// changed through a non-const access, which then takes a copy of its own.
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

// A part's record as the calculation reads it: its kind and id and the block of fields of its
// kind. The stored record (ew::SoilSpartInf) holds a block for every kind while a part fills
// only its own, so the model keeps that one (a storey holds tens of thousands of parts); any
// other kind's block reads as its default, as it does in the stored record.
class SoilPartRecord {
 public:
  SoilPartRecord() = default;
  // The record as read: its kind's block is kept, the rest left.
  explicit SoilPartRecord(ew::SoilSpartInf&& read);
  ew::I2 kind = 0;
  ew::I4 id = 0;
  const ew::SoilFootRootInf& foot() const { return block<ew::SoilFootRootInf>(); }
  const ew::SoilAreaFootRootInf& areaFoot() const { return block<ew::SoilAreaFootRootInf>(); }
  const ew::SoilBeamRootInf& beam() const { return block<ew::SoilBeamRootInf>(); }
  const ew::SoilPlowInf& plow() const { return block<ew::SoilPlowInf>(); }
  const ew::SoilAllRootInf& allRoot() const { return block<ew::SoilAllRootInf>(); }
  // For writing (a record made by hand): the block becomes the one held, in place of another.
  ew::SoilFootRootInf& foot() { return own<ew::SoilFootRootInf>(); }
  ew::SoilAreaFootRootInf& areaFoot() { return own<ew::SoilAreaFootRootInf>(); }
  ew::SoilBeamRootInf& beam() { return own<ew::SoilBeamRootInf>(); }
  ew::SoilPlowInf& plow() { return own<ew::SoilPlowInf>(); }
  ew::SoilAllRootInf& allRoot() { return own<ew::SoilAllRootInf>(); }

 private:
  template <class B>
  const B& block() const {
    static const B none{};
    const B* held = std::get_if<B>(&block_);
    return held ? *held : none;
  }
  template <class B>
  B& own() {
    if (!std::holds_alternative<B>(block_)) block_.template emplace<B>();
    return std::get<B>(block_);
  }
  std::variant<std::monostate, ew::SoilFootRootInf, ew::SoilAreaFootRootInf, ew::SoilBeamRootInf, ew::SoilPlowInf,
               ew::SoilAllRootInf>
      block_;
};

// A part of a floor: its group, kind and id and its record (none when it cannot be read). A
// member copy (kinds 1 to 7) keeps only its record's link: the rest is the plan member's, read
// with the member, and the record is large.
struct SoilCalcEntry {
  int kind = 0;
  ew::I4 id = 0;
  std::string group;
  platform::cad::ElementNo head = 0;
  HeldRecord<SoilPartRecord> record;  // not for member copies
  std::optional<ew::SoilCopyLink> link;  // member copies; none when the record cannot be read
};

// What the calculation reads of a member's plan record, taken from the record as it is read: the
// records are kilobytes of texts (a beam's some 3 KB) of which the files take a few fields, and a
// storey holds them by the ten thousand. The fields keep the records' names.
// Of a placement at a grid point (model::member::SpPointInf).
struct SoilPointFacts {
  ew::I4 PointNo = 0;
  double PosX = 0, PosY = 0;
};
// Of a placement along a line (model::member::SpLineInf).
struct SoilLineFacts {
  ew::I2 LineKind = 0;
  ew::I4 LineNo = 0;
  std::array<ew::I4, 2> PointNo{};
  std::array<double, 2> EndX{}, EndY{};
  // As a plan record's placement, for the look-ups that take one.
  model::member::SpLineInf placement() const;
};

// A column (kind 5).
struct SoilPillarFacts {
  SoilPointFacts Point;
};
// A continuous footing (kind 2).
struct SoilAreaFootingFacts {
  SoilLineFacts Line;
};
// A beam (kind 7): its placement, its ends' connection types and its thickenings. A thickening's
// texts are held only while one is on (MStrike 1): most beams have none.
struct SoilBeamFacts {
  SoilLineFacts Line;
  std::array<ew::I2, 2> EndSpType{};
  std::array<ew::I2, 4> MStrike{};
  std::array<ew::I2, 4> MStrikeSide{};
  const std::string& strikeThk(std::size_t k) const { return strikeTexts_[0][k]; }
  const std::string& strikeVal1(std::size_t k) const { return strikeTexts_[1][k]; }
  const std::string& strikeVal2(std::size_t k) const { return strikeTexts_[2][k]; }
  void setStrikeTexts(std::size_t k, std::string thk, std::string val1, std::string val2);

 private:
  model::member::HeldRows<std::array<std::array<std::string, 4>, 3>> strikeTexts_;
};
// A footing slab or floor (kinds 3, 4): its outline's lines, section, levels and groundwork.
struct SoilSlabFacts {
  ew::I2 SlabType = 0;
  ew::I2 VtxCount = 0;
  std::vector<model::member::SpFlrVertex> Vertex;
  model::member::SpSectionRef Sect;
  double GL = 0, BGL = 0;
  struct {
    double ConThick = 0, GrvThick = 0, Over = 0;
  } Soil;
};

// Where a group's lines, arcs and polylines lie in the model's list of them (SoilCalcModel::shapes);
// not known: the group is looked up in the drawing.
struct SoilShapeRef {
  std::uint32_t first = 0, count = 0;
  bool known = false;
};

// A member copy on a floor's earthwork layer (footing, continuous footing, column, set-back
// column, beam) with what the files read of its plan record, its grid points and line and, when
// it owns a root, the root's part with its outline and excavation depth.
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
  // The root is a part of the model's floors, its record read from its group's head.
  bool rootOfParts = false;
  ew::I4 rootId = 0;
  std::string rootGroup;
  HeldRecord<SoilPartRecord> root;  // the root part's record
  platform::cad::Polygon outline;   // the root's closed outline; empty when it cannot be chained
  double depth = 0;                 // the excavation depth of that outline
  model::member::SpSectionRef sect;
  // What the files read of the plan record, by kind (a footing's and a set-back column's give
  // no more than the section and the grid points above).
  HeldRecord<SoilAreaFootingFacts> areaFooting;
  HeldRecord<SoilPillarFacts> pillar;
  HeldRecord<SoilBeamFacts> beam;
  HeldRecord<SoilSlabFacts> slab;  // footing slabs and floors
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
