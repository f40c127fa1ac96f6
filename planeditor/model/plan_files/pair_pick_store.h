#pragma once
// The record of the pair conversions (beams, walls; planeditor/model/reference/pair_pick.h) as the
// pick-settings file keeps it (the member kind's key group), and the settings a stored record gives
// a run without the screen.
#include <optional>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/pair_pick.h"

namespace planeditor::model::plan_files {

// Stored settings (keys of the member kind's group); false when a list is beyond its bound.
bool recordFromStored(const PickSetting& s, reference::PairPickRecord& r);
// False (nothing stored) when a list is beyond its bound.
bool storedFromRecord(const reference::PairPickRecord& r, PickSetting& s);
// The settings the stored record gives for a run without the screen (the all-member
// conversion): the length range as stored, the chosen section by the stored position among the
// storey's section lines.
std::optional<reference::PairSettings> storedPairSettings(const EditorContext& context, int memberKind,
                                                      reference::PairPickRecord* out = nullptr);

}  // namespace planeditor::model::plan_files
