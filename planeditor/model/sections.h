#pragma once
// The section entries as the placement frame's combos and the member tree show them, and the
// way back from a shown text to the entry.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/start_files.h"

namespace planeditor::model {

// The section list a member kind takes its sections from; nullopt for kinds without one
// (11, 13, 14 and anything outside 1 to 15).
std::optional<int> sectionListOfKind(int memberKind);

// A size in its shortest decimal form (600, 12.5).
std::string sizeText(double v);

// The text of an entry of the list: "C1 600×700", "C2 φ700", "K1 ", "AW1 1800×2000×0×0".
std::string entryText(int list, const start::SectionEntry& e);

// One shown entry: its index in its list, its text and its kind code.
struct ShownEntry {
  int listIndex = 0;
  std::string text;
  std::string kindCode;
};

// The entries of the kind that the combo shows on the storey: "無" never, and for the lists
// with a storey filter only those of the storey.
std::vector<ShownEntry> shownEntries(const start::StartData& data, int memberKind, int storey);

// The combo index a remembered choice selects among count entries: the choice, or 0 when it
// lies beyond them (the lists were read again with fewer entries).
int choiceInRange(int choice, int count);

// The index in its list of the entry whose code and symbol (and for sleeves and fittings their
// sizes) begin the combo text; the first such entry wins. nullopt when none does.
std::optional<int> spListIdx(const start::StartData& data, int memberKind, int storey, const std::string& comboText);

// The section entry of a member: the first entry of the kind's list with that kind code and
// symbol (on the storey, for the lists that are per storey), else the storey's "無" entry.
// -999 for the symbol "未" (not yet defined); nullopt when the kind has no list or nothing
// matches.
std::optional<int> spListSearch(const start::StartData& data, int memberKind, int storey, const std::string& kindCode,
                                const std::string& symbol);

// The member tree: one top node per family and a child per shown entry. Keys are unique: a
// second node of one key gets "#2", "#3"... after it.
struct TreeNode {
  std::string key;
  std::string text;
  std::vector<TreeNode> children;
};
std::vector<TreeNode> spartTree(const start::StartData& data, int storey);

// The member kind a tree top node's text stands for (the placement its marks start); 0 none.
int memberKindOfTreeText(const std::string& text);

}  // namespace planeditor::model
