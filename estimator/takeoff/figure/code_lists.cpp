/*
 * Builds the entries of two choice boxes from the project database. Each call reads the connection
 * again and keeps the loader's order, so nothing is cached between calls.
 */
#include "estimator/takeoff/figure/code_lists.h"

#include <string_view>

#include "estimator/project/header/overview_divisions.h"
#include "estimator/shell/lookups/combo_data.h"

namespace estimator::takeoff::figure {

namespace {

// Walks the UTF-8 bytes, stepping three for an ideographic space and one for ASCII white space;
// the first other byte ends it. An empty name counts as blank.
bool blankName(std::string_view name) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  for (std::size_t i = 0; i < name.size();) {
    if (name.compare(i, kIdeographicSpace.size(), kIdeographicSpace) == 0) {
      i += kIdeographicSpace.size();
    } else if (std::string_view(" \t\n\v\f\r").find(name[i]) != std::string_view::npos) {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Choice> formworkChoices(platform::db::Connection& project, const std::string& separator) {
  shell::lookups::ComboPairs forms;
  forms.load(project);
  std::vector<Choice> out;
  for (const auto& p : forms.pairs()) {
    // The pair shows "code:name"; the name is what follows the code and its colon.
    const std::string name = p.text.substr(p.code.size() + 1);
    // With separator " : ", code "3" and text "3:abc" give the stored code "3" and the shown text
    // "3 : abc".
    out.push_back({p.code.substr(0, 1), p.code + separator + name});
  }
  return out;
}

std::vector<Choice> divisionChoices(platform::db::Connection& project) {
  std::vector<Choice> out;
  for (const auto& d : project::header::readSelectedDivisions(project)) {
    if (blankName(d.name)) continue;
    const std::string code = std::to_string(d.code);
    out.push_back({code, code + ":" + d.name});
  }
  return out;
}

}  // namespace estimator::takeoff::figure
