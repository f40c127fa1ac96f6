#pragma once
// The section and frame elevation of one grid line: the members standing on or crossing the
// line, storey by storey, drawn as they are seen in the vertical plane of the line into a
// drawing of their own. x is the station along the line from its first intersection, y the
// level with 0 at the top of storey index 0. The plan is only read.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/start/start_data.h"
#include "planeditor/model/status_window.h"
#include "platform/cad/document.h"

namespace planeditor::views::elevation {

using platform::cad::ElementNo;
using platform::cad::Point;

// Slots of an intersection.
enum Slot : int {
  kSlotFoundation = 0,
  kSlotAreaFndAlong = 1,
  kSlotAreaFndCross = 2,
  kSlotPillar = 3,
  kSlotSBAlong = 4,
  kSlotSBCross = 5,
  kSlotFloor = 6,
  kSlotBaseFloor = 7,
  kSlotBeamAlong = 8,
  kSlotBeamCross = 9,
  kSlotWallAlong = 10,
  kSlotWallCross = 11,
  kSlotParapetAlong = 12,
  kSlotParapetCross = 13,
  kSlotCount = 14
};

inline constexpr int kMaxCrosp = 100;
inline constexpr int kLineListMax = 100;
inline constexpr int kPointListMax = 5;
inline constexpr int kMaxOutlinePoints = 10;

// Layers of the elevation drawing, by number.
enum ElevationLayer : int {
  kLayFoundation = 0,
  kLayAreaFnd = 1,
  kLayBaseFloor = 2,
  kLayFloor = 3,
  kLayPillar = 4,
  kLayBeam = 5,
  kLayWall = 6,
  kLayWallOpen = 7,
  kLayParapet = 8,
  kLayStair = 9,
  kLayPaint = 10,
  kLayBaseline = 11,
  kLayBslineTxt = 12,
  kLaySleeve = 13,
  kLaySBPillar = 42,
};
struct LayerDef {
  int number;
  const char* name;
  int flag;  // index of the kind flag that shows it; -1 always shown, -2 by the fill box
};
const std::vector<LayerDef>& elevationLayers();

// A grid line of the elevation.
struct DispBlnInf {
  int nBlnType = 0;
  ElementNo lBlnElmNo = 0;
  int lBlnIdx = 0;
  std::string cBlnName;
  bool nBlnFlg = false;
  double dBlnCx = 0, dBlnCy = 0;
  double dBlnAngle = 0;
  double dBlnLength = 0;
  int nCrospNum = 0;
  std::vector<ElementNo> lCrospNo;
  std::vector<double> dCrospPos;
};

// The records of one intersection's slot members.
struct SlotRecords {
  model::member::SpFoundationInf tFoundationInf;
  model::member::SpAreaFoundationInf tAreaFoundationInf;
  model::member::SpPillarInf tPillarInf;
  model::member::SpSBPillarInf tSBPillarInf;
  model::member::SpFloorInf tFloorInf;
  model::member::SpFloorInf tBaseFloorInf;
  model::member::SpBeamInf tBeamInf;
  model::member::SpWallInf tWallInf;
  model::member::SpParapetInf tParapetInf;
};

// One intersection of the picked line: the member chosen for each slot and what was drawn.
struct CrospSpInf {
  std::array<bool, kSlotCount> bSpSet{};
  std::array<ElementNo, kSlotCount> lSpElmNo{};
  std::array<std::string, kSlotCount> cSpGroup;
  double dCrospLevel = 0;
  SlotRecords tSpRec;
  std::array<ElementNo, kSlotCount> lSecElm{};
  std::array<ElementNo, kSlotCount> lTextElm{};
  std::array<ElementNo, kSlotCount> lFillElm{};
  std::array<std::array<ElementNo, 9>, kSlotCount> lExtFillElm{};
  std::array<std::array<ElementNo, 9>, kSlotCount> lExtSecElm{};
  std::array<ElementNo, 6> lSlitElm{};
  std::vector<std::string> cOpenGrp;
  std::vector<std::string> cSleeveGrp;
};

// Per kind the member figures found; the paired lists of the line kinds: [0] on the line (or
// ending at the point), [1] meeting it (or passing through the point).
struct SpartListInf {
  std::vector<ElementNo> lFtgNo, lPlrNo, lSbpNo, lSbp2No, lFlrNo, lBslNo;
  std::array<std::vector<ElementNo>, 2> lBmNo, lWlNo, lCftNo, lPptNo;
};

class Elevation {
 public:
  // The editor: its plan, hand-over data, working records, settings, current storey and the
  // "軸組床対象外" flag (floors and footing slabs left out while it is 1).
  Elevation(model::EditorContext& editor, platform::cad::Document& drawing);

  // Layers, palette and area of the drawing.
  void initialize();

  // --- Collection ---------------------------------------------------------------------------
  // The tables of the line for the current storey; false when the element is no grid or
  // auxiliary line or has fewer than two intersections.
  bool SetOnblnSpart(ElementNo line, bool& exist);
  bool SearchUseSpart(int j, int slot, const std::vector<ElementNo>& candidates, ElementNo& chosen);
  double GetSpOutlineArea(ElementNo element) const;
  bool IsParallelToBline(ElementNo line, ElementNo member);

  // --- Stations and records ------------------------------------------------------------------
  bool SetBlnStation();
  bool LoadCrospSpRec();
  bool GetSpOffsetOnBline(int j, int slot, std::array<double, 2>& offset);

  // --- Drawing steps ----------------------------------------------------------------------------
  bool DrawStoreyFrame();
  bool DrawFoundation();
  bool DrawAreaFoundation();
  bool DrawParapet();
  bool DrawSBPillar();
  bool DrawPillar();
  bool DrawBeam();
  bool DrawWall();
  bool DrawFloor();
  bool DrawBaseFloor();
  bool NotchAtSBPillar(int i, bool wall, std::vector<Point>& outline);
  // The drawing steps for the current storey; every step runs, a failed one is listed.
  bool MakeCrossSection();

  // The whole build over the storeys from..to (lowest first), the plan's storey moved through
  // them and left on the last one handled. The progress window is optional; Cancel ends the
  // build before the next collection or drawing.
  struct BuildResult {
    bool cancelled = false;
    int storeysDrawn = 0;
  };
  BuildResult build(ElementNo line, int from, int to, model::StatusWindow* progress);

  // --- Display ------------------------------------------------------------------------------------
  // Kind flags by box index (0 基礎 ... 8 ﾊﾟﾗﾍﾟｯﾄ, 9 the stairs layer) and the fill box.
  std::array<bool, 10> bSpDisp{true, true, true, true, true, true, true, true, true, true};
  bool paint = true;
  // Kinds and fills shown by the flags, then the storey just drawn stacked: outlines, labels
  // and slit lines in front of the fills, slot by slot (once per drawing of the tables).
  void RefreshDisplay();
  // The plain variant: the fills of the current tables by their slot, the kind layers by their
  // flags, without the stacking.
  void RefreshDisplaySimple();
  // The elements of the current tables in the order the stacking sends them to the back.
  std::vector<ElementNo> stackingOrder() const;
  // The depth below the storey top of the beam at intersection j (the first ending there, else
  // the first passing through): its section's depth less the mean of its two end levels when
  // both are given; 0 with no beam. False when the beam or its section cannot be read.
  bool GetBeamLevelAtCrosp(int j, double& level);

  // Storey levels of the current storey: its top H and its height h.
  double storeyTop() const;
  double storeyHeight() const;

  // What was left out of the last build: one line per member or step.
  const std::vector<std::string>& notDrawn() const { return notDrawn_; }

  // --- State ----------------------------------------------------------------------------------------
  bool allFloors = true;  // 全階: the storey labels are drawn
  bool bSpanDimDone = false;
  // The visible area the text sizes follow: texts 1/220 of its width high, dimensions a tenth of
  // its height off the frame, members' labels 100 high.
  platform::cad::Rect viewArea{0, 0, 29700, 21000};
  // The size in pixels of the view the drawing opens in (0: not known). When it is known, the
  // sizes follow the area that view shows the storeys drawn in as the drawing opens: the frame's
  // texts kFrameTextPixels high there, its dimensions a tenth of the view's height off the frame,
  // the storey and members' labels two thirds of the frame's texts (at least 100 high).
  int viewPixelsWide = 0, viewPixelsHigh = 0;
  static constexpr double kFrameTextPixels = 20;
  // The sizes of the running or the last build (before any build, of the current storey's frame).
  struct TextSizes {
    double text = 0;    // the frame's texts and dimension numbers
    double offset = 0;  // the dimensions' distance off the frame
    double label = 0;   // the storey labels, members' labels and marks
  };
  TextSizes textSizes();
  DispBlnInf tDispBln;
  int nCrospCnt = 0;
  std::vector<DispBlnInf> tCrossBln;
  std::vector<CrospSpInf> tCrospSp;
  SpartListInf tLineSpList;

  platform::cad::Document& drawing() { return d_; }
  model::EditorContext& editor() { return e_; }

 private:
  const model::start::SectionEntry* section(int kind, const std::string& code, const std::string& symbol) const;
  std::optional<Point> crospPoint(ElementNo crosp) const;
  std::optional<Point> crospPointById(model::member::I4 id) const;
  int markLayer() const;
  void skip(const std::string& group, const std::string& why);
  bool levelOf(const std::string& text, const std::string& group, double& value);
  void preset(int color, int textPosition, int layer);
  ElementNo fill(const std::vector<Point>& points, std::uint32_t rgb, int category);
  ElementNo outline(const std::vector<Point>& points);
  ElementNo label(Point at, const std::string& text);
  void beginGroup(const std::string& name);
  void endGroup() { d_.setCurrentGroup(""); }
  std::uint32_t paintColor(const std::string& key) const;
  bool figure(CrospSpInf& c, int slot, int layer, const std::vector<Point>& points, std::optional<std::uint32_t> rgb,
              int category, Point labelAt, const std::string& text);
  bool lineEnds(ElementNo member, const model::member::SpLineInf& placement, Point& a, Point& b) const;
  std::optional<Point> footOnLine(Point q) const;
  model::member::SlabRay slabRay() const;
  double heavy(Point a, Point b, int color, int lineType);
  double wallHeightByUpper(double xs, double xe, double yTop, double H);
  void drawWallOpenings(int i, double h, double H);
  void drawBeamSleeves(int i, double D);
  // The kind layers by their flags, "baseline" shown and current; the dimension layer too
  // unless only the kind layers are meant.
  void showLayers(bool withAll);

  model::EditorContext& e_;
  platform::cad::Document& d_;
  std::vector<std::string> notDrawn_;
  // The main figure and its layer of every member group head, read once per state of the plan.
  struct HeadFigure {
    ElementNo main = 0;
    int layer = -1;
  };
  const HeadFigure& headFigure(ElementNo head, int kind);
  std::unordered_map<ElementNo, HeadFigure> heads_;
  std::uint64_t headsSerial_ = 0;
  // Each drawing of the tables is stacked once by the display refresh.
  std::uint64_t tablesSerial_ = 0, stackedSerial_ = 0;
  // The storeys of the running build (-1 outside one) and the sizes worked out for the last one.
  int buildFrom_ = -1, buildTo_ = -1;
  std::optional<TextSizes> buildSizes_;
  int sleeveBatch_ = 0;
  int openBatch_ = 0;
};

// The number a level text begins with ("" and text without a number read 0).
double levelValue(const std::string& text);

// Slit edges of a wall outline (closed, 5 to 7 points): mode 0 left, 1 right, 2 bottom.
// 1 both lines set, 0 the first only, -1 no edge.
int GetSlitLine(int mode, const std::vector<Point>& outline, std::array<Point, 2>& line1, std::array<Point, 2>& line2);

// Changes one slit flag (0 left, 1 right, 2 bottom) of the wall in every figure of its group in
// one plan batch with an undo point; false (the plan as it was) when a figure cannot be read or
// written.
bool ToggleWallSlit(platform::cad::Document& plan, model::member::SpProperty& property, const std::string& group,
                    int side);

}  // namespace planeditor::views::elevation
