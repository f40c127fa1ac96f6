#pragma once
// The conversions of line members from pairs of faces in the reference drawing on the shared
// pick (ref_pick_command.h): beams (104, "拾い変換（梁）") from parallel lines and concentric arcs
// at a ticked width, and walls (105, "拾い変換（壁）") the same at a ticked thickness. Its "参照設定..." learns the rules from two sample shapes; the closing
// right click converts and reports what was made and what was not.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::reference {

inline constexpr const char* kPairTooFew = "変換対象図形が正しく指定されませんでした";
inline constexpr const char* kPairFailedPlaces = "変換に失敗した個所が存在します。配置処理を行って下さい";
inline constexpr const char* kPairRunFailed = "拾い変換処理に失敗しました";
inline constexpr const char* kPairSampleInfo = "参照設定を行う図形を指定してください(2図形連続選択)";
inline constexpr const char* kPairSampleGuide = "参照設定を行う図形を指定してください(左ボタン:選択／右ボタン:終了)";
// Sample shapes are shown in this colour and width until the pair is taken.
inline constexpr int kSampleColour = 14;
inline constexpr int kSampleWidth = 3;

void registerPairPickCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
