/*
 * Supplies the fixed texts, table, column and options of two single-choice pages, each as a
 * definition built at the first call and shared by later ones.
 */
#include "estimator/standards/column/screens/choice_pages.h"

namespace estimator::standards::column::screens {

const standards::screens::ChoicePageDef& topHookPage() {
  // Being static, it stays valid behind the returned reference.
  static const standards::screens::ChoicePageDef def{
      "Frm_HK_M7", "Frm_HM_M7", "柱基準　最上階フック設定", "柱基準 最上階フック設定", "柱基準",
      {{nullptr, "最上階フックタイプ", {"すべての主筋にフックをつける", "4本のみフックをつける", "フックなし"}}}};
  return def;
}

const standards::screens::ChoicePageDef& bottomJointPage() {
  static const standards::screens::ChoicePageDef def{
      "FRM_HK_M8", "Frm_HM_M8", "柱基準　最下階継手計測", "柱基準　最下階継手計測", "柱基準",
      {{nullptr, "最下階継手計測", {"計測する", "地下なしは計測しない"}}}};
  return def;
}

}  // namespace estimator::standards::column::screens
