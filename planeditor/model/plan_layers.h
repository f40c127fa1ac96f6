#pragma once
// The layer scheme of the plan drawing: fixed layers for the grid, auxiliary lines, their
// crossing points, member fills, the reference drawing and member ID labels, and two layers per
// storey ("<level>_mark層" for member mark texts, "<level>_element層" for member figures). One
// storey is shown at a time.
#include <functional>
#include <string>
#include <vector>

#include "platform/cad/document.h"

namespace planeditor::model {

inline constexpr const char* kGridLayer = "通り芯層";
inline constexpr const char* kAuxLayer = "任意通り芯層";
inline constexpr const char* kCrossLayer = "通り芯交点層";
inline constexpr const char* kSeparatorLayer = "画層区切層";
inline constexpr const char* kFillLayer = "部位塗り潰し層";
inline constexpr const char* kReferenceLayer = "参照層";
inline constexpr const char* kIdLayer = "部位ID層";

// A storey of the storey table: vertical name, level name (the layer prefix), the number of its
// mark layer (its element layer follows) and its height.
struct Storey {
  std::string verticalName;
  std::string levelName;
  int markLayer = 0;
  double height = 0;
};

std::string markLayerName(const std::string& levelName);
std::string elementLayerName(const std::string& levelName);

// The level names that own storey layers, in layer order: F, B9 to B1, 1 to 80, P1 to P5, R, PR.
std::vector<std::string> storeyLevelNames();

// Creates the 201 layers of a new plan drawing.
void makePlanLayers(platform::cad::Document& plan);

// Hides every storey layer and shows the current storey's two layers, its mark layer current.
// shown is false when the storey is outside the table or its layers are not named after it;
// floorText is the text of the floor box ("1階/2G"), or the plan name when not shown.
struct FloorShown {
  bool shown = false;
  std::string floorText;
};
FloorShown showFloorLayers(platform::cad::Document& plan, const std::vector<Storey>& storeys, int current,
                           const std::string& planName);

// Which layers a layer mask takes.
struct LayerChoice {
  bool allStoreys = false;
  bool grid = false;
  bool aux = false;
  bool crossing = false;
  bool reference = false;
  bool mark = false;
  bool element = false;
};
// The layers of the choice, in mask order (the plan drawing).
std::vector<int> maskLayers(const platform::cad::Document& plan, const std::vector<Storey>& storeys, int current,
                            const LayerChoice& choice);

// Makes hidden member lines (lines, arcs, circles on mark layers) visible for a search and
// hides them again afterwards. A second reveal first hides what the first one revealed, so no
// line is left shown.
class FloorElementLock {
 public:
  // Reveals and sets the plan's mask to the member layers (mark and element) for the search.
  void reveal(platform::cad::Document& plan, const std::vector<Storey>& storeys, int current, bool allStoreys);
  void hide(platform::cad::Document& plan);
  const std::vector<platform::cad::ElementNo>& revealed() const { return revealed_; }

 private:
  std::vector<platform::cad::ElementNo> revealed_;
};

}  // namespace planeditor::model

namespace planeditor::model {

// A grid name shown at the edge of the window: its text, its point and its alignment (the text
// positions of the drawing: 0 bottom left ... 6 top left, 8 top right).
struct GridNameLabel {
  std::string name;
  platform::cad::Point at;
  int alignment = 0;
};

// The names of the grid lines that cross the visible area from edge to edge (neither end
// inside it, and their start between its sides in x or in y), each at its end point moved onto
// the area's right edge (alignment 8) and then its top edge (alignment 6). A label whose end
// needed no moving takes alignment 0. nameOf gives a grid line's name (empty: not labelled).
std::vector<GridNameLabel> gridNameLabels(const platform::cad::Document& plan, const platform::cad::Rect& view,
                                          const std::function<std::string(platform::cad::ElementNo)>& nameOf);

}  // namespace planeditor::model
