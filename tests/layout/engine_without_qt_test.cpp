// The engine (calculation, checks, codecs, schema, the platform layers) stays free of Qt and of
// the control layer, so it runs the same under a batch program and in tests.
//
// The folders come from the build's own record (layout/folders.txt, written at configuration
// from each library's declaration), so a new folder is checked as soon as it has a
// CMakeLists.txt. A header belongs to the deepest library folder that holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  std::string path;  // below the source root, "/"-separated
  bool qt = false;
};

struct Record {
  std::vector<Folder> folders;
  std::set<std::string> programFiles;  // a program's main, left out of its folder's library
};

Record readRecord() {
  Record out;
  std::ifstream in(fs::path(VUDADI_BINARY_DIR) / "layout" / "folders.txt");
  std::string kind, path;
  while (in >> kind >> path) {
    if (kind == "program")
      out.programFiles.insert(path);
    else
      out.folders.push_back({path, kind == "qt"});
  }
  return out;
}

// The library folder a source-root path lies in: the longest recorded folder that contains it.
std::optional<Folder> ownerOf(const std::vector<Folder>& folders, const std::string& path) {
  std::optional<Folder> best;
  for (const Folder& f : folders)
    if (path.rfind(f.path + "/", 0) == 0 && (!best || f.path.size() > best->path.size())) best = f;
  return best;
}

bool isSource(const fs::path& p) {
  const auto e = p.extension();
  return e == ".h" || e == ".cpp";
}

std::vector<std::string> offendingIncludes(const fs::path& file, const std::vector<Folder>& folders) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string inc = m[1];
    const bool qt = inc.rfind("Q", 0) == 0 || inc.rfind("qt", 0) == 0;
    const std::optional<Folder> owner = ownerOf(folders, inc);
    if (qt || (owner && owner->qt)) out.push_back(inc);
  }
  return out;
}

// The sources of one library folder: its files and those of sub-folders that are not libraries
// of their own.
void forEachSource(const fs::path& dir, const std::function<void(const fs::path&)>& f) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file() && isSource(e.path())) f(e.path());
    if (e.is_directory() && !fs::exists(e.path() / "CMakeLists.txt")) forEachSource(e.path(), f);
  }
}

const Record& fullRecord() {
  static const Record r = readRecord();
  return r;
}

const std::vector<Folder>& record() { return fullRecord().folders; }

}  // namespace

TEST(CodeLayout, TheBuildRecordsEngineAndQtFolders) {
  const auto has = [](const std::string& path, bool qt) {
    for (const Folder& f : record())
      if (f.path == path) return f.qt == qt;
    return false;
  };
  EXPECT_TRUE(has("platform/db", false));
  EXPECT_TRUE(has("estimator/project", false));
  EXPECT_TRUE(has("ui", true));
  EXPECT_TRUE(has("estimator/project/header/screens", true));
}

TEST(CodeLayout, EngineIncludesNeitherQtNorAQtLibrary) {
  const fs::path root = VUDADI_SOURCE_DIR;
  int checked = 0;
  for (const Folder& folder : record()) {
    if (folder.qt) continue;
    forEachSource(root / folder.path, [&](const fs::path& p) {
      if (fullRecord().programFiles.count(fs::relative(p, root).generic_string())) return;
      ++checked;
      for (const std::string& inc : offendingIncludes(p, record()))
        ADD_FAILURE() << fs::relative(p, root).string() << " includes " << inc;
    });
  }
  EXPECT_GT(checked, 50);
}

TEST(CodeLayout, AHeaderBelongsToTheDeepestFolderThatHoldsIt) {
  const std::vector<Folder> folders = {{"estimator/project", false}, {"estimator/project/header/screens", true}, {"ui", true}};
  struct Case {
    const char* include;
    const char* owner;  // "" none
  } const cases[] = {
      {"estimator/project/frame_context.h", "estimator/project"},
      {"estimator/project/header/storey_table.h", "estimator/project"},
      {"estimator/project/header/screens/frm_g7.h", "estimator/project/header/screens"},
      {"ui/grid/grid.h", "ui"},
      {"uix/a.h", ""},
      {"estimator/projects/a.h", ""},
  };
  for (const Case& c : cases) {
    const auto owner = ownerOf(folders, c.include);
    EXPECT_EQ(owner ? owner->path : std::string(), c.owner) << c.include;
  }
}

// The platform layers are engine code; the Qt libraries among them are named here (the drawing
// view, the report engine's painter side), and the engines under them stay engine.
TEST(CodeLayout, OnlyTheNamedPlatformLibrariesAreQt) {
  const std::set<std::string> qtFolders = {"platform/cad/view", "platform/report/qt"};
  for (const Folder& f : record()) {
    if (f.path.rfind("platform/", 0) != 0) continue;
    EXPECT_EQ(f.qt, qtFolders.count(f.path) == 1) << f.path;
  }
  const auto recorded = [](const std::string& path) {
    for (const Folder& f : record())
      if (f.path == path) return true;
    return false;
  };
  EXPECT_TRUE(recorded("platform/cad"));
  EXPECT_TRUE(recorded("platform/cad/view"));
  EXPECT_TRUE(recorded("platform/report/core"));
  EXPECT_TRUE(recorded("platform/report/qt"));
}
