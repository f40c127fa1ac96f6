#pragma once
// What the display, check and copy routines of the editor ask of the member model, the grid
// model and the member property screens, as one interface. The editor's window installs the
// models' answers (commands/model_services.h); an editor context holds the stand-in below until
// then, as do the tests that make a context without the models: it answers from what a member
// already carries (its group name, and kind and id in its user area) and keeps the per-storey
// hidden states of auxiliary lines in memory.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/member/placement.h"
#include "platform/cad/document.h"

namespace planeditor::model {

class EditorContext;

// One side of a member's thickening block.
struct PlusSide {
  int flag = 0;
  std::string value;
  int reverse = 0;
  std::string startOffset;
  std::string length;
};

// The fields of a member record the editor's display and check routines read. Which of them a
// kind fills is the member model's; the rest stay as below.
struct MemberRecord {
  int kind = 0;
  int id = 0;
  std::string kindCode;
  std::string symbol;
  int pointNo = 0;                    // isolated footing, column: its grid point
  int startPoint = 0, endPoint = 0;   // line members and set-back columns: their grid points
  double offsetX = 0, offsetY = 0;    // isolated footing
  double startOffsetX = 0, startOffsetY = 0, endOffsetX = 0, endOffsetY = 0;
  double angle = 0;                   // isolated footing: its turn in degrees
  std::string level;                  // isolated and continuous footings
  std::string startLevel, endLevel;   // beams
  // Footing and floor slabs.
  bool twoLevels = false;
  bool oneLine = false;
  std::string level1, level2, singleLevel;
  int shapeCode = 0;
  std::vector<std::pair<int, int>> boundaryLines;  // line kind, index
  // Columns, set-back columns, beams and walls.
  std::array<PlusSide, 4> plus{};
  // Beams: haunch at start and end (0 none, 1 B, 2 C, 3 F), list direction (0 none, 1 to 4).
  int haunchStart = 0, haunchEnd = 0;
  int listDirection = 0;
  // Walls.
  std::array<int, 3> slitFlags{};
  std::array<std::string, 3> slitTexts{};
  // Beams, walls, continuous footings and parapets: the line placement.
  int lineCode = 0;
  int lineNo = 0;
};

// The outcome of copying a storey's members to other storeys.
struct FloorCopy {
  bool done = false;
  int copied = 0;  // members made
  // The copy stopped (a wall's end intersection is missing) and was taken back whole.
  bool stopped = false;
  // The members left out: "<storey>G : <group>", the storey being the target.
  std::vector<std::string> skipped;
};

// What a storey copy uses of the window and of the other member searches.
struct FloorCopyHooks {
  // The id counters the copy hands ids out from; none: the editor context's, which the
  // placements use too, so both go on from the same numbers.
  member::SpIdCounters* counters = nullptr;
  // The progress (a message and a percentage); unset: the editor context's progress window.
  std::function<void(const std::string& label, int percent)> progress;
  // The slab of the kind at the point on the builder's storey (its id, 0 none): the host of a
  // copied slab opening.
  std::function<member::I4(const member::BuildContext&, int kind, platform::cad::Point)> slabAt;
  double stairTextSize = 800;
};

class MemberServices {
 public:
  virtual ~MemberServices() = default;

  // The records give every field above. The stand-in knows only kind, id, kind code and symbol,
  // so checks of the other fields are passed over rather than failing every member.
  virtual bool recordsKnown() const { return false; }
  // Grid and auxiliary lines carry their grid records (the stand-in writes none).
  virtual bool gridRecordsKnown() const { return false; }

  // The member record held by the element (for a group head, a fill or a text of the group,
  // the member's figure): 0 read, 1 the element holds another kind, -1 any other failure.
  virtual int readSpUserArea(const platform::cad::Document& plan, platform::cad::ElementNo element, int kind,
                             MemberRecord& out) const;

  // The position of a grid point by its id; nullopt when there is none.
  virtual std::optional<platform::cad::Point> crospPoint(const platform::cad::Document& plan, int pointId) const;
  // A point element is a whole grid intersection (both crossing lines exist).
  virtual bool crospValid(const platform::cad::Document& plan, platform::cad::ElementNo point) const;
  // An element of the grid or auxiliary layer is a known line (it has a line index).
  virtual bool blineValid(const platform::cad::Document& plan, platform::cad::ElementNo line) const;

  // Per storey hidden states of auxiliary lines (names true: of their name labels). The
  // question gives nullopt when it cannot be answered.
  virtual std::optional<bool> hlineHidden(const platform::cad::Document& plan, int floor,
                                          platform::cad::ElementNo line, bool names) const;
  virtual bool setHlineDisp(platform::cad::Document& plan, int floor, const std::vector<platform::cad::ElementNo>& lines,
                            bool hidden, bool names);
  // The names and then the lines themselves.
  virtual bool setHlineState(platform::cad::Document& plan, int floor, bool hidden,
                             const std::vector<platform::cad::ElementNo>& lines);
  // Every auxiliary line that is not visible, made visible and drawn in the look 11, -1, 2;
  // someHidden tells whether a visible one is hidden on the storey.
  virtual std::vector<platform::cad::ElementNo> listHlineElm(platform::cad::Document& plan, int floor, bool& someHidden);
  // How many members touch the line; nullopt when that cannot be told.
  virtual std::optional<int> connectedMembers(const platform::cad::Document& plan, platform::cad::ElementNo line) const;

  // Which side of the member's thickening block (0 to 3) the outline edge a-b is; nullopt
  // when it is none.
  virtual std::optional<int> plusSideOfEdge(const platform::cad::Document& plan, const std::string& group,
                                            platform::cad::Point a, platform::cad::Point b) const {
    (void)plan, (void)group, (void)a, (void)b;
    return std::nullopt;
  }

  // The member's property screen accepts and loads it.
  virtual bool chkSpartByForm(int kind, const std::string& group) const;

  // Copies the members of the source storey (columnsOnly: columns and set-back columns only)
  // to every target storey, each made again from its record.
  virtual FloorCopy copyFloorSpart(EditorContext& context, int source, const std::vector<int>& targets,
                                   bool columnsOnly, const FloorCopyHooks& hooks = {});

 private:
  std::map<std::pair<int, platform::cad::ElementNo>, std::array<bool, 2>> hidden_;
};

std::shared_ptr<MemberServices> standInMemberServices();

}  // namespace planeditor::model
