#include "estimator/standards/screens/spiral_joint_page.h"

#include "ui/input/focus_ring.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace estimator::standards::screens {

namespace {
const std::vector<std::string> kSpiralColumns{"スパイラル継手タイプ", "スパイラル重量", "スパイラル継手", "スパイラル継手２"};
}  // namespace

SpiralJointPage::SpiralJointPage(const SpiralJointDef& def, PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.form),
                    QString::fromUtf8(host.target.isMaster() ? def.masterCaption : def.caption), std::move(host), parent),
      table_(def.table) {
  Text1 = numberBox(QStringLiteral("Text1"), {}, 2, false);
  Text2 = numberBox(QStringLiteral("Text2"), {}, 2, false);
  Text3 = numberBox(QStringLiteral("Text3"), {}, 2, false);
  QRadioButton* o[3];
  for (int i = 0; i < 3; ++i) {
    o[i] = new QRadioButton(this);
    o[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
  }
  QLabel* perKg = pageLabel(this, "Label1", "kgごとに継手");
  QLabel* addsFirst = pageLabel(this, "Label2", "dを1か所加える。");
  QLabel* byRule = pageLabel(this, "Label3", "継手一般規則により、");
  QLabel* addsSecond = pageLabel(this, "Label4", "dを1か所加える。");
  QLabel* none = pageLabel(this, "Label5", "継手なし。");
  // On this page the labels of rows not chosen are disabled, not greyed.
  options = new OptionRows(this, OptionRows::Labels::Enable);
  options->add(o[0], 1, {perKg, addsFirst}, {Text1, Text2});
  options->add(o[1], 2, {byRule, addsSecond}, {Text3});
  options->add(o[2], 3, {none});
  if (target().isMaster()) {
    options->makeClickable(perKg, 0);
    options->makeClickable(addsFirst, 0);
    options->makeClickable(byRule, 1);
    options->makeClickable(addsSecond, 1);
    options->makeClickable(none, 2);
  }
  body()->addSpacing(8);
  body()->addLayout(pageRow({o[0], Text1, perKg, Text2, addsFirst}));
  body()->addLayout(pageRow({o[1], byRule, Text3, addsSecond}));
  body()->addLayout(pageRow({o[2], none}));
  // Enter goes between the weight and its multiple only; in the general rule's multiple it
  // stays.
  setFocusOrder({Text1, Text2});
  ui::FocusRing::link(Text3, Text3, Text3);
}

void SpiralJointPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, table_, kSpiralColumns);
  options->setValue(storedChoice(v.text(kSpiralColumns[0])));
  Text1->setText(QString::fromStdString(v.text(kSpiralColumns[1])));
  Text2->setText(QString::fromStdString(v.text(kSpiralColumns[2])));
  Text3->setText(QString::fromStdString(v.text(kSpiralColumns[3])));
}

std::optional<SpiralJointPage::Refusal> SpiralJointPage::checkPage() {
  const QString input = QStringLiteral("入力エラー");
  if (options->index() == 0) {
    if (!pageNumber(Text1) || Text1->text().trimmed() == QStringLiteral("0")) return Refusal{QStringLiteral("重量入力エラー"), Text1};
    if (!pageNumber(Text2)) return Refusal{input, Text2};
  }
  if (options->index() == 1 && !pageNumber(Text3)) return Refusal{input, Text3};
  return std::nullopt;
}

void SpiralJointPage::savePage(StandardsSave& save) {
  // No joints unless a row with joints is chosen.
  save.value(table_, kSpiralColumns[0], platform::db::Value{std::int64_t{options->value().value_or(3)}});
  save.whole(table_, kSpiralColumns[1], Text1->text().toStdString());
  save.whole(table_, kSpiralColumns[2], Text2->text().toStdString());
  save.whole(table_, kSpiralColumns[3], Text3->text().toStdString());
}

}  // namespace estimator::standards::screens
