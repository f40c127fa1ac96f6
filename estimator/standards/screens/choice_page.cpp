#include "estimator/standards/screens/choice_page.h"

#include <QGridLayout>

namespace estimator::standards::screens {

ChoicePage::ChoicePage(const ChoicePageDef& def, PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.form),
                    QString::fromUtf8(host.target.isMaster() ? def.masterCaption : def.caption), std::move(host), parent),
      def_(def) {
  options_ = new OptionRows(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(2, 1);
  for (std::size_t i = 0; i < def.labels.size(); ++i) {
    const QString n = QString::number(i + 1);
    auto* option = new QRadioButton(this);
    option->setObjectName(QStringLiteral("Option") + n);
    auto* text = new QLabel(QString::fromUtf8(def.labels[i]), this);
    text->setObjectName(QStringLiteral("Label") + n);
    const int index = options_->add(option, static_cast<int>(i + 1), {text});
    options_->makeClickable(text, index);
    grid->addWidget(option, static_cast<int>(i), 0);
    grid->addWidget(text, static_cast<int>(i), 1);
    labels_.push_back(text);
  }
  body()->addSpacing(12);
  body()->addLayout(grid);
}

void ChoicePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, def_.table, {def_.column});
  options_->setValue(storedChoice(v.text(def_.column)));
}

void ChoicePage::savePage(StandardsSave& save) {
  if (const auto v = options_->value()) save.value(def_.table, def_.column, platform::db::Value{std::int64_t{*v}});
}

}  // namespace estimator::standards::screens
