/*
 * Collects the print settings for the earthwork drawing and starts the print through hooks. The
 * getters read the widgets directly, so the owner can query them while a hook runs and after the
 * dialog is hidden. Confirming asks first and then either prints the visible area at once or
 * notifies the running command to go on with a scaled print. The dialog is hidden rather than
 * closed, so its entries are kept for the next time it is shown.
 */
#include "planeditor/shell/earthwork/soil_print_dialog.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace planeditor::shell::earthwork {

namespace {

// The order is the index order of chkKind and of the array from kinds(), so a change here shifts
// what the caller's flags mean.
constexpr const char* kKinds[] = {"基礎", "連続基礎", "基礎大梁", "基礎小梁", "すきとり", "断面図", "躯体図", "総掘・山留"};
constexpr int kScales[] = {1, 2, 10, 50, 100, 200, 300, 400, 500, 600};

// The whole trimmed text must be a number: " 2.5 " gives 2.5, while an empty text, "50mm" or
// "1,000" gives none.
std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? std::optional(v) : std::nullopt;
}

}  // namespace

frmSoilPrint::frmSoilPrint(bool depths, Hooks hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmSoilPrint"));
  setWindowTitle(QStringLiteral("印刷"));
  auto* layout = new QVBoxLayout(this);
  auto* kinds = new QGroupBox(QStringLiteral("根切り図"), this);
  auto* grid = new QGridLayout(kinds);
  for (int i = 0; i < 8; ++i) {
    chkKind[i] = new QCheckBox(QString::fromUtf8(kKinds[i]), kinds);
    chkKind[i]->setObjectName(QStringLiteral("chkKind_%1").arg(i));
    chkKind[i]->setChecked(true);
    // Four boxes to a row: box 5 lands in row 1, column 1.
    grid->addWidget(chkKind[i], i / 4, i % 4);
  }
  layout->addWidget(kinds);

  auto* option = new QGroupBox(QStringLiteral("オプション印刷"), this);
  auto* optionRow = new QHBoxLayout(option);
  chkOPTDrwName = new QCheckBox(QStringLiteral("物件名"), option);
  chkOPTDrwName->setObjectName(QStringLiteral("chkOPTDrwName"));
  chkOPTDrwName->setChecked(true);
  auto* sizeLabel = new QLabel(QStringLiteral("サイズ:"), option);
  cmbDrwName = new QComboBox(option);
  cmbDrwName->setObjectName(QStringLiteral("cmbDrwName"));
  cmbDrwName->setEditable(true);
  for (int i = 1; i <= 10; ++i) cmbDrwName->addItem(QString::number(i));
  cmbDrwName->setCurrentText(QString::number(size_));
  chkOPTColor = new QCheckBox(QStringLiteral("色情報の印刷"), option);
  chkOPTColor->setObjectName(QStringLiteral("chkOPTColor"));
  chkOPTColor->setChecked(true);
  // Without depths the box is greyed but stays ticked, which is why legend() tests both states.
  chkOPTColor->setEnabled(depths);
  optionRow->addWidget(chkOPTDrwName);
  optionRow->addWidget(sizeLabel);
  optionRow->addWidget(cmbDrwName);
  optionRow->addWidget(chkOPTColor);
  connect(chkOPTDrwName, &QCheckBox::toggled, this, [this, sizeLabel](bool on) {
    sizeLabel->setEnabled(on);
    cmbDrwName->setEnabled(on);
  });
  // Typed sizes arrive through editingFinished and picks from the list through activated, so both
  // are connected.
  connect(cmbDrwName->lineEdit(), &QLineEdit::editingFinished, this, &frmSoilPrint::sizeEdited);
  connect(cmbDrwName, &QComboBox::activated, this, &frmSoilPrint::sizeEdited);
  layout->addWidget(option);

  auto* area = new QGroupBox(QStringLiteral("印刷領域"), this);
  auto* areaRow = new QHBoxLayout(area);
  optScale = new QRadioButton(QStringLiteral("縮尺指定"), area);
  optScale->setObjectName(QStringLiteral("optScale"));
  cmbScale = new QComboBox(area);
  cmbScale->setObjectName(QStringLiteral("cmbScale"));
  cmbScale->setEditable(true);
  for (int s : kScales) cmbScale->addItem(QString::number(s));
  cmbScale->setCurrentText(QStringLiteral("50"));
  optView = new QRadioButton(QStringLiteral("表示領域"), area);
  optView->setObjectName(QStringLiteral("optView"));
  optView->setChecked(true);
  areaRow->addWidget(optScale);
  areaRow->addWidget(new QLabel(QStringLiteral("縮尺 1/"), area));
  areaRow->addWidget(cmbScale);
  areaRow->addWidget(optView);
  layout->addWidget(area);

  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdOK, &QPushButton::clicked, this, &frmSoilPrint::confirm);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSoilPrint::cancel);
}

void frmSoilPrint::sizeEdited() {
  // A size that is no number goes back to the last one.
  const auto v = numberOf(cmbDrwName->currentText());
  if (!v) {
    // The last size comes back rounded to a whole number: 2.4 is shown as 2.
    cmbDrwName->setCurrentText(QString::number(std::round(size_)));
    return;
  }
  size_ = *v;
}

std::array<bool, 8> frmSoilPrint::kinds() const {
  std::array<bool, 8> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = chkKind[i]->isChecked();
  return out;
}

bool frmSoilPrint::name() const { return chkOPTDrwName->isChecked(); }

// Reads the box itself, so it also works before an edit is finished. Text that is no number falls
// back to the last accepted size, which starts at 3, and a 0 from either source becomes 5.
double frmSoilPrint::nameSize() const {
  const auto v = numberOf(cmbDrwName->currentText());
  const double size = v ? *v : size_;
  return size == 0 ? 5 : size;
}

bool frmSoilPrint::legend() const { return chkOPTColor->isEnabled() && chkOPTColor->isChecked(); }
bool frmSoilPrint::byScale() const { return optScale->isChecked(); }
// Zero and negative numbers count as no scale too, so the caller never gets a denominator of 0.
std::optional<double> frmSoilPrint::scale() const {
  const auto v = numberOf(cmbScale->currentText());
  return v && *v > 0 ? v : std::nullopt;
}

// Any answer but Yes leaves the dialog open and unchanged.
void frmSoilPrint::confirm() {
  if (ui::messages().show({"印刷確認", "この設定で印刷を行います。宜しいですか？", ui::Icon::Question,
                           ui::Buttons::YesNo}) != ui::Answer::Yes)
    return;
  if (!byScale()) {
    // Hidden before the hook runs, so the dialog is off the screen during the print. A missing
    // print hook is treated as a failed print.
    hide();
    // A print the user gave up ends quietly; one refused is told.
    if ((hooks_.printView ? hooks_.printView() : commands::PrintEnd::Failed) == commands::PrintEnd::Failed)
      ui::messages().show({"印刷 不正", "印刷に失敗しました", ui::Icon::Exclamation, ui::Buttons::Ok});
    // Sent however the print ended, so that the command learns the dialog is finished even after a
    // failure.
    if (hooks_.notice) hooks_.notice("_InfDlgOkEnd");
    return;
  }
  // A scale that is no number asks for no base point.
  if (!scale()) return;
  // Reached only with a valid scale; otherwise the dialog stays open and no notice is sent. The
  // notice goes out before hiding here, the reverse of the visible-area path.
  if (hooks_.notice) hooks_.notice("_InfDlgScaleEnd");
  hide();
}

void frmSoilPrint::cancel() {
  hide();
  if (hooks_.cancelled) hooks_.cancelled();
}

}  // namespace planeditor::shell::earthwork
