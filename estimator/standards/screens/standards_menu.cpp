#include "estimator/standards/screens/standards_menu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace estimator::standards::screens {

QPushButton* addCloseRow(QWidget* parent, QBoxLayout* layout, const QString& name) {
  auto* top = new QHBoxLayout;
  auto* close = new QPushButton(QStringLiteral("閉じる"), parent);
  close->setObjectName(name);
  close->setAutoDefault(false);
  close->setFixedWidth(96);
  top->addWidget(close);
  top->addStretch(1);
  layout->addLayout(top);
  return close;
}

QGridLayout* menuButtonGrid(QWidget* parent, const std::vector<MenuButton>& defs, std::vector<QPushButton*>& buttons,
                            const std::function<void(int)>& open) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(16);
  for (std::size_t i = 0; i < defs.size(); ++i) {
    auto* b = new QPushButton(QString::fromUtf8(defs[i].caption), parent);
    b->setObjectName(QString::fromUtf8(defs[i].name));
    b->setMinimumSize(220, 40);
    b->setAutoDefault(false);
    b->setEnabled(static_cast<bool>(defs[i].page));
    grid->addWidget(b, static_cast<int>(i / 2), static_cast<int>(i % 2));
    const int index = static_cast<int>(i);
    QObject::connect(b, &QPushButton::clicked, parent, [open, index] { open(index); });
    buttons.push_back(b);
  }
  return grid;
}

StandardsMenu::StandardsMenu(const QString& formName, const QString& caption, std::vector<MenuButton> buttons,
                             project::screens::ScreenContext& ctx, QString toolButton, QWidget* parent)
    : ui::Screen(formName, parent), defs_(std::move(buttons)), ctx_(ctx), toolButton_(std::move(toolButton)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  close_ = addCloseRow(this, layout, QStringLiteral("cmdClose"));
  QGridLayout* grid = menuButtonGrid(this, defs_, buttons_, [this](int index) { openPage(index); });
  layout->addSpacing(16);
  layout->addLayout(grid);
  layout->addStretch(1);
  connect(close_, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

StandardsMenu::~StandardsMenu() = default;

void StandardsMenu::setFrameItems(bool enabled) {
  ctx_.itemEnabled(QStringLiteral("mnu_KIJYUN"), enabled);
  if (!toolButton_.isEmpty()) ctx_.itemEnabled(toolButton_, enabled);
}

StandardsPage* StandardsMenu::openPage(int index) {
  const MenuButton& def = defs_.at(static_cast<std::size_t>(index));
  if (!def.page || !isEnabled()) return nullptr;
  setFrameItems(false);
  QPointer<StandardsMenu> self(this);
  PageHost host{&ctx_.project, StandardsTarget::project(), [self, index] {
                  if (!self) return;
                  self->setFrameItems(true);
                  self->setEnabled(true);
                  self->button(index)->setFocus();
                }};
  StandardsPage* page = def.page(std::move(host));
  if (!page->load()) {
    page->deleteLater();
    setFrameItems(true);
    return nullptr;
  }
  setEnabled(false);
  page_ = page;
  ctx_.show(page);
  return page;
}

bool StandardsMenu::queryClose(CloseReason reason) {
  if (!page_) return true;
  if (reason != CloseReason::Frame && reason != CloseReason::Session) return false;
  return page_->requestClose(reason);
}

}  // namespace estimator::standards::screens
