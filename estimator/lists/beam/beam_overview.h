#pragma once
// What the beam list's overview shows of the coding sheet, without Qt: the mark list's rows and
// the section card of a mark (its captions, the arrangement of the span, the dots and web bars
// of the three zones' pictures, the outline colours, the bar and stirrup texts), and the page of
// four cards that holds a sheet row.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_section.h"

namespace estimator::lists::beam {

inline constexpr int kBeamCardsPerPage = 4;

// The mark list's row of a mark: No., 部位, 記号, 階(1), 階(2), SEQ.
std::vector<std::string> beamListRow(int number, std::string_view g1);

// The first mark of the page that holds sheet row `row` (mark 5 for rows 9-16).
int beamPageFirstMark(int row);

// How the span is entered: nothing, the whole section, ends and centre, or all three zones.
enum class Arrangement { Nothing = 1, Whole = 2, EndsAndCentre = 3, AllThree = 4 };
std::string arrangementCaption(Arrangement a);

struct BeamCard {
  int number = 0;
  std::string seq;
  std::string markCaption;  // "G  G1" / the mark alone / "" / "未 入 力"
  bool markMissing = false; // "未 入 力", in red
  std::string storeyCaption;  // " 1階～ 3階"
  std::string sizeCaption;    // "400 X 700"
  Arrangement arrangement = Arrangement::Nothing;
  // The pictures shown (外端, 中央, 内端) and whether the ends-and-centre layout moves them.
  std::array<bool, 3> shown{true, true, true};
  SectionBars bars;                       // dots per zone and layer
  int webBars = 0;
  std::array<std::uint32_t, 3> outlines{};  // colours (red in the low byte)
  // Texts under each picture: 上1, 上2, 下2, 下1, and the stirrups.
  std::array<std::array<std::string, 4>, 3> barTexts;
  std::array<std::string, 3> stirrupTexts;
  int beamType = -1;  // 梁種別 as a number, -1 when it is none
};

// The card of the mark in rows g1, g2 (number: its mark number).
BeamCard beamCard(int number, std::string_view g1, std::string_view g2, const BeamStandardDefaults& standards);

}  // namespace estimator::lists::beam
