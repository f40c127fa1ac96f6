// The documents stay findable and true to the tree: docs/README.md lists every document of docs/
// once (an entry "- name.md: ..."), and every project path a document names is there. A path may
// name a file without its ending (estimator/standards/standards_record for its .h and .cpp) or
// the start of a family of names (tests/fixtures/screens/offscreen_); build outputs are named
// under build/, which the check leaves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot(VUDADI_SOURCE_DIR);

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// As it stands, or as the start of a name in its folder.
bool pathExists(const std::string& path) {
  const fs::path p = kRoot / path;
  if (fs::exists(p)) return true;
  const fs::path folder = p.parent_path();
  if (!fs::is_directory(folder)) return false;
  const std::string stem = p.filename().string();
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(stem)) return true;
  return false;
}

std::vector<fs::path> documents() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kRoot / "docs"))
    if (entry.path().extension() == ".md") out.push_back(entry.path());
  out.push_back(kRoot / "README.md");
  out.push_back(kRoot / "estimator/data/README.md");
  return out;
}

TEST(DocsMap, ListsEveryDocumentOnce) {
  std::map<std::string, int> listed;
  const std::regex entry(R"(^- ([^\s:,]+\.md):)");
  for (const std::string& line : linesOf(kRoot / "docs/README.md")) {
    std::smatch m;
    if (std::regex_search(line, m, entry)) ++listed[m[1].str()];
  }
  for (const auto& [name, count] : listed) {
    EXPECT_EQ(count, 1) << name << " is listed " << count << " times";
    EXPECT_TRUE(fs::exists(kRoot / "docs" / name)) << "the map lists " << name << ", which is not there";
  }
  for (const auto& entry : fs::directory_iterator(kRoot / "docs")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".md" || name == "README.md") continue;
    EXPECT_TRUE(listed.count(name)) << "docs/README.md does not list " << name;
  }
}

TEST(DocsMap, EveryPathADocumentNamesIsThere) {
  // A path of the tree: one of its top folders, then at least one more part.
  const std::regex path(
      R"((?:^|[^\w./-])((?:estimator|planeditor|platform|ui|view3d|tests|bench|scripts|docs|cmake)/[\w./-]*[\w/]))");
  for (const fs::path& doc : documents()) {
    const auto lines = linesOf(doc);
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), path), end; it != end; ++it) {
        std::string p = (*it)[1].str();
        while (!p.empty() && p.back() == '.') p.pop_back();
        EXPECT_TRUE(pathExists(p)) << fs::relative(doc, kRoot).string() << ":" << i + 1 << " names " << p
                                   << ", which is not in the tree";
      }
  }
}

}  // namespace
