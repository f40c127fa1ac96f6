/*
 * Shows one record of build-out conditions as text boxes, option groups and check boxes, and
 * writes it back on OK. The constructor registers each input under its column name in boxes_,
 * options_ or checks_, and showSetting and inputs walk these maps, so a new input needs only its
 * registration and a place in the layout to be loaded and saved. OK gathers the inputs, has them
 * checked, writes them and closes only when all of that succeeded; cancel closes without writing.
 * Loading and saving each open a connection of their own, so none is held while the user types.
 */
#include "estimator/masters/screens/beam_buildout_master_screen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using takeoff::buildout::HukashiSetting;

namespace {

// Characters a box accepts. The star lets each pattern match empty text as well, so a box can be
// cleared; whether a blank is allowed is left to checkSetting.
const QString kDigits = QStringLiteral("[0-9]*");
// Capitals only: a lower-case letter is refused, not converted.
const QString kCodes = QStringLiteral("[0-9A-Z]*");
// Printable ASCII and the half-width katakana block.
const QString kHalfWidth = QStringLiteral("[\\x{20}-\\x{7E}\\x{FF61}-\\x{FF9F}]*");

QLabel* label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

// Registers the box under its column, which has to be unique among the boxes: a second one with
// the same name would replace the first in the map, and the first would no longer be loaded or
// saved.
QLineEdit* BeamBuildOutMasterScreen::addBox(const char* name, const char* column, int length, const QString& accepted) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromUtf8(name));
  e->setMaxLength(length);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(accepted), e));
  // Room for two digits more than the limit plus 12 pixels: a box of 3 is five digits wide plus
  // 12.
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 2) + 12);
  boxes_[column] = e;
  return e;
}

std::vector<QRadioButton*>& BeamBuildOutMasterScreen::addOptions(const char* name, const char* column, std::vector<const char*> captions) {
  auto* group = new QButtonGroup(this);
  // The constructor holds on to these references while it adds further groups, so options_ has to
  // be a container whose elements stay in place when it grows.
  std::vector<QRadioButton*>& buttons = options_[column];
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(captions[i]), this);
    b->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i));
    // The position in the caption list is the value stored for the column, so reordering captions
    // changes the meaning of saved records. In 主筋真数タイプ, ﾋﾟｯﾁ割 is the third caption and is stored
    // as 2.
    group->addButton(b, int(i));
    buttons.push_back(b);
  }
  // An exclusive group with one button checked keeps one checked, so inputs() finds a value for
  // each group. The caption list must not be empty, as front() needs a button.
  buttons.front()->setChecked(true);
  return buttons;
}

QCheckBox* BeamBuildOutMasterScreen::addCheck(const char* name, const char* column) {
  auto* c = new QCheckBox(QStringLiteral("D19以上は圧接"), this);
  c->setObjectName(QString::fromUtf8(name));
  checks_[column] = c;
  return c;
}

BeamBuildOutMasterScreen::BeamBuildOutMasterScreen(standards::screens::MasterConnections masters, QWidget* parent)
    : ui::Screen(QStringLiteral("Form_M02"), parent), masters_(std::move(masters)) {
  setWindowTitle(QStringLiteral("梁フカシ条件設定"));
  // The boxes, in the order Enter runs along them.
  QLineEdit* t1 = addBox("imText1", "主筋名称", 3, kHalfWidth);
  QLineEdit* t2 = addBox("imText2", "主筋固定径", 2, kDigits);
  QLineEdit* t3 = addBox("imText3", "主筋定着", 3, kCodes);
  QLineEdit* t4 = addBox("imText4", "主筋真数固定本数", 2, kDigits);
  QLineEdit* t5 = addBox("imText5", "主筋真数梁巾", 4, kDigits);
  QLineEdit* t7 = addBox("imText7", "主筋真数小本数", 2, kDigits);
  QLineEdit* t8 = addBox("imText8", "主筋真数大本数", 2, kDigits);
  QLineEdit* t9 = addBox("imText9", "主筋真数ピッチ", 3, kDigits);
  QLineEdit* t10 = addBox("imText10", "ＳＴ名称", 3, kHalfWidth);
  QLineEdit* t11 = addBox("imText11", "ＳＴ固定径", 2, kDigits);
  QLineEdit* t12 = addBox("imText12", "ＳＴ定着", 3, kCodes);
  QLineEdit* t13 = addBox("imText13", "ＳＴ真数ピッチ", 3, kDigits);
  QLineEdit* t14 = addBox("imText14", "腹筋名称", 3, kHalfWidth);
  QLineEdit* t15 = addBox("imText15", "腹筋固定径", 2, kDigits);
  QLineEdit* t16 = addBox("imText16", "腹筋定着", 3, kCodes);
  QLineEdit* t6 = addBox("imText6", "腹筋継手", 3, kCodes);
  QLineEdit* t17 = addBox("imText17", "腹筋真数固定本数", 2, kDigits);
  QLineEdit* t18 = addBox("imText18", "腹筋真数ピッチ", 3, kDigits);
  QLineEdit* t19 = addBox("imText19", "最小フカシ厚", 4, kDigits);
  // The order follows the frames, not the numbers in the names: imText6, the lap of the web bars,
  // comes between imText16 and imText17.
  ui::FocusRing::serveOrder({t1, t2, t3, t4, t5, t7, t8, t9, t10, t11, t12, t13, t14, t15, t16, t6, t17, t18, t19});
  auto& o1 = addOptions("Option1", "主筋径タイプ", {"主筋径①と同径", "1ｻｲｽﾞ落としD16以上", "2ｻｲｽﾞ落としD16以上", "固定 Ｄ"});
  auto& o2 = addOptions("Option2", "主筋真数タイプ", {"固定", "梁巾", "ﾋﾟｯﾁ割"});
  auto& o3 = addOptions("Option3", "ＳＴ径タイプ", {"中央径と同径", "固定 Ｄ"});
  auto& o4 = addOptions("Option4", "ＳＴ長さタイプ", {"梁巾＋ﾌｶｼ厚ｘ2", "ﾌｶｼ厚", "ﾌｶｼ厚ｘ2"});
  auto& o5 = addOptions("Option5", "ＳＴ真数タイプ", {"中央ﾋﾟｯﾁと同ﾋﾟｯﾁ", "固定ﾋﾟｯﾁ"});
  auto& o6 = addOptions("Option6", "腹筋径タイプ", {"腹筋径①と同径", "固定 Ｄ"});
  auto& o7 = addOptions("Option7", "腹筋真数タイプ", {"固定", "ﾋﾟｯﾁ割"});
  QCheckBox* c1 = addCheck("Check1", "主筋継手フラグ");
  QCheckBox* c2 = addCheck("Check2", "ＳＴ継手フラグ");
  QCheckBox* c3 = addCheck("Check3", "腹筋継手フラグ");
  // Repeats the beam width limit typed in imText5, so that both rows of the rule show it: with 400
  // typed they read W < 400 and W >= 400.
  Label20 = new QLabel(this);
  Label20->setObjectName(QStringLiteral("Label20"));
  Label20->setMinimumWidth(t5->width());
  Label20->setFrameShape(QFrame::Panel);
  Label20->setFrameShadow(QFrame::Sunken);

  auto frame = [this](const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), this);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(4, 1);
    return std::pair{box, grid};
  };
  // A row of a frame: its caption, then widgets from column 1.
  auto row = [](QGridLayout* g, const char* caption, std::vector<QWidget*> ws) {
    // Read once before anything is added: the caption itself makes the grid grow, and a later
    // rowCount() would put the widgets one row below it.
    const int r = g->rowCount();
    if (caption) g->addWidget(label(caption, g->parentWidget()), r, 0);
    int c = 1;
    for (QWidget* w : ws) g->addWidget(w, r, c++);
  };
  auto [least, lg] = frame("鉄筋ﾃﾞｰﾀ作成条件");
  row(lg, "最小ﾌｶｼ厚 =", {t19, label("㎜", least)});

  auto [mainBox, mg] = frame("主筋");
  row(mg, "鉄筋名称", {t1});
  row(mg, "径", {o1[0]});
  for (int i = 1; i < 3; ++i) row(mg, nullptr, {o1[std::size_t(i)]});
  // A box for a fixed value shares the row of the option it belongs to.
  row(mg, nullptr, {o1[3], t2});
  row(mg, "真数", {o2[0], t4, label("本", mainBox)});
  row(mg, nullptr, {o2[1]});
  row(mg, nullptr, {label("W <", mainBox), t5, label("…", mainBox), t7, label("本", mainBox)});
  row(mg, nullptr, {label("W >=", mainBox), Label20, label("…", mainBox), t8, label("本", mainBox)});
  row(mg, nullptr, {o2[2], t9});
  row(mg, "鉄筋", {c1});
  row(mg, nullptr, {label("・定着長さ →", mainBox), t3});
  row(mg, nullptr, {label("・継手長さ → Ｓ１", mainBox)});
  row(mg, nullptr, {label("・長さ → ｺﾝｸﾘｰﾄ長", mainBox)});

  auto [stBox, sg] = frame("スターラップ");
  row(sg, "鉄筋名称", {t10});
  row(sg, "径", {o3[0]});
  row(sg, nullptr, {o3[1], t11});
  row(sg, "鉄筋", {label("・長さ →", stBox)});
  for (QRadioButton* b : o4) row(sg, nullptr, {b});
  row(sg, nullptr, {c2});
  row(sg, nullptr, {label("・定着長さ →", stBox), t12});
  row(sg, nullptr, {label("・継手長さ → Ｓ１", stBox)});
  row(sg, "真数", {o5[0]});
  row(sg, nullptr, {o5[1], t13});

  auto [webBox, wg] = frame("腹筋");
  row(wg, "鉄筋名称", {t14});
  row(wg, "径", {o6[0]});
  row(wg, nullptr, {o6[1], t15});
  row(wg, "真数", {o7[0], t17, label("本(不要は0)", webBox)});
  row(wg, nullptr, {o7[1], t18});
  row(wg, "鉄筋", {c3});
  row(wg, nullptr, {label("・定着長さ →", webBox), t16});
  row(wg, nullptr, {label("・継手長さ →", webBox), t6});
  row(wg, nullptr, {label("・長さ → ｺﾝｸﾘｰﾄ長", webBox)});

  // Gives the spare height to an empty row below the last one, so the rows stay together at the
  // top although the three frames differ in length.
  for (QGridLayout* g : {mg, sg, wg}) g->setRowStretch(g->rowCount(), 1);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {Command1, Command2}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(96);
  }
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(least);
  head->addStretch(1);
  layout->addLayout(head);
  auto* frames = new QHBoxLayout;
  for (QGroupBox* b : {mainBox, stBox, webBox}) frames->addWidget(b);
  layout->addLayout(frames, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Command1);
  bottom->addWidget(Command2);
  layout->addLayout(bottom);

  // Follows the user's input when Enter is pressed or the box is left. Setting the text from code
  // does not send this signal, so showSetting fills the label itself.
  connect(t5, &QLineEdit::editingFinished, this, [this, t5] { Label20->setText(t5->text()); });
  // After a refusal or a failed write the screen stays open with its input.
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (ok()) requestClose(CloseReason::Code);
  });
  connect(Command2, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

BeamBuildOutMasterScreen::~BeamBuildOutMasterScreen() = default;

// Null for a column that has no text box; ok() relies on this when a refusal names another kind of
// input.
QLineEdit* BeamBuildOutMasterScreen::box(const std::string& column) const {
  const auto it = boxes_.find(column);
  return it == boxes_.end() ? nullptr : it->second;
}

// Null for an unknown column and for an index outside the group.
QRadioButton* BeamBuildOutMasterScreen::option(const std::string& column, int index) const {
  const auto it = options_.find(column);
  return it == options_.end() || index < 0 || index >= int(it->second.size()) ? nullptr : it->second[std::size_t(index)];
}

QCheckBox* BeamBuildOutMasterScreen::check(const std::string& column) const {
  const auto it = checks_.find(column);
  return it == checks_.end() ? nullptr : it->second;
}

// Builds the record from the widgets alone, all values as text: a box's text as typed, blank
// included, a group's checked position and 1 or 0 for a check box.
HukashiSetting BeamBuildOutMasterScreen::inputs() const {
  HukashiSetting s;
  for (const auto& [column, e] : boxes_) s.set(column, e->text().toStdString());
  for (const auto& [column, buttons] : options_)
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) s.set(column, std::to_string(i));
  for (const auto& [column, c] : checks_) s.set(column, c->isChecked() ? "1" : "0");
  return s;
}

void BeamBuildOutMasterScreen::showSetting(const HukashiSetting& s) {
  // Trimmed because surrounding blanks in a stored value would use up the box's maximum length, at
  // which setText cuts the text.
  for (const auto& [column, e] : boxes_) e->setText(QString::fromStdString(s.value(column)).trimmed());
  // A number outside a group's buttons selects its first.
  for (const auto& [column, buttons] : options_) {
    const int n = s.option(column);
    // For a group of three, 2 selects the third button, while 3, 0 or a negative number selects
    // the first. Checking one button clears the others through the group.
    buttons[n > 0 && n < int(buttons.size()) ? std::size_t(n) : 0]->setChecked(true);
  }
  // Any value but 1 shows as unchecked.
  for (const auto& [column, c] : checks_) c->setChecked(s.option(column) == 1);
  Label20->setText(box("主筋真数梁巾")->text());
}

bool BeamBuildOutMasterScreen::onLoad() {
  try {
    platform::db::Connection master = masters_.standards();
    // Without a stored record the screen still opens, in the state the constructor left: empty
    // boxes, the first option of each group and no checks.
    if (const auto s = readMasterBuildOut(master)) showSetting(*s);
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  return true;
}

bool BeamBuildOutMasterScreen::ok() {
  const HukashiSetting s = inputs();
  // Checked before a connection is opened, so a refused input never reaches the master.
  if (const auto refusal = takeoff::buildout::checkSetting(s)) {
    ui::messages().show({QString(), QString::fromStdString(refusal->message), ui::Icon::Critical});
    // The focus moves to the box at fault; if the refusal names an option group or a check box, it
    // stays where it is.
    if (QLineEdit* e = box(refusal->column)) e->setFocus();
    return false;
  }
  try {
    platform::db::Connection master = masters_.standards();
    // The whole record is handed over, not just the changed values. An exception is shown and
    // gives false, which keeps the screen open for another try.
    saveMasterBuildOut(master, s);
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    return false;
  }
  return true;
}

}  // namespace estimator::masters::screens
