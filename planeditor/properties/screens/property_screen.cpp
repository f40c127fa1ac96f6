/*
 * Provides the window, section list, buttons and confirm sequence that the property dialogs share.
 * The form is first given a group or an area; showModal() then has activate() load the values,
 * select the section and call the derived showValues(). On 確定, confirm() asks the derived check()
 * for a refusal and, if there is none, posts the form and closes. The form holds the data
 * throughout, and the list follows its chosen item.
 */
#include "planeditor/properties/screens/property_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

PropertyWindow::PropertyWindow(const QString& caption, int enterKey, QWidget* parent)
    : QDialog(parent), BoxTables(this), enterKey_(enterKey) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  outer_ = new QVBoxLayout(this);
  head_ = new QVBoxLayout;
  outer_->addLayout(head_);
  body_ = new QVBoxLayout;
  // The stretch gives spare height to the body, so the head and the button row keep to the top and
  // bottom.
  outer_->addLayout(body_, 1);
}

QHBoxLayout* PropertyWindow::addButtons(const QString& cancelCaption) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  CmdOK = new QPushButton(QStringLiteral("確定"), this);
  CmdOK->setObjectName("CmdOK");
  CmdCancel = new QPushButton(cancelCaption, this);
  CmdCancel->setObjectName("CmdCancel");
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);
  outer_->addLayout(buttons);
  connect(CmdOK, &QPushButton::clicked, this, [this] { confirm(); });
  // QDialog's reject() ends in done(), as does the window's close button, so cancelling also
  // passes through PropertyScreen::done().
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  return buttons;
}

void PropertyWindow::keyPressEvent(QKeyEvent* e) {
  // Keys not taken go on to QDialog, which handles Escape and the default button.
  if (!takeConfirmKey(*e, enterKey_, [this] { confirm(); })) QDialog::keyPressEvent(e);
}

PropertyScreen::PropertyScreen(std::unique_ptr<PropertyForm> form, const QString& caption,
                               const QString& sectionLabel, int enterKey, QWidget* parent)
    : PropertyWindow(caption, enterKey, parent), form_(std::move(form)) {
  setObjectName(QString::fromStdString(model::member::SpScreenRegistry::screenName(form_->kind())));
  auto* frame = new QGroupBox(this);
  frmSpList = frame;
  frame->setObjectName("frmSpList");
  auto* row = new QHBoxLayout(frame);
  auto* label = new QLabel(sectionLabel, frame);
  label->setObjectName("lblSpList");
  cmbSpList = new QComboBox(frame);
  cmbSpList->setObjectName("cmbSpList");
  cmbSpList->setStyleSheet("QComboBox { background: #FFFFC0; }");
  cmbSpList->setMinimumWidth(200);
  for (const SectionItem& it : form_->items()) cmbSpList->addItem(QString::fromStdString(it.text));
  // Qt selects the first item added to an empty list; this clears it until selectItem() sets the
  // form's choice.
  cmbSpList->setCurrentIndex(-1);
  lblID[0] = new QLabel(QStringLiteral("ID："), frame);
  lblID[1] = new QLabel(QStringLiteral("XXXXX"), frame);
  lblID[0]->setObjectName("lblID0");
  lblID[1]->setObjectName("lblID1");
  row->addWidget(label);
  row->addWidget(cmbSpList, 1);
  row->addWidget(lblID[0]);
  row->addWidget(lblID[1]);
  head()->addWidget(frame);
  addButtons(QStringLiteral("取消"));
  // The activated signal comes from the user's choice and not from setCurrentIndex(). When the
  // choice is refused, the list is put back to the section the form still holds.
  connect(cmbSpList, &QComboBox::activated, this, [this](int item) {
    if (choosing_) return;
    if (!chooseSection(item)) selectItem(form_->chosen());
  });
}

PropertyScreen::~PropertyScreen() = default;

bool PropertyScreen::SetInitialInf(std::string& groupName) {
  if (!form_->SetInitialInf(groupName)) return false;
  lblID[1]->setText(QString::fromStdString(form_->idText()));
  return true;
}

bool PropertyScreen::SetInitialAreaInf(const std::vector<std::string>& groups) {
  return form_->SetInitialAreaInf(groups);
}

bool PropertyScreen::GetEditAreaInf(int index) { return form_->GetEditAreaInf(index); }

void PropertyScreen::selectItem(int item) {
  choosing_ = true;
  // Reading may have added the "*未定義部位*" item after the list was filled.
  const auto& items = form_->items();
  // Adds just the tail: with 5 entries listed and 6 in the form, index 5 alone is appended. This
  // relies on the form adding new items at the end.
  for (auto i = static_cast<std::size_t>(cmbSpList->count()); i < items.size(); ++i)
    cmbSpList->addItem(QString::fromStdString(items[i].text));
  cmbSpList->setCurrentIndex(item);
  choosing_ = false;
}

bool PropertyScreen::SetInitialSpart() {
  if (!form_->SetInitialSpart()) return false;
  selectItem(form_->chosen());
  showValues();
  return true;
}

bool PropertyScreen::activate() {
  const bool shown = form_->areaMode() ? form_->mergeArea() : SetInitialSpart();
  if (!shown) return false;
  // SetInitialSpart() has already selected and shown a single member; a merged area still needs
  // both steps.
  if (form_->areaMode()) {
    selectItem(form_->chosen());
    showValues();
  }
  CmdOK->setDefault(enterKey() == 0);
  CmdOK->setAutoDefault(enterKey() == 0);
  // Where Enter confirms, a focused 取消 takes Enter itself and cancels; elsewhere Enter is the
  // window's to swallow, so it presses nothing.
  CmdCancel->setAutoDefault(enterKey() == 0);
  return true;
}

void PropertyScreen::showModal() {
  if (!activate()) return;
  exec();
}

ui::TabPages* PropertyScreen::addTabs(int& lastTab) {
  SSTabInf = new ui::TabPages(this);
  SSTabInf->setObjectName("SSTabInf");
  body()->addWidget(SSTabInf);
  // Kept as a pointer and written in done(), so the caller's variable has to outlive the screen.
  lastTab_ = &lastTab;
  return SSTabInf;
}

void PropertyScreen::addCountLabel() {
  lblBUIREC = new QLabel(QStringLiteral("選択数："), this);
  lblBUIREC->setObjectName("lblBUIREC");
  body()->addWidget(lblBUIREC);
}

void PropertyScreen::showCount() {
  // Does nothing on a screen that never called addCountLabel(); outside area mode the count is 1.
  if (lblBUIREC) lblBUIREC->setText(QStringLiteral("選択数：%1").arg(form_->areaMode() ? form_->areaCount() : 1));
}

void PropertyScreen::done(int r) {
  // Runs for confirm and cancel alike, so the open page is remembered either way; a screen without
  // tabs has nothing to record.
  if (lastTab_ && SSTabInf) *lastTab_ = SSTabInf->current();
  QDialog::done(r);
}

bool PropertyScreen::chooseSection(int item) { return form_->choose(item); }

void PropertyScreen::confirm() {
  // Moving the focus makes the box being edited finish its input before check() reads it.
  CmdOK->setFocus();
  if (const auto refusal = check()) {
    ui::messages().show({refusal->titled ? QString::fromUtf8(kRefusedTitle) : QString(), refusal->text,
                         refusal->plain ? ui::Icon::None : ui::Icon::Exclamation});
    // A refusal leaves the dialog open with nothing posted, so the user can correct the entry and
    // confirm again.
    return;
  }
  form_->post();
  gbRet = true;
  hide();
  // The opener reads the screen after the show: it stays loaded until then.
  done(QDialog::Accepted);
}

void showAreaCheck(QCheckBox* box, model::member::I2 value) {
  // The third state is offered just when the area's members differ (2), so the user can return to
  // it; otherwise a click toggles between two. Nonzero values other than 2 show as checked.
  box->setTristate(value == 2);
  box->setCheckState(value == 2 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

model::member::I2 areaCheckValue(const QCheckBox* box) {
  // The reverse of showAreaCheck(), with 2 for a box left mixed; other nonzero values shown as
  // checked come back as 1.
  const Qt::CheckState s = box->checkState();
  return static_cast<model::member::I2>(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
}

// Returns true when the key is used up. With enterKey 1, F5 confirms and Enter is swallowed; with
// other nonzero values Enter is swallowed and F5 passes on; with 0 both pass to the dialog.
bool takeConfirmKey(const QKeyEvent& e, int enterKey, const std::function<void()>& confirm) {
  if (e.key() == Qt::Key_F5 && enterKey == 1) {
    confirm();
    return true;
  }
  return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && enterKey != 0;
}

}  // namespace planeditor::properties::screens
