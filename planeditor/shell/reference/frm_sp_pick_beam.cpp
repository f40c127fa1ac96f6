/*
 * One class serves the beam and the wall dialog, which differ in object name, title and message
 * texts. The constructor copies the caller's PairPickForm into form_ and fills the widgets from
 * it. The buttons change form_ and then redraw it with showRules or showWidths. Edits typed in the
 * width grid live in the grid until takeWidths fetches them, so it has to run before form_.widths
 * is changed or read out. After the dialog ends, read writes the state back to the caller's form.
 */
#include "planeditor/shell/reference/frm_sp_pick_beam.h"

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

#include "planeditor/model/sections.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

using planeditor::properties::screens::qt;

namespace mr = model::reference;

namespace {

// rgb holds red in the high byte: 0xFF8000 gives 255, 128, 0.
QIcon colourIcon(std::uint32_t rgb) {
  QPixmap p(16, 12);
  p.fill(QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)));
  return QIcon(p);
}

void fillRuleList(QListWidget* list, const std::vector<std::string>& items) {
  list->clear();
  for (const auto& s : items) list->addItem(qt(s));
}

std::vector<std::string> ruleTexts(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

// The grid counts columns and rows from 1, so entry k of form_.widths stands in row k + 1.
constexpr int kTickColumn = 1, kMarkColumn = 2, kWidthColumn = 3;

}  // namespace

frmSpPickBeam::frmSpPickBeam(const mr::PairPickForm& form, QWidget* parent)
    : frmSpPickBeam(QStringLiteral("frmSpPickBeam"), QStringLiteral("ＣＡＤ変換（梁）"), mr::kBeamPickTexts, form, parent) {}

// The wall dialog passes its own name, title and texts to the beam dialog's constructor and takes
// over all its behaviour.
frmSpPickWall::frmSpPickWall(const mr::PairPickForm& form, QWidget* parent)
    : frmSpPickBeam(QStringLiteral("frmSpPickWall"), QStringLiteral("ＣＡＤ変換（壁）"), mr::kWallPickTexts, form, parent) {}

// The caller's form is not touched here: the handlers work on the copy in form_, and read hands
// the result back.
frmSpPickBeam::frmSpPickBeam(const QString& objectName, const QString& title, const mr::PairPickTexts& texts,
                             const mr::PairPickForm& form, QWidget* parent)
    : PickSettingDialog(objectName, title, parent), form_(form), texts_(texts) {
  // The rules are lists here: the shared single-value frame stays hidden (and sound).
  mr::PickFrameForm quiet;
  // The hidden frame gets one width that is also its chosen text, so its own form agrees with
  // itself.
  quiet.widths = {std::string(1, '1')};
  quiet.widthText = quiet.widths.front();
  frame->fill(quiet);
  frame->hide();

  auto* target = new QGroupBox(QStringLiteral("変更対象部材"), this);
  target->setObjectName(QStringLiteral("fraTarget"));
  auto* targetLayout = new QVBoxLayout(target);
  auto* rules = new QGroupBox(QStringLiteral("選択条件(複合)"), target);
  rules->setObjectName(QStringLiteral("fraCondition"));
  auto* rulesLayout = new QGridLayout(rules);
  const char* captions[] = {"　線色", "　線種", "　線太", "　画層"};
  // Pointers to the members let one loop make all four rule blocks. The order is colour, line
  // type, width, layer; chkUse, frmSettings and form.use are indexed in the same order.
  std::array<QComboBox**, 4> combos{&cmbSelColor, &cmbSelTyp, &cmbSelThk, &cmbSelLay};
  std::array<QListWidget**, 4> lists{&lstCol, &lstTyp, &lstThk, &lstLay};
  const char* names[] = {"Col", "Typ", "Thk", "Lay"};
  for (std::size_t i = 0; i < 4; ++i) {
    chkUse[i] = new QCheckBox(QString::fromUtf8(captions[i]), rules);
    chkUse[i]->setObjectName(QStringLiteral("chkUse_%1").arg(i));
    frmSettings[i] = new QGroupBox(rules);
    frmSettings[i]->setObjectName(QStringLiteral("frmSettings_%1").arg(i));
    auto* g = new QGridLayout(frmSettings[i]);
    g->setContentsMargins(4, 4, 4, 4);
    *combos[i] = new QComboBox(frmSettings[i]);
    (*combos[i])->setObjectName(QStringLiteral("cmbSel%1").arg(names[i]));
    (*combos[i])->setMinimumWidth(110);
    *lists[i] = new QListWidget(frmSettings[i]);
    (*lists[i])->setObjectName(QStringLiteral("lst%1").arg(names[i]));
    (*lists[i])->setFixedSize(110, 52);
    auto* add = new QPushButton(QStringLiteral("追加"), frmSettings[i]);
    add->setObjectName(QStringLiteral("cmdAdd%1").arg(names[i]));
    auto* del = new QPushButton(QStringLiteral("削除"), frmSettings[i]);
    del->setObjectName(QStringLiteral("cmdDel%1").arg(names[i]));
    for (auto* b : {add, del}) {
      // Push buttons in a dialog are auto-default, so without this Enter could press one of them.
      b->setAutoDefault(false);
      b->setFixedWidth(50);
    }
    g->addWidget(*combos[i], 0, 0);
    g->addWidget(add, 0, 1);
    g->addWidget(*lists[i], 1, 0);
    g->addWidget(del, 1, 1, Qt::AlignTop);
    // Two blocks per row, each tick box above its frame: i = 3 puts the box in row 2, column 1 and
    // the frame in row 3, column 1.
    rulesLayout->addWidget(chkUse[i], static_cast<int>(i / 2) * 2, static_cast<int>(i % 2));
    rulesLayout->addWidget(frmSettings[i], static_cast<int>(i / 2) * 2 + 1, static_cast<int>(i % 2));
    connect(chkUse[i], &QCheckBox::toggled, frmSettings[i], &QWidget::setEnabled);
    if (i == 0) {
      connect(add, &QPushButton::clicked, this, [this] {
        // addColourRule takes its colour from the form, so the combo's choice is copied there
        // first.
        form_.colourChoice = cmbSelColor->currentIndex();
        const std::size_t before = form_.colourList.size();
        mr::addColourRule(form_);
        // colourCaptions_ runs parallel to colourList. A caption is added just when the list grew,
        // as the call may leave it unchanged.
        if (form_.colourList.size() > before) colourCaptions_.push_back(form_.colourList.back());
        showRules();
      });
      connect(del, &QPushButton::clicked, this, [this] {
        const int row = lstCol->currentRow();
        // currentRow is -1 when nothing is selected. The rule and its caption go together, or the
        // captions after it would belong to the wrong colours.
        if (row >= 0 && static_cast<std::size_t>(row) < form_.colourList.size()) {
          form_.colourList.erase(form_.colourList.begin() + row);
          colourCaptions_.erase(colourCaptions_.begin() + row);
        }
        showRules();
      });
    } else {
      // The member pointer picks the list this block edits, so one pair of handlers serves the
      // type, width and layer rules.
      std::vector<std::string> mr::PairPickForm::*field = i == 1   ? &mr::PairPickForm::typeList
                                                          : i == 2 ? &mr::PairPickForm::widthList
                                                                   : &mr::PairPickForm::layerList;
      // combos and lists are local arrays that are gone when a button is clicked, so the handlers
      // capture the widget pointers themselves.
      QComboBox* combo = *combos[i];
      QListWidget* list = *lists[i];
      connect(add, &QPushButton::clicked, this, [this, field, combo] {
        mr::addTextRule(form_.*field, combo->currentText().toStdString());
        showRules();
      });
      connect(del, &QPushButton::clicked, this, [this, field, list] {
        // The rule is deleted by its text. Without a current item just the redraw happens.
        if (auto* item = list->currentItem()) mr::deleteTextRule(form_.*field, item->text().toStdString());
        showRules();
      });
    }
  }
  targetLayout->addWidget(rules);

  // Length range and widths.
  auto* sizes = new QGroupBox(target);
  sizes->setObjectName(QStringLiteral("fraSize"));
  auto* sg = new QGridLayout(sizes);
  sg->addWidget(new QLabel(QStringLiteral("サイズ："), sizes), 0, 0);
  sg->addWidget(new QLabel(QStringLiteral("[長さ]"), sizes), 0, 1);
  // The two length boxes and txtUndef share this validator. Standard notation keeps out exponents
  // such as 1e5. It limits typing only: the texts set from the form are not checked by it, and a
  // box can be left empty.
  auto* numbers = new QDoubleValidator(0, 1e7, 3, this);
  numbers->setNotation(QDoubleValidator::StandardNotation);
  for (int i = 0; i < 2; ++i) {
    txtSizeD[static_cast<std::size_t>(i)] = new QLineEdit(sizes);
    txtSizeD[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtSizeD_%1").arg(i));
    txtSizeD[static_cast<std::size_t>(i)]->setValidator(numbers);
    txtSizeD[static_cast<std::size_t>(i)]->setFixedWidth(70);
    txtSizeD[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignRight);
    txtSizeD[static_cast<std::size_t>(i)]->installEventFilter(this);
    txtSizeD[static_cast<std::size_t>(i)]->setText(qt(form.lengths[static_cast<std::size_t>(i)]));
  }
  sg->addWidget(txtSizeD[0], 0, 2);
  sg->addWidget(new QLabel(QStringLiteral("～"), sizes), 0, 3);
  sg->addWidget(txtSizeD[1], 0, 4);
  sg->addWidget(new QLabel(QStringLiteral("[巾]"), sizes), 1, 1, Qt::AlignTop);
  vaSpreadW = new ui::Grid(sizes);
  vaSpreadW->setObjectName(QStringLiteral("vaSpreadW"));
  vaSpreadW->setColumnCount(3);
  vaSpreadW->setHeadersVisible(false, false);
  ui::CellStyle tick;
  tick.kind = ui::CellKind::Check;
  vaSpreadW->setColumnStyle(kTickColumn, tick);
  ui::CellStyle mark;
  mark.kind = ui::CellKind::Text;
  // The mark cannot be typed; showWidths writes it from the form.
  mark.maxLength = 0;
  mark.locked = true;
  vaSpreadW->setColumnStyle(kMarkColumn, mark);
  ui::CellStyle width;
  width.kind = ui::CellKind::Number;
  width.minimum = 0;
  width.maximum = 99999;
  width.decimals = 1;
  width.alignment = Qt::AlignRight | Qt::AlignVCenter;
  vaSpreadW->setColumnStyle(kWidthColumn, width);
  vaSpreadW->setColumnWidthChars(kTickColumn, 3);
  vaSpreadW->setColumnWidthChars(kMarkColumn, 3);
  vaSpreadW->setColumnWidthChars(kWidthColumn, 8);
  vaSpreadW->setFixedSize(160, 110);
  sg->addWidget(vaSpreadW, 1, 2, 2, 3);
  txtUndef = new QLineEdit(sizes);
  txtUndef->setObjectName(QStringLiteral("txtUndef"));
  txtUndef->setValidator(numbers);
  txtUndef->setFixedWidth(70);
  txtUndef->setAlignment(Qt::AlignRight);
  txtUndef->installEventFilter(this);
  txtUndef->setText(qt(form.undefinedText));
  cmdAdd = new QPushButton(QStringLiteral("追加"), sizes);
  cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
  cmdDel = new QPushButton(QStringLiteral("削除"), sizes);
  cmdDel->setObjectName(QStringLiteral("cmdDel"));
  for (auto* b : {cmdAdd, cmdDel}) {
    b->setAutoDefault(false);
    b->setFixedWidth(50);
  }
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(txtUndef);
  addRow->addWidget(cmdAdd);
  addRow->addWidget(cmdDel);
  addRow->addStretch();
  sg->addLayout(addRow, 3, 2, 1, 3);
  targetLayout->addWidget(sizes);
  body()->addWidget(target, 0, Qt::AlignTop);
  connect(cmdAdd, &QPushButton::clicked, this, [this] {
    // The edits in the grid must be in form_ before a row is added, because showWidths rewrites
    // every row from form_.
    takeWidths();
    form_.undefinedText = txtUndef->text().toStdString();
    const auto message = mr::addWidthRow(form_, texts_);
    // The box is emptied whether or not the row was accepted.
    txtUndef->clear();
    if (message) ui::messages().show({QString(), qt(*message), ui::Icon::None});
    showWidths();
  });
  connect(cmdDel, &QPushButton::clicked, this, [this] {
    takeWidths();
    // Grid row 3 is widths[2]. The row has to be set before deleteWidthRow, which gets no other
    // word of which one is meant.
    form_.activeRow = vaSpreadW->activeCell().row - 1;
    if (const auto message = mr::deleteWidthRow(form_))
      ui::messages().show({QString(), qt(*message), ui::Icon::Exclamation});
    showWidths();
  });

  // After-settings.
  auto* after = new QGroupBox(QStringLiteral("変更後設定"), this);
  after->setObjectName(QStringLiteral("fraAfter"));
  auto* al = new QVBoxLayout(after);
  chkNoMakeDef = new QCheckBox(QStringLiteral("「未定義」作成不可"), after);
  chkNoMakeDef->setObjectName(QStringLiteral("chkNoMakeDef"));
  al->addWidget(chkNoMakeDef);
  auto* pattern = new QGroupBox(QStringLiteral("変換パターン"), after);
  pattern->setObjectName(QStringLiteral("fraPattern"));
  auto* pl = new QVBoxLayout(pattern);
  auto* group = new QButtonGroup(this);
  const char* patterns[] = {"自動", "断面リスト選択", "変換無し（属性変換のみ）"};
  for (std::size_t i = 0; i < 3; ++i) {
    optChgPt[i] = new QRadioButton(QString::fromUtf8(patterns[i]), pattern);
    optChgPt[i]->setObjectName(QStringLiteral("optChgPt_%1").arg(i));
    group->addButton(optChgPt[i], static_cast<int>(i));
    pl->addWidget(optChgPt[i]);
    // A change of pattern emits toggled twice, once for the option left and once for the one
    // taken; patternChosen reads the present state, so the second call settles it. No option is
    // ticked until all widgets exist, so the combo made below is there by the first call.
    connect(optChgPt[i], &QRadioButton::toggled, this, [this] { patternChosen(); });
    if (i == 1) {
      cmbSpPart = new QComboBox(pattern);
      cmbSpPart->setObjectName(QStringLiteral("cmbSpPart"));
      cmbSpPart->setMinimumWidth(170);
      for (const auto& s : form.sections) cmbSpPart->addItem(qt(s));
      pl->addWidget(cmbSpPart);
    }
  }
  al->addWidget(pattern);
  al->addStretch();
  body()->addWidget(after, 0, Qt::AlignTop);
  connect(chkNoMakeDef, &QCheckBox::toggled, this, [this] { noUndefinedChanged(); });

  // The lists.
  for (std::size_t i = 0; i < form.palette.size(); ++i)
    cmbSelColor->addItem(colourIcon(form.palette[i]), QStringLiteral("%1").arg(i + 1));
  cmbSelColor->setCurrentIndex(form.colourChoice);
  for (const auto& s : form.lineTypeNames) cmbSelTyp->addItem(qt(s));
  for (const auto& s : form.widthNames) cmbSelThk->addItem(qt(s));
  for (const auto& s : form.layerNames) cmbSelLay->addItem(qt(s));
  for (std::size_t i = 0; i < 4; ++i) {
    chkUse[i]->setChecked(form.use[i]);
    // toggled is not emitted when the box is already in the wanted state, so a rule that starts
    // unused has its frame disabled here.
    frmSettings[i]->setEnabled(form.use[i]);
  }
  for (std::size_t k = 0; k < form_.colourList.size(); ++k) colourCaptions_.push_back(static_cast<int>(k) + 1);
  showRules();
  showWidths();
  // A remembered line outside the list is passed over, and the combo stays as it was filled.
  if (form.sectionLine >= 0 && form.sectionLine < cmbSpPart->count()) cmbSpPart->setCurrentIndex(form.sectionLine);
  chkNoMakeDef->setChecked(form.noUndefined);
  // A pattern outside 0 to 2 takes the nearest option: 7 becomes 2 and -1 becomes 0.
  optChgPt[static_cast<std::size_t>(std::clamp(form.pattern, 0, 2))]->setChecked(true);
  // Called after the pattern is ticked: a form with both noUndefined and pattern 2 is moved to
  // pattern 0 here. The call is also needed because an unchanged tick box sends no signal.
  noUndefinedChanged();
  patternChosen();
}

// Clears and refills all four lists, which also drops the user's selection. colourCaptions_ must
// be as long as colourList, as it is read with the same index.
void frmSpPickBeam::showRules() {
  lstCol->clear();
  for (std::size_t k = 0; k < form_.colourList.size(); ++k) {
    const int n = form_.colourList[k];
    // Colour numbers count from 1: number 1 is palette[0]. A number of 0 or one beyond the palette
    // gets a black icon.
    const std::uint32_t rgb = n >= 1 && static_cast<std::size_t>(n) <= form_.palette.size()
                                  ? form_.palette[static_cast<std::size_t>(n - 1)] : 0;
    lstCol->addItem(new QListWidgetItem(colourIcon(rgb), QStringLiteral("color:%1").arg(colourCaptions_[k])));
  }
  fillRuleList(lstTyp, form_.typeList);
  fillRuleList(lstThk, form_.widthList);
  fillRuleList(lstLay, form_.layerList);
}

// The row count follows form_.widths, so after this call grid rows and entries match one to one,
// which takeWidths depends on.
void frmSpPickBeam::showWidths() {
  vaSpreadW->setRowCount(static_cast<int>(form_.widths.size()));
  for (std::size_t k = 0; k < form_.widths.size(); ++k) {
    const int r = static_cast<int>(k) + 1;
    // Any ticked value other than 1 is shown as not ticked.
    vaSpreadW->setText(r, kTickColumn, form_.widths[k].ticked == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    vaSpreadW->setText(r, kMarkColumn, qt(form_.widths[k].mark));
    vaSpreadW->setText(r, kWidthColumn, qt(model::sizeText(form_.widths[k].value)));
  }
}

void frmSpPickBeam::takeWidths() {
  for (std::size_t k = 0; k < form_.widths.size(); ++k) {
    const int r = static_cast<int>(k) + 1;
    form_.widths[k].ticked = vaSpreadW->text(r, kTickColumn) == QStringLiteral("1") ? 1 : 0;
    bool ok = false;
    const double v = vaSpreadW->text(r, kWidthColumn).toDouble(&ok);
    // An empty or unreadable cell keeps the entry's earlier value.
    if (ok) form_.widths[k].value = v;
  }
}

// The section list belongs to the second pattern and can be used with it alone.
void frmSpPickBeam::patternChosen() { cmbSpPart->setEnabled(optChgPt[1]->isChecked()); }

void frmSpPickBeam::noUndefinedChanged() {
  const bool on = chkNoMakeDef->isChecked();
  // The pattern moves to 0 before option 2 is disabled, so a disabled option does not stay chosen.
  // Unticking the box enables option 2 again but does not bring the earlier choice back.
  if (on && optChgPt[2]->isChecked()) optChgPt[0]->setChecked(true);
  optChgPt[2]->setEnabled(!on);
}

void frmSpPickBeam::read(mr::PairPickForm& form) const {
  // Fetching the grid writes to form_, hence the cast in a const method. It must come before the
  // copy below, or edits typed since the last redraw would be lost.
  const_cast<frmSpPickBeam*>(this)->takeWidths();
  // The colour rules and the widths reach the caller through this copy; the fields set afterwards
  // come from the widgets.
  form = form_;
  for (std::size_t i = 0; i < 4; ++i) form.use[i] = chkUse[i]->isChecked();
  form.colourChoice = cmbSelColor->currentIndex();
  form.lengths = {txtSizeD[0]->text().toStdString(), txtSizeD[1]->text().toStdString()};
  form.undefinedText = txtUndef->text().toStdString();
  form.noUndefined = chkNoMakeDef->isChecked();
  // Pattern 0 is also the answer when no option is ticked.
  form.pattern = optChgPt[1]->isChecked() ? 1 : optChgPt[2]->isChecked() ? 2 : 0;
  // Stored for every pattern, and -1 when the list has no entry.
  form.sectionLine = cmbSpPart->currentIndex();
  form.typeList = ruleTexts(lstTyp);
  form.widthList = ruleTexts(lstThk);
  form.layerList = ruleTexts(lstLay);
}

// The check works on a fresh copy, so the caller's form is unchanged when the input is refused.
bool frmSpPickBeam::checkInput() {
  mr::PairPickForm now;
  read(now);
  if (const auto message = mr::checkPairForm(now, texts_)) {
    ui::messages().show({QString(), qt(*message), ui::Icon::None});
    return false;
  }
  return true;
}

// The cast picks out line edits, so one test covers both length boxes and txtUndef.
bool frmSpPickBeam::eventFilter(QObject* watched, QEvent* event) {
  // A size box selects its whole text when it gets the focus.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  return PickSettingDialog::eventFilter(watched, event);
}

namespace {

template <class Screen>
int showPairScreen(const QString& name, mr::PairPickForm& form, QWidget* parent) {
  return runPickScreen(name, [&] {
    Screen d(form, parent);
    d.exec();
    // The form is read back however the dialog ended, so a cancelled one writes its values too;
    // gnModeSet is what the caller has to go by. This must happen while d still exists, as read
    // takes most values from its widgets.
    d.read(form);
    return d.gnModeSet;
  });
}

}  // namespace

// form supplies the starting values and comes back with what the dialog held at its end.
int showSpPickBeam(mr::PairPickForm& form, QWidget* parent) {
  return showPairScreen<frmSpPickBeam>(QStringLiteral("frmSpPickBeam"), form, parent);
}

int showSpPickWall(mr::PairPickForm& form, QWidget* parent) {
  return showPairScreen<frmSpPickWall>(QStringLiteral("frmSpPickWall"), form, parent);
}

}  // namespace planeditor::shell::reference
