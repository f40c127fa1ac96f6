// Every include runs down the floors of docs/architecture.md ("Layering"): a source includes
// headers of its own floor or of floors below it, never above, and the library folders include
// each other without a cycle. The three programs stand side by side on ui and platform and
// include nothing of each other. This is the twin of the engine test beside it: that one keeps
// Qt out of the engine, this one keeps the arrows pointing down.
//
// The floors are read from the doc's table itself, so the doc and the test cannot tell two
// stories. A path's floor is that of the longest row of the table that holds it; a library
// folder without a row stops the test, so a new area is given its floor the day it appears.
// Inside ui, one library over its folders, the folders keep an order of their own the same way
// ("Inside ui").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTestsOnly = 100;  // above every floor: only tests include it

struct Row {
  std::string folder;
  int floor;
};
using Floors = std::vector<Row>;

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") + 1 - b);
}

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line.substr(1));  // past the leading "|"
  for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trimmed(cell));
  if (!cells.empty() && cells.back().empty() && line.back() == '|') cells.pop_back();
  return cells;
}

// The first table under a heading of the doc (the libraries' under "## Layering", ui's folders'
// under "### Inside ui"), before the next heading: one line a floor, its first cell the floor
// ("0", "1" ... or "tests only"), each further cell the folders of one program on it,
// comma-separated. A folder may stand in several programs' cells of one floor, never on two
// floors. `error` says what is wrong with a table that cannot be read.
Floors readFloors(const std::string& doc, std::string& error, const std::string& heading = "## Layering") {
  std::istringstream in(doc);
  std::string line;
  while (std::getline(in, line) && trimmed(line) != heading) {
  }
  if (!in) {
    error = "no \"" + heading + "\" section";
    return {};
  }
  while (std::getline(in, line) && trimmed(line).rfind("| floor |", 0) != 0)
    if (trimmed(line).rfind("#", 0) == 0) break;
  if (!in || trimmed(line).rfind("| floor |", 0) != 0) {
    error = "no floors table under \"" + heading + "\"";
    return {};
  }
  Floors floors;
  std::map<std::string, int> seen;
  bool ruled = false;
  while (std::getline(in, line)) {
    line = trimmed(line);
    if (line.empty() || line[0] != '|') break;
    if (!ruled) {  // the line under the heading: |---|---|
      ruled = true;
      continue;
    }
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.empty()) continue;
    int floor = 0;
    if (cells[0] == "tests only") {
      floor = kTestsOnly;
    } else if (!cells[0].empty() && std::all_of(cells[0].begin(), cells[0].end(), [](char c) { return c >= '0' && c <= '9'; })) {
      floor = std::stoi(cells[0]);
    } else {
      error = "the floor \"" + cells[0] + "\" is neither a number nor \"tests only\"";
      return {};
    }
    for (std::size_t c = 1; c < cells.size(); ++c) {
      std::stringstream folders(cells[c]);
      for (std::string folder; std::getline(folders, folder, ',');) {
        folder = trimmed(folder);
        if (folder.empty()) continue;
        const auto [it, added] = seen.emplace(folder, floor);
        if (added)
          floors.push_back({folder, floor});
        else if (it->second != floor) {
          error = folder + " stands on two floors";
          return {};
        }
      }
    }
  }
  if (floors.empty()) error = "the floors table is empty";
  return floors;
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Floors readFloorsFile(const fs::path& doc, const std::string& heading = "## Layering") {
  std::string error;
  Floors floors = readFloors(fileText(doc), error, heading);
  if (!error.empty()) ADD_FAILURE() << doc << ": " << error;
  return floors;
}

// The table of docs/architecture.md, "Layering".
const Floors& docFloors() {
  static const Floors floors = readFloorsFile(fs::path(VUDADI_SOURCE_DIR) / "docs" / "architecture.md");
  return floors;
}

// The order of ui's folders inside its one library, docs/architecture.md "Inside ui".
const Floors& uiFloors() {
  static const Floors floors = readFloorsFile(fs::path(VUDADI_SOURCE_DIR) / "docs" / "architecture.md", "### Inside ui");
  return floors;
}

constexpr const char* kPrograms[] = {"estimator", "planeditor", "view3d"};

// The one arrow allowed between programs: the plan editor hosts the 3D view's control and
// feeds its scene, so it may include view3d, view3d/scene and view3d/interaction; the 3D
// viewer program (view3d/viewer) stays apart, and view3d includes nothing of the plan editor.
struct Crossing {
  const char* from;
  const char* to;
  const char* except;  // a folder of `to` the crossing does not reach
};
constexpr Crossing kCrossings[] = {{"planeditor", "view3d", "view3d/viewer"}};

bool within(const std::string& path, const std::string& folder) {
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

std::optional<Row> rowOf(const Floors& floors, const std::string& path) {
  std::optional<Row> best;
  for (const Row& r : floors)
    if (within(path, r.folder) && (!best || r.folder.size() > best->folder.size())) best = r;
  return best;
}
std::optional<Row> rowOf(const std::string& path) { return rowOf(docFloors(), path); }

std::string programOf(const std::string& path) {
  for (const char* p : kPrograms)
    if (within(path, p)) return p;
  return {};
}

// An include crosses from one program into another (other than by the allowed crossing).
bool crossesPrograms(const std::string& from, const std::string& to) {
  const std::string a = programOf(from), b = programOf(to);
  if (a.empty() || b.empty() || a == b) return false;
  for (const Crossing& c : kCrossings)
    if (within(from, c.from) && within(to, c.to) && !within(to, c.except)) return false;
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

// Every include of the tree's sources, whatever it names.
std::vector<Include> allIncludes() {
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
        if (std::regex_search(text, m, include)) out.push_back({file, n, m[1]});
      }
    }
  }
  return out;
}

// The includes that name a file of the tree, by a table: a folder of a row or of a program.
std::vector<Include> treeIncludes(const Floors& floors) {
  static const std::vector<Include> all = allIncludes();
  std::vector<Include> out;
  for (const Include& i : all)
    if (rowOf(floors, i.target) || !programOf(i.target).empty()) out.push_back(i);
  return out;
}

const std::vector<Include>& includes() {
  static const std::vector<Include> tree = treeIncludes(docFloors());
  return tree;
}

std::string where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

// What is wrong with the tree's includes by a table: one text each.
std::vector<std::string> includeFaults(const Floors& floors) {
  std::vector<std::string> faults;
  for (const Include& i : treeIncludes(floors)) {
    const auto from = rowOf(floors, i.file);
    const auto to = rowOf(floors, i.target);
    if (!from)
      faults.push_back(i.file + " lies in no floor of the table");
    else if (crossesPrograms(i.file, i.target))
      faults.push_back(where(i) + ": one program includes another");
    else if (!to)
      faults.push_back(where(i) + ": " + i.target + " lies in no floor of the table");
    else if (to->floor > from->floor)
      faults.push_back(where(i) + ": up from " + from->folder + " (floor " + std::to_string(from->floor) + ") to " + to->folder +
                       (to->floor == kTestsOnly ? " (tests only)" : " (floor " + std::to_string(to->floor) + ")"));
  }
  return faults;
}

// The library folders a table gives no floor.
std::vector<std::string> foldersWithoutFloor(const Floors& floors) {
  std::vector<std::string> out;
  for (const std::string& f : libraryFolders())
    if (!rowOf(floors, f)) out.push_back(f);
  return out;
}

// The folders directly below ui/ whose sources the library ui compiles (ui/testing is a library
// of its own); "ui" itself for a source lying in ui/ alone.
std::vector<std::string> uiLibraryFolders() {
  const std::vector<std::string> libraries = libraryFolders();
  const fs::path root = VUDADI_SOURCE_DIR;
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root / "ui")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path file = fs::relative(e.path(), root);
    if (ownerOf(libraries, file.generic_string()) != "ui") continue;
    auto part = file.begin();
    const std::string top = (part++)->generic_string();
    const std::string next = part->generic_string();
    out.insert(std::next(part) == file.end() ? top : top + "/" + next);
  }
  return {out.begin(), out.end()};
}

// What is wrong with the includes between ui's folders by the table of their order: an include
// from one folder of the library into another that runs up, or a source or a target in no row.
// Includes that leave the library are the floors table's.
std::vector<std::string> uiIncludeFaults(const Floors& ui, const std::vector<Include>& includes) {
  const std::vector<std::string> libraries = libraryFolders();
  std::vector<std::string> faults;
  for (const Include& i : includes) {
    if (ownerOf(libraries, i.file) != "ui" || ownerOf(libraries, i.target) != "ui") continue;
    const auto from = rowOf(ui, i.file);
    const auto to = rowOf(ui, i.target);
    if (!from)
      faults.push_back(i.file + " lies in no row of ui's folders");
    else if (!to)
      faults.push_back(where(i) + ": " + i.target + " lies in no row of ui's folders");
    else if (to->floor > from->floor)
      faults.push_back(where(i) + ": up from " + from->folder + " (floor " + std::to_string(from->floor) + ") to " + to->folder +
                       " (floor " + std::to_string(to->floor) + ")");
  }
  return faults;
}

// The cycles of the arrows between folders, a file's folder being the longest of `folders` that
// holds it: one text each, naming an include of every arrow on it.
std::vector<std::string> folderCycles(const std::vector<std::string>& folders, const std::vector<Include>& includes) {
  std::map<std::string, std::map<std::string, const Include*>> arrows;  // folder -> folder -> one include
  for (const Include& i : includes) {
    const std::string a = ownerOf(folders, i.file), b = ownerOf(folders, i.target);
    if (!a.empty() && !b.empty() && a != b) arrows[a].emplace(b, &i);
  }
  // Depth-first; a folder met again while still on the path closes a cycle.
  std::vector<std::string> out;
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
        if (reported.insert(next + ">" + f).second) out.push_back("folder cycle through " + next + ":" + text);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[f] = 2;
  };
  std::vector<std::string> starts;
  for (const auto& [f, _] : arrows) starts.push_back(f);
  for (const std::string& f : starts)
    if (state[f] == 0) visit(f);
  return out;
}

}  // namespace

TEST(Floors, EveryLibraryFolderHasAFloor) {
  ASSERT_GT(libraryFolders().size(), 50u) << "the build's record of folders is missing";
  ASSERT_FALSE(docFloors().empty());
  for (const std::string& f : foldersWithoutFloor(docFloors()))
    ADD_FAILURE() << f << " has no floor in the table (docs/architecture.md)";
}

TEST(Floors, EveryIncludeRunsDownOrLevel) {
  ASSERT_FALSE(docFloors().empty());
  EXPECT_GT(includes().size(), 1000u);
  for (const std::string& fault : includeFaults(docFloors())) ADD_FAILURE() << fault;
}

TEST(Floors, LibraryFoldersIncludeEachOtherWithoutACycle) {
  for (const std::string& cycle : folderCycles(libraryFolders(), includes())) ADD_FAILURE() << cycle;
}

// ui's folders, one library, keep the order "Inside ui" gives them: every folder the library
// compiles has its row (and every row a folder of it), every include from one into another runs
// down or level, and they include each other without a cycle.
TEST(Floors, InsideUiEveryFolderHasItsPlaceAndIncludesRunDown) {
  ASSERT_FALSE(uiFloors().empty());
  const std::vector<std::string> compiled = uiLibraryFolders();
  ASSERT_GT(compiled.size(), 5u);
  for (const std::string& f : compiled)
    EXPECT_TRUE(rowOf(uiFloors(), f)) << f << " has no row in \"Inside ui\" (docs/architecture.md)";
  for (const Row& r : uiFloors())
    EXPECT_NE(std::find(compiled.begin(), compiled.end(), r.folder), compiled.end())
        << "\"Inside ui\" names " << r.folder << ", which is no folder of the library ui";
  for (const std::string& fault : uiIncludeFaults(uiFloors(), includes())) ADD_FAILURE() << fault;
  std::vector<std::string> folders;
  for (const Row& r : uiFloors()) folders.push_back(r.folder);
  for (const std::string& cycle : folderCycles(folders, includes())) ADD_FAILURE() << cycle;
}

// The rule inside ui, and the circle it keeps out: before the refusal's box moved into input/ and
// the window rule into widgets/, keys asked the messages for its box and the messages sized it
// by the frame's rule, while the frame's screens stand on boxes that stand on keys.
TEST(Floors, InsideUiAnIncludeUpTheOrderFails) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  } const cases[] = {
      {"ui/input/a.cpp", "ui/keys/a.h", true},
      {"ui/keys/a.cpp", "ui/input/a.h", false},
      {"ui/services/a.cpp", "ui/widgets/a.h", true},
      {"ui/services/a.cpp", "ui/frame/a.h", false},
      {"ui/grid/a.cpp", "ui/input/a.h", true},
      {"ui/input/a.cpp", "ui/grid/a.h", false},
      {"ui/frame/a.cpp", "ui/services/a.h", true},
      {"ui/count_calculator/a.cpp", "ui/grid/a.h", true},
      {"ui/widgets/a.cpp", "ui/keys/a.h", true},  // level
      {"ui/grid/a.cpp", "ui/frame/a.h", false},
      {"estimator/shell/a.cpp", "ui/frame/a.h", true},  // outside ui the floors table decides
  };
  for (const Case& c : cases) {
    const bool allowed = uiIncludeFaults(uiFloors(), {{c.from, 1, c.to}}).empty();
    EXPECT_EQ(allowed, c.allowed) << c.from << " -> " << c.to;
  }

  const std::vector<Include> before = {
      {"ui/keys/refusal.cpp", 4, "ui/services/message_service.h"},
      {"ui/services/message_service.cpp", 12, "ui/frame/window_fit.h"},
      {"ui/frame/unfinished_entry.cpp", 4, "ui/input/text_box.h"},
      {"ui/input/text_box.cpp", 19, "ui/keys/refusal.h"},
  };
  EXPECT_EQ(uiIncludeFaults(uiFloors(), before),
            (std::vector<std::string>{
                "ui/keys/refusal.cpp:4 includes ui/services/message_service.h: up from ui/keys (floor 0) to ui/services (floor 1)",
                "ui/services/message_service.cpp:12 includes ui/frame/window_fit.h: up from ui/services (floor 1) to ui/frame (floor 4)"}));
  std::vector<std::string> folders;
  for (const Row& r : uiFloors()) folders.push_back(r.folder);
  const std::vector<std::string> cycles = folderCycles(folders, before);
  ASSERT_EQ(cycles.size(), 1u);
  for (const Include& i : before) EXPECT_NE(cycles[0].find(where(i)), std::string::npos) << where(i);
}

// The folders the doc's "## Layout" names: in its block, a line that begins with a name and "/"
// names a folder below the nearest line above it that begins further left.
std::vector<std::string> layoutFolders(const std::string& doc) {
  static const std::regex folderLine(R"(^( *)([a-z0-9_]+)/(\s|$))");
  std::istringstream in(doc);
  std::string line;
  while (std::getline(in, line) && line != "## Layout") {
  }
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
  }
  std::vector<std::string> out;
  std::vector<std::pair<std::size_t, std::string>> above;  // indent, path
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
    std::smatch m;
    if (!std::regex_search(line, m, folderLine)) continue;
    const std::size_t indent = m[1].length();
    while (!above.empty() && above.back().first >= indent) above.pop_back();
    const std::string path = (above.empty() ? "" : above.back().second + "/") + m[2].str();
    above.emplace_back(indent, path);
    out.push_back(path);
  }
  return out;
}

// The doc's map of the tree has a line for every library folder and for no folder that is gone.
TEST(Floors, TheLayoutOfTheDocNamesEveryLibraryFolder) {
  const std::vector<std::string> named = layoutFolders(fileText(fs::path(VUDADI_SOURCE_DIR) / "docs" / "architecture.md"));
  ASSERT_GT(named.size(), 100u) << "no \"## Layout\" block read";
  const std::set<std::string> names(named.begin(), named.end());
  for (const std::string& f : libraryFolders())
    EXPECT_TRUE(names.count(f)) << f << " has no line in the Layout of docs/architecture.md";
  for (const std::string& f : named)
    EXPECT_TRUE(fs::is_directory(fs::path(VUDADI_SOURCE_DIR) / f)) << "the Layout names " << f << ", which is no folder";
  EXPECT_EQ(names.size(), named.size()) << "a folder has two lines";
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
      // The plan editor hosts the 3D view's control and feeds its scene; the 3D viewer program
      // stays apart, and nothing of the plan editor is included by the 3D view.
      {"planeditor/views/view3d/a.cpp", "view3d/scene/a.h", true},
      {"planeditor/views/view3d/a.cpp", "view3d/interaction/a.h", true},
      {"planeditor/shell/view3d/a.cpp", "view3d/zav3d_ctrl.h", true},
      {"planeditor/commands/a.cpp", "view3d/interaction/a.h", true},
      {"planeditor/views/drawing/a.h", "view3d/scene/a.h", true},
      {"planeditor/shell/view3d/a.cpp", "view3d/viewer/a.h", false},
      {"planeditor/views/view3d/a.cpp", "view3d/viewer/scene_file.h", false},
      {"view3d/a.cpp", "planeditor/views/view3d/a.h", false},
      {"view3d/scene/a.cpp", "planeditor/model/a.h", false},
      {"planeditor/shell/a.cpp", "planeditor/views/view3d/a.h", true},
      {"planeditor/views/view3d/a.cpp", "estimator/shell/a.h", false},
      // The earthwork's folders: the engine beside the plan editor's, its screens above it.
      {"planeditor/commands/earthwork/a.cpp", "planeditor/commands/place/placement_command.h", true},
      {"planeditor/commands/earthwork/a.cpp", "planeditor/model/earthwork/a.h", true},
      {"planeditor/model/earthwork/a.cpp", "planeditor/commands/a.h", false},
      {"planeditor/properties/earthwork/screens/a.cpp", "planeditor/commands/earthwork/a.h", true},
      {"estimator/earthwork/a.cpp", "estimator/takeoff/a.h", true},
      {"estimator/takeoff/a.cpp", "estimator/earthwork/a.h", false},
      // The project manager takes the plan data sets from shell below it, never the plan link.
      {"estimator/project/operations/a.cpp", "estimator/shell/plan_sets/a.h", true},
      {"estimator/project/manager_dialogs/a.h", "estimator/plan_link/a.h", false},
      {"estimator/project/a.cpp", "estimator/plan_link/export/a.h", false},
      {"estimator/shell/plan_sets/a.cpp", "estimator/project/a.h", false},
      {"estimator/plan_link/screens/a.cpp", "estimator/project/screens/a.h", true},
      {"estimator/plan_link/a.cpp", "estimator/shell/plan_sets/a.h", true},
  };
  for (const Case& c : cases) {
    const bool allowed = !crossesPrograms(c.from, c.to) && rowOf(c.to)->floor <= rowOf(c.from)->floor;
    EXPECT_EQ(allowed, c.allowed) << c.from << " -> " << c.to;
  }
}

// The same checks over a doc whose table says otherwise than the tree: checks above calc (calc
// includes the checks' tables) and no row for the printed output. Both fail, naming the
// arrow and the folder, so a drift between the doc and the includes cannot pass.
TEST(Floors, ADocThatDisagreesWithTheIncludesFails) {
  const Floors wrong = readFloorsFile(fs::path(VUDADI_SOURCE_DIR) / "tests" / "layout" / "fixtures" / "checks_above_calc.md");
  ASSERT_FALSE(wrong.empty());
  EXPECT_EQ(rowOf(wrong, "estimator/calc/beam/a.h")->floor, 8);
  EXPECT_EQ(rowOf(wrong, "estimator/checks/a.h")->floor, 9);
  EXPECT_EQ(rowOf(wrong, "tests/support/a.h")->floor, kTestsOnly);

  const std::vector<std::string> faults = includeFaults(wrong);
  const auto upToChecks = std::count_if(faults.begin(), faults.end(), [](const std::string& f) {
    return f.rfind("estimator/calc/", 0) == 0 && f.find("up from estimator/calc (floor 8) to estimator/checks (floor 9)") != std::string::npos;
  });
  EXPECT_GT(upToChecks, 0) << "calc includes the checks, which the wrong doc puts above it";
  const auto unplaced = std::count_if(faults.begin(), faults.end(), [](const std::string& f) {
    return f.rfind("estimator/output/", 0) == 0 && f.find("lies in no floor of the table") != std::string::npos;
  });
  EXPECT_GT(unplaced, 0);
  const auto missing = foldersWithoutFloor(wrong);
  EXPECT_NE(std::find(missing.begin(), missing.end(), "estimator/output/print"), missing.end());

  // The doc itself agrees: the same checks find nothing there.
  EXPECT_TRUE(includeFaults(docFloors()).empty());
}

// Tables that cannot be read say why; a folder in several programs' cells of one floor is one row.
TEST(Floors, TheTableIsReadOrRefusedWithItsReason) {
  struct Case {
    const char* name;
    const char* doc;
    const char* error;  // "" when read
    std::size_t rows;
  } const cases[] = {
      {"read", "## Layering\n\n| floor | a | b |\n|---|---|---|\n| 0 | platform | platform |\n| 1 | ui, x/y | z |\n| tests only | tests | |\n\nafter\n| 9 | not | read |\n",
       "", 5},
      {"no section", "## Layout\n| floor | a |\n|---|---|\n| 0 | platform |\n", "no \"## Layering\" section", 0},
      {"no table", "## Layering\ntext\n## Next\n| floor | a |\n|---|---|\n| 0 | platform |\n", "no floors table under \"## Layering\"", 0},
      {"bad floor", "## Layering\n| floor | a |\n|---|---|\n| two | platform |\n", "the floor \"two\" is neither a number nor \"tests only\"", 0},
      {"two floors", "## Layering\n| floor | a | b |\n|---|---|---|\n| 0 | platform | ui |\n| 1 | ui | |\n", "ui stands on two floors", 0},
      {"empty", "## Layering\n| floor | a |\n|---|---|\n", "the floors table is empty", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const Floors floors = readFloors(c.doc, error);
    EXPECT_EQ(error, c.error);
    if (!*c.error) {
      EXPECT_EQ(floors.size(), c.rows);
    }
  }
}
