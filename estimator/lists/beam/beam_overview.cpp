/*
 * Turns the two cell rows of a beam mark into texts and numbers ready to show, either a row of the
 * mark list or a whole card. beamCard first settles the arrangement by comparing the three zones,
 * and the arrangement then decides which pictures are shown and which bar texts are written. Dots,
 * web bars and outline colours are filled whatever the arrangement. Nothing here is kept between
 * calls.
 */
#include "estimator/lists/beam/beam_overview.h"

#include <cstdlib>

#include "estimator/shell/field_text.h"

namespace estimator::lists::beam {

namespace {

// A whole number as the cards show one; nothing for no number.
bool whole(std::string_view s, long& v) {
  const std::string t = shell::trimSpaces(s);
  if (t.empty()) return false;
  char* end = nullptr;
  v = std::strtol(t.c_str(), &end, 10);
  // Text left over after the digits, as in "12a", refuses the field, though v already holds 12 by
  // then. A blank text returns earlier and leaves v untouched.
  return end == t.c_str() + t.size();
}

// "0400" becomes "400" and "0" an empty text; text that is no number stays, only trimmed.
std::string number4(std::string_view s) {
  long v = 0;
  if (!whole(s, v)) return shell::trimSpaces(s);
  return v == 0 ? std::string() : std::to_string(v);
}

constexpr int kLayerOffset[4] = {0, 2, 8, 10};  // 上1, 上2, 下2, 下1 within a zone's twelve cells
int zoneCell(int zone) { return 35 + 12 * zone; }

// A blank count leaves n at 0 and is still written: "25" with " 4" gives "D25- 4", with blanks
// "D25- 0".
std::string barText(std::string_view diameter, std::string_view count) {
  long n = 0;
  whole(count, n);
  return "D" + std::string(diameter) + "-" + fitField(std::to_string(n), 2, false);
}

std::string stirrupText(std::string_view g1, int zone) { return stirrupSummary(g1, zone); }

}  // namespace

std::vector<std::string> beamListRow(int number, std::string_view g1) {
  const std::string from = cellsOf(g1, 13, 14), to = cellsOf(g1, 15, 16);
  return {std::to_string(number),
          shell::trimSpaces(cellsOf(g1, 3, 4)),
          shell::trimRight(cellsOf(g1, 5, 12)),
          shell::isBlankText(from) ? std::string() : fitField(from, 2, false),
          shell::isBlankText(to) ? std::string() : fitField(to, 2, false),
          shell::trimSpaces(cellsOf(g1, 148, 151))};
}

int beamPageFirstMark(int row) {
  // Two sheet rows make a mark: row 9 gives mark 5 and page start 4 / 4 * 4 + 1 = 5, row 8 gives
  // mark 4 and page start 1. Rows below 1 count as row 1.
  const int mark = (std::max(row, 1) + 1) / 2;
  return (mark - 1) / kBeamCardsPerPage * kBeamCardsPerPage + 1;
}

std::string arrangementCaption(Arrangement a) {
  switch (a) {
    case Arrangement::Whole: return "全断面";
    case Arrangement::EndsAndCentre: return "端部･中央";
    case Arrangement::AllThree: return "外端･中央･内端";
    default: return {};
  }
}

BeamCard beamCard(int number, std::string_view g1, std::string_view g2, const BeamStandardDefaults& standards) {
  BeamCard c;
  c.number = number;
  c.seq = shell::trimSpaces(cellsOf(g1, 148, 151));
  // A mark without kind and name but with other data in cells 3-126 keeps an empty caption.
  if (!shell::isBlankText(cellsOf(g1, 3, 12))) {
    c.markCaption = cellsOf(g2, 146, 146) == "1" ? cellsOf(g1, 5, 12) : shell::trimSpaces(cellsOf(g1, 3, 4) + " " + cellsOf(g1, 5, 12));
  } else if (shell::isBlankText(cellsOf(g1, 3, 126)) && shell::isBlankText(cellsOf(g2, 3, 126))) {
    c.markCaption = "未 入 力";
    c.markMissing = true;
  }
  const std::string from = cellsOf(g1, 13, 14), to = cellsOf(g1, 15, 16);
  if (!shell::isBlankText(from)) c.storeyCaption = fitField(from, 2, false) + (shell::isBlankText(to) ? "" : "階～" + to) + "階";
  if (!shell::isBlankText(cellsOf(g1, 19, 26))) c.sizeCaption = number4(cellsOf(g1, 19, 22)) + " X " + number4(cellsOf(g1, 23, 26));

  // The arrangement: which zones differ, by their main bars and then by their stirrups.
  const auto bars = [&](int zone) { return cellsOf(g1, zoneCell(zone), zoneCell(zone) + 11) + cellsOf(g2, zoneCell(zone), zoneCell(zone) + 11); };
  const auto hoops = [&](int zone) { return cellsOf(g1, 76 + 14 * zone, 89 + 14 * zone); };
  int g = 1;
  // The ends are compared with each other first, since a difference there needs all three
  // pictures. A blank end counts as no difference, so bars in the centre alone give 2.
  if (!shell::isBlankText(bars(2)) && bars(2) != bars(0)) g = 4;
  else if (!shell::isBlankText(bars(0)) && bars(0) != bars(1)) g = 3;
  else g = shell::isBlankText(bars(1)) ? 1 : 2;
  // Stirrups can only raise the result, and with no main bars at all (1) they are not looked at.
  if (g == 2) {
    if (!shell::isBlankText(hoops(2)) && hoops(2) != hoops(0)) g = 4;
    else if (!shell::isBlankText(hoops(0)) && hoops(0) != hoops(1)) g = 3;
  } else if (g == 3) {
    if (!shell::isBlankText(hoops(2)) && hoops(2) != hoops(0)) g = 4;
  }
  // Any main bar entry on the G2 row forces all three zones, whatever the comparisons gave.
  if (!shell::isBlankText(cellsOf(g2, 35, 70))) g = 4;
  c.arrangement = Arrangement(g);
  if (c.arrangement == Arrangement::Whole) c.shown = {false, true, false};
  if (c.arrangement == Arrangement::EndsAndCentre) c.shown = {true, true, false};

  c.bars = sectionBars(g1, g2);
  // A card gives blank web bars the standard of its kind and depth whatever its beam type (no
  // type is the type that takes them).
  c.webBars = pictureWebBars(cellsOf(g1, 74, 75), cellsOf(g2, 74, 75), cellsOf(g1, 3, 4), cellsOf(g1, 23, 26), {},
                             standards);
  c.outlines = stirrupOutlineColours(g1);

  // Only the first kind of main bars is written out.
  const std::string dia = cellsOf(g1, 33, 34);
  // The counts come from zone `source`, the stirrup text from the picture's own zone. needDiameter
  // matters only when the diameter is blank: the text is then empty, while without it a lone count
  // is still written.
  const auto texts = [&](int picture, int source, bool needDiameter) {
    for (int l = 0; l < 4; ++l) {
      const std::string count = cellsOf(g1, zoneCell(source) + kLayerOffset[l], zoneCell(source) + kLayerOffset[l] + 1);
      const bool empty = needDiameter ? shell::isBlankText(dia) : shell::isBlankText(dia) && shell::isBlankText(count);
      c.barTexts[std::size_t(picture)][std::size_t(l)] = empty ? std::string() : barText(dia, count);
    }
    c.stirrupTexts[std::size_t(picture)] = stirrupText(g1, picture);
  };
  switch (c.arrangement) {
    case Arrangement::Nothing: break;
    case Arrangement::Whole: texts(1, 1, false); break;
    case Arrangement::EndsAndCentre:
      texts(0, 0, false);
      texts(1, 1, false);
      break;
    case Arrangement::AllThree: {
      // Blank ends borrow as in sectionBars, but here an end counts as given once its cells are
      // not blank, there once its counts add up to more than 0.
      const bool outerGiven = !shell::isBlankText(cellsOf(g1, 35, 46)), innerGiven = !shell::isBlankText(cellsOf(g1, 59, 70));
      texts(0, outerGiven ? 0 : 1, true);
      texts(1, 1, true);
      texts(2, innerGiven ? 2 : outerGiven ? 0 : 1, true);
      break;
    }
  }
  long type = 0;
  c.beamType = whole(cellsOf(g1, 27, 27), type) ? int(type) : -1;
  return c;
}

}  // namespace estimator::lists::beam
