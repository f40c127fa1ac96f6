/*
 * Runs the two modal dialogs that choose bar materials for one concrete strength and write them to
 * the table. The open functions build a dialog inside the dialog service, run it and return its
 * result: codes for the row's diameters from the bulk dialog, one code from the single one. On
 * "ＯＫ" the update methods check the input, write, and store the result once the write has
 * succeeded. A refusal or a failed write leaves the dialog open, and a cancel returns a value that
 * makes the caller change nothing.
 */
#include "estimator/project/header/screens/overview/frm_g5_material.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;

// The text is shown and the code travels as item data, which the dialogs read back. Qt selects the
// first item added to an empty list, so the index is put to -1 to start with nothing chosen.
QComboBox* materialList(const std::vector<header::MaterialChoice>& choices, const QString& name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  for (const header::MaterialChoice& m : choices) c->addItem(qt(m.text), qt(m.code));
  c->setCurrentIndex(-1);
  return c;
}

// Qt makes push buttons in a dialog auto-default, so Enter could press one; switching that off
// keeps Enter from writing or cancelling through them.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

void refuse(const std::string& text, QWidget* focus) {
  ui::messages().show({QStringLiteral("確認"), qt(text), ui::Icon::Exclamation, ui::Buttons::Ok});
  if (focus) focus->setFocus();
}

}  // namespace

QString strengthTitle(const std::string& code, const std::string& name) {
  return QStringLiteral("コンクリート ") + qt(code) + QStringLiteral("  ") + qt(name);
}

// Splits the row's diameters in two: range ① up to the end chosen in I_NO_1, range ② the rest,
// with one material for each.
Frm_G5_S1::Frm_G5_S1(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices,
                     const std::vector<int>& diameters, std::string strengthCode, const QString& title, QWidget* parent)
    : QDialog(parent), table_(table), choices_(choices), diameters_(diameters), strength_(std::move(strengthCode)) {
  setObjectName(QStringLiteral("Frm_G5_S1"));
  setWindowTitle(QStringLiteral("一括"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  Lbl_TITLE = new QLabel(title, this);
  Lbl_TITLE->setObjectName(QStringLiteral("Lbl_TITLE"));
  outer->addWidget(Lbl_TITLE);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("材種"), this), 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("①  Ｄ  ６   ～  Ｄ"), this), 1, 0);
  I_NO_1 = new QComboBox(this);
  I_NO_1->setObjectName(QStringLiteral("I_NO_1"));
  // The domestic list has its fixed items (a blank, the number, one digit full-width); the
  // international one is the diameter list, the numbers as they are.
  const bool international = diameters_.size() > 15;
  for (int d : diameters_) I_NO_1->addItem(international ? QString::number(d) : qt(header::rangeEndItem(d)));
  I_NO_1->setCurrentIndex(-1);
  grid->addWidget(I_NO_1, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("→"), this), 1, 3);
  Cmb_ZAI[0] = materialList(choices_, QStringLiteral("Cmb_ZAI(0)"), this);
  grid->addWidget(Cmb_ZAI[0], 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("②  Ｄ"), this), 2, 0);
  Lbl_I_NO_2 = new QLabel(this);
  Lbl_I_NO_2->setObjectName(QStringLiteral("Lbl_I_NO_2"));
  grid->addWidget(Lbl_I_NO_2, 2, 1);
  endLabel = new QLabel(diameters_.size() > 15 ? QStringLiteral("～  Ｄ   57") : QStringLiteral("～  Ｄ   51"), this);
  grid->addWidget(endLabel, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("→"), this), 2, 3);
  Cmb_ZAI[1] = materialList(choices_, QStringLiteral("Cmb_ZAI(1)"), this);
  grid->addWidget(Cmb_ZAI[1], 2, 4);
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  Cmd_Update = button(QStringLiteral("ＯＫ"), QStringLiteral("Cmd_Update"), this);
  Cmd_Cancel = button(QStringLiteral("キャンセル"), QStringLiteral("Cmd_Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(Cmd_Update);
  buttons->addWidget(Cmd_Cancel);
  outer->addLayout(buttons);
  // Connected after both material lists exist: filling I_NO_1 changes its index, and chooseEnd
  // uses Cmb_ZAI[1], which is not made yet at that point.
  connect(I_NO_1, &QComboBox::currentIndexChanged, this, &Frm_G5_S1::chooseEnd);
  connect(Cmd_Update, &QPushButton::clicked, this, &Frm_G5_S1::update);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // 7400 x 3600 twips at 300, 300.
  resize(493, 240);
  // At 15 twips to a pixel, 7400 and 3600 give 493 and 240, and 300 gives 20.
  move(20, 20);
}

// With no end chosen (index -1) the second list stays enabled. It is disabled without being
// cleared, so code(1) still returns its choice, and another end makes the same choice usable
// again.
void Frm_G5_S1::chooseEnd(int index) {
  const std::string start = header::secondRangeStart(diameters_, index);
  Lbl_I_NO_2->setText(qt(start));
  // Range ① ending at the largest diameter takes the whole row: no second material.
  Cmb_ZAI[1]->setEnabled(index < 0 || !start.empty());
}

// Range 0 is ① and 1 is ②. An empty string means that nothing is selected.
std::string Frm_G5_S1::code(int range) const {
  const QComboBox* c = Cmb_ZAI[std::size_t(range)];
  return c->currentIndex() < 0 ? std::string() : c->currentData().toString().toStdString();
}

void Frm_G5_S1::update() {
  const int end = I_NO_1->currentIndex();
  // With no end chosen, checkBulk receives -1. A refusal returns before bulkCodes and the write,
  // with the focus on the box it concerns.
  if (const auto refusal = header::checkBulk(diameters_, end, code(0), code(1))) {
    QWidget* focus = refusal->field == header::BulkField::RangeEnd       ? static_cast<QWidget*>(I_NO_1)
                   : refusal->field == header::BulkField::FirstMaterial ? Cmb_ZAI[0]
                                                                        : Cmb_ZAI[1];
    refuse(refusal->text, focus);
    return;
  }
  const std::vector<std::string> codes = header::bulkCodes(diameters_, end, code(0), code(1));
  try {
    header::writeBarMaterials(table_, strength_, diameters_, codes);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  // Set after the write, so a cancel following a failed try still returns no codes and bulkRow
  // leaves its matrix alone.
  written_ = codes;
  accept();
}

// result_ is copied from current_, not from the parameter, which has been moved from by then; this
// needs current_ declared before result_ in the class. Starting with the current code makes a
// cancel return it unchanged.
Frm_G5_S2::Frm_G5_S2(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices, int diameter,
                     std::string strengthCode, std::string currentCode, const QString& title, QWidget* parent)
    : QDialog(parent),
      table_(table),
      choices_(choices),
      diameter_(diameter),
      strength_(std::move(strengthCode)),
      current_(std::move(currentCode)),
      result_(current_) {
  setObjectName(QStringLiteral("Frm_G5_S2"));
  setWindowTitle(QStringLiteral("単独"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  Lbl_TITLE = new QLabel(title, this);
  Lbl_TITLE->setObjectName(QStringLiteral("Lbl_TITLE"));
  outer->addWidget(Lbl_TITLE);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Ｄ"), this));
  T_NO = new QLineEdit(QString::number(diameter), this);
  T_NO->setObjectName(QStringLiteral("T_NO"));
  T_NO->setReadOnly(true);
  T_NO->setMaximumWidth(60);
  row->addWidget(T_NO);
  row->addWidget(new QLabel(QStringLiteral("→ "), this));
  Cmb_ZAI = materialList(choices_, QStringLiteral("Cmb_ZAI"), this);
  row->addWidget(Cmb_ZAI, 1);
  row->addWidget(new QLabel(QStringLiteral("材種"), this));
  outer->addLayout(row);
  // The current material, or the first selectable one when it is no longer ticked.
  int at = Cmb_ZAI->count() > 0 ? 0 : -1;
  // With the codes A, B, C and B current, index 1 is selected. With a current code that is not in
  // the list, index 0 stays, and "ＯＫ" then writes A because it differs from current_. An empty
  // list leaves -1, which update refuses.
  for (int i = 0; i < Cmb_ZAI->count(); ++i)
    if (Cmb_ZAI->itemData(i).toString().toStdString() == current_) at = i;
  Cmb_ZAI->setCurrentIndex(at);
  auto* buttons = new QHBoxLayout;
  Cmd_Update = button(QStringLiteral("ＯＫ"), QStringLiteral("Cmd_Update"), this);
  Cmd_Cancel = button(QStringLiteral("キャンセル"), QStringLiteral("Cmd_Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(Cmd_Update);
  buttons->addWidget(Cmd_Cancel);
  outer->addLayout(buttons);
  connect(Cmd_Update, &QPushButton::clicked, this, &Frm_G5_S2::update);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // 7400 x 3400 twips at 300, 300.
  resize(493, 227);
  move(20, 20);
}

void Frm_G5_S2::update() {
  if (Cmb_ZAI->currentIndex() < 0) {
    refuse("材種が入力不正です", Cmb_ZAI);
    return;
  }
  const std::string chosen = Cmb_ZAI->currentData().toString().toStdString();
  // An unchanged material closes the dialog without a table write.
  if (chosen != current_) {
    try {
      header::writeBarMaterial(table_, strength_, diameter_, chosen);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
      return;
    }
  }
  // Reached after a successful write or when none was needed; a failed one has returned with
  // result_ still the former code.
  result_ = chosen;
  accept();
}

// The dialog lives inside the callback, so its codes are copied out before it is destroyed. An
// empty vector means nothing was written.
std::vector<std::string> openBulkMaterialDialog(const header::BarMaterialTable& table,
                                                const std::vector<header::MaterialChoice>& choices,
                                                const std::vector<int>& diameters, const std::string& strengthCode,
                                                const QString& title, QWidget* parent) {
  return ui::dialogs().run<std::vector<std::string>>(QStringLiteral("Frm_G5_S1"), [&] {
    Frm_G5_S1 d(table, choices, diameters, strengthCode, title, parent);
    d.exec();
    return d.written();
  });
}

// Falls back to currentCode when the service returns an empty code, so singleCell can store the
// result as it comes.
std::string openSingleMaterialDialog(const header::BarMaterialTable& table, const std::vector<header::MaterialChoice>& choices,
                                     int diameter, const std::string& strengthCode, const std::string& currentCode,
                                     const QString& title, QWidget* parent) {
  const std::string code = ui::dialogs().run<std::string>(QStringLiteral("Frm_G5_S2"), [&] {
    Frm_G5_S2 d(table, choices, diameter, strengthCode, currentCode, title, parent);
    d.exec();
    return d.result();
  });
  // A service that cancels hands back nothing: the cell keeps its code.
  return code.empty() ? currentCode : code;
}

}  // namespace estimator::project::header::screens::overview
