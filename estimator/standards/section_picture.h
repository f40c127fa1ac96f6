#pragma once
// The drawn section of a column mark, as a model in twips (y downwards) that screens paint:
// the column outline, one dot per main bar on the 32 slots round the section, the hoop outline
// and the straight ties of the hoop type (and, on the simple screen, the blue ties of the
// diamond hoop). Three faces draw it: the simple-mode screen and the one-mark dialog at full
// size, the overview's cards at half size; each keeps its own tie rules, since they differ.
//
// Slots: 8 a side, counter-clockwise from the top-left corner: 0-7 down the left side, 8-15
// along the bottom, 16-23 up the right side, 24-31 along the top from the right. "Left dot k"
// is slot k, "bottom dot k" slot 8 + k.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace estimator::standards {

enum class PictureFace { Simple, Dialog, Card };

struct TwipPoint {
  double x = 0;
  double y = 0;
};
struct TwipRect {
  double left = 0, top = 0, width = 0, height = 0;
};
struct TwipLine {
  TwipPoint from, to;
};

struct SectionPicture {
  bool circular = false;
  TwipRect outline;           // the column outline: a square or circle of its box's smaller side
  std::array<TwipPoint, 32> places{};  // each slot's dot place (its box's top-left corner)
  std::array<bool, 32> shown{};
  double dotWidth = 0, dotHeight = 0;
  bool hoopShown = false;     // the hoop outline
  bool spiral = false;        // ... drawn dark red (a spiral hoop)
  TwipRect hoop;
  bool hoopSquare = true;     // a square of the box's smaller side, centred; else the box itself
  std::vector<std::optional<TwipLine>> ties;     // the hoop ties in line order; none: not drawn
  std::vector<std::optional<TwipLine>> diamond;  // blue, simple screen only
  int outlineWidth = 2;       // the column outline's solid border, in pixels

  int shownCount() const;
};

// The slots a rectangular section shows for a main-bar count on the full-size pictures (1-31
// by the layout table, 32 and more all, 0 or less none), and on the cards (the same but for 5
// and 11, and all 32 for a negative count).
std::vector<int> rectangularSlots(int count);
std::vector<int> cardSlots(int count);

// The count a face draws from the mark's three main-bar count texts: the whole number of each
// two-character text where it is one, else 0 (the simple screen passes no third).
int mainBarCount(std::string_view first, std::string_view second, std::string_view third = {});

// The picture of a face. card: 1-10, for the card face only. A circular section shows at most
// 31 dots evenly round the hoop outline's circle from the top counter-clockwise, no hoop and no
// ties.
SectionPicture sectionPicture(PictureFace face, int count, bool circular, std::string_view hoopType,
                              std::string_view diamondType = {}, int card = 1);

}  // namespace estimator::standards
