/*
 * Translates between what dialogs number and what the model stores, through fixed tables and one
 * switch, and keeps the depth colour table. The lookups check the index before they touch a table
 * and report a bad one by false or -1. The display switches pass through one mapping in both
 * directions, so reading them out and putting them back leaves each switch in its own entry.
 */
#include "planeditor/model/member/exchange.h"

namespace planeditor::model::member {

namespace {

// Red is the lowest byte: rgb(0, 64, 128) is 0 + 16384 + 8388608 = 8404992.
constexpr I4 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Indexed by option, not by kind: option 10 gives kind 2. A new option has to go in at the
// position the dialog gives it.
constexpr I2 kMemberTargets[14] = {0, 1, 3, 5, 7, 4, 8, 12, 13, 14, 2, 9, 10, 15};
constexpr I2 kSoilTargets[11] = {0, 30, 31, 32, 33, 34, 4, 3, 37, 36, 38};
// Dialog order to stored order: row 1, continuous footings, is stored entry 6, and row 4, columns,
// is entry 1.
constexpr int kDialogToStored[9] = {
    DispSpartInf::kFootings, DispSpartInf::kContinuousFootings, DispSpartInf::kFootingSlabs,
    DispSpartInf::kFloorSlabs, DispSpartInf::kColumns, DispSpartInf::kBeams,
    DispSpartInf::kWalls, DispSpartInf::kParapets, DispSpartInf::kStairs};

bool fromTable(int index, const I2* table, int size, I2& kind) {
  // Set before the range test, so a refused index does not leave the caller with an old kind.
  kind = 0;
  if (index < 0 || index >= size) return false;
  kind = table[index];
  return true;
}

}  // namespace

void DepthColors::InitDepthColor() {
  static constexpr I4 kDefaults[kEntries] = {
      rgb(0, 0, 128),     rgb(0, 64, 128),   rgb(0, 0, 255),   rgb(128, 128, 255), rgb(0, 255, 255),
      rgb(64, 128, 128),  rgb(0, 128, 64),   rgb(0, 255, 0),   rgb(255, 255, 0),   rgb(255, 128, 64),
      rgb(128, 64, 64),   rgb(128, 0, 0),    rgb(255, 0, 0),   rgb(128, 0, 128),   rgb(255, 0, 255),
      rgb(255, 128, 255), rgb(255, 255, 255)};
  for (int i = 0; i < kEntries; ++i) table_[static_cast<std::size_t>(i)].Color = kDefaults[i];
}

bool DepthColors::GetDepthColor(std::vector<DepthColInf>& entries) const {
  // The list's size is the request: a list of 5 gets entries 0 to 4, an empty one gets nothing and
  // still true.
  if (entries.size() > table_.size()) return false;
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = table_[i];
  return true;
}

bool DepthColors::SetDepthColor(const std::vector<DepthColInf>& entries) {
  if (entries.size() > table_.size()) return false;
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (i < entries.size()) {
      table_[i] = entries[i];
    } else {
      // Only the state changes; depth, label and colour remain. With 3 entries given, entries 3 to
      // 16 are marked, and an empty list marks the whole table.
      table_[i].State = 2;
    }
  }
  return true;
}

bool GetSpPropKind(int targetIndex, I2& kind) { return fromTable(targetIndex, kMemberTargets, 14, kind); }
bool GetSpDelKind(int targetIndex, I2& kind) { return fromTable(targetIndex, kMemberTargets, 14, kind); }
bool GetSoilPropKind(int targetIndex, I2& kind) { return fromTable(targetIndex, kSoilTargets, 11, kind); }
bool GetSoilDelKind(int targetIndex, I2& kind) { return fromTable(targetIndex, kSoilTargets, 11, kind); }

bool GetAdjustSpKind(int envelopeIndex, int directionIndex, I2& kind, I2& direction) {
  switch (envelopeIndex) {
    case 4: kind = kBeam; break;
    case 6: kind = kWall; break;
    case 10: kind = kAreaFoundation; break;
    case 11: kind = kParapet; break;
    default: kind = 0; return false;
  }
  // The direction is passed on as given, without a range test.
  direction = static_cast<I2>(directionIndex);
  return true;
}

int storedDispEntry(int dialogIndex) {
  return dialogIndex >= 0 && dialogIndex < 9 ? kDialogToStored[dialogIndex] : -1;
}

void GetDispSpartInf(const DispSpartInf& sw, std::vector<I2>& fig, std::vector<I2>& sym, std::vector<I2>& id) {
  for (int i = 0; i < 9; ++i) {
    const auto& e = sw.entries[static_cast<std::size_t>(kDialogToStored[i])];
    const auto at = static_cast<std::size_t>(i);
    // Each list is tested by itself, so the three may differ in length.
    if (at < fig.size()) fig[at] = e.Figure;
    if (at < sym.size()) sym[at] = e.Symbol;
    if (at < id.size()) id[at] = e.Id;
  }
}

void PutDispSpartInf(DispSpartInf& sw, const std::vector<I2>& fig, const std::vector<I2>& sym,
                     const std::vector<I2>& id) {
  for (int i = 0; i < 9; ++i) {
    auto& e = sw.entries[static_cast<std::size_t>(kDialogToStored[i])];
    const auto at = static_cast<std::size_t>(i);
    // A list that is too short leaves the stored switch as it was.
    if (at < fig.size()) e.Figure = fig[at];
    if (at < sym.size()) e.Symbol = sym[at];
    if (at < id.size()) e.Id = id[at];
  }
}

}  // namespace planeditor::model::member
