/*
 * Lets the user choose one anchorage rule by radio button, type its figures and get back a changed
 * copy of the caller's group. The constructor fills the four boxes, ties each row to its boxes and
 * lays out the keyboard path; confirm checks the chosen row and keeps the result for chosen(). Row
 * and type run two apart, row 0 being type 2 and row 2 type 4, and the unit labels, the starting
 * focus and confirm all rely on that. pickAndLength runs the whole dialog and returns the result.
 */
#include "estimator/standards/screens/and_length_picker.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

namespace {
const QColor kGreen(192, 255, 192);

// Makes one right-aligned box, either for a length or for a multiple. The length's limit of 4 just
// fits 9.99, the largest value lengthValid accepts.
ui::TextBox* valueBox(QWidget* parent, const char* name, bool length) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAlignment(Qt::AlignRight);
  b->setFilter(ui::TextBoxEx::filterFor(length ? 2 : 1));
  b->setLimit(length ? 4 : 2);
  b->setSelectAllOnFocus(true);
  b->setDisplayFormat(length ? QStringLiteral("0.00") : QString());
  b->setInputMethodAllowed(false);
  b->setFixedWidth(64);
  return b;
}

// Accepts 0 to 9.99 with both ends included, so 0.00 passes; a text that gives no number fails.
bool lengthValid(const ui::TextBox* box) {
  const auto n = pageNumber(box);
  return n && !(*n < platform::numeric::Currency{}) && !(*n > decimal("9.99"));
}
}  // namespace

AndLengthPicker::AndLengthPicker(bool master, int index, const TypeGroup& current, const QString& caption, QWidget* parent)
    : QDialog(parent), errorList_(!master), current_(current) {
  setObjectName(master ? QStringLiteral("Frm_K2M_S4") : QStringLiteral("Frm_K2_S4"));
  setWindowTitle(caption);
  QPalette p = palette();
  p.setColor(QPalette::Window, kGreen);
  setPalette(p);
  setAutoFillBackground(true);

  Text1 = valueBox(this, "Text1", false);
  Text2 = valueBox(this, "Text2", true);
  Text3 = valueBox(this, "Text3", false);
  Text4 = valueBox(this, "Text4", true);
  // Every box is filled, not just those of the chosen kind, because confirm hands all four back
  // and an unfilled one would wipe its stored value.
  Text1->setText(QString::fromStdString(current.multiple));
  Text2->setFormattedText(QString::fromStdString(current.length));
  Text3->setText(QString::fromStdString(current.andMultiple));
  Text4->setFormattedText(QString::fromStdString(current.andLength));

  QRadioButton* o[3];
  for (int i = 0; i < 3; ++i) {
    o[i] = new QRadioButton(this);
    o[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
  }
  QLabel* heads[] = {pageLabel(this, "Label4", "径倍"), pageLabel(this, "Label5", "長さ"), pageLabel(this, "Label6", "径倍かつ長さ")};
  QLabel* units[] = {pageLabel(this, "Label2", "ｄ"), pageLabel(this, "Label3", "ｍ"), pageLabel(this, "Label7", "ｄ かつ"),
                     pageLabel(this, "Label1", "ｍ")};
  options = new OptionRows(this);
  options->setOffColour(kGreen);
  // The order of these calls makes the row numbers 0, 1 and 2 that the rest of the class uses; the
  // second argument is the type each row stands for.
  options->add(o[0], 2, {heads[0]}, {Text1});
  options->add(o[1], 3, {heads[1]}, {Text2});
  options->add(o[2], 4, {heads[2]}, {Text3, Text4});
  for (int i = 0; i < 3; ++i) options->makeClickable(heads[i], i);
  // The label array is captured by copy: it is local to the constructor, while the connection goes
  // on calling this afterwards. With no row chosen all four units are grey.
  const auto unitsFor = [units](int chosen) {
    units[0]->setEnabled(chosen == 0);
    units[1]->setEnabled(chosen == 1);
    units[2]->setEnabled(chosen == 2);
    units[3]->setEnabled(chosen == 2);
  };
  connect(options, &OptionRows::changed, this, unitsFor);

  auto* grid = new QGridLayout;
  grid->addWidget(o[0], 0, 0);
  grid->addWidget(heads[0], 0, 1);
  grid->addWidget(Text1, 0, 2);
  grid->addWidget(units[0], 0, 3);
  grid->addWidget(o[1], 1, 0);
  grid->addWidget(heads[1], 1, 1);
  grid->addWidget(Text2, 1, 2);
  grid->addWidget(units[1], 1, 3);
  grid->addWidget(o[2], 2, 0);
  grid->addWidget(heads[2], 2, 1);
  grid->addWidget(Text3, 2, 2);
  grid->addWidget(units[2], 2, 3);
  grid->addWidget(Text4, 2, 4);
  grid->addWidget(units[3], 2, 5);
  grid->setColumnStretch(6, 1);
  // The bottom anchorage is a multiple or a length, never both.
  if (index == 1)
    for (QWidget* w : {static_cast<QWidget*>(o[2]), static_cast<QWidget*>(heads[2]), static_cast<QWidget*>(Text3),
                       static_cast<QWidget*>(units[2]), static_cast<QWidget*>(Text4), static_cast<QWidget*>(units[3])})
      w->hide();

  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  // Enter reaches the buttons along the boxes; there it presses them.
  for (QPushButton* b : {Command1, Command2}) {
    // Qt makes buttons in a dialog auto-default, so Enter in a box would press one of them; with
    // that off, Enter can move along the focus links set below.
    b->setAutoDefault(false);
    ui::pressOnEnter(b);
  }
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
  // Tab goes over the kinds first, then their boxes in row order, then the buttons.
  QWidget* const chain[] = {o[0], o[1], o[2], Text1, Text2, Text3, Text4, Command1, Command2};
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  std::optional<int> type = storedChoice(current.type);
  // Types without a visible row count as nothing chosen. A stored 4 opens the third row for index
  // 0, but for index 1 that row is hidden, so the type is dropped.
  if (type != 2 && type != 3 && (type != 4 || index == 1)) type.reset();
  options->setValue(type);
  // Called once by hand, so that the units fit the starting row even if setting the value gave no
  // signal.
  unitsFor(options->index());
  // Enter goes to ＯＫ and Shift+Enter to キャンセル, but between the two boxes of "both".
  ui::FocusRing::link(Text1, Command2, Command1);
  ui::FocusRing::link(Text2, Command2, Command1);
  ui::FocusRing::link(Text3, Command2, Text4);
  ui::FocusRing::link(Text4, Text3, Command1);
  for (ui::TextBox* b : {Text1, Text2, Text3, Text4}) ui::FocusRing::serve(b);
  // The project edition starts in the chosen kind's first box.
  if (!master) {
    ui::TextBox* first[] = {Text1, Text2, Text3};
    // Without a choice the index is -1, which must not reach the array. The "both" row starts in
    // Text3, its multiple.
    if (options->index() >= 0) first[options->index()]->setFocus();
  }
}

// Takes the dialog's result from the boxes. A refusal shows its message and returns before accept,
// so the dialog stays open with the cursor in the faulty box and chosen_ still empty.
void AndLengthPicker::confirm() {
  const int row = options->index();
  if (row < 0) return reject();  // nothing chosen: the caller's rule stays
  const auto refuse = [this, row](const char* message, ui::TextBox* field) {
    ui::messages().show({ui::kConfirmTitle, QString::fromUtf8(message), ui::Icon::Exclamation});
    options->setIndex(row);
    field->setFocus();
  };
  // Just the chosen row is checked. For "both" the multiple comes before the length, so with two
  // bad boxes the user is sent to the multiple first.
  if (row == 0 && !pageNumber(Text1)) return refuse("径倍入力が不正です", Text1);
  if (row == 1 && !lengthValid(Text2)) return refuse("長さ入力が不正です", Text2);
  if (row == 2 && !pageNumber(Text3)) return refuse("径倍入力が不正です", Text3);
  if (row == 2 && !lengthValid(Text4)) return refuse("長さ入力が不正です", Text4);
  // Both lengths are put into the 0.00 form before they are read below, so a typed 0.5 goes back
  // as 0.50.
  for (ui::TextBox* b : {Text2, Text4}) b->setFormattedText(b->text());
  // Starting from the caller's group keeps any member that is not set below. Row 1, the length,
  // becomes type "3".
  TypeGroup g = current_;
  g.type = std::to_string(row + 2);
  g.symbol.clear();
  g.multiple = Text1->text().toStdString();
  g.length = Text2->text().toStdString();
  g.andMultiple = Text3->text().toStdString();
  g.andLength = Text4->text().toStdString();
  chosen_ = g;
  accept();
}

std::optional<TypeGroup> pickAndLength(bool master, int index, const TypeGroup& current, const QString& caption,
                                       QWidget* parent) {
  // The same form names as the constructor gives the dialog; the two places have to change
  // together.
  const QString form = master ? QStringLiteral("Frm_K2M_S4") : QStringLiteral("Frm_K2_S4");
  return ui::dialogs().run<std::optional<TypeGroup>>(form, [&]() -> std::optional<TypeGroup> {
    AndLengthPicker picker(master, index, current, caption, parent);
    picker.exec();
    // The declared return type makes this a copy, taken before the picker and its member are
    // destroyed. After a cancel it is empty, as confirm alone fills it.
    return picker.chosen();
  });
}

}  // namespace estimator::standards::screens
