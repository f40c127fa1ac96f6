// The engine (calculation, checks, codecs, schema, the platform layers) stays free of Qt and of
// the control layer, so it runs the same under a batch program and in tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct EngineArea {
  const char* folder;
  bool recursive;  // false: only the files directly in the folder (its sub-folders are other libraries)
};

// Folders whose libraries are engine code. Screen libraries live in their own sub-folders.
const EngineArea kEngine[] = {
    {"platform", true},
    {"estimator/data", true},
    {"estimator/shell", false},
    {"estimator/shell/run", true},
    {"estimator/shell/lookups", true},
    {"estimator/shell/menus", true},
    {"estimator/shell/element_names", true},
    {"estimator/shell/guide", true},
    {"estimator/shell/records", true},
    {"estimator/project", false},
    {"estimator/project/upgrade", true},
    {"estimator/project/manager", false},
    {"estimator/project/standards_copy", true},
    {"estimator/project/new_project", false},
    {"estimator/project/header", false},
    {"planeditor/commands", true},
    {"planeditor/model", true},
};

bool isSource(const fs::path& p) {
  const auto e = p.extension();
  return e == ".h" || e == ".cpp";
}

std::vector<std::string> offendingIncludes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string inc = m[1];
    const bool qt = inc.rfind("Q", 0) == 0 || inc.rfind("qt", 0) == 0;
    const bool ui = inc.rfind("ui/", 0) == 0 || inc.find("ui_bridge/") != std::string::npos;
    if (qt || ui) out.push_back(inc);
  }
  return out;
}

}  // namespace

TEST(CodeLayout, EngineIncludesNeitherQtNorTheControlLayer) {
  const fs::path root = VUDADI_SOURCE_DIR;
  int checked = 0;
  for (const EngineArea& area : kEngine) {
    const fs::path dir = root / area.folder;
    if (!fs::is_directory(dir)) continue;
    auto check = [&](const fs::path& p) {
      if (!isSource(p)) return;
      ++checked;
      for (const std::string& inc : offendingIncludes(p))
        ADD_FAILURE() << fs::relative(p, root).string() << " includes " << inc;
    };
    if (area.recursive) {
      for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) check(e.path());
    } else {
      for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) check(e.path());
    }
  }
  EXPECT_GT(checked, 50);
}
