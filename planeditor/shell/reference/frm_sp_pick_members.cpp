/*
 * Runs the settings dialogs for footings and columns from one shared class, MemberPickDialog,
 * whose two subclasses supply just an object name and a title. The constructor keeps a copy of the
 * incoming form and fills the widgets from it; read() starts from that copy and overlays what the
 * widgets show. checkInput() passes the same result to the model's check. The conversion pattern,
 * the section combo and the no-undefined switch depend on each other, and patternChosen() and
 * noUndefinedChanged() keep them consistent.
 */
#include "planeditor/shell/reference/frm_sp_pick_members.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "planeditor/model/member/records.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

using planeditor::properties::screens::qt;

namespace mr = model::reference;

// The member kind in the form, not the subclass, decides whether the size boxes are made. For
// other kinds fraSize and the size box pointers stay null, so later code must test fraSize before
// using them.
MemberPickDialog::MemberPickDialog(const QString& objectName, const QString& title, const mr::MemberPickForm& form,
                                   QWidget* parent)
    : PickSettingDialog(objectName, title, parent), form_(form) {
  if (form.memberKind == model::member::kPillar) {
    fraSize = new QGroupBox(QStringLiteral("サイズ"), this);
    fraSize->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(fraSize);
    auto* numbers = new QDoubleValidator(0, 1e7, 3, this);
    // Standard notation refuses exponents such as 1e3. Empty text counts as unfinished input
    // rather than an error, so a box can still be empty when checkInput() runs.
    numbers->setNotation(QDoubleValidator::StandardNotation);
    const auto row = [&](int r, const QString& caption, std::array<QLineEdit*, 2>& boxes, const QString& name) {
      grid->addWidget(new QLabel(caption, fraSize), r, 0);
      for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(fraSize);
        box->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        box->setValidator(numbers);
        box->setFixedWidth(70);
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        // The two boxes go to columns 1 and 3, leaving column 2 for the range sign between them.
        grid->addWidget(box, r, 1 + 2 * i);
        boxes[static_cast<std::size_t>(i)] = box;
      }
      grid->addWidget(new QLabel(QStringLiteral("～"), fraSize), r, 2);
    };
    row(0, QStringLiteral("Ｘ"), txtSizeX, QStringLiteral("txtSizeX"));
    row(1, QStringLiteral("Ｙ"), txtSizeY, QStringLiteral("txtSizeY"));
    grid->addWidget(new QLabel(QStringLiteral("（円形は直径）"), fraSize), 2, 0, 1, 4);
    txtSizeX[0]->setText(qt(form.sizes[0]));
    txtSizeX[1]->setText(qt(form.sizes[1]));
    txtSizeY[0]->setText(qt(form.sizes[2]));
    txtSizeY[1]->setText(qt(form.sizes[3]));
    // Index 0 places the size group ahead of whatever the body layout already holds.
    body()->insertWidget(0, fraSize, 0, Qt::AlignTop);
  }

  fraAfter = new QGroupBox(QStringLiteral("変更後設定"), this);
  fraAfter->setObjectName(QStringLiteral("Frame5"));
  QFont bold = fraAfter->font();
  bold.setBold(true);
  fraAfter->setFont(bold);
  auto* after = new QVBoxLayout(fraAfter);
  fraPattern = new QGroupBox(QStringLiteral("変換パターン"), fraAfter);
  fraPattern->setObjectName(QStringLiteral("Frame1"));
  QFont plain = fraPattern->font();
  plain.setBold(false);
  fraPattern->setFont(plain);
  auto* pattern = new QVBoxLayout(fraPattern);
  auto* group = new QButtonGroup(this);
  const char* captions[] = {"自動", "断面リスト選択", "変換無し（属性変換のみ）"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(captions[i]), fraPattern);
    o->setObjectName(QStringLiteral("optChgPt_%1").arg(i));
    // The button id equals the pattern number stored in the form: 0 automatic, 1 section from the
    // list, 2 attributes only.
    group->addButton(o, i);
    pattern->addWidget(o);
    optChgPt[static_cast<std::size_t>(i)] = o;
    // The section combo is created inside the loop so that it lands directly under option 1, which
    // it belongs to, and before option 2.
    if (i == 1) {
      cmbSpPart = new QComboBox(fraPattern);
      cmbSpPart->setObjectName(QStringLiteral("cmbSpPart"));
      cmbSpPart->setMinimumWidth(200);
      for (const std::string& s : form.sections) cmbSpPart->addItem(qt(s));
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

  frame->fill(form.frame);
  // An out-of-range line is pulled to the nearest entry: with three sections, 7 becomes 2 and -1
  // becomes 0. The empty test is needed because clamp would otherwise get an upper bound of -1,
  // below its lower bound.
  if (!form.sections.empty()) cmbSpPart->setCurrentIndex(std::clamp<int>(form.sectionLine, 0, cmbSpPart->count() - 1));
  optChgPt[static_cast<std::size_t>(std::clamp(form.pattern, 0, 2))]->setChecked(true);
  chkNoMakeDef->setChecked(form.noUndefined);
  // idClicked reports user clicks and not setChecked(), so code that changes the pattern itself
  // has to call patternChosen(). The two calls below bring the enabled states in line with the
  // values just loaded.
  connect(group, &QButtonGroup::idClicked, this, [this](int) { patternChosen(); });
  connect(chkNoMakeDef, &QCheckBox::toggled, this, [this](bool) { noUndefinedChanged(); });
  noUndefinedChanged();
  patternChosen();
}

void MemberPickDialog::patternChosen() { cmbSpPart->setEnabled(optChgPt[1]->isChecked()); }

// Attribute-only conversion cannot be combined with this switch. If option 2 is chosen when the
// switch goes on, the choice moves to option 0 before option 2 is disabled, so a disabled option
// is not left selected. Switching off enables option 2 again but does not bring the earlier choice
// back.
void MemberPickDialog::noUndefinedChanged() {
  const bool on = chkNoMakeDef->isChecked();
  if (on && optChgPt[2]->isChecked()) optChgPt[0]->setChecked(true);
  optChgPt[2]->setEnabled(!on);
  patternChosen();
}

void MemberPickDialog::read(mr::MemberPickForm& form) const {
  // The copy must come first: it carries the fields that have no widget here, such as the member
  // kind and the section names, and would overwrite anything read before it.
  form = form_;
  frame->read(form.frame);
  form.pattern = optChgPt[0]->isChecked() ? 0 : optChgPt[1]->isChecked() ? 1 : optChgPt[2]->isChecked() ? 2 : 0;
  // An empty combo reports index -1, which is stored as 0.
  form.sectionLine = cmbSpPart->count() > 0 ? cmbSpPart->currentIndex() : 0;
  form.noUndefined = chkNoMakeDef->isChecked();
  // Without size boxes the sizes keep the values the dialog was given. The order is X from, X to,
  // Y from, Y to, as in the constructor.
  if (fraSize)
    form.sizes = {txtSizeX[0]->text().toStdString(), txtSizeX[1]->text().toStdString(),
                  txtSizeY[0]->text().toStdString(), txtSizeY[1]->text().toStdString()};
}

// Works on a scratch form, so a failed check changes neither form_ nor the caller's form. The
// focus moves to the first size box when there is one; footings leave it where it is.
bool MemberPickDialog::checkInput() {
  mr::MemberPickForm form;
  read(form);
  if (const auto bad = mr::checkMemberForm(form)) {
    ui::messages().show({QString(), qt(*bad), ui::Icon::Exclamation});
    if (fraSize) txtSizeX[0]->setFocus();
    return false;
  }
  return true;
}

bool MemberPickDialog::eventFilter(QObject* watched, QEvent* event) {
  // A size box selects its whole text when it gets the focus.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  return PickSettingDialog::eventFilter(watched, event);
}

frmSpPickFPolygon::frmSpPickFPolygon(const mr::MemberPickForm& form, QWidget* parent)
    : MemberPickDialog(QStringLiteral("frmSpPickFPolygon"), QStringLiteral("ＣＡＤ変換（独立基礎）"), form, parent) {}

frmSpPickPillar::frmSpPickPillar(const mr::MemberPickForm& form, QWidget* parent)
    : MemberPickDialog(QStringLiteral("frmSpPickPillar"), QStringLiteral("ＣＡＤ変換（柱）"), form, parent) {}

namespace {

// Screen must be constructible from a form and a parent and offer exec(), read() and gnModeSet.
// The form is updated however the dialog closed, and the mode is returned while the dialog still
// exists.
template <class Screen>
int showMemberScreen(const QString& name, mr::MemberPickForm& form, QWidget* parent) {
  return runPickScreen(name, [&] {
    Screen d(form, parent);
    d.exec();
    d.read(form);
    return d.gnModeSet;
  });
}

}  // namespace

int showSpPickFPolygon(mr::MemberPickForm& form, QWidget* parent) {
  return showMemberScreen<frmSpPickFPolygon>(QStringLiteral("frmSpPickFPolygon"), form, parent);
}

int showSpPickPillar(mr::MemberPickForm& form, QWidget* parent) {
  return showMemberScreen<frmSpPickPillar>(QStringLiteral("frmSpPickPillar"), form, parent);
}

}  // namespace planeditor::shell::reference
