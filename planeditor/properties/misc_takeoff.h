#pragma once
// The miscellaneous take-off entry every member screen of kinds 1 to 10 carries in its "雑入力"
// tab: the targets it can be totalled under, the check and completion OK runs in single mode,
// and how area mode merges the members' entries and applies the one edited.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planeditor/model/member/records.h"

namespace planeditor::properties {

using model::member::SpZatuInf;

// The total targets in list order: the empty item first; the floor slab alone adds "SS".
std::vector<std::string> miscTargets(int kind);
// The target an entry with grid input but no target gets ("C" for columns); the beam's is its
// own section kind code, given by the caller.
std::string defaultMiscTarget(int kind, std::string_view beamKindCode = {});

inline constexpr const char* kMiscInputMissing =
    "集計部位または記号または場所名に入力ある時は、コンクリート/型枠/鉄筋のいずれか入力が必要です";

// A target, mark or place needs some grid input: nullopt when the entry may be posted, else
// the refusal. With grid input the empty target becomes the default (-1, nothing chosen, stays)
// and an empty mark the member's section symbol.
std::optional<std::string> completeMiscTakeoff(SpZatuInf& z, const std::vector<std::string>& targets,
                                               std::string_view defaultTarget, std::string_view symbol);

// "ALLｸﾘｱ": no target, every text and cell empty.
void clearMiscTakeoff(SpZatuInf& z);

// Area mode: the merged entry keeps what every member shares; a differing target becomes -1,
// differing texts and cells empty.
void mergeMiscTakeoff(SpZatuInf& merged, const SpZatuInf& other);
// What the area screen posts on each member: a chosen target with its name, and every text and
// cell not left empty.
void applyMiscTakeoff(SpZatuInf& member, const SpZatuInf& edited);

// A bar-grid cell of the joint-places column typed with ".": the points are dropped and the
// next column takes the input. True when the text held one.
bool dropPoints(std::string& text);
// The bar-grid column (1-based) F8 opens the count calculator on.
inline constexpr int kCountColumn = 13;
inline constexpr int kJointPlacesColumn = 11;

}  // namespace planeditor::properties
