/*
 * Builds the settings dialog from a table: groups() lists the frames and their inputs, and the
 * constructor turns each entry with a column into a check box, combo box or text box kept in
 * inputs_ under that column's name. showInputs() and inputs() carry a HukashiSetting to and from
 * those widgets by the same names. shown_ holds the number the next store writes under, so
 * whatever changes the shown setting stores first and loads after. The methods that reach the
 * database catch its errors, show them and carry on with the dialog open.
 */
#include "estimator/takeoff/buildout/screens/form_a04.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::buildout::screens {

namespace {

// Each line of a frame: the input's column (none: a caption line alone), the caption before it,
// for an option the captions of its options in number order, a flag is a check box; the text
// after it, and whether it stands on the line before (after that line's input). The groups are
// the screen's frames.
struct Input {
  // Serves three times: as the widget's object name, as its key in inputs_ and as the column name
  // handed to HukashiSetting. A changed text therefore breaks the load and the store of that
  // value.
  const char* column;
  const char* caption;
  // The position counts from 0 and is the number stored, so options may only be added at the end;
  // a reordered list changes the meaning of settings already stored.
  std::vector<const char*> options;
  bool flag = false;
  const char* after = "";
  bool sameLine = false;
};
struct Group {
  const char* caption;
  std::vector<Input> inputs;
};

// The threshold of the main bars' count by width, repeated on the line of the wide beams' count.
constexpr const char* kWidthThreshold = "主筋真数梁巾";
// The constructor creates Label20 in front of this column's box. Without an entry of this name in
// groups() the label stays null, and showInputs() writes to it.
constexpr const char* kWideCount = "主筋真数大本数";

// Built once, on the first call. The order of the entries is the order on screen, and a sameLine
// entry joins the line of the entry just before it.
const std::vector<Group>& groups() {
  static const std::vector<Group> g = {
      {"主筋",
       {{"主筋名称", "鉄筋名称", {}},
        {"主筋径タイプ", "径", {"主筋径①と同径", "1ｻｲｽﾞ落としD16以上", "2ｻｲｽﾞ落としD16以上", "固定 Ｄ"}},
        {"主筋固定径", "固定 Ｄ", {}},
        {"主筋継手フラグ", "D19以上は圧接", {}, true},
        {"主筋定着", "・定着長さ →", {}},
        {"主筋継手長さ", "・継手長さ → Ｓ１", {}},
        {nullptr, "・長さ → ｺﾝｸﾘｰﾄ長", {}},
        {"主筋真数タイプ", "真数", {"固定", "梁巾", "ﾋﾟｯﾁ割"}},
        {"主筋真数固定本数", "固定", {}, false, "本"},
        {kWidthThreshold, "W <", {}},
        {"主筋真数小本数", "", {}, false, "本", true},
        {kWideCount, "W >=", {}, false, "本"},
        {"主筋真数ピッチ", "ﾋﾟｯﾁ", {}}}},
      {"スターラップ",
       {{"ＳＴ名称", "鉄筋名称", {}},
        {"ＳＴ径タイプ", "径", {"中央径と同径", "固定 Ｄ"}},
        {"ＳＴ固定径", "固定 Ｄ", {}},
        {"ＳＴ継手フラグ", "D19以上は圧接", {}, true},
        {"ＳＴ長さタイプ", "・長さ →", {"梁巾＋ﾌｶｼ厚ｘ2", "ﾌｶｼ厚", "ﾌｶｼ厚ｘ2", "d+ ㎜"}},
        {"ＳＴ長さ１", "", {}, false, "d+"},
        {"ＳＴ長さ２", "", {}, false, "㎜", true},
        {"ＳＴ定着", "・定着長さ →", {}},
        {"ＳＴ継手長さ", "・継手長さ → Ｓ１", {}},
        {"ＳＴ真数タイプ", "真数", {"中央ﾋﾟｯﾁと同ﾋﾟｯﾁ", "固定ﾋﾟｯﾁ"}},
        {"ＳＴ真数ピッチ", "固定ﾋﾟｯﾁ", {}}}},
      {"腹筋",
       {{"腹筋名称", "鉄筋名称", {}},
        {"腹筋径タイプ", "径", {"腹筋径①と同径", "固定 Ｄ"}},
        {"腹筋固定径", "固定 Ｄ", {}},
        {"腹筋継手フラグ", "D19以上は圧接", {}, true},
        {"腹筋定着", "・定着長さ →", {}},
        {"腹筋継手", "・継手長さ →", {}},
        {nullptr, "・長さ → ｺﾝｸﾘｰﾄ長", {}},
        {"腹筋真数タイプ", "真数", {"固定", "ﾋﾟｯﾁ割"}},
        {"腹筋真数固定本数", "固定", {}, false, "本(不要は0)"},
        {"腹筋真数ピッチ", "ﾋﾟｯﾁ", {}}}},
      {"鉄筋ﾃﾞｰﾀ作成条件", {{"最小フカシ厚", "最小ﾌｶｼ厚 =", {}, false, "㎜"}}},
  };
  return g;
}

// The boxes in the order Enter goes round them (Shift+Enter the other way).
constexpr const char* kEnterOrder[] = {"主筋名称", "主筋固定径", "主筋定着", "主筋継手長さ", "主筋真数固定本数", kWidthThreshold,
                                       "主筋真数小本数", kWideCount, "主筋真数ピッチ", "ＳＴ名称", "ＳＴ固定径", "ＳＴ長さ１",
                                       "ＳＴ長さ２", "ＳＴ定着", "ＳＴ継手長さ", "ＳＴ真数ピッチ", "腹筋名称", "腹筋固定径",
                                       "腹筋定着", "腹筋継手", "腹筋真数固定本数", "腹筋真数ピッチ", "最小フカシ厚"};

// Moves each digit from U+0030 on to the full-width block from U+FF10 on: 3 is U+0033 and becomes
// U+FF13, "３".
QString fullWidth(int n) {
  QString out;
  for (QChar c : QString::number(n)) out += QChar(c.unicode() - u'0' + 0xFF10);
  return out;
}

}  // namespace

Form_A04::Form_A04(platform::db::Connection& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName(QStringLiteral("Form_A04"));
  setWindowTitle(QStringLiteral("梁フカシ条件設定"));
  auto* body = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    SetteiBtn[std::size_t(i)] = new QPushButton(QStringLiteral("設定") + fullWidth(i + 1), this);
    top->addWidget(SetteiBtn[std::size_t(i)]);
    connect(SetteiBtn[std::size_t(i)], &QPushButton::clicked, this, [this, i] {
      // The store comes first because the load overwrites the inputs. When it fails the shown
      // setting stays, with everything typed still in the boxes.
      if (Save_Settei()) Load_Settei(i + 1);
    });
  }
  top->addSpacing(20);
  top->addWidget(new QLabel(QStringLiteral("現在の規定"), this));
  Lbl_Settei = new QLabel(this);
  Lbl_Settei->setObjectName(QStringLiteral("Lbl_Settei"));
  top->addWidget(Lbl_Settei);
  top->addStretch();
  body->addLayout(top);

  auto* frames = new QHBoxLayout;
  for (const Group& g : groups()) {
    auto* box = new QGroupBox(QString::fromUtf8(g.caption), this);
    auto* form = new QFormLayout(box);
    // Starts empty for each frame, so a line of one frame is never continued in the next.
    QHBoxLayout* line = nullptr;
    for (const Input& in : g.inputs) {
      // A caption line has no widget and no entry in inputs_, so it takes no part in loading or
      // storing.
      if (!in.column) {
        form->addRow(new QLabel(QString::fromUtf8(in.caption), box));
        continue;
      }
      QWidget* w = nullptr;
      if (in.flag) {
        w = new QCheckBox(QString::fromUtf8(in.caption), box);
      } else if (!in.options.empty()) {
        auto* combo = new QComboBox(box);
        for (const char* o : in.options) combo->addItem(QString::fromUtf8(o));
        w = combo;
      } else {
        w = new QLineEdit(box);
      }
      w->setObjectName(QString::fromUtf8(in.column));
      inputs_[in.column] = w;
      // An entry that joins the line before it gets no caption label: "主筋真数小本数" simply follows the
      // "W <" box and shows only its "本".
      if (!in.sameLine || !line) {
        line = new QHBoxLayout;
        // A check box carries its caption itself, so the label cell stays empty.
        if (in.flag) form->addRow(QString(), line);
        else form->addRow(new QLabel(QString::fromUtf8(in.caption), box), line);
      }
      // The string_view makes this a comparison of the text; two plain char pointers would be
      // compared by address.
      if (std::string_view(in.column) == kWideCount) {
        // "W >=" and the threshold typed into "W <", as it was when that box was left.
        Label20 = new QLabel(box);
        Label20->setObjectName(QStringLiteral("Label20"));
        line->addWidget(Label20);
      }
      line->addWidget(w, 1);
      if (*in.after) line->addWidget(new QLabel(QString::fromUtf8(in.after), box));
    }
    frames->addWidget(box, 0, Qt::AlignTop);
  }
  body->addLayout(frames);
  if (auto* threshold = qobject_cast<QLineEdit*>(input(kWidthThreshold)))
    connect(threshold, &QLineEdit::editingFinished, this, [this, threshold] { Label20->setText(threshold->text()); });
  // Each name in kEnterOrder must be a column of groups(): input() gives null for an unknown one,
  // and the loop below calls a method on every entry. Combo boxes and check boxes are not in the
  // list.
  std::vector<QWidget*> order;
  for (const char* column : kEnterOrder) order.push_back(input(column));
  ui::FocusRing::serveOrder(order);
  // Qt asks the filter installed last first, so this one sees Ctrl+Enter and Alt+Enter before any
  // filter that serveOrder() put on the box.
  for (QWidget* box : order) box->installEventFilter(this);

  auto* bottom = new QHBoxLayout;
  SetteiDefBtn = new QPushButton(QStringLiteral("黄色の設定を既定にする"), this);
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  bottom->addWidget(SetteiDefBtn);
  bottom->addStretch();
  bottom->addWidget(Command1);
  bottom->addWidget(CancelButton);
  body->addLayout(bottom);
  connect(SetteiDefBtn, &QPushButton::clicked, this, &Form_A04::makeDefault);
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (confirm()) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Enter belongs to the boxes: no button is pressed by it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false), b->setDefault(false);
  // Has to come last: it fills the widgets in inputs_, Label20 and Lbl_Settei and colours the
  // buttons, all of which must exist by now.
  Load_Settei(1);
}

QWidget* Form_A04::input(const std::string& column) const {
  const auto it = inputs_.find(column);
  return it == inputs_.end() ? nullptr : it->second;
}

// Turns every widget into text: a check box into "1" or "0", a combo box into its index, a text
// box into what was typed, unchecked. "2ｻｲｽﾞ落としD16以上" chosen under 主筋径タイプ gives "2".
HukashiSetting Form_A04::inputs() const {
  HukashiSetting s;
  for (const auto& [column, w] : inputs_) {
    if (auto* check = qobject_cast<QCheckBox*>(w)) s.set(column, check->isChecked() ? "1" : "0");
    else if (auto* combo = qobject_cast<QComboBox*>(w)) s.set(column, std::to_string(combo->currentIndex()));
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) s.set(column, edit->text().toStdString());
  }
  return s;
}

bool Form_A04::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<const QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Plain Enter and Shift+Enter do not match and go on to the base class. isWidgetType() is what
    // permits the static_cast below.
    if (enter && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && watched->isWidgetType()) {
      ui::FocusRing::move(static_cast<QWidget*>(watched), true);
      // Ends the event here; passed on, the key would also reach the box after the focus has
      // moved.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Form_A04::showInputs(const HukashiSetting& s) {
  for (const auto& [column, w] : inputs_) {
    // Read for every column, though text boxes use value() instead. A flag counts as set only at
    // exactly 1.
    const int option = s.option(column);
    if (auto* check = qobject_cast<QCheckBox*>(w)) check->setChecked(option == 1);
    // A value outside the options shows the first.
    else if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(option >= 0 && option < combo->count() ? option : 0);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(QString::fromStdString(s.value(column)));
  }
  // setText() does not emit editingFinished, so the label beside "W >=" has to be brought up to
  // date by hand after a load.
  if (auto* threshold = qobject_cast<QLineEdit*>(input(kWidthThreshold))) Label20->setText(threshold->text());
}

void Form_A04::Load_Settei(int n) {
  try {
    // Read anew on each load, which is how the name of the setting in force follows a change made
    // by makeDefault().
    Lbl_Settei->setText(QStringLiteral("設定") + fullWidth(defaultSettingNumber(project_)));
    if (const std::optional<HukashiSetting> s = buildout::Load_Settei(project_, n)) showInputs(*s);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // Setting n has the button at index n - 1: for n = 3 the button at index 2 turns yellow, and the
  // empty style takes the colour off the others.
  for (int i = 0; i < 4; ++i)
    SetteiBtn[std::size_t(i)]->setStyleSheet(i + 1 == n ? QStringLiteral("background-color: rgb(255, 255, 0);") : QString());
  shown_ = n;
}

bool Form_A04::Save_Settei() {
  try {
    // The namespace is needed: inside the class the bare name finds this member, not the function
    // that stores.
    buildout::Save_Settei(project_, shown_, inputs());
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

bool Form_A04::confirm() {
  if (const std::optional<SettingRefusal> refusal = checkSetting(inputs())) {
    ui::messages().show({QString(), QString::fromStdString(refusal->message), ui::Icon::Critical, ui::Buttons::Ok});
    // The refusal names its column, which is also the key of the widget. A column without an input
    // leaves the focus where it is.
    if (QWidget* w = input(refusal->column)) w->setFocus();
    return false;
  }
  return Save_Settei();
}

bool Form_A04::makeDefault() {
  // Two separate stores. If the second fails, the values of the first stay stored and only the
  // setting in force is unchanged.
  if (!Save_Settei()) return false;
  try {
    setDefaultSetting(project_, shown_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  Load_Settei(shown_);
  return true;
}

// The form lives inside the callback, so it is gone when run() has finished with it. The result of
// exec() is not used, since the form stores everything itself.
void showHukashiSettings(platform::db::Connection& project, QWidget* parent) {
  ui::dialogs().run<int>(QStringLiteral("Form_A04"), [&] {
    Form_A04 form(project, parent);
    return form.exec();
  });
}

}  // namespace estimator::takeoff::buildout::screens
