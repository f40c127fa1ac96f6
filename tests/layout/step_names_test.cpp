// The plan editor's commands name their steps: each multi-step command gives its steps an enum
// of its own and the code says `step_ == kSecondCorner`, never `step_ == 1`. A bare number says
// nothing to the next reader and silently changes meaning when a step is added. The step is the
// base command's `step_`; a command declaring its own hides it from the base and its hooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// The line without its comment (a "//" inside a string is rare enough in these files).
std::string code(const std::string& line) {
  const auto c = line.find("//");
  return c == std::string::npos ? line : line.substr(0, c);
}

// What is wrong with one source's steps: one text a fault, "file:line: what".
std::vector<std::string> stepFaults(const std::string& file, const std::string& text) {
  static const std::regex numbered(R"(\bstep_\s*(==|!=|<=|>=|<|>|\+=|-=|=)\s*-?\d)");
  static const std::regex numberedLeft(R"(\d\s*(==|!=|<=|>=|<|>)\s*step_\b)");
  static const std::regex counted(R"((\+\+|--)\s*step_\b|\bstep_\s*(\+\+|--))");
  static const std::regex declared(R"(^\s*(int|short|long|unsigned|std::\w+)\s+step_\b)");
  static const std::regex stepSwitch(R"(\bswitch\s*\(\s*step_\s*\))");
  static const std::regex numberedCase(R"(\bcase\s+-?\d+\s*:)");
  const bool base = file == "planeditor/commands/command.h";
  std::vector<std::string> faults;
  std::istringstream in(text);
  std::string line;
  int depth = 0;           // braces open inside a switch on the step
  bool inSwitch = false;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string c = code(line);
    const std::string at = file + ":" + std::to_string(n) + ": ";
    if (std::regex_search(c, numbered) || std::regex_search(c, numberedLeft) || std::regex_search(c, counted))
      faults.push_back(at + "a bare step number");
    if (!base && std::regex_search(c, declared)) faults.push_back(at + "a step_ of its own hides the command's");
    if (!inSwitch && std::regex_search(c, stepSwitch)) {
      inSwitch = true;
      depth = 0;
    }
    if (inSwitch) {
      if (std::regex_search(c, numberedCase)) faults.push_back(at + "a bare step number in a case");
      for (const char ch : c) {
        if (ch == '{') ++depth;
        if (ch == '}' && --depth == 0) inSwitch = false;
      }
    }
  }
  return faults;
}

struct Case {
  const char* name;
  const char* text;
  std::size_t faults;
};

// The checker itself, on small sources: what it refuses and what it lets pass.
TEST(StepNames, TheCheckerRefusesBareNumbersAndOwnSteps) {
  const Case cases[] = {
      {"compared", "  if (step_ == 1) return;\n", 1},
      {"compared unequal", "  if (step_ != 2) return;\n", 1},
      {"number first", "  if (0 == step_) return;\n", 1},
      {"set", "    step_ = 0;\n", 1},
      {"counted up", "    ++step_;\n", 1},
      {"own step", "  int step_ = 0;\n", 2},
      {"case in a switch on the step", "  switch (step_) {\n    case 1:\n      break;\n  }\n", 1},
      {"named compared", "  if (step_ == kSecondCorner) return;\n", 0},
      {"named set", "    step_ = kFirstStep;\n", 0},
      {"another counter", "    if (count_ == 0) ++steps;\n", 0},
      {"in a comment", "  // step_ = 1 picks the corner\n", 0},
      {"case of another switch", "  switch (button) {\n    case 1:\n      break;\n  }\n", 0},
      {"named case", "  switch (step_) {\n    case kGathered: {\n      break;\n    }\n  }\n  switch (b) {\n    case 2: break;\n  }\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(stepFaults("planeditor/commands/x.cpp", c.text).size(), c.faults) << c.name;
  // The base command holds the one step_.
  EXPECT_TRUE(stepFaults("planeditor/commands/command.h", "  int step_ = kFirstStep;\n").empty());
}

TEST(StepNames, EveryPlanEditorCommandNamesItsSteps) {
  const fs::path root = VUDADI_SOURCE_DIR;
  std::vector<std::string> faults;
  int files = 0;
  std::map<std::string, int> filesIn;  // the sub-folder of planeditor/commands ("" for its own files)
  for (const auto& e : fs::recursive_directory_iterator(root / "planeditor" / "commands")) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    const fs::path below = fs::relative(e.path(), root / "planeditor" / "commands");
    ++filesIn[std::distance(below.begin(), below.end()) > 1 ? below.begin()->generic_string() : std::string()];
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    for (auto& f : stepFaults(fs::relative(e.path(), root).generic_string(), text.str())) faults.push_back(std::move(f));
  }
  EXPECT_GT(files, 50);
  // The families whose commands run steps of their own are walked too, not the top folder alone.
  for (const char* family : {"", "calc", "earthwork", "edit", "file", "grid", "kubun", "place", "property", "reference", "window"})
    EXPECT_GT(filesIn[family], 0) << "planeditor/commands/" << family << " was not read";
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
