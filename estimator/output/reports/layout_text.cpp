#include "estimator/output/reports/layout_text.h"

#include <cstdlib>

namespace estimator::output::reports {

std::string repeatColumns(std::string_view lines, int count, int stride) {
  std::string text;
  for (int column = 0; column < count; ++column) {
    std::size_t at = 0;
    while (at < lines.size()) {
      const std::size_t open = lines.find('{', at);
      if (open == std::string_view::npos) {
        text.append(lines.substr(at));
        break;
      }
      text.append(lines.substr(at, open - at));
      const std::size_t close = lines.find('}', open);
      if (close == std::string_view::npos) {  // not a field: the text as it stands
        text.append(lines.substr(open));
        break;
      }
      const std::string_view field = lines.substr(open + 1, close - open - 1);
      if (field == "n")
        text.append(std::to_string(column + 1));
      else  // "+X"
        text.append(std::to_string(std::atoi(std::string(field.substr(1)).c_str()) + column * stride));
      at = close + 1;
    }
  }
  return text;
}

}  // namespace estimator::output::reports
