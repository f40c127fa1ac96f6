/*
 * Turns a stored length rule into the text a page shows, and checks a short anchorage text typed
 * by hand. displayText() picks the form by the type; threeRuleText() filters the type first and
 * then leaves the text to it. The notations differ: the display writes a multiple as "40d", while
 * the check accepts a capital D.
 */
#include "estimator/standards/type_group.h"

#include <cstdio>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::standards {

std::string displayText(const TypeGroup& g) {
  if (g.type == "1") return g.symbol.empty() ? std::string() : "S" + g.symbol;
  if (g.type == "2") return g.multiple + "d";
  if (g.type == "4") return "柱巾/2";
  if (g.type == "3") {
    const auto v = shell::parseNumericText(g.length);
    if (!v) return g.length + "m";
    // Halves away from zero, as the length box of the picker shows the same value.
    char text[32];
    std::snprintf(text, sizeof text, "%.2fm", shell::Marume(*v, 2, shell::kRoundHalfUp));
    return text;
  }
  return {};
}

std::string threeRuleText(const TypeGroup& g) {
  if (g.type != "1" && g.type != "2" && g.type != "3") return {};
  return displayText(g);
}

bool anchorageTextValid(std::string_view text, bool emptyAllowed) {
  if (text.empty()) return emptyAllowed;
  if (text.find('S') != std::string_view::npos) return text == "S1" || text == "S2" || text == "S3" || text == "S4";
  const auto digits = [](std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
      if (c < '0' || c > '9') return false;
    return true;
  };
  const std::size_t d = text.find('D');
  if (d == std::string_view::npos) {
    if (!digits(text) || text.size() > 4) return false;
    return text == "0" || text[0] != '0';
  }
  // The multiple before the one D at the end.
  const std::string_view multiple = text.substr(0, d);
  // For "40D", d is 2 and the size 3, so the first D is also the last character. digits() refuses
  // an empty multiple before multiple[0] is read.
  return d == text.size() - 1 && digits(multiple) && multiple.size() <= 3 && multiple[0] != '0';
}

}  // namespace estimator::standards
