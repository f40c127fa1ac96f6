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

// The whole text of a user's guide in docs/.
inline std::string guideText(const std::string& file = "first-estimate.md") {
  std::ifstream in(std::filesystem::path(VUDADI_SOURCE_DIR) / "docs" / file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the fenced block after the guide's marker `<!-- name -->`, less the first
// `skip` lines (the ones that number the cells) and the indent of the block's fence (a block in
// a list item); none when the guide has no such block.
inline std::vector<std::string> guideBlock(const std::string& name, std::size_t skip) {
  const std::string guide = guideText();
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

// What a guide says the program says: the text between the first pair of double quotes after
// the marker `<!-- guide-says-<name> -->` in the guide's file ("whole-program.md"); empty when the
// guide has no such marker.
inline std::string guideSays(const std::string& file, const std::string& name) {
  const std::string guide = guideText(file);
  const std::size_t marker = guide.find("<!-- guide-says-" + name + " -->");
  if (marker == std::string::npos) return {};
  const std::size_t open = guide.find('"', marker);
  const std::size_t close = open == std::string::npos ? open : guide.find('"', open + 1);
  if (close == std::string::npos) return {};
  return guide.substr(open + 1, close - open - 1);
}

// The keys the guide names for typing a worked line ("C1", "G1"…): the line after the marker
// `<!-- guide-keys-<code> -->`, each text in backquotes one key, each word Enter one Enter; none
// when the guide names none.
inline std::vector<std::string> guideKeys(const std::string& code) {
  const std::string guide = guideText();
  const std::string marker = "<!-- guide-keys-" + code + " -->";
  std::size_t at = guide.find(marker);
  if (at == std::string::npos) return {};
  at = guide.find_first_not_of(" \n", at + marker.size());
  const std::string line = at == std::string::npos ? std::string() : guide.substr(at, guide.find('\n', at) - at);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '`') {
      const std::size_t close = line.find('`', i + 1);
      if (close == std::string::npos) break;
      keys.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (line.compare(i, 5, "Enter") == 0) {
      keys.emplace_back("Enter");
      i += 5;
    } else {
      ++i;
    }
  }
  return keys;
}

}  // namespace tests
