// The documents stay findable and true to the tree: docs/README.md lists every document of docs/
// once (an entry "- name.md: ..."), and every project path a document names is there. A path may
// name a file without its ending (estimator/standards/standards_record for its .h and .cpp) or
// the start of a family of names (tests/fixtures/screens/offscreen_); build outputs are named
// under build/, which the check leaves alone. And no document calls a thing not built but for the
// gaps README's "What it does not do" lists.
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

// The gaps README lists, each by a mark its bullet holds and a document names wherever it calls
// that thing not built. A gap closed leaves the table with its bullet.
const std::vector<std::string> kGapMarks = {".jwc", ".Q22", "component"};

// The bullets of README's "What it does not do", each with its continuation lines.
std::vector<std::string> readmeGaps(const std::vector<std::string>& readme) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : readme) {
    if (line.starts_with("## ")) {
      in = line == "## What it does not do";
      continue;
    }
    if (!in) continue;
    if (line.starts_with("- ")) out.push_back(line);
    else if (line.starts_with("  ") && !out.empty()) out.back() += " " + line;
  }
  return out;
}

// Lines (1-based) that call something not built without naming a gap README lists; a statement
// may wrap, so the next line counts with its line.
std::vector<std::size_t> unnamedGapLines(const std::vector<std::string>& lines) {
  const std::regex notBuilt(R"(not (yet )?built|still to come|未実装)", std::regex::icase);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_search(lines[i], notBuilt)) continue;
    const std::string near = lines[i] + " " + (i + 1 < lines.size() ? lines[i + 1] : "");
    bool named = false;
    for (const std::string& mark : kGapMarks) named = named || near.find(mark) != std::string::npos;
    if (!named) out.push_back(i + 1);
  }
  return out;
}

TEST(DocsMap, TheReadmeListsEachGapOnceByItsMark) {
  const auto gaps = readmeGaps(linesOf(kRoot / "README.md"));
  EXPECT_EQ(gaps.size(), kGapMarks.size()) << "README's \"What it does not do\" and the gaps known here differ";
  for (const std::string& mark : kGapMarks) {
    int holding = 0;
    for (const std::string& gap : gaps) holding += gap.find(mark) != std::string::npos;
    EXPECT_EQ(holding, 1) << "the gap marked " << mark << " is in " << holding << " of README's gap lines";
  }
}

TEST(DocsMap, NoDocumentCallsABuiltThingNotBuilt) {
  for (const fs::path& doc : documents())
    for (std::size_t line : unnamedGapLines(linesOf(doc)))
      ADD_FAILURE() << fs::relative(doc, kRoot).string() << ":" << line
                    << " calls something not built that README's \"What it does not do\" does not list";
}

TEST(DocsMap, ANotBuiltLineMustNameAReadmeGap) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::size_t> caught;
  };
  const Case cases[] = {
      {{"The master screens are not built yet."}, {1}},
      {{"Not built: the export to 2.2 (a \".Q22\" file)."}, {}},
      {{"The reader of JW_CAD drawings is not built: their", "layout (.jwc) is published only in print."}, {}},
      {{"The WZ screen is still to come."}, {1}},
      {{"ok", "未実装の画面"}, {2}},
      {{"the sanitizer folder (not measured this time)"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(unnamedGapLines(c.lines), c.caught) << c.lines.front();
}

}  // namespace
