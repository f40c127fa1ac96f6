/*
 * Builds the four-page calculation-conditions screen in code and carries its values between the
 * controls and a header::ConditionsForm. Loading fills the combo boxes, reads the conditions row
 * and hands it to setForm; closing goes the other way, with form() collecting the controls,
 * header::checkConditions judging them and saveForm writing the assignments. Check boxes travel
 * through the `checks` map, keyed by column name, while the other controls are named one by one in
 * both form() and setForm(), so a new one has to be added to both. A derived screen may pass a
 * null context if it overrides the steps that use the project.
 */
#include "estimator/project/header/screens/frm_kj_settei.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"
#include "ui/widgets/scrolled_page.h"

namespace estimator::project::header::screens {

namespace {

// The number onUnload gives back when the screen goes away.
constexpr int kConditionsLock = 37;

// An empty box stays distinct from a typed 0: the first gives no value, the second gives 0. The
// cast would cut off decimals, but numberBox creates these boxes with decimals refused.
std::optional<int> wholeValue(const ui::NumberBox* box) {
  const auto v = box->value();
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

// A blank cell, or text that is not a whole number, gives no value instead of 0. Spaces around the
// digits are ignored, so " 50 " reads as 50.
std::optional<int> cellValue(const ui::Grid* g, int r, int c) {
  bool ok = false;
  const int v = g->text(r, c).trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// The order of the captions matters, because form() stores the index of the chosen option. With
// {"しない", "する"} the second is index 1, which is what the bandsEnabled calls test for. Inserting a
// caption in the middle would change the meaning of values already stored.
ui::OptionGroup* options(QObject* owner, QWidget* parent, QLayout* layout, std::initializer_list<const char*> captions) {
  auto* group = new ui::OptionGroup(owner);
  for (const char* c : captions) layout->addWidget(group->addOption(QString::fromUtf8(c), parent));
  return group;
}

// The cells of the deck grid that reach the table: (row, column) of each value.
struct DeckCell {
  // Both count from 1. Row r is the floor kind that setForm writes in column 1 of that row, and
  // columns 2 to 4 are オムニア厚, 減厚 and かかり代.
  int row, col;
};
// For example {3, 4} is the かかり代 of row 3, トラス筋デッキ, and {5, 2} the オムニア厚 of row 5. The same
// constants choose the editable cells, read them in form() and fill them in setForm(), so the
// three cannot drift apart.
constexpr DeckCell kBearing2{2, 4}, kBearing3{3, 4}, kBearing4{4, 4}, kBearing5{5, 4}, kReduction3{3, 3},
    kReduction4{4, 3}, kOmnia5{5, 2};

}  // namespace

Frm_KJ_Settei::Frm_KJ_Settei(ScreenContext& context, QWidget* parent)
    : Frm_KJ_Settei(QStringLiteral("Frm_KJ_Settei"), &context, parent) {}

// The context may be null, as it is for the defaults screen. Nothing in this constructor may
// therefore use ctx_ directly; the handlers connected here test it when they run.
Frm_KJ_Settei::Frm_KJ_Settei(const QString& formName, ScreenContext* context, QWidget* parent)
    : ui::Screen(formName, parent), ctx_(context) {
  setWindowTitle(QStringLiteral("計算条件設定"));
  auto* layout = new QVBoxLayout(this);
  SSTab1 = new ui::TabPages(this);
  // The order of the pages fixes the tab numbers used by focusOn: 0 is 共通, 2 is 部位別２ and 3 is その他.
  SSTab1->addPage(QStringLiteral("共通"), buildCommon());
  SSTab1->addPage(QStringLiteral("部位別"), buildByElement());
  SSTab1->addPage(QStringLiteral("部位別２"), buildWalls());
  SSTab1->addPage(QStringLiteral("その他"), buildOther());
  // The pages scroll on a small screen; 閉じる stays in view.
  layout->addWidget(ui::scrolledPage(SSTab1, this), 1);
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(Command1);
  layout->addLayout(row);
  // The lambda calls the virtual closeButton at the time of the click, so a derived screen's
  // override is the one that runs.
  connect(Command1, &QPushButton::clicked, this, [this] { closeButton(); });

  // The first four groups show which option is in force: the others' captions read grey.
  for (ui::OptionGroup* g : {floorCalc, stockLength, reference, decimals}) g->setGreyUnchosen(true);

  ring_ = new ui::FocusRing(this);
  std::vector<QWidget*> common;
  // The order runs band by band: limit 0, step 0, limit 1, step 1 and so on, ending with the two
  // edit-range boxes.
  for (int i = 0; i < 5; ++i) {
    common.push_back(Text1[std::size_t(i)]);
    common.push_back(Text2[std::size_t(i)]);
  }
  common.push_back(Text3);
  common.push_back(Text4);
  ring_->setOrder(common);
  ring_->setOrder({Tetu_Hasibu_imNumber, Tetu_Kankaku_imNumber, Kan_Hasibu_imNumber, Kan_Kankaku_imNumber, Koukata_imNumber,
                   Ryou_imNumber, Hako_Zaisyu_Combo, Hako_Kei_Combo, Hako_Honsu_imNumber});
  // checks.at throws when the key is absent, so this has to stay after buildWalls, which registers
  // the slit-tie check box and creates the text box.
  ui::FocusRing::link(Slittotunagi_imText, checks.at("スリットつなぎフラグ"), nullptr);
  // As wide as the widest page asks, so that no page scrolls sideways.
  const QMargins margins = layout->contentsMargins();
  resize(std::max(781, SSTab1->sizeHint().width() + margins.left() + margins.right()), 643);
}

Frm_KJ_Settei::~Frm_KJ_Settei() = default;

// Registering the box under its column name is all that form() and setForm() need to save and show
// it. The name must be unique on the screen: a second box with the same column would replace the
// first in the map, and the first would no longer be loaded or saved.
QCheckBox* Frm_KJ_Settei::check(const std::string& column, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  checks[column] = box;
  return box;
}

// The display format has one place per digit, with the last one always shown: 4 digits give "###0"
// and 2 give "#0". `digits` must be at least 1.
ui::NumberBox* Frm_KJ_Settei::numberBox(const QString& name, int digits, QWidget* parent) {
  auto* box = new ui::NumberBox(parent);
  box->setObjectName(name);
  box->setDecimalAllowed(false);
  box->setNegativeAllowed(false);
  box->setLimit(digits);
  box->setDisplayFormat(QString(digits - 1, QLatin1Char('#')) + QStringLiteral("0"));
  box->setSelectAllOnFocus(true);
  return box;
}

// Creates the controls that the constructor greys and puts in the focus ring, so it has to run
// before those steps. The five length bands are rows of one grid, each with an upper limit (Text1)
// and a rounding step (Text2).
QWidget* Frm_KJ_Settei::buildCommon() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // Close together, so the page fits the work area of a 1366 x 768 screen without scrolling.
  v->setSpacing(2);
  // Kept for derived screens, which add their own groups to this page.
  commonLayout_ = v;
  auto* floor = new QGroupBox(QStringLiteral("①床計算"), page);
  floorCalc = options(this, floor, new QHBoxLayout(floor), {"資料内拾い", "資料外拾い", "１本拾い"});
  v->addWidget(floor);

  auto* stock = new QGroupBox(QStringLiteral("②定尺計算"), page);
  auto* sv = new QVBoxLayout(stock);
  auto* onOff = new QHBoxLayout;
  stockLength = options(this, stock, onOff, {"しない", "する"});
  sv->addLayout(onOff);
  sv->addWidget(new QLabel(QStringLiteral("定尺換算値設定"), stock));
  auto* bands = new QGridLayout;
  bands->setVerticalSpacing(2);
  const auto bandBox = [stock](const QString& name, const QString& format) {
    auto* b = new ui::TextBox(stock);
    b->setObjectName(name);
    // The filter looks at one character at a time, so it keeps out signs and letters but does not
    // judge the number as a whole. Limits and steps stay text up to header::checkConditions.
    b->setFilter([](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
    b->setInputMethodAllowed(false);
    b->setSelectAllOnFocus(true);
    b->setDisplayFormat(format);
    return b;
  };
  for (int i = 0; i < 5; ++i) {
    // The first band starts at the fixed 0.00. Each later band shows the upper limit of the band
    // before it, so Label11(i - 1) stands in row i: the limit typed in row 0 appears again at the
    // start of row 1.
    if (i == 0) {
      bands->addWidget(new QLabel(QStringLiteral("0.00ｍ ＜ 鉄筋実長 ≦"), stock), i, 0);
    } else {
      Label11[std::size_t(i - 1)] = new QLabel(stock);
      Label11[std::size_t(i - 1)]->setObjectName(QStringLiteral("Label11(%1)").arg(i - 1));
      auto* lower = new QHBoxLayout;
      lower->addWidget(Label11[std::size_t(i - 1)]);
      lower->addWidget(new QLabel(QStringLiteral("ｍ ＜ 鉄筋実長 ≦"), stock));
      bands->addLayout(lower, i, 0);
    }
    Text1[std::size_t(i)] = bandBox(QStringLiteral("Text1(%1)").arg(i), QStringLiteral("###0.00"));
    Text2[std::size_t(i)] = bandBox(QStringLiteral("Text2(%1)").arg(i), QStringLiteral("0.00"));
    bands->addWidget(Text1[std::size_t(i)], i, 1);
    bands->addWidget(new QLabel(QStringLiteral("ｍ →"), stock), i, 2);
    bands->addWidget(Text2[std::size_t(i)], i, 3);
    bands->addWidget(new QLabel(QStringLiteral("ｍ単位切上げ"), stock), i, 4);
    // Leaving a limit also updates the lower bound shown in the next row. Leaving a step only
    // formats its own text.
    connect(Text1[std::size_t(i)], &ui::TextBox::left, this, [this, i] { limitLeft(i); });
    connect(Text2[std::size_t(i)], &ui::TextBox::left, this,
            [this, i] { Text2[std::size_t(i)]->setFormattedText(Text2[std::size_t(i)]->text()); });
  }
  sv->addLayout(bands);
  sv->addWidget(new QLabel(QStringLiteral("鉄筋編集範囲設定"), stock));
  auto* range = new QHBoxLayout;
  Text3 = bandBox(QStringLiteral("Text3"), QStringLiteral("###0.00"));
  Text4 = bandBox(QStringLiteral("Text4"), QStringLiteral("###0.00"));
  range->addWidget(Text3);
  range->addWidget(new QLabel(QStringLiteral("ｍ ≦ 鉄筋編集長さ ≦"), stock));
  range->addWidget(Text4);
  range->addWidget(new QLabel(QStringLiteral("ｍ"), stock));
  sv->addLayout(range);
  for (ui::TextBox* b : {Text3, Text4}) connect(b, &ui::TextBox::left, this, [b] { b->setFormattedText(b->text()); });
  // Follows the user's choice: index 1 is "する". setForm calls bandsEnabled itself and so does not
  // depend on this signal for the state after loading.
  connect(stockLength, &ui::OptionGroup::changed, this, [this](int index) { bandsEnabled(index == 1); });
  v->addWidget(stock);

  auto* ref = new QGroupBox(QStringLiteral("③参照ﾘｽﾄ機能(柱・梁)のｺﾝｸﾘｰﾄ強度"), page);
  reference = options(this, ref, new QHBoxLayout(ref), {"階基準の強度をセット", "参照元と同じ強度をセット"});
  // Groups ③–⑥ two a row, so the page is low enough for a 1366 x 768 screen.
  auto* pair1 = new QHBoxLayout;
  pair1->addWidget(ref, 1);
  v->addLayout(pair1);
  auto* dec = new QGroupBox(QStringLiteral("④鉄筋数量(ｔ)の小数計算"), page);
  decimals = options(this, dec, new QHBoxLayout(dec), {"小数部２桁", "小数部３桁"});
  pair1->addWidget(dec, 1);
  auto* names = new QGroupBox(QStringLiteral("⑤計算書鉄筋名称"), page);
  auto* nl = new QHBoxLayout(names);
  Command2 = new QPushButton(QStringLiteral("名称設定"), names);
  nl->addWidget(Command2);
  nl->addStretch();
  // The test keeps a click harmless when there is no project context. Frm_Kihon2 drops this
  // connection and makes its own.
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (ctx_) ctx_->command(QStringLiteral("Form_鉄筋名称B.Display"));
  });
  auto* pair2 = new QHBoxLayout;
  pair2->addWidget(names, 1);
  v->addLayout(pair2);
  auto* unit = new QGroupBox(QStringLiteral("⑥鉄筋数量の集計単位"), page);
  Option10 = options(this, unit, new QHBoxLayout(unit), {"ｔ", "㎏", "ｍ"});
  pair2->addWidget(unit, 1);
  // This stretch must stay the last item of the layout, because Frm_Kihon2 inserts its extra group
  // just before it.
  v->addStretch();
  return page;
}

// Each check box here needs only its check() call. The option groups and the number box are also
// read and set by name in form() and setForm(), their index being the stored value.
QWidget* Frm_KJ_Settei::buildByElement() {
  auto* page = new QWidget;
  // The beams on the left, the columns, floors and foundations on the right: stacked, the page
  // is taller than the work area of a 1366 x 768 screen and every page would scroll.
  auto* columnsOfPage = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  auto* v = new QVBoxLayout;
  columnsOfPage->addLayout(left, 1);
  columnsOfPage->addLayout(v, 1);
  auto* beams = new QGroupBox(QStringLiteral("梁"), page);
  auto* bv = new QVBoxLayout(beams);
  auto* haunch = new QGroupBox(QStringLiteral("基礎梁ハンチ"), beams);
  // Kept so that a derived screen can change the title of the group.
  haunchFrame_ = haunch;
  Option15 = options(this, haunch, new QVBoxLayout(haunch),
                     {"計算しない", "断面リストのハンチ長で計算する", "柱面から基礎端部の長さで計算する"});
  bv->addWidget(haunch);
  bv->addWidget(check("梁定着計算加算フラグ", QStringLiteral("主筋定着長さは、梁基準の定着記号＋径倍＋長さ"), beams));
  bv->addWidget(check("梁プレート材種置換", QStringLiteral("定着ﾌﾟﾚｰﾄの主筋材種を別材種に置き換える"), beams));
  auto* tension = new QGroupBox(QStringLiteral("梁引張り鉄筋定着（FG,G）"), beams);
  auto* tv = new QVBoxLayout(tension);
  tv->addWidget(check("L2以外柱巾加算対象", QStringLiteral("L2以外でも柱巾加算は2段筋も対象とする"), tension));
  // The group shares its layout with the check box added just before, so the options stand below
  // it. The indexes 0 to 3 go to h22Anchorage as they are.
  Option14 = options(this, tension, tv,
                     {"L2", "40ｄ", "40ｄ、L2、柱巾3/4+余長、La+余長 の最大", "L2、柱巾3/4+余長、La+余長 の最大"});
  auto* extra = new QHBoxLayout;
  // Holds h22Extra, a whole number of up to two digits. Left empty it is passed on as no value,
  // not as 0.
  imNumber1 = numberBox(QStringLiteral("imNumber1"), 2, tension);
  extra->addWidget(new QLabel(QStringLiteral("余長"), tension));
  extra->addWidget(imNumber1);
  extra->addWidget(new QLabel(QStringLiteral("ｄ"), tension));
  extra->addStretch();
  tv->addLayout(extra);
  bv->addWidget(tension);
  bv->addWidget(new QLabel(QStringLiteral("・連続梁で両側定着する梁の継手は、"), beams));
  auto* joints = new QHBoxLayout;
  Option11 = options(this, beams, joints, {"梁基準－鉄筋継手規則による", "概要６－①鉄筋継手設定による"});
  bv->addLayout(joints);
  bv->addWidget(check("カットオフ余長プラス", QStringLiteral("ｶｯﾄｵﾌ長さ入力時は、余長を自動加算する"), beams));
  left->addWidget(beams);
  left->addStretch();

  auto* columns = new QGroupBox(QStringLiteral("柱"), page);
  auto* cv = new QVBoxLayout(columns);
  cv->addWidget(check("柱かんざし筋フラグ", QStringLiteral("最上階にかんざし筋を計算する （ﾌﾟﾚｰﾄなしのとき）"), columns));
  cv->addWidget(check("柱径違いフラグ", QStringLiteral("径違い圧接を自動計算する(径1種類かつ3層目以上)"), columns));
  cv->addWidget(check("柱プレート材種置換", QStringLiteral("定着ﾌﾟﾚｰﾄの主筋材種を別材種に置き換える"), columns));
  cv->addWidget(check("定着プレート補強筋フラグ", QStringLiteral("柱頭柱脚補強筋に定着ﾌﾟﾚｰﾄか所を計算する"), columns));
  cv->addWidget(new QLabel(QStringLiteral("・同一径で別材種の主筋は、"), columns));
  auto* material = new QHBoxLayout;
  Option12 = options(this, columns, material, {"異なる鉄筋として計算する", "同じ鉄筋として計算する"});
  cv->addLayout(material);
  v->addWidget(columns);

  auto* floors = new QGroupBox(QStringLiteral("床"), page);
  auto* fv = new QVBoxLayout(floors);
  fv->addWidget(check("減厚分コンクリフラグ", QStringLiteral("S梁接続の場合に、梁上ｺﾝｸﾘｰﾄは減厚を考慮しない"), floors));
  auto* import = new QGroupBox(QStringLiteral("伏図取込初期値、床資料計算"), floors);
  auto* iv = new QVBoxLayout(import);
  iv->addWidget(check("Ｈ22礎版下定着フラグ床資料", QStringLiteral("礎版の下定着は梁巾加算する"), import));
  iv->addWidget(check("Ｈ22片持スラブ上定着フラグ床資料", QStringLiteral("片持スラブの上定着は梁巾加算する"), import));
  fv->addWidget(import);
  fv->addWidget(check("片持コーナー定着フラグ", QStringLiteral("１本拾いの片持補強筋：ｺｰﾅｰ部分の定着は計算しない"), floors));
  v->addWidget(floors);

  auto* foundations = new QGroupBox(QStringLiteral("基礎"), page);
  auto* gv = new QVBoxLayout(foundations);
  gv->addWidget(check("ベース筋外周部余長フラグ", QStringLiteral("外周部余長は両端で計算する"), foundations));
  v->addWidget(foundations);
  v->addStretch();
  return page;
}

// Holds the slit-tie text and its check box, which the constructor links afterwards, and the
// slit-thickness choice, which is the one option group here that can be stored without a value.
QWidget* Frm_KJ_Settei::buildWalls() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* walls = new QGroupBox(QStringLiteral("壁"), page);
  auto* wv = new QVBoxLayout(walls);
  wv->addWidget(check("壁止め型枠算出", QStringLiteral("左右下の接続なし側に止め型枠を算出する"), walls));
  wv->addWidget(check("壁開口横主筋継手", QStringLiteral("開口部の横主筋減にて継手分は加算しない"), walls));
  wv->addWidget(check("壁スリット開口Ｘ", QStringLiteral("ｽﾘｯﾄｍ計算で開口接続がなし(X)でも減する"), walls));
  wv->addWidget(new QLabel(QStringLiteral("・縦筋指示入力時の\"縦補強筋計算\""), walls));
  Option13 = options(this, walls, wv, {"縦主筋と同じ(ただし指示=2は4、指示=3は5と同計算)", "縦主筋と同じ", "壁高+上下定着+下継手"});
  wv->addWidget(check("スリット自動計算フラグ", QStringLiteral("ｽﾘｯﾄ長さに入力があるとき、補強筋を自動計算する"), walls));
  wv->addWidget(check("スリット定着減フラグ", QStringLiteral("ｽﾘｯﾄ補強筋計算時、主筋定着をﾏｲﾅｽする"), walls));
  auto* tie = new QHBoxLayout;
  tie->addWidget(check("スリットつなぎフラグ", QStringLiteral("ｽﾘｯﾄつなぎ鉄筋長さは"), walls));
  Slittotunagi_imText = new ui::TextBox(walls);
  Slittotunagi_imText->setObjectName(QStringLiteral("Slittotunagi_imText"));
  // Only digits and capital letters pass, at most four of them. Small letters are refused, not
  // converted.
  Slittotunagi_imText->setFilter([](QChar c) { return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); });
  Slittotunagi_imText->setInputMethodAllowed(false);
  Slittotunagi_imText->setLimit(4);
  tie->addWidget(Slittotunagi_imText);
  tie->addWidget(new QLabel(QStringLiteral(" * 2 + ｽﾘｯﾄ厚"), walls));
  tie->addStretch();
  wv->addLayout(tie);
  wv->addWidget(check("開口キャップ筋フラグ", QStringLiteral("開口部のキャップ筋を計算する"), walls));
  wv->addWidget(new QLabel(QStringLiteral("・ｽﾘｯﾄ厚の自動計算"), walls));
  auto* thickness = new QHBoxLayout;
  // Built by hand instead of through options(), because the number box has to stand between the
  // two captions. Index 0 is the fixed thickness in the box and index 1 the one derived from the
  // storey height.
  SlitOption = new ui::OptionGroup(this);
  thickness->addWidget(SlitOption->addOption(QStringLiteral("    mm"), walls));
  imSlitNumber = numberBox(QStringLiteral("imSlitNumber"), 2, walls);
  thickness->addWidget(imSlitNumber);
  thickness->addWidget(SlitOption->addOption(QStringLiteral("階高/100　5㎜単位切り上げ"), walls));
  thickness->addStretch();
  wv->addLayout(thickness);
  v->addWidget(walls);
  v->addStretch();
  return page;
}

QWidget* Frm_KJ_Settei::buildOther() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // `edge` and `pitch` are references to the member pointers, so each call fills in two members of
  // the class. The flag name becomes the column key of the check box.
  const auto frame = [&](const QString& title, const std::string& flag, ui::NumberBox*& edge, const QString& edgeName,
                         ui::NumberBox*& pitch, const QString& pitchName) {
    auto* box = new QGroupBox(title, page);
    auto* h = new QHBoxLayout(box);
    h->addWidget(check(flag, QStringLiteral("自動計算"), box));
    h->addWidget(new QLabel(QStringLiteral("端部寸法"), box));
    edge = numberBox(edgeName, 4, box);
    h->addWidget(edge);
    h->addWidget(new QLabel(QStringLiteral("ｍｍ　間隔ピッチ"), box));
    pitch = numberBox(pitchName, 4, box);
    h->addWidget(pitch);
    h->addWidget(new QLabel(QStringLiteral("ｍｍ"), box));
    v->addWidget(box);
  };
  frame(QStringLiteral("鉄筋架台"), "鉄筋架台自動計算", Tetu_Hasibu_imNumber, QStringLiteral("Tetu_Hasibu_imNumber"),
        Tetu_Kankaku_imNumber, QStringLiteral("Tetu_Kankaku_imNumber"));
  frame(QStringLiteral("SRCかんざし筋"), "かんざし筋自動計算", Kan_Hasibu_imNumber, QStringLiteral("Kan_Hasibu_imNumber"),
        Kan_Kankaku_imNumber, QStringLiteral("Kan_Kankaku_imNumber"));
  // Returns the box instead of filling a reference, since there is just one per group. The caller
  // has to store it, or form() would have nothing to read.
  const auto single = [&](const QString& title, const QString& caption, const QString& name) {
    auto* box = new QGroupBox(title, page);
    auto* h = new QHBoxLayout(box);
    h->addWidget(new QLabel(caption, box));
    ui::NumberBox* n = numberBox(name, 4, box);
    h->addWidget(n);
    h->addWidget(new QLabel(QStringLiteral("ｍｍ"), box));
    h->addStretch();
    v->addWidget(box);
    return n;
  };
  Koukata_imNumber = single(QStringLiteral("高所型枠"), QStringLiteral("高所型枠ﾎﾞｰﾀﾞｰ"), QStringLiteral("Koukata_imNumber"));
  Ryou_imNumber = single(QStringLiteral("梁（ハーフＰＣ）"), QStringLiteral("トップコン厚"), QStringLiteral("Ryou_imNumber"));
  auto* haunch = new QGroupBox(QStringLiteral("箱ハンチ筋"), page);
  auto* hh = new QHBoxLayout(haunch);
  hh->addWidget(new QLabel(QStringLiteral("材種コード"), haunch));
  Hako_Zaisyu_Combo = new ui::ComboBox(haunch);
  Hako_Zaisyu_Combo->setObjectName(QStringLiteral("Hako_Zaisyu_Combo"));
  hh->addWidget(Hako_Zaisyu_Combo);
  hh->addWidget(new QLabel(QStringLiteral("径"), haunch));
  Hako_Kei_Combo = new ui::ComboBox(haunch);
  Hako_Kei_Combo->setObjectName(QStringLiteral("Hako_Kei_Combo"));
  hh->addWidget(Hako_Kei_Combo);
  hh->addWidget(new QLabel(QStringLiteral("本数"), haunch));
  Hako_Honsu_imNumber = numberBox(QStringLiteral("Hako_Honsu_imNumber"), 4, haunch);
  hh->addWidget(Hako_Honsu_imNumber);
  v->addWidget(haunch);

  Sonota_fpSpread1 = new ui::Grid(page);
  Sonota_fpSpread1->setObjectName(QStringLiteral("Sonota_fpSpread1"));
  Sonota_fpSpread1->setColumnCount(4);
  Sonota_fpSpread1->setRowCount(6);
  // Every cell starts locked and only the seven value cells below are opened as numbers. A further
  // editable cell needs a DeckCell constant in that list as well as lines in form() and setForm().
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.maxLength = 0;
  locked.locked = true;
  locked.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  Sonota_fpSpread1->setDefaultStyle(locked);
  ui::CellStyle number;
  number.kind = ui::CellKind::Number;
  number.minimum = 0;
  number.maximum = 9999;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (const DeckCell& c : {kBearing2, kBearing3, kBearing4, kBearing5, kReduction3, kReduction4, kOmnia5})
    Sonota_fpSpread1->setStyle(ui::Block::cell(c.row, c.col), number);
  const QStringList heads{QStringLiteral("床種別"), QStringLiteral("オムニア厚"), QStringLiteral("減厚"), QStringLiteral("かかり代")};
  for (int c = 1; c <= 4; ++c) {
    Sonota_fpSpread1->setHeaderText(c, heads[c - 1]);
    Sonota_fpSpread1->setColumnWidthChars(c, c == 1 ? 18 : 10);
  }
  v->addWidget(Sonota_fpSpread1, 1);
  return page;
}

// Only the editing is switched off. The texts stay in the boxes, and form() reads them whether
// they are enabled or not.
void Frm_KJ_Settei::bandsEnabled(bool on) {
  for (int i = 0; i < 5; ++i) {
    Text1[std::size_t(i)]->setEnabled(on);
    Text2[std::size_t(i)]->setEnabled(on);
  }
  Text3->setEnabled(on);
  Text4->setEnabled(on);
}

// Runs when the user leaves a limit box. The text is formatted first, so the comparison and the
// label both see the form with two decimals.
void Frm_KJ_Settei::limitLeft(int i) {
  ui::TextBox* box = Text1[std::size_t(i)];
  box->setFormattedText(box->text());
  // A band reaching 9999.99 takes every later band with it.
  if (box->text() == QStringLiteral("9999.99")) {
    // For i = 2, limits 2 to 4 and labels 2 and 3 all become 9999.99, because label k shows limit
    // k at the start of row k + 1. Lowering limit 2 again later changes only that limit and its
    // label; the later ones keep 9999.99.
    for (int k = i; k < 5; ++k) Text1[std::size_t(k)]->setText(QStringLiteral("9999.99"));
    for (int k = i; k < 4; ++k) Label11[std::size_t(k)]->setText(QStringLiteral("9999.99"));
  }
  // The last band, i = 4, has no row after it and so no label to update.
  if (i <= 3) Label11[std::size_t(i)]->setText(box->text());
}

// Only reads the controls and judges nothing; the checks come afterwards in queryClose. Empty
// number boxes and cells stay without a value, so they differ from 0.
header::ConditionsForm Frm_KJ_Settei::form() const {
  header::ConditionsForm f;
  // No chosen option gives no value. The offset turns the index into the stored number: floorCalc
  // is stored from 1, so "１本拾い" at index 2 becomes 3, and setForm takes the 1 off again.
  const auto opt = [](const ui::OptionGroup* g, int offset = 0) {
    return g->index() < 0 ? std::nullopt : std::optional<int>(g->index() + offset);
  };
  f.floorCalc = opt(floorCalc, 1);
  f.stockLength = opt(stockLength);
  f.reference = opt(reference);
  f.decimals = opt(decimals);
  f.slitAuto = opt(SlitOption);
  // Unlike the five groups above, these six always give a number: with nothing chosen, index -1 is
  // raised to 0, the first option.
  f.totalUnit = std::max(0, Option10->index());
  f.wallVertical = std::max(0, Option13->index());
  f.baseBeamHaunch = std::max(0, Option15->index());
  f.h22Anchorage = std::max(0, Option14->index());
  f.continuousJoint = std::max(0, Option11->index());
  f.columnMaterial = std::max(0, Option12->index());
  for (int i = 0; i < 5; ++i) {
    f.limits[std::size_t(i)] = s8(Text1[std::size_t(i)]->text());
    f.steps[std::size_t(i)] = s8(Text2[std::size_t(i)]->text());
  }
  f.editMin = s8(Text3->text());
  f.editMax = s8(Text4->text());
  for (const auto& [column, box] : checks) f.flags[column] = box->isChecked();
  f.h22Extra = wholeValue(imNumber1);
  f.slitFixed = wholeValue(imSlitNumber);
  f.rackEdge = wholeValue(Tetu_Hasibu_imNumber);
  f.rackPitch = wholeValue(Tetu_Kankaku_imNumber);
  f.hairpinEdge = wholeValue(Kan_Hasibu_imNumber);
  f.hairpinPitch = wholeValue(Kan_Kankaku_imNumber);
  f.highFormwork = wholeValue(Koukata_imNumber);
  f.topping = wholeValue(Ryou_imNumber);
  f.boxCount = wholeValue(Hako_Honsu_imNumber);
  f.slitTie = s8(Slittotunagi_imText->text());
  // The text is the whole entry, code and name together. With nothing selected it is empty, as is
  // the diameter.
  f.boxMaterial = Hako_Zaisyu_Combo->currentIndex() < 0 ? "" : s8(Hako_Zaisyu_Combo->currentText());
  f.boxDiameter = Hako_Kei_Combo->currentIndex() < 0 ? "" : s8(Hako_Kei_Combo->currentText());
  f.bearing2 = cellValue(Sonota_fpSpread1, kBearing2.row, kBearing2.col);
  f.bearing3 = cellValue(Sonota_fpSpread1, kBearing3.row, kBearing3.col);
  f.bearing4 = cellValue(Sonota_fpSpread1, kBearing4.row, kBearing4.col);
  f.bearing5 = cellValue(Sonota_fpSpread1, kBearing5.row, kBearing5.col);
  f.reduction3 = cellValue(Sonota_fpSpread1, kReduction3.row, kReduction3.col);
  f.reduction4 = cellValue(Sonota_fpSpread1, kReduction4.row, kReduction4.col);
  f.omnia5 = cellValue(Sonota_fpSpread1, kOmnia5.row, kOmnia5.col);
  return f;
}

// The combo boxes must be filled before this runs, because the stored material and diameter are
// looked up among their entries. A value that is absent from the form clears its control, so
// nothing from an earlier form remains.
void Frm_KJ_Settei::setForm(const header::ConditionsForm& f) {
  const auto opt = [](ui::OptionGroup* g, const std::optional<int>& v, int offset = 0) { g->setIndex(v ? *v - offset : -1); };
  opt(floorCalc, f.floorCalc, 1);
  opt(stockLength, f.stockLength);
  // A missing value compares unequal to 1, so the bands are disabled then as well as for a stored
  // 0.
  bandsEnabled(f.stockLength == 1);
  opt(reference, f.reference);
  opt(decimals, f.decimals);
  opt(SlitOption, f.slitAuto);
  Option10->setIndex(f.totalUnit);
  Option13->setIndex(f.wallVertical);
  Option15->setIndex(f.baseBeamHaunch);
  Option14->setIndex(f.h22Anchorage);
  Option11->setIndex(f.continuousJoint);
  Option12->setIndex(f.columnMaterial);
  for (int i = 0; i < 5; ++i) {
    Text1[std::size_t(i)]->setText(qt(f.limits[std::size_t(i)]));
    Text2[std::size_t(i)]->setText(qt(f.steps[std::size_t(i)]));
    // The labels are written here directly, since limitLeft runs only when the user leaves a box.
    // Limit 4 has no label.
    if (i < 4) Label11[std::size_t(i)]->setText(qt(f.limits[std::size_t(i)]));
  }
  Text3->setText(qt(f.editMin));
  Text4->setText(qt(f.editMax));
  for (const auto& [column, box] : checks) {
    // A column that the form does not have leaves its box unchecked.
    const auto it = f.flags.find(column);
    box->setChecked(it != f.flags.end() && it->second);
  }
  const auto number = [](ui::NumberBox* b, const std::optional<int>& v) {
    b->setValue(v ? std::optional<double>(*v) : std::nullopt);
  };
  number(imNumber1, f.h22Extra);
  number(imSlitNumber, f.slitFixed);
  number(Tetu_Hasibu_imNumber, f.rackEdge);
  number(Tetu_Kankaku_imNumber, f.rackPitch);
  number(Kan_Hasibu_imNumber, f.hairpinEdge);
  number(Kan_Kankaku_imNumber, f.hairpinPitch);
  number(Koukata_imNumber, f.highFormwork);
  number(Ryou_imNumber, f.topping);
  number(Hako_Honsu_imNumber, f.boxCount);
  Slittotunagi_imText->setText(qt(f.slitTie));
  // The material whose code is the stored one; none when the project does not use it.
  int material = -1;
  for (int i = 0; i < Hako_Zaisyu_Combo->count() && material < 0; ++i)
    if (Hako_Zaisyu_Combo->itemText(i).left(2).trimmed() == qt(f.boxMaterial).trimmed()) material = i;
  // -1 leaves the combo box without a selection when no entry begins with the stored code. An
  // entry "03 name" is found for a stored "03", since only its first two characters are compared.
  Hako_Zaisyu_Combo->setCurrentIndex(material);
  int diameter = -1;
  // An empty stored diameter skips the search. Otherwise the first entry with the same trimmed
  // text wins, so a stored "13 " finds the entry "13".
  for (int i = 0; i < Hako_Kei_Combo->count() && diameter < 0 && !f.boxDiameter.empty(); ++i)
    if (Hako_Kei_Combo->itemText(i).trimmed() == qt(f.boxDiameter).trimmed()) diameter = i;
  Hako_Kei_Combo->setCurrentIndex(diameter);
  const QStringList kinds{QStringLiteral("１：ＲＣ"),       QStringLiteral("２：Ｆ－デッキ"), QStringLiteral("３：トラス筋デッキ"),
                          QStringLiteral("４：合成デッキ"), QStringLiteral("５：オムニア板"), QStringLiteral("６：フルＰＣ")};
  // The whole grid is emptied before anything is written, because `cell` below skips missing
  // values and would otherwise leave old numbers standing. The floor kinds are cleared too and
  // have to be written again.
  Sonota_fpSpread1->clearText(ui::Block{1, 1, 6, 4}, true);
  for (int r = 1; r <= 6; ++r) Sonota_fpSpread1->setText(r, 1, kinds[r - 1]);
  const auto cell = [this](DeckCell c, const std::optional<int>& v) {
    if (v) Sonota_fpSpread1->setText(c.row, c.col, QString::number(*v));
  };
  cell(kOmnia5, f.omnia5);
  cell(kReduction3, f.reduction3);
  cell(kReduction4, f.reduction4);
  cell(kBearing2, f.bearing2);
  cell(kBearing3, f.bearing3);
  cell(kBearing4, f.bearing4);
  cell(kBearing5, f.bearing5);
}

// Needs a project context and uses it untested, so a screen without one has to override this. Both
// lists are filled before setForm selects in them; a missing row or an exception is shown and
// makes the load fail.
bool Frm_KJ_Settei::onLoad() {
  try {
    Hako_Zaisyu_Combo->clear();
    int slot = 0;
    for (const auto r : ctx_->project.query("SELECT 材種コード, 変更名称 FROM 物件概要３鉄筋 WHERE 選択区分 = 1 ORDER BY 材種コード"))
      Hako_Zaisyu_Combo->addEntry(qt(r.text("材種コード") + " " + r.text("変更名称")), slot++);
    Hako_Kei_Combo->clear();
    int i = 0;
    // The project's rebar setting decides which diameters are offered. A stored diameter that is
    // not in the chosen list ends up with no selection in setForm.
    if (header::readInternationalRebar(ctx_->project))
      for (int d : header::kInternationalDiameters) Hako_Kei_Combo->addEntry(QString::number(d), i++);
    else
      for (int d : header::kStandardDiameters) Hako_Kei_Combo->addEntry(QString::number(d), i++);
    const auto row = header::readConditionsRow(ctx_->project);
    if (!row) {
      ui::dbError(QStringLiteral("「計算情報」に行がありません。"));
      return false;
    }
    setForm(header::formFromRow(*row));
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// The limits, steps and edit range are on page 0, the default, and the other fields name their
// page. For limits and steps r.index is the band, 0 to 4.
void Frm_KJ_Settei::focusOn(const header::ConditionsRefusal& r) {
  QWidget* target = nullptr;
  int tab = 0;
  switch (r.field) {
    case header::ConditionsField::Limit: target = Text1[std::size_t(r.index)]; break;
    case header::ConditionsField::Step: target = Text2[std::size_t(r.index)]; break;
    case header::ConditionsField::EditMin: target = Text3; break;
    case header::ConditionsField::EditMax: target = Text4; break;
    case header::ConditionsField::RackPitch: target = Tetu_Kankaku_imNumber, tab = 3; break;
    case header::ConditionsField::HairpinPitch: target = Kan_Kankaku_imNumber, tab = 3; break;
    case header::ConditionsField::SlitTie: target = Slittotunagi_imText, tab = 2; break;
    case header::ConditionsField::BoxMaterial: target = Hako_Zaisyu_Combo, tab = 3; break;
  }
  // The page is brought to the front first, so that the control is visible when it receives the
  // focus.
  SSTab1->setCurrent(tab);
  if (target) target->setFocus();
}

// Returning false keeps the screen open. When canSave() is false the screen closes without
// checking or writing; otherwise the values must pass the check before saveForm is called.
bool Frm_KJ_Settei::queryClose(CloseReason) {
  if (!canSave()) return true;
  header::ConditionsForm f = form();
  const auto refusal = header::checkConditions(f);
  // Puts the tie text back as it stands in `f` after the check, even on a refusal, so the box
  // shows the same text that would go into the assignments.
  Slittotunagi_imText->setText(qt(f.slitTie));
  if (refusal) {
    ui::messages().show({qt(refusal->title), qt(refusal->text),
                         refusal->critical ? ui::Icon::Critical : ui::Icon::Exclamation, ui::Buttons::Ok});
    focusOn(*refusal);
    return false;
  }
  try {
    saveForm(header::assignmentsFromForm(f));
  } catch (const std::exception& e) {
    // Rolled back: the stored conditions are as they were.
    shell::ui_bridge::dbError(e);
    // By returning false here the screen stays open with the edits. A derived screen that answers
    // no falls through, and the close goes on although nothing was stored.
    if (keepsTheScreenAfterAFailedSave()) return false;
  }
  // Reached only when no refusal is left and the save has been tried, so a screen that stays open
  // is never hidden here.
  hostWindow()->hide();
  return true;
}

// The one step of the save that depends on where the conditions live. A derived screen overrides
// it to write through another connection; an exception from it is caught and shown by queryClose.
void Frm_KJ_Settei::saveForm(const std::vector<std::pair<std::string, platform::db::Value>>& assignments) {
  header::saveConditions(ctx_->project, assignments);
}

// Gives back the lock and resets the frame's buttons through ctx_ without testing it. A screen
// with a null context must override this and not call it.
void Frm_KJ_Settei::onUnload() {
  ctx_->locks.Haita_Clear(kConditionsLock);
  ctx_->buttons("ZZ", 0);
}

// Tests ctx_ as well as the callback, so it can also run on a screen without a context.
void Frm_KJ_Settei::onActivate() {
  if (ctx_ && ctx_->activated) ctx_->activated(formName());
}

// The reminder comes before the close request, so it appears whether or not a value was changed
// and even if the check then refuses to close.
void Frm_KJ_Settei::closeButton() {
  ui::messages().show({QString(), QStringLiteral("値を変更した場合は、再計算をしてください。"), ui::Icon::None, ui::Buttons::Ok});
  requestClose(CloseReason::Code);
}

}  // namespace estimator::project::header::screens
