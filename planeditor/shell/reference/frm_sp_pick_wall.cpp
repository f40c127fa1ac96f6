/*
 * Implements a settings dialog for members drawn as lines, with walls as its concrete case. Unlike
 * simple fields, which are collected at the end, the rule lists and the width table are edited in
 * the working copy form_: a button handler changes form_ through the model functions, then
 * showLists() or showRows() redraws from it. Ticks and widths edited in the grid reach form_ only
 * through readRows(), so this must run before the rows are changed or redrawn. read() combines
 * form_ with the current widget values, and checkInput() tests that result before it is accepted.
 */
#include "planeditor/shell/reference/frm_sp_pick_wall.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "planeditor/model/reference/member_pick.h"
#include "planeditor/model/sections.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

namespace mr = model::reference;

namespace {

QString wallText(const std::string& s) { return QString::fromStdString(s); }

// The low 24 bits are taken as red, green and blue, so 0xFF0000 gives a red swatch; higher bits
// are masked off.
QIcon swatch(std::uint32_t rgb) {
  QPixmap p(16, 12);
  p.fill(QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)));
  return QIcon(p);
}

QPushButton* smallButton(const QString& caption, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Push buttons in a dialog are auto-default, so without this the Enter key in a text box could
  // trigger one of these add or delete buttons.
  b->setAutoDefault(false);
  b->setFixedWidth(52);
  return b;
}

}  // namespace

// Widgets are created first, then loaded from the form, then connected, so loading does not run
// the handlers. The closing calls apply the dependent enabled states once.
LineMemberPickDialog::LineMemberPickDialog(const QString& objectName, const QString& title, const mr::LineMemberKind& kind,
                                           const mr::LineMemberPickForm& form, QWidget* parent)
    : PickSettingDialog(objectName, title, parent, false), kind_(kind), form_(form) {
  fraTarget = new QGroupBox(QStringLiteral("変更対象部材"), this);
  fraTarget->setObjectName(QStringLiteral("Frame1"));
  QFont bold = fraTarget->font();
  bold.setBold(true);
  fraTarget->setFont(bold);
  QFont plain = bold;
  plain.setBold(false);
  auto* target = new QVBoxLayout(fraTarget);
  fraCondition = new QGroupBox(QStringLiteral("選択条件(複合)"), fraTarget);
  fraCondition->setObjectName(QStringLiteral("Frame2"));
  fraCondition->setFont(plain);
  target->addWidget(fraCondition);
  auto* rules = new QGridLayout(fraCondition);
  const char* captions[] = {"　線色", "　線種", "　線太", "　画層"};
  const char* names[] = {"Col", "Typ", "Thk", "Lay"};
  std::array<QComboBox*, 4> combos{};
  std::array<QListWidget*, 4> lists{};
  // Index i means the same thing in each array: 0 colour, 1 line type, 2 line width, 3 layer. All
  // the controls of a rule are children of its box, which useChanged() relies on to find them.
  for (int i = 0; i < 4; ++i) {
    const auto u = static_cast<std::size_t>(i);
    auto* box = new QWidget(fraCondition);
    box->setObjectName(QStringLiteral("frmSettings_%1").arg(i));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    chkUse[u] = new QCheckBox(QString::fromUtf8(captions[i]), box);
    chkUse[u]->setObjectName(QStringLiteral("chkUse_%1").arg(i));
    combos[u] = new QComboBox(box);
    combos[u]->setObjectName(QStringLiteral("cmbSel%1").arg(QString::fromLatin1(names[i])));
    combos[u]->setFixedWidth(130);
    lists[u] = new QListWidget(box);
    lists[u]->setObjectName(QStringLiteral("lst%1").arg(QString::fromLatin1(names[i])));
    lists[u]->setFixedSize(130, 58);
    cmdAddRule[u] = smallButton(QStringLiteral("追加"), QStringLiteral("cmdAdd%1").arg(QString::fromLatin1(names[i])), box);
    cmdDelRule[u] = smallButton(QStringLiteral("削除"), QStringLiteral("cmdDel%1").arg(QString::fromLatin1(names[i])), box);
    g->addWidget(chkUse[u], 0, 0);
    g->addWidget(combos[u], 0, 1);
    g->addWidget(cmdAddRule[u], 0, 2);
    // The list spans two rows so that the delete button can sit at its top right, below the add
    // button.
    g->addWidget(lists[u], 1, 1, 2, 1);
    g->addWidget(cmdDelRule[u], 1, 2, Qt::AlignTop);
    frmSettings[u] = box;
    // Two boxes per row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
    rules->addWidget(box, i / 2, i % 2);
  }
  cmbSelColor = combos[0];
  cmbSelTyp = combos[1];
  cmbSelThk = combos[2];
  cmbSelLay = combos[3];
  lstCol = lists[0];
  lstTyp = lists[1];
  lstThk = lists[2];
  lstLay = lists[3];
  for (int n = 1; n <= mr::kRuleColorItems; ++n) {
    // Colour numbers start at 1 and swatches at 0, so colour 5 takes swatches[4]. A number beyond
    // the supplied swatches is shown in black.
    const auto rgb = static_cast<std::size_t>(n - 1) < form.swatches.size() ? form.swatches[static_cast<std::size_t>(n - 1)] : 0u;
    cmbSelColor->addItem(swatch(rgb), QStringLiteral("%1").arg(n));
  }
  // The clamp keeps the number within the combo before it becomes an index: 3 selects index 2, and
  // 0 selects index 0.
  cmbSelColor->setCurrentIndex(std::clamp(form.colorItem, 1, mr::kRuleColorItems) - 1);
  for (const auto& t : form.lineTypeNames) cmbSelTyp->addItem(wallText(t));
  for (const auto& t : form.widthNames) cmbSelThk->addItem(wallText(t));
  for (const auto& t : form.layerNames) cmbSelLay->addItem(wallText(t));
  // findText() gives -1 for a text that is not in the list; max turns that into the first entry.
  cmbSelTyp->setCurrentIndex(std::max(0, cmbSelTyp->findText(wallText(form.lineTypeText))));
  cmbSelThk->setCurrentIndex(std::max(0, cmbSelThk->findText(wallText(form.widthText))));
  cmbSelLay->setCurrentIndex(std::max(0, cmbSelLay->findText(wallText(form.layerText))));
  lstCol->setEditTriggers(QAbstractItemView::NoEditTriggers);

  // Length range and thickness table.
  auto* sizeBox = new QWidget(fraTarget);
  sizeBox->setFont(plain);
  auto* sizes = new QGridLayout(sizeBox);
  sizes->setContentsMargins(0, 0, 0, 0);
  auto* numbers = new QDoubleValidator(0, 1e7, 3, this);
  numbers->setNotation(QDoubleValidator::StandardNotation);
  sizes->addWidget(new QLabel(QStringLiteral("サイズ："), sizeBox), 0, 0);
  auto* range = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLineEdit(sizeBox);
    box->setObjectName(QStringLiteral("txtSizeD_%1").arg(i));
    box->setValidator(numbers);
    box->setFixedWidth(80);
    box->setAlignment(Qt::AlignRight);
    box->setText(wallText(form.lengths[static_cast<std::size_t>(i)]));
    box->installEventFilter(this);
    txtSizeD[static_cast<std::size_t>(i)] = box;
    range->addWidget(box);
    if (i == 0) range->addWidget(new QLabel(QStringLiteral("～"), sizeBox));
  }
  range->addWidget(new QLabel(QStringLiteral("[長さ]"), sizeBox));
  range->addStretch();
  sizes->addLayout(range, 0, 1);
  sizes->addWidget(new QLabel(QStringLiteral("[巾]"), sizeBox), 1, 0, Qt::AlignTop);
  auto* table = new QHBoxLayout;
  vaSpreadW = new ui::Grid(sizeBox);
  vaSpreadW->setObjectName(QStringLiteral("vaSpreadW"));
  // Columns and rows of this grid are addressed from 1: column 1 is the tick, 2 the mark and 3 the
  // width.
  vaSpreadW->setColumnCount(3);
  vaSpreadW->setHeadersVisible(true, true);
  vaSpreadW->setHeaderText(1, QStringLiteral(" "));
  vaSpreadW->setHeaderText(2, QStringLiteral("記号"));
  vaSpreadW->setHeaderText(3, QString::fromUtf8(kind.sizeWord));
  ui::CellStyle tick;
  tick.kind = ui::CellKind::Check;
  vaSpreadW->setColumnStyle(1, tick);
  ui::CellStyle mark;
  mark.kind = ui::CellKind::Text;
  // The mark is locked against typing, yet readRows() takes it back from the cell, so the cell
  // must hold the complete mark.
  mark.locked = true;
  vaSpreadW->setColumnStyle(2, mark);
  ui::CellStyle value;
  value.kind = ui::CellKind::Number;
  value.minimum = 0;
  value.maximum = 99999;
  value.decimals = 1;
  value.alignment = Qt::AlignRight | Qt::AlignVCenter;
  vaSpreadW->setColumnStyle(3, value);
  vaSpreadW->setColumnWidthPixels(1, 28);
  vaSpreadW->setColumnWidthPixels(2, 40);
  vaSpreadW->setColumnWidthPixels(3, 80);
  vaSpreadW->setFixedSize(200, 120);
  table->addWidget(vaSpreadW);
  auto* add = new QVBoxLayout;
  txtUndef = new QLineEdit(sizeBox);
  txtUndef->setObjectName(QStringLiteral("txtUndef"));
  txtUndef->setValidator(numbers);
  txtUndef->setFixedWidth(80);
  txtUndef->setAlignment(Qt::AlignRight);
  txtUndef->setText(wallText(form.undefinedText));
  txtUndef->installEventFilter(this);
  cmdAdd = smallButton(QStringLiteral("追加"), QStringLiteral("cmdAdd"), sizeBox);
  cmdDel = smallButton(QStringLiteral("削除"), QStringLiteral("cmdDel"), sizeBox);
  add->addWidget(txtUndef);
  add->addWidget(cmdAdd);
  add->addWidget(cmdDel);
  add->addStretch();
  table->addLayout(add);
  table->addStretch();
  sizes->addLayout(table, 1, 1);
  target->addWidget(sizeBox);
  body()->addWidget(fraTarget, 0, Qt::AlignTop);

  // The walls made.
  fraAfter = new QGroupBox(QStringLiteral("変更後設定"), this);
  fraAfter->setObjectName(QStringLiteral("Frame5"));
  fraAfter->setFont(bold);
  auto* after = new QVBoxLayout(fraAfter);
  fraPattern = new QGroupBox(QStringLiteral("変換パターン"), fraAfter);
  fraPattern->setObjectName(QStringLiteral("Frame3"));
  fraPattern->setFont(plain);
  auto* pattern = new QVBoxLayout(fraPattern);
  auto* group = new QButtonGroup(this);
  const char* patterns[] = {"自動", "断面リスト選択", "変換無し（属性変換のみ）"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(patterns[i]), fraPattern);
    o->setObjectName(QStringLiteral("optChgPt_%1").arg(i));
    // The id is the pattern number kept in the form, from 0 to 2.
    group->addButton(o, i);
    pattern->addWidget(o);
    optChgPt[static_cast<std::size_t>(i)] = o;
    if (i == 1) {
      cmbSpPart = new QComboBox(fraPattern);
      cmbSpPart->setObjectName(QStringLiteral("cmbSpPart"));
      cmbSpPart->setMinimumWidth(180);
      for (const std::string& s : form.sections) cmbSpPart->addItem(wallText(s));
      auto* indent = new QHBoxLayout;
      indent->addSpacing(18);
      indent->addWidget(cmbSpPart);
      pattern->addLayout(indent);
    }
  }
  after->addWidget(fraPattern);
  chkNoMakeDef = new QCheckBox(QStringLiteral("「未定義」作成不可"), fraAfter);
  chkNoMakeDef->setObjectName(QStringLiteral("chkNoMakeDef"));
  chkNoMakeDef->setFont(plain);
  after->addWidget(chkNoMakeDef, 0, Qt::AlignRight);
  after->addStretch();
  body()->addWidget(fraAfter, 0, Qt::AlignTop);

  for (std::size_t i = 0; i < 4; ++i) chkUse[i]->setChecked(form.use[i]);
  // The line is limited to the existing entries: with four sections, 9 becomes 3 and -1 becomes 0.
  // An empty list is skipped because clamp needs an upper bound that is not below 0.
  if (!form.sections.empty()) cmbSpPart->setCurrentIndex(std::clamp<int>(form.sectionLine, 0, cmbSpPart->count() - 1));
  optChgPt[static_cast<std::size_t>(std::clamp(form.pattern, 0, 2))]->setChecked(true);
  chkNoMakeDef->setChecked(form.noUndefined);
  showLists();
  showRows();

  for (std::size_t i = 0; i < 4; ++i) connect(chkUse[i], &QCheckBox::toggled, this, [this](bool) { useChanged(); });
  connect(cmdAddRule[0], &QPushButton::clicked, this, [this] {
    // addRuleColor() receives just the form, so the combo's choice is stored there first, counted
    // from 1: index 4 becomes colour 5.
    form_.colorItem = cmbSelColor->currentIndex() + 1;
    if (cmbSelColor->currentIndex() < 0) return;
    mr::addRuleColor(form_);
    showLists();
  });
  connect(cmdDelRule[0], &QPushButton::clicked, this, [this] {
    const int row = lstCol->currentRow();
    // The list shows the colours in the order of colorList, so the row is also the index to erase.
    // With no current item the row is -1 and nothing happens.
    if (row < 0 || row >= static_cast<int>(form_.colorList.size())) return;
    form_.colorList.erase(form_.colorList.begin() + row);
    showLists();
  });
  // One helper wires the add and delete buttons of the three text rules. The member pointer says
  // which vector of form_ is edited. The inner handlers capture it and the widget pointers by
  // value because they run long after this call has returned.
  const auto textRule = [this](int i, std::vector<std::string> mr::LineMemberPickForm::*list, QComboBox* combo,
                               QListWidget* shown) {
    connect(cmdAddRule[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, list, combo] {
      mr::addRuleText(form_.*list, combo->currentText().toStdString());
      showLists();
    });
    connect(cmdDelRule[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, list, shown] {
      if (!shown->currentItem()) return;
      // Text rules are removed by their text, whereas colours are removed by position.
      mr::deleteRuleText(form_.*list, shown->currentItem()->text().toStdString());
      showLists();
    });
  };
  textRule(1, &mr::LineMemberPickForm::typeList, cmbSelTyp, lstTyp);
  textRule(2, &mr::LineMemberPickForm::widthList, cmbSelThk, lstThk);
  textRule(3, &mr::LineMemberPickForm::layerList, cmbSelLay, lstLay);
  connect(cmdAdd, &QPushButton::clicked, this, [this] {
    // Takes over ticks and widths typed since the last redraw; without it showRows() would put the
    // old values back.
    readRows(form_);
    form_.undefinedText = txtUndef->text().toStdString();
    const auto message = mr::addSizeRow(form_, kind_);
    // The box is emptied whether or not a message came back, so a refused width has to be typed
    // again.
    txtUndef->clear();
    showRows();
    if (message) say(*message, false);
  });
  connect(cmdDel, &QPushButton::clicked, this, [this] {
    readRows(form_);
    // Grid rows count from 1 and form_.rows from 0, so active row 3 deletes rows[2]. The rows are
    // read first for the same reason as when adding.
    const auto message = mr::deleteSizeRow(form_, vaSpreadW->activeCell().row - 1);
    showRows();
    if (message) say(*message, true);
  });
  connect(group, &QButtonGroup::idClicked, this, [this](int) { patternChosen(); });
  connect(chkNoMakeDef, &QCheckBox::toggled, this, [this](bool) { noUndefinedChanged(); });
  // Connecting does not replay the loaded states, so they are applied here. noUndefinedChanged()
  // ends with patternChosen(), which covers the section combo too.
  useChanged();
  noUndefinedChanged();
}

void LineMemberPickDialog::say(const std::string& text, bool warning) {
  ui::messages().show({QString(), wallText(text), warning ? ui::Icon::Exclamation : ui::Icon::None});
}

// Rebuilds the four lists from form_, which is the master copy. Clearing also drops the current
// item, so after each change the user must select again before deleting.
void LineMemberPickDialog::showLists() {
  lstCol->clear();
  for (std::size_t i = 0; i < form_.colorList.size(); ++i) {
    const int n = form_.colorList[i];
    // A number of 0 would become -1 and, as an unsigned index, a huge value; the size test then
    // fails and black is used instead of reading outside the vector.
    const auto rgb = static_cast<std::size_t>(n - 1) < form_.swatches.size() ? form_.swatches[static_cast<std::size_t>(n - 1)] : 0u;
    // Passing the list to the item's constructor adds the item to it, so no separate insert call
    // is needed.
    auto* item = new QListWidgetItem(swatch(rgb), QStringLiteral("color:%1").arg(n), lstCol);
    item->setData(Qt::UserRole, QStringLiteral("_%1").arg(n));
  }
  const auto fill = [](QListWidget* w, const std::vector<std::string>& items) {
    w->clear();
    for (const auto& t : items) w->addItem(wallText(t));
  };
  fill(lstTyp, form_.typeList);
  fill(lstThk, form_.widthList);
  fill(lstLay, form_.layerList);
}

// Writes form_.rows to the grid, rows[0] going to grid row 1. Tick cells hold the text "1" or "0".
// Edits not yet collected by readRows() are lost.
void LineMemberPickDialog::showRows() {
  vaSpreadW->setRowCount(static_cast<int>(form_.rows.size()));
  for (std::size_t k = 0; k < form_.rows.size(); ++k) {
    const int r = static_cast<int>(k) + 1;
    vaSpreadW->setText(r, 1, form_.rows[k].ticked ? QStringLiteral("1") : QStringLiteral("0"));
    vaSpreadW->setText(r, 2, wallText(form_.rows[k].mark));
    vaSpreadW->setText(r, 3, wallText(model::sizeText(form_.rows[k].value)));
  }
}

// The reverse of showRows(): replaces the form's rows with those in the grid, in grid order. A
// tick cell with any text other than "1" counts as not ticked.
void LineMemberPickDialog::readRows(mr::LineMemberPickForm& form) const {
  form.rows.clear();
  for (int r = 1; r <= vaSpreadW->rowCount(); ++r)
    form.rows.push_back({mr::sizeValue(vaSpreadW->text(r, 3).toStdString()), vaSpreadW->text(r, 1) == QStringLiteral("1") ? 1 : 0,
                         vaSpreadW->text(r, 2).toStdString()});
}

// Enables or disables everything in a rule's box except its own check box, which must stay usable
// to switch the rule on again. The entries of a disabled rule are kept, and use[i] tells whether
// it applies.
void LineMemberPickDialog::useChanged() {
  for (std::size_t i = 0; i < 4; ++i) {
    const bool on = chkUse[i]->isChecked();
    for (QWidget* w : frmSettings[i]->findChildren<QWidget*>())
      if (w != chkUse[i]) w->setEnabled(on);
  }
}

// The section combo can be used only while option 1 is selected.
void LineMemberPickDialog::patternChosen() { cmbSpPart->setEnabled(optChgPt[1]->isChecked()); }

// Option 2 and this switch exclude each other. A selected option 2 is replaced by option 0 before
// being disabled. Since setChecked() does not raise idClicked, patternChosen() is called directly.
void LineMemberPickDialog::noUndefinedChanged() {
  const bool on = chkNoMakeDef->isChecked();
  if (on && optChgPt[2]->isChecked()) optChgPt[0]->setChecked(true);
  optChgPt[2]->setEnabled(!on);
  patternChosen();
}

void LineMemberPickDialog::read(mr::LineMemberPickForm& form) const {
  // Must come first: form_ holds the edited rule lists and the fields without a widget, and a
  // later copy would wipe out the values read below.
  form = form_;
  for (std::size_t i = 0; i < 4; ++i) form.use[i] = chkUse[i]->isChecked();
  form.colorItem = cmbSelColor->currentIndex() + 1;
  form.lineTypeText = cmbSelTyp->currentText().toStdString();
  form.widthText = cmbSelThk->currentText().toStdString();
  form.layerText = cmbSelLay->currentText().toStdString();
  form.lengths = {txtSizeD[0]->text().toStdString(), txtSizeD[1]->text().toStdString()};
  // The rows come straight from the grid, so a width edited without pressing add or delete
  // afterwards is included.
  readRows(form);
  form.undefinedText = txtUndef->text().toStdString();
  form.pattern = optChgPt[1]->isChecked() ? 1 : optChgPt[2]->isChecked() ? 2 : 0;
  // -1 marks an empty section list; otherwise this is the combo's index from 0.
  form.sectionLine = cmbSpPart->count() > 0 ? cmbSpPart->currentIndex() : -1;
  form.noUndefined = chkNoMakeDef->isChecked();
}

// Checks a scratch form holding what read() would deliver, leaving form_ untouched. On failure the
// first length box gets the focus, and false is returned.
bool LineMemberPickDialog::checkInput() {
  mr::LineMemberPickForm form;
  read(form);
  if (const auto bad = mr::checkLineMemberForm(form, kind_)) {
    say(*bad, false);
    txtSizeD[0]->setFocus();
    return false;
  }
  return true;
}

bool LineMemberPickDialog::eventFilter(QObject* watched, QEvent* event) {
  // The size boxes select their whole text when they get the focus.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  // As the selection is delayed until pending events are handled, a click that brings the focus
  // does not undo it. The event itself still goes on to the base class.
  return PickSettingDialog::eventFilter(watched, event);
}

// kWallMembers supplies what is specific to walls, such as the heading of the width column, and is
// passed on to the model's size-row and form checks.
frmSpPickWall::frmSpPickWall(const mr::LineMemberPickForm& form, QWidget* parent)
    : LineMemberPickDialog(QStringLiteral("frmSpPickWall"), QStringLiteral("ＣＡＤ変換（壁）"), mr::kWallMembers, form, parent) {}

int showSpPickWall(mr::LineMemberPickForm& form, QWidget* parent) {
  return runPickScreen(QStringLiteral("frmSpPickWall"), [&] {
    frmSpPickWall d(form, parent);
    d.exec();
    // The caller's form receives the edits whichever way the dialog was closed; the returned
    // gnModeSet is what tells the caller how to treat them.
    d.read(form);
    return d.gnModeSet;
  });
}

}  // namespace planeditor::shell::reference
