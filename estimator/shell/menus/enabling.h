#pragma once
// BtnEnabledCTL of the main frame as data: which menus, tool buttons and simple-mode panel
// buttons are visible and usable for the screens and jobs open at the moment. The frame calls
// it with an enabling code and a flag (1 right after a screen or job opened, 0 while a screen
// closes, the closing screen still loaded; the empty code to refresh) and applies the result
// to its controls by name; controls the result leaves out keep the state they had.
//
// The decision runs in three steps, each a table below in enabling.cpp:
//   1. the input mode's visibility (simple or detailed);
//   2. the classes of what is open, from the loaded forms and from the code;
//   3. the enabled states of each class's block, applied in a fixed order (Nothing open,
//      Overview, Editing, Errors, Plan editor, Job, Print), each later block overriding the
//      cells it sets; then, in switch mode, the print screen itself.
// No database, no state between calls.
//
// Control names: toolbar keys ("btnA1", "btnCulc" ...), menu items ("mnu_B1", "mnu_KEISAN" ...),
// the panel buttons as "SSCommand1(0)" ... "SSCommand1(21)", the areas "EasyPic" and "Picture2".
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::shell::menus {

enum class ScreenClass {
  NothingOpen,        // neither an overview nor an editing screen is open
  Overview,           // an overview or the combined overview
  Editing,            // a storey table, standards menu, list or take-off screen
  List,               // a list or storey screen (plan output and plan editor are refused)
  TakeOff,            // a take-off the plan import writes into (plan import is refused)
  Errors,             // the error list
  PlanEditor,         // the plan editor runs
  Job,                // a modal job ("ZZ" with the flag 1)
  Print,              // switch mode: the print screen or "ZZZ"
  PrintScreenLoaded,  // switch mode: the print screen is loaded
};
inline constexpr std::size_t kScreenClassCount = 10;
using ClassSet = std::bitset<kScreenClassCount>;
inline bool has(const ClassSet& s, ScreenClass c) { return s.test(static_cast<std::size_t>(c)); }

struct EnablingInput {
  std::string code;  // compared exactly: "G1", "L2", "H11A", "ERR", "HE", "ZZ", "ZZZ", "" ...
  int flag = 1;      // 1 opened, 0 closing; any other value derives no class
  std::vector<std::string> loadedForms;  // names of all loaded forms, any case
  bool simpleMode = false;
  bool planEditorRunning = false;  // PlanEditorRunning
  bool switchMode = false;         // SwitchMode
  bool previewOpen = false;        // PreviewOpen
};

struct EnablingResult {
  ClassSet classes;
  std::map<std::string, bool, std::less<>> visible;  // visibility set by the input mode
  std::string mnuB1Caption;                          // "物件概要" or "物件概要１"
  std::map<std::string, bool, std::less<>> enabled;  // controls the blocks set
  std::optional<bool> printScreenEnabled;            // Frm_Print, when it is to be set

  // The state set for a control, or nothing when this call leaves it as it was.
  std::optional<bool> enabledState(std::string_view control) const;
  std::optional<bool> visibleState(std::string_view control) const;
};

// The classes of what is open, without the rest of the decision.
ClassSet deriveClasses(const EnablingInput& in);

// The whole decision.
EnablingResult BtnEnabledCTL(const EnablingInput& in);

// Every control name the enabling tables set, in table order (for the frame to check that its
// action registry knows each of them).
std::vector<std::string> enablingControlNames();

}  // namespace estimator::shell::menus
