#pragma once
// The grid operations on a drawing: the queries the editor asks of the grid (which line an
// element is, what passes through a place, the points on a line), making a whole grid,
// auxiliary lines, arcs, points and names, deleting and moving them, editing the grid and one
// span, and the per-storey visibility of auxiliary lines and names.
//
// Each change of several elements is one batch of the drawing's edits: an operation that fails
// half-way reverts its batch, so the drawing is as it was. Queries look at every grid element,
// hidden ones included, so no element is ever shown for a search.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/grid/grid_member_link.h"
#include "planeditor/model/grid/grid_model.h"
#include "planeditor/model/grid/grid_records.h"
#include "platform/cad/document.h"

namespace planeditor::model::grid {

// The plan's grid settings: line types, grid dimension distances in paper millimetres, and the
// drawing scale that turns them into drawing units.
struct GridSettings {
  int blineType = 7;
  int subBlineType = 7;
  double dimOut = 70;
  double dimDist = 15;
  double allDist = 25;
  double scale = 100;
};

struct CrospInfo {
  platform::cad::ElementNo element = 0;
  int id = 0;
  double x = 0, y = 0;
  int pointClass = 0;
  int link = 0;
  int xIndex = -1, xIndex2 = -1;
  int yIndex = -1, yIndex2 = -1;
};

// What passes through a place.
struct BlineAtPoint {
  platform::cad::ElementNo xLine = 0;
  platform::cad::ElementNo yLine = 0;
  platform::cad::ElementNo point = 0;
  // Auxiliary lines of kinds 2, 3, 4 and arcs (5), each list by element number.
  std::array<std::vector<platform::cad::ElementNo>, 4> aux{};
  int lineCount() const;
};

struct LineInfo {
  platform::cad::ElementNo element = 0;
  int kind = 0;
  int id = 0;
  std::string name;
};

struct NameTexts {
  int nameId = 0;
  std::vector<platform::cad::ElementNo> texts;  // the first two
  std::string name;
};

// The name texts of the line of that kind and id on the grid or auxiliary layer: the first two,
// and the id and text of the last one found.
NameTexts blineNameTexts(const platform::cad::Document& doc, const GridIndex& index, int gridLayer, int auxLayer,
                         int lineId, int lineKind);

struct PointOnLine {
  platform::cad::ElementNo point = 0;
  platform::cad::ElementNo crossing = -1;  // the other line through it; -1 none
};

// Result of creation: code 0 made, 1 already there (or refused), -1 failed.
struct Made {
  bool ok = false;
  int code = -1;
  std::array<platform::cad::ElementNo, 2> elements{};
};

// One grid line index before and after an edit of the definition.
struct BlineChange {
  int action = 0;  // 0 kept (drawn again), 1 new, 2 goes
  int kind = -1;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::string name;
  platform::cad::ElementNo element = 0;
  int id = 0;
};

// What a span change moved.
struct SpanMoved {
  std::vector<int> pointIds;
  std::vector<std::pair<int, int>> lines;  // kind, id
};

// The intersection layer's points by place, read once: a caller asking for the points on many
// lines looks at those in each line's box, not at the whole layer for every line. Holds for as
// long as the drawing's points are not changed.
class CrospPlaces {
 public:
  CrospPlaces(const platform::cad::Document& doc, int crossLayer);
  // The points of the layer whose place lies in the box, by element number.
  std::vector<platform::cad::ElementNo> within(const platform::cad::Rect& box) const;

 private:
  struct Place {
    double x = 0, y = 0;
    platform::cad::ElementNo no = 0;
  };
  std::vector<Place> byX_, byY_;
};

// The storey whose hidden states apply: its index and its mark-layer number.
struct FloorRef {
  int index = 0;
  int key = 0;
};

class GridOps {
 public:
  // plan: the plan drawing (header, grid creation and editing); active: the drawing of the other
  // operations (the earthwork drawing in earthwork mode), the plan when null.
  GridOps(platform::cad::Document& plan, GridModel& model, GridSettings settings = {},
          std::shared_ptr<GridMemberLink> members = provisionalGridMemberLink(),
          platform::cad::Document* active = nullptr);

  // The number of the command started last (0 before any): an equal line is made anyway before
  // any command, kept under plan union (8) and area copy (86), refused otherwise.
  int lastCommand = 0;
  bool earthwork = false;
  // The layers of the current storey whose members count as touching a line (all when empty).
  std::vector<int> memberLayers;

  GridModel& model() { return model_; }
  const GridSettings& settings() const { return settings_; }
  platform::cad::Document& active() { return *doc_; }
  GridIndex& index() { return index_; }
  GridMemberLink& memberLink() { return *members_; }

  // --- Queries ---------------------------------------------------------------------------------
  std::optional<LineInfo> getBlineInf(platform::cad::ElementNo element) const;
  // The element of the line of that kind and id; 0 when none.
  platform::cad::ElementNo findBline(int kind, int id) const;
  std::optional<CrospInfo> getCrospInf(platform::cad::ElementNo element, int id = 0) const;
  // nullopt when two X or two Y grid lines pass through the place.
  std::optional<BlineAtPoint> getBlineAtPoint(platform::cad::Point at) const;
  // The point with an id within 0.5 of the place: (element, id).
  std::optional<std::pair<platform::cad::ElementNo, int>> getCrospAtPoint(platform::cad::Point at) const;
  // The lines through both points, in the order of the first point's lines.
  std::vector<platform::cad::ElementNo> getBlineOf2Point(platform::cad::ElementNo p1, platform::cad::ElementNo p2) const;
  // The lines (and arcs when asked) lying along the segment.
  std::vector<platform::cad::ElementNo> getBlineOnSeg(platform::cad::Point a, platform::cad::Point b,
                                                      bool withArcs) const;
  // The points on a grid or auxiliary line, in order along it; nullopt when it is no line.
  std::optional<std::vector<PointOnLine>> getCrospOnBline(platform::cad::ElementNo line, bool crossing) const;
  // The same, the points looked for among those the places (crospPlaces) give in the line's box.
  std::optional<std::vector<PointOnLine>> getCrospOnBline(platform::cad::ElementNo line, bool crossing,
                                                          const CrospPlaces& places) const;
  // The intersection layer's points of the drawing the queries work on.
  CrospPlaces crospPlaces() const { return CrospPlaces(*doc_, crossLayer_); }
  // Orders points along a line (kind) or an arc.
  std::vector<platform::cad::ElementNo> sortCrospOnBline(platform::cad::ElementNo line,
                                                         std::vector<platform::cad::ElementNo> points) const;
  // Auxiliary arcs between the two points with a radius within 1.
  std::vector<platform::cad::ElementNo> getSameArc(int startId, int endId, double radius) const;
  NameTexts getBlineNameElm(int lineId, int lineKind) const;
  NameTexts getNameElm(int marker, int nameId) const;
  // The next free id of a kind (1 to 6); 0 for another kind.
  int getNextBlineId(int kind) const;
  // The X and Y lists and, per grid line, whether a member touches it.
  BlineRecord getBlineData(std::vector<bool>* xInUse = nullptr, std::vector<bool>* yInUse = nullptr) const;

  // --- Creation and deletion -------------------------------------------------------------------
  Made makeBline(int kind, BlineRecord& record);
  bool makeGridLines(const BlineRecord& record);
  // kind may come back changed (a two-point line along an axis).
  int makeHline(int& kind, BlineRecord& record, platform::cad::ElementNo& element);
  int makeCrosp(platform::cad::Point at, int& link, int& pointClass, platform::cad::ElementNo& element);
  bool makeBlineName(int lineId, int lineKind, const std::string& name,
                     std::array<platform::cad::ElementNo, 2>* texts = nullptr);
  bool makeCrospOfLine(platform::cad::ElementNo line, int lineKind, platform::cad::ElementNo leaveOut = 0);
  bool deleteBline(int id, int kind);
  bool deleteHline(int id, int kind, bool keepPoints);
  bool deleteFreePoint(int pointId);
  bool canDeleteFreePoint(int pointId) const;
  // 0 moved, 1 another line lies there, -1 failed. a and b come back in the line's order.
  int moveHline(platform::cad::ElementNo line, platform::cad::Point& a, platform::cad::Point& b,
                platform::cad::ElementNo& newElement, bool keepPoints);
  bool updateCrospOfPoints(const std::vector<CrospInfo>& points);
  bool resetBline(bool deleteElements);

  // --- Grid editing ----------------------------------------------------------------------------
  std::vector<BlineChange> compareBlineData(const BlineRecord& record) const;
  bool editBline(const BlineRecord& record);
  bool rebuildBline();
  // direction -1 moves an X line, -2 a Y line; line comes back as the moved line's element.
  bool changeBlineSpan(int direction, platform::cad::ElementNo& line, double distance, SpanMoved& moved);

  // --- Per-storey visibility -------------------------------------------------------------------
  // Query (apply false): the hidden state of each element on the storey. Apply: each element
  // takes its state. lines false: the names of the elements (name texts or named lines).
  // False when the storey's entry is not found.
  bool setHlineDisp(const FloorRef& floor, const std::vector<platform::cad::ElementNo>& elements, bool apply,
                    std::vector<bool>& states, bool lines);
  // After a storey change: every auxiliary element shown, then the storey's hidden ones hidden.
  void setFloorHline(const FloorRef& floor);
  void showAllHline();
  // The names first, then the lines.
  bool setHlineState(const FloorRef& floor, bool hidden, const std::vector<platform::cad::ElementNo>& lines);
  // The auxiliary lines and arcs that are not visible, made visible in the look 11, -1, 2;
  // someHidden: a visible one is hidden on the storey.
  std::vector<platform::cad::ElementNo> listHlineElm(const FloorRef& floor, bool& someHidden);
  // Every auxiliary line its own look again, the storey's hidden ones hidden.
  bool resetHlineAttr(const FloorRef& floor);

  int gridLayer() const { return gridLayer_; }
  int auxLayer() const { return auxLayer_; }
  int crossLayer() const { return crossLayer_; }

 private:
  // One batch of the drawing's edits: reverted unless kept, on every path.
  struct Batch {
    explicit Batch(platform::cad::Document& d) : doc(d) { doc.beginBatch(); }
    ~Batch() { doc.endBatch(keep); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    platform::cad::Document& doc;
    bool keep = false;
  };
  platform::cad::ElementNo addLine(platform::cad::Point a, platform::cad::Point b);
  void setCurrentLayer(int layer);
  void setGridAttributes();
  void setAuxAttributes(bool moved);
  void addGridDimensions(const std::vector<double>& xs, const std::vector<double>& ys);
  std::vector<platform::cad::ElementNo> pointsNear(platform::cad::Point at, double tolerance) const;
  // places null: the whole intersection layer is looked through.
  std::optional<std::vector<PointOnLine>> crospOnBline(platform::cad::ElementNo line, bool crossing,
                                                       const CrospPlaces* places) const;
  bool removeElements(const std::vector<platform::cad::ElementNo>& numbers);
  void touch(platform::cad::ElementNo no) { index_.touch(no); }
  bool lineHiddenOn(const HlineFloorState& f, int kind, int id) const;

  platform::cad::Document& plan_;
  platform::cad::Document* doc_;
  GridModel& model_;
  GridSettings settings_;
  std::shared_ptr<GridMemberLink> members_;
  GridIndex index_;
  int gridLayer_ = -1, auxLayer_ = -1, crossLayer_ = -1;
};

}  // namespace planeditor::model::grid
