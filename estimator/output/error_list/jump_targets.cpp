/*
 * Maps the 区分 code of an error row to the screen a jump leads to and words the messages a jump may
 * show. A caller looks up the row's code, gets a pointer into a constant table or nullptr, and
 * hands the target on to the simple-mode decision and the message builders. Nothing here opens a
 * screen, and the tables do not change once built.
 */
#include "estimator/output/error_list/jump_targets.h"

#include <string>

#include "estimator/output/error_list/error_categories.h"

namespace estimator::output::error_list {

const std::vector<JumpTarget>& jumpTargets() {
  using M = SimpleMode;
  // Static, because callers keep pointers into it: the error list's confirm callback holds one
  // until the question is asked. Each code stands in one row only, so the order of the rows does
  // not affect a lookup. A row marked Ask needs its last field filled, since the switch question
  // begins with it.
  static const std::vector<JumpTarget> table = {
      {{"A5"}, "階基準", "Com_G7_Click", {"Frm_G7", "Frm_G7_Sub"}, "", M::ScreensInPlace, ""},
      {{"B1", "B2"}, "基礎リスト", "Com_L1_Click", {"Frm_L1", "Frm_L1_H2"}, "Frm_L1_Sub", M::Screens, ""},
      {{"B9"}, "基礎拾い", "Com_H1_Click", {"Frm_H1", "Frm_H1_Sub"}, "", M::Ask, "基礎拾い"},
      {{"C1", "C2"}, "柱リスト", "Com_L2_Click", {"Frm_L2", "Frm_L2_H2"}, "Frm_L2_Sub", M::Screens, ""},
      {{"C9"}, "柱拾い", "Com_H2_Click", {"Frm_H2", "Frm_H2_Sub"}, "", M::Ask, "柱拾い"},
      {{"G1", "G2"}, "梁リスト", "Com_L3_Click", {"Frm_L3", "Frm_L3_H2"}, "Frm_L3_Sub", M::Screens, ""},
      {{"G9"}, "梁拾い", "Com_H3_Click", {"Frm_H3", "Frm_H3_Sub"}, "", M::Ask, "梁拾い"},
      {{"G5"}, "スリーブリスト", "Com_L15_Click", {"Frm_L15_H222"}, "", M::None, ""},
      {{"S1", "S2"}, "床一般リスト", "Com_L4_Click", {"Frm_L4", "Frm_L4_H2"}, "Frm_L4_Sub", M::Screens, ""},
      {{"V1"}, "ボイドリスト", "Com_L4_H2VOID_Click", {"Frm_L4_H2VOID"}, "", M::None, ""},
      {{"S3"}, "床汎用リスト", "Com_L5_Click", {"Frm_L5"}, "", M::Ask, "床汎用リスト"},
      {{"S4"}, "礎版ハンチリスト", "Com_L6_Click", {"Frm_L6", "Frm_L6_H2"}, "Frm_L6_Sub", M::Ask, "礎版ハンチリスト"},
      {{"S7"}, "床一本拾い", "Com_H6_Click", {"Frm_H6", "Frm_H6_Sub"}, "", M::Ask, "床１本拾い"},
      {{"S8"}, "礎版資料拾い", "Com_H4_Click", {"Frm_H4"}, "", M::Ask, "礎版資料拾い"},
      {{"S9"}, "スラブ資料拾い", "Com_H5_Click", {"Frm_H5"}, "", M::Ask, "スラブ資料拾い"},
      {{"W1", "W2"}, "壁リスト", "Com_L7_Click", {"Frm_L7", "Frm_L7_H2"}, "Frm_L7_Sub", M::Screens, ""},
      {{"W3", "W4"}, "地下壁リスト", "Com_L8_Click", {"Frm_L8", "Frm_L8_H2"}, "Frm_L8_Sub", M::Ask, "地下壁リスト"},
      {{"W5"}, "建具リスト", "Com_L9_Click", {"Frm_L9"}, "", M::Screens, ""},
      {{"W9"}, "壁拾い", "Com_H7_Click", {"Frm_H7", "Frm_H7_Sub"}, "", M::Ask, "壁拾い"},
      {{"WZ"}, "壁式拾い", "Com_H11_Click", {"Frm_H11"}, "", M::Ask, "壁式拾い"},
      {{"X1", "X2"}, "階段リスト", "Com_L10_Click", {"Frm_L10", "Frm_L10_H2"}, "Frm_L10_Sub", M::Screens, ""},
      {{"X9"}, "階段拾い", "Com_H8_Click", {"Frm_H8", "Frm_H8_Sub"}, "", M::Ask, "階段拾い"},
      {{"R1", "R2"}, "パラペットリスト", "Com_L14_Click", {"Frm_L14", "Frm_L14_H2"}, "Frm_L14_Sub", M::Screens, ""},
      {{"R9"}, "パラペット拾い", "Com_H14_Click", {"Frm_H14", "Frm_H14_Sub"}, "", M::Ask, "パラペット拾い"},
      {{"Z1"}, "雑資料リスト", "Com_L11_Click", {"Frm_L11"}, "", M::Ask, "雑資料リスト"},
      {{"Z8"}, "雑資料拾い", "Com_H9_Click", {"Frm_H9"}, "", M::Ask, "雑資料拾い"},
      {{"Z9"}, "雑拾い", "Com_H10_Click", {"Frm_H10"}, "", M::None, ""},
      {{"ZA"}, "雑拾いＡ", "Com_H10A_Click", {"Frm_H10A"}, "", M::None, ""},
  };
  return table;
}

// Compares exactly after trimming, so " G9 " finds 梁拾い while "g9" finds nothing.
const JumpTarget* jumpTargetOf(std::string_view code) {
  code = trimBlanks(code);
  for (const JumpTarget& t : jumpTargets())
    for (std::string_view c : t.codes)
      if (c == code) return &t;
  return nullptr;
}

// In simple mode Ask gives {true, false, false}, None {false, true, true}, Screens {false, false,
// true} and ScreensInPlace {false, false, false}. Outside simple mode the defaults hold: no
// question, and an open screen is moved to the line.
SimpleModeJump simpleModeJump(const JumpTarget& t, bool simpleMode) {
  if (!simpleMode) return {};
  const bool ask = t.simple == SimpleMode::Ask;
  return {ask, t.simple == SimpleMode::None, !ask && t.simple != SimpleMode::ScreensInPlace};
}

// The array is static so that the returned pointer outlives the call.
const PileJumpTarget* pileJumpTargetOf(std::string_view code) {
  static constexpr PileJumpTarget targets[] = {{"P1", "杭リスト", "Form_A02_222", 57},
                                               {"P9", "杭拾い", "Form_A02_01_Sub", 58}};
  code = trimBlanks(code);
  for (const PileJumpTarget& t : targets)
    if (t.code == code) return &t;
  return nullptr;
}

const std::vector<std::string_view>& overviewForms() {
  static const std::vector<std::string_view> forms = {"Frm_G1", "Frm_G2", "Frm_G3", "Frm_G4", "Frm_G5"};
  return forms;
}

std::string emptySeqMessage(std::string_view level) {
  if (trimBlanks(level) == "F") return std::string(kOpenDirectly);
  return std::string(kNoSeq) + "\r" + std::string(kOpenDirectly);
}

// Takes the question field and not the name, because the two can differ: S7 is 床一本拾い in the other
// messages but 床１本拾い here.
std::string switchQuestion(const JumpTarget& t) {
  return std::string(t.question) + "は簡易画面では操作出来ません。詳細画面へ切り替えますか？";
}

std::string notBuiltMessage(std::string_view name) {
  return "｢" + std::string(name) + "｣ 画面はまだありません。";
}

}  // namespace estimator::output::error_list
