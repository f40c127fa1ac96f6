#pragma once
// Skimmings in "DK003.CSV": per skimming part whose outline still lies on its grid lines its
// bounding lines, its two plan lengths, its layers and height, the roots it adjoins and its
// adjustment rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "platform/cad/box_grid.h"

namespace planeditor::calc::earthwork {

// The longest horizontal chord of the outline moved 10 inward, cut where the cutters' outlines
// cover it: chords every 200 from 200 above the moved outline's lowest point (one through its
// middle when it is lower than that). -1 when no chord is left.
double longestChord(const platform::cad::Polygon& outline, const std::vector<platform::cad::Polygon>& cutters);

// The outlines of a floor's parts other than skimmings (roots, member copies, slabs, overall
// excavations), each read once, found by box.
class SoilPartOutlines {
 public:
  struct Part;
  SoilPartOutlines(const SoilCalcModel& model, const SoilCalcFloor& floor);
  ~SoilPartOutlines();
  SoilPartOutlines(const SoilPartOutlines&) = delete;
  SoilPartOutlines& operator=(const SoilPartOutlines&) = delete;
  // The parts whose outline's box meets the box, in the floor's entry order.
  std::vector<const Part*> near(const platform::cad::Rect& box) const;
  // How far a root holding a point of the floor can reach to its right (0: not known).
  double reach() const { return reach_; }
  // The outline's net area among the floor's roots (soilNetArea on the floor's layer, as far as
  // reach()); 0 when the floor has no layer.
  double netArea(const std::string& ownGroup, const platform::cad::Polygon& outline) const;

 private:
  double reach_ = 0;
  std::shared_ptr<const ew::SoilLayerRoots> roots_;
  std::vector<Part> parts_;
  platform::cad::BoxGrid grid_;
};

struct PlowAdjoin {
  int kind = 0;
  double x = 0, y = 0;  // the overlap's extent with the skimming
};

struct PlowLengths {
  double x = 0, y = 0;
  std::vector<PlowAdjoin> adjoin;
};

// The lengths of a skimming: the chord L and its net area over L, each whole with halves to
// even; a four-sided skimming of outline type 0 or 1 that other parts cross takes its box
// widened by 1.8 (its grid lines' distances) and lists those parts. nullopt when no length can
// be had.
std::optional<PlowLengths> plowLengths(const SoilCalcModel& model, const SoilCalcFloor& floor, const SoilMemberEntry& plow);
std::optional<PlowLengths> plowLengths(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                       const SoilPartOutlines& parts, const SoilMemberEntry& plow);

// The 57-field line (the last empty); nullopt (with the reason) when the check on the grid
// lines, the lengths or the floor section fail.
std::optional<std::string> plowLine(const SoilCalcModel& model, const SoilCalcFloor& floor, const SoilMemberEntry& plow,
                                    std::string* reason = nullptr);
std::optional<std::string> plowLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                    const SoilPartOutlines& parts, const SoilMemberEntry& plow,
                                    std::string* reason = nullptr);

// The whole "DK003.CSV" text; skimmings left out are added to skipped.
bool plowText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
