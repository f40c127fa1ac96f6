/*
 * Turns section entries into the texts of the combos and the member tree, and finds the entry
 * again from a text or from a member's code and symbol. A member kind is first mapped to its
 * section list, which is then filtered by storey. Shown texts and the way back share headText, so
 * a change to the head must suit both. Results are positions in the full list, not in the filtered
 * one, and hold only while that list is unchanged.
 */
#include "planeditor/model/sections.h"

#include <charconv>
#include <map>

#include "planeditor/model/member/records.h"
#include "platform/text/width.h"

namespace planeditor::model {

namespace {

constexpr const char* kDefaultSectionMark = "無";

bool sameNoCase(const std::string& a, const std::string& b) {
  return platform::text::asciiUpper(a) == platform::text::asciiUpper(b);
}

// A range test that relies on the member kind constants running without a gap from foundation to
// stairs; fittings and sleeves lie outside it and belong to no storey.
bool perStorey(int memberKind) { return memberKind >= member::kFoundation && memberKind <= member::kStairs; }

// A size the entry does not have counts as 0, so short size lists still give a full text.
double size(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

std::string times(const start::SectionEntry& e, std::initializer_list<std::size_t> at) {
  std::string out;
  for (std::size_t i : at) out += (out.empty() ? "" : "×") + sizeText(size(e, i));
  return out;
}

// The head every entry text of the list starts with; what spListIdx compares.
std::string headText(int list, const start::SectionEntry& e) {
  // The closing space belongs to the key: "C1 " does not match the start of "C10 600×600", while
  // "C1" would.
  if (list == start::kFitList || list == start::kSleeveList) return e.mark + " ";
  return e.kindCode + e.mark + " ";
}

}  // namespace

std::optional<int> sectionListOfKind(int memberKind) {
  switch (memberKind) {
    case member::kFoundation: return start::kFootingList;
    case member::kAreaFoundation: return start::kContFootingList;
    case member::kBaseFloor: return start::kBsFlrList;
    case member::kFloor: return start::kFlrList;
    case member::kPillar:
    // Both column kinds share one list, so they show the same entries.
    case member::kSBPillar: return start::kPlrList;
    case member::kBeam: return start::kBmList;
    case member::kWall: return start::kWalList;
    case member::kParapet: return start::kParaList;
    case member::kStairs: return start::kStepList;
    case member::kOpenWallFits: return start::kFitList;
    case member::kSleeve: return start::kSleeveList;
    default: return std::nullopt;
  }
}

std::string sizeText(double v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the returned end.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string entryText(int list, const start::SectionEntry& e) {
  const std::string head = headText(list, e);
  switch (list) {
    case start::kFootingList: return head + times(e, {0, 2, 4});
    case start::kContFootingList: return head + times(e, {0, 2});
    case start::kBsFlrList:
    case start::kFlrList:
    case start::kWalList: return head + sizeText(size(e, 0));
    // Sizes are stored in the list's own order, so the positions skip some: 600, 0, 700, 0 gives
    // "600×700". Type 2 shows the first size alone as a diameter.
    case start::kPlrList: return head + (e.type == 2 ? "φ" + sizeText(size(e, 0)) : times(e, {0, 2}));
    case start::kBmList: return head + times(e, {0, 1});
    case start::kParaList: return head + times(e, {0, 3});
    case start::kStepList: return head;
    case start::kFitList:
      if (e.type == 13) return head + "φ" + sizeText(size(e, 0));
      if (e.type == 0) return head + times(e, {0, 1});
      return head + times(e, {0, 1, 2, 3});
    case start::kSleeveList: return head + sizeText(size(e, 0));
  }
  return head;
}

std::vector<ShownEntry> shownEntries(const start::StartData& data, int memberKind, int storey) {
  std::vector<ShownEntry> out;
  const auto list = sectionListOfKind(memberKind);
  if (!list) return out;
  const auto& entries = data.sections[*list];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const start::SectionEntry& e = entries[i];
    // Fittings skip both tests. Sleeves go through the "無" test but not the storey test, as
    // perStorey is false for them.
    if (memberKind != member::kOpenWallFits) {
      if (sameNoCase(e.mark, kDefaultSectionMark)) continue;
      if (perStorey(memberKind) && e.floorIdx != storey) continue;
    }
    // With entries "無", "1", "2" of one storey, the combo's positions 0 and 1 carry list indexes 1
    // and 2.
    out.push_back({static_cast<int>(i), entryText(*list, e), e.kindCode});
  }
  return out;
}

// A count of 0 also gives 0, which is then no valid index.
int choiceInRange(int choice, int count) { return choice >= 0 && choice < count ? choice : 0; }

std::optional<int> spListIdx(const start::StartData& data, int memberKind, int storey, const std::string& comboText) {
  const auto list = sectionListOfKind(memberKind);
  if (!list) return std::nullopt;
  const auto shown = shownEntries(data, memberKind, storey);
  for (const ShownEntry& s : shown) {
    const start::SectionEntry& e = data.sections[*list][s.listIndex];
    // For most kinds the sizes after the head are ignored: "C1 650" still finds the entry shown as
    // "C1 600×700". Fittings and sleeves need their whole text, sizes included.
    const std::string key =
        (memberKind == member::kOpenWallFits || memberKind == member::kSleeve) ? s.text : headText(*list, e);
    if (sameNoCase(key, comboText.substr(0, key.size()))) return s.listIndex;
  }
  return std::nullopt;
}

std::optional<int> spListSearch(const start::StartData& data, int memberKind, int storey, const std::string& kindCode,
                                const std::string& symbol) {
  // Tested before the list look-up, so this symbol gives -999 even for a kind without a list.
  if (symbol == "未") return -999;
  const auto list = sectionListOfKind(memberKind);
  if (!list) return std::nullopt;
  const auto& entries = data.sections[*list];
  std::optional<int> fallback;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const start::SectionEntry& e = entries[i];
    if (perStorey(memberKind) && e.floorIdx != storey) continue;
    // The kind code does not count for fittings and sleeves, whose shown texts leave it out too.
    if (!sameNoCase(e.kindCode, kindCode) && *list != start::kFitList && *list != start::kSleeveList) continue;
    if (sameNoCase(e.mark, symbol)) return static_cast<int>(i);
    // Only remembered, since the symbol may still follow: with marks "無", "1", "2", symbol "2"
    // gives 2 and symbol "9" gives 0. The default has passed the same storey and code tests.
    if (!fallback && sameNoCase(e.mark, kDefaultSectionMark)) fallback = static_cast<int>(i);
  }
  return fallback;
}

std::vector<TreeNode> spartTree(const start::StartData& data, int storey) {
  struct Family {
    const char* key;
    const char* text;
    int kind;  // 0: no children
    bool keyPrefix;
  };
  constexpr Family kFamilies[] = {{"fnd", "独立基礎", 1, true},   {"afnd", "連続基礎", 2, false},
                                  {"BASEFLR", "礎版", 3, false},  {"BASEFOP", "礎版開口", 0, false},
                                  {"plr", "柱", 5, true},         {"sbplr", "SB柱", 6, true},
                                  {"bm", "梁", 7, false},         {"SLEEVE", "スリーブ", 15, false},
                                  {"FLR", "床", 4, false},        {"FLROP", "床開口", 0, false},
                                  {"WAL", "壁", 8, false},        {"WALLOP", "壁建具", 12, false},
                                  {"STEP", "階段", 10, false},    {"PARA", "パラペット", 9, false}};
  // One count for the whole tree, top nodes and children alike, so keys of different families
  // cannot clash unnoticed. The prefix keeps the two column families apart: "plrC1 600×700" and
  // "sbplrC1 600×700".
  std::map<std::string, int> used;
  auto unique = [&](std::string key) {
    const int n = ++used[key];
    return n == 1 ? key : key + "#" + std::to_string(n);
  };
  std::vector<TreeNode> tree;
  for (const Family& f : kFamilies) {
    TreeNode node{unique(f.key), f.text, {}};
    if (f.kind)
      for (const ShownEntry& s : shownEntries(data, f.kind, storey))
        node.children.push_back({unique((f.keyPrefix ? f.key : "") + s.text), s.text, {}});
    tree.push_back(std::move(node));
  }
  return tree;
}

int memberKindOfTreeText(const std::string& text) {
  // The openings have kinds here although spartTree gives them 0, which there only means no
  // children. The comparison is exact, so a child's text such as "C1 600×700" gives 0.
  static const std::map<std::string, int> kKinds{{"独立基礎", 1}, {"連続基礎", 2}, {"礎版", 3},   {"床", 4},
                                                 {"柱", 5},       {"SB柱", 6},     {"梁", 7},     {"壁", 8},
                                                 {"パラペット", 9}, {"階段", 10},  {"壁建具", 12}, {"礎版開口", 13},
                                                 {"耐圧開口", 13}, {"床開口", 14}, {"スリーブ", 15}};
  const auto it = kKinds.find(text);
  return it == kKinds.end() ? 0 : it->second;
}

}  // namespace planeditor::model
