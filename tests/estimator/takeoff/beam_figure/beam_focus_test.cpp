// The Enter order of the beam figure screen: each case a control, a direction, the controls
// shown and the tab page, and where the focus goes.
#include <gtest/gtest.h>

#include <set>

#include "estimator/takeoff/beam_figure/beam_focus.h"

namespace {

namespace bf = estimator::takeoff::beam_figure;

// A shift of 0 is Enter going forward, 1 is going back and 2 stands for Ctrl+Enter. The page
// counts from 0, so 3 is page four. An empty `to` means the focus does not move.
struct FocusCase {
  const char* name;
  const char* from;
  int shift;
  std::set<std::string> shown;
  int page;
  const char* to;
  // GoogleTest finds this through argument-dependent lookup and prints the case name on a failure
  // in place of the struct's bytes.
  friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

class EnterOrder : public ::testing::TestWithParam<FocusCase> {};

TEST_P(EnterOrder, MovesTo) {
  const FocusCase& c = GetParam();
  // The predicate answers from the case's own set, so a control not listed there counts as hidden.
  // The chosen option is held at 2 in each case, which is why moves to the chosen option expect
  // optList(2).
  const bf::FocusState st{[&](const std::string& n) { return c.shown.count(n) > 0; }, 2, c.page};
  EXPECT_EQ(bf::focusTarget(c.from, c.shift, st), c.to);
}

const std::set<std::string> kSlab = {"ImSKKT"};
// Two spans use indexes 0 and 1, and the end control behind them has index 2. Enter there goes to
// imSKK(1), the last span's slab; with the imSKK controls hidden it goes to imHSuu.
const std::set<std::string> kTwoSpans = {"imHariK(0)", "imHariK(1)", "imSKK(0)", "imSKK(1)", "imTanbuK(2)"};

// Several cases repeat a start control and change one input, to pin what decides the target. From
// imTanbuRk, page 3 leads to imHukashi(0) and page 0 to optList(2), yet cmbTanbuR reaches
// optList(2) even on page 4. Case names become test names, so they must be unique and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterOrder,
    ::testing::Values(
        FocusCase{"ListToName", "TSS", 0, {}, 0, "imTMei"}, FocusCase{"ListBackToClose", "TSS", 1, {}, 0, "Close"},
        FocusCase{"SlabWithoutFootingSlab", "ImSKKT", 0, kSlab, 0, "imTanbuKsT(0)"},
        FocusCase{"SlabToFootingSlab", "ImSKKT", 0, {"ImFSKKT"}, 0, "ImFSKKT"},
        FocusCase{"LineEndToKind", "imTanbuKT(1)", 0, {"Combo1"}, 0, "Combo1"},
        FocusCase{"LineEndToFirstSpan", "imTanbuKT(1)", 0, {}, 0, "imHariK(0)"},
        FocusCase{"EndBackWithoutSlab", "imTanbuKsT(0)", 1, {}, 0, "imHashiraHabaKT"},
        FocusCase{"EndBackToSlab", "imTanbuKsT(0)", 1, kSlab, 0, "ImSKKT"},
        FocusCase{"HeaderRun", "imTanbuLkT", 0, {}, 0, "imTanbuRhT"},
        FocusCase{"HeaderRunBack", "imTanbuLhT", 1, {}, 0, "cmbPlate"},
        FocusCase{"TwoSpansEndToSlab", "imTanbuK(2)", 0, kTwoSpans, 0, "imSKK(1)"},
        FocusCase{"TwoSpansEndWithoutSlab", "imTanbuK(2)", 0, {"imHariK(0)", "imHariK(1)"}, 0, "imHSuu"},
        FocusCase{"SlabToNextSpan", "imSKK(0)", 0, kTwoSpans, 0, "imHariK(1)"},
        FocusCase{"FirstSpanLengthToLeftEnd", "imSupan(0)", 0, {"imTanbuKs(0)"}, 0, "imTanbuKs(0)"},
        FocusCase{"LaterPageLengthToColumn", "imSupan(0)", 0, {}, 0, "imHashiraHabaKs(1)"},
        FocusCase{"RightHaunchToPageFour", "imTanbuRk", 0, {}, 3, "imHukashi(0)"},
        FocusCase{"RightHaunchToChosenOption", "imTanbuRk", 0, {}, 0, "optList(2)"},
        FocusCase{"RightTypeToOptionWhateverPage", "cmbTanbuR", 0, {}, 4, "optList(2)"},
        FocusCase{"OptionToAnchorage", "optList(4)", 0, {}, 0, "cmbAnc"},
        FocusCase{"AnchorageBackToChosen", "cmbAnc", 1, {}, 0, "optList(2)"},
        FocusCase{"LastOfPageToList", "imtV8ADD(12)", 0, {}, 5, "TSS"},
        FocusCase{"LastOfPageTwoToList", "imtV8ADD(1)", 0, {}, 1, "TSS"},
        FocusCase{"CutOffsAlternate", "imtV8ADD(2)", 0, {}, 2, "imTextCut(2)"},
        FocusCase{"PageFirstBackToRightHaunch", "cmbSetu(0)", 1, {"imTanbuRj"}, 1, "imTanbuRj"},
        FocusCase{"PageFirstBackToRightType", "imHukashi(0)", 1, {}, 3, "cmbTanbuR"},
        FocusCase{"CountBackAllHidden", "imHSuu", 1, {}, 0, "imTanbuRkT"},
        FocusCase{"CountBackToLastSlab", "imHSuu", 1, kTwoSpans, 0, "imSKK(1)"},
        FocusCase{"CtrlEnterStays", "imTMei", 2, {}, 0, ""},
        FocusCase{"UnknownControl", "lblTSeq", 0, {}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
