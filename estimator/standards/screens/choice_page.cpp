/*
 * Builds a page of radio groups from a ChoicePageDef and moves each group's value between its
 * column and the screen. The constructor makes one OptionRows per group in the definition's order,
 * and loadPage and savePage rely on that order to pair options_[g] with def_.groups[g]. The
 * definition is held by reference and not copied, so it has to outlive the page.
 */
#include "estimator/standards/screens/choice_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace estimator::standards::screens {

ChoicePage::ChoicePage(const ChoicePageDef& def, PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.form),
                    QString::fromUtf8(host.target.isMaster() ? def.masterCaption : def.caption), std::move(host), parent),
      def_(def) {
  int number = 0;
  QHBoxLayout* row = nullptr;
  QGroupBox* blockBox = nullptr;    // the block being built
  QHBoxLayout* blockRow = nullptr;  // and its frames' row
  if (def.framesSideBySide) {
    row = new QHBoxLayout;
    body()->addSpacing(12);
    body()->addLayout(row);
  }
  for (std::size_t g = 0; g < def.groups.size(); ++g) {
    const ChoiceGroup& group = def.groups[g];
    QWidget* holder = this;
    const ChoiceBlock* block = nullptr;
    // Finds the block that covers this group: first 2 with count 3 covers groups 2, 3 and 4.
    for (const ChoiceBlock& b : def.blocks)
      if (g >= b.first && g < b.first + b.count) block = &b;
    // The box is made at the block's first group and reused by those after it, so a block's groups
    // must be consecutive and blocks must not overlap.
    if (block && g == block->first) {
      auto* box = blockBox = new QGroupBox(this);
      box->setObjectName(QStringLiteral("Frame%1").arg(block->frame));
      auto* lines = new QVBoxLayout(box);
      auto* title = new QLabel(QString::fromUtf8(block->title), box);
      title->setObjectName(QStringLiteral("Label100(%1)").arg(block->label));
      lines->addWidget(title);
      blockRow = new QHBoxLayout;
      lines->addLayout(blockRow);
      body()->addSpacing(12);
      body()->addWidget(box);
    }
    if (group.frame) {
      holder = new QGroupBox(QString::fromUtf8(group.frame), block ? static_cast<QWidget*>(blockBox) : this);
      holder->setObjectName(QStringLiteral("Frame%1").arg(group.frameNumber ? group.frameNumber : static_cast<int>(g + 1)));
    }
    auto* options = new OptionRows(this);
    options->setBlackWithoutChoice(group.blackWithoutChoice);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    int first = 0;  // the options' column
    // A note takes column 0 and moves buttons and labels one column right, so the stretch moves
    // from column 2 to column 3.
    if (group.note) {
      grid->addWidget(new QLabel(QString::fromUtf8(group.note), holder), 0, 0);
      first = 1;
      grid->setColumnStretch(2, 0);
      grid->setColumnStretch(3, 1);
    }
    for (std::size_t i = 0; i < group.labels.size(); ++i) {
      // Counts on through all groups, even those with their own numbers: after a group of two
      // options the next one starts at Option3.
      ++number;
      const QString n = QString::number(i < group.numbers.size() ? group.numbers[i] : number);
      auto* option = new QRadioButton(holder);
      option->setObjectName(QStringLiteral("Option") + n);
      auto* text = new QLabel(QString::fromUtf8(group.labels[i]), holder);
      text->setObjectName(QStringLiteral("Label") + n);
      const int value = i < group.values.size() ? group.values[i] : static_cast<int>(i + 1);
      const int index = options->add(option, value, {text});
      options->makeClickable(text, index);
      grid->addWidget(option, static_cast<int>(i), first);
      grid->addWidget(text, static_cast<int>(i), first + 1);
      labels_.push_back(text);
    }
    options_.push_back(options);
    // A framed group goes into its block if it has one, else into the shared row, else straight
    // onto the page. The block wins over framesSideBySide.
    if (block && group.frame) {
      holder->setLayout(grid);
      blockRow->addWidget(holder);
      continue;
    }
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
    // The fallback applies just when the stored value matched no option; without one the group
    // opens with nothing chosen.
    if (options_[g]->index() < 0 && def_.groups[g].fallback) options_[g]->setValue(def_.groups[g].fallback);
  }
}

void ChoicePage::savePage(StandardsSave& save) {
  for (std::size_t g = 0; g < def_.groups.size(); ++g) {
    const ChoiceGroup& group = def_.groups[g];
    // The chosen value comes first, then the group's unchosen value. With neither, the column is
    // left out of the save and keeps what it holds.
    const auto v = options_[g]->value() ? options_[g]->value() : group.unchosen;
    if (!v) continue;
    save.value(def_.table, group.column, platform::db::Value{std::int64_t{*v}});
    if (group.alsoColumn) save.value(def_.table, group.alsoColumn, platform::db::Value{std::int64_t{*v}});
  }
}

}  // namespace estimator::standards::screens
