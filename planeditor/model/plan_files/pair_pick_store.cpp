/*
 * Converts between the pick settings as stored and the record used by the pair conversions. Both
 * directions check the list bounds before writing anything, so a refused conversion leaves its
 * target as it was. storedPairSettings chains the steps for a run without the screen: read the
 * file, convert, find the section, then derive the settings.
 */
#include "planeditor/model/plan_files/pair_pick_store.h"

#include <algorithm>
#include <cstdint>

namespace planeditor::model::plan_files {

bool recordFromStored(const PickSetting& s, reference::PairPickRecord& r) {
  if (s.colorList.size() > reference::kMaxRuleColours || s.typeList.size() > reference::kMaxRuleTypes ||
      s.widthList.size() > reference::kMaxRuleWidths || s.layerList.size() > reference::kMaxRuleLayers)
    return false;
  r.length = s.len;
  r.widths.clear();
  for (const auto& row : s.sizeRows) r.widths.push_back({row.size, row.ck, row.mark});
  r.use = s.ck;
  r.colours.assign(s.colorList.begin(), s.colorList.end());
  r.lineTypes.assign(s.typeList.begin(), s.typeList.end());
  r.lineWidths.assign(s.widthList.begin(), s.widthList.end());
  r.layers = s.layerList;
  // A stored value outside 0 to 2 is pulled to the nearer end: 5 gives 2.
  r.pattern = std::clamp<int>(s.changeOption, 0, 2);
  r.sectionListPos = s.spList;
  // Any stored value other than 1 counts as false; the way back writes just 1 or 0.
  r.noUndefined = s.ckDef == 1;
  return true;
}

bool storedFromRecord(const reference::PairPickRecord& r, PickSetting& s) {
  if (r.colours.size() > reference::kMaxRuleColours || r.lineTypes.size() > reference::kMaxRuleTypes ||
      r.lineWidths.size() > reference::kMaxRuleWidths || r.layers.size() > reference::kMaxRuleLayers)
    return false;
  s.len = r.length;
  s.sizeRows.clear();
  for (const reference::WidthRow& w : r.widths) s.sizeRows.push_back({w.value, static_cast<std::int16_t>(w.ticked), w.mark});
  s.ck = r.use;
  // The stored lists are 16-bit, so larger values are clamped instead of wrapping: 40000 is kept
  // as 32767.
  auto narrow = [](const std::vector<int>& v) {
    std::vector<std::int16_t> out;
    for (const int x : v) out.push_back(static_cast<std::int16_t>(std::clamp(x, -32768, 32767)));
    return out;
  };
  s.colorList = narrow(r.colours);
  s.typeList = narrow(r.lineTypes);
  s.widthList = narrow(r.lineWidths);
  s.layerList = r.layers;
  s.changeOption = static_cast<std::int16_t>(r.pattern);
  s.spList = static_cast<std::int16_t>(r.sectionListPos);
  s.ckDef = r.noUndefined ? 1 : 0;
  return true;
}

std::optional<reference::PairSettings> storedPairSettings(const EditorContext& context, int memberKind, reference::PairPickRecord* out) {
  PickSetting stored;
  if (!readPickSetting(context.dataFolder(), memberKind, 0, stored)) return std::nullopt;
  reference::PairPickRecord r;
  if (!recordFromStored(stored, r)) return std::nullopt;
  reference::PairPickForm form = reference::newPairPickForm(context, memberKind);
  // The file keeps a position in the section list, not the section itself. The form built for the
  // current context resolves it, and only the section's index and text are taken over; the rest of
  // the record stays as stored. A position outside the list gives index -1.
  if (r.sectionListPos >= 0 && static_cast<std::size_t>(r.sectionListPos) < form.sections.size()) {
    form.sectionLine = r.sectionListPos;
    const reference::PairPickRecord chosen = reference::recordFromForm(context, form);
    r.sectionIndex = chosen.sectionIndex;
    r.sectionText = chosen.sectionText;
  } else {
    r.sectionIndex = -1;
  }
  // Written on success only; a caller's record is untouched when nullopt is returned.
  if (out) *out = r;
  return reference::pairSettingsOf(r, false);
}

}  // namespace planeditor::model::plan_files
