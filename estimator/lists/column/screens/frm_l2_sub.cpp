#include "estimator/lists/column/screens/frm_l2_sub.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "estimator/standards/drawing/section_painter.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/standards/screens/hoop_pickers.h"
#include "ui/grid/grid.h"
#include "ui/input/listed_combo.h"
#include "ui/input/number_combo.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/input/typed_commit.h"
#include "ui/services/message_service.h"
#include "ui/widgets/scrolled_page.h"

namespace estimator::lists::column::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;
namespace drawing = standards::drawing;
using standards::PictureFace;
using standards::SectionPicture;
using standards::mainBarCount;
using standards::sectionPicture;

// The captions of the dialog's fields, by column.
QString captionOf(std::string_view column) {
  static const std::pair<std::string_view, std::string_view> own[] = {
      {"記号", "記号"}, {"階１", "階(1)"}, {"階２", "階(2)"}, {"コンクリート強度", "コンクリート強度"}, {"型枠種別", "型枠"},
      {"形状コード", "形状"}, {"断面短辺", "断面寸法 Ｘ"}, {"断面長辺", "Ｙ"}, {"柱種別", "柱種別"}, {"集計部位", "集計部位"}};
  for (const auto& [c, caption] : own)
    if (column == c) return qt(caption);
  return qt(column);
}

// What the dialog shows beside a field: the heading of the group it opens (none: it is in the
// group of the field before it, or in none) and its own label within the group.
struct FieldLabel {
  std::string_view heading;
  std::string_view label;
};

FieldLabel fieldLabel(std::string_view column) {
  const auto has = [column](std::string_view part) { return column.find(part) != std::string_view::npos; };
  const auto ends = [column](std::string_view tail) {
    return column.size() >= tail.size() && column.substr(column.size() - tail.size()) == tail;
  };
  // The bar's own part: what it is of the group's bar.
  const auto what = [&]() -> std::string_view {
    if (ends("材種") || ends("材種_中子")) return "材種";
    if (ends("径") || ends("径_中子")) return "径";
    if (ends("本数")) return "本数";
    if (ends("長さ") || ends("長さ_中子")) return "長さ";
    if (ends("ピッチ")) return "ピッチ";
    if (ends("タイプ")) return "タイプ";
    if (ends("溶接")) return "溶接個所";
    if (ends("指示")) return "指示";
    return column;
  };
  struct Group {
    std::string_view prefix, heading;
  };
  static const Group groups[] = {{"主筋", "主筋"},           {"径違い１", "径違い①"},     {"径違い２", "径違い②"},
                                 {"補強１", "補強筋①"},      {"補強２", "補強筋②"},      {"フープ一般", "フープ筋(一般)"},
                                 {"フープ仕口", "フープ筋(仕口)"}, {"ダイヤ", "ダイヤフープ筋"}, {"Ｓサブ", "スパイラルサブフープ筋"},
                                 {"拘束筋", "拘束筋"}};
  if (column == "断面短辺") return {"断面寸法 Ｘ ｘ Ｙ", "Ｘ"};
  if (column == "断面長辺") return {"", "Ｙ"};
  for (const Group& g : groups) {
    if (column.substr(0, std::min(column.size(), g.prefix.size())) != g.prefix) continue;
    const bool first = column == "主筋１材種" || ends("１下材種") || ends("２下材種") || ends("指示") || ends("タイプ") ||
                       column == "拘束筋材種";
    const std::string_view heading = first ? g.heading : std::string_view();
    if (g.prefix == "主筋") {
      static const std::string_view own[3][3] = {{"① 材種", "① 径", "① 本数"}, {"② 材種", "② 径", "② 本数"}, {"③ 材種", "③ 径", "③ 本数"}};
      const int n = has("１") ? 0 : has("２") ? 1 : 2;
      const int k = ends("材種") ? 0 : ends("径") ? 1 : 2;
      return {heading, own[n][k]};
    }
    if (has("径違い")) {
      static const std::string_view lower[] = {"下 材種", "下 径"}, upper[] = {"上 材種", "上 径"};
      if (has("下")) return {heading, lower[ends("径") ? 1 : 0]};
      if (has("上")) return {heading, upper[ends("径") ? 1 : 0]};
      return {heading, "本数"};
    }
    if (g.prefix == "フープ一般" || g.prefix == "フープ仕口") {
      if (ends("_中子")) {
        static const std::string_view inner[] = {"中子 材種", "中子 径", "中子 長さ"};
        return {heading, inner[ends("材種_中子") ? 0 : ends("径_中子") ? 1 : 2]};
      }
      static const std::string_view outer[] = {"外周 材種", "外周 径", "外周 長さ"};
      if (ends("材種")) return {heading, outer[0]};
      if (ends("径")) return {heading, outer[1]};
      if (ends("長さ")) return {heading, outer[2]};
    }
    return {heading, what()};
  }
  static const std::pair<std::string_view, std::string_view> own[] = {
      {"階１", "階(1)"}, {"階２", "階(2)"}, {"型枠種別", "型枠"}, {"形状コード", "形状"}};
  for (const auto& [c, label] : own)
    if (column == c) return {"", label};
  return {"", column};
}

common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L2_Sub");
  s.caption = QStringLiteral("柱リストサブ");
  s.rowsPerMark = 2;
  s.written = {{0, 3, 105}, {1, 3, 104}};
  s.markControl = "記号";  // focused after a move
  s.enterOrder = dialogEnterOrder();
  return s;
}

// The boxes' colours group them: the mark, storeys, section and main bars' diameters and counts
// plain; the hoop types cyan; the extra bars, the spiral sub-hoop's sizes, the welding places and
// the reference light green; every other box light grey.
QColor boxColour(std::string_view column, bool typeBox) {
  if (typeBox) return QColor(0, 255, 255);
  const auto has = [column](std::string_view part) { return column.find(part) != std::string_view::npos; };
  if (column == "記号" || column == "階１" || column == "階２" || column == "断面短辺" || column == "断面長辺" ||
      (has("主筋") && (has("径") || has("本数"))))
    return QColor(Qt::white);
  if (has("径違い") || has("補強") || has("拘束筋") || has("溶接") || column == kReferenceControl ||
      column == "Ｓサブ径" || column == "Ｓサブピッチ" || column == "Ｓサブ長さ")
    return QColor(192, 255, 192);
  return QColor(224, 224, 224);
}

void paintBox(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colour);
  w->setPalette(p);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->setPalette(p);
}

}  // namespace

// The dialog's section, the dialog face of the picture model.
class SectionWidget : public QWidget {
 public:
  explicit SectionWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("section"));
    setFixedSize(170, 192);  // the section, and the column type's badge under it
  }
  SectionPicture picture;
  int columnType = -1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    drawing::paintSection(p, picture, QPointF(3780 - 15 * drawing::kTwipsPerPixel, 1215 - 10 * drawing::kTwipsPerPixel),
                          columnType);
    drawing::paintColumnTypeBadge(p, QRect(4, 174, width() - 8, 17), columnType, Qt::AlignRight | Qt::AlignVCenter);
  }
};

Frm_L2_Sub::Frm_L2_Sub(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(p);
    setAutoFillBackground(true);
  }
  auto* whole = new QVBoxLayout(this);
  // The buttons in their row at the top; under them the fields, which scroll on a screen too
  // small for them, beside the section.
  auto* buttons = new QHBoxLayout;
  whole->addLayout(buttons);
  auto* body = new QHBoxLayout;
  whole->addLayout(body, 1);
  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  int at = 0;
  // Four columns of fields and their groups' headings, as low as a 1366 x 768 screen holds.
  const int perColumn = 22;
  grid->setVerticalSpacing(2);
  for (const FormField& f : markFormFields()) {
    QWidget* w = nullptr;
    if (f.list == FormList::None) {
      auto* e = new QLineEdit(this);
      e->setMaxLength(f.typeBox ? 1 : fieldWidth(f.column));
      if (f.typeBox) e->setReadOnly(true);  // chosen in the picker
      e->installEventFilter(this);
      connect(e, &QLineEdit::textChanged, this, &Frm_L2_Sub::redraw);
      w = e;
    } else {
      auto* c = new QComboBox(this);
      c->setEditable(true);
      if (f.list == FormList::Count || f.list == FormList::Diameter) ui::keepTypedNumbers(*c);
      // The keyboard's keys reach the combo, which hands them to its line editor past that
      // editor's filters; an input method's text goes to the editor: both are watched.
      c->installEventFilter(this);
      c->lineEdit()->installEventFilter(this);
      watched_[c->lineEdit()] = std::string(f.column);
      if (f.list == FormList::Count || f.list == FormList::Diameter)
        ui::holdToEntries(*c, ui::ListedBy::Number, captionOf(f.column));
      else if (f.list == FormList::Concrete || f.list == FormList::Formwork || f.list == FormList::Grade)
        ui::holdToEntries(*c, ui::ListedBy::Code, captionOf(f.column));
      if (f.list == FormList::ColumnKind)
        // A second character typed empties the box: the kind is one digit.
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString& t) {
          if (t.size() > 1) c->setEditText(QString());
        });
      connect(c, &QComboBox::currentTextChanged, this, &Frm_L2_Sub::redraw);
      // A value chosen from the list takes the place of the default shown beside the box.
      connect(c, &QComboBox::activated, this, [this, column = std::string(f.column)] {
        if (QLabel* p = defaultPanel(column)) p->hide();
      });
      w = c;
    }
    w->setObjectName(qt(f.column));
    paintBox(w, boxColour(f.column, f.typeBox));
    watched_[w] = std::string(f.column);
    w->setMaximumWidth(f.list == FormList::None ? 70 : 130);
    addControl(std::string(f.column), w);
    const FieldLabel label = fieldLabel(f.column);
    if (!label.heading.empty()) {
      // A group's heading over its fields, never the last line of a column.
      if (at % perColumn == perColumn - 1) ++at;
      auto* heading = new QLabel(qt(label.heading), this);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      grid->addWidget(heading, at % perColumn, 3 * (at / perColumn), 1, 2);
      if (f.column == "断面短辺") grid->addWidget(new QLabel(QStringLiteral("mm"), this), at % perColumn, 3 * (at / perColumn) + 2);
      ++at;
    }
    auto* caption = new QLabel(qt(label.label), this);
    caption->setObjectName(qt(f.column) + QStringLiteral("_caption"));
    grid->addWidget(caption, at % perColumn, 3 * (at / perColumn));
    grid->addWidget(w, at % perColumn, 3 * (at / perColumn) + 1);
    // The panel of the value that applies while the field is blank ("基準値表示").
    auto* panel = new QLabel(this);
    panel->setObjectName(qt(f.column) + QStringLiteral("_default"));
    panel->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; color: #000080; }"));
    panel->hide();
    addPanel(std::string(f.column), panel);
    panelOf_[panel] = std::string(f.column);
    panel->installEventFilter(this);
    grid->addWidget(panel, at % perColumn, 3 * (at / perColumn) + 2);
    ++at;
  }
  body->addWidget(ui::scrolledPage(fields, this, ui::PageHint::WholePage), 1);
  auto* side = new QVBoxLayout;
  side->addWidget(SeqLabel);
  section_ = new SectionWidget(this);
  side->addWidget(section_);
  side->addWidget(new QLabel(QStringLiteral("参照記号･階"), this));
  Combo3 = new QComboBox(this);
  Combo3->setObjectName(QStringLiteral("Combo3"));
  Combo3->setEditable(true);
  paintBox(Combo3, boxColour(kReferenceControl, false));
  side->addWidget(Combo3);
  chkSignOnly = new QCheckBox(QStringLiteral("記号のみ印刷"), this);
  side->addWidget(chkSignOnly);
  // The reference and the print check stand in the Enter order too.
  for (auto [name, w] : {std::pair<std::string_view, QWidget*>{kReferenceControl, Combo3}, {kPrintMarkControl, chkSignOnly}}) {
    addControl(std::string(name), w);
    watched_[w] = std::string(name);
    w->installEventFilter(this);
  }
  watched_[Combo3->lineEdit()] = std::string(kReferenceControl);
  Combo3->lineEdit()->installEventFilter(this);
  side->addStretch();
  Close = Command1;
  // The buttons take the focus when clicked, as the dialog's boxes leave it.
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) b->setFocusPolicy(Qt::StrongFocus);
  for (QPushButton* b : {Close, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  body->addLayout(side);
  fillLists();
  Get_Ssp();
  // Opens showing every field; the window fitting makes it smaller only where the screen is.
  ensurePolished();
  resize(sizeHint());
}

void Frm_L2_Sub::setText(std::string_view column, const QString& value) {
  QWidget* w = control(column);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(value);
    return;
  }
  // A code picks the entry that begins with it; a code the project has not selected shows bare.
  // The shape is round for "R" in either case, else rectangular.
  common::screens::setComboCode(qobject_cast<QComboBox*>(w), column == "形状コード" ? qt(shapeEntryOf(s8(value))) : value);
}

void Frm_L2_Sub::fillLists() {
  const auto add = [this](FormList list, const QStringList& entries) {
    for (const FormField& f : markFormFields())
      if (f.list == list)
        if (auto* c = qobject_cast<QComboBox*>(control(f.column))) c->addItems(entries);
  };
  const common::screens::ProjectLists lists = common::screens::readProjectLists(context());
  add(FormList::Concrete, lists.concretes);
  add(FormList::Formwork, lists.formworks);
  add(FormList::Grade, lists.grades);
  QStringList shapes;
  for (const std::string& e : shapeEntries()) shapes << qt(e);
  add(FormList::Shape, shapes);
  QStringList kinds;
  for (const std::string& e : columnKindEntries()) kinds << qt(e);
  add(FormList::ColumnKind, kinds);
  add(FormList::Count, lists.counts);
  add(FormList::Diameter, lists.diameters);
  QStringList instructions;
  for (const std::string& e : instructionEntries()) instructions << qt(e);
  add(FormList::Instruction, instructions);
  QStringList welding{QString()};
  for (int n = 1; n <= 9; ++n) welding << QString::number(n);
  add(FormList::Welding, welding);
  refillStoreys();
  add(FormList::Element, lists.elements);
}

void Frm_L2_Sub::refillStoreys() {
  const QStringList storeys = common::screens::readStoreys(context());
  for (const FormField& f : markFormFields()) {
    if (f.list != FormList::Storey) continue;
    auto* c = qobject_cast<QComboBox*>(control(f.column));
    if (!c) continue;
    const QString kept = c->currentText().left(2);
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(storeys);
    c->setCurrentIndex(-1);
    c->setEditText(kept);
  }
}

void Frm_L2_Sub::readMark(const std::vector<std::u32string>& lines) {
  const MarkForm form = readMarkForm(lines[0], lines[1]);
  SeqLabel->setText(QStringLiteral("SEQ ") + qt(form.seq));
  for (const auto& [column, value] : form.texts) setText(column, qt(value));
  // The reference: the marks with a section of their own.
  ui::Grid& ss = *sheet()->SS;
  std::vector<std::u32string> rows;
  for (int row = 1; row <= ss.rowCount(); ++row) rows.push_back(sheet()->sheet()->layout().rowImage(ss, row).toStdU32String());
  Combo3->clear();
  int chosen = 0, i = 0;
  for (const std::string& e : referenceList(rows)) {
    Combo3->addItem(qt(e));
    if (i > 0 && e == form.reference) chosen = i;
    ++i;
  }
  Combo3->setCurrentIndex(chosen);
  if (Combo3->currentText().trimmed().isEmpty()) Combo3->setCurrentText(qt(form.reference));
  chkSignOnly->setChecked(form.printMark);
  read_ = this->form();
}

MarkForm Frm_L2_Sub::form() const {
  MarkForm form;
  for (const FormField& f : markFormFields()) form.texts.emplace(std::string(f.column), s8(text(f.column)));
  return form;
}

bool Frm_L2_Sub::writeMark(std::vector<std::u32string>& lines) {
  MarkForm f = form();
  f.reference = s8(Combo3->currentText());
  f.printMark = chkSignOnly->isChecked();
  // A value the field cannot hold is refused, never stored cut; a diameter or count holds its
  // number alone (a pasted "D22" says to type 22).
  for (const FormField& field : markFormFields()) {
    if (field.list != FormList::Count && field.list != FormList::Diameter) continue;
    const auto it = f.texts.find(field.column);
    if (it == f.texts.end() || !common::notANumber(it->second)) continue;
    // A stored value the user has not touched goes back as it was (the checks report it).
    if (const auto was = read_.texts.find(field.column); was != read_.texts.end() && was->second == it->second) continue;
    ui::refuse(qt(common::numberFieldText(s8(captionOf(field.column)), field.list == FormList::Diameter)));
    if (QWidget* w = control(field.column)) w->setFocus();
    return false;
  }
  if (const std::optional<OverlongField> over = overlongField(f)) {
    ui::refuse(QStringLiteral("「%1」は %2 文字までしか入力できません。").arg(captionOf(over->column)).arg(over->width));
    if (QWidget* w = control(over->column)) w->setFocus();
    return false;
  }
  writeMarkForm(f, lines[0], lines[1]);
  return true;
}

std::vector<std::pair<std::string, std::string>> Frm_L2_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::ColumnStandardDefaults standards;
  try {
    standards = common::DefRead_Hashira(context().project);
  } catch (const std::exception&) {
  }
  std::vector<std::pair<std::string, std::string>> shown;
  for (const auto& [column, value] : markDefaults(form(), tables, standards)) shown.emplace_back(column, value);
  return shown;
}

const SectionPicture& Frm_L2_Sub::picture() const { return section_->picture; }

void Frm_L2_Sub::redraw() {
  if (!section_) return;
  const auto t = [this](std::string_view c) { return s8(text(c)); };
  const int count = mainBarCount(t("主筋１本数"), t("主筋２本数"), t("主筋３本数"));
  const QString shape = text("形状コード");
  section_->picture = sectionPicture(PictureFace::Dialog, count, shape.startsWith(QLatin1Char('R'), Qt::CaseInsensitive),
                                     t("フープ一般タイプ"));
  section_->picture.outlineWidth = 3;  // the full-size pictures draw the column bolder than the cards
  bool ok = false;
  const int kind = text("柱種別").left(1).toInt(&ok);
  section_->columnType = ok ? kind : -1;
  section_->update();
}

void Frm_L2_Sub::pickType(std::string_view column) {
  using standards::HoopKind;
  const HoopKind kind = column == "ダイヤタイプ" ? HoopKind::Diamond : column == "Ｓサブタイプ" ? HoopKind::SubHoop : HoopKind::Hoop;
  if (const std::optional<QChar> letter = standards::screens::pickHoopType(kind, this, {}, false, QColor(Qt::white)))
    setText(column, QString(*letter));
}

bool Frm_L2_Sub::eventFilter(QObject* watched, QEvent* event) {
  // A hoop pitch's panel clicked gives way to its box; a hoop type's, double-clicked, opens the
  // picker and gives way once the box holds a letter.
  if (const auto panel = panelOf_.find(watched); panel != panelOf_.end()) {
    const std::string& column = panel->second;
    auto* label = static_cast<QLabel*>(watched);
    const bool pitch = column == "フープ一般ピッチ" || column == "フープ仕口ピッチ" || column == "ダイヤピッチ";
    bool typeBox = false;
    for (const FormField& f : markFormFields())
      if (f.column == column) typeBox = f.typeBox;
    if (pitch && event->type() == QEvent::MouseButtonPress) {
      label->hide();
      if (QWidget* w = control(column)) w->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (typeBox && event->type() == QEvent::MouseButtonDblClick) {
      pickType(column);
      if (!text(column).trimmed().isEmpty()) label->hide();
      return true;
    }
    return MarkDialog::eventFilter(watched, event);
  }
  const auto named = watched_.find(watched);
  const std::string column = named == watched_.end() ? std::string() : named->second;
  // The number field watched (its combo or the combo's editor), if any.
  const FormField* number = nullptr;
  for (const FormField& f : markFormFields())
    if ((f.list == FormList::Count || f.list == FormList::Diameter) && f.column == column) number = &f;
  // A field's rule for a typed character: a count or diameter takes digits and a blank.
  const ui::TypedRule rule = [&column, number](char32_t c) -> std::optional<char32_t> {
    if (!number) return dialogKey(column, c);
    return c == U' ' || (c >= U'0' && c <= U'9') ? std::optional(c) : std::nullopt;
  };
  // Refused: said, with what the field takes.
  const auto sayRefused = [this, &column, &rule, number](QChar c) {
    if (number) {
      ui::refuseTyped(c, qt(common::numberFieldText(s8(captionOf(number->column)), number->list == FormList::Diameter)));
      return;
    }
    const QString where = column == kReferenceControl ? QStringLiteral("「参照記号･階」") : QStringLiteral("「%1」").arg(captionOf(column));
    ui::refuseTyped(c, where, [&rule](QChar k) { return rule(k.unicode()).has_value(); });
  };
  // What an input method commits is judged as its characters typed are, and so is a paste or a
  // drop, which comes back as a commit.
  if (!column.empty() && ui::takePaste(*watched, *event)) return true;
  if (!column.empty() && event->type() == QEvent::InputMethod)
    if (const auto c = ui::takeCommit(*watched, *event, rule)) {
      if (!c->taken.isEmpty()) noteTaken(column);
      if (c->refused) {
        noteRefused(column);
        sayRefused(*c->refused);
      }
      return true;
    }
  if (!column.empty() && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      enterToNeighbour(column, k->modifiers() & Qt::ShiftModifier);
      return true;
    }
    const QString t = k->text();
    if (!number && t.size() == 1 && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const std::optional<char32_t> taken = dialogKey(column, t[0].unicode());
      if (!taken) {
        noteRefused(column);
        sayRefused(t[0]);
        return true;
      }
      noteTaken(column);
      if (*taken != t[0].unicode()) {
        QLineEdit* e = qobject_cast<QLineEdit*>(watched);
        if (!e)
          if (auto* c = qobject_cast<QComboBox*>(watched)) e = c->lineEdit();
        if (e && !e->isReadOnly()) e->insert(QString(QChar(char16_t(*taken))));
        return true;
      }
    }
  }
  if (!column.empty() && event->type() == QEvent::FocusOut && !number) {
    if (ui::leftForAnotherInput(*static_cast<QFocusEvent*>(event))) noteLeft(column);
  }
  // The mark, the storeys and the column kind are tidied when they are left; a pop-up taking the
  // focus (the box's own menu, to paste from it) is no leaving.
  if (!column.empty() && event->type() == QEvent::FocusOut && !number &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    const FormField* f = nullptr;
    for (const FormField& field : markFormFields())
      if (field.column == column) f = &field;
    const QString was = text(column);
    QString tidy = was;
    if (column == "記号") tidy = qt(common::markBoxText(s8(was), 8));
    else if (f && f->list == FormList::Storey) tidy = qt(common::storeyBoxText(s8(was)));
    else if (f && f->list == FormList::ColumnKind) tidy = qt(columnKindText(s8(was)));
    if (tidy != was) setText(column, tidy);
  }
  if (!column.empty() && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (!number && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) noteEntered(column);
    // A text box taking the focus selects its text, so typing replaces it.
    if (auto* e = qobject_cast<QLineEdit*>(watched); e && !e->isReadOnly() && control(column) == e)
      QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  if (number && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) noteEntered(std::string(number->column));
  }
  if (number && event->type() == QEvent::FocusOut && ui::leftForAnotherInput(*static_cast<QFocusEvent*>(event)))
    noteLeft(std::string(number->column));
  if (number && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    if (t.size() == 1 && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (!rule(t[0].unicode())) {
        noteRefused(std::string(number->column));
        sayRefused(t[0]);
        return true;
      }
      noteTaken(std::string(number->column));
    }
  }
  const bool dbl = event->type() == QEvent::MouseButtonDblClick;
  const bool f1 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1;
  if (dbl || f1) {
    for (const FormField& f : markFormFields())
      if (f.typeBox && control(f.column) == watched) {
        pickType(f.column);
        return true;
      }
  }
  // A type box (read-only: its letter comes from the picker) takes only a blank from the keyboard;
  // in any other box a blank is typed as it is.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
    for (const FormField& f : markFormFields())
      if (f.typeBox && control(f.column) == watched) static_cast<QLineEdit*>(watched)->setText(QStringLiteral(" "));
  return MarkDialog::eventFilter(watched, event);
}

}  // namespace estimator::lists::column::screens
