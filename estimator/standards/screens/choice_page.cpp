#include "estimator/standards/screens/choice_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace estimator::standards::screens {

ChoicePage::ChoicePage(const ChoicePageDef& def, PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.form),
                    QString::fromUtf8(host.target.isMaster() ? def.masterCaption : def.caption), std::move(host), parent),
      def_(def) {
  int number = 0;
  QHBoxLayout* row = nullptr;
  if (def.framesSideBySide) {
    row = new QHBoxLayout;
    body()->addSpacing(12);
    body()->addLayout(row);
  }
  for (std::size_t g = 0; g < def.groups.size(); ++g) {
    const ChoiceGroup& group = def.groups[g];
    QWidget* holder = this;
    if (group.frame) {
      holder = new QGroupBox(QString::fromUtf8(group.frame), this);
      holder->setObjectName(QStringLiteral("Frame%1").arg(g + 1));
    }
    auto* options = new OptionRows(this);
    options->setBlackWithoutChoice(group.blackWithoutChoice);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    for (std::size_t i = 0; i < group.labels.size(); ++i) {
      ++number;
      const QString n = QString::number(i < group.numbers.size() ? group.numbers[i] : number);
      auto* option = new QRadioButton(holder);
      option->setObjectName(QStringLiteral("Option") + n);
      auto* text = new QLabel(QString::fromUtf8(group.labels[i]), holder);
      text->setObjectName(QStringLiteral("Label") + n);
      const int value = i < group.values.size() ? group.values[i] : static_cast<int>(i + 1);
      const int index = options->add(option, value, {text});
      options->makeClickable(text, index);
      grid->addWidget(option, static_cast<int>(i), 0);
      grid->addWidget(text, static_cast<int>(i), 1);
      labels_.push_back(text);
    }
    options_.push_back(options);
    if (row && group.frame) {
      holder->setLayout(grid);
      row->addWidget(holder);
      continue;
    }
    body()->addSpacing(12);
    if (group.frame) {
      holder->setLayout(grid);
      body()->addWidget(holder);
    } else {
      body()->addLayout(grid);
    }
  }
}

void ChoicePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const ChoiceGroup& g : def_.groups) columns.push_back(g.column);
  const StandardsValues v = readStandards(db, target, def_.table, columns);
  for (std::size_t g = 0; g < columns.size(); ++g) {
    options_[g]->setValue(storedChoice(v.text(columns[g])));
    if (options_[g]->index() < 0 && def_.groups[g].fallback) options_[g]->setValue(def_.groups[g].fallback);
  }
}

void ChoicePage::savePage(StandardsSave& save) {
  for (std::size_t g = 0; g < def_.groups.size(); ++g) {
    const ChoiceGroup& group = def_.groups[g];
    const auto v = options_[g]->value() ? options_[g]->value() : group.unchosen;
    if (!v) continue;
    save.value(def_.table, group.column, platform::db::Value{std::int64_t{*v}});
    if (group.alsoColumn) save.value(def_.table, group.alsoColumn, platform::db::Value{std::int64_t{*v}});
  }
}

}  // namespace estimator::standards::screens
