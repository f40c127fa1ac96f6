/*
 * Holds one row of data per opener and the rules that read it. A caller finds the row by name with
 * findOpener, gets the lock numbers to test from checkNumbers and, once the lock is held, the form
 * to show from chooseVariant. The rows sit in a static vector and their texts are string literals,
 * so row pointers and the views in a Variant stay valid while the program runs. An empty text in a
 * row means that it has no such form, table or condition.
 */
#include "estimator/app/openers/opener_table.h"

namespace estimator::app::openers {

namespace {
// Shared by the take-offs whose comment rows begin with two asterisks in 記号. SQL counts from 1, so
// "**A" matches and "*A" does not. The others test a condition of their own.
constexpr std::string_view kMarks2 = "substr(記号, 1, 2) = '**'";
}

// Built at the first call and constant afterwards. Rows are filled by position, and check, lock
// and key are three integers in a row, so a swap still compiles. Com_L2_Click with 15, 15, 14
// checks and takes lock 15 and reads its screen choice under key 14. Enabling codes need not
// follow the opener's name: Com_H6_Click has "H4" and Com_H4_Click has "H5".
const std::vector<OpenerDef>& openerTable() {
  using F = Family;
  static const std::vector<OpenerDef> table = {
      // Overviews, storey table, standards menus.
      {"Com_G1_Click", "Frm_G1", 1, 1, 0, "", "", "Frm_G1", "", "Frm_G", "G1", "概要１", F::Overview1},
      {"Com_G2_Click", "Frm_G2", 2, 2, 0, "", "", "Frm_G2", "", "", "G2", "概要２", F::Single},
      {"Com_G3_Click", "Frm_G3", 3, 3, 0, "", "", "Frm_G3", "", "", "G3", "概要３", F::Single},
      {"Com_G4_Click", "Frm_G4", 4, 4, 0, "", "", "Frm_G4", "", "", "G4", "概要４", F::Single},
      {"Com_G5_Click", "Frm_G5", 5, 5, 0, "", "", "Frm_G5", "", "", "G5", "概要５", F::Single},
      {"Com_G6_Click", "Frm_G6", 6, 6, 0, "", "", "Frm_G6", "", "", "G6", "概要６", F::Single},
      {"Com_G7_Click", "Frm_G7", 7, 7, 12, "", "", "Frm_G7", "Frm_G7_Sub", "Frm_G7_Sub222", "G7", "階基準", F::Storey},
      {"Com_K1_Click", "Frm_KK_Menu", 8, 8, 0, "", "", "Frm_KK_Menu", "", "", "K1", "基礎基準", F::Single},
      {"Com_K2_Click", "Frm_HK_Menu", 9, 9, 0, "", "", "Frm_HK_Menu", "", "", "K2", "柱基準", F::Single},
      {"Com_K3_Click", "Frm_HRK_Menu", 10, 10, 0, "", "", "Frm_HRK_Menu", "", "", "K3", "梁基準", F::Single},
      {"Com_K4_Click", "Frm_YK_Menu", 11, 11, 0, "", "", "Frm_YK_Menu", "", "", "K4", "床基準", F::Single},
      {"Com_K5_Click", "Frm_KBK_Menu", 12, 12, 0, "", "", "Frm_KBK_Menu", "", "", "K5", "壁基準", F::Single},
      {"Com_K6_Click", "Frm_KDK_Menu", 13, 13, 0, "", "", "Frm_KDK_Menu", "", "", "K6", "階段基準", F::Single},
      {"Com_K7_Click", "Frm_ZAT_Menu", 53, 53, 0, "", "", "Frm_ZAT_Menu", "", "", "K7", "雑基準", F::Single},
      // Section lists.
      {"Com_L1_Click", "Frm_L1", 14, 14, 13, "", "", "Frm_L1", "Frm_L1_H2", "Frm_L1_H222", "L1", "基礎リスト", F::ListWithSimple},
      {"Com_L2_Click", "Frm_L2", 15, 15, 14, "", "", "Frm_L2", "Frm_L2_H2", "Frm_L2_H222", "L2", "柱リスト", F::ListWithSimple},
      {"Com_L3_Click", "Frm_L3", 16, 16, 15, "", "", "Frm_L3", "Frm_L3_H2", "Frm_L3_H222", "L3", "梁リスト", F::ListWithSimple},
      {"Com_L4_Click", "Frm_L4", 17, 17, 16, "", "", "Frm_L4", "Frm_L4_H2", "Frm_L4_H222", "L4", "床一般リスト", F::ListWithSimple},
      {"Com_L4_H2VOID_Click", "Frm_L4_H2VOID", 45, 45, 0, "", "", "Frm_L4_VOID", "Frm_L4_H2VOID", "", "V1", "ボイドリスト", F::VoidList},
      {"Com_L5_Click", "Frm_L5", 18, 18, 0, "", "", "Frm_L5", "", "", "L5", "床汎用リスト", F::Plain},
      {"Com_L6_Click", "Frm_L6", 19, 19, 18, "", "", "Frm_L6", "Frm_L6_H2", "", "L6", "礎版ハンチリスト", F::ListOverviewOnly},
      {"Com_L7_Click", "Frm_L7", 20, 20, 19, "", "", "Frm_L7", "Frm_L7_H2", "Frm_L7_H222", "L7", "壁リスト", F::ListWithSimple},
      {"Com_L8_Click", "Frm_L8", 21, 21, 20, "", "", "Frm_L8", "Frm_L8_H2", "", "L8", "地下壁リスト", F::ListOverviewOnly},
      {"Com_L9_Click", "Frm_L9", 22, 22, 0, "", "", "Frm_L9", "", "Frm_L9_H222", "L9", "建具リスト", F::OpeningList},
      {"Com_L10_Click", "Frm_L10", 23, 23, 22, "", "", "Frm_L10", "Frm_L10_H2", "Frm_L10_H222", "L10", "階段リスト", F::ListWithSimple},
      {"Com_L11_Click", "Frm_L11", 24, 24, 0, "", "", "Frm_L11", "", "", "L11", "雑資料リスト", F::Plain},
      {"Com_L14_Click", "Frm_L14", 51, 51, 24, "", "", "Frm_L14", "Frm_L14_H2", "Frm_L14_H222", "L14", "パラペットリスト", F::ListWithSimple},
      {"Com_L15_Click", "Frm_L15_H222", 56, 56, 0, "", "", "Frm_L15_H222", "", "Frm_L15_H222", "L15", "スリーブリスト", F::SleeveList},
      // Take-offs (codes in the order of the take-off menu).
      {"Com_H1_Click", "Frm_H1", 25, 25, 1, "基礎拾い", kMarks2, "Frm_H1", "Frm_H1_Sub", "", "H1", "基礎拾い", F::TakeOffFigure},
      {"Com_H2_Click", "Frm_H2", 26, 26, 2, "柱拾い", "T = '*' AND substr(記号, 1, 1) = '*'", "Frm_H2", "Frm_H2_Sub", "", "H2", "柱拾い", F::TakeOffFigure},
      {"Com_H3_Click", "Frm_H3", 27, 27, 3, "梁拾い", "T = '*' AND substr(部位, 1, 1) = '*'", "Frm_H3", "Frm_H3_Sub", "", "H3", "梁拾い", F::TakeOffFigure},
      {"Com_H6_Click", "Frm_H6", 28, 28, 4, "床１本拾い", "部位 = '*' AND substr(記号, 1, 1) = '*'", "Frm_H6", "Frm_H6_Sub", "", "H4", "床一本拾い", F::TakeOffFigure},
      {"Com_H4_Click", "Frm_H4", 29, 29, 0, "", "", "Frm_H4", "", "", "H5", "礎版資料拾い", F::Plain},
      {"Com_H5_Click", "Frm_H5", 30, 30, 0, "", "", "Frm_H5", "", "", "H6", "スラブ資料拾い", F::Plain},
      {"Com_H7_Click", "Frm_H7", 31, 31, 7, "壁拾い", kMarks2, "Frm_H7", "Frm_H7_Sub", "", "H7", "壁拾い", F::TakeOffFigure},
      {"Com_H11_Click", "Frm_H11", 32, 32, 0, "", "", "Frm_H11", "", "", "H8", "壁式拾い", F::Plain},
      {"Com_H8_Click", "Frm_H8", 33, 33, 9, "階段拾い", kMarks2, "Frm_H8", "Frm_H8_Sub", "", "H9", "階段拾い", F::TakeOffFigure},
      {"Com_H9_Click", "Frm_H9", 34, 34, 0, "", "", "Frm_H9", "", "", "H10", "雑資料拾い", F::Plain},
      {"Com_H10_Click", "Frm_H10", 35, 35, 0, "", "", "Frm_H10", "", "Frm_H10_222", "H11", "雑拾い", F::Misc},
      // 雑拾いＡ: the check knows it as 36, the set and clear as 55.
      {"Com_H10A_Click", "Frm_H10A", 36, 55, 0, "", "", "Frm_H10A", "", "Frm_H10A_222", "H11A", "雑拾いA", F::Misc},
      {"Com_H14_Click", "Frm_H14", 52, 52, 25, "パラペット拾い", kMarks2, "Frm_H14", "Frm_H14_Sub", "", "H14", "パラペット拾い", F::TakeOffFigure},
      // The calculation conditions, behind the calculation menu's item: a job for the enabling.
      {"mnu_JYOUKEN", "Frm_KJ_Settei", 0, 37, 0, "", "", "Frm_KJ_Settei", "", "", "ZZ", "条件設定", F::CheckAll},
      // The print settings, behind the print menu's item: a job's check, then lock 38 ("ZZZ" in
      // the switch mode, which keeps the frame usable beside the dialog).
      {"mnu_IINSATU", "Frm_Print", 0, 38, 0, "", "", "Frm_Print", "", "", "ZZ", "印刷", F::CheckAll},
  };
  return table;
}

const OpenerDef* findOpener(std::string_view opener) {
  // Exact comparison, first match wins, so opener names must be unique. The loop variable is a
  // reference because its address is returned; a copy would leave the caller with a dangling
  // pointer.
  for (const OpenerDef& d : openerTable())
    if (d.opener == opener) return &d;
  // Null is an ordinary answer: the frame uses it to tell other commands from openers.
  return nullptr;
}

std::vector<int> checkNumbers(const OpenerDef& def, bool simpleMode) {
  // The combined overview stands for all six, so someone in any of them blocks it. In detailed
  // mode Com_G1_Click checks just 1.
  if (simpleMode && def.family == Family::Overview1) return {1, 2, 3, 4, 5, 6};
  if (simpleMode && def.family == Family::Storey) return {771, 772, 773, 774, 775, 776};
  // This is check, not lock: for Com_H10A_Click it gives 36 although 55 is the number taken. The
  // rows with check 0 are of family CheckAll, which takeLock handles before it would ask here.
  return {def.check};
}

// Returns the form to show and, for lists opened through another screen, the coding sheet to load
// hidden behind it. It only picks names; whether the program has the form is tested by the caller.
Variant chooseVariant(const OpenerDef& d, bool simple, int keyFlag, bool storeyDetailRequest) {
  // Only the value 1 chooses the figure; 0 and other values mean the table form.
  const bool figure = keyFlag == 1;
  switch (d.family) {
    case Family::Overview1: return {simple ? d.simple : d.form, {}};
    case Family::Single:
    case Family::Plain: return {d.form, {}};
    case Family::Storey:
      // In simple mode the stored choice makes no difference: this line and the last one of the
      // case both give Frm_G7_Sub222, or Frm_G7_Sub when the detail is requested.
      if (figure) return {simple && !storeyDetailRequest ? d.simple : d.figure, {}};
      // Detailed mode with the table chosen: the detail request is not looked at.
      if (!simple) return {d.form, {}};
      return {storeyDetailRequest ? d.figure : d.simple, {}};
    case Family::ListWithSimple:
      // The mode goes before the stored choice. Com_L1_Click in simple mode gives Frm_L1_H222 over
      // the hidden Frm_L1 even with flag 1; in detailed mode flag 1 gives Frm_L1_H2 over Frm_L1,
      // and flag 0 gives Frm_L1 alone.
      if (simple) return {d.simple, d.form};
      return figure ? Variant{d.figure, d.form} : Variant{d.form, {}};
    // The mode is left out because these rows have no simple form; using it would return an empty
    // name.
    case Family::ListOverviewOnly: return figure ? Variant{d.figure, d.form} : Variant{d.form, {}};
    case Family::OpeningList: return simple ? Variant{d.simple, d.form} : Variant{d.form, {}};
    // The editor is the figure field here, which is why this row's open test names Frm_L4_H2VOID
    // and not its table form.
    case Family::VoidList: return {d.figure, d.form};
    // The row names Frm_L15_H222 as both form and simple, so the caller's fallback to the table
    // form leads to the same screen.
    case Family::SleeveList: return {d.simple, {}};
    // Input mode plays no part. The caller has already reset the flag to 0 if comment rows rule
    // out the figure.
    case Family::TakeOffFigure: return {figure ? d.figure : d.form, {}};
    // Unlike the lists, the simple screen opens without a sheet hidden behind it.
    case Family::Misc: return {simple ? d.simple : d.form, {}};
    case Family::CheckAll: return {d.form, {}};
  }
  // Reached only with a value that is none of the enumerators. The switch has no default, so a
  // compiler can warn when a new family is not handled.
  return {d.form, {}};
}

}  // namespace estimator::app::openers
