#pragma once
// What the user's guide (docs/first-estimate.md) gives to type, read from the guide itself, so
// that the tests walking its road fail when the guide and the program part.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace tests {

// The lines of the fenced block after the guide's marker `<!-- name -->`, less the first
// `skip` lines (the ones that number the cells) and the indent of the block's fence (a block in
// a list item); none when the guide has no such block.
inline std::vector<std::string> guideBlock(const std::string& name, std::size_t skip) {
  std::ifstream in(std::filesystem::path(VUDADI_SOURCE_DIR) / "docs" / "first-estimate.md", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string guide = text.str();
  const std::size_t marker = guide.find("<!-- " + name + " -->");
  if (marker == std::string::npos) return {};
  const std::size_t open = guide.find("```\n", marker);
  if (open == std::string::npos) return {};
  const std::size_t indent = open - guide.rfind('\n', open) - 1;
  const std::size_t close = guide.find("```", open + 4);
  if (close == std::string::npos) return {};
  std::istringstream block(guide.substr(open + 4, close - open - 4));
  std::vector<std::string> lines;
  for (std::string line; std::getline(block, line);) {
    if (line.find_first_not_of(' ') >= indent && line.find_first_not_of(' ') != std::string::npos) line.erase(0, indent);
    else if (line.find_first_not_of(' ') == std::string::npos) continue;  // the fence's own indent
    lines.push_back(line);
  }
  if (lines.size() <= skip) return {};
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(skip), lines.end());
}

// The guide's worked storey table: one line a record of the A5 sheet, cell 1 its first character.
inline std::vector<std::string> guideStoreyTable() { return guideBlock("guide-storey-table", 2); }
// The guide's worked line of a sheet ("C1", "C9"…): one line a sheet row, cell 1 its first
// character.
inline std::vector<std::string> guideLine(const std::string& code) { return guideBlock("guide-line-" + code, 2); }

}  // namespace tests
