#pragma once
// One general floor mark as the simple-mode screen edits it: its boxes (named as on the screen)
// read from the mark's two sheet rows and written back, every cell the screen does not show
// taken from the snapshot of the rows made when the mark was shown; the picture the section
// shows (its file key, "Slab_W_3", "K_Sban_BWE"), which bar boxes the bar pattern uses, the
// deck boxes of the slab kind, the keys the boxes take, and the simple check.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/floor/floor_overview.h"

namespace estimator::lists::floor {

inline constexpr const char* kFloorSlabEntry = "  スラブ";
inline constexpr const char* kFloorFootingEntry = "T 礎版";

// The boxes and their cells. Bar group k (0 短辺端部 … 5 長辺柱列), face f (0 上端, 1 下端):
// imTxt_Kei(4k+2f), imTxt_Kei(4k+2f+1), imTxt_Pitch(2k+f).
const std::vector<common::MarkField>& simpleFloorFields();
std::string keiBox(int group, int face, int bar);
std::string pitchBox(int group, int face);

struct SimpleFloor {
  common::MarkTexts boxes;
  std::vector<std::u32string> snapshot;  // the two rows as read
  std::string text(std::string_view box) const;
};

// The mark of two sheet rows: 部位 "T" as "T 礎版", blank as "  スラブ", any other code as it
// stands; a mark with neither 記号 nor ＳＷＥ shows ＳＷＥ "W", the pattern a new mark starts with.
SimpleFloor readSimpleFloor(const std::u32string& s1, const std::u32string& s2);
// The boxes into the rows: the shown fields by their width and alignment, S2 cells 3, 12-15 and
// 93-95 blank, everything else from the snapshot.
void writeSimpleFloor(const SimpleFloor& mark, std::u32string& s1, std::u32string& s2);
// Leaving a mark whose 記号 is blank: its ＳＷＥ is not kept (the "W" shown was only a start).
void clearPatternOfUnnamedMark(SimpleFloor& mark);

// The section picture's key: "Sban_B/S/W/E/X" and "K_Sban_S/X/BWE" for a footing slab,
// "Slab_{B,S,W,E,X}_n" and "K_Slab_{S,X,BWE}_n" for a slab (n the slab kind 1-6, else 1).
std::string sectionPictureKey(std::string_view part, std::string_view cantilever, std::string_view swe,
                              std::string_view slabKind);
// What a key draws (card geometry): the picture, its bars or layers, the overlay.
struct SectionDrawing {
  CardPicture picture = CardPicture::Straight;
  SlabBars bars;
  CantileverBars cantilever;
  std::optional<int> overlay;
};
SectionDrawing sectionDrawing(std::string_view key);

// Whether the bar pattern uses a bar box (blank, "E": all; "S": the top bars of the middle and
// column-strip groups; "X": none; "W" and anything else: all but the end groups).
bool barBoxEnabled(std::string_view swe, int group, int face);
// Bar groups the Enter order passes over though enabled (the short side's column strip with "W"
// and "S").
bool barGroupPassedOver(std::string_view swe, int group);

// A typed character as a box takes it (lower-case letters upper-cased, 記号 keeps its case), or
// nullopt when refused.
std::optional<char32_t> simpleFloorKey(std::string_view box, char32_t typed);

// What the simple check found: the key of its question ("C床ﾘｽﾄ") and the box to focus.
struct SimpleFloorFinding {
  std::string key;
  std::string box;
};
// The checks of the shown mark (its boxes, and its rows as written back): 記号 and 最下階 blank
// while the mark holds data, a storey not in the list, 最上階 before 最下階, 厚 blank or 0 (made a
// whole number first, as the check leaves it in its box).
std::optional<SimpleFloorFinding> simpleFloorCheck(SimpleFloor& mark, const std::vector<std::u32string>& lines,
                                                   const std::vector<std::string>& storeys);

// The guidance and question texts the screen reads, as written into a guide file that lacks them.
struct FloorGuideText {
  std::string_view section, key, text;
};
const std::vector<FloorGuideText>& floorGuideTexts();

}  // namespace estimator::lists::floor
