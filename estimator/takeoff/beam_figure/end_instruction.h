#pragma once
// The end-instruction chooser: where a beam lies on the column (or girder) it meets at an end or
// at a column width between spans. A girder (FG, G) offers L, M, R along the column's X size and
// U, C, D along its Y size; a small beam (FB, B) L, M, R on the girder; every layout offers no
// instruction (a typed dimension). The layout is kept from one opening to the next when the kind
// is none of the four.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::takeoff::beam_figure {

struct EndOption {
  std::string code;     // "L" ... "D", " " for none
  std::string letter;   // "Ｌ"
  std::string caption;  // "柱Ｘ寸法方向", "大梁"; "寸 法 入 力" for none
  std::string text;     // "左面寄り"; "無記入" for none
  std::string picture;  // "指示GLL"; empty for none
};

// The layout (0 girder left end, 1 girder right end or column width, 2 and 3 the same for a small
// beam) for the box that opens it ("imTanbuKs", "imTanbuKsT", "imHashiraHabaKs", "imHashiraHabaKsT"),
// the beam kind and the end (0 left, 1 right, 2 column width); `previous` when the kind is none
// of FG, FB, G, B.
int endLayout(std::string_view box, std::string_view kind, int end, int previous);
std::vector<EndOption> endOptions(int layout);
// The option the current instruction lights; -1 for none ("x").
int litOption(const std::vector<EndOption>& options, std::string_view current);
// The window's caption by end.
std::string endCaption(int end);

}  // namespace estimator::takeoff::beam_figure
