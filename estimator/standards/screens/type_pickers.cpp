/*
 * Builds the small modal dialogs in which a standards page picks a type, a rule or a haunch, and
 * the setups that fit one type dialog to its several uses. A setup and the stored groups go into
 * TypePicker, whose makeRows turns each group into option rows and whose confirm checks the groups
 * again before handing them back. The rule and haunch dialogs give back a number counted from 1.
 * The pick functions run the dialogs through the dialog service under their form names and return
 * what was chosen, so the name passed there and the one set on the dialog have to agree.
 */
#include "estimator/standards/screens/type_pickers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

namespace {

// Makes a right-aligned entry box that selects its text on focus. An empty format leaves the text
// as typed; otherwise it is rewritten in that format.
ui::TextBox* box(QWidget* parent, const char* name, int limit, int inputType, const QString& format = {}) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAlignment(Qt::AlignRight);
  b->setFilter(ui::TextBoxEx::filterFor(inputType));
  b->setLimit(limit);
  b->setSelectAllOnFocus(true);
  b->setDisplayFormat(format);
  b->setInputMethodAllowed(false);
  b->setFixedWidth(64);
  return b;
}

void standOnLightGreen(QWidget* dialog) {
  QPalette p = dialog->palette();
  p.setColor(QPalette::Window, QColor(192, 255, 192));
  dialog->setPalette(p);
  dialog->setAutoFillBackground(true);
}

// Makes the two buttons, stores them through the references and returns their row, which the
// caller must add to its layout. Cancel is wired here; ＯＫ is left to the caller, since each dialog
// has its own work to do before accepting.
QHBoxLayout* buttons(QDialog* d, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(QStringLiteral("ＯＫ"), d);
  ok->setObjectName(QStringLiteral("Command1"));
  cancel = new QPushButton(QStringLiteral("キャンセル"), d);
  cancel->setObjectName(QStringLiteral("Command2"));
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  // Enter reaches the buttons along the boxes; there it presses them.
  ui::pressOnEnter(ok);
  ui::pressOnEnter(cancel);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

ui::TextBox* TypeRows::chosenBox() const {
  // The index counts the rows from 0. The half-width row (3) has no box and no choice gives a
  // negative index, so both come back as null and callers must test for it.
  switch (options->index()) {
    case 0: return symbol;
    case 1: return multiple;
    case 2: return length;
  }
  return nullptr;
}

TypePicker::TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption, QWidget* parent)
    : QDialog(parent), setup_(setup), errorList_(!setup.master), current_{current, TypeGroup{}} {
  build(caption, 1);
}

TypePicker::TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const TypeGroup& second,
                       const QString& caption, QWidget* parent)
    : QDialog(parent), setup_(setup), errorList_(!setup.master), current_{current, second} {
  // The second frame's title decides the number of groups. A setup without one, such as
  // centreBarSetup, shows a single group even when pickTypes passes two, and the second is then
  // ignored.
  build(caption, setup.secondFrame.isEmpty() ? 1 : 2);
}

TypeRows TypePicker::makeRows(int number, const TypeGroup& current) {
  // Boxes and options are numbered on through the groups; a group without a symbol has no box
  // for it.
  const bool symbolRow = !setup_.noSymbol;
  // Example: a setup with firstNumber 2 and no symbol names its boxes Text2 and Text3 and its
  // options Option2 and Option3. The symbol box is still made, so code using the three boxes needs
  // no special case, but it takes no number.
  int n = number;
  const auto name = [](const char* stem, int k) { return QStringLiteral("%1%2").arg(QString::fromUtf8(stem)).arg(k); };
  TypeRows r;
  // With anchorages summed 0 is a symbol of its own, shown as it stands.
  r.symbol = box(this, "", 1, 1, setup_.symbolZeroAllowed ? QString() : QStringLiteral("##"));
  if (symbolRow) r.symbol->setObjectName(name("Text", n++));
  r.multiple = box(this, "", 2, 1, QStringLiteral("#0"));
  r.multiple->setObjectName(name("Text", n++));
  r.length = box(this, "", 4, 2, QStringLiteral("0.00"));
  r.length->setObjectName(name("Text", n++));
  r.symbol->setFormattedText(QString::fromStdString(current.symbol));
  r.multiple->setFormattedText(QString::fromStdString(current.multiple));
  r.length->setFormattedText(QString::fromStdString(current.length));
  // The count starts over for the options, so that an option and the box beside it bear the same
  // number.
  n = number;
  QRadioButton* o[4];
  for (int i = 0; i < 4; ++i) o[i] = new QRadioButton(this);
  for (int i = symbolRow ? 0 : 1; i < 3; ++i) o[i]->setObjectName(name("Option", n++));
  // With two groups the numbers run on into the second: starting from 1 with three rows each,
  // Option4 is that group's first option, so the half-width option gets no name there.
  if (setup_.secondFrame.isEmpty()) o[3]->setObjectName(QStringLiteral("Option4"));
  QLabel* heads[] = {pageLabel(this, "", "定着記号"), pageLabel(this, "", "径倍"), pageLabel(this, "", "長さ"),
                     pageLabel(this, "", setup_.master ? "柱巾／２" : "柱巾 ／ ２")};
  QLabel* units[] = {pageLabel(this, "", "Ｓ"), pageLabel(this, "", "ｄ"), pageLabel(this, "", "ｍ")};
  r.options = new OptionRows(this);
  r.options->setOffColour(QColor(192, 255, 192));
  ui::TextBox* boxes[] = {r.symbol, r.multiple, r.length};
  for (int i = 0; i < 4; ++i) {
    if (i < 3)
      r.options->add(o[i], i + 1, {heads[i]}, {boxes[i]});
    else
      r.options->add(o[i], i + 1, {heads[i]});
    r.options->makeClickable(heads[i], i);
  }
  // The lambda copies the array of label pointers, because the connection outlives this function
  // and its local array.
  const auto unitsFor = [units](int chosen) {
    for (int i = 0; i < 3; ++i) units[i]->setEnabled(i == chosen);
  };
  connect(r.options, &OptionRows::changed, this, unitsFor);
  auto* grid = new QGridLayout;
  grid->addWidget(o[0], 0, 0);
  grid->addWidget(heads[0], 0, 1);
  // The "Ｓ" stands before its box and the other units behind theirs, so the rows read like S2, 35d
  // and 0.50m.
  grid->addWidget(units[0], 0, 2);
  grid->addWidget(r.symbol, 0, 3);
  for (int i = 1; i < 3; ++i) {
    grid->addWidget(o[i], i, 0);
    grid->addWidget(heads[i], i, 1);
    grid->addWidget(boxes[i], i, 3);
    grid->addWidget(units[i], i, 4);
  }
  grid->addWidget(o[3], 3, 0);
  grid->addWidget(heads[3], 3, 1, 1, 3);
  // The half-width row is made in every case and merely hidden where it is not offered, so index 3
  // stays valid and a stored 4 can remain chosen unseen.
  o[3]->setVisible(setup_.halfWidth);
  heads[3]->setVisible(setup_.halfWidth);
  grid->setColumnStretch(5, 1);
  // Extra lengths are a multiple or a length: their symbol row is hidden; the column edition
  // keeps a stored symbol type chosen, the others choose nothing for it.
  if (setup_.hideSymbol || setup_.noSymbol)
    for (QWidget* w : {static_cast<QWidget*>(o[0]), static_cast<QWidget*>(heads[0]), static_cast<QWidget*>(units[0]),
                       static_cast<QWidget*>(r.symbol)})
      w->hide();
  std::optional<int> type = storedChoice(current.type);
  // A group without symbols can show only a multiple or a length as chosen, so a stored 1 or 4
  // opens with no choice.
  if (setup_.noSymbol && type != 2 && type != 3) type.reset();
  // The column edition offers no half width: a stored 4 chooses none, and ＯＫ takes the length.
  if (setup_.noChoiceIsLength && type == 4 && !setup_.halfWidth && !setup_.keepHalfWidth) type.reset();
  r.options->setValue(type);
  // Called once directly, so the units match the opening choice whether or not setValue signalled
  // a change.
  unitsFor(r.options->index());
  if (!setup_.firstFrame.isEmpty() || !setup_.secondFrame.isEmpty()) {
    // Once either title is set, each group gets a frame; the group's starting number tells which
    // title is its own.
    auto* frame = new QGroupBox(number == setup_.firstNumber ? setup_.firstFrame : setup_.secondFrame, this);
    frame->setLayout(grid);
    auto* holder = new QGridLayout;
    holder->addWidget(frame, 0, 0);
    // The layouts are collected in group order and have no parent until build() adds them to the
    // dialog.
    frames_.push_back(holder);
  } else {
    frames_.push_back(grid);
  }
  return r;
}

void TypePicker::build(const QString& caption, int groups) {
  setObjectName(setup_.form);
  setWindowTitle(caption);
  groups_ = groups;
  // The second group's numbers start this far beyond the first's: three on, or two where there is
  // no symbol row.
  const int perGroup = setup_.noSymbol ? 2 : 3;
  for (int g = 0; g < groups; ++g)
    rows_[static_cast<std::size_t>(g)] = makeRows(setup_.firstNumber + g * perGroup, current_[static_cast<std::size_t>(g)]);
  // This has to follow makeRows, which sets the 0.00 format on each length box.
  if (groups > 1 && setup_.secondLengthAsTyped) rows_[1].length->setDisplayFormat(QString());
  if (setup_.lightGreen) standOnLightGreen(this);
  // These members point to the first group's widgets; the second group is reached through rows_.
  options = rows_[0].options;
  Text1 = rows_[0].symbol;
  Text2 = rows_[0].multiple;
  Text3 = rows_[0].length;
  QBoxLayout* groupsLayout = setup_.stacked ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
  for (QLayout* l : frames_) groupsLayout->addLayout(l);
  // The layouts now belong to groupsLayout, so the pointers held here are dropped.
  frames_.clear();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groupsLayout);
  layout->addLayout(buttons(this, Command1, Command2));
  // Enter goes on to the next group's chosen box, from the last group to ＯＫ; Shift+Enter back
  // to the previous group's, from the first to キャンセル.
  std::vector<ui::FocusRing::OptionGroup> order;
  for (int g = 0; g < groups; ++g) {
    const TypeRows& r = rows_[static_cast<std::size_t>(g)];
    // The lambda copies the row's pointers and asks for the chosen box when it is called, so Enter
    // follows the option chosen at that moment and not the one the dialog opened with.
    order.push_back({{r.symbol, r.multiple, r.length}, [r] { return static_cast<QWidget*>(r.chosenBox()); }});
  }
  ui::FocusRing::serveGroups(order, Command2, Command1);
  // The opening focus goes to the box of the stored choice. Half width has no box, so ＯＫ gets it;
  // with nothing chosen the focus is left alone.
  if (ui::TextBox* f = rows_[0].chosenBox())
    f->setFocus();
  else if (options->index() == 3)
    Command1->setFocus();
  connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
}

// There are three outcomes: false means refused, with the message shown and the dialog staying
// open; true with out empty means there is nothing to write for this group; true with out filled
// gives the new values.
bool TypePicker::check(int group, std::optional<TypeGroup>& out) {
  const TypeRows& r = rows_[static_cast<std::size_t>(group)];
  const auto refuse = [&r](const char* message, int row, ui::TextBox* field) {
    ui::messages().show({ui::kConfirmTitle, QString::fromUtf8(message), ui::Icon::Exclamation});
    // The row is chosen before the focus moves. This matters when the length was checked with no
    // option chosen, as the user then sees which row the message is about.
    r.options->setIndex(row);
    field->setFocus();
    return false;
  };
  // All three texts are taken over whichever option is chosen, but only the chosen one is checked,
  // so the values of the other rows are kept along with it.
  TypeGroup g = current_[static_cast<std::size_t>(group)];
  g.symbol = setup_.noSymbol ? std::string() : r.symbol->text().trimmed().toStdString();
  g.multiple = r.multiple->text().trimmed().toStdString();
  g.length = r.length->text().trimmed().toStdString();
  const int row = r.options->index();
  // The digits 1 to 4 pass; "5" is refused. An empty box or "0" passes only where the setup allows
  // a zero symbol.
  const bool symbolOk = (g.symbol.size() == 1 && g.symbol[0] >= '1' && g.symbol[0] <= '4') ||
                        (setup_.symbolZeroAllowed && (g.symbol.empty() || g.symbol == "0"));
  out.reset();
  if (row == 0) {
    // isHidden() reports the explicit hide() from makeRows. A stored symbol type whose row is
    // hidden is therefore given back without a check, as the user could not reach the box to
    // correct it.
    if (!r.symbol->isHidden() && !symbolOk) return refuse("記号入力が不正です", 0, r.symbol);
    g.type = "1";
  } else if (row == 1) {
    if (!exactNumber(g.multiple)) return refuse("径倍入力が不正です", 1, r.multiple);
    g.type = "2";
  } else if (row == 3) {
    // A stored half-width type on a group without it.
    if (!setup_.halfWidth && !setup_.keepHalfWidth) return true;
    g.type = "4";
  } else if (row < 0 && !setup_.noChoiceIsLength) {
    return true;  // nothing chosen: nothing written
  } else {
    const auto n = exactNumber(g.length);
    // Reached with the length chosen, or with no choice where that counts as length. Both bounds
    // are included: 0 and 9.99 pass, while "10.0" fits the four-character box and is refused.
    if (!n || *n < platform::numeric::Currency{} || *n > decimal("9.99")) return refuse("長さ入力が不正です", 2, r.length);
    g.type = "3";
    // The text is put through the box's format and read back, so "1.5" is returned as 1.50 from a
    // box with the 0.00 format.
    r.length->setFormattedText(r.length->text());  // as typed where the box has no format
    g.length = r.length->text().toStdString();
  }
  out = g;
  return true;
}

void TypePicker::confirm() {
  // Every group is checked before any is given back.
  TypePair result;
  // A refusal in either group returns before anything is stored, so the dialog stays open and no
  // half-finished result is left behind.
  if (!check(0, result.first)) return;
  if (groups_ > 1 && !check(1, result.second)) return;
  chosen_ = result;
  pair_ = result;
  // A single group with nothing to write ends like a cancel. Two groups are accepted even when one
  // or both are empty, so each half of the pair has to be tested.
  if (groups_ == 1 && !result.first) return reject();
  accept();
}

QString headFootRule(int code) {
  switch (code) {
    case 1: return QStringLiteral("H0÷2+余長");
    case 2: return QStringLiteral("H0×2÷3");
    case 3: return QStringLiteral("H0×2÷3+15d");
  }
  // Any other code gives an empty text.
  return {};
}

RulePicker::RulePicker(const QString& form, const QString& caption, const std::vector<QString>& rules,
                       std::optional<int> current, bool master, QWidget* parent)
    : QDialog(parent), errorList_(!master) {
  setObjectName(form);
  setWindowTitle(caption);
  options = new OptionRows(this);
  auto* grid = new QGridLayout;
  const int count = static_cast<int>(rules.size());
  for (int i = 0; i < count; ++i) {
    auto* o = new QRadioButton(this);
    o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    auto* l = new QLabel(rules[static_cast<std::size_t>(i)], this);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    // The value is the rule's place in the list counted from 1, so the order in which the rules
    // are passed is part of what the result means.
    options->add(o, i + 1, {l});
    options->makeClickable(l, i);
    grid->addWidget(o, i, 0);
    grid->addWidget(l, i, 1);
  }
  grid->setColumnStretch(2, 1);
  options->setValue(current);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons(this, Command1, Command2));
  connect(Command1, &QPushButton::clicked, this, [this, count] {
    // ＯＫ with nothing chosen takes the last rule: with the three head and foot rules that is 3,
    // H0×2÷3+15d. The count is captured by value because the rules list belongs to the caller.
    chosen_ = options->value().value_or(count);
    accept();
  });
}

HeadFootPicker::HeadFootPicker(std::optional<int> current, bool master, QWidget* parent)
    : RulePicker(master ? QStringLiteral("Frm_K2M_S2") : QStringLiteral("Frm_K2_S2"), QStringLiteral("柱頭柱脚補強筋"),
                 {headFootRule(1), headFootRule(2), headFootRule(3)}, current, master, parent) {}

std::unique_ptr<RulePicker> hangerBarsPicker(bool master, std::optional<int> current, QWidget* parent) {
  // An empty optional also differs from 2 and 3, so a missing or unknown value opens on the first
  // rule, and ＯＫ then gives back 1.
  if (current != 2 && current != 3) current = 1;
  auto picker = std::make_unique<RulePicker>(
      master ? QStringLiteral("Frm_K3M_S5") : QStringLiteral("Frm_K3_S5"), QStringLiteral("吊上げ筋"),
      std::vector<QString>{QStringLiteral("D13以上同径2本（D10以下1ｻｲｽﾞｱｯﾌﾟ1本）"), QStringLiteral("同径を2本"), QStringLiteral("なし")},
      current, master, parent);
  standOnLightGreen(picker.get());
  return picker;
}

std::optional<int> pickHangerBars(bool master, std::optional<int> current, QWidget* parent) {
  const QString form = master ? QStringLiteral("Frm_K3M_S5") : QStringLiteral("Frm_K3_S5");
  // The dialog is built inside the callback, so it exists only when the service runs it. The
  // result of exec() is not looked at: a cancel leaves the choice unset, and chosen() is read
  // either way.
  return ui::dialogs().run<std::optional<int>>(form, [&]() -> std::optional<int> {
    const auto picker = hangerBarsPicker(master, current, parent);
    picker->exec();
    return picker->chosen();
  });
}

namespace {
// A haunch at a column face with the bottom bars: all of them bent up (1, 2) or the first layer
// only (3, 4); 2 and 4 run the bent bars on along the top.
QIcon haunchPicture(int type) {
  QPixmap pix(96, 80);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(10, 6, 10, 74);                     // column face
  p.drawLine(10, 10, 90, 10);                    // beam top
  p.drawLine(10, 70, 40, 50);                    // haunch
  p.drawLine(40, 50, 90, 50);                    // beam bottom
  p.setPen(QPen(Qt::blue, 2));
  p.drawLine(14, 64, 40, 46);
  p.drawLine(40, 46, 88, 46);
  // The second, upper pair of lines stands for the further bars, which types 1 and 2 bend up as
  // well.
  if (type <= 2) {
    p.drawLine(14, 58, 40, 41);
    p.drawLine(40, 41, 88, 41);
  }
  // Even types add this line just inside the column face at x = 10, from the lower bar's start at
  // y = 64 up to y = 16, short of the beam top at y = 10.
  if (type % 2 == 0) p.drawLine(14, 64, 14, 16);
  return QIcon(pix);
}
}  // namespace

HaunchTypePicker::HaunchTypePicker(bool master, QWidget* parent) : QDialog(parent), errorList_(!master) {
  setObjectName(master ? QStringLiteral("Frm_K3M_S4") : QStringLiteral("Frm_K3_S4"));
  setWindowTitle(QStringLiteral("ハンチタイプ"));
  standOnLightGreen(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::number(i + 1), this);
    b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    b->setIcon(haunchPicture(i + 1));
    b->setIconSize(QSize(96, 80));
    b->setAutoDefault(false);
    // A click both chooses and closes; there is no ＯＫ here. Button index 0 gives type 1.
    connect(b, &QPushButton::clicked, this, [this, i] {
      chosen_ = i + 1;
      accept();
    });
    buttons_[static_cast<std::size_t>(i)] = b;
    grid->addWidget(b, 0, i);
    // The split has to match haunchPicture: indexes 0 and 1 are types 1 and 2, drawn with both
    // layers bent.
    auto* l = new QLabel(i < 2 ? QStringLiteral("下端全て") : QStringLiteral("下一段のみ"), this);
    l->setAlignment(Qt::AlignCenter);
    grid->addWidget(l, 1, i);
  }
  Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setAutoDefault(false);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(Command2);
  layout->addLayout(row);
}

std::optional<int> pickHaunchType(bool master, QWidget* parent) {
  const QString form = master ? QStringLiteral("Frm_K3M_S4") : QStringLiteral("Frm_K3_S4");
  return ui::dialogs().run<std::optional<int>>(form, [&]() -> std::optional<int> {
    HaunchTypePicker picker(master, parent);
    picker.exec();
    return picker.chosen();
  });
}

std::optional<TypeGroup> pickType(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption,
                                  QWidget* parent) {
  return ui::dialogs().run<std::optional<TypeGroup>>(setup.form, [&]() -> std::optional<TypeGroup> {
    TypePicker picker(setup, current, caption, parent);
    picker.exec();
    return picker.chosen();
  });
}

TypePickerSetup columnTypeSpec(int index, bool master) {
  TypePickerSetup setup{master ? QStringLiteral("Frm_K2M_S1") : QStringLiteral("Frm_K2_S1"), master};
  // The symbol row is only hidden for these two, unlike noSymbol: it keeps its numbers, and a
  // stored symbol type stays chosen.
  setup.hideSymbol = index == 5 || index == 6;
  // With this a column entry gets a type even when no option is chosen. A stored 4 opens with no
  // choice, and ＯＫ with 0.50 in the length box gives back type 3.
  setup.noChoiceIsLength = true;
  return setup;
}

std::optional<TypeGroup> pickColumnType(int index, const TypeGroup& current, const QString& caption, QWidget* parent,
                                        bool master) {
  return pickType(columnTypeSpec(index, master), current, caption, parent);
}

std::optional<int> pickHeadFoot(std::optional<int> current, QWidget* parent, bool master) {
  const QString form = master ? QStringLiteral("Frm_K2M_S2") : QStringLiteral("Frm_K2_S2");
  return ui::dialogs().run<std::optional<int>>(form, [&]() -> std::optional<int> {
    HeadFootPicker picker(current, master, parent);
    picker.exec();
    return picker.chosen();
  });
}

}  // namespace estimator::standards::screens

namespace estimator::standards::screens {

TypePickerSetup oneEndSetup(bool master, bool summed, bool halfWidth) {
  TypePickerSetup setup{master ? QStringLiteral("Frm_K3M_S1") : QStringLiteral("Frm_K3_S1"), master};
  setup.lightGreen = true;
  setup.symbolZeroAllowed = summed;
  setup.halfWidth = halfWidth;
  // Where half width is not offered, a stored 4 confirmed in the master edition is given back as
  // 4; in the project edition nothing is written for it.
  setup.keepHalfWidth = master;
  return setup;
}

TypePickerSetup twoEndSetup(bool master, bool summed) {
  TypePickerSetup setup{master ? QStringLiteral("Frm_K3M_S10") : QStringLiteral("Frm_K3_S10"), master};
  setup.lightGreen = true;
  setup.symbolZeroAllowed = summed;
  setup.firstFrame = QStringLiteral("終端");
  // A non-empty second title is what makes TypePicker build two groups.
  setup.secondFrame = QStringLiteral("水平端");
  // The second group's length comes back as typed: "1.5" stays 1.5, where the first group gives
  // 1.50.
  setup.secondLengthAsTyped = true;
  return setup;
}

TypePickerSetup extraLengthSetup(bool master) {
  TypePickerSetup setup{master ? QStringLiteral("Frm_K3M_S2") : QStringLiteral("Frm_K3_S2"), master};
  setup.lightGreen = true;
  // Without a symbol each group has two numbered rows, so the second group's numbers start two
  // after the first's.
  setup.noSymbol = true;
  setup.firstFrame = QStringLiteral("異形");
  setup.secondFrame = QStringLiteral("丸鋼");
  setup.stacked = true;
  return setup;
}

TypePickerSetup centreBarSetup(bool master) {
  TypePickerSetup setup{master ? QStringLiteral("Frm_K3M_S9") : QStringLiteral("Frm_K3_S9"), master};
  setup.lightGreen = true;
  setup.noSymbol = true;
  setup.noChoiceIsLength = true;
  // Numbering from 2 gives the multiple and the length the numbers they have in a dialog that
  // counts its symbol row as 1.
  setup.firstNumber = 2;
  return setup;
}

std::optional<TypePair> pickTypes(const TypePickerSetup& setup, const TypeGroup& first, const TypeGroup& second,
                                  const QString& caption, QWidget* parent) {
  return ui::dialogs().run<std::optional<TypePair>>(setup.form, [&]() -> std::optional<TypePair> {
    TypePicker picker(setup, first, second, caption, parent);
    picker.exec();
    return picker.chosenPair();
  });
}

}  // namespace estimator::standards::screens
