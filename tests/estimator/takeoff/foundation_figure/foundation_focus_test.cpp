// The foundation figure screen's Enter order: the fixed path through the row editor and the
// steps that depend on what the editor shows.
#include "estimator/takeoff/foundation_figure/foundation_focus.h"

#include <gtest/gtest.h>

namespace {

namespace ff = estimator::takeoff::foundation_figure;

TEST(FoundationFocus, EnterAndShiftEnterFollowTheOrderAndWhatIsShown) {
  // The flags are positional: the first brings the upper-face fields into the path and the second
  // the continuous panel. The last two are what separates continuous from cornerEnds, and they
  // decide whether cmbKatawaku(8) and cmbKatawaku(9) are stops or are skipped.
  const ff::FoundationShown isolated{}, sloped{true, false, false, false}, continuous{false, true, true, true},
      cornerEnds{false, true, false, false};
  struct Case {
    const char* from;
    bool back;
    ff::FoundationShown shown;
    // The control's own name means Enter stays put because the control is not shown, while an
    // empty string means the control is not on the path at all, as with cmdDataUpd.
    const char* to;
  };
  // Control indices count from zero, so cmbKatawaku(7) is ⑧. Shift+Enter must make the same skips
  // as Enter: back from cmbSkeletonJt(0) is cmbKatawaku(8) for continuous, but txtLPMark for
  // cornerEnds.
  const Case cases[] = {
      {"spdTName", false, isolated, "cmbSkeleton"},
      {"spdTName", true, isolated, "cmdClose"},
      {"cmbSkeleton", true, isolated, "spdTName"},
      {"txtFloor", false, isolated, "txtMark"},
      {"txtNumber", false, isolated, "shukeiKaiText"},
      {"idText", false, isolated, "cmbKatawaku(0)"},
      {"cmbKatawaku(0)", true, isolated, "idText"},
      {"cmbKatawaku(3)", false, isolated, "cmbKatawaku(4)"},
      {"cmbKatawaku(3)", true, isolated, "cmbKatawaku(2)"},
      // From ⑧: the upper face of shape "2", the continuous panel, else the grid.
      {"cmbKatawaku(7)", false, sloped, "txtShortSide2"},
      {"cmbKatawaku(7)", false, continuous, "txtCoreSize"},
      {"cmbKatawaku(7)", false, isolated, "spdTName"},
      {"txtShortSide2", false, sloped, "txtLongSide2"},
      {"txtLongSide2", false, sloped, "spdTName"},
      {"txtLongSide2", false, isolated, "txtLongSide2"},  // not shown: Enter does nothing
      {"txtCoreSize", true, continuous, "cmbKatawaku(7)"},
      {"txtLPMark", false, continuous, "cmbKatawaku(8)"},
      {"txtLPMark", false, cornerEnds, "cmbSkeletonJt(0)"},
      {"cmbSkeletonJt(0)", true, continuous, "cmbKatawaku(8)"},
      {"cmbSkeletonJt(0)", true, cornerEnds, "txtLPMark"},
      {"txtLHarihaba", false, continuous, "cmbRPType"},
      {"txtLHarihaba", false, isolated, "txtLHarihaba"},
      {"txtRPMark", false, cornerEnds, "cmbSkeletonJt(1)"},
      {"cmbSkeletonJt(1)", true, continuous, "cmbKatawaku(9)"},
      {"txtRHarihaba", false, continuous, "txtHarihaba"},
      {"txtHarihaba", false, continuous, "spdTName"},
      {"txtHarihaba", true, continuous, "txtRHarihaba"},
      {"cmdDataUpd", false, isolated, ""},
  };
  // The message gives the control and direction but not the flags, so the expected name tells
  // apart rows such as the two for txtLongSide2.
  for (const Case& c : cases)
    EXPECT_EQ(ff::focusTarget(c.from, c.back, c.shown), c.to) << c.from << (c.back ? " (Shift+Enter)" : "");
}

TEST(FoundationFocus, FormworkFacesByShape) {
  // The counts follow no formula from the code, so each is spelled out; an empty code, meaning no
  // shape, has 0 faces.
  const std::pair<const char*, int> faces[] = {{"1", 4}, {"2", 4}, {"A", 3}, {"B", 5}, {"C", 6},
                                               {"E", 6}, {"F", 8}, {"G", 2}, {"J", 2}, {"", 0}};
  for (const auto& [code, n] : faces) EXPECT_EQ(ff::formworkFaces(code), n) << code;
}

}  // namespace
