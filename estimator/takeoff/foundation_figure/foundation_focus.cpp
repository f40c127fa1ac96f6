/*
 * Works out, without touching any widget, which control the focus moves to and how many formwork
 * faces a shape has. The focus order is a chain of name comparisons in which an entry holds both
 * its next and its previous control, so adding or removing a stop also means changing its
 * neighbours' entries. Optional stretches depend on FoundationShown, which has to match the screen
 * at the moment of the call.
 */
#include "estimator/takeoff/foundation_figure/foundation_focus.h"

#include "estimator/takeoff/foundation_figure/foundation_rows.h"

namespace estimator::takeoff::foundation_figure {

std::string focusTarget(std::string_view c, bool back, const FoundationShown& s) {
  // Copies the choice into an owning string, since the names katawaku builds are temporaries that
  // end with the calling statement.
  const auto pick = [back](std::string_view next, std::string_view previous) {
    return std::string(back ? previous : next);
  };
  const auto katawaku = [](int i) { return "cmbKatawaku(" + std::to_string(i) + ")"; };
  if (c == "spdTName") return pick("cmbSkeleton", "cmdClose");
  if (c == "cmbSkeleton") return pick("txtTName", "spdTName");
  if (c == "txtTName") return pick("txtFloor", "cmbSkeleton");
  if (c == "txtFloor") return pick("txtMark", "txtTName");
  if (c == "txtMark") return pick("txtNumber", "txtFloor");
  if (c == "txtNumber") return pick("shukeiKaiText", "txtMark");
  if (c == "shukeiKaiText") return pick("idText", "txtNumber");
  if (c == "idText") return pick(katawaku(0), "shukeiKaiText");
  // Box 7 is left out because its next control depends on the shape; box 3, for example, goes on
  // to 4 and back to 2.
  for (int i = 0; i < 7; ++i)
    if (c == katawaku(i)) return pick(katawaku(i + 1), i == 0 ? std::string("idText") : katawaku(i - 1));
  if (c == katawaku(7))
    return pick(s.upperFace ? "txtShortSide2" : s.continuous ? "txtCoreSize" : "spdTName", katawaku(6));
  // The upper face's boxes move only while shape "2" shows them, the beam widths of the ends
  // only while the continuous panel does.
  if (c == "txtShortSide2") return s.upperFace ? pick("txtLongSide2", katawaku(7)) : std::string(c);
  if (c == "txtLongSide2") return s.upperFace ? pick("spdTName", "txtShortSide2") : std::string(c);
  if (c == "txtCoreSize") return pick("cmbLPType", katawaku(7));
  if (c == "cmbLPType") return pick("txtLPMark", "txtCoreSize");
  // An end's formwork box is passed over in both directions while its flag is off: txtLPMark then
  // leads to cmbSkeletonJt(0), and back from there to txtLPMark.
  if (c == "txtLPMark") return pick(s.leftFormwork ? katawaku(8) : "cmbSkeletonJt(0)", "cmbLPType");
  if (c == katawaku(8)) return pick("cmbSkeletonJt(0)", "txtLPMark");
  if (c == "cmbSkeletonJt(0)") return pick("txtLHarihaba", s.leftFormwork ? katawaku(8) : "txtLPMark");
  if (c == "txtLHarihaba") return s.continuous ? pick("cmbRPType", "cmbSkeletonJt(0)") : std::string(c);
  if (c == "cmbRPType") return pick("txtRPMark", "txtLHarihaba");
  if (c == "txtRPMark") return pick(s.rightFormwork ? katawaku(9) : "cmbSkeletonJt(1)", "cmbRPType");
  if (c == katawaku(9)) return pick("cmbSkeletonJt(1)", "txtRPMark");
  if (c == "cmbSkeletonJt(1)") return pick("txtRHarihaba", s.rightFormwork ? katawaku(9) : "txtRPMark");
  if (c == "txtRHarihaba") return s.continuous ? pick("txtHarihaba", "cmbSkeletonJt(1)") : std::string(c);
  if (c == "txtHarihaba") return pick("spdTName", "txtRHarihaba");
  return {};
}

// Isolated codes are compared as they come, so they must arrive without padding.
int formworkFaces(std::string_view code) {
  if (isContinuous(code)) return 2;
  if (code == "1" || code == "2") return 4;
  if (code == "A") return 3;
  if (code == "B") return 5;
  if (code == "C" || code == "D" || code == "E") return 6;
  if (code == "F") return 8;
  return 0;
}

}  // namespace estimator::takeoff::foundation_figure
