#pragma once
// The bars of a wall opening: the wall bars it cuts taken off (with their welds and relay
// joints), the frame and diagonal bars around it, its corner wires and cap bars. Shaped openings
// draw their frame bars from a table of bar lines per shape.
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "estimator/calc/wall/body/body_bars.h"

namespace estimator::calc::wall::body {

// The code of an opening whose counting width would divide by a height of 0 (shapes 1 to 12):
// its width is taken as 0, the take-off row listed.
inline constexpr const char* kOpeningNoHeight = "W79980";

// Top, bottom, left, right: "*" where the side is connected (its field not blank).
std::string Setuzoku_Pattern(const TakeoffRow& t);
// The free corner points of a shape ("1" to "13", trimmed) on a pattern; 0 for another shape.
int Kaikou_Kadosu(const std::string& pattern, const std::string& shape);

// One frame-bar line of a shaped opening.
enum class BarKind { Vertical, Horizontal, Diagonal };  // VRB, CRB, NRB
enum class Extent { H, B, HLessB, HalfHLessB, W, A, WLessA, HalfWLessA, TwoW };
struct BarLine {
  BarKind kind;
  Extent length;
  char ends;  // 'B' both, 'L'/'R' one, 'N' none
  // Places: `always` on every pattern, else one per free side of `sides` (bits: 1 top, 2
  // bottom, 4 left, 8 right) times `perFree`.
  int always = 0;
  int sides = 0;
  int perFree = 1;
};
// The lines of shapes 1 to 13 in writing order (vertical first); none for another shape.
const std::vector<BarLine>& shapeLines(int shape);
// The places a line stands for on a pattern.
int linePlaces(const BarLine& line, const std::string& pattern);

class OpeningBars {
 public:
  explicit OpeningBars(BodyBars& body) : body_(body) {}

  // Kaikou_Tekkin: the rows every opening gets; for a rectangular one its frame bars and wires.
  void Kaikou_Tekkin(WallRun& run, const BodyBarResult& wall);
  // A shaped opening: the rows above, then its outline's frame bars, diagonal bars and wires.
  void shaped(WallRun& run, const BodyBarResult& wall, int shape);

  // The row writers, on the current opening.
  void Kaikou_TatekinGen(WallRun& run, const std::string& name, const BarSet& set, int countType, int places);
  void Kaikou_Yoko_Gen(WallRun& run, const std::string& name, const BarSet& set, int countType, int places);
  void Jouge_Gen(WallRun& run, int end, const BarSet& set, Currency length, int places);
  void Habadome_Gen(WallRun& run);
  void Kaikou_YousetuGen(WallRun& run, int weldsPerBar);
  void Cap(WallRun& run, int item, const BarSet& set, int mode);
  void Hokyo(WallRun& run, BarKind kind, const BarSet& set, int count, int ordinaryType, int shearType);
  void Kaikou_Hokyo_Keijou(WallRun& run, BarKind kind, const BarSet& set, int count, int ordinaryType, int shearType,
                           Currency length, int places, char ends);
  // A places text that is blank takes the free corners; `field` names it when it is no number.
  void Wire_Add(WallRun& run, const std::string& code, const std::string& placesText, const char* field);
  void Wire_Add_Keijou(WallRun& run, const std::string& code, const std::string& placesText, const char* field);

  // The counting width We of the current opening (metres).
  Currency countingWidth(WallRun& run);

 private:
  struct Ends {
    int vertical = 0;
    bool bottomOnly = false;
    int verticalAdjust = 0;
    int horizontal = 0;
    bool leftOnly = false;
    int horizontalAdjust = 0;
    int freeSidesLR = 0, freeSidesTB = 0;
  };
  const Element* host(const WallRun& run) const;
  const TakeoffRow* hostRow(const WallRun& run) const;
  std::int64_t multiple(const WallRun& run) const;
  void relay(WallRun& run, int verticalDiameter, std::int64_t verticalBars, int horizontalDiameter, std::int64_t horizontalBars);
  void wire(WallRun& run, const std::string& code, const std::string& placesText, const char* field, std::int64_t fallback);
  void frameRow(WallRun& run, BarKind kind, const BarSet& set, int count, Currency length, Currency joints, int places, char ends);

  BodyBars& body_;
  Ends ends_;
  int lapCount_ = 0;
  std::set<std::tuple<std::string, std::string, int>> listed_;
};

}  // namespace estimator::calc::wall::body
