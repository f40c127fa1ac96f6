#include "estimator/standards/screens/type_pickers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "estimator/standards/screens/standards_page.h"
#include "ui/input/box_wrappers.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

namespace {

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

QHBoxLayout* buttons(QDialog* d, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton(QStringLiteral("ＯＫ"), d);
  ok->setObjectName(QStringLiteral("Command1"));
  cancel = new QPushButton(QStringLiteral("キャンセル"), d);
  cancel->setObjectName(QStringLiteral("Command2"));
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Enter in a box goes to ＯＫ, Shift+Enter to キャンセル.
class EnterToButtons : public QObject {
 public:
  EnterToButtons(QObject* parent, QPushButton* ok, QPushButton* cancel) : QObject(parent), ok_(ok), cancel_(cancel) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    ((k->modifiers() & Qt::ShiftModifier) ? cancel_ : ok_)->setFocus();
    return true;
  }

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace

TypePicker::TypePicker(const TypePickerSetup& setup, const TypeGroup& current, const QString& caption, QWidget* parent)
    : QDialog(parent), setup_(setup), current_(current) {
  setObjectName(setup.form);
  setWindowTitle(caption);
  Text1 = box(this, "Text1", 1, 1, QStringLiteral("##"));
  Text2 = box(this, "Text2", 2, 1, QStringLiteral("#0"));
  Text3 = box(this, "Text3", 4, 2, QStringLiteral("0.00"));
  Text1->setFormattedText(QString::fromStdString(current.symbol));
  Text2->setFormattedText(QString::fromStdString(current.multiple));
  Text3->setFormattedText(QString::fromStdString(current.length));
  auto* o1 = new QRadioButton(this);
  auto* o2 = new QRadioButton(this);
  auto* o3 = new QRadioButton(this);
  o1->setObjectName(QStringLiteral("Option1"));
  o2->setObjectName(QStringLiteral("Option2"));
  o3->setObjectName(QStringLiteral("Option3"));
  QLabel* l4 = pageLabel(this, "Label4", "定着記号");
  QLabel* l5 = pageLabel(this, "Label5", "径倍");
  QLabel* l6 = pageLabel(this, "Label6", "長さ");
  QLabel* units[] = {pageLabel(this, "Label1", "Ｓ"), pageLabel(this, "Label2", "ｄ"), pageLabel(this, "Label3", "ｍ")};
  auto* o4 = new QRadioButton(this);
  o4->setObjectName(QStringLiteral("Option4"));
  QLabel* l7 = pageLabel(this, "Label7", "柱巾 ／ ２");
  options = new OptionRows(this);
  options->setOffColour(QColor(192, 255, 192));
  options->add(o1, 1, {l4}, {Text1});
  options->add(o2, 2, {l5}, {Text2});
  options->add(o3, 3, {l6}, {Text3});
  options->makeClickable(l4, 0);
  options->makeClickable(l5, 1);
  options->makeClickable(l6, 2);
  options->add(o4, 4, {l7});
  options->makeClickable(l7, 3);
  const auto unitsFor = [units](int chosen) {
    for (int i = 0; i < 3; ++i) units[i]->setEnabled(i == chosen);
  };
  connect(options, &OptionRows::changed, this, unitsFor);
  auto* grid = new QGridLayout;
  grid->addWidget(o1, 0, 0);
  grid->addWidget(l4, 0, 1);
  grid->addWidget(units[0], 0, 2);
  grid->addWidget(Text1, 0, 3);
  grid->addWidget(o2, 1, 0);
  grid->addWidget(l5, 1, 1);
  grid->addWidget(Text2, 1, 3);
  grid->addWidget(units[1], 1, 4);
  grid->addWidget(o3, 2, 0);
  grid->addWidget(l6, 2, 1);
  grid->addWidget(Text3, 2, 3);
  grid->addWidget(units[2], 2, 4);
  grid->addWidget(o4, 3, 0);
  grid->addWidget(l7, 3, 1, 1, 3);
  o4->setVisible(setup.halfWidth);
  l7->setVisible(setup.halfWidth);
  grid->setColumnStretch(5, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons(this, Command1, Command2));
  auto* enter = new EnterToButtons(this, Command1, Command2);
  for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3)})
    w->installEventFilter(enter);
  // Extra lengths are a multiple or a length: their symbol row is hidden, though a stored
  // symbol type stays chosen.
  if (setup.hideSymbol)
    for (QWidget* w : {static_cast<QWidget*>(o1), static_cast<QWidget*>(l4), static_cast<QWidget*>(units[0]),
                       static_cast<QWidget*>(Text1)})
      w->hide();
  options->setValue(storedChoice(current.type));
  unitsFor(options->index());
  if (ui::TextBox* f = options->index() == 0 ? Text1 : options->index() == 1 ? Text2 : options->index() == 2 ? Text3 : nullptr)
    f->setFocus();
  else if (options->index() == 3)
    Command1->setFocus();
  connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
}

void TypePicker::confirm() {
  const auto refuse = [this](const char* message, int row, ui::TextBox* field) {
    ui::messages().show({ui::kConfirmTitle, QString::fromUtf8(message), ui::Icon::Exclamation});
    options->setIndex(row);
    field->setFocus();
  };
  TypeGroup g = current_;
  g.symbol = Text1->text().trimmed().toStdString();
  g.multiple = Text2->text().trimmed().toStdString();
  g.length = Text3->text().trimmed().toStdString();
  const int row = options->index();
  const bool symbolOk = (g.symbol.size() == 1 && g.symbol[0] >= '1' && g.symbol[0] <= '4') ||
                        (setup_.symbolZeroAllowed && (g.symbol.empty() || g.symbol == "0"));
  if (row == 0) {
    if (!Text1->isHidden() && !symbolOk) return refuse("記号入力が不正です", 0, Text1);
    g.type = "1";
  } else if (row == 1) {
    if (!exactNumber(g.multiple)) return refuse("径倍入力が不正です", 1, Text2);
    g.type = "2";
  } else if (row == 3) {
    if (!setup_.halfWidth) return reject();  // a stored half-width type on a group without it
    g.type = "4";
  } else if (row < 0 && !setup_.noChoiceIsLength) {
    return reject();  // nothing chosen: nothing written
  } else {
    const auto n = exactNumber(g.length);
    if (!n || *n < platform::numeric::Currency{} || *n > decimal("9.99")) return refuse("長さ入力が不正です", 2, Text3);
    g.type = "3";
    Text3->setFormattedText(Text3->text());
    g.length = Text3->text().toStdString();
  }
  chosen_ = g;
  accept();
}

QString headFootRule(int code) {
  switch (code) {
    case 1: return QStringLiteral("H0÷2+余長");
    case 2: return QStringLiteral("H0×2÷3");
    case 3: return QStringLiteral("H0×2÷3+15d");
  }
  return {};
}

HeadFootPicker::HeadFootPicker(std::optional<int> current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_K2_S2"));
  setWindowTitle(QStringLiteral("柱頭柱脚補強筋"));
  options = new OptionRows(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(this);
    o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    auto* l = new QLabel(headFootRule(i + 1), this);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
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
  connect(Command1, &QPushButton::clicked, this, [this] {
    chosen_ = options->value().value_or(3);
    accept();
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

TypePickerSetup columnTypeSpec(int index) {
  TypePickerSetup setup{QStringLiteral("Frm_K2_S1")};
  setup.hideSymbol = index == 5 || index == 6;
  setup.noChoiceIsLength = true;
  return setup;
}

std::optional<TypeGroup> pickColumnType(int index, const TypeGroup& current, const QString& caption, QWidget* parent) {
  return pickType(columnTypeSpec(index), current, caption, parent);
}

std::optional<int> pickHeadFoot(std::optional<int> current, QWidget* parent) {
  return ui::dialogs().run<std::optional<int>>(QStringLiteral("Frm_K2_S2"), [&]() -> std::optional<int> {
    HeadFootPicker picker(current, parent);
    picker.exec();
    return picker.chosen();
  });
}

}  // namespace estimator::standards::screens
