#pragma once
// Splitting the earthwork files' texts for the tests: lines at CR LF, fields at tabs.
#include <string>
#include <vector>

namespace tests::soil_text {

inline std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (const char ch : line) {
    if (ch == '\t')
      out.emplace_back();
    else
      out.back() += ch;
  }
  return out;
}

// The lines of a text whose every line ends with CR LF.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace tests::soil_text
