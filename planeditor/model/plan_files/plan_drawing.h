#pragma once
// The plan drawing beside its file: member records re-linked to the master lists after the
// drawing was opened (the estimating program may have changed the lists since the plan was
// saved) and their codes written back before it is saved, the plan's colour table, the copy of
// an element's user area between drawings, and the end of the editor's data.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/start_files.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/document.h"
#include "platform/progress/progress_sink.h"

namespace planeditor::model::plan_files {

inline constexpr const char* kReadingPlanMembers = "伏図ﾃﾞｰﾀ読込中";

// Member records keep every master-list choice as a code and as the code's position in its list.
// Direction::Positions takes the positions anew from the codes (a code no longer in the list
// gives -1); Direction::Codes writes the codes of the positions (empty for -1). The "no
// formwork" choice (position 999) and a choice stored without its code keep their positions
// (there is nothing to look up). Kinds 5 to 8 and 11 to 14
// carry such choices; the others are left alone. False when the kind has none.
enum class Relink { Positions, Codes };
bool relinkMasterChoices(int kind, const model::start::MasterLists& masters, Relink direction,
                         model::member::SpProperty& property);

// After opening: every member group's record (read from its first figure) takes the positions
// of its codes and is written into every element of the group but its head and fills. A member
// whose record cannot be read is passed over. Progress shows per member with
// "伏図ﾃﾞｰﾀ読込中". Gives how many members changed (only those are written).
int readAllSpart(platform::cad::Document& plan, const model::start::MasterLists& masters,
                 platform::progress::ProgressSink& progress);
// Before saving: the codes of the positions, once per group, for kinds 5, 6, 7, 8, 14, 13, 12,
// 11. Gives how many members changed (only those are written).
int refreshSpartNames(platform::cad::Document& plan, const model::start::MasterLists& masters);

// The plan's colour table: entries 0 to 16 from the seventeen display colours of the settings,
// 27 and 28 fixed. Setting it leaves entry 0 alone, which the drawing view paints as its
// background (the foundations' colour reaches their figures through the display settings).
std::vector<std::pair<int, std::uint32_t>> cadColorTable(const PlanSettings& settings);
void setCadColorTable(platform::cad::Document& plan, const PlanSettings& settings);

// Copies the source element's user area, rounded up to whole 16-bit words, into the target
// element at the same offsets; what the target held beyond stays. False (nothing copied) when
// either element is missing.
bool copyUserArea(const platform::cad::Document& source, platform::cad::ElementNo sourceElement,
                  platform::cad::Document& target, platform::cad::ElementNo targetElement);

// The editor ends: the running command is cancelled (cancelCommand, when given), then the
// section lists, the storey table, the master lists, the grid and the plan settings are
// emptied. Every step runs whatever the one before did.
void endSystem(model::EditorContext& context, const std::function<void()>& cancelCommand);

}  // namespace planeditor::model::plan_files
