#include "planeditor/shell/reference/pick_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "planeditor/properties/screens/qt_text.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

using planeditor::properties::screens::qt;

namespace mr = model::reference;

namespace {

void fillCombo(QComboBox* box, const std::vector<std::string>& items, const std::string& text) {
  box->clear();
  for (const auto& i : items) box->addItem(qt(i));
  const int at = box->findText(qt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0) box->setCurrentIndex(at);
  else box->setEditText(qt(text));
}

}  // namespace

PickConditionFrame::PickConditionFrame(QWidget* parent) : QGroupBox(QStringLiteral("変更対象部材"), parent) {
  setObjectName(QStringLiteral("Frame1"));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  auto* outer = new QVBoxLayout(this);
  fraCondition = new QGroupBox(QStringLiteral("選択条件"), this);
  fraCondition->setObjectName(QStringLiteral("Frame2"));
  QFont plain = font();
  plain.setBold(false);
  fraCondition->setFont(plain);
  outer->addWidget(fraCondition);
  outer->addStretch();
  auto* grid = new QGridLayout(fraCondition);
  const char* captions[] = {"　線色", "　線種", "　線太", "　画層"};
  for (int i = 0; i < 4; ++i) {
    chkUse[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(captions[i]), fraCondition);
    chkUse[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("chkUse_%1").arg(i));
    chkUse[static_cast<std::size_t>(i)]->setChecked(true);
    grid->addWidget(chkUse[static_cast<std::size_t>(i)], i, 0);
  }
  cmdSelColor = new QPushButton(fraCondition);
  cmdSelColor->setObjectName(QStringLiteral("cmdSelColor"));
  cmdSelColor->setMinimumWidth(140);
  cmdSelColor->setAutoDefault(false);
  grid->addWidget(cmdSelColor, 0, 1);
  const auto combo = [&](const char* name, int row) {
    auto* box = new QComboBox(fraCondition);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(140);
    grid->addWidget(box, row, 1);
    return box;
  };
  cmbSelTyp = combo("cmbSelTyp", 1);
  cmbSelThk = combo("cmbSelThk", 2);
  cmbSelLay = combo("cmbSelLay", 3);
  connect(cmdSelColor, &QPushButton::clicked, this, [this] { chooseColor(); });
  setColor(mr::kButtonFaceColor);
}

void PickConditionFrame::setColor(std::int32_t color) {
  color_ = color;
  const QColor shown = color < 0 ? QApplication::palette().color(QPalette::Button)
                                 : QColor::fromRgb(static_cast<QRgb>(color) & 0xFFFFFF);
  cmdSelColor->setStyleSheet(QStringLiteral("background-color: %1;").arg(shown.name()));
}

void PickConditionFrame::chooseColor() {
  const QColor now = color_ < 0 ? QApplication::palette().color(QPalette::Button)
                                : QColor::fromRgb(static_cast<QRgb>(color_) & 0xFFFFFF);
  const auto chosen = ui::dialogs().chooseColourTitled(QStringLiteral("描画色の設定"), now,
                                                       cmdSelColor->mapToGlobal(QPoint(0, cmdSelColor->height())), this);
  if (!chosen) return;
  setColor(static_cast<std::int32_t>(chosen->rgb() & 0xFFFFFF));
}

void PickConditionFrame::fill(const mr::PickFrameForm& form) {
  for (std::size_t i = 0; i < chkUse.size(); ++i) chkUse[i]->setChecked(form.use[i]);
  setColor(form.color);
  fillCombo(cmbSelTyp, form.lineTypes, form.lineTypeText);
  fillCombo(cmbSelThk, form.widths, form.widthText);
  fillCombo(cmbSelLay, form.layers, form.layerText);
}

void PickConditionFrame::read(mr::PickFrameForm& form) const {
  for (std::size_t i = 0; i < chkUse.size(); ++i) form.use[i] = chkUse[i]->isChecked();
  form.color = color_;
  form.lineTypeText = cmbSelTyp->currentText().toStdString();
  form.widthText = cmbSelThk->currentText().trimmed().toStdString();
  form.layerText = cmbSelLay->currentText().toStdString();
}

std::optional<std::string> PickConditionFrame::check() const {
  mr::PickFrameForm form;
  read(form);
  return mr::checkPickFrame(form);
}

PickSettingDialog::PickSettingDialog(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(objectName);
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  body_ = new QHBoxLayout;
  frame = new PickConditionFrame(this);
  body_->addWidget(frame, 0, Qt::AlignTop);
  layout->addLayout(body_);
  auto* buttons = new QHBoxLayout;
  cmdRefSet = new QPushButton(QStringLiteral("参照設定..."), this);
  cmdRefSet->setObjectName(QStringLiteral("cmdRefSet"));
  cmdRefSet->setAutoDefault(false);
  cmdOk = new QPushButton(QStringLiteral("確定"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  for (auto* b : {cmdRefSet, cmdOk, cmdCancel}) b->setMinimumWidth(90);
  buttons->addWidget(cmdRefSet);
  buttons->addStretch();
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdRefSet, &QPushButton::clicked, this, [this] {
    gnModeSet = 0;
    accept();
  });
  connect(cmdOk, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    gnModeSet = 2;
    reject();
  });
}

void PickSettingDialog::confirm() {
  if (const auto bad = frame->check()) {
    ui::messages().show({QString(), qt(*bad), ui::Icon::Exclamation});
    frame->cmbSelThk->setFocus();
    return;
  }
  if (!checkInput()) return;
  gnModeSet = 1;
  accept();
}

void PickSettingDialog::closeEvent(QCloseEvent* event) {
  gnModeSet = 2;
  QDialog::closeEvent(event);
}

void PickSettingDialog::showEvent(QShowEvent* event) {
  // The screen shows the arrow, whatever pointer the drawing shows.
  setCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

int runPickScreen(const QString& name, const std::function<int()>& show) {
  // A service without an answer gives 0 for int: said as a cancel instead.
  return ui::dialogs().run<std::optional<int>>(name, [&] { return std::optional<int>(show()); }).value_or(2);
}

}  // namespace planeditor::shell::reference
