/*
 * Reduces the box, beam kind and end to a layout number from 0 to 3, builds the choices for that
 * number, and finds the current instruction among them.
 */
#include "estimator/takeoff/beam_figure/end_instruction.h"

#include "estimator/shell/field_text.h"

namespace estimator::takeoff::beam_figure {

int endLayout(std::string_view box, std::string_view kind, int end, int previous) {
  const std::string k = shell::trimSpaces(kind);
  const bool girder = k == "FG" || k == "G", small = k == "FB" || k == "B";
  if (!girder && !small) return previous;
  // A column-width box counts as right whatever the end, so kind FB there gives 2 + 1 = 3.
  const bool column = box == "imHashiraHabaKs" || box == "imHashiraHabaKsT";
  const bool right = column || end != 0;
  return (small ? 2 : 0) + (right ? 1 : 0);
}

std::vector<EndOption> endOptions(int layout) {
  const bool small = layout >= 2;
  const std::string side = small ? "B" : "G", at = layout % 2 == 0 ? "L" : "R";
  const char* letters[] = {"Ｌ", "Ｍ", "Ｒ", "Ｕ", "Ｃ", "Ｄ"};
  const char* codes[] = {"L", "M", "R", "U", "C", "D"};
  const char* texts[] = {"左面寄り", "中央寄り", "右面寄り", "左面寄り", "中央寄り", "右面寄り"};
  std::vector<EndOption> out;
  for (int i = 0; i < (small ? 3 : 6); ++i)
    out.push_back({codes[i], letters[i], small ? "大梁" : i < 3 ? "柱Ｘ寸法方向" : "柱Ｙ寸法方向", texts[i],
                   "指示" + side + at + codes[i]});
  // Code is one space, which litOption trims to empty, so a blank instruction lights this last
  // option.
  out.push_back({" ", "", "寸 法 入 力", "無記入", ""});
  return out;
}

int litOption(const std::vector<EndOption>& options, std::string_view current) {
  const std::string c = shell::trimSpaces(current);
  for (std::size_t i = 0; i < options.size(); ++i)
    if (shell::trimSpaces(options[i].code) == c) return int(i);
  // Also reached by a code the layout lacks, such as "U" for a small beam.
  return -1;
}

std::string endCaption(int end) { return end == 0 ? "左端部 指示" : end == 1 ? "右端部 指示" : "梁間柱巾 指示"; }

}  // namespace estimator::takeoff::beam_figure
