/*
 * Checks which buttons and menus BtnEnabledCTL switches when a screen opens or closes. Each case
 * describes the event and the loaded forms in an EnablingInput, and the result is asked control by
 * control for on, off or no change. Simple mode, switch mode, a running plan editor and an open
 * preview alter the outcome, so small helpers build on a plain open or close event. Further tests
 * cover visibility by mode and the control tables themselves.
 */
#include "estimator/shell/menus/enabling.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

namespace estimator::shell::menus {
namespace {

// kUntouched means that the result holds no state for the control, which is different from
// switching it off.
constexpr int kOn = 1, kOff = 0, kUntouched = -1;

struct Expect {
  const char* control;
  int state;
};

// printScreen is compared in every case. Left at its default, it demands that the result says
// nothing about the print screen.
struct EnablingCase {
  const char* name;
  EnablingInput in;
  std::vector<Expect> enabled;
  std::optional<bool> printScreen = std::nullopt;
};
std::ostream& operator<<(std::ostream& os, const EnablingCase& c) { return os << c.name; }

// Flag 1 marks the event as an opening; the forms given here are those loaded at that moment,
// normally with the new one among them.
EnablingInput opened(std::string code, std::vector<std::string> forms) {
  EnablingInput in;
  in.code = std::move(code);
  in.flag = 1;
  in.loadedForms = std::move(forms);
  return in;
}
// The closing form may still be in the list. LastScreenClosingEnablesEverything closes L2 with
// Frm_L2 loaded and expects btnCulc on, so a form must not count as open during its own closing.
EnablingInput closing(std::string code, std::vector<std::string> forms) {
  EnablingInput in = opened(std::move(code), std::move(forms));
  in.flag = 0;
  return in;
}
// Overwrites all four mode fields, so flags not passed become false. The plan editor flag can
// still be true while code HE closes, and that case expects the editor's restrictions to be gone
// all the same.
EnablingInput with(EnablingInput in, bool simple, bool planEditor = false, bool switchMode = false,
                   bool preview = false) {
  in.simpleMode = simple;
  in.planEditorRunning = planEditor;
  in.switchMode = switchMode;
  in.previewOpen = preview;
  return in;
}

class Enabling : public testing::TestWithParam<EnablingCase> {};

TEST_P(Enabling, SetsTheControls) {
  const auto& c = GetParam();
  const auto r = BtnEnabledCTL(c.in);
  // Only the controls listed in a case are checked; a state given to another control goes
  // unnoticed here.
  for (const auto& e : c.enabled) {
    const auto got = r.enabledState(e.control);
    if (e.state == kUntouched)
      EXPECT_FALSE(got.has_value()) << e.control << " should keep its state";
    else
      EXPECT_EQ(got, std::optional<bool>(e.state == kOn)) << e.control;
  }
  EXPECT_EQ(r.printScreenEnabled, c.printScreen);
}

// The plan buttons depend on what is open. A list alone leaves btnCadIn on and turns btnCadOut and
// btnCadRun off; a take-off alone does the reverse; both together turn all three off. A running
// plan editor overrides this: with list L2 open, btnCadOut is on and the other two are off. Codes
// ZZ, ZZZ, HE and ERR stand for events other than an ordinary input screen.
const EnablingCase kCases[] = {
    {"Overview2OpenedLeavesOnlyItsOwnOverview",
     opened("G2", {"MDIFrm_MENU", "Frm_G2"}),
     {{"btnA2", kOn}, {"btnA1", kOff}, {"btnA6", kOff}, {"mnu_B2", kOn}, {"mnu_B1", kOff}, {"btnA7", kOff},
      {"btnB1", kOff}, {"btnZ9A", kOff}, {"btnCulc", kOff}, {"btnPrn", kOff}, {"btnMC", kOff}, {"btnCadIn", kOff},
      {"btnCadOut", kOff}, {"btnCadRun", kOff}, {"btnErr", kOn}, {"btnHP", kOn}, {"mnu_UsrView", kOn},
      {"mnu_WINDOW", kOn}, {"mnu_HELP", kOn}, {"mnu_Mode_Change", kOff}, {"btnDK", kUntouched},
      {"btnDXF", kUntouched}}},
    {"ColumnListOpened",
     opened("L2", {"Frm_L2"}),
     {{"btnA7", kOn}, {"btnC1", kOn}, {"btnB0", kOn}, {"btnC9", kOn}, {"btnA1", kOff}, {"btnCadOut", kOff},
      {"btnCadRun", kOff}, {"btnCadIn", kOn}, {"btnCulc", kOff}, {"btnPrn", kOff}, {"btnMC", kOff},
      {"mnu_HENSYUU", kOn}, {"mnu_GAIYOU", kOff}, {"mnu_file", kOff}, {"mnu_B1", kUntouched}}},
    {"ColumnTakeOffOpened",
     opened("H2", {"Frm_H2_Sub"}),
     {{"btnCadIn", kOff}, {"btnCadOut", kOn}, {"btnCadRun", kOn}}},
    {"ListAndTakeOffOpenRefuseAllPlanButtons",
     opened("H2", {"Frm_L2", "Frm_H2"}),
     {{"btnCadIn", kOff}, {"btnCadOut", kOff}, {"btnCadRun", kOff}}},
    {"LastScreenClosingEnablesEverything",
     closing("L2", {"Frm_L2"}),
     {{"btnCulc", kOn}, {"btnA1", kOn}, {"btnDK", kOn}, {"btnCadOut", kOn}, {"mnu_HENSYUU", kOff},
      {"mnu_KKEISAN", kOn}, {"mnu_Mode_Change", kOn}}},
    {"RunEndingEnablesWhateverIsLoaded",
     closing("ZZ", {"Frm_L2", "Frm_H2"}),
     {{"btnCulc", kOn}, {"btnCadIn", kOn}, {"btnCadOut", kOn}, {"btnA1", kOn}}},
    {"RunStartingDisablesEverything",
     opened("ZZ", {"Frm_L2"}),
     {{"btnCulc", kOff}, {"btnErr", kOff}, {"btnHP", kOff}, {"btnB1", kOff}, {"btnDK", kOff}, {"mnu_file", kOff},
      {"mnu_Option", kOff}, {"mnu_HELP", kOff}, {"mnu_KKEISAN", kOn}, {"mnu_KKISO", kOn}}},
    {"ErrorListAlone",
     opened("ERR", {"Frm_ErrorList"}),
     {{"btnCulc", kOff}, {"btnPrn", kOff}, {"btnMC", kOff}, {"btnCadIn", kOff}, {"btnCadOut", kOff},
      {"btnCadRun", kOff}, {"btnErr", kOn}, {"btnHP", kOn}, {"btnB1", kOn}, {"btnA1", kOn},
      {"mnu_Mode_Change", kOff}}},
    {"ScreenOpenedWhileThePlanEditorRuns",
     with(opened("L2", {"Frm_L2"}), false, true),
     {{"btnCadOut", kOn}, {"btnCulc", kOff}, {"btnPrn", kOff}, {"btnErr", kOff}, {"btnCadIn", kOff},
      {"btnCadRun", kOff}, {"btnHP", kOn}}},
    {"PlanEditorStarting",
     opened("HE", {}),
     {{"btnCulc", kOff}, {"btnErr", kOff}, {"btnCadOut", kOn}, {"btnCadIn", kOff}, {"btnA1", kOn}}},
    {"PlanEditorEndingDropsItsClass",
     with(closing("HE", {}), false, true),
     {{"btnCulc", kOn}, {"btnErr", kOn}}},
    {"StairsTakeOffOpenedCountsAsTakeOff",
     opened("H9", {"Frm_H8"}),
     {{"btnCadIn", kOff}}},
    {"StairsTakeOffStaysOpenWhileAnotherCloses",
     closing("L10", {"Frm_H8", "Frm_L10"}),
     {{"btnCadIn", kOn}, {"btnCulc", kOff}}},
    {"CombinedOverviewTabLeftIsSkipped",
     closing("G3", {"Frm_G"}),
     {{"btnCulc", kOn}, {"btnA1", kOn}, {"btnA3", kOn}}},
    {"OverviewClosedWhileTheCombinedOneStaysOpen",
     closing("G7", {"Frm_G", "Frm_G7"}),
     {{"btnCulc", kOff}, {"btnA1", kOff}, {"btnB1", kOff}}},
    {"FormNamesCompareWithoutCase",
     opened("", {"frm_l2"}),
     {{"btnCadOut", kOff}, {"btnB1", kOn}}},
    {"UnknownCodeAddsNothing",
     opened("Q9", {}),
     {{"btnCulc", kOn}, {"btnA1", kOn}}},
    {"FlagOtherThanZeroOrOneEnablesEverything",
     [] {
       // The helpers set only flags 0 and 1, so the 2 is put in by hand. With flag 1 and code H2
       // the same two forms turn btnCadIn off, which shows that the loaded forms are ignored here.
       auto in = opened("L2", {"Frm_L2", "Frm_H2"});
       in.flag = 2;
       return in;
     }(),
     {{"btnCulc", kOn}, {"btnCadIn", kOn}}},
    {"SimpleModeSetsThePanelNotTheToolbars",
     with(closing("L2", {"Frm_H10_222", "Frm_L2"}), true),
     {{"SSCommand1(12)", kOff}, {"SSCommand1(14)", kOff}, {"SSCommand1(0)", kOff}, {"SSCommand1(2)", kOn},
      {"SSCommand1(19)", kUntouched}, {"btnCulc", kUntouched}, {"btnA1", kUntouched}, {"mnu_KEISAN", kOff}}},
    {"SimpleModeJobNeverDisablesTheManualButton",
     with(opened("ZZ", {}), true),
     {{"SSCommand1(19)", kUntouched}, {"SSCommand1(12)", kOff}, {"SSCommand1(13)", kOff}, {"SSCommand1(0)", kOff}}},
    {"SimpleModeNothingOpen",
     with(opened("", {}), true),
     {{"SSCommand1(0)", kOn}, {"SSCommand1(18)", kOn}, {"SSCommand1(21)", kOn}, {"SSCommand1(19)", kUntouched}}},
    {"SwitchModeListOpenedDisablesThePrintScreen",
     with(opened("L2", {"Frm_Print", "Frm_L2"}), false, false, true),
     {{"btnCulc", kOff}, {"mnu_file", kOff}, {"mnu_Option", kOff}, {"mnu_HELP", kOff}},
     false},
    {"SwitchModeListClosedEnablesThePrintScreen",
     with(closing("L2", {"Frm_Print", "Frm_L2"}), false, false, true),
     {{"btnCulc", kOff}, {"btnErr", kOn}, {"mnu_file", kOff}},
     true},
    {"SwitchModePreviewKeepsThePrintScreenDisabled",
     with(closing("L2", {"Frm_Print", "Frm_L2"}), false, false, true, true),
     {},
     false},
    {"PrintScreenCountsOnlyInSwitchMode",
     closing("L2", {"Frm_Print", "Frm_L2"}),
     {{"btnCulc", kOn}, {"mnu_file", kOn}}},
    {"SwitchModePrintMenu",
     with(opened("ZZZ", {}), false, false, true),
     {{"btnCulc", kOff}, {"mnu_file", kOff}, {"btnErr", kOn}, {"btnB1", kOn}}},
};

// The case name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, Enabling, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EnablingCase>& i) { return std::string(i.param.name); });

TEST(EnablingModes, VisibilityAndCaptionByInputMode) {
  struct Case {
    bool simple;
    std::vector<std::pair<const char*, int>> visible;
    const char* caption;
  };
  // mnu_VOID is shown in both modes, while mnu_KaniCheck belongs to simple mode and mnu_HKISO to
  // the full one. The caption loses its number in simple mode, where mnu_B2 is hidden.
  const Case cases[] = {
      {true,
       {{"EasyPic", kOn}, {"Picture2", kOff}, {"mnu_B1", kOn}, {"mnu_B2", kOff}, {"mnu_KIJYUN", kOff},
        {"mnu_HANTI", kOff}, {"mnu_HKISO", kOff}, {"mnu_ZATU", kUntouched}, {"mnu_ZATU_A", kUntouched},
        {"mnu_LHASIRA", kUntouched}, {"mnu_VOID", kOn}, {"mnu_GamenColor", kOn}, {"mnu_KaniCheck", kOn}},
       "物件概要"},
      {false,
       {{"EasyPic", kOff}, {"Picture2", kOn}, {"mnu_B2", kOn}, {"mnu_KIJYUN", kOn}, {"mnu_HKISO", kOn},
        {"mnu_VOID", kOn}, {"mnu_GamenColor", kOff}, {"mnu_KaniCheck", kOff}},
       "物件概要１"},
  };
  for (const auto& c : cases) {
    // An empty code and no forms leave the input mode as the only difference between the two runs.
    EnablingInput in;
    in.code = "";
    in.simpleMode = c.simple;
    const auto r = BtnEnabledCTL(in);
    for (const auto& [control, state] : c.visible) {
      if (state == kUntouched)
        EXPECT_FALSE(r.visibleState(control).has_value()) << control;
      else
        EXPECT_EQ(r.visibleState(control), std::optional<bool>(state == kOn)) << control << " simple " << c.simple;
    }
    EXPECT_EQ(r.mnuB1Caption, c.caption);
  }
}

// A control found in two rows could be given two different states, so each name may occur once.
TEST(EnablingTables, EveryControlIsInOneRowOnly) {
  std::set<std::string> seen;
  // insert reports false in second when the name is already in the set, and the message then names
  // the duplicate.
  for (const auto& name : enablingControlNames()) EXPECT_TRUE(seen.insert(name).second) << name;
  // Button 19 has to stay out of the tables, in line with the simple mode cases that expect it
  // untouched.
  EXPECT_EQ(seen.count("SSCommand1(19)"), 0u);
  // The two toolbars' 51 buttons, 21 of the 22 panel buttons, 62 menus.
  EXPECT_EQ(seen.size(), 51u + 21u + 62u);
}

}  // namespace
}  // namespace estimator::shell::menus
