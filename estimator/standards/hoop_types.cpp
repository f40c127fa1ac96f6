#include "estimator/standards/hoop_types.h"

namespace estimator::standards {

const std::vector<HoopType>& hoopTypes(HoopKind kind) {
  // Rows of seven: A-G, I-O, then P, Q, H and the special hoop.
  static const std::vector<HoopType> hoops = {
      {'A', 0, "Ａタイプ", "１巻", true},
      {'B', 1, "Ｂタイプ", "１巻＋Ｘ方向２本", true},
      {'C', 2, "Ｃタイプ", "１巻＋Ｙ方向２本", true},
      {'D', 3, "Ｄタイプ", "１巻＋ＸＹ方向２本", true},
      {'E', 4, "Ｅタイプ", "１巻＋Ｘ方向１本", true},
      {'F', 5, "Ｆタイプ", "１巻＋Ｙ方向１本", true},
      {'G', 6, "Ｇタイプ", "１巻＋ＸＹ方向１本", true},
      {'I', 9, "Iタイプ", "１巻＋Ｙ方向１本＋Ｘ方向２本", true},
      {'J', 10, "Ｊタイプ", "１巻＋Ｙ方向２本 ＋Ｘ方向１本", true},
      {'K', 11, "Ｋタイプ", "１巻＋Ｘ方向３本", true},
      {'L', 12, "Ｌタイプ", "１巻＋Ｙ方向３本", true},
      {'M', 13, "Ｍタイプ", "１巻＋Ｙ方向１本＋Ｘ方向３本", true},
      {'N', 14, "Ｎタイプ", "１巻＋Ｙ方向３本　＋Ｘ方向１本", true},
      {'O', 15, "Ｏタイプ", "１巻＋Ｙ方向２本＋Ｘ方向３本", true},
      {'P', 16, "Ｐタイプ", "１巻＋Ｙ方向３本　＋Ｘ方向２本", true},
      {'Q', 17, "Ｑタイプ", "１巻＋ＸＹ方向３本", true},
      {'H', 7, "Ｈタイプ", "ｽﾊﾟｲﾗﾙﾌｰﾌﾟ", true},
      {'Z', 8, "Ｚタイプ", " 特殊フープ  （その他）", false},
  };
  // Index 8 is X here but Z in the hoop table, so an index means nothing without its kind.
  static const std::vector<HoopType> diamonds = {
      {'A', 0, "Ａタイプ", "斜２本", true},          {'B', 1, "Ｂタイプ", "斜１本", true},
      {'C', 2, "Ｃタイプ", "ＸＹ方向１本", true},    {'D', 3, "Ｄタイプ", "Ｘ方向１本", true},
      {'E', 4, "Ｅタイプ", "Ｙ方向１本", true},      {'F', 5, "Ｆタイプ", "Ｘ方向２本", true},
      {'G', 6, "Ｇタイプ", "Ｙ方向２本", true},      {'H', 7, "Ｈタイプ", "ＸＹ方向２本", true},
      {'X', 8, "Ｘタイプ", "ダイヤフープ　　なし", false},
      {'Z', 9, "Ｚタイプ", "　　特殊　　ダイヤフープ  （その他）", false},
  };
  // There is no X row and Z keeps index 9 as for diamonds, so index 8 matches nothing.
  static const std::vector<HoopType> subHoops = {
      {'A', 0, "Ａタイプ", "斜２本", true},          {'B', 1, "Ｂタイプ", "斜１本", true},
      {'C', 2, "Ｃタイプ", "ＸＹ方向１本", true},    {'D', 3, "Ｄタイプ", "Ｘ方向１本", true},
      {'E', 4, "Ｅタイプ", "Ｙ方向１本", true},      {'F', 5, "Ｆタイプ", "Ｘ方向２本", true},
      {'G', 6, "Ｇタイプ", "Ｙ方向２本", true},      {'H', 7, "Ｈタイプ", "ＸＹ方向２本", true},
      {'Z', 9, "Ｚタイプ", "　　特殊　　  サブフープ   （その他）", false},
  };
  switch (kind) {
    case HoopKind::Hoop: return hoops;
    case HoopKind::Diamond: return diamonds;
    case HoopKind::SubHoop: break;
  }
  return subHoops;
}

// Searches by the stored index, not by position: hoop index 7 gives H although the eighth row is
// I. Hoop index 20 gives Z, sub-hoop index 8 gives nothing.
std::optional<char> hoopLetter(HoopKind kind, int index) {
  for (const HoopType& t : hoopTypes(kind))
    if (t.index == index) return t.letter;
  if (kind == HoopKind::Hoop) return 'Z';
  return std::nullopt;
}

int hoopColumns(HoopKind kind) { return kind == HoopKind::Hoop ? 7 : 5; }

}  // namespace estimator::standards
