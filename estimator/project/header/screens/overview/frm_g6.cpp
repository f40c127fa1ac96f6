/*
 * Builds the page for the joint rule and the deduction thresholds, and moves its values between
 * the controls and the project's database. Loading runs through fillPage, which lists the
 * diameters, reads the stored row and hands it to setForm. Closing runs through queryClose and
 * storePage, which gathers the controls with form, checks the result and saves it. The bar flag
 * read in fillPage is shared by the diameter list, the successor label, the read and the save, so
 * fillPage has to run before the others give consistent results.
 */
#include "estimator/project/header/screens/overview/frm_g6.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

}  // namespace

Frm_G6::Frm_G6(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G6"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要６"));
  auto* outer = new QVBoxLayout(this);
  const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

  outer->addWidget(label("①鉄筋継手設定（一般規則）"));
  Combo1 = new ui::ComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMinimumWidth(70);
  G6_1_2 = box(QStringLiteral("G6_1_2"), 4);
  G6_1_4 = box(QStringLiteral("G6_1_4"), 4);
  Label20 = new QLabel(this);
  Label20->setObjectName(QStringLiteral("Label20"));
  Label20->setMinimumWidth(40);
  Label20->setAlignment(Qt::AlignCenter);
  Label20->setFrameShape(QFrame::Panel);
  Label20->setFrameShadow(QFrame::Sunken);
  auto* joints = new QGridLayout;
  joints->addWidget(label("計測した鉄筋の長さについて、径"), 0, 0, Qt::AlignRight);
  joints->addWidget(Combo1, 0, 1);
  joints->addWidget(label("㎜  以下の鉄筋は"), 0, 2);
  joints->addWidget(G6_1_2, 0, 3);
  joints->addWidget(label(" ｍ ごとに、"), 0, 4);
  joints->addWidget(label("径"), 1, 0, Qt::AlignRight);
  joints->addWidget(Label20, 1, 1);
  joints->addWidget(label("㎜  以上の鉄筋は"), 1, 2);
  joints->addWidget(G6_1_4, 1, 3);
  joints->addWidget(label(" ｍ ごとに継手があるものとみなす。"), 1, 4);
  joints->setColumnStretch(5, 1);
  joints->setContentsMargins(24, 0, 0, 0);
  outer->addLayout(joints);
  outer->addSpacing(16);
  outer->addWidget(label("②減分設定"));
  G6_2_1 = box(QStringLiteral("G6_2_1"), 3);
  G6_2_21 = box(QStringLiteral("G6_2_21"), 3);
  G6_2_22 = box(QStringLiteral("G6_2_22"), 3);
  G6_3_1 = box(QStringLiteral("G6_3_1"), 3);
  const char* tail = "㎡  以下の欠除はないものとみなす。";
  auto* thresholds = new QGridLayout;
  const auto threshold = [&](int row, const char* heading, const char* what, ui::TextBox* b) {
    thresholds->addWidget(label(heading), row, 0);
    thresholds->addWidget(label(what), row, 1);
    thresholds->addWidget(b, row, 2);
    thresholds->addWidget(label(tail), row, 3);
  };
  threshold(0, "（１） コンクリート", "開口部面積", G6_2_1);
  threshold(1, "（２）型枠", "開口部面積", G6_2_21);
  threshold(2, "", "接続部面積", G6_2_22);
  threshold(3, "（３）鉄筋", "開口部面積", G6_3_1);
  thresholds->setColumnMinimumWidth(0, 160);
  thresholds->setColumnStretch(4, 1);
  thresholds->setContentsMargins(24, 0, 0, 0);
  outer->addLayout(thresholds);
  outer->addStretch();
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Com_Close);
  outer->addLayout(buttons);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  // A new choice in the combo refreshes the larger diameter at once; setForm also calls
  // showSuccessor itself, so a loaded row shows it without relying on this signal.
  connect(Combo1, &ui::ComboBox::changed, this, [this](int) { showSuccessor(); });

  ring_ = new ui::FocusRing(this);
  // Label20 stays out of the order because its value is derived from Combo1 and is never typed.
  ring_->setOrder({Combo1, G6_1_2, G6_1_4, G6_2_1, G6_2_21, G6_2_22, G6_3_1});
  resize(1018, 627);
}

Frm_G6::~Frm_G6() = default;

// Makes one numeric box. The filter judges single characters, so it cannot tell whether the whole
// text is a number; storePage passes the text through checkOverview6 before saving.
ui::TextBox* Frm_G6::box(const QString& name, int limit) {
  auto* b = new ui::TextBox(this);
  b->setObjectName(name);
  b->setLimit(limit);
  b->setAlignment(Qt::AlignCenter);
  b->setFilter([](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); });
  b->setInputMethodAllowed(false);
  b->setSelectAllOnFocus(true);
  b->setDisplayFormat(QStringLiteral("0.0"));
  b->setFixedWidth(56);
  return b;
}

// With nothing selected the label is blanked, so no successor of an earlier choice stays visible.
void Frm_G6::showSuccessor() {
  const auto d = Combo1->selectedData();
  Label20->setText(d ? QString::number(header::nextJointDiameter(*d, international_)) : QString());
}

// A diameter of 0 stands for no selection, and setForm turns 0 back into an empty combo. The other
// values travel as the boxes' text, unconverted.
header::Overview6Form Frm_G6::form() const {
  header::Overview6Form f;
  f.smallDiameter = Combo1->selectedData().value_or(0);
  f.smallInterval = s8(G6_1_2->text());
  f.largeInterval = s8(G6_1_4->text());
  f.concrete = s8(G6_2_1->text());
  f.formworkOpening = s8(G6_2_21->text());
  f.formworkConnection = s8(G6_2_22->text());
  f.rebar = s8(G6_3_1->text());
  return f;
}

void Frm_G6::setForm(const header::Overview6Form& f) {
  // Both 0 and a stored diameter missing from the current list end with no selection; for 0 the
  // test stops before selectData is tried.
  if (f.smallDiameter == 0 || !Combo1->selectData(f.smallDiameter)) Combo1->setCurrentIndex(-1);
  showSuccessor();
  G6_1_2->setText(qt(f.smallInterval));
  G6_1_4->setText(qt(f.largeInterval));
  G6_2_1->setText(qt(f.concrete));
  G6_2_21->setText(qt(f.formworkOpening));
  G6_2_22->setText(qt(f.formworkConnection));
  G6_3_1->setText(qt(f.rebar));
}

// Matches on the object names set in the constructor, which must therefore equal the field names
// checkOverview6 reports. An unknown name gives nullptr, and storePage then leaves the focus where
// it is.
QWidget* Frm_G6::field(const std::string& name) const {
  for (QWidget* w : std::initializer_list<QWidget*>{Combo1, G6_1_2, G6_1_4, G6_2_1, G6_2_21, G6_2_22, G6_3_1})
    if (w->objectName() == qt(name)) return w;
  return nullptr;
}

bool Frm_G6::onLoad() { return fillPage(); }

void Frm_G6::embedInTabs() {
  embedded_ = true;
  Com_Close->hide();
}

bool Frm_G6::fillPage() {
  try {
    // Read before the list is built, since it decides which diameters are offered; without flags
    // it counts as false.
    international_ = host_.flags && host_.flags->IntlBarFlag;
    // Emptied first so that a repeated fill does not list the diameters twice.
    Combo1->clear();
    for (int d : header::jointDiameters(international_)) Combo1->addEntry(QString::number(d), d);
    setForm(header::readOverview6Form(ctx_.project, international_));
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

bool Frm_G6::queryClose(CloseReason) {
  // When saving is not allowed the page closes without checking or storing anything.
  if (!canSave()) return true;
  if (!storePage()) return false;
  hostWindow()->hide();
  return true;
}

bool Frm_G6::storePage() {
  // A box still holding the focus shows its text in the format first, as leaving it would.
  for (ui::TextBox* b : {G6_1_2, G6_1_4, G6_2_1, G6_2_21, G6_2_22, G6_3_1}) b->setFormattedText(b->text());
  const header::Overview6Form f = form();
  if (const auto refusal = header::checkOverview6(f)) {
    ui::messages().show({QStringLiteral("入力エラー"), qt(refusal->message), ui::Icon::Critical, ui::Buttons::Ok});
    if (QWidget* w = field(refusal->field)) w->setFocus();
    return false;
  }
  try {
    header::saveOverview6(ctx_.project, f, international_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);  // nothing written; the page keeps the edits
    return false;
  }
  return true;
}

// Gives back lock 6, which this class does not take itself, and resets the frame's buttons for the
// page.
void Frm_G6::onUnload() {
  ctx_.locks.Haita_Clear(kOverview6Lock);
  ctx_.buttons(kOverview6Code, 0);
}

void Frm_G6::onActivate() {
  // The callback is optional, so it is tested before the call.
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
