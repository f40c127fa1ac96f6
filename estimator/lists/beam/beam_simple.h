#pragma once
// The simple check of a beam mark as the simple-mode face shows it: which question comes first
// (section "C梁ﾘｽﾄ" of the guide file) and which box it names, or none. A Yes to the question goes
// on without the rest of the steps; a No stays. The section sizes are made whole numbers first
// ("0400" gives "400"). The question texts are written into the guide file where it lacks them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace estimator::lists::beam {

struct BeamSimpleBoxes {
  std::string part;      // imTxt_Bui
  std::string mark;      // imTxt_Kigou
  std::string storey[2]; // imTxt_Kai(0), (1)
  std::string size[2];   // imTxt_Danmen(0) 梁巾, (1) 梁成
};

struct BeamCheckQuestion {
  std::string key;  // "部位", "記号", "階(1)", "断面梁巾", "断面梁成"
  std::string box;  // the box that gets the focus ("imTxt_Kai(1)")
};

// `markLines`: the mark's two sheet rows (for the entries elsewhere in the mark); `storeys`: the
// storey list, entry 0 empty. The size boxes are normalised in place.
std::optional<BeamCheckQuestion> beamSimpleCheck(BeamSimpleBoxes& boxes, const std::vector<std::u32string>& markLines,
                                                 const std::vector<std::string>& storeys);

// The question texts of section "C梁ﾘｽﾄ" ({key, text}).
const std::vector<std::pair<std::string, std::string>>& beamCheckTexts();

}  // namespace estimator::lists::beam

namespace estimator::lists::beam {

// The simple-mode face's boxes of a mark ("imTxt_Bui", "imTxt_Honsuu(5)" ...) and back. Every
// field the face does not show is written from the snapshot of the rows taken when the mark was
// shown; G2's 29-31 and 121-122 are written blank; the stirrups' materials, lengths and welds, the
// inner hoop and the second kind of main bars are kept.
using SimpleBoxes = std::map<std::string, std::string, std::less<>>;
SimpleBoxes simpleBoxes(std::string_view g1, std::string_view g2);
// The rows written from the boxes over the snapshot (G1 3-147 and G2 3-146; the rest as the
// snapshot has it).
std::pair<std::string, std::string> writeSimpleBoxes(const SimpleBoxes& boxes, std::string_view snapshotG1,
                                                     std::string_view snapshotG2);
// The box showing cell `cell` of the mark's row `line` (0 G1, 1 G2); empty: none.
std::string simpleBoxAt(int line, int cell);
// A storey box left: a number right-aligned in two, "F" and "R" as "F " and "R ", any other text
// as it is.
std::string simpleStorey(std::string_view text);

}  // namespace estimator::lists::beam
