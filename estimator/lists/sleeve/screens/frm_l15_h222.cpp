/*
 * Runs the sleeve list screen: a grid of all marks beside a panel of boxes and combos that edits
 * the active row. onLoad reads the project's list into the grid, Get_Ssp copies the active row
 * into the panel, SSP_PRN copies the panel back when a field is left, and Data_Output writes the
 * whole grid to the project. fieldOfColumn ties grid columns to panel fields in both directions.
 * While filling_ is set the panel is being loaded, and neither the write-back nor the check on
 * leaving a row may run.
 */
#include "estimator/lists/sleeve/screens/frm_l15_h222.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/sleeve/screens/sleeve_pictures.h"
#include "estimator/lists/sleeve/sleeve_panel.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::sleeve::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// Guidance and check questions need separate sections because 記号 and 断面寸法 are keys in both.
const char* const kGuideSection = "Gｽﾘｰﾌﾞﾘｽﾄ";
const char* const kCheckSection = "Cｽﾘｰﾌﾞﾘｽﾄ";

// The texts this screen reads from the guide file, written where the file lacks them; the
// company may edit them.
const std::pair<const char*, const char*> kGuideTexts[] = {
    {"記号", "スリーブ記号を入力。■半角８文字以内"},
    {"形状", "スリーブの形状を選択。■無入力：補強筋■A：リング補強■B：既製品補強"},
    {"断面寸法", "スリーブの直径（孔径）をmmで入力。"},
    {"斜筋", "斜め補強筋の材種、径、本数を入力。"},
    {"縦筋", "縦補強筋の材種、径、本数を入力。"},
    {"横筋", "横補強筋の材種、径、本数を入力。"},
    {"上部縦筋", "上部縦筋の材種、径、長さ、ピッチまたは本数を入力。■ピッチ入力時は本数を計算"},
    {"下部縦筋", "下部縦筋の材種、径、長さ、ピッチまたは本数を入力。■ピッチ入力時は本数を計算"},
    {"その他鉄筋", "その他の補強筋の材種、径、長さ、本数を入力。"},
    {"定着長さ", "定着長さを入力。■数値：mm■40D：径の倍数■S1～S4■無入力時は35D"},
    {"継手長さ", "継手長さを入力。■数値：mm■40D：径の倍数■無入力時は40D"},
    {"集計外構", "集計先の外構を選択。"},
};
// The questions KaniCheck asks. It looks them up by the key sleeveCheckQuestion returns, so the
// keys here have to agree with that function.
const std::pair<const char*, const char*> kCheckTexts[] = {
    {"記号", "記号が入力されていません。■このまま続けますか？"},
    {"断面寸法", "直径が入力されていません。■このまま続けますか？"},
};

}  // namespace

// The order of building matters: the grid and buildPanel's widgets must exist before the handlers
// below can use them, and the combos get their entries only later, in onLoad.
Frm_L15_H222::Frm_L15_H222(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                           QWidget* parent)
    : RowListFace(QStringLiteral("Frm_L15_H222"), context, std::move(guide), parent, 2, kSleeveEmptyRows, kSleeveCode, kSleeveLock) {
  setWindowTitle(QStringLiteral("スリーブリスト"));
  // A window smaller than the design size scrolls.
  auto* root = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));

  listPanel_ = new QGroupBox(QStringLiteral("スリーブリスト一覧"), this);
  auto* listBox = new QVBoxLayout(listPanel_);
  TSS = new ui::Grid(listPanel_);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(kSleeveColumns);
  // Columns are two characters wider than their data and at least 3 wide: width 1 gives 3, width 8
  // gives 10. Column 2 is fixed at 9.
  for (const SleeveColumn& c : sleeveColumns()) {
    TSS->setHeaderText(c.gridColumn, qt(c.header));
    TSS->setColumnWidthChars(c.gridColumn, c.gridColumn == 2 ? 9 : std::max(3, c.width + 2));
  }
  // The key and code are the table's, the colour the sheet's: shown to nobody.
  for (int col : {4, 5, 46}) TSS->setColumnHidden(col, true);
  TSS->setMinimumWidth(330);
  listBox->addWidget(TSS, 1);
  const auto [row1, row2] = listButtonRows(common::screens::ListButtons::AddFirst);
  listBox->addLayout(row1);
  listBox->addLayout(row2);
  root->addWidget(listPanel_, 2);

  auto* right = new QVBoxLayout;
  sectionPanel_ = new QGroupBox(QStringLiteral("断面情報"), this);
  barsPanel_ = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  buildPanel(sectionPanel_, barsPanel_);
  auto* top = new QHBoxLayout;
  top->addWidget(sectionPanel_, 1);
  top->addWidget(barsPanel_, 1);
  right->addLayout(top, 1);
  right->addLayout(bottomBlock({.guide = &SSPnl_Guid_Form, .guideMinimumHeight = 60, .guidePanel = &guidePanel_}));
  SSPnl_Guid_Form->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  root->addLayout(right, 3);

  wireList();
  rowSelection = rowSelection_;
  // The list's keys as the other list screens have them, and Ctrl with C, H, I and D for the
  // row commands.
  TSS->onKeyDown = [this, keys = TSS->onKeyDown](const ui::KeyDown& k) {
    // The comparison is exact: Ctrl together with Shift doesn't count, and goes on with all other
    // keys to the handler copied into keys when this one was installed.
    if (k.modifiers == Qt::ControlModifier) {
      switch (k.key) {
        case Qt::Key_C: copyRows(); return ui::KeyResult::Swallow;
        case Qt::Key_H: insertBlankRows(); return ui::KeyResult::Swallow;
        case Qt::Key_I: insertCopiedRows(); return ui::KeyResult::Swallow;
        case Qt::Key_D: deleteRows(); return ui::KeyResult::Swallow;
        default: break;
      }
    }
    return keys(k);
  };
  // Decides whether the cursor may go to another cell, and saves when the row changes. Returning
  // false holds it in the row. With the check off, or while the panel is being filled, nothing is
  // checked or saved; moves within a row pass straight through.
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    rowFollow_ = true;
    if (filling_ || !checkOn()) return true;
    if (to.row < 0) {
      rowFollow_ = false;
      return true;
    }
    if (to.row == from.row) return true;
    // Grid rows count from 1 and the vector from 0, so grid row 3 is all[2]. KaniCheck reads the
    // panel and not this vector, so it relies on the panel still showing the row being left.
    const std::vector<SleeveRow> all = rows();
    if (from.row >= 1 && std::size_t(from.row) <= all.size() && holdsData(all[std::size_t(from.row - 1)])) {
      const int answer = KaniCheck();
      // Going on with something missing leaves the row without a save; it stays in the grid and
      // goes out with the next Data_Output.
      if (answer == 1) return true;
      if (answer == 2) {
        rowFollow_ = false;
        return false;
      }
    }
    // Reached when nothing is missing and also when the row left holds no data, so a row that has
    // been emptied is saved too. A failure has already been shown and doesn't stop the move.
    Data_Output();
    return true;
  };
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  // The frame's element menus, repeated on the screen; each runs the frame's own command.
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); }});
  // The void slab entry is built in either case; voidSlabOption is read once here and only decides
  // whether it shows.
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) action->setVisible(ctx_.voidSlabOption);
  common::screens::openFaceAt(*this, common::screens::kFaceDesignTwips);
}

Frm_L15_H222::~Frm_L15_H222() = default;

// One name serves as object name, as the name given to adoptBox and as key in fields_, so it must
// be unique: a second box of the same name would replace the first in the map. The width allows
// for at least two characters: lengths 1 and 2 give 40 pixels, length 4 gives 64.
QLineEdit* Frm_L15_H222::addBox(const std::string& name, int length) {
  auto* e = new QLineEdit(this);
  e->setObjectName(qt(name));
  e->setMaxLength(length);
  e->setMaximumWidth(12 * std::max(length, 2) + 16);
  adoptBox(name, e);
  fields_[name] = e;
  return e;
}

// Editable, because Get_Ssp must be able to show a stored value that is not among the entries.
// NoInsert keeps Enter from adding typed text to the list.
QComboBox* Frm_L15_H222::addCombo(const std::string& name) {
  auto* c = new QComboBox(this);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumContentsLength(8);
  adoptCombo(name, c);
  fields_[name] = c;
  return c;
}

// Builds both panels and fills fields_. The names given here are the ones fieldOfColumn and the
// field rules of the sleeve panel use, so a renamed box drops out of loading and saving unless
// they change with it.
void Frm_L15_H222::buildPanel(QGroupBox* section, QGroupBox* bars) {
  auto* g = new QGridLayout(section);
  SSPnl_SEQ_Lbl = new QLabel(QStringLiteral("SEQ"), section);
  SSPnl_SEQ_Lbl->setObjectName(QStringLiteral("SSPnl_SEQ_Lbl"));
  g->addWidget(SSPnl_SEQ_Lbl, 0, 0);
  SSPnl_SEQ = new QLabel(section);
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setMinimumWidth(50);
  g->addWidget(SSPnl_SEQ, 0, 1);
  // Stores the new label through the reference and returns it as well, so a caption can be placed
  // in the layout and kept for applyScreenColours in one expression.
  const auto fieldCaption = [](QLabel*& at, const char* name, int index, const char* caption, QWidget* parent) {
    at = new QLabel(qt(caption), parent);
    at->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index));
    return at;
  };
  g->addWidget(fieldCaption(SSPnl_Danmen_Panel[0], "SSPnl_Danmen_Panel", 0, "記号", section), 1, 0);
  g->addWidget(addBox("imTxt_Kigou", 8), 1, 1);
  g->addWidget(fieldCaption(SSPnl_Danmen_Panel[1], "SSPnl_Danmen_Panel", 1, "形状", section), 2, 0);
  // Its change handler draws into SSPnl_Danmen_Picture, which is created further down, so no text
  // may be put into this box before the picture label exists.
  QLineEdit* shapeBox = addBox("imTxt_Keijou", 1);
  // The picture follows the shape at once, as typed and as a row is shown.
  connect(shapeBox, &QLineEdit::textChanged, this, [this] { Zu_Set(""); });
  g->addWidget(shapeBox, 2, 1);
  SSPnl_Keijou_From = new QFrame(section);
  SSPnl_Keijou_From->setObjectName(QStringLiteral("SSPnl_Keijou_From"));
  auto* shapes = new QHBoxLayout(SSPnl_Keijou_From);
  const char* captions[3] = {"無入力", "A", "B"};
  // The index is the shape number that sleeveShapeButton and shapeChosen take: 0 none, 1 A, 2 B.
  for (int i = 0; i < 3; ++i) {
    SSCmd_Keijou[i] = new QPushButton(qt(captions[i]), SSPnl_Keijou_From);
    SSCmd_Keijou[i]->setObjectName(QStringLiteral("SSCmd_Keijou%1").arg(i));
    SSCmd_Keijou[i]->setIcon(QIcon(QPixmap::fromImage(sleeveShapeButton(i, QSize(48, 32)))));
    SSCmd_Keijou[i]->setIconSize(QSize(48, 32));
    SSCmd_Keijou[i]->installEventFilter(this);
    connect(SSCmd_Keijou[i], &QPushButton::clicked, this, [this, i] { shapeChosen(i); });
    shapes->addWidget(SSCmd_Keijou[i]);
  }
  g->addWidget(SSPnl_Keijou_From, 3, 0, 1, 2);
  g->addWidget(fieldCaption(SSPnl_Danmen_Panel[2], "SSPnl_Danmen_Panel", 2, "断面寸法(mm)  直径", section), 4, 0);
  g->addWidget(addBox("imTxt_Tyokei", 4), 4, 1);
  SSPnl_Danmen_Picture = new QLabel(section);
  SSPnl_Danmen_Picture->setFixedSize(240, 160);
  SSPnl_Danmen_Picture->setFrameShape(QFrame::Box);
  g->addWidget(SSPnl_Danmen_Picture, 5, 0, 1, 2, Qt::AlignCenter);
  g->setRowStretch(6, 1);

  auto* b = new QGridLayout(bars);
  // barCaptions hands out the places in SSPnl_Fe_Panel in the order of the calls: 斜筋 gets 0 and
  // 継手長さ gets 6. Nothing checks the bound, so a further caption needs a larger array.
  int row = 0, barCaptions = 0;
  // The bars panel's seven captions: the three bars, then the heads of the groups below them.
  const auto barsCaption = [&](const char* caption) {
    const int i = barCaptions++;
    return fieldCaption(SSPnl_Fe_Panel[i], "SSPnl_Fe_Panel", i, caption, bars);
  };
  const auto head = [&](const char* caption) {
    QLabel* l = barsCaption(caption);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    b->addWidget(l, row++, 0, 1, 6);
  };
  // Lays out one bar as label, material, diameter, length, pitch and count. The column advances
  // even where length or pitch is left out, so the count stays in column 5 under its heading. A
  // label that is not captioned stays out of SSPnl_Fe_Panel and so is not coloured with the
  // captions.
  const auto group = [&](const char* label, const std::string& combo, const std::string& dia, const std::string& len,
                         const std::string& pitch, const std::string& count, int countLength, bool captioned) {
    int col = 0;
    b->addWidget(captioned ? barsCaption(label) : new QLabel(qt(label), bars), row, col++);
    b->addWidget(addCombo(combo), row, col++);
    b->addWidget(addBox(dia, 2), row, col++);
    if (!len.empty()) b->addWidget(addBox(len, 4), row, col);
    ++col;
    if (!pitch.empty()) b->addWidget(addBox(pitch, 3), row, col);
    ++col;
    b->addWidget(addBox(count, countLength), row, col);
    ++row;
  };
  auto* caption = new QLabel(QStringLiteral("            材種        径     長さ   ﾋﾟｯﾁ  本数"), bars);
  b->addWidget(caption, row++, 0, 1, 6);
  group("斜筋", "Cmb_Nnm", "imTxt_NnmKei", "", "", "imTxt_NnmHon1", 1, true);
  group("縦筋", "Cmb_Tate", "imTxt_TateKei", "", "", "imTxt_TateHon1", 1, true);
  group("横筋", "Cmb_Yoko", "imTxt_YokoKei", "", "", "imTxt_YokoHon1", 1, true);
  head("上下縦筋");
  group("上部", "Cmb_Joge(0)", "imTxt_JogeKei(0)", "imTxt_JogeLen(0)", "imTxt_JogePitch(0)", "imTxt_JogeHon1(0)", 1, false);
  group("下部", "Cmb_Joge(1)", "imTxt_JogeKei(1)", "imTxt_JogeLen(1)", "imTxt_JogePitch(1)", "imTxt_JogeHon1(1)", 1, false);
  head("その他");
  const char* labels[4] = {"鉄筋①", "鉄筋②", "鉄筋③", "鉄筋④"};
  // The suffix runs from (0) to (3) while the labels count from ①. These counts take two digits,
  // those of the bars above only one.
  for (int i = 0; i < 4; ++i) {
    const std::string n = "(" + std::to_string(i) + ")";
    group(labels[i], "Cmb_Snta" + n, "imTxt_SntaKei" + n, "imTxt_SntaLen" + n, "", "imTxt_SntaHon" + n, 2, false);
  }
  head("定着長さ");
  // row moves on only with the last widget of a line, so widgets that share a line must be added
  // before the row++.
  b->addWidget(new QLabel(QStringLiteral("斜筋"), bars), row, 0);
  b->addWidget(addBox("imTxt_NnmTei", 4), row, 1);
  b->addWidget(new QLabel(QStringLiteral("横筋"), bars), row, 2);
  b->addWidget(addBox("imTxt_YokoTei", 4), row++, 3);
  b->addWidget(barsCaption("継手長さ"), row, 0);
  b->addWidget(addBox("imText1", 4), row++, 1);
  b->addWidget(new QLabel(QStringLiteral("集計先"), bars), row, 0);
  b->addWidget(addCombo("Cmb_BUI"), row++, 1, 1, 3);
  b->setRowStretch(row, 1);
}

// Gives nullptr for an unknown name. That includes the empty name fieldOfColumn returns for a
// column without a field, so callers test the result.
QWidget* Frm_L15_H222::field(std::string_view name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

// For a combo this is the text in its editor, which need not be one of its entries. An unknown
// name gives an empty string.
QString Frm_L15_H222::fieldText(std::string_view name) const {
  QWidget* w = field(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

// The field of each grid column: the text box or combo of the panel.
namespace {
// Grid columns count from 1, so column 11 is names[10], Cmb_Nnm. The order is the grid's, not the
// panel's: for 上部 and 下部 the count stands before the pitch here. There are 47 names, and
// kSleeveColumns must not exceed that.
const char* fieldOfColumn(int col) {
  static const char* const names[] = {
      "", "imTxt_Kigou", "", "", "", "imTxt_Keijou", "imTxt_Tyokei", "imTxt_NnmTei", "imTxt_YokoTei", "imText1",
      "Cmb_Nnm", "imTxt_NnmKei", "imTxt_NnmHon1", "Cmb_Tate", "imTxt_TateKei", "imTxt_TateHon1", "Cmb_Yoko",
      "imTxt_YokoKei", "imTxt_YokoHon1", "Cmb_Joge(0)", "imTxt_JogeKei(0)", "imTxt_JogeLen(0)", "imTxt_JogeHon1(0)",
      "imTxt_JogePitch(0)", "Cmb_Joge(1)", "imTxt_JogeKei(1)", "imTxt_JogeLen(1)", "imTxt_JogeHon1(1)",
      "imTxt_JogePitch(1)", "Cmb_Snta(0)", "imTxt_SntaKei(0)", "imTxt_SntaLen(0)", "imTxt_SntaHon(0)", "Cmb_Snta(1)",
      "imTxt_SntaKei(1)", "imTxt_SntaLen(1)", "imTxt_SntaHon(1)", "Cmb_Snta(2)", "imTxt_SntaKei(2)",
      "imTxt_SntaLen(2)", "imTxt_SntaHon(2)", "Cmb_Snta(3)", "imTxt_SntaKei(3)", "imTxt_SntaLen(3)",
      "imTxt_SntaHon(3)", "", "Cmb_BUI"};
  return col >= 1 && col <= kSleeveColumns ? names[col - 1] : "";
}
}  // namespace

// Completes the guide file, reads the project, then fills combos, grid and panel. A database error
// is shown and gives false, with loaded_ not set and no rows put into the grid.
bool Frm_L15_H222::onLoad() {
  if (guide_) {
    // Only a text that reads as missing is written, so texts the company has edited survive.
    for (const auto& [key, text] : kGuideTexts)
      if (guide_->Guide_Read(kGuideSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kGuideSection, key, text);
    for (const auto& [key, text] : kCheckTexts)
      if (guide_->Guide_Read(kCheckSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kCheckSection, key, text);
  }
  std::vector<SleeveMark> marks;
  try {
    materials_ = sleeveMaterials(ctx_.project);
    marks = readSleeveList(ctx_.project);
    std::vector<std::string> exterior;
    for (const platform::db::Rows::Row r : ctx_.project.query("SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード"))
      exterior.push_back(platform::db::asText(r[0]) + " " + platform::db::asText(r[1]));
    auto* bui = static_cast<QComboBox*>(field("Cmb_BUI"));
    // The blank first entry lets the user choose no exterior.
    bui->addItem(QStringLiteral(" "));
    for (const std::string& e : exterior) {
      // The code left-aligned in two, a blank and the name.
      const std::size_t space = e.find(' ');
      // The blank joined in above guarantees that find succeeds. Code "5" is padded to "5 " and
      // the rest keeps its own blank, so two blanks stand before the name; Get_Ssp relies on the
      // code filling the first two characters.
      std::string code = e.substr(0, space);
      code.resize(std::max<std::size_t>(code.size(), 2), ' ');
      bui->addItem(qt(code + e.substr(space)));
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  loaded_ = true;
  // The material combos share one list, headed by an entry of ten blanks. Cmb_BUI is left out
  // because it already has the exteriors.
  for (const auto& [name, w] : fields_)
    if (auto* c = qobject_cast<QComboBox*>(w); c && name != "Cmb_BUI") {
      c->addItem(QString(10, QLatin1Char(' ')));
      for (const std::string& m : materials_) c->addItem(qt(m));
    }
  // The combos must have their entries by now, since Get_Ssp looks the row's values up in them.
  setRows(sleeveGridRows(marks), 1);
  applyScreenColours();
  rowFollow_ = true;
  Get_Ssp();
  return true;
}

void Frm_L15_H222::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

// Clears the whole panel first, because empty cells are skipped below and would otherwise leave
// the previous row's values standing. A row beyond the grid's last therefore shows an empty panel.
// filling_ must be reset on the way out, or later edits would no longer reach the grid.
void Frm_L15_H222::Get_Ssp() {
  filling_ = true;
  const int row = activeRow();
  for (const auto& [name, w] : fields_) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      // The edit text is cleared along with the selection, since the previous row may have shown a
      // value that is no entry.
      c->setCurrentIndex(-1);
      c->setEditText(QString());
    }
  }
  SSPnl_SEQ->clear();
  // Stands until a shape is put into its box below; the box's change handler then calls Zu_Set,
  // which replaces it.
  picture_ = QStringLiteral("00");
  SSPnl_Danmen_Picture->setPixmap(QPixmap::fromImage(sleevePanelPicture(picture_, SSPnl_Danmen_Picture->size())));
  if (row <= TSS->rowCount()) {
    for (const SleeveColumn& c : sleeveColumns()) {
      const std::string cell = s8(TSS->text(row, c.gridColumn));
      // SEQ is a label and not in fields_, so it is set here by hand. It is display only: SSP_PRN
      // finds no field for column 3.
      if (c.gridColumn == 3) {
        SSPnl_SEQ->setText(qt(boxFromCell(c, cell)));
        continue;
      }
      QWidget* w = field(fieldOfColumn(c.gridColumn));
      const std::string text = boxFromCell(c, cell);
      if (!w || text.empty()) continue;
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(qt(text));
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (c.form == SleeveForm::Exterior) {
          // The entry whose code, trimmed, is the stored one; else the bare code.
          int found = -1;
          // Stops at the first match. For a stored "5" the entry's first two characters "5 " trim
          // to "5" and match, whatever the name after them.
          for (int i = 0; i < combo->count() && found < 0; ++i)
            if (combo->itemText(i).left(2).trimmed() == qt(text)) found = i;
          if (found >= 0) combo->setCurrentIndex(found);
          else combo->setEditText(qt(text));
        } else {
          // A material that is not in the list is shown as plain text, so SSP_PRN still finds it
          // when a field is left.
          const QString entry = qt(materialEntry(materials_, text));
          const int i = combo->findText(entry);
          if (i >= 0) combo->setCurrentIndex(i);
          else combo->setEditText(entry);
        }
      }
    }
  }
  filling_ = false;
}

// The reverse of Get_Ssp. It writes all fields, not just the one left, so the panel must be
// showing the active row when it is called, or that row would be overwritten with another's
// values.
void Frm_L15_H222::SSP_PRN() {
  const int row = activeRow();
  if (row > TSS->rowCount()) return;
  ui::Grid::RedrawOff off(*TSS);
  for (const SleeveColumn& c : sleeveColumns()) {
    const char* name = fieldOfColumn(c.gridColumn);
    // Columns without a field, such as SEQ and the hidden key and code, keep what the grid holds.
    if (!*name) continue;
    TSS->setText(row, c.gridColumn, qt(cellFromBox(c, s8(fieldText(name)))));
  }
}

// Chooses the picture from the shape and the field being entered; an empty name asks for the
// shape's overview.
void Frm_L15_H222::Zu_Set(const std::string& name) {
  picture_ = qt(sleevePicture(s8(fieldText("imTxt_Keijou")), name));
  SSPnl_Danmen_Picture->setPixmap(QPixmap::fromImage(sleevePanelPicture(picture_, SSPnl_Danmen_Picture->size())));
}

// Clearing first leaves the guidance blank for a field that has no key, or when there is no guide
// file.
void Frm_L15_H222::Guide_Set(const std::string& name) {
  SSPnl_Guid_Form->clear();
  const std::string key = sleeveGuideKey(name);
  if (!key.empty() && guide_) SSPnl_Guid_Form->setText(qt(guide_->Guide_Read(kGuideSection, key)));
}

// Each colour number is applied on its own, so one that can't be read leaves its widgets as they
// are. Without a guide file nothing is painted, the command buttons included.
void Frm_L15_H222::applyScreenColours() {
  if (!guide_) return;
  const auto colourOf = [this](int n, QColor& out) { return common::screens::guideColour(guide_, n, out); };
  const auto paint = common::screens::paintRole;
  QColor c;
  if (colourOf(1, c))
    for (QGroupBox* g : {listPanel_, sectionPanel_, barsPanel_, guidePanel_}) common::screens::paintTitle(g, c);
  if (colourOf(2, c))
    for (QWidget* w : {static_cast<QWidget*>(sectionPanel_), static_cast<QWidget*>(barsPanel_), static_cast<QWidget*>(guidePanel_)})
      paint(w, QPalette::Window, c);
  if (colourOf(3, c)) paint(listPanel_, QPalette::Window, c);
  if (colourOf(4, c)) paint(SSPnl_Keijou_From, QPalette::Window, c);
  // Goes through both caption arrays in full, so buildPanel must have filled every place in them.
  if (colourOf(5, c)) {
    for (QLabel* l : SSPnl_Danmen_Panel) paint(l, QPalette::Window, c);
    for (QLabel* l : SSPnl_Fe_Panel) paint(l, QPalette::Window, c);
  }
  paintCommandColours();
}

// Shape 0 is entered as a single blank. The buttons are not fields, so SSP_PRN is called here and
// doesn't wait for a box to be left.
void Frm_L15_H222::shapeChosen(int shape) {
  auto* box = static_cast<QLineEdit*>(field("imTxt_Keijou"));
  box->setText(shape == 0 ? QStringLiteral(" ") : shape == 1 ? QStringLiteral("A") : QStringLiteral("B"));
  // Needed although the box's change handler draws too: pressing the button of the shape already
  // set changes no text, and the picture might still show one bar's detail.
  Zu_Set("");
  SSP_PRN();
}

// Off unless the switch says otherwise: an empty or missing switch is off, as on the other lists.
bool Frm_L15_H222::checkOn() const { return common::screens::simpleCheckOn(guide_); }

// Returns 0 when nothing is missing, 1 to go on regardless and 2 to go back. It judges the mark
// and the diameter as they stand in the panel.
int Frm_L15_H222::KaniCheck() {
  const std::optional<std::string> key = sleeveCheckQuestion(s8(fieldText("imTxt_Kigou")), s8(fieldText("imTxt_Tyokei")));
  if (!key) return 0;
  const QString text = guide_ ? qt(guide_->Guide_Read(kCheckSection, *key)) : QString();
  // No is the preset answer, so a hasty Enter goes back to the row. Without a guide file the
  // question appears with empty text.
  const ui::Answer a = ui::messages().show({QStringLiteral("入力エラー"), text, ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No});
  // The focus goes to the missing field whichever answer was given.
  if (QWidget* w = field(*key == "記号" ? "imTxt_Kigou" : "imTxt_Tyokei")) w->setFocus();
  return a == ui::Answer::Yes ? 1 : 2;
}

// Writes the complete list built from the grid, not single rows. An error is shown here, so
// callers only need the result.
bool Frm_L15_H222::Data_Output() {
  try {
    writeSleeveList(ctx_.project, sleeveMarksFromGrid(rows()));
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

std::array<const char*, 5> Frm_L15_H222::menuCaptions() const {
  return {"切り取り(&T)", "コピー(&C)", "行挿入(空白)(&H)", "行挿入(ｺﾋﾟｰ)(&I)", "行削除(&D)"};
}

// The list has no guidance of its own, so what the last field left there is cleared and the
// picture returns to the overview.
void Frm_L15_H222::listFocused() {
  SSPnl_Guid_Form->clear();
  Zu_Set("");
}

void Frm_L15_H222::boxEntered(std::string_view control) {
  // The rfind calls with position 0 below test for a prefix, so Cmb_Snta(0) to Cmb_Snta(3) are all
  // covered by one test.
  const std::string name(control);
  Guide_Set(name);
  // The other bars, the lap and the mark show the shape's overview.
  const bool own = name != "imTxt_Kigou" && name != "imTxt_Keijou" && name != "Cmb_BUI" && name.rfind("Cmb_Snta", 0) != 0 &&
                   name.rfind("imTxt_Snta", 0) != 0 && name != "imText1";
  Zu_Set(own ? name : "");
}

// Every field left writes the panel into the row (a combo's own focus and its line editor's
// both: the second finds nothing new).
void Frm_L15_H222::boxLeft(std::string_view name) {
  // While Get_Ssp fills the panel it is part old, part empty; writing it back then would damage
  // the active row.
  if (filling_) return;
  // The mark is trimmed in the box before SSP_PRN reads it, so box and grid agree.
  if (name == "imTxt_Kigou")
    if (auto* e = static_cast<QLineEdit*>(field(name))) e->setText(e->text().trimmed());
  SSP_PRN();
}

// Both pitch texts are passed because the next field can depend on them. If the name returned has
// no field, the focus stays where it is.
void Frm_L15_H222::enterPressed(std::string_view control, bool backward) {
  const std::string next = nextSleeveField(control, backward, s8(fieldText("imTxt_JogePitch(0)")), s8(fieldText("imTxt_JogePitch(1)")));
  if (QWidget* w = field(next)) w->setFocus();
}

std::optional<char32_t> Frm_L15_H222::keyTaken(std::string_view control, char32_t typed) const {
  return sleeveKey(control, typed);
}

// Shape buttons clear the guidance on focus but let the event go on. F7 is consumed, so the field
// itself doesn't see it. A combo's line editor is a widget of its own that gets the keys while
// typing, so it is compared as well as the combo.
bool Frm_L15_H222::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int i = 0; i < 3; ++i)
    if (watched == SSCmd_Keijou[i] && type == QEvent::FocusIn) SSPnl_Guid_Form->clear();
  // F7 searches from every field too.
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7)
    for (const auto& [name, w] : fields_)
      if (watched == w || (qobject_cast<QComboBox*>(w) && watched == static_cast<QComboBox*>(w)->lineEdit())) {
        SeqSerch(false);
        return true;
      }
  return ListFace::eventFilter(watched, event);
}

// With the check off, closing is not refused here. Otherwise only the active row is examined, with
// the same holdsData and KaniCheck as when a row is left.
bool Frm_L15_H222::closeRefused() {
  return checkOn() && activeRowFails([](const SleeveRow& r) { return holdsData(r); }, [this] { return KaniCheck(); });
}

void Frm_L15_H222::unloading() { ctx_.buttons(kSleeveCode, 0); }

}  // namespace estimator::lists::sleeve::screens
