/*
 * Builds a modal picker of seventeen radio buttons, the kind's default colour and sixteen user
 * colours, and keeps the picked colour-table index for the caller to read after accept. Clicks and
 * the opening index both go through choose(), which sets the index, ticks the button and has the
 * reference button redrawn. Colours come from the caller's lookup, black when none is given.
 */
#include "planeditor/properties/earthwork/screens/soil_colour_screen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/properties/earthwork/soil_property_form.h"

namespace planeditor::properties::earthwork::screens {

QIcon soilColourSwatch(std::uint32_t rgb) {
  QPixmap p(28, 14);
  p.fill(QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)));
  return QIcon(p);
}

SoilColourScreen::SoilColourScreen(int kind, int index, std::function<std::uint32_t(int)> colourOf, QWidget* parent)
    : QDialog(parent), colourOf_(std::move(colourOf)) {
  setWindowTitle("色設定");
  setObjectName("frmSoilEditSpColor");
  defaultIndex_ = soilDefaultColour(kind);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel("現設定色：", this));
  reference_ = new QPushButton(this);
  reference_->setObjectName("cmdRefCol");
  // Nothing is connected to this button; as an auto-default one, created first, it could take the
  // Enter key from 確定.
  reference_->setAutoDefault(false);
  head->addWidget(reference_, 1);
  top->addLayout(head);
  auto* frame = new QGroupBox("線色設定", this);
  auto* grid = new QGridLayout(frame);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 17; ++i) {
    // A refused kind has a negative default, raised to 0 here so the lookup never gets a negative
    // index.
    const int colourIndex = i == 0 ? std::max(defaultIndex_, 0) : i + 15;
    auto* option = new QRadioButton(i == 0 ? QString("規定色(配置初期色)") : QString("任意色%1").arg(i), frame);
    option->setObjectName(QString("optColIdx_%1").arg(i == 0 ? 0 : i + 15));
    option->setIcon(soilColourSwatch(colourOf_ ? colourOf_(colourIndex) : 0));
    option->setIconSize(QSize(28, 14));
    group->addButton(option, i);
    options_[static_cast<std::size_t>(i)] = option;
    // The default on a row of its own, the user colours two to a row.
    if (i == 0) grid->addWidget(option, 0, 0, 1, 2);
    else grid->addWidget(option, 1 + (i - 1) / 2, (i - 1) % 2);
  }
  top->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton("確定", this);
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("取消", this);
  cancel->setObjectName("cmdCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Button ids run 0 to 16, so id 5 becomes option 20. idClicked comes from clicks only, so the
  // setChecked in choose() does not call back here.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { choose(id == 0 ? 0 : id + 15); });
  // A refused screen keeps chosen_ at 0 and a blank reference button; the caller tests refused()
  // before running it.
  if (refused()) return;
  // An index outside the table chooses 任意色1; one that is no user colour, the default.
  const auto start = soilColourChoice(kind, index);
  choose(start && *start >= 16 ? *start : 0);
}

// Option 20 stores index 20 and ticks options_[5]; a number outside 16 to 31, such as 7, falls
// back to the default and slot 0.
void SoilColourScreen::choose(int option) {
  if (refused()) return;
  const bool user = option >= 16 && option <= 31;
  chosen_ = user ? option : defaultIndex_;
  options_[static_cast<std::size_t>(user ? option - 15 : 0)]->setChecked(true);
  showReference();
}

void SoilColourScreen::showReference() {
  const auto* option = options_[static_cast<std::size_t>(chosen_ >= 16 ? chosen_ - 15 : 0)];
  reference_->setText(option->text());
  reference_->setIcon(soilColourSwatch(colourOf_ ? colourOf_(chosen_) : 0));
  reference_->setIconSize(QSize(28, 14));
}

}  // namespace planeditor::properties::earthwork::screens
