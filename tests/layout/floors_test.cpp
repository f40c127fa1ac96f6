// Every include runs down the floors of docs/architecture.md ("Layering"): a source includes
// headers of its own floor or of floors below it, never above, and the library folders include
// each other without a cycle. The three programs stand side by side on ui and platform and
// include nothing of each other. This is the twin of the engine test beside it: that one keeps
// Qt out of the engine, this one keeps the arrows pointing down.
//
// A path's floor is that of the longest row of the table that holds it; a library folder
// without a row stops the test, so a new area is given its floor the day it appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTestsOnly = 100;  // above every floor: only tests include it

struct Row {
  const char* folder;
  int floor;
};

// The table of docs/architecture.md, "Layering". Keep the two the same.
constexpr Row kFloors[] = {
    {"platform", 0},
    {"ui", 1},
    {"ui/testing", kTestsOnly},
    {"tests", kTestsOnly},
    // the estimating program
    {"estimator/data", 2},
    {"estimator/shell", 2},
    {"estimator/plan_link", 3},
    {"estimator/project", 4},
    {"estimator/plan_link/screens", 4},
    {"estimator/viewer", 3},
    {"estimator/viewer/screens", 4},
    {"estimator/standards", 5},
    {"estimator/lists", 6},
    {"estimator/takeoff", 7},
    {"estimator/checks", 8},
    {"estimator/earthwork", 8},
    {"estimator/calc", 9},
    {"estimator/output", 10},
    {"estimator/app", 11},
    // the plan editor
    {"planeditor/model/start", 2},
    {"planeditor/model/member", 3},
    {"planeditor/model", 4},
    {"planeditor/model/grid", 5},
    {"planeditor/model/plan_files", 6},
    {"planeditor/model/earthwork", 6},
    {"planeditor/properties", 6},
    {"planeditor/properties/screens", 8},
    {"planeditor/calc", 6},
    {"planeditor/commands", 7},
    {"planeditor/commands/earthwork", 7},
    {"planeditor/views/drawing", 8},
    {"planeditor/views/plan3d", 8},
    {"planeditor/properties/earthwork/screens", 8},
    {"planeditor/shell", 9},
    {"planeditor/app", 10},
    // the 3D view
    {"view3d/scene", 2},
    {"view3d/interaction", 3},
    {"view3d", 3},
    {"view3d/viewer", 4},
};

constexpr const char* kPrograms[] = {"estimator", "planeditor", "view3d"};

// The one arrow allowed between programs: the plan 3D view hosts the 3D view's control.
struct Crossing {
  const char* from;
  const char* to;
};
constexpr Crossing kCrossings[] = {{"planeditor/views/plan3d", "view3d"}};

bool within(const std::string& path, const std::string& folder) {
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::optional<Row> rowOf(const std::string& path) {
  std::optional<Row> best;
  for (const Row& r : kFloors)
    if (within(path, r.folder) && (!best || std::string(r.folder).size() > std::string(best->folder).size())) best = r;
  return best;
}

std::string programOf(const std::string& path) {
  for (const char* p : kPrograms)
    if (within(path, p)) return p;
  return {};
}

// An include crosses from one program into another (other than by an allowed crossing).
bool crossesPrograms(const std::string& from, const std::string& to) {
  const std::string a = programOf(from), b = programOf(to);
  if (a.empty() || b.empty() || a == b) return false;
  for (const Crossing& c : kCrossings)
    if (within(from, c.from) && within(to, c.to)) return false;
  return true;
}

std::vector<std::string> libraryFolders() {
  std::vector<std::string> out;
  std::ifstream in(fs::path(VUDADI_BINARY_DIR) / "layout" / "folders.txt");
  std::string kind, path;
  while (in >> kind >> path)
    if (kind != "program") out.push_back(path);
  return out;
}

std::string ownerOf(const std::vector<std::string>& folders, const std::string& path) {
  std::string best;
  for (const std::string& f : folders)
    if (path.rfind(f + "/", 0) == 0 && f.size() > best.size()) best = f;
  return best;
}

struct Include {
  std::string file;  // below the source root
  int line = 0;
  std::string target;
};

// Every include of the tree's sources that names a file of the tree.
std::vector<Include> treeIncludes() {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  const fs::path root = VUDADI_SOURCE_DIR;
  std::vector<Include> out;
  for (const char* top : {"platform", "ui", "estimator", "planeditor", "view3d"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      if (!e.is_regular_file()) continue;
      const auto ext = e.path().extension();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string file = fs::relative(e.path(), root).generic_string();
      std::ifstream in(e.path());
      std::string text;
      for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!std::regex_search(text, m, include)) continue;
        const std::string target = m[1];
        if (rowOf(target) || !programOf(target).empty()) out.push_back({file, n, target});
      }
    }
  }
  return out;
}

const std::vector<Include>& includes() {
  static const std::vector<Include> all = treeIncludes();
  return all;
}

std::string where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

}  // namespace

TEST(Floors, EveryLibraryFolderHasAFloor) {
  const auto folders = libraryFolders();
  ASSERT_GT(folders.size(), 50u) << "the build's record of folders is missing";
  for (const std::string& f : folders) EXPECT_TRUE(rowOf(f)) << f << " has no floor in the table (docs/architecture.md)";
}

TEST(Floors, EveryIncludeRunsDownOrLevel) {
  int checked = 0;
  for (const Include& i : includes()) {
    ++checked;
    const auto from = rowOf(i.file);
    const auto to = rowOf(i.target);
    if (!from) {
      ADD_FAILURE() << i.file << " lies in no floor of the table";
      continue;
    }
    if (crossesPrograms(i.file, i.target))
      ADD_FAILURE() << where(i) << ": one program includes another";
    else if (!to)
      ADD_FAILURE() << where(i) << ": " << i.target << " lies in no floor of the table";
    else if (to->floor > from->floor)
      ADD_FAILURE() << where(i) << ": up from " << from->folder << " (floor " << from->floor << ") to " << to->folder
                    << (to->floor == kTestsOnly ? " (tests only)" : " (floor " + std::to_string(to->floor) + ")");
  }
  EXPECT_GT(checked, 1000);
}

TEST(Floors, LibraryFoldersIncludeEachOtherWithoutACycle) {
  const auto folders = libraryFolders();
  std::map<std::string, std::map<std::string, const Include*>> arrows;  // folder -> folder -> one include
  for (const Include& i : includes()) {
    const std::string a = ownerOf(folders, i.file), b = ownerOf(folders, i.target);
    if (!a.empty() && !b.empty() && a != b) arrows[a].emplace(b, &i);
  }
  // Depth-first; a folder met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::set<std::string> reported;
  std::function<void(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    for (const auto& [next, inc] : arrows[f]) {
      if (state[next] == 1) {
        const auto start = std::find(path.begin(), path.end(), next);
        std::string text;
        for (auto it = start; it != path.end(); ++it) {
          const std::string& to = (it + 1 == path.end()) ? next : *(it + 1);
          text += "\n  " + where(*arrows[*it][to]);
        }
        if (reported.insert(next + ">" + f).second) ADD_FAILURE() << "folder cycle through " << next << ":" << text;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[f] = 2;
  };
  for (const auto& [f, _] : arrows)
    if (state[f] == 0) visit(f);
}

// The rule itself: the longest row decides, ui/testing is for tests only, programs stay apart.
TEST(Floors, ALongerRowDecidesAndProgramsStayApart) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  } const cases[] = {
      {"estimator/calc/a.cpp", "estimator/checks/a.h", true},
      {"estimator/checks/a.cpp", "estimator/calc/a.h", false},
      {"estimator/project/a.cpp", "estimator/project/header/a.h", true},
      {"estimator/shell/a.cpp", "estimator/data/a.h", true},
      {"ui/grid/a.cpp", "ui/testing/a.h", false},
      {"estimator/app/a.cpp", "tests/support/a.h", false},
      {"planeditor/model/member/a.h", "planeditor/model/a.h", false},
      {"planeditor/model/member/a.h", "planeditor/model/start/a.h", true},
      {"view3d/viewer/a.h", "view3d/interaction/a.h", true},
      {"planeditor/shell/a.cpp", "estimator/shell/a.h", false},
      // Only the plan 3D view includes the 3D view, and nothing of the 3D view the plan editor.
      {"planeditor/views/plan3d/a.cpp", "view3d/zav3d_ctrl.h", true},
      {"planeditor/views/plan3d/scene/a.cpp", "view3d/scene/a.h", true},
      {"planeditor/shell/a.cpp", "view3d/zav3d_ctrl.h", false},
      {"planeditor/views/drawing/a.h", "view3d/scene/a.h", false},
      {"planeditor/commands/a.cpp", "view3d/interaction/a.h", false},
      {"view3d/a.cpp", "planeditor/views/plan3d/a.h", false},
      {"planeditor/shell/a.cpp", "planeditor/views/plan3d/a.h", true},
      {"planeditor/views/plan3d/a.cpp", "estimator/shell/a.h", false},
      // The earthwork's folders: the engine beside the plan editor's, its screens above it.
      {"planeditor/commands/earthwork/a.cpp", "planeditor/commands/place/placement_command.h", true},
      {"planeditor/commands/earthwork/a.cpp", "planeditor/model/earthwork/a.h", true},
      {"planeditor/model/earthwork/a.cpp", "planeditor/commands/a.h", false},
      {"planeditor/properties/earthwork/screens/a.cpp", "planeditor/commands/earthwork/a.h", true},
      {"estimator/earthwork/a.cpp", "estimator/takeoff/a.h", true},
      {"estimator/takeoff/a.cpp", "estimator/earthwork/a.h", false},
  };
  for (const Case& c : cases) {
    const bool allowed = !crossesPrograms(c.from, c.to) && rowOf(c.to)->floor <= rowOf(c.from)->floor;
    EXPECT_EQ(allowed, c.allowed) << c.from << " -> " << c.to;
  }
}
