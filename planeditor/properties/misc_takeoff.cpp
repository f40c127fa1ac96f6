/*
 * Supplies, checks, merges and applies a member's miscellaneous take-off entry. In single mode
 * miscTargets and defaultMiscTarget give the list and the code with which completeMiscTakeoff
 * fills the gaps of an entry that has grid input. In area mode mergeMiscTakeoff folds the members'
 * entries into one, and applyMiscTakeoff lays the edited result over each member. Both area
 * functions rely on the same convention: a target of -1 and an empty text or cell stand for "leave
 * the member's own value".
 */
#include "planeditor/properties/misc_takeoff.h"

#include <algorithm>

namespace planeditor::properties {

// The entry stores a target's position in this list beside its name, so inserting an item in the
// middle would change what stored positions mean. "C" is at 6; "SS" goes last, at 16, and shifts
// nothing.
std::vector<std::string> miscTargets(int kind) {
  std::vector<std::string> t{"", "F", "FS", "FG", "FB", "BW", "C", "G", "B", "S", "D", "W", "K", "P", "Z", "ZZ"};
  if (kind == model::member::kFloor) t.push_back("SS");
  return t;
}

std::string defaultMiscTarget(int kind, std::string_view beamKindCode) {
  switch (kind) {
    case model::member::kFoundation:
    case model::member::kAreaFoundation: return "F";
    case model::member::kBaseFloor: return "FS";
    case model::member::kFloor: return "S";
    case model::member::kPillar:
    case model::member::kSBPillar: return "C";
    case model::member::kBeam: return std::string(beamKindCode);
    case model::member::kWall: return "W";
    case model::member::kParapet: return "P";
    case model::member::kStairs: return "K";
    default: return {};
  }
}

namespace {

bool anyCell(const SpZatuInf& z) {
  for (const auto& row : z.ConFrm)
    if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); })) return true;
  for (const auto& row : z.Tekkin)
    if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); })) return true;
  return false;
}

// A cell emptied by one difference stays empty through later members: "" against "5" is cleared
// again, "" against "" is left alone.
template <class Grid>
void mergeCells(Grid& merged, const Grid& other) {
  for (std::size_t r = 0; r < merged.size(); ++r)
    for (std::size_t c = 0; c < merged[r].size(); ++c)
      if (merged[r][c] != other[r][c]) merged[r][c].clear();
}

template <class Grid>
void applyCells(Grid& member, const Grid& edited) {
  for (std::size_t r = 0; r < member.size(); ++r)
    for (std::size_t c = 0; c < member[r].size(); ++c)
      if (!edited[r][c].empty()) member[r][c] = edited[r][c];
}

void mergeText(std::string& merged, const std::string& other) {
  if (merged != other) merged.clear();
}

void applyText(std::string& member, const std::string& edited) {
  if (!edited.empty()) member = edited;
}

}  // namespace

std::optional<std::string> completeMiscTakeoff(SpZatuInf& z, const std::vector<std::string>& targets,
                                               std::string_view defaultTarget, std::string_view symbol) {
  const bool cells = anyCell(z);
  // Kutai and PC do not count as input here: an entry holding only those passes and stays
  // unchanged.
  if ((z.CalSpIdx >= 1 || !z.Mark.empty() || !z.Basyo.empty()) && !cells) return std::string(kMiscInputMissing);
  if (!cells) return std::nullopt;
  // Position 0 is the empty item. For a column "C" is found at 6 and stored with its name; a
  // default that is not in the list falls back to 0, the empty item again.
  if (z.CalSpIdx == 0) {
    const auto it = std::find(targets.begin(), targets.end(), defaultTarget);
    const auto at = it == targets.end() ? 0 : it - targets.begin();
    z.CalSpIdx = static_cast<model::member::I2>(at);
    z.CalSp = at < static_cast<std::ptrdiff_t>(targets.size()) ? targets[static_cast<std::size_t>(at)] : std::string();
  }
  if (z.Mark.empty()) z.Mark = std::string(symbol);
  return std::nullopt;
}

void clearMiscTakeoff(SpZatuInf& z) {
  z = SpZatuInf{};
  // With -1 instead of 0, grid input typed later does not bring in the default target.
  z.CalSpIdx = -1;
}

void mergeMiscTakeoff(SpZatuInf& merged, const SpZatuInf& other) {
  // -1 differs from every list position, so a lost target stays lost whatever members follow.
  // CalSp is not merged; applyMiscTakeoff reads it only beside a position of 0 or more.
  if (merged.CalSpIdx != other.CalSpIdx) merged.CalSpIdx = -1;
  for (auto [m, o] : {std::pair{&merged.Mark, &other.Mark}, std::pair{&merged.Basyo, &other.Basyo},
                      std::pair{&merged.Kutai, &other.Kutai}, std::pair{&merged.PC, &other.PC}})
    mergeText(*m, *o);
  mergeCells(merged.ConFrm, other.ConFrm);
  mergeCells(merged.Tekkin, other.Tekkin);
}

// An emptied text cannot erase a member's text, but a target can be erased: position 0, the empty
// item, passes the test below and is copied.
void applyMiscTakeoff(SpZatuInf& member, const SpZatuInf& edited) {
  // The target's name goes with its position: the take-off writes the name.
  if (edited.CalSpIdx >= 0) {
    member.CalSpIdx = edited.CalSpIdx;
    member.CalSp = edited.CalSp;
  }
  applyText(member.Mark, edited.Mark);
  applyText(member.Basyo, edited.Basyo);
  applyText(member.Kutai, edited.Kutai);
  applyText(member.PC, edited.PC);
  applyCells(member.ConFrm, edited.ConFrm);
  applyCells(member.Tekkin, edited.Tekkin);
}

bool dropPoints(std::string& text) {
  if (text.find('.') == std::string::npos) return false;
  std::erase(text, '.');
  return true;
}

}  // namespace planeditor::properties
