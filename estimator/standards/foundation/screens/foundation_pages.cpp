/*
 * Builds the foundation standards pages, which all work on the one table 基礎基準. The two choice
 * pages are plain definitions; the bar settings and slope pages are StandardsPage subclasses whose
 * constructors lay out the boxes, loadPage fills them, checkPage can refuse the input and savePage
 * writes it. In the bar settings the eight TypeGroup values in groups_ are the real data: loadPage
 * and pickGroup set them and the group boxes merely show their text. loadPage has to run before
 * pickGroup and savePage, which rely on what it read.
 */
#include "estimator/standards/foundation/screens/foundation_pages.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::foundation::screens {

using standards::screens::ChoicePageDef;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
constexpr const char* kFoundationTable = "基礎基準";
// The groups by index: column prefix and picker caption. The page lays them out in kOrder.
constexpr const char* kGroupPrefixes[8] = {"ベース継手",   "ハカマ継手",   "巾止継手",     "ベース梁下定着",
                                           "地中梁上定着", "地中梁上継手", "梁腹筋定着",   "梁腹筋継手"};
// Indexed like kGroupPrefixes: a group that is added or moved has to change in both arrays, in
// kOrder and in the loops that count to 8.
constexpr const char* kGroupCaptions[8] = {"ベース筋 継手",     "ハカマ筋 継手",     "巾止筋 継手",
                                           "ベース筋 梁下部定着", "基礎梁上端筋 定着", "基礎梁上端筋 継手",
                                           "梁腹筋 定着",        "梁腹筋 継手"};
// Maps screen column to group index: column 1 shows group 3 (ベース梁下定着) and column 7 shows group 2
// (巾止継手). It affects display and focus order only; loading and saving go by group index.
constexpr int kOrder[8] = {0, 3, 1, 4, 5, 6, 7, 2};
constexpr const char* kCorner1 = "コーナー定着１";
constexpr const char* kCorner2 = "コーナー定着２";

// Joins prefix and part into a column name: group 3 with "径倍" gives ベース梁下定着径倍. The index is not
// checked, so callers must stay within 0 to 7.
std::string groupColumn(int i, const char* part) { return std::string(kGroupPrefixes[i]) + part; }
}  // namespace

// The static is built on the first call and then kept, so the returned reference stays valid for
// later callers. The project form's name comes before the master's.
const ChoicePageDef& baseHookPage() {
  static const ChoicePageDef def{"Frm_KK_M2", "Frm_KM_M2", "基礎基準　ﾍﾞｰｽ筋ﾌｯｸ設定", "基礎基準　ﾍﾞｰｽ筋ﾌｯｸ設定",
                                 kFoundationTable,
                                 {{"端部の立上りがない場合", "ベースフックタイプ", {"D16以上にフックをつける", "フックなし"}},
                                  {"端部の立上りがある場合", "ベースフック立上り", {"D16以上にフックをつける", "フックなし"}}}};
  return def;
}

// With a single question on the page the question caption is left out, hence the nullptr.
const ChoicePageDef& hakamaPage() {
  static const ChoicePageDef def{
      "Frm_KK_M3", "Frm_KM_M3", "基礎基準　ﾊｶﾏ補強筋設定", "基礎基準　ﾊｶﾏ補強筋設定", kFoundationTable,
      {{nullptr, "ハカマ補強タイプ", {"補強筋(RSH・LSH)を自動計算する", "補強筋(RSH・LSH)を自動計算しない"}}}};
  return def;
}

// ---- bar settings -----------------------------------------------------------------------------

FoundationBarSettingsPage::FoundationBarSettingsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_KM_M1") : QStringLiteral("Frm_KK_M1"),
                    QStringLiteral("基礎基準 鉄筋設定"), std::move(host), parent) {
  // The lambda copies i, so each box keeps opening its own group after the loop has ended.
  for (int i = 0; i < 8; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 80, [this, i] { pickGroup(i); });
  txtCorHokyoukinTei1 = anchorageBox(QStringLiteral("txtCorHokyoukinTei1"));
  txtCorHokyoukinTei2 = numberBox(QStringLiteral("txtCorHokyoukinTei2"), {}, 4, false);

  auto* grid = new QGridLayout;
  const char* heads[] = {"ベース筋", "ハカマ筋", "基礎梁上端筋", "梁腹筋", "巾止筋"};
  // First grid column and number of columns: {3, 2} puts 基礎梁上端筋 over columns 3 and 4. Together the
  // spans cover the eight columns without a gap.
  const int spans[][2] = {{0, 2}, {2, 1}, {3, 2}, {5, 2}, {7, 1}};
  for (int h = 0; h < 5; ++h)
    grid->addWidget(pageLabel(this, ("Label" + std::to_string(h + 1)).c_str(), heads[h]), 0, spans[h][0], 1,
                    spans[h][1], Qt::AlignCenter);
  // These go by screen column, not by group index, so they must be changed together with kOrder:
  // entry 1, 梁下部定着, stands above group 3.
  const char* subs[] = {"継手", "梁下部定着", "継手", "定着", "継手", "定着", "継手", "継手"};
  for (int c = 0; c < 8; ++c) {
    // The headings above use Label1 to Label5, so these run from Label6 to Label13 and the corner
    // row goes on at Label14.
    grid->addWidget(pageLabel(this, ("Label" + std::to_string(c + 6)).c_str(), subs[c]), 1, c, Qt::AlignCenter);
    grid->addWidget(Text1[static_cast<std::size_t>(kOrder[c])], 2, c);
  }
  // The empty ninth column takes the spare width, which keeps the eight boxes together at the
  // left.
  grid->setColumnStretch(8, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  body()->addSpacing(12);
  body()->addLayout(pageRow({pageLabel(this, "Label14", "コーナー補強筋定着"), txtCorHokyoukinTei1,
                             pageLabel(this, "Label15", "+"), txtCorHokyoukinTei2, pageLabel(this, "Label16", "㎜")}));
  // Focus follows the columns as seen on screen, then the corner row; going by group index would
  // make it jump about.
  std::vector<QWidget*> ring;
  for (int c : kOrder) ring.push_back(Text1[static_cast<std::size_t>(c)]);
  ring.push_back(txtCorHokyoukinTei1);
  ring.push_back(txtCorHokyoukinTei2);
  setFocusOrder(ring);
}

void FoundationBarSettingsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  // Four columns for each of the eight groups plus the two corner texts, 34 in all. A column read
  // from v further down must be listed here first.
  std::vector<std::string> columns;
  for (int i = 0; i < 8; ++i)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(groupColumn(i, part));
  // Made in place: a temporary string moved in sends GCC 12's -O3 through the move's short-text
  // copy with the long name's length (-Wstringop-overread), a branch the move never takes.
  columns.emplace_back(kCorner1);
  columns.emplace_back(kCorner2);
  const StandardsValues v = readStandards(db, target, kFoundationTable, columns);
  for (int i = 0; i < 8; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = TypeGroup{v.text(groupColumn(i, "タイプ")), v.text(groupColumn(i, "記号")), v.text(groupColumn(i, "径倍")),
                  v.text(groupColumn(i, "長さ"))};
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(threeRuleText(g)));
  }
  txtCorHokyoukinTei1->setText(QString::fromStdString(v.text(kCorner1)));
  txtCorHokyoukinTei2->setText(QString::fromStdString(v.text(kCorner2)));
  // Kept for pickGroup, which hands it to the picker's setup.
  summed_ = summedAnchorages(db);
}

// Runs the picker for one group and takes over its result in memory; the table changes only
// through savePage.
void FoundationBarSettingsPage::pickGroup(int index) {
  const bool master = target().isMaster();
  auto& g = groups_.at(static_cast<std::size_t>(index));
  // Without a choice the group and its box both stay as they were. With one, both are replaced
  // together, so the box never shows something other than what will be saved.
  if (const auto chosen = standards::screens::pickType(standards::screens::oneEndSetup(master, summed_), g,
                                                       QString::fromUtf8(kGroupCaptions[index]), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(threeRuleText(g)));
  }
  // On the master page focus goes back to the box whether or not a type was chosen.
  if (master) Text1[static_cast<std::size_t>(index)]->setFocus();
}

std::optional<FoundationBarSettingsPage::Refusal> FoundationBarSettingsPage::checkPage() {
  // An emptied corner box is filled with "0" before the tests, so savePage stores that zero rather
  // than an empty text.
  for (ui::TextBox* b : {txtCorHokyoukinTei1, txtCorHokyoukinTei2})
    if (b->text().isEmpty()) b->setText(QStringLiteral("0"));
  if (!anchorageTextValid(txtCorHokyoukinTei1->text().toStdString(), false))
    return Refusal{QStringLiteral("コーナー補強定着は S1～S4、1D～99D、または数値で入力してください。"), txtCorHokyoukinTei1};
  if (!anchorageTextValid(txtCorHokyoukinTei2->text().toStdString(), false))
    return Refusal{QStringLiteral("コーナー補強定着は 0～9999 で入力してください。"), txtCorHokyoukinTei2};
  return std::nullopt;
}

void FoundationBarSettingsPage::savePage(StandardsSave& save) {
  // Written from groups_, not from the text in the boxes, which is only a rendering by
  // threeRuleText.
  for (int i = 0; i < 8; ++i) {
    const TypeGroup& g = groups_[static_cast<std::size_t>(i)];
    // A Null type is written 0, as the standards copy writes it.
    save.number(kFoundationTable, groupColumn(i, "タイプ"), g.type);
    save.text(kFoundationTable, groupColumn(i, "記号"), g.symbol, 1);
    save.number(kFoundationTable, groupColumn(i, "径倍"), g.multiple);
    save.number(kFoundationTable, groupColumn(i, "長さ"), g.length);
  }
  save.text(kFoundationTable, kCorner1, txtCorHokyoukinTei1->text().toStdString(), 3);
  save.text(kFoundationTable, kCorner2, txtCorHokyoukinTei2->text().toStdString(), 4);
}

// ---- slope formwork ---------------------------------------------------------------------------

FoundationSlopePage::FoundationSlopePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_KM_M4") : QStringLiteral("Frm_KK_M4"),
                    QStringLiteral("基礎基準　勾配型枠設定"), std::move(host), parent) {
  Text1 = numberBox(QStringLiteral("Text1"), QStringLiteral("#0"), 2, false);
  Text2 = numberBox(QStringLiteral("Text2"), QStringLiteral("#0"), 2, false);
  body()->addSpacing(12);
  body()->addLayout(pageRow({pageLabel(this, "Label1", "斜面の勾配が"), Text1, pageLabel(this, "Label2", "/"), Text2,
                             pageLabel(this, "Label3", "を超える場合に計測する。")}));
  setFocusOrder({Text1, Text2});
}

void FoundationSlopePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kFoundationTable, {"勾配１", "勾配２"});
  // A Null gradient opens empty and must be given before the page closes.
  const auto show = [&](ui::TextBox* box, const char* column) {
    // Null is tested first so that it is not shown as a number; checkPage then refuses the empty
    // box until a value is entered.
    box->setText(v.isNull(column) ? QString() : QString::number(storedWhole(v.text(column))));
  };
  show(Text1, "勾配１");
  show(Text2, "勾配２");
}

std::optional<FoundationSlopePage::Refusal> FoundationSlopePage::checkPage() {
  const QString title = QStringLiteral("入力エラー");
  const QString from1 = QStringLiteral("１以上を入力してください");
  // Stops at the first bad box, Text1 before Text2, and the refusal carries that box.
  for (ui::TextBox* box : {Text1, Text2}) {
    const auto n = pageNumber(box);
    // No number means either an empty box, which gets the same "1 or more" message as a value
    // below 1, or text that cannot be read as a number.
    if (!n)
      return Refusal{box->text().trimmed().isEmpty() ? from1 : QStringLiteral("正しく入力してください"), box, title, true};
    // Both limits are inclusive: 1 and 99 pass, 0 and 100 are refused. This also keeps a zero out
    // of either side of the gradient.
    if (*n < platform::numeric::Currency::fromInt(1)) return Refusal{from1, box, title, true};
    if (*n > platform::numeric::Currency::fromInt(99))
      return Refusal{QStringLiteral("９９以下を入力してください"), box, title, true};
  }
  return std::nullopt;
}

void FoundationSlopePage::savePage(StandardsSave& save) {
  save.whole(kFoundationTable, "勾配１", Text1->text().toStdString());
  save.whole(kFoundationTable, "勾配２", Text2->text().toStdString());
}

}  // namespace estimator::standards::foundation::screens
