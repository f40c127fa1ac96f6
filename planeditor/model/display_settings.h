#pragma once
// The display settings of a plan: paper, scale, grid point size, the colour table of the
// drawing, member fill colours and switches, the default footing-slab level and the key that
// confirms the member property screens. Until the settings files are read, every plan takes the
// built-in values below.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace planeditor::model {

// Colour numbers of the colour table (entries 0 to 16 of the drawing's palette).
enum ColorNo : int {
  kColFoundation = 0,
  kColAreaFoundation,
  kColRPressureFlr,
  kColFloor,
  kColPillar,
  kColBeam,
  kColWall,
  kColParapet,
  kColStair,
  kColWallOp,
  kColSleeve,
  kColBaseLine,
  kColBack = 12,
  kColRubber = 13,
  kColCursor = 14,
  kColSelelm = 15,
  kColSubLine = 16,
  kColorCount = 17
};

// The confirm key of the property screens: 0 Enter, 1 F5, 2 none.
enum EnterKey : int { kEnterKeyEnter = 0, kEnterKeyF5 = 1, kEnterKeyNone = 2 };

struct DispSet {
  int paperSize = 3;   // A3 landscape
  int scale = 18;      // 1/100
  int pointSize = 3;   // 0 to 15
  std::array<std::uint32_t, kColorCount> colors{};  // 0xRRGGBB
  std::map<std::string, std::uint32_t> fillColors;  // by key: PColFoundation ... PColW_HPC
  std::map<std::string, bool> fillSwitches;         // by key: PdispFoundation ... PdispSleeve
  int fsLevel = 0;
  int enterKey = kEnterKeyEnter;
  friend bool operator==(const DispSet&, const DispSet&) = default;
};

DispSet builtInSettings();

// The member display switches: per family (footing, continuous footing, footing slab, column,
// beam, floor, wall, stairs, parapet) show figure, mark, ID; -1 on, 0 off.
struct SpDispSw {
  std::array<std::array<short, 3>, 9> flags{};
  friend bool operator==(const SpDispSw&, const SpDispSw&) = default;
};
SpDispSw allShown();

}  // namespace planeditor::model
