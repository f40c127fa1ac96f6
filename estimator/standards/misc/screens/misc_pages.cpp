#include "estimator/standards/misc/screens/misc_pages.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::misc::screens {

using standards::screens::pageLabel;

namespace {
std::string groupColumn(int i, const char* part) { return std::string(miscGroup(i).stem) + part; }
}  // namespace

ParapetBarsPage::ParapetBarsPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_ZATM_M1") : QStringLiteral("Frm_ZAT_M1"),
                    QStringLiteral("パラペット鉄筋設定"), std::move(host), parent) {
  for (int i = 0; i < kMiscGroupCount; ++i)
    Text1[static_cast<std::size_t>(i)] = pickerField(QStringLiteral("Text1(%1)").arg(i), 80, [this, i] { pickGroup(i); });
  // Seven bars in columns, the anchorage above the joint.
  auto* grid = new QGridLayout;
  const char* bars[] = {"縦主筋", "横主筋", "上部横補強筋", "下部横補強筋", "アゴ部縦筋", "アゴ部横筋", "ｺｰﾅｰ　補強筋"};
  for (int k = 0; k < 7; ++k) {
    grid->addWidget(pageLabel(this, ("Label1(" + std::to_string(k) + ")").c_str(), bars[k]), 0, 1 + k, Qt::AlignCenter);
    grid->addWidget(Text1[static_cast<std::size_t>(2 * k)], 1, 1 + k);
    grid->addWidget(Text1[static_cast<std::size_t>(2 * k + 1)], 2, 1 + k);
  }
  grid->addWidget(pageLabel(this, "Label9", "定着"), 1, 0);
  grid->addWidget(pageLabel(this, "Label10", "継手"), 2, 0);
  grid->setColumnStretch(8, 1);
  body()->addSpacing(8);
  body()->addLayout(grid);
  setFocusOrder({Text1.begin(), Text1.end()});
}

void ParapetBarsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int i = 0; i < kMiscGroupCount; ++i)
    for (const char* part : {"タイプ", "記号", "径倍", "長さ"}) columns.push_back(groupColumn(i, part));
  const StandardsValues v = readStandards(db, target, kMiscTable, columns);
  for (int i = 0; i < kMiscGroupCount; ++i) {
    auto& g = groups_[static_cast<std::size_t>(i)];
    g = TypeGroup{v.text(groupColumn(i, "タイプ")), v.text(groupColumn(i, "記号")), v.text(groupColumn(i, "径倍")),
                  v.text(groupColumn(i, "長さ"))};
    Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(displayText(g)));
  }
  summed_ = !target.isMaster() && anchoragesSummed(db);
}

void ParapetBarsPage::pickGroup(int index) {
  namespace ss = standards::screens;
  auto& g = groups_.at(static_cast<std::size_t>(index));
  if (const auto chosen = ss::pickType(ss::oneEndSetup(target().isMaster(), summed_), g, QString::fromUtf8(miscGroup(index).caption), this)) {
    g = *chosen;
    Text1[static_cast<std::size_t>(index)]->setText(QString::fromStdString(displayText(g)));
  }
}

void ParapetBarsPage::savePage(StandardsSave& save) {
  for (int i = 0; i < kMiscGroupCount; ++i) {
    const TypeGroup& g = groups_[static_cast<std::size_t>(i)];
    // A Null type is written 0, as the standards copy writes it.
    save.number(kMiscTable, groupColumn(i, "タイプ"), g.type);
    save.text(kMiscTable, groupColumn(i, "記号"), g.symbol, 1);
    save.number(kMiscTable, groupColumn(i, "径倍"), g.multiple);
    save.number(kMiscTable, groupColumn(i, "長さ"), g.length);
  }
}

}  // namespace estimator::standards::misc::screens
