#pragma once
// Where a double click on an error row takes the user: for each 区分 code the input screen's
// opener (whose row of the frame's opener table holds its lock, screen-choice key and forms),
// the screens whose being loaded means it is open already, its detail dialog (a jump must not
// move a list under it), and whether simple mode asks to switch to detailed mode first.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::output::error_list {

enum class SimpleMode {
  Screens,  // the simple-mode screens open
  // the simple-mode screen opens where it opens and, open already, keeps its place (the simple
  // storey screen has no line to go to)
  ScreensInPlace,
  Ask,      // "…は簡易画面では操作出来ません。詳細画面へ切り替えますか？"
  None,     // simple mode is not looked at
};

struct JumpTarget {
  std::vector<std::string_view> codes;  // 区分 codes
  std::string_view name;                // the screen's name in messages ("梁リスト")
  std::string_view opener;              // "Com_L3_Click"
  std::vector<std::string_view> openForms;  // loaded: the jump only seeks
  std::string_view detailForm;          // the detail dialog; "" none
  SimpleMode simple;
  std::string_view question;            // the name in the switch question ("床１本拾い")
};

const std::vector<JumpTarget>& jumpTargets();
// The target of a code (blanks around ignored); nullptr for a code of no input screen.
const JumpTarget* jumpTargetOf(std::string_view code);

// What simple mode makes of a jump to a target: the switch question before its screen opens, its
// detailed screens opened although the program is in simple mode (targets that open the same
// screens in both modes), and whether a screen of it already open is moved to the line.
struct SimpleModeJump {
  bool ask = false;
  bool detailedScreens = false;
  bool seekOpenScreen = true;
};
SimpleModeJump simpleModeJump(const JumpTarget& target, bool simpleMode);

// The pile error list's targets: the pile list (P1) and the pile take-off (P9), opened by the
// pile screens' own show under their lock (57, 58), taken by check and set in one step.
struct PileJumpTarget {
  std::string_view code;
  std::string_view name;  // "杭リスト"
  std::string_view form;  // loaded (letter case ignored): the jump only seeks
  int lock;
};
const PileJumpTarget* pileJumpTargetOf(std::string_view code);

// The project overview screens: no jump while one is open.
const std::vector<std::string_view>& overviewForms();

// Texts of the jump.
inline constexpr std::string_view kOpenDirectly = "直接画面を開いて確認して下さい。";
inline constexpr std::string_view kNoSeq = "移動先のSEQが取得できません。";
inline constexpr std::string_view kCloseDetail = "サブ画面を閉じてから移動してください。";
inline constexpr std::string_view kCloseOverview = "物件概要を閉じてから移動してください。";
inline constexpr std::string_view kSwitchTitle = "詳細画面切替　確認";
// The message of an empty SEQ for a row of that level ("F" alone: one line).
std::string emptySeqMessage(std::string_view level);
// "梁拾いは簡易画面では操作出来ません。詳細画面へ切り替えますか？"
std::string switchQuestion(const JumpTarget& target);
// A target whose screen the program does not have yet.
std::string notBuiltMessage(std::string_view screenName);
inline std::string notBuiltMessage(const JumpTarget& target) { return notBuiltMessage(target.name); }

}  // namespace estimator::output::error_list
