/*
 * Supplies the definitions of several beam pages as constant data and builds the one page among
 * them that needs extra buttons. Each definition is a function-local static, built on the first
 * call and valid until the program ends, so callers can keep the reference. EndBarPage starts from
 * its choice definition and puts two buttons above the choices, each opening an end-bar dialog.
 */
#include "estimator/standards/beam/screens/beam_pages.h"

#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/screens/end_bar_dialogs.h"

#include <QVBoxLayout>

namespace estimator::standards::beam::screens {

// The single group has no heading, hence the null pointer, and names two columns, one for the
// terminal and one for the horizontal end of the anchorage.
const standards::screens::ChoicePageDef& topAnchoragePage() {
  // Nothing chosen writes the third rule.
  static const standards::screens::ChoicePageDef def{
      "Frm_HRK_M4", "Frm_HRM_M4", "梁基準 最上階大梁上端定着", "梁基準 最上階大梁上端定着", kBeamTable,
      {{nullptr, "最上定着終タイプ", {"一般定着", "一般定着 + 5d", "一般定着(終端のみ継手長さ)"}, {}, {}, 3, "最上定着水タイプ", {}, true}}};
  return def;
}

// The list that closes each group has one number per choice, and no number recurs on the page.
// That is why the third and fourth choices of the first two groups carry 11 to 14: 1 to 10 are
// taken by the other choices.
const standards::screens::ChoicePageDef& columnWidthPage() {
  static const standards::screens::ChoicePageDef def{
      "Frm_HRK_M13", "Frm_HRM_M13", "梁基準 柱巾加算定着設定", "梁基準 柱巾加算定着設定", kBeamTable,
      {{"最上階大梁", "柱巾G",
        {"上端筋に加算する", "上端１段筋にのみ加算する", "上端筋に加算する(通し筋のみ)", "上端１段筋にのみ加算する(通し筋のみ)"},
        {}, 1, {}, nullptr, {1, 2, 11, 12}},
       {"基礎大梁", "柱巾FG",
        {"下端筋に加算する", "下端１段筋にのみ加算する", "下端筋に加算する(通し筋のみ)", "下端１段筋にのみ加算する(通し筋のみ)"},
        {}, 1, {}, nullptr, {3, 4, 13, 14}},
       {"基礎大梁底差　基礎との底差100㎜を", "柱巾底差", {"考慮して加算する", "考慮せず加算する"}, {}, 2, {}, nullptr, {5, 6}},
       {"大梁階倍拾い", "大梁階倍タイプ", {"階倍時は最上階に加算する", "階倍時は各階に加算する"}, {}, 2, {}, nullptr, {7, 8}},
       {"最上階大梁連続端の定着", "最上階水平定着タイプ", {"内面から一般定着", "柱巾を加算して一般定着"}, {0, 1}, 1, {}, nullptr,
        {9, 10}}}};
  return def;
}

namespace {
const standards::screens::ChoicePageDef& endBarDef() {
  // 1 small beams only; anything else (none, 0) both kinds.
  static const standards::screens::ChoicePageDef def{
      "Frm_HRK_M5", "Frm_HRM_M5", "梁基準 小梁下端エンド筋長さ", "梁基準 小梁下端エンド筋長さ", kBeamTable,
      {{"", "エンド筋適用タイプ", {"小梁のみ適用", "小梁･基礎小梁に適用"}, {}, 2, 2}}};
  return def;
}
}  // namespace

// The base class has already laid out the choices when this body runs, so the buttons are inserted
// into a filled layout.
EndBarPage::EndBarPage(standards::screens::PageHost host, QWidget* parent)
    : ChoicePage(endBarDef(), std::move(host), parent) {
  Command3 = new QPushButton(QStringLiteral("連続梁"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command4 = new QPushButton(QStringLiteral("単独梁"), this);
  Command4->setObjectName(QStringLiteral("Command4"));
  for (QPushButton* b : {Command3, Command4}) {
    // With auto-default on, pressing Enter in a dialog could click one of these buttons.
    b->setAutoDefault(false);
    b->setFixedSize(120, 40);
  }
  // The host and the target are asked for at the click, not when the page is built. On a master
  // page the focus then returns to the button that opened the dialog.
  connect(Command3, &QPushButton::clicked, this, [this] {
    standards::screens::runEndBarDialog(true, dialogHost(), this);
    if (target().isMaster()) Command3->setFocus();
  });
  connect(Command4, &QPushButton::clicked, this, [this] {
    standards::screens::runEndBarDialog(false, dialogHost(), this);
    if (target().isMaster()) Command4->setFocus();
  });
  // Positions 0 and 1 push the existing content down; the spacing goes in first so that the
  // buttons land below it.
  body()->insertSpacing(0, 8);
  body()->insertLayout(1, standards::screens::pageRow({Command3, Command4}));
}

// The two titles are not copies: the first is written in half-width katakana, the second in
// full-width.
const standards::screens::SpiralJointDef& spiralJointPage() {
  static const standards::screens::SpiralJointDef def{"Frm_HRK_M12", "Frm_HRM_M12", "梁基準 ｽﾊﾟｲﾗﾙｽﾀｰﾗｯﾌﾟ筋継手長さ",
                                                      "梁基準 スパイラルスターラップ筋継手長さ", kBeamTable};
  return def;
}

}  // namespace estimator::standards::beam::screens
