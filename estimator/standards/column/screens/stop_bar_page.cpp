/*
 * Edits two independent choices of 柱基準: the stop-bar length at the foot of the lowest storey and
 * the anchorage of discontinued bars at intermediate storeys. Each choice is an OptionRows object
 * that ties radio buttons to a stored number, their labels and their boxes. loadPage sets the
 * choices and the boxes, checkPage tests only the boxes of the chosen rows, and savePage writes
 * the boxes of the other rows as well, so their values are still there when the choice changes
 * back. Loading and saving share one column list addressed by position.
 */
#include "estimator/standards/column/screens/stop_bar_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/input/focus_ring.h"

namespace estimator::standards::column::screens {

using platform::numeric::Currency;
using standards::screens::decimal;
using standards::screens::OptionRows;
using standards::screens::pageLabel;
using standards::screens::pageRow;
using standards::screens::pageNumber;

namespace {
constexpr const char* kStopTable = "柱基準";
// Position 0 is the foot choice, 1 to 3 its a, b and c, 4 its fixed length; 5 is the intermediate
// choice and 6 its length. The indexes in loadPage and savePage depend on this order.
const std::vector<std::string> kStopColumns{"最下階柱脚タイプ", "最下階柱脚１", "最下階柱脚２", "最下階柱脚３",
                                        "最下階柱脚４",     "中間階定着タイプ", "中間階定着長さ"};

QRadioButton* option(QWidget* parent, int n) {
  auto* b = new QRadioButton(parent);
  b->setObjectName(QStringLiteral("Option") + QString::number(n));
  return b;
}
}  // namespace

ColumnStopBarPage::ColumnStopBarPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("FRM_HM_M9") : QStringLiteral("FRM_HK_M9"),
                    QStringLiteral("柱基準　止め筋長さ設定"), std::move(host), parent) {
  Text1 = numberBox(QStringLiteral("Text1"), {}, 2, false);
  Text2 = numberBox(QStringLiteral("Text2"), {}, 2, false);
  Text3 = numberBox(QStringLiteral("Text3"), {}, 2, false);
  Text4 = numberBox(QStringLiteral("Text4"), QStringLiteral("0.00"), 4);
  Text5 = numberBox(QStringLiteral("Text5"), QStringLiteral("0.00"), 4);

  auto* frame1 = new QGroupBox(QStringLiteral("①最下階柱脚部の主筋本数が柱頭部より多い場合の止め筋長さ"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  // The array index equals the number in the label's object name. Entry 0 is unused and entry 7
  // stays null because the loop skips it, so neither may be put in a row.
  QLabel* l[11] = {};
  const char* texts[] = {"", "<鉄筋設定 柱頭柱脚補強筋>と同じ", "H0×", "÷", "＋", "ｄ", "ｍ", "",
                         "梁成＋余長 かつ 一般定着", "梁成＋", "ｍ かつ 一般定着"};
  for (int i = 1; i <= 10; ++i)
    if (i != 7) l[i] = pageLabel(this, ("Label" + std::to_string(i)).c_str(), texts[i]);
  foot = new OptionRows(this);
  QRadioButton* o1 = option(frame1, 1);
  QRadioButton* o2 = option(frame1, 2);
  QRadioButton* o3 = option(frame1, 3);
  // The second argument is the number stored for the row, 1 to 3, while makeClickable counts rows
  // from 0. Hence row 0 stands for the stored value 1.
  foot->add(o1, 1, {l[1]});
  foot->add(o2, 2, {l[2], l[3], l[4], l[5]}, {Text1, Text2, Text3});
  foot->add(o3, 3, {l[6]}, {Text4});
  foot->makeClickable(l[1], 0);
  auto* g1 = new QVBoxLayout(frame1);
  g1->addLayout(pageRow({o1, l[1]}));
  g1->addLayout(pageRow({o2, l[2], Text1, l[3], Text2, l[4], Text3, l[5]}));
  g1->addLayout(pageRow({o3, Text4, l[6]}));

  auto* frame2 = new QGroupBox(QStringLiteral("②中間階で上階または下階に連続しない主筋の定着長さ"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  intermediate = new OptionRows(this);
  QRadioButton* o4 = option(frame2, 4);
  QRadioButton* o5 = option(frame2, 5);
  // This choice has its own numbering from 1: Option4 stores 1 and Option5 stores 2, in a column
  // separate from the foot choice.
  intermediate->add(o4, 1, {l[8]});
  intermediate->add(o5, 2, {l[9], l[10]}, {Text5});
  intermediate->makeClickable(l[8], 0);
  auto* g2 = new QVBoxLayout(frame2);
  g2->addLayout(pageRow({o4, l[8]}));
  g2->addLayout(pageRow({o5, l[9], Text5, l[10]}));

  body()->addSpacing(8);
  body()->addWidget(frame1);
  body()->addSpacing(8);
  body()->addWidget(frame2);
  setFocusOrder({Text1, Text2, Text3});
  // The fixed lengths are outside the ring: Enter there keeps the focus.
  for (QWidget* box : {static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text5)}) ui::FocusRing::link(box, box, box);
}

// The two lengths go through setFormattedText to appear with two decimals, as their boxes' format
// asks; a, b and c are shown as stored.
void ColumnStopBarPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kStopTable, kStopColumns);
  foot->setValue(storedChoice(v.text(kStopColumns[0])));
  Text1->setText(QString::fromStdString(v.text(kStopColumns[1])));
  Text2->setText(QString::fromStdString(v.text(kStopColumns[2])));
  Text3->setText(QString::fromStdString(v.text(kStopColumns[3])));
  Text4->setFormattedText(QString::fromStdString(v.text(kStopColumns[4])));
  intermediate->setValue(storedChoice(v.text(kStopColumns[5])));
  Text5->setFormattedText(QString::fromStdString(v.text(kStopColumns[6])));
}

std::optional<ColumnStopBarPage::Refusal> ColumnStopBarPage::checkPage() {
  const QString input = QStringLiteral("入力エラー"), upTo99 = QStringLiteral("９９以下を入力"),
                from1 = QStringLiteral("１以上を入力"), upTo999 = QStringLiteral("９．９９以下を入力");
  const auto whole = [](ui::TextBox* box) { return storedWhole(box->text().toStdString()); };
  // value() is empty when no row is chosen, and an empty optional equals no number, so an unset
  // choice skips these tests. For H0 × 3 ÷ 4 + 10d the boxes hold 3, 4 and 10.
  if (foot->value() == 2) {
    if (!pageNumber(Text1)) return Refusal{input, Text1};
    if (whole(Text1) > 99) return Refusal{upTo99, Text1};
    if (!pageNumber(Text2)) return Refusal{input, Text2};
    if (whole(Text2) > 99) return Refusal{upTo99, Text2};
    // Text2 is the divisor of H0, so 0 is refused here although it is accepted in Text1 and Text3.
    if (whole(Text2) < 1) return Refusal{from1, Text2};
    if (!pageNumber(Text3)) return Refusal{input, Text3};
    if (whole(Text3) > 99) return Refusal{upTo99, Text3};
  }
  // Shared by the fixed length and the intermediate length. Both ends of the range are allowed: 0
  // and 9.99 pass, 10 is refused, and a negative number gets the same message as one that is too
  // large.
  const auto length = [&](ui::TextBox* box) -> std::optional<Refusal> {
    const auto n = pageNumber(box);
    if (!n) return Refusal{input, box};
    if (*n < Currency{} || *n > decimal("9.99")) return Refusal{upTo999, box};
    return std::nullopt;
  };
  if (foot->value() == 3)
    if (auto r = length(Text4)) return r;
  if (intermediate->value() == 2)
    if (auto r = length(Text5)) return r;
  return std::nullopt;
}

void ColumnStopBarPage::savePage(StandardsSave& save) {
  // An option row never chosen keeps its stored value.
  if (const auto v = foot->value()) save.value(kStopTable, kStopColumns[0], platform::db::Value{std::int64_t{*v}});
  // These boxes are written whichever row is chosen, while checkPage looked at them only for row
  // 2. The stored choice says which of the values counts.
  save.whole(kStopTable, kStopColumns[1], Text1->text().toStdString());
  save.whole(kStopTable, kStopColumns[2], Text2->text().toStdString());
  save.whole(kStopTable, kStopColumns[3], Text3->text().toStdString());
  save.number(kStopTable, kStopColumns[4], Text4->text().toStdString());
  if (const auto v = intermediate->value()) save.value(kStopTable, kStopColumns[5], platform::db::Value{std::int64_t{*v}});
  save.number(kStopTable, kStopColumns[6], Text5->text().toStdString());
}

}  // namespace estimator::standards::column::screens
