#pragma once
// The slab section pictures of the general floor list as models in twips (x right, y down from
// the picture's top left): the bar elements a bar pattern (ＳＷＥ) shows on a straight-slab or
// footing-slab picture of an overview card or of the one-mark dialog, the layers a cantilever
// card shows, and which of a card's 60 slab-kind overlays a mark shows. Each model is made from
// its arguments alone, so nothing of an earlier pattern remains. The screens draw them; no
// picture file is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::floor {

enum class PictureFace { Card, Dialog };

struct TwipLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TwipLine&, const TwipLine&) = default;
};

struct BarDot {
  int x = 0;    // left edge
  int top = 0;
  friend bool operator==(const BarDot&, const BarDot&) = default;
};

// The bars of a straight-slab or footing-slab picture.
struct SlabBars {
  std::string caption;                 // the card's 配筋 line: "ﾍﾞﾝﾄﾞ", "ﾓﾁｱﾐｼﾝｸﾞﾙ" ...; "" for no bars
  std::optional<int> mainLineY;        // the continuous layer across the picture
  std::optional<TwipLine> leftSegment;  // the other layer, from the left edge
  std::optional<TwipLine> rightSegment; // the other layer, to the right edge
  std::vector<TwipLine> bends;          // the bent bars joining the segments to the main layer
  std::vector<BarDot> dots;
  int dotSize = 0;
};

// The pattern of a ＳＷＥ letter (blank, "S", "W", "E"; anything else has no bars) on a straight
// slab or a footing slab (部位 "T").
SlabBars slabBars(PictureFace face, bool footing, std::string_view swe);
// The dialog's pattern by the position of its ＳＷＥ item (0 blank, 1 S, 2 W, 3 E, 4 X; -1 none).
SlabBars slabBarsOfItem(bool footing, int item);

// A card's cantilever picture: which layers it shows and its caption.
struct CantileverBars {
  std::string caption;  // "片持ﾀﾞﾌﾞﾙ", "片持ｼﾝｸﾞﾙ", "片持無筋"
  bool top = false;
  bool bottom = false;
};
CantileverBars cantileverBars(bool footing, std::string_view swe);

// The slab-kind overlay a mark shows (0-29 on the straight picture, 30-59 on the cantilever
// one): ＳＷＥ group × 6 + kind − 1, plus 30 for a cantilever; kinds 2-6 only (a kind outside
// 1-6 counts as 1, which has none; -1: no kind).
std::optional<int> slabKindOverlay(std::string_view cantilever, std::string_view swe, int slabKind);

// The picture sizes of a card (straight, footing: 2640 × 765; cantilever 1815, footing
// cantilever 1830) and of the dialog's pictures (4845 × 1260).
inline constexpr int kCardPictureWidth = 2640;
inline constexpr int kCardPictureHeight = 765;
inline constexpr int kCantileverWidth = 1815;
inline constexpr int kFootingCantileverWidth = 1830;
inline constexpr int kDialogPictureWidth = 4845;
inline constexpr int kDialogPictureHeight = 1260;

}  // namespace estimator::lists::floor
