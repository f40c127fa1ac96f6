#pragma once
// What every member conversion from the reference drawing shares: the grid points of the plan a
// converted member stands on, the storey's section entries of the member kind, the section of a
// member converted without one ("未"), the reference searches by the drawing's masks, and the
// tally of what a run made and left out.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::reference {

// A direction (0 to under 360) folded so that opposite directions agree: one above 179° becomes
// its distance from 180°.
inline double foldedDirection(double d) { return d - 180 > -1 ? (d > 180 ? d - 180 : 180 - d) : d; }
// Both coordinates are numbers (a damaged import can give others).
inline bool finitePoint(platform::cad::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Size i of a section entry; 0 past its sizes.
inline double entrySize(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

// A run handles at most this many outlines, and a traced figure at most this many elements;
// the rest of an outside drawing's elements are counted as left out.
inline constexpr int kMaxOutlines = 20000;
inline constexpr int kMaxChain = 64;

// A grid intersection or free point of the plan that members can stand on.
struct GridPoint {
  platform::cad::ElementNo element = 0;
  int id = 0;
  platform::cad::Point at;
};

// The points of "通り芯交点層" that the grid model reads as intersections (id not 0), in the
// layer's order. nullopt when the plan has no such layer.
std::optional<std::vector<GridPoint>> collectCrosp(const platform::cad::Document& plan);

// The storey's entries of the member kind's section list, each resolved to the first entry of
// its kind code and symbol on the storey (-999 for "未"), in list order.
std::vector<int> collectFloorSpList(const start::StartData& data, int memberKind, int floor);

// The centre of gravity of the polygon (closed or not) less the point.
platform::cad::Point polyCenterOffset(std::span<const platform::cad::Point> polygon, platform::cad::Point p);

// The section a member made without a section of the list is built from (BuildContext's
// sectionOverride): kind code, the symbol "未", shape type 1, size 1 and size 2 at the places the
// builders read them (isolated footings and columns: 0 and 2; beams: 0 and 1; walls: 0).
start::SectionEntry undefinedSection(int memberKind, const std::string& kindCode, double size1, double size2 = 0);

// The level text of a converted footing: the storey's height negated, shortest form ("-1500").
std::string footingLevelText(double storeyHeight);

// The mask of elements that look like e (its colour, line type and width; lines and polylines)
// on the current storey's reference layer. false when the storey has no reference layer.
bool setMaskFromElm(EditorContext& context, const platform::cad::Element& e);

// The elements passing the reference drawing's mask within tolerance of the point, as its masked
// selection at a point finds them; the selection is left alone.
std::vector<platform::cad::ElementNo> maskedHitsAt(platform::cad::Document& reference, platform::cad::Point p,
                                                   double tolerance);

// Boxes by the cells of a uniform grid, so the runs look only at figures and lines near one
// another. A box over too many cells is kept apart and every query gives it.
class BoxIndex {
 public:
  explicit BoxIndex(double cell = 1000) : cell_(cell) {}
  void add(int id, const platform::cad::Rect& box);
  // The ids whose boxes meet the box, ascending, each once.
  std::vector<int> query(const platform::cad::Rect& box) const;

 private:
  bool cellsOf(const platform::cad::Rect& box, long long& x1, long long& y1, long long& x2, long long& y2) const;
  double cell_;
  std::unordered_map<long long, std::vector<int>> cells_;
  std::vector<std::pair<int, platform::cad::Rect>> boxes_;
  std::vector<int> large_;
};

// What a conversion run made and left out, by reason; the command's closing message.
struct ConvertTally {
  int made = 0;
  int undefinedMade = 0;   // of made: with the section "未"
  int occupied = 0;        // the grid point already holds a member of the kind
  int unrecognised = 0;    // no outline of a known shape
  int noSection = 0;       // no section fits and "「未定義」作成不可" is set
  int failed = 0;          // not finite, no free point, or the member model failed
  int overLimit = 0;       // beyond kMaxOutlines
  int skipped() const { return occupied + unrecognised + noSection + failed + overLimit; }
};
// "独立基礎を 3 件作成しました（うち未定義 1 件）。" and, when something was left out, a line per
// reason with its count.
std::string tallyMessage(const std::string& memberName, const ConvertTally& t);

// The drawing of a run: the plan's member model on the current storey.
member::BuildContext buildContextOf(EditorContext& context);

}  // namespace planeditor::model::reference
