/*
 * Edits the four numbers of the column joint rule, shown as gaps in two sentences. kColumns and
 * the local box arrays in loadPage and savePage are matched by position, so all three must keep
 * the same order.
 */
#include "estimator/standards/column/screens/joint_rule_page.h"

#include <QHBoxLayout>
#include <QLabel>

namespace estimator::standards::column::screens {

using platform::numeric::Currency;
using standards::screens::decimal;
using standards::screens::pageNumber;

namespace {
// In order: joints per storey, the height step in metres, joints added per step, and the
// foundation column's bar length in metres.
const std::vector<std::string> kColumns{"継手個所１", "継手階高", "継手個所２", "基礎柱継手"};
constexpr auto label = standards::screens::pageLabel;
}  // namespace

ColumnJointRulePage::ColumnJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HM_M1") : QStringLiteral("Frm_Hk_M1"),
                    QStringLiteral("柱基準 鉄筋継手規則"), std::move(host), parent) {
  // The lengths fit the maxima in checkPage: three characters hold 9.9 and four hold 99.9.
  Text1 = numberBox(QStringLiteral("Text1"), QStringLiteral("0.0"), 3);
  Text2 = numberBox(QStringLiteral("Text2"), QStringLiteral("#0.0"), 4);
  Text3 = numberBox(QStringLiteral("Text3"), QStringLiteral("0.0"), 3);
  Text4 = numberBox(QStringLiteral("Text4"), QStringLiteral("#0.0"), 4);
  // The rule reads as two sentences with the fields in their gaps.
  auto* first = new QHBoxLayout;
  first->addWidget(label(this, "Label2", "各階ごとに"));
  first->addWidget(Text1);
  first->addWidget(label(this, "Label3", "か所の継手があり、これに階高"));
  first->addWidget(Text2);
  first->addWidget(label(this, "Label4", "ｍごとに"));
  first->addWidget(Text3);
  first->addWidget(label(this, "Label5", "か所加える。"));
  first->addStretch(1);
  auto* second = new QHBoxLayout;
  second->addWidget(label(this, "Label1", "基礎柱については、主筋の長さが"));
  second->addWidget(Text4);
  second->addWidget(label(this, "Label6", "ｍ以上で１か所とする。"));
  second->addStretch(1);
  body()->addSpacing(12);
  body()->addLayout(first);
  body()->addSpacing(8);
  body()->addLayout(second);
  setFocusOrder({Text1, Text2, Text3, Text4});
}

void ColumnJointRulePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, "柱基準", kColumns);
  ui::TextBox* boxes[] = {Text1, Text2, Text3, Text4};
  for (std::size_t i = 0; i < kColumns.size(); ++i) boxes[i]->setFormattedText(QString::fromStdString(v.text(kColumns[i])));
}

// Reports one error at a time. The first three fields are tested for missing numbers and negative
// counts before any upper limit, so with 12 in Text1 and Text2 empty, the height error on Text2
// comes first. Text4 is looked at only once the others pass.
std::optional<ColumnJointRulePage::Refusal> ColumnJointRulePage::checkPage() {
  const auto n1 = pageNumber(Text1), n2 = pageNumber(Text2), n3 = pageNumber(Text3), n4 = pageNumber(Text4);
  // A default Currency is zero; the limits are built from decimal text and are themselves
  // accepted.
  const Currency zero{}, max1 = decimal("9.9"), max2 = decimal("99.9");
  const QString joints = QStringLiteral("個所入力エラー"), negative = QStringLiteral("個所入力が不正です"),
                height = QStringLiteral("階高入力エラー");
  if (!n1) return Refusal{joints, Text1};
  if (*n1 < zero) return Refusal{negative, Text1};
  if (!n2) return Refusal{height, Text2};
  if (!n3) return Refusal{joints, Text3};
  if (*n3 < zero) return Refusal{negative, Text3};
  if (*n1 > max1) return Refusal{joints, Text1};
  // A height step must be above zero, unlike the two joint counts, for which 0 is accepted.
  if (*n2 <= zero || *n2 > max2) return Refusal{height, Text2};
  if (*n3 > max1) return Refusal{joints, Text3};
  // This is a bar length, but it shares the height's range and message; the returned field shows
  // which one is meant.
  if (!n4 || *n4 <= zero || *n4 > max2) return Refusal{height, Text4};
  return std::nullopt;
}

void ColumnJointRulePage::savePage(StandardsSave& save) {
  const ui::TextBox* boxes[] = {Text1, Text2, Text3, Text4};
  for (std::size_t i = 0; i < kColumns.size(); ++i) save.number("柱基準", kColumns[i], boxes[i]->text().toStdString());
}

}  // namespace estimator::standards::column::screens
