#include "estimator/standards/floor/screens/floor_pages.h"

#include <QGridLayout>
#include <QLabel>

namespace estimator::standards::floor::screens {

using standards::screens::decimal;
using standards::screens::pageLabel;
using standards::screens::pageNumber;
using standards::screens::pageRow;

namespace {
QString formOf(const standards::screens::PageHost& host, const char* project, const char* master) {
  return QString::fromUtf8(host.target.isMaster() ? master : project);
}
const char* columnOf(int box) {
  const JointRuleColumns& r = jointRule(box / 3);
  const char* columns[] = {r.first, r.step, r.added};
  return columns[box % 3];
}
bool isStep(int box) { return box % 3 == 1; }
}  // namespace

FloorJointRulePage::FloorJointRulePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(formOf(host, "Frm_YK_M1", "Frm_YM_M1"), QStringLiteral("床基準 鉄筋継手規則"), std::move(host), parent) {
  for (int b = 0; b < 6; ++b)
    Text[static_cast<std::size_t>(b)] = numberBox(QStringLiteral("Text%1").arg(b + 1),
                                                  isStep(b) ? QStringLiteral("#0.0") : QStringLiteral("0.0"), isStep(b) ? 4 : 3);
  for (int e = 0; e < 2; ++e) {
    body()->addSpacing(8);
    body()->addWidget(pageLabel(this, "", jointRule(e).label));
    const auto t = [&](int k) { return Text[static_cast<std::size_t>(e * 3 + k)]; };
    body()->addLayout(pageRow({pageLabel(this, "", "床版ごとに"), t(0), pageLabel(this, "", "か所の継手があるものとみなし、"), t(1),
                               pageLabel(this, "", "mごとに"), t(2), pageLabel(this, "", "か所の継手を加える。")}));
  }
  setFocusOrder({Text.begin(), Text.end()});
}

void FloorJointRulePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int b = 0; b < 6; ++b) columns.push_back(columnOf(b));
  const StandardsValues v = readStandards(db, target, kFloorTable, columns);
  // A Null opens empty and must be given before the page closes.
  for (int b = 0; b < 6; ++b) Text[static_cast<std::size_t>(b)]->setFormattedText(QString::fromStdString(v.text(columnOf(b))));
}

std::optional<FloorJointRulePage::Refusal> FloorJointRulePage::checkPage() {
  const auto message = [](int b) { return isStep(b) ? QStringLiteral("入力エラー") : QStringLiteral("個所入力エラー"); };
  // Every box must hold a number before any range is looked at.
  for (int b = 0; b < 6; ++b)
    if (!pageNumber(Text[static_cast<std::size_t>(b)])) return Refusal{message(b), Text[static_cast<std::size_t>(b)]};
  const platform::numeric::Currency zero{};
  for (int b = 0; b < 6; ++b) {
    ui::TextBox* box = Text[static_cast<std::size_t>(b)];
    const auto n = *pageNumber(box);
    bool ok = false;
    if (isStep(b))
      ok = zero < n && !(decimal("99.9") < n);
    else if (b % 3 == 0)
      ok = !(n < zero) && n < decimal("9.9");  // the first count stops below 9.9
    else
      ok = !(n < zero) && !(decimal("9.9") < n);
    if (!ok) return Refusal{message(b), box};
  }
  return std::nullopt;
}

void FloorJointRulePage::savePage(StandardsSave& save) {
  for (int b = 0; b < 6; ++b) {
    ui::TextBox* box = Text[static_cast<std::size_t>(b)];
    box->setFormattedText(box->text());  // written with one decimal, as shown
    save.number(kFloorTable, columnOf(b), box->text().toStdString());
  }
}

}  // namespace estimator::standards::floor::screens
