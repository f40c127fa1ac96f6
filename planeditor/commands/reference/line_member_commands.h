#pragma once
// The wall conversion of the reference drawing (105, "拾い変換（壁）": pairs of face lines and of
// concentric arcs a ticked thickness apart become walls on the grid or auxiliary line they run
// along) and the all-member conversion (106, "全部材拾い変換": one rectangle, then the footing,
// column, beam and wall conversions in that order with the settings each kind's screen stored
// last, and one closing message with what each made and left out).
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/model/reference/conversion_tables.h"

namespace planeditor::commands::reference {

inline constexpr const char* kAllMemberQuestion = "現在の拾いの履歴で部材の置換えを行います。宜しいですか?";
inline constexpr const char* kAllMemberFirst = "変換する領域を指定して下さい:始点";
inline constexpr const char* kAllMemberSecond = "変換する領域を指定して下さい:終点";
inline constexpr const char* kAllMemberRunning = "・・・一括拾い変換を行っています。少々お待ちください・・・";
inline constexpr const char* kConvertFailed = "拾い変換処理に失敗しました";
inline constexpr const char* kReadFailed = "データの読込みに失敗しました";
inline constexpr const char* kWrongSelection = "変換対象図形が正しく指定されませんでした";
inline constexpr const char* kPlaceAgain = "変換に失敗した個所が存在します。配置処理を行って下さい";

// What the all-member conversion made, by kind in stage order (footings, columns, beams, walls).
struct AllMemberTally {
  model::reference::ConvertTally footings, columns, beams, walls;
};
// The closing message: one line group per kind.
std::string allMemberMessage(const AllMemberTally& t);

void registerLineMemberCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
