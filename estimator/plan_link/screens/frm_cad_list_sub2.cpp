/*
 * Edits the standards for thickened columns, beams, floors and walls, one tab and one table each.
 * The tabs are described as data in tabDefs(); buildTab() turns a description into controls keyed
 * by column name, showValues() fills them from a row and read() turns them back into one. Database
 * work goes through source_.use, so the same screen serves a project or the master. The beam tab
 * alone has several settings, and setting_ names the row its controls belong to, so edits must be
 * saved before it changes. Closing saves all the tabs once.
 */
#include "estimator/plan_link/screens/frm_cad_list_sub2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/text/width.h"

namespace estimator::plan_link::screens {

using estimator::shell::window_helpers::qt;

namespace pi = import;

// The tabs as tables: each column's control, caption and frame.
namespace sub2_layout {

// Note: a fixed line of text with no column behind it.
enum class Kind { Text, Choice, Check, CheckUnlessZero, Strength, Note };

// Where a text box goes: a row of its own, on the line of the last option of the choice above
// it, or on the line of the box before it.
enum class Place { Row, OnLastOption, SameLine };

// One control and the table column behind it. The column name is the key for loading, saving and
// field() and also the widget's object name, so it must match the table's spelling exactly and be
// unique within its tab, even across frames.
struct FieldDef {
  const char* column;
  const char* label;
  Kind kind = Kind::Text;
  // The position is the stored code: with {"固定", "ﾋﾟｯﾁ割"} the second button saves "1". Inserting
  // or reordering captions changes the meaning of rows already saved.
  std::vector<const char*> options = {};  // Choice: the captions by stored code
  const char* after = nullptr;            // Text: what follows the box on its line
  Place place = Place::Row;
  // Text: the row's caption is the label, a label of this name repeating the echoed column's
  // text, then `after`.
  const char* echo = nullptr;
  const char* echoName = nullptr;
};

// A frame with an empty title is a plain block below the titled frames of its tab.
struct FrameDef {
  const char* title;
  std::vector<FieldDef> fields;
};

// The table is held as a function and fetched at each load or save.
struct TabDef {
  const char* title;
  const pi::StandardTable& (*table)();
  std::vector<FrameDef> frames;
  const char* outer = nullptr;  // the frame that holds all the others, where there is one
};

const char* const kWeld = "D19以上は圧接";

// The order here is the tab index used throughout, and kBeamTab has to follow it. The tabs keep
// pointers into this table, so it must stay unchanged once built; being static and const, it does.
const std::vector<TabDef>& tabDefs() {
  static const std::vector<TabDef> k = {
      {"柱フカシ基準",
       &pi::columnStandard,
       {{"主筋",
         {{"主筋鉄筋名称", "鉄筋名称"},
          {"主筋径タイプ", "径", Kind::Choice, {"主筋径①と同径", "固定 Ｄ", "ﾌｶｼ厚 ≦"}},
          {"主筋固定径", "固定 Ｄ"},
          {"主筋径増打厚", "ﾌｶｼ厚 ≦"},
          {"主筋径増打小", "ﾌｶｼ厚", Kind::Text, {}, "以下の径 Ｄ", Place::Row, "主筋径増打厚", "Label26"},
          {"主筋径増打大", "　超える径 Ｄ"},
          {"主筋定着", "・定着長さ →"},
          {"主筋継手長さ", "・継手長さ →"},
          {"主筋継手フラグ", kWeld, Kind::Check},
          {"主筋真数タイプ", "真数", Kind::Choice, {"固定", "ﾋﾟｯﾁ割"}},
          {"主筋真数固定本数", "固定本数"},
          {"主筋真数ピッチ", "ピッチ"}}},
        {"フープ",
         {{"ＨＰ名称", "鉄筋名称"},
          {"ＨＰ径タイプ", "径", Kind::Choice, {"一般と同径", "固定 Ｄ"}},
          {"ＨＰ固定径", "固定 Ｄ"},
          {"ＨＰ定着", "・定着長さ →"},
          {"ＨＰ真数タイプ", "真数", Kind::Choice, {"一般と同ﾋﾟｯﾁ", "固定ﾋﾟｯﾁ"}},
          {"ＨＰ真数ピッチ", "ピッチ"}}},
        {"主筋ﾃﾞｰﾀ作成条件", {{"最小フカシ厚", "主筋 最小ﾌｶｼ厚"}, {"最小フカシ厚２", "フープ 最小ﾌｶｼ厚"}}}}},
      {"梁フカシ基準",
       &pi::beamStandard,
       {{"主筋",
         {{"主筋名称", "鉄筋名称"},
          {"主筋径タイプ", "径", Kind::Choice, {"主筋径①と同径", "1ｻｲｽﾞ落としD16以上", "2ｻｲｽﾞ落としD16以上", "固定 Ｄ"}},
          {"主筋固定径", "固定 Ｄ"},
          {"主筋定着", "・定着長さ →"},
          {"主筋継手長さ", "・継手長さ →"},
          {"主筋継手フラグ", kWeld, Kind::Check},
          {nullptr, "・長さ → 梁長", Kind::Note},
          {"主筋真数タイプ", "真数", Kind::Choice, {"固定", "梁巾", "ﾋﾟｯﾁ割"}},
          {"主筋真数固定本数", "固定本数"},
          // W < [limit] の本数 [count]; the second line repeats the limit
          {"主筋真数梁巾", "W <", Kind::Text, {}, "の本数"},
          {"主筋真数小本数", "", Kind::Text, {}, nullptr, Place::SameLine},
          {"主筋真数大本数", "W >=", Kind::Text, {}, "の本数", Place::Row, "主筋真数梁巾", "Label20"},
          {"主筋真数ピッチ", "ピッチ"}}},
        {"スターラップ",
         {{"ＳＴ名称", "鉄筋名称"},
          {"ＳＴ径タイプ", "径", Kind::Choice, {"中央径と同径", "固定 Ｄ"}},
          {"ＳＴ固定径", "固定 Ｄ"},
          {"ＳＴ長さタイプ", "・長さ →", Kind::Choice, {"梁巾＋ﾌｶｼ厚ｘ2", "ﾌｶｼ厚", "ﾌｶｼ厚ｘ2", ""}},
          {"ＳＴ長さ１", "", Kind::Text, {}, "d+", Place::OnLastOption},
          {"ＳＴ長さ２", "", Kind::Text, {}, "㎜", Place::SameLine},
          {"ＳＴ定着", "・定着長さ →"},
          {"ＳＴ継手長さ", "・継手長さ →"},
          {"ＳＴ継手フラグ", kWeld, Kind::Check},
          {"ＳＴ真数タイプ", "真数", Kind::Choice, {"中央ﾋﾟｯﾁと同ﾋﾟｯﾁ", "固定ﾋﾟｯﾁ"}},
          {"ＳＴ真数ピッチ", "ピッチ"}}},
        {"腹筋",
         {{"腹筋名称", "鉄筋名称"},
          {"腹筋径タイプ", "径", Kind::Choice, {"腹筋径①と同径", "固定 Ｄ"}},
          {"腹筋固定径", "固定 Ｄ"},
          {"腹筋定着", "・定着長さ →"},
          {"腹筋継手", "・継手長さ →"},
          {"腹筋継手フラグ", kWeld, Kind::Check},
          {nullptr, "・長さ → 梁長", Kind::Note},
          {"腹筋真数タイプ", "真数", Kind::Choice, {"固定", "ﾋﾟｯﾁ割"}},
          {"腹筋真数固定本数", "本(不要は0)"},
          {"腹筋真数ピッチ", "ピッチ"}}},
        {"", {{"最小フカシ厚", "最小ﾌｶｼ厚 =", Kind::Text, {}, "㎜"}}}},
       "鉄筋ﾃﾞｰﾀ作成条件"},
      {"床フカシ基準",
       &pi::floorStandard,
       {{"通し筋",
         {{"主筋鉄筋名称", "鉄筋名称"},
          {"主筋固定径", "径 Ｄ"},
          {"主筋定着長さ", "・定着長さ →"},
          {"主筋定着長さ２", "・定着長さ２ →"},
          {"主筋継手長さ", "・継手長さ →"},
          {"主筋真数中間部本数", "中間部本数"},
          {"主筋真数端部本数", "端部本数"}}},
        {"打継補強",
         {{"補強筋鉄筋名称", "鉄筋名称"},
          // By the codes the floor build-up reads (thickening_buildup.cpp): 0 the slab's own
          // diameters, else the fixed one; 0 over the beam, 1 one leg, 2 two legs, 3 by diameter.
          {"補強筋径タイプ", "径", Kind::Choice, {"ｽﾗﾌﾞ同径", "固定 Ｄ"}},
          {"補強筋固定径", "固定 Ｄ"},
          {"補強筋タイプ", "長さ", Kind::Choice,
           {"梁巾＋ﾌｶｼ厚×2 (かんむり)", "ﾌｶｼ厚 (ひげ筋ｼﾝｸﾞﾙ)", "ﾌｶｼ厚×2 (ひげ筋ﾀﾞﾌﾞﾙ)", "長さ指定"}},
          {"補強筋長さ", "　d+"},
          {"補強筋長さ２", "　㎜"},
          {"補強筋外周タイプ", "端部はひげ筋ｼﾝｸﾞﾙで計算する", Kind::CheckUnlessZero},
          {"補強筋床厚タイプ", "ﾌｶｼ厚にｽﾗﾌﾞ厚を加算する", Kind::Check},
          {"補強筋定着長さ", "・定着長さ →"},
          {"補強筋定着長さ２", "・定着長さ２ →"},
          {"補強筋真数タイプ", "ピッチ", Kind::Choice, {"ｽﾗﾌﾞ同ﾋﾟｯﾁ", "固定ﾋﾟｯﾁ"}},
          {"補強筋真数固定ピッチ", "固定ﾋﾟｯﾁ"}}},
        {"コンクリート",
         {{"コンクリート強度タイプ", "強度", Kind::Choice, {"ｽﾗﾌﾞ同強度", "階基準", "固定"}},
          {"コンクリート強度", "固定の強度", Kind::Strength}}}}},
      {"壁フカシ基準",
       &pi::wallStandard,
       {{"縦筋",
         {{"縦筋鉄筋名称", "鉄筋名称"},
          {"縦筋固定径", "径 Ｄ"},
          {"縦筋定着", "・定着長さ →"},
          {"縦筋継手長さ", "・継手長さ →"},
          {"縦筋真数ピッチ", "ピッチ"}}},
        {"横筋",
         {{"横筋鉄筋名称", "鉄筋名称"},
          {"横筋固定径", "径 Ｄ"},
          {"横筋定着", "・定着長さ →"},
          {"横筋継手長さ", "・継手長さ →"},
          {"横筋真数ピッチ", "ピッチ"}}},
        {"鉄筋ﾃﾞｰﾀ作成条件", {{"最小フカシ厚", "最小ﾌｶｼ厚 (㎜)"}}}}},
  };
  return k;
}

}  // namespace sub2_layout

using namespace sub2_layout;

namespace {

// Position of 梁フカシ基準 in tabDefs(). This tab gets the setting buttons and loads and saves by
// setting_; the others use row 1.
constexpr int kBeamTab = 1;
using shell::window_helpers::s8;
// Text that does not parse as a number gives -1, a value no option has, so callers can tell it
// from a stored 0.
int code(const std::string& t) {
  const auto v = shell::parseNumericText(shell::trimSpaces(t));
  return v ? static_cast<int>(*v) : -1;
}

}  // namespace

// The working side of a TabDef. The maps are keyed by column and point to widgets Qt owns; groups
// has entries for choices only, where the widget itself is just the container of the radio
// buttons.
struct Frm_CAD_List_Sub2::Tab {
  const TabDef* def = nullptr;
  std::map<std::string, QWidget*> widgets;
  std::map<std::string, QButtonGroup*> groups;
  std::map<std::string, const FieldDef*> fields;
  std::map<std::string, QLabel*> echoes;  // column -> the label that repeats its stored text
  pi::StandardValues stored;  // the row as last read: columns the tab does not show are written back so
};

// Works on the project's connection, which is already open. The callbacks hold it by reference, so
// it must outlive the returned source and any screen made from it.
ThickeningStandardsSource projectStandards(platform::db::Connection& project) {
  ThickeningStandardsSource src;
  src.mode = 0;
  src.use = [&project](const std::function<void(platform::db::Connection&)>& step) { step(project); };
  src.strengths = [&project] {
    std::vector<std::pair<std::string, std::string>> out;
    // The project lists just the strengths selected for it; the master source below offers all of
    // its names.
    for (const auto& r : project.query("SELECT コンクリート強度, 変更名称 FROM 物件概要３コンクリート WHERE 選択区分 = 1 ORDER BY コンクリート強度"))
      out.emplace_back(r.text("コンクリート強度"), r.text("変更名称"));
    return out;
  };
  return src;
}

// Opens the master anew for each use and lets the connection go when the step ends, so none stays
// open while the dialog waits for input. The catalogue is held by reference and must outlive the
// source.
ThickeningStandardsSource masterStandards(platform::db::Catalogue& catalogue) {
  ThickeningStandardsSource src;
  src.mode = 1;
  src.use = [&catalogue](const std::function<void(platform::db::Connection&)>& step) {
    platform::db::Connection master = catalogue.open(project::kStandardValuesMaster);
    step(master);
  };
  // The strength names are in a different database from the standards, hence a connection of their
  // own.
  src.strengths = [&catalogue] {
    std::vector<std::pair<std::string, std::string>> out;
    platform::db::Connection names = catalogue.open(project::kNameMaster);
    for (const auto& r : names.query("SELECT コンクリート強度, 変更名称 FROM コンクリート名称 ORDER BY コンクリート強度"))
      out.emplace_back(r.text("コンクリート強度"), r.text("変更名称"));
    return out;
  };
  return src;
}

// The order matters: tabs first, then the close button, then the default-button setting for all
// buttons present, and loading last, as it writes into the finished controls.
Frm_CAD_List_Sub2::Frm_CAD_List_Sub2(ThickeningStandardsSource source, shell::UserPrompt& prompt, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), prompt_(prompt) {
  setObjectName(QStringLiteral("Frm_CAD_List_Sub2"));
  setWindowTitle(QStringLiteral("増打条件設定"));
  auto* layout = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  layout->addWidget(SSTab1);
  // Each call appends one record to tabs_, so running through in order keeps tabs_[i] matched to
  // tabDefs()[i].
  for (std::size_t i = 0; i < tabDefs().size(); ++i) buildTab(static_cast<int>(i));

  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  buttons->addStretch();
  buttons->addWidget(Command1);
  layout->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  // Enter ends a box and presses no button: else the dialog's first button, 設定１, would take it
  // and switch the beam tab away from the setting being edited.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  Kijun_LoadAll();
}

// The tabs' records are ours; their widgets belong to the dialog.
Frm_CAD_List_Sub2::~Frm_CAD_List_Sub2() {
  for (Tab* tab : tabs_) delete tab;
}

// Creates a page from its description and records each control by column. Values are not set here,
// apart from the first option of each choice; showValues() does that later.
void Frm_CAD_List_Sub2::buildTab(int index) {
  auto* tab = new Tab;
  tab->def = &tabDefs()[static_cast<std::size_t>(index)];
  tabs_.push_back(tab);
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  if (index == kBeamTab) {
    auto* row = new QHBoxLayout;
    for (int n = 1; n <= 4; ++n) {
      // U+FF10 is the full-width zero, so n = 1 gives U+FF11 and the caption 設定１. This works for
      // single digits only.
      auto* b = new QPushButton(QStringLiteral("設定") + QString(QChar(0xFF10 + n)), page);
      b->setObjectName(QStringLiteral("SetteiBtn(%1)").arg(n));
      SetteiBtn.push_back(b);
      row->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, n] { settingClicked(n); });
    }
    SetteiDefBtn = new QPushButton(QStringLiteral("黄色の設定を既定にする"), page);
    SetteiDefBtn->setObjectName(QStringLiteral("SetteiDefBtn"));
    connect(SetteiDefBtn, &QPushButton::clicked, this, &Frm_CAD_List_Sub2::makeDefault);
    row->addWidget(SetteiDefBtn);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("既定:"), page));
    Lbl_Settei = new QLabel(page);
    Lbl_Settei->setObjectName(QStringLiteral("Lbl_Settei"));
    row->addWidget(Lbl_Settei);
    row->addStretch();
    pageLayout->addLayout(row);
  }
  // With an outer frame the titled frames sit side by side in it and a frame without a title
  // below them; otherwise the frames stand side by side on the page.
  QWidget* holder = page;
  // Has no parent yet: it goes into the outer frame just below or, without one, onto the page at
  // the end.
  auto* frames = new QHBoxLayout;
  QVBoxLayout* outerLayout = nullptr;
  if (tab->def->outer) {
    auto* outer = new QGroupBox(QString::fromUtf8(tab->def->outer), page);
    outer->setObjectName(QString::fromUtf8(tab->def->outer));
    outerLayout = new QVBoxLayout(outer);
    outerLayout->addLayout(frames);
    holder = outer;
  }
  for (const FrameDef& fd : tab->def->frames) {
    const bool titled = *fd.title != '\0';
    QWidget* box = titled ? new QGroupBox(QString::fromUtf8(fd.title), holder) : new QWidget(holder);
    auto* form = new QFormLayout(box);
    form->setVerticalSpacing(3);
    if (!titled) form->setContentsMargins(0, 0, 0, 0);
    // Both start empty in each frame, so a text box can join only a line from its own frame.
    QHBoxLayout* line = nullptr;        // the line the last text box went on
    QHBoxLayout* lastOption = nullptr;  // the line of the last option of the last choice
    for (const FieldDef& f : fd.fields) {
      // A note has no column, and its null name must not reach the maps, whose keys are strings.
      if (f.kind == Kind::Note) {
        form->addRow(new QLabel(QString::fromUtf8(f.label), box));
        continue;
      }
      tab->fields[f.column] = &f;
      QWidget* w = nullptr;
      switch (f.kind) {
        case Kind::Text: {
          auto* e = new QLineEdit(box);
          e->setMaximumWidth(70);
          w = e;
          if (f.place == Place::Row) {
            // Even a single box gets a cell with a horizontal layout, so that a following SameLine
            // field has a line to join.
            auto* cell = new QWidget(box);
            line = new QHBoxLayout(cell);
            line->setContentsMargins(0, 0, 0, 0);
            QWidget* caption = nullptr;
            if (f.echo) {
              // caption, the echoed text, then the same words as the line it repeats
              caption = new QWidget(box);
              auto* c = new QHBoxLayout(caption);
              c->setContentsMargins(0, 0, 0, 0);
              c->addWidget(new QLabel(QString::fromUtf8(f.label), caption));
              auto* echo = new QLabel(caption);
              echo->setObjectName(QString::fromUtf8(f.echoName));
              echo->setMinimumWidth(40);
              // Keyed by the column being repeated, not by this field's own: the label beside
              // 主筋径増打大's neighbour 主筋径増打小 is found under 主筋径増打厚.
              tab->echoes[f.echo] = echo;
              c->addWidget(echo);
              if (f.after) c->addWidget(new QLabel(QString::fromUtf8(f.after), caption));
              c->addStretch();
            }
            if (caption) form->addRow(caption, cell);
            else form->addRow(QString::fromUtf8(f.label), cell);
          } else if (f.place == Place::OnLastOption && lastOption) {
            // Moves on to the option's line, and later SameLine fields follow it there. ＳＴ長さ１ and
            // ＳＴ長さ２ thus stand beside the uncaptioned fourth option as: box, "d+", box, "㎜".
            line = lastOption;
          }
          if (line) {
            // keep the line's closing stretch last
            if (line->count() > 0 && line->itemAt(line->count() - 1)->spacerItem()) delete line->takeAt(line->count() - 1);
            // A box with its own row already has its caption in the form's left column; only a box
            // joining a line brings its label along.
            if (f.place != Place::Row && *f.label) line->addWidget(new QLabel(QString::fromUtf8(f.label), box));
            line->addWidget(e);
            // With an echo these words already stand in the caption, after the repeated text.
            if (f.after && !f.echo) line->addWidget(new QLabel(QString::fromUtf8(f.after), box));
            line->addStretch();
          } else {
            // Reached when a field asks to join a line and the frame has none yet; it then gets an
            // ordinary row.
            form->addRow(QString::fromUtf8(f.label), w);
          }
          break;
        }
        case Kind::Check:
        case Kind::CheckUnlessZero:
          w = new QCheckBox(QString::fromUtf8(f.label), box);
          form->addRow(QString(), w);
          break;
        case Kind::Choice: {
          w = new QWidget(box);
          auto* v = new QVBoxLayout(w);
          v->setContentsMargins(0, 0, 0, 0);
          v->setSpacing(1);
          auto* group = new QButtonGroup(w);
          for (std::size_t i = 0; i < f.options.size(); ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(f.options[i]), w);
            // The id is set to the position because read() saves checkedId() as the code. Left to
            // itself, QButtonGroup would hand out negative ids.
            group->addButton(r, static_cast<int>(i));
            if (i + 1 == f.options.size()) {
              // The last option gets a horizontal line of its own, as a later OnLastOption box may
              // be placed beside it.
              lastOption = new QHBoxLayout;
              lastOption->setContentsMargins(0, 0, 0, 0);
              lastOption->addWidget(r);
              v->addLayout(lastOption);
            } else {
              v->addWidget(r);
            }
          }
          group->button(0)->setChecked(true);  // an empty table saves the first option
          tab->groups[f.column] = group;
          form->addRow(QString::fromUtf8(f.label), w);
          break;
        }
        // Editable, so a strength missing from the list can still be shown and typed. The list is
        // filled in showValues(), each time a row is shown.
        case Kind::Strength: {
          auto* c = new QComboBox(box);
          c->setEditable(true);
          w = c;
          form->addRow(QString::fromUtf8(f.label), w);
          break;
        }
        // Notes have already left the loop; the case only completes the switch.
        case Kind::Note: break;
      }
      w->setObjectName(QString::fromUtf8(f.column));
      tab->widgets[f.column] = w;
    }
    if (titled) frames->addWidget(box, 0, Qt::AlignTop);
    else if (outerLayout) outerLayout->addWidget(box);
    else frames->addWidget(box, 0, Qt::AlignTop);
  }
  if (outerLayout) {
    // The row with a stretch keeps the outer frame at its natural width instead of filling the
    // page.
    auto* outerRow = new QHBoxLayout;
    outerRow->addWidget(holder);
    outerRow->addStretch();
    pageLayout->addLayout(outerRow);
  }
  // an echo follows its box when the box is left
  for (const auto& [column, label] : tab->echoes)
    if (auto* box = qobject_cast<QLineEdit*>(tab->widgets[column]))
      connect(box, &QLineEdit::editingFinished, label, [box, label = label] { label->setText(box->text()); });
  // With an outer frame this layout already sits inside it, and a layout can have only one parent.
  if (!outerLayout) pageLayout->addLayout(frames);
  pageLayout->addStretch();
  SSTab1->addTab(page, QString::fromUtf8(tab->def->title));
}

// Finds a control by its column and gives null for a column the tab does not show. The tab index
// is not checked and must be one of tabDefs().
QWidget* Frm_CAD_List_Sub2::field(int tab, const std::string& column) const {
  const auto& w = tabs_[static_cast<std::size_t>(tab)]->widgets;
  const auto it = w.find(column);
  return it == w.end() ? nullptr : it->second;
}

// Fills a tab from a row. A column missing from the row counts as empty text: boxes are cleared, a
// choice falls back to its first option, and the check boxes follow their kind.
void Frm_CAD_List_Sub2::showValues(int index, const pi::StandardValues& values) {
  Tab& tab = *tabs_[static_cast<std::size_t>(index)];
  tab.stored = values;
  // Set here as well, because setText() on the echoed box does not emit editingFinished, the
  // signal that otherwise updates the label.
  for (const auto& [column, label] : tab.echoes) {
    const auto it = values.find(column);
    label->setText(it == values.end() ? QString() : qt(it->second));
  }
  for (const auto& [column, w] : tab.widgets) {
    const auto it = values.find(column);
    const std::string v = it == values.end() ? std::string() : it->second;
    switch (tab.fields[column]->kind) {
      case Kind::Text: static_cast<QLineEdit*>(w)->setText(qt(v)); break;
      case Kind::Check: static_cast<QCheckBox*>(w)->setChecked(code(v) == 1); break;
      // The two check kinds differ for everything but 0 and 1: an empty value has code -1, which
      // leaves a Check unticked and ticks this one.
      case Kind::CheckUnlessZero: static_cast<QCheckBox*>(w)->setChecked(code(v) != 0); break;
      case Kind::Choice: {
        QButtonGroup* g = tab.groups[column];
        const int c = code(v);
        // button() gives null for an unknown id, so codes out of range go to the first option:
        // with two options, 2 and -1 both become 0.
        g->button(c >= 0 && c < static_cast<int>(g->buttons().size()) ? c : 0)->setChecked(true);
        break;
      }
      case Kind::Strength: {
        auto* combo = static_cast<QComboBox*>(w);
        combo->clear();
        // The blank first entry makes index 0 mean "not in the list", which the steps after the
        // loop rely on.
        combo->addItem(QString());
        int chosen = 0;
        if (source_.strengths) {
          try {
            for (const auto& [c, name] : source_.strengths()) {
              combo->addItem(qt(c + " " + name), qt(c));
              // The entry was just appended, so its index is the count less one.
              if (c == v) chosen = combo->count() - 1;
            }
          } catch (const std::exception& e) {
            // The failure ends here, so the stored strength is still shown as plain text and the
            // remaining columns are filled.
            prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
          }
        }
        combo->setCurrentIndex(chosen);
        // A stored strength the list does not offer is put into the edit line, where read() picks
        // it up again.
        if (chosen == 0) combo->setEditText(qt(v));
        break;
      }
      case Kind::Note: break;
    }
  }
}

// Starts from the row as last shown and overwrites the columns that have a control, so a save
// writes the hidden ones back as they were.
pi::StandardValues Frm_CAD_List_Sub2::read(int index) const {
  const Tab& tab = *tabs_[static_cast<std::size_t>(index)];
  pi::StandardValues v = tab.stored;
  for (const auto& [column, w] : tab.widgets) {
    switch (tab.fields.at(column)->kind) {
      case Kind::Text: v[column] = s8(static_cast<QLineEdit*>(w)->text()); break;
      case Kind::Check:
      // Written as one character whatever was stored: a 2 shown as ticked in a CheckUnlessZero box
      // comes back as 1.
      case Kind::CheckUnlessZero: v[column].assign(1, static_cast<QCheckBox*>(w)->isChecked() ? '1' : '0'); break;
      // checkedId() is -1 when no button is checked; that saves as 0, the first option.
      case Kind::Choice: v[column] = std::to_string(std::max(0, tab.groups.at(column)->checkedId())); break;
      case Kind::Note: break;
      case Kind::Strength: {
        // the first character of the text, a full-width one whole
        const QString t = qt(shell::trimSpaces(s8(static_cast<QComboBox*>(w)->currentText())));
        // List entries read "code name", so the first character is the code: "3 abc" saves "3". A
        // character outside the basic plane takes two QChars, and cutting after one would leave
        // half of it.
        v[column] = t.isEmpty() ? std::string() : s8(t.left(t.at(0).isHighSurrogate() ? 2 : 1));
        break;
      }
    }
  }
  return v;
}

// Shows a tab's row. If loadStandard returns no row, the controls keep what they have, which on a
// new dialog is empty boxes and first options. Errors are reported here, so one failing table does
// not keep the others from loading.
void Frm_CAD_List_Sub2::load(int index, platform::db::Connection& conn) {
  const Tab& tab = *tabs_[static_cast<std::size_t>(index)];
  try {
    if (const auto v = pi::loadStandard(conn, tab.def->table(), index == kBeamTab ? setting_ : 1)) showValues(index, *v);
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
  }
}

// Writes the controls to the tab's row, for the beam tab the one setting_ names at that moment. An
// error is reported and returned as false rather than thrown, so the caller can go on with the
// next tab.
bool Frm_CAD_List_Sub2::save(int index, platform::db::Connection& conn) {
  const Tab& tab = *tabs_[static_cast<std::size_t>(index)];
  try {
    pi::saveStandard(conn, tab.def->table(), read(index), index == kBeamTab ? setting_ : 1);
    return true;
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ",
                  std::string(tab.def->title) + " を保存できませんでした。登録されている基準はそのままです。\r" + e.what(),
                  shell::PromptIcon::Critical});
    return false;
  }
}

// Yellow marks the setting being edited, while the label names the default; the two differ
// whenever another setting is only being looked at. Needs the beam tab's buttons, so it runs after
// buildTab().
void Frm_CAD_List_Sub2::paintSettings() {
  for (int n = 1; n <= 4; ++n)
    SetteiBtn[static_cast<std::size_t>(n - 1)]->setStyleSheet(n == setting_ ? QStringLiteral("background-color: #ffff00;") : QString());
  // The pointer may name a row beyond the four buttons, one of two digits too.
  Lbl_Settei->setText(QStringLiteral("設定") + qt(platform::text::toFullWidth(std::to_string(default_))));
}

// Switches the beam tab to a setting and reads the default again. Whatever is in the controls is
// overwritten, so callers save first where edits are to be kept. Should the source fail to open,
// the exception goes to the caller and setting_ stays.
void Frm_CAD_List_Sub2::HariFukashi_Load(int setting) {
  source_.use([&](platform::db::Connection& conn) {
    try {
      default_ = pi::Hari_DefaultSetting(conn);
    } catch (const std::exception& e) {
      // Without a readable default the label shows 設定１ and the beam values are still loaded.
      default_ = 1;
      prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
    }
    // Must come before load(), which takes the row number from setting_.
    setting_ = setting;
    load(kBeamTab, conn);
  });
  paintSettings();
}

// Saves under the current setting_, so it has to run before HariFukashi_Load() moves on. False
// also covers a step that never ran.
bool Frm_CAD_List_Sub2::HariFukashi_Save() {
  bool ok = false;
  source_.use([&](platform::db::Connection& conn) { ok = save(kBeamTab, conn); });
  return ok;
}

// The beam tab is loaded by itself, starting at setting 1, since it also needs the default and the
// button colours. The catch covers a source that cannot be opened; a failing table is dealt with
// in load().
void Frm_CAD_List_Sub2::Kijun_LoadAll() {
  try {
    source_.use([&](platform::db::Connection& conn) {
      for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        if (i != kBeamTab) load(i, conn);
    });
    HariFukashi_Load(1);
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
  }
}

bool Frm_CAD_List_Sub2::Kijun_SaveAll() {
  bool ok = true;
  try {
    source_.use([&](platform::db::Connection& conn) {
      // save() stands left of &&, so it runs for every tab even after an earlier one failed; the
      // other way round, the first failure would skip the rest.
      for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) ok = save(i, conn) && ok;
    });
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
    ok = false;
  }
  return ok;
}

// Saves the edits under the old setting, then shows the new one. Clicking the current setting
// therefore saves it and reads it back.
void Frm_CAD_List_Sub2::settingClicked(int setting) {
  try {
    HariFukashi_Save();
    HariFukashi_Load(setting);
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
  }
}

void Frm_CAD_List_Sub2::makeDefault() {
  try {
    // The default moves only to a setting whose values have been stored; after a failed save,
    // already reported, it stays where it was.
    if (!HariFukashi_Save()) return;
    source_.use([&](platform::db::Connection& conn) { pi::Hari_SetDefault(conn, setting_); });
    // Reads the default back from the database, so the label shows what was stored and not what
    // was asked for.
    HariFukashi_Load(setting_);
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
  }
}

// accept() and reject() both pass through here, so every tab is saved by the button, Esc or the
// window's close box. saved_ is set first to allow one attempt only; failures have been shown by
// then and do not keep the dialog open.
void Frm_CAD_List_Sub2::done(int result) {
  if (!saved_) {
    saved_ = true;
    Kijun_SaveAll();
  }
  QDialog::done(result);
}

// Blocks until the dialog is closed, by which time done() has saved. The screen takes its own copy
// of the source but only a reference to the prompt.
void openThickeningConditions(QWidget* parent, const ThickeningStandardsSource& source, shell::UserPrompt& prompt) {
  Frm_CAD_List_Sub2 screen(source, prompt, parent);
  screen.exec();
}

}  // namespace estimator::plan_link::screens
