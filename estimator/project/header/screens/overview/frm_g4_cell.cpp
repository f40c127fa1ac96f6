/*
 * Shows one anchorage rule in a small modal dialog, checks the entry, writes it and returns the
 * text for the grid cell. The rule's row within its block decides the layout: a row with a symbol
 * takes a multiple alone, row 4 offers a multiple, a length or both together, and the others a
 * multiple or a length. The chosen option decides which boxes can be edited. On OK the boxes are
 * formatted, gathered into a form, checked and written, and only then does the result change.
 */
#include "estimator/project/header/screens/overview/frm_g4_cell.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using header::AnchorageBox;
using header::AnchorageChoice;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

ui::TextBox* box(const QString& name, bool decimals, QWidget* parent) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  // Digits pass, and the point only in a length box, so a minus sign cannot be typed. Leaving a
  // box rewrites its text in the display format: 1.5 becomes 1.50.
  b->setFilter([decimals](QChar c) { return c.isDigit() || (decimals && c == QLatin1Char('.')); });
  b->setInputMethodAllowed(false);
  b->setSelectAllOnFocus(true);
  b->setDisplayFormat(decimals ? QStringLiteral("0.00") : QStringLiteral("#0"));
  QObject::connect(b, &ui::TextBox::left, b, [b] { b->setFormattedText(b->text()); });
  return b;
}

// Null is accepted because Txt_d2 and Txt_m2 exist only on row 4. The normal background comes from
// the application's palette, as the box's own may still hold the grey of an earlier call.
void shade(ui::TextBox* b, bool on) {
  if (!b) return;
  b->setEnabled(on);
  QPalette p = b->palette();
  p.setColor(QPalette::Base, on ? QGuiApplication::palette().color(QPalette::Base) : QColor(192, 192, 192));
  // The values of the other types stay readable on the grey.
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
  b->setPalette(p);
}

// Changes colours only. A greyed option must stay enabled, because clicking it is how the user
// switches to that type.
void grey(QWidget* w, bool on) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, on ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(128, 128, 128));
  p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
  w->setPalette(p);
}

}  // namespace

AnchorageCellDialog::AnchorageCellDialog(const QString& formName, const header::AnchorageTable& table,
                                         const header::AnchoragePlace& place, const QString& text, QWidget* parent)
    : QDialog(parent), table_(table), place_(place), result_(text) {
  setObjectName(formName);
  setModal(true);
  s4_ = place.blockRow == 4;
  // A row with a symbol takes only a multiple, so this flag hides the length controls and
  // overrides any other stored choice.
  lRow_ = !header::anchorageSymbol(place.blockRow).empty();
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* group = new QButtonGroup(this);
  Opt_d = new QRadioButton(QStringLiteral("径倍"), this);
  Opt_d->setObjectName(QStringLiteral("Opt_d"));
  Opt_m = new QRadioButton(QStringLiteral("長さ"), this);
  Opt_m->setObjectName(QStringLiteral("Opt_m"));
  group->addButton(Opt_d);
  group->addButton(Opt_m);
  Txt_d = box(QStringLiteral("Txt_d"), false, this);
  Txt_m = box(QStringLiteral("Txt_m"), true, this);
  Label3 = new QLabel(QStringLiteral("ｄ"), this);
  Label4 = new QLabel(QStringLiteral("ｍ"), this);
  grid->addWidget(Opt_d, 0, 0);
  grid->addWidget(Txt_d, 0, 1);
  grid->addWidget(Label3, 0, 2);
  grid->addWidget(Opt_m, 1, 0);
  grid->addWidget(Txt_m, 1, 1);
  grid->addWidget(Label4, 1, 2);
  if (s4_) {
    Opt_dm = new QRadioButton(QStringLiteral("径倍かつ長さ"), this);
    Opt_dm->setObjectName(QStringLiteral("Opt_dm"));
    group->addButton(Opt_dm);
    Txt_d2 = box(QStringLiteral("Txt_d2"), false, this);
    Txt_m2 = box(QStringLiteral("Txt_m2"), true, this);
    Label7 = new QLabel(QStringLiteral("ｄ かつ"), this);
    Label6 = new QLabel(QStringLiteral("ｍ"), this);
    grid->addWidget(Opt_dm, 2, 0);
    grid->addWidget(Txt_d2, 2, 1);
    grid->addWidget(Label7, 2, 2);
    grid->addWidget(Txt_m2, 2, 3);
    grid->addWidget(Label6, 2, 4);
  }
  outer->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  Cmd_Update = new QPushButton(QStringLiteral("ＯＫ"), this);
  Cmd_Update->setObjectName(QStringLiteral("Cmd_Update"));
  Cmd_Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
  // Enter in a box moves to a button (it never presses a default one); Enter there presses it.
  for (QPushButton* b : {Cmd_Update, Cmd_Cancel}) {
    b->setAutoDefault(false);
    ui::pressOnEnter(b);
  }
  buttons->addStretch();
  buttons->addWidget(Cmd_Update);
  buttons->addWidget(Cmd_Cancel);
  outer->addLayout(buttons);
  connect(Cmd_Update, &QPushButton::clicked, this, &AnchorageCellDialog::update);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // toggled fires for the option being left as well as for the new one, and only the new one may
  // set the shading. These connections must exist before setForm runs below, since checking an
  // option there is what first shades the boxes.
  connect(Opt_d, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(AnchorageChoice::Multiple); });
  connect(Opt_m, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(AnchorageChoice::Length); });
  if (Opt_dm)
    connect(Opt_dm, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(AnchorageChoice::MultipleAndLength); });
  for (ui::TextBox* b : {Txt_d, Txt_m, Txt_d2, Txt_m2})
    if (b) connect(b, &QLineEdit::returnPressed, this, [this, b] { enterMove(b); });

  // 6840 x 2715 twips at 300, 300.
  resize(456, 181);
  move(20, 20);

  // While this is set, choose shades the boxes without moving the focus; showEvent places it once
  // the dialog appears.
  loading_ = true;
  if (lRow_) {
    setWindowTitle(qt(std::string(header::anchorageSymbol(place.blockRow))) + QStringLiteral(" 入力"));
    for (QWidget* w : {static_cast<QWidget*>(Opt_d), static_cast<QWidget*>(Opt_m), static_cast<QWidget*>(Txt_m),
                       static_cast<QWidget*>(Label4)})
      w->hide();
    // The multiple alone: its caption stays beside the box without the option that carries it.
    Label1 = new QLabel(QStringLiteral("径倍"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 0, 0);
  } else {
    setWindowTitle(s4_ ? QStringLiteral("S4") : QStringLiteral("Ｓ１、Ｓ２、Ｓ３入力"));
  }
  try {
    setForm(header::readAnchorageCell(table_, place_));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    // One option has to be checked even after a failed read, or the boxes would never be shaded.
    setForm({});
  }
  loading_ = false;
}

header::AnchorageChoice AnchorageCellDialog::choice() const {
  if (Opt_dm && Opt_dm->isChecked()) return AnchorageChoice::MultipleAndLength;
  if (Opt_m->isChecked() && !lRow_) return AnchorageChoice::Length;
  return AnchorageChoice::Multiple;
}

// Greyed boxes are read too, so the values of the types not chosen also reach the check and the
// write.
header::AnchorageCellForm AnchorageCellDialog::form() const {
  header::AnchorageCellForm f;
  f.choice = choice();
  f.multiple = s8(Txt_d->text());
  f.length = s8(Txt_m->text());
  if (Txt_d2) f.andMultiple = s8(Txt_d2->text());
  if (Txt_m2) f.andLength = s8(Txt_m2->text());
  return f;
}

void AnchorageCellDialog::setForm(const header::AnchorageCellForm& f) {
  Txt_d->setText(qt(f.multiple));
  // The length box is hidden on a symbol row but form still reads it, so an empty length is
  // replaced by 0 there.
  Txt_m->setText(qt(f.length.empty() && lRow_ ? std::string("0") : f.length));
  if (Txt_d2) Txt_d2->setText(qt(f.andMultiple));
  if (Txt_m2) Txt_m2->setText(qt(f.andLength));
  const AnchorageChoice c = lRow_ ? AnchorageChoice::Multiple : f.choice;
  QRadioButton* option = c == AnchorageChoice::Length ? Opt_m : c == AnchorageChoice::MultipleAndLength && Opt_dm ? Opt_dm : Opt_d;
  // Checking an option that is already checked emits no signal, so choose is called directly then.
  // Otherwise setChecked reaches it through toggled.
  if (option->isChecked()) choose(c);
  option->setChecked(true);
}

void AnchorageCellDialog::choose(AnchorageChoice c) {
  const bool d = c == AnchorageChoice::Multiple, m = c == AnchorageChoice::Length, dm = c == AnchorageChoice::MultipleAndLength;
  shade(Txt_d, d);
  grey(Opt_d, d);
  grey(Label3, d);
  if (lRow_) return;
  shade(Txt_m, m);
  grey(Opt_m, m);
  grey(Label4, m);
  shade(Txt_d2, dm);
  shade(Txt_m2, dm);
  grey(Opt_dm, dm);
  grey(Label7, dm);
  grey(Label6, dm);
  if (loading_) return;
  (d ? Txt_d : m ? Txt_m : Txt_d2)->setFocus();
}

void AnchorageCellDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const AnchorageChoice c = choice();
  (c == AnchorageChoice::Length ? Txt_m : c == AnchorageChoice::MultipleAndLength ? Txt_d2 : Txt_d)->setFocus();
}

void AnchorageCellDialog::enterMove(ui::TextBox* b) {
  b->setFormattedText(b->text());
  const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  // Enter goes from Txt_d2 to Txt_m2 and on to OK; Shift+Enter goes from Txt_m2 back to Txt_d2 and
  // from there to Cancel. The other boxes go straight to OK, or to Cancel with Shift.
  if (b == Txt_d2) (shift ? static_cast<QWidget*>(Cmd_Cancel) : Txt_m2)->setFocus();
  else if (b == Txt_m2) (shift ? static_cast<QWidget*>(Txt_d2) : Cmd_Update)->setFocus();
  else (shift ? Cmd_Cancel : Cmd_Update)->setFocus();
}

void AnchorageCellDialog::update() {
  // Formatting first makes the check, the table and the returned text use the same values the user
  // sees.
  for (ui::TextBox* b : {Txt_d, Txt_m, Txt_d2, Txt_m2})
    if (b) b->setFormattedText(b->text());
  const header::AnchorageCellForm f = form();
  const auto refusals = header::checkAnchorageCell(f, place_.blockRow);
  if (!refusals.empty()) {
    QWidget* focus = nullptr;
    // Each refusal shows its own message and replaces focus, so after two refusals the cursor goes
    // to the second one's box.
    for (const header::AnchorageRefusal& r : refusals) {
      ui::messages().show({QStringLiteral("入力エラー"), qt(r.text), ui::Icon::Exclamation, ui::Buttons::Ok});
      ui::TextBox* b = r.box == AnchorageBox::Multiple ? Txt_d : r.box == AnchorageBox::Length ? Txt_m
                     : r.box == AnchorageBox::AndMultiple ? Txt_d2 : Txt_m2;
      QRadioButton* o = r.box == AnchorageBox::Multiple ? Opt_d : r.box == AnchorageBox::Length ? Opt_m : Opt_dm;
      // A disabled box cannot take the focus, so its option gets it instead; choosing that option
      // enables the box.
      focus = b->isEnabled() && b->isVisible() ? static_cast<QWidget*>(b) : o;
    }
    if (focus) focus->setFocus();
    return;
  }
  try {
    header::writeAnchorageCell(table_, place_, f);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  // Until the write has succeeded, result_ is still the text given to the constructor, which is
  // what Cancel returns.
  result_ = qt(header::anchorageCellText(f, place_.blockRow));
  accept();
}

Frm_G4_S1::Frm_G4_S1(const header::AnchorageTable& table, const header::AnchoragePlace& place, const QString& text, QWidget* parent)
    : AnchorageCellDialog(QStringLiteral("Frm_G4_S1"), table, place, text, parent) {}

Frm_G4_S2::Frm_G4_S2(const header::AnchorageTable& table, const header::AnchoragePlace& place, const QString& text, QWidget* parent)
    : AnchorageCellDialog(QStringLiteral("Frm_G4_S2"), table, place, text, parent) {}

QString openAnchorageCellDialog(const header::AnchorageTable& table, const header::AnchoragePlace& place, const QString& text,
                                QWidget* parent) {
  // Must agree with the test for s4_ in the constructor: the form name is picked here, the layout
  // there.
  const bool s4 = place.blockRow == 4;
  const QString answer = ui::dialogs().run<QString>(s4 ? QStringLiteral("Frm_G4_S2") : QStringLiteral("Frm_G4_S1"), [&] {
    // The dialog is deleted when this call ends, even though it has a parent, so its text is read
    // before that.
    std::unique_ptr<AnchorageCellDialog> d;
    if (s4) d = std::make_unique<Frm_G4_S2>(table, place, text, parent);
    else d = std::make_unique<Frm_G4_S1>(table, place, text, parent);
    d->exec();
    return d->result();
  });
  // A cancelled run of the service hands back nothing: the cell keeps its text.
  return answer.isEmpty() ? text : answer;
}

}  // namespace estimator::project::header::screens::overview
