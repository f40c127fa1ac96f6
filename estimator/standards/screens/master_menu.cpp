#include "estimator/standards/screens/master_menu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "estimator/standards/standards_record.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

MasterStandardsMenu::MasterStandardsMenu(const QString& formName, const QString& caption, std::vector<MenuButton> buttons,
                                         MasterConnections masters, QWidget* parent)
    : ui::Screen(formName, parent), defs_(std::move(buttons)), masters_(std::move(masters)) {
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  close_ = addCloseRow(this, layout, QStringLiteral("cmdClose"));
  auto* title = new QLabel(caption, this);
  title->setObjectName(QStringLiteral("Label2"));
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  layout->addSpacing(8);
  layout->addWidget(title);
  auto* choice = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("計算基準"), this);
  label->setObjectName(QStringLiteral("Label1"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMinimumWidth(252);
  choice->addStretch(1);
  choice->addWidget(label);
  choice->addWidget(Combo1);
  choice->addStretch(1);
  layout->addSpacing(12);
  layout->addLayout(choice);
  QGridLayout* grid = menuButtonGrid(this, defs_, buttons_, [this](int index) { openPage(index); });
  auto* buttonsRow = new QHBoxLayout;
  buttonsRow->addStretch(1);
  buttonsRow->addLayout(grid);
  buttonsRow->addStretch(1);
  layout->addSpacing(24);
  layout->addLayout(buttonsRow);
  layout->addStretch(1);
  connect(close_, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

MasterStandardsMenu::~MasterStandardsMenu() = default;

bool MasterStandardsMenu::onLoad() {
  Combo1->clear();
  standards_.clear();
  try {
    platform::db::Connection names = masters_.names();
    standards_ = readMasterStandards(names);
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  if (standards_.empty()) {
    ui::messages().show({{}, QStringLiteral("計算基準名称に基準がありません。"), ui::Icon::Exclamation});
    setLoadFailed(true);
    return false;
  }
  for (const MasterStandard& s : standards_) Combo1->addItem(QString::fromStdString(s.name));
  Combo1->setCurrentIndex(0);
  return true;
}

StandardsTarget MasterStandardsMenu::chosen() const {
  const int n = std::max(Combo1->currentIndex(), 0);
  const int code = n < static_cast<int>(standards_.size()) ? standards_[static_cast<std::size_t>(n)].code : n;
  return StandardsTarget::master(n, code);
}

StandardsPage* MasterStandardsMenu::openPage(int index) {
  const MenuButton& def = defs_.at(static_cast<std::size_t>(index));
  if (!def.page || standards_.empty()) return nullptr;
  // The page's own connection: the host's closing call ends it, and it goes with the page (and
  // its closing call) on every other path.
  auto held = std::make_shared<std::optional<platform::db::Connection>>();
  try {
    held->emplace(masters_.standards());
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    return nullptr;
  }
  QPointer<MasterStandardsMenu> self(this);
  PageHost host{&**held, chosen(), [self, held, index] {
                  held->reset();
                  if (self) self->button(index)->setFocus();
                },
                masters_.names, masters_.basic};
  StandardsPage* page = def.page(std::move(host));
  held.reset();
  page->setParent(this, Qt::Dialog);
  page->setWindowModality(Qt::ApplicationModal);
  if (!page->load()) {
    delete page;
    return nullptr;
  }
  page->display();
  return page;
}

}  // namespace estimator::standards::screens
