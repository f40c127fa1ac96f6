#pragma once
// The all-member conversion of the reference drawing (106, "全部材拾い変換"): one rectangle, then
// the footing, column, beam and wall conversions over it in that order, each as its own command
// converts with the settings its screen stored last, and one closing message with what each kind
// made and left out.
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/model/reference/conversion_tables.h"

namespace planeditor::commands::reference {

inline constexpr const char* kAllMemberQuestion = "現在の拾いの履歴で部材の置換えを行います。宜しいですか?";
inline constexpr const char* kAllMemberFirst = "変換する領域を指定して下さい:始点";
inline constexpr const char* kAllMemberSecond = "変換する領域を指定して下さい:終点";
inline constexpr const char* kAllMemberRunning = "・・・一括拾い変換を行っています。少々お待ちください・・・";

// What the all-member conversion made, by kind in stage order.
struct AllMemberTally {
  model::reference::ConvertTally footings, columns, beams, walls;
};
// The closing message: one group of lines per kind.
std::string allMemberMessage(const AllMemberTally& t);

void registerAllMemberCommand(CommandContext& context);

}  // namespace planeditor::commands::reference
